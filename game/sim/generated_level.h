#pragma once
// The level a generator made from a level entry and a seed, shared by reference
// between the level start parameters and the game simulation that plays it.
// Nobody changes it once generation is done: the level manager copies its grids,
// spawns its entities and armies and places the hero at "Player Spawn".
#include "engine/core/fixed_array.h"
#include "engine/reflection/engine_data_types.h"
#include "game/sim/cell_grid.h"
#include "game/schema/enums_config_ids_level.h"
#include "game/sim/level_start.h"
#include "game/sim/spawn_request.h"
#include "game/sim/terrain_types.h"

#include <glm/vec2.hpp>

#include <atomic>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

struct Level_Script;  // game/levelgen/level_script.h

enum {
    LEVEL_MAX_SIZE = 64,
    LEVEL_NAMED_AREA_CAPACITY = 64,
    LEVEL_GROUP_PLACEMENT_CAPACITY = 256,
    LEVEL_NAMED_AREA_CENTERS_CAPACITY = 16,
    GENERATOR_AREA_CAPACITY = 256,
};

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

// The centre of one of a map's enemy spawn areas, waiting to be given a group.
struct Enemy_Group_Candidate {
    float x = 0.0f;
    float y = 0.0f;
    int32_t army = 0;  // 1-based number of the map's first army area over it; 0 for none
};

// One map stamped into the level.
struct Level_Map_Instance {
    int32_t command_index = -1;  // the level entry's map command it came from; -1 for the entry's own map
    Fixed_Array<Enemy_Group_Placement, LEVEL_GROUP_PLACEMENT_CAPACITY> group_placements;
    // Used up while the groups of the map's command are placed.
    Fixed_Array<Enemy_Group_Candidate, LEVEL_GROUP_PLACEMENT_CAPACITY> group_candidates;
    // The map's own entities; moved into the level's list once generation is done.
    std::vector<Spawn_Request> spawns;
};

// An area of a stamped map to fill with walls or gates; kind -1 asks for the
// look's wall (walls) or the plain gate (gates).
struct Wall_Area {
    Rect2DI area{};
    int32_t wall_entity_id = -1;
};

// What the generation steps hand each other and nobody needs afterwards:
// the maps' areas in level cells (max exclusive) and the blocked cells.
struct Generator_Scratch {
    Fixed_Array<Rect2DI, GENERATOR_AREA_CAPACITY> fixed_areas;  // kept flat and free of generated entities
    Fixed_Array<Wall_Area, GENERATOR_AREA_CAPACITY> wall_areas;
    Fixed_Array<Wall_Area, GENERATOR_AREA_CAPACITY> gate_areas;
    Fixed_Array<Rect2DI, GENERATOR_AREA_CAPACITY> lake_areas;  // where the elevation digs lakes
    Cell_Grid<uint8_t> wall_grid;  // 0 open, 1 wall, 2 gate
};

// Up to 64 areas of one name, in stamping order.
struct Named_Area_List {
    Named_Area_Entry entries[LEVEL_NAMED_AREA_CAPACITY];
    int32_t count = 0;
};

struct Generated_Level {
    Generated_Level() = default;
    // A flat, dry level of width x height cells: every corner at height 0, the
    // cells built from them, empty tile stacks, no painted terrain, nothing
    // named or spawned, and a scratch for the generation steps.
    Generated_Level(int32_t width, int32_t height, int32_t seed);
    ~Generated_Level();
    Generated_Level(const Generated_Level&) = delete;
    Generated_Level& operator=(const Generated_Level&) = delete;

    Level_Id level;
    int32_t seed = 0;  // both generators of the game simulation start from it
    int32_t width = 0;  // cells, at most 64
    int32_t height = 0;
    // A map script of the level built no map: the level plays with what the
    // others gave, and its look shows the failure.
    uint8_t generation_failed = 0;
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
    Tile_Stack_Grid tile_stacks;        // the composed ground picture of every cell
    // Generation only: the maps' stamped tiles, then the painted ground under them.
    Tile_Stack_Grid ground_tile_stacks;
    // Generation only: the terrain painted per cell (roads, paths); 21 for none.
    Terrain_Type_Grid terrain_types;
    std::vector<Level_Map_Instance> map_instances;
    // Lives from the generator to the end of generation; null afterwards.
    std::unique_ptr<Generator_Scratch> scratch;

    // False (logged) when the 64 places are taken.
    bool Add_Named_Area(const char* name, const Rect2D& area);
    bool Add_Named_Area_Hash(uint32_t name_hash, const Rect2D& area);
    // Copies every area of that name, in stamping order; returns the name's hash.
    uint32_t Find_Named_Areas(const char* name, Named_Area_List& out) const;
    // The first area of that name; false when the level has none, and then the
    // answer is the level's centre (a cell wide), logged once per level.
    bool Get_Named_Area(const char* name, Rect2D* area) const;
    bool Get_Named_Area_Center(const char* name, glm::vec2* centre) const;
    // Writes the centre of every area of that name into `points`, in stamping
    // order, and returns how many it wrote: at most the span's size and at most
    // 16.
    int32_t Get_Named_Area_Centers(const char* name, std::span<glm::vec2> points) const;

private:
    mutable std::atomic<bool> missing_area_logged{false};
};
