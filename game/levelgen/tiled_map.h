#pragma once
// A level template as a map script builds it: the reflected Tiled structures a
// script returns (read back through Lua_Pop_Struct), and the runtime Tiled_Map
// made from them: one tile stack per cell and the lists of gameplay areas.
//
// Map scripts run through scripts\level_generator.lua, whose global
// load_tiled_level(map asset id string) returns {tiled_map = <Tiled_Level>}.
// Coordinates are map cells as floats, the origin the map's top-left cell.
#include "engine/reflection/engine_data_types.h"
#include "game/schema/enums_config_ids_level.h"
#include "game/schema/enums_entity_type.h"
#include "game/sim/terrain_tile_set.h"
#include "game/sim/tile_stack.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct Random_Generator;
struct Script_Result;
struct Type_Registry;
class Resource_Bundle;

enum { TILED_MAP_MAX_SIDE = 64 };

struct Tiled_Map {
    struct Generic_Area {
        Rect2D area{};
    };
    // `wall_entity_id` -1: the level look's wall kind (walls) or the plain gate (gates).
    struct Wall_Area {
        Rect2D area{};
        Entity_Type::Id wall_entity_id = Entity_Type::et_NONE;
    };
    struct Named_Area {
        Rect2D area{};
        std::string name;
    };
    // -2 until a script names the group.
    struct Group_Spawn {
        Rect2D area{};
        Group_Spawn_Config_Id spawn_group_id = Group_Spawn_Config_Id(-2);
    };
    // `name`: the configuration name of the entity where its kind needs one.
    struct Entity_Spawn {
        std::string name;
        glm::vec2 pos{0.0f, 0.0f};
        Entity_Type::Id entity_id = Entity_Type::Id(0);
    };

    std::vector<Tile_Stack> tile_stacks;  // width x height, row-major; ids index the terrain tile set
    int32_t width = 0;
    int32_t height = 0;
    std::vector<Rect2D> lake_areas;
    std::vector<Rect2D> army_areas;
    std::vector<Rect2D> fixed_areas;
    std::vector<Rect2D> enemy_spawn_areas;
    std::vector<Wall_Area> wall_areas;
    std::vector<Wall_Area> gate_areas;
    std::vector<Named_Area> named_areas;
    std::vector<Group_Spawn> group_spawns;
    std::vector<Entity_Spawn> entity_spawns;

    // Fills `map` from a script's result. Refused (false, logged, `map` left
    // empty) when the map is not 1 .. 64 cells a side, a tile layer holds fewer
    // than width x height ids, or tile layers come without a tile set. Dropped
    // with a log line: tile ids of no tile of the set (`tile_count` tiles; all
    // 16-bit ids when the set is not at hand), tiles beyond 8 per cell, group
    // areas without a valid group, entities of no kind, wall kinds other than -1
    // and the twelve walls, and areas or spawns at non-finite places.
    static bool Build(const Script_Result& result, Tiled_Map& map, int32_t tile_count = TERRAIN_TILE_SET_MAX_TILES);
};

struct Tiled_Object_Custom {
    std::string type;
    int32_t gid = 0;
    std::string texture_res;
};

struct Tiled_Tileset {
    std::string name;
    int32_t firstgid = 0;
    int32_t tilewidth = 0;
    int32_t tileheight = 0;
    std::vector<Tiled_Object_Custom> objs;
};

struct Tiled_Object {
    std::string type;
    std::string shape;
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
    float rotation = 0.0f;
    int32_t gid = 0;
    std::vector<glm::vec2> polygon;
    std::vector<glm::vec2> polyline;
};

// A tile layer has `data` (global tile ids, row-major, 0 empty); a layer
// without data is an object layer whose area and spawn lists the map takes.
struct Tiled_Layer {
    std::string type;
    std::string name;
    int32_t width = 0;
    int32_t height = 0;
    std::vector<int32_t> data;
    std::vector<Tiled_Object> objects;
    std::vector<Tiled_Map::Generic_Area> lake_area;
    std::vector<Tiled_Map::Generic_Area> army_area;
    std::vector<Tiled_Map::Generic_Area> fixed_area;
    std::vector<Tiled_Map::Generic_Area> enemy_spawn_generic;
    std::vector<Tiled_Map::Wall_Area> wall_area;
    std::vector<Tiled_Map::Wall_Area> gate_area;
    std::vector<Tiled_Map::Named_Area> named_area;
    std::vector<Tiled_Map::Group_Spawn> group_spawn_area;
    std::vector<Tiled_Map::Entity_Spawn> entity_spawn;
};

struct Tiled_Level {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<Tiled_Tileset> tilesets;
    std::vector<Tiled_Layer> layers;
};

struct Script_Result {
    Tiled_Level tiled_map;
};

// The registry of a map run: primitives, engine data types, Entity_Type::Id,
// the 66 script spawn groups, then the Tiled types above.
void Register_Tiled_Types(Type_Registry& registry);

// Runs common.lua, level_generator.lua and load_tiled_level for the map script
// `map_asset`, drawing from `random` (the level's stream, or a generator seeded
// 42389656 for the template meta data). Null, logged, when a script fails,
// returns nothing or returns a map that is refused. `script_source` may be null
// (loose files); `tile_count` as for Tiled_Map::Build. When common.lua or
// level_generator.lua is the script that failed, `failed_shared_script` (when
// given) receives its asset, else -1: every map would fail the same way.
std::shared_ptr<Tiled_Map> Load_Tiled_Map(const Resource_Bundle* script_source, int32_t map_asset,
                                          Random_Generator& random,
                                          int32_t tile_count = TERRAIN_TILE_SET_MAX_TILES,
                                          int32_t* failed_shared_script = nullptr);
