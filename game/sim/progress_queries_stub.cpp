/*
 * Answers progress questions about a save slot, reading only the persistent status and the tweak
 * configuration. Sequence completion comes from each sequence's completion count. Prisoner totals
 * come from walking every configured sequence's levels and reading each level's saved flag.
 * Weaponsmith rewards and memory stones come from flag arrays in the game statistics.
 * Get_Completion_Percent folds these into one weighted score through Is_Sequence_Completed,
 * Count_Prisoners and Count_Active_Memory_Stones.
 */
#include "game/sim/progress_queries_stub.h"

#include "game/tweaks/tweaks_simulation.h"
#include "game/schema/config_types_levels.h"
#include "game/schema/tweak_db.h"
#include "game/sim/shop_queries_stub.h"

namespace {

struct Prisoner_Count {
    int32_t levels = 0;
    int32_t saved = 0;
};

// Walks sequence ids 0 to LEVEL_SEQUENCE_COUNT - 1 and skips ids with no configuration. A level
// counts only when it is not debug-only and its prisoner id is 0 to 3, so a level with prisoner id
// -1 adds to neither total. Saved is read from the level's own persistent status, keyed by
// sequence and level index.
Prisoner_Count Count_Prisoners(const Tweak_DB& tweak_db, const Game_Results_Persistent_Status& status) {
    Prisoner_Count count;
    for (int32_t s = 0; s < LEVEL_SEQUENCE_COUNT; ++s) {
        const auto sequence = Level_Sequence_Config_Id(s);
        const Level_Sequence_Config* config = tweak_db.Get_Level_Sequence_Config(sequence);
        if (!config) continue;
        for (size_t i = 0; i < config->levels.size(); ++i) {
            const Level_Config& level = config->levels[i];
            const int32_t prisoner = int32_t(level.prisoner_id);
            if (level.is_debug_only || prisoner < 0 || prisoner > 3) continue;
            ++count.levels;
            if (Find_Level_Persistent_Status(status, {sequence, int32_t(i)}).prisoner_saved != 0) ++count.saved;
        }
    }
    return count;
}

// A part with nothing to do gives no share: no progress comes for free.
double Share(int32_t done, int32_t total) { return total > 0 ? double(done) / double(total) : 0.0; }

}  // namespace

bool Is_Sequence_Completed(const Game_Results_Persistent_Status& status, Level_Sequence_Config_Id sequence) {
    // Finishing a sequence once is enough; its reward flag is not looked at.
    return Find_Sequence_Persistent_Status(status, sequence).completion_count > 0;
}

bool Are_Master_Quests_Completed(const Game_Results_Persistent_Status& status) {
    return Is_Sequence_Completed(status, Level_Sequence_Config_Id::quest_master_1) &&
           Is_Sequence_Completed(status, Level_Sequence_Config_Id::quest_master_2) &&
           Is_Sequence_Completed(status, Level_Sequence_Config_Id::quest_master_3);
}

bool Are_All_Prisoners_Saved(const Tweak_DB& tweak_db, const Game_Results_Persistent_Status& status) {
    const Prisoner_Count count = Count_Prisoners(tweak_db, status);
    // With no prisoner levels configured, 0 >= 0 makes this true.
    return count.saved >= count.levels;
}

bool Are_All_Weaponsmith_Rewards_Given(const Game_Results_Persistent_Status& status) {
    const bool* rewards = status.game_statistics.Weaponsmith_Rewards();
    for (int32_t i = 0; i < WEAPONSMITH_REWARD_COUNT; ++i)
        if (!rewards[i]) return false;
    return true;
}

int32_t Count_Active_Memory_Stones(const Game_Results_Persistent_Status& status) {
    if (memory_stone__debug_activate_all_stones) return MEMORY_STONE_COUNT;
    const int32_t* stones = status.game_statistics.Memory_Stones();
    int32_t active = 0;
    for (int32_t i = 0; i < MEMORY_STONE_COUNT; ++i)
        if (stones[i] != 0) ++active;
    return active;
}

// Weights are 0.8 for quests, 0.1 for prisoners, 0.02 each for the loot box and the crystal club,
// 0.04 for stones and 0.005 for the Director: 0.985 in all. Example: every quest and half the
// prisoners give (0.8 + 0.05) / 0.985 = 86.29, which becomes 86.
int32_t Get_Completion_Percent(const Tweak_DB& tweak_db, const Game_Results_Persistent_Status& status) {
    const Game_Statistics& statistics = status.game_statistics;
    int32_t quest_sequences = 0;
    int32_t quest_sequences_done = 0;
    for (int32_t s = 0; s < LEVEL_SEQUENCE_COUNT; ++s) {
        const auto sequence = Level_Sequence_Config_Id(s);
        const Level_Sequence_Config* config = tweak_db.Get_Level_Sequence_Config(sequence);
        if (!config || !config->is_quest_world) continue;
        ++quest_sequences;
        if (Is_Sequence_Completed(status, sequence)) ++quest_sequences_done;
    }
    const Prisoner_Count prisoners = Count_Prisoners(tweak_db, status);
    const bool director_fallen = statistics.director_death_count > 0;
    struct Part {
        double share;
        double weight;
    };
    const Part parts[] = {
        {Share(quest_sequences_done, quest_sequences), 0.8},
        {Share(prisoners.saved, prisoners.levels), 0.1},
        {Is_Loot_Box_Sold_Out(tweak_db, statistics) ? 1.0 : 0.0, 0.02},
        {Has_Crystal_Club(statistics) ? 1.0 : 0.0, 0.02},
        {Share(Count_Active_Memory_Stones(status), MEMORY_STONE_COUNT), 0.04},
        {director_fallen ? 1.0 : 0.0, 0.005},
    };
    double sum = 0.0;
    double weights = 0.0;
    bool all_full = true;
    for (const Part& part : parts) {
        sum += part.share * part.weight;
        weights += part.weight;
        if (part.share < 1.0) all_full = false;
    }
    if (director_fallen && all_full) return 100;
    // The value is truncated, not rounded, and held at 99 until every part is full, so 99.9 still
    // reads 99.
    const int32_t percent = int32_t(100.0 * sum / weights);
    return percent < 99 ? percent : 99;
}
