// The log: line format, cutting of long messages, whole lines across threads, the file sink.
#include "engine/core/log.h"
#include "support/log_capture.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <regex>
#include <string>
#include <thread>

#include <fcntl.h>
#include <unistd.h>

// A line is a decimal millisecond count, ": ", the formatted message and a newline.
TEST(Log, LineFormatIsMillisecondsColonMessage) {
    Log_Capture log;
    Log_Message("Task_Manager_Impl: Initialized. config.task_thread_count == %d", 3);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(std::regex_match(log.Lines()[0],
                                 std::regex("[0-9]+: Task_Manager_Impl: Initialized\\. config\\.task_thread_count == 3\n")))
        << log.Lines()[0];
}

// The formatted text is not passed through formatting again, so literal % and %d reach the sinks
// as written.
TEST(Log, PercentSignsInTheMessageReachSinksUnchanged) {
    Log_Capture log;
    Log_Message("%s", "loaded 100% of %d things");
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].find(": loaded 100% of %d things\n"), std::string::npos);
}

// A 5000-character message fills the buffer and is cut to 4095 bytes. The cut drops the trailing
// newline, so the sink gets an unterminated line.
TEST(Log, LongMessageIsCutToAWholeBufferWithoutNewline) {
    Log_Capture log;
    const std::string text(5000, 'm');
    Log_Message("%s", text.c_str());
    const auto lines = log.Lines();
    ASSERT_EQ(lines.size(), 1u);
    const std::string& line = lines[0];
    EXPECT_EQ(line.size(), 4095u);
    EXPECT_NE(line.back(), '\n');
}

// With 200 lines from each of two threads, every captured line must be all 'a' or all 'b', so each
// message reaches the sinks whole.
TEST(Log, LinesFromTwoThreadsNeverInterleave) {
    Log_Capture log;
    auto writer = [](char c) {
        const std::string text(200, c);
        for (int i = 0; i < 200; ++i) Log_Message("%s", text.c_str());
    };
    std::thread a(writer, 'a'), b(writer, 'b');
    a.join();
    b.join();
    const auto lines = log.Lines();
    ASSERT_EQ(lines.size(), 400u);
    for (const std::string& line : lines) {
        const size_t colon = line.find(": ");
        ASSERT_NE(colon, std::string::npos);
        const std::string body = line.substr(colon + 2);
        EXPECT_TRUE(body == std::string(200, 'a') + "\n" || body == std::string(200, 'b') + "\n");
    }
}

// The sink creates no file when built, appends to whatever file exists at write time, and resolves
// debug_log.txt against the folder current when it was made.
TEST(Log, FileSinkAppendsEachLineToDebugLog) {
    Temp_Folder folder;
    char old_cwd[4096];
    ASSERT_NE(getcwd(old_cwd, sizeof old_cwd), nullptr);
    ASSERT_EQ(chdir(folder.Path().c_str()), 0);
    Log_File_Sink sink;
    EXPECT_FALSE(folder.Exists("debug_log.txt"));
    folder.Write("debug_log.txt", "old line\n");
    sink.Write("1: first\n");
    // The file stays where the sink was made when the program changes folders
    // (it does so to reach its data).
    Temp_Folder elsewhere;
    ASSERT_EQ(chdir(elsewhere.Path().c_str()), 0);
    sink.Write("2: 100% second\n");
    EXPECT_EQ(folder.Read("debug_log.txt"), "old line\n1: first\n2: 100% second\n");
    EXPECT_FALSE(elsewhere.Exists("debug_log.txt"));
    // Restores the working folder so later tests are not run inside a removed temporary folder.
    ASSERT_EQ(chdir(old_cwd), 0);
}

namespace {

// Points standard output and standard error at the given files for one scope.
class Redirected_Output {
public:
    Redirected_Output(const std::string& out_path, const std::string& err_path) {
        // Flushes first, so output still buffered goes to the old target and not into the
        // redirected files.
        fflush(stdout);
        fflush(stderr);
        saved_out = dup(STDOUT_FILENO);
        saved_err = dup(STDERR_FILENO);
        const int out = open(out_path.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        // When both paths are the same, err duplicates out, so the two streams share one open file
        // and one write position.
        const int err = out_path == err_path ? dup(out) : open(err_path.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        dup2(out, STDOUT_FILENO);
        dup2(err, STDERR_FILENO);
        close(out);
        close(err);
    }
    ~Redirected_Output() {
        // Flushes while still redirected, so buffered output lands in the test's files before the
        // original streams return.
        fflush(stdout);
        fflush(stderr);
        dup2(saved_out, STDOUT_FILENO);
        dup2(saved_err, STDERR_FILENO);
        close(saved_out);
        close(saved_err);
    }

private:
    int saved_out, saved_err;
};

}  // namespace

// The terminal (or one log file for both streams) shows each line once; when the
// two streams go to different places, each place gets the line.
TEST(Log, TheDefaultSinksPrintOneLinePerPlace) {
    struct Case {
        const char* out;
        const char* err;
    } const cases[] = {{"both.txt", "both.txt"}, {"out.txt", "err.txt"}};
    // When both streams go to both.txt, one line there means the two sinks together wrote it once.
    // With separate files, each file gets the line.
    for (const Case& c : cases) {
        Temp_Folder folder;
        {
            Redirected_Output redirected(folder.File(c.out), folder.File(c.err));
            Log_Stdout_Sink out;
            Log_Debugger_Sink debugger;
            out.Write("7: one line\n");
            debugger.Write("7: one line\n");
        }
        EXPECT_EQ(folder.Read(c.out), "7: one line\n") << c.out;
        EXPECT_EQ(folder.Read(c.err), "7: one line\n") << c.err;
    }
}
