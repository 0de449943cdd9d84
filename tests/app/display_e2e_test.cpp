// The window on the screen, end to end: a windowed game whose stored place would
// run it off the screen's edge opens where it lies wholly on the screen, and the
// window system's own report of where it went is what the settings keep.
#include "app/game_process.h"
#include "support/json_text.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Display_End_To_End, A_Window_That_Would_Run_Off_The_Screen_Opens_Wholly_On_It) {
    Temp_Folder work;
    Temp_Folder user;
    Link_Build_Data(work.Path());
    // The whole 1280 x 720 screen's size, stored at (50, 50).
    user.Write("Hollowmere/engine_settings.json",
               R"({"dp": {"windowed_mode": true, "window_position": {"x": 50, "y": 50},)"
               R"( "window_resolution": {"x": 1280, "y": 720}}})");
    work.Write("script.txt", "await title\nquit\n");
    const Game_Run run = Run_Game(work.Path(), user.Path(),
                                  {"HOLLOWMERE_TEST_INPUT_SCRIPT=" + work.File("script.txt"),
                                   "HOLLOWMERE_PLATFORM_SERVICE=off"});
    ASSERT_TRUE(run.finished) << run.log;
    EXPECT_EQ(run.exit_code, 0) << run.log;
    EXPECT_EQ(Count_Log_Lines(run.log, "Game_Main: a 1280 x 720 window at (50, 50) would leave the screen; it opens "
                                       "at (0, 0)."),
              1)
        << run.log;
    const std::string text = user.Read("Hollowmere/engine_settings.json");
    const Json::Value settings = Parse_Json_Text(text);
    EXPECT_EQ(settings["dp"]["window_position"]["x"].asInt(), 0) << text;
    EXPECT_EQ(settings["dp"]["window_position"]["y"].asInt(), 0) << text;
    EXPECT_EQ(settings["dp"]["window_resolution"]["x"].asInt(), 1280) << text;
}

}  // namespace
