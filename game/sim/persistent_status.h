#pragma once
// What a save slot remembers of the player's progress: the statistics record, the
// completion status of every level sequence and of every visited level, and the
// minions alive at the last level change. A level starts from the slot's copy, the
// game status works on its own copy during play and hands the result back when
// the level ends; the save file stores one per slot.
//
// The records are reflected save types: their field names are the save file's keys,
// and every statistic has its starting value registered as its default, so a slot
// writes only what the player has changed.
#include "engine/core/fixed_array.h"
#include "game/schema/config_id_tables.h"
#include "game/schema/enums_config_ids_level.h"
#include "game/schema/level_id.h"

#include <cstdint>

struct Tweak_DB;
struct Type_Registry;

// Number of level sequences; a new sequence status holds it, naming no sequence.
enum : int32_t { LEVEL_SEQUENCE_COUNT = 43 };

// The statistics of one slot, in save-file order: X(type, name, starting value).
// Code elsewhere reaches the weaponsmith flags, the shop counters, the memory
// stones and the dialogue flags by their position inside their run, so the runs
// keep their order.
#define HM_GAME_STATISTICS_HERO(X)                 \
    X(float, hero_health_pct, -1.0f)               \
    X(int32_t, hero_primary_weapon_type, 0)        \
    X(int32_t, hero_secondary_weapon_type, -1)     \
    X(int32_t, hero_secondary_weapon_bullets, -1)  \
    X(int32_t, hero_locked_chain_counter, -1)      \
    X(int32_t, current_loot, 0)                    \
    X(int32_t, current_spirit, 0)                  \
    X(float, current_rage, 0.0f)                   \
    X(float, hero_max_health, -1.0f)               \
    X(int32_t, hero_max_spirit, 0)                 \
    X(int32_t, minion_count_peasant, 0)            \
    X(int32_t, minion_count_knight, 0)             \
    X(int32_t, minion_count_archer, 0)             \
    X(int32_t, minion_count_rogue, 0)              \
    X(int32_t, weapon_drop_previous, -1)           \
    X(int32_t, gift_tracking_hero_got_hit, 0)      \
    X(int32_t, gift_tracking_hero_boosts, 0)       \
    X(int32_t, gift_tracking_hero_quick_attacks, 0) \
    X(float, gift_tracking_hero_walked, 0.0f)      \
    X(int32_t, gift_tracking_minion_respawns, 0)   \
    X(int32_t, gift_tracking_enemy_kills, 0)       \
    X(int32_t, quest_healing_used, 0)              \
    X(int32_t, quest_escaper_caught, 0)            \
    X(int32_t, quest_max_chain, 0)                 \
    X(int32_t, prev_quest_start_meta_level, 0)     \
    X(int32_t, level_sheep_killed, 0)              \
    X(int32_t, director_death_count, 0)            \
    X(int32_t, game_normal_ending_button_hit, 0)

#define HM_GAME_STATISTICS_LIFETIME(X)             \
    X(int32_t, stat_loot, 0)                       \
    X(int32_t, stat_spirit, 0)                     \
    X(int32_t, stat_quests_started, 0)             \
    X(int32_t, stat_portals_entered, 0)            \
    X(int32_t, stat_hero_got_hit, 0)               \
    X(int32_t, stat_hero_boosts, 0)                \
    X(float, stat_hero_walked, 0.0f)               \
    X(int32_t, stat_hero_deaths, 0)                \
    X(int32_t, stat_minion_respawns, 0)            \
    X(int32_t, stat_minion_deaths, 0)              \
    X(int32_t, stat_enemy_kills, 0)                \
    X(int32_t, stat_time_played_seconds, 0)        \
    X(int32_t, stat_primary_attack, 0)             \
    X(int32_t, stat_secondary_weapon_collected, 0) \
    X(int32_t, stat_secondary_weapon_fired, 0)     \
    X(int32_t, stat_sheep_killed, 0)               \
    X(int32_t, stat_rage_used, 0)                  \
    X(int32_t, stat_max_chain_all_time, 0)         \
    X(bool, tutorial_shown_basic_controls, false)  \
    X(bool, tutorial_shown_dash, false)            \
    X(bool, tutorial_shown_weapon, false)          \
    X(bool, tutorial_shown_respawn_minion, false)  \
    X(bool, tutorial_shown_rage, false)            \
    X(bool, taxman_button_available, false)        \
    X(bool, frogsy_button_available, false)        \
    X(int32_t, shady_bird_default_dialogue_idx, 0)

// One flag per weaponsmith sequence, in sequence order.
#define HM_GAME_STATISTICS_WEAPONSMITH(X)          \
    X(bool, weaponsmith_reward_spirit_blast, false) \
    X(bool, weaponsmith_reward_machine_gun, false) \
    X(bool, weaponsmith_reward_mines, false)       \
    X(bool, weaponsmith_reward_grenade, false)     \
    X(bool, weaponsmith_reward_vortex, false)      \
    X(bool, weaponsmith_reward_flamethrower, false) \
    X(bool, weaponsmith_reward_orbital, false)     \
    X(bool, weaponsmith_reward_candy_gun, false)   \
    X(bool, weaponsmith_reward_sheepinator, false)

// One purchase counter per shop item, in Shop_Config_Id order.
#define HM_GAME_STATISTICS_SHOP(X)        \
    X(int32_t, shop_healing, 0)           \
    X(int32_t, shop_max_health_1, 0)      \
    X(int32_t, shop_max_health_2, 0)      \
    X(int32_t, shop_max_spirit_1, 0)      \
    X(int32_t, shop_max_spirit_2, 0)      \
    X(int32_t, shop_max_spirit_3, 0)      \
    X(int32_t, shop_max_spirit_4, 0)      \
    X(int32_t, shop_axe_golden, 0)        \
    X(int32_t, shop_club_crystal, 0)      \
    X(int32_t, shop_machine_gun, 0)       \
    X(int32_t, shop_orbital, 0)           \
    X(int32_t, shop_flamethrower, 0)      \
    X(int32_t, shop_candy_gun, 0)         \
    X(int32_t, shop_grenade, 0)           \
    X(int32_t, shop_vortex, 0)            \
    X(int32_t, shop_mines, 0)             \
    X(int32_t, shop_spirit_blast, 0)      \
    X(int32_t, shop_sheepinator, 0)       \
    X(int32_t, shop_upgrade_knight_1, 0)  \
    X(int32_t, shop_upgrade_knight_2, 0)  \
    X(int32_t, shop_upgrade_knight_3, 0)  \
    X(int32_t, shop_upgrade_knight_4, 0)  \
    X(int32_t, shop_upgrade_archer_1, 0)  \
    X(int32_t, shop_upgrade_archer_2, 0)  \
    X(int32_t, shop_upgrade_archer_3, 0)  \
    X(int32_t, shop_upgrade_archer_4, 0)  \
    X(int32_t, shop_hire_mercenary_1, 0)  \
    X(int32_t, shop_hire_mercenary_2, 0)  \
    X(int32_t, shop_looto_boxo, 0)

// 1 once the stone is active.
#define HM_GAME_STATISTICS_MEMORY(X) \
    X(int32_t, memory_1, 0)          \
    X(int32_t, memory_2, 0)          \
    X(int32_t, memory_3, 0)          \
    X(int32_t, memory_4, 0)          \
    X(int32_t, memory_5, 0)

// The dialogue groups in Dialogue_Group_Id order; each gets a flag
// "dialogue_group_<group>_shown", set once that dialogue has been shown.
#define HM_DIALOGUE_GROUP_LIST(X)                                                                          \
    X(shop_looto_boxo_open) X(shop_looto_boxo_wait_box) X(meta_god_intro) X(meta_god_intro_repeat)          \
    X(meta_god_intro_fail) X(meta_god_boss_1_completed) X(meta_god_boss_2_completed)                        \
    X(meta_god_boss_3_completed) X(meta_god_boss_4_completed) X(meta_god_default_1)                         \
    X(frogsy_unlock_gifts_1) X(frogsy_unlock_gifts_2) X(frogsy_unlock_gifts_3) X(frogsy_unlock_storage_room) \
    X(frogsy_final_boss) X(frogsy_default_1) X(frogsy_end) X(frogsy_default_end) X(shady_bird_intro)        \
    X(shady_bird_world_1_unlock_hub) X(shady_bird_world_1_all) X(shady_bird_world_2_intro)                  \
    X(shady_bird_world_2_all) X(shady_bird_world_3_intro) X(shady_bird_world_3_all)                         \
    X(shady_bird_world_4_intro) X(shady_bird_world_4_all) X(shady_bird_master_quest_intro)                  \
    X(shady_bird_master_quest_done) X(shady_bird_hub_1_intro) X(shady_bird_hub_2_intro)                     \
    X(shady_bird_hub_3_intro) X(shady_bird_weaponsmith_unlock) X(shady_bird_player_death_1)                 \
    X(shady_bird_minions_1) X(shady_bird_minions_2) X(shady_bird_spirit_tutorial) X(shady_bird_weapon_first) \
    X(shady_bird_weapon_flamethrower) X(shady_bird_weapon_spirit_blast) X(shady_bird_weapon_candy_gun)      \
    X(shady_bird_default_1) X(shady_bird_default_2) X(shady_bird_default_3) X(shady_bird_default_4)         \
    X(shady_bird_default_5) X(shady_bird_default_6) X(shady_bird_default_7) X(shady_bird_default_8)         \
    X(shady_bird_default_9) X(shady_bird_default_10) X(shady_bird_default_11) X(shady_bird_default_12)      \
    X(shady_bird_end) X(shady_bird_default_end) X(moolama_step_1) X(moolama_step_2) X(moolama_step_3)       \
    X(moolama_step_4) X(moolama_default) X(moolama_end) X(moolama_default_end) X(taxman_intro)              \
    X(taxman_tax_ok_1) X(taxman_tax_ok_2) X(taxman_tax_ok_3) X(taxman_tax_ok_repeat) X(taxman_tax_fail_1)   \
    X(taxman_default_1) X(taxman_done) X(taxman_done_repeat) X(weaponsmith_intro) X(weaponsmith_one_done)   \
    X(weaponsmith_more_done) X(weaponsmith_all_done) X(weaponsmith_all_done_unlock)                         \
    X(weaponsmith_default_1) X(prisoner_shout_1) X(crow_no_egg) X(crow_egg_boss_entry)                      \
    X(boss_sheep_intro_shout) X(boss_5_intro_shout) X(boss_5_escalate_1) X(boss_5_escalate_2)               \
    X(boss_5_fake_death) X(boss_6_intro) X(boss_director_intro) X(boss_director_death)

struct Game_Statistics {
#define HM_STAT_MEMBER(type, name, value) type name = value;
    HM_GAME_STATISTICS_HERO(HM_STAT_MEMBER)
    HM_GAME_STATISTICS_LIFETIME(HM_STAT_MEMBER)
    HM_GAME_STATISTICS_WEAPONSMITH(HM_STAT_MEMBER)
    HM_GAME_STATISTICS_SHOP(HM_STAT_MEMBER)
    HM_GAME_STATISTICS_MEMORY(HM_STAT_MEMBER)
#undef HM_STAT_MEMBER
#define HM_DIALOGUE_FLAG_MEMBER(group) bool dialogue_group_##group##_shown = false;
    HM_DIALOGUE_GROUP_LIST(HM_DIALOGUE_FLAG_MEMBER)
#undef HM_DIALOGUE_FLAG_MEMBER

    // Adds up to `amount` spirit, never past hero_max_spirit, to current_spirit and
    // the same to stat_spirit. Spirit already above the maximum stays as it is.
    static void Add_Spirit(Game_Statistics& statistics, int32_t amount);

    // The runs that other code reaches by position.
    bool* Weaponsmith_Rewards() { return &weaponsmith_reward_spirit_blast; }
    const bool* Weaponsmith_Rewards() const { return &weaponsmith_reward_spirit_blast; }
    int32_t* Shop_Purchases() { return &shop_healing; }
    const int32_t* Shop_Purchases() const { return &shop_healing; }
    int32_t* Memory_Stones() { return &memory_1; }
    const int32_t* Memory_Stones() const { return &memory_1; }
    bool* Dialogue_Shown_Flags() { return &dialogue_group_shop_looto_boxo_open_shown; }
    const bool* Dialogue_Shown_Flags() const { return &dialogue_group_shop_looto_boxo_open_shown; }
};

enum : int32_t {
    GAME_STATISTICS_FIELD_COUNT = 185,
    WEAPONSMITH_REWARD_COUNT = 9,
    SHOP_ITEM_COUNT = 29,
    MEMORY_STONE_COUNT = 5,
    DIALOGUE_GROUP_COUNT = 88,
};

bool operator==(const Game_Statistics& a, const Game_Statistics& b);

struct Level_Sequence_Persistent_Status {
    Level_Sequence_Config_Id sequence_id = Level_Sequence_Config_Id(LEVEL_SEQUENCE_COUNT);
    int32_t completion_count = 0;  // above 0: the sequence is completed
    bool reward_given = false;
};

struct Level_Persistent_Status {
    Level_Id level_id;
    int32_t visit_count = 0;
    uint32_t prisoner_saved = 0;  // not 0: the level's prisoner is saved
};

enum : int32_t { QUEST_STATUS_CAPACITY = 128, LEVEL_STATUS_CAPACITY = 512 };

struct Game_Results_Persistent_Status {
    Game_Statistics game_statistics;
    // One entry per sequence or level, appended in order of first use.
    Fixed_Array<Level_Sequence_Persistent_Status, QUEST_STATUS_CAPACITY> quest_statuses;
    Fixed_Array<Level_Persistent_Status, LEVEL_STATUS_CAPACITY> level_statuses;
    // Minions of each kind alive at the last level change; -1: the kind's own
    // starting count.
    int32_t live_peasant = -1;
    int32_t live_knight = -1;
    int32_t live_archer = -1;
    int32_t live_rogue = -1;

    // Every statistic at its starting value, both lists empty, no live counts.
    static void Init(Game_Results_Persistent_Status& status);
    static void Clear_Lists(Game_Results_Persistent_Status& status);
    // Copies the statistics, the live elements of both lists and the live counts.
    static void Assign(Game_Results_Persistent_Status& status, const Game_Results_Persistent_Status& source);
};

// Copies of the entries; a sequence or level with no entry reads as all zeros and
// nothing is added.
Level_Sequence_Persistent_Status Find_Sequence_Persistent_Status(const Game_Results_Persistent_Status& status,
                                                                 Level_Sequence_Config_Id sequence);
Level_Persistent_Status Find_Level_Persistent_Status(const Game_Results_Persistent_Status& status,
                                                     const Level_Id& level);

// The entry itself, appended when missing. A full list (a save made with another
// configuration) takes nothing more: the caller gets a scratch entry that belongs
// to no list, and the refusal is logged.
Level_Sequence_Persistent_Status& Find_Or_Add_Sequence_Status(Game_Results_Persistent_Status& status,
                                                              Level_Sequence_Config_Id sequence);
Level_Persistent_Status& Find_Or_Add_Level_Status(Game_Results_Persistent_Status& status, const Level_Id& level);

// Drops the entries of sequences and levels that the configuration no longer
// holds; the last entry fills each hole and is examined in its turn.
void Prune_Persistent_Status(Game_Results_Persistent_Status& status, const Tweak_DB& tweak_db);

// Registers Level_Id, Game_Statistics, Level_Persistent_Status,
// Level_Sequence_Persistent_Status and Game_Results_Persistent_Status, in that
// order. Level_Sequence_Config_Id must be registered already.
void Register_Persistent_Status_Types(Type_Registry& registry);
