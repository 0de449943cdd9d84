#pragma once
// One flag per level cell (blocked, walkable, wet, dirty, ...): 4096 bits, cell
// (x, y) at bit x + 64 y, whatever the level's own width, so a test is one shift
// and one word load. Bits of cells outside the level carry no meaning.
#include <cstdint>
#include <cstring>

enum { CELL_MASK_SIDE = 64, CELL_MASK_BITS = CELL_MASK_SIDE * CELL_MASK_SIDE, CELL_MASK_WORDS = CELL_MASK_BITS / 32 };

struct Cell_Mask {
    uint32_t words[CELL_MASK_WORDS] = {};

    static bool Inside(int32_t x, int32_t y) {
        return uint32_t(x) < uint32_t(CELL_MASK_SIDE) && uint32_t(y) < uint32_t(CELL_MASK_SIDE);
    }
    // Cells outside the 64 x 64 square read as clear and are never written.
    bool Test(int32_t x, int32_t y) const {
        if (!Inside(x, y)) return false;
        const uint32_t bit = uint32_t(x + CELL_MASK_SIDE * y);
        return (words[bit >> 5] >> (bit & 31)) & 1u;
    }
    // The flags of (x, y) and of the cells after it in its 32-cell word, (x, y)'s
    // in bit 0; 0 outside the square. A row scan that gets 0 may go on at the
    // next word, (x | 31) + 1.
    uint32_t Bits_From(int32_t x, int32_t y) const {
        if (!Inside(x, y)) return 0;
        const uint32_t bit = uint32_t(x + CELL_MASK_SIDE * y);
        return words[bit >> 5] >> (bit & 31);
    }
    void Set(int32_t x, int32_t y) {
        if (!Inside(x, y)) return;
        const uint32_t bit = uint32_t(x + CELL_MASK_SIDE * y);
        words[bit >> 5] |= 1u << (bit & 31);
    }
    void Clear(int32_t x, int32_t y) {
        if (!Inside(x, y)) return;
        const uint32_t bit = uint32_t(x + CELL_MASK_SIDE * y);
        words[bit >> 5] &= ~(1u << (bit & 31));
    }
    void Put(int32_t x, int32_t y, bool value) {
        if (value)
            Set(x, y);
        else
            Clear(x, y);
    }
    void Set_All() { std::memset(words, 0xFF, sizeof(words)); }
    void Clear_All() { std::memset(words, 0, sizeof(words)); }
    // Set cells inside the first `width` x `height` cells.
    int32_t Count_In(int32_t width, int32_t height) const {
        int32_t count = 0;
        for (int32_t y = 0; y < height && y < CELL_MASK_SIDE; ++y)
            for (int32_t x = 0; x < width && x < CELL_MASK_SIDE; ++x) count += Test(x, y);
        return count;
    }
    bool operator==(const Cell_Mask& other) const { return std::memcmp(words, other.words, sizeof(words)) == 0; }
};

// One flag per corner point of a level of up to 64 x 64 cells: bit x + 65 y.
enum { CORNER_MASK_SIDE = 65, CORNER_MASK_WORDS = (CORNER_MASK_SIDE * CORNER_MASK_SIDE + 31) / 32 };

struct Corner_Mask {
    uint32_t words[CORNER_MASK_WORDS] = {};

    static bool Inside(int32_t x, int32_t y) {
        return uint32_t(x) < uint32_t(CORNER_MASK_SIDE) && uint32_t(y) < uint32_t(CORNER_MASK_SIDE);
    }
    bool Test(int32_t x, int32_t y) const {
        if (!Inside(x, y)) return false;
        const uint32_t bit = uint32_t(x + CORNER_MASK_SIDE * y);
        return (words[bit >> 5] >> (bit & 31)) & 1u;
    }
    void Set(int32_t x, int32_t y) {
        if (!Inside(x, y)) return;
        const uint32_t bit = uint32_t(x + CORNER_MASK_SIDE * y);
        words[bit >> 5] |= 1u << (bit & 31);
    }
};
