#pragma once
// Stand-in for the shop's queries until the shop is built: only what the
// achievements and the completion percentage read, with the shop's own names.
// The shop replaces this file.
#include "game/sim/persistent_status.h"

struct Tweak_DB;

// How many of the nine secondary weapons the shop has sold at least once.
int32_t Count_Owned_Secondary_Weapons(const Game_Statistics& statistics);
// True when the loot box has been bought as often as it has prices.
bool Is_Loot_Box_Sold_Out(const Tweak_DB& tweak_db, const Game_Statistics& statistics);
bool Has_Crystal_Club(const Game_Statistics& statistics);
