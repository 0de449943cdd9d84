/*
 * Drives terrain work under a running level. Queue_Level_Churn pushes height and ground-kind
 * changes into the level manager's update lists. Then either Rebuild_Whole_Level or
 * Rebuild_Dirty_Region redoes the terrain cells and tile stacks and copies them into the frame
 * output. The dirty-region rebuild reads the queued lists, so it must run after queueing and
 * before the step. Each function taking a simulation returns at once when it has no level manager.
 */
#include "bench/harness/level_churn.h"

#include "game/sim/frame_output.h"
#include "game/sim/game_simulation.h"
#include "game/sim/cell_mask.h"
#include "game/sim/level_manager.h"
#include "game/sim/terrain.h"
#include "game/sim/terrain_type_map.h"

#include <cstring>

// A 640 x 1024 image cut into 32-pixel tiles gives 20 columns by 32 rows. Every kind and every
// mask but 0 gets two variants: tile type * 16 + mask, and the same with bit 0 flipped. Kind 2
// with mask 5 gives tiles 37 and 36.
Terrain_Tile_Set Make_Churn_Tile_Set() {
    Terrain_Tile_Set set;
    set.image_width = 640;
    set.image_height = 1024;
    set.tile_width = set.tile_height = set.stride_x = set.stride_y = 32;
    set.columns = 20;
    set.rows = 32;
    set.Build_Tile_Uvs();
    for (int32_t type = 0; type < TERRAIN_TILE_TYPE_COUNT; ++type)
        for (int32_t mask = 1; mask < TERRAIN_TILE_MASK_COUNT; ++mask) {
            set.variants[type][mask].tile_ids[0] = type * 16 + mask;
            set.variants[type][mask].tile_ids[1] = type * 16 + (mask ^ 1);
            set.variants[type][mask].count = 2;
        }
    return set;
}

void Queue_Level_Churn(Game_Simulation& simulation, int32_t step) {
    Level_Manager* level = simulation.level_manager;
    if (!level) return;
    // Even steps raise a set of corners and paint a set of cells; the odd step
    // after puts both back, so the ground never leaves the allowed heights.
    const int32_t round = step / 2;
    // Step 4 queues round 2 with +1 heights and kind 8; step 5 repeats round 2's positions with -1
    // and kind 0.
    const bool back = step % 2 != 0;
    // Both axes wrap at level_size.x. On a 64-wide level, round 2 with k = 1 raises corner ((14 +
    // 13) % 65, (29 + 6) % 65) = (27, 35).
    const int32_t corners = level->level_size.x + 1;
    for (int32_t k = 0; k < LEVEL_CHURN_HEIGHTS; ++k)
        level->Queue_Cell_Update((round * 7 + k * 13) % corners, (k * 29 + round * 3) % corners, back ? -1 : 1);
    const int32_t cells = level->level_size.x;
    for (int32_t k = 0; k < LEVEL_CHURN_TYPES; ++k)
        level->Queue_Terrain_Type_Update((k * 11 + round * 5) % cells, (k * 17 + round) % cells, back ? 0 : 8);
}

// Rebuilds every cell through a null mask and marks every tile dirty. Each output grid is copied
// only when its size matches the level's, and nothing is copied when there is no output.
void Rebuild_Whole_Level(Game_Simulation& simulation) {
    Level_Manager* level = simulation.level_manager;
    if (!level) return;
    Terrain_Build_Cells(level->corner_heights, nullptr, level->terrain_cells);
    level->tile_dirty.Set_All();
    level->terrain_types->Rebuild_Tile_Stacks(simulation.tile_set, &level->random, level->tile_stacks);
    if (!simulation.output) return;
    Level_Frame_Block& block = simulation.output->level;
    if (block.corner_heights && block.corner_width * block.corner_height == level->corner_heights.Count())
        std::memcpy(block.corner_heights.get(), level->corner_heights.Data(), size_t(level->corner_heights.Count()));
    if (block.terrain_cells && block.cell_width * block.cell_height == level->terrain_cells.Count())
        std::memcpy(block.terrain_cells.get(), level->terrain_cells.Data(),
                    sizeof(Terrain_Cell) * size_t(level->terrain_cells.Count()));
    if (block.tile_stacks && block.tile_width * block.tile_height == level->tile_stacks.Count())
        std::memcpy(block.tile_stacks.get(), level->tile_stacks.Data(), sizeof(Tile_Stack) * size_t(level->tile_stacks.Count()));
}

void Rebuild_Dirty_Region(Game_Simulation& simulation) {
    Level_Manager* level = simulation.level_manager;
    if (!level) return;
    Cell_Mask cells, tiles;
    // Marks every in-bounds cell of the rectangle. At a level edge the rectangle is clipped, so
    // corner (0, 0) marks only cell (0, 0); overlapping changes just set the same bits again.
    const auto mark = [&](Cell_Mask& mask, int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
        for (int32_t y = y0; y <= y1; ++y)
            for (int32_t x = x0; x <= x1; ++x)
                if (level->terrain_cells.Inside(x, y)) mask.Set(x, y);
    };
    for (const Height_Update& update : level->height_updates) mark(cells, update.x - 1, update.y - 1, update.x, update.y);
    for (const Terrain_Type_Update& update : level->type_updates)
        mark(tiles, update.x - 1, update.y - 1, update.x + 1, update.y + 1);
    Terrain_Build_Cells(level->corner_heights, &cells, level->terrain_cells);
    // tile_dirty is replaced, not merged, so it holds only this step's kind changes.
    level->tile_dirty = tiles;
    level->terrain_types->Rebuild_Tile_Stacks(simulation.tile_set, &level->random, level->tile_stacks);
    if (!simulation.output) return;
    Level_Frame_Block& block = simulation.output->level;
    const int32_t width = level->terrain_cells.width, height = level->terrain_cells.height;
    const bool copy_cells = block.terrain_cells && block.cell_width == width && block.cell_height == height;
    const bool copy_corners = block.corner_heights && block.corner_width == level->corner_heights.width &&
                              block.corner_height == level->corner_heights.height;
    const bool copy_tiles = block.tile_stacks && block.tile_width == level->tile_stacks.width &&
                            block.tile_height == level->tile_stacks.height;
    // Copies only marked cells, each with its four corners, so a shared corner is written once per
    // marked cell. A grid whose output size differs is skipped.
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x) {
            if (cells.Test(x, y)) {
                if (copy_cells) block.terrain_cells[x + width * y] = level->terrain_cells.At(x, y);
                if (copy_corners)
                    for (int32_t k = 0; k < 4; ++k) {
                        const int32_t cx = x + (k & 1), cy = y + (k >> 1);
                        block.corner_heights[cx + block.corner_width * cy] = level->corner_heights.At(cx, cy);
                    }
            }
            if (tiles.Test(x, y) && copy_tiles && level->tile_stacks.Inside(x, y))
                block.tile_stacks[x + block.tile_width * y] = level->tile_stacks.At(x, y);
        }
}
