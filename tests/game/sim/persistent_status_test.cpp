// A save slot's progress record: its starting values, its list operations, and its
// form in the save file through the reflected JSON reader and writer.
#include "game/sim/persistent_status.h"

#include "engine/core/hash.h"
#include "engine/reflection/engine_data_types.h"
#include "engine/reflection/reflected_json.h"
#include "game/schema/config_id_tables.h"
#include "game/schema/config_ids.h"
#include "game/schema/config_registration.h"
#include "game/schema/tweak_db.h"
#include "support/json_text.h"
#include "support/log_capture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <set>
#include <string>

namespace {

// The record is built on the heap and then run through Init. The tests check Init's starting
// values, which are not the same as a default-constructed record.
std::unique_ptr<Game_Results_Persistent_Status> New_Status() {
    auto status = std::make_unique<Game_Results_Persistent_Status>();
    Game_Results_Persistent_Status::Init(*status);
    return status;
}

// A registry like the save file's: configuration enumerations first, then the records.
struct Status_Registry {
    // The registry is filled in three steps: engine types, then configuration types, then the
    // status types. Each later group refers to types from the groups before it.
    Type_Registry registry;
    const Type_Descriptor* statistics = nullptr;
    const Type_Descriptor* results = nullptr;
    Status_Registry() {
        Register_Engine_Data_Types(registry);
        Register_All_Config_Types(registry);
        Register_Persistent_Status_Types(registry);
        // Both descriptors are looked up by the Djb2 hash of the type name. If a name was never
        // registered, its pointer stays null, so the reflection test asserts that the statistics
        // pointer is not null before it uses it.
        statistics = registry.Find_Type(Djb2_Hash("Game_Statistics"));
        results = registry.Find_Type(Djb2_Hash("Game_Results_Persistent_Status"));
    }
};

// This function-local static is built once, on the first call, and then shared by every test.
// Building the registry for each test would be wasted work.
const Status_Registry& Registry() {
    static const Status_Registry registry;
    return registry;
}

std::string Write(const Game_Results_Persistent_Status& status) {
    return Serialize_Instance_Json(Registry().results, &status);
}

// Reading begins from a freshly initialised record, so every field that the text leaves out keeps
// its Init value. Lists that the text does not mention stay empty.
std::unique_ptr<Game_Results_Persistent_Status> Read(const std::string& text) {
    auto status = New_Status();
    Deserialize_Instance_Json(text.data(), text.size(), Registry().results, status.get(), true);
    return status;
}

// The record is dirtied first, with a statistic, a list entry and a live count, before Init runs
// again. This shows that Init resets whatever the record already holds and does not just fill in
// fresh memory.
TEST(Game_Statistics, StartingValuesAreZeroExceptTheNotCarriedOverOnes) {
    auto status = New_Status();
    status->game_statistics.stat_loot = 5;
    status->quest_statuses.Push(Level_Sequence_Persistent_Status());
    status->live_knight = 4;
    Game_Results_Persistent_Status::Init(*status);
    const Game_Statistics& s = status->game_statistics;
    EXPECT_EQ(s.hero_health_pct, -1.0f);
    EXPECT_EQ(s.hero_max_health, -1.0f);
    EXPECT_EQ(s.hero_secondary_weapon_type, -1);
    EXPECT_EQ(s.hero_secondary_weapon_bullets, -1);
    EXPECT_EQ(s.hero_locked_chain_counter, -1);
    EXPECT_EQ(s.weapon_drop_previous, -1);
    EXPECT_EQ(s.hero_primary_weapon_type, 0);
    EXPECT_EQ(s.stat_loot, 0);
    EXPECT_FALSE(s.dialogue_group_boss_director_death_shown);
    EXPECT_EQ(status->quest_statuses.count, 0);
    EXPECT_EQ(status->level_statuses.count, 0);
    EXPECT_EQ(status->live_peasant, -1);
    EXPECT_EQ(status->live_knight, -1);
    EXPECT_EQ(status->live_archer, -1);
    EXPECT_EQ(status->live_rogue, -1);
}

TEST(Game_Statistics, ReflectsEveryFieldInOrderWithItsStartingValueAsDefault) {
    const Type_Descriptor* type = Registry().statistics;
    ASSERT_NE(type, nullptr);
    // The field count must equal GAME_STATISTICS_FIELD_COUNT. If a field is added without updating
    // that constant, this assert fails.
    ASSERT_EQ(type->Count_Fields(), GAME_STATISTICS_FIELD_COUNT);
    const Game_Statistics fresh;
    std::set<std::string> names;
    int32_t previous_offset = -1;
    for (const Field_Descriptor& f : type->fields) {
        EXPECT_TRUE(names.insert(f.name.C_Str()).second) << f.name.C_Str();
        EXPECT_GT(f.offset, previous_offset) << f.name.C_Str();  // declaration order is memory order
        previous_offset = f.offset;
        // This is an ASSERT and not an EXPECT because the next check dereferences the default
        // value. A field without a default would crash that check instead of failing the test.
        ASSERT_TRUE(f.options.default_value) << f.name.C_Str();
        EXPECT_TRUE(f.options.default_value->Equals(reinterpret_cast<const char*>(&fresh) + f.offset))
            << f.name.C_Str();
    }
    // The runs that other code reaches by position.
    struct Anchor {
        int index;
        const char* name;
    };
    // Each pair fixes the position of a field in the reflected list. For example, indices 63 to 91
    // hold the 29 shop fields and indices 92 to 96 hold the five memories, so inserting a field
    // inside one of these runs breaks the check.
    const Anchor anchors[] = {
        {0, "hero_health_pct"},
        {54, "weaponsmith_reward_spirit_blast"},
        {62, "weaponsmith_reward_sheepinator"},
        {63, "shop_healing"},
        {91, "shop_looto_boxo"},
        {92, "memory_1"},
        {96, "memory_5"},
        {97, "dialogue_group_shop_looto_boxo_open_shown"},
        {138, "dialogue_group_shady_bird_default_1_shown"},
        {184, "dialogue_group_boss_director_death_shown"},
    };
    for (const Anchor& anchor : anchors) EXPECT_STREQ(type->fields[size_t(anchor.index)].name.C_Str(), anchor.name);
    const Game_Statistics s;
    // The shop fields are reached as an array starting at Shop_Purchases() and indexed by
    // Shop_Config_Id. This only works if the fields are declared in the same order as the
    // enumeration.
    EXPECT_EQ(s.Shop_Purchases() + int(Shop_Config_Id::shop_looto_boxo), &s.shop_looto_boxo);
    EXPECT_EQ(s.Dialogue_Shown_Flags() + (DIALOGUE_GROUP_COUNT - 1), &s.dialogue_group_boss_director_death_shown);
}

TEST(Game_Statistics, AddSpiritStopsAtTheMaximumAndNeverTakesAway) {
    struct Case {
        // In each case, the expected value added is the smaller of the amount and the room left
        // below the maximum, where negative room counts as zero.
        int32_t current, maximum, amount, expected_current, expected_stat;
    };
    // For example, in the first case the current value is 90 with a maximum of 100, so there are
    // 10 of room. Only 10 of the 50 is added, which leaves current_spirit at 100 and stat_spirit
    // at 10.
    const Case cases[] = {
        {90, 100, 50, 100, 10},   // only the room left is added, to both
        {0, 100, 30, 30, 30},     // plenty of room
        {100, 100, 5, 100, 0},    // full
        {120, 100, 50, 120, 0},   // already above the maximum: nothing is taken away
    };
    for (const Case& c : cases) {
        Game_Statistics s;
        s.current_spirit = c.current;
        s.hero_max_spirit = c.maximum;
        Game_Statistics::Add_Spirit(s, c.amount);
        EXPECT_EQ(s.current_spirit, c.expected_current) << c.current << " + " << c.amount;
        EXPECT_EQ(s.stat_spirit, c.expected_stat) << c.current << " + " << c.amount;
    }
}

TEST(Persistent_Status_Lists, LookupsOfUnknownKeysReadZerosAndAddNothing) {
    auto status = New_Status();
    // The lookup returns a copy, not a reference. For an unknown key, the copy is zeroed but still
    // carries the requested key, which is what the next line checks.
    const Level_Persistent_Status level = Find_Level_Persistent_Status(*status, {Level_Sequence_Config_Id::boss_1, 2});
    EXPECT_EQ(level.level_id, (Level_Id{Level_Sequence_Config_Id::boss_1, 2}));
    EXPECT_EQ(level.visit_count, 0);
    EXPECT_EQ(level.prisoner_saved, 0u);
    const Level_Sequence_Persistent_Status quest =
        Find_Sequence_Persistent_Status(*status, Level_Sequence_Config_Id::quest_world_2_1);
    EXPECT_EQ(quest.sequence_id, Level_Sequence_Config_Id::quest_world_2_1);
    EXPECT_EQ(quest.completion_count, 0);
    EXPECT_FALSE(quest.reward_given);
    EXPECT_EQ(status->level_statuses.count, 0);
    EXPECT_EQ(status->quest_statuses.count, 0);
}

TEST(Persistent_Status_Lists, FindOrAddAppendsOnceInOrderOfFirstUse) {
    auto status = New_Status();
    // Find_Or_Add returns a reference to the stored entry, so the assignment through it changes
    // the list itself.
    Find_Or_Add_Level_Status(*status, {Level_Sequence_Config_Id::meta, 3}).visit_count = 2;
    Find_Or_Add_Level_Status(*status, {Level_Sequence_Config_Id::meta, 1}).prisoner_saved = 1;
    // The key (meta, 3) is already held, so this call finds entry 0 again. Its visit_count goes
    // from 2 to 3 and no third entry is added.
    Find_Or_Add_Level_Status(*status, {Level_Sequence_Config_Id::meta, 3}).visit_count += 1;
    Find_Or_Add_Sequence_Status(*status, Level_Sequence_Config_Id::boss_2).completion_count = 1;
    Find_Or_Add_Sequence_Status(*status, Level_Sequence_Config_Id::boss_2).reward_given = true;
    ASSERT_EQ(status->level_statuses.count, 2);
    EXPECT_EQ(status->level_statuses[0].level_id.m_level_idx, 3);
    EXPECT_EQ(status->level_statuses[0].visit_count, 3);
    EXPECT_EQ(status->level_statuses[1].prisoner_saved, 1u);
    ASSERT_EQ(status->quest_statuses.count, 1);
    EXPECT_EQ(Find_Sequence_Persistent_Status(*status, Level_Sequence_Config_Id::boss_2).completion_count, 1);
    EXPECT_TRUE(Find_Sequence_Persistent_Status(*status, Level_Sequence_Config_Id::boss_2).reward_given);
}

// A save made with another configuration can fill a list; the next key must not
// be written past it, and what the caller writes into the answer goes nowhere.
TEST(Persistent_Status_Lists, AFullListTakesNothingMoreAndHandsOutAScratchEntry) {
    auto status = New_Status();
    // These calls fill every level slot with debug keys 0 to 511, giving each entry's index the
    // same value as its key.
    for (int i = 0; i < LEVEL_STATUS_CAPACITY; ++i) Find_Or_Add_Level_Status(*status, {Level_Sequence_Config_Id::debug, i});
    for (int i = 0; i < QUEST_STATUS_CAPACITY; ++i)
        status->quest_statuses.Push({Level_Sequence_Config_Id(100 + i), i, false});  // another configuration's ids

    Log_Capture log;
    // With the list full, the call logs and returns a scratch entry that is not in the list. The
    // 99 written on the next line never reaches the record.
    Level_Persistent_Status& level = Find_Or_Add_Level_Status(*status, {Level_Sequence_Config_Id::boss_3, 0});
    level.visit_count = 99;
    Level_Persistent_Status& again = Find_Or_Add_Level_Status(*status, {Level_Sequence_Config_Id::boss_3, 0});
    EXPECT_EQ(again.visit_count, 0);  // a fresh scratch entry each time
    Find_Or_Add_Sequence_Status(*status, Level_Sequence_Config_Id::meta).completion_count = 7;

    EXPECT_EQ(status->level_statuses.count, LEVEL_STATUS_CAPACITY);
    EXPECT_EQ(status->quest_statuses.count, QUEST_STATUS_CAPACITY);
    // The boss_3 key was never stored, so the lookup returns a zeroed copy. The 99 written earlier
    // was lost.
    EXPECT_EQ(Find_Level_Persistent_Status(*status, {Level_Sequence_Config_Id::boss_3, 0}).visit_count, 0);
    EXPECT_EQ(status->level_statuses[LEVEL_STATUS_CAPACITY - 1].level_id.m_level_idx, LEVEL_STATUS_CAPACITY - 1);
    EXPECT_EQ(status->quest_statuses[QUEST_STATUS_CAPACITY - 1].completion_count, QUEST_STATUS_CAPACITY - 1);
    // The log line appears twice because each of the two calls on the full level list logs once.
    // The log is not limited to the first overflow.
    EXPECT_EQ(log.Count("Find_Or_Add_Level_Status: all 512 level statuses are taken"), 2);
    EXPECT_EQ(log.Count("Find_Or_Add_Sequence_Status: all 128 sequence statuses are taken"), 1);
    // Keys already held are still found.
    EXPECT_EQ(&Find_Or_Add_Level_Status(*status, {Level_Sequence_Config_Id::debug, 7}), &status->level_statuses[7]);
}

TEST(Persistent_Status_Lists, AssignCopiesTheLiveRecordAndNothingElse) {
    auto source = New_Status();
    source->game_statistics.stat_loot = 30000;
    source->live_rogue = 3;
    Find_Or_Add_Sequence_Status(*source, Level_Sequence_Config_Id::boss_1).completion_count = 2;
    Find_Or_Add_Level_Status(*source, {Level_Sequence_Config_Id::meta, 4}).visit_count = 5;
    auto target = New_Status();
    Find_Or_Add_Level_Status(*target, {Level_Sequence_Config_Id::meta, 9});
    Find_Or_Add_Level_Status(*target, {Level_Sequence_Config_Id::meta, 8});
    // Assign copies the statistics, the counted part of each list and the live counts. The
    // target's two earlier level entries are replaced by the source's single entry.
    Game_Results_Persistent_Status::Assign(*target, *source);
    EXPECT_EQ(target->game_statistics, source->game_statistics);
    ASSERT_EQ(target->level_statuses.count, 1);
    EXPECT_EQ(target->level_statuses[0].visit_count, 5);
    EXPECT_EQ(target->level_statuses[1].level_id.m_level_idx, 8);  // past the count: untouched
    ASSERT_EQ(target->quest_statuses.count, 1);
    EXPECT_EQ(target->live_rogue, 3);
    // The target's live_peasant is -1 because Assign copied the source's Init value, -1, not
    // because the target kept its own.
    EXPECT_EQ(target->live_peasant, -1);
    Game_Results_Persistent_Status::Clear_Lists(*target);
    EXPECT_EQ(target->level_statuses.count + target->quest_statuses.count, 0);
    EXPECT_EQ(target->game_statistics.stat_loot, 30000);
}

class Prune_Test : public ::testing::Test {
protected:
    std::unique_ptr<Tweak_DB_Loader> loader = Create_Tweak_DB_Loader();
    std::unique_ptr<Tweak_DB> db;
    void SetUp() override {
        Register_Engine_Data_Types(loader->Get_Type_Registry());
        Register_All_Config_Types(loader->Get_Type_Registry());
        // The configuration ID tables are registered before the load. Pruning checks sequences and
        // level indices against the loaded database.
        Register_Config_Id_Tables(*loader);
        // quest_easy_skeleton_3 has ten levels, boss_1 two, every other sequence none.
        const std::string text = R"({"Level_Sequence_Config": {
            "quest_easy_skeleton_3": {"levels": [{}, {}, {}, {}, {}, {}, {}, {}, {}, {}]},
            "boss_1": {"levels": [{}, {}]}}})";
        db = loader->Load(text.data(), text.size(), "prune.tweak.json");
    }
};

// A level entry is dropped when its sequence is NONE, out of range or its index falls outside that
// sequence's levels. A quest entry is dropped only when its sequence is NONE or out of range. The
// debug sequence is kept even though it has no levels.
TEST_F(Prune_Test, DropsWhatTheConfigurationNoLongerHoldsAndFillsHolesFromTheEnd) {
    using S = Level_Sequence_Config_Id;
    auto status = New_Status();
    const Level_Id levels[] = {
        {S::quest_easy_skeleton_3, 12},  // the sequence has only ten levels now
        {S::quest_easy_skeleton_3, 4},   // kept
        {S::boss_1, -1},                 // negative index
        {S::boss_1, 1},                  // kept
        {S(LEVEL_SEQUENCE_COUNT), 0},    // no such sequence
        {S::NONE, 0},
        {S::quest_easy_skeleton_3, 9},   // kept; moves into the first hole
    };
    // Each visit_count is set to the level index plus 100. This tags every entry, so 109 later
    // shows which entry was moved.
    for (const Level_Id& id : levels) Find_Or_Add_Level_Status(*status, id).visit_count = id.m_level_idx + 100;
    status->quest_statuses.Push({S::boss_1, 1, true});
    status->quest_statuses.Push({S(LEVEL_SEQUENCE_COUNT), 0, false});
    status->quest_statuses.Push({S::NONE, 3, false});
    status->quest_statuses.Push({S::debug, 2, false});

    // Each dropped entry is overwritten by the list's last entry, and the count goes down by one.
    // Starting from [q12, q4, b-1, b1, COUNT, NONE, q9], q9 fills slot 0. Slot 2 then takes NONE,
    // COUNT and b1 in turn, leaving [q9, q4, b1]. The quest list [boss_1, COUNT, NONE, debug] ends
    // as [boss_1, debug].
    Prune_Persistent_Status(*status, *db);

    ASSERT_EQ(status->level_statuses.count, 3);
    EXPECT_EQ(status->level_statuses[0].level_id, (Level_Id{S::quest_easy_skeleton_3, 9}));
    EXPECT_EQ(status->level_statuses[0].visit_count, 109);
    EXPECT_EQ(status->level_statuses[1].level_id, (Level_Id{S::quest_easy_skeleton_3, 4}));
    EXPECT_EQ(status->level_statuses[2].level_id, (Level_Id{S::boss_1, 1}));
    ASSERT_EQ(status->quest_statuses.count, 2);
    EXPECT_EQ(status->quest_statuses[0].sequence_id, S::boss_1);
    EXPECT_EQ(status->quest_statuses[1].sequence_id, S::debug);
}

TEST(Persistent_Status_Json, ANewRecordWritesOnlyItsLiveCounts) {
    // A new record writes only its four live counts, even though they hold -1. Statistics equal to
    // their defaults and empty lists are left out of the text.
    const Json::Value root = Parse_Json_Text(Write(*New_Status()));
    // The expected names are in alphabetical order because jsoncpp's getMemberNames returns them
    // sorted. This checks which names are written, not the order they are written in.
    EXPECT_EQ(root.getMemberNames(), (std::vector<std::string>{"live_archer", "live_knight", "live_peasant",
                                                               "live_rogue"}));
    EXPECT_EQ(root["live_rogue"].asInt(), -1);
}

TEST(Persistent_Status_Json, ChangedStatisticsAndListsAreWrittenInOrderAndReadBackEqual) {
    auto status = New_Status();
    status->game_statistics.stat_loot = 120;
    status->game_statistics.hero_health_pct = 0.5f;
    status->game_statistics.dialogue_group_taxman_intro_shown = true;
    // The loop adds meta levels 4, 3, 2, 1 and 0 with visit counts 0 to 4. So the first written
    // element has level index 4, and the list is written in its stored order, not sorted by key.
    for (int i = 0; i < 5; ++i) Find_Or_Add_Level_Status(*status, {Level_Sequence_Config_Id::meta, 4 - i}).visit_count = i;
    Find_Or_Add_Sequence_Status(*status, Level_Sequence_Config_Id::boss_sheep) = {Level_Sequence_Config_Id::boss_sheep, 1, true};
    status->live_knight = 6;

    const std::string text = Write(*status);
    const Json::Value root = Parse_Json_Text(text);
    // Only the three statistics changed from their defaults are written.
    EXPECT_EQ(root["game_statistics"].getMemberNames(),
              (std::vector<std::string>{"dialogue_group_taxman_intro_shown", "hero_health_pct", "stat_loot"}));
    ASSERT_EQ(root["level_statuses"].size(), 5u);
    EXPECT_EQ(root["level_statuses"][0]["level_id"]["m_level_idx"].asInt(), 4);
    // Enumeration values are written as their enumerator names, not as numbers.
    EXPECT_EQ(root["level_statuses"][0]["level_id"]["m_sequence_id"].asString(), "meta");
    EXPECT_EQ(root["quest_statuses"][0]["sequence_id"].asString(), "boss_sheep");
    // List elements write their prisoner_saved field even when it is zero, and write it as an
    // unsigned number.
    EXPECT_TRUE(root["level_statuses"][4]["prisoner_saved"].isUInt());

    auto back = Read(text);
    // Reading the written text back into a fresh record must reproduce the statistics exactly.
    // This includes the float 0.5 and the flag.
    EXPECT_EQ(back->game_statistics, status->game_statistics);
    ASSERT_EQ(back->level_statuses.count, 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(back->level_statuses[i].level_id, status->level_statuses[i].level_id);
        EXPECT_EQ(back->level_statuses[i].visit_count, i);
    }
    EXPECT_TRUE(back->quest_statuses[0].reward_given);
    EXPECT_EQ(back->live_knight, 6);
}

TEST(Persistent_Status_Json, AMissingStatisticReadsAsItsDefaultWhateverTheRecordHeld) {
    auto status = New_Status();
    status->game_statistics.stat_loot = 500;
    status->game_statistics.stat_spirit = 8;
    Deserialize_Instance_Json(R"({"game_statistics": {"stat_spirit": 3}})", 40, Registry().results, status.get(),
                              true);
    // The record held a stat_loot of 500, but stat_loot is missing from the text, so after reading
    // it is 0. The statistics object is reset to its defaults before the fields that are present
    // are read.
    EXPECT_EQ(status->game_statistics.stat_loot, 0);
    EXPECT_EQ(status->game_statistics.stat_spirit, 3);
}

// A sequence status written with no known sequence reads back as it was made,
// never as an index past the sequences.
TEST(Persistent_Status_Json, ASequenceStatusWithoutSequenceKeepsTheUnnamedValueBothWays) {
    auto read = Read(R"({"quest_statuses": [{"completion_count": 2}, {"sequence_id": "boss_6"}]})");
    ASSERT_EQ(read->quest_statuses.count, 2);
    // An element with no sequence_id reads as LEVEL_SEQUENCE_COUNT, the value just past the known
    // sequences.
    EXPECT_EQ(int(read->quest_statuses[0].sequence_id), LEVEL_SEQUENCE_COUNT);
    EXPECT_EQ(read->quest_statuses[0].completion_count, 2);

    Log_Capture log;
    const Json::Value root = Parse_Json_Text(Write(*read));
    // On writing, that value produces no sequence_id key and nothing is logged from
    // Write_Fields_Json. So the text reads back to the same value.
    EXPECT_FALSE(root["quest_statuses"][0].isMember("sequence_id"));
    EXPECT_EQ(root["quest_statuses"][1]["sequence_id"].asString(), "boss_6");
    EXPECT_EQ(log.Count("Write_Fields_Json"), 0);
}

TEST(Persistent_Status_Json, ListsLongerThanTheirCapacityAreCutAndLogged) {
    std::string text = R"({"quest_statuses": [)";
    // This writes 128 + 3 = 131 quest elements and 513 level elements, which is 1 more than the
    // 512 level slots.
    for (int i = 0; i < QUEST_STATUS_CAPACITY + 3; ++i) text += std::string(i ? "," : "") + R"({"completion_count": 1})";
    text += R"(], "level_statuses": [)";
    for (int i = 0; i < LEVEL_STATUS_CAPACITY + 1; ++i) text += std::string(i ? "," : "") + R"({"visit_count": 1})";
    text += "]}";
    Log_Capture log;
    auto status = Read(text);
    // Reading stops at each list's capacity and logs one line per list, naming the given length.
    EXPECT_EQ(status->quest_statuses.count, QUEST_STATUS_CAPACITY);
    EXPECT_EQ(status->level_statuses.count, LEVEL_STATUS_CAPACITY);
    EXPECT_EQ(log.Count("'quest_statuses' holds at most 128 elements; 131 given"), 1);
    EXPECT_EQ(log.Count("'level_statuses' holds at most 512 elements; 513 given"), 1);
}

}  // namespace
