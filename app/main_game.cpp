/*
 * Runs the game as the application's Game_Application. The constructor maps pointer positions to
 * view space and creates the game context with its screen stack, which starts at the boot screen.
 * Each frame updates audio, resources outside play, the dev tools and then the screen stack, and
 * Render draws the stack. Exit, restart and error requests live in file-level flags that outlive
 * one pass. Get_Exit_Request reports them with the error first, and Reset_Process_Flags returns
 * all of them to their start values.
 */
#include "app/main_game.h"

#include "app/boot_screen.h"
#include "app/main_game_context.h"
#include "app/screen_stack.h"
#include "app/test_hooks.h"
#include "engine/audio/audio_manager.h"
#include "engine/audio/music_player.h"
#include "engine/core/log.h"
#include "engine/core/pointer_tracker.h"
#include "engine/core/string_fixed.h"
#include "engine/graphics/graphics.h"
#include "engine/reflection/tweaks_engine.h"
#include "engine/resources/resource_bundle.h"
#include "engine/resources/resource_manager.h"
#include "game/schema/tweak_db.h"
#include "tools/dev_tools_window.h"

#include <cstdlib>

namespace {

// Process-wide, main thread only.
Main_Game* the_game = nullptr;
// Set by Request_Restart and kept into the next pass, whose boot screen receives it.
bool restarted = false;
bool restart_request = false;
bool quit_request = false;
String_Fixed<256> error_message;  // set: the game ends with this error
bool in_game = false;
bool app_active = true;

}  // namespace

glm::vec2 Map_Window_To_View(glm::vec2 position, glm::vec2 resolution) {
    // A zero or negative size gives the origin instead of dividing by zero.
    if (resolution.x <= 0.0f || resolution.y <= 0.0f) return glm::vec2(0.0f);
    const float aspect = resolution.x / resolution.y;
    // x maps to [-aspect, aspect] and y to [-1, 1]: at 1920x1080 (aspect about 1.78), pixel (960,
    // 540) maps to (0, 0) and (0, 0) maps to (-1.78, -1).
    return glm::vec2(position.x / resolution.x * 2.0f * aspect - aspect, position.y / resolution.y * 2.0f - 1.0f);
}

Main_Game::Main_Game(App_Interfaces* app) {
    the_game = this;
    Graphics* graphics = app ? app->graphics : nullptr;
    if (graphics) graphics->Set_Clear(true, glm::vec4(0.0f, 0.0f, 0.0f, 0.0f));
    if (app && app->pointer_tracker) {
        // The graphics pointer is captured by value; without graphics, positions pass through
        // unchanged.
        app->pointer_tracker->Set_Mapping([graphics](glm::vec2 position) {
            return graphics ? Map_Window_To_View(position, graphics->Get_Resolution()) : position;
        });
    }
    // The context's seed comes from rand().
    context = std::make_unique<Main_Game_Context>(app, uint32_t(rand()));
    context->screen_stack = std::make_unique<Screen_Stack>(context.get());
    context->screen_stack->Push(Create_Boot_Screen(restarted));
}

Main_Game::~Main_Game() {
    context.reset();
    the_game = nullptr;
}

void Main_Game::Update(float dt) {
    Test_Hook_Count_Frame();
    if (context->audio_manager) {
        context->audio_manager->Update(dt);
        // The music player is only updated when an audio manager is present.
        context->music_player->Update(dt);
    }
    if (!in_game) Update_Resources();
    // The tools draw first: their edits then land between two simulation steps,
    // never while a step's tasks read the values (or an array they resize).
    if (context->dev_tools) context->dev_tools->Update(context->Get_Tweak_DB());
    context->screen_stack->Update(dt);
}

void Main_Game::Render() {
    context->screen_stack->Render();
    const glm::vec2 resolution =
        context->app && context->app->graphics ? context->app->graphics->Get_Resolution() : glm::vec2(0.0f);
    Test_Hook_After_Render(int32_t(resolution.x), int32_t(resolution.y));
}

int32_t Main_Game::Get_Exit_Request() const {
    if (!error_message.Empty()) return EXIT_REQUEST_ERROR;
    if (quit_request) return EXIT_REQUEST_QUIT;
    if (restart_request) {
        // The restart request clears itself when read, while quit and error stay set.
        restart_request = false;
        return EXIT_REQUEST_RESTART;
    }
    return EXIT_REQUEST_NONE;
}

void Main_Game::On_App_Message(int32_t message) {
    Log_Message("Main_Game::On_App_Message: %d", int(message));
    // In developer mode, focus messages are ignored and app_active keeps its value.
    if (context->developer_mode) return;  // the game runs on in the background
    if (message == APP_MESSAGE_FOCUS_GAINED) app_active = true;
    else if (message == APP_MESSAGE_FOCUS_LOST) app_active = false;
}

Main_Game* Main_Game::Get() { return the_game; }

void Main_Game::Request_Restart() {
    restarted = true;
    restart_request = true;
}

void Main_Game::Request_Quit() { quit_request = true; }

void Main_Game::Request_Exit_With_Error(const char* message) {
    // A null or empty message is replaced by a general one, so the error check in Get_Exit_Request
    // still sees it.
    error_message.Assign(message && message[0] ? message : "The game cannot go on.");
}

const char* Main_Game::Get_Exit_Message() const { return error_message.C_Str(); }

void Main_Game::Set_In_Game(bool value) { in_game = value; }
bool Main_Game::Is_In_Game() { return in_game; }
bool Main_Game::Is_App_Active() { return app_active; }
bool Main_Game::Was_Restarted() { return restarted; }

void Main_Game::Update_Resources() {
    // Goes through the_game, so it does nothing when no game exists.
    if (the_game && the_game->context->resource_manager) the_game->context->resource_manager->Update();
}

void Main_Game::Reset_Process_Flags() {
    restarted = false;
    restart_request = false;
    quit_request = false;
    error_message.Clear();
    in_game = false;
    app_active = true;
}

std::unique_ptr<Game_Application> Create_Main_Game(App_Interfaces* app) { return std::make_unique<Main_Game>(app); }

bool Touch_Controls_Enabled() { return debug__touch_controls_enabled; }
