/*
 * Plain records whose in-class defaults hold until data is loaded. config_types_rules.cpp reaches
 * each member through offsetof, so renaming or retyping a member needs the matching row there
 * changed too.
 */
#pragma once
// The game's global rules, camera kicks and shakes, and slow motion.
#include "engine/reflection/engine_data_types.h"
#include "game/schema/config_types_field_rows.h"

#include <cstdint>

// Mixes int32_t counts with float times and factors. Each member's type must match the "int" or
// "float" string in its row.
struct Master_Game_Config {
    float level_start_enemy_delay_time = 2.0f;
    int32_t spirit_drop_value = 10;
    int32_t spirit_cost_minion = 10;
    int32_t spirit_per_shop_purchase = 10;
    float rage_time = 20.0f;
    int32_t rage_gain_minimum_chain = 100;
    float rage_gain_per_1000_chain = 1.0f;
    float rage_gain_bonus_per_chain_level = 0.2f;
    float rage_damage_received_factor = 0.25f;
    int32_t chain_level_step = 100;
    int32_t chain_max = 999;
    float chain_max_no_hit_time = 3.5f;
    float chain_expiration_rage_slowdown = 0.8f;
    int32_t chain_epic_reward_level = 5;
    float max_chain_epic_cake_interval = 5.0f;
    float max_chain_level_mini_diamond_loot_probability = 0.75f;
    float loot_probability_per_kill_base = 0.1f;
    float loot_probability_add_per_chain_level = 0.02f;
    float damage_status_stunned_time = 0.35f;
    float damage_status_shocked_time = 1.2f;
    float speech_balloon_auto_show_distance = 2.5f;
    int32_t weapons_needed_for_weaponsmith_unlock = 3;
    float taxman_tax_factor = 0.33f;
    int32_t taxman_minimum_loot = 250;
    int32_t sheep_boss_kill_requirement_total = 40;
    int32_t sheep_boss_kill_requirement_level = 4;
};

// The 0.15 default time lies inside the 0 to 1 range that its row sets.
struct Camera_Kick_Config {
    Envelope_Simple strength = {0.0f, 1.0f, 0.0f, 0.3f, 0.0f, 0.0f};
    float time = 0.15f;
};

// Envelopes run over age / time; a shake's time has no edit range and may be 0.
struct Camera_Shake_Config {
    Envelope_Simple strength = {0.0f, 1.0f, 0.0f, 0.3f, 0.0f, 0.0f};
    float time = 0.15f;
};

// The 0.2 default time lies inside the 0 to 3 range that its row sets.
struct Time_Delay_Config {
    Envelope_Simple factor_envelope = {0.0f, 1.0f, 0.0f, 0.05f, 0.05f, 0.0f};
    float time = 0.2f;
};

// Declared before any use, so that including code links to the specializations defined in
// config_types_rules.cpp.
template <>
void Register_Config_Type<Master_Game_Config>(Type_Registry& registry);
template <>
void Register_Config_Type<Camera_Kick_Config>(Type_Registry& registry);
template <>
void Register_Config_Type<Camera_Shake_Config>(Type_Registry& registry);
template <>
void Register_Config_Type<Time_Delay_Config>(Type_Registry& registry);
