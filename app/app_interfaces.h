#pragma once
// What one window pass hands to the game: the game's own interface, the engine
// objects it may reach, and the description the pass was started with.
#include "engine/graphics/engine_settings.h"
#include "engine/core/string_fixed.h"

#include <cstdint>
#include <memory>

struct GLFWwindow;
class Graphics;
class Imgui_Backend;
class Online_Platform;
class Pointer_Tracker;
struct Gamepad_State;
struct Keyboard_State;
struct Mouse_State;
struct Window_Context;

enum App_Message : int32_t { APP_MESSAGE_FOCUS_GAINED = 0, APP_MESSAGE_FOCUS_LOST = 1 };
// EXIT_REQUEST_ERROR ends the process with the game's exit message shown as an
// error (standard error and the log) and exit code 1.
enum Exit_Request : int32_t {
    EXIT_REQUEST_NONE = 0,
    EXIT_REQUEST_RESTART = 1,
    EXIT_REQUEST_QUIT = 2,
    EXIT_REQUEST_ERROR = 3,
};

class Game_Application {
public:
    virtual ~Game_Application() = default;
    virtual void Update(float dt) = 0;
    virtual void Render() = 0;
    virtual int32_t Get_Exit_Request() const = 0;
    // What went wrong, for EXIT_REQUEST_ERROR.
    virtual const char* Get_Exit_Message() const { return ""; }
    virtual void On_App_Message(int32_t message) { (void)message; }
};

// Every object is owned by the window pass; `imgui` and `graphics` may be null.
struct App_Interfaces {
    Game_Application* game = nullptr;
    Window_Context* window = nullptr;
    Graphics* graphics = nullptr;
    Imgui_Backend* imgui = nullptr;
    Online_Platform* online_platform = nullptr;
    Pointer_Tracker* pointer_tracker = nullptr;
    Gamepad_State* gamepads = nullptr;
    Keyboard_State* keyboard = nullptr;
    Mouse_State* mouse = nullptr;
};

using Game_Factory = std::unique_ptr<Game_Application> (*)(App_Interfaces* app);

struct App_Description {
    const char* title = "Hollowmere 1.0.10 (master)";
    Display_Params display;
    // False: the game draws its own cursor and the system one is hidden; a
    // full-screen window keeps the pointer on itself.
    bool keep_system_cursor = false;
    const char* version = "1.0.10";
    bool use_online_platform = true;
    uint64_t platform_game_id = 0x000B0E1Du;  // the local platform service's id of this game
};

// The description as the pass received it, plus the pass's objects and window.
// Attached to the window, so every window callback finds the engine through it.
struct Window_Context {
    App_Description description;
    App_Interfaces* app = nullptr;
    GLFWwindow* window = nullptr;
    // Display settings the window events changed and that wait to be written
    // (window_events.h); times in seconds of the window library's clock.
    bool display_save_pending = false;
    double display_changed_at = 0.0;
    double display_saved_at = -1.0e9;
};

enum Game_Main_Code : int32_t { GAME_MAIN_OK = 0, GAME_MAIN_ERROR = 1, GAME_MAIN_RESTART = 100 };

struct Game_Main_Result {
    String_Fixed<256> message;
    int32_t code = GAME_MAIN_OK;
};
