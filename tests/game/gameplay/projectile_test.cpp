/*
 * Drives Projectile_Processor by hand in a Fight_World built from the tweaks below, with one
 * projectile kind per test: a rising air shot, a short flame, a missile with nothing to chase, a
 * beam, and the tiny trails that arrows and missiles lead. Add makes a bare entity with only a
 * position, and each test attaches its kind's record to it. Steps_Until_Gone then steps the
 * processor and flushes the world's queue until the entity is destroyed. The trail test also hands
 * the simulation a frame output and runs a Tiny_Trail_Processor after each processor step.
 */
#include "game/gameplay/projectile_processor.h"

#include "fight_world.h"
#include "game/gameplay/strip_effects.h"
#include "game/schema/enums_entity_type.h"
#include "game/sim/frame_output.h"
#include "game/sim/spawn_queue.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

// Gravity 0 so nothing brings a rising arrow down; fire_start_distance 5 is what the flame test
// stays short of; one million trail points a second makes the beam ask for far more than a step
// can hold.
const char* const PROJECTILE_TWEAKS = R"({
  "Projectile_Air_Config": {"basic_arrow_enemy": {"gravity": 0.0, "ground_hit_z_offset": 0.1,
                                                  "tiny_trail_cfg": "projectile_flying_enemy"}},
  "Projectile_Flame_Config": {"hero_flamethrower": {"lifetime": 0.5, "fire_start_distance": 5.0, "fire_spam_interval": 0.0,
                                                    "deceleration": 1.0}},
  "Missile_Barrage_Config": {"witch": {"straight_fly_time": 0.2, "turn_rate": 8.0, "envelope_time": 0.0,
                                       "tiny_trail_cfg": "missile_basic"}},
  "Projectile_Beam_Config": {"skellington_emperor_beam": {"lifetime": 0.5, "trail_points_per_second": 1000000.0}}
})";

struct Projectile_Test : testing::Test {
    Fight_World world{PROJECTILE_TWEAKS};
    Projectile_Processor processor{world.sim.get()};

    Entity_Handle Add(glm::vec3 at) {
        const Entity_Handle entity = world.sim->entities->Create();
        world.sim->components.Get<Component_Position>().Add_Component(entity)->position = at;
        return entity;
    }
    // Returns how many steps it took for the entity to stop being alive, counting the step that
    // removed it, or -1 if it outlives limit steps; the flush after each step applies the queued
    // destroys.
    int32_t Steps_Until_Gone(Entity_Handle entity, float dt, int32_t limit) {
        for (int32_t i = 0; i < limit; ++i) {
            processor.Step(dt);
            world.Flush();
            if (!world.Alive(entity)) return i + 1;
        }
        return -1;
    }
};

TEST_F(Projectile_Test, AShotGoingUpNeverLandsAndOneThatNeverComesDownEndsAnyway) {
    const Entity_Handle shot = Add({5.0f, 5.0f, 0.0f});
    Component_Projectile_Air* record = world.sim->components.Get<Component_Projectile_Air>().Add_Component(shot);
    record->config = int32_t(Projectile_Air_Config_Id::basic_arrow_enemy);
    record->velocity = {1.0f, 0.0f};
    record->vertical_speed = 0.5f;  // upwards, below the ground-hit height, with no gravity
    processor.Step(0.05f);
    EXPECT_EQ(record->landed, 0) << "still rising";
    const int32_t steps = Steps_Until_Gone(shot, 0.1f, 200);
    EXPECT_GT(steps, 0) << "a shot that never comes down is ended";
    // Ended within AIR_PROJECTILE_MAX_FLIGHT, with 0.3 s (three steps) of slack.
    EXPECT_LE(float(steps) * 0.1f, AIR_PROJECTILE_MAX_FLIGHT + 0.3f);
}

TEST_F(Projectile_Test, AShortFlameSetsNoFire) {
    const Entity_Handle flame = Add({5.0f, 5.0f, 0.0f});
    Component_Projectile_Flame* record = world.sim->components.Get<Component_Projectile_Flame>().Add_Component(flame);
    record->start = {5.0f, 5.0f};
    // Speed 2, slowing over a 0.5 s lifetime, covers at most 2 × 0.5 = 1 unit, well short of the 5
    // needed for fire, so no damage area appears.
    record->velocity = {2.0f, 0.0f};
    EXPECT_GT(Steps_Until_Gone(flame, 0.05f, 100), 0);
    EXPECT_EQ(world.Count_Type(Entity_Type::et_damage_area), 0) << "it never got 5 units out";
}

TEST_F(Projectile_Test, AMissileWhoseTargetIsGoneExplodesWithinThreeSeconds) {
    // Without a damage action it lands posting nothing; with the witch's it explodes.
    for (const Damage_Action_Config_Id action : {Damage_Action_Config_Id::NONE, Damage_Action_Config_Id::witch_missile}) {
        SCOPED_TRACE(int(action));
        // Counted before and after, so only this missile's area is measured.
        const int32_t areas_before = world.Count_Type(Entity_Type::et_damage_area);
        const Entity_Handle missile = Add({5.0f, 5.0f, 20.0f});
        Component_Missile_Barrage* record = world.sim->components.Get<Component_Missile_Barrage>().Add_Component(missile);
        record->config = int32_t(Missile_Barrage_Config_Id::witch);
        record->action = int32_t(action);
        record->target = {1.0f, 0.0f, 0.0f};  // its flight direction
        // With no attached entity the missile has nothing to follow.
        record->attached = ENTITY_NONE;
        const int32_t steps = Steps_Until_Gone(missile, 0.1f, 100);
        ASSERT_GT(steps, 0);
        // Allows 0.2 s (two steps) of slack over MISSILE_MAX_FLIGHT.
        EXPECT_LE(float(steps) * 0.1f, MISSILE_MAX_FLIGHT + 0.2f);
        EXPECT_EQ(world.Count_Type(Entity_Type::et_damage_area) - areas_before,
                  action == Damage_Action_Config_Id::NONE ? 0 : 1);
    }
}

TEST_F(Projectile_Test, ABeamTrailLaysAtMostThirtyTwoPointsAStep) {
    const Entity_Handle beam = Add({5.0f, 5.0f, 0.0f});
    Component_Projectile_Beam* record = world.sim->components.Get<Component_Projectile_Beam>().Add_Component(beam);
    record->config = int32_t(Projectile_Beam_Config_Id::skellington_emperor_beam);
    Component_Beam_Trail* trail = world.sim->components.Get<Component_Beam_Trail>().Add_Component(beam);
    // One million a second over 0.1 s asks for 100000 points, yet one step leaves no more than 32
    // in the trail.
    processor.Step(0.1f);
    EXPECT_LE(trail->points.count, 32u);
    EXPECT_GT(trail->points.count, 0u);
    EXPECT_GT(Steps_Until_Gone(beam, 0.1f, 20), 0) << "and it ends with its lifetime";
}

TEST_F(Projectile_Test, ArrowsAndMissilesLeadTheirTinyTrailsEveryStep) {
    // Built as the weapons post them, so each carries the trail its configuration names.
    Spawn_Request arrow;
    arrow.type = Entity_Type::et_projectile_air;
    arrow.position = glm::vec3(5.0f, 5.0f, 2.0f);
    Projectile_Air_Params air;
    air.config = Projectile_Air_Config_Id::basic_arrow_enemy;
    air.velocity = glm::vec2(2.0f, 0.0f);
    air.vertical_speed = 1.0f;
    arrow.Set_Projectile_Air_Params(air);
    Spawn_Request missile;
    missile.type = Entity_Type::et_missile;
    missile.position = glm::vec3(5.0f, 8.0f, 6.0f);
    Missile_Params barrage;
    barrage.config = Missile_Barrage_Config_Id::witch;
    barrage.target = glm::vec3(0.0f, 1.0f, 0.0f);
    missile.Set_Missile_Params(barrage);
    // The cases hold references to arrow and missile, which outlive the loop.
    const struct {
        const char* name;
        const Spawn_Request& request;
        Tiny_Trail_Config_Id trail;
    } cases[] = {{"arrow", arrow, Tiny_Trail_Config_Id::projectile_flying_enemy},
                 {"missile", missile, Tiny_Trail_Config_Id::missile_basic}};
    // The frame output is set on the simulation so Collect_Points has somewhere to write;
    // sim->output is cleared at the end, before frame is freed.
    const auto frame = std::make_unique<Simulator_Frame_Output>();
    Simulator_Frame_Output& output = *frame;
    world.sim->output = &output;
    Tiny_Trail_Processor trails(*world.sim);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Entity_Handle shot = world.Build(c.request);
        ASSERT_NE(world.Get<Component_Tiny_Trail>(shot), nullptr);
        // last starts at the origin, where neither shot starts, so even step 0 checks that the
        // head differs from it.
        glm::vec3 last(0.0f);
        for (int step = 0; step < 3; ++step) {
            // Cleared on each step, so the one point seen is this step's head.
            output.tiny_trail_points.Clear();
            processor.Step(0.05f);
            trails.Collect_Points(0.05f);
            const glm::vec3 at = world.Get<Component_Position>(shot)->position;
            ASSERT_EQ(output.tiny_trail_points.count, 1) << "step " << step;
            const Tiny_Trail_Point& head = output.tiny_trail_points.items[0];
            EXPECT_EQ(head.entity, shot);
            EXPECT_EQ(head.kind, int32_t(c.trail));
            EXPECT_EQ(head.position, at) << "the head is where the shot now is";
            EXPECT_NE(at, last) << "and moves on with it";
            last = at;
        }
        // The shot is destroyed and flushed so the next case's shot is the only one leaving a
        // point.
        world.sim->spawn_queue->Post_Destroy(shot);
        world.Flush();
    }
    world.sim->output = nullptr;
}

}  // namespace
