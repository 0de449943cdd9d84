/*
 * Starts the game binary as a child process for end-to-end tests and reads back what it leaves
 * behind. Run_Game and Run_Game_With_Signals both go through one spawner. It builds the child's
 * environment and arguments, sends standard output and error into stdout.txt in the user folder,
 * then polls every 50 ms until the child exits or the time limit passes. That one log file is read
 * while the game runs, to fire signal cues, and afterwards as the run's result, which
 * Count_Log_Lines and Report_Value then search. The other helpers prepare a run: they link build
 * data into a working folder, write engine settings into the user folder, and build script and
 * tweak lines.
 */
#include "app/game_process.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace fs = std::filesystem;

// Copies the whole file, bytes unchanged. A file that is missing or not yet created gives an empty
// string, so polling a log before the game opens it finds nothing.
std::string Read_File_Text(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// std::getline also yields a last line that has no closing newline, and an empty log yields no
// lines, so the count is 0.
int Count_Log_Lines(const std::string& log, const std::string& text) {
    int count = 0;
    std::istringstream in(log);
    for (std::string line; std::getline(in, line);)
        if (line.find(text) != std::string::npos) ++count;
    return count;
}

double Report_Value(const std::string& report, const std::string& key) {
    // The search needs the newline before the key and the space after it, so "fps" does not match
    // a line "fpsmax 3". Example: in "x\nfps 59.5\n" the key "fps" is found at 1, and atof starts
    // at 1 + 3 + 2 = 6, reading 59.5.
    const size_t at = report.find("\n" + key + " ");
    return at == std::string::npos ? -1.0 : std::atof(report.c_str() + at + key.size() + 2);
}

namespace {

Game_Run Run_Game_Process(const std::string& working_folder, const std::string& user_folder,
                          const std::vector<std::string>& environment, const std::vector<std::string>& arguments,
                          double seconds_limit, const std::string& program_path, const std::vector<Signal_Cue>& cues) {
    Game_Run result;
    const std::string program = program_path.empty() ? std::string(HM_BUILD_DIR_PATH) + "/hollowmere" : program_path;
    const std::string log_path = user_folder + "/stdout.txt";

    // An entry without '=' has no name part to cut, so the whole entry counts as its name.
    const auto name_of = [](const std::string& entry) { return entry.substr(0, entry.find('=')); };
    const auto named_again = [&](const std::string& entry) {
        for (const std::string& e : environment)
            if (name_of(e) == name_of(entry)) return true;
        return false;
    };
    std::vector<std::string> env_text;
    // Inherited entries are filtered so that the user folder, the test switches and every caller
    // entry appear only as this runner sets them.
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        if (entry.rfind("XDG_DATA_HOME=", 0) == 0 || entry.rfind("HOLLOWMERE_", 0) == 0 || named_again(entry)) continue;
        env_text.push_back(entry);
    }
    env_text.push_back("XDG_DATA_HOME=" + user_folder);
    env_text.push_back("SDL_AUDIODRIVER=dummy");
    // Many games share the test X server, and each new window takes the focus:
    // a game that paused on losing it would show its pause page, not what the
    // test checks. A test of the focus itself names the switch.
    bool focus_named = false, step_named = false;
    for (const std::string& e : environment) {
        focus_named |= e.rfind("HOLLOWMERE_TEST_IGNORE_FOCUS=", 0) == 0;
        step_named |= e.rfind("HOLLOWMERE_TEST_FIXED_STEP=", 0) == 0;
    }
    if (!focus_named) env_text.push_back("HOLLOWMERE_TEST_IGNORE_FOCUS=1");
    if (!step_named) env_text.push_back("HOLLOWMERE_TEST_FIXED_STEP=1");
    // Caller entries go last, after the defaults; a caller that names a switch has already
    // suppressed that default above.
    for (const std::string& e : environment) env_text.push_back(e);
    std::vector<char*> env;
    // The pointers point into env_text's strings, so env_text must not grow or change after this
    // loop, or they would dangle.
    for (std::string& e : env_text) env.push_back(e.data());
    env.push_back(nullptr);
    // argv[0] is the program path itself, followed by the caller's arguments.
    std::vector<std::string> argument_text = {program};
    argument_text.insert(argument_text.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& a : argument_text) argv.push_back(a.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Output is truncated on each run, so the log holds only this run. Descriptor 2 is then made a
    // copy of 1, so both streams share one file and one offset.
    posix_spawn_file_actions_addopen(&actions, 1, log_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    const std::string old_cwd = fs::current_path().string();
    // posix_spawn starts the child in the parent's current folder, so the runner switches to
    // working_folder just for the spawn and switches back right after.
    fs::current_path(working_folder);
    // The game starts with the quit signals at their default, as from a desktop,
    // even when this runner was started with them ignored (a background job).
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t default_signals;
    sigemptyset(&default_signals);
    sigaddset(&default_signals, SIGINT);
    sigaddset(&default_signals, SIGTERM);
    posix_spawnattr_setsigdefault(&attributes, &default_signals);
    // Without this flag, posix_spawn ignores the signal set given by setsigdefault.
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, &attributes, argv.data(), env.data());
    fs::current_path(old_cwd);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawn reports failure through its return value, not errno. The result keeps finished
    // false and exit_code -1, and its log holds only this message.
    if (spawned != 0) {
        result.log = "Run_Game: '" + program + "' could not be started: " + std::strerror(spawned) + "\n";
        return result;
    }

    const auto start = std::chrono::steady_clock::now();
    int status = 0;
    size_t next_cue = 0;
    for (;;) {
        // With WNOHANG, waitpid returns 0 while the child still runs, so the loop never blocks
        // here.
        const pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid) {
            result.finished = true;
            // A child ended by a signal gets exit_code -1 and that signal's number. A child that
            // exits normally keeps signal 0.
            result.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            result.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
            break;
        }
        // At most one cue is sent per poll, and each check searches the whole log. Example: with
        // cues "ready" then "saving", the poll that first sees "ready" sends its signal, and
        // "saving" is checked on the next poll, even if it was logged earlier.
        if (next_cue < cues.size() && Read_File_Text(log_path).find(cues[next_cue].log_text) != std::string::npos)
            kill(pid, cues[next_cue++].signal);
        if (std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() > seconds_limit) {
            // The blocking waitpid reaps the killed child. The result keeps finished false and
            // exit_code -1, so a caller can tell a timeout from an exit.
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    // Read after the child is gone, so the log holds everything it wrote.
    result.log = Read_File_Text(log_path);
    return result;
}

}  // namespace

Game_Run Run_Game(const std::string& working_folder, const std::string& user_folder,
                  const std::vector<std::string>& environment, const std::vector<std::string>& arguments,
                  double seconds_limit, const std::string& program_path) {
    return Run_Game_Process(working_folder, user_folder, environment, arguments, seconds_limit, program_path, {});
}

Game_Run Run_Game_With_Signals(const std::string& working_folder, const std::string& user_folder,
                               const std::vector<std::string>& environment, const std::vector<std::string>& arguments,
                               const std::vector<Signal_Cue>& cues, double seconds_limit) {
    // An empty program path makes the spawner use the build folder's hollowmere.
    return Run_Game_Process(working_folder, user_folder, environment, arguments, seconds_limit, "", cues);
}

std::string Await_Line(const std::string& page) {
    // int() drops the fraction: if TEST_PATIENCE_SECONDS were 90.5, Await_Line("pause") would give
    // "await pause 90\n".
    return "await " + page + " " + std::to_string(int(TEST_PATIENCE_SECONDS)) + "\n";
}

void Link_Build_Data(const std::string& folder) {
    for (const fs::directory_entry& entry : fs::directory_iterator(HM_BUILD_DIR_PATH)) {
        const std::string name = entry.path().filename().string();
        // The executable and the files the program writes itself are not linked, so a run writes
        // its own copies in the folder instead of into the build folder.
        if (name == "hollowmere" || name == "debug_log.txt" || name == "imgui.ini" || name == "imgui_log.txt") continue;
        // create_symlink throws when the name already exists, so each folder can be linked only
        // once.
        fs::create_symlink(entry.path(), fs::path(folder) / name);
    }
}

// One "stat <name> 1" line per tip, each ending in a newline so it can be joined onto other script
// text.
const char* const TIPS_SEEN =
    "stat tutorial_shown_basic_controls 1\nstat tutorial_shown_dash 1\nstat tutorial_shown_weapon 1\n"
    "stat tutorial_shown_respawn_minion 1\nstat tutorial_shown_rage 1\n";

void Use_Lowest_Detail(const std::string& user_folder) {
    fs::create_directories(user_folder + "/Hollowmere");
    // The stream truncates, so this and Use_Small_Window each replace the whole settings file:
    // whichever runs last is the only one in force.
    std::ofstream(user_folder + "/Hollowmere/engine_settings.json") << "{\"graphics_detail\": \"min\"}\n";
}

void Use_Small_Window(const std::string& user_folder) {
    fs::create_directories(user_folder + "/Hollowmere");
    std::ofstream(user_folder + "/Hollowmere/engine_settings.json")
        << R"({"dp": {"windowed_mode": true, "window_resolution": {"x": 640, "y": 360}}})" << "\n";
}

std::string Quick_Fight_Tweaks(const std::string& more) {
    // A non-empty `more` follows a comma: Quick_Fight_Tweaks("a=1") ends in
    // "invulnerable=true,a=1".
    return "HOLLOWMERE_TEST_TWEAKS=time_control__debug_time_factor=8,hero__debug__invulnerable=true" +
           (more.empty() ? std::string() : "," + more);
}
