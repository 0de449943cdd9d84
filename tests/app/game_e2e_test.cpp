// The real program started with "-autostart" on a chosen level: it must reach the
// game screen, run one simulation, report it through the test switches (see
// app/test_hooks.h) and draw the level's picture.
#include "app/game_process.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>

namespace {
constexpr const char* FRAME_LIMIT = "20000";
}  // namespace

TEST(Game_End_To_End, Autostart_Plays_The_Chosen_Level_And_Reports_Its_Simulation) {
    Temp_Folder user;
    const std::string shot = user.File("level.ppm");
    const std::string report_path = user.File("report.txt");
    const Game_Run run = Run_Game(HM_BUILD_DIR_PATH, user.Path(),
                                    {"HOLLOWMERE_TEST_LEVEL=menu:0", "HOLLOWMERE_TEST_SIM_REPORT=" + report_path,
                                     "HOLLOWMERE_TEST_FRAME_SHOT=240:" + shot,
                                     std::string("HOLLOWMERE_TEST_MAX_FRAMES=") + FRAME_LIMIT},
                                    {"-autostart"});
    ASSERT_TRUE(run.finished) << "killed at the time limit; log:\n" << run.log;
    EXPECT_EQ(run.exit_code, 0) << run.log;
    EXPECT_EQ(run.log.find("Test hook: frame limit reached."), std::string::npos) << run.log;
    EXPECT_NE(run.log.find("Test hook: level 41:0 starts."), std::string::npos) << run.log;
    EXPECT_NE(run.log.find("Test hook: frame 240 written"), std::string::npos) << run.log;

    // One simulation: its size lines once, its two frame outputs.
    const auto count = [&run](const std::string& text) { return Count_Log_Lines(run.log, text); };
    EXPECT_EQ(count("Total component manager memory consumption: "), 1) << run.log;
    EXPECT_EQ(count("Entity_Manager: sizeof(*this): "), 1) << run.log;
    EXPECT_EQ(count("sizeof(Simulator_Frame_Output) == "), 2) << run.log;

    const std::string report = Read_File_Text(report_path);
    int steps = 0;
    const size_t at = report.find("steps ");
    ASSERT_NE(at, std::string::npos) << report;
    steps = std::atoi(report.c_str() + at + 6);
    EXPECT_GE(steps, 100) << report;  // most of the 240 frames after start-up play the level
    EXPECT_NE(report.find("level 41 0"), std::string::npos) << report;
    EXPECT_NE(report.find("hash "), std::string::npos) << report;

    // The level's picture, past the screen change's fade: the render pass's clear
    // colour fills the window.
    Picture picture;
    ASSERT_TRUE(Read_Ppm(shot, picture)) << shot;
    for (const auto& [x, y] : {std::pair{0.1, 0.1}, std::pair{0.5, 0.5}, std::pair{0.9, 0.8}}) {
        const unsigned char* c = picture.At(int(x * picture.width), int(y * picture.height));
        EXPECT_EQ(int(c[0]), 32);
        EXPECT_EQ(int(c[1]), 56);
        EXPECT_EQ(int(c[2]), 48);
    }
}

TEST(Game_End_To_End, Autostart_Finds_Paths_Once_And_Draws_The_Debug_Views_Set_By_The_Tweak_Switch) {
    Temp_Folder user;
    const std::string report_path = user.File("report.txt");
    const std::string shot = user.File("level.ppm");
    const Game_Run run = Run_Game(
        HM_BUILD_DIR_PATH, user.Path(),
        {"HOLLOWMERE_TEST_LEVEL=debug:0", "HOLLOWMERE_TEST_SIM_REPORT=" + report_path,
         "HOLLOWMERE_TEST_FRAME_SHOT=300:" + shot, std::string("HOLLOWMERE_TEST_MAX_FRAMES=") + FRAME_LIMIT,
         "HOLLOWMERE_TEST_TWEAKS=physics__box2d__debug__visualize=true,sensor__debug__visualize=true,"
         "pathing__debug__visualize_path_data=true,pathing__debug__visualize_path_cell={\"x\":10,\"y\":12},"
         "no_such__tweak=1"},
        {"-autostart"});
    ASSERT_TRUE(run.finished) << "killed at the time limit; log:\n" << run.log;
    EXPECT_EQ(run.exit_code, 0) << run.log;
    const auto count = [&run](const std::string& text) { return Count_Log_Lines(run.log, text); };
    EXPECT_EQ(count("Test hook: tweak '"), 4) << run.log;
    EXPECT_EQ(count("Test hook: no tweak value 'no_such__tweak=1'; skipped"), 1) << run.log;
    // The stand-in level is 32 x 32 cells: 512 bytes a field, 4096 fields.
    EXPECT_EQ(count("Path_Finding: using 2048kb of memory for path finding data"), 1) << run.log;
    EXPECT_EQ(count("Path_Finding: using 2048kb of memory for long path data"), 1) << run.log;
    // Nothing changes walkability: the fields are dropped once, when first built.
    EXPECT_EQ(count("Path_Finding: path data invalidated, recalculating all paths"), 1) << run.log;

    const std::string report = Read_File_Text(report_path);
    const auto value = [&report](const std::string& key) {
        const size_t at = report.find("\n" + key + " ");
        return at == std::string::npos ? -1 : std::atoi(report.c_str() + at + key.size() + 2);
    };
    EXPECT_NE(report.find("path_level 32 32"), std::string::npos) << report;
    EXPECT_GE(value("path_fields"), 100) << report;
    // The field of cell (10, 12): a line from every other cell, a marker on far cells.
    EXPECT_EQ(value("lines"), 32 * 32 - 1) << report;
    EXPECT_GT(value("rectangles"), 0) << report;
}

namespace {

// The value after "\n<key> " in a simulation report, or -1.
int Report_Value(const std::string& report, const std::string& key) {
    const size_t at = report.find("\n" + key + " ");
    return at == std::string::npos ? -1 : std::atoi(report.c_str() + at + key.size() + 2);
}

}  // namespace

TEST(Game_End_To_End, Intro_Game_End_Switch_Opens_The_Ending_And_Stores_The_Slot) {
    Temp_Folder user;
    const std::string report_path = user.File("report.txt");
    const Game_Run run = Run_Game(HM_BUILD_DIR_PATH, user.Path(),
                                  {"HOLLOWMERE_TEST_LEVEL=meta:0", "HOLLOWMERE_TEST_SIM_REPORT=" + report_path,
                                   "HOLLOWMERE_TEST_FRAME_SHOT=400:" + user.File("ending.ppm"),
                                   std::string("HOLLOWMERE_TEST_MAX_FRAMES=") + FRAME_LIMIT,
                                   "HOLLOWMERE_TEST_TWEAKS=game_status__pacifist__debug_trigger_game_end=true"},
                                  {"-autostart"});
    ASSERT_TRUE(run.finished) << "killed at the time limit; log:\n" << run.log;
    EXPECT_EQ(run.exit_code, 0) << run.log;
    EXPECT_NE(run.log.find("Test hook: level 40:0 starts."), std::string::npos) << run.log;
    EXPECT_NE(run.log.find("Menu page 'ending' opened."), std::string::npos) << run.log;
    EXPECT_NE(run.log.find("Saving..."), std::string::npos) << run.log;
    EXPECT_EQ(run.log.find("Meta level in enum and in level sequence configs do not match"), std::string::npos);

    const std::string report = Read_File_Text(report_path);
    EXPECT_NE(report.find("\noutcome 8 40 0"), std::string::npos) << report;  // the intro's ending, back to the intro
    EXPECT_EQ(Report_Value(report, "game_end_requested"), 1) << report;

    // The slot holds the visit of the intro.
    const std::string save = Read_File_Text(user.File("Hollowmere/savegame.dat"));
    EXPECT_NE(save.find("\"visit_count\" : 1"), std::string::npos) << save;
}

TEST(Game_End_To_End, Shake_Switch_Starts_A_Shake_That_Ends_And_The_Camera_Reports_Its_Target) {
    Temp_Folder user;
    const std::string report_path = user.File("report.txt");
    const Game_Run run = Run_Game(HM_BUILD_DIR_PATH, user.Path(),
                                  {"HOLLOWMERE_TEST_LEVEL=meta:0", "HOLLOWMERE_TEST_SIM_REPORT=" + report_path,
                                   "HOLLOWMERE_TEST_FRAME_SHOT=500:" + user.File("shake.ppm"),
                                   std::string("HOLLOWMERE_TEST_MAX_FRAMES=") + FRAME_LIMIT,
                                   "HOLLOWMERE_TEST_TWEAKS=camera__shake__debug_trigger_shake=true,"
                                   "camera__shake__debug_trigger_shake_idx=5"},
                                  {"-autostart"});
    ASSERT_TRUE(run.finished) << "killed at the time limit; log:\n" << run.log;
    EXPECT_EQ(run.exit_code, 0) << run.log;
    const std::string report = Read_File_Text(report_path);
    EXPECT_GT(Report_Value(report, "steps"), 0) << report;
    // The 0.8 s shake began and ended well within the level's 400-odd frames.
    EXPECT_EQ(Report_Value(report, "shakes_started"), 1) << report;
    EXPECT_EQ(Report_Value(report, "shakes_ended"), 1) << report;
    EXPECT_EQ(Report_Value(report, "shakes_alive"), 0) << report;
    // No hero in the intro yet: the view rests on the level's centre, moved by the
    // screen-centre offset.
    EXPECT_NE(report.find("\ncamera_target 15.6000 15.6000 "), std::string::npos) << report;
}
