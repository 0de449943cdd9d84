// From the title into a game and out again, end to end: the real program in a
// fresh user folder, driven page by page through the input script's page form,
// its frames read back. Each page shows something else than the one before.
// The game runs as fast as it can here: the waits the pages impose are cut
// short by tweaks, and the script waits in frames beyond them.
#include "app/game_process.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class Pages_End_To_End : public ::testing::Test {
protected:
    void SetUp() override {
        Link_Build_Data(work.Path());
        // The pages draw every frame: a small window keeps them quick.
        Use_Small_Window(user.Path());
    }
    Game_Run Run(const std::string& script, const std::vector<std::string>& extra = {}) {
        work.Write("script.txt", script);
        // The script waits on pages and presses keys, never on game time: the
        // frames keep their own step, so a loaded machine draws fewer of them.
        std::vector<std::string> environment = {"HOLLOWMERE_TEST_INPUT_SCRIPT=" + work.File("script.txt"),
                                                "HOLLOWMERE_TEST_FIXED_STEP=0",
                                                "HOLLOWMERE_TEST_TWEAKS=menu__screen_intro__no_skip_time=0.5,menu__screen_the_end__forced_look_time=0.5",
                                                "HOLLOWMERE_PLATFORM_SERVICE=off"};
        environment.insert(environment.end(), extra.begin(), extra.end());
        return Run_Game(work.Path(), user.Path(), environment);
    }
    Picture Shot(const std::string& name) { return Read_Shot(work.File(name)); }
    Temp_Folder work;
    Temp_Folder user;
};

TEST_F(Pages_End_To_End, Title_Menu_Slot_Intro_Level_Gallery_Ending_And_Credits) {
    const std::string s = work.Path() + "/";
    const Game_Run run = Run(
        Await_Line("title") + "wait 30\nshot " + s + "1_title.ppm\nkey enter\n"
        "await main menu\nwait 40\nshot " + s + "2_menu.ppm\nkey enter\n"
        "await save slots\nwait 40\nshot " + s + "3_slots.ppm\nkey enter\n"
        "await intro\nwait 300\nshot " + s + "4_intro.ppm\nkey enter\n" +
        Await_Line("level start") + Await_Line("game") + "wait 30\nshot " + s + "5_game.ppm\n"
        "open memory 2\nawait memory\nwait 120\nshot " + s + "6_memory.ppm\nkey escape\n"
        "await game\n"
        "open ending 0\nawait ending\nwait 420\nshot " + s + "7_ending.ppm\nkey enter\n"
        "await ending picture\nwait 420\nshot " + s + "8_picture.ppm\nkey enter\n"
        "await title\nwait 20\nkey enter\n"
        "await main menu\nkey down\nwait 2\nkey down\nwait 2\nkey enter\n"
        "await credits\nwait 20\nkey right\nwait 2\nkey right\nwait 2\nkey right\nwait 2\nkey right\nwait 10\n"
        "shot " + s + "9_credits.ppm\nkey down\nwait 2\nkey enter\n"
        "await licence\nwait 20\nshot " + s + "10_licence.ppm\nquit\n");
    ASSERT_TRUE(run.finished) << "killed at the time limit; log:\n" << run.log;
    EXPECT_EQ(run.exit_code, 0) << run.log;
    EXPECT_EQ(run.log.find("did not come within"), std::string::npos) << run.log;
    for (const char* line : {"Screen_Title: Bundle loading complete!", "top page is 'intro'", "top page is 'game'",
                             "top page is 'ending picture'", "License length: ", "Test hook: the input script quits."})
        EXPECT_NE(run.log.find(line), std::string::npos) << line;

    const char* const shots[] = {"1_title.ppm", "2_menu.ppm",    "3_slots.ppm",   "4_intro.ppm",   "5_game.ppm",
                                 "6_memory.ppm", "7_ending.ppm", "8_picture.ppm", "9_credits.ppm", "10_licence.ppm"};
    Picture previous;
    for (const char* name : shots) {
        SCOPED_TRACE(name);
        const Picture picture = Shot(name);
        if (!previous.rgb.empty()) {
            EXPECT_GT(Changed_Share(previous, picture, {Pixel_Change::any_channel, 8}), 0.01);
        }
        previous = picture;
    }
}

TEST_F(Pages_End_To_End, A_Page_That_Does_Not_Come_Ends_The_Game_With_An_Error) {
    const Game_Run run = Run("await title\nawait credits 3\nquit\n");
    ASSERT_TRUE(run.finished) << run.log;
    EXPECT_NE(run.exit_code, 0);
    EXPECT_NE(run.log.find("page 'credits' did not come within 3.0 s"), std::string::npos) << run.log;
}

}  // namespace
