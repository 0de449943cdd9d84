/*
 * Drives the hero's rage through Rage_Update and checks when it starts, what it changes and how it
 * ends. Rage_Test passes the hero's Rage_State, a control state that is either idle or has only
 * the rage bit pressed, the fixture's stats and an allowed flag. It flushes after each update so
 * posted shakes, shockwaves and ground splats can be counted. A step that sees a full meter it had
 * not seen before plays the rage-available effects. A press counts only with a full meter while
 * allowed, and a running rage blinks in its last seconds and then ends.
 */
#include "game/gameplay/hero_rage.h"

#include "army_world.h"
#include "game/schema/config_types_rules.h"
#include "game/sim/player_control.h"
#include "game/tweaks/tweaks_hero.h"
#include "support/log_capture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct Rage_Test : testing::Test, Army_World {
    Player_Control_State idle;
    Player_Control_State press;

    void SetUp() override {
        ASSERT_NE(world.Get<Component_Hero>(hero), nullptr);
        // Only the rage bit is set in pressed. The idle state keeps every field at its default.
        press.pressed = 1u << CONTROL_ACTION_RAGE;
    }
    Rage_State& Rage() { return world.Get<Component_Hero>(hero)->rage; }
    // The default step is one 60 Hz frame, and rage is allowed unless a test says otherwise.
    void Step(const Player_Control_State& control, float dt = 1.0f / 60.0f, bool allowed = true) {
        Rage_Update(Rage(), *world.sim, hero, dt, control, stats, allowed);
        world.Flush();
    }
    // A value of 1 marks a unit turned into a rage soldier. The hero keeps 255.
    uint8_t Transform_Of(Entity_Handle unit) { return world.Get<Component_Rage_State>(unit)->rage; }
};

TEST_F(Rage_Test, AFullMeterTurnsTheArmyIntoRageSoldiersButNeverTheHero) {
    Set_Capacities(2, 1, 0, 0);
    Add_Alive(PEASANT, 2);
    Add_Alive(KNIGHT, 1);
    stats.current_rage = 1.0f;
    Step(idle);  // the meter was full when the level started
    // Shakes are counted after the priming step, so only the one made by the press is measured.
    const int32_t shakes = Count_Type(Entity_Type::et_camera_shake_effect);

    Step(press);
    EXPECT_TRUE(Rage().active);
    EXPECT_EQ(stats.current_rage, 0.0f);
    EXPECT_EQ(stats.stat_rage_used, 1);
    EXPECT_FLOAT_EQ(Rage().remaining, 20.0f) << "the built-in rage time without a master configuration";
    EXPECT_FLOAT_EQ(Rage().fraction, 1.0f);
    EXPECT_EQ(Count_Type(Entity_Type::et_camera_shake_effect), shakes + 1);
    EXPECT_EQ(Count_Type(Entity_Type::et_shockwave_effect), 1);
    int32_t transformed = 0;
    // Walks every group in the tracker and counts its members other than the hero: 2 peasants plus
    // 1 knight make 3.
    for (const Group_Tracker_Entry& entry : world.Get<Group_Tracker>(tracker)->groups)
        for (const Entity_Handle member : world.Get<Unit_Group>(entry.group)->members)
            if (member != hero) transformed += Transform_Of(member) == 1 ? 1 : 0;
    EXPECT_EQ(transformed, 3);
    EXPECT_EQ(Transform_Of(hero), 255) << "the hero keeps its own shape";

    // A second press while it runs is refused and changes nothing.
    stats.current_rage = 1.0f;
    Step(press);
    EXPECT_EQ(stats.stat_rage_used, 1);
    EXPECT_EQ(stats.current_rage, 1.0f);
}

TEST_F(Rage_Test, APressThatIsNotAllowedOrShortOfRageKeepsTheMeter) {
    struct Case {
        const char* what;
        float meter;
        bool allowed;
    };
    for (const Case c : {Case{"meter at 0.99", 0.99f, true}, Case{"full during the level entry", 1.0f, false}}) {
        stats.current_rage = c.meter;
        // previous_meter is set to the meter so the step sees no new fill. Each case then starts
        // from the same state.
        Rage().previous_meter = c.meter;
        Step(press, 1.0f / 60.0f, c.allowed);
        EXPECT_FALSE(Rage().active) << c.what;
        EXPECT_EQ(stats.current_rage, c.meter) << c.what;
        EXPECT_EQ(stats.stat_rage_used, 0) << c.what;
    }
}

TEST_F(Rage_Test, TheRageAvailableEffectsPlayOnceWhenTheMeterFills) {
    const auto splats = [&] { return Count_Type(Entity_Type::et_ground_splat_circle_effect); };
    stats.current_rage = 1.0f;
    Step(idle);
    EXPECT_EQ(splats(), 0) << "full at level start: no effect";
    stats.current_rage = 0.5f;
    Step(idle);
    stats.current_rage = 0.99f;
    Step(idle);
    EXPECT_EQ(splats(), 0);
    // The effect plays only on the step where the meter reaches 1 from below, here from 0.99.
    stats.current_rage = 1.0f;
    Step(idle);
    EXPECT_EQ(splats(), 1);
    Step(idle);
    EXPECT_EQ(splats(), 1) << "once";
    // The developers' switch plays them on demand and switches itself off.
    hero__debug__trigger_rage_available_fx = true;
    Step(idle);
    EXPECT_EQ(splats(), 2);
    EXPECT_FALSE(hero__debug__trigger_rage_available_fx);
}

TEST_F(Rage_Test, TheLookBlinksThroughTheLastSecondsAndTheRageEnds) {
    // 1.5 s before the end the look starts to blink: 0.13 s shown, 0.13 s hidden.
    struct Case {
        float remaining;
        bool visible;
    };
    for (const Case c : {Case{3.0f, true}, Case{1.5f, true}, Case{1.45f, true}, Case{1.3f, false}, Case{1.2f, true},
                         Case{1.0f, false}, Case{0.95f, true}}) {
        Rage().active = 1;
        // The state is set 0.001 above the target and a 0.001 s step brings it onto the target.
        Rage().remaining = c.remaining + 0.001f;
        Step(idle, 0.001f);
        EXPECT_EQ(Rage().visible != 0, c.visible) << c.remaining;
    }
    // The ground splat marks the last 0.8 s, once, in the step that crosses it.
    const int32_t splats = Count_Type(Entity_Type::et_ground_splat_circle_effect);
    Rage().remaining = 0.85f;
    // From 0.85 down to 0.75 the step crosses 0.8 once. The next step, from 0.75 down to 0.65,
    // crosses nothing.
    Step(idle, 0.1f);
    EXPECT_EQ(Count_Type(Entity_Type::et_ground_splat_circle_effect), splats + 1);
    Step(idle, 0.1f);
    EXPECT_EQ(Count_Type(Entity_Type::et_ground_splat_circle_effect), splats + 1);

    Rage().remaining = 0.05f;
    // The step overshoots 0.05, so the remaining time is clamped to 0 and the rage ends with its
    // look hidden.
    Step(idle, 0.1f);
    EXPECT_FALSE(Rage().active);
    EXPECT_FALSE(Rage().visible);
    EXPECT_EQ(Rage().remaining, 0.0f);
    EXPECT_EQ(Rage().fraction, 0.0f);
    Step(idle);
    // The next step parks light_time at 999999.
    EXPECT_EQ(Rage().light_time, 999999.0f);
}

TEST_F(Rage_Test, ABrokenRageTimeOrBlinkIntervalNeverMakesANaN) {
    Master_Game_Config master;
    master.rage_time = 0.0f;
    // The local master configuration is unhooked at the end, before it goes out of scope.
    world.sim->master_configuration = &master;
    const float interval = hero__general__rage__expiration_blink_interval;
    hero__general__rage__expiration_blink_interval = 0.0f;
    Log_Capture log;
    stats.current_rage = 1.0f;
    Rage().previous_meter = 1.0f;
    Step(press);
    // A zero rage time falls back to the built-in 20 s.
    EXPECT_FLOAT_EQ(Rage().remaining, 20.0f);
    Rage().remaining = 1.0f;
    Step(idle);
    EXPECT_TRUE(std::isfinite(Rage().fraction));
    // One frame off 1 s, measured against the 20 s fallback: (1 - 1/60) / 20. No division by zero
    // takes place.
    EXPECT_NEAR(Rage().fraction, (1.0f - 1.0f / 60.0f) / 20.0f, 1e-6f);
    EXPECT_EQ(Hero_Rage_Fraction(*world.sim, hero), Rage().fraction);
    hero__general__rage__expiration_blink_interval = interval;
    world.sim->master_configuration = nullptr;
}

}  // namespace
