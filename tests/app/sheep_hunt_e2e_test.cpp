// The sheep hunt in the real program: a slot that has beaten the second boss and
// slain 36 sheep stands in the third hub. The hero's hits fell the hub's sheep;
// with 40 slain in all and more than 4 of them here, the way to the great sheep
// opens where the hero stands, the hero is drawn through it, and the Sheep's
// level starts.
#include "app/game_process.h"
#include "support/json_text.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <string>

TEST(Sheep_Hunt_End_To_End, Sheep_Slain_In_The_Third_Hub_Open_The_Sheep_Boss) {
    Temp_Folder user;
    user.Write("Hollowmere/savegame.dat",
               R"({"m_player_save_slot": [{"m_level": {"m_sequence_id": "meta", "m_level_idx": 7},
                   "m_game_status": {"quest_statuses": [{"sequence_id": "boss_2", "completion_count": 1, "reward_given": true}],
                                     "game_statistics": {"stat_sheep_killed": 36, "stat_time_played_seconds": 100}}}]})");
    // The hub, then the level it leads to; a moment of that one, then the end.
    user.Write("script.txt", "await game 240\nawait level start 240\nawait game 240\nwait 60\nquit\n");
    Use_Lowest_Detail(user.Path());
    const Game_Run run = Run_Game(HM_BUILD_DIR_PATH, user.Path(),
                                  {"HOLLOWMERE_TEST_INPUT_SCRIPT=" + user.File("script.txt"),
                                   // A quick swing of the hero's axe on every sheep, once a second.
                                   "HOLLOWMERE_TEST_AUTO_HIT=unit_env_sheep:hero_axe_basic_quick_last:1",
                                   "HOLLOWMERE_TEST_MAX_FRAMES=20000", "HOLLOWMERE_PLATFORM_SERVICE=off"},
                                  {"-autostart"});
    ASSERT_TRUE(run.finished) << "killed at the time limit; log:\n" << run.log;
    ASSERT_EQ(run.exit_code, 0) << run.log;
    EXPECT_EQ(Count_Log_Lines(run.log, "Test hook: game on level 40:7;"), 1) << run.log;
    EXPECT_EQ(Count_Log_Lines(run.log, "Test hook: game on level 30:0;"), 1) << "the Sheep's level\n" << run.log;
    EXPECT_EQ(Count_Log_Lines(run.log, "Spawn_Queue: type"), 0) << "no spawn refused for its place\n" << run.log;
    EXPECT_EQ(Count_Log_Lines(run.log, "taken out of the world"), 0) << "no body gone non-finite\n" << run.log;

    // The slot kept the hub's kills: at least the four the hunt asks for.
    const Json::Value save = Parse_Json_Text(user.Read("Hollowmere/savegame.dat"));
    const Json::Value statistics = save["m_player_save_slot"][0]["m_game_status"]["game_statistics"];
    EXPECT_GE(statistics["stat_sheep_killed"].asInt(), 40) << user.Read("Hollowmere/savegame.dat");
}
