/*
 * Gives each simulation tweak declared in tweaks_simulation.h its storage and default, and lists
 * them all in a table that the registry reads through Tweak_Table_Simulation. Every definition is
 * constinit, so its default is in place before any dynamic initialization runs; code in other
 * files can read it even from its own static initializers. The table is a constexpr array in an
 * unnamed namespace, reachable only through Tweak_Table_Simulation, which returns it with its
 * entry count. A new tweak needs three matching edits: the extern in the header, the definition
 * here and an entry in the table. A definition left out of the table is absent from the list the
 * registry receives.
 */
#include "game/tweaks/tweaks_simulation.h"

#include "game/tweaks/tweak_catalogue.h"

// --- game
constinit float game__stepping__delta_t_factor = 1.0f;

// --- time_control
constinit float time_control__debug_time_factor = 1.0f;

// --- game_mode
constinit float game_mode__weaponsmith__weapon_drop__distance_max = 7.5f;
// The defaults keep distance_min (5.5) 2.0 below distance_max (7.5). The table gives neither a
// range, so nothing in it stops min being set above max.
constinit float game_mode__weaponsmith__weapon_drop__distance_min = 5.5f;
constinit float game_mode__weaponsmith__weapon_drop__time = 1.0f;
// Both time and time_initial start at 1.0, but they are separate globals, so changing one leaves
// the other at 1.0.
constinit float game_mode__weaponsmith__weapon_drop__time_initial = 1.0f;

// --- game_status
constinit bool game_status__debug__chain_add = false;
// An int32_t registered with plain HM_TWEAK, so the table sets no bounds on it, negatives
// included.
constinit int32_t game_status__debug__chain_add_amount = 24;
// Every debug flag in this group starts false, so a fresh run begins with all of them off.
constinit bool game_status__debug__disable_auto_pause = false;
constinit bool game_status__debug__force_full_completion = false;
constinit bool game_status__debug__force_level_completed = false;
constinit bool game_status__debug__rage_add = false;
constinit bool game_status__debug__skip_minion_spawn = false;
constinit float game_status__final_goal_entity_highlight_fx_interval = 1.0f;
constinit bool game_status__pacifist__debug_trigger_game_end = false;

// --- animation
constinit float animation__default_animation_fps = 30.0f;

// --- camera
constinit float camera__camera_angle_deg = 30.0f;
// The debug offset starts at zero and the debug zoom at 1.0; the table gives neither a range.
constinit glm::vec2 camera__debug_offset = {0.0f, 0.0f};
constinit float camera__debug_zoom = 1.0f;
constinit float camera__default_ortho_view_height = 13.0f;
constinit glm::vec2 camera__default_screen_center_offset = {-0.4f, -0.4f};
// The defaults put camera_distance (50) between z_near (1) and z_far (100): 49 past the near value
// and 50 short of the far one.
constinit float camera__depth__camera_distance = 50.0f;
constinit float camera__depth__z_far = 100.0f;
constinit float camera__depth__z_near = 1.0f;
constinit float camera__margin = 4.0f;
constinit glm::vec2 camera__menu_bg_camera_offset = {0.0f, -1.0f};
constinit bool camera__shake__debug_disable_shakes = false;
constinit bool camera__shake__debug_trigger_shake = false;
// Starts at 0, the low end of the 0 to 32 range that HM_TWEAK_INT_RANGE gives it in the table.
constinit int32_t camera__shake__debug_trigger_shake_idx = 0;

// --- collision
constinit bool collision__detection__force_sort_and_sweep = false;
// Starts true while force_sort_and_sweep above starts false, so the two collision flags begin in
// opposite states.
constinit bool collision__detection__sliced_sort_and_sweep = true;

// --- physics
constinit bool physics__box2d__debug__visualize = false;
// Both Box2D iteration counts start at 1 and are registered without a range, so the table itself
// does not stop them going to 0 or below.
constinit int32_t physics__box2d__position_iterations = 1;
constinit int32_t physics__box2d__velocity_iterations = 1;
constinit float physics__dynamic_obj_push_impulse_factor = 0.5f;
constinit float physics__push_velocity_deacceleration = 30.0f;

// --- sensor
constinit bool sensor__debug__skip_detection = false;
constinit bool sensor__debug__visualize = false;

// --- pathing
constinit bool pathing__debug__visualize_cache_spots = false;
// The only glm::ivec2 in this file, holding a pair of integers rather than floats.
constinit glm::ivec2 pathing__debug__visualize_path_cell = {52, 52};
constinit bool pathing__debug__visualize_path_data = false;
// The only pathing flag that starts true.
constinit bool pathing__debug__visualize_path_use_player_position = true;

// --- sprite_color
constinit glm::vec3 sprite_color__damage_color = {2.6f, 0.0f, 0.0f};
constinit float sprite_color__damage_color_add = 1.0f;
// The table gives both damage timing values a 0.001 to 0.4 range, whose lower end is above zero.
// The defaults, 0.25 and 0.08, lie inside it.
constinit float sprite_color__damage_color_time_abs_end = 0.25f;
constinit float sprite_color__damage_color_time_abs_max = 0.08f;
// Tint components can exceed 1.0: this default has 4.0 in its third component, and the damage
// colour above has 2.6 in its first.
constinit glm::vec3 sprite_color__shield_color = {0.3f, 1.0f, 4.0f};
constinit float sprite_color__shield_color_add = 0.333f;
constinit float sprite_color__shield_color_at_max = 0.1f;

// --- tips
constinit float tips__dash_show_delay = 25.0f;
// At 20, min_time_between_tips is shorter than most of the per-tip delays here (25 or 30) but
// longer than rage_show_delay (10).
constinit float tips__min_time_between_tips = 20.0f;
constinit float tips__movement_show_delay = 30.0f;
constinit float tips__rage_show_delay = 10.0f;
constinit float tips__respawn_show_delay = 30.0f;
constinit float tips__weapon_show_delay = 30.0f;

// --- memory_stone
constinit bool memory_stone__debug_activate_all_stones = false;
constinit bool memory_stone__debug_activate_all_triggers = false;

// --- level
constinit bool level__debug__elevation_DOWN_at_hero = false;
constinit bool level__debug__elevation_UP_at_hero = false;
// Every component of this debug colour stays below 1.0, unlike the sprite tint colours above.
constinit glm::vec3 level__debug__point_light_anim__color = {0.3f, 0.2f, 0.05f};
constinit bool level__debug__point_light_anim__enabled = false;
constinit float level__debug__point_light_anim__range = 4.0f;
constinit float level__debug__point_light_anim__speed = 1.0f;
constinit bool level__debug__remove_all_lakes = false;
constinit bool level__debug__terrain_change_test = false;
constinit bool level__debug__visualize_dirty_grid = false;
constinit bool level__debug__visualize_grass_extent_test = false;
constinit bool level__debug__visualize_is_walkable = false;
constinit bool level__debug__visualize_is_water = false;
constinit bool level__debug__visualize_path_blocked = false;
constinit float level__hero_army_initial_spawn_distance = 1.5f;

// --- level_generation
constinit bool level_generation__lock_to_prev_seed = false;

// --- generator
constinit bool generator__elevation__debug__add_test_lakes = false;
constinit bool generator__elevation__debug__add_test_plains = false;
constinit bool generator__elevation__debug__no_hills = false;
// Both 0.3 values carry "probability" in their names but are registered without a range, so the
// table does not hold them to 0.0 to 1.0.
constinit float generator__elevation__lake_bottom__random_pull_down_skip_probability = 0.3f;
constinit float generator__elevation__lake_erosion__shore_random_change_probability = 0.3f;
constinit float generator__elevation__lake_erosion__slope_factor = 0.5f;

// --- tile_geometry
constinit float tile_geometry__height_stepping = 0.25f;

// --- buildings
constinit float buildings__boss_portal__after_press_wait_time = 2.0f;
constinit float buildings__boss_portal__shout_lifetime = 2.5f;
constinit glm::vec3 buildings__boss_portal__shout_offset = {0.4f, -0.4f, 2.25f};
constinit bool buildings__god_hologram__debug_enable_all = false;
constinit glm::vec3 buildings__god_hologram__speech_bubble_offset = {-0.574f, -0.25f, 0.914f};
constinit float buildings__prisoner__hit_charge_drop_per_sec = 0.4f;
constinit float buildings__prisoner__hit_charge_per_hit = 0.3f;
// In both defaults, x is below y: 0.03 to 0.06 here and 2.1 to 5.2 on the next line.
constinit glm::vec2 buildings__prisoner__prisoner_float_range = {0.03f, 0.06f};
constinit glm::vec2 buildings__prisoner__prisoner_float_speed = {2.1f, 5.2f};
constinit float buildings__prisoner__prisoner_z_offset = 0.36f;
constinit float buildings__prisoner__speech_balloon_lifetime = 1.5f;
constinit glm::vec3 buildings__prisoner__speech_balloon_offset = {0.0f, 0.0f, 1.3f};
constinit float buildings__prisoner__trigger_distances = 9.0f;
// Warning offsets a and b share the third component, 1.224, and differ only in the first two.
constinit glm::vec3 buildings__prisoner__warning__pos_offset_a = {0.128f, -0.167f, 1.224f};
constinit glm::vec3 buildings__prisoner__warning__pos_offset_b = {0.14f, -0.028f, 1.224f};
constinit float buildings__prisoner__warning_full_state_time = 5.0f;
constinit float buildings__prisoner__warning_quick_time = 1.6f;
constinit float buildings__quest_portal__reward_given_wait_time = 2.0f;
constinit float buildings__quest_portal__speech_bubble_z_offset = 1.6f;
// The defaults put lightning_interval_min (0.75) below lightning_interval_max (2.0), and no range
// is registered to keep them that way.
constinit float buildings__shield_generator__lightning_interval_max = 2.0f;
constinit float buildings__shield_generator__lightning_interval_min = 0.75f;
constinit float buildings__shop__balloon_z_offset = 0.8f;

// --- portal_level_exit
constinit float portal_level_exit__chunks__anim_speed_a = 1.5f;
// The two chunk speeds have opposite signs, 1.5 and -2.5.
constinit float portal_level_exit__chunks__anim_speed_b = -2.5f;
// Neither axis has unit length as stored: axis_a is about 1.020 long (the square root of 0.04 +
// 1.0) and axis_b about 1.118 (the square root of 1.0 + 0.25).
constinit glm::vec3 portal_level_exit__chunks__axis_a = {0.2f, 1.0f, 0.0f};
constinit glm::vec3 portal_level_exit__chunks__axis_b = {1.0f, 0.5f, 0.0f};
constinit float portal_level_exit__chunks__distance = 0.7f;
constinit float portal_level_exit__chunks__opening_time = 0.5f;
constinit float portal_level_exit__earthquake__mound_rise_interval = 0.2f;
constinit float portal_level_exit__exit_final_state_time = 1.0f;
constinit float portal_level_exit__light_rotation_speed = 1.5f;
// An int32_t count registered without a range, unlike the shake and impact-warning indices.
constinit int32_t portal_level_exit__portal_marker_count = 7;
constinit float portal_level_exit__portal_marker_radius = 1.5f;

// --- spawner
constinit bool spawner__debug__spawning_enabled = true;
// The only spawner flag, and it starts true.
constinit float spawner__sensor_enabled_distance_to_hero = 16.0f;

// --- weapon_tower
constinit float weapon_tower__attack_activation_delay = 0.5f;
constinit float weapon_tower__attack_deactivation_delay = 1.0f;
constinit float weapon_tower__electric__ground_fx_interval = 0.2f;
constinit float weapon_tower__electric__magnetic_pulse_interval = 2.0f;
// The defaults make the pulse length (1.9) 0.1 shorter than the pulse interval (2.0).
constinit float weapon_tower__electric__magnetic_pulse_length = 1.9f;
// Strength max 1.0 and min 0.1 are two independent floats, and the table gives neither a range.
constinit float weapon_tower__electric__magnetic_pulse_strength_max = 1.0f;
constinit float weapon_tower__electric__magnetic_pulse_strength_min = 0.1f;
constinit float weapon_tower__electric__shoot_sensor_factor_from_main = 0.5f;
constinit float weapon_tower__highlight_activation_speed = 3.0f;
constinit glm::vec3 weapon_tower__highlight_light_color = {0.4f, 0.4f, 0.4f};
constinit float weapon_tower__highlight_max_radius = 1.8f;

// --- objects
constinit float objects__grenade__bounce_slowdown = 0.5f;
constinit float objects__grenade__bounce_sound_min_speed = 0.5f;
constinit float objects__grenade__explode_time = 2.3f;
constinit float objects__grenade__max_bounces = 3.0f;
constinit float objects__grenade__sprite_rotation_speed_factor = 4.0f;
constinit float objects__grenade__sprite_z_offset = 0.2f;
constinit float objects__grenade__touch_detect_enable_time = 0.1f;
constinit glm::vec3 objects__meteorite__fly_start_offset = {-7.0f, 2.0f, 11.0f};
constinit float objects__meteorite__fly_time = 0.6f;
constinit float objects__meteorite__ribbon_point_interval = 0.17f;
constinit float objects__meteorite__ribbon_random_offset = 0.1f;
// The defaults set rot_speed_min (10) at half of rot_speed_max (20).
constinit float objects__meteorite__rot_speed_max = 20.0f;
constinit float objects__meteorite__rot_speed_min = 10.0f;
constinit float objects__meteorite__sound_play_time = 0.2f;
constinit float objects__meteorite__wait_before_fly = 1.1f;
// The default is negative, and the table sets no range, so only this value keeps the sign.
constinit float objects__mine__gravity = -20.0f;
constinit float objects__mine__init_sprite_rot_time = 0.4f;
constinit float objects__mine__trigger_wait_time = 0.3f;
constinit float objects__mine__triggered_cycle = 0.08f;
// An int32_t: 3 cycles at 0.3 each add up to 0.9 if they run back to back.
constinit int32_t objects__mine__warning_cycle_count = 3;
constinit float objects__mine__warning_cycle_interval = 0.3f;
constinit float objects__sign__speech_bubble_z = 0.7f;
constinit float objects__vortex__life_time = 5.0f;
constinit float objects__vortex__light_rot_speed = 8.0f;
constinit float objects__vortex__move_damage_interval = 0.15f;
constinit float objects__vortex__scale_in_time = 0.3f;
constinit float objects__vortex__scale_out_time = 0.3f;
constinit float objects__vortex__sensor_radius_max = 2.0f;
constinit float objects__vortex__sprite_rot_speed = 10.0f;
constinit float objects__vortex__sprite_wobble_amount = 2.0f;
constinit float objects__vortex__sprite_wobble_speed = 15.0f;
// The four slow-down factor values are from_a 0.0, from_b 2.0, to_a 1.0 and to_b 0.0, and the
// table range-limits none of them.
constinit float objects__vortex__time_to_slow_down_factor__from_a = 0.0f;
constinit float objects__vortex__time_to_slow_down_factor__from_b = 2.0f;
constinit float objects__vortex__time_to_slow_down_factor__to_a = 1.0f;
constinit float objects__vortex__time_to_slow_down_factor__to_b = 0.0f;

// --- gameplay_indicators
constinit float gameplay_indicators__area_warning__alpha_border_factor = 1.0f;
constinit glm::vec4 gameplay_indicators__area_warning__color = {0.16470589f, 0.13333334f, 0.078431375f, 0.0f};  // (42, 34, 20, 0) / 255
constinit float gameplay_indicators__area_warning__thickness = 0.2f;
constinit float gameplay_indicators__area_warning__total_life_time = 0.3f;
constinit bool gameplay_indicators__ground_splat_circle__debug_fire = false;
constinit float gameplay_indicators__impact_warning__anim_cycle_time = 0.2f;
constinit bool gameplay_indicators__impact_warning__debug__fire_test_fx = false;
// Starts at 0, the low end of its 0 to 13 table range, while the fire_test_fx flag above starts
// false.
constinit int32_t gameplay_indicators__impact_warning__debug__test_fx_index = 0;
constinit float gameplay_indicators__impact_warning__extra_radius_to_max = 0.25f;
constinit float gameplay_indicators__impact_warning__min_radius = 0.3f;

// --- particle
constinit float particle__bounce_rot_speed_factor = -0.7f;
// The bounce rotation factor above is negative (-0.7), while this speed factor is positive (0.63).
constinit float particle__bounce_speed_factor = 0.63f;
constinit float particle__cull_screen_space_margin = 0.25f;
constinit bool particle__debug__fire_debug_particle = false;

// --- light_column
constinit bool light_column__debug__spawn = false;

// --- light_effect
constinit bool light_effect__debug__fire_test_fx = false;

// --- lightning_effect
constinit bool lightning_effect__debug__fire_test_fx = false;

namespace {

// Registration order: the order above.
constexpr Tweak_Def TWEAKS[] = {
    HM_TWEAK_FLOAT_RANGE(game__stepping__delta_t_factor, 0.01f, 10.0f),
    HM_TWEAK(time_control__debug_time_factor),
    HM_TWEAK(game_mode__weaponsmith__weapon_drop__distance_max),
    HM_TWEAK(game_mode__weaponsmith__weapon_drop__distance_min),
    HM_TWEAK(game_mode__weaponsmith__weapon_drop__time),
    HM_TWEAK(game_mode__weaponsmith__weapon_drop__time_initial),
    HM_TWEAK(game_status__debug__chain_add),
    HM_TWEAK(game_status__debug__chain_add_amount),
    HM_TWEAK(game_status__debug__disable_auto_pause),
    HM_TWEAK(game_status__debug__force_full_completion),
    HM_TWEAK(game_status__debug__force_level_completed),
    HM_TWEAK(game_status__debug__rage_add),
    HM_TWEAK(game_status__debug__skip_minion_spawn),
    HM_TWEAK(game_status__final_goal_entity_highlight_fx_interval),
    HM_TWEAK(game_status__pacifist__debug_trigger_game_end),
    HM_TWEAK(animation__default_animation_fps),
    HM_TWEAK(camera__camera_angle_deg),
    HM_TWEAK(camera__debug_offset),
    HM_TWEAK(camera__debug_zoom),
    HM_TWEAK(camera__default_ortho_view_height),
    HM_TWEAK(camera__default_screen_center_offset),
    HM_TWEAK(camera__depth__camera_distance),
    HM_TWEAK(camera__depth__z_far),
    HM_TWEAK(camera__depth__z_near),
    HM_TWEAK(camera__margin),
    HM_TWEAK(camera__menu_bg_camera_offset),
    HM_TWEAK(camera__shake__debug_disable_shakes),
    HM_TWEAK(camera__shake__debug_trigger_shake),
    HM_TWEAK_INT_RANGE(camera__shake__debug_trigger_shake_idx, 0, 32),
    HM_TWEAK(collision__detection__force_sort_and_sweep),
    HM_TWEAK(collision__detection__sliced_sort_and_sweep),
    HM_TWEAK(physics__box2d__debug__visualize),
    HM_TWEAK(physics__box2d__position_iterations),
    HM_TWEAK(physics__box2d__velocity_iterations),
    HM_TWEAK(physics__dynamic_obj_push_impulse_factor),
    HM_TWEAK(physics__push_velocity_deacceleration),
    HM_TWEAK(sensor__debug__skip_detection),
    HM_TWEAK(sensor__debug__visualize),
    HM_TWEAK(pathing__debug__visualize_cache_spots),
    HM_TWEAK(pathing__debug__visualize_path_cell),
    HM_TWEAK(pathing__debug__visualize_path_data),
    HM_TWEAK(pathing__debug__visualize_path_use_player_position),
    HM_TWEAK(sprite_color__damage_color),
    HM_TWEAK(sprite_color__damage_color_add),
    HM_TWEAK_FLOAT_RANGE(sprite_color__damage_color_time_abs_end, 0.001f, 0.4f),
    HM_TWEAK_FLOAT_RANGE(sprite_color__damage_color_time_abs_max, 0.001f, 0.4f),
    HM_TWEAK(sprite_color__shield_color),
    HM_TWEAK(sprite_color__shield_color_add),
    HM_TWEAK(sprite_color__shield_color_at_max),
    HM_TWEAK(tips__dash_show_delay),
    HM_TWEAK(tips__min_time_between_tips),
    HM_TWEAK(tips__movement_show_delay),
    HM_TWEAK(tips__rage_show_delay),
    HM_TWEAK(tips__respawn_show_delay),
    HM_TWEAK(tips__weapon_show_delay),
    HM_TWEAK(memory_stone__debug_activate_all_stones),
    HM_TWEAK(memory_stone__debug_activate_all_triggers),
    HM_TWEAK(level__debug__elevation_DOWN_at_hero),
    HM_TWEAK(level__debug__elevation_UP_at_hero),
    HM_TWEAK(level__debug__point_light_anim__color),
    HM_TWEAK(level__debug__point_light_anim__enabled),
    HM_TWEAK(level__debug__point_light_anim__range),
    HM_TWEAK(level__debug__point_light_anim__speed),
    HM_TWEAK(level__debug__remove_all_lakes),
    HM_TWEAK(level__debug__terrain_change_test),
    HM_TWEAK(level__debug__visualize_dirty_grid),
    HM_TWEAK(level__debug__visualize_grass_extent_test),
    HM_TWEAK(level__debug__visualize_is_walkable),
    HM_TWEAK(level__debug__visualize_is_water),
    HM_TWEAK(level__debug__visualize_path_blocked),
    HM_TWEAK(level__hero_army_initial_spawn_distance),
    HM_TWEAK(level_generation__lock_to_prev_seed),
    HM_TWEAK(generator__elevation__debug__add_test_lakes),
    HM_TWEAK(generator__elevation__debug__add_test_plains),
    HM_TWEAK(generator__elevation__debug__no_hills),
    HM_TWEAK(generator__elevation__lake_bottom__random_pull_down_skip_probability),
    HM_TWEAK(generator__elevation__lake_erosion__shore_random_change_probability),
    HM_TWEAK(generator__elevation__lake_erosion__slope_factor),
    HM_TWEAK(tile_geometry__height_stepping),
    HM_TWEAK(buildings__boss_portal__after_press_wait_time),
    HM_TWEAK(buildings__boss_portal__shout_lifetime),
    HM_TWEAK(buildings__boss_portal__shout_offset),
    HM_TWEAK(buildings__god_hologram__debug_enable_all),
    HM_TWEAK(buildings__god_hologram__speech_bubble_offset),
    HM_TWEAK(buildings__prisoner__hit_charge_drop_per_sec),
    HM_TWEAK(buildings__prisoner__hit_charge_per_hit),
    HM_TWEAK(buildings__prisoner__prisoner_float_range),
    HM_TWEAK(buildings__prisoner__prisoner_float_speed),
    HM_TWEAK(buildings__prisoner__prisoner_z_offset),
    HM_TWEAK(buildings__prisoner__speech_balloon_lifetime),
    HM_TWEAK(buildings__prisoner__speech_balloon_offset),
    HM_TWEAK(buildings__prisoner__trigger_distances),
    HM_TWEAK(buildings__prisoner__warning__pos_offset_a),
    HM_TWEAK(buildings__prisoner__warning__pos_offset_b),
    HM_TWEAK(buildings__prisoner__warning_full_state_time),
    HM_TWEAK(buildings__prisoner__warning_quick_time),
    HM_TWEAK(buildings__quest_portal__reward_given_wait_time),
    HM_TWEAK(buildings__quest_portal__speech_bubble_z_offset),
    HM_TWEAK(buildings__shield_generator__lightning_interval_max),
    HM_TWEAK(buildings__shield_generator__lightning_interval_min),
    HM_TWEAK(buildings__shop__balloon_z_offset),
    HM_TWEAK(portal_level_exit__chunks__anim_speed_a),
    HM_TWEAK(portal_level_exit__chunks__anim_speed_b),
    HM_TWEAK(portal_level_exit__chunks__axis_a),
    HM_TWEAK(portal_level_exit__chunks__axis_b),
    HM_TWEAK(portal_level_exit__chunks__distance),
    HM_TWEAK(portal_level_exit__chunks__opening_time),
    HM_TWEAK(portal_level_exit__earthquake__mound_rise_interval),
    HM_TWEAK(portal_level_exit__exit_final_state_time),
    HM_TWEAK(portal_level_exit__light_rotation_speed),
    HM_TWEAK(portal_level_exit__portal_marker_count),
    HM_TWEAK(portal_level_exit__portal_marker_radius),
    HM_TWEAK(spawner__debug__spawning_enabled),
    HM_TWEAK(spawner__sensor_enabled_distance_to_hero),
    HM_TWEAK(weapon_tower__attack_activation_delay),
    HM_TWEAK(weapon_tower__attack_deactivation_delay),
    HM_TWEAK(weapon_tower__electric__ground_fx_interval),
    HM_TWEAK(weapon_tower__electric__magnetic_pulse_interval),
    HM_TWEAK(weapon_tower__electric__magnetic_pulse_length),
    HM_TWEAK(weapon_tower__electric__magnetic_pulse_strength_max),
    HM_TWEAK(weapon_tower__electric__magnetic_pulse_strength_min),
    HM_TWEAK(weapon_tower__electric__shoot_sensor_factor_from_main),
    HM_TWEAK(weapon_tower__highlight_activation_speed),
    HM_TWEAK(weapon_tower__highlight_light_color),
    HM_TWEAK(weapon_tower__highlight_max_radius),
    HM_TWEAK(objects__grenade__bounce_slowdown),
    HM_TWEAK(objects__grenade__bounce_sound_min_speed),
    HM_TWEAK(objects__grenade__explode_time),
    HM_TWEAK(objects__grenade__max_bounces),
    HM_TWEAK(objects__grenade__sprite_rotation_speed_factor),
    HM_TWEAK(objects__grenade__sprite_z_offset),
    HM_TWEAK(objects__grenade__touch_detect_enable_time),
    HM_TWEAK(objects__meteorite__fly_start_offset),
    HM_TWEAK(objects__meteorite__fly_time),
    HM_TWEAK(objects__meteorite__ribbon_point_interval),
    HM_TWEAK(objects__meteorite__ribbon_random_offset),
    HM_TWEAK(objects__meteorite__rot_speed_max),
    HM_TWEAK(objects__meteorite__rot_speed_min),
    HM_TWEAK(objects__meteorite__sound_play_time),
    HM_TWEAK(objects__meteorite__wait_before_fly),
    HM_TWEAK(objects__mine__gravity),
    HM_TWEAK(objects__mine__init_sprite_rot_time),
    HM_TWEAK(objects__mine__trigger_wait_time),
    HM_TWEAK(objects__mine__triggered_cycle),
    HM_TWEAK(objects__mine__warning_cycle_count),
    HM_TWEAK(objects__mine__warning_cycle_interval),
    HM_TWEAK(objects__sign__speech_bubble_z),
    HM_TWEAK(objects__vortex__life_time),
    HM_TWEAK(objects__vortex__light_rot_speed),
    HM_TWEAK(objects__vortex__move_damage_interval),
    HM_TWEAK(objects__vortex__scale_in_time),
    HM_TWEAK(objects__vortex__scale_out_time),
    HM_TWEAK(objects__vortex__sensor_radius_max),
    HM_TWEAK(objects__vortex__sprite_rot_speed),
    HM_TWEAK(objects__vortex__sprite_wobble_amount),
    HM_TWEAK(objects__vortex__sprite_wobble_speed),
    HM_TWEAK(objects__vortex__time_to_slow_down_factor__from_a),
    HM_TWEAK(objects__vortex__time_to_slow_down_factor__from_b),
    HM_TWEAK(objects__vortex__time_to_slow_down_factor__to_a),
    HM_TWEAK(objects__vortex__time_to_slow_down_factor__to_b),
    HM_TWEAK_FLOAT_RANGE(gameplay_indicators__area_warning__alpha_border_factor, 0.0f, 1.0f),
    HM_TWEAK(gameplay_indicators__area_warning__color),
    HM_TWEAK(gameplay_indicators__area_warning__thickness),
    HM_TWEAK(gameplay_indicators__area_warning__total_life_time),
    HM_TWEAK(gameplay_indicators__ground_splat_circle__debug_fire),
    HM_TWEAK(gameplay_indicators__impact_warning__anim_cycle_time),
    HM_TWEAK(gameplay_indicators__impact_warning__debug__fire_test_fx),
    HM_TWEAK_INT_RANGE(gameplay_indicators__impact_warning__debug__test_fx_index, 0, 13),
    HM_TWEAK(gameplay_indicators__impact_warning__extra_radius_to_max),
    HM_TWEAK(gameplay_indicators__impact_warning__min_radius),
    HM_TWEAK(particle__bounce_rot_speed_factor),
    HM_TWEAK(particle__bounce_speed_factor),
    HM_TWEAK(particle__cull_screen_space_margin),
    HM_TWEAK(particle__debug__fire_debug_particle),
    HM_TWEAK(light_column__debug__spawn),
    HM_TWEAK(light_effect__debug__fire_test_fx),
    HM_TWEAK(lightning_effect__debug__fire_test_fx),
};

}  // namespace

// Returns the TWEAKS array with its entry count. The array is constexpr with static storage, so
// the data stays in place for the whole run and each call returns the same entries.
Tweak_Table Tweak_Table_Simulation() {
    // Dividing sizeof(TWEAKS) by sizeof(TWEAKS[0]) gives the number of entries at compile time, so
    // adding or removing an entry needs no count edit. The size_t result is converted to int.
    return {TWEAKS, int(sizeof(TWEAKS) / sizeof(TWEAKS[0]))};
}
