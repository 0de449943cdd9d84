/*
 * Checks how the simulation turns each step's real time into game time. A step's scaled time is dt
 * times the game speed, the debug tweak and the time factor, and game time adds up the scaled
 * steps. The fixture builds a simulation from DELAYS through Sim_Driver, adds entities that carry
 * Component_Time_Delay records, steps the driver and reads Time(). The factor is the smallest one
 * among the live effects, and it is found in one step but used from the next. The debug factor is
 * a global tweak, so Tweak_Restore writes it back after each test.
 */
#include "game/tweaks/tweaks_simulation.h"
#include "game/sim/entity_manager.h"
#include "game/sim/frame_output.h"
#include "game/sim/game_simulation.h"
#include "game/sim/simulation_input.h"
#include "game/sim/spawn_queue.h"
#include "game/sim/time_control.h"
#include "sim_test_support.h"
#include "support/log_capture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// hero_hit: a dip to 0.1; boss_death_moment: a dip to 0.3; quest_complete a flat
// 0.5 for half a second; hero_dead lasts no time; boss_final_death goes below 0.
const char* const DELAYS = R"({"Time_Delay_Config": {
    "hero_hit": {"factor_envelope": {"in_p1": 0.2, "in_p2": 0.8, "out_p0": 1.0, "out_p1": 0.1, "out_p2": 0.1,
                 "out_p3": 1.0}, "time": 0.25},
    "boss_death_moment": {"factor_envelope": {"in_p1": 0.0, "in_p2": 1.0, "out_p0": 0.3, "out_p1": 0.3,
                          "out_p2": 0.3, "out_p3": 0.3}, "time": 2.0},
    "quest_complete": {"factor_envelope": {"in_p1": 0.0, "in_p2": 1.0, "out_p0": 0.5, "out_p1": 0.5,
                       "out_p2": 0.5, "out_p3": 0.5}, "time": 0.5},
    "hero_dead": {"time": 0.0},
    "boss_final_death": {"factor_envelope": {"in_p1": 0.0, "in_p2": 1.0, "out_p0": -2.0, "out_p1": -2.0,
                         "out_p2": -2.0, "out_p3": -2.0}, "time": 3.0}
}})";

// Saves the global debug factor when the fixture is built and writes it back on destruction, so a
// test that sets it cannot change the tests after it.
struct Tweak_Restore {
    float debug_factor = time_control__debug_time_factor;
    ~Tweak_Restore() { time_control__debug_time_factor = debug_factor; }
};

struct Time_Control_Test : testing::Test {
    // Declared first, so it saves the value before the driver is built and, since members are
    // destroyed in reverse order, restores it after the driver is gone.
    Tweak_Restore restore;
    Sim_Driver driver{DELAYS};
    // Bound to the simulation that the driver owns; this has to stay declared after driver, so the
    // driver exists when the reference is taken.
    Game_Simulation& sim = *driver.simulation;

    // An effect added here counts from the next Step. elapsed lets a test start it part of the way
    // through its envelope.
    Entity_Handle Add_Effect(Time_Delay_Config_Id config, float elapsed = 0.0f) {
        const Entity_Handle entity = sim.entities->Create();
        Component_Time_Delay* delay = sim.components.Get<Component_Time_Delay>().Add_Component(entity);
        delay->config = config;
        delay->elapsed = elapsed;
        return entity;
    }
    Time_Control& time() { return sim.Time(); }
};

TEST_F(Time_Control_Test, WithoutEffectsTheStepIsDtTimesSpeedTimesTheDebugFactor) {
    // A parse failure of DELAYS would show up here rather than as odd numbers below.
    ASSERT_TRUE(driver.built);
    sim.input->settings.m_game_speed = 0.5f;
    time_control__debug_time_factor = 3.0f;
    driver.Step(0.1f);
    EXPECT_FLOAT_EQ(time().time_factor, 1.0f);
    EXPECT_FLOAT_EQ(time().raw_dt, 0.1f);
    // 0.1 * 0.5 * 3 = 0.15, with time_factor still 1 because there are no effects.
    EXPECT_FLOAT_EQ(time().scaled_dt, 0.1f * 0.5f * 3.0f);
    driver.Step(0.1f);
    // Two steps of 0.15 add up to 0.3.
    EXPECT_FLOAT_EQ(time().game_time, 2.0f * 0.1f * 0.5f * 3.0f);
}

TEST_F(Time_Control_Test, TheSmallestFactorOfOverlappingEffectsWins) {
    Add_Effect(Time_Delay_Config_Id::quest_complete);
    Add_Effect(Time_Delay_Config_Id::boss_death_moment);
    driver.Step(0.1f);
    // quest_complete gives 0.5 and boss_death_moment gives 0.3, and the smaller one is kept.
    EXPECT_FLOAT_EQ(time().time_factor, 0.3f);
    driver.Step(0.1f);
    EXPECT_FLOAT_EQ(time().scaled_dt, 0.03f);  // the factor acts from the next step on
}

TEST_F(Time_Control_Test, AnEffectEndsInTheStepItsTimeIsOverAndStillSlowsTheNext) {
    const Entity_Handle effect = Add_Effect(Time_Delay_Config_Id::quest_complete);
    // Step 1 still runs at the old factor 1, steps 2 to 4 run at 0.5 (0.2 * 0.5 = 0.1), and step 5
    // is back to 0.2 once the effect is gone.
    const float expected_scaled[] = {0.2f, 0.1f, 0.1f, 0.1f, 0.2f};
    // The destroy posted in step 3 is only carried out during step 4, so the effect is still valid
    // after step 3.
    const bool alive_after[] = {true, true, true, false, false};
    for (int step = 0; step < 5; ++step) {
        SCOPED_TRACE(testing::Message() << "step " << step + 1);
        driver.Step(0.2f);
        EXPECT_NEAR(time().scaled_dt, expected_scaled[step], 1e-6f);
        EXPECT_EQ(sim.entities->Is_Valid(effect), alive_after[step]);
        // Evaluated at 0, 0.2 and 0.4 seconds (real time); posted when past 0.5.
        if (step == 2) {
            // After step 3, elapsed is 0.6, which is past the 0.5 time, so exactly one destroy is
            // waiting.
            EXPECT_EQ(driver.simulation->spawn_queue->Pending_Destroys(), 1);
        }
    }
    EXPECT_FLOAT_EQ(time().time_factor, 1.0f);
}

TEST_F(Time_Control_Test, ElapsedTimeIsRealTimeNotSlowedTime) {
    Add_Effect(Time_Delay_Config_Id::hero_hit);
    driver.Step(0.1f);  // evaluated at 0: factor 1
    // 0.1 / 0.25 = 0.4 lies between in_p1 0.2 and in_p2 0.8, where the envelope holds out_p1 0.1.
    driver.Step(0.1f);  // at 0.1 / 0.25 = 0.4: inside the dip
    EXPECT_FLOAT_EQ(time().time_factor, 0.1f);
    // The effect added above is the record at index 0. Its elapsed time is the sum of the two raw
    // 0.1 steps.
    EXPECT_FLOAT_EQ(sim.components.Get<Component_Time_Delay>().Record_At(0).elapsed, 0.2f);
}

TEST_F(Time_Control_Test, ADebugFactorOfZeroStopsGameTimeButNotRealTime) {
    time_control__debug_time_factor = 0.0f;
    for (int i = 0; i < 3; ++i) driver.Step(0.1f);
    EXPECT_FLOAT_EQ(time().game_time, 0.0f);
    EXPECT_FLOAT_EQ(time().raw_dt, 0.1f);
}

// Each bad effect logs a message naming Time_Delay_Processor, leaves the factor at 1, and is gone
// by the following step.
TEST_F(Time_Control_Test, BadEffectsEndAtOnceAndAreLogged) {
    const struct {
        const char* what;
        Time_Delay_Config_Id config;
    } cases[] = {
        {"no time", Time_Delay_Config_Id::hero_dead},
        {"an unknown configuration", Time_Delay_Config_Id(55)},
        {"no configuration", Time_Delay_Config_Id::NONE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Entity_Handle effect = Add_Effect(c.config);
        // Created after Add_Effect, so it only captures what the step logs.
        Log_Capture log;
        driver.Step(0.1f);
        EXPECT_TRUE(log.Contains("Time_Delay_Processor"));
        EXPECT_FLOAT_EQ(time().time_factor, 1.0f);
        driver.Step(0.1f);
        EXPECT_FALSE(sim.entities->Is_Valid(effect));
    }
}

// boss_final_death asks for -2. The factor is held at 0, so later steps add nothing to game time
// and never subtract from it.
TEST_F(Time_Control_Test, TheFactorNeverGoesBelowZero) {
    Add_Effect(Time_Delay_Config_Id::boss_final_death);
    driver.Step(0.1f);
    EXPECT_FLOAT_EQ(time().time_factor, 0.0f);
    driver.Step(0.1f);
    EXPECT_FLOAT_EQ(time().scaled_dt, 0.0f);
    EXPECT_GE(time().game_time, 0.0f);
}

TEST_F(Time_Control_Test, StepTimesThatAreNoTimeStandStill) {
    // A negative, NaN or infinite dt counts as a step of no time: raw and scaled time are 0 and
    // game time does not move.
    const float bad[] = {-0.5f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()};
    for (const float dt : bad) {
        SCOPED_TRACE(dt);
        const float before = time().game_time;
        driver.Step(dt);
        EXPECT_FLOAT_EQ(time().raw_dt, 0.0f);
        EXPECT_FLOAT_EQ(time().scaled_dt, 0.0f);
        EXPECT_FLOAT_EQ(time().game_time, before);
    }
    // A NaN game speed also gives a scaled step of 0, and game time stays finite.
    sim.input->settings.m_game_speed = std::numeric_limits<float>::quiet_NaN();  // a hand-edited save
    driver.Step(0.1f);
    EXPECT_FLOAT_EQ(time().scaled_dt, 0.0f);
    EXPECT_TRUE(std::isfinite(time().game_time));
}

}  // namespace
