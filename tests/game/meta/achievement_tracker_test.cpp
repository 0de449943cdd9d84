// The achievement values computed from the three save slots, and what reaches the
// platform: the offline one, and the local game platform's store.
#include "game/meta/achievement_tracker.h"

#include "engine/core/app_info.h"
#include "engine/platform/platform_service.h"
#include "engine/reflection/engine_data_types.h"
#include "game/meta/online_platform_steam.h"
#include "game/meta/save_manager.h"
#include "game/schema/config_id_tables.h"
#include "game/schema/config_registration.h"
#include "game/schema/tweak_db.h"
#include "support/json_text.h"
#include "support/log_capture.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>
#include <memory>
#include <sstream>
#include <string>

namespace {

using S = Level_Sequence_Config_Id;

// Reads a fixture from the source tree whole, in binary mode, so the save bytes are not changed by
// line-ending translation.
std::string Fixture(const std::string& name) {
    std::ifstream in(std::string(HM_SOURCE_DIR_PATH) + "/tests/game/meta/fixtures/" + name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A small configuration: two levels with a prisoner (one of them the second level
// of each quest sequence of the complete save), a loot box with five prices, and
// the sequences that are no quest world marked so.
const char* const CONFIGURATION = R"({
    "Level_Sequence_Config": {
        "quest_easy_skeleton_2": {"levels": [{}, {"prisoner_id": "knight"}]},
        "quest_world_3_1": {"levels": [{}, {"prisoner_id": "rogue"}, {"prisoner_id": "archer", "is_debug_only": true}]},
        "meta": {"is_quest_world": false}, "menu": {"is_quest_world": false}, "debug": {"is_quest_world": false}},
    "Shop_Config": {"shop_looto_boxo": {"item_costs": [100, 200, 400, 800, 1600]}}})";

// Each test gets a temporary folder, a configuration loaded from CONFIGURATION and a save manager
// from Read_Save. db_in_use is what the tracker's tweak_db callback returns; it is kept apart from
// db so a test can swap it or set it to null.
class Achievement_Tracker_Test : public ::testing::Test {
protected:
    Temp_Folder folder{true};
    std::unique_ptr<Tweak_DB_Loader> loader = Create_Tweak_DB_Loader();
    std::unique_ptr<Tweak_DB> db;
    const Tweak_DB* db_in_use = nullptr;
    std::unique_ptr<Save_Manager> save;
    Online_Platform_Dummy offline;

    // Engine types, config types and id tables are registered with the loader before Load parses
    // the configuration text.
    void SetUp() override {
        Set_Version_String("1.0.10");
        Register_Engine_Data_Types(loader->Get_Type_Registry());
        Register_All_Config_Types(loader->Get_Type_Registry());
        Register_Config_Id_Tables(*loader);
        db = loader->Load(CONFIGURATION, strlen(CONFIGURATION), "achievements.tweak.json");
        db_in_use = db.get();
        save = Read_Save();
    }
    Achievement_Sources Sources(Online_Platform* platform) {
        Achievement_Sources sources;
        sources.save_manager = save.get();
        sources.platform = platform;
        // The lambda captures this and reads db_in_use at each call, so a later change of
        // db_in_use reaches trackers already built.
        sources.tweak_db = [this] { return db_in_use; };
        return sources;
    }
    Game_Results_Persistent_Status& Slot(int index) { return save->Get_Slot(index).m_game_status; }
    void Load_Save(const char* fixture) {
        // The old manager is released before its file is replaced, and a new one then reads the
        // fixture back.
        save.reset();
        folder.Write("Hollowmere/savegame.dat", Fixture(fixture));
        save = Read_Save();
    }
};

TEST_F(Achievement_Tracker_Test, NewSlotsGiveNothing) {
    Achievement_Tracker tracker(Sources(&offline));
    for (int i = 0; i < ACHIEVEMENT_COUNT; ++i) EXPECT_EQ(tracker.Get_Value(i), 0.0f) << Achievement_Identifier(i);
    // Indices outside 0 to ACHIEVEMENT_COUNT - 1 give 0 rather than failing, and the identifier
    // one past the end is null.
    EXPECT_EQ(tracker.Get_Value(-1), 0.0f);
    EXPECT_EQ(tracker.Get_Value(ACHIEVEMENT_COUNT), 0.0f);
    EXPECT_EQ(Achievement_Identifier(ACHIEVEMENT_COUNT), nullptr);
}

// A configuration still being written: no level holds a prisoner and the loot
// box has no prices. Nobody has saved every prisoner nor bought out the box.
TEST_F(Achievement_Tracker_Test, OnAnIncompleteConfigurationNewSlotsGiveNothing) {
    // An empty configuration and a loot box with an empty price list must both log their reason
    // and still give 0. A row must not reach a vacuous 1 for saving every prisoner of none or
    // buying every price of none.
    for (const char* configuration : {"{}", R"({"Shop_Config": {"shop_looto_boxo": {"item_costs": []}}})"}) {
        SCOPED_TRACE(configuration);
        db = loader->Load(configuration, strlen(configuration), "unfinished.tweak.json");
        db_in_use = db.get();
        Log_Capture log;
        Achievement_Tracker tracker(Sources(&offline));
        for (int i = 0; i < ACHIEVEMENT_COUNT; ++i) EXPECT_EQ(tracker.Get_Value(i), 0.0f) << Achievement_Identifier(i);
        EXPECT_TRUE(log.Contains("Are_All_Prisoners_Saved: no level of the configuration holds a prisoner"));
        EXPECT_TRUE(log.Contains("Is_Loot_Box_Sold_Out: the loot box has no prices"));
    }
}

// Each case sets one statistic, and the expected values fix the targets. 30000 loot is 0.12 of row
// 1, so its target is 250000. 2500 walked is 0.25 of 10000, and 5000 kills is 0.1 of 50000. Rows
// 0, 4, 6 and 8 are already reached and clamp at 1.
TEST_F(Achievement_Tracker_Test, EachRowReadsItsProgressClampedToOne) {
    struct Case {
        int index;
        void (*progress)(Game_Results_Persistent_Status&);
        float value;
    };
    const Case cases[] = {
        {0, [](Game_Results_Persistent_Status& s) { s.game_statistics.stat_loot = 30000; }, 1.0f},
        {1, [](Game_Results_Persistent_Status& s) { s.game_statistics.stat_loot = 30000; }, 0.12f},
        {2, [](Game_Results_Persistent_Status& s) { s.game_statistics.stat_hero_walked = 2500.0f; }, 0.25f},
        {3, [](Game_Results_Persistent_Status& s) { s.game_statistics.stat_enemy_kills = 5000; }, 0.1f},
        {4, [](Game_Results_Persistent_Status& s) { s.game_statistics.stat_primary_attack = 1001; }, 1.0f},
        {5, [](Game_Results_Persistent_Status& s) { s.game_statistics.stat_secondary_weapon_fired = 250; }, 0.25f},
        {6, [](Game_Results_Persistent_Status& s) { s.game_statistics.stat_max_chain_all_time = 600; }, 1.0f},
        {7, [](Game_Results_Persistent_Status& s) { s.game_statistics.stat_max_chain_all_time = 600; }, 600.0f / 999.0f},
        {8, [](Game_Results_Persistent_Status& s) { s.game_statistics.minion_count_rogue = 1; }, 1.0f},
        {9, [](Game_Results_Persistent_Status& s) {
             // Row 9 needs the prisoner of level index 1 in both quest sequences. The debug-only
             // archer at index 2 is not required.
             Find_Or_Add_Level_Status(s, {S::quest_easy_skeleton_2, 1}).prisoner_saved = 1;
             Find_Or_Add_Level_Status(s, {S::quest_world_3_1, 1}).prisoner_saved = 1;
         }, 1.0f},
        {10, [](Game_Results_Persistent_Status& s) { s.game_statistics.shop_vortex = s.game_statistics.shop_mines = 1; }, 2.0f / 9.0f},
        {11, [](Game_Results_Persistent_Status& s) { Find_Or_Add_Sequence_Status(s, S::quest_easy_skeleton_1).completion_count = 1; }, 1.0f},
        {12, [](Game_Results_Persistent_Status& s) { s.game_statistics.memory_3 = 1; }, 1.0f},
        {13, [](Game_Results_Persistent_Status& s) { s.game_statistics.memory_3 = s.game_statistics.memory_5 = 1; }, 0.4f},
        {14, [](Game_Results_Persistent_Status& s) { s.game_statistics.shop_looto_boxo = 5; }, 1.0f},
        {15, [](Game_Results_Persistent_Status& s) { Find_Or_Add_Sequence_Status(s, S::quest_easy_skeleton_5).completion_count = 1; }, 1.0f},
        {19, [](Game_Results_Persistent_Status& s) {
             for (S q : {S::quest_master_1, S::quest_master_2, S::quest_master_3}) Find_Or_Add_Sequence_Status(s, q).completion_count = 1;
         }, 1.0f},
        {20, [](Game_Results_Persistent_Status& s) { Find_Or_Add_Sequence_Status(s, S::weaponsmith_vortex).completion_count = 3; }, 1.0f},
        {21, [](Game_Results_Persistent_Status& s) {
             for (int i = 0; i < WEAPONSMITH_REWARD_COUNT; ++i) s.game_statistics.Weaponsmith_Rewards()[i] = true;
         }, 1.0f},
        {28, [](Game_Results_Persistent_Status& s) { Find_Or_Add_Sequence_Status(s, S::boss_sheep).completion_count = 1; }, 1.0f},
        {29, [](Game_Results_Persistent_Status& s) { s.game_statistics.game_normal_ending_button_hit = 2; }, 1.0f},
    };
    for (const Case& c : cases) {
        // Resetting slot 1 keeps each case's progress from leaking into the next one.
        save->Reset_Slot(1);
        c.progress(Slot(1));
        Achievement_Tracker tracker(Sources(&offline));
        EXPECT_NEAR(tracker.Get_Value(c.index), c.value, 1e-6f) << Achievement_Identifier(c.index);
    }
}

// Four of five prices, one of two prisoners, two of three master quests, and a boss whose reward
// was given without a completion. Each of these leaves its row at 0 rather than a fraction.
TEST_F(Achievement_Tracker_Test, RowsThatNeedMoreThanOneThingGiveNothingForPart) {
    Slot(0).game_statistics.shop_looto_boxo = 4;  // one price left
    Find_Or_Add_Level_Status(Slot(0), {S::quest_easy_skeleton_2, 1}).prisoner_saved = 1;
    Find_Or_Add_Sequence_Status(Slot(0), S::quest_master_1).completion_count = 1;
    Find_Or_Add_Sequence_Status(Slot(0), S::quest_master_2).completion_count = 1;
    Find_Or_Add_Sequence_Status(Slot(0), S::boss_2).reward_given = true;  // never completed
    Achievement_Tracker tracker(Sources(&offline));
    for (const int index : {9, 14, 19, 23}) EXPECT_EQ(tracker.Get_Value(index), 0.0f) << Achievement_Identifier(index);
}

// The value comes from the best slot: 20000 of a 25000 target is 0.8. Once slot 1 is reset, slot
// 0's 5000 gives 0.2, read live by the same tracker without building a new one.
TEST_F(Achievement_Tracker_Test, TheBestSlotCountsAndResettingItLowersTheValue) {
    Slot(0).game_statistics.stat_loot = 5000;
    Slot(1).game_statistics.stat_loot = 20000;
    Slot(2).game_statistics.stat_loot = 100;
    Achievement_Tracker tracker(Sources(&offline));
    EXPECT_FLOAT_EQ(tracker.Get_Value(0), 0.8f);
    save->Reset_Slot(1);
    EXPECT_FLOAT_EQ(tracker.Get_Value(0), 0.2f);
}

// The complete save reaches 1 on every row. The mid-game save gives partial values, such as two
// weapons of nine and a last row strictly between 0 and 0.5.
TEST_F(Achievement_Tracker_Test, ACompleteSaveGivesEveryAchievementAndAMidGameSaveItsShare) {
    Load_Save("complete.savegame.dat");
    Achievement_Tracker complete(Sources(&offline));
    for (int i = 0; i < ACHIEVEMENT_COUNT; ++i) EXPECT_EQ(complete.Get_Value(i), 1.0f) << Achievement_Identifier(i);

    Load_Save("mid_game.savegame.dat");
    Achievement_Tracker mid(Sources(&offline));
    EXPECT_EQ(mid.Get_Value(0), 1.0f);            // 30000 loot
    EXPECT_FLOAT_EQ(mid.Get_Value(10), 2.0f / 9.0f);  // two weapons
    EXPECT_EQ(mid.Get_Value(15), 1.0f);           // world 1 done
    EXPECT_EQ(mid.Get_Value(16), 0.0f);
    EXPECT_EQ(mid.Get_Value(22), 1.0f);           // boss 1
    EXPECT_EQ(mid.Get_Value(12), 1.0f);           // one memory stone
    EXPECT_EQ(mid.Get_Value(9), 0.0f);            // one prisoner of two
    EXPECT_GT(mid.Get_Value(30), 0.0f);
    EXPECT_LT(mid.Get_Value(30), 0.5f);
}

// Update logs one line per achievement. Slot 2's 30000 loot is 0.12 of the step-2 target, printed
// with six decimals.
TEST_F(Achievement_Tracker_Test, EachUpdateLogsEveryValue) {
    Slot(2).game_statistics.stat_loot = 30000;
    Achievement_Tracker tracker(Sources(&offline));
    Log_Capture log;
    tracker.Update();
    EXPECT_EQ(log.Count("Achievement completion value for '"), ACHIEVEMENT_COUNT);
    EXPECT_EQ(log.Count("Achievement completion value for 'ach_vask_loot_step_2': 0.120000"), 1);
    EXPECT_EQ(log.Count("Achievement completion value for 'ach_vask_complete_full': 0.000000"), 1);
}

// With no configuration, the rows that read it give 0 even though the save holds nine box
// purchases. Rows that read only statistics still count. The message is logged once across
// construction and Update.
TEST_F(Achievement_Tracker_Test, WithoutTheConfigurationItsRowsGiveNothingAndSaySo) {
    Slot(0).game_statistics.shop_looto_boxo = 9;
    Slot(0).game_statistics.stat_loot = 25000;
    db_in_use = nullptr;
    Log_Capture log;
    Achievement_Tracker tracker(Sources(&offline));
    tracker.Update();
    for (const int index : {9, 14, 30}) EXPECT_EQ(tracker.Get_Value(index), 0.0f) << index;
    EXPECT_EQ(tracker.Get_Value(0), 1.0f);
    EXPECT_EQ(log.Count("Achievement_Tracker: No configuration loaded; the achievements that read it count 0."), 1);
}

// NaN and both infinities count as 0, so slot 2's infinite distance does not win as the best slot.
// 500 then gives 0.05 of the 10000 target.
TEST_F(Achievement_Tracker_Test, ValuesThatAreNoNumberCountNothing) {
    Slot(0).game_statistics.stat_hero_walked = std::numeric_limits<float>::quiet_NaN();
    Slot(1).game_statistics.stat_hero_walked = -std::numeric_limits<float>::infinity();
    Slot(2).game_statistics.stat_hero_walked = std::numeric_limits<float>::infinity();
    Achievement_Tracker tracker(Sources(&offline));
    EXPECT_EQ(tracker.Get_Value(2), 0.0f);
    Slot(2).game_statistics.stat_hero_walked = 500.0f;
    EXPECT_FLOAT_EQ(tracker.Get_Value(2), 0.05f);
}

// The platform numbers registrations in the order it sees them; a tracker made
// after others on the same platform must use the numbers it was given.
TEST_F(Achievement_Tracker_Test, UnlocksReachTheGamePlatformUnderTheirOwnRegistrations) {
    Temp_Folder store;
    Platform_Service_Config config;
    config.app_id = 724509;
    config.store_path = store.File("platform_store.json");
    // The platform service keeps its store as JSON at the given path in the temporary folder.
    ASSERT_TRUE(Platform_Service_Init(config));
    {
        auto platform = Create_Online_Platform_Steam(config.app_id, 0);
        // Five earlier registrations take the first numbers, so the tracker's own registrations
        // come after them.
        for (int i = 0; i < 5; ++i) platform->Register_Achievement(("earlier_" + std::to_string(i)).c_str(), 0.0f);
        Slot(1).game_statistics.stat_loot = 30000;
        Achievement_Tracker tracker(Sources(platform.get()));
        tracker.Update();
        // Three frames of platform update and callbacks give the unlock time to be stored, and the
        // store must be written exactly once.
        for (int frame = 0; frame < 3; ++frame) {
            platform->Update(1.0f / 60.0f);
            Platform_Service_Run_Callbacks();
        }
        EXPECT_EQ(Platform_Service_Store_Writes(), 1u);
    }
    // Shutdown runs after the platform object has left its scope, and only then is the store file
    // read.
    Platform_Service_Shutdown();
    const Json::Value root = Parse_Json_Text(store.Read("platform_store.json"));
    const Json::Value achievements = root["games"]["724509"]["achievements"];
    // Only step 1 is unlocked: 30000 loot completes it, while step 2 stands at 0.12.
    EXPECT_EQ(achievements.getMemberNames(), (std::vector<std::string>{"ach_vask_loot_step_1"}));
}

TEST_F(Achievement_Tracker_Test, TheOfflinePlatformNumbersThirtyOneRegistrations) {
    Online_Platform_Dummy platform;
    Achievement_Tracker first(Sources(&platform));
    // The tracker has already registered its ACHIEVEMENT_COUNT achievements, so the next
    // registration receives the number ACHIEVEMENT_COUNT.
    EXPECT_EQ(platform.Register_Achievement("next", 0.0f), ACHIEVEMENT_COUNT);
}

}  // namespace
