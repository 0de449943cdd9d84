// The save manager against real files in a private user data folder: reading what
// other runs, other tools and interrupted writes leave, saving in the background,
// keeping the previous file, and the slot operations.
#include "game/meta/save_manager.h"

#include "engine/core/app_info.h"
#include "engine/core/hash.h"
#include "engine/reflection/engine_data_types.h"
#include "engine/reflection/reflected_json.h"
#include "game/schema/config_id_tables.h"
#include "game/schema/config_ids.h"
#include "game/schema/config_registration.h"
#include "game/schema/tweak_db.h"
#include "support/json_text.h"
#include "support/log_capture.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <vector>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Both paths are relative to the test's Temp_Folder root. The save and its backup sit in the
// Hollowmere subfolder, whose full path Folder() gives for listings and log text.
const char* const SAVE = "Hollowmere/savegame.dat";
const char* const BACKUP = "Hollowmere/savegame.dat.bak";

// Reads a stored fixture whole and in binary mode, so later comparisons are byte for byte. A
// fixture that cannot be opened yields an empty string, which the stored-saves test rejects with
// ASSERT_FALSE(text.empty()).
std::string Fixture(const std::string& name) {
    std::ifstream in(std::string(HM_SOURCE_DIR_PATH) + "/tests/game/meta/fixtures/" + name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Only the file names are returned, sorted, so tests can compare against a fixed vector whatever
// order the directory gives. The error_code overload makes a missing folder give an empty list
// instead of throwing.
std::vector<std::string> Files_In(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Each test gets a fresh Temp_Folder. SetUp fixes the version text, so every expected m_version
// below is 2106019619, which the version test ties to Djb2_Hash("1.0.10").
class Save_Manager_Test : public ::testing::Test {
protected:
    Temp_Folder folder{true};
    // The full path of the Hollowmere subfolder. Files_In takes it to list what the manager left
    // there.
    std::string Folder() const { return folder.File("Hollowmere"); }
    std::string Saved() const { return folder.Read(SAVE); }
    // Saves and waits for the write: the manager joins its save thread when it goes.
    void Save_And_Close(std::unique_ptr<Save_Manager>& manager) {
        manager->Save();
        manager.reset();
    }
    // Runs before any Read_Save in a test, so each manager is made under this version text.
    void SetUp() override { Set_Version_String("1.0.10"); }
};

// The loop runs twice: first with no file at all, then with a zero-byte file. Exists(SAVE) must
// equal empty_file, because a missing file stays missing and an empty one stays in place. Saved()
// must read "" both times, even though reset destroyed the manager, so nothing was written.
TEST_F(Save_Manager_Test, MissingAndEmptyFilesStartFromTheDefaultsWithOneLineAndNoWrite) {
    for (const bool empty_file : {false, true}) {
        if (empty_file) folder.Write(SAVE, "");
        // Made inside the loop, so each pass counts only its own lines. Exactly one line is
        // allowed: the empty-save notice.
        Log_Capture log;
        auto manager = Read_Save();
        EXPECT_EQ(log.Count("Read_Save: Empty save detected."), 1);
        EXPECT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(manager->Get_Save_Data().m_global_settings.m_music_volume, 0.7f);
        EXPECT_EQ(manager->Get_Slot(2).m_game_status.game_statistics.stat_loot, 0);
        manager.reset();
        EXPECT_EQ(folder.Exists(SAVE), empty_file);
        EXPECT_EQ(Saved(), "");
    }
}

// The file claims m_version 5, but the loaded record holds the hash of the running version text.
// After the text changes to "1.0.11", a manager read and saved under it writes
// Djb2_Hash("1.0.11").
TEST_F(Save_Manager_Test, TheVersionIsTheHashOfTheRunningProgramsVersionText) {
    folder.Write(SAVE, R"({"m_version": 5})");
    auto manager = Read_Save();
    EXPECT_EQ(manager->Get_Save_Data().m_version, 2106019619u);
    EXPECT_EQ(Djb2_Hash("1.0.10"), 2106019619u);
    Set_Version_String("1.0.11");
    // The assignment expression yields manager itself. That lvalue binds to the unique_ptr
    // reference Save_And_Close needs, which saves and then resets it.
    Save_And_Close(manager = Read_Save());
    EXPECT_EQ(Parse_Json_Text(Saved())["m_version"].asUInt(), Djb2_Hash("1.0.11"));
}

// "{}" holds no slots, yet the written file carries the version hash and exactly three slot
// entries.
TEST_F(Save_Manager_Test, AnEmptyObjectLoadsDefaultsAndTheNextSaveWritesVersionAndThreeSlots) {
    folder.Write(SAVE, "{}");
    auto manager = Read_Save();
    Save_And_Close(manager);
    const Json::Value root = Parse_Json_Text(Saved());
    EXPECT_EQ(root["m_version"].asUInt(), 2106019619u);
    ASSERT_EQ(root["m_player_save_slot"].size(), 3u);
    // A slot never played: its level and the four live counts, nothing else.
    const Json::Value& slot = root["m_player_save_slot"][0];
    EXPECT_EQ(slot["m_level"]["m_sequence_id"].asString(), "meta");
    EXPECT_EQ(slot["m_game_status"].size(), 4u);
    // A never-played live count is -1 in the file as well as in memory, matching what Get_Slot
    // reports for an unfilled slot in the next test.
    EXPECT_EQ(slot["m_game_status"]["live_peasant"].asInt(), -1);
}

// Four slots given: the first three fill slots 0 to 2, so slot 2 holds 3. The fourth is dropped
// with one log line. With one slot given, only slot 0 is filled, and slot 1 keeps the default -1.
TEST_F(Save_Manager_Test, SlotListsOfOtherLengthsFillWhatFitsAndDropTheRest) {
    folder.Write(SAVE, R"({"m_player_save_slot": [{"m_game_status": {"live_knight": 1}},
                                                   {"m_game_status": {"live_knight": 2}},
                                                   {"m_game_status": {"live_knight": 3}},
                                                   {"m_game_status": {"live_knight": 4}}]})");
    Log_Capture log;
    auto manager = Read_Save();
    EXPECT_EQ(manager->Get_Slot(2).m_game_status.live_knight, 3);
    EXPECT_EQ(log.Count("'m_player_save_slot' holds at most 3 elements; 4 given"), 1);

    folder.Write(SAVE, R"({"m_player_save_slot": [{"m_game_status": {"live_knight": 1}}]})");
    // The old manager is destroyed by this assignment without a Save, so the text written just
    // above is what the new one reads.
    manager = Read_Save();
    EXPECT_EQ(manager->Get_Slot(0).m_game_status.live_knight, 1);
    EXPECT_EQ(manager->Get_Slot(1).m_game_status.live_knight, -1);
}

// The first Save starts a thread. The second Save waits for it and then starts its own, hence two
// start lines and one wait line. Each Save writes the values held when it was called, so the file
// holds 2 and not 3.
TEST_F(Save_Manager_Test, TwoSavesInARowWriteInOrderAndTheSecondWaits) {
    auto manager = Read_Save();
    Log_Capture log;
    manager->Get_Slot(0).m_game_status.game_statistics.stat_loot = 1;
    manager->Save();
    manager->Get_Slot(0).m_game_status.game_statistics.stat_loot = 2;
    manager->Save();
    manager->Get_Slot(0).m_game_status.game_statistics.stat_loot = 3;  // after the snapshot: not in the file
    // Destroying the manager joins the second save thread, so the file is complete before it is
    // read.
    manager.reset();
    EXPECT_EQ(log.Count("Saving... Starting new save thread."), 2);
    EXPECT_EQ(log.Count("Saving... Waiting for previous save to complete."), 1);
    EXPECT_EQ(Parse_Json_Text(Saved())["m_player_save_slot"][0]["m_game_status"]["game_statistics"]["stat_loot"].asInt(), 2);
}

// The save thread works on its own copy: the game goes on changing the record at
// once (the thread sanitizer build checks that nothing is shared).
TEST_F(Save_Manager_Test, TheLiveRecordMayChangeWhileASaveIsWritten) {
    // Each of the 20 rounds sets every slot's loot to the round number and adds a level status
    // with level index equal to the round. Then it saves, and while that save may still be
    // writing, it changes the live record. The sanitizer build would report the overlap if the
    // thread read the live record.
    auto manager = Read_Save();
    for (int round = 0; round < 20; ++round) {
        for (int s = 0; s < SAVE_SLOT_COUNT; ++s) {
            Game_Results_Persistent_Status& status = manager->Get_Slot(s).m_game_status;
            status.game_statistics.stat_loot = round;
            // The level index differs each round, so every call adds a new entry rather than
            // finding an old one.
            Find_Or_Add_Level_Status(status, {Level_Sequence_Config_Id::meta, round}).visit_count = round;
        }
        manager->Save();
        // These changes come right after Save returns, while the thread may still be writing.
        manager->Get_Save_Data().m_global_settings.m_music_volume = float(round % 10) / 10.0f;
        // round % 3 picks the slot to clear: slot 2 is cleared at rounds 2, 5, ..., 17. After the
        // clear at 17, rounds 18 and 19 each add one level status before their saves, which gives
        // the 2 expected below. Slot 0's loot in the last save is 19, set before that save.
        manager->Reset_Slot(round % SAVE_SLOT_COUNT);
    }
    manager.reset();
    const Json::Value root = Parse_Json_Text(Saved());
    EXPECT_EQ(root["m_player_save_slot"][0]["m_game_status"]["game_statistics"]["stat_loot"].asInt(), 19);
    EXPECT_EQ(root["m_player_save_slot"][2]["m_game_status"]["level_statuses"].size(), 2u);  // reset at round 17
}

// The first manager stores a slot 1 with a boss level, a boss_1 sequence status and a live count.
// A second manager then clears slot 1 and quits without saving.
TEST_F(Save_Manager_Test, ResetSlotChangesOnlyMemoryUntilTheNextSave) {
    auto manager = Read_Save();
    manager->Get_Slot(1).m_level = {Level_Sequence_Config_Id::boss_2, 1};
    // Adds the status if the slot has none for boss_1. After Reset_Slot, quest_statuses.count must
    // be 0, so the cleared slot has none left.
    Find_Or_Add_Sequence_Status(manager->Get_Slot(1).m_game_status, Level_Sequence_Config_Id::boss_1).completion_count = 1;
    manager->Get_Slot(1).m_game_status.live_rogue = 2;
    Save_And_Close(manager);

    manager = Read_Save();
    manager->Reset_Slot(1);
    const Player_Save_Slot& slot = manager->Get_Slot(1);
    EXPECT_EQ(slot.m_level, (Level_Id{Level_Sequence_Config_Id::meta, 0}));
    EXPECT_EQ(slot.m_game_status.quest_statuses.count, 0);
    EXPECT_EQ(slot.m_game_status.live_rogue, -1);
    manager.reset();  // quit without saving: the file keeps the slot
    // Reset_Slot did not touch the file: slot 1 on disk still continues at boss_2.
    EXPECT_EQ(Parse_Json_Text(Saved())["m_player_save_slot"][1]["m_level"]["m_sequence_id"].asString(), "boss_2");
}

// The menu world plays with slot -1; whatever it does must never reach a real slot.
TEST_F(Save_Manager_Test, IndexesOutsideTheSlotsGetAScratchSlotThatIsNeverSaved) {
    // Each out-of-range index gets a slot distinct from slot 0. Writing 999 into it and resetting
    // it must leave slot 0's 10 alone. The saved text must contain no "999" anywhere.
    auto manager = Read_Save();
    manager->Get_Slot(0).m_game_status.game_statistics.stat_loot = 10;
    Log_Capture log;
    for (const int index : {-1, 3, 1000}) {
        Player_Save_Slot& scratch = manager->Get_Slot(index);
        EXPECT_NE(&scratch, &manager->Get_Slot(0));
        scratch.m_game_status.game_statistics.stat_loot = 999;
        manager->Reset_Slot(index);
    }
    // A second request for -1 adds no log line, which is why the count stays at 3 and not 4.
    manager->Get_Slot(-1);
    EXPECT_EQ(manager->Get_Slot(0).m_game_status.game_statistics.stat_loot, 10);
    EXPECT_EQ(log.Count("is no save slot"), 3);  // once per index
    Save_And_Close(manager);
    EXPECT_EQ(Saved().find("999"), std::string::npos);
}

// The first save has no earlier file, so no backup appears. The second save keeps the first file's
// exact bytes as savegame.dat.bak and writes new text in its place.
TEST_F(Save_Manager_Test, ASaveKeepsThePreviousFileAsABackupAndLeavesNoTemporaryFile) {
    auto manager = Read_Save();
    manager->Get_Slot(0).m_game_status.game_statistics.stat_loot = 1;
    Save_And_Close(manager);
    EXPECT_FALSE(folder.Exists(BACKUP));  // nothing to keep the first time
    const std::string first = Saved();
    manager = Read_Save();
    manager->Get_Slot(0).m_game_status.game_statistics.stat_loot = 2;
    Save_And_Close(manager);
    EXPECT_EQ(folder.Read(BACKUP), first);
    EXPECT_NE(Saved(), first);
    // Exactly these two names remain, so no temporary file from either write is left behind.
    EXPECT_EQ(Files_In(Folder()), (std::vector<std::string>{"savegame.dat", "savegame.dat.bak"}));
}

// Names starting with "savegame.dat.tmp." count as unfinished writes, including
// "savegame.dat.tmp.bak" despite its ending. That makes 2 removed. The engine settings temporary
// file has another prefix and stays. The real save is untouched.
TEST_F(Save_Manager_Test, LeftoverTemporaryFilesOfAnInterruptedWriteAreRemovedAtStart) {
    folder.Write(SAVE, R"({"m_version": 1})");
    folder.Write("Hollowmere/savegame.dat.tmp.a1b2c3", "{\"m_glob");
    folder.Write("Hollowmere/savegame.dat.tmp.bak", "{}");
    folder.Write("Hollowmere/engine_settings.json.tmp.zzz", "{}");  // not the save's
    Log_Capture log;
    auto manager = Read_Save();
    EXPECT_EQ(log.Count("Read_Save: Removed 2 unfinished save file(s)."), 1);
    EXPECT_EQ(Files_In(Folder()), (std::vector<std::string>{"engine_settings.json.tmp.zzz", "savegame.dat"}));
}

// A file the game cannot read as a save is kept byte for byte beside the new one,
// and the previous good save takes its place.
TEST_F(Save_Manager_Test, AnUnreadableFileIsMovedAsideAndTheBackupIsLoaded) {
    struct Case {
        const char* name;
        std::string bytes;
        const char* why;
    };
    // The padding alone is SAVE_FILE_MAX_BYTES long. The 9 bytes before it and the 2 after make
    // the text 11 bytes over the limit, while still being valid JSON, so only its size can reject
    // it.
    const std::string too_large = "{\"pad\": \"" + std::string(SAVE_FILE_MAX_BYTES, 'x') + "\"}";
    // Cut-off text fails to parse. An array and a number parse but are no JSON object. The padded
    // text is rejected for size. Each case gets its own log reason.
    const Case cases[] = {
        {"cut off", R"({"m_player_save_slot": [{"m_level": {"m_sequence_id": "boss)", "not JSON"},
        {"an array", "[1, 2, 3]", "no JSON object"},
        {"a number", "42", "no JSON object"},
        {"too large", too_large, "larger than any save"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Temp_Folder local(true);
        // The backup holds loot 77, so loading it shows in slot 0.
        local.Write(BACKUP, R"({"m_player_save_slot": [{"m_game_status": {"game_statistics": {"stat_loot": 77}}}]})");
        local.Write(SAVE, c.bytes);
        Log_Capture log;
        auto manager = Read_Save();
        EXPECT_EQ(log.Count(std::string("Read_Save: The save file cannot be read (") + c.why + "); moved to "), 1);
        EXPECT_EQ(log.Count("Read_Save: Loaded the previous save from savegame.dat.bak."), 1);
        EXPECT_EQ(manager->Get_Slot(0).m_game_status.game_statistics.stat_loot, 77);
        EXPECT_FALSE(local.Exists(SAVE));
        // After start the original name is gone, and exactly two files remain. Sorting puts
        // "savegame.dat.bak" first because 'b' precedes 'c', so names[1] is the corrupt- copy,
        // holding the original bytes unchanged.
        std::vector<std::string> names = Files_In(local.File("Hollowmere"));
        ASSERT_EQ(names.size(), 2u);
        EXPECT_EQ(names[0], "savegame.dat.bak");
        // rfind with start position 0 only matches at the beginning, so this is a prefix test.
        EXPECT_EQ(names[1].rfind("savegame.dat.corrupt-", 0), 0u);
        EXPECT_EQ(local.Read("Hollowmere/" + names[1]), c.bytes);

        // The next save writes a new file; the copy aside stays.
        manager->Save();
        // Destroying the manager waits for the save, so the new file can be read at once. It
        // carries the 77 loaded from the backup.
        manager.reset();
        EXPECT_EQ(Parse_Json_Text(local.Read(SAVE))["m_player_save_slot"][0]["m_game_status"]["game_statistics"]["stat_loot"]
                      .asInt(),
                  77);
        EXPECT_EQ(local.Read("Hollowmere/" + names[1]), c.bytes);
    }
}

// A save file that holds nothing to load, beside the backup of the last good save:
// the backup is read, and the first save never pushes it out with what did not
// load. What has bytes or contents to keep is kept aside, and the save is written
// where the file was.
TEST_F(Save_Manager_Test, ASaveThatDidNotLoadFallsBackOnTheBackupAndNeverReplacesIt) {
    // The last good save, placed as the backup in every case.
    const std::string good = R"({"m_player_save_slot": [{"m_game_status": {"game_statistics": {"stat_loot": 77}}}]})";
    struct Case {
        const char* name;
        // A function pointer, so the captureless lambdas in the table convert to it.
        void (*make)(const Temp_Folder&);
        const char* log_line;
        const char* kept_aside;  // what the copy kept aside holds, or null when nothing is kept
    };
    // Empty and missing files have nothing to keep, so kept_aside is null. A folder at the save
    // path is moved aside whole, and its inside.txt is checked. A named pipe is moved aside, but
    // an empty kept_aside only checks that a copy exists. An ASSERT inside a lambda returns only
    // from that lambda.
    const Case cases[] = {
        {"empty", [](const Temp_Folder& f) { f.Write(SAVE, ""); }, "Read_Save: Empty save detected.", nullptr},
        {"missing", [](const Temp_Folder&) {}, "Read_Save: Empty save detected.", nullptr},
        {"a folder",
         [](const Temp_Folder& f) { f.Write(std::string(SAVE) + "/inside.txt", "the player's"); },
         "Read_Save: The save file cannot be read (a folder); moved to ", "inside.txt"},
        {"a pipe", [](const Temp_Folder& f) { ASSERT_EQ(mkfifo(f.File(SAVE).c_str(), 0644), 0); },
         "Read_Save: The save file cannot be read (not a regular file); moved to ", ""},
    };
    // A fresh local folder per case, so copies kept aside by one case never show up in another's
    // listing.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Temp_Folder local(true);
        local.Write(BACKUP, good);
        c.make(local);
        Log_Capture log;
        auto manager = Read_Save();
        EXPECT_EQ(log.Count(c.log_line), 1);
        EXPECT_EQ(log.Count("Read_Save: Loaded the previous save from savegame.dat.bak."), 1);
        EXPECT_EQ(manager->Get_Slot(0).m_game_status.game_statistics.stat_loot, 77);

        // Saving over a path that held a folder or pipe must succeed, which is why no "not
        // written" line may appear.
        manager->Get_Slot(0).m_game_status.game_statistics.stat_loot = 78;
        Save_And_Close(manager);
        EXPECT_EQ(log.Count("Save_Manager: The save was not written"), 0);
        // The save that did not load is not rotated into the backup, so the backup still holds the
        // 77 save.
        EXPECT_EQ(local.Read(BACKUP), good);  // still the last good save
        EXPECT_EQ(
            Parse_Json_Text(local.Read(SAVE))["m_player_save_slot"][0]["m_game_status"]["game_statistics"]["stat_loot"]
                .asInt(),
            78);
        // Picks out the corrupt- copy if there is one. For the empty and missing cases kept must
        // stay "".
        std::string kept;
        for (const std::string& name : Files_In(local.File("Hollowmere")))
            if (name.rfind("savegame.dat.corrupt-", 0) == 0) kept = name;
        if (!c.kept_aside) {
            EXPECT_EQ(kept, "");
            continue;
        }
        ASSERT_NE(kept, "");
        // Only the folder case names a file inside the copy. Reading it through the kept name
        // shows the folder was moved with its contents.
        if (c.kept_aside[0]) {
            EXPECT_EQ(local.Read("Hollowmere/" + kept + "/" + c.kept_aside), "the player's");
        }

        // The next save keeps the first one as the backup, as always.
        manager = Read_Save();
        // This manager loaded the good 78 file, so its save moves that file into the backup, as
        // the first test of backups expects.
        Save_And_Close(manager);
        EXPECT_EQ(Parse_Json_Text(local.Read(BACKUP))["m_player_save_slot"][0]["m_game_status"]["game_statistics"]
                                                     ["stat_loot"]
                      .asInt(),
                  78);
    }
}

// What this version would drop on its next save (another version's file, keys it
// does not know) is logged when read and kept aside, byte for byte, before the
// first write over it; only once.
TEST_F(Save_Manager_Test, ASaveOfAnotherVersionOrWithUnknownKeysIsKeptAsideBeforeTheFirstWriteOverIt) {
    struct Case {
        const char* name;
        std::string text;
        const char* log_line;
    };
    // The first case's version hash is not this build's. The second case has this build's hash but
    // three unknown keys. The log line names each unknown key with dotted and indexed paths, such
    // as the stars key under level_statuses[0].
    const Case cases[] = {
        {"another version", R"({"m_version": 4000000001, "m_player_save_slot": [{"m_game_status": {"live_knight": 3}}]})",
         "Read_Save: The save was written by another version of the game (version hash 4000000001; this is "
         "2106019619, version 1.0.10)"},
        {"unknown keys",
         R"({"m_version": 2106019619, "m_cloud": {"id": 5}, "m_player_save_slot": [{"m_game_status": {"live_knight": 3,
             "game_statistics": {"stat_loot": 9, "stat_new_kind": 2}, "level_statuses": [{"visit_count": 1, "stars": 3}]}}]})",
         "Read_Save: The save holds 3 key(s) this version does not know ('m_cloud', "
         "'m_player_save_slot[0].m_game_status.game_statistics.stat_new_kind', "
         "'m_player_save_slot[0].m_game_status.level_statuses[0].stars')"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Temp_Folder local(true);
        // Only the save is written, with no backup, so the listing at start must be exactly this
        // one name.
        local.Write(SAVE, c.text);
        Log_Capture log;
        auto manager = Read_Save();
        EXPECT_EQ(log.Count(c.log_line), 1);
        EXPECT_EQ(manager->Get_Slot(0).m_game_status.live_knight, 3);
        EXPECT_EQ(Files_In(local.File("Hollowmere")), std::vector<std::string>{"savegame.dat"});  // no write at start
        // Two saves, yet exactly one "Kept the save" line and one kept- file. The copy is made
        // before the first write over the file, not again.
        manager->Save();
        manager->Save();
        manager.reset();
        EXPECT_EQ(log.Count("Save_Manager: Kept the save "), 1);
        std::vector<std::string> kept;
        for (const std::string& name : Files_In(local.File("Hollowmere")))
            if (name.rfind("savegame.dat.kept-", 0) == 0) kept.push_back(name);
        ASSERT_EQ(kept.size(), 1u);
        // The kept copy holds the original text byte for byte, unknown keys and foreign version
        // included. The new file takes this build's hash and keeps the live count 3.
        EXPECT_EQ(local.Read("Hollowmere/" + kept[0]), c.text);
        const Json::Value saved = Parse_Json_Text(local.Read(SAVE));
        EXPECT_EQ(saved["m_version"].asUInt(), 2106019619u);
        EXPECT_EQ(saved["m_player_save_slot"][0]["m_game_status"]["live_knight"].asInt(), 3);
    }
}

// With no backup to fall back on, a corrupt file gives one "No usable backup" line and the
// defaults, so loot is 0. A second corrupt start must add a second copy, not replace the first.
TEST_F(Save_Manager_Test, ASecondCorruptStartMakesASecondCopyAndWithoutBackupTheDefaultsLoad) {
    folder.Write(SAVE, "{ first");
    Log_Capture log;
    auto manager = Read_Save();
    EXPECT_EQ(log.Count("Read_Save: No usable backup (missing); starting from the defaults."), 1);
    EXPECT_EQ(manager->Get_Slot(0).m_game_status.game_statistics.stat_loot, 0);
    folder.Write(SAVE, "{ second");
    // The first manager goes without a Save, so the second read sees only the "{ second" text
    // written just above.
    manager = Read_Save();
    std::vector<std::string> copies;
    for (const std::string& name : Files_In(Folder()))
        if (name.rfind("savegame.dat.corrupt-", 0) == 0) copies.push_back(folder.Read("Hollowmere/" + name));
    // The copies' names need not sort in the order they were made, so their contents are sorted
    // before comparing.
    std::sort(copies.begin(), copies.end());
    EXPECT_EQ(copies, (std::vector<std::string>{"{ first", "{ second"}));
}

TEST_F(Save_Manager_Test, ASaveThreadThatCannotStartWritesOnTheCallingThread) {
    auto manager = Read_Save();
    manager->Get_Slot(2).m_game_status.live_peasant = 12;
    // The test hook makes the next thread start fail. It is switched off right after the one Save,
    // so later tests start threads normally.
    Save_Manager_Fail_Thread_Start_For_Tests(true);
    Log_Capture log;
    manager->Save();
    Save_Manager_Fail_Thread_Start_For_Tests(false);
    EXPECT_EQ(log.Count("Save_Manager: The save thread could not start; saving on this thread."), 1);
    // Written before Save returned.
    EXPECT_EQ(Parse_Json_Text(Saved())["m_player_save_slot"][2]["m_game_status"]["live_peasant"].asInt(), 12);
}

// The manager is read while the folder is normal. Then a plain file takes the folder's name, so
// the save on close fails and is logged once by the manager and once by the writer.
TEST_F(Save_Manager_Test, AFailedWriteKeepsTheOldFileIsLoggedAndTheNextSaveWrites) {
    auto manager = Read_Save();
    // A file where the folder belongs: no save can be written into it.
    folder.Write("Hollowmere", "in the way");
    Log_Capture log;
    Save_And_Close(manager);
    EXPECT_EQ(log.Count("Save_Manager: The save was not written; the next save tries again."), 1);
    EXPECT_EQ(log.Count("Write_Documents_File: failed to write"), 1);
    // With the blocking file gone, a new manager's save creates the folder's save again.
    fs::remove(folder.File("Hollowmere"));
    manager = Read_Save();
    Save_And_Close(manager);
    EXPECT_TRUE(folder.Exists(SAVE));
}

// Import replaces only the slots. This run's sfx volume of 0.3 and this build's version hash stay,
// although the text gives 0.9 and 3.
TEST_F(Save_Manager_Test, ImportTakesTheSlotsOfAWellFormedSaveOnly) {
    auto manager = Read_Save();
    manager->Get_Save_Data().m_global_settings.m_sfx_volume = 0.3f;
    manager->Get_Slot(0).m_game_status.game_statistics.stat_loot = 5;
    const std::string good = R"({"m_global_settings": {"m_sfx_volume": 0.9}, "m_version": 3,
        "m_player_save_slot": [{"m_level": {"m_sequence_id": "boss_1", "m_level_idx": 1},
                                "m_game_status": {"game_statistics": {"stat_loot": 44}}}]})";
    // An empty text, cut-off JSON, an array and a string. Each must be refused by Import and by
    // Same_As, and Import logs one line per text, four in all.
    const std::string bad[] = {"", "{\"m_player_save_slot\": [", "[]", "\"text\""};
    Log_Capture log;
    for (const std::string& text : bad) {
        EXPECT_FALSE(manager->Import(text.data(), text.size())) << text;
        EXPECT_FALSE(manager->Same_As(text.data(), text.size())) << text;
    }
    EXPECT_EQ(log.Count("Save_Manager::Import: The text is no save"), 4);
    EXPECT_EQ(manager->Get_Slot(0).m_game_status.game_statistics.stat_loot, 5);

    // Slot 0 takes the text's boss_1 level 1 and loot 44. Slot 0's earlier 5 is gone.
    ASSERT_TRUE(manager->Import(good.data(), good.size()));
    EXPECT_EQ(manager->Get_Slot(0).m_level, (Level_Id{Level_Sequence_Config_Id::boss_1, 1}));
    EXPECT_EQ(manager->Get_Slot(0).m_game_status.game_statistics.stat_loot, 44);
    EXPECT_EQ(manager->Get_Save_Data().m_global_settings.m_sfx_volume, 0.3f);
    EXPECT_EQ(manager->Get_Save_Data().m_version, 2106019619u);
}

// Same_As checks only time played, loot and spirit across the slots. Changing enemy kills keeps it
// true, and changing spirit by one makes it false.
TEST_F(Save_Manager_Test, SameAsComparesTimePlayedLootAndSpiritOfEverySlot) {
    auto manager = Read_Save();
    Game_Statistics& s = manager->Get_Slot(1).m_game_status.game_statistics;
    s.stat_time_played_seconds = 100;
    s.stat_loot = 200;
    s.stat_spirit = 300;
    s.stat_enemy_kills = 7;  // not compared
    // Export is taken after the four values are set, so the first comparison must match.
    std::string text = manager->Export();
    EXPECT_TRUE(manager->Same_As(text.data(), text.size()));
    s.stat_enemy_kills = 8;
    EXPECT_TRUE(manager->Same_As(text.data(), text.size()));
    s.stat_spirit = 301;
    EXPECT_FALSE(manager->Same_As(text.data(), text.size()));
    EXPECT_EQ(Parse_Json_Text(text)["m_version"].asUInt(), 2106019619u);  // Export: the file's form
}

// Adds a Tweak_DB to the save fixture. The engine types, config types and id tables are registered
// on the loader before the inline text is parsed. That text sets only the large-screen preset's
// stick radius to 0.4.
class Touch_Default_Test : public Save_Manager_Test {
protected:
    std::unique_ptr<Tweak_DB_Loader> loader = Create_Tweak_DB_Loader();
    std::unique_ptr<Tweak_DB> db;
    void SetUp() override {
        Save_Manager_Test::SetUp();
        Register_Engine_Data_Types(loader->Get_Type_Registry());
        Register_All_Config_Types(loader->Get_Type_Registry());
        Register_Config_Id_Tables(*loader);
        const std::string text = R"({"Touch_Control_Layout_Config": {"preset_large_screen": {
            "stick_move": {"analog_radius": 0.4}}}})";
        db = loader->Load(text.data(), text.size(), "touch.tweak.json");
    }
};

// With no database the preset stays unchosen. With one, the large-screen preset is chosen and its
// layout copied in, radius 0.4. Once the player has chosen NONE and edited the radius to 0.9, a
// further call changes neither, since the preset is no longer unchosen.
TEST_F(Touch_Default_Test, AnUnchosenLayoutBecomesTheLargeScreenPresetOnce) {
    auto manager = Read_Save();
    manager->Apply_Touch_Control_Default(nullptr);  // no configuration yet: stays unchosen
    Control_Settings& controls = manager->Get_Save_Data().m_global_settings.m_control_settings;
    EXPECT_EQ(controls.m_touch_control_preset_in_use, TOUCH_PRESET_NOT_CHOSEN);
    manager->Apply_Touch_Control_Default(db.get());
    EXPECT_EQ(controls.m_touch_control_preset_in_use, Touch_Control_Layout_Config_Id::preset_large_screen);
    EXPECT_EQ(controls.m_custom_touch_control_layout.stick_move.analog_radius, 0.4f);
    controls.m_custom_touch_control_layout.stick_move.analog_radius = 0.9f;  // the player's own edit
    controls.m_touch_control_preset_in_use = Touch_Control_Layout_Config_Id::NONE;
    manager->Apply_Touch_Control_Default(db.get());
    EXPECT_EQ(controls.m_touch_control_preset_in_use, Touch_Control_Layout_Config_Id::NONE);
    EXPECT_EQ(controls.m_custom_touch_control_layout.stick_move.analog_radius, 0.9f);
}

// Files as the game writes them read back whole and write back byte for byte.
TEST_F(Save_Manager_Test, StoredSavesReadBackUnchangedAndWriteTheSameText) {
    // Each stored file must load with no log line at all. Export must give back its exact text,
    // and a save must write the same bytes.
    for (const char* name : {"fresh.savegame.dat", "mid_game.savegame.dat", "complete.savegame.dat"}) {
        SCOPED_TRACE(name);
        const std::string text = Fixture(name);
        ASSERT_FALSE(text.empty());
        folder.Write(SAVE, text);
        Log_Capture log;
        auto manager = Read_Save();
        EXPECT_EQ(log.Lines().size(), 0u);
        EXPECT_EQ(manager->Export(), text);
        Save_And_Close(manager);
        EXPECT_EQ(Saved(), text);
    }
    // mid_game is read again to check single values inside it.
    folder.Write(SAVE, Fixture("mid_game.savegame.dat"));
    auto manager = Read_Save();
    const Player_Save_Slot& slot = manager->Get_Slot(0);
    EXPECT_EQ(slot.m_level, (Level_Id{Level_Sequence_Config_Id::meta, 5}));
    EXPECT_EQ(slot.m_game_status.game_statistics.stat_loot, 30000);
    // Only the sum of the two shop counters is checked.
    EXPECT_EQ(slot.m_game_status.game_statistics.shop_machine_gun + slot.m_game_status.game_statistics.shop_grenade, 2);
    EXPECT_EQ(Find_Sequence_Persistent_Status(slot.m_game_status, Level_Sequence_Config_Id::quest_easy_skeleton_5)
                  .completion_count,
              1);
    EXPECT_EQ(Find_Level_Persistent_Status(slot.m_game_status, {Level_Sequence_Config_Id::quest_easy_skeleton_4, 2})
                  .prisoner_saved,
              1u);
    EXPECT_EQ(manager->Get_Save_Data().m_global_settings.m_language_setting, 7);
    EXPECT_EQ(manager->Get_Slot(1).m_game_status.game_statistics.stat_time_played_seconds, 95);
}

// Values other tools or a hand edit can put into the file: each is answered with
// what the game accepts and logged once.
TEST_F(Save_Manager_Test, BadInputsBecomeDefaultsOrTheNearestAllowedValue) {
    // A fixture with out-of-range, non-finite, wrong-kind and unknown-name values. Each
    // expectation's trailing comment gives the value in the file.
    folder.Write(SAVE, Fixture("bad_inputs.savegame.dat"));
    Log_Capture log;
    auto manager = Read_Save();
    const Save_Data& data = manager->Get_Save_Data();
    const Global_Settings& g = data.m_global_settings;
    EXPECT_EQ(g.m_music_volume, 1.0f);        // 3.5
    EXPECT_EQ(g.m_sfx_volume, 0.8f);          // 1e300: no float holds it
    EXPECT_EQ(g.m_language_setting, 9);       // 42
    EXPECT_EQ(g.m_game_speed, 0.7f);          // 0.2
    EXPECT_EQ(g.m_damage_received, 1.0f);     // "lots": wrong kind
    EXPECT_EQ(g.m_camera_zoom, 1.0f);         // 1.3 is no zoom out
    EXPECT_EQ(g.m_direction_arrow_mode, 1);   // 7
    const Control_Settings& c = g.m_control_settings;
    EXPECT_TRUE(c.m_tap_for_quick_attack);    // [1]: wrong kind
    EXPECT_EQ(c.m_touch_control_preset_in_use, Touch_Control_Layout_Config_Id::NONE);  // unknown preset name
    EXPECT_EQ(c.m_key_settings.key_left, 511);       // 600
    EXPECT_EQ(c.m_key_settings.key_up, 0);           // -3
    EXPECT_EQ(c.m_controller_settings.button_rage, Controller_Button::btn_rb);  // "btn_zz"
    EXPECT_EQ(c.m_controller_settings.button_quick, Controller_Button::btn_a);  // 3: a number, not a name

    // The slot checks show an unknown level falls back to meta level 0. A quest entry naming an
    // unknown sequence is dropped, while the slot's other good data stays.
    const Player_Save_Slot& slot0 = manager->Get_Slot(0);
    EXPECT_EQ(slot0.m_level, (Level_Id{Level_Sequence_Config_Id::meta, 0}));  // "boss_99"
    ASSERT_EQ(slot0.m_game_status.quest_statuses.count, 2);  // the entry naming "quest_unknown" is dropped
    EXPECT_EQ(slot0.m_game_status.quest_statuses[0].sequence_id, Level_Sequence_Config_Id::boss_1);
    EXPECT_EQ(int(slot0.m_game_status.quest_statuses[1].sequence_id), LEVEL_SEQUENCE_COUNT);  // no sequence given
    EXPECT_EQ(slot0.m_game_status.game_statistics.stat_hero_walked, 0.0f);  // -1e300
    EXPECT_EQ(slot0.m_game_status.game_statistics.stat_loot, 0);           // "30000": a text
    ASSERT_EQ(slot0.m_game_status.level_statuses.count, 1);
    EXPECT_EQ(slot0.m_game_status.level_statuses[0].level_id.m_level_idx, 0);  // -4
    const Player_Save_Slot& slot1 = manager->Get_Slot(1);
    EXPECT_EQ(slot1.m_level.m_level_idx, 0);                       // "m_level": 5: no record
    EXPECT_EQ(slot1.m_game_status.quest_statuses.count, 0);        // "quest_statuses": "all": no list
    EXPECT_EQ(manager->Get_Slot(2).m_game_status.live_archer, 4);  // the good part of a bad file is kept

    // Each listed fragment must appear exactly once: one line per bad value.
    for (const char* field : {"'m_global_settings.m_music_volume' = 3.5 is outside its range; 1 used",
                              "'m_global_settings.m_sfx_volume' is not a finite number; 0.8 used",
                              "'m_global_settings.m_language_setting' = 42 is outside its range; 9 used",
                              "'m_global_settings.m_control_settings.m_key_settings.key_left' = 600",
                              "m_player_save_slot[0].m_game_status.level_statuses[0].level_id.m_level_idx' = -4",
                              "slot 0 continues from a level of no known sequence",
                              "slot 0 has a sequence status of no known sequence"})
        EXPECT_EQ(log.Count(field), 1) << field;
    // At least six field lines come from the field reader; other bad values may add more.
    EXPECT_GE(log.Count("Read_Fields_Json: "), 6);

    // What is written back is what the game now holds.
    Save_And_Close(manager);
    // A fresh manager reads the file just written, so the replaced values, volume 1.0 and two
    // quest statuses, are what was stored.
    auto again = Read_Save();
    EXPECT_EQ(again->Get_Save_Data().m_global_settings.m_music_volume, 1.0f);
    EXPECT_EQ(again->Get_Slot(0).m_game_status.quest_statuses.count, 2);
}

}  // namespace
