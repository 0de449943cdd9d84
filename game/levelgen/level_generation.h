#pragma once
// Level generation from a level entry and a seed: the seed rule, one of the
// three generators (a single map template, a maze of map blocks, a dungeon of
// map rooms), then the common steps in a fixed order, all drawing from one
// stream started from the seed, so a level id and seed always give the same
// level: walls, terrain cells, free gameplay entities, enemy groups and
// spawners, tile painting, decoration, spawn fixing, and last the level script.
//
// Runs to completion on the calling thread (the level-start page, the menu
// background). Bad input (a level id that names no level, an unknown look or
// template, a level without map commands) is logged and gives a small
// fallback level marked generation_failed, never a crash.
#include "game/levelgen/maze_generator.h"
#include "game/sim/generated_level.h"

#include <cstdint>
#include <memory>
#include <string>

class Image;
class Resource_Bundle;
struct Game_Results_Persistent_Status;
struct Level_Config;
struct Level_Id;
struct Terrain_Tile_Set;
struct Tweak_DB;

// What generation reads besides the level entry. Null pointers are allowed:
// no database gives the fallback level, no script bundle reads the loose
// script files, no tile set paints nothing but logs, no meta image lets
// decoration stand anywhere.
struct Level_Generation_Inputs {
    const Tweak_DB* db = nullptr;
    const Resource_Bundle* scripts = nullptr;  // load group 400
    const Terrain_Tile_Set* tile_set = nullptr;
    const Image* tile_meta_image = nullptr;
};

// The seed of the last generated level; -1 before the first.
extern int32_t Level_Seed;

// The single-map generator's request: the seed and the level's first map command's template.
struct Single_Map_Request {
    int32_t seed = 0;
    const char* map_editor_id = "";
};

namespace Level_Config_Util {
std::shared_ptr<Generated_Level> Generate_Level(const Level_Generation_Inputs& inputs, const Level_Id& level,
                                                const Game_Results_Persistent_Status& status);
// The level made by the generator the record's method names; an empty 2 x 2
// level of seed 0 for any other method.
std::shared_ptr<Generated_Level> Dispatch_Generator(const Level_Generation_Inputs& inputs, const Level_Config& config,
                                                    int32_t seed);
}  // namespace Level_Config_Util

std::shared_ptr<Generated_Level> Generate_Single_Map_Level(const Level_Generation_Inputs& inputs,
                                                           const Level_Config& config, const Single_Map_Request& request);
std::shared_ptr<Generated_Level> Generate_Dungeon_Level(const Level_Generation_Inputs& inputs, const Level_Config& config,
                                                        int32_t seed);
std::shared_ptr<Generated_Level> Generate_Maze_Level(const Level_Generation_Inputs& inputs, const Level_Config& config,
                                                     const Maze_Layout_Params& params);

// A text picture of a generated level, one character a cell, rows top first:
// '#' wall, 'G' gate, '~' water (any wet corner), 'P' "Player Spawn", 'E' an
// enemy group's place, 'o' another spawn, and otherwise the highest corner
// height of the cell (0-9).
std::string Level_Picture(const Generated_Level& level);
