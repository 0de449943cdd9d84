/*
 * Answers progress questions from the saved status and the tweak database: which sequences are
 * completed or unlocked, how many prisoners are saved, which portal buttons and memory triggers
 * are open, and whether the completion criteria are met. It also gives the completion percentage
 * and lists the weaponsmith rewards. Only Activate_Memory_Stone writes; everything else reads.
 * Sequence and stone numbers out of range are logged and answered with false or 0. Debug tweaks
 * can force full completion, active stones or available triggers.
 */
#include "game/sim/progress_queries.h"

#include "engine/core/log.h"
#include "game/schema/config_types_levels.h"
#include "game/schema/tweak_db.h"
#include "game/sim/shop_queries.h"
#include "game/tweaks/tweaks_simulation.h"

using Seq = Level_Sequence_Config_Id;

namespace {

// Guards every lookup indexed by sequence; the caller's name goes into the log line.
bool Valid_Sequence(Seq sequence, const char* caller) {
    if (int32_t(sequence) >= 0 && int32_t(sequence) < LEVEL_SEQUENCE_COUNT) return true;
    Log_Message("%s: %d is no level sequence", caller, int(sequence));
    return false;
}

bool Valid_Stone(int32_t stone, const char* caller) {
    if (stone >= 0 && stone < MEMORY_STONE_COUNT) return true;
    Log_Message("%s: %d is no memory stone; refused", caller, int(stone));
    return false;
}

const Level_Sequence_Config* Sequence_Config(const Tweak_DB& tweak_db, Seq sequence) {
    return tweak_db.Get_Level_Sequence_Config(sequence);
}

// A level counts only with a prisoner id from 0 to 3 and only when it is not debug-only; any other
// id means no prisoner.
bool Level_Holds_Prisoner(const Level_Config& level) {
    const int32_t prisoner = int32_t(level.prisoner_id);
    return !level.is_debug_only && prisoner >= 0 && prisoner <= 3;
}

// A part with nothing to do is done: a configuration without quest worlds must
// still reach 100.
double Share(int32_t done, int32_t total) { return total > 0 ? double(done) / double(total) : 1.0; }

// Saving prisoners counts only where there are prisoners: a configuration without
// a single prisoner level (an unfinished one) must not hand a new slot the share
// or the achievement of having saved them all.
double Prisoner_Share(const Prisoner_Count& count) {
    return count.levels > 0 ? double(count.saved) / double(count.levels) : 0.0;
}

}  // namespace

bool Is_Sequence_Completed(const Game_Results_Persistent_Status& status, Seq sequence) {
    return Find_Sequence_Persistent_Status(status, sequence).completion_count > 0;
}

// Finishing a sequence is not enough here: its reward must also have been given.
bool Is_Sequence_Completed_With_Reward(const Game_Results_Persistent_Status& status, Seq sequence) {
    const Level_Sequence_Persistent_Status entry = Find_Sequence_Persistent_Status(status, sequence);
    return entry.completion_count > 0 && entry.reward_given;
}

bool Is_Boss_4_Completed(const Game_Results_Persistent_Status& status) { return Is_Sequence_Completed(status, Seq::boss_4); }

bool Are_Master_Quests_Completed(const Game_Results_Persistent_Status& status) {
    return Is_Sequence_Completed(status, Seq::quest_master_1) && Is_Sequence_Completed(status, Seq::quest_master_2) &&
           Is_Sequence_Completed(status, Seq::quest_master_3);
}

int32_t Get_Meta_Level_Visit_Count(const Game_Results_Persistent_Status& status, Meta_Level_Id level) {
    return Find_Level_Persistent_Status(status, {Seq::meta, int32_t(level)}).visit_count;
}

bool Was_Meta_Level_Visited(const Game_Results_Persistent_Status& status, Meta_Level_Id level) {
    return Get_Meta_Level_Visit_Count(status, level) > 0;
}

bool Is_Sequence_Unlocked(const Game_Results_Persistent_Status& status, Seq sequence) {
    if (!Valid_Sequence(sequence, "Is_Sequence_Unlocked")) return false;
    const int32_t k = int32_t(sequence);
    // Sequences 2 to 5, 7 to 10, 12 to 15 and 17 to 20 each open once the sequence just before
    // them is completed with its reward. For example, 3 waits on 2.
    const bool chained_quest = (k >= 2 && k <= 5) || (k >= 7 && k <= 10) || (k >= 12 && k <= 15) || (k >= 17 && k <= 20);
    if (chained_quest) return Is_Sequence_Completed_With_Reward(status, Seq(k - 1));
    // The first quest of worlds 2 to 4 opens on the previous boss's completion alone, while each
    // boss waits on the last quest before it being completed with its reward.
    switch (sequence) {
    case Seq::quest_world_2_1: return Is_Sequence_Completed(status, Seq::boss_1);
    case Seq::quest_world_3_1: return Is_Sequence_Completed(status, Seq::boss_2);
    case Seq::quest_world_4_1: return Is_Sequence_Completed(status, Seq::boss_3);
    case Seq::boss_1: return Is_Sequence_Completed_With_Reward(status, Seq::quest_easy_skeleton_5);
    case Seq::boss_2: return Is_Sequence_Completed_With_Reward(status, Seq::quest_world_2_5);
    case Seq::boss_3: return Is_Sequence_Completed_With_Reward(status, Seq::quest_world_3_5);
    case Seq::boss_4: return Is_Sequence_Completed_With_Reward(status, Seq::quest_world_4_5);
    // Every other sequence is open from the start.
    default: return true;
    }
}

// Returns the earliest boss, in order 1 to 4, that is unlocked but not yet completed, or NONE when
// every unlocked boss is done.
Seq Get_Unlocked_Boss_Sequence(const Game_Results_Persistent_Status& status) {
    for (const Seq boss : {Seq::boss_1, Seq::boss_2, Seq::boss_3, Seq::boss_4}) {
        if (!Is_Sequence_Unlocked(status, boss)) continue;
        if (Find_Sequence_Persistent_Status(status, boss).completion_count < 1) return boss;
    }
    return Seq::NONE;
}

bool Has_Unlocked_Boss_Sequence(const Game_Results_Persistent_Status& status) {
    return Get_Unlocked_Boss_Sequence(status) != Seq::NONE;
}

// Returns 0 for a bad sequence or a sequence with no configuration.
int32_t Count_Levels_With_Prisoner(const Tweak_DB& tweak_db, Seq sequence) {
    if (!Valid_Sequence(sequence, "Count_Levels_With_Prisoner")) return 0;
    const Level_Sequence_Config* config = Sequence_Config(tweak_db, sequence);
    int32_t count = 0;
    if (config)
        for (const Level_Config& level : config->levels) count += Level_Holds_Prisoner(level) ? 1 : 0;
    return count;
}

// A bad sequence returns the default summary. prisoners_saved adds up the saved flag of every
// configured level, while prisoner_levels counts only the levels that hold a prisoner.
Sequence_Status_Summary Get_Sequence_Prisoner_Status(const Tweak_DB& tweak_db,
                                                     const Game_Results_Persistent_Status& status, Seq sequence) {
    Sequence_Status_Summary summary;
    if (!Valid_Sequence(sequence, "Get_Sequence_Prisoner_Status")) return summary;
    const Level_Sequence_Persistent_Status entry = Find_Sequence_Persistent_Status(status, sequence);
    summary.unlocked = Is_Sequence_Unlocked(status, sequence);
    summary.completed = entry.completion_count > 0;
    summary.reward_given = entry.reward_given;
    if (const Level_Sequence_Config* config = Sequence_Config(tweak_db, sequence))
        for (size_t i = 0; i < config->levels.size(); ++i)
            summary.prisoners_saved += int32_t(Find_Level_Persistent_Status(status, {sequence, int32_t(i)}).prisoner_saved);
    summary.prisoner_levels = Count_Levels_With_Prisoner(tweak_db, sequence);
    return summary;
}

// Counts prisoner levels and saved prisoners across every configured sequence; sequences without a
// configuration are skipped.
Prisoner_Count Count_Prisoners(const Tweak_DB& tweak_db, const Game_Results_Persistent_Status& status) {
    Prisoner_Count count;
    for (int32_t s = 0; s < LEVEL_SEQUENCE_COUNT; ++s) {
        const Level_Sequence_Config* config = Sequence_Config(tweak_db, Seq(s));
        if (!config) continue;
        for (size_t i = 0; i < config->levels.size(); ++i) {
            if (!Level_Holds_Prisoner(config->levels[i])) continue;
            ++count.levels;
            if (Find_Level_Persistent_Status(status, {Seq(s), int32_t(i)}).prisoner_saved != 0) ++count.saved;
        }
    }
    return count;
}

bool Are_All_Prisoners_Saved(const Tweak_DB& tweak_db, const Game_Results_Persistent_Status& status) {
    const Prisoner_Count count = Count_Prisoners(tweak_db, status);
    // An empty count would otherwise pass, since 0 >= 0, and grant the all-saved result to a
    // configuration that has no prisoners at all.
    if (count.levels == 0) {
        Log_Message("Are_All_Prisoners_Saved: no level of the configuration holds a prisoner; counted as not saved");
        return false;
    }
    return count.saved >= count.levels;
}

// Walks the sequences in number order and keeps those of `world`. The list stops at
// WORLD_SEQUENCE_LIST_CAPACITY, and the log names the world that overflowed.
World_Sequence_List List_World_Sequences(const Tweak_DB& tweak_db, World_Config_Id world) {
    World_Sequence_List list;
    for (int32_t s = 0; s < LEVEL_SEQUENCE_COUNT; ++s) {
        const Level_Sequence_Config* config = Sequence_Config(tweak_db, Seq(s));
        if (!config || config->world_config_id != world) continue;
        if (list.count == WORLD_SEQUENCE_LIST_CAPACITY) {
            Log_Message("List_World_Sequences: world %d has more than %d sequences; the rest are left out", int(world),
                        int(WORLD_SEQUENCE_LIST_CAPACITY));
            break;
        }
        list.sequences[list.count++] = Seq(s);
    }
    return list;
}

// A world with no sequences, or whose sequences hold no prisoners, counts as all saved. This is
// unlike Are_All_Prisoners_Saved.
bool Are_All_Prisoners_Saved_In_World(const Tweak_DB& tweak_db, const Game_Results_Persistent_Status& status,
                                      World_Config_Id world) {
    const World_Sequence_List list = List_World_Sequences(tweak_db, world);
    for (int32_t i = 0; i < list.count; ++i) {
        const Sequence_Status_Summary summary = Get_Sequence_Prisoner_Status(tweak_db, status, list.sequences[i]);
        // One sequence short of its prisoner count is enough to fail the whole world.
        if (summary.prisoners_saved < summary.prisoner_levels) return false;
    }
    return true;
}

// Maps each portal button to the dialogue flag, visit or boss completion that opens it; a button
// not listed is always open.
bool Check_Unlock_Condition(const Game_Results_Persistent_Status& status, Portal_Button_Config_Id button) {
    const Game_Statistics& s = status.game_statistics;
    using B = Portal_Button_Config_Id;
    switch (button) {
    case B::intro_exit_button: return s.dialogue_group_meta_god_intro_shown;
    // The frog's lair, where the second quest's first end leads, has no other
    // way out: once the hero has stood there, the way to the first hub is open
    // even before the shady bird tells of it.
    case B::to_hub_1:
        return s.dialogue_group_shady_bird_world_1_unlock_hub_shown ||
               Was_Meta_Level_Visited(status, Meta_Level_Id::frogsys_lair);
    case B::to_hub_3:
    case B::to_world_3: return Is_Sequence_Completed(status, Seq::boss_2);
    case B::to_world_2: return Is_Sequence_Completed(status, Seq::boss_1);
    case B::to_world_4: return Is_Sequence_Completed(status, Seq::boss_3);
    case B::to_storage: return s.dialogue_group_frogsy_unlock_storage_room_shown;
    case B::to_weaponsmith: return s.dialogue_group_shady_bird_weaponsmith_unlock_shown;
    // The god who tells of the first boss's fall stands in the cosmos chamber
    // itself, and no other way leads there before the game's end: once the
    // first boss has fallen, the buttons to the chamber open even before the
    // hero has heard him. The chamber's own button still waits for his word.
    case B::to_cosmos_chamber:
        return s.dialogue_group_meta_god_boss_1_completed_shown || Is_Sequence_Completed(status, Seq::boss_1);
    case B::cosmos_chamber_button: return s.dialogue_group_meta_god_boss_1_completed_shown;
    case B::frogsy_room_button: return s.frogsy_button_available;
    case B::death_room_button: return s.taxman_button_available;
    default: return true;
    }
}

// The debug tweak passes every criterion. The numbers 0 to 3 are prisoners, loot box sold out,
// crystal club and memory stones, and any other number passes.
bool Check_Completion_Criterion(const Tweak_DB& tweak_db, const Game_Results_Persistent_Status& status,
                                int32_t criterion) {
    if (game_status__debug__force_full_completion) return true;
    switch (criterion) {
    case 0: return Are_All_Prisoners_Saved(tweak_db, status);
    case 1: return Is_Loot_Box_Sold_Out(tweak_db, status.game_statistics);
    case 2: return Has_Crystal_Club(status.game_statistics);
    case 3: return Are_All_Memory_Stones_Active(status);
    default: return true;
    }
}

// The loop bound must follow the number of cases in Check_Completion_Criterion; a criterion past 3
// would not be checked here.
bool Are_All_Completion_Criteria_Met(const Tweak_DB& tweak_db, const Game_Results_Persistent_Status& status) {
    for (int32_t criterion = 0; criterion < 4; ++criterion)
        if (!Check_Completion_Criterion(tweak_db, status, criterion)) return false;
    return true;
}

int32_t Get_Completion_Percent(const Tweak_DB& tweak_db, const Game_Results_Persistent_Status& status) {
    // Only sequences configured as quest worlds count toward the largest share.
    int32_t quest_sequences = 0;
    int32_t quest_sequences_done = 0;
    for (int32_t s = 0; s < LEVEL_SEQUENCE_COUNT; ++s) {
        const Level_Sequence_Config* config = Sequence_Config(tweak_db, Seq(s));
        if (!config || !config->is_quest_world) continue;
        ++quest_sequences;
        if (Is_Sequence_Completed(status, Seq(s))) ++quest_sequences_done;
    }
    const Prisoner_Count prisoners = Count_Prisoners(tweak_db, status);
    const bool director_fallen = status.game_statistics.director_death_count > 0;
    struct Part {
        double share;
        double weight;
    };
    // The weights sum to 0.985, and the result is divided by that sum. With every quest done and
    // nothing else, 0.8 / 0.985 gives 81.
    const Part parts[] = {
        {Share(quest_sequences_done, quest_sequences), 0.8},
        {Prisoner_Share(prisoners), 0.1},
        {Is_Loot_Box_Sold_Out(tweak_db, status.game_statistics) ? 1.0 : 0.0, 0.02},
        {Has_Crystal_Club(status.game_statistics) ? 1.0 : 0.0, 0.02},
        {Share(Count_Active_Memory_Stones(status), MEMORY_STONE_COUNT), 0.04},
        {director_fallen ? 1.0 : 0.0, 0.005},
    };
    double sum = 0.0;
    double weights = 0.0;
    // This stays true only if every part, the director's included, is at share 1.
    bool others_full = true;
    for (const Part& part : parts) {
        sum += part.share * part.weight;
        weights += part.weight;
        if (part.share < 1.0) others_full = false;
    }
    // 100 is reached only this way; otherwise the result is capped below.
    if (director_fallen && others_full) return 100;
    // Truncation and the cap keep 99 as the most before the end. With every part full except the
    // director, 0.98 / 0.985 is 99.49, which gives 99.
    const int32_t percent = int32_t(100.0 * sum / weights);
    return percent < 99 ? percent : 99;
}

// Weaponsmith sequences are taken as consecutive from weaponsmith_spirit_blast, one per reward
// flag, in the same order.
Weaponsmith_Reward_List Build_Weaponsmith_Reward_List(const Game_Results_Persistent_Status& status) {
    Weaponsmith_Reward_List list;
    const bool* flags = status.game_statistics.Weaponsmith_Rewards();
    for (int32_t i = 0; i < WEAPONSMITH_REWARD_COUNT; ++i) {
        const Seq sequence = Seq(int32_t(Seq::weaponsmith_spirit_blast) + i);
        list.entries[list.count++] = {sequence, Is_Sequence_Completed(status, sequence), flags[i]};
    }
    return list;
}

// True when every listed reward has its given flag set, whether or not its sequence is completed.
bool Are_All_Weaponsmith_Rewards_Given(const Game_Results_Persistent_Status& status) {
    const Weaponsmith_Reward_List list = Build_Weaponsmith_Reward_List(status);
    for (int32_t i = 0; i < list.count; ++i)
        if (!list.entries[i].reward_given) return false;
    return true;
}

bool Is_Memory_Stone_Active(const Game_Statistics& statistics, int32_t stone) {
    if (!Valid_Stone(stone, "Is_Memory_Stone_Active")) return false;
    // The debug tweak makes every valid stone count as active, but a bad stone number is still
    // refused.
    return memory_stone__debug_activate_all_stones || statistics.Memory_Stones()[stone] != 0;
}

// A bad stone number is logged and leaves the statistics untouched.
void Activate_Memory_Stone(Game_Statistics& statistics, int32_t stone) {
    if (Valid_Stone(stone, "Activate_Memory_Stone")) statistics.Memory_Stones()[stone] = 1;
}

int32_t Count_Active_Memory_Stones(const Game_Results_Persistent_Status& status) {
    int32_t active = 0;
    for (int32_t stone = 0; stone < MEMORY_STONE_COUNT; ++stone)
        active += Is_Memory_Stone_Active(status.game_statistics, stone) ? 1 : 0;
    return active;
}

bool Are_All_Memory_Stones_Active(const Game_Results_Persistent_Status& status) {
    return Count_Active_Memory_Stones(status) == MEMORY_STONE_COUNT;
}

// The trigger debug tweak overrides even stones that are already active, but not bad numbers.
bool Is_Memory_Trigger_Available(const Game_Results_Persistent_Status& status, int32_t stone) {
    if (!Valid_Stone(stone, "Is_Memory_Trigger_Available")) return false;
    if (memory_stone__debug_activate_all_triggers) return true;
    const Game_Statistics& s = status.game_statistics;
    // A stone that is already active offers no trigger.
    if (Is_Memory_Stone_Active(s, stone)) return false;
    switch (stone) {
    case 0: return Was_Meta_Level_Visited(status, Meta_Level_Id::hub_2);
    // The thresholds are strict: stone 1 needs at least 100 portals entered, stone 2 at least 4
    // loot box purchases, and stone 3 at least 33 minions across the four kinds.
    case 1: return s.stat_portals_entered > 99;
    case 2: return s.shop_looto_boxo > 3;
    case 3: return s.minion_count_peasant + s.minion_count_knight + s.minion_count_archer + s.minion_count_rogue > 32;
    // Every stone past 3 waits on the fourth boss.
    default: return Is_Boss_4_Completed(status);
    }
}
