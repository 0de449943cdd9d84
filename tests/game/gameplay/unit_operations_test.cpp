/*
 * Checks the small helpers of unit operations on fixed inputs: clamped remapping, normalising with
 * a fallback, steering that eases in near its target and speeds up when behind, and sight lines
 * across the level's blocked cells. The steering test builds a Fight_World only to pass its
 * simulation in. The sight tests need a Sim_Driver, because the answer depends on its level and
 * blocked grid.
 */
#include "game/gameplay/unit_operations.h"

#include "fight_world.h"
#include "sim_test_support.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(Unit_Operations, RemapAndNormalise) {
    EXPECT_FLOAT_EQ(Remap_Clamped(2.0f, 2.5f, 7.0f, 1.0f, 1.2f), 1.0f);
    EXPECT_FLOAT_EQ(Remap_Clamped(7.0f, 2.5f, 7.0f, 1.0f, 1.2f), 1.2f);
    // 4.75 lies half-way between 2.5 and 7, so the result lies half-way between 1.0 and 1.2.
    EXPECT_NEAR(Remap_Clamped(4.75f, 2.5f, 7.0f, 1.0f, 1.2f), 1.1f, 1e-5f);
    // With an empty input range the output's upper end comes back.
    EXPECT_FLOAT_EQ(Remap_Clamped(3.0f, 2.0f, 2.0f, 1.0f, 5.0f), 5.0f) << "an empty range does not divide by zero";
    // (0.01, 0.02) is short enough that the default (0, 1) is returned. (3, 4) has length 5, so x
    // becomes 3 / 5.
    EXPECT_EQ(Normalize_Or_Default({0.01f, 0.02f}, {0.0f, 1.0f}), glm::vec2(0.0f, 1.0f));
    EXPECT_NEAR(Normalize_Or_Default({3.0f, 4.0f}, {0.0f, 1.0f}).x, 0.6f, 1e-6f);
}

TEST(Unit_Operations, SteeringSlowsNearTheTargetAndNeverPassesIt) {
    Fight_World world;
    const float dt = 1.0f / 60.0f;
    const glm::vec2 from(4.0f, 4.0f);
    // The result is a velocity: at speed 3, a target 0.1 away asks for 1.5 along x.
    const glm::vec2 near = Steer_With_Catchup(*world.sim, dt, 3.0f, false, from, from + glm::vec2(0.1f, 0.0f));
    EXPECT_NEAR(near.x, 1.5f, 1e-4f) << "0.1 away: half speed";
    const glm::vec2 far = Steer_With_Catchup(*world.sim, dt, 3.0f, false, from, from + glm::vec2(5.0f, 0.0f));
    EXPECT_NEAR(far.x, 3.0f, 1e-4f);
    // With the catch-up flag set and the target 8 away, the speed is 3 × 1.2 = 3.6.
    const glm::vec2 behind = Steer_With_Catchup(*world.sim, dt, 3.0f, true, from, from + glm::vec2(8.0f, 0.0f));
    EXPECT_NEAR(behind.x, 3.6f, 1e-4f) << "far behind: 20 % faster";
    // A whole second of step with the target only 0.05 away: the velocity times dt must stay
    // within that distance.
    const glm::vec2 tiny = Steer_With_Catchup(*world.sim, 1.0f, 3.0f, false, from, from + glm::vec2(0.05f, 0.0f));
    EXPECT_LE(tiny.x * 1.0f, 0.05f + 1e-6f) << "one step never passes the target";
    // A zero step asks for no velocity at all.
    EXPECT_EQ(Steer_With_Catchup(*world.sim, 0.0f, 3.0f, false, from, from + glm::vec2(5.0f, 0.0f)), glm::vec2(0.0f));
}

TEST(Unit_Operations, LineOfSightOffTheLevelIsFalse) {
    Sim_Driver driver;
    Game_Simulation& sim = *driver.simulation;
    EXPECT_TRUE(Line_Of_Sight(sim, {1.5f, 1.5f}, {10.5f, 7.5f}));
    // A negative x and a y of 400 both lie outside the level.
    EXPECT_FALSE(Line_Of_Sight(sim, {1.5f, 1.5f}, {-3.0f, 7.5f}));
    EXPECT_FALSE(Line_Of_Sight(sim, {1.5f, 1.5f}, {1.5f, 400.0f}));
}

}  // namespace

namespace {

// A prisoner's pod blocks its own cell: the sight line to it must reach that
// cell, or the prisoner never sees the hero coming.
TEST(Unit_Operations, SightToABlockerReachesItsOwnCellButNoWallOnTheWay) {
    Sim_Driver driver;
    Game_Simulation& sim = *driver.simulation;
    ASSERT_NE(sim.level_manager, nullptr);
    // Cell (10, 7) holds the point (10.5, 7.5), so the end point itself is blocked.
    sim.level_manager->blocked.Set(10, 7);  // the pod
    EXPECT_FALSE(Line_Of_Sight(sim, {1.5f, 7.5f}, {10.5f, 7.5f}));
    EXPECT_TRUE(Line_Of_Sight_To_Blocker(sim, {1.5f, 7.5f}, {10.5f, 7.5f}));
    // Cell (5, 7) lies on the row y = 7.5 between the two points.
    sim.level_manager->blocked.Set(5, 7);  // a wall between
    EXPECT_FALSE(Line_Of_Sight_To_Blocker(sim, {1.5f, 7.5f}, {10.5f, 7.5f}));
    EXPECT_FALSE(Line_Of_Sight_To_Blocker(sim, {1.5f, 7.5f}, {40.0f, 400.0f})) << "off the level";
}

}  // namespace
