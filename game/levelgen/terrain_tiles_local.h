#pragma once
// Which ground tiles a cell shows for the terrain types around it. The level's
// terrain code in game/sim will own these queries; generation keeps its own
// copy here until then, and this file then goes.
#include "game/levelgen/cell_grid_local.h"
#include "game/sim/tile_stack.h"

#include <cstdint>

struct Random_Generator;
struct Terrain_Tile_Set;

// The corners of cell (x, y) touched by cells of `type` among the cell and its
// eight neighbours (clamped into the grid); bit 0 top-left, 1 top-right,
// 2 bottom-left, 3 bottom-right.
int32_t Terrain_Corner_Type_Mask(const Cell_Grid<uint8_t>& types, int32_t x, int32_t y, int32_t type);

// The cell's tiles for terrain types 19 down to 0, one per type that touches
// it, a random variant per tile when a stream is given (else the first),
// ending after the first full tile. A type and mask the tile set has no tile
// for adds nothing and is counted in `missing`.
void Terrain_Pick_Tile_Stack(const Terrain_Tile_Set& tile_set, const Cell_Grid<uint8_t>& types, int32_t x, int32_t y,
                             Random_Generator* stream, Tile_Stack& out, int32_t& missing);
