/*
 * Computes each achievement's completion from the save slots and reports it to an optional online
 * platform. The IDENTIFIERS table and the switch in Slot_Value share one index, so row i's name
 * and formula must stay in step. Get_Value evaluates a row against every slot through Slot_Value,
 * clamps each result to 0..1 with Clamp_Unit and keeps the largest. The constructor registers
 * every row with its current value and then refreshes the platform, and Update pushes every value
 * again and logs it.
 */
#include "game/meta/achievement_tracker.h"

#include "engine/core/log.h"
#include "game/meta/online_platform.h"
#include "game/meta/save_manager.h"
#include "game/sim/progress_queries.h"
#include "game/sim/shop_queries.h"

#include <cmath>

namespace {

using Sequence = Level_Sequence_Config_Id;

// The position in this table is the achievement index used by Slot_Value, platform registration
// and Achievement_Identifier; it holds 31 names, sized by ACHIEVEMENT_COUNT.
const char* const IDENTIFIERS[ACHIEVEMENT_COUNT] = {
    "ach_vask_loot_step_1",          "ach_vask_loot_step_2",           "ach_vask_walk_step_1",
    "ach_vask_kills_step_1",         "ach_vask_axe_step_1",            "ach_vask_secondary_wpn_step_1",
    "ach_vask_chain_500",            "ach_vask_chain_max",             "ach_vask_minion_step_1",
    "ach_vask_minion_all",           "ach_vask_secondary_weapon_all",  "ach_vask_quests_step_1",
    "ach_vask_memory_step_1",        "ach_vask_memory_all",            "ach_vask_loot_boxes_all",
    "ach_vask_world_1_complete",     "ach_vask_world_2_complete",      "ach_vask_world_3_complete",
    "ach_vask_world_4_complete",     "ach_vask_master_quests_complete", "ach_vask_master_class_step_1",
    "ach_vask_master_class_step_all", "ach_vask_boss_1",                "ach_vask_boss_2",
    "ach_vask_boss_3",               "ach_vask_boss_4",                "ach_vask_boss_5",
    "ach_vask_boss_6",               "ach_vask_boss_sheep",            "ach_vask_complete_normal",
    "ach_vask_complete_full",
};

// The rows that read the configuration as well as the slot.
bool Needs_Configuration(int32_t index) { return index == 9 || index == 14 || index == 30; }

// Gives 1 or 0, so a sequence row is either untouched or done.
double Completed(const Game_Results_Persistent_Status& status, Sequence sequence) {
    return Is_Sequence_Completed(status, sequence) ? 1.0 : 0.0;
}

// Returns true as soon as any sequence whose id lies from spirit blast through sheepinator, both
// included, is completed.
bool Any_Weaponsmith_Sequence_Completed(const Game_Results_Persistent_Status& status) {
    for (int32_t s = int32_t(Sequence::weaponsmith_spirit_blast); s <= int32_t(Sequence::weaponsmith_sheepinator); ++s)
        if (Is_Sequence_Completed(status, Sequence(s))) return true;
    return false;
}

// One slot's value, before clamping. `tweak_db` is never null for the rows that read it.
double Slot_Value(int32_t index, const Game_Results_Persistent_Status& status, const Tweak_DB* tweak_db) {
    const Game_Statistics& s = status.game_statistics;
    // Each ratio reaches 1 at its goal. Example: 12,500 loot gives 0.5 for row 0 and 0.05 for row
    // 1. Rows 8, 12 and 29 have no divisor, so they count as done from the first minion, memory
    // stone or ending hit.
    switch (index) {
        case 0: return double(s.stat_loot) / 25000.0;
        case 1: return double(s.stat_loot) / 250000.0;
        case 2: return double(s.stat_hero_walked) / 10000.0;
        case 3: return double(s.stat_enemy_kills) / 50000.0;
        case 4: return double(s.stat_primary_attack) / 1000.0;
        case 5: return double(s.stat_secondary_weapon_fired) / 1000.0;
        case 6: return double(s.stat_max_chain_all_time) / 500.0;
        case 7: return double(s.stat_max_chain_all_time) / 999.0;
        case 8:
            // The first cast makes the whole sum 64-bit, so four large counts cannot overflow an
            // int before the conversion to double.
            return double(int64_t(s.minion_count_peasant) + s.minion_count_knight + s.minion_count_archer +
                          s.minion_count_rogue);
        case 9: return Are_All_Prisoners_Saved(*tweak_db, status) ? 1.0 : 0.0;
        case 10: return double(Count_Owned_Secondary_Weapons(s)) / 9.0;
        case 11: return Completed(status, Sequence::quest_easy_skeleton_1);
        case 12: return double(Count_Active_Memory_Stones(status));
        case 13: return double(Count_Active_Memory_Stones(status)) / 5.0;
        case 14: return Is_Loot_Box_Sold_Out(*tweak_db, s) ? 1.0 : 0.0;
        case 15: return Completed(status, Sequence::quest_easy_skeleton_5);
        case 16: return Completed(status, Sequence::quest_world_2_5);
        case 17: return Completed(status, Sequence::quest_world_3_5);
        case 18: return Completed(status, Sequence::quest_world_4_5);
        case 19: return Are_Master_Quests_Completed(status) ? 1.0 : 0.0;
        case 20: return Any_Weaponsmith_Sequence_Completed(status) ? 1.0 : 0.0;
        case 21: return Are_All_Weaponsmith_Rewards_Given(status) ? 1.0 : 0.0;
        case 22: return Completed(status, Sequence::boss_1);
        case 23: return Completed(status, Sequence::boss_2);
        case 24: return Completed(status, Sequence::boss_3);
        case 25: return Completed(status, Sequence::boss_4);
        case 26: return Completed(status, Sequence::boss_5);
        case 27: return Completed(status, Sequence::boss_6);
        case 28: return Completed(status, Sequence::boss_sheep);
        case 29: return double(s.game_normal_ending_button_hit);
        // Converts the percentage to 0..1, so 100 percent completes the row.
        case 30: return double(Get_Completion_Percent(*tweak_db, status)) / 100.0;
        // Indices outside the table give 0.
        default: return 0.0;
    }
}

// Infinity and negative values also give 0. Anything from 1 up gives exactly 1, so rows that
// overshoot their goal stay at full.
float Clamp_Unit(double value) {
    if (!std::isfinite(value) || value <= 0.0) return 0.0f;  // a walked distance read as NaN counts nothing
    return value >= 1.0 ? 1.0f : float(value);
}

}  // namespace

const char* Achievement_Identifier(int32_t index) {
    return index >= 0 && index < ACHIEVEMENT_COUNT ? IDENTIFIERS[index] : nullptr;
}

// The member initialiser copies sources first, so Get_Value can already read the save manager and
// configuration while registering. Without a platform each index is -1. Refresh runs only after
// all 31 registrations.
Achievement_Tracker::Achievement_Tracker(const Achievement_Sources& sources_) : sources(sources_) {
    for (int32_t i = 0; i < ACHIEVEMENT_COUNT; ++i) {
        // Kept per achievement: a platform that has seen other registrations first
        // numbers these from there.
        platform_index[i] = sources.platform ? sources.platform->Register_Achievement(IDENTIFIERS[i], Get_Value(i)) : -1;
    }
    if (sources.platform) sources.platform->Refresh();
}

void Achievement_Tracker::Update() {
    for (int32_t i = 0; i < ACHIEVEMENT_COUNT; ++i) {
        // Values are recomputed and logged even without a platform.
        const float value = Get_Value(i);
        if (sources.platform) sources.platform->Set_Achievement_Progress(platform_index[i], value);
        Log_Message("Achievement completion value for '%s': %f", IDENTIFIERS[i], double(value));
    }
}

float Achievement_Tracker::Get_Value(int32_t index) const {
    // Returns 0 without a save manager, and for indices outside the table.
    if (index < 0 || index >= ACHIEVEMENT_COUNT || !sources.save_manager) return 0.0f;
    // The configuration getter is called afresh on each call; an empty function counts as no
    // configuration.
    const Tweak_DB* tweak_db = sources.tweak_db ? sources.tweak_db() : nullptr;
    if (Needs_Configuration(index) && !tweak_db) {
        // This flag is mutable, so the const method logs the missing configuration once for the
        // tracker's lifetime rather than once per row or update.
        if (!missing_config_logged) {
            missing_config_logged = true;
            Log_Message("Achievement_Tracker: No configuration loaded; the achievements that read it count 0.");
        }
        return 0.0f;
    }
    // Starting from 0 keeps the result at 0 when every slot reads nothing. Example: row 0 with
    // 5,000 and 20,000 loot in two slots gives 0.2 and 0.8, and 0.8 is returned.
    float best = 0.0f;
    for (int32_t slot = 0; slot < SAVE_SLOT_COUNT; ++slot) {
        const float value = Clamp_Unit(Slot_Value(index, sources.save_manager->Get_Slot(slot).m_game_status, tweak_db));
        if (value > best) best = value;
    }
    return best;
}
