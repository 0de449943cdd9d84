/*
 * Checks the butterfly processor on a hand-stepped 32-cell debug level. Each butterfly swings
 * around its home point inside the box between offset_a and offset_b. It runs one phase per axis,
 * and each phase advances by that axis's speed and wraps within its period. Its home height
 * follows ground changes queued under it, and its sprite faces the way x moves. The tests call Add
 * to place entities, step the driver with a fixed dt, and read back positions, phases, homes and
 * horizontal_scale.
 */
#include "game/sim/butterfly_processor.h"

#include "game/sim/entity_manager.h"
#include "game/sim/game_simulation.h"
#include "game/sim/level_manager.h"
#include "sim_test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// Every test builds its own driver and level, so ground edits and butterflies never carry over
// between tests.
struct Butterfly_Test : testing::Test {
    Sim_Driver driver{"{}", nullptr, Make_Test_Level(7, Level_Sequence_Config_Id::debug, 0, GAME_MODE_BASIC, 32)};
    Game_Simulation& sim = *driver.simulation;

    // The position starts at the home point. The sprite is optional so the "no_sprite" case can
    // show that movement and ground-following need no sprite.
    Entity_Handle Add(const Component_Butterfly& fly, bool with_sprite = true) {
        const Entity_Handle entity = sim.entities->Create();
        sim.components.Get<Component_Position>().Add_Component(entity)->position = fly.home;
        *sim.components.Get<Component_Butterfly>().Add_Component(entity) = fly;
        if (with_sprite) sim.components.Get<Component_Sprite>().Add_Component(entity);
        return entity;
    }
    glm::vec3 Position(Entity_Handle entity) { return sim.components.Get<Component_Position>().Get_Component(entity).position; }
    float Facing(Entity_Handle entity) { return sim.components.Get<Component_Sprite>().Get_Component(entity).horizontal_scale; }
};

// The box spans x and y from -1 to 1 and z from 0.5 to 1.5 around home, which are the bounds the
// first test checks.
Component_Butterfly Fly(glm::vec3 home, glm::vec3 speeds) {
    Component_Butterfly fly;
    fly.home = home;
    fly.offset_a = glm::vec3(-1.0f, -1.0f, 0.5f);
    fly.offset_b = glm::vec3(1.0f, 1.0f, 1.5f);
    fly.speeds = speeds;
    return fly;
}

// Speed 2 on every axis gives a period of 2π/2 ≈ 3.14 s. The 30 steps of 0.05 s cover 1.5 s, about
// half of it.
TEST_F(Butterfly_Test, EqualSpeedsStillSwingOnThreeDifferentCurves) {
    const Entity_Handle fly = Add(Fly({10.0f, 10.0f, 0.0f}, {2.0f, 2.0f, 2.0f}));
    std::vector<glm::vec3> offsets;
    for (int i = 0; i < 30; ++i) {
        driver.Step(0.05f);
        offsets.push_back(Position(fly) - glm::vec3(10.0f, 10.0f, 0.0f));
    }
    bool x_differs_from_y = false, y_differs_from_z = false;
    for (const glm::vec3& o : offsets) {
        EXPECT_GE(o.x, -1.0f);
        EXPECT_LE(o.x, 1.0f);
        EXPECT_GE(o.z, 0.5f);
        EXPECT_LE(o.z, 1.5f);
        x_differs_from_y |= std::fabs(o.x - o.y) > 0.1f;
        // z lies in [0.5, 1.5], so z − 1 is moved into y's [−1, 1] range before the two curves are
        // compared.
        y_differs_from_z |= std::fabs(o.y - (o.z - 1.0f)) > 0.1f;
    }
    EXPECT_TRUE(x_differs_from_y);
    EXPECT_TRUE(y_differs_from_z);
    // The phase stays within its period.
    const float period = 6.2831853f / 2.0f;
    const glm::vec3 phases = sim.components.Get<Component_Butterfly>().Get_Component(fly).phases;
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_GE(phases[axis], 0.0f);
        EXPECT_LT(phases[axis], period);
    }
}

// The home (10.5, 20.5) lies in cell (10, 20). A 2x2 update at (25, 5) leaves its ground as it
// was, while one at (10, 20) raises it.
TEST_F(Butterfly_Test, ItFollowsTheGroundWhenItRisesUnderTheHomePoint) {
    const Entity_Handle fly = Add(Fly({10.5f, 20.5f, 0.0f}, {1.0f, 1.0f, 1.0f}));
    driver.Step(0.05f);
    const float low = Position(fly).z;
    Level_Manager::Queue_Cell_Update_2x2(sim, 25, 5);
    driver.Step(0.05f);  // the ground moved elsewhere: the home stays
    EXPECT_FLOAT_EQ(sim.components.Get<Component_Butterfly>().Get_Component(fly).home.z, 0.0f);
    Level_Manager::Queue_Cell_Update_2x2(sim, 10, 20);
    driver.Step(0.05f);
    const float step = 0.25f;  // one height step of the ground
    EXPECT_FLOAT_EQ(sim.components.Get<Component_Butterfly>().Get_Component(fly).home.z, step);
    // The swing offset is added on top of the raised home, so the drawn height climbs by more than
    // half a step.
    EXPECT_GT(Position(fly).z, low + step * 0.5f);
}

// The y offsets are zeroed and the y and z speeds are 0, so any movement is along x alone.
TEST_F(Butterfly_Test, MovingAlongPlusXAndMinusXFaceOppositeWays) {
    // Only x swings: each butterfly's x goes up and down over a period.
    Component_Butterfly along_x = Fly({30.0f, 30.0f, 0.0f}, {3.0f, 0.0f, 0.0f});
    along_x.offset_a.y = along_x.offset_b.y = 0.0f;
    const Entity_Handle fly = Add(along_x);
    float seen[2] = {0.0f, 0.0f};  // facing while x rises, while it falls
    for (int i = 0; i < 60; ++i) {
        const float x = Position(fly).x;
        driver.Step(0.05f);
        const float dx = Position(fly).x - x;
        // Step 0 has no earlier motion to compare with. Near-zero moves at the turning points
        // would make the sign of dx unreliable.
        if (i == 0 || std::fabs(dx) < 1e-4f) continue;
        seen[dx > 0.0f ? 0 : 1] = Facing(fly);
    }
    EXPECT_FLOAT_EQ(seen[0], -1.0f);
    EXPECT_FLOAT_EQ(seen[1], 1.0f);
}

// Speeds of 0, −1 and NaN, a home at y = 1e30, and a missing sprite must all leave positions
// finite. The still axis's phase stays at 0.
TEST_F(Butterfly_Test, StillAxesAndHomesOffTheGridAreSafe) {
    const Entity_Handle still = Add(Fly({5.0f, 5.0f, 0.0f}, {0.0f, -1.0f, NAN}));
    const Entity_Handle off_grid = Add(Fly({-4.0f, 1e30f, 0.0f}, {1.0f, 1.0f, 1.0f}));
    const Entity_Handle no_sprite = Add(Fly({8.0f, 8.0f, 0.0f}, {1.0f, 1.0f, 1.0f}), false);
    Level_Manager::Queue_Cell_Update_2x2(sim, 8, 8);  // the first step finds the ground raised under it
    for (int i = 0; i < 5; ++i) driver.Step(0.05f);
    const glm::vec3 at = Position(still);
    EXPECT_TRUE(std::isfinite(at.x) && std::isfinite(at.y));
    EXPECT_FLOAT_EQ(sim.components.Get<Component_Butterfly>().Get_Component(still).phases.x, 0.0f);
    EXPECT_FLOAT_EQ(sim.components.Get<Component_Butterfly>().Get_Component(off_grid).home.z, 0.0f);
    EXPECT_TRUE(std::isfinite(Position(off_grid).z));
    // The update at (8, 8) raises the ground under this home by one 0.25 step even though the
    // entity has no sprite.
    EXPECT_FLOAT_EQ(sim.components.Get<Component_Butterfly>().Get_Component(no_sprite).home.z, 0.25f);
}

}  // namespace
