/*
 * Checks the formation generator, which takes a generator kind, a member count, a radius and the
 * simulation's random generator and returns a Formation of per-member offsets plus a leader index.
 * Grid, organic and circle layouts are each pinned to expected offsets, the count is clamped to
 * the group limit, and an unknown generator id behaves like the grid.
 */
#include "engine/core/random.h"
#include "game/sim/unit_groups.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Position_Generator::Formation;
using Position_Generator::Generate;
using Position_Generator::Generator_Id;

TEST(Position_Generator, GridCentresEveryRowAndLeadsFromTheMiddleOfTheFirst) {
    Random_Generator jitter(2345);
    const Formation f = Generate(Generator_Id::grid, 5, 0.0f, jitter);
    ASSERT_EQ(f.count, 5);
    // Five members make a row of three at y 0.325 spaced 0.65 apart, then a row of two centred on
    // x 0 at y -0.325; each row is centred on its own width.
    const float expected[5][2] = {{0.65f, 0.325f}, {0.0f, 0.325f}, {-0.65f, 0.325f}, {0.325f, -0.325f}, {-0.325f, -0.325f}};
    for (int i = 0; i < 5; ++i) {
        EXPECT_NEAR(f.offsets[i].x, expected[i][0], 1e-5f) << i;
        EXPECT_NEAR(f.offsets[i].y, expected[i][1], 1e-5f) << i;
    }
    // Index 1 is the member at x 0 in the first row, the middle of the front row.
    EXPECT_EQ(f.leader, 1);
}

TEST(Position_Generator, OrganicFillsRingsAndShakesEachOffsetByAtMostAFifth) {
    Random_Generator jitter(2345);
    const Formation f = Generate(Generator_Id::organic, 8, 0.0f, jitter);
    ASSERT_EQ(f.count, 8);
    // Member 0 sits at the centre, the next six fill a ring of radius 0.66, and the eighth starts
    // the next ring at 1.32.
    const float rings[8] = {0.0f, 0.66f, 0.66f, 0.66f, 0.66f, 0.66f, 0.66f, 1.32f};
    for (int i = 0; i < 8; ++i) {
        const float radius = std::sqrt(f.offsets[i].x * f.offsets[i].x + f.offsets[i].y * f.offsets[i].y);
        // A shake of at most 0.2 on each axis moves a point by at most 0.2·√2 ≈ 0.283, so the
        // radius may differ from its ring by that much plus float slack.
        EXPECT_LE(std::fabs(radius - rings[i]), 0.2f * std::sqrt(2.0f) + 1e-4f) << i;
    }
    // The shake comes from the simulation's own generator: the same start replays.
    Random_Generator again(2345);
    const Formation g = Generate(Generator_Id::organic, 8, 0.0f, again);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(f.offsets[i], g.offsets[i]);
}

TEST(Position_Generator, CircleAndSoloAndBadInput) {
    Random_Generator jitter(1);
    const Formation circle = Generate(Generator_Id::circle, 4, 2.0f, jitter);
    // With radius 2 and four members, the points start on +x and step a quarter turn each way,
    // from (2, 0) to (0, 2).
    const float expected[4][2] = {{2, 0}, {0, 2}, {-2, 0}, {0, -2}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(circle.offsets[i].x, expected[i][0], 1e-5f);
        EXPECT_NEAR(circle.offsets[i].y, expected[i][1], 1e-5f);
    }
    EXPECT_EQ(Generate(Generator_Id::solo, 1, 0.0f, jitter).count, 1);
    EXPECT_EQ(Generate(Generator_Id::grid, 0, 0.0f, jitter).count, 0);
    // Asking for 40 members yields 32.
    EXPECT_EQ(Generate(Generator_Id::grid, 40, 0.0f, jitter).count, 32) << "a group holds at most 32";
    // Unchecked data: an unknown generator falls back to the grid.
    const Formation unknown = Generate(Generator_Id(9), 5, 0.0f, jitter);
    EXPECT_EQ(unknown.count, 5);
    EXPECT_EQ(unknown.leader, 1);
}

}  // namespace
