/*
 * Runs one window pass of the program. It brings up the platform service and GLFW, opens a window
 * from the stored display settings (mending them or falling back to the defaults), checks the
 * OpenGL context, builds the input, graphics and imgui objects, creates the game through the
 * factory and runs the main loop. Scope_Guards and Pass_Objects are declared so that teardown runs
 * in reverse: the pass objects, then the window, then GLFW, then the platform service. Window
 * callbacks reach the pass through the window's user pointer, which points at its Window_Context.
 * The loop's exit request selects the result: error with the game's message, restart, or a normal
 * end.
 */
#include "app/game_main.h"

#include "app/main_loop.h"
#include "app/test_hooks.h"
#include "app/window_events.h"
#include "app/window_placement.h"
#include "engine/core/app_info.h"
#include "engine/core/clock.h"
#include "engine/core/frame_stats.h"
#include "engine/core/input.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/core/pointer_tracker.h"
#include "engine/graphics/graphics.h"
#include "engine/platform/gl_driver.h"
#include "engine/platform/platform_service.h"
#include "game/meta/online_platform_steam.h"
#include "tools/imgui_backend.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>

#include <cstdlib>
#include <ctime>

namespace {

// The last window-library error, joined to start-up failures.
String_Fixed<512> g_glfw_error_text;

// Calls action when it leaves scope; the deduction guide below lets a lambda be wrapped without
// naming its type.
template <typename F>
struct Scope_Guard {
    F action;
    ~Scope_Guard() { action(); }
};
template <typename F>
Scope_Guard(F) -> Scope_Guard<F>;

// Each error overwrites the previous text, so a Failure after glfwInit or window creation carries
// only the most recent GLFW error.
void On_Glfw_Error(int code, const char* description) {
    g_glfw_error_text.Format("GLFW ERROR: (%d) %s", code, description ? description : "");
    Log_Message("%s", g_glfw_error_text.C_Str());
}

// The window callbacks: find the pass through the window and forward.
Window_Context* Context_Of(GLFWwindow* window) {
    // Null until Game_Main stores the pass's Window_Context in the window, and each callback below
    // then does nothing.
    return static_cast<Window_Context*>(glfwGetWindowUserPointer(window));
}

void On_Window_Moved(GLFWwindow* window, int x, int y) {
    if (Window_Context* c = Context_Of(window)) Window_Event_Moved(*c, x, y, glfwGetTime());
}

void On_Focus_Changed(GLFWwindow* window, int focused) {
    if (Test_Hook_Ignore_Focus_Change()) return;
    if (Window_Context* c = Context_Of(window)) Window_Event_Focus(*c, focused != 0);
}

void On_Content_Scale(GLFWwindow*, float, float) {}

void On_Cursor_Moved(GLFWwindow* window, double x, double y) {
    if (Window_Context* c = Context_Of(window)) Window_Event_Cursor(*c, x, y);
}

// The position is read from GLFW when the button event arrives, not taken from the last cursor
// event; a release is passed as not pressed.
void On_Mouse_Button(GLFWwindow* window, int button, int action, int) {
    Window_Context* c = Context_Of(window);
    if (!c) return;
    double x = 0.0, y = 0.0;
    glfwGetCursorPos(window, &x, &y);
    Window_Event_Mouse_Button(*c, button, action == GLFW_PRESS, {float(x), float(y)});
}

void On_Scroll(GLFWwindow* window, double, double y_offset) {
    if (Window_Context* c = Context_Of(window)) Window_Event_Scroll(*c, y_offset);
}

// A repeat is passed as not pressed with the repeat flag set; a release has both flags false.
void On_Key(GLFWwindow* window, int key, int, int action, int) {
    if (Window_Context* c = Context_Of(window)) Window_Event_Key(*c, key, action == GLFW_PRESS, action == GLFW_REPEAT);
}

void On_Char(GLFWwindow* window, unsigned int code_point) {
    if (Window_Context* c = Context_Of(window)) Window_Event_Char(*c, code_point);
}

// A negative index, an empty monitor list or an index past the end all give the primary monitor:
// index 2 with two monitors opens on the primary.
GLFWmonitor* Choose_Monitor(int32_t index) {
    if (index < 0) return glfwGetPrimaryMonitor();
    int count = 0;
    GLFWmonitor** monitors = glfwGetMonitors(&count);
    if (!monitors || count == 0 || index >= count) return glfwGetPrimaryMonitor();
    return monitors[index];
}

// The part of each monitor's desktop that windows may take (without panels).
int32_t Get_Work_Areas(Display_Area* areas, int32_t capacity) {
    int count = 0;
    GLFWmonitor** monitors = glfwGetMonitors(&count);
    int32_t found = 0;
    // A monitor with an empty work area is not counted, so the next monitor writes over its slot;
    // at most capacity areas are filled.
    for (int i = 0; monitors && i < count && found < capacity; ++i) {
        Display_Area& area = areas[found];
        glfwGetMonitorWorkarea(monitors[i], &area.position.x, &area.position.y, &area.size.x, &area.size.y);
        if (area.size.x > 0 && area.size.y > 0) ++found;
    }
    return found;
}

// A window is placed wholly on the screen; where it went is kept in `description`.
GLFWwindow* Create_Window(App_Description& description) {
    Display_Params& display = description.display;
    if (display.windowed_mode) {
        GLFWwindow* window = glfwCreateWindow(display.window_resolution.x, display.window_resolution.y,
                                              description.title, nullptr, nullptr);
        if (!window) return nullptr;
        // A title bar above the top of the screen could never be grabbed again.
        const glm::ivec2 asked(display.window_position.x, display.window_position.y < 1 ? 50 : display.window_position.y);
        Window_Frame_Size frame;
        // Frame sizes can only be read once the window exists, which is why it is created first
        // and moved afterwards.
        glfwGetWindowFrameSize(window, &frame.left, &frame.top, &frame.right, &frame.bottom);
        Display_Area areas[16];
        const int32_t area_count = Get_Work_Areas(areas, 16);
        const glm::ivec2 placed = Place_Window(asked, display.window_resolution, frame, areas, area_count);
        if (placed != asked)
            Log_Message("Game_Main: a %d x %d window at (%d, %d) would leave the screen; it opens at (%d, %d).",
                        display.window_resolution.x, display.window_resolution.y, asked.x, asked.y, placed.x, placed.y);
        glfwSetWindowPos(window, placed.x, placed.y);
        // Writing the placed position back lets Open_Window see that it differs from the stored
        // settings and save it.
        display.window_position = placed;
        return window;
    }
    GLFWmonitor* monitor = Choose_Monitor(display.full_screen_monitor_index);
    if (!monitor) return nullptr;
    const GLFWvidmode* mode = glfwGetVideoMode(monitor);
    if (!mode) return nullptr;
    // The hints copy the monitor's current mode, so the full-screen window takes the desktop's own
    // size, colour depth and refresh rate.
    glfwWindowHint(GLFW_RED_BITS, mode->redBits);
    glfwWindowHint(GLFW_GREEN_BITS, mode->greenBits);
    glfwWindowHint(GLFW_BLUE_BITS, mode->blueBits);
    glfwWindowHint(GLFW_REFRESH_RATE, mode->refreshRate);
    return glfwCreateWindow(mode->width, mode->height, description.title, monitor, nullptr);
}

// What each monitor shows of the desktop.
int32_t Get_Display_Areas(Display_Area* areas, int32_t capacity) {
    int count = 0;
    GLFWmonitor** monitors = glfwGetMonitors(&count);
    int32_t found = 0;
    // Unlike Get_Work_Areas these are whole monitor rectangles, and a monitor without a video mode
    // takes no slot.
    for (int i = 0; monitors && i < count && found < capacity; ++i) {
        const GLFWvidmode* mode = glfwGetVideoMode(monitors[i]);
        if (!mode) continue;
        Display_Area& area = areas[found++];
        glfwGetMonitorPos(monitors[i], &area.position.x, &area.position.y);
        area.size = glm::ivec2(mode->width, mode->height);
    }
    return found;
}

// The stored display settings, mended where no window could come of them (the
// mended ones, and a window's place on the screen when it had to move, are
// written back); when the window still does not open, once more with the
// defaults. Null when neither gives a window.
GLFWwindow* Open_Window(App_Description& description) {
    Display_Area areas[16];
    const int32_t area_count = Get_Display_Areas(areas, 16);
    // Repair works against the whole monitor rectangles; whatever it changes is saved before any
    // window is tried.
    if (Repair_Display_Params(description.display, areas, area_count)) Save_Display_Params(description.display);
    const Display_Params stored = description.display;
    GLFWwindow* window = Test_Hook_Refuse_Stored_Window() ? nullptr : Create_Window(description);
    if (window) {
        if (description.display != stored) Save_Display_Params(description.display);  // placed elsewhere
        return window;
    }
    const Display_Params defaults;
    // When the stored settings already equal the defaults, a second try would repeat the first and
    // is skipped.
    if (description.display == defaults) return nullptr;
    Log_Message("Game_Main: No window with the stored display settings; trying the defaults.");
    description.display = defaults;
    // Create_Window may move the default window too; the defaults, with that position, are saved
    // only when a window opens.
    window = Create_Window(description);
    if (window) Save_Display_Params(description.display);
    return window;
}

// The refresh rate of the window's monitor (the primary one for a window), 60
// when the window system does not tell.
int Display_Refresh_Rate(GLFWwindow* window) {
    // glfwGetWindowMonitor gives null for a windowed window, so the primary monitor's rate is
    // used: a 144 Hz primary gives 144, and a mode reporting 0 gives 60.
    GLFWmonitor* monitor = glfwGetWindowMonitor(window);
    if (!monitor) monitor = glfwGetPrimaryMonitor();
    const GLFWvidmode* mode = monitor ? glfwGetVideoMode(monitor) : nullptr;
    return mode && mode->refreshRate > 0 ? mode->refreshRate : 60;
}

bool Has_Swap_Control() {
    // True when any one of the GLX or WGL swap-control extensions is reported.
    return glfwExtensionSupported("GLX_EXT_swap_control") || glfwExtensionSupported("GLX_MESA_swap_control") ||
           glfwExtensionSupported("GLX_SGI_swap_control") || glfwExtensionSupported("WGL_EXT_swap_control");
}

// Up to two string arguments fill format, the unused ones defaulting to empty strings; every
// failure is logged before it is returned.
Game_Main_Result Failure(const char* format, const char* a = "", const char* b = "") {
    Game_Main_Result result;
    result.code = GAME_MAIN_ERROR;
    result.message.Format(format, a, b);
    Log_Message("Main exit with error: %s", result.message.C_Str());
    return result;
}

struct Pass_Objects {
    std::unique_ptr<Keyboard_State> keyboard;
    std::unique_ptr<Mouse_State> mouse;
    std::unique_ptr<Pointer_Tracker> pointer_tracker;
    std::unique_ptr<Gamepad_State> gamepads;
    std::unique_ptr<Online_Platform> online_platform;
    std::unique_ptr<Graphics> graphics;
    std::unique_ptr<Imgui_Backend> imgui;
    std::unique_ptr<Game_Application> game;

    // Reverse order of creation.
    ~Pass_Objects() {
        // The game, which was given App_Interfaces pointing at the others, goes first, and the
        // input objects made first go last.
        game.reset();
        imgui.reset();
        graphics.reset();
        online_platform.reset();
        gamepads.reset();
        pointer_tracker.reset();
        mouse.reset();
        keyboard.reset();
    }
};

// The choice follows the description alone, whether or not the platform service
// came up: without it the online implementation simply never becomes available.
std::unique_ptr<Online_Platform> Create_Online_Platform(const App_Description& description) {
    // The 64-bit platform_game_id is split into its low and high 32-bit halves: (3 << 32) + 480
    // gives 480 and 3.
    if (!description.use_online_platform) return std::make_unique<Online_Platform_Dummy>();
    return Create_Online_Platform_Steam(uint32_t(description.platform_game_id),
                                        uint32_t(description.platform_game_id >> 32));
}

void Report_Platform_Service(const char* line) { Log_Message("%s", line); }

bool Init_Platform_Service(const App_Description& description) {
    Platform_Service_Config config;
    // Only the low 32 bits serve as the app id; the service's store file lives under the user's
    // documents path.
    config.app_id = uint32_t(description.platform_game_id);
    config.store_path = Get_Documents_Path("Hollowmere/platform_store.json");
    config.report = Report_Platform_Service;
    return Platform_Service_Init(config);
}

}  // namespace

Game_Main_Result Game_Main(Game_Factory factory, const App_Description& stored_description) {
    // This pass's own copy: display repairs land here and in the settings file.
    App_Description description = stored_description;
    // The current time passes through the test hook, whose result becomes the seed.
    srand(Test_Hook_Seed(unsigned(time(nullptr))));
    Set_Version_String(description.version);

    // The init result is only logged: the pass goes on without the service, and the guard below
    // shuts it down either way.
    Log_Message("Steam initialization: %s", Init_Platform_Service(description) ? "OK" : "Failed");
    Scope_Guard platform_guard{[] { Platform_Service_Shutdown(); }};

    // Before the display opens: whichever driver it gives, the software
    // rasterizer's own threads stay off.
    const bool rasterizer_threads_off = Platform_Prepare_GL_Driver();
    glfwSetErrorCallback(On_Glfw_Error);
    if (!glfwInit()) return Failure("ERROR: %s\n%s", "Failed to initialize glfw library.", g_glfw_error_text.C_Str());
    Scope_Guard glfw_guard{[] { glfwTerminate(); }};

    // Defaults first, then a non-resizable, double-buffered window with no depth buffer and an
    // OpenGL 2.1 context for the windows Open_Window tries.
    glfwDefaultWindowHints();
    glfwWindowHint(GLFW_RESIZABLE, GLFW_FALSE);
    glfwWindowHint(GLFW_DOUBLEBUFFER, GLFW_TRUE);
    glfwWindowHint(GLFW_AUTO_ICONIFY, GLFW_TRUE);
    glfwWindowHint(GLFW_DEPTH_BITS, 0);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 2);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 1);
    glfwWindowHint(GLFW_COCOA_RETINA_FRAMEBUFFER, GLFW_TRUE);

    // Declared before the window so they outlive it: its callbacks reach them.
    App_Interfaces app;
    Window_Context context;
    GLFWwindow* window = Open_Window(description);
    if (!window) return Failure("ERROR: %s\n%s", "Failed to create a window.", g_glfw_error_text.C_Str());
    // This guard outlives the pass objects declared below it, so the window is destroyed after
    // them and before GLFW terminates.
    Scope_Guard window_guard{[window] { glfwDestroyWindow(window); }};

    context.description = description;
    context.app = &app;
    context.window = window;
    // The user pointer is set only after the context is filled in, and before any callback is
    // registered.
    glfwSetWindowUserPointer(window, &context);
    glfwFocusWindow(window);
    // The context must be current before glewInit and every GL call that follows.
    glfwMakeContextCurrent(window);

    // Hidden, not captured, in full screen too: a captured pointer reports made-up
    // positions that drift away from the screen, so the menus and the tools could
    // not be pointed at. The full-screen window keeps the pointer on itself instead
    // (Keep_Pointer_On_Window, each frame).
    if (!description.keep_system_cursor) glfwSetInputMode(window, GLFW_CURSOR, GLFW_CURSOR_HIDDEN);

    glfwSetWindowPosCallback(window, On_Window_Moved);
    glfwSetWindowFocusCallback(window, On_Focus_Changed);
    glfwSetWindowContentScaleCallback(window, On_Content_Scale);
    glfwSetCursorPosCallback(window, On_Cursor_Moved);
    glfwSetMouseButtonCallback(window, On_Mouse_Button);
    glfwSetScrollCallback(window, On_Scroll);
    glfwSetKeyCallback(window, On_Key);
    glfwSetCharCallback(window, On_Char);

    const GLenum glew_status = glewInit();
    if (glew_status != GLEW_OK)
        return Failure("Error: GLEW error '%s'", reinterpret_cast<const char*>(glewGetErrorString(glew_status)));
    Platform_Keep_GL_Driver_Loaded();
    // OpenGL 2.1 and framebuffer objects are the minimum; either one missing ends the pass with an
    // error.
    if (!GLEW_VERSION_2_1) return Failure("Error: Basic OpenGL support not available on this computer, failing.");
    if (!GLEW_ARB_framebuffer_object)
        return Failure(
            "Error: OpenGL extension 'ARB_framebuffer_object' support not available on this computer, failing.");
    // Without swap control frames are not paced by the display; the loop paces
    // them itself at the display's rate, so this is no failure.
    const bool swap_control = Has_Swap_Control();
    // The loop gets 0 when the display paces frames; without swap control it gets the display's
    // rate, 75.0 on a 75 Hz monitor.
    const double pace_rate = swap_control ? 0.0 : double(Display_Refresh_Rate(window));
    if (!swap_control)
        Log_Message("Game_Main: no swap-control extension, frames are not paced by the display; the loop holds them "
                    "to %d a second.",
                    int(pace_rate));

    Log_Message("Game_Main: OpenGL version ok.");
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    Log_Message("OpenGL strings: GL_VENDOR: %s GL_RENDERER: %s GL_VERSION: %s",
                reinterpret_cast<const char*>(glGetString(GL_VENDOR)), renderer,
                reinterpret_cast<const char*>(glGetString(GL_VERSION)));
    // The note is logged only when the driver preparation turned the rasterizer's threads off and
    // the renderer string names a software rasterizer.
    if (rasterizer_threads_off && Platform_Is_Software_Rasterizer(renderer))
        Log_Message("Game_Main: The software renderer draws on this thread (LP_NUM_THREADS=0): its own threads can "
                    "free a frame's fence while one of them still holds its lock.");

    // Checks the window's default framebuffer; the status number appears in decimal in the failure
    // message.
    const GLenum framebuffer_status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (framebuffer_status != GL_FRAMEBUFFER_COMPLETE) {
        String_Fixed<32> status("%d", int(framebuffer_status));
        return Failure("Error: Framebuffer not properly initialized (%s)", status.C_Str());
    }
    Log_Message("Game_Main: OpenGL framebuffer check done.");

    glfwSwapInterval(1);

    Pass_Objects objects;
    objects.keyboard = std::make_unique<Keyboard_State>();
    objects.mouse = std::make_unique<Mouse_State>();
    objects.pointer_tracker = std::make_unique<Pointer_Tracker>();
    objects.gamepads = std::make_unique<Gamepad_State>();
    Log_Message("Game_Main: Control libraries created.");

    objects.online_platform = Create_Online_Platform(description);

    // A fresh context's viewport is the framebuffer's pixel size, which can differ from the window
    // size on high-density displays; Graphics and imgui are both made with it.
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    if (viewport[2] < 1 || viewport[3] < 1)
        return Failure("Error: Failed to detect framebuffer resolution, failing.");

    // app is filled only now, with pointers into objects owned by Pass_Objects, so it has to be
    // cleared before those go.
    app.window = &context;
    app.online_platform = objects.online_platform.get();
    app.pointer_tracker = objects.pointer_tracker.get();
    app.gamepads = objects.gamepads.get();
    app.keyboard = objects.keyboard.get();
    app.mouse = objects.mouse.get();
    objects.graphics = Graphics::Create(glm::ivec2(viewport[2], viewport[3]), window);
    app.graphics = objects.graphics.get();
    // In every run: it stays off (no imgui frame at all) until a tool is opened.
    Imgui_Backend_Inputs imgui_inputs;
    imgui_inputs.keyboard = app.keyboard;
    imgui_inputs.mouse = app.mouse;
    imgui_inputs.window = window;
    objects.imgui = Create_Imgui_Backend(imgui_inputs, glm::ivec2(viewport[2], viewport[3]));
    app.imgui = objects.imgui.get();

    Start_Engine_Clock();
    Reset_Frame_Stats();

    // A null factory or a null game both end the pass; app is cleared first so that it holds no
    // pointers to objects about to be destroyed.
    objects.game = factory ? factory(&app) : nullptr;
    if (!objects.game) {
        app = App_Interfaces();
        return Failure("Error: Failed to create the game.");
    }
    app.game = objects.game.get();

    const int32_t request = Run_Main_Loop(app, window, pace_rate);
    Window_Settings_Flush(context);
    String_Fixed<256> error;
    // The exit message is copied before the game is destroyed, because it is read from the game.
    if (request == EXIT_REQUEST_ERROR) error.Assign(objects.game->Get_Exit_Message());

    objects.game.reset();
    // Cleared once the game is gone, before Pass_Objects and the window are torn down on return.
    app = App_Interfaces();

    if (request == EXIT_REQUEST_ERROR) return Failure("%s", error.C_Str());
    Game_Main_Result result;
    result.code = request == EXIT_REQUEST_RESTART ? GAME_MAIN_RESTART : GAME_MAIN_OK;
    return result;
}

int Get_Monitor_Count() {
    int count = 0;
    return glfwGetMonitors(&count) ? count : 0;
}

std::vector<glm::ivec2> Get_Monitor_Sizes() {
    std::vector<glm::ivec2> sizes;
    int count = 0;
    GLFWmonitor** monitors = glfwGetMonitors(&count);
    for (int i = 0; monitors && i < count; ++i)
        if (const GLFWvidmode* mode = glfwGetVideoMode(monitors[i])) sizes.emplace_back(mode->width, mode->height);
    return sizes;
}

int Get_Primary_Monitor_Index() {
    int count = 0;
    GLFWmonitor** monitors = glfwGetMonitors(&count);
    GLFWmonitor* primary = glfwGetPrimaryMonitor();
    for (int i = 0; monitors && i < count; ++i)
        if (monitors[i] == primary) return i;
    return 0;
}
