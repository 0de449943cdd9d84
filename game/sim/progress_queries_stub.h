#pragma once
// Stand-in for the progress queries of a save slot until the game status brings
// them all: only those the achievements read, with the game status's names and
// answers. The full set replaces this file.
#include "game/sim/persistent_status.h"

struct Tweak_DB;

bool Is_Sequence_Completed(const Game_Results_Persistent_Status& status, Level_Sequence_Config_Id sequence);
bool Are_Master_Quests_Completed(const Game_Results_Persistent_Status& status);
// Every level of every sequence that holds a prisoner (debug levels aside) has its
// prisoner saved.
bool Are_All_Prisoners_Saved(const Tweak_DB& tweak_db, const Game_Results_Persistent_Status& status);
bool Are_All_Weaponsmith_Rewards_Given(const Game_Results_Persistent_Status& status);
// Memory stones 1 to 5 that are active (all of them while the debug switch is on).
int32_t Count_Active_Memory_Stones(const Game_Results_Persistent_Status& status);
// 0 to 100; 100 only once the Director has fallen and everything else is done.
int32_t Get_Completion_Percent(const Tweak_DB& tweak_db, const Game_Results_Persistent_Status& status);
