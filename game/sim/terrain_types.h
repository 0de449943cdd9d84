#pragma once
// The records of the level's ground that the level, its output and its renderers
// share: one terrain cell per grid cell and the tile stack it is drawn with.
#include "game/sim/cell_grid.h"
#include "game/sim/tile_stack.h"

#include <cstdint>

// One cell of the ground: the square between four corner points, cut into two
// triangles along one diagonal. Corners are numbered 0 = (x, y), 1 = (x + 1, y),
// 2 = (x, y + 1), 3 = (x + 1, y + 1).
struct Terrain_Cell {
    float origin_x;
    float origin_y;
    float corner_heights[4];    // world heights of corners 0 to 3
    float opposite_heights[2];  // per triangle: its plane's height at the corner outside it
    uint8_t flags;              // TERRAIN_CELL_SPLIT_0_3, TERRAIN_CELL_FLAT
    uint8_t shape;              // 0 to 18, a row of the shape table
    uint8_t dry_corners;        // bit k: corner k at or above the water line
    uint8_t pad;
};

enum : uint8_t {
    TERRAIN_CELL_SPLIT_0_3 = 1,  // cut along corners 0-3; else along 1-2
    TERRAIN_CELL_FLAT = 2,       // all four corners at one height
};

// A signed height per corner point, (width + 1) x (height + 1) for a level of
// width x height cells; below 0 is under water.
using Corner_Height_Grid = Cell_Grid<int8_t>;
using Terrain_Cell_Grid = Cell_Grid<Terrain_Cell>;
using Tile_Stack_Grid = Cell_Grid<Tile_Stack>;
// One Terrain_Type::Id per cell (21 for none).
using Terrain_Type_Grid = Cell_Grid<uint8_t>;
