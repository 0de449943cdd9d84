#pragma once
// Flow fields: for one target cell, every cell of the level gets the direction of
// its next step on a shortest 8-connected path to the target, never cutting a
// corner past a blocked cell, and a long-path bit that tells whether the target
// is far (16 straight steps or more) or out of reach. Straight steps cost 5,
// diagonal ones 7.
//
// Cell masks are 64 x 64 bit sets with a fixed row pitch of 64, whatever the
// level's width: cell (x, y) is bit (x + 64 y) % 32 of word (x + 64 y) / 32.
#include <glm/vec2.hpp>

#include <cstdint>

enum {
    PATH_DIRECTION_COUNT = 8,
    PATH_NO_DIRECTION = 15,
    PATH_MAX_LEVEL_SIZE = 64,
    PATH_MAX_CELLS = PATH_MAX_LEVEL_SIZE * PATH_MAX_LEVEL_SIZE,
    PATH_CELL_MASK_WORDS = PATH_MAX_CELLS / 32,
    PATH_LONG_MASK_BYTES = PATH_MAX_CELLS / 8,
    PATH_FAR_THRESHOLD = 16,  // straight steps
    PATH_STRAIGHT_COST = 5,
    PATH_DIAGONAL_COST = 7,
    PATH_UNREACHED = 0xFFFF,
};

// Offsets 0 (-1, 0), 1 (1, 0), 2 (0, -1), 3 (0, 1), then the diagonals
// 4 (-1, -1), 5 (1, -1), 6 (-1, 1), 7 (1, 1).
extern const glm::ivec2 PATH_DIRECTION_OFFSETS[PATH_DIRECTION_COUNT];
extern const uint8_t PATH_OPPOSITE_DIRECTION[PATH_DIRECTION_COUNT];

// A cell whose stored direction is d was reached from the cell at -offset(d):
// it moves along the flow vector -offset(d) / |offset(d)|, by the step -offset(d).
struct Path_Direction {
    glm::vec2 flow;
    glm::ivec2 step;
};
extern const Path_Direction PATH_DIRECTION_TABLE[PATH_DIRECTION_COUNT];

inline bool Path_Mask_Test(const uint32_t* mask, int32_t x, int32_t y) {
    const int32_t bit = x + PATH_MAX_LEVEL_SIZE * y;
    return (mask[bit >> 5] >> (bit & 31)) & 1u;
}
inline void Path_Mask_Set(uint32_t* mask, int32_t x, int32_t y, bool value) {
    const int32_t bit = x + PATH_MAX_LEVEL_SIZE * y;
    if (value) {
        mask[bit >> 5] |= 1u << (bit & 31);
    } else {
        mask[bit >> 5] &= ~(1u << (bit & 31));
    }
}

// One byte per cell (index x + width y): bit d set when the neighbour at offset d
// lies in the level and is not blocked, and for a diagonal, neither of the two
// cells beside the step is blocked.
void Path_Build_Neighbour_Masks(int32_t width, int32_t height, const uint32_t* blocked_mask, uint8_t* neighbour_masks);

// The open list of a field computation: a binary min-heap of cell indexes keyed
// by their distance, with each cell's place in the heap for decrease-key. The
// keys stay behind as the cells' distances once they leave the heap.
class Path_Heap {
public:
    // Empty, and no cell in it.
    void Clear();
    bool Empty() const { return count == 0; }
    // Appends a cell not yet in the heap.
    void Push(uint16_t cell, uint16_t key);
    // Lowers the key of a cell in the heap; a higher key or a cell outside it changes nothing.
    void Decrease_Key(uint16_t cell, uint16_t key);
    uint16_t Pop_Min();
    uint16_t Key(uint16_t cell) const { return keys[cell]; }
    void Set_Key(uint16_t cell, uint16_t key) { keys[cell] = key; }
    bool Contains(uint16_t cell) const { return places[cell] != NOT_IN_HEAP; }
    int32_t Count() const { return count; }

private:
    enum : uint16_t { NOT_IN_HEAP = 0xFFFF };
    // Each place holds its cell's key beside the cell, so sifting compares
    // neighbouring entries instead of looking every key up by cell.
    struct Entry {
        uint16_t key;
        uint16_t cell;
    };
    void Sift_Up(int32_t place);
    void Sift_Down(int32_t place);
    void Put(int32_t place, Entry entry) {
        heap[place] = entry;
        places[entry.cell] = uint16_t(place);
    }

    Entry heap[PATH_MAX_CELLS];
    uint16_t places[PATH_MAX_CELLS];
    uint16_t keys[PATH_MAX_CELLS];
    int32_t count = 0;
};

// Bytes of one direction grid: two cells per byte, rows of (width + 1) / 2 bytes.
inline int32_t Path_Direction_Grid_Bytes(int32_t width, int32_t height) { return (width + 1) / 2 * height; }
uint8_t Path_Get_Direction(const uint8_t* grid, int32_t width, int32_t x, int32_t y);
void Path_Set_Direction(uint8_t* grid, int32_t width, int32_t x, int32_t y, uint8_t direction);
inline bool Path_Long_Test(const uint8_t* long_mask, int32_t x, int32_t y) {
    const int32_t bit = x + PATH_MAX_LEVEL_SIZE * y;
    return (long_mask[bit >> 3] >> (bit & 7)) & 1u;
}

// Fills the direction grid and the long-path mask of one target. The target's
// own blocked bit is ignored, so a target on a blocked cell still gets a field.
// Cells the search does not reach (blocked or walled off) point to their nearest
// reached neighbour, so a unit standing on one is led out. `heap` is scratch.
void Path_Compute_Flow_Field(int32_t width, int32_t height, glm::ivec2 target, const uint8_t* neighbour_masks,
                             const uint32_t* blocked_mask, int32_t far_threshold, uint8_t* direction_grid,
                             uint8_t* long_mask, Path_Heap& heap);
