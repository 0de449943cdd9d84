/*
 * Describes each field of the rule and camera configs as a row and hands each table to
 * Register_Config_Row_Type. A row holds the field name, its offsetof position, a type name string
 * and a default function, optionally followed by an adaptor and a range. Rows locate fields by
 * offset, so their order need not follow the struct. Each type string must agree with the member's
 * C++ type, as "int" with int32_t and "float" with float. All four registrations here ignore the
 * returned descriptor.
 */
#include "game/schema/config_types_rules.h"

namespace {

// One row per Master_Game_Config member. All of them are scalars, so each takes the plain
// Row_Default of its type, with no adaptor or range. Integers such as chain_max pair "int" with
// Row_Default<int32_t>.
const Config_Row MASTER_GAME_CONFIG_ROWS[] = {
    {"level_start_enemy_delay_time", offsetof(Master_Game_Config, level_start_enemy_delay_time), "float", Row_Default<float>},
    {"spirit_drop_value", offsetof(Master_Game_Config, spirit_drop_value), "int", Row_Default<int32_t>},
    {"spirit_cost_minion", offsetof(Master_Game_Config, spirit_cost_minion), "int", Row_Default<int32_t>},
    {"spirit_per_shop_purchase", offsetof(Master_Game_Config, spirit_per_shop_purchase), "int", Row_Default<int32_t>},
    {"rage_time", offsetof(Master_Game_Config, rage_time), "float", Row_Default<float>},
    {"rage_gain_minimum_chain", offsetof(Master_Game_Config, rage_gain_minimum_chain), "int", Row_Default<int32_t>},
    {"rage_gain_per_1000_chain", offsetof(Master_Game_Config, rage_gain_per_1000_chain), "float", Row_Default<float>},
    {"rage_gain_bonus_per_chain_level", offsetof(Master_Game_Config, rage_gain_bonus_per_chain_level), "float", Row_Default<float>},
    {"rage_damage_received_factor", offsetof(Master_Game_Config, rage_damage_received_factor), "float", Row_Default<float>},
    {"chain_level_step", offsetof(Master_Game_Config, chain_level_step), "int", Row_Default<int32_t>},
    {"chain_max", offsetof(Master_Game_Config, chain_max), "int", Row_Default<int32_t>},
    {"chain_max_no_hit_time", offsetof(Master_Game_Config, chain_max_no_hit_time), "float", Row_Default<float>},
    {"chain_expiration_rage_slowdown", offsetof(Master_Game_Config, chain_expiration_rage_slowdown), "float", Row_Default<float>},
    {"chain_epic_reward_level", offsetof(Master_Game_Config, chain_epic_reward_level), "int", Row_Default<int32_t>},
    {"max_chain_epic_cake_interval", offsetof(Master_Game_Config, max_chain_epic_cake_interval), "float", Row_Default<float>},
    {"max_chain_level_mini_diamond_loot_probability", offsetof(Master_Game_Config, max_chain_level_mini_diamond_loot_probability), "float", Row_Default<float>},
    {"loot_probability_per_kill_base", offsetof(Master_Game_Config, loot_probability_per_kill_base), "float", Row_Default<float>},
    {"loot_probability_add_per_chain_level", offsetof(Master_Game_Config, loot_probability_add_per_chain_level), "float", Row_Default<float>},
    {"damage_status_stunned_time", offsetof(Master_Game_Config, damage_status_stunned_time), "float", Row_Default<float>},
    {"damage_status_shocked_time", offsetof(Master_Game_Config, damage_status_shocked_time), "float", Row_Default<float>},
    {"speech_balloon_auto_show_distance", offsetof(Master_Game_Config, speech_balloon_auto_show_distance), "float", Row_Default<float>},
    {"weapons_needed_for_weaponsmith_unlock", offsetof(Master_Game_Config, weapons_needed_for_weaponsmith_unlock), "int", Row_Default<int32_t>},
    {"taxman_tax_factor", offsetof(Master_Game_Config, taxman_tax_factor), "float", Row_Default<float>},
    {"taxman_minimum_loot", offsetof(Master_Game_Config, taxman_minimum_loot), "int", Row_Default<int32_t>},
    {"sheep_boss_kill_requirement_total", offsetof(Master_Game_Config, sheep_boss_kill_requirement_total), "int", Row_Default<int32_t>},
    {"sheep_boss_kill_requirement_level", offsetof(Master_Game_Config, sheep_boss_kill_requirement_level), "int", Row_Default<int32_t>},
};

// strength is a nested Envelope_Simple record, so it takes Row_Record_Default instead of the
// scalar Row_Default. The time row passes nullptr for the adaptor slot to reach the range slot,
// which limits edits to 0 to 1; the 0.15 default lies inside that range.
const Config_Row CAMERA_KICK_CONFIG_ROWS[] = {
    {"strength", offsetof(Camera_Kick_Config, strength), "Envelope_Simple", Row_Record_Default<Envelope_Simple>},
    {"time", offsetof(Camera_Kick_Config, time), "float", Row_Default<float>, nullptr, Row_Range_Float(0.0f, 1.0f)},
};

// Same rows as the kick table, except that the time row ends after its default function.
const Config_Row CAMERA_SHAKE_CONFIG_ROWS[] = {
    {"strength", offsetof(Camera_Shake_Config, strength), "Envelope_Simple", Row_Record_Default<Envelope_Simple>},
    {"time", offsetof(Camera_Shake_Config, time), "float", Row_Default<float>},
};

// time is limited to 0 to 3 with the same nullptr-then-range form, and its 0.2 default lies inside
// that range.
const Config_Row TIME_DELAY_CONFIG_ROWS[] = {
    {"factor_envelope", offsetof(Time_Delay_Config, factor_envelope), "Envelope_Simple", Row_Record_Default<Envelope_Simple>},
    {"time", offsetof(Time_Delay_Config, time), "float", Row_Default<float>, nullptr, Row_Range_Float(0.0f, 3.0f)},
};

}  // namespace

// Each specialization pairs its type with a display name and a row table. None of these four types
// has a Fixed_Array field, and unlike the shop and unit registrations, no destroy hook is set.
template <>
void Register_Config_Type<Master_Game_Config>(Type_Registry& registry) {
    Register_Config_Row_Type<Master_Game_Config>(registry, "Master_Game_Config", MASTER_GAME_CONFIG_ROWS);
}

template <>
void Register_Config_Type<Camera_Kick_Config>(Type_Registry& registry) {
    Register_Config_Row_Type<Camera_Kick_Config>(registry, "Camera_Kick_Config", CAMERA_KICK_CONFIG_ROWS);
}

template <>
void Register_Config_Type<Camera_Shake_Config>(Type_Registry& registry) {
    Register_Config_Row_Type<Camera_Shake_Config>(registry, "Camera_Shake_Config", CAMERA_SHAKE_CONFIG_ROWS);
}

template <>
void Register_Config_Type<Time_Delay_Config>(Type_Registry& registry) {
    Register_Config_Row_Type<Time_Delay_Config>(registry, "Time_Delay_Config", TIME_DELAY_CONFIG_ROWS);
}
