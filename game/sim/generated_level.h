#pragma once
// The level a generator made from a level entry and a seed, shared by reference
// between the level start parameters and the game simulation that plays it.
// Nobody changes it once generation is done: the level manager copies its grids,
// spawns its entities and armies and places the hero at "Player Spawn".
#include "engine/core/fixed_array.h"
#include "engine/reflection/engine_data_types.h"
#include "game/schema/enums_config_ids_level.h"
#include "game/sim/level_start.h"
#include "game/sim/spawn_request.h"
#include "game/sim/terrain_types.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <memory>
#include <vector>

struct Level_Script;  // game/levelgen/level_script.h

enum { LEVEL_MAX_SIZE = 64, LEVEL_NAMED_AREA_CAPACITY = 64, LEVEL_GROUP_PLACEMENT_CAPACITY = 256 };

// A rectangle of the level given a name in its map ("Player Spawn").
struct Named_Area_Entry {
    Rect2D area;
    uint32_t name_hash = 0;  // djb2 of the name
};

// Where the level manager spawns one enemy group, and which army it joins.
struct Enemy_Group_Placement {
    float x = 0.0f;
    float y = 0.0f;
    int32_t army = 0;  // 0 to 31
    Group_Spawn_Config_Id group = Group_Spawn_Config_Id::NONE;
};

// One map stamped into the level.
struct Level_Map_Instance {
    int32_t command_index = -1;  // the level entry's map command it came from; -1 for the entry's own map
    Fixed_Array<Enemy_Group_Placement, LEVEL_GROUP_PLACEMENT_CAPACITY> group_placements;
};

struct Generated_Level {
    Generated_Level() = default;
    // A flat, dry level of width x height cells: every corner at height 0, the
    // cells built from them, empty tile stacks, nothing named or spawned.
    Generated_Level(int32_t width, int32_t height, int32_t seed);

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
    Fixed_Array<Named_Area_Entry, LEVEL_NAMED_AREA_CAPACITY> named_areas;
    Corner_Height_Grid corner_heights;  // (width + 1) x (height + 1)
    std::vector<Spawn_Request> spawns;  // every entity the level starts with, in order
    Terrain_Cell_Grid terrain_cells;    // width x height
    Tile_Stack_Grid tile_stacks;        // drawn over the level's own terrain-type tiles
    std::vector<Level_Map_Instance> map_instances;

    // False (logged) when the 64 places are taken.
    bool Add_Named_Area(const char* name, const Rect2D& area);
    // The centre of the first area of that name; false when the level has none.
    bool Get_Named_Area_Center(const char* name, glm::vec2* centre) const;
};
