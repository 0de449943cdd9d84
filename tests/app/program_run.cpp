/*
 * Starts the program at HM_BUILD_DIR_PATH/hollowmere with posix_spawn, passing a filtered copy of
 * the test's own environment and sending its standard output and error to files in the user
 * folder. It then polls every 50 ms until the child exits or the time limit passes, killing it in
 * that case. Both files are read back into the result either way.
 */
#include "program_run.h"

#include <chrono>
#include <csignal>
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

std::string Read_Whole_Text(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

Program_Run_Result Run_Program(const Program_Run& run) {
    Program_Run_Result result;
    const std::string program = std::string(HM_BUILD_DIR_PATH) + "/hollowmere";
    const std::string log_path = run.user_folder + "/stdout.txt";
    const std::string error_path = run.user_folder + "/stderr.txt";

    std::vector<std::string> env_text;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        // A prefix test; these are dropped so the run's own user folder and extra switches are the
        // only ones the child sees.
        if (entry.rfind("XDG_DATA_HOME=", 0) == 0 || entry.rfind("HOLLOWMERE_", 0) == 0) continue;
        env_text.push_back(entry);
    }
    env_text.push_back("XDG_DATA_HOME=" + run.user_folder);
    env_text.push_back("SDL_AUDIODRIVER=dummy");
    for (const std::string& extra : run.environment) env_text.push_back(extra);
    std::vector<char*> env;
    // These pointers point into env_text's strings, so env_text must not change after this, or
    // they dangle.
    for (std::string& e : env_text) env.push_back(e.data());
    env.push_back(nullptr);
    std::vector<std::string> arg_text = {program};
    for (const std::string& argument : run.arguments) arg_text.push_back(argument);
    std::vector<char*> argv;
    for (std::string& a : arg_text) argv.push_back(a.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, log_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, error_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // The child starts in the parent's current folder, so the test process's own folder is
    // switched for the spawn and restored right after.
    const std::string old_cwd = fs::current_path().string();
    fs::current_path(run.working_folder.empty() ? std::string(HM_BUILD_DIR_PATH) : run.working_folder);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), env.data());
    fs::current_path(old_cwd);
    posix_spawn_file_actions_destroy(&actions);
    // On a failed spawn the result keeps finished false, exit code -1 and empty texts.
    if (spawned != 0) return result;

    const auto start = std::chrono::steady_clock::now();
    int status = 0;
    for (;;) {
        const pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid) {
            result.finished = true;
            // A child ended by a signal reports -1.
            result.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            break;
        }
        if (std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() > run.seconds_limit) {
            kill(pid, SIGKILL);
            // Reaps the killed child; finished stays false.
            waitpid(pid, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    result.log = Read_Whole_Text(log_path);
    result.errors = Read_Whole_Text(error_path);
    return result;
}
