#include "app/main_loop.h"

#include "app/test_hooks.h"
#include "app/window_events.h"
#include "app/window_placement.h"

#include "engine/graphics/graphics.h"

#include "engine/core/clock.h"
#include "engine/core/frame_stats.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/pointer_tracker.h"
#include "engine/platform/platform_service.h"
#include "engine/platform/quit_signals.h"
#include "game/meta/online_platform.h"
#include "tools/imgui_backend.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>

#include <chrono>
#include <thread>

namespace {

const float MIN_FRAME_TIME = 1.0f / 300.0f;
const float MAX_FRAME_TIME = 0.05f;
const float SMOOTHING = 0.1f;
const float MISMATCH_LIMIT = 0.5f;  // seconds of disagreement before the target follows

// Without the graphics layer (some tests) the frame clears and presents itself.
void Clear_Frame(const App_Interfaces& app) {
    if (app.graphics) {
        app.graphics->Begin_Frame();
        return;
    }
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
}

void Present_Frame(const App_Interfaces& app) {
    if (app.graphics) app.graphics->Swap();
    else if (app.window && app.window->window) glfwSwapBuffers(app.window->window);
}

// A full-screen window keeps the pointer on itself, as a captured pointer would
// stay, so a click cannot land on another monitor (which would send the game to
// the task bar).
void Keep_Pointer_On_Window(const Window_Context& context) {
    const App_Description& description = context.description;
    if (!context.window || description.display.windowed_mode || description.keep_system_cursor) return;
    if (!glfwGetWindowAttrib(context.window, GLFW_FOCUSED)) return;
    double x = 0.0, y = 0.0;
    int width = 0, height = 0;
    glfwGetCursorPos(context.window, &x, &y);
    glfwGetWindowSize(context.window, &width, &height);
    if (Pull_Pointer_Onto_Window(x, y, width, height)) glfwSetCursorPos(context.window, x, y);
}

}  // namespace

float Target_Rate_Update(Target_Rate_State& state, double frame_time) {
    float clamped = float(frame_time);
    if (clamped < MIN_FRAME_TIME) clamped = MIN_FRAME_TIME;
    if (clamped > MAX_FRAME_TIME) clamped = MAX_FRAME_TIME;
    state.smoothed_frame_time += (clamped - state.smoothed_frame_time) * SMOOTHING;
    const int32_t rate = int32_t(1.0f / state.smoothed_frame_time + 0.5f);
    if (rate == state.target_rate) {
        state.mismatch_time = 0.0f;
    } else {
        // A new target must disagree for another half second before it moves again:
        // a frame time that wanders would otherwise move (and log) it every frame.
        state.mismatch_time += clamped;
        if (state.mismatch_time > MISMATCH_LIMIT) {
            Log_Message("Changed target refresh rate from %d to %d", int(state.target_rate), int(rate));
            state.target_rate = rate;
            state.mismatch_time = 0.0f;
        }
    }
    return 1.0f / float(state.target_rate);
}

int32_t Engine_Frame(App_Interfaces& app, Game_Application& game, float dt) {
    Frame_Stamp(FRAME_PHASE_START);
    const bool draw = !Test_Hook_Skip_Draw();
    if (app.online_platform) app.online_platform->Update(dt);
    Test_Hook_Frame_Start(app);
    if (app.keyboard) app.keyboard->Begin_Frame();
    if (app.mouse) app.mouse->Begin_Frame();
    if (app.gamepads) app.gamepads->Poll();
    Test_Hook_Input_Polled(app);
    if (app.pointer_tracker) app.pointer_tracker->Begin_Frame(dt);
    if (app.imgui) app.imgui->New_Frame(dt);
    Frame_Stamp(FRAME_PHASE_INPUT_DONE);
    game.Update(dt);
    Frame_Stamp(FRAME_PHASE_UPDATE_DONE);
    if (draw) Clear_Frame(app);
    Frame_Stamp(FRAME_PHASE_CLEAR_DONE);
    if (draw) game.Render();
    Frame_Stamp(FRAME_PHASE_RENDER_DONE);
    if (app.imgui) app.imgui->Render();  // the tools' frame ends either way
    Frame_Stamp(FRAME_PHASE_DEV_GUI_DONE);
    Test_Hook_Frame_Costs();
    if (draw) Test_Hook_Frame_Drawn(app);
    if (draw) Present_Frame(app);
    Frame_Stamp(FRAME_PHASE_SWAP_DONE);
    if (app.pointer_tracker) app.pointer_tracker->End_Frame(dt);
    if (app.keyboard) app.keyboard->End_Frame();
    Update_Frame_Rate();
    return game.Get_Exit_Request();
}

double Frame_Pacer_Wait(Frame_Pacer& pacer, double now) {
    if (!(pacer.period > 0.0)) return 0.0;
    if (pacer.deadline < 0.0) pacer.deadline = now;
    const double wait = pacer.deadline - now;
    if (wait <= 0.0) {
        pacer.deadline = now + pacer.period;
        return 0.0;
    }
    pacer.deadline += pacer.period;
    return wait;
}

int32_t Run_Main_Loop(App_Interfaces& app, GLFWwindow* window, double pace_rate) {
    Timer timer;
    Target_Rate_State rate;
    Frame_Pacer pacer;
    int32_t request = EXIT_REQUEST_NONE;
    while (request == EXIT_REQUEST_NONE) {
        const double rate_now = Test_Hook_Pace_Rate(pace_rate);
        pacer.period = rate_now > 0.0 ? 1.0 / rate_now : 0.0;
        const float step = Test_Hook_Frame_Step(Target_Rate_Update(rate, timer.Delta()));
        request = Engine_Frame(app, *app.game, step);
        // Before the events are read, so what arrives meanwhile reaches the next frame.
        const double wait = Frame_Pacer_Wait(pacer, Clock_Now_Seconds());
        if (wait > 0.0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
        glfwPollEvents();
        if (app.window) {
            Window_Settings_Update(*app.window, glfwGetTime());
            Keep_Pointer_On_Window(*app.window);
        }
        Platform_Service_Run_Callbacks();
        if (glfwWindowShouldClose(window)) request = EXIT_REQUEST_QUIT;
        // The desktop closing the game quits as the quit button does, also in
        // place of a restart; any other ending (an error) stands.
        if (request == EXIT_REQUEST_NONE || request == EXIT_REQUEST_RESTART) {
            if (const int signal_number = Quit_Signal_Received()) {
                Log_Message("Run_Main_Loop: signal %d (%s) received; the game quits.", signal_number,
                            Quit_Signal_Name(signal_number));
                request = EXIT_REQUEST_QUIT;
            }
        }
    }
    return request;
}
