#include "game/schema/config_types_rules.h"

namespace {

const Config_Field_Row MASTER_GAME_CONFIG_ROWS[] = {
    {"level_start_enemy_delay_time", offsetof(Master_Game_Config, level_start_enemy_delay_time), "float", Default_Of<float>},
    {"spirit_drop_value", offsetof(Master_Game_Config, spirit_drop_value), "int", Default_Of<int32_t>},
    {"spirit_cost_minion", offsetof(Master_Game_Config, spirit_cost_minion), "int", Default_Of<int32_t>},
    {"spirit_per_shop_purchase", offsetof(Master_Game_Config, spirit_per_shop_purchase), "int", Default_Of<int32_t>},
    {"rage_time", offsetof(Master_Game_Config, rage_time), "float", Default_Of<float>},
    {"rage_gain_minimum_chain", offsetof(Master_Game_Config, rage_gain_minimum_chain), "int", Default_Of<int32_t>},
    {"rage_gain_per_1000_chain", offsetof(Master_Game_Config, rage_gain_per_1000_chain), "float", Default_Of<float>},
    {"rage_gain_bonus_per_chain_level", offsetof(Master_Game_Config, rage_gain_bonus_per_chain_level), "float", Default_Of<float>},
    {"rage_damage_received_factor", offsetof(Master_Game_Config, rage_damage_received_factor), "float", Default_Of<float>},
    {"chain_level_step", offsetof(Master_Game_Config, chain_level_step), "int", Default_Of<int32_t>},
    {"chain_max", offsetof(Master_Game_Config, chain_max), "int", Default_Of<int32_t>},
    {"chain_max_no_hit_time", offsetof(Master_Game_Config, chain_max_no_hit_time), "float", Default_Of<float>},
    {"chain_expiration_rage_slowdown", offsetof(Master_Game_Config, chain_expiration_rage_slowdown), "float", Default_Of<float>},
    {"chain_epic_reward_level", offsetof(Master_Game_Config, chain_epic_reward_level), "int", Default_Of<int32_t>},
    {"max_chain_epic_cake_interval", offsetof(Master_Game_Config, max_chain_epic_cake_interval), "float", Default_Of<float>},
    {"max_chain_level_mini_diamond_loot_probability", offsetof(Master_Game_Config, max_chain_level_mini_diamond_loot_probability), "float", Default_Of<float>},
    {"loot_probability_per_kill_base", offsetof(Master_Game_Config, loot_probability_per_kill_base), "float", Default_Of<float>},
    {"loot_probability_add_per_chain_level", offsetof(Master_Game_Config, loot_probability_add_per_chain_level), "float", Default_Of<float>},
    {"damage_status_stunned_time", offsetof(Master_Game_Config, damage_status_stunned_time), "float", Default_Of<float>},
    {"damage_status_shocked_time", offsetof(Master_Game_Config, damage_status_shocked_time), "float", Default_Of<float>},
    {"speech_balloon_auto_show_distance", offsetof(Master_Game_Config, speech_balloon_auto_show_distance), "float", Default_Of<float>},
    {"weapons_needed_for_weaponsmith_unlock", offsetof(Master_Game_Config, weapons_needed_for_weaponsmith_unlock), "int", Default_Of<int32_t>},
    {"taxman_tax_factor", offsetof(Master_Game_Config, taxman_tax_factor), "float", Default_Of<float>},
    {"taxman_minimum_loot", offsetof(Master_Game_Config, taxman_minimum_loot), "int", Default_Of<int32_t>},
    {"sheep_boss_kill_requirement_total", offsetof(Master_Game_Config, sheep_boss_kill_requirement_total), "int", Default_Of<int32_t>},
    {"sheep_boss_kill_requirement_level", offsetof(Master_Game_Config, sheep_boss_kill_requirement_level), "int", Default_Of<int32_t>},
};

const Config_Field_Row CAMERA_KICK_CONFIG_ROWS[] = {
    {"strength", offsetof(Camera_Kick_Config, strength), "Envelope_Simple", Record_Default_Of<Envelope_Simple>},
    {"time", offsetof(Camera_Kick_Config, time), "float", Default_Of<float>, nullptr, RANGE_FLOAT, 0.0f, 1.0f},
};

const Config_Field_Row CAMERA_SHAKE_CONFIG_ROWS[] = {
    {"strength", offsetof(Camera_Shake_Config, strength), "Envelope_Simple", Record_Default_Of<Envelope_Simple>},
    {"time", offsetof(Camera_Shake_Config, time), "float", Default_Of<float>},
};

const Config_Field_Row TIME_DELAY_CONFIG_ROWS[] = {
    {"factor_envelope", offsetof(Time_Delay_Config, factor_envelope), "Envelope_Simple", Record_Default_Of<Envelope_Simple>},
    {"time", offsetof(Time_Delay_Config, time), "float", Default_Of<float>, nullptr, RANGE_FLOAT, 0.0f, 3.0f},
};

}  // namespace

template <>
void Register_Config_Type<Master_Game_Config>(Type_Registry& registry) {
    Register_Config_Rows<Master_Game_Config>(registry, "Master_Game_Config", MASTER_GAME_CONFIG_ROWS);
}

template <>
void Register_Config_Type<Camera_Kick_Config>(Type_Registry& registry) {
    Register_Config_Rows<Camera_Kick_Config>(registry, "Camera_Kick_Config", CAMERA_KICK_CONFIG_ROWS);
}

template <>
void Register_Config_Type<Camera_Shake_Config>(Type_Registry& registry) {
    Register_Config_Rows<Camera_Shake_Config>(registry, "Camera_Shake_Config", CAMERA_SHAKE_CONFIG_ROWS);
}

template <>
void Register_Config_Type<Time_Delay_Config>(Type_Registry& registry) {
    Register_Config_Rows<Time_Delay_Config>(registry, "Time_Delay_Config", TIME_DELAY_CONFIG_ROWS);
}
