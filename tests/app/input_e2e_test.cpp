// Input end to end: the real program in a fresh user folder, driven through the
// window's own event handlers. Keys tapped faster than the frames come (frames
// held to a few a second, as on a slow machine) each count, so remapping every
// key of the keyboard page keeps every binding; and in full screen the pointer
// points where it is on the screen, so the menu line under it is the one chosen.
#include "app/game_process.h"
#include "support/json_text.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class Input_End_To_End : public ::testing::Test {
protected:
    void SetUp() override { Link_Build_Data(work.Path()); }
    Game_Run Run(const std::string& script, const std::string& more = "") {
        work.Write("script.txt", script);
        std::vector<std::string> environment = {"HOLLOWMERE_TEST_INPUT_SCRIPT=" + work.File("script.txt"),
                                                "HOLLOWMERE_PLATFORM_SERVICE=off"};
        if (!more.empty()) environment.push_back(more);
        return Run_Game(work.Path(), user.Path(), environment);
    }
    Temp_Folder work;
    Temp_Folder user;
};

TEST_F(Input_End_To_End, Keys_Tapped_Between_Two_Slow_Frames_Remap_Every_Binding) {
    user.Write("Hollowmere/engine_settings.json",
               R"({"graphics_detail": "min", "dp": {"windowed_mode": true, "window_resolution": {"x": 1280, "y": 720}}})");
    // Options, Controls and the keyboard page; Remap is selected first. Every
    // key of the remap is down and up again before the frame reads the keys.
    const std::string script =
        "await title\nkey enter\nawait main menu\nkey down\nwait 2\nkey enter\nawait options\n"
        "key down\nwait 2\nkey enter\nawait controls\nkey down\nwait 2\nkey enter\n"
        "await keyboard bindings\nwait 3\ntap enter\nwait 2\n"
        "tap j\ntap l\nwait 1\ntap i\ntap k\nwait 1\ntap u\ntap o\nwait 1\ntap p\ntap h\nwait 1\ntap n\nwait 3\n"
        "key escape\nawait controls\nquit\n";
    const Game_Run run = Run(script, "HOLLOWMERE_TEST_FRAME_RATE=8");
    ASSERT_TRUE(run.finished) << run.log;
    EXPECT_EQ(run.exit_code, 0) << run.log;
    EXPECT_EQ(Count_Log_Lines(run.log, "Test hook: frames are held to 8 a second."), 1) << run.log;
    const Json::Value keys =
        Parse_Json_Text(user.Read("Hollowmere/savegame.dat"))["m_global_settings"]["m_control_settings"]["m_key_settings"];
    const int a = 47;  // the program's code of A
    const struct {
        const char* field;
        char key;
    } expected[] = {{"key_left", 'j'},          {"key_right", 'l'},        {"key_up", 'i'},
                    {"key_down", 'k'},          {"key_action_quick", 'u'}, {"key_action_boost", 'o'},
                    {"key_action_weapon", 'p'}, {"key_action_minion", 'h'}, {"key_action_rage", 'n'}};
    for (const auto& e : expected)
        EXPECT_EQ(keys[e.field].asInt(), a + (e.key - 'a')) << e.field << "\n" << user.Read("Hollowmere/savegame.dat");
}

TEST_F(Input_End_To_End, In_Full_Screen_The_Line_Under_The_Pointer_Is_Chosen) {
    // No settings: full screen, over the whole 1280 x 720 screen. The main menu's
    // Credits line lies about 426 pixels down; the pointer gets there in two moves.
    const Game_Run run = Run("await title\nkey enter\nawait main menu\npointer 200 600\nwait 3\npointer 600 426\n"
                             "wait 3\nkey enter\nawait credits 30\nquit\n");
    ASSERT_TRUE(run.finished) << run.log;
    EXPECT_EQ(run.exit_code, 0) << run.log;
    EXPECT_EQ(Count_Log_Lines(run.log, "Test hook: page 'credits' is on top."), 1) << run.log;
}

}  // namespace
