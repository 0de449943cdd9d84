// The "Log" tool: the newest 40 lines exactly as logged, read safely while any
// thread logs, and a window that may itself log while it draws.
#include "tools/imgui_harness.h"

#include "engine/core/log.h"
#include "tools/log_window.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace {

// The program registers the sink first thing in main; this test program does it
// before its main, while no other thread logs.
Log_Window_Sink* const SINK = Log_Window_Register();

const Headless_Imgui::Draw DRAW = [] { Draw_Log_Window(nullptr); };

TEST(Log_Window, Registration_Happens_Once) {
    ASSERT_NE(SINK, nullptr);
    EXPECT_EQ(Log_Window_Register(), SINK);
    EXPECT_EQ(Log_Window_Get(), SINK);
}

TEST(Log_Window, After_41_Lines_The_Newest_40_Are_Shown_Oldest_First) {
    for (int i = 1; i <= 41; ++i) Log_Message("Log_Window test: <%d>", i);
    Headless_Imgui gui;
    gui.Frame(DRAW);
    EXPECT_EQ(gui.Count("Log_Window test: <"), 40) << gui.Text();
    EXPECT_FALSE(gui.Shows("<1>"));
    const size_t second = gui.Text().find("<2>");
    const size_t last = gui.Text().find("<41>");
    ASSERT_NE(second, std::string::npos);
    ASSERT_NE(last, std::string::npos);
    EXPECT_LT(second, last);
    // imgui's own buttons that copy the window's text out.
    EXPECT_TRUE(gui.Shows("Log To TTY"));
    EXPECT_TRUE(gui.Shows("Log To Clipboard"));
}

TEST(Log_Window, A_Line_Is_Shown_As_Written_Format_Signs_Included) {
    Log_Message("%s", "Log_Window test: 100% sure, %d %s %n stay");
    Headless_Imgui gui;
    gui.Frame(DRAW);
    EXPECT_TRUE(gui.Shows("Log_Window test: 100% sure, %d %s %n stay")) << gui.Text();
}

TEST(Log_Window, A_Draw_That_Logs_Does_Not_Wait_On_The_Log) {
    // A tool that logs while the log window draws in the same frame.
    Headless_Imgui gui;
    const Headless_Imgui::Draw draw = [] {
        Log_Message("Log_Window test: before the window");
        Draw_Log_Window(nullptr);
        Log_Message("Log_Window test: after the window");
    };
    gui.Frame(draw);
    gui.Frame(draw);
    EXPECT_TRUE(gui.Shows("Log_Window test: after the window"));
}

TEST(Log_Window, Eight_Threads_Log_While_The_Window_Draws) {
    constexpr int THREADS = 8;
    constexpr int LINES = 400;
    std::atomic<int> running{THREADS};
    std::vector<std::thread> threads;
    for (int t = 0; t < THREADS; ++t) {
        threads.emplace_back([t, &running] {
            for (int i = 0; i < LINES; ++i) Log_Message("Log_Window test: thread %d line %d end", t, i);
            --running;
        });
    }
    Headless_Imgui gui;
    int frames = 0;
    while (running.load() > 0 || frames < 3) {
        gui.Frame(DRAW);
        ++frames;
    }
    for (std::thread& thread : threads) thread.join();
    gui.Frame(DRAW);
    // Every shown line is whole.
    EXPECT_EQ(gui.Count("Log_Window test: thread"), LOG_WINDOW_LINES);
    EXPECT_EQ(gui.Count(" end"), LOG_WINDOW_LINES);
}

}  // namespace
