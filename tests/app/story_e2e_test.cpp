// The real program on the intro level: the hero hits the meta god as a player
// would, the god says its whole introduction, marks it heard once, its marker
// fades, and the next hit starts its reminder, left open in a balloon on screen.
#include "app/game_process.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

namespace {

// The value after `key` on the report line that starts with it; -1 when none.
double Report_Number(const std::string& report, const std::string& line_start, const std::string& key) {
    const size_t line = report.find("\n" + line_start);
    if (line == std::string::npos) return -1.0;
    const size_t end = report.find('\n', line + 1);
    const size_t at = report.find(" " + key + " ", line);
    if (at == std::string::npos || at > end) return -1.0;
    return std::atof(report.c_str() + at + key.size() + 2);
}

}  // namespace

TEST(Story_End_To_End, The_Meta_God_Tells_Its_Introduction_Once_And_Shows_A_Balloon) {
    Temp_Folder user;
    const std::string report_path = user.File("report.txt");
    const std::string shot = user.File("talk.ppm");
    const std::string script = user.File("talk_script.txt");
    // Five swings a fifth of a second apart: the three lines of the introduction,
    // one to close it, one to open the reminder. The frame is read once they are
    // done: 300 steps, five seconds of play.
    std::ofstream(script) << Await_Line("game") << "wait 300\nshot " << shot << "\nquit\n";
    // The lowest detail: the frame's picture is not what is checked.
    Use_Lowest_Detail(user.Path());
    const Game_Run run = Run_Game(HM_BUILD_DIR_PATH, user.Path(),
                                  {"HOLLOWMERE_TEST_LEVEL=meta:0", "HOLLOWMERE_TEST_TALK_TO=story_meta_god:0.2:5",
                                   "HOLLOWMERE_TEST_SIM_REPORT=" + report_path, "HOLLOWMERE_TEST_INPUT_SCRIPT=" + script,
                                   "HOLLOWMERE_TEST_MAX_FRAMES=20000"},
                                  {"-autostart"});
    ASSERT_TRUE(run.finished) << "killed at the time limit; log:\n" << run.log;
    EXPECT_EQ(run.exit_code, 0) << run.log;
    EXPECT_EQ(Count_Log_Lines(run.log, "Test hook: the hero talks to story_meta_god every 0.2 s."), 1) << run.log;

    const std::string report = Read_File_Text(report_path);
    ASSERT_NE(report.find("\n[story]"), std::string::npos) << report;
    // The introduction ran to its end once and its flag is set; the reminder
    // (no news, so no flag) is the dialogue now open, on its only line.
    EXPECT_NE(report.find("\nended meta_god_intro 1 shown 1"), std::string::npos) << report;
    EXPECT_NE(report.find("\nended meta_god_intro_repeat 1 shown 0"), std::string::npos) << report;
    EXPECT_EQ(Report_Number(report, "storyteller story_meta_god", "group"), 3) << report;
    EXPECT_EQ(Report_Number(report, "storyteller story_meta_god", "talking"), 1) << report;
    EXPECT_EQ(Report_Number(report, "storyteller story_meta_god", "balloon"), 1) << report;
    EXPECT_NE(report.find("\nconversations 2 lines_shown 4 cancels 0"), std::string::npos) << report;
    // Nothing new to say: the marker has faded out.
    EXPECT_LT(Report_Number(report, "storyteller story_meta_god", "marker"), 0.05) << report;

    // The balloon is drawn: the last frame's balloon list holds its quads, and
    // that frame was read back.
    const size_t quads = report.find("\nballoon_quads ");
    ASSERT_NE(quads, std::string::npos) << report;
    EXPECT_GT(std::atoi(report.c_str() + quads + 15), 0) << report;
    Picture picture;
    EXPECT_TRUE(Read_Ppm(shot, picture)) << run.log;
}
