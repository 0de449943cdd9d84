/*
 * Describes the persistent game results and their nested records as row tables for a type
 * registry, so each field is stored under its name. It also supplies the helpers that read and
 * update these records. Find_* lookups return copies, filled with defaults when an entry is
 * absent. Find_Or_Add_* returns a live entry and appends to a fixed-capacity list when needed.
 * Prune_Persistent_Status drops entries the tweak database no longer knows, and
 * Register_Persistent_Status_Types installs all five types plus the results record's copy and
 * destroy hooks.
 */
#include "game/sim/persistent_status.h"

#include "engine/core/log.h"
#include "game/schema/config_types_field_rows.h"
#include "game/schema/config_types_levels.h"
#include "game/schema/tweak_db.h"

#include <cstddef>
#include <cstring>

namespace {

// Maps a statistic's C++ type to the type name its row uses. The primary template has no
// definition, so a statistic of any other type fails to build.
template <typename T>
constexpr const char* Save_Type_Name();
template <>
constexpr const char* Save_Type_Name<int32_t>() {
    return "int";
}
template <>
constexpr const char* Save_Type_Name<float>() {
    return "float";
}
template <>
constexpr const char* Save_Type_Name<bool>() {
    return "bool";
}

// Level indexes are small; the bound keeps a hand-edited file from naming nonsense.
constexpr int32_t LEVEL_INDEX_MAX = 65535;

// The row for m_level_idx carries a range of 0 to LEVEL_INDEX_MAX.
const Config_Row LEVEL_ID_ROWS[] = {
    {"m_sequence_id", offsetof(Level_Id, m_sequence_id), "Level_Sequence_Config_Id"},
    {"m_level_idx", offsetof(Level_Id, m_level_idx), "int", nullptr, nullptr, Row_Range_Int(0, LEVEL_INDEX_MAX)},
};

// Each statistics list macro expands to one row per statistic, named after its member and given
// its type's default. One bool row per dialogue group follows, named dialogue_group_<group>_shown.
const Config_Row GAME_STATISTICS_ROWS[] = {
#define HM_STAT_ROW(type, name, value) \
    {#name, offsetof(Game_Statistics, name), Save_Type_Name<type>(), Row_Default<type>},
    HM_GAME_STATISTICS_HERO(HM_STAT_ROW)
    HM_GAME_STATISTICS_LIFETIME(HM_STAT_ROW)
    HM_GAME_STATISTICS_WEAPONSMITH(HM_STAT_ROW)
    HM_GAME_STATISTICS_SHOP(HM_STAT_ROW)
    HM_GAME_STATISTICS_MEMORY(HM_STAT_ROW)
#undef HM_STAT_ROW
#define HM_DIALOGUE_FLAG_ROW(group)                                                                  \
    {"dialogue_group_" #group "_shown", offsetof(Game_Statistics, dialogue_group_##group##_shown), "bool", \
     Row_Default<bool>},
    HM_DIALOGUE_GROUP_LIST(HM_DIALOGUE_FLAG_ROW)
#undef HM_DIALOGUE_FLAG_ROW
};
// The table must have exactly GAME_STATISTICS_FIELD_COUNT rows, so the row lists and that count
// cannot drift apart unnoticed.
static_assert(sizeof(GAME_STATISTICS_ROWS) / sizeof(GAME_STATISTICS_ROWS[0]) == GAME_STATISTICS_FIELD_COUNT);

// A sequence id of 43 names no sequence: written, it would read back as NONE; left
// out, it reads back as the 43 a new entry holds.
const Config_Row LEVEL_SEQUENCE_STATUS_ROWS[] = {
    {"sequence_id", offsetof(Level_Sequence_Persistent_Status, sequence_id), "Level_Sequence_Config_Id", nullptr,
     nullptr, {}, FIELD_FLAG_OMIT_UNNAMED},
    {"completion_count", offsetof(Level_Sequence_Persistent_Status, completion_count), "int"},
    {"reward_given", offsetof(Level_Sequence_Persistent_Status, reward_given), "bool"},
};

const Config_Row LEVEL_STATUS_ROWS[] = {
    {"level_id", offsetof(Level_Persistent_Status, level_id), "Level_Id"},
    {"visit_count", offsetof(Level_Persistent_Status, visit_count), "int"},
    {"prisoner_saved", offsetof(Level_Persistent_Status, prisoner_saved), "uint"},
};

// Both lists go through Fixed_Array_Adaptor with the same capacities as the members they describe.
const Config_Row RESULTS_ROWS[] = {
    {"game_statistics", offsetof(Game_Results_Persistent_Status, game_statistics), "Game_Statistics"},
    {"quest_statuses", offsetof(Game_Results_Persistent_Status, quest_statuses), "Level_Sequence_Persistent_Status",
     nullptr, Row_Adaptor<Fixed_Array_Adaptor<Level_Sequence_Persistent_Status, QUEST_STATUS_CAPACITY>>},
    {"level_statuses", offsetof(Game_Results_Persistent_Status, level_statuses), "Level_Persistent_Status", nullptr,
     Row_Adaptor<Fixed_Array_Adaptor<Level_Persistent_Status, LEVEL_STATUS_CAPACITY>>},
    {"live_peasant", offsetof(Game_Results_Persistent_Status, live_peasant), "int"},
    {"live_knight", offsetof(Game_Results_Persistent_Status, live_knight), "int"},
    {"live_archer", offsetof(Game_Results_Persistent_Status, live_archer), "int"},
    {"live_rogue", offsetof(Game_Results_Persistent_Status, live_rogue), "int"},
};

// Whole records are copied by their live elements only, so a copy of a slot with
// short lists costs little and never reads past the counts.
void Copy_Results(const void* source, void* destination) {
    Game_Results_Persistent_Status::Assign(*static_cast<Game_Results_Persistent_Status*>(destination),
                                           *static_cast<const Game_Results_Persistent_Status*>(source));
}

// Destroying a record only empties its two lists.
void Destroy_Results(void* record) {
    Game_Results_Persistent_Status::Clear_Lists(*static_cast<Game_Results_Persistent_Status*>(record));
}

// A sequence without a config has no levels, so Prune_Persistent_Status drops every level status
// under it.
int32_t Level_Count(const Tweak_DB& tweak_db, Level_Sequence_Config_Id sequence) {
    const Level_Sequence_Config* config = tweak_db.Get_Level_Sequence_Config(sequence);
    return config ? int32_t(config->levels.size()) : 0;
}

}  // namespace

// Each listed statistic is compared with its own ==. The dialogue flags are compared as
// DIALOGUE_GROUP_COUNT raw bytes.
bool operator==(const Game_Statistics& a, const Game_Statistics& b) {
#define HM_STAT_EQUAL(type, name, value) \
    if (!(a.name == b.name)) return false;
    HM_GAME_STATISTICS_HERO(HM_STAT_EQUAL)
    HM_GAME_STATISTICS_LIFETIME(HM_STAT_EQUAL)
    HM_GAME_STATISTICS_WEAPONSMITH(HM_STAT_EQUAL)
    HM_GAME_STATISTICS_SHOP(HM_STAT_EQUAL)
    HM_GAME_STATISTICS_MEMORY(HM_STAT_EQUAL)
#undef HM_STAT_EQUAL
    return memcmp(a.Dialogue_Shown_Flags(), b.Dialogue_Shown_Flags(), DIALOGUE_GROUP_COUNT) == 0;
}

void Game_Statistics::Add_Spirit(Game_Statistics& statistics, int32_t amount) {
    // Computed in 64 bits so that subtracting a negative current value from a large maximum cannot
    // overflow. Example: maximum 100, current 90, amount 25 gives room 10, so 10 is added to both
    // current_spirit and stat_spirit.
    const int64_t room = int64_t(statistics.hero_max_spirit) - int64_t(statistics.current_spirit);
    if (room <= 0) return;  // at or above the maximum: nothing is added, nothing taken
    const int32_t added = int32_t(int64_t(amount) < room ? int64_t(amount) : room);
    statistics.current_spirit += added;
    statistics.stat_spirit += added;
}

// Resets statistics and both lists, and starts each of the four live counts at -1.
void Game_Results_Persistent_Status::Init(Game_Results_Persistent_Status& status) {
    status.game_statistics = Game_Statistics();
    Clear_Lists(status);
    status.live_peasant = -1;
    status.live_knight = -1;
    status.live_archer = -1;
    status.live_rogue = -1;
}

void Game_Results_Persistent_Status::Clear_Lists(Game_Results_Persistent_Status& status) {
    status.quest_statuses.Clear();
    status.level_statuses.Clear();
}

void Game_Results_Persistent_Status::Assign(Game_Results_Persistent_Status& status,
                                            const Game_Results_Persistent_Status& source) {
    // Assigning a record to itself returns at once.
    if (&status == &source) return;
    status.game_statistics = source.game_statistics;
    status.quest_statuses = source.quest_statuses;
    status.level_statuses = source.level_statuses;
    status.live_peasant = source.live_peasant;
    status.live_knight = source.live_knight;
    status.live_archer = source.live_archer;
    status.live_rogue = source.live_rogue;
}

Level_Sequence_Persistent_Status Find_Sequence_Persistent_Status(const Game_Results_Persistent_Status& status,
                                                                 Level_Sequence_Config_Id sequence) {
    // Returns a copy, so changing it leaves the record alone. An absent sequence yields a new
    // entry's defaults with only the id set, and nothing is added to the list.
    for (const Level_Sequence_Persistent_Status& entry : status.quest_statuses)
        if (entry.sequence_id == sequence) return entry;
    Level_Sequence_Persistent_Status absent;
    absent.sequence_id = sequence;
    return absent;
}

Level_Persistent_Status Find_Level_Persistent_Status(const Game_Results_Persistent_Status& status,
                                                     const Level_Id& level) {
    // Matches on the whole Level_Id, sequence and index alike.
    for (const Level_Persistent_Status& entry : status.level_statuses)
        if (entry.level_id == level) return entry;
    Level_Persistent_Status absent;
    absent.level_id = level;
    return absent;
}

Level_Sequence_Persistent_Status& Find_Or_Add_Sequence_Status(Game_Results_Persistent_Status& status,
                                                              Level_Sequence_Config_Id sequence) {
    for (Level_Sequence_Persistent_Status& entry : status.quest_statuses)
        if (entry.sequence_id == sequence) return entry;
    // A full list makes Push return null.
    Level_Sequence_Persistent_Status* added = status.quest_statuses.Push();
    if (!added) {
        Log_Message("Find_Or_Add_Sequence_Status: all %d sequence statuses are taken; sequence %d is not recorded.",
                    int(QUEST_STATUS_CAPACITY), int(sequence));
        // Each thread has its own, so a refused entry never leaks between callers.
        thread_local Level_Sequence_Persistent_Status scratch;
        added = &scratch;
    }
    *added = Level_Sequence_Persistent_Status();
    // The entry, new or scratch, was reset to defaults just above. Writes to a refused sequence go
    // to the scratch, never reach the saved list, and are wiped at the thread's next refused call.
    added->sequence_id = sequence;
    return *added;
}

Level_Persistent_Status& Find_Or_Add_Level_Status(Game_Results_Persistent_Status& status, const Level_Id& level) {
    for (Level_Persistent_Status& entry : status.level_statuses)
        if (entry.level_id == level) return entry;
    Level_Persistent_Status* added = status.level_statuses.Push();
    if (!added) {
        Log_Message("Find_Or_Add_Level_Status: all %d level statuses are taken; level %d/%d is not recorded.",
                    int(LEVEL_STATUS_CAPACITY), int(level.m_sequence_id), level.m_level_idx);
        thread_local Level_Persistent_Status scratch;
        added = &scratch;
    }
    *added = Level_Persistent_Status();
    // As with sequences, a refused level's entry is the per-thread scratch, reset to defaults on
    // every refusal.
    added->level_id = level;
    return *added;
}

void Prune_Persistent_Status(Game_Results_Persistent_Status& status, const Tweak_DB& tweak_db) {
    auto& quests = status.quest_statuses;
    // Remove_Swap moves the last entry into slot i, so i advances only when an entry is kept.
    for (int i = 0; i < quests.count;) {
        if (Is_Valid_Level_Sequence_Config_Id(quests[i].sequence_id)) {
            ++i;
            continue;
        }
        quests.Remove_Swap(i);  // the moved entry is examined next
    }
    auto& levels = status.level_statuses;
    for (int i = 0; i < levels.count;) {
        const Level_Id& id = levels[i].level_id;
        // A level is kept only when its sequence id is valid and its index lies within that
        // sequence's configured levels. For example, index 3 of a three-level sequence is dropped.
        const bool valid = Is_Valid_Level_Sequence_Config_Id(id.m_sequence_id) && id.m_level_idx >= 0 &&
                           id.m_level_idx < Level_Count(tweak_db, id.m_sequence_id);
        if (valid) {
            ++i;
            continue;
        }
        levels.Remove_Swap(i);
    }
}

void Register_Persistent_Status_Types(Type_Registry& registry) {
    Register_Config_Row_Type<Level_Id>(registry, "Level_Id", LEVEL_ID_ROWS);
    Register_Config_Row_Type<Game_Statistics>(registry, "Game_Statistics", GAME_STATISTICS_ROWS);
    Register_Config_Row_Type<Level_Persistent_Status>(registry, "Level_Persistent_Status", LEVEL_STATUS_ROWS);
    Register_Config_Row_Type<Level_Sequence_Persistent_Status>(registry, "Level_Sequence_Persistent_Status",
                                                              LEVEL_SEQUENCE_STATUS_ROWS);
    // Only the results record gets copy and destroy hooks, and only when registration returned a
    // descriptor.
    Type_Descriptor* results =
        Register_Config_Row_Type<Game_Results_Persistent_Status>(registry, "Game_Results_Persistent_Status",
                                                                 RESULTS_ROWS);
    if (results) {
        results->copy = Copy_Results;
        results->destroy = Destroy_Results;
    }
}
