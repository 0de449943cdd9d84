#pragma once
// What the game asks about a save slot's progress: finished and unlocked
// sequences, the open boss, prisoners, portal buttons, the completion criteria,
// memory stones and triggers, weaponsmith rewards and the completion percentage.
// They only read, except Activate_Memory_Stone. A sequence or stone number out of
// range is refused with a log line and answers "no".
#include "game/schema/config_ids.h"
#include "game/schema/enums_world.h"
#include "game/sim/persistent_status.h"

#include <cstdint>

struct Tweak_DB;

enum : int32_t { WORLD_SEQUENCE_LIST_CAPACITY = 16, WEAPONSMITH_REWARD_LIST_CAPACITY = 16 };

struct Sequence_Status_Summary {
    bool unlocked = false;
    bool completed = false;
    bool reward_given = false;
    int32_t prisoners_saved = 0;
    int32_t prisoner_levels = 0;
};

struct Weaponsmith_Reward_Entry {
    Level_Sequence_Config_Id sequence = Level_Sequence_Config_Id::NONE;
    bool completed = false;
    bool reward_given = false;
};

struct Weaponsmith_Reward_List {
    Weaponsmith_Reward_Entry entries[WEAPONSMITH_REWARD_LIST_CAPACITY];
    int32_t count = 0;
};

struct World_Sequence_List {
    Level_Sequence_Config_Id sequences[WORLD_SEQUENCE_LIST_CAPACITY];
    int32_t count = 0;
};

struct Prisoner_Count {
    int32_t levels = 0;  // levels that hold a prisoner (debug levels aside)
    int32_t saved = 0;
};

bool Is_Sequence_Completed(const Game_Results_Persistent_Status& status, Level_Sequence_Config_Id sequence);
bool Is_Sequence_Completed_With_Reward(const Game_Results_Persistent_Status& status, Level_Sequence_Config_Id sequence);
bool Is_Boss_4_Completed(const Game_Results_Persistent_Status& status);
bool Are_Master_Quests_Completed(const Game_Results_Persistent_Status& status);
int32_t Get_Meta_Level_Visit_Count(const Game_Results_Persistent_Status& status, Meta_Level_Id level);
bool Was_Meta_Level_Visited(const Game_Results_Persistent_Status& status, Meta_Level_Id level);
// A quest opens when the quest before it is finished with its reward given; the
// first quest of worlds 2 to 4 when the boss before it has fallen; a boss when
// the last quest of its world is finished with its reward.
bool Is_Sequence_Unlocked(const Game_Results_Persistent_Status& status, Level_Sequence_Config_Id sequence);
// The first of boss_1 to boss_4 that is open and not yet beaten; NONE if none.
Level_Sequence_Config_Id Get_Unlocked_Boss_Sequence(const Game_Results_Persistent_Status& status);
bool Has_Unlocked_Boss_Sequence(const Game_Results_Persistent_Status& status);

// Levels of the sequence that hold a prisoner (0 to 3), debug levels aside.
int32_t Count_Levels_With_Prisoner(const Tweak_DB& tweak_db, Level_Sequence_Config_Id sequence);
Sequence_Status_Summary Get_Sequence_Prisoner_Status(const Tweak_DB& tweak_db,
                                                     const Game_Results_Persistent_Status& status,
                                                     Level_Sequence_Config_Id sequence);
Prisoner_Count Count_Prisoners(const Tweak_DB& tweak_db, const Game_Results_Persistent_Status& status);
bool Are_All_Prisoners_Saved(const Tweak_DB& tweak_db, const Game_Results_Persistent_Status& status);
// Every sequence of the world (0 to 42 in order) up to the list's 16; more are
// logged and left out.
World_Sequence_List List_World_Sequences(const Tweak_DB& tweak_db, World_Config_Id world);
bool Are_All_Prisoners_Saved_In_World(const Tweak_DB& tweak_db, const Game_Results_Persistent_Status& status,
                                      World_Config_Id world);

// Whether a portal button may be used yet.
bool Check_Unlock_Condition(const Game_Results_Persistent_Status& status, Portal_Button_Config_Id button);
// 0 all prisoners saved, 1 the loot box sold out, 2 the crystal club owned, 3 all
// memory stones active; any other number is met.
bool Check_Completion_Criterion(const Tweak_DB& tweak_db, const Game_Results_Persistent_Status& status,
                                int32_t criterion);
bool Are_All_Completion_Criteria_Met(const Tweak_DB& tweak_db, const Game_Results_Persistent_Status& status);
// 0 to 100; 100 only once the Director has fallen and everything else is done. A
// part the configuration gives nothing to do (no quest worlds, no prisoners)
// counts as done.
int32_t Get_Completion_Percent(const Tweak_DB& tweak_db, const Game_Results_Persistent_Status& status);

// The nine weaponsmith sequences in order, each with its reward flag.
Weaponsmith_Reward_List Build_Weaponsmith_Reward_List(const Game_Results_Persistent_Status& status);
bool Are_All_Weaponsmith_Rewards_Given(const Game_Results_Persistent_Status& status);

bool Is_Memory_Stone_Active(const Game_Statistics& statistics, int32_t stone);
void Activate_Memory_Stone(Game_Statistics& statistics, int32_t stone);
int32_t Count_Active_Memory_Stones(const Game_Results_Persistent_Status& status);
bool Are_All_Memory_Stones_Active(const Game_Results_Persistent_Status& status);
// Whether the stone's trigger is offered: the stone not yet active and its own
// condition met.
bool Is_Memory_Trigger_Available(const Game_Results_Persistent_Status& status, int32_t stone);
