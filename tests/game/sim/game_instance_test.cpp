/*
 * Tests for Game_Instance driving a Game_Simulation through Step, Render, pausing, quitting and
 * destruction, using a test host, a counting render manager and stub devices. Step returns the
 * buffer the previous step simulated, so the first call returns null and the two output buffers
 * alternate after that. Other tests follow device state into Simulation_Input: dt scaling, the
 * mouse in view coordinates, and input hidden for a menu background or for dev-tool focus. They
 * also check that pausing or destroying waits for the running step and that a skipped frame keeps
 * its outcome. Two test doubles are swapped in through the factories, one to slow a step down and
 * one to write a tip.
 */
#include "game/sim/game_instance.h"

#include "engine/core/input.h"
#include "engine/reflection/tweaks_engine.h"
#include "game/tweaks/tweaks_simulation.h"
#include "engine/tasks/task_manager.h"
#include "game/sim/frame_output.h"
#include "game/sim/game_simulation.h"
#include "game/sim/simulation_input.h"
#include "sim_test_support.h"
#include "support/log_capture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

// The last of a step's tasks to finish, when it is this slow.
std::atomic<int> slow_tasks_finished{0};
// Replaces the ribbon task. It waits for the render-prepare task, sleeps 30 ms, then writes the
// output and bumps slow_tasks_finished, so a test can tell whether its caller waited for the step
// to end.
class Slow_Ribbons final : public Game_Task {
public:
    explicit Slow_Ribbons(Game_Simulation* owner_) : Game_Task("Ribbon_Processor"), owner(owner_) {}
    void Execute() override {
        owner->Wait(this, SIM_TASK_RENDER_PREPARE);
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        owner->output->step_dt = 1.0f;  // touches the output at the very end
        ++slow_tasks_finished;
    }
    Game_Simulation* owner;
};
// Factory of the form factories.tasks takes, so a test can put it into the SIM_TASK_RIBBON slot.
std::shared_ptr<Game_Task> Make_Slow_Ribbons(Game_Simulation& simulation) {
    return std::make_shared<Slow_Ribbons>(&simulation);
}

// Writes a tip outcome in the step chosen by the test (counted from 1).
int tip_step = -1;
// Counts its own Process calls and writes a tip outcome with parameter 2 only on the call numbered
// tip_step; the default of −1 never matches.
class Tip_Writer final : public Game_Processor {
public:
    using Game_Processor::Game_Processor;
    void Process(Game_Task*) override {
        if (++steps == tip_step) owner->output->outcome = Simulation_Outcome{OUTCOME_BUTTON_TIP, {}, 2};
    }
    int steps = 0;
};
std::unique_ptr<Game_Processor> Make_Tip_Writer(Game_Simulation& simulation) {
    return std::make_unique<Tip_Writer>(&simulation);
}

struct Game_Instance_Test : testing::Test {
    Test_Game_Host host;
    // A debug level sequence of two levels, where only the first allows multiple sprite batches;
    // tests read that flag back from the renderer.
    Test_Tweak_DB tweaks{R"({"Level_Sequence_Config": {"debug": {"levels": [
        {"allow_multiple_sprite_batches": true}, {}]}}})"};
    Keyboard_State keyboard;
    Mouse_State mouse;
    Gamepad_State gamepads;
    Simulation_Factories factories = Default_Simulation_Factories();
    Game_Services services;
    std::unique_ptr<Game_Instance> instance;

    Game_Instance_Test() {
        host.resources.tweak_db = tweaks.db.get();
        services.host = &host;
        services.keyboard = &keyboard;
        services.mouse = &mouse;
        services.gamepads = &gamepads;
        services.factories = &factories;
        // Render managers come from Make_Counting_Render_Manager and are reached afterwards
        // through Counting_Render_Manager::last_made.
        services.make_render_manager = &Make_Counting_Render_Manager;
        // Device states get fixed non-default values so tests can see whether they reached the
        // simulation: key 1 down as 0x10, one typed 'h', the mouse at 1280, 720 with button 0
        // down, and pad [0][3] connected.
        keyboard.down[1] = 0x10;
        keyboard.typed_characters[0] = 'h';
        keyboard.typed_count = 1;
        mouse.x = 1280.0f;
        mouse.y = 720.0f;
        mouse.buttons[0].down = true;
        gamepads.pads[0][3].connected = true;
    }
    void Start(int32_t mode = GAME_MODE_BASIC, int32_t level_index = 0) {
        // Tests change the host, factories or tweaks before calling Start; calling it again
        // replaces the earlier instance.
        instance = Game_Instance::Create(services, Make_Test_Level(11, Level_Sequence_Config_Id::debug, level_index, mode));
    }
    const Simulation_Input& Input() const { return *instance->Get_Simulation()->input; }
    Counting_Render_Manager& Renderer() const { return *Counting_Render_Manager::last_made; }
};

TEST_F(Game_Instance_Test, TheFirstStepReturnsNothingAndTheSecondTheBufferItSimulated) {
    Start();
    const Simulator_Frame_Output* simulating = instance->Get_Simulation()->output;
    // The first Step starts step 1 but has no finished buffer to return yet.
    EXPECT_EQ(instance->Step(1 / 60.0f), nullptr);
    simulating = instance->Get_Simulation()->output;
    const Simulator_Frame_Output* second = instance->Step(1 / 60.0f);
    // The second Step returns the buffer step 1 wrote, read from the simulation before the call.
    EXPECT_EQ(second, simulating);
    const Simulator_Frame_Output* third = instance->Step(1 / 60.0f);
    EXPECT_NE(third, second);
    EXPECT_EQ(instance->Step(1 / 60.0f), second);  // the two buffers alternate
    EXPECT_EQ(Renderer().drawn, second);
    // Three begins for the three non-null returns; the first step drew nothing.
    EXPECT_EQ(Renderer().begin_count, 3);
}

TEST_F(Game_Instance_Test, EachStepRunsInTheQuietWindowBetweenTwoLaunches) {
    Start();
    int checked = 0;
    // Each time the host's resource hook runs, every task slot must already be done, and the hook
    // must run once per step.
    host.on_update_resources = [&] {
        const Game_Simulation& simulation = *instance->Get_Simulation();
        for (int32_t slot = 0; slot < SIM_TASK_SLOT_COUNT; ++slot)
            EXPECT_TRUE(simulation.task_manager->Is_Done(simulation.Task(Sim_Task_Slot(slot)))) << slot;
        ++checked;
    };
    for (int i = 0; i < 3; ++i) instance->Step(1 / 60.0f);
    EXPECT_EQ(checked, 3);
    EXPECT_EQ(host.profile_captures, 3);
    EXPECT_TRUE(host.in_game);
    // The instance records the debug sequence in the global debug__last_level_seq.
    EXPECT_EQ(debug__last_level_seq, int32_t(Level_Sequence_Config_Id::debug));
    EXPECT_TRUE(Renderer().allow_multiple_sprite_batches);
    host.on_update_resources = nullptr;
}

TEST_F(Game_Instance_Test, APlayedLevelHearsTheDevicesInViewCoordinates) {
    const float factor = game__stepping__delta_t_factor;
    // The global factor is saved and restored at the end. dt becomes 0.1 × 0.5 = 0.05; the 0.75
    // game speed is passed on separately and does not scale it.
    game__stepping__delta_t_factor = 0.5f;
    host.settings.m_game_speed = 0.75f;
    host.ages[1] = 2.5f;
    Start();
    instance->Step(0.1f);
    const Simulation_Input& input = Input();
    EXPECT_FLOAT_EQ(input.dt, 0.05f);
    EXPECT_FLOAT_EQ(input.settings.m_game_speed, 0.75f);
    EXPECT_EQ(input.keys_down[1], 0x10u);
    ASSERT_EQ(input.typed_count, 1);
    EXPECT_EQ(input.typed_characters[0], 'h');
    EXPECT_TRUE(input.gamepads.pads[0][3].connected);
    EXPECT_TRUE(input.mouse.buttons[0].down);
    EXPECT_FLOAT_EQ(input.mouse.x, 1280.0f / 720.0f);  // the bottom-right corner
    // Window y 720 maps to view y 1, the bottom edge.
    EXPECT_FLOAT_EQ(input.mouse.y, 1.0f);
    EXPECT_FLOAT_EQ(input.input_ages[1], 2.5f);
    EXPECT_TRUE(input.active);
    game__stepping__delta_t_factor = factor;
}

// (That a menu background plays no sound is Simulation_Audio_Test's to show: these
// instances have no audio manager.)
TEST_F(Game_Instance_Test, AMenuBackgroundGetsTheFlagsAndTheQuitButNoDevices) {
    // With the app inactive and a menu background, the step still gets dt (0.1 × factor) and the
    // quit flag, but key, text, pad and mouse states are empty and input ages read 9999.
    host.app_active = false;
    Start(GAME_MODE_MENU_BG);
    instance->Request_Quit();
    instance->Step(0.1f);
    const Simulation_Input& input = Input();
    EXPECT_FLOAT_EQ(input.dt, 0.1f * game__stepping__delta_t_factor);
    EXPECT_FALSE(input.active);
    EXPECT_TRUE(input.quit_requested);
    EXPECT_EQ(input.keys_down[1], 0u);
    EXPECT_EQ(input.typed_count, 0);
    EXPECT_FALSE(input.gamepads.pads[0][3].connected);
    EXPECT_FALSE(input.mouse.buttons[0].down);
    EXPECT_FLOAT_EQ(input.input_ages[0], 9999.0f);
}

TEST_F(Game_Instance_Test, TheToolsHoldingTheKeyboardHideKeysButNotTheMouse) {
    // With these focus flags keys and typed text are hidden while mouse buttons pass through; the
    // next setting at 533 hides the buttons and lets the keys through again.
    host.tools = Dev_Tools_Focus{true, true, false};
    Start();
    instance->Step(0.1f);
    EXPECT_EQ(Input().keys_down[1], 0u);
    EXPECT_EQ(Input().typed_count, 0);
    EXPECT_TRUE(Input().mouse.buttons[0].down);
    host.tools = Dev_Tools_Focus{true, false, true};
    instance->Step(0.1f);
    EXPECT_EQ(Input().keys_down[1], 0x10u);
    EXPECT_FALSE(Input().mouse.buttons[0].down);
    EXPECT_FLOAT_EQ(Input().mouse.y, 1.0f);  // positions stay
}

TEST_F(Game_Instance_Test, AQuitRequestReachesEveryLaterStep) {
    Start();
    instance->Step(0.1f);
    EXPECT_FALSE(Input().quit_requested);
    // A quit requested after step 1 shows in each of the three later steps; no single step
    // consumes it.
    instance->Request_Quit();
    for (int i = 0; i < 3; ++i) {
        instance->Step(0.1f);
        EXPECT_TRUE(Input().quit_requested);
    }
}

TEST_F(Game_Instance_Test, PausedFramesDrawTheLastPictureAgain) {
    Start();
    instance->Step(0.1f);
    // The second Step returns step 1's buffer, which is what the paused renders keep drawing.
    const Simulator_Frame_Output* shown = instance->Step(0.1f);
    instance->Render();
    instance->Set_Paused(true);
    // Pausing twice clears the profile only once, so a repeated pause changes nothing.
    instance->Set_Paused(true);
    EXPECT_EQ(host.profile_clears, 1);
    EXPECT_FALSE(host.in_game);
    const int begun = Renderer().begin_count;
    // Each paused Render begins a frame and runs a pass again, drawing the same buffer each time.
    for (int i = 0; i < 3; ++i) instance->Render();
    EXPECT_EQ(Renderer().begin_count, begun + 3);
    EXPECT_EQ(Renderer().drawn, shown);
    EXPECT_EQ(Renderer().pass_runs, begun + 3);
    instance->Set_Paused(false);
    EXPECT_TRUE(host.in_game);
}

TEST_F(Game_Instance_Test, PausedBeforeAnyBufferCameBackDrawsNothing) {
    Start();
    // Paused before any buffer was returned, neither Render nor a further Step draws anything.
    instance->Set_Paused(true);
    instance->Render();
    instance->Step(0.1f);  // an owner that steps anyway gets nothing to show yet
    instance->Render();
    EXPECT_EQ(Renderer().begin_count, 0);
    EXPECT_EQ(Renderer().pass_runs, 0);
}

TEST_F(Game_Instance_Test, PausingWaitsForTheRunningStepFirst) {
    // Swaps in the slow ribbon task so the step is still running when Set_Paused is called; the
    // counter rises only if Set_Paused waited for it.
    factories.tasks[SIM_TASK_RIBBON] = &Make_Slow_Ribbons;
    Start();
    const int before = slow_tasks_finished;
    instance->Step(0.1f);
    instance->Set_Paused(true);  // resource updates may run outside the instance from here
    EXPECT_EQ(slow_tasks_finished, before + 1);
}

TEST_F(Game_Instance_Test, DestroyingMidStepFinishesTheStepFirst) {
    factories.tasks[SIM_TASK_RIBBON] = &Make_Slow_Ribbons;
    Start();
    const int before = slow_tasks_finished;
    instance->Step(0.1f);
    // Destroying the instance must let the slow task finish and take the host out of the game.
    instance.reset();
    EXPECT_EQ(slow_tasks_finished, before + 1);
    EXPECT_FALSE(host.in_game);
}

TEST_F(Game_Instance_Test, ASkippedFrameDrawsNothingAndKeepsItsTip) {
    // The tip writer sits in the gameplay-indicators slot and writes its tip in step 2.
    factories.processors[SIM_PROCESSOR_GAMEPLAY_INDICATORS] = &Make_Tip_Writer;
    tip_step = 2;
    Start();
    instance->Step(0.1f);
    instance->Step(0.1f);  // returns step 1; step 2 (the tip) runs
    const int begun = Renderer().begin_count;
    // The render for the next returned frame is skipped: that Step returns null and begin_count
    // stays the same, yet step 2's tip is not lost.
    instance->Skip_Next_Render();
    EXPECT_EQ(instance->Step(0.1f), nullptr);  // step 2's frame, skipped
    EXPECT_EQ(Renderer().begin_count, begun);
    const Simulator_Frame_Output* next = instance->Step(0.1f);
    ASSERT_NE(next, nullptr);
    // The tip shows up in the next returned buffer, still with parameter 2.
    EXPECT_EQ(next->outcome.code, OUTCOME_BUTTON_TIP);
    EXPECT_EQ(next->outcome.parameter, 2);
    EXPECT_EQ(instance->Step(0.1f)->outcome.code, OUTCOME_NONE);  // shown once
    tip_step = -1;
}

TEST_F(Game_Instance_Test, MissingConfigurationOrLevelIsLoggedAndDrawsWithOneBatch) {
    const struct {
        const char* what;
        bool database;
        int32_t level_index;
        const char* line;
    } cases[] = {
        {"no database", false, 0, "no configuration database"},
        {"a level past its sequence", true, 5, "is not in its sequence"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A missing database and level index 5 in a two-level sequence each log a line and fall
        // back to a single sprite batch. Three steps and a reset then show the instance still runs
        // and shuts down.
        host.resources.tweak_db = c.database ? tweaks.db.get() : nullptr;
        Log_Capture log;
        Start(GAME_MODE_BASIC, c.level_index);
        EXPECT_TRUE(log.Contains(c.line));
        EXPECT_FALSE(Renderer().allow_multiple_sprite_batches);
        for (int i = 0; i < 3; ++i) instance->Step(0.1f);
        instance.reset();
    }
}

// Window_To_View maps pixels so that view y runs from −1 at the top to 1 at the bottom and x is
// scaled by aspect: (0, 0) gives (−1280/720, −1) and the centre gives (0, 0). A zero height, or a
// zero width and height, gives (0, 0).
TEST(Window_To_View, CornersAndAWindowWithoutArea) {
    const struct {
        float x, y, w, h, view_x, view_y;
    } cases[] = {
        {0.0f, 0.0f, 1280.0f, 720.0f, -1280.0f / 720.0f, -1.0f},
        {1280.0f, 720.0f, 1280.0f, 720.0f, 1280.0f / 720.0f, 1.0f},
        {640.0f, 360.0f, 1280.0f, 720.0f, 0.0f, 0.0f},
        {10.0f, 10.0f, 1280.0f, 0.0f, 0.0f, 0.0f},
        {10.0f, 10.0f, 0.0f, 0.0f, 0.0f, 0.0f},
    };
    for (const auto& c : cases) {
        const glm::vec2 view = Window_To_View(c.x, c.y, c.w, c.h);
        EXPECT_FLOAT_EQ(view.x, c.view_x);
        EXPECT_FLOAT_EQ(view.y, c.view_y);
    }
}

}  // namespace
