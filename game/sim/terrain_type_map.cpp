/*
 * Keeps one terrain kind per cell and rebuilds the tile stacks of the cells marked in a dirty mask
 * owned outside this class. Set_Type writes a kind and marks the cell's 3 x 3 neighbourhood.
 * Rebuild_Tile_Stacks later walks the mask and refills each dirty cell's level stack with the
 * tiles picked for its kind, which are kept in base_stacks, followed by the generated level's own
 * tiles. The mask is only read here and never cleared.
 */
#include "game/sim/terrain_type_map.h"

#include "engine/core/log.h"
#include "game/sim/generated_level.h"
#include "game/sim/terrain.h"

#include <algorithm>

Terrain_Type_Map::Terrain_Type_Map(const Generated_Level* level_, int32_t width, int32_t height, Cell_Mask* tile_dirty_)
    : level(level_), tile_dirty(tile_dirty_) {
    types.Resize(width, height, uint8_t(TERRAIN_TYPE_NONE));
    base_stacks.Resize(width, height, Tile_Stack());
}

void Terrain_Type_Map::Set_Type(int32_t x, int32_t y, int32_t type) {
    if (!types.Contains(x, y)) {
        if (off_level_type_log.Report())
            Log_Message("Terrain_Type_Map::Set_Type: cell (%d, %d) lies off the %dx%d level; left alone (%u such cells)",
                        int(x), int(y), int(types.width), int(types.height), off_level_type_log.Count());
        return;
    }
    // The kind is compared after truncation to 8 bits; an unchanged kind marks nothing, so writing
    // the same value again costs no rebuild.
    if (types.At(x, y) == uint8_t(type)) return;
    types.At(x, y) = uint8_t(type);
    // The range is clamped to the grid, so a change at (0, 0) marks only the cells (0..1, 0..1).
    // Neighbours are marked because Terrain_Pick_Tile_Stack is given the whole kind grid, not just
    // the one cell.
    for (int32_t cy = std::max(y - 1, 0); cy <= std::min(y + 1, types.height - 1); ++cy)
        for (int32_t cx = std::max(x - 1, 0); cx <= std::min(x + 1, types.width - 1); ++cx) tile_dirty->Set(cx, cy);
}

void Terrain_Type_Map::Rebuild_Tile_Stacks(const Terrain_Tile_Set* set, Random_Generator* random,
                                           Tile_Stack_Grid& level_stacks) {
    // The generated stacks are used only when their size matches the map, so indexing them with
    // the map's coordinates stays in range.
    const Tile_Stack_Grid* generated =
        level && level->tile_stacks.Same_Size(types.width, types.height) ? &level->tile_stacks : nullptr;
    uint32_t problems = TILE_PROBLEM_NONE;
    int32_t rebuilt = 0;
    for (int32_t y = 0; y < types.height; ++y) {
        for (int32_t x = 0; x < types.width; ++x) {
            // Cells outside level_stacks are skipped and are not counted in rebuilt.
            if (!tile_dirty->Test(x, y) || !level_stacks.Contains(x, y)) continue;
            ++rebuilt;
            Tile_Stack& stack = level_stacks.At(x, y);
            stack.Clear();
            if (set) {
                // The picked tiles land in base_stacks first and are then copied in. A failed push
                // sets TILE_PROBLEM_FULL, but the copy goes on, so every later tile is tried as
                // well.
                problems |= Terrain_Pick_Tile_Stack(*set, types, x, y, random, base_stacks.At(x, y));
                const Tile_Stack& base = base_stacks.At(x, y);
                for (int32_t i = 0; i < base.count; ++i)
                    if (!stack.Push(base.tiles[i])) problems |= TILE_PROBLEM_FULL;
            }
            if (generated) {
                const Tile_Stack& own = generated->At(x, y);
                // The count is capped at the capacity so a count above it cannot read past tiles.
                // These tiles go below the kind's tiles, so they are the ones dropped when the
                // stack fills.
                for (int32_t i = 0; i < std::min<int32_t>(own.count, TILE_STACK_CAPACITY); ++i)
                    if (!stack.Push(own.tiles[i])) problems |= TILE_PROBLEM_FULL;
            }
        }
    }
    // Both may come back with every change of the ground: the 1st, 2nd, 4th, ... time is logged.
    if (!set && rebuilt > 0 && no_tile_set_log.Report())
        Log_Message("Terrain_Type_Map::Rebuild_Tile_Stacks: no terrain tile set; %d cells show only the level's own "
                    "tiles (%u such rebuilds)",
                    int(rebuilt), no_tile_set_log.Count());
    // Problems from all cells are OR'd into one mask, so a rebuild gives at most one message,
    // further thinned by the repeat log.
    if (problems && tile_problem_log.Report()) {
        char text[256];
        Describe_Tile_Stack_Problems(problems, text, sizeof(text));
        Log_Message("Terrain_Type_Map::Rebuild_Tile_Stacks: %s; those tiles are left out (%u such rebuilds)", text,
                    tile_problem_log.Count());
    }
}
