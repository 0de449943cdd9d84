// The real program, started as its own process on the generated data set under
// the test run's X server: it must reach the title screen and draw it within a
// hard bound, and boot the same from the loose files when data.zip is missing.
// The program's test switches (see app/test_hooks.h) make it read the
// title frame back into a file and quit; the test kills it if it overruns.
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr double RUN_SECONDS_LIMIT = 120.0;
constexpr const char* FRAME_LIMIT = "5000";

struct Run_Result {
    bool finished = false;  // false: killed at the time limit
    int exit_code = -1;
    std::string log;
};

std::string Read_All(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// `switches`: the test switches of this run ("NAME=value"); `arguments`: the command line.
Run_Result Run_Game(const std::string& working_folder, const std::string& user_folder,
                    const std::vector<std::string>& switches, const std::vector<std::string>& arguments = {}) {
    Run_Result result;
    const std::string program = std::string(HM_BUILD_DIR_PATH) + "/hollowmere";
    const std::string log_path = user_folder + "/stdout.txt";

    std::vector<std::string> env_text;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        if (entry.rfind("XDG_DATA_HOME=", 0) == 0 || entry.rfind("HOLLOWMERE_TEST_", 0) == 0) continue;
        env_text.push_back(entry);
    }
    env_text.push_back("XDG_DATA_HOME=" + user_folder);
    env_text.push_back("SDL_AUDIODRIVER=dummy");
    for (const std::string& test_switch : switches) env_text.push_back(test_switch);
    std::vector<char*> env;
    for (std::string& e : env_text) env.push_back(e.data());
    env.push_back(nullptr);
    std::vector<std::string> argument_text = {program};
    argument_text.insert(argument_text.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& argument : argument_text) argv.push_back(argument.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, log_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    const std::string old_cwd = fs::current_path().string();
    fs::current_path(working_folder);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), env.data());
    fs::current_path(old_cwd);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return result;

    const auto start = std::chrono::steady_clock::now();
    int status = 0;
    for (;;) {
        const pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid) {
            result.finished = true;
            result.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            break;
        }
        if (std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() > RUN_SECONDS_LIMIT) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    result.log = Read_All(log_path);
    return result;
}

// Lines of the log that hold `text`. A line may reach the log through more than
// one sink: distinct lines are counted.
int Count_Log_Lines(const std::string& log, const std::string& text) {
    std::set<std::string> lines;
    std::istringstream in(log);
    for (std::string line; std::getline(in, line);)
        if (line.find(text) != std::string::npos) lines.insert(line);
    return int(lines.size());
}

std::vector<std::string> Title_Switches(const std::string& shot_path) {
    return {"HOLLOWMERE_TEST_TITLE_SHOT=" + shot_path, std::string("HOLLOWMERE_TEST_MAX_FRAMES=") + FRAME_LIMIT};
}

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb;
    const unsigned char* At(int x, int y) const { return &rgb[(size_t(y) * size_t(width) + size_t(x)) * 3]; }
};

bool Read_Ppm(const std::string& path, Picture& picture) {
    std::ifstream in(path, std::ios::binary);
    std::string magic;
    int max_value = 0;
    in >> magic >> picture.width >> picture.height >> max_value;
    in.get();
    if (magic != "P6" || picture.width <= 0 || picture.height <= 0 || max_value != 255) return false;
    picture.rgb.resize(size_t(picture.width) * size_t(picture.height) * 3);
    in.read(reinterpret_cast<char*>(picture.rgb.data()), std::streamsize(picture.rgb.size()));
    return bool(in);
}

// Share of the pixels in a box (fractions of the picture) that differ clearly
// from the background colour taken at the picture's left edge, half-way down.
double Drawn_Share(const Picture& p, double x0, double y0, double x1, double y1) {
    const unsigned char* background = p.At(1, p.height / 2);
    int drawn = 0, total = 0;
    for (int y = int(y0 * p.height); y < int(y1 * p.height); ++y) {
        for (int x = int(x0 * p.width); x < int(x1 * p.width); ++x) {
            const unsigned char* c = p.At(x, y);
            ++total;
            for (int k = 0; k < 3; ++k) {
                if (std::abs(int(c[k]) - int(background[k])) > 24) {
                    ++drawn;
                    break;
                }
            }
        }
    }
    return total ? double(drawn) / total : 0.0;
}

void Expect_Title_Reached(const Run_Result& run, const std::string& shot_path, bool from_archive) {
    ASSERT_TRUE(run.finished) << "killed after " << RUN_SECONDS_LIMIT << " s; log:\n" << run.log;
    EXPECT_EQ(run.exit_code, 0) << run.log;
    EXPECT_EQ(run.log.find("Test hook: frame limit reached."), std::string::npos) << run.log;
    EXPECT_NE(run.log.find("Screen_Title: Bundle loading complete!"), std::string::npos) << run.log;
    EXPECT_NE(run.log.find("Test hook: title frame"), std::string::npos) << run.log;
    const bool zip_opened = run.log.find("Resource_Loader_Zip: zip 'data.zip'/'data.zip' opened") != std::string::npos;
    EXPECT_EQ(zip_opened, from_archive);
    // Behind the title runs a real level: the menu background's simulation.
    EXPECT_NE(run.log.find("Total component manager memory consumption: "), std::string::npos) << run.log;

    Picture picture;
    ASSERT_TRUE(Read_Ppm(shot_path, picture)) << shot_path;
    // The press text, low in the middle.
    EXPECT_GT(Drawn_Share(picture, 0.3, 0.82, 0.7, 0.94), 0.01);
    const bool logo_in_data = fs::exists(std::string(HM_BUILD_DIR_PATH) + "/gfx/ui/menu_title_logo_text.png");
    if (!logo_in_data) GTEST_SKIP() << "the data set has no logo pictures yet; the logo area is not checked";
    // The logo, upper middle.
    EXPECT_GT(Drawn_Share(picture, 0.25, 0.2, 0.75, 0.5), 0.05);
}

}  // namespace

TEST(Boot_End_To_End, The_Program_Reaches_The_Title_And_Draws_It) {
    Temp_Folder user;
    const std::string shot = user.File("title.ppm");
    const Run_Result run = Run_Game(HM_BUILD_DIR_PATH, user.Path(), Title_Switches(shot));
    Expect_Title_Reached(run, shot, true);
}

TEST(Boot_End_To_End, Without_The_Archive_The_Loose_Files_Boot_The_Same) {
    Temp_Folder user;
    Temp_Folder work;
    // The build folder's loose data, without data.zip.
    for (const fs::directory_entry& entry : fs::directory_iterator(HM_BUILD_DIR_PATH)) {
        const std::string name = entry.path().filename().string();
        if (name == "data.zip" || name == "hollowmere" || name == "debug_log.txt") continue;
        fs::create_symlink(entry.path(), fs::path(work.Path()) / name);
    }
    const std::string shot = user.File("title.ppm");
    const Run_Result run = Run_Game(work.Path(), user.Path(), Title_Switches(shot));
    Expect_Title_Reached(run, shot, false);
}

TEST(Game_End_To_End, Autostart_Plays_The_Chosen_Level_And_Reports_Its_Simulation) {
    Temp_Folder user;
    const std::string shot = user.File("level.ppm");
    const std::string report_path = user.File("report.txt");
    const Run_Result run = Run_Game(HM_BUILD_DIR_PATH, user.Path(),
                                    {"HOLLOWMERE_TEST_LEVEL=menu:0", "HOLLOWMERE_TEST_SIM_REPORT=" + report_path,
                                     "HOLLOWMERE_TEST_FRAME_SHOT=200:" + shot,
                                     std::string("HOLLOWMERE_TEST_MAX_FRAMES=") + FRAME_LIMIT},
                                    {"-autostart"});
    ASSERT_TRUE(run.finished) << "killed after " << RUN_SECONDS_LIMIT << " s; log:\n" << run.log;
    EXPECT_EQ(run.exit_code, 0) << run.log;
    EXPECT_EQ(run.log.find("Test hook: frame limit reached."), std::string::npos) << run.log;
    EXPECT_NE(run.log.find("Test hook: level 41:0 starts."), std::string::npos) << run.log;
    EXPECT_NE(run.log.find("Test hook: level frame 200 written"), std::string::npos) << run.log;

    // One simulation: its size lines once, its two frame outputs.
    const auto count = [&run](const std::string& text) { return Count_Log_Lines(run.log, text); };
    EXPECT_EQ(count("Total component manager memory consumption: "), 1) << run.log;
    EXPECT_EQ(count("Entity_Manager: sizeof(*this): "), 1) << run.log;
    EXPECT_EQ(count("sizeof(Simulator_Frame_Output) == "), 2) << run.log;

    const std::string report = Read_All(report_path);
    int steps = 0;
    const size_t at = report.find("steps ");
    ASSERT_NE(at, std::string::npos) << report;
    steps = std::atoi(report.c_str() + at + 6);
    EXPECT_GE(steps, 200) << report;
    EXPECT_NE(report.find("level 41 0"), std::string::npos) << report;
    EXPECT_NE(report.find("hash "), std::string::npos) << report;

    // The level's picture, past the screen change's fade: the render pass's clear
    // colour fills the window.
    Picture picture;
    ASSERT_TRUE(Read_Ppm(shot, picture)) << shot;
    for (const auto& [x, y] : {std::pair{0.1, 0.1}, std::pair{0.5, 0.5}, std::pair{0.9, 0.8}}) {
        const unsigned char* c = picture.At(int(x * picture.width), int(y * picture.height));
        EXPECT_EQ(int(c[0]), 32);
        EXPECT_EQ(int(c[1]), 56);
        EXPECT_EQ(int(c[2]), 48);
    }
}

TEST(Game_End_To_End, Autostart_Finds_Paths_Once_And_Draws_The_Debug_Views_Set_By_The_Tweak_Switch) {
    Temp_Folder user;
    const std::string report_path = user.File("report.txt");
    const std::string shot = user.File("level.ppm");
    const Run_Result run = Run_Game(
        HM_BUILD_DIR_PATH, user.Path(),
        {"HOLLOWMERE_TEST_LEVEL=debug:0", "HOLLOWMERE_TEST_SIM_REPORT=" + report_path,
         "HOLLOWMERE_TEST_FRAME_SHOT=300:" + shot, std::string("HOLLOWMERE_TEST_MAX_FRAMES=") + FRAME_LIMIT,
         "HOLLOWMERE_TEST_TWEAKS=physics__box2d__debug__visualize=true,sensor__debug__visualize=true,"
         "pathing__debug__visualize_path_data=true,pathing__debug__visualize_path_cell={\"x\":10,\"y\":12},"
         "no_such__tweak=1"},
        {"-autostart"});
    ASSERT_TRUE(run.finished) << "killed after " << RUN_SECONDS_LIMIT << " s; log:\n" << run.log;
    EXPECT_EQ(run.exit_code, 0) << run.log;
    const auto count = [&run](const std::string& text) { return Count_Log_Lines(run.log, text); };
    EXPECT_EQ(count("Test hook: tweak '"), 4) << run.log;
    EXPECT_EQ(count("Test hook: no tweak value 'no_such__tweak=1'; skipped"), 1) << run.log;
    // The stand-in level is 32 x 32 cells: 512 bytes a field, 4096 fields.
    EXPECT_EQ(count("Path_Finding: using 2048kb of memory for path finding data"), 1) << run.log;
    EXPECT_EQ(count("Path_Finding: using 2048kb of memory for long path data"), 1) << run.log;
    // Nothing changes walkability: the fields are dropped once, when first built.
    EXPECT_EQ(count("Path_Finding: path data invalidated, recalculating all paths"), 1) << run.log;

    const std::string report = Read_All(report_path);
    const auto value = [&report](const std::string& key) {
        const size_t at = report.find("\n" + key + " ");
        return at == std::string::npos ? -1 : std::atoi(report.c_str() + at + key.size() + 2);
    };
    EXPECT_EQ(report.find("path_level 32 32") != std::string::npos, true) << report;
    EXPECT_GE(value("path_fields"), 100) << report;
    // The field of cell (10, 12): a line from every other cell, a marker on far cells.
    EXPECT_EQ(value("lines"), 32 * 32 - 1) << report;
    EXPECT_GT(value("rectangles"), 0) << report;
}
