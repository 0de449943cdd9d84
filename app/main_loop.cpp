#include "app/main_loop.h"

#include "app/test_hooks.h"
#include "app/window_events.h"

#include "engine/graphics/graphics.h"

#include "engine/core/clock.h"
#include "engine/core/frame_stats.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/pointer_tracker.h"
#include "engine/platform/platform_service.h"
#include "game/meta/online_platform.h"
#include "tools/imgui_backend.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>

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

int32_t Run_Main_Loop(App_Interfaces& app, GLFWwindow* window) {
    Timer timer;
    Target_Rate_State rate;
    int32_t request = EXIT_REQUEST_NONE;
    while (request == EXIT_REQUEST_NONE) {
        const float step = Test_Hook_Frame_Step(Target_Rate_Update(rate, timer.Delta()));
        request = Engine_Frame(app, *app.game, step);
        glfwPollEvents();
        if (app.window) Window_Settings_Update(*app.window, glfwGetTime());
        Platform_Service_Run_Callbacks();
        if (glfwWindowShouldClose(window)) request = EXIT_REQUEST_QUIT;
    }
    return request;
}
