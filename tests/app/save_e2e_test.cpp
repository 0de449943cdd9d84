// The save game, the achievements and the local game platform in the running
// program: a first start, a start with progress, a start without the platform,
// and the platform's language reaching the localisation.
#include "program_run.h"
#include "support/json_text.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

// Each run stops once the title has shown for a moment.
Program_Run_Result Run_To_Title(const Temp_Folder& user, std::vector<std::string> environment = {}) {
    // The caller's variables come first, then the title shot and frame limit. The working folder
    // stays empty, which means the build folder, and the limit stays 120 seconds.
    Program_Run run;
    run.user_folder = user.Path();
    run.environment = std::move(environment);
    run.environment.push_back("HOLLOWMERE_TEST_TITLE_SHOT=" + user.File("title.ppm"));
    run.environment.push_back("HOLLOWMERE_TEST_MAX_FRAMES=5000");
    return Run_Program(run);
}

// Counts non-overlapping matches: the search resumes past the end of each one, so "aa" is found
// once in "aaa".
int Count(const std::string& text, const std::string& part) {
    int count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
    return count;
}

// An ASSERT failing here returns only from this helper; the caller's later checks still run.
void Expect_Title(const Program_Run_Result& run) {
    ASSERT_TRUE(run.finished) << run.log;
    EXPECT_EQ(run.exit_code, 0) << run.log;
    EXPECT_NE(run.log.find("Test hook: title frame"), std::string::npos) << run.log;
}

// A fresh user folder: the log tells once of an empty save and of the platform starting, and
// reaching the title writes no save file.
TEST(Save_End_To_End, AFirstStartFindsNoSaveWritesNoneAndReportsEveryAchievement) {
    Temp_Folder user;
    const Program_Run_Result run = Run_To_Title(user);
    Expect_Title(run);
    EXPECT_EQ(Count(run.log, "Read_Save: Empty save detected."), 1) << run.log;
    EXPECT_EQ(Count(run.log, "Achievement completion value for '"), 31) << run.log;
    EXPECT_EQ(Count(run.log, "Steam initialization: OK"), 1) << run.log;
    EXPECT_FALSE(fs::exists(user.File("Hollowmere/savegame.dat")));
}

TEST(Save_End_To_End, ProgressInTheSaveUnlocksItsAchievementOnTheGamePlatform) {
    Temp_Folder user;
    // Slot 0 is empty and slot 1 carries the loot statistic; the store file sets the platform's
    // language.
    user.Write("Hollowmere/savegame.dat",
               R"({"m_player_save_slot": [{}, {"m_game_status": {"game_statistics": {"stat_loot": 30000}}}]})");
    user.Write("Hollowmere/platform_store.json", R"({"language": "finnish"})");
    const Program_Run_Result run = Run_To_Title(user);
    Expect_Title(run);
    EXPECT_EQ(Count(run.log, "Achievement completion value for 'ach_vask_loot_step_1': 1.000000"), 1) << run.log;
    EXPECT_EQ(Count(run.log, "On_UserStatsReceived: Result OK."), 1) << run.log;
    // The save's language follows the platform's, and the platform says Finnish.
    EXPECT_EQ(Count(run.log, "System language: 7"), 1) << run.log;
    // The store file is read back after the run, so the unlock checked here is the one the
    // platform wrote, with the next step absent.
    const Json::Value store = Parse_Json_Text(user.Read("Hollowmere/platform_store.json"));
    EXPECT_EQ(store["language"].asString(), "finnish");
    const Json::Value unlock = store["games"]["724509"]["achievements"]["ach_vask_loot_step_1"];
    EXPECT_TRUE(unlock["unlocked"].asBool()) << user.Read("Hollowmere/platform_store.json");
    EXPECT_FALSE(store["games"]["724509"]["achievements"].isMember("ach_vask_loot_step_2"));
}

TEST(Save_End_To_End, WithoutThePlatformTheGameStartsTheSameAndKeepsNoStore) {
    Temp_Folder user;
    user.Write("Hollowmere/savegame.dat", R"({"m_player_save_slot": [{"m_game_status": {"game_statistics": {"stat_loot": 30000}}}]})");
    // The same save as above but with the platform switched off: it fails to start, every
    // achievement is still reported, and the language is 0.
    const Program_Run_Result run = Run_To_Title(user, {"HOLLOWMERE_PLATFORM_SERVICE=off"});
    Expect_Title(run);
    EXPECT_EQ(Count(run.log, "Steam initialization: Failed"), 1) << run.log;
    EXPECT_EQ(Count(run.log, "Achievement completion value for '"), 31) << run.log;
    EXPECT_EQ(Count(run.log, "System language: 0"), 1) << run.log;
    // The iterator needs the Hollowmere folder; it exists because the save was written into it.
    for (const auto& entry : fs::directory_iterator(user.File("Hollowmere")))
        EXPECT_EQ(entry.path().filename().string().rfind("platform_store", 0), std::string::npos) << entry.path();
}

}  // namespace
