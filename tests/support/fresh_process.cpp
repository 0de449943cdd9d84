#include "support/fresh_process.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

void Expect_In_Fresh_Process(const std::function<bool()>& body) {
    const std::string style = GTEST_FLAG_GET(death_test_style);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(std::_Exit(body() ? 0 : 1), testing::ExitedWithCode(0), "");
    GTEST_FLAG_SET(death_test_style, style);
}
