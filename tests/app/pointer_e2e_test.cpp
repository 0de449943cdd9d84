// The pointer in full screen, end to end: the real program in a fresh user
// folder, on an X server of its own, whose pointer the input script moves as a
// mouse would. The menu line under the pointer is the one chosen: the positions
// the game sees are those of the screen.
#include "app/game_process.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

TEST(Pointer_End_To_End, In_Full_Screen_The_Line_Under_The_Pointer_Is_Chosen) {
    // Its own server: the pointer it moves is its own, and no other game the
    // tests run beside it sees it move over its menus.
    const std::string xvfb_run = "/usr/bin/xvfb-run";
    ASSERT_TRUE(std::filesystem::exists(xvfb_run)) << "the xvfb package is missing (scripts/install-deps)";
    Temp_Folder work;
    Temp_Folder user;
    Link_Build_Data(work.Path());
    // No settings: full screen, over the whole 1280 x 720 screen. The main menu's
    // Credits line is centred about 460 pixels down, its highlight 60 high; the
    // pointer gets there in two moves.
    work.Write("script.txt",
               "await title\nkey enter\nawait main menu\npointer 200 600\nwait 3\npointer 640 460\n"
               "wait 3\nkey enter\nawait credits 30\nquit\n");
    const Game_Run run = Run_Game(
        work.Path(), user.Path(),
        {"HOLLOWMERE_TEST_INPUT_SCRIPT=" + work.File("script.txt"), "HOLLOWMERE_PLATFORM_SERVICE=off"},
        {"-a", "-s", "-screen 0 1280x720x24 -noreset", std::string(HM_BUILD_DIR_PATH) + "/hollowmere"},
        TEST_PATIENCE_SECONDS, xvfb_run);
    ASSERT_TRUE(run.finished) << run.log;
    EXPECT_EQ(run.exit_code, 0) << run.log;
    EXPECT_EQ(Count_Log_Lines(run.log, "Test hook: page 'credits' is on top."), 1) << run.log;
}

}  // namespace
