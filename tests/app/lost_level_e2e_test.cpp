// A lost level, played by the real program: the hero falls in a quest and wakes
// in the death room, where the taxman stands with news; talking to him runs his
// introduction, which opens the room's way back, and the save remembers it.
#include "app/game_process.h"
#include "support/json_text.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

TEST(Lost_Level_End_To_End, A_Fallen_Hero_Wakes_In_The_Death_Room_Where_The_Taxman_Opens_The_Way_Back) {
    Temp_Folder user;
    // Slot 0 has played before and stands in the first quest of the first world.
    user.Write("Hollowmere/savegame.dat",
               R"({"m_player_save_slot": [{"m_level": {"m_sequence_id": "quest_easy_skeleton_1", "m_level_idx": 0},
                   "m_game_status": {"game_statistics": {"stat_time_played_seconds": 100}}}]})");
    // Every level falls three seconds in: the quest, and then the death room
    // too, which ends that game (and writes its report) once the talk is over.
    user.Write("tweaks.txt", "3 units_generic__debug_kill_hero=true\n");
    user.Write("script.txt", "await game 240\nawait level start 240\nawait game 240\nawait level start 240\nquit\n");
    Use_Lowest_Detail(user.Path());
    const std::string report_path = user.File("report.txt");
    const Game_Run run = Run_Game(HM_BUILD_DIR_PATH, user.Path(),
                                  {"HOLLOWMERE_TEST_TWEAK_SCRIPT=" + user.File("tweaks.txt"),
                                   "HOLLOWMERE_TEST_INPUT_SCRIPT=" + user.File("script.txt"),
                                   // Two swings half a second apart: the introduction's two lines.
                                   "HOLLOWMERE_TEST_TALK_TO=story_taxman:0.5:2", "HOLLOWMERE_TEST_SIM_REPORT=" + report_path,
                                   "HOLLOWMERE_PLATFORM_SERVICE=off"},
                                  {"-autostart"});
    ASSERT_TRUE(run.finished) << "killed at the time limit; log:\n" << run.log;
    ASSERT_EQ(run.exit_code, 0) << run.log;
    // The quest, then the death room (meta level 12).
    EXPECT_EQ(Count_Log_Lines(run.log, "Test hook: game on level 1:0;"), 1) << run.log;
    EXPECT_EQ(Count_Log_Lines(run.log, "Test hook: game on level 40:12;"), 1) << run.log;

    // The death room's report: the taxman was there and said his introduction.
    const std::string report = Read_File_Text(report_path);
    ASSERT_NE(report.find("\n[story]"), std::string::npos) << report;
    EXPECT_NE(report.find("\nstoryteller story_taxman "), std::string::npos) << report;
    EXPECT_NE(report.find("\nended taxman_intro 1 shown 1"), std::string::npos) << report;

    // Said, the introduction has no news left: the marker over the taxman fades.
    const size_t marker = report.find(" marker ", report.find("\nstoryteller story_taxman "));
    ASSERT_NE(marker, std::string::npos) << report;
    EXPECT_LT(std::atof(report.c_str() + marker + 8), 0.05) << report;
    // The slot keeps it heard. (The room's open button is the visit's own: the
    // flag goes with the hero out of the meta levels, here by falling again.)
    const Json::Value save = Parse_Json_Text(user.Read("Hollowmere/savegame.dat"));
    const Json::Value statistics = save["m_player_save_slot"][0]["m_game_status"]["game_statistics"];
    EXPECT_TRUE(statistics["dialogue_group_taxman_intro_shown"].asBool()) << user.Read("Hollowmere/savegame.dat");
}
