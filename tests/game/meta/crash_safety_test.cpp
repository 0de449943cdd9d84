// A game killed at any moment while it saves must leave a save that reads back
// whole. A child process saves two different full records in turn and is killed
// with SIGKILL at seeded random moments; after each kill the file must parse
// strictly and hold one of the two records, and the next start must leave no
// unfinished file behind. The same holds when the game is killed while a second
// copy is starting on the same user folder. The platform store gets the same
// treatment.
#include "engine/core/app_info.h"
#include "engine/core/hash.h"
#include "engine/platform/platform_service.h"
#include "engine/platform/user_data.h"
#include "engine/reflection/reflected_json.h"
#include "game/meta/save_manager.h"
#include "support/json_text.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

constexpr int KILL_ROUNDS = 200;
// A child needs some 15 ms to start and 20 ms to format a full record: the window
// covers several whole saves.
constexpr int SAVE_KILL_WINDOW_MICROSECONDS = 100000;
constexpr int STORE_KILL_WINDOW_MICROSECONDS = 30000;
constexpr int SECOND_COPY_ROUNDS = 40;
// What a copy that finds the folder held ends with.
constexpr int EXIT_FOLDER_IN_USE = 3;

// Every list full, every slot different, so a torn write cannot pass for a whole one.
std::unique_ptr<Save_Data> Full_Record(int flavour) {
    auto data = std::make_unique<Save_Data>();
    data->m_version = Djb2_Hash("1.0.10");
    data->m_global_settings.m_music_volume = flavour ? 0.25f : 0.5f;
    for (int s = 0; s < SAVE_SLOT_COUNT; ++s) {
        Game_Results_Persistent_Status& status = data->m_player_save_slot[s].m_game_status;
        status.game_statistics.stat_loot = 1000 * (s + 1) + flavour;
        status.game_statistics.stat_hero_walked = 10.5f * float(s + flavour);
        for (int i = 0; i < QUEST_STATUS_CAPACITY; ++i)
            status.quest_statuses.Push({Level_Sequence_Config_Id(i % LEVEL_SEQUENCE_COUNT), i + flavour, (i & 1) != 0});
        for (int i = 0; i < LEVEL_STATUS_CAPACITY; ++i)
            status.level_statuses.Push({{Level_Sequence_Config_Id(i % LEVEL_SEQUENCE_COUNT), i}, i * 3 + flavour,
                                        uint32_t(i % 2)});
        status.live_knight = s + flavour;
    }
    return data;
}

std::string Text_Of(const Save_Data& data) { return Serialize_Instance_Json(Get_Save_Type_Registry().save_data, &data); }

bool Parses_Strictly(const std::string& text) { return Parse_Json_Text(text).isObject(); }

int Count_Temporary_Files(const std::string& folder, const std::string& stem) {
    int count = 0;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        if (entry.path().filename().string().rfind(stem + ".tmp.", 0) == 0) ++count;
    return count;
}

void Quiet_Child_Output() {
    const int null = open("/dev/null", O_WRONLY);
    if (null < 0) return;
    dup2(null, 1);
    dup2(null, 2);
    close(null);
}

// Starts `body` in a child, waits until `ready` holds (at most five seconds), then
// kills it after `delay` and reaps it.
template <typename F, typename R>
void Run_And_Kill(F body, R ready, std::chrono::microseconds delay) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        Quiet_Child_Output();
        body();
        _exit(0);
    }
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!ready() && std::chrono::steady_clock::now() < give_up)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    std::this_thread::sleep_for(delay);
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
}

TEST(Crash_Safety, ASaveKilledAtAnyMomentLeavesOneWholeRecord) {
    Temp_Folder folder(true);
    Set_Version_String("1.0.10");
    const std::unique_ptr<Save_Data> records[2] = {Full_Record(0), Full_Record(1)};
    const std::string texts[2] = {Text_Of(*records[0]), Text_Of(*records[1])};
    {
        auto manager = Read_Save();
        Assign_Save_Data(manager->Get_Save_Data(), *records[0]);
        manager->Save();
    }
    ASSERT_EQ(folder.Read("Hollowmere/savegame.dat"), texts[0]);

    std::mt19937 random(20240611u);
    std::uniform_int_distribution<int> moment(0, SAVE_KILL_WINDOW_MICROSECONDS);
    int seen[2] = {0, 0};
    std::string before = texts[0];
    for (int round = 0; round < KILL_ROUNDS; ++round) {
        // Most rounds kill at a random moment from the start; every fifth waits for
        // a finished save first, so kills land in later saves too, however busy the
        // machine is.
        const bool after_a_save = round % 5 == 4;
        Run_And_Kill(
            [&] {
                auto manager = Read_Save();
                for (int i = 1;; ++i) {
                    Assign_Save_Data(manager->Get_Save_Data(), *records[i & 1]);
                    manager->Save();
                }
            },
            [&] { return !after_a_save || folder.Read("Hollowmere/savegame.dat") != before; },
            std::chrono::microseconds(moment(random)));
        const std::string text = folder.Read("Hollowmere/savegame.dat");
        ASSERT_TRUE(Parses_Strictly(text)) << "round " << round;
        ASSERT_TRUE(text == texts[0] || text == texts[1]) << "round " << round;
        ++seen[text == texts[1] ? 1 : 0];
        before = text;
        if (round % 20 == 0) {
            Read_Save();
            ASSERT_EQ(Count_Temporary_Files(folder.File("Hollowmere"), "savegame.dat"), 0) << "round " << round;
        }
    }
    Read_Save();
    EXPECT_EQ(Count_Temporary_Files(folder.File("Hollowmere"), "savegame.dat"), 0);
    EXPECT_GT(seen[1], 0);  // the child did get to save
    EXPECT_TRUE(Parses_Strictly(folder.Read("Hollowmere/savegame.dat.bak")));
}

// Each round starts the game (a child that claims the folder, as the program does,
// and saves two records in turn), then a second copy that starts the same way and
// saves a third record once it holds the folder, and kills the game at a random
// moment around the second copy's start. A second copy that finds the game
// running ends without a write; one that comes after a killed game takes over
// the files it left, and is killed in turn at a random moment of its saves.
TEST(Crash_Safety, KillingTheGameWhileASecondCopyStartsLeavesOneWholeRecord) {
    Temp_Folder folder(true);
    Set_Version_String("1.0.10");
    const std::unique_ptr<Save_Data> records[3] = {Full_Record(0), Full_Record(1), Full_Record(2)};
    const std::string texts[3] = {Text_Of(*records[0]), Text_Of(*records[1]), Text_Of(*records[2])};
    {
        auto manager = Read_Save();
        Assign_Save_Data(manager->Get_Save_Data(), *records[0]);
        manager->Save();
    }
    const std::string lock = folder.File("Hollowmere/running.lock");
    const auto start_copy = [&](int first, int step) {
        const pid_t child = fork();
        if (child != 0) return child;
        Quiet_Child_Output();
        if (Claim_User_Folder() != User_Folder_Claim::HELD) _exit(EXIT_FOLDER_IN_USE);
        auto manager = Read_Save();
        for (int i = 0;; ++i) {
            Assign_Save_Data(manager->Get_Save_Data(), *records[first + (i & step)]);
            manager->Save();
        }
    };
    // Waits (at most five seconds) until `done` holds.
    const auto wait_for = [](auto done) {
        const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!done() && std::chrono::steady_clock::now() < give_up)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    };
    std::mt19937 random(20240612u);
    std::uniform_int_distribution<int> moment(0, SAVE_KILL_WINDOW_MICROSECONDS);
    int took_over = 0;
    int turned_away = 0;
    std::string before = texts[0];
    for (int round = 0; round < SECOND_COPY_ROUNDS; ++round) {
        const pid_t game = start_copy(0, 1);
        ASSERT_GT(game, 0);
        wait_for([&] { return Platform_File_Is_Locked(lock); });
        // Half the rounds wait for a finished save of the game, so kills land in its
        // later saves too however busy the machine is.
        if (round % 4 >= 2) wait_for([&] { return folder.Read("Hollowmere/savegame.dat") != before; });
        // Half the rounds kill the game just before the second copy starts, half
        // while it starts.
        const bool kill_first = round % 2 == 0;
        std::this_thread::sleep_for(std::chrono::microseconds(moment(random)));
        if (kill_first) kill(game, SIGKILL);
        const pid_t second = start_copy(2, 0);
        ASSERT_GT(second, 0);
        if (!kill_first) {
            std::this_thread::sleep_for(std::chrono::microseconds(moment(random)));
            kill(game, SIGKILL);
        }
        int status = 0;
        waitpid(game, &status, 0);
        // With the game gone, a lock still held is the second copy's: let it get
        // to its saves before it is killed.
        if (Platform_File_Is_Locked(lock))
            wait_for([&] { return folder.Read("Hollowmere/savegame.dat") == texts[2]; });
        std::this_thread::sleep_for(std::chrono::microseconds(moment(random)));
        kill(second, SIGKILL);
        waitpid(second, &status, 0);
        ++(WIFEXITED(status) && WEXITSTATUS(status) == EXIT_FOLDER_IN_USE ? turned_away : took_over);

        const std::string text = folder.Read("Hollowmere/savegame.dat");
        ASSERT_TRUE(Parses_Strictly(text)) << "round " << round;
        ASSERT_TRUE(text == texts[0] || text == texts[1] || text == texts[2]) << "round " << round;
        before = text;
    }
    Read_Save();
    EXPECT_EQ(Count_Temporary_Files(folder.File("Hollowmere"), "savegame.dat"), 0);
    EXPECT_TRUE(Parses_Strictly(folder.Read("Hollowmere/savegame.dat.bak")));
    EXPECT_GT(took_over, 0);
    EXPECT_GT(turned_away, 0);
}

TEST(Crash_Safety, AStoreKilledAtAnyMomentStaysWholeAndKeepsItsUnlocks) {
    Temp_Folder folder;
    const std::string store = folder.File("Hollowmere/platform_store.json");
    const auto start = [&] {
        Platform_Service_Config config;
        config.app_id = 724509;
        config.store_path = store;
        return Platform_Service_Init(config) && Platform_Service_User_Stats()->Request_Current_Stats();
    };
    std::mt19937 random(19u);
    std::uniform_int_distribution<int> moment(0, STORE_KILL_WINDOW_MICROSECONDS);
    Json::ArrayIndex unlocked_before = 0;
    std::string before;
    for (int round = 0; round < KILL_ROUNDS; ++round) {
        // As with the saves: every fifth round waits for a finished store first, so
        // some kills land in later stores however slowly the child starts.
        const bool after_a_store = round % 5 == 4;
        Run_And_Kill(
            [&] {
                if (!start()) _exit(1);
                for (int i = 0;; ++i) {
                    const std::string name = "ach_" + std::to_string(round) + "_" + std::to_string(i);
                    Platform_Service_User_Stats()->Set_Achievement(name.c_str());
                    Platform_Service_User_Stats()->Store_Stats();
                }
            },
            [&] { return !after_a_store || folder.Read("Hollowmere/platform_store.json") != before; },
            std::chrono::microseconds(moment(random)));
        const std::string text = folder.Read("Hollowmere/platform_store.json");
        before = text;
        if (text.empty()) continue;  // killed before its first store
        ASSERT_TRUE(Parses_Strictly(text)) << "round " << round;
        const Json::Value root = Parse_Json_Text(text);
        const Json::ArrayIndex unlocked = root["games"]["724509"]["achievements"].size();
        ASSERT_GE(unlocked, unlocked_before) << "round " << round;  // no unlock is ever lost
        unlocked_before = unlocked;
    }
    ASSERT_TRUE(start());
    Platform_Service_Shutdown();
    EXPECT_EQ(Count_Temporary_Files(folder.File("Hollowmere"), "platform_store.json"), 0);
    EXPECT_GT(unlocked_before, 0u);
}

}  // namespace
