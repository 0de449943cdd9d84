/*
 * Tests for Game_Main that drive it with a scripted Test_Game: the game's Update and Render record
 * what they observe into the global g_seen, and Get_Exit_Request reads the global g_script to
 * decide on which frame to ask to end. Each test resets both globals, calls Game_Main with a
 * factory and an App_Description, then checks the result code and message, the recorded
 * observations, captured log lines and the settings file. The fixture skips every test when no X
 * display is set. The software-rasterizer test runs each case in a fresh process, because its
 * environment variables must be set before anything opens the display.
 */
#include "app/game_main.h"
#include "app/window_placement.h"

#include "app/app_test_support.h"
#include "engine/core/app_info.h"
#include "engine/core/frame_stats.h"
#include "engine/core/input.h"
#include "engine/core/pointer_tracker.h"
#include "engine/platform/gl_driver.h"
#include "support/fresh_process.h"
#include "support/process_threads.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

// What the test games saw; reset by each test.
struct Seen {
    // Counts Update calls; Get_Exit_Request and the close_window check both compare it with
    // g_script.frames.
    int frames = 0;
    int renders = 0;
    int destroyed = 0;
    // Both start true and are ANDed every frame, so one bad frame leaves them false for the rest
    // of the run.
    bool devices = true;
    bool context = true;
    // Written only on the first Update; the main test expects exactly 1/60 here.
    float first_dt = 0.0f;
    glm::ivec2 window_size{0, 0};
    int cursor_mode = 0;
    std::string renderer;        // GL_RENDERER, in the first frame
    int rasterizer_threads = 0;  // the most threads the software rasterizer had in any frame
};
// Global because Game_Main builds the game through a factory and destroys it before returning, so
// the tests read the results only from here.
Seen g_seen;

// Ends with `request` after `frames` frames; or closes its window when
// `close_window` is set.
struct Script {
    // After this many Updates, Get_Exit_Request starts returning `request`.
    int frames = 5;
    int32_t request = EXIT_REQUEST_QUIT;
    // When set, the game asks for nothing and the loop has to end through the window's close flag.
    bool close_window = false;
};
Script g_script;

// Game handed to Game_Main; it records observations and follows g_script, without drawing
// anything.
class Test_Game final : public Game_Application {
public:
    // The interfaces pointer is kept but not owned; Game_Main provides it and outlives the game.
    explicit Test_Game(App_Interfaces* app) : app(app) {}
    // Lets the tests check that Game_Main destroys the game exactly once, whichever way the run
    // ends.
    ~Test_Game() override { ++g_seen.destroyed; }

    void Update(float dt) override {
        // One-time readings of the window size, cursor mode and renderer, taken while the window
        // and GL context are live.
        if (g_seen.frames == 0) {
            g_seen.first_dt = dt;
            glfwGetWindowSize(app->window->window, &g_seen.window_size.x, &g_seen.window_size.y);
            g_seen.cursor_mode = glfwGetInputMode(app->window->window, GLFW_CURSOR);
            const GLubyte* renderer = glGetString(GL_RENDERER);
            g_seen.renderer = renderer ? reinterpret_cast<const char*>(renderer) : "";
        }
        // The maximum over all frames is kept, since the rasterizer's thread count is sampled anew
        // on each frame.
        g_seen.rasterizer_threads = std::max(g_seen.rasterizer_threads, Count_Threads_Named("llvmpipe-"));
        ++g_seen.frames;
        // app->game == this also checks that Game_Main stores the game in the interfaces before
        // the first Update.
        g_seen.devices = g_seen.devices && app->keyboard && app->mouse && app->gamepads && app->pointer_tracker &&
                         app->online_platform && app->window && app->game == this;
        // With frames = 4 the close flag is set during the fourth Update, and the "window closed"
        // case then expects exactly 4 frames.
        if (g_script.close_window && g_seen.frames == g_script.frames) glfwSetWindowShouldClose(app->window->window, 1);
    }

    void Render() override {
        ++g_seen.renders;
        // Render must run with this window's GL context current.
        g_seen.context = g_seen.context && glfwGetCurrentContext() == app->window->window;
    }

    int32_t Get_Exit_Request() const override {
        if (g_script.close_window) return EXIT_REQUEST_NONE;
        // With frames = 5 and QUIT, calls after Updates 1 to 4 return NONE and later calls return
        // QUIT; the main test expects 5 renders as well as 5 frames.
        return g_seen.frames >= g_script.frames ? g_script.request : EXIT_REQUEST_NONE;
    }

private:
    App_Interfaces* app;
};

std::unique_ptr<Game_Application> Create_Test_Game(App_Interfaces* app) {
    return std::make_unique<Test_Game>(app);
}

// Windowed settings at the given size, with the online platform turned off.
App_Description Windowed(int width, int height) {
    App_Description d;
    d.display.windowed_mode = true;
    d.display.window_resolution = {width, height};
    d.use_online_platform = false;
    return d;
}

class Game_Main_Test : public User_Data_Fixture {
protected:
    void SetUp() override {
        User_Data_Fixture::SetUp();
        // Skips after the base SetUp, so the base fixture's own setup still runs.
        if (!getenv("DISPLAY")) GTEST_SKIP() << "needs a display (run under xvfb-run)";
        // Both globals outlive each test, so they are reset here to keep earlier runs from leaking
        // in.
        g_seen = Seen();
        g_script = Script();
    }
};

TEST_F(Game_Main_Test, RunsFramesUntilTheGameAsksToQuit) {
    // Collects log lines written while it lives, for the Count checks below.
    Log_Capture log;
    g_script.frames = 5;
    const Game_Main_Result result = Game_Main(Create_Test_Game, Windowed(320, 240));
    EXPECT_EQ(result.code, GAME_MAIN_OK);
    EXPECT_STREQ(result.message.C_Str(), "");
    EXPECT_EQ(g_seen.frames, 5);
    EXPECT_EQ(g_seen.renders, 5);
    EXPECT_EQ(g_seen.destroyed, 1);
    EXPECT_TRUE(g_seen.devices);
    EXPECT_TRUE(g_seen.context);
    EXPECT_FLOAT_EQ(g_seen.first_dt, 1.0f / 60.0f);
    EXPECT_EQ(g_seen.window_size, glm::ivec2(320, 240));
    EXPECT_EQ(g_seen.cursor_mode, GLFW_CURSOR_HIDDEN);
    EXPECT_STREQ(Get_Version_String(), "1.0.10");
    // Each startup step must log exactly once per run.
    EXPECT_EQ(log.Count("Game_Main: OpenGL version ok."), 1);
    EXPECT_EQ(log.Count("OpenGL strings: GL_VENDOR: "), 1);
    EXPECT_EQ(log.Count("Game_Main: OpenGL framebuffer check done."), 1);
    EXPECT_EQ(log.Count("Game_Main: Control libraries created."), 1);
    EXPECT_EQ(log.Count("Steam initialization: "), 1);
    EXPECT_GT(Get_FPS(), 0.0f);
    // A frame's start stamp must not come after its swap-done stamp.
    EXPECT_LE(Frame_Stamp_Get(FRAME_PHASE_START), Frame_Stamp_Get(FRAME_PHASE_SWAP_DONE));
}

TEST_F(Game_Main_Test, RestartRequestReturns100AndClosingTheWindowReturns0) {
    struct Case {
        const char* name;
        Script script;
        int32_t code;
    };
    // Request 7 matches no known request and must still end like a quit; a window closed with no
    // request returns 0.
    const Case cases[] = {
        {"restart", {3, EXIT_REQUEST_RESTART, false}, GAME_MAIN_RESTART},
        {"quit", {2, EXIT_REQUEST_QUIT, false}, GAME_MAIN_OK},
        {"unknown request ends like a quit", {2, 7, false}, GAME_MAIN_OK},
        {"window closed", {4, EXIT_REQUEST_NONE, true}, GAME_MAIN_OK},
    };
    for (const Case& c : cases) {
        // SetUp resets the globals only once per test, so each case resets them again here.
        g_seen = Seen();
        g_script = c.script;
        const Game_Main_Result result = Game_Main(Create_Test_Game, Windowed(320, 200));
        EXPECT_EQ(result.code, c.code) << c.name;
        EXPECT_EQ(g_seen.frames, c.script.frames) << c.name;
        EXPECT_EQ(g_seen.destroyed, 1) << c.name;
    }
}

TEST_F(Game_Main_Test, FullScreenOnAMonitorThatDoesNotExistUsesThePrimaryOne) {
    App_Description d;
    d.display.windowed_mode = false;
    // Index 5 is beyond any test monitor, so the window should take the primary monitor's full
    // mode size.
    d.display.full_screen_monitor_index = 5;
    g_script.frames = 2;
    const Game_Main_Result result = Game_Main(Create_Test_Game, d);
    ASSERT_EQ(result.code, GAME_MAIN_OK) << result.message.C_Str();
    // GLFW is started again here only to read the primary mode, then stopped at the end.
    ASSERT_TRUE(glfwInit());
    const GLFWvidmode* mode = glfwGetVideoMode(glfwGetPrimaryMonitor());
    ASSERT_NE(mode, nullptr);
    EXPECT_EQ(g_seen.window_size, glm::ivec2(mode->width, mode->height));
    EXPECT_EQ(g_seen.cursor_mode, GLFW_CURSOR_HIDDEN);  // not captured: the pointer's place is its real one
    EXPECT_GE(Get_Monitor_Count(), 1);
    EXPECT_EQ(Get_Primary_Monitor_Index(), 0);
    glfwTerminate();
}

// Each case stores bad or refused display settings, runs Game_Main, and checks the window the game
// got and what the settings file holds afterwards.
TEST_F(Game_Main_Test, Stored_Display_Settings_No_Window_Can_Come_Of_Are_Mended_And_Written_Back) {
    ASSERT_TRUE(glfwInit());
    const GLFWvidmode* mode = glfwGetVideoMode(glfwGetPrimaryMonitor());
    ASSERT_NE(mode, nullptr);
    const glm::ivec2 monitor(mode->width, mode->height);
    glfwTerminate();
    const Display_Params defaults;
    struct Case {
        const char* name;
        glm::ivec2 size, position;
        bool refuse_stored;        // the window system says no to the stored settings
        glm::ivec2 window_size;    // what the game then sees
        Display_Params saved;      // what the settings file holds afterwards
        const char* log;
    };
    auto windowed = [](glm::ivec2 size, glm::ivec2 position) {
        Display_Params d;
        d.windowed_mode = true;
        d.window_resolution = size;
        d.window_position = position;
        return d;
    };
    // A size no one could play in becomes one the monitor holds.
    const Display_Area screen = {{0, 0}, monitor};
    // The expectations use the engine's own helpers, so they follow whatever size and place those
    // choose for this monitor.
    const glm::ivec2 usable = Usable_Window_Size(&screen, 1);
    const std::string usable_text = std::to_string(usable.x) + " x " + std::to_string(usable.y) + " used instead.";
    const std::string lines[] = {"Engine_Settings: window size 0 x 0 cannot be used; " + usable_text,
                                 "Engine_Settings: window size -5 x 300 cannot be used; " + usable_text,
                                 "Engine_Settings: window size 100000 x 100 cannot be used; " + usable_text};
    // The mended size at (100, 100) may leave the screen; it then opens where it
    // lies wholly on it (the test server draws no frames round windows).
    const glm::ivec2 placed = Place_Window({100, 100}, usable, Window_Frame_Size(), &screen, 1);
    // "off every monitor" keeps its size and moves to (50, 50); "refused" falls back to the
    // defaults, giving the monitor's full size.
    const Case cases[] = {
        {"no size", {0, 0}, {100, 100}, false, usable, windowed(usable, placed), lines[0].c_str()},
        {"negative width", {-5, 300}, {100, 100}, false, usable, windowed(usable, placed), lines[1].c_str()},
        {"wider than any display", {100000, 100}, {100, 100}, false, usable, windowed(usable, placed),
         lines[2].c_str()},
        {"off every monitor", {320, 200}, {5000, 5000}, false, {320, 200}, windowed({320, 200}, {50, 50}),
         "Engine_Settings: window position (5000, 5000) is on no monitor; (50, 50) used instead."},
        {"refused", {320, 200}, {100, 100}, true, monitor, defaults,
         "Game_Main: No window with the stored display settings; trying the defaults."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine_Settings stored;
        stored.dp = windowed(c.size, c.position);
        stored.graphics_detail = "medium";
        // Written first so the test can tell whether Game_Main writes the mended values back over
        // it.
        ASSERT_TRUE(Engine_Settings::Save(stored));
        // Makes the stored window be refused for this case only; it is unset right after the run
        // so later cases are unaffected.
        if (c.refuse_stored) setenv("HOLLOWMERE_TEST_REFUSE_STORED_WINDOW", "1", 1);
        g_seen = Seen();
        g_script.frames = 2;
        App_Description d;
        d.display = stored.dp;
        d.use_online_platform = false;
        Log_Capture log;
        const Game_Main_Result result = Game_Main(Create_Test_Game, d);
        unsetenv("HOLLOWMERE_TEST_REFUSE_STORED_WINDOW");
        EXPECT_EQ(result.code, GAME_MAIN_OK) << result.message.C_Str();
        EXPECT_EQ(g_seen.window_size, c.window_size);
        EXPECT_TRUE(log.Contains(c.log));
        Engine_Settings back;
        Engine_Settings::Load(back);
        EXPECT_EQ(back.dp.windowed_mode, c.saved.windowed_mode);
        EXPECT_EQ(back.dp.window_resolution, c.saved.window_resolution);
        EXPECT_EQ(back.dp.window_position, c.saved.window_position);
        // The write-back must keep fields it did not mend.
        EXPECT_EQ(back.graphics_detail, "medium");
    }
}

TEST_F(Game_Main_Test, The_Software_Rasterizer_Draws_On_The_Games_Thread_Whatever_Chose_It) {
    // Mesa takes its software rasterizer when forced to, and by itself where it
    // finds no hardware driver: under this virtual X server without the variable.
    // Threads of its own would race on each frame's fence and corrupt the heap.
    // Each case in a new process, its variables set before anything opens the
    // display; two passes, as a restart opens the display anew.
    struct Case {
        const char* name;
        const char* forced;   // LIBGL_ALWAYS_SOFTWARE; null: unset
        const char* threads;  // the player's own LP_NUM_THREADS; null: unset
        int rasterizer_threads;
        int logged;  // passes that say the renderer draws on the game's thread
    };
    const Case cases[] = {
        {"Mesa's own fallback", nullptr, nullptr, 0, 1},
        {"forced", "1", nullptr, 0, 1},
        {"the player's own number stands", nullptr, "2", 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Runs the lambda in a new process and expects it to return true; the stderr lines explain
        // a false.
        Expect_In_Fresh_Process([&] {
            const auto set = [](const char* name, const char* value) {
                if (value) setenv(name, value, 1);
                else unsetenv(name);
            };
            set("LIBGL_ALWAYS_SOFTWARE", c.forced);
            set("LP_NUM_THREADS", c.threads);
            bool as_expected = true;
            // Nothing should have started rasterizer threads before the first window.
            const int before = Count_Threads_Named("llvmpipe-");
            if (before != 0) {
                fprintf(stderr, "%d rasterizer threads before any window\n", before);
                as_expected = false;
            }
            Log_Capture log;
            // Two passes, as the comment above explains: the second check covers a display opened
            // again.
            for (int pass = 0; pass < 2; ++pass) {
                g_seen = Seen();
                g_script.frames = 3;
                const Game_Main_Result result = Game_Main(Create_Test_Game, Windowed(320, 200));
                if (result.code != GAME_MAIN_OK || g_seen.frames != 3) {
                    fprintf(stderr, "pass %d: code %d, %d frames: %s\n", pass, result.code, g_seen.frames,
                            result.message.C_Str());
                    return false;
                }
                // On a hardware driver the thread checks mean nothing, so the case passes as it
                // stands.
                if (!Platform_Is_Software_Rasterizer(g_seen.renderer.c_str())) {
                    fprintf(stderr, "not the software rasterizer (%s): nothing to count\n", g_seen.renderer.c_str());
                    return true;
                }
                // Expected 0 when the engine keeps the renderer on the game's thread, and 2 when
                // the player's own LP_NUM_THREADS=2 is left alone.
                if (g_seen.rasterizer_threads != c.rasterizer_threads) {
                    fprintf(stderr, "pass %d: %d rasterizer threads (want %d)\n", pass, g_seen.rasterizer_threads,
                            c.rasterizer_threads);
                    as_expected = false;
                }
            }
            // Counted over both passes: once in the first two cases, and never when the player set
            // the variable.
            const int logged = log.Count("Game_Main: The software renderer draws on this thread (LP_NUM_THREADS=0)");
            if (logged != c.logged) {
                fprintf(stderr, "logged %d times (want %d)\n", logged, c.logged);
                as_expected = false;
            }
            return as_expected;
        });
    }
}

TEST_F(Game_Main_Test, WithoutADisplayThePassFailsWithAMessage) {
    // A GL test that ran before in this program may have left the window library
    // up, and starting it again would then not look for a display: the pass
    // starts it itself, as at the program's start.
    glfwTerminate();
    // SetUp already skipped if DISPLAY were unset, so getenv is non-null here; the value is saved
    // to restore it after the run.
    const std::string display = getenv("DISPLAY");
    unsetenv("DISPLAY");
    Log_Capture log;
    const Game_Main_Result result = Game_Main(Create_Test_Game, Windowed(320, 200));
    setenv("DISPLAY", display.c_str(), 1);
    EXPECT_EQ(result.code, GAME_MAIN_ERROR);
    // rfind at position 0 equal to 0 checks that the message starts with this prefix.
    EXPECT_EQ(std::string(result.message.C_Str()).rfind("ERROR: Failed to initialize glfw library.\nGLFW ERROR: (", 0),
              0u)
        << result.message.C_Str();
    EXPECT_EQ(log.Count("Main exit with error: ERROR: Failed to initialize glfw library."), 1);
    // Initialization failed before any game was created, so no frame ran.
    EXPECT_EQ(g_seen.frames, 0);
}

TEST_F(Game_Main_Test, AFactoryWithoutAGameFailsThePass) {
    // A factory that returns an empty pointer must end the run with an error rather than start the
    // loop.
    const Game_Main_Result result =
        Game_Main([](App_Interfaces*) { return std::unique_ptr<Game_Application>(); }, Windowed(320, 200));
    EXPECT_EQ(result.code, GAME_MAIN_ERROR);
    EXPECT_STREQ(result.message.C_Str(), "Error: Failed to create the game.");
}

}  // namespace
