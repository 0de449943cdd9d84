// The camera: its matrices from the tweaks, shakes, kicks, the focus blend, the
// menu background, and the values it must survive.
#include "game/sim/camera_processor.h"
#include "game/sim/level_manager.h"

#include "game/sim/entity_manager.h"
#include "game/sim/frame_output.h"
#include "game/sim/game_simulation.h"
#include "game/sim/simulation_input.h"
#include "game/tweaks/tweaks_simulation.h"
#include "sim_test_support.h"
#include "support/log_capture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Shake 0: a constant 0.5 for 0.2 s; shake 1: a constant 0.5 as well; shake 2: a
// constant 2.0 with no duration. Kick 0: constant 1.0 for 0.1 s.
const char* const CAMERA_CONFIGURATION = R"({
  "Camera_Shake_Config": {
    "default_small_mini": {"strength": {"in_p1": 0.0, "in_p2": 1.0, "out_p1": 0.5, "out_p2": 0.5}, "time": 0.2},
    "default_small_thud": {"strength": {"in_p1": 0.0, "in_p2": 1.0, "out_p1": 0.5, "out_p2": 0.5}, "time": 0.2},
    "default_small_explo": {"strength": {"in_p1": 0.0, "in_p2": 1.0, "out_p1": 2.0, "out_p2": 2.0}, "time": 0.0}
  },
  "Camera_Kick_Config": {
    "hero_boost_start": {"strength": {"in_p1": 0.0, "in_p2": 1.0, "out_p1": 1.0, "out_p2": 1.0}, "time": 0.1}
  }
})";

// The camera is the processor in SIM_PROCESSOR_CAMERA, cast to its concrete type so tests can call
// Evaluate_Shakes, Kick and Update_View directly.
struct Camera_Test : testing::Test {
    Sim_Driver driver{CAMERA_CONFIGURATION};
    Game_Simulation& sim = *driver.simulation;
    Camera_Processor& camera = *dynamic_cast<Camera_Processor*>(sim.Processor(SIM_PROCESSOR_CAMERA));

    // config indexes the shake table, where 0–2 exist and 33 or −4 name none. A preset elapsed
    // starts a shake partway through or past its time.
    Entity_Handle Add_Shake(int32_t config, float elapsed = 0.0f) {
        const Entity_Handle entity = sim.entities->Create();
        Component_Camera_Shake* shake = sim.components.Get<Component_Camera_Shake>().Add_Component(entity);
        shake->config = config;
        shake->elapsed = elapsed;
        return entity;
    }
    Entity_Handle Add_Hero(glm::vec3 position) {
        const Entity_Handle hero = sim.entities->Create();
        sim.components.Get<Component_Position>().Add_Component(hero)->position = position;
        sim.components.Get<Component_Hero>().Add_Component(hero);
        return hero;
    }
    uint32_t Shakes() const { return sim.components.Get<Component_Camera_Shake>().Count(); }
    // Checks all 16 entries of both matrices and the derived scalars. Out-of-range tweaks must not
    // leak NaN or infinity into any of them.
    void Expect_Finite(const Camera_View& view) {
        for (int c = 0; c < 4; ++c)
            for (int r = 0; r < 4; ++r) {
                EXPECT_TRUE(std::isfinite(view.view_projection[c][r])) << c << "," << r;
                EXPECT_TRUE(std::isfinite(view.projection[c][r])) << c << "," << r;
            }
        for (const float factor : view.screen_factors) EXPECT_TRUE(std::isfinite(factor));
        EXPECT_TRUE(std::isfinite(view.half_height_b));
        EXPECT_TRUE(std::isfinite(view.pixel_scale));
    }
};

// Before any build, Init_Camera_View marks the derived fields with −1 and the cell range with −1,
// and sets the vectors and depth offset to 0 and pixel_scale to 1.
TEST(Camera_View_Record, Defaults_Before_The_First_Build) {
    Camera_View view{};
    Init_Camera_View(view);
    EXPECT_EQ(view.target, glm::vec3(0.0f));
    EXPECT_EQ(view.view_direction, glm::vec3(0.0f));
    EXPECT_EQ(view.view_height, 0.0f);
    EXPECT_EQ(view.camera_angle, 0.0f);
    EXPECT_EQ(view.pixel_scale, 1.0f);
    const float minus_one[] = {view.aspect,      view.screen_factors[0], view.screen_factors[1],
                               view.screen_factors[2], view.diagonal[0],  view.diagonal[1],
                               view.target_z,    view.half_height_a,      view.half_height_b};
    for (const float value : minus_one) EXPECT_EQ(value, -1.0f);
    EXPECT_EQ(view.depth_offset, 0.0f);
    for (const int32_t cell : view.cell_range) EXPECT_EQ(cell, -1);
}

TEST_F(Camera_Test, A_View_Exists_Before_The_First_Step_And_Follows_The_Defaults) {
    EXPECT_GT(camera.Get_View().view_height, 0.0f);  // built at creation
    camera.Build_View(16.0f / 9.0f, glm::vec3(10.0f, 6.0f, 1.0f));
    const Camera_View& view = camera.Get_View();
    // In glm's orthographic form these entries mean a view height of 13, a width of 13 × 16/9, and
    // a depth range with far − near = 99 and far + near = 101, so near is 1 and far is 100.
    EXPECT_NEAR(view.projection[0][0], 2.0f / (13.0f * 16.0f / 9.0f), 1e-6f);
    EXPECT_NEAR(view.projection[1][1], 2.0f / 13.0f, 1e-6f);
    EXPECT_NEAR(view.projection[2][2], -2.0f / 99.0f, 1e-6f);
    EXPECT_NEAR(view.projection[3][2], -101.0f / 99.0f, 1e-6f);
    // A unit vector 30 degrees below horizontal: sin 30° = 0.5 gives z, and cos 30° ≈ 0.866 split
    // evenly over −x and −y gives 0.866/√2 ≈ 0.6124.
    EXPECT_NEAR(view.view_direction.x, -0.6124f, 1e-4f);
    EXPECT_NEAR(view.view_direction.y, -0.6124f, 1e-4f);
    EXPECT_NEAR(view.view_direction.z, -0.5f, 1e-4f);
    EXPECT_NEAR(view.pixel_scale, 1.0f / 768.0f, 1e-9f);
    EXPECT_FLOAT_EQ(view.diagonal[0], -4.0f);
    EXPECT_FLOAT_EQ(view.diagonal[1], 16.0f);
    // The target lies at the centre of the screen.
    const glm::vec4 clip = view.view_projection * glm::vec4(10.0f, 6.0f, 1.0f, 1.0f);
    EXPECT_NEAR(clip.x, 0.0f, 1e-4f);
    EXPECT_NEAR(clip.y, 0.0f, 1e-4f);
}

// Two shakes of 0.5 would reach 1.0 if they were added together. Taking the strongest per axis
// caps each axis at 0.5.
TEST_F(Camera_Test, Strongest_Shake_Wins_Per_Axis_And_Shakes_Do_Not_Add) {
    Add_Shake(0);
    Add_Shake(1);
    for (int i = 0; i < 50; ++i) {
        const glm::vec2 offset = camera.Evaluate_Shakes(0.0f);
        EXPECT_LE(std::fabs(offset.x), 0.5f + 1e-6f);
        EXPECT_LE(std::fabs(offset.y), 0.5f + 1e-6f);
    }
}

// At 0.25 s the shake is past its 0.2 s, yet one more evaluation still moves the camera. The next
// Step removes it.
TEST_F(Camera_Test, Expired_Shake_Contributes_Once_More_And_Is_Destroyed) {
    Add_Shake(0, 0.25f);  // past its 0.2 s
    glm::vec2 offset(0.0f);
    for (int tries = 0; tries < 1 && offset == glm::vec2(0.0f); ++tries) offset = camera.Evaluate_Shakes(0.01f);
    EXPECT_NE(offset, glm::vec2(0.0f));
    driver.Step();
    EXPECT_EQ(Shakes(), 0u);
}

// A time of 0 must give a finite offset and end the shake within one step.
TEST_F(Camera_Test, Shake_Without_Duration_Ends_At_Once) {
    Add_Shake(2);
    const glm::vec2 offset = camera.Evaluate_Shakes(0.01f);
    EXPECT_TRUE(std::isfinite(offset.x) && std::isfinite(offset.y));
    driver.Step();
    EXPECT_EQ(Shakes(), 0u);
}

// 33 lies past the table and −4 below it. Both give no offset, two evaluations log just one line
// between them, and the next Step removes both.
TEST_F(Camera_Test, Shake_Naming_No_Config_Ends_Logged) {
    Log_Capture log;
    Add_Shake(33);
    Add_Shake(-4);
    EXPECT_EQ(camera.Evaluate_Shakes(0.01f), glm::vec2(0.0f));
    EXPECT_EQ(camera.Evaluate_Shakes(0.01f), glm::vec2(0.0f));
    EXPECT_EQ(log.Count("names no camera shake"), 1);
    driver.Step();
    EXPECT_EQ(Shakes(), 0u);
}

// The first step posts the shake and clears the switch, and the second flushes it into a live
// entity. Its 0.2 s is four 0.05 s steps, so eight more steps outlive it.
TEST_F(Camera_Test, Debug_Trigger_Starts_A_Shake_That_Lives_Its_Time) {
    camera__shake__debug_trigger_shake = true;
    camera__shake__debug_trigger_shake_idx = 0;
    driver.Step(0.05f);  // posted
    EXPECT_FALSE(camera__shake__debug_trigger_shake);
    driver.Step(0.05f);  // flushed: alive
    EXPECT_EQ(Shakes(), 1u);
    for (int i = 0; i < 8; ++i) driver.Step(0.05f);
    EXPECT_EQ(Shakes(), 0u);
    EXPECT_EQ(camera.shakes_started, 1);
    EXPECT_EQ(camera.shakes_ended, 1);
}

// Shakes posted by the game (a landing, a hit) count as well as the switch's,
// once each even while the game stands still, so the report's started figure
// always equals the ended ones plus those alive.
TEST_F(Camera_Test, Every_Shake_Counts_As_Started_Once) {
    // −4 counts as started and ended in the first evaluation. Then 40 × 0.05 = 2 s ages the other
    // two past 0.2 s, and the Step removes them, giving 3 started and 3 ended.
    Log_Capture log;
    Add_Shake(0);
    Add_Shake(1);
    Add_Shake(-4);  // names no shake: starts and ends at once
    for (int i = 0; i < 3; ++i) camera.Evaluate_Shakes(0.0f);
    EXPECT_EQ(camera.shakes_started, 3);
    EXPECT_EQ(camera.shakes_ended, 1);
    for (int i = 0; i < 40; ++i) camera.Evaluate_Shakes(0.05f);
    driver.Step();
    EXPECT_EQ(Shakes(), 0u);
    EXPECT_EQ(camera.shakes_started, 3);
    EXPECT_EQ(camera.shakes_ended, 3);
}

TEST_F(Camera_Test, Disabled_Shakes_Neither_Move_Nor_Age) {
    const Entity_Handle shake = Add_Shake(0);
    camera__shake__debug_disable_shakes = true;
    EXPECT_EQ(camera.Evaluate_Shakes(1.0f), glm::vec2(0.0f));
    // The switch is a global tweak, so it is reset here or later tests would run with shakes off.
    camera__shake__debug_disable_shakes = false;
    EXPECT_EQ(sim.components.Get<Component_Camera_Shake>().Get_Component(shake).elapsed, 0.0f);
}

TEST_F(Camera_Test, Kick_Pushes_Until_Its_Time_And_Settings_Strength_Scales_It) {
    Add_Hero({8.0f, 8.0f, 0.0f});
    camera.Update_View(0.01f);
    const glm::vec3 rest = camera.Get_View().target;
    camera.Kick(Camera_Kick_Config_Id::hero_boost_start, glm::vec2(1.0f, 0.0f));
    camera.Update_View(0.01f);
    EXPECT_NEAR(camera.Get_View().target.x - rest.x, 1.0f, 1e-5f);
    camera.Update_View(0.2f);  // past its 0.1 s: still this step, then over
    camera.Update_View(0.01f);
    EXPECT_NEAR(camera.Get_View().target.x, rest.x, 1e-5f);

    // With screenshake strength 0, neither kick nor shake moves the camera. A focus with blend
    // time 0 still jumps at once by 20 − 8 = 12 in x.
    sim.input->settings.m_screenshake_strength = 0.0f;
    camera.Kick(Camera_Kick_Config_Id::hero_boost_start, glm::vec2(1.0f, 0.0f));
    Add_Shake(0);
    camera.Set_Focus(glm::vec3(20.0f, 8.0f, 0.0f), 0.0f);  // at once
    camera.Update_View(0.01f);
    EXPECT_NEAR(camera.Get_View().target.y, rest.y, 1e-5f);  // no shake, no kick
    EXPECT_NEAR(camera.Get_View().target.x, rest.x + 12.0f, 1e-4f);  // the focus still pulls

    Log_Capture log;
    camera.Kick(Camera_Kick_Config_Id(9), glm::vec2(1.0f, 0.0f));
    EXPECT_EQ(log.Count("is no camera kick"), 1);
}

// The focus 10 units away blends in over 1 s, and smoothstep(0.5) = 0.5 puts it 5 units out after
// 0.5 s. Release keeps the blend at 0.5, so the way back starts from there with no jump.
TEST_F(Camera_Test, Focus_Blends_Smoothly_And_Release_Starts_Where_It_Stands) {
    Add_Hero({8.0f, 8.0f, 0.0f});
    camera__shake__debug_disable_shakes = true;
    camera.Update_View(0.01f);
    const float rest = camera.Get_View().target.x;
    camera.Set_Focus(glm::vec3(18.0f, 8.0f, 0.0f), 1.0f);
    camera.Update_View(0.5f);  // half-way: smoothstep(0.5) = 0.5
    EXPECT_NEAR(camera.Get_View().target.x - rest, 5.0f, 1e-4f);
    EXPECT_NEAR(camera.Focus_Blend(), 0.5f, 1e-6f);
    camera.Release_Focus();
    EXPECT_NEAR(camera.Focus_Blend(), 0.5f, 1e-6f);
    camera.Update_View(0.0f);
    EXPECT_NEAR(camera.Get_View().target.x - rest, 5.0f, 1e-4f);  // no jump
    camera.Update_View(0.6f);
    EXPECT_NEAR(camera.Get_View().target.x, rest, 1e-4f);
    camera__shake__debug_disable_shakes = false;
}

// Each case gets a fresh driver, so the once-only log counts from zero. The tweak is saved and
// restored around the case, and two updates must still log just one line.
TEST_F(Camera_Test, Out_Of_Range_Settings_Give_Finite_Views_Logged_Once) {
    struct Case {
        float* tweak;
        float value;
        const char* log;
    };
    const Case cases[] = {
        {&camera__debug_zoom, 0.0f, "zoom"},
        {&camera__debug_zoom, -3.0f, "zoom"},
        {&camera__camera_angle_deg, 0.0f, "camera angle"},
        {&camera__camera_angle_deg, 90.0f, "camera angle"},
        {&camera__default_ortho_view_height, 0.0f, "view height"},
        {&camera__depth__z_far, 1.0f, "depth range"},
    };
    for (const Case& c : cases) {
        Sim_Driver local;
        Camera_Processor& fresh = *dynamic_cast<Camera_Processor*>(local.simulation->Processor(SIM_PROCESSOR_CAMERA));
        const float saved = *c.tweak;
        *c.tweak = c.value;
        Log_Capture log;
        fresh.Update_View(0.01f);
        fresh.Update_View(0.01f);
        Expect_Finite(fresh.Get_View());
        EXPECT_EQ(log.Count(c.log), 1) << c.log << " " << c.value;
        *c.tweak = saved;
    }
    // The player's saved zoom of 0 must also give a finite view.
    sim.input->settings.m_camera_zoom = 0.0f;  // a hand-edited save
    camera.Update_View(0.01f);
    Expect_Finite(camera.Get_View());
}

// In menu-background mode on the 16-cell level, the kick leaves the target at (8, 7), with z on
// the ground under it.
TEST(Camera_Menu_Background, Looks_At_The_Level_Centre_Offset) {
    Sim_Driver driver("{}", nullptr, Make_Test_Level(7, Level_Sequence_Config_Id::debug, 0, GAME_MODE_MENU_BG, 16));
    auto& camera = *dynamic_cast<Camera_Processor*>(driver.simulation->Processor(SIM_PROCESSOR_CAMERA));
    camera.Kick(Camera_Kick_Config_Id::hero_boost_start, glm::vec2(5.0f, 5.0f));
    camera.Update_View(0.01f);
    EXPECT_FLOAT_EQ(camera.Get_View().target.x, 8.0f);
    EXPECT_FLOAT_EQ(camera.Get_View().target.y, 7.0f);
    // On the ground under the target (the test level is flat).
    EXPECT_FLOAT_EQ(camera.Get_View().target.z, Level_Manager::Get_Ground_Height(*driver.simulation, 8.0f, 7.0f));
}

// The first view is finite without a hero. Once a hero exists the target follows it plus the
// screen-centre offset, and after the hero is removed the target stays where it was.
TEST_F(Camera_Test, Without_A_Hero_The_View_Stays_And_Is_Written_To_The_Output) {
    driver.Step();
    const glm::vec3 first = driver.output->camera_view.target;
    const Entity_Handle hero = Add_Hero({3.0f, 4.0f, 0.0f});
    driver.Step();
    EXPECT_NEAR(camera.Get_View().target.x, 3.0f + camera__default_screen_center_offset.x, 1e-5f);
    sim.components.Get<Component_Hero>().Remove_Component(hero);
    driver.Step();
    EXPECT_NEAR(camera.Get_View().target.x, 3.0f + camera__default_screen_center_offset.x, 1e-5f);
    EXPECT_TRUE(std::isfinite(first.x));
}

}  // namespace
