// The real program started with "-autostart" on a chosen level: it must reach the
// game screen, run one simulation, report it through the test switches (see
// app/test_hooks.h) and draw the level's picture.
#include "app/game_process.h"
#include "game/render/render_fixture.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <utility>

namespace {
constexpr const char* FRAME_LIMIT = "20000";

// An input script that waits for the game page, lets `frames` frames of play
// pass, reads the frame back into `shot` and quits: the frames are counted from
// the game's start, however long the level took to start on a busy machine.
std::string Play_And_Shoot(const Temp_Folder& folder, int frames, const std::string& shot) {
    const std::string script = folder.File("play_script.txt");
    std::ofstream(script) << Await_Line("game") << "wait " << frames << "\nshot " << shot << "\nquit\n";
    return "HOLLOWMERE_TEST_INPUT_SCRIPT=" + script;
}
}  // namespace

namespace {
// The number after `prefix` in the one log line holding it; -1 when no line or several do.
int Logged_Number(const std::string& log, const std::string& prefix) {
    int found = -1, lines = 0;
    std::istringstream in(log);
    for (std::string line; std::getline(in, line);) {
        const size_t at = line.find(prefix);
        if (at == std::string::npos) continue;
        ++lines;
        found = std::atoi(line.c_str() + at + prefix.size());
    }
    return lines == 1 ? found : -1;
}

// How often each generation of the level's grids was copied into a frame
// output, by generation, as the log reports the copies.
std::map<int, int> Grid_Copies(const std::string& log) {
    const std::string prefix = "Level_Frame_Output_Generator: did copy (generation ";
    std::map<int, int> copies;
    std::istringstream in(log);
    for (std::string line; std::getline(in, line);) {
        const size_t at = line.find(prefix);
        if (at != std::string::npos) ++copies[std::atoi(line.c_str() + at + prefix.size())];
    }
    return copies;
}
}  // namespace

// The debug maze and the debug dungeon, generated as a level start does and
// played: their layouts, walls and entity counts logged once, their armies
// spawned, the hero at "Player Spawn", the grids in both frame outputs.
TEST(Game_End_To_End, Autostart_Plays_The_Chosen_Level_And_Reports_Its_Simulation) {
    struct Case {
        const char* level;
        const char* started;
        const char* layout;
        const char* size_line;
    };
    const Case CASES[] = {
        {"debug:4", "Test hook: level 42:4 starts.", "Maze result (3x3):", "\nlevel_size 36 36\n"},
        {"debug:5", "Test hook: level 42:5 starts.", "Print_Dungeon: size (31, 31)", "\nlevel_size 31 31\n"},
    };
    for (const Case& c : CASES) {
        SCOPED_TRACE(c.level);
        Temp_Folder user;
        // Its frames are counted from start-up: the lowest detail keeps the lit
        // level's passes from eating them on a busy machine.
        Use_Lowest_Detail(user.Path());
        const std::string shot = user.File("level.ppm");
        const std::string report_path = user.File("report.txt");
        const Game_Run run = Run_Game(HM_BUILD_DIR_PATH, user.Path(),
                                      {std::string("HOLLOWMERE_TEST_LEVEL=") + c.level,
                                       "HOLLOWMERE_TEST_SIM_REPORT=" + report_path, Play_And_Shoot(user, 150, shot),
                                       std::string("HOLLOWMERE_TEST_MAX_FRAMES=") + FRAME_LIMIT},
                                      {"-autostart"});
        ASSERT_TRUE(run.finished) << "killed at the time limit; log:\n" << run.log;
        EXPECT_EQ(run.exit_code, 0) << run.log;
        EXPECT_EQ(run.log.find("Test hook: frame limit reached."), std::string::npos) << run.log;
        EXPECT_NE(run.log.find(c.started), std::string::npos) << run.log;
        EXPECT_EQ(run.log.find("ERROR: Tiled map failed to generate."), std::string::npos) << run.log;

        // One simulation: its size lines once, its two frame outputs.
        const auto count = [&run](const std::string& text) { return Count_Log_Lines(run.log, text); };
        EXPECT_EQ(count("Total component manager memory consumption: "), 1) << run.log;
        EXPECT_EQ(count("Entity_Manager: sizeof(*this): "), 1) << run.log;
        EXPECT_EQ(count("sizeof(Simulator_Frame_Output) == "), 2) << run.log;

        // One generation of the level, its steps logged with their counts.
        EXPECT_EQ(count("Level_Config_Util::Generate_Level: generating level"), 1) << run.log;
        EXPECT_EQ(count("Level_Config_Util::Generate_Level: Done."), 1) << run.log;
        EXPECT_EQ(count(c.layout), 1) << run.log;
        const int walls = Logged_Number(run.log, "Generate_Wall_Entities: ");
        const int spawns = Logged_Number(run.log, "Post_Fix_Level_Spawns: end: total entities ");
        const int enemies = Logged_Number(run.log, "Level_Manager: Spawned ");
        const int live = Logged_Number(run.log, "Level_Manager: after spawn, total ");
        EXPECT_GT(walls, 10) << run.log;
        EXPECT_GT(spawns, walls) << run.log;
        EXPECT_GT(enemies, 0) << run.log;
        // Every spawn of the level, the enemies, the hero and the groups live.
        EXPECT_GT(live, spawns + enemies) << run.log;
        // The grids reach both frame outputs in the first two frames, and again
        // only when the grids change (a prop broken in the fight frees its
        // cell): each generation reaches both outputs once, but the last may
        // have reached one only when the run ended in the step it came.
        const std::map<int, int> copies = Grid_Copies(run.log);
        ASSERT_FALSE(copies.empty()) << run.log;
        EXPECT_EQ(copies.begin()->first, 1) << run.log;
        EXPECT_EQ(copies.begin()->second, 2) << "the first two frames\n" << run.log;
        for (const auto& [generation, times] : copies) {
            SCOPED_TRACE(generation);
            if (generation == copies.rbegin()->first) {
                EXPECT_GE(times, 1);
                EXPECT_LE(times, 2);
            } else {
                EXPECT_EQ(times, 2) << run.log;
            }
        }

        const std::string report = Read_File_Text(report_path);
        int steps = 0;
        const size_t at = report.find("steps ");
        ASSERT_NE(at, std::string::npos) << report;
        steps = std::atoi(report.c_str() + at + 6);
        // The 150 frames after the game page is up play the level; steps come at
        // the game's own rate, however fast the frames are drawn.
        EXPECT_GE(steps, 20) << report;
        EXPECT_NE(report.find("hash "), std::string::npos) << report;
        EXPECT_NE(report.find(c.size_line), std::string::npos) << report;
        EXPECT_NE(report.find("\nhero alive "), std::string::npos) << report;
        for (const char* key : {"groups", "army_trackers", "lakes"}) {
            const size_t line = report.find(std::string("\n") + key + " ");
            ASSERT_NE(line, std::string::npos) << key << report;
            EXPECT_GE(std::atoi(report.c_str() + line + strlen(key) + 2), 1) << key << report;
        }

        // The level's picture, past the screen change's fade: the painted, lit
        // ground fills much of the frame.
        Picture picture;
        ASSERT_TRUE(Read_Ppm(shot, picture)) << shot;
        EXPECT_GT(Count_Lit_Pixels(picture), picture.width * picture.height / 4) << shot;
    }
}

// The dump switch generates each level the game has for testing, and the
// menu's, without playing them: a summary and a picture row per cell row, the
// layouts of the two mazes and two dungeons, nothing failed, then the game quits.
TEST(Game_End_To_End, The_Level_Dump_Switch_Draws_The_Menu_Level_And_Every_Debug_Level) {
    Temp_Folder user;
    std::string levels = "menu:0";
    for (int i = 0; i <= 8; ++i) levels += ",debug:" + std::to_string(i);
    const Game_Run run = Run_Game(HM_BUILD_DIR_PATH, user.Path(),
                                  {"HOLLOWMERE_TEST_LEVEL_DUMP=" + levels + ",debug:4:77,nonsense",
                                   std::string("HOLLOWMERE_TEST_MAX_FRAMES=") + FRAME_LIMIT},
                                  {});
    ASSERT_TRUE(run.finished) << "killed at the time limit; log:\n" << run.log;
    EXPECT_EQ(run.exit_code, 0) << run.log;
    const auto count = [&run](const std::string& text) { return Count_Log_Lines(run.log, text); };
    EXPECT_EQ(count("Prepare_All_Level_Meta_Data: Done."), 1) << run.log;
    EXPECT_EQ(count("Test hook: level dump "), 11) << run.log;
    EXPECT_EQ(count("generation_failed 0"), 11) << run.log;
    EXPECT_EQ(count("Level_Config_Util::Generate_Level: Done."), 11) << run.log;
    EXPECT_EQ(count("Generate_Wall_Entities: "), 11) << run.log;
    EXPECT_EQ(count("Post_Fix_Level_Spawns: end: total entities "), 11) << run.log;
    EXPECT_EQ(count("Maze result (3x3):"), 2) << run.log;
    EXPECT_EQ(count("Maze result (5x5):"), 1) << run.log;
    EXPECT_EQ(count("Print_Dungeon: size (31, 31)"), 1) << run.log;
    EXPECT_EQ(count("Print_Dungeon: size (63, 63)"), 1) << run.log;
    EXPECT_EQ(count("Test hook: HOLLOWMERE_TEST_LEVEL_DUMP entry 'nonsense' is not"), 1) << run.log;
    EXPECT_EQ(count("Test hook: level dump 42:4 seed 77:"), 1) << run.log;
    for (const char* bad :
         {"ERROR: Tiled map", "ERROR: Script error", "Lua_Script_Environment:", "Load_Tiled_Map:", "left out"})
        EXPECT_EQ(count(bad), 0) << bad << "\n" << run.log;

    // Each summary is followed by one picture row per cell row, each as wide as the level.
    std::istringstream in(run.log);
    int width = -1, rows_left = 0, pictures = 0, spawn_marks = 0;
    for (std::string line; std::getline(in, line);) {
        const size_t summary = line.find("Test hook: level dump ");
        if (summary != std::string::npos) {
            EXPECT_EQ(rows_left, 0) << line;
            const size_t cells = line.find(": ", summary + 22);
            ASSERT_NE(cells, std::string::npos) << line;
            int height = 0;
            ASSERT_EQ(sscanf(line.c_str() + cells + 2, "%d x %d cells", &width, &height), 2) << line;
            rows_left = height;
            ++pictures;
            continue;
        }
        const size_t bar = line.find('|');
        if (rows_left == 0 || bar == std::string::npos) continue;
        const std::string row = line.substr(bar + 1, line.rfind('|') - bar - 1);
        EXPECT_EQ(int(row.size()), width) << line;
        spawn_marks += int(std::count(row.begin(), row.end(), 'P'));
        --rows_left;
    }
    EXPECT_EQ(pictures, 11);
    EXPECT_EQ(rows_left, 0);
    EXPECT_GE(spawn_marks, 9);  // every level with a "Player Spawn" shows it
}

TEST(Game_End_To_End, Autostart_Finds_Paths_Once_And_Draws_The_Debug_Views_Set_By_The_Tweak_Switch) {
    Temp_Folder user;
    Use_Lowest_Detail(user.Path());
    const std::string report_path = user.File("report.txt");
    const std::string shot = user.File("level.ppm");
    const Game_Run run = Run_Game(
        HM_BUILD_DIR_PATH, user.Path(),
        {"HOLLOWMERE_TEST_LEVEL=debug:0", "HOLLOWMERE_TEST_SIM_REPORT=" + report_path,
         Play_And_Shoot(user, 300, shot), std::string("HOLLOWMERE_TEST_MAX_FRAMES=") + FRAME_LIMIT,
         "HOLLOWMERE_TEST_TWEAKS=physics__box2d__debug__visualize=true,sensor__debug__visualize=true,"
         "pathing__debug__visualize_path_data=true,pathing__debug__visualize_path_cell={\"x\":10,\"y\":12},"
         "level__debug__elevation_UP_at_hero=true,no_such__tweak=1"},
        {"-autostart"});
    ASSERT_TRUE(run.finished) << "killed at the time limit; log:\n" << run.log;
    EXPECT_EQ(run.exit_code, 0) << run.log;
    const auto count = [&run](const std::string& text) { return Count_Log_Lines(run.log, text); };
    EXPECT_EQ(count("Test hook: tweak '"), 5) << run.log;
    EXPECT_EQ(count("Test hook: no tweak value 'no_such__tweak=1'; skipped"), 1) << run.log;
    // The fields of every cell of the level, once; the long paths' fixed store.
    EXPECT_EQ(count("kb of memory for path finding data"), 1) << run.log;
    EXPECT_EQ(count("Path_Finding: using 2048kb of memory for long path data"), 1) << run.log;
    // Nothing changes walkability: the fields are dropped once, when first built.
    // The raise under the hero lifts dry ground, which stays walkable.
    EXPECT_EQ(count("Path_Finding: path data invalidated, recalculating all paths"), 1) << run.log;
    // The raise is queued in the first step and applied in the second: a later
    // generation of the grids reaches both frame outputs.
    EXPECT_EQ(count("Level_Frame_Output_Generator: did copy (generation 2)"), 2) << run.log;
    EXPECT_EQ(count("Level_Frame_Output_Generator: did copy (generation 3)"), 0) << run.log;

    const std::string report = Read_File_Text(report_path);
    const auto value = [&report](const std::string& key) { return int(Report_Value(report, key)); };
    // "Debug Tile" is 40 x 32 cells.
    EXPECT_NE(report.find("path_level 40 32"), std::string::npos) << report;
    // Fields are built in the background, as many as the machine's time allows;
    // the drawn cell's own field is asked for first (the lines below need it).
    EXPECT_GT(value("path_fields"), 0) << report;
    // The field of cell (10, 12): a line from every other cell, a marker on far
    // cells; the bodies' outlines add at least the four sides of each fence box.
    EXPECT_GE(value("lines"), 40 * 32 - 1 + 4 * 4) << report;
    EXPECT_GT(value("rectangles"), 0) << report;

    // The debug pass draws them: the read-back frame differs clearly from the same
    // level's frame without the views (the lit level itself shows in both).
    Temp_Folder plain_user;
    Use_Lowest_Detail(plain_user.Path());
    const std::string plain_shot = plain_user.File("level.ppm");
    const Game_Run plain = Run_Game(HM_BUILD_DIR_PATH, plain_user.Path(),
                                    {"HOLLOWMERE_TEST_LEVEL=debug:0", Play_And_Shoot(plain_user, 300, plain_shot),
                                     std::string("HOLLOWMERE_TEST_MAX_FRAMES=") + FRAME_LIMIT},
                                    {"-autostart"});
    ASSERT_TRUE(plain.finished) << plain.log;
    Picture with_views, without_views;
    ASSERT_TRUE(Read_Ppm(shot, with_views)) << run.log;
    ASSERT_TRUE(Read_Ppm(plain_shot, without_views)) << plain.log;
    const int64_t area = int64_t(with_views.width) * with_views.height;
    EXPECT_GT(Changed_Pixels(with_views, without_views, {Pixel_Change::channel_sum, 60}), area / 100);
}

// Skeleton units placed by the test switch on the stand-in level: the report's
// skeleton section lists one frame-output record per unit, each with triangles
// and its atlas texture, and every unit's track 0 is playing.
TEST(Game_End_To_End, Autostart_With_Skeleton_Units_Reports_Their_Records_And_Animations) {
    Temp_Folder user;
    const std::string report_path = user.File("report.txt");
    const std::string shot = user.File("level.ppm");
    // The hero, a captain, a boss, a storyteller and a portal (no machine: it
    // loops freely); 32 is no row.
    const Game_Run run = Run_Game(HM_BUILD_DIR_PATH, user.Path(),
                                  {"HOLLOWMERE_TEST_LEVEL=debug:0", "HOLLOWMERE_TEST_SIM_REPORT=" + report_path,
                                   Play_And_Shoot(user, 240, shot),
                                   std::string("HOLLOWMERE_TEST_MAX_FRAMES=") + FRAME_LIMIT,
                                   "HOLLOWMERE_TEST_SKELETON_UNITS=0,10,4,21,27,32"},
                                  {"-autostart"});
    ASSERT_TRUE(run.finished) << "killed at the time limit; log:\n" << run.log;
    EXPECT_EQ(run.exit_code, 0) << run.log;
    const auto count = [&run](const std::string& text) { return Count_Log_Lines(run.log, text); };
    EXPECT_EQ(count("Test hook: HOLLOWMERE_TEST_SKELETON_UNITS entry '32' is no skeleton row (0 to 31); skipped."), 1)
        << run.log;
    EXPECT_EQ(count("Test hook: 5 skeleton units placed."), 1) << run.log;
    EXPECT_EQ(count("Spine_Skeleton_Set: "), 0) << run.log;  // every skeleton read

    const std::string report = Read_File_Text(report_path);
    const auto value = [&report](const std::string& key) { return int(Report_Value(report, key)); };
    ASSERT_NE(report.find("[skeletons]"), std::string::npos) << report;
    // The five placed and the level's own skeleton units, the hero among them:
    // each with its instance, visible, and drawn from its own record.
    const int skeleton_units = value("skeleton_units");
    EXPECT_GE(skeleton_units, 6) << report;
    EXPECT_EQ(value("skeleton_instances"), skeleton_units) << report;
    EXPECT_EQ(value("skeleton_visible"), skeleton_units) << report;
    EXPECT_EQ(value("skeleton_records"), skeleton_units) << report;
    const float game_time = float(std::atof(report.c_str() + report.find("game_time ") + 10));
    ASSERT_GT(game_time, 0.0f) << report;

    std::istringstream lines(report);
    int records = 0, units = 0;
    for (std::string line; std::getline(lines, line);) {
        std::istringstream in(line);
        std::string key, word;
        in >> key;
        if (key == "skeleton_record") {
            int index = 0, vertices = 0, indices = 0, texture = 0;
            float width = 0.0f, height = 0.0f;
            in >> index >> word >> vertices >> word >> indices >> word >> texture >> width >> height;
            SCOPED_TRACE(line);
            EXPECT_GT(vertices, 0);
            EXPECT_GT(indices, 0);
            EXPECT_EQ(indices % 3, 0);
            EXPECT_GT(texture, 0);
            EXPECT_GT(width, 0.0f);
            EXPECT_GT(height, 0.0f);
            ++records;
        } else if (key == "skeleton_unit") {
            int index = 0, row = -1, state = 0;
            std::string animation;
            float time = -1.0f;
            in >> index >> word >> row >> word >> state >> word >> animation >> word >> time;
            SCOPED_TRACE(line);
            // Every unit plays something from the first step on; a standing
            // hero plays its idle loop or one of the idles its timer picks.
            EXPECT_GT(time, 0.0f);
            if (row == 0) {
                EXPECT_EQ(animation.rfind("idle", 0), 0u);
            }
            ++units;
        }
    }
    EXPECT_EQ(records, skeleton_units) << report;
    EXPECT_EQ(units, skeleton_units) << report;

    // The skeleton pass draws them: the stand-in level alone reads back black
    // (its ground passes draw nothing yet), the seven units as lit pixels.
    Picture picture;
    ASSERT_TRUE(Read_Ppm(shot, picture)) << run.log;
    EXPECT_GT(Count_Lit_Pixels(picture), int64_t(picture.width) * picture.height / 1000);
}

TEST(Game_End_To_End, Autostart_Builds_The_Test_Spawns_With_Their_Parts_And_Lets_Spent_Effects_Go) {
    Temp_Folder user;
    Use_Lowest_Detail(user.Path());  // the frames are not looked at
    const std::string report_path = user.File("report.txt");
    const std::string shot = user.File("level.ppm");
    const Game_Run run = Run_Game(
        HM_BUILD_DIR_PATH, user.Path(),
        {"HOLLOWMERE_TEST_LEVEL=debug:0", "HOLLOWMERE_TEST_SIM_REPORT=" + report_path,
         Play_And_Shoot(user, 150, shot), std::string("HOLLOWMERE_TEST_MAX_FRAMES=") + FRAME_LIMIT,
         "HOLLOWMERE_TEST_SPAWN=lantern_blue,loot,butterfly,time_delay_effect,grid_calibrator_cube,crate_cosmic,"
         "rock,hero_ball_of_death,damage_area,portal_level_exit,grass_fire,no_such_thing",
         // The hero lands some cells from the level's centre, where the spawns
         // go, and they push it about: from anywhere near, the hero takes the diamond.
         "HOLLOWMERE_TEST_TWEAKS=loot__collect__distance=12"},
        {"-autostart"});
    ASSERT_TRUE(run.finished) << "killed at the time limit; log:\n" << run.log;
    EXPECT_EQ(run.exit_code, 0) << run.log;
    const auto count = [&run](const std::string& text) { return Count_Log_Lines(run.log, text); };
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
    // A lamp with its light hung under it.
    EXPECT_NE(report.find("spawn et_lantern_blue alive components Component_Position Component_Physics_Body"),
              std::string::npos)
        << report;
    EXPECT_NE(report.find("child et_lantern_blue Component_Position Component_Light Component_Ground_Snap "
                          "Component_Prop_Light_Behaviour"),
              std::string::npos)
        << report;
    // Once the diamond has dropped (in the level's second second) the hero
    // collects it, its light going with it, and the purse holds its value
    // (nothing else on this level pays loot).
    EXPECT_NE(report.find("\nspawn et_loot gone\n"), std::string::npos) << report;
    EXPECT_EQ(line("child et_loot"), "") << report;
    EXPECT_NE(report.find("\nloot current 20 earned 20\n"), std::string::npos) << report;
    // The butterfly has flown from home; the slow-motion moment is over and gone.
    const std::string moved = line("butterfly_moved ");
    ASSERT_FALSE(moved.empty()) << report;
    EXPECT_GT(std::atof(moved.c_str() + 16), 0.05) << report;
    EXPECT_NE(report.find("spawn et_time_delay_effect gone"), std::string::npos) << report;
    // The cube's two upper pieces, a one-tile rock, the damage areas. The
    // breakable crate stands in the grass fire posted beside it, which burns
    // props as it burns units: it is broken by the report.
    EXPECT_EQ(Count_Log_Lines(report, "child et_grid_calibrator_cube Component_Position Component_Sprite"), 2);
    EXPECT_NE(report.find("\nspawn et_crate_cosmic gone\n"), std::string::npos) << report;
    EXPECT_NE(line("spawn et_rock alive").find("Component_Tile_Collider"), std::string::npos) << report;
    EXPECT_NE(line("spawn et_hero_ball_of_death alive").find("Component_Damage_Area"), std::string::npos) << report;
    EXPECT_NE(line("spawn et_damage_area alive").find("Component_Damage_Area"), std::string::npos) << report;
    EXPECT_NE(line("spawn et_portal_level_exit alive").find("Component_Portal_Level_Exit"), std::string::npos)
        << report;
    EXPECT_NE(line("spawn et_grass_fire alive").find("Component_Grass_Fire"), std::string::npos) << report;
}

TEST(Game_End_To_End, The_Debug_Level_Plays_Its_Whole_Script_While_The_Hero_Fells_What_Its_Meteorites_Carry) {
    Temp_Folder user;
    const std::string report_path = user.File("report.txt");
    // The script takes about a minute of game time once its waves are felled;
    // game time runs 16 times faster and the game quits a second after the
    // goal, so the frame wait is only a bound.
    const std::string script = user.File("script.txt");
    std::ofstream(script) << Await_Line("game") << "wait 2400\nquit\n";
    // The hero, spared by the developers' cheat, stands where the level puts
    // him and swings at whoever comes close; a player who has seen the control
    // tips, so no tip page holds the game. Archers keep their distance and
    // rollerballs roll on, so the units the meteorites carry also take a hero's
    // blow every half second wherever they stand: the waves that wait for their
    // dead, or for few enough standing, let the tour go on.
    const std::string controls = user.File("controls.txt");
    {
        std::ofstream out(controls);
        out << TIPS_SEEN;
        for (int i = 0; i < 3000; ++i) out << "steps 1 press quick_attack\nsteps 7\n";
    }
    // The picture is not what this run checks: the lowest detail keeps its
    // frames quick on a software renderer.
    Use_Lowest_Detail(user.Path());
    const Game_Run run = Run_Game(
        HM_BUILD_DIR_PATH, user.Path(),
        {"HOLLOWMERE_TEST_LEVEL=debug:8", "HOLLOWMERE_TEST_SIM_REPORT=" + report_path,
         "HOLLOWMERE_TEST_INPUT_SCRIPT=" + script, "HOLLOWMERE_TEST_CONTROL_SCRIPT=" + controls,
         std::string("HOLLOWMERE_TEST_MAX_FRAMES=") + FRAME_LIMIT,
         "HOLLOWMERE_TEST_TWEAKS=time_control__debug_time_factor=16,hero__debug__invulnerable=true",
         "HOLLOWMERE_TEST_AUTO_HIT=unit_skellington_melee+unit_skellington_archer+unit_skellington_dog+unit_bombshroom+"
         "unit_ninja+unit_rollerball+unit_skellington_captain_melee:hero_axe_basic_quick_last:0.5",
         "HOLLOWMERE_TEST_QUIT_AFTER_GOAL=1"},
        {"-autostart"});
    ASSERT_TRUE(run.finished) << "killed at the time limit; log:\n" << run.log;
    EXPECT_EQ(run.exit_code, 0) << run.log;
    const auto count = [&run](const std::string& text) { return Count_Log_Lines(run.log, text); };
    EXPECT_EQ(run.log.find("Test hook: frame limit reached."), std::string::npos) << run.log;
    EXPECT_EQ(count(":8 starts."), 1) << run.log;
    EXPECT_EQ(count("Load_Level_Script: Begin."), 1) << run.log;
    EXPECT_EQ(count("Load_Level_Script: End."), 1) << run.log;
    // Seven waves, the pauses among them: each but the last moves on to the
    // next, and the last ends the script.
    EXPECT_EQ(count("Level_Script_Runner_Impl: Moving to next wave."), 6) << run.log;
    EXPECT_EQ(count("Level_Script_Runner_Impl: Script finished."), 1) << run.log;
    EXPECT_EQ(count("Test hook: level goal met at step"), 1) << run.log;
    EXPECT_EQ(count("Test hook: quitting after the goal."), 1) << run.log;

    const std::string report = Read_File_Text(report_path);
    const auto value = [&report](const std::string& key) { return int(Report_Value(report, key)); };
    // 3 + (3 + 2) + (1 + 2) + 1 spawns, each a meteorite with its group.
    EXPECT_EQ(value("meteorites_posted"), 12) << report;
    EXPECT_EQ(value("script"), 1) << report;
    EXPECT_EQ(value("script_failed"), 0) << report;
    EXPECT_EQ(value("script_finished"), 1) << report;
    EXPECT_EQ(value("script_done"), 1) << report;
}

// A meteorite posted onto the level's centre warns, falls and strikes: its
// blast smashes the pot standing there, and it hands over the group it
// carried. The hero, spared by the developers' cheat, watches.
TEST(Game_End_To_End, A_Meteorite_Smashes_The_Pot_Where_It_Strikes_And_Delivers_Its_Group) {
    Temp_Folder user;
    const std::string report_path = user.File("report.txt");
    const std::string script = user.File("script.txt");
    std::ofstream(script) << Await_Line("game") << "wait 240\nquit\n";
    Use_Lowest_Detail(user.Path());
    const Game_Run run = Run_Game(HM_BUILD_DIR_PATH, user.Path(),
                                    {"HOLLOWMERE_TEST_LEVEL=debug:0", "HOLLOWMERE_TEST_SIM_REPORT=" + report_path,
                                     "HOLLOWMERE_TEST_INPUT_SCRIPT=" + script,
                                     std::string("HOLLOWMERE_TEST_MAX_FRAMES=") + FRAME_LIMIT,
                                     "HOLLOWMERE_TEST_SPAWN=loot_pot,meteorite",
                                     "HOLLOWMERE_TEST_TWEAKS=time_control__debug_time_factor=16,hero__debug__invulnerable=true"},
                                    {"-autostart"});
    ASSERT_TRUE(run.finished) << "killed at the time limit; log:\n" << run.log;
    EXPECT_EQ(run.exit_code, 0) << run.log;
    EXPECT_EQ(Count_Log_Lines(run.log, " posted at ("), 2) << run.log;
    const std::string report = Read_File_Text(report_path);
    EXPECT_NE(report.find("\nspawn et_loot_pot gone"), std::string::npos) << report;
    // Landed: the rock walks its group to the hero, or has gone with it.
    const size_t rock = report.find("\nspawn et_meteorite ");
    ASSERT_NE(rock, std::string::npos) << report;
    const std::string line = report.substr(rock + 1, report.find('\n', rock + 1) - rock - 1);
    EXPECT_TRUE(line == "spawn et_meteorite gone" || line.find("Component_Meteorite") != std::string::npos) << report;
    EXPECT_NE(report.find("\nentity_type et_group_spawn "), std::string::npos) << report;
}

TEST(Game_End_To_End, The_Render_Fixture_Shows_Each_Pass_At_Its_Place_And_Colour) {
    Temp_Folder user;
    const std::string shot = user.File("fixture.ppm");
    // The lowest detail, from the player's settings file.
    Use_Lowest_Detail(user.Path());
    // The shot waits for the game page itself: the level start before it takes
    // more frames when the machine is busy.
    const std::string script = user.File("script.txt");
    std::ofstream(script) << Await_Line("game") << "wait 200\nshot " << shot << "\nquit\n";
    const Game_Run run = Run_Game(HM_BUILD_DIR_PATH, user.Path(),
                                    {"HOLLOWMERE_TEST_LEVEL=menu:0", "HOLLOWMERE_TEST_RENDER_FIXTURE=1",
                                     "HOLLOWMERE_TEST_INPUT_SCRIPT=" + script,
                                     std::string("HOLLOWMERE_TEST_MAX_FRAMES=") + FRAME_LIMIT},
                                    {"-autostart"});
    ASSERT_TRUE(run.finished) << "killed at the time limit; log:\n" << run.log;
    EXPECT_EQ(run.exit_code, 0) << run.log;
    const auto count = [&run](const std::string& text) { return Count_Log_Lines(run.log, text); };
    EXPECT_EQ(count("Graphics quality '2' selected."), 1) << run.log;
    EXPECT_EQ(count("Test hook: render fixture added to every drawn frame."), 1) << run.log;
    EXPECT_GE(count("Sprite_Render_Resources: Total mem allocated for main geometry batches: 1872kb"), 1) << run.log;
    // Each render manager makes its 19 buffers; the menu world and the level each have one.
    int buffer_lines = 0;
    std::istringstream in(run.log);
    for (std::string line; std::getline(in, line);)
        if (line.find("GL_Mapped_Buffer: Allocating total") != std::string::npos) ++buffer_lines;
    EXPECT_GT(buffer_lines, 0) << run.log;
    EXPECT_EQ(buffer_lines % 19, 0) << buffer_lines;

    Picture picture;
    ASSERT_TRUE(Read_Ppm(shot, picture)) << shot;
    const float aspect = float(picture.width) / float(picture.height);
    for (int item = 0; item < FIXTURE_ITEM_COUNT; ++item) {
        const Render_Fixture_Place& place = RENDER_FIXTURE_PLACES[item];
        const int cx = int((place.x / aspect + 1.0f) * 0.5f * float(picture.width));
        const int cy = int((place.y + 1.0f) * 0.5f * float(picture.height));
        const float want[3] = {place.r, place.g, place.b};
        // Atlas pictures are tinted and stand on their pivot: near the place (the
        // items are hundreds of pixels apart) a pixel shows the colour's channels
        // and none of the others.
        bool found = false;
        for (int dy = -32; dy <= 32 && !found; ++dy) {
            for (int dx = -32; dx <= 32 && !found; ++dx) {
                const int x = cx + dx, y = cy + dy;
                if (x < 0 || y < 0 || x >= picture.width || y >= picture.height) continue;
                const unsigned char* c = picture.At(x, y);
                bool match = true, lit = false;
                for (int k = 0; k < 3; ++k) {
                    if (want[k] == 0.0f && c[k] > 40) match = false;
                    if (want[k] == 1.0f && c[k] > 90) lit = true;
                }
                found = match && lit;
            }
        }
        EXPECT_TRUE(found) << "item " << item << " at (" << cx << ", " << cy << ")";
    }
}

TEST(Game_End_To_End, Intro_Game_End_Switch_Shows_The_Ending_Then_The_Title_And_Stores_The_Slot) {
    Temp_Folder user;
    const std::string report_path = user.File("report.txt");
    // The switch ends the game as soon as it starts, before its page has settled, so the
    // script waits for the ending itself. The pacifist ending has no picture: its text,
    // once read, leads straight back to the title.
    const std::string script = user.File("ending_script.txt");
    std::ofstream(script) << Await_Line("ending") << "wait 240\nkey enter\n" << Await_Line("title") << "quit\n";
    const Game_Run run = Run_Game(HM_BUILD_DIR_PATH, user.Path(),
                                  {"HOLLOWMERE_TEST_LEVEL=meta:0", "HOLLOWMERE_TEST_SIM_REPORT=" + report_path,
                                   "HOLLOWMERE_TEST_INPUT_SCRIPT=" + script,
                                   std::string("HOLLOWMERE_TEST_MAX_FRAMES=") + FRAME_LIMIT,
                                   "HOLLOWMERE_TEST_TWEAKS=game_status__pacifist__debug_trigger_game_end=true,"
                                   "menu__screen_the_end__forced_look_time=0.5"},
                                  {"-autostart"});
    ASSERT_TRUE(run.finished) << "killed at the time limit; log:\n" << run.log;
    EXPECT_EQ(run.exit_code, 0) << run.log;
    EXPECT_NE(run.log.find("Test hook: level 40:0 starts."), std::string::npos) << run.log;
    const size_t ending = run.log.find("Screen_Stack: top page is 'ending'.");
    ASSERT_NE(ending, std::string::npos) << run.log;
    EXPECT_NE(run.log.find("Screen_Stack: top page is 'title'.", ending), std::string::npos) << run.log;
    EXPECT_EQ(run.log.find("top page is 'ending picture'"), std::string::npos) << run.log;
    EXPECT_NE(run.log.find("Saving..."), std::string::npos) << run.log;
    EXPECT_EQ(run.log.find("Meta level in enum and in level sequence configs do not match"), std::string::npos);

    const std::string report = Read_File_Text(report_path);
    EXPECT_NE(report.find("\noutcome 8 40 0"), std::string::npos) << report;  // the intro's ending, back to the intro
    EXPECT_EQ(Report_Value(report, "game_end_requested"), 1) << report;

    // The slot holds the visit of the intro, stamped with the game's version hash.
    const std::string save = Read_File_Text(user.File("Hollowmere/savegame.dat"));
    EXPECT_NE(save.find("\"visit_count\" : 1"), std::string::npos) << save;
    EXPECT_NE(save.find("\"m_version\" : 2106019619"), std::string::npos) << save;
}

TEST(Game_End_To_End, Shake_Switch_Starts_A_Shake_That_Ends_And_The_Camera_Reports_Its_Target) {
    Temp_Folder user;
    Use_Lowest_Detail(user.Path());  // the frames are not looked at
    const std::string report_path = user.File("report.txt");
    const Game_Run run = Run_Game(HM_BUILD_DIR_PATH, user.Path(),
                                  {"HOLLOWMERE_TEST_LEVEL=meta:0", "HOLLOWMERE_TEST_SIM_REPORT=" + report_path,
                                   Play_And_Shoot(user, 500, user.File("shake.ppm")),
                                   std::string("HOLLOWMERE_TEST_MAX_FRAMES=") + FRAME_LIMIT,
                                   "HOLLOWMERE_TEST_TWEAKS=camera__shake__debug_trigger_shake=true,"
                                   "camera__shake__debug_trigger_shake_idx=5"},
                                  {"-autostart"});
    ASSERT_TRUE(run.finished) << "killed at the time limit; log:\n" << run.log;
    EXPECT_EQ(run.exit_code, 0) << run.log;
    const std::string report = Read_File_Text(report_path);
    EXPECT_GT(Report_Value(report, "steps"), 0) << report;
    // The 0.8 s shake began and ended well within the level's 400-odd frames,
    // as did the thud of the hero landing at the level's start.
    EXPECT_EQ(Report_Value(report, "shakes_started"), 2) << report;
    EXPECT_EQ(Report_Value(report, "shakes_ended"), 2) << report;
    EXPECT_EQ(Report_Value(report, "shakes_alive"), 0) << report;
    // The view rests on the hero where the intro puts it, moved by the
    // screen-centre offset of 0.4 cells.
    float hero_x = 0.0f, hero_y = 0.0f;
    const size_t hero_at = report.find("\nhero alive ");
    ASSERT_NE(hero_at, std::string::npos) << report;
    ASSERT_EQ(sscanf(report.c_str() + hero_at, "\nhero alive %f %f", &hero_x, &hero_y), 2) << report;
    char target[64];
    snprintf(target, sizeof(target), "\ncamera_target %.4f %.4f ", hero_x - 0.4, hero_y - 0.4);
    EXPECT_NE(report.find(target), std::string::npos) << target << report;
}

namespace {
// The test spawns of one run: their report section and the run's log.
struct Spawn_Run {
    Game_Run run;
    std::string report;
    int Count(const std::string& text) const { return Count_Log_Lines(run.log, text); }
    // The first report line that starts with `start`.
    std::string Line(const std::string& start) const {
        const size_t at = report.find("\n" + start);
        return at == std::string::npos ? std::string() : report.substr(at + 1, report.find('\n', at + 1) - at - 1);
    }
    int Lines_Starting(const std::string& start) const {
        int n = 0;
        for (size_t at = report.find("\n" + start); at != std::string::npos; at = report.find("\n" + start, at + 1)) ++n;
        return n;
    }
};

Spawn_Run Run_Spawns(const std::string& spawns) {
    Temp_Folder user;
    Use_Lowest_Detail(user.Path());  // the frames are not looked at
    const std::string report_path = user.File("report.txt");
    Spawn_Run result;
    result.run = Run_Game(HM_BUILD_DIR_PATH, user.Path(),
                          {"HOLLOWMERE_TEST_LEVEL=debug:0", "HOLLOWMERE_TEST_SIM_REPORT=" + report_path,
                           Play_And_Shoot(user, 60, user.File("spawns.ppm")),
                           std::string("HOLLOWMERE_TEST_MAX_FRAMES=") + FRAME_LIMIT, "HOLLOWMERE_TEST_SPAWN=" + spawns},
                          {"-autostart"});
    result.report = Read_File_Text(report_path);
    return result;
}
}  // namespace

// The hero, a group, a wall piece, a tower, thrown and shot weapons and boss 6
// are built whole in a running game: no set-up refuses anything.
TEST(Game_End_To_End, Test_Spawns_Build_Units_Groups_Structures_Projectiles_And_Boss_Six_Whole) {
    const Spawn_Run r = Run_Spawns(
        "hero_bear,group_spawn,wall_castle:2,enemy_tower_electricity,mine,projectile_bullet,missile,boss_6_main");
    ASSERT_TRUE(r.run.finished) << "killed at the time limit; log:\n" << r.run.log;
    EXPECT_EQ(r.run.exit_code, 0) << r.run.log;
    EXPECT_EQ(r.Count(" posted at ("), 8) << r.run.log;
    EXPECT_EQ(r.Count("Create_Entity_From_Request:"), 0) << r.run.log;
    EXPECT_EQ(r.Count("::Add_Component:"), 0) << r.run.log;
    EXPECT_NE(r.report.find("[test_spawn]\nposted 8\n"), std::string::npos) << r.report;
    // The hero with its records and seven children.
    EXPECT_NE(r.Line("spawn et_hero_bear alive").find("Component_Hero "), std::string::npos) << r.report;
    EXPECT_EQ(r.Lines_Starting("child et_hero_bear"), 7 + 1) << r.report;  // and its touch sensor
    // Six skeletons in formation, each a whole unit.
    EXPECT_EQ(r.Line("members "), "members 6") << r.report;
    EXPECT_EQ(r.Lines_Starting("member Component_Position"), 6) << r.report;
    EXPECT_NE(r.Line("member ").find("Unit_AI_State"), std::string::npos) << r.report;
    EXPECT_NE(r.Line("spawn et_wall_castle alive").find("Component_Tile_Collider"), std::string::npos) << r.report;
    EXPECT_NE(r.Line("spawn et_enemy_tower_electricity alive").find("Component_Electricity_Tower"), std::string::npos)
        << r.report;
    EXPECT_NE(r.Line("spawn et_mine alive").find("Component_Mine"), std::string::npos) << r.report;
    // The bullet and the missile are built whole and fly; by the report (its game
    // time follows the wall clock) each has landed and gone or is still in flight.
    // The missile has no damage action and lands without posting an area.
    using Flight = std::pair<std::string, std::string>;
    for (const auto& [type, record] :
         {Flight{"et_projectile_bullet", "Component_Projectile_Bullet"}, Flight{"et_missile", "Component_Missile_Barrage"}}) {
        const std::string line = r.Line("spawn " + type + " ");
        EXPECT_TRUE(line == "spawn " + type + " gone" || line.find(" " + record) != std::string::npos)
            << line << "\n" << r.report;
    }
    // Boss 6 with its shell of 1024 pieces, its core, companion and five children.
    EXPECT_NE(r.Line("spawn et_boss_6_main alive").find("Component_Boss_6 "), std::string::npos) << r.report;
    EXPECT_EQ(r.Line("boss_shield_pieces "), "boss_shield_pieces 1024 core 1") << r.report;
    EXPECT_EQ(r.Lines_Starting("child et_boss_6_main"), 5) << r.report;
    EXPECT_EQ(r.Lines_Starting("boss_companion alive"), 1) << r.report;
}

// Each boss in a game of its own (they share the one boss bar).
class Boss_Spawn_Run : public testing::TestWithParam<const char*> {};

TEST_P(Boss_Spawn_Run, Builds_The_Boss_Whole_With_Its_Companion) {
    const std::string boss = GetParam();
    const Spawn_Run r = Run_Spawns(boss);
    ASSERT_TRUE(r.run.finished) << "killed at the time limit; log:\n" << r.run.log;
    EXPECT_EQ(r.run.exit_code, 0) << r.run.log;
    EXPECT_EQ(r.Count("Create_Entity_From_Request:"), 0) << r.run.log;
    EXPECT_EQ(r.Count("::Add_Component:"), 0) << r.run.log;
    EXPECT_NE(r.Line("spawn et_" + boss + " alive").find("Component_Boss"), std::string::npos) << r.report;
    EXPECT_EQ(r.Lines_Starting("boss_companion alive"), boss == "boss_director" ? 0 : 1) << r.report;
    if (boss == "boss_2_main") {
        EXPECT_EQ(r.Line("boss_segments "), "boss_segments 120") << r.report;
    }
}

INSTANTIATE_TEST_SUITE_P(Game_End_To_End, Boss_Spawn_Run,
                         testing::Values("boss_1_skull", "boss_2_main", "boss_3_main", "boss_4_cube", "boss_5_main",
                                         "boss_sheep", "boss_director"));

// The effects' one-shot test switches, set as the game starts, fire at the hero in
// the level's first step (a column, a flash, a bolt, sparks, a pulsing warning
// and a ring) without naming a missing record; effect entities posted at the
// level's centre, where the camera looks, draw a frame with clearly more light
// than the same level's frame without them.
TEST(Game_End_To_End, The_Effect_Switches_Fire_At_The_Hero_And_Effects_Light_The_Frame) {
    const auto run_level = [](const Temp_Folder& user, const std::string& shot, const std::string& report,
                              const std::vector<std::string>& extra) {
        std::vector<std::string> environment = {"HOLLOWMERE_TEST_LEVEL=debug:0", Play_And_Shoot(user, 12, shot),
                                                "HOLLOWMERE_TEST_SIM_REPORT=" + report,
                                                std::string("HOLLOWMERE_TEST_MAX_FRAMES=") + FRAME_LIMIT};
        environment.insert(environment.end(), extra.begin(), extra.end());
        return Run_Game(HM_BUILD_DIR_PATH, user.Path(), environment, {"-autostart"});
    };
    Temp_Folder user, plain_user;
    const std::string shot = user.File("effects.ppm"), plain_shot = plain_user.File("plain.ppm");
    const std::string report_path = user.File("report.txt"), plain_report = plain_user.File("report.txt");
    const Game_Run run = run_level(
        user, shot, report_path,
        {"HOLLOWMERE_TEST_TWEAKS=particle__debug__fire_debug_particle=true,light_column__debug__spawn=true,"
         "light_effect__debug__fire_test_fx=true,lightning_effect__debug__fire_test_fx=true,"
         "gameplay_indicators__impact_warning__debug__fire_test_fx=true,"
         "gameplay_indicators__ground_splat_circle__debug_fire=true",
         "HOLLOWMERE_TEST_SPAWN=particle_emitter,light_column,lightning_effect,light_effect,impact_warning_effect,"
         "ground_splat_circle_effect,swipe_animation"});
    ASSERT_TRUE(run.finished) << run.log;
    EXPECT_EQ(run.exit_code, 0) << run.log;
    const auto count = [&run](const std::string& text) { return Count_Log_Lines(run.log, text); };
    EXPECT_EQ(count("Test hook: tweak '"), 6) << run.log;
    for (const char* fault : {"does not exist", "is no value of", "names no Lightning_Config", "has no frames",
                              "Could not allocate"})
        EXPECT_EQ(count(fault), 0) << fault << "\n" << run.log;
    // The hero's healing column (1.2 s) still stands beside the centre's marker beams.
    const std::string report = Read_File_Text(report_path);
    EXPECT_NE(report.find("entity_type et_light_column 2"), std::string::npos) << report;

    const Game_Run plain = run_level(plain_user, plain_shot, plain_report, {});
    ASSERT_TRUE(plain.finished) << plain.log;
    Picture with_effects, without;
    ASSERT_TRUE(Read_Ppm(shot, with_effects)) << run.log;
    ASSERT_TRUE(Read_Ppm(plain_shot, without)) << plain.log;
    // The lit level already fills the frame, so the effects show as brightness.
    const auto brightness = [](const Picture& picture) {
        int64_t sum = 0;
        for (const unsigned char c : picture.rgb) sum += c;
        return sum;
    };
    const int64_t area = int64_t(with_effects.width) * with_effects.height;
    EXPECT_GT(brightness(with_effects), brightness(without) + area / 2)
        << brightness(with_effects) << " vs " << brightness(without);
}
