#include "boss_world.h"
#include "game/gameplay/area_damage_processor.h"
#include "game/schema/enums_entity_type.h"
#include "game/sim/hud_mode.h"
#include "game/tweaks/tweaks_bosses.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

constexpr float TWO_PI = 6.2831853f;

TEST(Boss_4_Sweep, TheBeamsTurnExactlyTheirRevolutionsAndNeverDivideByZero) {
    const struct {
        float timer, T, A, R, expected;
    } cases[] = {
        {5.0f, 5.0f, 2.0f, 1.0f, TWO_PI},          // one full turn at the end
        {2.0f, 5.0f, 2.0f, 1.0f, 0.2f * TWO_PI},   // theta_A = A / 2T of the whole
        {1.0f, 5.0f, 2.0f, 1.0f, 0.05f * TWO_PI},  // eased in: a quarter of theta_A at half of A
        {9.0f, 5.0f, 2.0f, 2.0f, 2.0f * TWO_PI},
        {3.0f, 2.0f, 2.0f, 1.0f, 0.5f * TWO_PI},   // A equal to T: theta_A
        {1.0f, 0.0f, 0.0f, 1.0f, TWO_PI},          // zero times: done, no NaN
    };
    for (const auto& c : cases) {
        const float angle = Boss_4_Sweep_Angle(c.timer, c.T, c.A, c.R);
        EXPECT_TRUE(std::isfinite(angle));
        EXPECT_NEAR(angle, c.expected, 1e-4f) << c.timer << " " << c.T << " " << c.A << " " << c.R;
    }
}

constexpr Boss_Area BOSS_4_AREAS[] = {
    {"Boss 4 Start Trigger", {{14.0f, 14.0f}, {18.0f, 18.0f}}},
    {"Boss 4 Shield 1", {{4.0f, 4.0f}, {5.0f, 5.0f}}},
    {"Boss 4 Shield 2", {{27.0f, 27.0f}, {28.0f, 28.0f}}},
};

struct Boss_4_Test : testing::Test {
    Boss_4_Test() { boss = world.Spawn(Entity_Type::et_boss_4_cube, {16.0f, 16.0f, 0.0f}); }
    Component_Boss_4& Record() { return world.sim.components.Get<Component_Boss_4>().Get_Component(boss); }
    int32_t State() { return Record().header.state; }
    bool Reach(int32_t state, float seconds = 30.0f) {
        return world.Step_Until([&] { return world.Alive(boss) && State() == state; }, seconds);
    }
    // The boost damage's sensors: its own, or those of its fan.
    bool Boost_Damage_On() {
        const Component_Pool_Of<Component_Sensor>& sensors = world.sim.components.Get<Component_Sensor>();
        const Entity_Handle area = Record().boost_damage;
        if (const Component_Sensor* own = sensors.Find_Component(area)) return own->enabled != 0;
        const Entity_Children& children = world.sim.entities->Get_Children(area);
        bool on = false;
        for (int32_t i = 0; i < children.count; ++i)
            if (const Component_Sensor* sensor = sensors.Find_Component(Entity_Handle(children.children[i])))
                on |= sensor->enabled != 0;
        return on;
    }

    // The boost's damage with a sensor of its own, as the game's data gives it;
    // the damage timers run the shield's time down once its generators are gone.
    Boss_World world{BOSS_4_AREAS, 3, 7,
                     R"({"Damage_Action_Config": {"boss_4_cube_boost_attack": {"damage_sensor_id": "default_melee"}}})",
                     [](Simulation_Factories& factories) {
                         factories.processors[SIM_PROCESSOR_DAMAGE_TIMERS] = &Create_Damage_Timers_Processor;
                     }};
    Entity_Handle boss = ENTITY_NONE;
};

TEST_F(Boss_4_Test, AfterItsIntroTheShieldHoldsAndABoostSlidesAtTheHeroSlowingToAStop) {
    world.Put_Hero({16.0f, 18.0f});
    world.Step();
    EXPECT_EQ(State(), 1);
    EXPECT_EQ(Get_HUD_Mode(world.sim), 4);
    ASSERT_TRUE(Reach(5));
    EXPECT_EQ(Get_HUD_Mode(world.sim), 2);
    EXPECT_EQ(Record().shield_active, 1);
    world.Step();
    world.Step();
    EXPECT_GT(world.sim.components.Get<Component_Shield>().Get_Component(boss).flash_countdown, 0.0f)
        << "the generators hold the shield up";
    world.Put_Hero({16.0f, 28.0f});
    ASSERT_TRUE(Reach(11));
    EXPECT_EQ(Record().boost_count, 1);
    EXPECT_TRUE(Boost_Damage_On());
    const float dt = 0.01f;
    const glm::vec3 start = world.Position(boss);
    world.Step(dt);
    EXPECT_NEAR(glm::distance(glm::vec2(world.Position(boss)), glm::vec2(start)), 28.0f * dt, 0.05f)
        << "a boost starts at 28 units a second";
    bool off_before_end = false;
    while (State() == 11) {
        const float timer = Record().header.timer;
        world.Step(dt);
        if (timer > 1.7f - 0.3f + dt && State() == 11) off_before_end |= !Boost_Damage_On();
        const glm::vec3 at = world.Position(boss);
        EXPECT_GE(at.y, 1.0f - 1e-3f);
        EXPECT_LE(at.y, 31.0f + 1e-3f) << "the border bounces it back";
    }
    EXPECT_TRUE(off_before_end) << "the damage is off for the last 0.3 s";
    EXPECT_FALSE(Boost_Damage_On());
}

// The shield rises in the very step its generators are posted (they are built,
// health and all, at the next flush). When they fall it breaks, crackling
// until its last tenth of a second has run out, and the army may pick the boss
// from the moment it is down, not from the next boost.
TEST_F(Boss_4_Test, TheShieldRisesWithItsGeneratorsAndTheArmyMayPickTheBossOnceTheyFall) {
    world.Put_Hero({16.0f, 18.0f});
    ASSERT_TRUE(world.Step_Until([&] { return Record().shield_active != 0; }, 30.0f));
    EXPECT_GT(world.sim.components.Get<Component_Shield>().Get_Component(boss).flash_countdown, 0.0f)
        << "up in the step the generators were posted";
    world.Step();
    for (const Boss_Respawn_Slot& slot : Record().shields) {
        EXPECT_TRUE(world.Alive(slot.entity));
        EXPECT_NE(world.sim.components.Get<Component_Health>().Find_Component(slot.entity), nullptr);
    }

    ASSERT_TRUE(Reach(12));
    const Component_Status_Byte& army_target = world.sim.components.Get<Component_Status_Byte>().Get_Component(boss);
    EXPECT_EQ(army_target.flags, 0) << "shielded, though hittable";
    const int32_t discharges_before = world.Count<Component_Lightning_Effect>();
    for (const Boss_Respawn_Slot& slot : Record().shields) world.sim.spawn_queue->Post_Destroy(slot.entity);
    world.Step();  // they go at its flush
    const float& shield_time = world.sim.components.Get<Component_Shield>().Get_Component(boss).flash_countdown;
    int32_t breaking_steps = 0;
    while (shield_time > 0.0f && breaking_steps < 10) {
        EXPECT_EQ(army_target.flags, 0) << "still shielded while it breaks";
        world.Step();
        ++breaking_steps;
    }
    EXPECT_GE(breaking_steps, 1);
    EXPECT_LE(breaking_steps, 4) << "a tenth of a second at 30 steps a second";
    EXPECT_GT(world.Count<Component_Lightning_Effect>(), discharges_before) << "the break crackles";
    ASSERT_EQ(State(), 12) << "still resting after the boost";
    EXPECT_EQ(army_target.flags, 1);
}

TEST_F(Boss_4_Test, TwoBeamAttacksTurnOppositeWaysAndTheDeathWaitsUntilItCanBeHit) {
    world.Put_Hero({16.0f, 16.0f});
    ASSERT_TRUE(Reach(12));
    Record().header.stage = 3;
    float signs[2] = {0.0f, 0.0f};
    for (float& sign : signs) {
        Record().boost_count = 5;
        ASSERT_TRUE(Reach(17, 40.0f));
        sign = Record().beam_sign;
        ASSERT_TRUE(Reach(12, 40.0f));
    }
    EXPECT_EQ(signs[0], -signs[1]);

    // Unhittable from the start of a beam attack: no death there.
    Record().boost_count = 5;
    ASSERT_TRUE(Reach(13, 40.0f));
    world.Set_Health(boss, 0.0f);
    world.Step();
    EXPECT_NE(State(), 19);
    ASSERT_TRUE(world.Step_Until([&] { return State() == 19; }, 40.0f)) << "it dies once it can be hit again";
    const Entity_Handle companion = Record().companion;
    ASSERT_TRUE(world.Step_Until([&] { return !world.Alive(boss); }, 15.0f));
    EXPECT_FALSE(world.Alive(companion));
}

TEST_F(Boss_4_Test, TheEscalateSwitchIsIgnoredInTheLastStage) {
    world.Put_Hero({16.0f, 16.0f});
    ASSERT_TRUE(Reach(12));
    Record().header.stage = 3;
    Tweak_Scope<bool> trigger(boss__boss_4__debug_trigger_escalate, true);
    ASSERT_TRUE(world.Step_Until([&] { return State() != 12; }, 5.0f));
    EXPECT_EQ(State(), 10) << "the next boost, no escalation";
    EXPECT_EQ(Record().header.stage, 3);
}

}  // namespace
