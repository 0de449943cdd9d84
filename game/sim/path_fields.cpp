/*
 * Builds each cell's neighbour mask for a level, then computes one target's flow field with a
 * Dijkstra search over Path_Heap. Each cell stores a 4-bit direction, two cells per byte, plus one
 * far bit. Path_Build_Neighbour_Masks must run first for the current blocked cells.
 * Path_Compute_Flow_Field seeds the heap with the open cells and expands outward from the target.
 * A final pass gives cells the search missed a direction, using the heap's keys as the distance
 * table.
 */
#include "game/sim/path_fields.h"

#include <cstring>

// Straight offsets come first, so throughout this file d < 4 means a straight step costing 5 and d
// >= 4 a diagonal costing 7.
const glm::ivec2 PATH_DIRECTION_OFFSETS[PATH_DIRECTION_COUNT] = {
    {-1, 0}, {1, 0}, {0, -1}, {0, 1}, {-1, -1}, {1, -1}, {-1, 1}, {1, 1},
};
// Entry d is the direction whose offset is minus offset d: for example, 4 (-1, -1) maps to 7 (1,
// 1).
const uint8_t PATH_OPPOSITE_DIRECTION[PATH_DIRECTION_COUNT] = {1, 0, 3, 2, 7, 6, 5, 4};

namespace {
constexpr float DIAGONAL = 0.70710677f;  // 1 / sqrt(2)
}

// Entry d holds minus offset d. For d = 0, offset (-1, 0), a unit moves by (1, 0) towards the cell
// it was reached from.
const Path_Direction PATH_DIRECTION_TABLE[PATH_DIRECTION_COUNT] = {
    {{1.0f, 0.0f}, {1, 0}},
    {{-1.0f, 0.0f}, {-1, 0}},
    {{0.0f, 1.0f}, {0, 1}},
    {{0.0f, -1.0f}, {0, -1}},
    {{DIAGONAL, DIAGONAL}, {1, 1}},
    {{-DIAGONAL, DIAGONAL}, {-1, 1}},
    {{DIAGONAL, -DIAGONAL}, {1, -1}},
    {{-DIAGONAL, -DIAGONAL}, {-1, -1}},
};

// The cell's own blocked bit is never consulted, so a blocked cell still gets bits towards its
// open neighbours. The output uses the level's width as row pitch, while the blocked mask keeps
// the pitch of 64.
void Path_Build_Neighbour_Masks(int32_t width, int32_t height, const uint32_t* blocked_mask, uint8_t* neighbour_masks) {
    auto open = [&](int32_t x, int32_t y) {
        return x >= 0 && y >= 0 && x < width && y < height && !Path_Mask_Test(blocked_mask, x, y);
    };
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            uint8_t mask = 0;
            for (int32_t d = 0; d < PATH_DIRECTION_COUNT; ++d) {
                const glm::ivec2 offset = PATH_DIRECTION_OFFSETS[d];
                if (!open(x + offset.x, y + offset.y)) continue;
                // A diagonal step squeezing between two blocked cells, or grazing
                // one, would walk a unit into a wall corner.
                if (d >= 4 && (!open(x + offset.x, y) || !open(x, y + offset.y))) continue;
                mask |= uint8_t(1u << d);
            }
            neighbour_masks[x + width * y] = mask;
        }
    }
}

void Path_Heap::Clear() {
    count = 0;
    // Filling every byte with 0xFF makes each uint16_t place NOT_IN_HEAP. Keys are left as they
    // were, so a caller must set the key of every cell it will read.
    std::memset(places, 0xFF, sizeof(places));
}

void Path_Heap::Push(uint16_t cell, uint16_t key) {
    // The key is kept both in keys[] and in the entry, so Key(cell) still answers after the cell
    // is popped. Requires a cell not in the heap and count below PATH_MAX_CELLS.
    keys[cell] = key;
    Put(count, Entry{key, cell});
    Sift_Up(count++);
}

void Path_Heap::Decrease_Key(uint16_t cell, uint16_t key) {
    if (places[cell] == NOT_IN_HEAP || key >= keys[cell]) return;
    keys[cell] = key;
    heap[places[cell]].key = key;
    Sift_Up(places[cell]);
}

uint16_t Path_Heap::Pop_Min() {
    // Precondition: the heap is not empty. The last entry fills the hole at the root and sinks
    // back into place.
    const uint16_t top = heap[0].cell;
    places[top] = NOT_IN_HEAP;
    if (--count > 0) {
        Put(0, heap[count]);
        Sift_Down(0);
    }
    return top;
}

void Path_Heap::Sift_Up(int32_t place) {
    // The moving entry is held aside while parents shift down into its hole, so it is written only
    // once, at its final place. A parent with an equal key stops the climb.
    const Entry entry = heap[place];
    while (place > 0) {
        const int32_t parent = (place - 1) / 2;
        if (!(entry.key < heap[parent].key)) break;
        Put(place, heap[parent]);
        place = parent;
    }
    Put(place, entry);
}

void Path_Heap::Sift_Down(int32_t place) {
    const Entry entry = heap[place];
    for (;;) {
        const int32_t left = 2 * place + 1;
        if (left >= count) break;
        const int32_t right = left + 1;
        // Ties go to the right child: the left one is taken only when strictly smaller.
        int32_t child = left;
        if (right < count && !(heap[left].key < heap[right].key)) child = right;
        if (!(heap[child].key < entry.key)) break;
        Put(place, heap[child]);
        place = child;
    }
    Put(place, entry);
}

uint8_t Path_Get_Direction(const uint8_t* grid, int32_t width, int32_t x, int32_t y) {
    // Even x is the low nibble and odd x the high one. With width 5, rows are 3 bytes, so cell (3,
    // 2) is the high nibble of byte 3 * 2 + 1 = 7.
    const uint8_t byte = grid[(width + 1) / 2 * y + x / 2];
    return (x & 1) ? uint8_t(byte >> 4) : uint8_t(byte & 0x0F);
}

void Path_Set_Direction(uint8_t* grid, int32_t width, int32_t x, int32_t y, uint8_t direction) {
    uint8_t& byte = grid[(width + 1) / 2 * y + x / 2];
    byte = (x & 1) ? uint8_t((byte & 0x0F) | (direction << 4)) : uint8_t((byte & 0xF0) | (direction & 0x0F));
}

// Uses the fixed pitch of 64, counted in bytes: cell bit 70 is bit 6 of byte 8.
static void Long_Set(uint8_t* long_mask, int32_t cell_bit, bool value) {
    if (value) {
        long_mask[cell_bit >> 3] |= uint8_t(1u << (cell_bit & 7));
    } else {
        long_mask[cell_bit >> 3] &= uint8_t(~(1u << (cell_bit & 7)));
    }
}

void Path_Compute_Flow_Field(int32_t width, int32_t height, glm::ivec2 target, const uint8_t* neighbour_masks,
                             const uint32_t* blocked_mask, int32_t far_threshold, uint8_t* direction_grid,
                             uint8_t* long_mask, Path_Heap& heap) {
    const int32_t cell_count = width * height;
    const int32_t target_cell = target.x + width * target.y;
    // With a threshold of 16 this is 80. Sixteen straight steps count as far; 11 diagonals (77) do
    // not, but 12 (84) do.
    const int32_t far_cost = far_threshold * PATH_STRAIGHT_COST;

    // Every nibble becomes 15 (PATH_NO_DIRECTION) and every cell starts far except the target. The
    // target never gets a direction, because no cost can drop below its key of 0.
    std::memset(direction_grid, 0xFF, size_t(Path_Direction_Grid_Bytes(width, height)));
    std::memset(long_mask, 0xFF, PATH_LONG_MASK_BYTES);
    Long_Set(long_mask, target.x + PATH_MAX_LEVEL_SIZE * target.y, false);

    heap.Clear();
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            const uint16_t cell = uint16_t(x + width * y);
            // Blocked cells get the key PATH_UNREACHED but stay out of the heap, so Contains
            // rejects them and the final pass never picks them. A blocked target is still pushed,
            // and its own neighbour mask lets the search leave it.
            if (cell == target_cell || !Path_Mask_Test(blocked_mask, x, y)) {
                heap.Push(cell, PATH_UNREACHED);
            } else {
                heap.Set_Key(cell, PATH_UNREACHED);
            }
        }
    }
    heap.Decrease_Key(uint16_t(target_cell), 0);

    while (!heap.Empty()) {
        const uint16_t cell = heap.Pop_Min();
        const uint32_t distance = heap.Key(cell);
        // Keys pop in increasing order, so once an unreached key comes out, every cell left in the
        // heap is walled off from the target.
        if (distance == PATH_UNREACHED) break;
        const int32_t x = cell % width;
        const int32_t y = cell / width;
        const uint8_t open = neighbour_masks[cell];
        for (int32_t d = 0; d < PATH_DIRECTION_COUNT; ++d) {
            if (!((open >> d) & 1u)) continue;
            const int32_t nx = x + PATH_DIRECTION_OFFSETS[d].x;
            const int32_t ny = y + PATH_DIRECTION_OFFSETS[d].y;
            const uint16_t next = uint16_t(nx + width * ny);
            // A shortest path crosses at most 4096 cells, so a cost stays below 4096 * 7 = 28672.
            // That fits the uint16_t key without reaching PATH_UNREACHED.
            const uint32_t cost = distance + (d < 4 ? PATH_STRAIGHT_COST : PATH_DIAGONAL_COST);
            // Skips popped cells, whose distances are final, and any cost that is no improvement.
            // A cheaper relaxation later overwrites the direction and far bit written here.
            if (cost >= heap.Key(next) || !heap.Contains(next)) continue;
            heap.Decrease_Key(next, uint16_t(cost));
            Path_Set_Direction(direction_grid, width, nx, ny, uint8_t(d));
            Long_Set(long_mask, nx + PATH_MAX_LEVEL_SIZE * ny, int32_t(cost) >= far_cost);
        }
    }

    // Cells the search never reached lead to their nearest reached neighbour. The
    // chosen neighbour always has a distance, so it is never one changed here and
    // one pass in index order is enough.
    for (int32_t cell = 0; cell < cell_count; ++cell) {
        const int32_t x = cell % width;
        const int32_t y = cell / width;
        if (cell == target_cell || Path_Get_Direction(direction_grid, width, x, y) != PATH_NO_DIRECTION) continue;
        uint32_t best = PATH_UNREACHED;
        int32_t best_direction = -1;
        for (int32_t d = 0; d < PATH_DIRECTION_COUNT; ++d) {
            const int32_t nx = x + PATH_DIRECTION_OFFSETS[d].x;
            const int32_t ny = y + PATH_DIRECTION_OFFSETS[d].y;
            if (nx < 0 || ny < 0 || nx >= width || ny >= height) continue;
            const uint32_t distance = heap.Key(uint16_t(nx + width * ny));
            if (distance < best) {
                best = distance;
                best_direction = d;
            }
        }
        if (best_direction < 0) continue;
        const int32_t nx = x + PATH_DIRECTION_OFFSETS[best_direction].x;
        const int32_t ny = y + PATH_DIRECTION_OFFSETS[best_direction].y;
        // The opposite direction's step is +offset(best), so a unit here walks into the chosen
        // neighbour, and the far bit is copied from it. Ties keep the lowest d. A cell with no
        // reached neighbour keeps no direction and stays far.
        Path_Set_Direction(direction_grid, width, x, y, PATH_OPPOSITE_DIRECTION[best_direction]);
        Long_Set(long_mask, x + PATH_MAX_LEVEL_SIZE * y, Path_Long_Test(long_mask, nx, ny));
    }
}
