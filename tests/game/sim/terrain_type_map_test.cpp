// The ground kinds of a playing level and the tile stacks they give its cells.
#include "game/sim/terrain_type_map.h"

#include "game/sim/generated_level.h"
#include "game/sim/terrain_tile_set.h"
#include "support/log_capture.h"

#include <gtest/gtest.h>

namespace {

// A tile set of one tile per kind and corner mask: tile id = kind * 16 + mask.
Terrain_Tile_Set Every_Tile_Set() {
    Terrain_Tile_Set set;
    set.image_width = 640;
    set.image_height = 1024;
    set.tile_width = set.tile_height = set.stride_x = set.stride_y = 32;
    set.columns = 20;
    set.rows = 32;
    set.Build_Tile_Uvs();
    for (int type = 0; type < TERRAIN_TILE_TYPE_COUNT; ++type)
        for (int mask = 1; mask < TERRAIN_TILE_MASK_COUNT; ++mask) {
            set.variants[type][mask].tile_ids[0] = type * 16 + mask;
            set.variants[type][mask].count = 1;
        }
    return set;
}

TEST(Terrain_Type_Map, AChangeMarksTheCellAndItsNeighboursInsideTheLevel) {
    Cell_Mask dirty;
    Terrain_Type_Map map(nullptr, 6, 4, &dirty);
    EXPECT_EQ(map.Get_Type(2, 2), 21) << "no kind until one is set";
    map.Set_Type(0, 3, 8);
    EXPECT_EQ(map.Get_Type(0, 3), 8);
    EXPECT_EQ(dirty.Count_In(64, 64), 4) << "the corner cell's block, clamped";
    dirty.Clear_All();
    map.Set_Type(0, 3, 8);
    EXPECT_EQ(dirty.Count_In(64, 64), 0) << "the same kind again changes nothing";

    Log_Capture log;
    map.Set_Type(6, 0, 8);
    map.Set_Type(-1, 2, 8);
    EXPECT_EQ(dirty.Count_In(64, 64), 0);
    EXPECT_EQ(log.Count("lies off the 6x4 level; left alone"), 2);
    EXPECT_EQ(map.Get_Type(6, 0), -1);
}

TEST(Terrain_Type_Map, StacksTakeTheKindsTilesThenTheLevelsOwnUpToEight) {
    Generated_Level level(4, 4, 1);
    for (int i = 0; i < 7; ++i) level.tile_stacks.At(1, 1).Push(uint16_t(300 + i));
    level.tile_stacks.At(3, 3).Push(299);
    Cell_Mask dirty;
    Terrain_Type_Map map(&level, 4, 4, &dirty);
    map.Set_Type(1, 1, 8);  // sand
    map.Set_Type(3, 3, 0);  // and grass in the far corner
    Tile_Stack_Grid stacks;
    stacks.Resize(4, 4, Tile_Stack());
    const Terrain_Tile_Set set = Every_Tile_Set();
    Log_Capture log;
    map.Rebuild_Tile_Stacks(&set, nullptr, stacks);

    // (3, 3): its grass tile, then the level's own.
    ASSERT_EQ(stacks.At(3, 3).count, 2);
    EXPECT_EQ(stacks.At(3, 3).tiles[0], 15);
    EXPECT_EQ(stacks.At(3, 3).tiles[1], 299);
    // (1, 1): one sand tile and seven of the level's; nothing past eight.
    ASSERT_EQ(stacks.At(1, 1).count, 8);
    EXPECT_EQ(stacks.At(1, 1).tiles[0], 8 * 16 + 15);
    EXPECT_EQ(stacks.At(1, 1).tiles[7], 306);
    EXPECT_EQ(log.Count("more than 8 tiles for a cell"), 0);
    // (2, 2), of no kind itself: the sand's corner, then the grass's.
    ASSERT_EQ(stacks.At(2, 2).count, 2);
    EXPECT_EQ(stacks.At(2, 2).tiles[0], 8 * 16 + 1);
    EXPECT_EQ(stacks.At(2, 2).tiles[1], 0 * 16 + 8);

    level.tile_stacks.At(1, 1).Push(307);
    dirty.Set(1, 1);
    map.Rebuild_Tile_Stacks(&set, nullptr, stacks);
    EXPECT_EQ(stacks.At(1, 1).count, 8);
    EXPECT_EQ(log.Count("more than 8 tiles for a cell; those tiles are left out"), 1);

    // Without a tile set the kinds add nothing.
    dirty.Set(3, 3);
    map.Rebuild_Tile_Stacks(nullptr, nullptr, stacks);
    ASSERT_EQ(stacks.At(3, 3).count, 1);
    EXPECT_EQ(stacks.At(3, 3).tiles[0], 299);
    EXPECT_EQ(log.Count("no terrain tile set"), 1);
}

TEST(Terrain_Type_Map, EachLevelsMapLogsItsOwnFirstFaults) {
    // Whatever the levels before it met, a new level's first faults are told.
    for (int level = 0; level < 3; ++level) {
        Cell_Mask dirty;
        Terrain_Type_Map map(nullptr, 4, 4, &dirty);
        Tile_Stack_Grid stacks;
        stacks.Resize(4, 4, Tile_Stack());
        Log_Capture log;
        for (int i = 0; i < 3; ++i) {
            map.Set_Type(4, i, 8);
            dirty.Set(1, 1);
            map.Rebuild_Tile_Stacks(nullptr, nullptr, stacks);
        }
        EXPECT_EQ(log.Count("lies off the 4x4 level; left alone"), 2) << "the 1st and 2nd, level " << level;
        EXPECT_EQ(log.Count("no terrain tile set"), 2) << "the 1st and 2nd, level " << level;
    }
}

}  // namespace
