#pragma once
// Fixed bit masks over level cells and cell corners. Levels are at most 64 x 64
// cells, so a cell mask is 64 x 64 bits (cell (x, y) at bit y * 64 + x) and a
// corner mask 65 x 65 bits (corner (x, y) at bit y * 65 + x). Reads outside the
// mask answer false and writes outside it are ignored, so a caller that walks
// past the level edge cannot reach other memory.
#include <cstdint>

template <int W, int H>
struct Grid_Bits {
    static constexpr int WIDTH = W;
    static constexpr int HEIGHT = H;
    uint64_t words[(W * H + 63) / 64] = {};

    static bool Inside(int x, int y) { return x >= 0 && y >= 0 && x < W && y < H; }
    bool Get(int x, int y) const {
        if (!Inside(x, y)) return false;
        const int bit = y * W + x;
        return (words[bit >> 6] >> (bit & 63)) & 1u;
    }
    void Set(int x, int y) {
        if (!Inside(x, y)) return;
        const int bit = y * W + x;
        words[bit >> 6] |= uint64_t(1) << (bit & 63);
    }
    void Reset(int x, int y) {
        if (!Inside(x, y)) return;
        const int bit = y * W + x;
        words[bit >> 6] &= ~(uint64_t(1) << (bit & 63));
    }
    void Clear() {
        for (uint64_t& word : words) word = 0;
    }
    void Set_All() {
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) Set(x, y);
    }
};

using Cell_Mask_64 = Grid_Bits<64, 64>;
using Corner_Bits = Grid_Bits<65, 65>;

enum { LEVEL_MAX_CELLS = 64, LEVEL_MAX_CORNERS = 65 };
