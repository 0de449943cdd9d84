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

Run_Result Run_Game(const std::string& working_folder, const std::string& user_folder, const std::string& shot_path) {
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
    env_text.push_back("HOLLOWMERE_TEST_TITLE_SHOT=" + shot_path);
    env_text.push_back(std::string("HOLLOWMERE_TEST_MAX_FRAMES=") + FRAME_LIMIT);
    std::vector<char*> env;
    for (std::string& e : env_text) env.push_back(e.data());
    env.push_back(nullptr);
    std::string program_arg = program;
    char* argv[] = {program_arg.data(), nullptr};

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, log_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    const std::string old_cwd = fs::current_path().string();
    fs::current_path(working_folder);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, env.data());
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

size_t Count_Text(const std::string& text, const std::string& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
    return count;
}

// The skeleton set's two atlas lines count the generated layouts' frames, and
// every skeleton reads.
void Expect_Skeletons_Read(const std::string& log) {
    EXPECT_EQ(log.find("ERROR loading skeleton"), std::string::npos) << log;
    struct Atlas_Case {
        const char* layout;
        const char* prefix;
    } const atlases[] = {{"/gfx/game/game_sprites_uniques_full_res.sprite.json", "images_uniques/"},
                         {"/gfx/game/game_sprites_full_res.sprite.json", "images_main/"}};
    size_t from = 0;
    for (const Atlas_Case& atlas : atlases) {
        const std::string layout = Read_All(std::string(HM_BUILD_DIR_PATH) + atlas.layout);
        const size_t frames = Count_Text(layout, "\"filename\": ");
        const size_t added = Count_Text(layout, std::string("\"filename\": \"") + atlas.prefix);
        ASSERT_GT(added, 0u) << atlas.layout;
        const std::string line = "Spine_Atlas::Prepare: Atlas converted (" + std::to_string(added) + " added, " +
                                 std::to_string(frames - added) + " filtered)";
        const size_t at = log.find(line, from);
        EXPECT_NE(at, std::string::npos) << line << "\n" << log;
        if (at != std::string::npos) from = at;
    }
}

void Expect_Title_Reached(const Run_Result& run, const std::string& shot_path, bool from_archive) {
    ASSERT_TRUE(run.finished) << "killed after " << RUN_SECONDS_LIMIT << " s; log:\n" << run.log;
    EXPECT_EQ(run.exit_code, 0) << run.log;
    EXPECT_EQ(run.log.find("Test hook: frame limit reached."), std::string::npos) << run.log;
    EXPECT_NE(run.log.find("Screen_Title: Bundle loading complete!"), std::string::npos) << run.log;
    EXPECT_NE(run.log.find("Test hook: title frame"), std::string::npos) << run.log;
    const bool zip_opened = run.log.find("Resource_Loader_Zip: zip 'data.zip'/'data.zip' opened") != std::string::npos;
    EXPECT_EQ(zip_opened, from_archive);
    Expect_Skeletons_Read(run.log);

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
    const Run_Result run = Run_Game(HM_BUILD_DIR_PATH, user.Path(), shot);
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
    const Run_Result run = Run_Game(work.Path(), user.Path(), shot);
    Expect_Title_Reached(run, shot, false);
}
