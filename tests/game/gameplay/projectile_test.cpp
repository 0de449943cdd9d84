#include "game/gameplay/projectile_processor.h"

#include "fight_world.h"
#include "game/schema/enums_entity_type.h"
#include "game/sim/spawn_queue.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

const char* const PROJECTILE_TWEAKS = R"({
  "Projectile_Air_Config": {"basic_arrow_enemy": {"gravity": 0.0, "ground_hit_z_offset": 0.1}},
  "Projectile_Flame_Config": {"hero_flamethrower": {"lifetime": 0.5, "fire_start_distance": 5.0, "fire_spam_interval": 0.0,
                                                    "deceleration": 1.0}},
  "Missile_Barrage_Config": {"witch": {"straight_fly_time": 0.2, "turn_rate": 8.0, "envelope_time": 0.0}},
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
    EXPECT_LE(float(steps) * 0.1f, AIR_PROJECTILE_MAX_FLIGHT + 0.3f);
}

TEST_F(Projectile_Test, AShortFlameSetsNoFire) {
    const Entity_Handle flame = Add({5.0f, 5.0f, 0.0f});
    Component_Projectile_Flame* record = world.sim->components.Get<Component_Projectile_Flame>().Add_Component(flame);
    record->start = {5.0f, 5.0f};
    record->velocity = {2.0f, 0.0f};
    EXPECT_GT(Steps_Until_Gone(flame, 0.05f, 100), 0);
    EXPECT_EQ(world.Count_Type(Entity_Type::et_damage_area), 0) << "it never got 5 units out";
}

TEST_F(Projectile_Test, AMissileWhoseTargetIsGoneExplodesWithinThreeSeconds) {
    // Without a damage action it lands posting nothing; with the witch's it explodes.
    for (const Damage_Action_Config_Id action : {Damage_Action_Config_Id::NONE, Damage_Action_Config_Id::witch_missile}) {
        SCOPED_TRACE(int(action));
        const int32_t areas_before = world.Count_Type(Entity_Type::et_damage_area);
        const Entity_Handle missile = Add({5.0f, 5.0f, 20.0f});
        Component_Missile_Barrage* record = world.sim->components.Get<Component_Missile_Barrage>().Add_Component(missile);
        record->config = int32_t(Missile_Barrage_Config_Id::witch);
        record->action = int32_t(action);
        record->target = {1.0f, 0.0f, 0.0f};  // its flight direction
        record->attached = ENTITY_NONE;
        const int32_t steps = Steps_Until_Gone(missile, 0.1f, 100);
        ASSERT_GT(steps, 0);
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
    processor.Step(0.1f);
    EXPECT_LE(trail->points.count, 32u);
    EXPECT_GT(trail->points.count, 0u);
    EXPECT_GT(Steps_Until_Gone(beam, 0.1f, 20), 0) << "and it ends with its lifetime";
}

}  // namespace
