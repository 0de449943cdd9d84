#pragma once
// Putting a level template into a generated level: a map script builds the
// map, the map is centred in the cells its generator reserved for it, and its
// tiles, entities, enemy group places, areas and named areas are written into
// the level. Later steps (walls, elevation, enemy groups) work from what the
// stamping left in the level and its scratch.
//
// Everything is clipped to the level: tiles and areas outside it are left out,
// and so are entities standing outside it. Lists that are full drop what comes
// after, with one log line per map.
#include "game/sim/generated_level.h"
#include "game/sim/terrain_tile_set.h"

#include <glm/vec2.hpp>

#include <cstdint>

struct Random_Generator;
struct Tiled_Map;
struct Type_Registry;
class Resource_Bundle;

// Cells a generator reserves for a map: x0, y0 inclusive, x1, y1 exclusive.
struct Map_Cell_Rect {
    int32_t x0 = 0;
    int32_t y0 = 0;
    int32_t x1 = 0;
    int32_t y1 = 0;
};

// Where a map of `map_size` lands when centred in `rect`: half the room left
// over on each axis, truncated toward zero (a map wider than its rectangle
// starts left of it).
glm::ivec2 Map_Origin_In_Rect(const Map_Cell_Rect& rect, glm::ivec2 map_size);

// Builds the map of the script `map_asset` with `random` (the level's stream)
// and stamps it centred in `rect`. No map: logs "ERROR: Tiled map failed to
// generate. Ignoring.", sets the level's generation_failed and answers false.
// `tile_count`: tiles of the terrain tile set; ids beyond it are dropped.
bool Apply_Tiled_Map(const Resource_Bundle* script_source, const Type_Registry& registry, int32_t map_asset,
                     const Map_Cell_Rect& rect, int32_t command_index, Random_Generator& random, Generated_Level& level,
                     int32_t tile_count = TERRAIN_TILE_SET_MAX_TILES);

// Writes `map` into the level with its top-left cell at `origin`: its tiles on
// top of the cells' earlier tiles, a new map instance with its entities, group
// places and group candidates, its fixed, lake, wall and gate areas into the
// scratch and its named areas into the level.
void Stamp_Tiled_Map(const Type_Registry& registry, const Tiled_Map& map, glm::ivec2 origin, int32_t command_index,
                     Generated_Level& level);

// The value of enumeration `type_name` whose name is the spawn's name;
// 2147483647 when the enumeration or the value is unknown.
int32_t Find_Config_Id_By_Name(const Type_Registry& registry, const char* type_name, const char* name);

// Fills the payload an entity of the map's kind carries (see the table in the
// source). False, and the request must not be made, when its name names no
// record.
bool Set_Map_Entity_Payload(const Type_Registry& registry, int32_t kind, const char* name, Spawn_Request& request);
