/*
 * Defines the mutable global tuning values for units, generic unit handling, army, formation,
 * controls, fire, area damage and corpses, each with its default. The constant table TWEAKS lists
 * them, and Tweak_Table_Units hands that table out as a pointer plus an entry count. The variables
 * are constinit, so they hold their defaults from static initialization on, before any dynamic
 * initializer elsewhere can read them. They are not const, so whatever holds the table can change
 * them at run time. Four float entries are registered with explicit bounds through
 * HM_TWEAK_FLOAT_RANGE and the rest through HM_TWEAK, so a new value needs both a definition and a
 * TWEAKS entry.
 */
#include "game/tweaks/tweaks_units.h"

#include "game/tweaks/tweak_catalogue.h"

// --- units
constinit glm::vec2 units__animal_idler__idle_time_range = {15.0f, 30.0f};
// The vec2 idle_time_range just above holds 15.0 and 30.0, with the first component the smaller;
// this max_walk_time of 2.5 is far below both.
constinit float units__animal_idler__max_walk_time = 2.5f;
constinit float units__animal_idler__walking_range = 3.5f;
// Same default of 3.5 as the animal idler's walking_range, but a separate variable, so each can be
// tuned alone.
constinit float units__animal_melee__walking_range = 3.5f;
// Names within units run in alphabetical order, so this max (15.0) sits above its min (1.0);
// nothing here checks that min stays at or below max.
constinit float units__animation__state_machine__idle_random_period_max = 15.0f;
constinit float units__animation__state_machine__idle_random_period_min = 1.0f;
// Default 0.4; unlike the bombshroom and robo_chaser timers, this entry gets no explicit bounds in
// TWEAKS.
constinit float units__animation__state_machine__idle_random_period_probability = 0.4f;
constinit float units__animation__state_machine__minimum_idle_state_time = 0.1f;
constinit float units__animation__state_machine__turn_rot_distance_threshold = 0.025f;
// The same 7.0 default recurs for captain_bomber, captain_shooter and robo_bomber's bombing start,
// yet each is its own tweak.
constinit float units__basic_archer__shoot_distance = 7.0f;
constinit float units__basic_melee__delay_before_attack = 0.2f;
constinit float units__berserker__hero_idle_distance = 2.5f;
// Registered with bounds 0.0 to 1.0, so the default of 0.5 sits at the middle of its range.
constinit float units__bombshroom__initial_non_triggering_time = 0.5f;
constinit float units__bulletorama__projectile_distance = 0.8f;
constinit float units__bulletorama__shoot_angle_spacing = 0.2f;
constinit float units__bulletorama__shot_trigger_distance = 2.5f;
constinit float units__captain_bomber__post_shooting_wait_time = 1.0f;
constinit float units__captain_bomber__shoot_distance = 7.0f;
// Integer count; the captain shooter uses 3 for the same name.
constinit int32_t units__captain_bomber__shots_per_fire_phase = 5;
constinit float units__captain_melee__delay_before_attack = 0.15f;
// A negative default, -0.1; the turbo variant repeats -0.1 in its own variable.
constinit float units__captain_melee__swipe_time_delta_attack_hit = -0.1f;
// Two integer counts, 5 and 3, unlike the float timers around them.
constinit int32_t units__captain_melee_turbo__max_spawn_attacks_total = 5;
constinit int32_t units__captain_melee_turbo__meteorites_per_cast = 3;
// The suffix _a has no matching _b in this file.
constinit float units__captain_melee_turbo__spawn_interleaved_delay_a = 0.5f;
constinit float units__captain_melee_turbo__spawn_landing_distance = 1.4f;
constinit float units__captain_melee_turbo__spawning_end_state_time = 0.8f;
// The spawning state lasts 2.5 by default against 0.8 for the spawning end state above.
constinit float units__captain_melee_turbo__spawning_state_time = 2.5f;
constinit float units__captain_melee_turbo__swipe_time_delta_attack_hit = -0.1f;
constinit float units__captain_melee_turbo__time_since_last_spawn = 4.5f;
constinit float units__captain_shooter__post_shooting_wait_time = 1.2f;
constinit float units__captain_shooter__shoot_distance = 7.0f;
constinit int32_t units__captain_shooter__shots_per_fire_phase = 3;
constinit float units__escaper__escape_time = 6.5f;
constinit float units__escaper__escape_trigger_distance = 5.0f;
constinit float units__ninja__boost__ending_time = 0.5f;
constinit float units__ninja__boost__prepare_wait_time = 0.8f;
// Only the third component is nonzero (0.3); the first two stay 0.0.
constinit glm::vec3 units__ninja__boost__ribbon_offset = {0.0f, 0.0f, 0.3f};
constinit float units__ninja__boost__run_speed = 15.0f;
constinit float units__ninja__boost__run_time = 0.5f;
constinit float units__ninja__stalk__minimum_time = 0.65f;
// Three teleport distances fall in order: 6.5 for activation, 4.2 into the target, 1.0 for too
// close.
constinit float units__ninja__teleport_activate_distance = 6.5f;
constinit float units__ninja__teleport_into_target_distance = 4.2f;
constinit float units__ninja__teleport_into_target_too_close_distance = 1.0f;
constinit float units__ninja__teleport_out__state_time = 1.75f;
constinit float units__ninja__teleport_random_get_away_distance = 5.0f;
constinit float units__robo_bomber__bombing_start_distance = 7.0f;
// Integer limit of 4.
constinit int32_t units__robo_bomber__max_live_bombs = 4;
// Two components, 0.3 and 0.6, with the first the smaller.
constinit glm::vec2 units__robo_bomber__targetting_delay_range = {0.3f, 0.6f};
// At 4.5, this is below the bombing start distance of 7.0.
constinit float units__robo_bomber__too_close_distance = 4.5f;
constinit float units__robo_bomber__wait_state_time = 3.5f;
// Registered with bounds 0.0 to 1.0, like the bombshroom timer, with the same 0.5 default.
constinit float units__robo_chaser__initial_non_triggering_time = 0.5f;
// Components 1.0 and 1.2, a narrow spread of 0.2.
constinit glm::vec2 units__robo_electro__random_move_time_range = {1.0f, 1.2f};
constinit float units__robo_electro__shield_lightning_fx_interval = 0.25f;
constinit float units__robo_electro__shield_max_hold_distance = 9.0f;
constinit float units__robo_electro__shield_sensor_radius = 6.0f;
constinit float units__robo_electro__stop_distance = 5.0f;
// The prefix robot_chaser differs from robo_chaser above; these are distinct variables and
// distinct tweaks.
constinit glm::vec2 units__robot_chaser__stop_time_range = {0.4f, 0.5f};
constinit glm::vec2 units__robot_chaser__walk_time_range = {0.6f, 0.8f};
constinit float units__rollerball__min_idle_time_before_roll = 1.0f;
// At 0.15, this is well inside the roll time of 1.7 defined below.
constinit float units__rollerball__roll_damage_off_before_end = 0.15f;
constinit float units__rollerball__roll_end_idle_time = 0.3f;
constinit float units__rollerball__roll_prepare_state_time = 0.8f;
// Speed 5.5 and time 1.7 are independent tweaks.
constinit float units__rollerball__roll_speed = 5.5f;
constinit float units__rollerball__roll_start_distance = 5.0f;
constinit float units__rollerball__roll_time = 1.7f;
constinit float units__skellington_dog__delay_before_attack = 0.2f;
// Defaults order as delay max 0.6 < total min 0.8 < total max 1.4; max sits above min only through
// name order.
constinit float units__skellington_dog__warning_delay_max = 0.6f;
constinit float units__skellington_dog__warning_total_time_max = 1.4f;
constinit float units__skellington_dog__warning_total_time_min = 0.8f;
constinit float units__skellington_emperor__prepare_attack_state_time = 1.0f;
constinit float units__skellington_emperor__shoot_distance = 6.0f;
constinit float units__skellington_emperor__warning_effect_start_distance = 0.5f;
constinit float units__skellington_king__aoe_attack_distance = 2.0f;
constinit float units__skellington_king__aoe_attack_prepare_time = 0.8f;
constinit float units__skellington_king__directed_attack_distance = 4.4f;
constinit float units__skellington_king__directed_attack_prepare_time = 0.8f;
// Integer count of 5, followed by three float spacings and offsets of 1.0, 1.0 and 0.1.
constinit int32_t units__skellington_king__directed_warning__fx_count = 5;
constinit float units__skellington_king__directed_warning__fx_distance_spacing = 1.0f;
constinit float units__skellington_king__directed_warning__fx_start_distance = 1.0f;
constinit float units__skellington_king__directed_warning__fx_time_spacing = 0.1f;
// Integer limit of 4.
constinit int32_t units__skellington_mage__max_spawned_formations = 4;
constinit float units__skellington_mage__min_time_between_spawns = 3.0f;
constinit float units__skellington_mage__move_away_distance = 8.0f;
constinit float units__skellington_mage__move_away_state_time = 0.5f;
constinit float units__skellington_mage__necromancing_after_spawn_wait_time = 1.0f;
constinit float units__skellington_mage__necromancing_spawn_delay = 0.15f;
// At 10.0, this is the largest distance default in the units section, above the witch's 9.3 and
// robo_electro's 9.0.
constinit float units__skellington_mage__necromancing_start_distance = 10.0f;
constinit float units__storyteller__dialogue_cancel_distance = 3.5f;
constinit float units__storyteller__facing_change_delay = 0.2f;
constinit float units__storyteller__facing_change_min_distance = 2.5f;
// Max 5.5 precedes min 2.4 through name order; the table does not enforce min ≤ max.
constinit float units__witch__max_teleport_invisible_time = 5.5f;
constinit float units__witch__min_teleport_invisible_time = 2.4f;
constinit float units__witch__shoot_distance = 9.3f;
constinit float units__witch__teleport_in_state_time = 1.0f;
constinit float units__witch__teleport_instant_distance = 2.8f;
constinit float units__witch__teleport_out_delay = 0.5f;
// Components 6.5 and 8.2, with the first the smaller.
constinit glm::vec2 units__witch__teleport_target_avoid_distance_range = {6.5f, 8.2f};
// A fraction, 0.25, on the normalized health scale its name uses.
constinit float units__witch__teleport_trigger_on_normalized_health_drain = 0.25f;
constinit float units__witch__walk_away_time = 2.0f;

// --- units_generic
constinit float units_generic__ai_formation__leader_speed_factor = 0.65f;
// The first value of the units_generic group, whose own header line precedes the unnumbered
// leader_speed_factor (0.65).
constinit float units_generic__animation__keep_facing_min_time = 0.2f;
constinit float units_generic__animation__moving_animation_min_speed = 0.25f;
// Negative default, -50.0.
constinit float units_generic__death__z_gravity = -50.0f;
// The debug flags here default to false, so they stay off until a tweak sets them.
constinit bool units_generic__debug_kill_hero = false;
constinit bool units_generic__debug_spawn_hero_follower_minion_archer = false;
constinit bool units_generic__debug_spawn_hero_follower_minion_melee = false;
// Four values form from_a/from_b = 2.5/7.0 and to_a/to_b = 1.0/1.2.
constinit float units_generic__distance_to_catchup_factor__from_a = 2.5f;
constinit float units_generic__distance_to_catchup_factor__from_b = 7.0f;
constinit float units_generic__distance_to_catchup_factor__to_a = 1.0f;
constinit float units_generic__distance_to_catchup_factor__to_b = 1.2f;
constinit float units_generic__hero__state_incapacitated_effect_interval = 0.2f;
constinit float units_generic__magnetic_weapon_force_speed = 1.0f;
// Max 5.0 is five times the base 1.0 above.
constinit float units_generic__magnetic_weapon_force_speed_max = 5.0f;
// Integer limit of 256.
constinit int32_t units_generic__max_animal_idlers = 256;
constinit float units_generic__spawn_animation__total_time = 0.5f;

// --- army
constinit bool army__coordinator__visualize_state = false;
// Debug flag, false by default; the lazy update distance below is 1.75.
constinit bool army__player__debug_visualize = false;
constinit float army__player__player_pos_lazy_update_distance = 1.75f;

// --- formation
constinit uint32_t formation__max_targets_assigned_per_frame = 8u;
// Bool default false; the integer limit above it is unsigned, 8u.
constinit bool formation__visualize_points = false;

// --- controls
constinit float controls__autofire__quick_attack_repeat_interval = 0.25f;
// Both autofire intervals default to 0.25.
constinit float controls__autofire__spawn_minion_repeat_interval = 0.25f;
constinit bool controls__debug_render_areas = false;
// The basic timeout 0.24 is shorter than the combo timeout 0.4.
constinit float controls__player__combo_inactivity_timeout_basic = 0.24f;
constinit float controls__player__combo_inactivity_timeout_combo = 0.4f;

// --- fire
constinit bool fire__debug_start_fire = false;

// --- area_damage_processor
constinit float area_damage_processor__death_push_force_multiplier = 3.0f;
// A normalized threshold, 0.6, paired with a 0.65 factor and a 0.4 time limit; the unnumbered
// death_push_force_multiplier above is registered with bounds 0.0 to 5.0 around its 3.0 default.
constinit float area_damage_processor__hero_cheat__fast_repeat_damage_apply_when_health_normalized_below_limit = 0.6f;
constinit float area_damage_processor__hero_cheat__fast_repeat_damage_damage_factor = 0.65f;
constinit float area_damage_processor__hero_cheat__fast_repeat_damage_time_limit = 0.4f;
constinit float area_damage_processor__hero_cheat__last_bit_of_health_damage_factor = 0.55f;
// Unlike the normalized 0.6 limit above, this limit is 16.0, paired with the 0.55 factor.
constinit float area_damage_processor__hero_cheat__last_bit_of_health_limit = 16.0f;
// Registered with bounds 1.0 to 50.0 around the default 20.0; min_push_vel_death (5.0) gets no
// bounds.
constinit float area_damage_processor__max_push_vel = 20.0f;
constinit float area_damage_processor__min_push_vel_death = 5.0f;
// Max 1.2 and min 0.8 straddle 1.0 symmetrically.
constinit float area_damage_processor__push_force_random_max = 1.2f;
constinit float area_damage_processor__push_force_random_min = 0.8f;
// Max 11.0 precedes min 4.0 through name order.
constinit float area_damage_processor__z_throw_max = 11.0f;
constinit float area_damage_processor__z_throw_min = 4.0f;

// --- corpse
constinit float corpse__ambient_shadow_factor = 0.5f;
// Both factors, this one and ambient_shadow_factor, default to 0.5.
constinit float corpse__darken_ground_color_factor = 0.5f;
constinit float corpse__darken_time = 2.0f;
// Debug flag, false by default.
constinit bool corpse__debug_trigger_remove = false;
constinit float corpse__hero_distance_fade_start = 3.0f;
// Integer cap of 150.
constinit int32_t corpse__max_live_corpses = 150;
constinit float corpse__remove_time = 1.5f;

namespace {

// Registration order: the order above.
constexpr Tweak_Def TWEAKS[] = {
    HM_TWEAK(units__animal_idler__idle_time_range),
    HM_TWEAK(units__animal_idler__max_walk_time),
    HM_TWEAK(units__animal_idler__walking_range),
    HM_TWEAK(units__animal_melee__walking_range),
    HM_TWEAK(units__animation__state_machine__idle_random_period_max),
    HM_TWEAK(units__animation__state_machine__idle_random_period_min),
    HM_TWEAK(units__animation__state_machine__idle_random_period_probability),
    HM_TWEAK(units__animation__state_machine__minimum_idle_state_time),
    HM_TWEAK(units__animation__state_machine__turn_rot_distance_threshold),
    HM_TWEAK(units__basic_archer__shoot_distance),
    HM_TWEAK(units__basic_melee__delay_before_attack),
    HM_TWEAK(units__berserker__hero_idle_distance),
    HM_TWEAK_FLOAT_RANGE(units__bombshroom__initial_non_triggering_time, 0.0f, 1.0f),
    HM_TWEAK(units__bulletorama__projectile_distance),
    HM_TWEAK(units__bulletorama__shoot_angle_spacing),
    HM_TWEAK(units__bulletorama__shot_trigger_distance),
    HM_TWEAK(units__captain_bomber__post_shooting_wait_time),
    HM_TWEAK(units__captain_bomber__shoot_distance),
    HM_TWEAK(units__captain_bomber__shots_per_fire_phase),
    HM_TWEAK(units__captain_melee__delay_before_attack),
    HM_TWEAK(units__captain_melee__swipe_time_delta_attack_hit),
    HM_TWEAK(units__captain_melee_turbo__max_spawn_attacks_total),
    HM_TWEAK(units__captain_melee_turbo__meteorites_per_cast),
    HM_TWEAK(units__captain_melee_turbo__spawn_interleaved_delay_a),
    HM_TWEAK(units__captain_melee_turbo__spawn_landing_distance),
    HM_TWEAK(units__captain_melee_turbo__spawning_end_state_time),
    HM_TWEAK(units__captain_melee_turbo__spawning_state_time),
    HM_TWEAK(units__captain_melee_turbo__swipe_time_delta_attack_hit),
    HM_TWEAK(units__captain_melee_turbo__time_since_last_spawn),
    HM_TWEAK(units__captain_shooter__post_shooting_wait_time),
    HM_TWEAK(units__captain_shooter__shoot_distance),
    HM_TWEAK(units__captain_shooter__shots_per_fire_phase),
    HM_TWEAK(units__escaper__escape_time),
    HM_TWEAK(units__escaper__escape_trigger_distance),
    HM_TWEAK(units__ninja__boost__ending_time),
    HM_TWEAK(units__ninja__boost__prepare_wait_time),
    HM_TWEAK(units__ninja__boost__ribbon_offset),
    HM_TWEAK(units__ninja__boost__run_speed),
    HM_TWEAK(units__ninja__boost__run_time),
    HM_TWEAK(units__ninja__stalk__minimum_time),
    HM_TWEAK(units__ninja__teleport_activate_distance),
    HM_TWEAK(units__ninja__teleport_into_target_distance),
    HM_TWEAK(units__ninja__teleport_into_target_too_close_distance),
    HM_TWEAK(units__ninja__teleport_out__state_time),
    HM_TWEAK(units__ninja__teleport_random_get_away_distance),
    HM_TWEAK(units__robo_bomber__bombing_start_distance),
    HM_TWEAK(units__robo_bomber__max_live_bombs),
    HM_TWEAK(units__robo_bomber__targetting_delay_range),
    HM_TWEAK(units__robo_bomber__too_close_distance),
    HM_TWEAK(units__robo_bomber__wait_state_time),
    HM_TWEAK_FLOAT_RANGE(units__robo_chaser__initial_non_triggering_time, 0.0f, 1.0f),
    HM_TWEAK(units__robo_electro__random_move_time_range),
    HM_TWEAK(units__robo_electro__shield_lightning_fx_interval),
    HM_TWEAK(units__robo_electro__shield_max_hold_distance),
    HM_TWEAK(units__robo_electro__shield_sensor_radius),
    HM_TWEAK(units__robo_electro__stop_distance),
    HM_TWEAK(units__robot_chaser__stop_time_range),
    HM_TWEAK(units__robot_chaser__walk_time_range),
    HM_TWEAK(units__rollerball__min_idle_time_before_roll),
    HM_TWEAK(units__rollerball__roll_damage_off_before_end),
    HM_TWEAK(units__rollerball__roll_end_idle_time),
    HM_TWEAK(units__rollerball__roll_prepare_state_time),
    HM_TWEAK(units__rollerball__roll_speed),
    HM_TWEAK(units__rollerball__roll_start_distance),
    HM_TWEAK(units__rollerball__roll_time),
    HM_TWEAK(units__skellington_dog__delay_before_attack),
    HM_TWEAK(units__skellington_dog__warning_delay_max),
    HM_TWEAK(units__skellington_dog__warning_total_time_max),
    HM_TWEAK(units__skellington_dog__warning_total_time_min),
    HM_TWEAK(units__skellington_emperor__prepare_attack_state_time),
    HM_TWEAK(units__skellington_emperor__shoot_distance),
    HM_TWEAK(units__skellington_emperor__warning_effect_start_distance),
    HM_TWEAK(units__skellington_king__aoe_attack_distance),
    HM_TWEAK(units__skellington_king__aoe_attack_prepare_time),
    HM_TWEAK(units__skellington_king__directed_attack_distance),
    HM_TWEAK(units__skellington_king__directed_attack_prepare_time),
    HM_TWEAK(units__skellington_king__directed_warning__fx_count),
    HM_TWEAK(units__skellington_king__directed_warning__fx_distance_spacing),
    HM_TWEAK(units__skellington_king__directed_warning__fx_start_distance),
    HM_TWEAK(units__skellington_king__directed_warning__fx_time_spacing),
    HM_TWEAK(units__skellington_mage__max_spawned_formations),
    HM_TWEAK(units__skellington_mage__min_time_between_spawns),
    HM_TWEAK(units__skellington_mage__move_away_distance),
    HM_TWEAK(units__skellington_mage__move_away_state_time),
    HM_TWEAK(units__skellington_mage__necromancing_after_spawn_wait_time),
    HM_TWEAK(units__skellington_mage__necromancing_spawn_delay),
    HM_TWEAK(units__skellington_mage__necromancing_start_distance),
    HM_TWEAK(units__storyteller__dialogue_cancel_distance),
    HM_TWEAK(units__storyteller__facing_change_delay),
    HM_TWEAK(units__storyteller__facing_change_min_distance),
    HM_TWEAK(units__witch__max_teleport_invisible_time),
    HM_TWEAK(units__witch__min_teleport_invisible_time),
    HM_TWEAK(units__witch__shoot_distance),
    HM_TWEAK(units__witch__teleport_in_state_time),
    HM_TWEAK(units__witch__teleport_instant_distance),
    HM_TWEAK(units__witch__teleport_out_delay),
    HM_TWEAK(units__witch__teleport_target_avoid_distance_range),
    HM_TWEAK(units__witch__teleport_trigger_on_normalized_health_drain),
    HM_TWEAK(units__witch__walk_away_time),
    HM_TWEAK(units_generic__ai_formation__leader_speed_factor),
    HM_TWEAK(units_generic__animation__keep_facing_min_time),
    HM_TWEAK(units_generic__animation__moving_animation_min_speed),
    HM_TWEAK(units_generic__death__z_gravity),
    HM_TWEAK(units_generic__debug_kill_hero),
    HM_TWEAK(units_generic__debug_spawn_hero_follower_minion_archer),
    HM_TWEAK(units_generic__debug_spawn_hero_follower_minion_melee),
    HM_TWEAK(units_generic__distance_to_catchup_factor__from_a),
    HM_TWEAK(units_generic__distance_to_catchup_factor__from_b),
    HM_TWEAK(units_generic__distance_to_catchup_factor__to_a),
    HM_TWEAK(units_generic__distance_to_catchup_factor__to_b),
    HM_TWEAK(units_generic__hero__state_incapacitated_effect_interval),
    HM_TWEAK(units_generic__magnetic_weapon_force_speed),
    HM_TWEAK(units_generic__magnetic_weapon_force_speed_max),
    HM_TWEAK(units_generic__max_animal_idlers),
    HM_TWEAK(units_generic__spawn_animation__total_time),
    HM_TWEAK(army__coordinator__visualize_state),
    HM_TWEAK(army__player__debug_visualize),
    HM_TWEAK(army__player__player_pos_lazy_update_distance),
    HM_TWEAK(formation__max_targets_assigned_per_frame),
    HM_TWEAK(formation__visualize_points),
    HM_TWEAK(controls__autofire__quick_attack_repeat_interval),
    HM_TWEAK(controls__autofire__spawn_minion_repeat_interval),
    HM_TWEAK(controls__debug_render_areas),
    HM_TWEAK(controls__player__combo_inactivity_timeout_basic),
    HM_TWEAK(controls__player__combo_inactivity_timeout_combo),
    HM_TWEAK(fire__debug_start_fire),
    HM_TWEAK_FLOAT_RANGE(area_damage_processor__death_push_force_multiplier, 0.0f, 5.0f),
    HM_TWEAK(area_damage_processor__hero_cheat__fast_repeat_damage_apply_when_health_normalized_below_limit),
    HM_TWEAK(area_damage_processor__hero_cheat__fast_repeat_damage_damage_factor),
    HM_TWEAK(area_damage_processor__hero_cheat__fast_repeat_damage_time_limit),
    HM_TWEAK(area_damage_processor__hero_cheat__last_bit_of_health_damage_factor),
    HM_TWEAK(area_damage_processor__hero_cheat__last_bit_of_health_limit),
    HM_TWEAK_FLOAT_RANGE(area_damage_processor__max_push_vel, 1.0f, 50.0f),
    HM_TWEAK(area_damage_processor__min_push_vel_death),
    HM_TWEAK(area_damage_processor__push_force_random_max),
    HM_TWEAK(area_damage_processor__push_force_random_min),
    HM_TWEAK(area_damage_processor__z_throw_max),
    HM_TWEAK(area_damage_processor__z_throw_min),
    HM_TWEAK(corpse__ambient_shadow_factor),
    HM_TWEAK(corpse__darken_ground_color_factor),
    HM_TWEAK(corpse__darken_time),
    HM_TWEAK(corpse__debug_trigger_remove),
    HM_TWEAK(corpse__hero_distance_fade_start),
    HM_TWEAK(corpse__max_live_corpses),
    HM_TWEAK(corpse__remove_time),
};

}  // namespace

// Returns the pointer to TWEAKS and its entry count; the array lives in an anonymous namespace, so
// this is its only way out of the file.
Tweak_Table Tweak_Table_Units() {
    // The sizeof ratio counts the entries at compile time, so adding or removing a TWEAKS line
    // updates the count without other edits.
    return {TWEAKS, int(sizeof(TWEAKS) / sizeof(TWEAKS[0]))};
}
