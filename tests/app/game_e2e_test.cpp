// The real program started with "-autostart" on a chosen level: it must reach the
// game screen, run one simulation, report it through the test switches (see
// app/test_hooks.h) and draw the level's picture.
#include "app/game_process.h"
#include "game/render/render_fixture.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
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
    std::ofstream(script) << "await game 240\nwait " << frames << "\nshot " << shot << "\nquit\n";
    return "HOLLOWMERE_TEST_INPUT_SCRIPT=" + script;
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
    const auto count = [&run](const std::string& text) { return Count_Log_Lines(run.log, text); };
    EXPECT_EQ(count("Total component manager memory consumption: "), 1) << run.log;
    EXPECT_EQ(count("Entity_Manager: sizeof(*this): "), 1) << run.log;
    EXPECT_EQ(count("sizeof(Simulator_Frame_Output) == "), 2) << run.log;

    // The stand-in level: two skeleton groups of six, their captain and five sheep;
    // the hero with its seven children, the captain's child, five groups, a
    // tracker per army and the hero's, the fence's four boxes and one lake. Its
    // grids reach both frame outputs in the first two frames and never again,
    // since nothing changes the ground.
    EXPECT_EQ(count("Level_Manager: Spawned 18 enemy units into armies."), 1) << run.log;
    EXPECT_EQ(count("Level_Manager: after spawn, total 39 entities live."), 1) << run.log;
    EXPECT_EQ(count("Level_Frame_Output_Generator: did copy (generation 1)"), 2) << run.log;
    EXPECT_EQ(count("Level_Frame_Output_Generator: did copy"), 2) << run.log;

    const std::string report = Read_File_Text(report_path);
    int steps = 0;
    const size_t at = report.find("steps ");
    ASSERT_NE(at, std::string::npos) << report;
    steps = std::atoi(report.c_str() + at + 6);
    EXPECT_GE(steps, 100) << report;  // most of the 240 frames after start-up play the level
    EXPECT_NE(report.find("level 41 0"), std::string::npos) << report;
    EXPECT_NE(report.find("hash "), std::string::npos) << report;
    for (const char* line : {"\nlevel_size 32 32\n", "\nhero alive 6.50 6.50 ", "\ngroups 5\n", "\ngroup_members 19\n",
                             "\ntrackers 2\n", "\narmy_trackers 1\n", "\nfence 4\n", "\nlakes 1\n"})
        EXPECT_NE(report.find(line), std::string::npos) << line << report;

    // The level's picture, past the screen change's fade: the first screen pass
    // clears the window to black, and the level's own passes draw nothing yet.
    Picture picture;
    ASSERT_TRUE(Read_Ppm(shot, picture)) << shot;
    for (const auto& [x, y] : {std::pair{0.1, 0.1}, std::pair{0.5, 0.5}, std::pair{0.9, 0.8}}) {
        const unsigned char* c = picture.At(int(x * picture.width), int(y * picture.height));
        EXPECT_EQ(int(c[0]) + int(c[1]) + int(c[2]), 0);
    }
}

TEST(Game_End_To_End, Autostart_Finds_Paths_Once_And_Draws_The_Debug_Views_Set_By_The_Tweak_Switch) {
    Temp_Folder user;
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
    // The stand-in level is 32 x 32 cells: 512 bytes a field, 4096 fields.
    EXPECT_EQ(count("Path_Finding: using 2048kb of memory for path finding data"), 1) << run.log;
    EXPECT_EQ(count("Path_Finding: using 2048kb of memory for long path data"), 1) << run.log;
    // Nothing changes walkability: the fields are dropped once, when first built.
    // The raise under the hero lifts dry ground, which stays walkable.
    EXPECT_EQ(count("Path_Finding: path data invalidated, recalculating all paths"), 1) << run.log;
    // The raise is queued in the first step and applied in the second: a later
    // generation of the grids reaches both frame outputs.
    EXPECT_EQ(count("Level_Frame_Output_Generator: did copy (generation 2)"), 2) << run.log;
    EXPECT_EQ(count("Level_Frame_Output_Generator: did copy (generation 3)"), 0) << run.log;

    const std::string report = Read_File_Text(report_path);
    const auto value = [&report](const std::string& key) {
        const size_t at = report.find("\n" + key + " ");
        return at == std::string::npos ? -1 : std::atoi(report.c_str() + at + key.size() + 2);
    };
    EXPECT_NE(report.find("path_level 32 32"), std::string::npos) << report;
    EXPECT_GE(value("path_fields"), 100) << report;
    // The field of cell (10, 12): a line from every other cell, a marker on far
    // cells; the bodies' outlines add at least the four sides of each fence box.
    EXPECT_GE(value("lines"), 32 * 32 - 1 + 4 * 4) << report;
    EXPECT_GT(value("rectangles"), 0) << report;

    // The debug pass draws them: the read-back frame holds clearly more lit pixels
    // than the same level's frame without the views.
    Temp_Folder plain_user;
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
    EXPECT_GT(Count_Lit_Pixels(with_views), Count_Lit_Pixels(without_views) + area / 100);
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
    const auto value = [&report](const std::string& key) {
        const size_t at = report.find("\n" + key + " ");
        return at == std::string::npos ? -1 : std::atoi(report.c_str() + at + key.size() + 2);
    };
    ASSERT_NE(report.find("[skeletons]"), std::string::npos) << report;
    EXPECT_EQ(value("skeleton_units"), 5) << report;
    EXPECT_EQ(value("skeleton_instances"), 5) << report;
    EXPECT_EQ(value("skeleton_visible"), 5) << report;
    EXPECT_EQ(value("skeleton_records"), 5) << report;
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
    EXPECT_EQ(records, 5) << report;
    EXPECT_EQ(units, 5) << report;

    // The skeleton pass draws them: the stand-in level alone reads back black
    // (its ground passes draw nothing yet), the five units as lit pixels.
    Picture picture;
    ASSERT_TRUE(Read_Ppm(shot, picture)) << run.log;
    EXPECT_GT(Count_Lit_Pixels(picture), int64_t(picture.width) * picture.height / 1000);
}

TEST(Game_End_To_End, Autostart_Builds_The_Test_Spawns_With_Their_Parts_And_Lets_Spent_Effects_Go) {
    Temp_Folder user;
    const std::string report_path = user.File("report.txt");
    const std::string shot = user.File("level.ppm");
    const Game_Run run = Run_Game(
        HM_BUILD_DIR_PATH, user.Path(),
        {"HOLLOWMERE_TEST_LEVEL=debug:0", "HOLLOWMERE_TEST_SIM_REPORT=" + report_path,
         Play_And_Shoot(user, 150, shot), std::string("HOLLOWMERE_TEST_MAX_FRAMES=") + FRAME_LIMIT,
         "HOLLOWMERE_TEST_SPAWN=lantern_blue,loot,butterfly,time_delay_effect,grid_calibrator_cube,crate_cosmic,"
         "rock,hero_ball_of_death,damage_area,portal_level_exit,grass_fire,no_such_thing"},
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
    EXPECT_EQ(Count_Log_Lines(report, "child et_grid_calibrator_cube Component_Position Component_Sprite"), 1);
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
    // so 900 frames of play cover it even at the shortest frame the main loop
    // allows. They are counted once the game page is on top, however long the
    // level took to start on a busy machine.
    const std::string script = user.File("script.txt");
    std::ofstream(script) << "await game 240\nwait 900\nquit\n";
    const Game_Run run = Run_Game(HM_BUILD_DIR_PATH, user.Path(),
                                    {"HOLLOWMERE_TEST_LEVEL=debug:8", "HOLLOWMERE_TEST_SIM_REPORT=" + report_path,
                                     "HOLLOWMERE_TEST_INPUT_SCRIPT=" + script,
                                     std::string("HOLLOWMERE_TEST_MAX_FRAMES=") + FRAME_LIMIT,
                                     "HOLLOWMERE_TEST_TWEAKS=time_control__debug_time_factor=16"},
                                    {"-autostart"});
    ASSERT_TRUE(run.finished) << "killed at the time limit; log:\n" << run.log;
    EXPECT_EQ(run.exit_code, 0) << run.log;
    const auto count = [&run](const std::string& text) { return Count_Log_Lines(run.log, text); };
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

TEST(Game_End_To_End, The_Render_Fixture_Shows_Each_Pass_At_Its_Place_And_Colour) {
    Temp_Folder user;
    const std::string shot = user.File("fixture.ppm");
    // The lowest detail, from the player's settings file.
    std::filesystem::create_directories(user.Path() + "/Hollowmere");
    std::ofstream(user.Path() + "/Hollowmere/engine_settings.json") << "{\"graphics_detail\": \"min\"}\n";
    // The shot waits for the game page itself: the level start before it takes
    // more frames when the machine is busy.
    const std::string script = user.File("script.txt");
    std::ofstream(script) << "await game 120\nwait 200\nshot " << shot << "\nquit\n";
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

namespace {

// The value after "\n<key> " in a simulation report, or -1.
int Report_Value(const std::string& report, const std::string& key) {
    const size_t at = report.find("\n" + key + " ");
    return at == std::string::npos ? -1 : std::atoi(report.c_str() + at + key.size() + 2);
}

}  // namespace

TEST(Game_End_To_End, Intro_Game_End_Switch_Shows_The_Ending_Then_The_Title_And_Stores_The_Slot) {
    Temp_Folder user;
    const std::string report_path = user.File("report.txt");
    // The switch ends the game as soon as it starts, before its page has settled, so the
    // script waits for the ending itself. The pacifist ending has no picture: its text,
    // once read, leads straight back to the title.
    const std::string script = user.File("ending_script.txt");
    std::ofstream(script) << "await ending 240\nwait 240\nkey enter\nawait title 240\nquit\n";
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
    // The 0.8 s shake began and ended well within the level's 400-odd frames.
    EXPECT_EQ(Report_Value(report, "shakes_started"), 1) << report;
    EXPECT_EQ(Report_Value(report, "shakes_ended"), 1) << report;
    EXPECT_EQ(Report_Value(report, "shakes_alive"), 0) << report;
    // The view rests on the hero where the intro puts it, moved by the
    // screen-centre offset.
    EXPECT_NE(report.find("\ncamera_target 6.1000 6.1000 "), std::string::npos) << report;
}
