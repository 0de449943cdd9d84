// The real program, started as its own process on the generated data set under
// the test run's X server: it must reach the title screen and draw it within a
// bound of frames after loading (and of time), and boot the same from the loose files when data.zip is missing.
// The program's test switches (see app/test_hooks.h) make it read the
// title frame back into a file and quit; the test kills it if it overruns.
// On the way to the title the save game, the achievements and the local game
// platform come up: a first start, a start with progress, a start without the
// platform, and the platform's language reaching the localisation.
#include "app/game_process.h"
#include "support/json_text.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr const char* FRAME_LIMIT = "5000";

Game_Run Run_To_Title(const std::string& working_folder, const std::string& user_folder, const std::string& shot_path,
                      std::vector<std::string> environment = {}) {
    environment.push_back("HOLLOWMERE_TEST_TITLE_SHOT=" + shot_path);
    environment.push_back(std::string("HOLLOWMERE_TEST_MAX_FRAMES=") + FRAME_LIMIT);
    return Run_Game(working_folder, user_folder, environment);
}

// Share of the pixels in a box (fractions of the picture) that differ clearly
// from the background colour taken at the picture's left edge, half-way down.
double Drawn_Share(const Picture& p, double x0, double y0, double x1, double y1) {
    const unsigned char* background = p.At(1, p.height / 2);
    int drawn = 0, total = 0;
    for (int y = int(y0 * p.height); y < int(y1 * p.height); ++y) {
        for (int x = int(x0 * p.width); x < int(x1 * p.width); ++x) {
            const unsigned char* c = p.At(x, y);
            ++total;
            for (int k = 0; k < 3; ++k) {
                if (std::abs(int(c[k]) - int(background[k])) > 24) {
                    ++drawn;
                    break;
                }
            }
        }
    }
    return total ? double(drawn) / total : 0.0;
}

// Pixels of the green the menu's element outlines are drawn in: none of the
// title's own pictures use it.
int Outline_Pixels(const Picture& p) {
    int count = 0;
    for (int y = 0; y < p.height; ++y) {
        for (int x = 0; x < p.width; ++x) {
            const unsigned char* c = p.At(x, y);
            if (c[1] > 200 && c[0] < 60 && c[2] < 60) ++count;
        }
    }
    return count;
}

size_t Count_Text(const std::string& text, const std::string& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
    return count;
}

// The skeleton set's two atlas lines count the generated layouts' frames, and
// every skeleton reads.
void Expect_Skeletons_Read(const std::string& log) {
    EXPECT_EQ(log.find("ERROR loading skeleton"), std::string::npos) << log;
    struct Atlas_Case {
        const char* layout;
        const char* prefix;
    } const atlases[] = {{"/gfx/game/game_sprites_uniques_full_res.sprite.json", "images_uniques/"},
                         {"/gfx/game/game_sprites_full_res.sprite.json", "images_main/"}};
    size_t from = 0;
    for (const Atlas_Case& atlas : atlases) {
        const std::string layout = Read_File_Text(std::string(HM_BUILD_DIR_PATH) + atlas.layout);
        const size_t frames = Count_Text(layout, "\"filename\": ");
        const size_t added = Count_Text(layout, std::string("\"filename\": \"") + atlas.prefix);
        ASSERT_GT(added, 0u) << atlas.layout;
        const std::string line = "Spine_Atlas::Prepare: Atlas converted (" + std::to_string(added) + " added, " +
                                 std::to_string(frames - added) + " filtered)";
        const size_t at = log.find(line, from);
        EXPECT_NE(at, std::string::npos) << line << "\n" << log;
        if (at != std::string::npos) from = at;
    }
}

void Expect_Title_Reached(const Game_Run& run, const std::string& shot_path, bool from_archive) {
    ASSERT_TRUE(run.finished) << "killed at the time limit; log:\n" << run.log;
    EXPECT_EQ(run.exit_code, 0) << run.log;
    EXPECT_EQ(run.log.find("Test hook: frame limit reached."), std::string::npos) << run.log;
    EXPECT_NE(run.log.find("Screen_Title: Bundle loading complete!"), std::string::npos) << run.log;
    EXPECT_NE(run.log.find("Test hook: title frame"), std::string::npos) << run.log;
    const bool zip_opened = run.log.find("Resource_Loader_Zip: zip 'data.zip'/'data.zip' opened") != std::string::npos;
    EXPECT_EQ(zip_opened, from_archive);
    Expect_Skeletons_Read(run.log);
    // Behind the title runs a real level: the menu background's simulation, on
    // the level generated from the templates prepared at start-up.
    EXPECT_NE(run.log.find("Total component manager memory consumption: "), std::string::npos) << run.log;
    EXPECT_EQ(Count_Text(run.log, "Prepare_All_Level_Meta_Data: Done."), 1u) << run.log;
    EXPECT_NE(run.log.find("Level_Config_Util::Generate_Level: generating level (idx 0) with seed 4711"),
              std::string::npos)
        << run.log;
    EXPECT_NE(run.log.find("Level_Config_Util::Generate_Level: Done."), std::string::npos) << run.log;
    EXPECT_EQ(run.log.find("ERROR: Tiled map failed to generate."), std::string::npos) << run.log;
    EXPECT_EQ(run.log.find("Lua_Script_Environment:"), std::string::npos) << run.log;
    EXPECT_EQ(run.log.find("ERROR: Script error"), std::string::npos) << run.log;

    Picture picture;
    ASSERT_TRUE(Read_Ppm(shot_path, picture)) << shot_path;
    // The press text, low in the middle.
    EXPECT_GT(Drawn_Share(picture, 0.3, 0.82, 0.7, 0.94), 0.01);
    EXPECT_EQ(Outline_Pixels(picture), 0) << "element outlines drawn without their tweak";
    const bool logo_in_data = fs::exists(std::string(HM_BUILD_DIR_PATH) + "/gfx/ui/menu_title_logo_text.png");
    if (!logo_in_data) GTEST_SKIP() << "the data set has no logo pictures yet; the logo area is not checked";
    // The logo, upper middle.
    EXPECT_GT(Drawn_Share(picture, 0.25, 0.2, 0.75, 0.5), 0.05);
}

}  // namespace

TEST(Boot_End_To_End, The_Program_Reaches_The_Title_And_Draws_It) {
    Temp_Folder user;
    const std::string shot = user.File("title.ppm");
    const Game_Run run = Run_To_Title(HM_BUILD_DIR_PATH, user.Path(), shot);
    Expect_Title_Reached(run, shot, true);
}

TEST(Boot_End_To_End, The_Button_Box_Tweak_Outlines_The_Title_Elements) {
    Temp_Folder user;
    const std::string shot = user.File("title.ppm");
    const Game_Run run = Run_To_Title(HM_BUILD_DIR_PATH, user.Path(), shot,
                                      {"HOLLOWMERE_TEST_TWEAKS=menu__debug__render_button_boxes=1"});
    ASSERT_TRUE(run.finished) << "killed at the time limit; log:\n" << run.log;
    EXPECT_EQ(run.exit_code, 0) << run.log;
    Picture picture;
    ASSERT_TRUE(Read_Ppm(shot, picture)) << shot;
    // The boxes of the root, its groups and the title's sprites: several
    // screen-wide lines' worth of outline.
    EXPECT_GT(Outline_Pixels(picture), picture.width + picture.height) << run.log;
}

TEST(Boot_End_To_End, Without_The_Archive_The_Loose_Files_Boot_The_Same) {
    Temp_Folder user;
    Temp_Folder work;
    // The build folder's loose data, without data.zip.
    for (const fs::directory_entry& entry : fs::directory_iterator(HM_BUILD_DIR_PATH)) {
        const std::string name = entry.path().filename().string();
        if (name == "data.zip" || name == "hollowmere" || name == "debug_log.txt") continue;
        fs::create_symlink(entry.path(), fs::path(work.Path()) / name);
    }
    const std::string shot = user.File("title.ppm");
    const Game_Run run = Run_To_Title(work.Path(), user.Path(), shot);
    Expect_Title_Reached(run, shot, false);
}

TEST(Boot_End_To_End, Started_From_Another_Folder_The_Program_Finds_The_Data_Beside_Itself) {
    Temp_Folder user;
    Temp_Folder elsewhere;
    const std::string shot = user.File("title.ppm");
    const Game_Run run = Run_To_Title(elsewhere.Path(), user.Path(), shot);
    EXPECT_NE(run.log.find("; using the data beside the program in '"), std::string::npos) << run.log;
    Expect_Title_Reached(run, shot, true);
}

// The frame limit is the bound for a program that loads and then never gets
// anywhere; loading itself (on the loader thread, frames racing ahead without
// vsync) is bounded by the test's clock. So the limit counts from the end of
// start-up: with a limit of one frame the program still finishes loading.
TEST(Boot_End_To_End, The_Frame_Limit_Counts_From_The_End_Of_Start_Up) {
    Temp_Folder user;
    const Game_Run run = Run_Game(HM_BUILD_DIR_PATH, user.Path(), {"HOLLOWMERE_TEST_MAX_FRAMES=1"});
    ASSERT_TRUE(run.finished) << "killed at the time limit; log:\n" << run.log;
    EXPECT_EQ(run.exit_code, 0) << run.log;
    const size_t started = run.log.find("Test hook: start-up done after ");
    const size_t limit = run.log.find("Test hook: frame limit reached.");
    ASSERT_NE(started, std::string::npos) << run.log;
    ASSERT_NE(limit, std::string::npos) << run.log;
    EXPECT_LT(started, limit);
}

TEST(Boot_End_To_End, Without_Any_Data_The_Program_Says_So_And_Ends_With_Code_1) {
    // A copy of the program in a folder of its own, started in another empty one.
    Temp_Folder user;
    Temp_Folder install;
    Temp_Folder elsewhere;
    const std::string program = install.File("hollowmere");
    fs::copy_file(std::string(HM_BUILD_DIR_PATH) + "/hollowmere", program);
    const Game_Run run = Run_Game(elsewhere.Path(), user.Path(), {}, {}, TEST_PATIENCE_SECONDS, program);
    ASSERT_TRUE(run.finished) << run.log;
    EXPECT_EQ(run.exit_code, 1) << run.log;
    EXPECT_NE(run.log.find("Data: none in the working folder '"), std::string::npos) << run.log;
    // Standard error and the log both say it.
    const std::string says = "The game's data could not be loaded: ";
    EXPECT_NE(run.log.find("Error: " + says), std::string::npos) << run.log;
    EXPECT_NE(run.log.find("Boot_Screen: " + says), std::string::npos) << run.log;
    EXPECT_EQ(run.log.find("Screen_Title"), std::string::npos) << run.log;
    EXPECT_EQ(run.log.find("Main exit success"), std::string::npos) << run.log;
}

TEST(Boot_End_To_End, A_First_Start_Finds_No_Save_Writes_None_And_Reports_Every_Achievement) {
    Temp_Folder user;
    const Game_Run run = Run_To_Title(HM_BUILD_DIR_PATH, user.Path(), user.File("title.ppm"));
    ASSERT_TRUE(run.finished) << run.log;
    EXPECT_EQ(run.exit_code, 0) << run.log;
    EXPECT_EQ(Count_Log_Lines(run.log, "Read_Save: Empty save detected."), 1) << run.log;
    EXPECT_EQ(Count_Log_Lines(run.log, "Achievement completion value for '"), 31) << run.log;
    EXPECT_EQ(Count_Log_Lines(run.log, "Steam initialization: OK"), 1) << run.log;
    EXPECT_FALSE(fs::exists(user.File("Hollowmere/savegame.dat")));
}

TEST(Boot_End_To_End, Progress_In_The_Save_Unlocks_Its_Achievement_On_The_Game_Platform) {
    Temp_Folder user;
    user.Write("Hollowmere/savegame.dat",
               R"({"m_player_save_slot": [{}, {"m_game_status": {"game_statistics": {"stat_loot": 30000}}}]})");
    user.Write("Hollowmere/platform_store.json", R"({"language": "finnish"})");
    const Game_Run run = Run_To_Title(HM_BUILD_DIR_PATH, user.Path(), user.File("title.ppm"));
    ASSERT_TRUE(run.finished) << run.log;
    EXPECT_EQ(run.exit_code, 0) << run.log;
    EXPECT_EQ(Count_Log_Lines(run.log, "Achievement completion value for 'ach_vask_loot_step_1': 1.000000"), 1)
        << run.log;
    EXPECT_EQ(Count_Log_Lines(run.log, "On_UserStatsReceived: Result OK."), 1) << run.log;
    // The save's language follows the platform's, and the platform says Finnish.
    EXPECT_EQ(Count_Log_Lines(run.log, "System language: 7"), 1) << run.log;
    const Json::Value store = Parse_Json_Text(user.Read("Hollowmere/platform_store.json"));
    EXPECT_EQ(store["language"].asString(), "finnish");
    const Json::Value unlock = store["games"]["724509"]["achievements"]["ach_vask_loot_step_1"];
    EXPECT_TRUE(unlock["unlocked"].asBool()) << user.Read("Hollowmere/platform_store.json");
    EXPECT_FALSE(store["games"]["724509"]["achievements"].isMember("ach_vask_loot_step_2"));
}

TEST(Boot_End_To_End, Without_The_Game_Platform_The_Game_Starts_The_Same_And_Keeps_No_Store) {
    Temp_Folder user;
    user.Write("Hollowmere/savegame.dat",
               R"({"m_player_save_slot": [{"m_game_status": {"game_statistics": {"stat_loot": 30000}}}]})");
    const std::string shot = user.File("title.ppm");
    const Game_Run run = Run_To_Title(HM_BUILD_DIR_PATH, user.Path(), shot, {"HOLLOWMERE_PLATFORM_SERVICE=off"});
    Expect_Title_Reached(run, shot, true);
    EXPECT_EQ(Count_Log_Lines(run.log, "Steam initialization: Failed"), 1) << run.log;
    EXPECT_EQ(Count_Log_Lines(run.log, "Achievement completion value for '"), 31) << run.log;
    EXPECT_EQ(Count_Log_Lines(run.log, "System language: 0"), 1) << run.log;
    for (const auto& entry : fs::directory_iterator(user.File("Hollowmere")))
        EXPECT_EQ(entry.path().filename().string().rfind("platform_store", 0), std::string::npos) << entry.path();
}
