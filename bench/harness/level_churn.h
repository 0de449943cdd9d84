#pragma once
// Ground that keeps changing under a running level, for the level benchmark and
// the allocation check: each step queues 32 corner-height changes and 16 ground
// kind changes through the level manager, undone two steps later, over a tile
// set that has a tile for every kind and corner mask.
#include "game/sim/terrain_tile_set.h"

#include <cstdint>

class Game_Simulation;

enum { LEVEL_CHURN_HEIGHTS = 32, LEVEL_CHURN_TYPES = 16 };

// A tile set of one tile per kind and corner mask.
Terrain_Tile_Set Make_Churn_Tile_Set();
// Queues step `step`'s changes; call between steps.
void Queue_Level_Churn(Game_Simulation& simulation, int32_t step);
// What a level without dirty lists would do each step: rebuild every cell and
// every tile stack and copy every grid for rendering. Call between steps.
void Rebuild_Whole_Level(Game_Simulation& simulation);
// What a level that keeps only the changed region would do each step: for each
// change queued this step, rebuild the cells and tile stacks about it (the 2 x 2
// cells of a corner, the 3 x 3 of a kind) and copy them for rendering, with no
// list that merges the regions. Call after queueing, before the step.
void Rebuild_Dirty_Region(Game_Simulation& simulation);
