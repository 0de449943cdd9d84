/*
 * Checks the dummy platform, which answers as offline: never available, no user name, achievement
 * registrations numbered from zero that keep counting across a Refresh, zeroed query results, and
 * one log line per Show_UI.
 */
#include "game/meta/online_platform.h"

#include "support/log_capture.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(Online_Platform_Dummy, OfflineAnswersAndNumberedRegistrations) {
    std::unique_ptr<Online_Platform> platform = std::make_unique<Online_Platform_Dummy>();
    EXPECT_FALSE(platform->Is_Available());
    EXPECT_STREQ(platform->User_Name(), "");
    for (int i = 0; i < 31; ++i) EXPECT_EQ(platform->Register_Achievement("ach", 0.5f), i);
    platform->Refresh();
    EXPECT_EQ(platform->Register_Achievement("again", 0.0f), 31);  // a second run continues
    int first = 7, second = 7;
    // Both outputs start at 7, so the zeros show the call writes them.
    platform->Query_Pair(1, 2, &first, &second);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 0);
    platform->Update(1.0f / 60.0f);
}

TEST(Online_Platform_Dummy, ShowUiWritesOneLogLine) {
    Log_Capture log;
    Online_Platform_Dummy platform;
    platform.Show_UI(3, -4);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Count("Online_Platform_Dummy::Show_UI: 3, -4"), 1);
}

}  // namespace
