#pragma once
// The ground tiles of one cell, topmost first. Each id indexes the tiles of the
// terrain tile set; a tile covering all four corners hides everything below it.
#include <cstdint>

enum { TILE_STACK_CAPACITY = 8 };

struct Tile_Stack {
    uint16_t tiles[TILE_STACK_CAPACITY] = {};
    int32_t count = 0;

    bool Full() const { return count >= TILE_STACK_CAPACITY; }
    // Appends below the tiles already held; false (nothing stored) when full.
    bool Push(uint16_t tile) {
        if (count >= TILE_STACK_CAPACITY) return false;
        tiles[count++] = tile;
        return true;
    }
    void Clear() { count = 0; }
};
