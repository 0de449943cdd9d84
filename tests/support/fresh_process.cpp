/*
 * Runs a check in a new run of the test program through a GoogleTest exit test. The logged-once
 * check captures the log in that run and counts the lines holding the text.
 */
#include "support/fresh_process.h"

#include "support/log_capture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

void Expect_In_Fresh_Process(const std::function<bool()>& body) {
    const std::string style = GTEST_FLAG_GET(death_test_style);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // std::_Exit skips static destructors and atexit handlers, so only the answer of body sets the
    // exit code the outer process checks.
    EXPECT_EXIT(std::_Exit(body() ? 0 : 1), testing::ExitedWithCode(0), "");
    GTEST_FLAG_SET(death_test_style, style);
}

void Expect_Logged_Once_In_Fresh_Process(const std::string& text, const std::function<void()>& act) {
    Expect_In_Fresh_Process([&] {
        Log_Capture log;
        act();
        const int lines = log.Count(text);
        if (lines != 1) std::fprintf(stderr, "'%s' logged %d times in a new process (want once)\n", text.c_str(), lines);
        return lines == 1;
    });
}
