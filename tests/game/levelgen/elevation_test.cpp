// Hills and lakes: the flood fill that keeps neighbouring corners within one
// level, heights set one level at a time with refusals undone, lake shapes,
// shores and bottoms, hills within the elevation range, levelled fixed areas,
// the dungeon's sunk rock, clipping and the noise.
#include <gtest/gtest.h>

#include "engine/core/random.h"
#include "game/levelgen/elevation.h"
#include "game/levelgen/generation_random.h"
#include "game/tweaks/tweaks_simulation.h"
#include "level_checks.h"
#include "support/log_capture.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

// Builds a grid one corner high with one corner per entry, all starting at 0, so a fill along x
// reads as a list. Each level is narrowed to int8_t, which is why the saturated cases stop at 127
// and -128.
Corner_Heights Row(std::vector<int> levels) {
    Corner_Heights heights(int32_t(levels.size()), 1, 0);
    for (size_t i = 0; i < levels.size(); ++i) heights.At(int32_t(i), 0) = int8_t(levels[i]);
    return heights;
}

std::vector<int> Levels(const Corner_Heights& heights) {
    return std::vector<int>(heights.cells.begin(), heights.cells.end());
}

// A debug switch set for one scope.
struct Switch_On {
    // The destructor sets the flag to false rather than back to its earlier value, so each switch
    // is expected to be off when its scope begins.
    bool& flag;
    explicit Switch_On(bool& f) : flag(f) { flag = true; }
    ~Switch_On() { flag = false; }
};

}  // namespace

TEST(Elevation_Flood_Fill, Neighbours_Are_Dragged_Along_Until_No_Step_Exceeds_One) {
    struct Case {
        const char* name;
        std::vector<int> before;
        int corner, delta;
        std::vector<int> after;
        int changed;
    };
    // In the slope case, raising corner 0 from 2 to 3 leaves corner 1 two below, so it rises to 2
    // and lifts corner 2 to 1. Corner 3, at 0, is then only one below and stays, giving three
    // changes. In the pit case the centre falls to -2, its walls to -1 and the rims to 0, so all
    // five corners change. At 127 or -128 the call still returns true but changes nothing, so the
    // level does not wrap past the int8_t limits.
    const Case CASES[] = {
        {"a flat row: one corner", {0, 0, 0, 0}, 1, 1, {0, 1, 0, 0}, 1},
        {"a slope drags down the row", {2, 1, 0, 0, 0}, 0, 1, {3, 2, 1, 0, 0}, 3},
        {"lowering drags both sides", {1, 1, 1, 1, 1}, 2, -1, {1, 1, 0, 1, 1}, 1},
        {"lowering a pit drags its walls down", {1, 0, -1, 0, 1}, 2, -1, {0, -1, -2, -1, 0}, 5},
        {"saturated at the top", {127, 126}, 0, 1, {127, 126}, 0},
        {"saturated at the bottom", {-128, -127}, 0, -1, {-128, -127}, 0},
    };
    // One work buffer serves every case while the expected counts are per call, so each call must
    // start its change count afresh.
    auto work = std::make_unique<Corner_Changes>();
    for (const Case& c : CASES) {
        Corner_Heights heights = Row(c.before);
        EXPECT_TRUE(Flood_Fill_Corner_Step(heights, {c.corner, 0}, c.delta, nullptr, *work)) << c.name;
        EXPECT_EQ(work->count, c.changed) << c.name;
        EXPECT_EQ(Levels(heights), c.after) << c.name;
    }
}

TEST(Elevation_Flood_Fill, A_Step_Reaching_A_Forbidden_Corner_Is_Undone) {
    auto work = std::make_unique<Corner_Changes>();
    Corner_Bits forbidden;
    // Only corner 3 is forbidden. Three lowerings of corner 0 leave the slope -3,-2,-1,0, which
    // still has corner 3 at 0, but a fourth would have to pull it to -1.
    forbidden.Set(3, 0);
    Corner_Heights heights = Row({0, 0, 0, 0});
    EXPECT_TRUE(Flood_Fill_Corner_Step(heights, {0, 0}, -1, &forbidden, *work));
    EXPECT_TRUE(Flood_Fill_Corner_Step(heights, {0, 0}, -1, &forbidden, *work));
    EXPECT_TRUE(Flood_Fill_Corner_Step(heights, {0, 0}, -1, &forbidden, *work));
    EXPECT_EQ(Levels(heights), (std::vector<int>{-3, -2, -1, 0}));
    // The refused step returns false and leaves the row exactly as before, so the changes the fill
    // made on its way to corner 3 are undone.
    EXPECT_FALSE(Flood_Fill_Corner_Step(heights, {0, 0}, -1, &forbidden, *work));
    EXPECT_EQ(Levels(heights), (std::vector<int>{-3, -2, -1, 0}));
    forbidden.Set(0, 0);
    // Once the start corner itself is forbidden, even a raise is refused, though it would pull no
    // other corner down to corner 3.
    EXPECT_FALSE(Flood_Fill_Corner_Step(heights, {0, 0}, 1, &forbidden, *work));

    // A pyramid raised from the middle of a flat grid keeps every step at one.
    Corner_Heights field(9, 9, 0);
    // The expected levels are four minus the distance counted in side steps, never below 0. (3,3)
    // is two side steps from the centre and sits at 2, while (2,2) and (0,4) are four away and
    // stay at 0. Diagonal neighbours are therefore not held within one level of each other.
    for (int i = 0; i < 4; ++i) Flood_Fill_Corner_Step(field, {4, 4}, 1, nullptr, *work);
    EXPECT_EQ(field.At(4, 4), 4);
    EXPECT_EQ(field.At(0, 4), 0);
    EXPECT_EQ(field.At(2, 2), 0);
    EXPECT_EQ(field.At(3, 3), 2);
    EXPECT_EQ(Steepest_Step(field), 1);
}

TEST(Elevation_Set_Corner_Height, In_Place_With_Undo_Equals_A_Copy_Per_Step) {
    auto work = std::make_unique<Corner_Changes>();
    for (uint32_t seed = 1; seed <= 60; ++seed) {
        Random_Generator stream(seed);
        Corner_Heights grid(17, 13, 0);
        for (int i = 0; i < 40; ++i)
            Flood_Fill_Corner_Step(grid, {int(stream.Next_Below(17)), int(stream.Next_Below(13))},
                                   stream.Next_Below(2) ? 1 : -1, nullptr, *work);
        Corner_Bits forbidden;
        for (int i = 0; i < 6; ++i) forbidden.Set(int(stream.Next_Below(17)), int(stream.Next_Below(13)));
        Corner_Heights in_place = grid, by_copies = grid;
        for (int i = 0; i < 30; ++i) {
            const glm::ivec2 corner(int(stream.Next_Below(17)), int(stream.Next_Below(13)));
            const int target = int(stream.Next_Below(15)) - 7;
            // Both versions get the same grid, forbidden set, corner and target at each step. The
            // ASSERT ends the seed at the first difference, since every later step would start
            // from different grids.
            const bool reached = Set_Corner_Height(in_place, forbidden, corner, target, *work);
            Set_Corner_Height_By_Copies(by_copies, forbidden, corner, target, *work);
            ASSERT_EQ(in_place.cells, by_copies.cells) << "seed " << seed << " step " << i;
            // The returned flag must mean exactly that the corner ended on its target; a step
            // stopped by a forbidden corner leaves it short and returns false.
            EXPECT_EQ(reached, in_place.At(corner.x, corner.y) == target);
        }
        EXPECT_LE(Steepest_Step(in_place), 1);
    }
}

TEST(Elevation, Without_Lakes_Every_Corner_Is_A_Hill_Of_One_To_Seven) {
    for (int32_t seed = 0; seed < 40; ++seed) {
        Elevation_Params params;
        params.seed = seed;
        // Sizes run from 12 to 64 cells a side, within the 64 cap tested further down. Seed 10,
        // for example, gives 22 by 29 cells and an elevation range of 2 to 6, so a corner grid of
        // 23 by 30.
        params.size = {12 + seed % 53, 12 + (seed * 7) % 53};
        params.elevation_range = {1 + seed % 3, 4 + seed % 4};
        const Corner_Heights h = Generate_Elevation(params);
        ASSERT_EQ(h.width, params.size.x + 1);
        ASSERT_EQ(h.height, params.size.y + 1);
        // Lower ends run from 1 to 3 and upper ends from 4 to 7, so 1 to 7 bounds every range the
        // loop uses.
        for (int8_t level : h.cells) {
            EXPECT_GE(level, 1) << seed;
            EXPECT_LE(level, 7) << seed;
        }
        EXPECT_LE(Steepest_Step(h), 1) << seed;
    }
    Elevation_Params level_ground;
    level_ground.size = {20, 20};
    level_ground.elevation_range = {3, 3};
    for (int8_t level : Generate_Elevation(level_ground).cells) EXPECT_EQ(level, 3);
}

TEST(Elevation, Without_Hills_Or_Lakes_Every_Corner_Stays_At_Zero) {
    Switch_On flat(generator__elevation__debug__no_hills);
    Elevation_Params params;
    params.seed = 3;
    params.size = {30, 20};
    for (int8_t level : Generate_Elevation(params).cells) EXPECT_EQ(level, 0);
}

TEST(Elevation, Lakes_Sink_Below_Flat_Shores_And_Border_Sides_Stay_Straight) {
    struct Case {
        const char* name;
        Rect2DI lake;
        std::vector<glm::ivec2> wet;  // corners under water for every seed
    };
    // Areas are inclusive corner bounds on a 32 by 32 level, whose corners run from 0 to 32. The
    // third lake therefore touches both the right and the bottom border, and its listed wet
    // corners lie on x = 32 or y = 32.
    const Case CASES[] = {
        // A side on the border is not eroded: the water reaches the border corners.
        {"touching the left border", {{0, 10}, {9, 22}}, {{0, 14}, {0, 15}, {0, 16}, {0, 17}, {0, 18}}},
        {"in the middle", {{8, 8}, {22, 20}}, {{15, 14}}},
        {"touching the bottom right corner", {{20, 18}, {32, 32}}, {{32, 24}, {32, 28}, {32, 32}, {26, 32}}},
    };
    for (const Case& c : CASES) {
        for (int32_t seed = 0; seed < 10; ++seed) {
            Elevation_Params params;
            params.seed = seed;
            params.size = {32, 32};
            params.lake_areas = &c.lake;
            params.lake_count = 1;
            const Corner_Heights h = Generate_Elevation(params);
            EXPECT_LE(Steepest_Step(h), 1) << c.name;
            for (const glm::ivec2& corner : c.wet) EXPECT_LT(h.At(corner.x, corner.y), 0) << c.name << " seed " << seed;
            for (int32_t y = 0; y < h.height; ++y)
                for (int32_t x = 0; x < h.width; ++x) {
                    const int level = h.At(x, y);
                    EXPECT_GE(level, LAKE_BOTTOM_LEVEL) << c.name;
                    if (level < 0) {
                        EXPECT_TRUE(x >= c.lake.min.x && x <= c.lake.max.x && y >= c.lake.min.y && y <= c.lake.max.y)
                            << c.name << " water outside the lake at " << x << "," << y;
                        continue;
                    }
                    // The corners around the water line stay at 0.
                    const glm::ivec2 sides[4] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
                    // Any dry corner with a side neighbour under water must be exactly 0, so
                    // shores are flat. With steps of at most one, the water beside them starts at
                    // -1.
                    for (const glm::ivec2& d : sides) {
                        if (h.Inside(x + d.x, y + d.y) && h.At(x + d.x, y + d.y) < 0) {
                            EXPECT_EQ(level, 0) << c.name << " shore at " << x << "," << y;
                        }
                    }
                }
        }
    }
}

TEST(Elevation, Lake_Shores_Round_Their_Corners_And_Wiggle_By_One) {
    const Rect2DI lake = {{11, 11}, {25, 25}};
    int32_t middle_dry = 0;
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        Random_Generator stream(seed);
        // No side of this lake is on the border of the 49 by 49 corner grid, and every set corner
        // must lie at least one corner in from the area, within 12 to 24.
        const Corner_Bits shape = Lake_Shape(lake, {49, 49}, stream);
        for (int32_t y = 0; y < 49; ++y)
            for (int32_t x = 0; x < 49; ++x)
                if (shape.Get(x, y)) {
                    EXPECT_TRUE(x >= 12 && x <= 24 && y >= 12 && y <= 24);
                }
        // The rounded corners: depth about half the erosion at the ends of each side.
        EXPECT_FALSE(shape.Get(12, 12));
        EXPECT_FALSE(shape.Get(13, 12));
        EXPECT_FALSE(shape.Get(24, 24));
        EXPECT_TRUE(shape.Get(18, 18));
        EXPECT_TRUE(shape.Get(18, 13));
        // (18,12) is the middle of the top side's outermost allowed row, so counting the seeds
        // where it stays dry measures the wiggle.
        middle_dry += shape.Get(18, 12) ? 0 : 1;
    }
    // In the middle of a side the shore moves by one corner, now and then.
    EXPECT_GT(middle_dry, 5);
    EXPECT_LT(middle_dry, 40);
}

TEST(Elevation, Fixed_Areas_Are_Level_And_Keep_Their_Height_Once_Levelled) {
    for (int32_t seed = 0; seed < 30; ++seed) {
        // Areas 0 and 1 overlap in corners 9 to 12 by 8 to 10, while area 2 stands apart and must
        // always come out level.
        const Rect2DI areas[] = {{{4, 4}, {12, 10}}, {{9, 8}, {18, 16}}, {{30, 2}, {34, 6}}};
        Elevation_Params params;
        params.seed = seed;
        params.size = {40, 24};
        params.fixed_areas = areas;
        params.fixed_count = 3;
        const Corner_Heights h = Generate_Elevation(params);
        EXPECT_LE(Steepest_Step(h), 1);
        auto flat = [&](const Rect2DI& a) {
            for (int32_t y = a.min.y; y <= a.max.y; ++y)
                for (int32_t x = a.min.x; x <= a.max.x; ++x)
                    if (h.At(x, y) != h.At(a.min.x, a.min.y)) return false;
            return true;
        };
        // Of two overlapping areas the one levelled first keeps its height in
        // the overlap, so at least one of them is wholly level.
        EXPECT_TRUE(flat(areas[0]) || flat(areas[1])) << seed;
        EXPECT_TRUE(flat(areas[2])) << seed;
    }
}

TEST(Elevation, Dungeon_Rock_Sinks_Into_Lakes_Behind_Level_Shores) {
    // Every cell of the 31 by 31 level is lowland except a 10 by 10 block of rock, covering cells
    // 10 to 19 by 8 to 17.
    Cell_Mask_64 lowland;
    for (int32_t y = 0; y < 31; ++y)
        for (int32_t x = 0; x < 31; ++x)
            if (!(x >= 10 && x < 20 && y >= 8 && y < 18)) lowland.Set(x, y);
    for (int32_t seed = 0; seed < 10; ++seed) {
        Random_Generator stream = Make_Level_Stream(seed);
        const Rect2DI fixed = {{2, 2}, {6, 6}};
        const Corner_Heights h = Generate_Dungeon_Elevation(&fixed, 1, lowland, stream, {31, 31}, {2, 7});
        EXPECT_LE(Steepest_Step(h), 1) << seed;
        int32_t sunk = 0;
        for (int32_t y = 0; y <= 31; ++y)
            for (int32_t x = 0; x <= 31; ++x) {
                // Corner (x,y) touches cells x-1 to x by y-1 to y, so only corners 11 to 19 by 9
                // to 17 have all four cells in rock. Those 81 corners may not rise above 0, and
                // every other corner may not fall below it.
                const bool rock = x >= 11 && x <= 19 && y >= 9 && y <= 17;
                if (rock) {
                    EXPECT_LE(h.At(x, y), 0);
                    sunk += h.At(x, y) < 0 ? 1 : 0;
                } else {
                    EXPECT_GE(h.At(x, y), 0) << x << "," << y;
                }
                EXPECT_GE(h.At(x, y), LAKE_BOTTOM_LEVEL);
            }
        // More than 60 of the 81 rock corners must be under water for each seed.
        EXPECT_GT(sunk, 60) << seed;
        for (int32_t y = 2; y <= 6; ++y)
            for (int32_t x = 2; x <= 6; ++x) EXPECT_EQ(h.At(x, y), h.At(2, 2));
    }
}

TEST(Elevation, Areas_Outside_The_Level_Are_Clipped_Or_Dropped) {
    const Rect2DI areas[] = {{{-5, 2}, {4, 8}}, {{10, 10}, {40, 30}}, {{50, 50}, {60, 60}}, {{3, 3}, {5, 5}}};
    Log_Capture log;
    // Of the four areas on a 20 by 16 level, the first loses its negative x and starts at (0,2).
    // The second is cut to a max of (20,16), so corner bounds may reach the size itself. The third
    // lies wholly outside and is dropped, and the fourth is kept as it was, with kept areas
    // staying in input order.
    const std::vector<Rect2DI> clipped = Clip_Level_Areas(areas, 4, {20, 16}, "fixed areas");
    ASSERT_EQ(clipped.size(), size_t(3));
    EXPECT_EQ(clipped[0].min, glm::ivec2(0, 2));
    EXPECT_EQ(clipped[1].max, glm::ivec2(20, 16));
    EXPECT_EQ(clipped[2].min, glm::ivec2(3, 3));
    EXPECT_TRUE(log.Contains("1 fixed areas outside the 20 x 16 level or past 256 dropped, 2 clipped"));

    // The test lakes and plains are laid out for 64 x 64 levels; smaller levels clip them.
    Switch_On lakes(generator__elevation__debug__add_test_lakes);
    Switch_On plains(generator__elevation__debug__add_test_plains);
    Elevation_Params params;
    params.size = {24, 24};
    const Corner_Heights h = Generate_Elevation(params);
    EXPECT_LE(Steepest_Step(h), 1);
    // With both switches on at 24 by 24, corner (0,0) must be under water, so at least one test
    // lake still lies partly inside after clipping.
    EXPECT_LT(h.At(0, 0), 0);
    EXPECT_TRUE(log.Contains("lake areas outside the 24 x 24 level"));
    params.size = {64, 64};
    const Corner_Heights full = Generate_Elevation(params);
    EXPECT_LE(Steepest_Step(full), 1);
    for (int32_t y = 25; y <= 32; ++y)
        for (int32_t x = 48; x <= 53; ++x) EXPECT_EQ(full.At(x, y), full.At(48, 25)) << "test plain";
}

TEST(Elevation, Levels_Beyond_Sixty_Four_Cells_Are_Held_There) {
    Elevation_Params params;
    params.size = {80, 70};
    Log_Capture log;
    const Corner_Heights h = Generate_Elevation(params);
    // An 80 by 70 request is held to 64 cells on each axis, which gives 65 corners a side.
    EXPECT_EQ(h.width, 65);
    EXPECT_EQ(h.height, 65);
    EXPECT_TRUE(log.Contains("level size (80, 70) held to (64, 64)"));
}

TEST(Simplex_Noise_2D, Smooth_Values_Between_Minus_One_And_One) {
    // The noise must be 0 at the origin. Across 200 by 200 samples, spanning about 14 by 11 units,
    // a move of 0.001 in x may change a value by less than 0.02.
    EXPECT_FLOAT_EQ(Simplex_Noise_2D(0.0f, 0.0f), 0.0f);
    float lowest = 1.0f, highest = -1.0f;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 200; ++x) {
            const float fx = float(x) * 0.071f, fy = float(y) * 0.053f;
            const float n = Simplex_Noise_2D(fx, fy);
            lowest = std::min(lowest, n);
            highest = std::max(highest, n);
            EXPECT_LT(std::fabs(Simplex_Noise_2D(fx + 0.001f, fy) - n), 0.02f);
        }
    EXPECT_GE(lowest, -1.0f);
    EXPECT_LE(highest, 1.0f);
    EXPECT_LT(lowest, -0.6f);
    EXPECT_GT(highest, 0.6f);
    // The published form evaluated in double precision at two points.
    EXPECT_NEAR(Simplex_Noise_2D(1.25f, 3.5f), -0.8494853, 1e-5);
    EXPECT_NEAR(Simplex_Noise_2D(-7.1f, 0.3f), -0.1064206, 1e-5);
}
