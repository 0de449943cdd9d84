/*
 * Answers two questions for one cell: which of its corners cells of a given terrain type touch, as
 * a four-bit mask, and which tile per touching type to stack. That tile is drawn from the set's
 * variants for that type and mask.
 */
#include "game/levelgen/terrain_tiles_local.h"

#include "engine/core/random.h"
#include "game/sim/terrain_tile_set.h"

#include <algorithm>

namespace {

struct Neighbour_Corners {
    int32_t dx, dy, mask;
};
// The cell itself covers all four corners, a side neighbour two, a diagonal one.
constexpr Neighbour_Corners NEIGHBOUR_CORNERS[9] = {
    {0, 0, 15}, {-1, -1, 1}, {-1, 1, 4}, {1, -1, 2}, {1, 1, 8}, {0, -1, 3}, {0, 1, 12}, {-1, 0, 5}, {1, 0, 10},
};

}  // namespace

int32_t Terrain_Corner_Type_Mask(const Cell_Grid<uint8_t>& types, int32_t x, int32_t y, int32_t type) {
    if (types.width <= 0 || types.height <= 0) return 0;
    int32_t mask = 0;
    // At an edge, a clamped neighbour lands on a cell also visited through its own entry, whose
    // mask covers at least the same corners, so clamping adds nothing new.
    for (const Neighbour_Corners& n : NEIGHBOUR_CORNERS) {
        const int32_t nx = std::clamp(x + n.dx, 0, types.width - 1);
        const int32_t ny = std::clamp(y + n.dy, 0, types.height - 1);
        if (types.At(nx, ny) == type) mask |= n.mask;
    }
    return mask;
}

void Terrain_Pick_Tile_Stack(const Terrain_Tile_Set& tile_set, const Cell_Grid<uint8_t>& types, int32_t x, int32_t y,
                             Random_Generator* stream, Tile_Stack& out, int32_t& missing) {
    out.Clear();
    // Higher types come first and end up on top; stopping at a full tile also saves the lower
    // types' stream draws.
    for (int32_t type = TERRAIN_TILE_TYPE_COUNT - 1; type >= 0; --type) {
        const int32_t mask = Terrain_Corner_Type_Mask(types, x, y, type);
        if (mask == 0) continue;
        const Terrain_Tile_Variants& variants = tile_set.Get_Variants(type, mask);
        if (variants.count <= 0) {
            ++missing;
            continue;
        }
        const int32_t count = std::min(variants.count, int32_t(TERRAIN_TILE_VARIANT_CAPACITY));
        const int32_t pick = stream ? int32_t(stream->Next() % uint32_t(count)) : 0;
        out.Push(uint16_t(variants.tile_ids[pick]));
        if (mask == TERRAIN_TILE_FULL_MASK) return;
    }
}
