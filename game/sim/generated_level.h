#pragma once
// The level a generator made from a level entry and a seed, shared by reference
// between the level start parameters and the game simulation that plays it.
// The level grids, spawns and map instances are added by the level code.
#include "game/sim/level_start.h"

#include <cstdint>
#include <memory>

struct Level_Script;  // game/levelgen/level_script.h

enum { LEVEL_MAX_SIZE = 64 };

struct Generated_Level {
    Level_Id level;
    int32_t seed = 0;  // both generators of the game simulation start from it
    int32_t width = 0;  // cells, at most 64
    int32_t height = 0;
    bool has_level_script = false;
    // The waves the level sends, read by the wave runner; null without a script.
    std::shared_ptr<const Level_Script> level_script;
    // The level names a script that did not load: it plays without one, and a
    // goal of finishing the script counts as reached, so the level can end.
    bool level_script_failed = false;
};
