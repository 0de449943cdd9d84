/*
 * Gives the hero one power-up at a time and checks its blinking, its light colour, its shield
 * swipes and immunity, and the ghost ally and ball of death it spawns. Power_Up_Test puts the
 * power-up on the hero's Component_Hero_Power_Up record through Power_Up_Set. It then drives
 * Hero_Power_Up_Step and flushes the spawn queue, so entities posted in a step exist before the
 * checks read them. The last two tests need no world: they feed a bare record or a time straight
 * to the factor and blink functions.
 */
#include "game/gameplay/hero_power_ups.h"

#include "army_world.h"
#include "game/sim/spawn_queue.h"
#include "game/tweaks/tweaks_hero.h"
#include "support/log_capture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Id = Power_Up_Config_Id;

// SetUp asserts that the record exists, because Record() dereferences it unchecked. Step flushes
// after each update so spawned swipes, allies and balls, and destroyed ones, show up in Count_Type
// and Alive.
struct Power_Up_Test : testing::Test, Army_World {
    void SetUp() override { ASSERT_NE(world.Get<Component_Hero_Power_Up>(hero), nullptr); }
    Component_Hero_Power_Up& Record() { return *world.Get<Component_Hero_Power_Up>(hero); }
    void Give(Id id) { Power_Up_Set(Record(), *world.sim->configuration, id); }
    void Step(float dt = 0.05f) {
        Hero_Power_Up_Step(*world.sim, hero, dt);
        world.Flush();
    }
    glm::vec3 Hero_At() { return world.Get<Component_Position>(hero)->position; }
};

TEST_F(Power_Up_Test, ATenSecondPowerUpBlinksThroughItsLastTwoAndAHalfSecondsThenEnds) {
    Give(Id::speed_up);
    // No flush: the idle sparks of 10 s of steps fit the spawn queue.
    const float dt = 0.0125f;
    int32_t run = 0, longest = 0, shortest = 1000, steps_blinking = 0, steps_shown = 0;
    bool last = true;
    float ended_at = -1.0f, time_before_end = 0.0f;
    // 900 steps are 11.25 s, past the 10 s lifetime. The loop stops at the first step that leaves
    // active negative.
    for (int32_t i = 0; i < 900 && ended_at < 0.0f; ++i) {
        // Read before the update, so time_before_end holds the clock as it stood in the step that
        // ended the power-up.
        const float before = Record().time;
        Power_Up_Update(Record(), *world.sim, dt, Hero_At());
        if (Record().active < 0) {
            ended_at = float(i + 1) * dt;
            time_before_end = before;
            break;
        }
        const bool shown = Record().visible != 0;
        // Below 7.5 s, the first three quarters of the lifetime, the record must stay visible and
        // takes no part in the run counts.
        if (Record().time < 7.5f) {
            EXPECT_TRUE(shown) << Record().time;
            continue;
        }
        ++steps_blinking;
        steps_shown += shown ? 1 : 0;
        if (shown == last) {
            ++run;
        } else {
            // The run under way when blinking starts may be cut short, so runs that end before 7.7
            // s stay out of the shortest and longest.
            if (Record().time > 7.7f) {
                longest = std::max(longest, run);
                shortest = std::min(shortest, run);
            }
            run = 1;
            last = shown;
        }
    }
    // 0.075 s shown, 0.075 s hidden: six steps each (one either way for rounding).
    EXPECT_GE(shortest, 5);
    EXPECT_LE(longest, 7);
    EXPECT_NEAR(float(steps_shown) / float(steps_blinking), 0.5f, 0.05f);
    EXPECT_GT(time_before_end, 10.0f) << "it ends in the step after its time passed the lifetime";
    EXPECT_NEAR(ended_at, 10.0f + dt, 2.0f * dt);
    // Ending puts the tint back to white and switches the light off.
    EXPECT_EQ(Record().tint, glm::vec3(1.0f));
    EXPECT_EQ(Record().light_radius, 0.0f);
}

TEST_F(Power_Up_Test, ASecondPowerUpRestartsTheClockAndFadesTheLightToItsColour) {
    Give(Id::speed_up);
    // Twenty steps of 0.05 s are 1 s, by which time the speed-up light has reached its full
    // radius.
    for (int i = 0; i < 20; ++i) Step();
    const glm::vec3 speed(0.2f, 1.0f, 0.4f), shield(0.3f, 0.5f, 1.0f);
    EXPECT_EQ(Power_Up_Light_Colour(Record()), speed);
    EXPECT_NEAR(Record().light_radius, power_up__light__max_radius, 1e-6f);

    Give(Id::shield);
    EXPECT_EQ(Record().time, 0.0f);
    // At 0.15 s the colour is half way between the two. After a further 0.2 s, 0.35 s in, it is
    // the shield colour outright.
    Step(0.15f);
    const glm::vec3 half = Power_Up_Light_Colour(Record());
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(half[c], (speed[c] + shield[c]) * 0.5f, 1e-5f) << c;
    Step(0.2f);
    EXPECT_EQ(Power_Up_Light_Colour(Record()), shield);

    // The status light on the hero shows it, turning its rays.
    const Entity_Handle light = world.Get<Component_Hero>(hero)->children[6];
    EXPECT_EQ(world.Get<Component_Light>(light)->colour, shield);
    EXPECT_GT(world.Get<Component_Position>(light)->rotation, 0.0f);
    Log_Capture log;
    // An id outside the five is logged once and ignored, so the shield stays active.
    Power_Up_Set(Record(), *world.sim->configuration, Id(7));
    EXPECT_EQ(log.Count("power-up 7 is none of the five"), 1);
    EXPECT_EQ(Record().active, int32_t(Id::shield));
    // A further 10 s of turning. The rotation stays within one full turn, from 0 up to 2π, instead
    // of growing without bound.
    for (int i = 0; i < 100; ++i) Step(0.1f);
    EXPECT_LT(world.Get<Component_Position>(light)->rotation, 6.2831853f);
    EXPECT_GE(world.Get<Component_Position>(light)->rotation, 0.0f);

}

TEST_F(Power_Up_Test, TheShieldKeepsTheHeroImmuneHalfASecondPastItsEnd) {
    Give(Id::shield);
    // The count is taken first, so only the swipes made by this shield are counted.
    const int32_t swipes = Count_Type(Entity_Type::et_swipe_animation);
    Step(0.1f);
    EXPECT_EQ(Count_Type(Entity_Type::et_swipe_animation), swipes + 1) << "a swipe at once";
    Step(0.1f);
    Step(0.1f);
    EXPECT_EQ(Count_Type(Entity_Type::et_swipe_animation), swipes + 2) << "and every 0.2 s";
    EXPECT_GE(world.Get<Component_Damage_Resistance>(hero)->countdown, 0.5f);

    Record().time = 10.5f;  // past its lifetime: it ends in this step
    Step(0.1f);
    EXPECT_EQ(Record().active, -1);
    // The swipe time is parked at 999999, so no further swipe comes after the end. The resistance
    // countdown is left at exactly 0.5 s.
    EXPECT_EQ(Record().shield_swipe_time, 999999.0f);
    EXPECT_FLOAT_EQ(world.Get<Component_Damage_Resistance>(hero)->countdown, 0.5f);
}

TEST_F(Power_Up_Test, TheGhostAllyComesOnceFightsForThePlayerAndFallsWhenReplaced) {
    Give(Id::ghost);
    Step();
    const Entity_Handle ghost = Record().ghost_ally;
    // The ghost appears in the first step after it is given: a group of one player-owned member, 1
    // unit from the hero in the ground plane.
    ASSERT_TRUE(world.Alive(ghost));
    const Unit_Group* group = world.Get<Unit_Group>(ghost);
    ASSERT_NE(group, nullptr);
    ASSERT_EQ(group->members.count, 1u);
    const Entity_Handle berserker = group->members[0];
    EXPECT_EQ(world.Get<Component_Owner>(berserker)->owner, int32_t(Owner_Type::player));
    EXPECT_NEAR(glm::length(glm::vec2(world.Get<Component_Position>(ghost)->position - Hero_At())), 1.0f, 1e-3f);
    Step();
    EXPECT_EQ(Record().ghost_ally, ghost) << "one ally at a time";
    EXPECT_EQ(Record().tint, glm::vec3(0.6f, 0.9f, 1.0f));

    Give(Id::boost);
    // Replacing the ghost kills its member outright (health and time_since_hit both 0) and clears
    // the handle.
    Step();
    EXPECT_EQ(world.Get<Component_Health>(berserker)->health, 0.0f);
    EXPECT_EQ(world.Get<Component_Health>(berserker)->time_since_hit, 0.0f);
    EXPECT_EQ(Record().ghost_ally, ENTITY_NONE);

    // A dead ally is no ally: the ghost comes again. An ally that lost every
    // member has no one to fall and is just forgotten.
    Give(Id::ghost);
    Step();
    const Entity_Handle second = Record().ghost_ally;
    // The ally is destroyed behind the record's back. The next step sees a dead handle and spawns
    // a new ghost.
    world.sim->spawn_queue->Post_Destroy(second);
    world.Flush();
    Step();
    EXPECT_NE(Record().ghost_ally, second);
    EXPECT_TRUE(world.Alive(Record().ghost_ally));
    // With no member left to kill, the replacement just drops the handle.
    world.Get<Unit_Group>(Record().ghost_ally)->members.count = 0;
    Give(Id::speed_up);
    Step();
    EXPECT_EQ(Record().ghost_ally, ENTITY_NONE);
}

TEST_F(Power_Up_Test, TheBallOfDeathCirclesTheHeroUntilThePowerUpEnds) {
    Give(Id::ball_of_death);
    Step();
    // The ball is spawned in the first step. Five more steps of 0.05 s give an orbit time of 0.25,
    // so the step that spawns it does not advance its orbit.
    const Entity_Handle ball = Record().ball_of_death;
    ASSERT_TRUE(world.Alive(ball));
    for (int i = 0; i < 5; ++i) Step(0.05f);
    EXPECT_EQ(Record().ball_of_death, ball);
    const glm::vec3 at = world.Get<Component_Position>(ball)->position;
    const glm::vec3 hero_at = Hero_At();
    EXPECT_NEAR(glm::length(glm::vec2(at - hero_at)), power_up__ball_of_death__distance, 1e-4f);
    EXPECT_NEAR(at.z, hero_at.z + power_up__ball_of_death__z_offset, 1e-5f);
    EXPECT_NEAR(world.Get<Component_Hero_Ball_Of_Death>(ball)->orbit_time, 0.25f, 1e-5f);

    Give(Id::shield);
    Step();
    // The handle is cleared in the step and the destroy is posted. The ball is gone only after the
    // flush.
    EXPECT_EQ(Record().ball_of_death, ENTITY_NONE);
    world.Flush();
    EXPECT_FALSE(world.Alive(ball));
}

TEST(Power_Up_Factors, EachPowerUpSpeedsUpOnlyWhatItNames) {
    struct Case {
        int32_t active;
        float movement, attack, recharge, run;
    };
    // An active value of -1 means no power-up, and every factor is then 1. Each power-up changes
    // only the factors in its own row.
    const Case cases[] = {
        {-1, 1.0f, 1.0f, 1.0f, 1.0f},
        {int32_t(Id::speed_up), 1.5f, 1.9f, 1.5f, 1.0f},
        {int32_t(Id::shield), 1.0f, 1.0f, 1.0f, 1.0f},
        {int32_t(Id::ball_of_death), 1.0f, 1.0f, 1.0f, 1.0f},
        {int32_t(Id::boost), 1.0f, 1.0f, 13.0f, 1.1f},
        {int32_t(Id::ghost), 1.0f, 1.0f, 1.0f, 1.0f},
    };
    for (const Case& c : cases) {
        Component_Hero_Power_Up record;
        record.active = c.active;
        EXPECT_FLOAT_EQ(Power_Up_Movement_Factor(record), c.movement) << c.active;
        EXPECT_FLOAT_EQ(Power_Up_Attack_Speed_Factor(record), c.attack) << c.active;
        EXPECT_FLOAT_EQ(Power_Up_Boost_Recharge_Factor(record), c.recharge) << c.active;
        EXPECT_FLOAT_EQ(Power_Up_Boost_Run_Factor(record), c.run) << c.active;
    }
}

TEST(Power_Up_Blink, AZeroIntervalBlinksAtTheBuiltInRateInsteadOfDividingByZero) {
    const float interval = power_up__light__blink_interval;
    // The tweak is a global, so its value is saved first and restored at the end, leaving later
    // tests unaffected.
    power_up__light__blink_interval = 0.0f;
    EXPECT_TRUE(Power_Up_Light_Blink_Visible(3.0f));
    // Periods of 0.15 s: 0.1 into one is its second half, 0.04 its first.
    EXPECT_TRUE(Power_Up_Light_Blink_Visible(1.0f));
    // 1.0 is six 0.15 s periods (0.9) plus 0.1, while 0.94 is 0.9 plus 0.04. So the first half of
    // each period is hidden and the second half shown.
    EXPECT_FALSE(Power_Up_Light_Blink_Visible(0.94f));
    power_up__light__blink_interval = interval;
}

}  // namespace
