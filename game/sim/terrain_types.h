#pragma once
// The records of the level's ground that the level, its output and its renderers
// share: one terrain cell per grid cell and the tile stack it is drawn with.
#include <cstdint>

enum { TILE_STACK_CAPACITY = 8 };

struct Terrain_Cell {
    float origin_x;
    float origin_y;
    float corner_heights[4];    // world heights of corners (x, y), (x + 1, y), (x, y + 1), (x + 1, y + 1)
    float opposite_heights[2];  // per triangle: its plane's height at the corner outside it
    uint8_t flags;              // bit 0: split along corners 0-3; bit 1: flat
    uint8_t shape;              // 0 to 18
    uint8_t dry_corners;        // bit k: corner k at or above the water line
    uint8_t pad;
};

struct Tile_Stack {
    uint16_t tiles[TILE_STACK_CAPACITY];  // terrain tile ids in drawing order
    uint32_t count;
};
