// A benchmark program as it runs by hand: its files stay in a private folder
// under $TMPDIR that is gone when it ends, and the game's log, however long,
// shows its first lines and a count of the rest.
#include "bench/harness/bench_process.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct Bench_Run {
    int status = -1;
    std::string out, err;
};

// Runs the program with TMPDIR set to `temporary`, its outputs into files of `outputs`.
Bench_Run Run_Bench(const std::string& program, const std::vector<std::string>& arguments,
                    const std::string& temporary, const Temp_Folder& outputs) {
    std::vector<std::string> environment = {"TMPDIR=" + temporary};
    for (char** entry = environ; *entry; ++entry)
        if (std::strncmp(*entry, "TMPDIR=", 7) != 0) environment.push_back(*entry);
    std::vector<char*> envp, argv = {const_cast<char*>(program.c_str())};
    for (std::string& entry : environment) envp.push_back(entry.data());
    envp.push_back(nullptr);
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outputs.File("out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, outputs.File("err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    Bench_Run run;
    pid_t child = -1;
    if (posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), envp.data()) == 0)
        waitpid(child, &run.status, 0);
    posix_spawn_file_actions_destroy(&actions);
    run.out = outputs.Read("out");
    run.err = outputs.Read("err");
    return run;
}

int Count_Lines_Starting(const std::string& text, const std::string& start) {
    std::istringstream lines(text);
    int count = 0;
    for (std::string line; std::getline(lines, line);) count += line.rfind(start, 0) == 0;
    return count;
}

// Boss 1's meteorites outrun the storages of their effects: every step logs
// the effects it could not build.
TEST(Bench_Process, ALongLogShowsItsFirstLinesAndCountsTheRestAndNoFileIsLeft) {
    const Temp_Folder temporary, outputs;
    const Bench_Run run = Run_Bench(std::string(HM_BUILD_DIR_PATH) + "/bench/bench_boss",
                                    {"--benchmark_filter=BM_Step_Boss_1_Meteorites", "--benchmark_min_time=0.001"},
                                    temporary.Path(), outputs);
    ASSERT_TRUE(WIFEXITED(run.status) && WEXITSTATUS(run.status) == 0) << run.err;
    EXPECT_NE(run.out.find("BM_Step_Boss_1_Meteorites"), std::string::npos) << run.out;
    EXPECT_LE(Count_Lines_Starting(run.err, "log: "), int(BENCH_LOG_LINES_SHOWN)) << run.err;
    const size_t summary = run.out.find("\nLog: ");
    ASSERT_NE(summary, std::string::npos) << run.out;
    EXPECT_GT(std::stoll(run.out.substr(summary + 6)), int64_t(BENCH_LOG_LINES_SHOWN)) << run.out;
    EXPECT_LT(run.out.size() + run.err.size(), 64u * 1024u);
    EXPECT_TRUE(std::filesystem::is_empty(temporary.Path()));
}

// The save benchmark writes real saves: they go into the private folder,
// removed with it.
TEST(Bench_Process, SavesGoIntoThePrivateFolderAndGoWithIt) {
    const Temp_Folder temporary, outputs;
    const Bench_Run run = Run_Bench(std::string(HM_BUILD_DIR_PATH) + "/bench/bench_save",
                                    {"--benchmark_filter=BM_Save_Calling_Thread", "--benchmark_min_time=0.001"},
                                    temporary.Path(), outputs);
    ASSERT_TRUE(WIFEXITED(run.status) && WEXITSTATUS(run.status) == 0) << run.err;
    EXPECT_NE(run.out.find("BM_Save_Calling_Thread"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("Saves go to " + temporary.Path() + "/hm_bench_"), std::string::npos) << run.out;
    EXPECT_TRUE(std::filesystem::is_empty(temporary.Path()));
}

}  // namespace
