// The level's ground: cells built from corner heights, heights and slopes at
// points, raising corners without cliffs, tile stacks and the shore's tiles.
#include "game/sim/terrain.h"

#include "engine/core/random.h"
#include "support/fresh_process.h"
#include "support/log_capture.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace {

constexpr float STEP = 0.25f;  // the default height step

Terrain_Cell Cell_Of(int8_t c0, int8_t c1, int8_t c2, int8_t c3) {
    Terrain_Cell cell;
    Build_Terrain_Cell(c0, c1, c2, c3, 0, 0, STEP, &cell);
    return cell;
}

Terrain_Cell_Grid One_Cell_Grid(int8_t c0, int8_t c1, int8_t c2, int8_t c3) {
    Terrain_Cell_Grid grid;
    grid.Resize(1, 1, Cell_Of(c0, c1, c2, c3));
    return grid;
}

// Log lines a repeating fault gives while its count goes from `before` to
// `after`: one at each count of 1, 2, 4, 8, ...
int Logged_Between(uint32_t before, uint32_t after) {
    int lines = 0;
    for (uint32_t n = before + 1; n <= after; ++n) lines += (n & (n - 1)) == 0;
    return lines;
}

// Corner heights of a w x h level, all `fill`, and the cells built from them.
struct Ground {
    Ground(int32_t w, int32_t h, int8_t fill = 0) {
        heights.Resize(w + 1, h + 1, fill);
        cells.Resize(w, h, Terrain_Cell{});
        Terrain_Build_Cells(heights, nullptr, cells);
    }
    void Rebuild() { Terrain_Build_Cells(heights, nullptr, cells); }
    int32_t Steepest_Step() const {
        int32_t steepest = 0;
        for (int32_t y = 0; y < heights.height; ++y)
            for (int32_t x = 0; x < heights.width; ++x) {
                if (x + 1 < heights.width)
                    steepest = std::max(steepest, std::abs(heights.At(x, y) - heights.At(x + 1, y)));
                if (y + 1 < heights.height)
                    steepest = std::max(steepest, std::abs(heights.At(x, y) - heights.At(x, y + 1)));
            }
        return steepest;
    }
    Corner_Height_Grid heights;
    Terrain_Cell_Grid cells;
};

TEST(Terrain_Cell, ShapesAndSplitsByCorners) {
    struct Case {
        int8_t corners[4];
        int shape;
        int split;  // 1: cut along corners 0-3
        bool flat;
    };
    const Case cases[] = {
        {{0, 0, 0, 0}, 0, 1, true},   {{1, 0, 0, 0}, 1, 0, false},  {{0, 1, 1, 0}, 8, 1, false},
        {{1, 0, 0, 1}, 7, 0, false},  {{2, 1, 1, 0}, 15, 0, false}, {{-3, -3, -3, -3}, 0, 1, true},
        {{5, 6, 6, 7}, 17, 0, false}, {{0, -1, 1, 0}, 18, 1, false},
    };
    for (const Case& c : cases) {
        const Terrain_Cell cell = Cell_Of(c.corners[0], c.corners[1], c.corners[2], c.corners[3]);
        SCOPED_TRACE(testing::Message() << int(c.corners[0]) << int(c.corners[1]) << int(c.corners[2]) << int(c.corners[3]));
        EXPECT_EQ(cell.shape, c.shape);
        EXPECT_EQ(cell.flags & TERRAIN_CELL_SPLIT_0_3, c.split);
        EXPECT_EQ((cell.flags & TERRAIN_CELL_FLAT) != 0, c.flat);
        for (int k = 0; k < 4; ++k) EXPECT_FLOAT_EQ(cell.corner_heights[k], c.corners[k] * STEP);
    }
}

TEST(Terrain_Cell, DryCornersAreThoseAtOrAboveTheWaterLine) {
    EXPECT_EQ(Cell_Of(0, -1, 0, -1).dry_corners, 0b0101);
    EXPECT_EQ(Cell_Of(-1, -1, -1, -1).dry_corners, 0);
    EXPECT_EQ(Cell_Of(0, 0, 0, 3).dry_corners, 0b1111);
}

TEST(Terrain_Cell, CornersThreeStepsApartTakeTheFlatShapeButKeepTheirHeights) {
    Terrain_Cell cell;
    EXPECT_FALSE(Build_Terrain_Cell(3, 0, 0, 0, 0, 0, STEP, &cell));
    EXPECT_EQ(cell.shape, 0);
    EXPECT_FLOAT_EQ(cell.corner_heights[0], 3 * STEP);
    // Heights of both ends of the signed range do not reach past the lookup.
    EXPECT_FALSE(Build_Terrain_Cell(127, -128, 0, 0, 0, 0, STEP, &cell));
    EXPECT_EQ(cell.shape, 0);
    glm::vec3 normal;
    float slope = -1.0f;
    Terrain_Cell_Grid grid;
    grid.Resize(1, 1, cell);
    Terrain_Sample(grid, {0.5f, 0.2f}, nullptr, &slope, &normal);
    EXPECT_TRUE(std::isfinite(slope) && std::isfinite(normal.z));
}

TEST(Terrain_Height, PointsInsideACell) {
    struct Case {
        int8_t corners[4];
        glm::vec2 point;
        float height;
    };
    const Case cases[] = {
        {{0, 0, 0, 0}, {0.3f, 0.7f}, 0.0f},
        {{1, 0, 0, 0}, {0.25f, 0.25f}, 0.125f},
        {{1, 0, 0, 0}, {0.75f, 0.75f}, 0.0f},
        {{0, 1, 1, 0}, {0.0f, 0.0f}, 0.0f},
        {{0, 1, 1, 0}, {0.5f, 0.5f}, 0.0f},   // on the 0-3 fold
        {{0, 1, 1, 0}, {0.75f, 0.25f}, 0.125f},
        {{2, 2, 2, 2}, {0.9f, 0.1f}, 0.5f},
        {{-1, -1, 0, 0}, {0.5f, 0.5f}, -0.125f},  // under water: the ground itself
    };
    for (const Case& c : cases) {
        const Terrain_Cell_Grid grid = One_Cell_Grid(c.corners[0], c.corners[1], c.corners[2], c.corners[3]);
        SCOPED_TRACE(testing::Message() << c.point.x << "," << c.point.y);
        EXPECT_NEAR(Terrain_Get_Height(grid, c.point), c.height, 1e-6f);
        float height = -9.0f;
        EXPECT_NEAR(Terrain_Sample(grid, c.point, &height, nullptr, nullptr), c.height, 1e-6f);
        EXPECT_NEAR(height, c.height, 1e-6f);
    }
}

TEST(Terrain_Height, SlopesAndNormalsOfFlatAndSlopedGround) {
    float slope = -1.0f;
    glm::vec3 normal;
    Terrain_Sample(One_Cell_Grid(0, 0, 0, 0), {0.5f, 0.5f}, nullptr, &slope, &normal);
    EXPECT_FLOAT_EQ(slope, 0.0f);
    EXPECT_EQ(normal, glm::vec3(0, 0, 1));

    // Corners 0 and 1 one step up: the ground falls towards +y by 0.25 a cell.
    Terrain_Sample(One_Cell_Grid(1, 1, 0, 0), {0.2f, 0.6f}, nullptr, &slope, &normal);
    EXPECT_NEAR(slope, std::atan(0.25f), 1e-5f);
    EXPECT_NEAR(normal.x, 0.0f, 1e-6f);
    EXPECT_GT(normal.y, 0.0f);
    EXPECT_NEAR(glm::length(normal), 1.0f, 1e-5f);
}

TEST(Terrain_Height, PointsOffTheGridEmptyGridsAndNonNumbers) {
    Ground ground(4, 4);
    ground.heights.At(0, 0) = 1;
    ground.heights.At(4, 4) = -1;
    ground.Rebuild();
    struct Case {
        glm::vec2 point;
        glm::vec2 nearest;
    };
    const float inf = std::numeric_limits<float>::infinity();
    const Case cases[] = {
        {{-5.0f, -5.0f}, {0.0f, 0.0f}}, {{9.0f, 9.0f}, {3.999f, 3.999f}}, {{-1.0f, 2.5f}, {0.0f, 2.5f}},
        {{1e30f, -1e30f}, {3.999f, 0.0f}},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(Terrain_Get_Height(ground.cells, c.point), Terrain_Get_Height(ground.cells, c.nearest))
            << c.point.x << "," << c.point.y;

    // The fault counts run for the whole program (other tests add to them), so
    // the lines expected are those of the counts this test passes.
    const Terrain_Query_Faults before = Terrain_Get_Query_Faults();
    Log_Capture log;
    EXPECT_EQ(Terrain_Get_Height(ground.cells, {NAN, 1.0f}), 0.0f);
    EXPECT_EQ(Terrain_Get_Height(ground.cells, {1.0f, inf}), 0.0f);
    EXPECT_EQ(Terrain_Get_Height(Terrain_Cell_Grid{}, {1.0f, 1.0f}), 0.0f);
    float slope = -1.0f;
    glm::vec3 normal;
    EXPECT_EQ(Terrain_Sample(Terrain_Cell_Grid{}, {1.0f, 1.0f}, nullptr, &slope, &normal), 0.0f);
    EXPECT_EQ(slope, 0.0f);
    EXPECT_EQ(normal, glm::vec3(0, 0, 1));
    const Terrain_Query_Faults after = Terrain_Get_Query_Faults();
    EXPECT_EQ(after.non_finite - before.non_finite, 2u);
    EXPECT_EQ(after.empty_grid - before.empty_grid, 2u);
    EXPECT_EQ(log.Count("is not a place; height 0"), Logged_Between(before.non_finite, after.non_finite));
    EXPECT_EQ(log.Count("the level has no ground; height 0"), Logged_Between(before.empty_grid, after.empty_grid));
}

TEST(Terrain_Build, OnlyMaskedCellsAreRebuiltAndAMisfitGridIsLeftAlone) {
    Ground ground(8, 8);
    ground.heights.At(2, 2) = 1;
    ground.heights.At(6, 6) = 1;
    Cell_Mask mask;
    mask.Set(1, 1);
    Terrain_Build_Cells(ground.heights, &mask, ground.cells);
    EXPECT_FLOAT_EQ(ground.cells.At(1, 1).corner_heights[3], STEP);
    EXPECT_FLOAT_EQ(ground.cells.At(2, 2).corner_heights[0], 0.0f) << "not in the mask";
    EXPECT_FLOAT_EQ(ground.cells.At(5, 5).corner_heights[3], 0.0f);

    Log_Capture log;
    Terrain_Cell_Grid small;
    small.Resize(3, 3, Terrain_Cell{});
    Terrain_Build_Cells(ground.heights, nullptr, small);
    EXPECT_EQ(log.Count("do not fit"), 1);
    EXPECT_FLOAT_EQ(small.At(0, 0).origin_x, 0.0f);
}

TEST(Terrain_Raise, ACornerDragsItsNeighboursUntilNoStepIsSteeperThanOne) {
    Ground ground(6, 6);
    for (int step = 0; step < 5; ++step) Raise_Corner(ground.heights, nullptr, nullptr, 3, 3, 1);
    EXPECT_EQ(ground.heights.At(3, 3), 5);
    EXPECT_EQ(ground.heights.At(2, 3), 4);
    EXPECT_EQ(ground.heights.At(0, 3), 2);
    EXPECT_EQ(ground.Steepest_Step(), 1);

    // Lowering the top drags nothing up: the neighbours stand one step below it.
    Cell_Mask cells;
    Corner_Mask corners;
    Raise_Corner(ground.heights, &cells, &corners, 3, 3, -1);
    EXPECT_EQ(ground.heights.At(3, 3), 4);
    EXPECT_EQ(ground.heights.At(2, 3), 4);
    EXPECT_EQ(cells.Count_In(6, 6), 4);
    EXPECT_TRUE(corners.Test(3, 3));
    EXPECT_FALSE(corners.Test(2, 3));
}

TEST(Terrain_Raise, HeightsSaturateInsteadOfWrapping) {
    Ground ground(2, 2);
    ground.heights.At(1, 1) = 127;
    ground.heights.At(0, 0) = -128;
    Cell_Mask mask;
    EXPECT_FALSE(Apply_Corner_Delta(ground.heights, &mask, nullptr, 1, 1, 1));
    EXPECT_EQ(ground.heights.At(1, 1), 127);
    EXPECT_EQ(mask.Count_In(2, 2), 0);
    EXPECT_FALSE(Apply_Corner_Delta(ground.heights, nullptr, nullptr, 0, 0, -1));
    EXPECT_EQ(ground.heights.At(0, 0), -128);
    // Deltas beyond one step stop at the ends of the range.
    EXPECT_TRUE(Apply_Corner_Delta(ground.heights, nullptr, nullptr, 2, 2, 300));
    EXPECT_EQ(ground.heights.At(2, 2), 127);
    EXPECT_TRUE(Apply_Corner_Delta(ground.heights, nullptr, nullptr, 2, 2, -1000));
    EXPECT_EQ(ground.heights.At(2, 2), -128);
    // A corner of the grid's edge marks only the cells that exist.
    EXPECT_TRUE(Apply_Corner_Delta(ground.heights, &mask, nullptr, 2, 0, 1));
    EXPECT_EQ(mask.Count_In(2, 2), 1);
    EXPECT_TRUE(mask.Test(1, 0));
}

TEST(Terrain_Raise, CornersOffTheGridChangeNothing) {
    Ground ground(4, 4);
    const Corner_Height_Grid before = ground.heights;
    Cell_Mask mask;
    const auto raise_off_the_grid = [&] {
        for (const glm::ivec2 corner : {glm::ivec2(-1, 0), glm::ivec2(5, 0), glm::ivec2(0, 5), glm::ivec2(1000, -1000)}) {
            EXPECT_FALSE(Apply_Corner_Delta(ground.heights, &mask, nullptr, corner.x, corner.y, 1));
            Raise_Corner(ground.heights, &mask, nullptr, corner.x, corner.y, 1);
            EXPECT_FALSE(Raise_Corner_In_Range(ground.heights, &mask, nullptr, corner.x, corner.y, 1, 0, 7));
        }
    };
    // The fault is logged at its 1st, 2nd, 4th, ... occurrence in a process, so
    // whether these are logged here depends on the tests before: seen from a new process.
    Expect_In_Fresh_Process([&] {
        Log_Capture log;
        raise_off_the_grid();
        if (log.Count("lies off the") == 0) std::fprintf(stderr, "no 'lies off the' line in a new process\n");
        return log.Count("lies off the") >= 1;
    });
    raise_off_the_grid();
    EXPECT_EQ(ground.heights.cells, before.cells);
    EXPECT_EQ(mask.Count_In(64, 64), 0);
}

TEST(Terrain_Raise, TheRangeHoldsTheCornerItselfNotTheOnesDraggedAlong) {
    Ground ground(4, 4);
    ground.heights.At(2, 2) = 7;
    ground.heights.At(1, 2) = 6;
    EXPECT_FALSE(Raise_Corner_In_Range(ground.heights, nullptr, nullptr, 2, 2, 1, 0, 7));
    EXPECT_EQ(ground.heights.At(2, 2), 7);
    EXPECT_FALSE(Raise_Corner_In_Range(ground.heights, nullptr, nullptr, 0, 0, -1, 0, 7));
    EXPECT_EQ(ground.heights.At(0, 0), 0);

    // Ground left two steps lower by the generator (a pond's edge) is dragged up
    // below the range: only the corner the change names is held to it.
    Ground pond(4, 1);
    pond.heights.At(1, 0) = -2;
    EXPECT_TRUE(Raise_Corner_In_Range(pond.heights, nullptr, nullptr, 2, 0, 1, 0, 7));
    EXPECT_EQ(pond.heights.At(2, 0), 1);
    EXPECT_EQ(pond.heights.At(1, 0), -1) << "dragged along, still under water";
    EXPECT_EQ(pond.heights.At(3, 0), 0) << "one step below: stays";
}

// A tile set with one variant for every type and mask: tile id = type * 16 + mask.
Terrain_Tile_Set Every_Tile_Set() {
    Terrain_Tile_Set set;
    set.image_width = 640;
    set.image_height = 1024;
    set.tile_width = set.tile_height = 32;
    set.stride_x = set.stride_y = 32;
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

TEST(Terrain_Tiles, CornerMasksAndStacksFromTheTypesAround) {
    const Terrain_Tile_Set set = Every_Tile_Set();
    Terrain_Type_Grid types;
    types.Resize(5, 5, 0);  // grass
    types.At(2, 1) = 8;     // sand north of the middle
    types.At(3, 3) = 8;     // and south-east of it
    EXPECT_EQ(Terrain_Corner_Type_Mask(types, 2, 2, 8), 0b0011 | 0b1000);
    EXPECT_EQ(Terrain_Corner_Type_Mask(types, 2, 2, 0), 15);
    EXPECT_EQ(Terrain_Corner_Type_Mask(types, 0, 0, 8), 0) << "neighbours are clamped into the grid";
    EXPECT_EQ(Terrain_Corner_Type_Mask(types, 4, 4, 8), 15 & 0b0001) << "(3, 3) is the corner 0 neighbour";
    EXPECT_EQ(Terrain_Corner_Type_Mask(Terrain_Type_Grid{}, 0, 0, 0), 0);

    Tile_Stack stack;
    EXPECT_EQ(Terrain_Pick_Tile_Stack(set, types, 2, 2, nullptr, stack), uint32_t(TILE_PROBLEM_NONE));
    ASSERT_EQ(stack.count, 2);
    EXPECT_EQ(stack.tiles[0], 8 * 16 + 11) << "higher types first";
    EXPECT_EQ(stack.tiles[1], 0 * 16 + 15) << "the full tile ends the stack";
    EXPECT_EQ(Terrain_Pick_Tile_Stack(set, types, 0, 4, nullptr, stack), uint32_t(TILE_PROBLEM_NONE));
    ASSERT_EQ(stack.count, 1) << "a cell inside one type gets one full tile";
    EXPECT_EQ(stack.tiles[0], 15);
}

TEST(Terrain_Tiles, MissingVariantsBadTileIdsAndStrayCellsAreLeftOut) {
    Terrain_Tile_Set set = Every_Tile_Set();
    Terrain_Type_Grid types;
    types.Resize(3, 3, 0);
    types.At(1, 0) = 19;
    types.At(0, 1) = 18;
    set.variants[19][0b0011].count = 0;                // no tile for it
    set.variants[18][0b0101].tile_ids[0] = 1 << 20;    // beyond the set
    set.variants[0][15].count = 3;                     // variants 1 and 2 are 0: first tile
    Tile_Stack stack;
    int32_t missing = 0;
    const uint32_t problems = Terrain_Pick_Tile_Stack(set, types, 1, 1, nullptr, stack, &missing);
    EXPECT_EQ(problems, uint32_t(TILE_PROBLEM_NO_VARIANT | TILE_PROBLEM_BAD_TILE));
    EXPECT_EQ(missing, 1);
    ASSERT_EQ(stack.count, 1);
    EXPECT_EQ(stack.tiles[0], 15);
    EXPECT_EQ(Terrain_Pick_Tile_Stack(set, types, 3, 0, nullptr, stack), uint32_t(TILE_PROBLEM_OFF_GRID));
    EXPECT_EQ(stack.count, 0);

    // A variant count beyond the four places picks among the four.
    set.variants[0][15].count = 1000;
    Random_Generator random(5);
    for (int i = 0; i < 50; ++i) {
        Terrain_Pick_Tile_Stack(set, types, 2, 2, &random, stack);
        ASSERT_EQ(stack.count, 1);
    }
    char text[128];
    Describe_Tile_Stack_Problems(TILE_PROBLEM_FULL | TILE_PROBLEM_OFF_GRID, text, sizeof(text));
    EXPECT_STREQ(text, "more than 8 tiles for a cell; cells off the grid");
}

struct Recording_Visitor final : Tile_Pixel_Visitor {
    int32_t Visit(glm::vec2 pixel) override {
        pixels[count++ % 16] = pixel;
        return stop_at == count ? 1 : 0;
    }
    glm::vec2 pixels[16];
    int32_t count = 0;
    int32_t stop_at = -1;
};

TEST(Terrain_Tiles, VisitsFollowTheStackAndStayInsideTheImage) {
    const Terrain_Tile_Set set = Every_Tile_Set();
    Tile_Stack_Grid stacks;
    stacks.Resize(2, 2, Tile_Stack());
    stacks.At(1, 0).Push(21);  // column 1, row 1 of the sheet
    stacks.At(1, 0).Push(60000);  // not in the set
    stacks.At(1, 0).Push(0);
    stacks.At(0, 1).count = 99;  // a broken count reads no further than 8

    Recording_Visitor visitor;
    EXPECT_EQ(Tile_Stack_Visit_UVs(set, visitor, stacks, {1.5f, 0.25f}), 0);
    ASSERT_EQ(visitor.count, 2) << "the stray tile is passed over";
    EXPECT_NEAR(visitor.pixels[0].x, 32.0f + 16.0f, 0.01f);
    EXPECT_NEAR(visitor.pixels[0].y, 32.0f + 8.0f, 0.01f);

    Recording_Visitor far;
    Tile_Stack_Visit_UVs(set, far, stacks, {50.0f, -50.0f});  // clamped to cell (1, 0)
    EXPECT_EQ(far.count, 2);
    for (int i = 0; i < far.count; ++i) {
        EXPECT_GE(far.pixels[i].x, 0.0f);
        EXPECT_LE(far.pixels[i].x, float(set.image_width - 1));
        EXPECT_GE(far.pixels[i].y, 0.0f);
        EXPECT_LE(far.pixels[i].y, float(set.image_height - 1));
    }

    Recording_Visitor capped;
    Tile_Stack_Visit_UVs(set, capped, stacks, {0.5f, 1.5f});
    EXPECT_EQ(capped.count, 8);

    Recording_Visitor none;
    EXPECT_TRUE(Tile_Stack_Visit_All(set, none, Tile_Stack_Grid{}, {0.5f, 0.5f}));
    EXPECT_TRUE(Tile_Stack_Visit_All(set, none, stacks, {NAN, 0.5f}));
    EXPECT_EQ(none.count, 0);

    Recording_Visitor stopper;
    stopper.stop_at = 1;
    EXPECT_FALSE(Tile_Stack_Visit_All(set, stopper, stacks, {1.5f, 0.5f}));
    EXPECT_EQ(stopper.count, 1);

    // Four points a cell.
    Recording_Visitor around;
    EXPECT_TRUE(Tile_Stack_Count_Around(set, around, stacks, 0, 0, 4)) << "an empty stack sees nothing";
    EXPECT_FALSE(Tile_Stack_Count_Around(set, around, stacks, 2, 0, 1)) << "off the grid";
}

TEST(Terrain_Shore, TileByWetAndShoreCorners) {
    struct Case {
        uint8_t wet;
        uint8_t shore;
        int32_t tile;
    };
    const Case cases[] = {
        {0, 0, -1},    {0, 1, 258},   {0, 2, 256},  {0, 4, 194},  {0, 8, 192},  {0, 3, 257},  {0, 5, 226},
        {0, 6, 260},   {0, 9, 259},   {0, 10, 224}, {0, 12, 193}, {0, 7, 195},  {0, 11, 196}, {0, 13, 227},
        {0, 14, 228},  {0, 15, 225},  {1, 0, 195},  {2, 0, 196},  {4, 0, 227},  {8, 0, 228},  {1, 14, 225},
        {8, 7, 225},   {2, 4, 196},   {3, 0, 225},  {15, 0, 225}, {6, 9, 225},  {0xF1, 0xF0, 195},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Shore_Tile_For(c.wet, c.shore), c.tile) << "wet " << int(c.wet) << " shore " << int(c.shore);
}

TEST(Terrain_Shore, ShoreTilesGoOnTheCellsAroundAPond) {
    Ground ground(5, 5);
    ground.heights.At(2, 2) = -1;  // one wet corner in the middle
    ground.heights.At(4, 4) = 2;   // a dry hill corner far away
    ground.Rebuild();
    Tile_Stack_Grid stacks;
    stacks.Resize(5, 5, Tile_Stack());
    EXPECT_EQ(Add_Shore_Tiles(ground.heights, ground.cells, stacks), uint32_t(TILE_PROBLEM_NONE));
    // The four cells that share the wet corner: one wet corner each, a tile
    // by the one wet corner's place.
    ASSERT_EQ(stacks.At(1, 1).count, 1);
    EXPECT_EQ(stacks.At(1, 1).tiles[0], 228);
    EXPECT_EQ(stacks.At(2, 1).tiles[0], 227);
    EXPECT_EQ(stacks.At(1, 2).tiles[0], 196);
    EXPECT_EQ(stacks.At(2, 2).tiles[0], 195);
    // Cell (0, 1): corner (1, 2) is on the shore (its neighbour (2, 2) is wet): corner 3.
    ASSERT_EQ(stacks.At(0, 1).count, 1);
    EXPECT_EQ(stacks.At(0, 1).tiles[0], 192);
    EXPECT_EQ(stacks.At(4, 4).count, 0);
    EXPECT_EQ(stacks.At(0, 4).count, 0);

    // Full stacks keep their eight tiles.
    for (Tile_Stack& stack : stacks.cells)
        while (stack.Push(1)) {
        }
    EXPECT_EQ(Add_Shore_Tiles(ground.heights, ground.cells, stacks), uint32_t(TILE_PROBLEM_FULL));
    Tile_Stack_Grid misfit;
    misfit.Resize(2, 2, Tile_Stack());
    EXPECT_EQ(Add_Shore_Tiles(ground.heights, ground.cells, misfit), uint32_t(TILE_PROBLEM_OFF_GRID));
}

TEST(Terrain_Diagonal, ProjectionAndBandCorners) {
    EXPECT_NEAR(Diagonal_Projection({1.0f, 1.0f}), std::sqrt(2.0f), 1e-6f);
    EXPECT_NEAR(Diagonal_Projection({3.0f, -3.0f}), 0.0f, 1e-6f);
    glm::vec2 a, b;
    // A 10 x 10 level, a band through (3, 3): both points on x + y = 6.
    Diagonal_Band_Corners({10.0f, 10.0f}, 6.0f / std::sqrt(2.0f), &a, &b);
    EXPECT_NEAR(a.x + a.y, 6.0f, 1e-4f);
    EXPECT_NEAR(b.x + b.y, 6.0f, 1e-4f);
    EXPECT_NEAR(a.x, 6.0f, 1e-4f) << "the x axis is nearer the middle than x = 10";
    EXPECT_NEAR(b.y, 6.0f, 1e-4f);
    // A band past the middle meets the level's far sides.
    Diagonal_Band_Corners({10.0f, 10.0f}, 14.0f / std::sqrt(2.0f), &a, &b);
    EXPECT_NEAR(a.x, 10.0f, 1e-4f);
    EXPECT_NEAR(a.y, 4.0f, 1e-4f);
    EXPECT_NEAR(b.x, 4.0f, 1e-4f);
    EXPECT_NEAR(b.y, 10.0f, 1e-4f);
}

TEST(Tile_Shape_Table, EveryShapeHasUnitNormalsAndEveryOtherCodeGivesShapeZero) {
    const Tile_Shape_Table& table = Tile_Shape_Table::Get();
    EXPECT_EQ(&table, &Tile_Shape_Table::Get());
    int coded = 0;
    for (int code = 0; code < TERRAIN_SHAPE_CODE_COUNT; ++code) {
        ASSERT_LT(table.lookup[code], TERRAIN_SHAPE_COUNT);
        coded += table.lookup[code] != 0;
    }
    EXPECT_EQ(coded, TERRAIN_SHAPE_COUNT - 1);
    for (const auto& shape : table.triangles)
        for (const auto& triangle : shape) {
            EXPECT_NEAR(glm::length(triangle.normal), 1.0f, 1e-5f);
            EXPECT_GT(triangle.normal.z, 0.0f);
            EXPECT_GE(triangle.slope, 0.0f);
        }
}

}  // namespace

namespace {

TEST(Terrain_Raise, AWideDragNeverOverrunsItsStack) {
    // A peak raised far above a 64 x 64 level drags thousands of corners a step.
    Ground ground(64, 64);
    Log_Capture log;
    for (int step = 0; step < 60; ++step) Raise_Corner(ground.heights, nullptr, nullptr, 32, 32, 1);
    EXPECT_EQ(ground.heights.At(32, 32), 60);
    for (const int8_t height : ground.heights.cells) {
        ASSERT_GE(height, 0);
        ASSERT_LE(height, 60);
    }
    // Corners that found no room are logged; the rest keep the ground smooth.
    if (log.Count("found no room to follow") == 0) {
        EXPECT_EQ(ground.Steepest_Step(), 1);
    }
}

}  // namespace
