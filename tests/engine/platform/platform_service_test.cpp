// The local game-platform service against a real store in a private folder:
// the store's form, event delivery, the switch, failures, and two processes
// storing at once.
#include "engine/platform/platform_service.h"

#include "support/json_text.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// The id keys this game's records under "games" in the store, as a decimal string.
constexpr uint32_t APP_ID = 724509;

// Receives each line the service reports, so tests can count and match them.
std::vector<std::string> g_reports;
void Record_Report(const char* line) { g_reports.push_back(line); }

struct Seen_Events {
    std::vector<Platform_User_Stats_Received> stats;
    std::vector<Platform_Leaderboard_Find_Result> finds;
};

// Copies the event into the Seen_Events passed as the user pointer; the flag argument is ignored.
void On_Stats(void* user, const void* event, bool) {
    static_cast<Seen_Events*>(user)->stats.push_back(*static_cast<const Platform_User_Stats_Received*>(event));
}

void On_Find(void* user, const void* event, bool) {
    static_cast<Seen_Events*>(user)->finds.push_back(*static_cast<const Platform_Leaderboard_Find_Result*>(event));
}

std::vector<std::string> Files_In(const std::string& folder) {
    std::vector<std::string> names;
    // The error_code overload turns a missing folder into an empty list instead of an exception;
    // the sort makes comparisons independent of directory order.
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class Platform_Service_Test : public ::testing::Test {
protected:
    Temp_Folder folder;
    std::string Store() const { return folder.File("Hollowmere/platform_store.json"); }
    std::string Store_Text() const { return folder.Read("Hollowmere/platform_store.json"); }

    // A fresh config each time; Init fails while the service's switch variable says off or while a
    // service is already running.
    bool Start() {
        Platform_Service_Config config;
        config.app_id = APP_ID;
        config.store_path = Store();
        config.report = Record_Report;
        return Platform_Service_Init(config);
    }
    // Loads the records and delivers the answer, as the game does at start.
    void Start_With_Records() {
        ASSERT_TRUE(Start());
        ASSERT_TRUE(Platform_Service_User_Stats()->Request_Current_Stats());
        Platform_Service_Run_Callbacks();
    }
    // The switch variable is cleared on both sides of each test so a value set in one test never
    // reaches the next.
    void SetUp() override {
        g_reports.clear();
        unsetenv("HOLLOWMERE_PLATFORM_SERVICE");
    }
    void TearDown() override {
        // Shutting down at the end allows the next test's Init, since only one service runs per
        // process.
        Platform_Service_Shutdown();
        unsetenv("HOLLOWMERE_PLATFORM_SERVICE");
    }
};

TEST_F(Platform_Service_Test, SwitchedOffItFailsToStartAndTouchesNoFile) {
    setenv("HOLLOWMERE_PLATFORM_SERVICE", "off", 1);
    EXPECT_FALSE(Start());
    EXPECT_FALSE(Platform_Service_Is_Running());
    EXPECT_EQ(Platform_Service_User(), nullptr);
    EXPECT_EQ(Platform_Service_User_Stats(), nullptr);
    EXPECT_EQ(Platform_Service_Apps(), nullptr);
    EXPECT_EQ(Platform_Service_Friends(), nullptr);
    // Called while not running, this has nothing to deliver and must not create the store's
    // folder.
    Platform_Service_Run_Callbacks();
    EXPECT_FALSE(folder.Exists("Hollowmere"));
    unsetenv("HOLLOWMERE_PLATFORM_SERVICE");
    EXPECT_TRUE(Start());
    // A second Init while one is running fails.
    EXPECT_FALSE(Start());  // one per process
}

TEST_F(Platform_Service_Test, EventsArriveOnlyWhenTheCallbacksRun) {
    ASSERT_TRUE(Start());
    Seen_Events seen;
    Platform_Service_Register_Callback(PLATFORM_EVENT_USER_STATS_RECEIVED, On_Stats, &seen);
    Platform_User_Stats* stats = Platform_Service_User_Stats();
    ASSERT_NE(stats, nullptr);
    EXPECT_TRUE(stats->Request_Current_Stats());
    const uint64_t found_call = stats->Find_Leaderboard("fastest_runs");
    // An empty name still gets a call id; its result is delivered with found false.
    const uint64_t missing_call = stats->Find_Leaderboard("");
    const uint64_t unheard_call = stats->Find_Leaderboard("nobody_listens");
    ASSERT_NE(found_call, 0u);
    Platform_Service_Register_Call_Result(found_call, PLATFORM_EVENT_LEADERBOARD_FIND_RESULT, On_Find, &seen);
    Platform_Service_Register_Call_Result(missing_call, PLATFORM_EVENT_LEADERBOARD_FIND_RESULT, On_Find, &seen);
    Platform_Service_Register_Call_Result(unheard_call, PLATFORM_EVENT_LEADERBOARD_FIND_RESULT, On_Find, &seen);
    // Unregistering before delivery drops the third result, so only two finds arrive.
    Platform_Service_Unregister_Call_Result(unheard_call, On_Find, &seen);
    EXPECT_TRUE(seen.stats.empty());
    EXPECT_TRUE(seen.finds.empty());

    Platform_Service_Run_Callbacks();
    ASSERT_EQ(seen.stats.size(), 1u);
    EXPECT_EQ(seen.stats[0].game_id, uint64_t(APP_ID));
    EXPECT_EQ(seen.stats[0].result, PLATFORM_RESULT_OK);
    // Results come in call order: the named board found with a non-zero handle, then the empty
    // name not found.
    ASSERT_EQ(seen.finds.size(), 2u);
    EXPECT_TRUE(seen.finds[0].found);
    EXPECT_NE(seen.finds[0].leaderboard, 0u);
    EXPECT_FALSE(seen.finds[1].found);
    // Each call result is delivered once; a second run adds nothing.
    Platform_Service_Run_Callbacks();  // each result once
    EXPECT_EQ(seen.finds.size(), 2u);

    Platform_Service_Unregister_Callback(PLATFORM_EVENT_USER_STATS_RECEIVED, On_Stats, &seen);
    // The stats event still happens, but with no callback registered it reaches nobody.
    stats->Request_Current_Stats();
    Platform_Service_Run_Callbacks();
    EXPECT_EQ(seen.stats.size(), 1u);
}

TEST_F(Platform_Service_Test, UnlocksLastOnlyOnceStoredAndKeepTheirForm) {
    Start_With_Records();
    Platform_User_Stats* stats = Platform_Service_User_Stats();
    bool achieved = true;
    ASSERT_TRUE(stats->Get_Achievement("ach_one", &achieved));
    EXPECT_FALSE(achieved);
    ASSERT_TRUE(stats->Set_Achievement("ach_one"));
    ASSERT_TRUE(stats->Get_Achievement("ach_one", &achieved));
    EXPECT_TRUE(achieved);
    // Set_Achievement changes only memory; nothing reaches disk until Store_Stats.
    EXPECT_FALSE(folder.Exists("Hollowmere/platform_store.json"));  // not stored yet
    ASSERT_TRUE(stats->Store_Stats());

    const Json::Value root = Parse_Json_Text(Store_Text());
    // Unlocks live under games, then the app id, then achievements, then the achievement name,
    // with an unlocked flag and a positive unlock_time.
    const Json::Value& entry = root["games"][std::to_string(APP_ID)]["achievements"]["ach_one"];
    EXPECT_TRUE(entry["unlocked"].asBool());
    EXPECT_GT(entry["unlock_time"].asInt64(), 0);
    // Only the store and its lock file remain; no temporary file is left behind by the write.
    EXPECT_EQ(Files_In(folder.File("Hollowmere")),
              (std::vector<std::string>{"platform_store.json", "platform_store.json.lock"}));

    Platform_Service_Shutdown();
    Start_With_Records();
    ASSERT_TRUE(Platform_Service_User_Stats()->Get_Achievement("ach_one", &achieved));
    EXPECT_TRUE(achieved);
    // Records of another game are not this game's.
    Platform_Service_Shutdown();
    // Same file, different app id: the second game sees none of the first game's unlocks.
    Platform_Service_Config other;
    other.app_id = APP_ID + 1;
    other.store_path = Store();
    ASSERT_TRUE(Platform_Service_Init(other));
    Platform_Service_User_Stats()->Request_Current_Stats();
    ASSERT_TRUE(Platform_Service_User_Stats()->Get_Achievement("ach_one", &achieved));
    EXPECT_FALSE(achieved);
}

TEST_F(Platform_Service_Test, ScoresAreStoredAtOnceAndKeepTheBestUnlessForced) {
    Start_With_Records();
    Platform_User_Stats* stats = Platform_Service_User_Stats();
    Seen_Events seen;
    const uint64_t call = stats->Find_Leaderboard("longest_chain");
    Platform_Service_Register_Call_Result(call, PLATFORM_EVENT_LEADERBOARD_FIND_RESULT, On_Find, &seen);
    Platform_Service_Run_Callbacks();
    ASSERT_EQ(seen.finds.size(), 1u);
    const uint64_t board = seen.finds[0].leaderboard;
    const int32_t details[2] = {-5, -1};
    const auto score = [&] {
        return Parse_Json_Text(Store_Text())["games"][std::to_string(APP_ID)]["leaderboards"]["longest_chain"];
    };
    // An accepted upload returns a non-zero call id and is written at once, with its details. With
    // KEEP_BEST a lower 90 leaves 120, and with FORCE 90 replaces it.
    EXPECT_NE(stats->Upload_Leaderboard_Score(board, PLATFORM_UPLOAD_KEEP_BEST, 120, details, 2), 0u);
    EXPECT_EQ(score()["score"].asInt(), 120);
    EXPECT_EQ(score()["details"][0].asInt(), -5);
    EXPECT_NE(stats->Upload_Leaderboard_Score(board, PLATFORM_UPLOAD_KEEP_BEST, 90, nullptr, 0), 0u);
    EXPECT_EQ(score()["score"].asInt(), 120);
    EXPECT_NE(stats->Upload_Leaderboard_Score(board, PLATFORM_UPLOAD_FORCE, 90, nullptr, 0), 0u);
    EXPECT_EQ(score()["score"].asInt(), 90);
    // An unknown board handle and a count of 65 details are both refused with 0.
    EXPECT_EQ(stats->Upload_Leaderboard_Score(board + 7, PLATFORM_UPLOAD_KEEP_BEST, 1, nullptr, 0), 0u);
    EXPECT_EQ(stats->Upload_Leaderboard_Score(board, PLATFORM_UPLOAD_KEEP_BEST, 1, nullptr, 65), 0u);
}

TEST_F(Platform_Service_Test, AStoreThatDoesNotParseIsMovedAsideAndANewOneBegins) {
    // One text is cut off mid-object; the other is valid JSON of the wrong shape. Both are treated
    // as not parsing.
    for (const char* bytes : {"{\"games\": {", "[\"not a store\"]"}) {
        folder.Write("Hollowmere/platform_store.json", bytes);
        g_reports.clear();
        Start_With_Records();
        ASSERT_EQ(g_reports.size(), 1u);
        // Each start reports the unparseable store once and moves it aside before a new store
        // begins.
        EXPECT_NE(g_reports[0].find("Platform_Service: The store does not parse; moved to "), std::string::npos);
        Platform_Service_User_Stats()->Set_Achievement("ach_after");
        EXPECT_TRUE(Platform_Service_User_Stats()->Store_Stats());
        Platform_Service_Shutdown();
    }
    std::vector<std::string> copies;
    for (const std::string& name : Files_In(folder.File("Hollowmere")))
        if (name.rfind("platform_store.json.corrupt-", 0) == 0) copies.push_back(folder.Read("Hollowmere/" + name));
    std::sort(copies.begin(), copies.end());
    EXPECT_EQ(copies, (std::vector<std::string>{"[\"not a store\"]", "{\"games\": {"}));
    EXPECT_TRUE(Parse_Json_Text(Store_Text())["games"][std::to_string(APP_ID)]["achievements"].isMember("ach_after"));
}

// Stores no game wrote: each is kept aside under its own name with a line that
// says why, and every call that reads the store carries on with a new one.
TEST_F(Platform_Service_Test, AStoreTooDeepTooLargeOrNoFileIsMovedAsideAtEveryReadingCall) {
    // Four ways a store can be refused, each with its own report prefix.
    enum Kind { DEEP, LARGE, FOLDER, PIPE };
    struct Case {
        const char* name;
        Kind kind;
        const char* why;
    };
    const Case cases[] = {
        {"nested 1000 deep", DEEP, "Platform_Service: The store does not parse; moved to "},
        {"one byte over the cap", LARGE, "Platform_Service: The store is larger than any store ("},
        {"a folder", FOLDER, "Platform_Service: The store is a folder; moved to "},
        {"a pipe, which no writer opens", PIPE, "Platform_Service: The store is not a regular file; moved to "},
    };
    const auto make_bad_store = [&](Kind kind) {
        if (kind == DEEP) {
            // 1000 opening brackets nest deeper than the service will parse, so the store is
            // treated as not parsing.
            folder.Write("Hollowmere/platform_store.json", std::string(1000, '['));
        } else if (kind == LARGE) {
            // Valid JSON, only too large: a name that would fill the store.
            const std::string head = R"({"persona_name": ")", tail = "\"}";
            // The 18-character head, the name and the 2-character tail add up to exactly
            // PLATFORM_STORE_MAX_BYTES + 1.
            const std::string name(size_t(PLATFORM_STORE_MAX_BYTES) + 1 - head.size() - tail.size(), 'n');
            folder.Write("Hollowmere/platform_store.json", head + name + tail);
        } else if (kind == FOLDER) {
            std::filesystem::remove(Store());
            // A folder with something inside it stands where the store file should be.
            std::filesystem::create_directories(Store() + "/inside");
        } else {
            std::filesystem::remove(Store());
            std::filesystem::create_directories(folder.File("Hollowmere"));
            // A FIFO at the store path; a plain open for reading would wait for a writer.
            ASSERT_EQ(mkfifo(Store().c_str(), 0644), 0);
        }
    };
    const auto reported = [](const char* why) {
        // Counts the report lines that begin with the expected reason.
        return std::count_if(g_reports.begin(), g_reports.end(),
                             [&](const std::string& line) { return line.rfind(why, 0) == 0; });
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(folder.File("Hollowmere"));
        g_reports.clear();
        // At start and at the statistics request.
        make_bad_store(c.kind);
        ASSERT_TRUE(Start());
        EXPECT_EQ(reported(c.why), 1) << testing::PrintToString(g_reports);
        // With no usable store the persona name still comes back non-empty and no longer than 128
        // characters.
        EXPECT_STRNE(Platform_Service_Friends()->Get_Persona_Name(), "");
        EXPECT_LE(strlen(Platform_Service_Friends()->Get_Persona_Name()), 128u);
        make_bad_store(c.kind);
        ASSERT_TRUE(Platform_Service_User_Stats()->Request_Current_Stats());
        Platform_Service_Run_Callbacks();
        EXPECT_EQ(reported(c.why), 2);
        // When unlocks are stored.
        make_bad_store(c.kind);
        ASSERT_TRUE(Platform_Service_User_Stats()->Set_Achievement("ach_after"));
        // Storing succeeds after the bad file is moved aside, and the new store holds the unlock.
        EXPECT_TRUE(Platform_Service_User_Stats()->Store_Stats());
        EXPECT_EQ(reported(c.why), 3);
        EXPECT_TRUE(Parse_Json_Text(Store_Text())["games"][std::to_string(APP_ID)]["achievements"].isMember("ach_after"));
        // When a score is stored.
        const uint64_t call = Platform_Service_User_Stats()->Find_Leaderboard("longest_chain");
        Seen_Events seen;
        Platform_Service_Register_Call_Result(call, PLATFORM_EVENT_LEADERBOARD_FIND_RESULT, On_Find, &seen);
        Platform_Service_Run_Callbacks();
        ASSERT_EQ(seen.finds.size(), 1u);
        make_bad_store(c.kind);
        EXPECT_NE(Platform_Service_User_Stats()->Upload_Leaderboard_Score(seen.finds[0].leaderboard,
                                                                            PLATFORM_UPLOAD_FORCE, 7, nullptr, 0),
                  0u);
        EXPECT_EQ(reported(c.why), 4);
        EXPECT_EQ(Parse_Json_Text(Store_Text())["games"][std::to_string(APP_ID)]["leaderboards"]["longest_chain"]
                                                ["score"].asInt(),
                  7);
        Platform_Service_Shutdown();
        // Every refused store is still there for the player, beside the new one.
        int kept = 0;
        for (const std::string& name : Files_In(folder.File("Hollowmere")))
            if (name.rfind("platform_store.json.corrupt-", 0) == 0) ++kept;
        // All four refused files are kept under their own names beside the new store.
        EXPECT_EQ(kept, 4);
    }
}

// A store of a million small statistics, written compactly by whatever kept it,
// padded to `bytes` (with its newline).
std::string Store_Of_Many_Entries(size_t bytes) {
    // A million numbers from 100 to 999, each three digits, with commas make 3,999,999 bytes; the
    // note field pads the rest.
    std::string text = "{\"games\":{\"" + std::to_string(APP_ID) + "\":{\"stats\":{\"samples\":[";
    for (int i = 0; i < 1000000; ++i) text += std::to_string(100 + i % 900) + (i + 1 < 1000000 ? "," : "");
    text += "],\"note\":\"";
    const std::string tail = "\"}}}}\n";
    // Padding is added only when the text is short, so the result is exactly `bytes` long whenever
    // the fixed parts fit.
    if (text.size() + tail.size() < bytes) text.append(bytes - text.size() - tail.size(), 'n');
    return text + tail;
}

// What the service writes, the next start reads: a store near the cap gains an
// unlock or a score and stays readable, and a write that would carry it past the
// cap is refused, with the store on disk kept byte for byte and the unlock kept
// pending for the run.
TEST_F(Platform_Service_Test, AStoreNearTheCapIsWrittenSoTheNextStartReadsItOrNotAtAll) {
    enum Write { UNLOCK, SCORE };
    struct Case {
        const char* name;
        size_t bytes;  // the store before the write
        Write write;
        bool stored;
    };
    // 4,000,060 bytes leaves room for one more entry, while 20 bytes under the cap does not for
    // either an unlock or a score.
    const Case cases[] = {
        {"an unlock into 4,000,060 bytes", 4000060, UNLOCK, true},
        {"a score into 4,000,060 bytes", 4000060, SCORE, true},
        {"an unlock that would pass the cap", size_t(PLATFORM_STORE_MAX_BYTES) - 20, UNLOCK, false},
        {"a score that would pass the cap", size_t(PLATFORM_STORE_MAX_BYTES) - 20, SCORE, false},
    };
    const std::string game = std::to_string(APP_ID);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(folder.File("Hollowmere"));
        const std::string before = Store_Of_Many_Entries(c.bytes);
        ASSERT_EQ(before.size(), c.bytes);
        folder.Write("Hollowmere/platform_store.json", before);
        g_reports.clear();
        Start_With_Records();
        // A store under the cap loads without a report, however many entries it holds.
        ASSERT_TRUE(g_reports.empty()) << testing::PrintToString(g_reports);
        Platform_User_Stats* stats = Platform_Service_User_Stats();
        if (c.write == UNLOCK) {
            ASSERT_TRUE(stats->Set_Achievement("ach_vask_loot_step_1"));
            EXPECT_EQ(stats->Store_Stats(), c.stored);
        } else {
            const uint64_t call = stats->Find_Leaderboard("longest_chain");
            Seen_Events seen;
            Platform_Service_Register_Call_Result(call, PLATFORM_EVENT_LEADERBOARD_FIND_RESULT, On_Find, &seen);
            Platform_Service_Run_Callbacks();
            ASSERT_EQ(seen.finds.size(), 1u);
            const int32_t details[2] = {120, 0};
            EXPECT_EQ(stats->Upload_Leaderboard_Score(seen.finds[0].leaderboard, PLATFORM_UPLOAD_KEEP_BEST, 120,
                                                      details, 2) != 0,
                      c.stored);
        }
        const std::string after = Store_Text();
        // Whether or not the write happened, the file on disk never exceeds the cap.
        EXPECT_LE(after.size(), size_t(PLATFORM_STORE_MAX_BYTES));
        if (c.stored) {
            EXPECT_TRUE(g_reports.empty()) << testing::PrintToString(g_reports);
        } else {
            // A refused write gives a single report, with the prefix and suffix checked below.
            ASSERT_EQ(g_reports.size(), 1u);
            EXPECT_EQ(g_reports[0].rfind("Platform_Service: The store would be ", 0), 0u) << g_reports[0];
            EXPECT_NE(g_reports[0].find("; not written, the one on disk is kept."), std::string::npos) << g_reports[0];
            EXPECT_TRUE(after == before) << "the store on disk changed";
            if (c.write == UNLOCK) {
                bool achieved = false;
                ASSERT_TRUE(stats->Get_Achievement("ach_vask_loot_step_1", &achieved));
                EXPECT_TRUE(achieved);  // still pending in this run
            }
        }
        // A refused write leaves no temporary file behind, and neither does an accepted one.
        EXPECT_EQ(Files_In(folder.File("Hollowmere")),
                  (std::vector<std::string>{"platform_store.json", "platform_store.json.lock"}));

        // The next start takes the store as it is, with what was stored in it.
        Platform_Service_Shutdown();
        g_reports.clear();
        ASSERT_TRUE(Start());
        EXPECT_TRUE(g_reports.empty()) << testing::PrintToString(g_reports);
        // The next start reads the store without rewriting it.
        EXPECT_TRUE(Store_Text() == after) << "the store changed at start";
        const Json::Value root = Parse_Json_Text(after);
        // Entries the service does not use, here the million samples, survive its writes.
        EXPECT_EQ(root["games"][game]["stats"]["samples"].size(), 1000000u);
        EXPECT_EQ(root["games"][game]["achievements"]["ach_vask_loot_step_1"]["unlocked"].asBool(),
                  c.stored && c.write == UNLOCK);
        EXPECT_EQ(root["games"][game]["leaderboards"]["longest_chain"]["score"].asInt(),
                  c.stored && c.write == SCORE ? 120 : 0);
        Platform_Service_Shutdown();
    }
}

// The game tries a refused write again every second while unlocks are pending:
// a refusal is reported once a run for each size the store would have had, not
// at every try, and the store on disk stays as it was.
TEST_F(Platform_Service_Test, ARefusedWriteIsReportedOnceForEachSizeItWouldHave) {
    // One long string: as near the cap as a store of many entries, and quick to
    // read again at every try.
    const std::string before = "{\"note\":\"" + std::string(size_t(PLATFORM_STORE_MAX_BYTES) - 40, 'n') + "\"}\n";
    folder.Write("Hollowmere/platform_store.json", before);
    Start_With_Records();
    ASSERT_TRUE(g_reports.empty()) << testing::PrintToString(g_reports);
    Platform_User_Stats* stats = Platform_Service_User_Stats();
    const uint64_t call = stats->Find_Leaderboard("longest_chain");
    Seen_Events seen;
    Platform_Service_Register_Call_Result(call, PLATFORM_EVENT_LEADERBOARD_FIND_RESULT, On_Find, &seen);
    Platform_Service_Run_Callbacks();
    ASSERT_EQ(seen.finds.size(), 1u);
    // True only when the upload was accepted and written.
    const auto upload = [&](int32_t score) {
        const int32_t details[2] = {score, 0};
        return stats->Upload_Leaderboard_Score(seen.finds[0].leaderboard, PLATFORM_UPLOAD_KEEP_BEST, score, details,
                                               2) != 0;
    };

    // Each step writes a store of another size (a second unlock, a score beside
    // the unlocks) and is tried three times.
    struct Step {
        const char* name;
        std::function<bool()> write;
    };
    // The three steps would give three different store sizes: one unlock, two unlocks, and two
    // unlocks plus a score.
    const Step steps[] = {
        {"an unlock", [&] { return stats->Set_Achievement("ach_vask_loot_step_1") && stats->Store_Stats(); }},
        {"a second unlock", [&] { return stats->Set_Achievement("ach_vask_loot_step_2") && stats->Store_Stats(); }},
        {"a score", [&] { return upload(120); }},
    };
    for (size_t i = 0; i < std::size(steps); ++i) {
        SCOPED_TRACE(steps[i].name);
        // Every attempt is refused, but only the first for a given size is reported.
        for (int attempt = 0; attempt < 3; ++attempt) EXPECT_FALSE(steps[i].write()) << "attempt " << attempt;
        ASSERT_EQ(g_reports.size(), i + 1) << testing::PrintToString(g_reports);
        EXPECT_EQ(g_reports[i].rfind("Platform_Service: The store would be ", 0), 0u) << g_reports[i];
        EXPECT_NE(g_reports[i].find("; not written, the one on disk is kept."), std::string::npos) << g_reports[i];
        if (i > 0) {
            // Each report differs from the one before, since each names a different size.
            EXPECT_NE(g_reports[i], g_reports[i - 1]);
        }
    }
    EXPECT_TRUE(Store_Text() == before) << "the store on disk changed";

    // The next run reports it again, once.
    Platform_Service_Shutdown();
    g_reports.clear();
    // A new run forgets what it reported, so the same refusal is reported again, once.
    Start_With_Records();
    stats = Platform_Service_User_Stats();
    ASSERT_TRUE(stats->Set_Achievement("ach_vask_loot_step_1"));
    for (int attempt = 0; attempt < 3; ++attempt) EXPECT_FALSE(stats->Store_Stats()) << "attempt " << attempt;
    EXPECT_EQ(g_reports.size(), 1u) << testing::PrintToString(g_reports);
    EXPECT_TRUE(Store_Text() == before) << "the store on disk changed";
}

// A name or language that no platform gives is not taken; the store itself is kept.
TEST_F(Platform_Service_Test, AnOverlongNameOrLanguageInTheStoreIsNotTaken) {
    // USER and LANG are saved to be put back at the end; an empty value is restored as unset.
    const std::string user = getenv("USER") ? getenv("USER") : "";
    const std::string lang = getenv("LANG") ? getenv("LANG") : "";
    setenv("USER", "tove", 1);
    setenv("LANG", "sv_SE.UTF-8", 1);
    struct Case {
        std::string name;
        std::string language;
        const char* persona_seen;
        const char* language_seen;
    };
    // 128 and 32 characters are the longest taken. A longer name falls back to USER ("tove"), and
    // a longer language falls back to LANG, which maps sv_SE to "swedish".
    const Case cases[] = {
        {std::string(128, 'm'), std::string(32, 'l'), nullptr, nullptr},  // the longest taken
        {std::string(129, 'm'), "finnish", "tove", "finnish"},
        {std::string(1000000, 'm'), std::string(33, 'l'), "tove", "swedish"},
        {"Mira", std::string(1000000, 'l'), "Mira", "swedish"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.size());
        Json::Value root(Json::objectValue);
        root["persona_name"] = c.name;
        root["language"] = c.language;
        // FastWriter gives compact JSON, whose exact bytes are compared afterwards.
        const std::string text = Json::FastWriter().write(root);
        folder.Write("Hollowmere/platform_store.json", text);
        g_reports.clear();
        ASSERT_TRUE(Start());
        EXPECT_EQ(Platform_Service_Friends()->Get_Persona_Name(),
                  c.persona_seen ? std::string(c.persona_seen) : c.name);
        EXPECT_EQ(Platform_Service_Apps()->Get_Current_Game_Language(),
                  c.language_seen ? std::string(c.language_seen) : c.language);
        // One report for each field refused. For example, the 129-character name with "finnish"
        // gives 1, and the case with both too long gives 2.
        const size_t refused = (c.persona_seen && c.name != c.persona_seen ? 1u : 0u) +
                               (c.language_seen && c.language != c.language_seen ? 1u : 0u);
        EXPECT_EQ(g_reports.size(), refused) << testing::PrintToString(g_reports);
        // Reading never rewrites the store, even when a field in it is refused.
        EXPECT_EQ(Store_Text(), text);  // kept as it is
        Platform_Service_Shutdown();
    }
    if (user.empty()) unsetenv("USER");
    else setenv("USER", user.c_str(), 1);
    if (lang.empty()) unsetenv("LANG");
    else setenv("LANG", lang.c_str(), 1);
}

TEST_F(Platform_Service_Test, NameAndLanguageComeFromTheStoreElseFromTheEnvironment) {
    const std::string user = getenv("USER") ? getenv("USER") : "";
    const std::string lang = getenv("LANG") ? getenv("LANG") : "";
    setenv("USER", "tove", 1);
    setenv("LANG", "sv_SE.UTF-8", 1);
    ASSERT_TRUE(Start());
    // With no store, the name comes from USER and the language from LANG.
    EXPECT_STREQ(Platform_Service_Friends()->Get_Persona_Name(), "tove");
    EXPECT_STREQ(Platform_Service_Apps()->Get_Current_Game_Language(), "swedish");
    Platform_Service_Shutdown();
    folder.Write("Hollowmere/platform_store.json", R"({"persona_name": "Mira", "language": "finnish"})");
    ASSERT_TRUE(Start());
    EXPECT_STREQ(Platform_Service_Friends()->Get_Persona_Name(), "Mira");
    EXPECT_STREQ(Platform_Service_Apps()->Get_Current_Game_Language(), "finnish");
    if (user.empty()) unsetenv("USER");
    else setenv("USER", user.c_str(), 1);
    if (lang.empty()) unsetenv("LANG");
    else setenv("LANG", lang.c_str(), 1);
}

TEST(Platform_Language, LocalesMapByTheirLanguageCode) {
    struct Case {
        const char* locale;
        const char* language;
    };
    // Mapping goes by the language code before any underscore, dot or at-sign. Codes with no
    // mapping, such as fil, and empty or null locales give "english".
    const Case cases[] = {
        {"fi_FI.UTF-8", "finnish"}, {"fi", "finnish"},     {"de_AT@euro", "german"}, {"pt_BR.UTF-8", "portuguese"},
        {"nb_NO.UTF-8", "norwegian"}, {"zh_CN.UTF-8", "schinese"}, {"ko_KR", "koreana"}, {"C.UTF-8", "english"},
        {"POSIX", "english"},        {"fil_PH", "english"},  {"", "english"},          {nullptr, "english"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(Platform_Language_From_Locale(c.locale), c.language) << (c.locale ? c.locale : "(none)");
}

TEST_F(Platform_Service_Test, EachCallCanBeMadeToFail) {
    Start_With_Records();
    struct Case {
        uint32_t failure;
        bool (*call)();
    };
    // Each failure bit makes exactly its call fail; with no bits set every call succeeds.
    const Case cases[] = {
        {PLATFORM_FAIL_USER_PART, [] { return Platform_Service_User() != nullptr; }},
        {PLATFORM_FAIL_FRIENDS_PART, [] { return Platform_Service_Friends() != nullptr; }},
        {PLATFORM_FAIL_USER_STATS_PART, [] { return Platform_Service_User_Stats() != nullptr; }},
        {PLATFORM_FAIL_APPS_PART, [] { return Platform_Service_Apps() != nullptr; }},
        {PLATFORM_FAIL_LOGGED_ON, [] { return Platform_Service_User()->Logged_On(); }},
        {PLATFORM_FAIL_REQUEST_STATS, [] { return Platform_Service_User_Stats()->Request_Current_Stats(); }},
        {PLATFORM_FAIL_GET_ACHIEVEMENT,
         [] {
             bool achieved = false;
             return Platform_Service_User_Stats()->Get_Achievement("ach", &achieved);
         }},
        {PLATFORM_FAIL_SET_ACHIEVEMENT, [] { return Platform_Service_User_Stats()->Set_Achievement("ach"); }},
        {PLATFORM_FAIL_STORE_STATS, [] { return Platform_Service_User_Stats()->Store_Stats(); }},
        {PLATFORM_FAIL_FIND_LEADERBOARD, [] { return Platform_Service_User_Stats()->Find_Leaderboard("b") != 0; }},
        {PLATFORM_FAIL_UPLOAD_SCORE,
         [] { return Platform_Service_User_Stats()->Upload_Leaderboard_Score(1, PLATFORM_UPLOAD_FORCE, 1, nullptr, 0) != 0; }},
    };
    // The upload case below passes board handle 1.
    Platform_Service_User_Stats()->Find_Leaderboard("b");  // board 1 exists
    for (const Case& c : cases) {
        Platform_Service_Set_Failures(0);
        EXPECT_TRUE(c.call()) << c.failure;
        Platform_Service_Set_Failures(c.failure);
        EXPECT_FALSE(c.call()) << c.failure;
    }
    Platform_Service_Run_Callbacks();  // what the table's calls queued
    // These bits fail results rather than calls: the stats event arrives with
    // PLATFORM_RESULT_FAIL, and the find arrives with found false.
    Platform_Service_Set_Failures(PLATFORM_FAIL_STATS_RESULT | PLATFORM_FAIL_FIND_RESULT);
    Seen_Events seen;
    Platform_Service_Register_Callback(PLATFORM_EVENT_USER_STATS_RECEIVED, On_Stats, &seen);
    Platform_Service_User_Stats()->Request_Current_Stats();
    const uint64_t call = Platform_Service_User_Stats()->Find_Leaderboard("b");
    Platform_Service_Register_Call_Result(call, PLATFORM_EVENT_LEADERBOARD_FIND_RESULT, On_Find, &seen);
    // A posted event is delivered after the requested one and carries its own game id, 99.
    Platform_Service_Post_User_Stats_Received(99, PLATFORM_RESULT_OK);
    Platform_Service_Run_Callbacks();
    ASSERT_EQ(seen.stats.size(), 2u);
    EXPECT_EQ(seen.stats[0].result, PLATFORM_RESULT_FAIL);
    EXPECT_EQ(seen.stats[1].game_id, 99u);
    ASSERT_EQ(seen.finds.size(), 1u);
    EXPECT_FALSE(seen.finds[0].found);
}

// Two games running at once, each unlocking its own achievements and storing
// after every one: the store ends with all of them.
TEST_F(Platform_Service_Test, TwoProcessesStoringAtOnceLoseNoUnlock) {
    // Two forked children, each with its own service and store writes after every unlock: 25
    // unlocks apiece.
    constexpr int PER_PROCESS = 25;
    pid_t children[2] = {};
    for (int c = 0; c < 2; ++c) {
        children[c] = fork();
        ASSERT_GE(children[c], 0);
        if (children[c] == 0) {
            // A distinct exit code names the step that failed, and _exit leaves the test
            // framework's state in the child untouched.
            if (!Start()) _exit(2);
            if (!Platform_Service_User_Stats()->Request_Current_Stats()) _exit(3);
            for (int i = 0; i < PER_PROCESS; ++i) {
                const std::string name = "ach_" + std::to_string(c) + "_" + std::to_string(i);
                if (!Platform_Service_User_Stats()->Set_Achievement(name.c_str())) _exit(4);
                if (!Platform_Service_User_Stats()->Store_Stats()) _exit(5);
            }
            _exit(0);
        }
    }
    for (pid_t child : children) {
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    }
    const Json::Value achievements = Parse_Json_Text(Store_Text())["games"][std::to_string(APP_ID)]["achievements"];
    // All 2 × 25 = 50 unlocks are present, so neither process's write dropped the other's.
    EXPECT_EQ(achievements.size(), 2u * PER_PROCESS);
}

}  // namespace
