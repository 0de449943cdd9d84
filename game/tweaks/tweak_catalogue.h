#pragma once
// The game's tweak tables, registered after the engine's own in this order, so
// every value keeps its id from run to run.
#include "engine/reflection/tweak_table.h"

Tweak_Table Tweak_Table_Simulation();
Tweak_Table Tweak_Table_Hero();
Tweak_Table Tweak_Table_Units();
Tweak_Table Tweak_Table_Hud();
Tweak_Table Tweak_Table_Bosses();

// Adds the game's tables to the program's registry (Tweak_Registry::Get) on the
// first call; later calls do nothing. The program calls it as it starts, before
// any other thread exists.
void Register_Game_Tweaks();
