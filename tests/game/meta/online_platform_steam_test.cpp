// The online platform over the real local platform service, one frame at a time
// as the main loop drives it: per-frame work, then the service's callbacks.
#include "game/meta/online_platform_steam.h"

#include "engine/platform/platform_service.h"
#include "support/json_text.h"
#include "support/log_capture.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace {

// The service is started with this id, and store records are keyed by its decimal form.
constexpr uint32_t APP_ID = 724509;
// One frame at sixty per second, so sixty Frames calls give one second of Update time for the
// retry checks.
constexpr float FRAME = 1.0f / 60.0f;

class Online_Platform_Steam_Test : public ::testing::Test {
protected:
    Temp_Folder folder;
    std::unique_ptr<Online_Platform> platform;

    std::string Store_Path() const { return folder.File("Hollowmere/platform_store.json"); }
    Json::Value Store() const {
        const std::string text = folder.Read("Hollowmere/platform_store.json");
        // A store file not yet written reads as a null value, so Game and Unlocked answer absent
        // instead of failing to parse.
        return text.empty() ? Json::Value() : Parse_Json_Text(text);
    }
    Json::Value Game() const { return Store()["games"][std::to_string(APP_ID)]; }
    // Reads the store file, so this turns true only once the service has written the unlock there.
    bool Unlocked(const char* identifier) const { return Game()["achievements"].isMember(identifier); }

    void Start_Service() {
        Platform_Service_Config config;
        config.app_id = APP_ID;
        config.store_path = Store_Path();
        ASSERT_TRUE(Platform_Service_Init(config));
    }
    void SetUp() override {
        // Cleared so every test starts with this variable unset, whatever the shell holds.
        unsetenv("HOLLOWMERE_PLATFORM_SERVICE");
        Start_Service();
        platform = Create_Online_Platform_Steam(APP_ID, 0);
    }
    void TearDown() override {
        // The platform is destroyed before the service it was created over, the reverse of SetUp.
        platform.reset();
        Platform_Service_Shutdown();
    }
    void Frames(int count, float dt = FRAME) {
        for (int i = 0; i < count; ++i) {
            platform->Update(dt);
            Platform_Service_Run_Callbacks();
        }
    }
};

// Indices come back in registration order, and the second argument is the starting progress, with
// one meaning done: ach_a starts complete, ach_b halfway, ach_c at zero until index 2 is raised to
// one.
TEST_F(Online_Platform_Steam_Test, AchievementsAtOneUnlockAfterTheRecordsArriveInOneStore) {
    EXPECT_EQ(platform->Register_Achievement("ach_a", 1.0f), 0);
    EXPECT_EQ(platform->Register_Achievement("ach_b", 0.5f), 1);
    EXPECT_EQ(platform->Register_Achievement("ach_c", 0.0f), 2);
    platform->Set_Achievement_Progress(2, 1.0f);
    Log_Capture log;
    platform->Refresh();
    platform->Update(FRAME);  // the records have not arrived: nothing is unlocked
    EXPECT_EQ(Platform_Service_Store_Writes(), 0u);
    // The stats answer is delivered only here, inside Run_Callbacks, and the log line shows it
    // arrived once.
    Platform_Service_Run_Callbacks();
    EXPECT_EQ(log.Count("On_UserStatsReceived: Result OK."), 1);
    Frames(3);
    EXPECT_EQ(Platform_Service_Store_Writes(), 1u);  // several at once: stored once
    EXPECT_TRUE(Unlocked("ach_a"));
    EXPECT_FALSE(Unlocked("ach_b"));
    EXPECT_TRUE(Unlocked("ach_c"));
    EXPECT_TRUE(platform->Is_Available());

    // Falling back below one takes nothing back; reaching one later unlocks then.
    platform->Set_Achievement_Progress(0, 0.2f);
    // ach_a stays unlocked although its progress fell to 0.2, and only ach_b's new unlock causes
    // the second write.
    platform->Set_Achievement_Progress(1, 1.0f);
    Frames(2);
    EXPECT_EQ(Platform_Service_Store_Writes(), 2u);
    EXPECT_TRUE(Unlocked("ach_a"));
    EXPECT_TRUE(Unlocked("ach_b"));
}

TEST_F(Online_Platform_Steam_Test, AnAchievementAlreadyHeldByThePlatformIsNotSetAgain) {
    // The service restarts over a store seeded with ach_a already unlocked at time 5, so the
    // platform must neither set nor store it again: no writes, and the time stays 5.
    platform.reset();
    Platform_Service_Shutdown();
    folder.Write("Hollowmere/platform_store.json",
                 R"({"games": {"724509": {"achievements": {"ach_a": {"unlocked": true, "unlock_time": 5}}}}})");
    Start_Service();
    platform = Create_Online_Platform_Steam(APP_ID, 0);
    platform->Register_Achievement("ach_a", 1.0f);
    platform->Refresh();
    Frames(4);
    EXPECT_EQ(Platform_Service_Store_Writes(), 0u);
    EXPECT_EQ(Game()["achievements"]["ach_a"]["unlock_time"].asInt(), 5);
}

// A platform that refuses an unlock must not make the game believe it is done.
TEST_F(Online_Platform_Steam_Test, ARefusedUnlockOrStoreIsTriedAgainAtMostOnceASecond) {
    platform->Register_Achievement("ach_a", 1.0f);
    platform->Refresh();
    Frames(1);
    Log_Capture log;
    // The service refuses Set_Achievement for these thirty frames, and the single log line checked
    // below shows the refusals are reported once, not every frame.
    Platform_Service_Set_Failures(PLATFORM_FAIL_SET_ACHIEVEMENT);
    Frames(30);  // half a second of refusals
    Platform_Service_Set_Failures(0);
    Frames(20);  // the platform would take it now, but the next try waits for the second
    EXPECT_FALSE(Unlocked("ach_a"));
    // Thirty, twenty and fifteen frames make sixty-five, just past one second after the first
    // refusal, which is when the retry lands.
    Frames(15);
    EXPECT_TRUE(Unlocked("ach_a"));
    EXPECT_EQ(log.Count("Online_Platform_Steam: Unlocking 'ach_a' failed; trying again."), 1);

    platform->Register_Achievement("ach_b", 1.0f);
    // Set_Achievement now succeeds but Store_Stats fails for seventy frames, longer than a second,
    // so a retry falls inside the failures too; the store still logs only once.
    Platform_Service_Set_Failures(PLATFORM_FAIL_STORE_STATS);
    Frames(70);
    EXPECT_FALSE(Unlocked("ach_b"));
    Platform_Service_Set_Failures(0);
    Frames(65);
    EXPECT_TRUE(Unlocked("ach_b"));
    EXPECT_EQ(log.Count("Online_Platform_Steam: Storing the unlocks failed; trying again."), 1);
}

TEST_F(Online_Platform_Steam_Test, RecordsForAnotherGameOrAFailedAnswerUnlockNothing) {
    platform->Register_Achievement("ach_a", 1.0f);
    Log_Capture log;
    // This id keeps APP_ID in its low 32 bits but sets bit 32, so only a full 64-bit comparison
    // tells it apart, and the test expects it to be rejected as another game's.
    Platform_Service_Post_User_Stats_Received(APP_ID + (uint64_t(1) << 32), PLATFORM_RESULT_OK);
    Frames(3);
    EXPECT_EQ(log.Count("On_UserStatsReceived: Received stats for wrong game, exit."), 1);
    EXPECT_TRUE(platform->Is_Available());  // still waiting for its own
    // A failed answer for the right game puts the platform in its fail state: unavailable, with an
    // empty user name.
    Platform_Service_Post_User_Stats_Received(APP_ID, PLATFORM_RESULT_FAIL);
    Frames(3);
    EXPECT_EQ(log.Count("On_UserStatsReceived: Result FAIL. Going to fail state."), 1);
    EXPECT_FALSE(platform->Is_Available());
    EXPECT_STREQ(platform->User_Name(), "");
    Platform_Service_Post_User_Stats_Received(APP_ID, PLATFORM_RESULT_OK);  // a late success changes nothing
    Frames(3);
    EXPECT_EQ(Platform_Service_Store_Writes(), 0u);
}

TEST_F(Online_Platform_Steam_Test, WithoutAUsablePlatformItIsNeverAvailable) {
    // Each failure is active only during Refresh and cleared before any frame runs, so the loop
    // checks that a failure at Refresh leaves that instance unavailable afterward.
    const uint32_t failures[] = {PLATFORM_FAIL_USER_PART, PLATFORM_FAIL_USER_STATS_PART, PLATFORM_FAIL_LOGGED_ON,
                                 PLATFORM_FAIL_REQUEST_STATS};
    for (const uint32_t failure : failures) {
        auto fresh = Create_Online_Platform_Steam(APP_ID, 0);
        fresh->Register_Achievement("ach_a", 1.0f);
        Platform_Service_Set_Failures(failure);
        fresh->Refresh();
        Platform_Service_Set_Failures(0);
        fresh->Update(FRAME);
        Platform_Service_Run_Callbacks();
        fresh->Update(FRAME);
        EXPECT_FALSE(fresh->Is_Available()) << failure;
    }
    EXPECT_FALSE(Unlocked("ach_a"));
}

TEST_F(Online_Platform_Steam_Test, TheUserNameIsThePersonaWhileAvailable) {
    platform.reset();
    Platform_Service_Shutdown();
    folder.Write("Hollowmere/platform_store.json", R"({"persona_name": "Mira"})");
    Start_Service();
    platform = Create_Online_Platform_Steam(APP_ID, 0);
    platform->Refresh();
    EXPECT_STREQ(platform->User_Name(), "Mira");
    // The name turns empty at once, with no Refresh or frame in between, so it is not kept from
    // the earlier call.
    Platform_Service_Set_Failures(PLATFORM_FAIL_FRIENDS_PART);
    EXPECT_STREQ(platform->User_Name(), "");
}

TEST_F(Online_Platform_Steam_Test, ScoresUploadTheBestOnceClampedWithTheWholeScoreInTheDetails) {
    const char* names[] = {"longest_chain", "most_loot"};
    platform->Set_Leaderboards(names, 2);
    Log_Capture log;
    platform->Refresh();
    Frames(4);
    EXPECT_EQ(log.Count("Steam_Leaderboards: All leaderboards found."), 1);
    EXPECT_TRUE(platform->Is_Available());

    // The uploaded score is clamped to the range 0 to 2147483647, and the whole 64-bit value goes
    // into two detail entries, low 32 bits first: -5 gives score 0 with details -5 and -1, and 2
    // to the 40th gives 2147483647 with details 0 and 256.
    platform->Submit_Score(0, -5);
    platform->Submit_Score(1, int64_t(1) << 40);
    Frames(1);
    const Json::Value boards = Game()["leaderboards"];
    EXPECT_EQ(boards["longest_chain"]["score"].asInt(), 0);
    EXPECT_EQ(boards["longest_chain"]["details"][0].asInt(), -5);
    EXPECT_EQ(boards["longest_chain"]["details"][1].asInt(), -1);
    EXPECT_EQ(boards["most_loot"]["score"].asInt(), 2147483647);
    EXPECT_EQ(boards["most_loot"]["details"][0].asInt(), 0);
    EXPECT_EQ(boards["most_loot"]["details"][1].asInt(), 256);

    const uint32_t writes = Platform_Service_Store_Writes();
    platform->Submit_Score(0, -5);  // the same best again
    platform->Submit_Score(0, -9);  // worse
    Frames(3);
    // Neither a repeat of the best score nor a worse one causes a store write; only the better 40
    // is uploaded.
    EXPECT_EQ(Platform_Service_Store_Writes(), writes);
    platform->Submit_Score(0, 40);
    Frames(1);
    EXPECT_EQ(Game()["leaderboards"]["longest_chain"]["score"].asInt(), 40);
}

TEST_F(Online_Platform_Steam_Test, NoBoardsOrAFailedFindStopTheLeaderboards) {
    // With no boards and nothing registered, the platform is unavailable straight after Refresh.
    platform->Set_Leaderboards(nullptr, 0);
    platform->Refresh();
    EXPECT_FALSE(platform->Is_Available());

    const char* names[] = {"longest_chain"};
    auto second = Create_Online_Platform_Steam(APP_ID, 0);
    second->Set_Leaderboards(names, 1);
    // The find answers with failure, and after its callback and one update the platform gives up
    // on leaderboards.
    Platform_Service_Set_Failures(PLATFORM_FAIL_FIND_RESULT);
    second->Refresh();
    Platform_Service_Run_Callbacks();
    second->Update(FRAME);
    EXPECT_FALSE(second->Is_Available());
    second->Submit_Score(0, 10);  // kept, never uploaded
    second->Update(FRAME);
    EXPECT_FALSE(Game()["leaderboards"].isMember("longest_chain"));
}

TEST_F(Online_Platform_Steam_Test, CallsOutsideWhatWasRegisteredAreRefusedAndLoggedOnce) {
    Log_Capture log;
    // The two calls made before Set_Leaderboards share one log line, as do the two bad board
    // indices and the three bad achievement indices.
    platform->Submit_Score(0, 10);
    platform->Submit_Score(1, 10);
    const char* names[] = {"longest_chain"};
    platform->Set_Leaderboards(names, 1);
    platform->Submit_Score(3, 10);
    platform->Submit_Score(-1, 10);
    // Index 0 is refused because ach_a is registered only two lines below, and the refused
    // progress is not kept, so ach_a, starting at zero, stays locked after Refresh.
    platform->Set_Achievement_Progress(0, 1.0f);
    platform->Register_Achievement("ach_a", 0.0f);
    platform->Set_Achievement_Progress(1, 1.0f);
    platform->Set_Achievement_Progress(-2, 1.0f);
    EXPECT_EQ(log.Count("Online_Platform_Steam::Submit_Score: No leaderboards are set; the score is dropped."), 1);
    EXPECT_EQ(log.Count("Online_Platform_Steam::Submit_Score: No leaderboard has this index; the score is dropped."),
              1);
    EXPECT_EQ(log.Count("Online_Platform_Steam::Set_Achievement_Progress: No achievement has this index; ignored."),
              1);
    platform->Refresh();
    Frames(3);
    EXPECT_FALSE(Unlocked("ach_a"));
}

TEST_F(Online_Platform_Steam_Test, TheLanguageNameBecomesTheLocalisationsCode) {
    struct Case {
        const char* language;
        int32_t code;
    };
    // Each case restarts the service over a store that names one language; the match is exact and
    // case-sensitive, so "Finnish" falls back to 0 just as an unknown name does.
    const Case cases[] = {
        {"english", 0},   {"french", 1},     {"italian", 2},   {"german", 3},  {"spanish", 4},
        {"portuguese", 5}, {"finnish", 7},   {"swedish", 8},   {"norwegian", 9}, {"danish", 10},
        {"russian", 11},  {"schinese", 12},  {"japanese", 13}, {"koreana", 14}, {"Finnish", 0},
        {"klingon", 0},
    };
    for (const Case& c : cases) {
        platform.reset();
        Platform_Service_Shutdown();
        folder.Write("Hollowmere/platform_store.json", std::string(R"({"language": ")") + c.language + "\"}");
        Start_Service();
        EXPECT_EQ(Get_Steam_Language_Index(), c.code) << c.language;
    }
    // Both a failing apps part and a service that is shut down give 0 rather than an error.
    Platform_Service_Set_Failures(PLATFORM_FAIL_APPS_PART);
    EXPECT_EQ(Get_Steam_Language_Index(), 0);
    Platform_Service_Shutdown();
    EXPECT_EQ(Get_Steam_Language_Index(), 0);
}

}  // namespace
