#pragma once
// The picture of the level's ground: the tile stack of every cell, composed
// top to bottom from the terrain that entities stamp under themselves (a
// building's paving, a wall's dirt), the shore tiles that lakes call for, and
// the ground: the tiles the maps stamped, the tiles of the painted terrain
// types (roads and the like) and last the look's base fill tile.
//
// A cell holds at most 8 tiles. A longer composition first loses the tiles
// under its first full tile (nothing below one shows), and when still too long
// keeps its top 7 tiles and its bottom one.
#include "game/sim/cell_grid.h"
#include "game/sim/tile_stack.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <vector>

struct Random_Generator;
struct Terrain_Tile_Set;
struct Tweak_DB;

enum { TERRAIN_NONE = 21, TILE_STACK_BUILDER_CAPACITY = 32 };

// The terrain an entity of `kind` stamps under itself; 21 (none) for kinds that
// stamp nothing. A shop takes its terrain from the shop record `shop_id`
// (shop 0 when the id names no shop, logged).
int32_t Terrain_Of_Entity_Kind(const Tweak_DB& db, int32_t kind, int32_t shop_id);

// A stack while its layers are put together, before it is cut to 8.
struct Tile_Stack_Builder {
    uint16_t tiles[TILE_STACK_BUILDER_CAPACITY];
    int32_t count = 0;

    void Push(uint16_t tile) {
        if (count < TILE_STACK_BUILDER_CAPACITY) tiles[count++] = tile;
    }
    void Append(const Tile_Stack& stack) {
        for (int32_t i = 0; i < stack.count && i < TILE_STACK_CAPACITY; ++i) Push(stack.tiles[i]);
    }
};

// Which tile ids of a tile set cover all four corners of their cell.
struct Full_Tiles {
    std::vector<uint8_t> full;
    bool Is_Full(uint16_t tile) const { return tile < full.size() && full[tile]; }
};
Full_Tiles Find_Full_Tiles(const Terrain_Tile_Set& tile_set);

// Cuts a composition to the 8 tiles of a stack (see above). Returns the number
// of tiles dropped.
int32_t Fit_Tile_Stack(const Tile_Stack_Builder& built, const Full_Tiles& full_tiles, Tile_Stack& out);

// An entity standing on the level and the terrain it stamps (21 for none).
struct Entity_Footprint {
    glm::vec2 position{0.0f, 0.0f};
    int32_t terrain = TERRAIN_NONE;
};

// Composes every cell's tiles. `ground_tile_stacks` comes in with the tiles the
// maps stamped and leaves with the painted ground under them; `tile_stacks`
// receives the composed stacks. Draws one stream step per picked tile,
// footprints before ground, cell by cell, rows first. Entities outside the
// level are left out, logged; so are invalid base fill tiles (grass instead)
// and terrain picks the tile set has no tile for.
void Paint_Tile_Layers(const Terrain_Tile_Set& tile_set, const Cell_Grid<uint8_t>& terrain_types,
                       const std::vector<Entity_Footprint>& entities, const Cell_Grid<Tile_Stack>& shore_stacks,
                       int32_t base_fill_tile, Random_Generator& stream, Cell_Grid<Tile_Stack>& ground_tile_stacks,
                       Cell_Grid<Tile_Stack>& tile_stacks);

struct Generated_Level;
struct Level_Look_Config;

// The pipeline's step: shore tiles from the level's heights, the footprints of
// every spawn of the level and its maps, and the ground (stamped tiles, painted
// terrain types, the look's base fill tile) composed into tile_stacks.
void Paint_Terrain_Tiles(const Tweak_DB& db, const Level_Look_Config& look, const Terrain_Tile_Set& tile_set,
                         Random_Generator& stream, Generated_Level& level);
