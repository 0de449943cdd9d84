// Settings end to end: the real program in a fresh user folder whose engine
// settings ask for a 1280 x 720 window, driven page by page through the input
// script. A volume stepped on the sound page is heard, logged and kept in the
// save across runs, also when the game ends while the page is still open; a
// window size applied on the display page restarts the program into that size
// with the pages it came from; nine keys remapped on the keyboard page are
// saved, also when each is tapped between two slow frames, and Escape in the
// middle of a remap restores them.
#include "app/game_process.h"
#include "support/json_text.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <vector>

namespace {

// From the title to the options page (the main menu opens on its play line).
std::string To_Options() {
    return Await_Line("title") + "key enter\nawait main menu\nkey down\nwait 2\nkey enter\nawait options\n";
}

class Settings_End_To_End : public ::testing::Test {
protected:
    void SetUp() override {
        Link_Build_Data(work.Path());
        // The pages draw every frame: a small window keeps them quick.
        Use_Small_Window(user.Path());
    }
    // `cues`: signals sent to the game once the log shows their lines.
    Game_Run Run(const std::string& script, const std::string& more_environment = "",
                 const std::vector<Signal_Cue>& cues = {}) {
        work.Write("script.txt", script);
        // The script waits on pages and presses keys, never on game time: the
        // frames keep their own step, so a loaded machine draws fewer of them.
        std::vector<std::string> environment = {"HOLLOWMERE_TEST_INPUT_SCRIPT=" + work.File("script.txt"),
                                                "HOLLOWMERE_PLATFORM_SERVICE=off", "HOLLOWMERE_TEST_FIXED_STEP=0"};
        if (!more_environment.empty()) environment.push_back(more_environment);
        return Run_Game_With_Signals(work.Path(), user.Path(), environment, {}, cues);
    }
    Json::Value Save() const { return Parse_Json_Text(user.Read("Hollowmere/savegame.dat")); }
    // The keyboard page's nine rows remapped, in order, to J, L, I, K, U, O, P, H and N.
    void Expect_Nine_Keys_Remapped() const {
        const Json::Value keys = Save()["m_global_settings"]["m_control_settings"]["m_key_settings"];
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
    Temp_Folder work;
    Temp_Folder user;
};

TEST_F(Settings_End_To_End, A_Music_Step_Is_Logged_Saved_And_Taken_Up_By_The_Next_Run) {
    // Sound is the third line; music the second option there.
    const std::string script = To_Options() +
                               "key down\nwait 2\nkey down\nwait 2\nkey enter\nawait sound\n"
                               "key down\nwait 2\nkey right\nwait 5\nkey escape\nawait options\nquit\n";
    const Game_Run first = Run(script);
    ASSERT_TRUE(first.finished) << first.log;
    EXPECT_EQ(first.exit_code, 0) << first.log;
    EXPECT_EQ(Count_Log_Lines(first.log, "Volume changed to 0.800000"), 1) << first.log;
    EXPECT_FLOAT_EQ(Save()["m_global_settings"]["m_music_volume"].asFloat(), 0.8f) << user.Read("Hollowmere/savegame.dat");

    const Game_Run second = Run(script);
    ASSERT_TRUE(second.finished) << second.log;
    EXPECT_EQ(second.exit_code, 0) << second.log;
    EXPECT_EQ(Count_Log_Lines(second.log, "Volume changed to 0.800000"), 0) << second.log;
    EXPECT_EQ(Count_Log_Lines(second.log, "Volume changed to 0.900000"), 1) << second.log;
    EXPECT_FLOAT_EQ(Save()["m_global_settings"]["m_music_volume"].asFloat(), 0.9f);
}

// The game ends while the sound page still shows a new music volume: the window
// closed by its close button, the desktop's SIGTERM, or the player's quit. The
// volume is kept as leaving the page keeps it, written once, before the program
// ends.
TEST_F(Settings_End_To_End, A_Volume_Stepped_On_The_Open_Sound_Page_Is_Saved_However_The_Game_Ends) {
    struct Case {
        const char* how;
        const char* script_end;  // after the step
        int signal;              // sent once the step is logged; 0 none
        const char* ending_line;
    };
    const Case cases[] = {
        {"window closed", "wait 5\nclose\n", 0, "Test hook: the window is asked to close."},
        {"SIGTERM", "", SIGTERM, "Run_Main_Loop: signal 15 (SIGTERM) received; the game quits."},
        {"quit", "wait 5\nquit\n", 0, "Test hook: the input script quits."},
    };
    const char* const stepped = "Volume changed to 0.600000";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        user.Write("Hollowmere/savegame.dat", R"({"m_global_settings": {"m_music_volume": 0.5}})");
        std::vector<Signal_Cue> cues;
        if (c.signal) cues.push_back({stepped, c.signal});
        // Sound is the third line; music the second option there, one step up from 5 / 10.
        const Game_Run run = Run(To_Options() + "key down\nwait 2\nkey down\nwait 2\nkey enter\nawait sound\n"
                                                "key down\nwait 2\nkey right\n" + c.script_end,
                                 "", cues);
        ASSERT_TRUE(run.finished) << "killed at the time limit; log:\n" << run.log;
        EXPECT_EQ(run.signal, 0) << run.log;
        EXPECT_EQ(run.exit_code, 0) << run.log;
        EXPECT_EQ(Count_Log_Lines(run.log, stepped), 1) << run.log;
        const size_t step = run.log.find(stepped);
        const size_t ending = run.log.find(c.ending_line, step == std::string::npos ? 0 : step);
        ASSERT_NE(ending, std::string::npos) << run.log;
        // The sound page is still on top: the end writes the save, once.
        const std::string after = run.log.substr(ending);
        EXPECT_EQ(Count_Log_Lines(after, "Saving... Starting new save thread."), 1) << run.log;
        EXPECT_NE(after.find("Main exit success"), std::string::npos) << run.log;
        const std::string text = user.Read("Hollowmere/savegame.dat");
        EXPECT_FLOAT_EQ(Parse_Json_Text(text)["m_global_settings"]["m_music_volume"].asFloat(), 0.6f) << text;
    }
}

TEST_F(Settings_End_To_End, An_Applied_Window_Size_Restarts_Into_That_Size_On_The_Display_Page) {
    const std::string shot = work.File("display.ppm");
    user.Write("Hollowmere/engine_settings.json",
               R"({"dp": {"windowed_mode": true, "window_resolution": {"x": 1280, "y": 720}}})");
    // Resolution is the second line; Apply the fourth. The sizes a 1280 x 720
    // screen shows, sorted: 1024x576, 1280x720.
    const Game_Run run = Run(To_Options() +
                             "key enter\nawait display options\nkey down\nwait 2\nkey left\nwait 2\n"
                             "key down\nwait 2\nkey down\nwait 2\nkey enter\nwait 2\n" +
                             Await_Line("display options") + "wait 20\nshot " + shot + "\nquit\n");
    ASSERT_TRUE(run.finished) << run.log;
    EXPECT_EQ(run.exit_code, 0) << run.log;
    EXPECT_EQ(Count_Log_Lines(run.log, "settings written, restarting"), 1) << run.log;
    EXPECT_EQ(Count_Log_Lines(run.log, "pages opened together: 'main menu', 'options', 'display options'"), 1)
        << run.log;
    const Json::Value settings = Parse_Json_Text(user.Read("Hollowmere/engine_settings.json"));
    EXPECT_TRUE(settings["dp"]["windowed_mode"].asBool());
    EXPECT_EQ(settings["dp"]["window_resolution"]["x"].asInt(), 1024) << user.Read("Hollowmere/engine_settings.json");
    EXPECT_EQ(settings["dp"]["window_resolution"]["y"].asInt(), 576);
    Picture picture;
    ASSERT_TRUE(Read_Ppm(shot, picture)) << run.log;
    EXPECT_EQ(picture.width, 1024);
    EXPECT_EQ(picture.height, 576);
    EXPECT_GT(Count_Lit_Pixels(picture), 1000);
}

TEST_F(Settings_End_To_End, Nine_Remapped_Keys_Are_Saved_And_Escape_Mid_Remap_Restores_Them) {
    // Controls is the second line, the keyboard the second line there; Remap is selected first.
    const Game_Run run = Run(To_Options() +
                             "key down\nwait 2\nkey enter\nawait controls\nkey down\nwait 2\nkey enter\n"
                             "await keyboard bindings\nwait 5\nkey enter\nwait 3\n"
                             "key j\nwait 2\nkey l\nwait 2\nkey i\nwait 2\nkey k\nwait 2\nkey u\nwait 2\n"
                             "key o\nwait 2\nkey p\nwait 2\nkey h\nwait 2\nkey n\nwait 5\n"
                             "key enter\nwait 3\nkey q\nwait 2\nkey w\nwait 2\nkey escape\nwait 5\n"
                             "key escape\nawait controls\nquit\n");
    ASSERT_TRUE(run.finished) << run.log;
    EXPECT_EQ(run.exit_code, 0) << run.log;
    Expect_Nine_Keys_Remapped();
}

// Frames held to 8 a second, as on a slow machine, and every key of the remap
// down and up again before the frame reads the keys: each still counts.
TEST_F(Settings_End_To_End, Keys_Tapped_Between_Two_Slow_Frames_Remap_Every_Binding) {
    const Game_Run run = Run(To_Options() +
                                 "key down\nwait 2\nkey enter\nawait controls\nkey down\nwait 2\nkey enter\n"
                                 "await keyboard bindings\nwait 3\ntap enter\nwait 2\n"
                                 "tap j\ntap l\nwait 1\ntap i\ntap k\nwait 1\ntap u\ntap o\nwait 1\ntap p\ntap h\nwait 1\n"
                                 "tap n\nwait 3\nkey escape\nawait controls\nquit\n",
                             "HOLLOWMERE_TEST_FRAME_RATE=8");
    ASSERT_TRUE(run.finished) << run.log;
    EXPECT_EQ(run.exit_code, 0) << run.log;
    EXPECT_EQ(Count_Log_Lines(run.log, "Test hook: frames are held to 8 a second."), 1) << run.log;
    Expect_Nine_Keys_Remapped();
}

}  // namespace
