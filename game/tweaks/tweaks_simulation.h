/*
 * Declares the simulation tweaks as extern globals, grouped under "// --- " markers that match
 * each name's group prefix and the section order of tweaks_simulation.cpp. Storage, defaults and
 * the registry table all live in that .cpp. Every definition there is constinit, so a read from
 * another file's static initializer already sees the default. Each declared type must match its
 * definition there. The range notes repeat the bounds set by the *_RANGE entries of that table and
 * must change along with them.
 */
#pragma once
// Tweak values of the simulation: stepping, game speed and status, camera, collisions, physics,
// sensors, path finding, tinting, tips, levels and their generation, buildings, portals,
// spawners, towers, thrown and placed objects, and gameplay indicators and effects.
// Plain globals: read them directly. Each starts at its default on every run;
// the developer tools find them through the tweak registry and edit them in place.
#include <cstdint>

#include <glm/ext/vector_int2.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

// --- game
extern float game__stepping__delta_t_factor;  // range 0.01 to 10.0

// --- time_control
extern float time_control__debug_time_factor;

// --- game_mode
extern float game_mode__weaponsmith__weapon_drop__distance_max;
// Declared after max; only the defaults, 5.5 below 7.5, keep the pair in order.
extern float game_mode__weaponsmith__weapon_drop__distance_min;
extern float game_mode__weaponsmith__weapon_drop__time;
extern float game_mode__weaponsmith__weapon_drop__time_initial;

// --- game_status
extern bool game_status__debug__chain_add;  // one-shot: the reader switches it back off
// A plain int32_t with no range note, unlike the trigger_shake_idx and test_fx_index integers
// further down.
extern int32_t game_status__debug__chain_add_amount;
// This flag and force_full_completion carry no one-shot note, unlike chain_add above and
// force_level_completed and rage_add below.
extern bool game_status__debug__disable_auto_pause;
extern bool game_status__debug__force_full_completion;
extern bool game_status__debug__force_level_completed;  // one-shot: the reader switches it back off
extern bool game_status__debug__rage_add;  // one-shot: the reader switches it back off
extern bool game_status__debug__skip_minion_spawn;
extern float game_status__final_goal_entity_highlight_fx_interval;
extern bool game_status__pacifist__debug_trigger_game_end;  // one-shot: the reader switches it back off

// --- animation
extern float animation__default_animation_fps;

// --- camera
extern float camera__camera_angle_deg;
// Declared as glm::vec2 here and defined with the same type in tweaks_simulation.cpp, so both must
// change together.
extern glm::vec2 camera__debug_offset;
extern float camera__debug_zoom;
extern float camera__default_ortho_view_height;
extern glm::vec2 camera__default_screen_center_offset;
extern float camera__depth__camera_distance;
extern float camera__depth__z_far;
extern float camera__depth__z_near;
extern float camera__margin;  // nothing reads it
extern glm::vec2 camera__menu_bg_camera_offset;
extern bool camera__shake__debug_disable_shakes;
extern bool camera__shake__debug_trigger_shake;  // one-shot: the reader switches it back off
extern int32_t camera__shake__debug_trigger_shake_idx;  // range 0 to 32

// --- collision
extern bool collision__detection__force_sort_and_sweep;
extern bool collision__detection__sliced_sort_and_sweep;

// --- physics
extern bool physics__box2d__debug__visualize;
// Both iteration counts are int32_t with no range note.
extern int32_t physics__box2d__position_iterations;
extern int32_t physics__box2d__velocity_iterations;
extern float physics__dynamic_obj_push_impulse_factor;
extern float physics__push_velocity_deacceleration;

// --- sensor
extern bool sensor__debug__skip_detection;
extern bool sensor__debug__visualize;

// --- pathing
extern bool pathing__debug__visualize_cache_spots;
// The only glm::ivec2 here, which is what glm/ext/vector_int2.hpp is included for.
extern glm::ivec2 pathing__debug__visualize_path_cell;
extern bool pathing__debug__visualize_path_data;
extern bool pathing__debug__visualize_path_use_player_position;

// --- sprite_color
extern glm::vec3 sprite_color__damage_color;
extern float sprite_color__damage_color_add;
extern float sprite_color__damage_color_time_abs_end;  // range 0.001 to 0.4
extern float sprite_color__damage_color_time_abs_max;  // range 0.001 to 0.4
extern glm::vec3 sprite_color__shield_color;
extern float sprite_color__shield_color_add;
extern float sprite_color__shield_color_at_max;

// --- tips
extern float tips__dash_show_delay;
extern float tips__min_time_between_tips;
extern float tips__movement_show_delay;
extern float tips__rage_show_delay;
extern float tips__respawn_show_delay;
extern float tips__weapon_show_delay;

// --- memory_stone
extern bool memory_stone__debug_activate_all_stones;
extern bool memory_stone__debug_activate_all_triggers;

// --- level
extern bool level__debug__elevation_DOWN_at_hero;  // one-shot: the reader switches it back off
extern bool level__debug__elevation_UP_at_hero;  // one-shot: the reader switches it back off
// A single glm::vec3 colour among the level group's debug flags and floats.
extern glm::vec3 level__debug__point_light_anim__color;
extern bool level__debug__point_light_anim__enabled;
extern float level__debug__point_light_anim__range;
extern float level__debug__point_light_anim__speed;
extern bool level__debug__remove_all_lakes;
extern bool level__debug__terrain_change_test;
extern bool level__debug__visualize_dirty_grid;
extern bool level__debug__visualize_grass_extent_test;
extern bool level__debug__visualize_is_walkable;
extern bool level__debug__visualize_is_water;
extern bool level__debug__visualize_path_blocked;
extern float level__hero_army_initial_spawn_distance;

// --- level_generation
extern bool level_generation__lock_to_prev_seed;

// --- generator
extern bool generator__elevation__debug__add_test_lakes;
extern bool generator__elevation__debug__add_test_plains;
extern bool generator__elevation__debug__no_hills;
// Two floats with "probability" in their names, neither with a range note.
extern float generator__elevation__lake_bottom__random_pull_down_skip_probability;
extern float generator__elevation__lake_erosion__shore_random_change_probability;
extern float generator__elevation__lake_erosion__slope_factor;

// --- tile_geometry
extern float tile_geometry__height_stepping;

// --- buildings
extern float buildings__boss_portal__after_press_wait_time;
extern float buildings__boss_portal__shout_lifetime;
// Like the god-hologram, speech-balloon and warning offsets below, this is a glm::vec3, while the
// z_offset values stay single floats.
extern glm::vec3 buildings__boss_portal__shout_offset;
extern bool buildings__god_hologram__debug_enable_all;
extern glm::vec3 buildings__god_hologram__speech_bubble_offset;
extern float buildings__prisoner__hit_charge_drop_per_sec;
extern float buildings__prisoner__hit_charge_per_hit;
extern glm::vec2 buildings__prisoner__prisoner_float_range;
extern glm::vec2 buildings__prisoner__prisoner_float_speed;
extern float buildings__prisoner__prisoner_z_offset;
extern float buildings__prisoner__speech_balloon_lifetime;
extern glm::vec3 buildings__prisoner__speech_balloon_offset;
extern float buildings__prisoner__trigger_distances;
extern glm::vec3 buildings__prisoner__warning__pos_offset_a;
extern glm::vec3 buildings__prisoner__warning__pos_offset_b;
extern float buildings__prisoner__warning_full_state_time;
extern float buildings__prisoner__warning_quick_time;
extern float buildings__quest_portal__reward_given_wait_time;
extern float buildings__quest_portal__speech_bubble_z_offset;
// Max is declared before min, as in the other max/min pairs of this file.
extern float buildings__shield_generator__lightning_interval_max;
extern float buildings__shield_generator__lightning_interval_min;
extern float buildings__shop__balloon_z_offset;

// --- portal_level_exit
extern float portal_level_exit__chunks__anim_speed_a;
extern float portal_level_exit__chunks__anim_speed_b;
extern glm::vec3 portal_level_exit__chunks__axis_a;
extern glm::vec3 portal_level_exit__chunks__axis_b;
extern float portal_level_exit__chunks__distance;
extern float portal_level_exit__chunks__opening_time;
extern float portal_level_exit__earthquake__mound_rise_interval;
extern float portal_level_exit__exit_final_state_time;
extern float portal_level_exit__light_rotation_speed;
// Stored as int32_t, with no range note.
extern int32_t portal_level_exit__portal_marker_count;
extern float portal_level_exit__portal_marker_radius;

// --- spawner
extern bool spawner__debug__spawning_enabled;
extern float spawner__sensor_enabled_distance_to_hero;

// --- weapon_tower
extern float weapon_tower__attack_activation_delay;
extern float weapon_tower__attack_deactivation_delay;
extern float weapon_tower__electric__ground_fx_interval;
extern float weapon_tower__electric__magnetic_pulse_interval;
extern float weapon_tower__electric__magnetic_pulse_length;
extern float weapon_tower__electric__magnetic_pulse_strength_max;
extern float weapon_tower__electric__magnetic_pulse_strength_min;
extern float weapon_tower__electric__shoot_sensor_factor_from_main;
extern float weapon_tower__highlight_activation_speed;
// A colour held as a glm::vec3: three floats and no alpha.
extern glm::vec3 weapon_tower__highlight_light_color;
extern float weapon_tower__highlight_max_radius;

// --- objects
extern float objects__grenade__bounce_slowdown;
extern float objects__grenade__bounce_sound_min_speed;
extern float objects__grenade__explode_time;
extern float objects__grenade__max_bounces;
extern float objects__grenade__sprite_rotation_speed_factor;
extern float objects__grenade__sprite_z_offset;
extern float objects__grenade__touch_detect_enable_time;
extern glm::vec3 objects__meteorite__fly_start_offset;
extern float objects__meteorite__fly_time;
extern float objects__meteorite__ribbon_point_interval;
extern float objects__meteorite__ribbon_random_offset;
extern float objects__meteorite__rot_speed_max;
extern float objects__meteorite__rot_speed_min;
extern float objects__meteorite__sound_play_time;
extern float objects__meteorite__wait_before_fly;
extern float objects__mine__gravity;
extern float objects__mine__init_sprite_rot_time;
extern float objects__mine__trigger_wait_time;
extern float objects__mine__triggered_cycle;
// The only int32_t among the object values.
extern int32_t objects__mine__warning_cycle_count;
extern float objects__mine__warning_cycle_interval;
extern float objects__sign__speech_bubble_z;
extern float objects__vortex__life_time;
extern float objects__vortex__light_rot_speed;
extern float objects__vortex__move_damage_interval;
extern float objects__vortex__scale_in_time;
extern float objects__vortex__scale_out_time;
extern float objects__vortex__sensor_radius_max;
extern float objects__vortex__sprite_rot_speed;
extern float objects__vortex__sprite_wobble_amount;
extern float objects__vortex__sprite_wobble_speed;
extern float objects__vortex__time_to_slow_down_factor__from_a;
extern float objects__vortex__time_to_slow_down_factor__from_b;
extern float objects__vortex__time_to_slow_down_factor__to_a;
extern float objects__vortex__time_to_slow_down_factor__to_b;

// --- gameplay_indicators
extern float gameplay_indicators__area_warning__alpha_border_factor;  // range 0.0 to 1.0
// A glm::vec4, the only four-component value in this header, which is why glm/vec4.hpp is
// included.
extern glm::vec4 gameplay_indicators__area_warning__color;
extern float gameplay_indicators__area_warning__thickness;
extern float gameplay_indicators__area_warning__total_life_time;
extern bool gameplay_indicators__ground_splat_circle__debug_fire;  // one-shot: the reader switches it back off
extern float gameplay_indicators__impact_warning__anim_cycle_time;
extern bool gameplay_indicators__impact_warning__debug__fire_test_fx;  // one-shot: the reader switches it back off
extern int32_t gameplay_indicators__impact_warning__debug__test_fx_index;  // range 0 to 13
extern float gameplay_indicators__impact_warning__extra_radius_to_max;
extern float gameplay_indicators__impact_warning__min_radius;

// --- particle
extern float particle__bounce_rot_speed_factor;
extern float particle__bounce_speed_factor;
extern float particle__cull_screen_space_margin;
extern bool particle__debug__fire_debug_particle;  // one-shot: the reader switches it back off

// --- light_column
extern bool light_column__debug__spawn;  // one-shot: the reader switches it back off

// --- light_effect
extern bool light_effect__debug__fire_test_fx;  // one-shot: the reader switches it back off

// --- lightning_effect
extern bool lightning_effect__debug__fire_test_fx;  // one-shot: the reader switches it back off
