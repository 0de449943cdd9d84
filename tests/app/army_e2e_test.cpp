// The hero's army in the real program: a save that owns knights and archers,
// with spirit and a full rage meter, starts the debug fight level. The army
// that survived the last level comes back, the spawn-minion key brings the
// missing knights back for spirit until every kind is full, and the rage key
// turns the army into rage soldiers.
#include "app/game_process.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

namespace {

constexpr const char* FRAME_LIMIT = "20000";

TEST(Army_End_To_End, Saved_Minions_Come_Back_Respawn_For_Spirit_And_Rage_Once) {
    Temp_Folder user;
    // Four knights owned, one alive at the last level change; two archers
    // owned, none stored (a new save brings the full capacity).
    user.Write("Hollowmere/savegame.dat",
               R"({"m_player_save_slot": [{"m_game_status": {"live_knight": 1, "live_archer": -1,
                   "game_statistics": {"minion_count_knight": 4, "minion_count_archer": 2,
                                       "current_spirit": 60, "hero_max_spirit": 100, "current_rage": 1.0}}}]})");
    const std::string report_path = user.File("report.txt"), shot = user.File("army.ppm");
    const std::string script = user.File("army.txt");
    {
        std::ofstream out(script);
        out << Await_Line("game") << "wait 40\n";
        for (int i = 0; i < 4; ++i) out << "key v\nwait 20\n";  // three knights missing; the fourth press fails
        out << "key a\nwait 60\nshot " << shot << "\nquit\n";
    }
    const Game_Run run = Run_Game(HM_BUILD_DIR_PATH, user.Path(),
                                  {"HOLLOWMERE_TEST_LEVEL=debug:8", "HOLLOWMERE_TEST_SIM_REPORT=" + report_path,
                                   "HOLLOWMERE_TEST_INPUT_SCRIPT=" + script,
                                   std::string("HOLLOWMERE_TEST_MAX_FRAMES=") + FRAME_LIMIT},
                                  {"-autostart"});
    ASSERT_TRUE(run.finished) << "killed at the time limit; log:\n" << run.log;
    EXPECT_EQ(run.exit_code, 0) << run.log;

    const std::string report = Read_File_Text(report_path);
    const auto value = [&report](const std::string& key) { return int(Report_Value(report, key)); };
    ASSERT_NE(report.find("[army]"), std::string::npos) << report;
    EXPECT_NE(report.find("minions_owned peasant 0 knight 4 archer 2 rogue 0"), std::string::npos) << report;
    // At least the three missing knights came back (one more when the fight
    // took one before the last press), each for 12 spirit.
    const int respawns = value("minion_respawns");
    EXPECT_GE(respawns, 3) << report;
    EXPECT_LE(respawns, 4) << report;
    EXPECT_LE(value("spirit"), 60 - 12 * 3) << report;
    // One rage: the meter emptied, and the army turned into rage soldiers who
    // still fight, the rage still running.
    EXPECT_EQ(value("rage_used"), 1) << report;
    EXPECT_EQ(report.find("rage_meter 1.000"), std::string::npos) << report;
    EXPECT_NE(report.find("rage_active 1"), std::string::npos) << report;
    EXPECT_GE(value("rage_soldiers"), 3) << report;
}

}  // namespace
