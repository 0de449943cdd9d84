/*
 * Plain structs with in-class defaults hold the tuning for six numbered bosses and a sheep boss,
 * and each one is hooked into a Type_Registry through an explicit specialization of
 * Register_Config_Type declared at the end. Most of these bosses keep boss-wide values at top
 * level and a fixed-size stage_config array of a nested Stage_Config record. Every element of such
 * an array starts from the same member defaults. Nested records get their own specializations,
 * declared before those of the outer types that hold them. Type_Registry is only forward-declared,
 * so this header needs none of the registry's definitions to compile.
 */
#pragma once
// Tuning of the bosses: health, colliders, attacks, and one record per stage
// (with the tentacles and shields of the bosses that have them).
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cstdint>

// The registration functions take the registry only by reference, which this forward declaration
// is enough for.
struct Type_Registry;

// The primary template is only declared; each config type is hooked in by its own explicit
// specialization listed at the bottom.
template <typename T>
void Register_Config_Type(Type_Registry& registry);

// Boss_1 has no per-stage record at all: only a collider size and a full health value.
struct Boss_1_Config {
    float move_collider_size = 3.0f;
    float full_health = 1000.0f;
};

struct Boss_2_Config {
    // Three copies of this record sit in stage_config below, and each is built from these member
    // defaults.
    struct Stage_Config {
        float idle_walk_time_min = 0.5f;
        float idle_walk_time_max = 3.0f;
        float twister_state_time = 5.0f;
        float twister_walk_movement_speed = 2.8f;
        float stomp_max_initial_wait = 1.5f;
        // Two floats held as one vec2 field, with x at 0.4 and y at 1.5 by default.
        glm::vec2 stomp_in_between_wait_range = {0.4f, 1.5f};
        int32_t stomp_repeats = 3;
        float bombard_shoot_distance = 2.5f;
        int32_t bombard_projectile_count = 12;
        int32_t bombard_full_circle_count = 2;
        int32_t bombard_max_live_groups = 64;
    };

    // Held once in Boss_2_Config, unlike the per-stage records, so its values are not split by
    // stage.
    struct Tentacle_Config {
        float max_per_part_sprite_2d_rot = 0.1f;
        // Each of these four path arrays holds five points, and all four start from the same five
        // values, so with defaults they are identical.
        glm::vec2 idle_path[5] = {{0.0f, 0.0f}, {1.5f, 0.8f}, {0.8f, 1.8f}, {1.0f, 3.0f}, {2.0f, 2.2f}};
        glm::vec2 idle_path_option_a[5] = {{0.0f, 0.0f}, {1.5f, 0.8f}, {0.8f, 1.8f}, {1.0f, 3.0f}, {2.0f, 2.2f}};
        glm::vec2 idle_path_option_b[5] = {{0.0f, 0.0f}, {1.5f, 0.8f}, {0.8f, 1.8f}, {1.0f, 3.0f}, {2.0f, 2.2f}};
        glm::vec2 death_path_base[5] = {{0.0f, 0.0f}, {1.5f, 0.8f}, {0.8f, 1.8f}, {1.0f, 3.0f}, {2.0f, 2.2f}};
        // The empty braces value-initialize all five entries to zero.
        float death_path_random_range[5] = {};
        float pull_parts_together_distance = 0.4f;
        float idle_path_scale = 1.5f;
        glm::vec2 wobble_travel_speed_range = {0.0f, 0.4f};
        glm::vec2 wobble_parts_per_sin_range = {6.5f, 9.3f};
        glm::vec2 wobble_amount_range = {0.05f, 0.1f};
        glm::vec2 extra_rotation_speed_range = {0.1f, 0.3f};
    };

    float move_collider_size = 3.0f;
    float full_health = 2000.0f;
    // Valid indices are 0 to 2; the stage count is fixed by the array size.
    Stage_Config stage_config[3];
    Tentacle_Config tentacle_config;
};

struct Boss_3_Config {
    struct Stage_Config {
        // Defaults differ by boss: 0.85 here, for Boss_4 and for the sheep boss, but 0.8 for
        // Boss_5 and Boss_6.
        float escalate_health = 0.85f;
        float spawner_respawn_interval = 36.0f;
        float dispenser_respawn_interval = 36.0f;
        float shoot_prepare_time = 0.5f;
        float shoot_warning_wait_time = 1.0f;
        float shoot_shooting_time = 2.0f;
        float shoot_recover_time = 1.3f;
        float shoot_beam_turn_time_start = 0.2f;
        float shoot_beam_turn_time_at_max = 1.0f;
        float shoot_beam_rotation_speed_max = 0.27f;
    };

    float move_collider_size = 1.0f;
    float full_health = 2000.0f;
    float generator_health = 100.0f;
    // Four stage records here, one more than Boss_2, Boss_4, Boss_5 and the sheep boss have.
    Stage_Config stage_config[4];
};

struct Boss_4_Config {
    struct Stage_Config {
        float escalate_health = 0.85f;
        int32_t boost_per_beam = 5;
        float boost_prepare_time = 1.0f;
        float boost_move_speed = 28.0f;
        float boost_move_time = 1.7f;
        float boost_move_time_damage_disabled_at_end = 0.3f;
        float boost_end_wait_time = 2.0f;
        float beam_stomp_hover_wait = 1.0f;
        float beam_attack_prepare_wait = 1.0f;
        float beam_attack_full_time = 5.0f;
        float beam_attack_acceleration_time = 2.0f;
        float beam_attack_full_revolutions = 1.0f;
        float beam_attack_cooldown_wait = 1.8f;
        float spirit_dispenser_respawn_interval = 36.0f;
        float spawner_respawn_interval = 36.0f;
        float shield_generator_respawn_interval = 36.0f;
    };

    float move_collider_size = 2.0f;
    float full_health = 2000.0f;
    float fly_up_hover_height = 4.0f;
    float fly_up_time = 0.75f;
    float fly_down_time = 0.25f;
    Stage_Config stage_config[3];
};

struct Boss_5_Config {
    struct Stage_Config {
        float escalate_health = 0.8f;
        float generator_respawn_interval = 80.0f;
        float s1_spirit_respawn_interval = 40.0f;
        float s1_spawner_respawn_interval = 40.0f;
        // Unlike the s1 intervals above, which default to 40, these three start at zero.
        float s2_spirit_respawn_interval = 0.0f;
        float s2_spawner_respawn_interval = 0.0f;
        float s3_spawner_respawn_interval = 0.0f;
        float move_stop_distance = 1.4f;
        float move_max_speed_distance = 3.6f;
        float move_speed_max = 1.85f;
        float stun_state_time = 6.0f;
        float state_wait_before_proj_attack = 1.5f;
        float state_wait_after_proj_attack = 2.0f;
        // Counts in this record are int32_t, while times, distances and speeds are float.
        int32_t max_live_meteorites = 128;
        int32_t meteorite_line_count = 7;
        int32_t meteorite_per_line_count = 5;
        float meteorite_delay_interval = 0.2f;
        float meteorite_line_start_distance = 1.8f;
        float meteorite_meteorite_spacing = 1.4f;
        float missile_line_length = 18.0f;
        float missile_line_random_offset_range = 2.0f;
        float max_missile_state_time = 28.0f;
        float missile_shoot_interval = 1.6f;
        int32_t shooters_per_attack = 3;
        int32_t max_live_shooters = 8;
        float shooter_wait_state_time = 3.0f;
        float shooter_warn_state_time = 1.0f;
        float shooter_shoot_state_time = 1.0f;
        float shooter_rotation_per_shot = 0.5f;
    };

    float move_collider_size = 2.0f;
    float full_health = 2200.0f;
    float eye_collider_size = 5.0f;
    float eye_stage_health = 320.0f;
    float eye_beam_rotation_speed = 1.0f;
    float eye_beam_wait_time = 1.5f;
    float eye_beam_warn_time = 1.0f;
    float eye_beam_shoot_time = 1.5f;
    float shooter_collider_size = 1.0f;
    float shooter_health = 140.0f;
    float shooter_spawn_z_offset = 2.5f;
    float shooter_spawn_speed_xy = 5.0f;
    float shooter_spawn_speed_z = 10.0f;
    // Negative by default (-20), while the spawn speeds above are positive, 5 in xy and 10 in z.
    float shooter_gravity = -20.0f;
    float generator_stun_range = 4.6f;
    Stage_Config stage_config[3];
};

struct Boss_Sheep_Config {
    struct Stage_Config {
        float escalate_health = 0.85f;
        float jump_time = 0.8f;
        float jump_target_offset_range = 1.4f;
        int32_t jump_count = 3;
        int32_t bullet_count = 5;
        float bullet_interval = 0.25f;
        float bullet_pattern_rotation_speed = 2.0f;
        float bullet_state_time_total = 4.0f;
        float breathe_time = 1.0f;
        float sheep_spam_interval = 0.0f;
        float spirit_dispenser_respawn_interval = 0.0f;
    };

    float move_collider_size = 2.0f;
    float full_health = 3000.0f;
    float jump_height = 6.0f;
    Stage_Config stage_config[3];
};

struct Boss_6_Config {
    // Two of these sit in shield_config, and both start from these same defaults.
    struct Shield_Config {
        float radius = 3.0f;
        // RGBA with alpha 1; the default is mostly red.
        glm::vec4 color_base = {1.0f, 0.1f, 0.1f, 1.0f};
        glm::vec4 color_fx_line = {0.0f, 0.0f, 0.0f, 1.0f};
        float scanline_speed = 1.0f;
        float scanline_width = 0.25f;
    };

    struct Stage_Config {
        float escalate_health = 0.8f;
        float shield_health = 200.0f;
        float vulnerable_time = 5.0f;
    };

    float full_health = 2000.0f;
    float base_collider_size = 1.5f;
    float move_speed = 0.8f;
    float ambient_lighting_pulse_interval = 3.0f;
    float ground_splat_pulse_interval = 0.5f;
    glm::vec3 shield_main_rot_speed = {1.0f, 2.0f, 0.5f};
    float shield_sprite_rot_speed = 1.0f;
    float shield_pulse_interval = 0.5f;
    float shield_pulse_time = 0.2f;
    float shield_pulse_scale = 1.1f;
    float shield_damaged_scale_max = 1.3f;
    float shield_damaged_time = 0.1f;
    glm::vec4 shield_damaged_color = {1.0f, 1.0f, 1.0f, 1.0f};
    float shield_enabled_damage_receive_size = 2.0f;
    float shield_enabled_damage_give_size = 2.4f;
    int32_t attack_1_bullets_circle_n_bullets = 5;
    int32_t attack_1_bullets_circle_n_skip = 5;
    int32_t attack_1_bullets_circle_n_repeat = 5;
    float attack_1_rotation_speed = 0.2f;
    float attack_1_interval = 1.0f;
    int32_t attack_2_bullet_count_on = 3;
    int32_t attack_2_bullet_count_off = 4;
    int32_t attack_2_bullet_count_repeat = 8;
    int32_t attack_2_bullet_attacks_per_flip = 4;
    int32_t attack_2_bullet_attacks_flip_interval = 1;
    int32_t attack_2_attack_cycles_per_break = 6;
    float attack_2_shoot_interval = 0.35f;
    // Negative default, the opposite sign to the bullets' rotation speed of 0.1 on the next line.
    float attack_2_rotation_speed_beams = -0.05f;
    float attack_2_rotation_speed_bullets = 0.1f;
    float attack_2_break_time = 1.0f;
    float attack_3_shoot_targetted_interval = 0.2f;
    int32_t attack_3_shoot_targetted_count = 5;
    int32_t attack_3_shoot_targetted_break = 3;
    int32_t attack_3_shoot_targetted_wide = 3;
    float attack_3_shoot_targetted_wide_spacing = 0.4f;
    float attack_3_meteorite_interval = 3.0f;
    int32_t attack_3_meteorite_count = 24;
    // Four radii packed into one vec4, x through w: 7.5, 8.5, 9.5 and 10.5.
    glm::vec4 attack_3_meteorite_radius_steps = {7.5f, 8.5f, 9.5f, 10.5f};
    float attack_3_beam_rot_speed = -0.025f;
    float attack_3_beam_shoot_time = 3.0f;
    float attack_3_beam_silent_time = 1.0f;
    float attack_4_bullets_rotation_speed = 0.5f;
    float attack_4_bullets_interval = 0.3f;
    int32_t attack_4_bullets_attack_count = 8;
    int32_t attack_4_bullets_attack_break = 6;
    int32_t attack_4_bullets_circle_n_bullets = 5;
    int32_t attack_4_bullets_circle_n_skip = 5;
    int32_t attack_4_bullets_circle_n_repeat = 5;
    Shield_Config shield_config[2];
    // Four stage records, the same count as Boss_3.
    Stage_Config stage_config[4];
};

// Nested records get specializations of their own, listed before the outer types; Boss_1 has no
// nested record, so only its outer type appears.
template <>
void Register_Config_Type<Boss_2_Config::Stage_Config>(Type_Registry& registry);
template <>
void Register_Config_Type<Boss_2_Config::Tentacle_Config>(Type_Registry& registry);
template <>
void Register_Config_Type<Boss_3_Config::Stage_Config>(Type_Registry& registry);
template <>
void Register_Config_Type<Boss_4_Config::Stage_Config>(Type_Registry& registry);
template <>
void Register_Config_Type<Boss_5_Config::Stage_Config>(Type_Registry& registry);
template <>
void Register_Config_Type<Boss_Sheep_Config::Stage_Config>(Type_Registry& registry);
template <>
void Register_Config_Type<Boss_6_Config::Shield_Config>(Type_Registry& registry);
template <>
void Register_Config_Type<Boss_6_Config::Stage_Config>(Type_Registry& registry);
template <>
void Register_Config_Type<Boss_1_Config>(Type_Registry& registry);
template <>
void Register_Config_Type<Boss_2_Config>(Type_Registry& registry);
template <>
void Register_Config_Type<Boss_3_Config>(Type_Registry& registry);
template <>
void Register_Config_Type<Boss_4_Config>(Type_Registry& registry);
template <>
void Register_Config_Type<Boss_5_Config>(Type_Registry& registry);
template <>
void Register_Config_Type<Boss_Sheep_Config>(Type_Registry& registry);
template <>
void Register_Config_Type<Boss_6_Config>(Type_Registry& registry);
