/*
 * Describes each boss configuration record, and the records nested in them, to the type registry
 * as tables of rows. Each row pairs a field's name with its byte offset in the C++ struct and the
 * registry name of its type. A row then holds either a default routine for a single value or an
 * adaptor for a fixed-size array. The tables are private to this file, and each explicit
 * specialization of Register_Config_Type passes one table and the record's registry name to
 * Register_Config_Row_Type. A field finds its type when it is added, so the nested Stage_Config,
 * Tentacle_Config and Shield_Config types must be registered before the boss records whose rows
 * name them.
 */
#include "game/schema/config_types_bosses.h"

#include "game/schema/config_types_field_rows.h"

namespace {

// Rows for one stage of the second boss; Boss_2_Config holds three of these in stage_config.
// Offsets come from offsetof on the nested struct, so reordering the struct's fields needs no edit
// here. Renaming or retyping a field needs its name string, its type string and its Row_Default
// argument changed together. The "int" rows pair that registry name with Row_Default<int32_t>.
// stomp_in_between_wait_range is one glm::vec2 with its own default, not an array.
const Config_Row BOSS_2_CONFIG_STAGE_CONFIG_ROWS[] = {
    {"idle_walk_time_min", offsetof(Boss_2_Config::Stage_Config, idle_walk_time_min), "float", Row_Default<float>},
    {"idle_walk_time_max", offsetof(Boss_2_Config::Stage_Config, idle_walk_time_max), "float", Row_Default<float>},
    {"twister_state_time", offsetof(Boss_2_Config::Stage_Config, twister_state_time), "float", Row_Default<float>},
    {"twister_walk_movement_speed", offsetof(Boss_2_Config::Stage_Config, twister_walk_movement_speed), "float",
     Row_Default<float>},
    {"stomp_max_initial_wait", offsetof(Boss_2_Config::Stage_Config, stomp_max_initial_wait), "float",
     Row_Default<float>},
    {"stomp_in_between_wait_range", offsetof(Boss_2_Config::Stage_Config, stomp_in_between_wait_range), "glm::vec2",
     Row_Default<glm::vec2>},
    {"stomp_repeats", offsetof(Boss_2_Config::Stage_Config, stomp_repeats), "int", Row_Default<int32_t>},
    {"bombard_shoot_distance", offsetof(Boss_2_Config::Stage_Config, bombard_shoot_distance), "float",
     Row_Default<float>},
    {"bombard_projectile_count", offsetof(Boss_2_Config::Stage_Config, bombard_projectile_count), "int",
     Row_Default<int32_t>},
    {"bombard_full_circle_count", offsetof(Boss_2_Config::Stage_Config, bombard_full_circle_count), "int",
     Row_Default<int32_t>},
    {"bombard_max_live_groups", offsetof(Boss_2_Config::Stage_Config, bombard_max_live_groups), "int",
     Row_Default<int32_t>},
};

// Five of these rows are fixed arrays. In each, the type string names the element type, the
// default slot is nullptr, and a Plain_Array_Adaptor carries the element type and the count. For
// example, idle_path is read as five glm::vec2, ten floats in all, and death_path_random_range as
// five floats. If one of those arrays in the struct changes length, the 5 in its adaptor must
// change with it. The remaining rows are single values, each with Row_Default of its own type.
const Config_Row BOSS_2_CONFIG_TENTACLE_CONFIG_ROWS[] = {
    {"max_per_part_sprite_2d_rot", offsetof(Boss_2_Config::Tentacle_Config, max_per_part_sprite_2d_rot), "float",
     Row_Default<float>},
    {"idle_path", offsetof(Boss_2_Config::Tentacle_Config, idle_path), "glm::vec2", nullptr,
     Row_Adaptor<Plain_Array_Adaptor<glm::vec2, 5>>},
    {"idle_path_option_a", offsetof(Boss_2_Config::Tentacle_Config, idle_path_option_a), "glm::vec2", nullptr,
     Row_Adaptor<Plain_Array_Adaptor<glm::vec2, 5>>},
    {"idle_path_option_b", offsetof(Boss_2_Config::Tentacle_Config, idle_path_option_b), "glm::vec2", nullptr,
     Row_Adaptor<Plain_Array_Adaptor<glm::vec2, 5>>},
    {"death_path_base", offsetof(Boss_2_Config::Tentacle_Config, death_path_base), "glm::vec2", nullptr,
     Row_Adaptor<Plain_Array_Adaptor<glm::vec2, 5>>},
    {"death_path_random_range", offsetof(Boss_2_Config::Tentacle_Config, death_path_random_range), "float", nullptr,
     Row_Adaptor<Plain_Array_Adaptor<float, 5>>},
    {"pull_parts_together_distance", offsetof(Boss_2_Config::Tentacle_Config, pull_parts_together_distance), "float",
     Row_Default<float>},
    {"idle_path_scale", offsetof(Boss_2_Config::Tentacle_Config, idle_path_scale), "float", Row_Default<float>},
    {"wobble_travel_speed_range", offsetof(Boss_2_Config::Tentacle_Config, wobble_travel_speed_range), "glm::vec2",
     Row_Default<glm::vec2>},
    {"wobble_parts_per_sin_range", offsetof(Boss_2_Config::Tentacle_Config, wobble_parts_per_sin_range), "glm::vec2",
     Row_Default<glm::vec2>},
    {"wobble_amount_range", offsetof(Boss_2_Config::Tentacle_Config, wobble_amount_range), "glm::vec2",
     Row_Default<glm::vec2>},
    {"extra_rotation_speed_range", offsetof(Boss_2_Config::Tentacle_Config, extra_rotation_speed_range), "glm::vec2",
     Row_Default<glm::vec2>},
};

// Rows for one stage of the third boss. Boss_3_Config holds four of these, one more than the
// second, fourth and fifth bosses. Every field is a float, so each row pairs the "float" type
// string with Row_Default<float>. A field added to the struct is not read or written until a row
// for it is added here.
const Config_Row BOSS_3_CONFIG_STAGE_CONFIG_ROWS[] = {
    {"escalate_health", offsetof(Boss_3_Config::Stage_Config, escalate_health), "float", Row_Default<float>},
    {"spawner_respawn_interval", offsetof(Boss_3_Config::Stage_Config, spawner_respawn_interval), "float",
     Row_Default<float>},
    {"dispenser_respawn_interval", offsetof(Boss_3_Config::Stage_Config, dispenser_respawn_interval), "float",
     Row_Default<float>},
    {"shoot_prepare_time", offsetof(Boss_3_Config::Stage_Config, shoot_prepare_time), "float", Row_Default<float>},
    {"shoot_warning_wait_time", offsetof(Boss_3_Config::Stage_Config, shoot_warning_wait_time), "float",
     Row_Default<float>},
    {"shoot_shooting_time", offsetof(Boss_3_Config::Stage_Config, shoot_shooting_time), "float", Row_Default<float>},
    {"shoot_recover_time", offsetof(Boss_3_Config::Stage_Config, shoot_recover_time), "float", Row_Default<float>},
    {"shoot_beam_turn_time_start", offsetof(Boss_3_Config::Stage_Config, shoot_beam_turn_time_start), "float",
     Row_Default<float>},
    {"shoot_beam_turn_time_at_max", offsetof(Boss_3_Config::Stage_Config, shoot_beam_turn_time_at_max), "float",
     Row_Default<float>},
    {"shoot_beam_rotation_speed_max", offsetof(Boss_3_Config::Stage_Config, shoot_beam_rotation_speed_max), "float",
     Row_Default<float>},
};

// Rows for one stage of the fourth boss, three of which sit in Boss_4_Config::stage_config.
// boost_per_beam is the only integer field, registered as "int" with an int32_t default. All the
// other rows are floats.
const Config_Row BOSS_4_CONFIG_STAGE_CONFIG_ROWS[] = {
    {"escalate_health", offsetof(Boss_4_Config::Stage_Config, escalate_health), "float", Row_Default<float>},
    {"boost_per_beam", offsetof(Boss_4_Config::Stage_Config, boost_per_beam), "int", Row_Default<int32_t>},
    {"boost_prepare_time", offsetof(Boss_4_Config::Stage_Config, boost_prepare_time), "float", Row_Default<float>},
    {"boost_move_speed", offsetof(Boss_4_Config::Stage_Config, boost_move_speed), "float", Row_Default<float>},
    {"boost_move_time", offsetof(Boss_4_Config::Stage_Config, boost_move_time), "float", Row_Default<float>},
    {"boost_move_time_damage_disabled_at_end",
     offsetof(Boss_4_Config::Stage_Config, boost_move_time_damage_disabled_at_end), "float", Row_Default<float>},
    {"boost_end_wait_time", offsetof(Boss_4_Config::Stage_Config, boost_end_wait_time), "float", Row_Default<float>},
    {"beam_stomp_hover_wait", offsetof(Boss_4_Config::Stage_Config, beam_stomp_hover_wait), "float",
     Row_Default<float>},
    {"beam_attack_prepare_wait", offsetof(Boss_4_Config::Stage_Config, beam_attack_prepare_wait), "float",
     Row_Default<float>},
    {"beam_attack_full_time", offsetof(Boss_4_Config::Stage_Config, beam_attack_full_time), "float",
     Row_Default<float>},
    {"beam_attack_acceleration_time", offsetof(Boss_4_Config::Stage_Config, beam_attack_acceleration_time), "float",
     Row_Default<float>},
    {"beam_attack_full_revolutions", offsetof(Boss_4_Config::Stage_Config, beam_attack_full_revolutions), "float",
     Row_Default<float>},
    {"beam_attack_cooldown_wait", offsetof(Boss_4_Config::Stage_Config, beam_attack_cooldown_wait), "float",
     Row_Default<float>},
    {"spirit_dispenser_respawn_interval", offsetof(Boss_4_Config::Stage_Config, spirit_dispenser_respawn_interval),
     "float", Row_Default<float>},
    {"spawner_respawn_interval", offsetof(Boss_4_Config::Stage_Config, spawner_respawn_interval), "float",
     Row_Default<float>},
    {"shield_generator_respawn_interval", offsetof(Boss_4_Config::Stage_Config, shield_generator_respawn_interval),
     "float", Row_Default<float>},
};

// Rows for one stage of the fifth boss, the longest stage table in this file. The meteorite and
// shooter counts, max_live_meteorites, meteorite_line_count, meteorite_per_line_count,
// shooters_per_attack and max_live_shooters, are the integer rows. Every other row is a float.
const Config_Row BOSS_5_CONFIG_STAGE_CONFIG_ROWS[] = {
    {"escalate_health", offsetof(Boss_5_Config::Stage_Config, escalate_health), "float", Row_Default<float>},
    {"generator_respawn_interval", offsetof(Boss_5_Config::Stage_Config, generator_respawn_interval), "float",
     Row_Default<float>},
    {"s1_spirit_respawn_interval", offsetof(Boss_5_Config::Stage_Config, s1_spirit_respawn_interval), "float",
     Row_Default<float>},
    {"s1_spawner_respawn_interval", offsetof(Boss_5_Config::Stage_Config, s1_spawner_respawn_interval), "float",
     Row_Default<float>},
    {"s2_spirit_respawn_interval", offsetof(Boss_5_Config::Stage_Config, s2_spirit_respawn_interval), "float",
     Row_Default<float>},
    {"s2_spawner_respawn_interval", offsetof(Boss_5_Config::Stage_Config, s2_spawner_respawn_interval), "float",
     Row_Default<float>},
    {"s3_spawner_respawn_interval", offsetof(Boss_5_Config::Stage_Config, s3_spawner_respawn_interval), "float",
     Row_Default<float>},
    {"move_stop_distance", offsetof(Boss_5_Config::Stage_Config, move_stop_distance), "float", Row_Default<float>},
    {"move_max_speed_distance", offsetof(Boss_5_Config::Stage_Config, move_max_speed_distance), "float",
     Row_Default<float>},
    {"move_speed_max", offsetof(Boss_5_Config::Stage_Config, move_speed_max), "float", Row_Default<float>},
    {"stun_state_time", offsetof(Boss_5_Config::Stage_Config, stun_state_time), "float", Row_Default<float>},
    {"state_wait_before_proj_attack", offsetof(Boss_5_Config::Stage_Config, state_wait_before_proj_attack), "float",
     Row_Default<float>},
    {"state_wait_after_proj_attack", offsetof(Boss_5_Config::Stage_Config, state_wait_after_proj_attack), "float",
     Row_Default<float>},
    {"max_live_meteorites", offsetof(Boss_5_Config::Stage_Config, max_live_meteorites), "int", Row_Default<int32_t>},
    {"meteorite_line_count", offsetof(Boss_5_Config::Stage_Config, meteorite_line_count), "int", Row_Default<int32_t>},
    {"meteorite_per_line_count", offsetof(Boss_5_Config::Stage_Config, meteorite_per_line_count), "int",
     Row_Default<int32_t>},
    {"meteorite_delay_interval", offsetof(Boss_5_Config::Stage_Config, meteorite_delay_interval), "float",
     Row_Default<float>},
    {"meteorite_line_start_distance", offsetof(Boss_5_Config::Stage_Config, meteorite_line_start_distance), "float",
     Row_Default<float>},
    {"meteorite_meteorite_spacing", offsetof(Boss_5_Config::Stage_Config, meteorite_meteorite_spacing), "float",
     Row_Default<float>},
    {"missile_line_length", offsetof(Boss_5_Config::Stage_Config, missile_line_length), "float", Row_Default<float>},
    {"missile_line_random_offset_range", offsetof(Boss_5_Config::Stage_Config, missile_line_random_offset_range),
     "float", Row_Default<float>},
    {"max_missile_state_time", offsetof(Boss_5_Config::Stage_Config, max_missile_state_time), "float",
     Row_Default<float>},
    {"missile_shoot_interval", offsetof(Boss_5_Config::Stage_Config, missile_shoot_interval), "float",
     Row_Default<float>},
    {"shooters_per_attack", offsetof(Boss_5_Config::Stage_Config, shooters_per_attack), "int", Row_Default<int32_t>},
    {"max_live_shooters", offsetof(Boss_5_Config::Stage_Config, max_live_shooters), "int", Row_Default<int32_t>},
    {"shooter_wait_state_time", offsetof(Boss_5_Config::Stage_Config, shooter_wait_state_time), "float",
     Row_Default<float>},
    {"shooter_warn_state_time", offsetof(Boss_5_Config::Stage_Config, shooter_warn_state_time), "float",
     Row_Default<float>},
    {"shooter_shoot_state_time", offsetof(Boss_5_Config::Stage_Config, shooter_shoot_state_time), "float",
     Row_Default<float>},
    {"shooter_rotation_per_shot", offsetof(Boss_5_Config::Stage_Config, shooter_rotation_per_shot), "float",
     Row_Default<float>},
};

// Rows for one stage of the sheep boss; Boss_Sheep_Config holds three. jump_count and bullet_count
// are integers, and the rest are floats.
const Config_Row BOSS_SHEEP_CONFIG_STAGE_CONFIG_ROWS[] = {
    {"escalate_health", offsetof(Boss_Sheep_Config::Stage_Config, escalate_health), "float", Row_Default<float>},
    {"jump_time", offsetof(Boss_Sheep_Config::Stage_Config, jump_time), "float", Row_Default<float>},
    {"jump_target_offset_range", offsetof(Boss_Sheep_Config::Stage_Config, jump_target_offset_range), "float",
     Row_Default<float>},
    {"jump_count", offsetof(Boss_Sheep_Config::Stage_Config, jump_count), "int", Row_Default<int32_t>},
    {"bullet_count", offsetof(Boss_Sheep_Config::Stage_Config, bullet_count), "int", Row_Default<int32_t>},
    {"bullet_interval", offsetof(Boss_Sheep_Config::Stage_Config, bullet_interval), "float", Row_Default<float>},
    {"bullet_pattern_rotation_speed", offsetof(Boss_Sheep_Config::Stage_Config, bullet_pattern_rotation_speed), "float",
     Row_Default<float>},
    {"bullet_state_time_total", offsetof(Boss_Sheep_Config::Stage_Config, bullet_state_time_total), "float",
     Row_Default<float>},
    {"breathe_time", offsetof(Boss_Sheep_Config::Stage_Config, breathe_time), "float", Row_Default<float>},
    {"sheep_spam_interval", offsetof(Boss_Sheep_Config::Stage_Config, sheep_spam_interval), "float",
     Row_Default<float>},
    {"spirit_dispenser_respawn_interval", offsetof(Boss_Sheep_Config::Stage_Config, spirit_dispenser_respawn_interval),
     "float", Row_Default<float>},
};

// Rows for one shield of the sixth boss; Boss_6_Config holds two in shield_config. The two colour
// rows use the long initializer form. After the default comes nullptr, since they have no adaptor,
// then empty braces for the member before the flags, and then FIELD_FLAG_COLOR. The short rows
// leave those trailing members value-initialized, so they carry no flag.
const Config_Row BOSS_6_CONFIG_SHIELD_CONFIG_ROWS[] = {
    {"radius", offsetof(Boss_6_Config::Shield_Config, radius), "float", Row_Default<float>},
    {"color_base",
     offsetof(Boss_6_Config::Shield_Config, color_base),
     "glm::vec4",
     Row_Default<glm::vec4>,
     nullptr,
     {},
     FIELD_FLAG_COLOR},
    {"color_fx_line",
     offsetof(Boss_6_Config::Shield_Config, color_fx_line),
     "glm::vec4",
     Row_Default<glm::vec4>,
     nullptr,
     {},
     FIELD_FLAG_COLOR},
    {"scanline_speed", offsetof(Boss_6_Config::Shield_Config, scanline_speed), "float", Row_Default<float>},
    {"scanline_width", offsetof(Boss_6_Config::Shield_Config, scanline_width), "float", Row_Default<float>},
};

// Rows for one stage of the sixth boss, four of which sit in Boss_6_Config::stage_config. Besides
// the escalation health, each stage has its own shield health and vulnerable time.
const Config_Row BOSS_6_CONFIG_STAGE_CONFIG_ROWS[] = {
    {"escalate_health", offsetof(Boss_6_Config::Stage_Config, escalate_health), "float", Row_Default<float>},
    {"shield_health", offsetof(Boss_6_Config::Stage_Config, shield_health), "float", Row_Default<float>},
    {"vulnerable_time", offsetof(Boss_6_Config::Stage_Config, vulnerable_time), "float", Row_Default<float>},
};

// The first boss has only two scalar rows and no nested record. Its registration therefore depends
// on no type from this file being registered before it.
const Config_Row BOSS_1_CONFIG_ROWS[] = {
    {"move_collider_size", offsetof(Boss_1_Config, move_collider_size), "float", Row_Default<float>},
    {"full_health", offsetof(Boss_1_Config, full_health), "float", Row_Default<float>},
};

// stage_config is an array of three Stage_Config records, handled by an adaptor. tentacle_config
// is a single nested record, given a default through Row_Record_Default. Both type strings must
// equal, character for character, the names the Stage_Config and Tentacle_Config specializations
// below register. Both types must already be in the registry when this record's rows are added.
const Config_Row BOSS_2_CONFIG_ROWS[] = {
    {"move_collider_size", offsetof(Boss_2_Config, move_collider_size), "float", Row_Default<float>},
    {"full_health", offsetof(Boss_2_Config, full_health), "float", Row_Default<float>},
    {"stage_config", offsetof(Boss_2_Config, stage_config), "Boss_2_Config::Stage_Config", nullptr,
     Row_Adaptor<Plain_Array_Adaptor<Boss_2_Config::Stage_Config, 3>>},
    {"tentacle_config", offsetof(Boss_2_Config, tentacle_config), "Boss_2_Config::Tentacle_Config",
     Row_Record_Default<Boss_2_Config::Tentacle_Config>},
};

// Besides the shared collider size and full health, the third boss has a generator health. Its
// stage_config array has four entries, so the adaptor count is 4 and must follow the struct's
// array length.
const Config_Row BOSS_3_CONFIG_ROWS[] = {
    {"move_collider_size", offsetof(Boss_3_Config, move_collider_size), "float", Row_Default<float>},
    {"full_health", offsetof(Boss_3_Config, full_health), "float", Row_Default<float>},
    {"generator_health", offsetof(Boss_3_Config, generator_health), "float", Row_Default<float>},
    {"stage_config", offsetof(Boss_3_Config, stage_config), "Boss_3_Config::Stage_Config", nullptr,
     Row_Adaptor<Plain_Array_Adaptor<Boss_3_Config::Stage_Config, 4>>},
};

// The fourth boss adds the fly-up hover height and the fly-up and fly-down times to the shared
// fields. stage_config is a three-entry array of the nested Stage_Config.
const Config_Row BOSS_4_CONFIG_ROWS[] = {
    {"move_collider_size", offsetof(Boss_4_Config, move_collider_size), "float", Row_Default<float>},
    {"full_health", offsetof(Boss_4_Config, full_health), "float", Row_Default<float>},
    {"fly_up_hover_height", offsetof(Boss_4_Config, fly_up_hover_height), "float", Row_Default<float>},
    {"fly_up_time", offsetof(Boss_4_Config, fly_up_time), "float", Row_Default<float>},
    {"fly_down_time", offsetof(Boss_4_Config, fly_down_time), "float", Row_Default<float>},
    {"stage_config", offsetof(Boss_4_Config, stage_config), "Boss_4_Config::Stage_Config", nullptr,
     Row_Adaptor<Plain_Array_Adaptor<Boss_4_Config::Stage_Config, 3>>},
};

// The fifth boss's eye and shooter values are single floats on the record itself. Only the
// per-stage values live in the three-entry stage_config array, whose row names the nested type
// registered earlier in this file.
const Config_Row BOSS_5_CONFIG_ROWS[] = {
    {"move_collider_size", offsetof(Boss_5_Config, move_collider_size), "float", Row_Default<float>},
    {"full_health", offsetof(Boss_5_Config, full_health), "float", Row_Default<float>},
    {"eye_collider_size", offsetof(Boss_5_Config, eye_collider_size), "float", Row_Default<float>},
    {"eye_stage_health", offsetof(Boss_5_Config, eye_stage_health), "float", Row_Default<float>},
    {"eye_beam_rotation_speed", offsetof(Boss_5_Config, eye_beam_rotation_speed), "float", Row_Default<float>},
    {"eye_beam_wait_time", offsetof(Boss_5_Config, eye_beam_wait_time), "float", Row_Default<float>},
    {"eye_beam_warn_time", offsetof(Boss_5_Config, eye_beam_warn_time), "float", Row_Default<float>},
    {"eye_beam_shoot_time", offsetof(Boss_5_Config, eye_beam_shoot_time), "float", Row_Default<float>},
    {"shooter_collider_size", offsetof(Boss_5_Config, shooter_collider_size), "float", Row_Default<float>},
    {"shooter_health", offsetof(Boss_5_Config, shooter_health), "float", Row_Default<float>},
    {"shooter_spawn_z_offset", offsetof(Boss_5_Config, shooter_spawn_z_offset), "float", Row_Default<float>},
    {"shooter_spawn_speed_xy", offsetof(Boss_5_Config, shooter_spawn_speed_xy), "float", Row_Default<float>},
    {"shooter_spawn_speed_z", offsetof(Boss_5_Config, shooter_spawn_speed_z), "float", Row_Default<float>},
    {"shooter_gravity", offsetof(Boss_5_Config, shooter_gravity), "float", Row_Default<float>},
    {"generator_stun_range", offsetof(Boss_5_Config, generator_stun_range), "float", Row_Default<float>},
    {"stage_config", offsetof(Boss_5_Config, stage_config), "Boss_5_Config::Stage_Config", nullptr,
     Row_Adaptor<Plain_Array_Adaptor<Boss_5_Config::Stage_Config, 3>>},
};

// The sheep boss record adds jump_height to the shared fields. Its three stages reuse the nested
// Stage_Config table above.
const Config_Row BOSS_SHEEP_CONFIG_ROWS[] = {
    {"move_collider_size", offsetof(Boss_Sheep_Config, move_collider_size), "float", Row_Default<float>},
    {"full_health", offsetof(Boss_Sheep_Config, full_health), "float", Row_Default<float>},
    {"jump_height", offsetof(Boss_Sheep_Config, jump_height), "float", Row_Default<float>},
    {"stage_config", offsetof(Boss_Sheep_Config, stage_config), "Boss_Sheep_Config::Stage_Config", nullptr,
     Row_Adaptor<Plain_Array_Adaptor<Boss_Sheep_Config::Stage_Config, 3>>},
};

// The sixth boss has no move_collider_size row, unlike the other bosses; base_collider_size takes
// its place. shield_damaged_color is the only colour-flagged row on the record itself.
// attack_3_meteorite_radius_steps is also a glm::vec4 but has no flag. The record ends with two
// nested arrays, two Shield_Config and four Stage_Config. Both of those types must be registered
// before this record.
const Config_Row BOSS_6_CONFIG_ROWS[] = {
    {"full_health", offsetof(Boss_6_Config, full_health), "float", Row_Default<float>},
    {"base_collider_size", offsetof(Boss_6_Config, base_collider_size), "float", Row_Default<float>},
    {"move_speed", offsetof(Boss_6_Config, move_speed), "float", Row_Default<float>},
    {"ambient_lighting_pulse_interval", offsetof(Boss_6_Config, ambient_lighting_pulse_interval), "float",
     Row_Default<float>},
    {"ground_splat_pulse_interval", offsetof(Boss_6_Config, ground_splat_pulse_interval), "float", Row_Default<float>},
    {"shield_main_rot_speed", offsetof(Boss_6_Config, shield_main_rot_speed), "glm::vec3", Row_Default<glm::vec3>},
    {"shield_sprite_rot_speed", offsetof(Boss_6_Config, shield_sprite_rot_speed), "float", Row_Default<float>},
    {"shield_pulse_interval", offsetof(Boss_6_Config, shield_pulse_interval), "float", Row_Default<float>},
    {"shield_pulse_time", offsetof(Boss_6_Config, shield_pulse_time), "float", Row_Default<float>},
    {"shield_pulse_scale", offsetof(Boss_6_Config, shield_pulse_scale), "float", Row_Default<float>},
    {"shield_damaged_scale_max", offsetof(Boss_6_Config, shield_damaged_scale_max), "float", Row_Default<float>},
    {"shield_damaged_time", offsetof(Boss_6_Config, shield_damaged_time), "float", Row_Default<float>},
    {"shield_damaged_color",
     offsetof(Boss_6_Config, shield_damaged_color),
     "glm::vec4",
     Row_Default<glm::vec4>,
     nullptr,
     {},
     FIELD_FLAG_COLOR},
    {"shield_enabled_damage_receive_size", offsetof(Boss_6_Config, shield_enabled_damage_receive_size), "float",
     Row_Default<float>},
    {"shield_enabled_damage_give_size", offsetof(Boss_6_Config, shield_enabled_damage_give_size), "float",
     Row_Default<float>},
    {"attack_1_bullets_circle_n_bullets", offsetof(Boss_6_Config, attack_1_bullets_circle_n_bullets), "int",
     Row_Default<int32_t>},
    {"attack_1_bullets_circle_n_skip", offsetof(Boss_6_Config, attack_1_bullets_circle_n_skip), "int",
     Row_Default<int32_t>},
    {"attack_1_bullets_circle_n_repeat", offsetof(Boss_6_Config, attack_1_bullets_circle_n_repeat), "int",
     Row_Default<int32_t>},
    {"attack_1_rotation_speed", offsetof(Boss_6_Config, attack_1_rotation_speed), "float", Row_Default<float>},
    {"attack_1_interval", offsetof(Boss_6_Config, attack_1_interval), "float", Row_Default<float>},
    {"attack_2_bullet_count_on", offsetof(Boss_6_Config, attack_2_bullet_count_on), "int", Row_Default<int32_t>},
    {"attack_2_bullet_count_off", offsetof(Boss_6_Config, attack_2_bullet_count_off), "int", Row_Default<int32_t>},
    {"attack_2_bullet_count_repeat", offsetof(Boss_6_Config, attack_2_bullet_count_repeat), "int",
     Row_Default<int32_t>},
    {"attack_2_bullet_attacks_per_flip", offsetof(Boss_6_Config, attack_2_bullet_attacks_per_flip), "int",
     Row_Default<int32_t>},
    {"attack_2_bullet_attacks_flip_interval", offsetof(Boss_6_Config, attack_2_bullet_attacks_flip_interval), "int",
     Row_Default<int32_t>},
    {"attack_2_attack_cycles_per_break", offsetof(Boss_6_Config, attack_2_attack_cycles_per_break), "int",
     Row_Default<int32_t>},
    {"attack_2_shoot_interval", offsetof(Boss_6_Config, attack_2_shoot_interval), "float", Row_Default<float>},
    {"attack_2_rotation_speed_beams", offsetof(Boss_6_Config, attack_2_rotation_speed_beams), "float",
     Row_Default<float>},
    {"attack_2_rotation_speed_bullets", offsetof(Boss_6_Config, attack_2_rotation_speed_bullets), "float",
     Row_Default<float>},
    {"attack_2_break_time", offsetof(Boss_6_Config, attack_2_break_time), "float", Row_Default<float>},
    {"attack_3_shoot_targetted_interval", offsetof(Boss_6_Config, attack_3_shoot_targetted_interval), "float",
     Row_Default<float>},
    {"attack_3_shoot_targetted_count", offsetof(Boss_6_Config, attack_3_shoot_targetted_count), "int",
     Row_Default<int32_t>},
    {"attack_3_shoot_targetted_break", offsetof(Boss_6_Config, attack_3_shoot_targetted_break), "int",
     Row_Default<int32_t>},
    {"attack_3_shoot_targetted_wide", offsetof(Boss_6_Config, attack_3_shoot_targetted_wide), "int",
     Row_Default<int32_t>},
    {"attack_3_shoot_targetted_wide_spacing", offsetof(Boss_6_Config, attack_3_shoot_targetted_wide_spacing), "float",
     Row_Default<float>},
    {"attack_3_meteorite_interval", offsetof(Boss_6_Config, attack_3_meteorite_interval), "float", Row_Default<float>},
    {"attack_3_meteorite_count", offsetof(Boss_6_Config, attack_3_meteorite_count), "int", Row_Default<int32_t>},
    {"attack_3_meteorite_radius_steps", offsetof(Boss_6_Config, attack_3_meteorite_radius_steps), "glm::vec4",
     Row_Default<glm::vec4>},
    {"attack_3_beam_rot_speed", offsetof(Boss_6_Config, attack_3_beam_rot_speed), "float", Row_Default<float>},
    {"attack_3_beam_shoot_time", offsetof(Boss_6_Config, attack_3_beam_shoot_time), "float", Row_Default<float>},
    {"attack_3_beam_silent_time", offsetof(Boss_6_Config, attack_3_beam_silent_time), "float", Row_Default<float>},
    {"attack_4_bullets_rotation_speed", offsetof(Boss_6_Config, attack_4_bullets_rotation_speed), "float",
     Row_Default<float>},
    {"attack_4_bullets_interval", offsetof(Boss_6_Config, attack_4_bullets_interval), "float", Row_Default<float>},
    {"attack_4_bullets_attack_count", offsetof(Boss_6_Config, attack_4_bullets_attack_count), "int",
     Row_Default<int32_t>},
    {"attack_4_bullets_attack_break", offsetof(Boss_6_Config, attack_4_bullets_attack_break), "int",
     Row_Default<int32_t>},
    {"attack_4_bullets_circle_n_bullets", offsetof(Boss_6_Config, attack_4_bullets_circle_n_bullets), "int",
     Row_Default<int32_t>},
    {"attack_4_bullets_circle_n_skip", offsetof(Boss_6_Config, attack_4_bullets_circle_n_skip), "int",
     Row_Default<int32_t>},
    {"attack_4_bullets_circle_n_repeat", offsetof(Boss_6_Config, attack_4_bullets_circle_n_repeat), "int",
     Row_Default<int32_t>},
    {"shield_config", offsetof(Boss_6_Config, shield_config), "Boss_6_Config::Shield_Config", nullptr,
     Row_Adaptor<Plain_Array_Adaptor<Boss_6_Config::Shield_Config, 2>>},
    {"stage_config", offsetof(Boss_6_Config, stage_config), "Boss_6_Config::Stage_Config", nullptr,
     Row_Adaptor<Plain_Array_Adaptor<Boss_6_Config::Stage_Config, 4>>},
};

}  // namespace

// The registry name given in each specialization is the string that parent rows quote as their
// type. Changing it here without changing the matching parent row leaves that parent field without
// a type.
template <>
void Register_Config_Type<Boss_2_Config::Stage_Config>(Type_Registry& registry) {
    // Registers the second boss's stage type under its qualified name, so BOSS_2_CONFIG_ROWS can
    // refer to it.
    Register_Config_Row_Type<Boss_2_Config::Stage_Config>(registry, "Boss_2_Config::Stage_Config",
                                                          BOSS_2_CONFIG_STAGE_CONFIG_ROWS);
}

// The tentacle type is nested in Boss_2_Config but registered on its own, so that the
// tentacle_config row can find it.
template <>
void Register_Config_Type<Boss_2_Config::Tentacle_Config>(Type_Registry& registry) {
    // Its rows include the five array rows. Their element types, glm::vec2 and float, must already
    // be in the registry, since the caller registers the engine data types first.
    Register_Config_Row_Type<Boss_2_Config::Tentacle_Config>(registry, "Boss_2_Config::Tentacle_Config",
                                                             BOSS_2_CONFIG_TENTACLE_CONFIG_ROWS);
}

template <>
void Register_Config_Type<Boss_3_Config::Stage_Config>(Type_Registry& registry) {
    Register_Config_Row_Type<Boss_3_Config::Stage_Config>(registry, "Boss_3_Config::Stage_Config",
                                                          BOSS_3_CONFIG_STAGE_CONFIG_ROWS);
}

// Each boss's stage type is registered in its own specialization, so the caller's step list can
// place it ahead of its parent record.
template <>
void Register_Config_Type<Boss_4_Config::Stage_Config>(Type_Registry& registry) {
    Register_Config_Row_Type<Boss_4_Config::Stage_Config>(registry, "Boss_4_Config::Stage_Config",
                                                          BOSS_4_CONFIG_STAGE_CONFIG_ROWS);
}

template <>
void Register_Config_Type<Boss_5_Config::Stage_Config>(Type_Registry& registry) {
    Register_Config_Row_Type<Boss_5_Config::Stage_Config>(registry, "Boss_5_Config::Stage_Config",
                                                          BOSS_5_CONFIG_STAGE_CONFIG_ROWS);
}

template <>
void Register_Config_Type<Boss_Sheep_Config::Stage_Config>(Type_Registry& registry) {
    Register_Config_Row_Type<Boss_Sheep_Config::Stage_Config>(registry, "Boss_Sheep_Config::Stage_Config",
                                                              BOSS_SHEEP_CONFIG_STAGE_CONFIG_ROWS);
}

// The shield type must be registered before Boss_6_Config, whose shield_config row names
// "Boss_6_Config::Shield_Config".
template <>
void Register_Config_Type<Boss_6_Config::Shield_Config>(Type_Registry& registry) {
    // The colour rows in this table carry FIELD_FLAG_COLOR into the registered fields.
    Register_Config_Row_Type<Boss_6_Config::Shield_Config>(registry, "Boss_6_Config::Shield_Config",
                                                           BOSS_6_CONFIG_SHIELD_CONFIG_ROWS);
}

// Registered separately from the shield type. Boss_6_Config needs both before its own rows are
// added.
template <>
void Register_Config_Type<Boss_6_Config::Stage_Config>(Type_Registry& registry) {
    Register_Config_Row_Type<Boss_6_Config::Stage_Config>(registry, "Boss_6_Config::Stage_Config",
                                                          BOSS_6_CONFIG_STAGE_CONFIG_ROWS);
}

// The top-level boss records follow. Each one passes the record's own name and its table, and
// needs any nested types named in its rows to be registered already.
template <>
void Register_Config_Type<Boss_1_Config>(Type_Registry& registry) {
    Register_Config_Row_Type<Boss_1_Config>(registry, "Boss_1_Config", BOSS_1_CONFIG_ROWS);
}

template <>
void Register_Config_Type<Boss_2_Config>(Type_Registry& registry) {
    // Needs both "Boss_2_Config::Stage_Config" and "Boss_2_Config::Tentacle_Config" in the
    // registry beforehand.
    Register_Config_Row_Type<Boss_2_Config>(registry, "Boss_2_Config", BOSS_2_CONFIG_ROWS);
}

template <>
void Register_Config_Type<Boss_3_Config>(Type_Registry& registry) {
    // Needs "Boss_3_Config::Stage_Config" in the registry beforehand, for the four-entry stage
    // array.
    Register_Config_Row_Type<Boss_3_Config>(registry, "Boss_3_Config", BOSS_3_CONFIG_ROWS);
}

template <>
void Register_Config_Type<Boss_4_Config>(Type_Registry& registry) {
    // Needs "Boss_4_Config::Stage_Config" in the registry beforehand.
    Register_Config_Row_Type<Boss_4_Config>(registry, "Boss_4_Config", BOSS_4_CONFIG_ROWS);
}

template <>
void Register_Config_Type<Boss_5_Config>(Type_Registry& registry) {
    // Needs "Boss_5_Config::Stage_Config" in the registry beforehand.
    Register_Config_Row_Type<Boss_5_Config>(registry, "Boss_5_Config", BOSS_5_CONFIG_ROWS);
}

template <>
void Register_Config_Type<Boss_Sheep_Config>(Type_Registry& registry) {
    // Needs "Boss_Sheep_Config::Stage_Config" in the registry beforehand.
    Register_Config_Row_Type<Boss_Sheep_Config>(registry, "Boss_Sheep_Config", BOSS_SHEEP_CONFIG_ROWS);
}

template <>
void Register_Config_Type<Boss_6_Config>(Type_Registry& registry) {
    // Needs both "Boss_6_Config::Shield_Config" and "Boss_6_Config::Stage_Config" in the registry
    // beforehand.
    Register_Config_Row_Type<Boss_6_Config>(registry, "Boss_6_Config", BOSS_6_CONFIG_ROWS);
}
