#pragma once
// Stand-in for the level manager's ground until the level manager exists: the
// cells whose corner heights changed in this step (a 64 x 64 cell bit mask) and
// one ground height for the whole level. The level manager replaces both calls.
#include <cstdint>

class Game_Simulation;

enum { LEVEL_CELL_MASK_WORDS = 4096 / 32 };

struct Level_Ground_Stub {
    uint32_t height_dirty[LEVEL_CELL_MASK_WORDS] = {};
    float ground_height = 0.0f;
};

// Whether the heights of cell `cell` (x + 64 y) changed in this step.
bool Level_Cell_Height_Changed(const Game_Simulation& simulation, int32_t cell);
float Level_Ground_Height(const Game_Simulation& simulation, float x, float y);
