// The quit signals' handler, in a child process of its own each (a death test):
// the first signal is only noted for the main loop, a second one ends the
// process by its default action.
#include "engine/platform/quit_signals.h"

#include <gtest/gtest.h>

#include <csignal>
#include <unistd.h>

namespace {

class Quit_Signals_Test : public ::testing::Test {
protected:
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST_F(Quit_Signals_Test, The_First_Signal_Is_Noted_And_The_Process_Goes_On) {
    struct Case {
        int signal;
        int code;  // the child's exit code when the signal was noted
    };
    const Case cases[] = {{SIGTERM, 15}, {SIGINT, 2}};
    for (const Case& c : cases) {
        EXPECT_EXIT(
            {
                Install_Quit_Signal_Handlers();
                if (Quit_Signal_Received() != 0) _exit(90);
                raise(c.signal);
                _exit(Quit_Signal_Received());
            },
            ::testing::ExitedWithCode(c.code), "")
            << c.signal;
    }
    EXPECT_STREQ(Quit_Signal_Name(SIGTERM), "SIGTERM");
    EXPECT_STREQ(Quit_Signal_Name(SIGINT), "SIGINT");
}

TEST_F(Quit_Signals_Test, A_Second_Signal_While_Quitting_Ends_The_Process_At_Once) {
    struct Case {
        int first, second;
    };
    const Case cases[] = {{SIGTERM, SIGTERM}, {SIGINT, SIGINT}, {SIGTERM, SIGINT}, {SIGINT, SIGTERM}};
    for (const Case& c : cases) {
        EXPECT_EXIT(
            {
                Install_Quit_Signal_Handlers();
                raise(c.first);
                raise(c.second);
                _exit(0);
            },
            ::testing::KilledBySignal(c.second), "")
            << c.first << " then " << c.second;
    }
}

TEST_F(Quit_Signals_Test, A_Signal_Ignored_At_Start_Stays_Ignored) {
    EXPECT_EXIT(
        {
            signal(SIGINT, SIG_IGN);
            Install_Quit_Signal_Handlers();
            raise(SIGINT);
            _exit(Quit_Signal_Received() == 0 ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
