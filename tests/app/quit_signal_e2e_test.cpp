// The desktop closes the game (logging out, shutting down, `kill`, Ctrl+C in a
// terminal) while a level is played: the real program quits as the player would,
// writing the slot, and ends with 0.
#include "app/game_process.h"
#include "support/json_text.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <string>

TEST(Quit_Signal_End_To_End, Sigterm_Or_Sigint_In_A_Level_Quits_Through_The_Quit_Save_With_Exit_0) {
    struct Case {
        int signal;
        const char* line;
    };
    const Case cases[] = {
        {SIGTERM, "Run_Main_Loop: signal 15 (SIGTERM) received; the game quits."},
        {SIGINT, "Run_Main_Loop: signal 2 (SIGINT) received; the game quits."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        Temp_Folder user;
        // Slot 0 stands in the first quest of the first world; the save the game
        // writes carries its version stamp, which this one lacks.
        user.Write("Hollowmere/savegame.dat",
                   R"({"m_player_save_slot": [{"m_level": {"m_sequence_id": "quest_easy_skeleton_1", "m_level_idx": 0},
                       "m_game_status": {"game_statistics": {"stat_time_played_seconds": 100}}}]})");
        user.Write("script.txt", Await_Line("game"));
        Use_Lowest_Detail(user.Path());
        const Game_Run run = Run_Game_With_Signals(
            HM_BUILD_DIR_PATH, user.Path(),
            {"HOLLOWMERE_TEST_INPUT_SCRIPT=" + user.File("script.txt"), "HOLLOWMERE_PLATFORM_SERVICE=off"},
            {"-autostart"}, {{"Test hook: page 'game' is on top.", c.signal}});
        ASSERT_TRUE(run.finished) << "killed at the time limit; log:\n" << run.log;
        EXPECT_EQ(Count_Log_Lines(run.log, "Test hook: game on level 1:0;"), 1) << run.log;
        EXPECT_EQ(run.signal, 0) << run.log;
        EXPECT_EQ(run.exit_code, 0) << run.log;
        const size_t received = run.log.find(c.line);
        EXPECT_NE(received, std::string::npos) << run.log;  // the lines below then fail too
        EXPECT_EQ(Count_Log_Lines(run.log, "received; the game quits."), 1) << run.log;
        // The quit's own save, after the signal, then the normal end.
        EXPECT_NE(run.log.find("Saving...", received), std::string::npos) << run.log;
        EXPECT_NE(run.log.find("Main exit success", received), std::string::npos) << run.log;

        const std::string text = user.Read("Hollowmere/savegame.dat");
        const Json::Value save = Parse_Json_Text(text);
        const Json::Value slot = save["m_player_save_slot"][0];
        EXPECT_EQ(slot["m_level"]["m_sequence_id"].asString(), "quest_easy_skeleton_1") << text;
        EXPECT_GE(slot["m_game_status"]["game_statistics"]["stat_time_played_seconds"].asDouble(), 100.0) << text;
        EXPECT_TRUE(save.isMember("m_version")) << text;
    }
}
