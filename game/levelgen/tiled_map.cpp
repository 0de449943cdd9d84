/*
 * Loads a level map by running the level scripts' load_tiled_level and turning the table it
 * returns into a Tiled_Map. Register_Tiled_Types describes the result's records, as field names
 * and offsets, to the reflection registry. Load_Tiled_Map sets up a script environment, exports
 * the enums, runs the two shared scripts, calls load_tiled_level under protection and reads its
 * table into a Script_Result for Tiled_Map::Build. Build checks the map's shape, stacks tile-layer
 * gids per cell as tile ids and filters object layers into areas and spawns, dropping bad entries
 * with log lines.
 */
#include "game/levelgen/tiled_map.h"

#include "engine/core/log.h"
#include "engine/reflection/field_types.h"
#include "game/assets/asset_manifest.h"
#include "game/levelgen/lua_pop_struct.h"
#include "game/levelgen/lua_script_environment.h"
#include "game/schema/config_id_tables.h"
#include "game/schema/config_registration.h"
#include "game/schema/enums_assets.h"

extern "C" {
#include <lauxlib.h>
#include <lua.h>
}

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace {

// Field offsets as int32, the form the field descriptors take.
#define HM_AT(T, member) int32_t(offsetof(T, member))

// The list expands to one case label per Entity_Type id; a value matching one is a kind unless it
// is et_NONE.
bool Is_Entity_Kind(int32_t value) {
    switch (value) {
#define HM_ENTITY_CASE(name, number) case number:
        HM_ENTITY_TYPE_ID_LIST(HM_ENTITY_CASE)
#undef HM_ENTITY_CASE
        return value != Entity_Type::et_NONE;
    default:
        return false;
    }
}

// et_NONE is the registered default of wall_entity_id, so an area that names no wall kind passes.
bool Is_Wall_Kind_Or_Default(Entity_Type::Id kind) {
    return kind == Entity_Type::et_NONE || (kind >= Entity_Type::et_wall_hard_rock && kind <= Entity_Type::et_wall_hedge_bolt);
}

// False, with a log line, for an area at no finite place: nothing downstream
// could turn it into cells.
bool Is_Placed(const Rect2D& r, const char* kind) {
    // NaN as well as infinite coordinates fail this test.
    if (std::isfinite(r.min.x) && std::isfinite(r.min.y) && std::isfinite(r.max.x) && std::isfinite(r.max.y))
        return true;
    Log_Message("Tiled_Map::Build: a %s area at no finite place is dropped.", kind);
    return false;
}

// Only the rectangles of generic areas are kept.
void Take_Rects(const std::vector<Tiled_Map::Generic_Area>& areas, const char* kind, std::vector<Rect2D>& out) {
    for (const Tiled_Map::Generic_Area& a : areas)
        if (Is_Placed(a.area, kind)) out.push_back(a.area);
}

// Kind is checked before place, so a bad kind is the one reported even for an area at no finite
// place.
void Take_Walls(const std::vector<Tiled_Map::Wall_Area>& areas, const char* kind, std::vector<Tiled_Map::Wall_Area>& out) {
    for (const Tiled_Map::Wall_Area& a : areas) {
        if (!Is_Wall_Kind_Or_Default(a.wall_entity_id)) {
            Log_Message("Tiled_Map::Build: a %s area of kind %d, which is no wall, is dropped.", kind,
                        int(a.wall_entity_id));
            continue;
        }
        if (Is_Placed(a.area, kind)) out.push_back(a);
    }
}

// Entity spawns are checked for kind before place, so an unknown kind is logged as such even when
// its position is also bad.
void Take_Object_Layer(const Tiled_Layer& layer, Tiled_Map& map) {
    Take_Rects(layer.lake_area, "lake", map.lake_areas);
    Take_Rects(layer.army_area, "army", map.army_areas);
    Take_Rects(layer.fixed_area, "fixed", map.fixed_areas);
    Take_Rects(layer.enemy_spawn_generic, "enemy spawn", map.enemy_spawn_areas);
    Take_Walls(layer.wall_area, "wall", map.wall_areas);
    Take_Walls(layer.gate_area, "gate", map.gate_areas);
    for (const Tiled_Map::Named_Area& a : layer.named_area)
        if (Is_Placed(a.area, "named")) map.named_areas.push_back(a);
    for (const Tiled_Map::Group_Spawn& g : layer.group_spawn_area) {
        if (!Is_Valid_Group_Spawn_Config_Id(g.spawn_group_id)) {
            Log_Message("Tiled_Map::Build: a group spawn area without a valid enemy group (%d) is dropped.",
                        int(g.spawn_group_id));
            continue;
        }
        if (Is_Placed(g.area, "group spawn")) map.group_spawns.push_back(g);
    }
    for (const Tiled_Map::Entity_Spawn& e : layer.entity_spawn) {
        if (!Is_Entity_Kind(e.entity_id)) {
            Log_Message("Tiled_Map::Build: an entity of unknown kind %d is dropped.", int(e.entity_id));
            continue;
        }
        if (!std::isfinite(e.pos.x) || !std::isfinite(e.pos.y)) {
            Log_Message("Tiled_Map::Build: an entity of kind %d at no finite place is dropped.", int(e.entity_id));
            continue;
        }
        map.entity_spawns.push_back(e);
    }
}

// A layer holding more ids than cells is accepted; Build reads only the first width x height.
bool Check_Shape(const Tiled_Level& level) {
    if (level.width < 1 || level.width > TILED_MAP_MAX_SIDE || level.height < 1 || level.height > TILED_MAP_MAX_SIDE) {
        Log_Message("Tiled_Map::Build: a %dx%d map is refused; a side holds 1 to %d cells.", int(level.width),
                    int(level.height), int(TILED_MAP_MAX_SIDE));
        return false;
    }
    const size_t cells = size_t(level.width) * size_t(level.height);
    for (size_t i = 0; i < level.layers.size(); ++i) {
        const Tiled_Layer& layer = level.layers[i];
        if (layer.data.empty()) continue;
        if (level.tilesets.empty()) {
            Log_Message("Tiled_Map::Build: the map has tile layers but no tile set; refused.");
            return false;
        }
        // Build reads one id per cell from every tile layer, so one short layer refuses the whole
        // map.
        if (layer.data.size() < cells) {
            Log_Message("Tiled_Map::Build: tile layer %d holds %d ids for %d cells; the map is refused.", int(i),
                        int(layer.data.size()), int(cells));
            return false;
        }
    }
    return true;
}

// LOAD_NOT_RUN stays set when a raised Lua error cuts the call short, as with a non-table result.
enum Load_Outcome { LOAD_NOT_RUN, LOAD_SCRIPT_ERROR, LOAD_NO_RESULT, LOAD_REFUSED, LOAD_READ };

// Reached inside Call_Load_Tiled_Level as the userdata at stack index 1. It names the map and
// result type going in and carries the outcome and the filled result back.
struct Load_Call {
    const char* map_id;
    const Type_Descriptor* result_type;
    Script_Result* result;
    Load_Outcome outcome;
};

// load_tiled_level(map id) and the reading of its result, all under protection.
int Call_Load_Tiled_Level(lua_State* L) {
    Load_Call& call = *static_cast<Load_Call*>(lua_touserdata(L, 1));
    lua_getglobal(L, "load_tiled_level");
    if (lua_type(L, -1) != LUA_TFUNCTION) {
        Log_Message("Level generator script error: the scripts define no function load_tiled_level");
        call.outcome = LOAD_SCRIPT_ERROR;
        return 0;
    }
    lua_pushstring(L, call.map_id);
    // The inner pcall catches script errors and logs them, so this call still ends normally, with
    // LOAD_SCRIPT_ERROR.
    if (lua_pcall(L, 1, 1, 0) != LUA_OK) {
        const char* message = lua_tostring(L, -1);
        Log_Message("Level generator script error: %s", message ? message : "(error object is not a string)");
        call.outcome = LOAD_SCRIPT_ERROR;
        return 0;
    }
    if (lua_isnil(L, -1)) {
        Log_Message("Level generator failed: no result from script");
        call.outcome = LOAD_NO_RESULT;
        return 0;
    }
    // Unlike the cases above, this raises an error and leaves outcome at LOAD_NOT_RUN, which
    // Load_Tiled_Map also treats as failure.
    if (lua_type(L, -1) != LUA_TTABLE) luaL_error(L, "load_tiled_level returned a %s, not a table", luaL_typename(L, -1));
    // LOAD_REFUSED when Lua_Read_Struct rejects the table's contents.
    call.outcome = Lua_Read_Struct(L, -1, call.result_type, call.result) ? LOAD_READ : LOAD_REFUSED;
    return 0;
}

}  // namespace

// Each record is described by the names its table keys use and the byte offsets of their fields.
// The enum and record types that a later field names, by hash or by type name, are registered
// before it.
void Register_Tiled_Types(Type_Registry& registry) {
    Register_Engine_Data_Types(registry);
    Register_Entity_Type_Id_Enum(registry);
    Register_Script_Group_Spawn_Config_Id(registry);

    using Map = Tiled_Map;
    const Field_Descriptor generic[] = {Field_Descriptor::Init("area", HM_AT(Map::Generic_Area, area), Type_Hash_Rect2D())};
    Register_Record<Map::Generic_Area>(registry, "Tiled_Map::Generic_Area", generic);
    // A wall or gate area without wall_entity_id reads as et_NONE, which Take_Walls accepts.
    const Field_Descriptor wall[] = {
        Field_Descriptor::Init("area", HM_AT(Map::Wall_Area, area), Type_Hash_Rect2D()),
        Field_With_Default(Field_Descriptor::Init("wall_entity_id", HM_AT(Map::Wall_Area, wall_entity_id),
                                                  Djb2_Hash("Entity_Type::Id")),
                           int32_t(Entity_Type::et_NONE)),
    };
    Register_Record<Map::Wall_Area>(registry, "Tiled_Map::Wall_Area", wall);
    const Field_Descriptor entity[] = {
        Field_Descriptor::Init_String("name", HM_AT(Map::Entity_Spawn, name)),
        Field_Descriptor::Init_Vec2("pos", HM_AT(Map::Entity_Spawn, pos)),
        Field_Descriptor::Init("entity_id", HM_AT(Map::Entity_Spawn, entity_id), Djb2_Hash("Entity_Type::Id")),
    };
    Register_Record<Map::Entity_Spawn>(registry, "Tiled_Map::Entity_Spawn", entity);
    const Field_Descriptor named[] = {
        Field_Descriptor::Init("area", HM_AT(Map::Named_Area, area), Type_Hash_Rect2D()),
        Field_Descriptor::Init_String("name", HM_AT(Map::Named_Area, name)),
    };
    Register_Record<Map::Named_Area>(registry, "Tiled_Map::Named_Area", named);
    // A missing spawn_group_id reads as -2, which Take_Object_Layer then puts to
    // Is_Valid_Group_Spawn_Config_Id.
    const Field_Descriptor group[] = {
        Field_Descriptor::Init("area", HM_AT(Map::Group_Spawn, area), Type_Hash_Rect2D()),
        Field_With_Default(Field_Descriptor::Init("spawn_group_id", HM_AT(Map::Group_Spawn, spawn_group_id),
                                                  Djb2_Hash("Group_Spawn_Config_Id")),
                           int32_t(-2)),
    };
    Register_Record<Map::Group_Spawn>(registry, "Tiled_Map::Group_Spawn", group);

    const Field_Descriptor custom[] = {
        Field_Descriptor::Init_String("type", HM_AT(Tiled_Object_Custom, type)),
        Field_Descriptor::Init_Int("gid", HM_AT(Tiled_Object_Custom, gid)),
        Field_Descriptor::Init_String("texture_res", HM_AT(Tiled_Object_Custom, texture_res)),
    };
    Register_Record<Tiled_Object_Custom>(registry, "Tiled_Object_Custom", custom);
    const Field_Descriptor tileset[] = {
        Field_Descriptor::Init_String("name", HM_AT(Tiled_Tileset, name)),
        Field_Descriptor::Init_Int("firstgid", HM_AT(Tiled_Tileset, firstgid)),
        Field_Descriptor::Init_Int("tilewidth", HM_AT(Tiled_Tileset, tilewidth)),
        Field_Descriptor::Init_Int("tileheight", HM_AT(Tiled_Tileset, tileheight)),
        Vector_Field<Tiled_Object_Custom>("objs", HM_AT(Tiled_Tileset, objs), "Tiled_Object_Custom"),
    };
    Register_Record<Tiled_Tileset>(registry, "Tiled_Tileset", tileset);
    const Field_Descriptor object[] = {
        Field_Descriptor::Init_String("type", HM_AT(Tiled_Object, type)),
        Field_Descriptor::Init_String("shape", HM_AT(Tiled_Object, shape)),
        Field_Descriptor::Init_Float("x", HM_AT(Tiled_Object, x)),
        Field_Descriptor::Init_Float("y", HM_AT(Tiled_Object, y)),
        Field_Descriptor::Init_Float("width", HM_AT(Tiled_Object, width)),
        Field_Descriptor::Init_Float("height", HM_AT(Tiled_Object, height)),
        Field_Descriptor::Init_Float("rotation", HM_AT(Tiled_Object, rotation)),
        Field_Descriptor::Init_Int("gid", HM_AT(Tiled_Object, gid)),
        Vector_Field<glm::vec2>("polygon", HM_AT(Tiled_Object, polygon), "glm::vec2"),
        Vector_Field<glm::vec2>("polyline", HM_AT(Tiled_Object, polyline), "glm::vec2"),
    };
    Register_Record<Tiled_Object>(registry, "Tiled_Object", object);
    const Field_Descriptor layer[] = {
        Field_Descriptor::Init_String("type", HM_AT(Tiled_Layer, type)),
        Field_Descriptor::Init_String("name", HM_AT(Tiled_Layer, name)),
        Field_Descriptor::Init_Int("width", HM_AT(Tiled_Layer, width)),
        Field_Descriptor::Init_Int("height", HM_AT(Tiled_Layer, height)),
        Vector_Field<int32_t>("data", HM_AT(Tiled_Layer, data), "int"),
        Vector_Field<Tiled_Object>("objects", HM_AT(Tiled_Layer, objects), "Tiled_Object"),
        Vector_Field<Map::Wall_Area>("wall_area", HM_AT(Tiled_Layer, wall_area), "Tiled_Map::Wall_Area"),
        Vector_Field<Map::Wall_Area>("gate_area", HM_AT(Tiled_Layer, gate_area), "Tiled_Map::Wall_Area"),
        Vector_Field<Map::Generic_Area>("lake_area", HM_AT(Tiled_Layer, lake_area), "Tiled_Map::Generic_Area"),
        Vector_Field<Map::Generic_Area>("army_area", HM_AT(Tiled_Layer, army_area), "Tiled_Map::Generic_Area"),
        Vector_Field<Map::Generic_Area>("fixed_area", HM_AT(Tiled_Layer, fixed_area), "Tiled_Map::Generic_Area"),
        Vector_Field<Map::Generic_Area>("enemy_spawn_generic", HM_AT(Tiled_Layer, enemy_spawn_generic),
                                      "Tiled_Map::Generic_Area"),
        Vector_Field<Map::Named_Area>("named_area", HM_AT(Tiled_Layer, named_area), "Tiled_Map::Named_Area"),
        Vector_Field<Map::Group_Spawn>("group_spawn_area", HM_AT(Tiled_Layer, group_spawn_area), "Tiled_Map::Group_Spawn"),
        Vector_Field<Map::Entity_Spawn>("entity_spawn", HM_AT(Tiled_Layer, entity_spawn), "Tiled_Map::Entity_Spawn"),
    };
    Register_Record<Tiled_Layer>(registry, "Tiled_Layer", layer);
    const Field_Descriptor level[] = {
        Field_Descriptor::Init_Int("width", HM_AT(Tiled_Level, width)),
        Field_Descriptor::Init_Int("height", HM_AT(Tiled_Level, height)),
        Vector_Field<Tiled_Tileset>("tilesets", HM_AT(Tiled_Level, tilesets), "Tiled_Tileset"),
        Vector_Field<Tiled_Layer>("layers", HM_AT(Tiled_Level, layers), "Tiled_Layer"),
    };
    Register_Record<Tiled_Level>(registry, "Tiled_Level", level);
    const Field_Descriptor result[] = {
        Field_Descriptor::Init("tiled_map", HM_AT(Script_Result, tiled_map), Djb2_Hash("Tiled_Level")),
    };
    Register_Record<Script_Result>(registry, "Script_Result", result);
}

#undef HM_AT

bool Tiled_Map::Build(const Script_Result& result, Tiled_Map& map, int32_t tile_count) {
    // Reset first, so a refused map leaves map empty.
    map = Tiled_Map();
    const Tiled_Level& level = result.tiled_map;
    if (!Check_Shape(level)) return false;
    map.width = level.width;
    map.height = level.height;
    const size_t cells = size_t(map.width) * size_t(map.height);
    map.tile_stacks.assign(cells, Tile_Stack());
    // All gids are measured against the first tile set's firstgid, so ids of any later set count
    // as tiles past it. Example with firstgid 1 and 256 tiles: gid 0 is empty, gid 1 is tile 0,
    // gid 256 is tile 255, and gid 257 is dropped as foreign.
    const int32_t first_gid = level.tilesets.empty() ? 1 : level.tilesets[0].firstgid;
    // A negative tile_count clamps to 0 and makes every gid foreign.
    const int64_t tile_limit = std::clamp<int64_t>(tile_count, 0, TERRAIN_TILE_SET_MAX_TILES);
    int foreign_ids = 0, overflowing = 0;
    // Layers are taken in file order, so each cell's tiles are pushed bottom layer first and
    // object areas keep their layer order.
    for (const Tiled_Layer& layer : level.layers) {
        if (layer.data.empty()) {
            Take_Object_Layer(layer, map);
            // A layer with no tile ids is taken as an object layer, whatever its type string.
            continue;
        }
        for (size_t i = 0; i < cells; ++i) {
            const int32_t gid = layer.data[i];
            if (gid <= 0 || gid < first_gid) continue;  // an empty cell, or below the tile set
            const int64_t tile = int64_t(gid) - first_gid;
            if (tile >= tile_limit) {  // never wrapped into 16 bits
                ++foreign_ids;
                continue;
            }
            // A cell keeps the tiles of its first TILE_STACK_CAPACITY tiled layers; tiles from
            // higher layers are counted and lost.
            if (!map.tile_stacks[i].Push(uint16_t(tile))) ++overflowing;
        }
    }
    if (foreign_ids)
        Log_Message("Tiled_Map::Build: %d tile ids of no tile of the %d-tile set are dropped.", foreign_ids,
                    int(tile_limit));
    if (overflowing)
        Log_Message("Tiled_Map::Build: %d tiles beyond %d per cell are dropped.", overflowing, int(TILE_STACK_CAPACITY));
    // Tiled's last layer is its topmost: stacks hold the topmost tile first.
    for (Tile_Stack& stack : map.tile_stacks) std::reverse(stack.tiles, stack.tiles + stack.count);
    return true;
}

std::shared_ptr<Tiled_Map> Load_Tiled_Map(const Resource_Bundle* script_source, int32_t map_asset,
                                          Random_Generator& random, int32_t tile_count,
                                          int32_t* failed_shared_script) {
    // failed_shared_script ends at -1 unless a shared script fails, and then holds that script's
    // asset; every other failure still returns null.
    if (failed_shared_script) *failed_shared_script = -1;
    const char* map_id = Get_Asset_Id_String(map_asset);
    if (!map_id) {
        Log_Message("Load_Tiled_Map: %d is not an asset.", int(map_asset));
        return nullptr;
    }
    // Environment and registry are local to this call; the returned map is built from the read
    // result and refers to neither.
    Lua_Script_Environment environment(script_source, random);
    Type_Registry registry;
    Register_Tiled_Types(registry);
    lua_State* L = environment.Get_State();
    // Enums are exported under the prefix CPP_ before any script runs.
    if (!environment.Is_Ready() || !Lua_Export_Enums(L, "CPP_", registry)) return nullptr;
    // The common script runs before the level generator script, and the first one that fails stops
    // the load.
    for (const int32_t shared : {int32_t(Assets::scripts_common_lua), int32_t(Assets::scripts_level_generator_lua)}) {
        if (environment.Run_Script(shared)) continue;
        if (failed_shared_script) *failed_shared_script = shared;
        return nullptr;
    }

    Script_Result result;
    // Load_Call carries the reflected type of Script_Result so Lua_Read_Struct can fill result
    // field by field.
    Load_Call call{map_id, registry.Find_Type(Djb2_Hash("Script_Result")), &result, LOAD_NOT_RUN};
    // Fails both when the protected call itself reports an error and when the script ran but gave
    // no readable table.
    if (!Lua_Protected_Call(L, Call_Load_Tiled_Level, &call, "Load_Tiled_Map") || call.outcome != LOAD_READ)
        return nullptr;
    auto map = std::make_shared<Tiled_Map>();
    if (!Tiled_Map::Build(result, *map, tile_count)) {
        // Build's own log says why; this line adds which map it was.
        Log_Message("Load_Tiled_Map: '%s' gave a map that cannot be used.", map_id);
        return nullptr;
    }
    return map;
}
