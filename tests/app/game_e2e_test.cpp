// The real program started with "-autostart" on a chosen level: it must reach the
// game screen, run one simulation, report it through the test switches (see
// app/test_hooks.h) and draw the level's picture.
#include "app/game_process.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <sstream>
#include <string>
#include <utility>

namespace {
constexpr const char* FRAME_LIMIT = "20000";

// A line may reach the log through more than one sink: distinct lines are counted.
int Count_Distinct_Lines(const std::string& log, const std::string& text) {
    std::set<std::string> lines;
    std::istringstream in(log);
    for (std::string line; std::getline(in, line);)
        if (line.find(text) != std::string::npos) lines.insert(line);
    return int(lines.size());
}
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
    const auto count = [&run](const std::string& text) { return Count_Distinct_Lines(run.log, text); };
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
    const auto count = [&run](const std::string& text) { return Count_Distinct_Lines(run.log, text); };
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

TEST(Game_End_To_End, Autostart_Builds_The_Test_Spawns_With_Their_Parts_And_Lets_Spent_Effects_Go) {
    Temp_Folder user;
    const std::string report_path = user.File("report.txt");
    const std::string shot = user.File("level.ppm");
    const Game_Run run = Run_Game(
        HM_BUILD_DIR_PATH, user.Path(),
        {"HOLLOWMERE_TEST_LEVEL=debug:0", "HOLLOWMERE_TEST_SIM_REPORT=" + report_path,
         "HOLLOWMERE_TEST_FRAME_SHOT=150:" + shot, std::string("HOLLOWMERE_TEST_MAX_FRAMES=") + FRAME_LIMIT,
         "HOLLOWMERE_TEST_SPAWN=lantern_blue,loot,butterfly,time_delay_effect,grid_calibrator_cube,crate_cosmic,"
         "rock,hero_ball_of_death,damage_area,portal_level_exit,grass_fire,no_such_thing"},
        {"-autostart"});
    ASSERT_TRUE(run.finished) << "killed at the time limit; log:\n" << run.log;
    EXPECT_EQ(run.exit_code, 0) << run.log;
    const auto count = [&run](const std::string& text) { return Count_Distinct_Lines(run.log, text); };
    EXPECT_EQ(count("Test hook: HOLLOWMERE_TEST_SPAWN names no entity type 'no_such_thing'; skipped."), 1) << run.log;
    EXPECT_EQ(count(" posted at ("), 11) << run.log;
    // The shipped data names every record these entities need.
    EXPECT_EQ(count("Create_Entity_From_Request:"), 0) << run.log;
    EXPECT_EQ(count("Setup_"), 0) << run.log;

    const std::string report = Read_File_Text(report_path);
    const auto line = [&report](const std::string& start) {
        const size_t at = report.find("\n" + start);
        return at == std::string::npos ? std::string() : report.substr(at + 1, report.find('\n', at + 1) - at - 1);
    };
    EXPECT_NE(report.find("[test_spawn]\nposted 11\n"), std::string::npos) << report;
    // A lamp with its light hung under it, loot with its own light.
    EXPECT_NE(report.find("spawn et_lantern_blue alive components Component_Position Component_Physics_Body"),
              std::string::npos)
        << report;
    EXPECT_NE(report.find("child et_lantern_blue Component_Position Component_Light Component_Ground_Snap "
                          "Component_Prop_Light_Behaviour"),
              std::string::npos)
        << report;
    EXPECT_NE(line("spawn et_loot alive").find("Component_Sprite"), std::string::npos) << report;
    EXPECT_NE(line("spawn et_loot alive").find("Component_Loot"), std::string::npos) << report;
    EXPECT_NE(line("child et_loot").find("Component_Light"), std::string::npos) << report;
    // The butterfly has flown from home; the slow-motion moment is over and gone.
    const std::string moved = line("butterfly_moved ");
    ASSERT_FALSE(moved.empty()) << report;
    EXPECT_GT(std::atof(moved.c_str() + 16), 0.05) << report;
    EXPECT_NE(report.find("spawn et_time_delay_effect gone"), std::string::npos) << report;
    // The cube's two upper pieces, a breakable crate, a one-tile rock, the damage areas.
    EXPECT_EQ(Count_Distinct_Lines(report, "child et_grid_calibrator_cube Component_Position Component_Sprite"), 1);
    EXPECT_NE(line("spawn et_crate_cosmic alive").find("Component_Health"), std::string::npos) << report;
    EXPECT_NE(line("spawn et_rock alive").find("Component_Tile_Collider"), std::string::npos) << report;
    EXPECT_NE(line("spawn et_hero_ball_of_death alive").find("Component_Damage_Area"), std::string::npos) << report;
    EXPECT_NE(line("spawn et_damage_area alive").find("Component_Damage_Area"), std::string::npos) << report;
    EXPECT_NE(line("spawn et_portal_level_exit alive").find("Component_Portal_Level_Exit"), std::string::npos)
        << report;
    EXPECT_NE(line("spawn et_grass_fire alive").find("Component_Grass_Fire"), std::string::npos) << report;
}

TEST(Game_End_To_End, The_Debug_Level_Plays_Its_Script_And_Its_Waves_Wait_For_The_Units_Their_Meteorites_Carry) {
    Temp_Folder user;
    const std::string report_path = user.File("report.txt");
    // The script takes about 40 s of game time; game time runs 16 times faster,
    // so 900 frames cover it even at the shortest frame the main loop allows.
    // The frame shot ends the run.
    const Game_Run run = Run_Game(HM_BUILD_DIR_PATH, user.Path(),
                                    {"HOLLOWMERE_TEST_LEVEL=debug:8", "HOLLOWMERE_TEST_SIM_REPORT=" + report_path,
                                     "HOLLOWMERE_TEST_FRAME_SHOT=900:" + user.File("level.ppm"),
                                     std::string("HOLLOWMERE_TEST_MAX_FRAMES=") + FRAME_LIMIT,
                                     "HOLLOWMERE_TEST_TWEAKS=time_control__debug_time_factor=16"},
                                    {"-autostart"});
    ASSERT_TRUE(run.finished) << "killed at the time limit; log:\n" << run.log;
    EXPECT_EQ(run.exit_code, 0) << run.log;
    const auto count = [&run](const std::string& text) { return Count_Distinct_Lines(run.log, text); };
    EXPECT_EQ(run.log.find("Test hook: frame limit reached."), std::string::npos) << run.log;
    EXPECT_EQ(count(":8 starts."), 1) << run.log;
    EXPECT_EQ(count("Load_Level_Script: Begin."), 1) << run.log;
    EXPECT_EQ(count("Load_Level_Script: End."), 1) << run.log;
    // Each meteorite counts the units of its group as living members of its wave
    // from the moment it is built. Until meteorites land and hand their groups
    // over (and those units can fall), a wave that waits for its dead waits on:
    // the script moves on through its first waves and then holds. Once the
    // meteorites deliver, the whole tour plays: six moves, the end once, twelve
    // meteorites, the goal done.
    const int moves = count("Level_Script_Runner_Impl: Moving to next wave.");
    EXPECT_GE(moves, 1) << run.log;
    EXPECT_LE(moves, 6) << run.log;

    const std::string report = Read_File_Text(report_path);
    const auto value = [&report](const std::string& key) {
        const size_t at = report.find("\n" + key + " ");
        return at == std::string::npos ? -1 : std::atoi(report.c_str() + at + key.size() + 2);
    };
    const int meteorites = value("entity_type et_meteorite");
    EXPECT_GE(meteorites, 1) << report;
    EXPECT_LE(meteorites, 12) << report;
    EXPECT_EQ(value("storage 7 Component_Wave_Tally"), meteorites) << report;
    EXPECT_EQ(value("script"), 1) << report;
    EXPECT_EQ(value("script_failed"), 0) << report;
}
