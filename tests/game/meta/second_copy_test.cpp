// Two copies of the game on one user folder. The one that holds the folder (a
// child process here, claiming it as the program does at start) keeps it for its
// whole run; a second copy leaves its save, its backup and its unfinished writes
// alone, and the program itself, started as the second copy, says so and ends.
#include "engine/core/app_info.h"
#include "game/meta/save_manager.h"
#include "support/log_capture.h"
#include "support/patience.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

const char* const SAVE = "Hollowmere/savegame.dat";
const std::string SAVE_TEXT = R"({"m_player_save_slot": [{"m_game_status": {"game_statistics": {"stat_enemy_kills": 57}}}]})";

// Every file under `folder` with its bytes.
std::map<std::string, std::string> Contents_Of(const Temp_Folder& folder) {
    std::map<std::string, std::string> files;
    std::error_code error;
    for (const auto& entry : fs::recursive_directory_iterator(folder.Path(), error)) {
        const std::string name = fs::relative(entry.path(), folder.Path()).string();
        files[name] = entry.is_regular_file() ? folder.Read(name) : std::string("<not a file>");
    }
    return files;
}

// A child process that claims the user folder as a starting game does and holds
// it until it is ended: released by a clean exit or killed.
class Running_Copy {
public:
    Running_Copy() {
        int ready[2];
        int release[2];
        if (pipe(ready) != 0 || pipe(release) != 0) return;
        pid = fork();
        if (pid == 0) {
            close(ready[0]);
            close(release[1]);
            const char held = Claim_User_Folder() == User_Folder_Claim::HELD ? 'H' : '-';
            if (write(ready[1], &held, 1) != 1) _exit(2);
            char ignored = 0;
            while (read(release[0], &ignored, 1) > 0) {
            }
            Release_User_Folder();
            _exit(0);
        }
        close(ready[1]);
        close(release[0]);
        release_fd = release[1];
        if (read(ready[0], &state, 1) != 1) state = '?';
        close(ready[0]);
    }
    ~Running_Copy() { End(false); }
    bool Holds() const { return pid > 0 && state == 'H'; }
    void End(bool killed) {
        if (pid <= 0) return;
        if (killed) kill(pid, SIGKILL);
        close(release_fd);
        int status = 0;
        waitpid(pid, &status, 0);
        pid = -1;
    }

private:
    pid_t pid = -1;
    int release_fd = -1;
    char state = 0;
};

TEST(Second_Copy, The_Folder_Is_Held_For_The_Whole_Run_And_Free_However_The_Run_Ends) {
    Temp_Folder folder(true);
    for (const bool killed : {false, true}) {
        SCOPED_TRACE(killed ? "killed" : "ended");
        Running_Copy first;
        ASSERT_TRUE(first.Holds());
        EXPECT_EQ(Claim_User_Folder(), User_Folder_Claim::IN_USE);
        EXPECT_EQ(Claim_User_Folder(), User_Folder_Claim::IN_USE);
        first.End(killed);
        EXPECT_EQ(Claim_User_Folder(), User_Folder_Claim::HELD);
        EXPECT_EQ(Claim_User_Folder(), User_Folder_Claim::HELD);  // held already: still this process's
        Release_User_Folder();
    }
}

// Without the program's check at start (a second manager made all the same): the
// running copy's write in progress stays, and nothing stale is written over its
// progress.
TEST(Second_Copy, A_Save_Read_Under_A_Running_Copy_Touches_None_Of_Its_Files_And_Saves_Nothing) {
    Set_Version_String("1.0.10");
    Temp_Folder folder(true);
    folder.Write(SAVE, SAVE_TEXT);
    folder.Write("Hollowmere/savegame.dat.tmp.Ab12Cd", R"({"m_player_save_sl)");
    Running_Copy first;
    ASSERT_TRUE(first.Holds());
    const auto before = Contents_Of(folder);

    Log_Capture log;
    auto manager = Read_Save();
    EXPECT_EQ(log.Count("Read_Save: Another running copy of the game holds " + folder.File("Hollowmere") +
                        "; its files are left as they are and saving is off."),
              1);
    EXPECT_EQ(manager->Get_Slot(0).m_game_status.game_statistics.stat_enemy_kills, 57);
    manager->Get_Slot(0).m_game_status.game_statistics.stat_enemy_kills = 38;
    manager->Save();
    manager.reset();
    EXPECT_EQ(log.Count("Save_Manager: Saving is off (another running copy of the game holds the user folder); "
                        "nothing written."),
              1);
    EXPECT_EQ(log.Count("Saving... Starting new save thread."), 0);
    EXPECT_EQ(Contents_Of(folder), before);
}

TEST(Second_Copy, The_Program_Started_On_A_Held_Folder_Says_So_Ends_And_Touches_Nothing) {
    Temp_Folder user(true);
    Temp_Folder output;
    user.Write(SAVE, SAVE_TEXT);
    user.Write("Hollowmere/savegame.dat.tmp.Ab12Cd", R"({"m_player_save_sl)");
    user.Write("Hollowmere/engine_settings.json", R"({"graphics_detail": "min"})");
    user.Write("Hollowmere/engine_settings.json.tmp.Zz99Yy", R"({"graphics_det)");
    ASSERT_EQ(Claim_User_Folder(), User_Folder_Claim::HELD);  // this process is the running copy
    const auto before = Contents_Of(user);

    std::vector<std::string> env_text;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        if (entry.rfind("XDG_DATA_HOME=", 0) != 0 && entry.rfind("HOLLOWMERE_", 0) != 0) env_text.push_back(entry);
    }
    env_text.push_back("XDG_DATA_HOME=" + user.Path());
    env_text.push_back("SDL_AUDIODRIVER=dummy");
    std::vector<char*> env;
    for (std::string& e : env_text) env.push_back(e.data());
    env.push_back(nullptr);
    std::string program = std::string(HM_BUILD_DIR_PATH) + "/hollowmere";
    char* argv[] = {program.data(), nullptr};
    const std::string log_path = output.File("log.txt");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, log_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, env.data());
    posix_spawn_file_actions_destroy(&actions);
    ASSERT_EQ(spawned, 0) << program;

    // Until it ends; a copy that went on to start the game is stopped as soon as
    // it has changed the folder.
    int status = 0;
    bool ended = false;
    const auto give_up = Test_Give_Up_Time();
    while (!ended && std::chrono::steady_clock::now() < give_up) {
        ended = waitpid(pid, &status, WNOHANG) == pid;
        if (!ended && Contents_Of(user) != before) break;
        if (!ended) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (!ended) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
    }
    Release_User_Folder();
    const std::string log = output.Read("log.txt");
    ASSERT_TRUE(ended) << log;
    ASSERT_TRUE(WIFEXITED(status)) << log;
    EXPECT_EQ(WEXITSTATUS(status), 1) << log;
    EXPECT_NE(log.find("Hollowmere is already running with the user folder " + user.File("Hollowmere") +
                       ". This copy ends and leaves the save alone."),
              std::string::npos)
        << log;
    EXPECT_EQ(Contents_Of(user), before);
}

}  // namespace
