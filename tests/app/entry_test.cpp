#include "app/entry.h"

#include "app/app_test_support.h"
#include "game/render/quality_preset.h"

#include <GLFW/glfw3.h>

#include <sys/wait.h>

namespace {

// Each pass records what it was started with. The first pass changes the
// settings file the way the display options do and asks for a restart; the
// second quits.
struct Pass_Record {
    glm::ivec2 window_size{0, 0};
    glm::ivec2 window_position{0, 0};  // where the window really is
    std::string preset;
};
std::vector<Pass_Record> g_passes;

class Restarting_Game final : public Game_Application {
public:
    explicit Restarting_Game(App_Interfaces* app) : app(app) {
        Pass_Record r;
        glfwGetWindowSize(app->window->window, &r.window_size.x, &r.window_size.y);
        glfwGetWindowPos(app->window->window, &r.window_position.x, &r.window_position.y);
        r.preset = Get_Quality_Preset().define_line;
        g_passes.push_back(r);
    }
    void Update(float) override {
        if (++frames == 3 && g_passes.size() == 1) {
            Engine_Settings s;
            Engine_Settings::Load(s);
            s.dp.window_resolution = {480, 360};
            s.graphics_detail = "min";
            Engine_Settings::Save(s);
        }
    }
    void Render() override {}
    int32_t Get_Exit_Request() const override {
        if (frames < 3) return EXIT_REQUEST_NONE;
        return g_passes.size() == 1 ? EXIT_REQUEST_RESTART : EXIT_REQUEST_QUIT;
    }

private:
    App_Interfaces* app;
    int frames = 0;
};

std::unique_ptr<Game_Application> Create_Restarting_Game(App_Interfaces* app) {
    return std::make_unique<Restarting_Game>(app);
}

class Entry_Test : public User_Data_Fixture {};

TEST_F(Entry_Test, ARestartRunsANewPassWithTheSettingsReadAgain) {
    if (!getenv("DISPLAY")) GTEST_SKIP() << "needs a display (run under xvfb-run)";
    Write_Settings_File(
        "{ \"dp\": { \"windowed_mode\": true, \"window_resolution\": { \"x\": 400, \"y\": 300 },"
        " \"window_position\": { \"x\": 30, \"y\": 0 } },"
        " \"graphics_detail\": \"medium\" }");
    g_passes.clear();
    Log_Capture log;
    App_Description description;
    description.use_online_platform = false;
    EXPECT_EQ(Run_Restart_Loop(Create_Restarting_Game, description), 0);
    ASSERT_EQ(g_passes.size(), 2u);
    EXPECT_EQ(g_passes[0].window_size, glm::ivec2(400, 300));
    EXPECT_EQ(g_passes[0].window_position, glm::ivec2(30, 50));  // never above the screen's top
    EXPECT_EQ(g_passes[0].preset, "#define QUALITY_MED_STEP_1");
    EXPECT_EQ(g_passes[1].window_size, glm::ivec2(480, 360));
    EXPECT_EQ(g_passes[1].preset, "#define QUALITY_MIN");
    EXPECT_EQ(description.display.window_resolution, glm::ivec2(480, 360));
    EXPECT_EQ(log.Count("Main exit success"), 1);
}

TEST_F(Entry_Test, AFailedPassShowsTheErrorOnceAndEndsWithCode1) {
    // A GL test that ran before in this program may have left the window library
    // up, and starting it again would then not look for a display: the pass
    // starts it itself, as at the program's start.
    glfwTerminate();
    const char* display = getenv("DISPLAY");
    const std::string saved = display ? display : "";
    unsetenv("DISPLAY");
    g_passes.clear();
    Log_Capture log;
    App_Description description;
    const int code = Run_Restart_Loop(Create_Restarting_Game, description);
    if (display) setenv("DISPLAY", saved.c_str(), 1);
    EXPECT_EQ(code, 1);
    EXPECT_TRUE(g_passes.empty());
    EXPECT_EQ(log.Count("Error: ERROR: Failed to initialize glfw library."), 1);
    EXPECT_EQ(log.Count("Main exit success"), 0);
}

TEST_F(Entry_Test, TheProgramWithoutADisplayReportsTheErrorAndExitsWith1) {
    const char* build = getenv("HM_BUILD_DIR");
    // Tests run in the build folder, where the program is.
    const std::string program = std::filesystem::absolute(std::string(build ? build : ".") + "/hollowmere").string();
    if (!std::filesystem::exists(program)) GTEST_SKIP() << "program not built";
    const std::string errors = folder + "/stderr.txt";
    const std::string command = "cd '" + folder + "' && env -u DISPLAY -u WAYLAND_DISPLAY XDG_DATA_HOME='" + folder +
                                "' '" + program + "' -log_file > /dev/null 2> '" + errors + "'";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_NE(Read_File(errors).find("Error: ERROR: Failed to initialize glfw library."), std::string::npos);
    const std::string log_file = Read_File(folder + "/debug_log.txt");
    EXPECT_NE(log_file.find("New log session opened."), std::string::npos);
    EXPECT_LT(log_file.find("New log session opened."), log_file.find("Steam initialization"));
}

}  // namespace
