/*
 * Defines the tuning values for the hero, power-ups, spirits, weapon pickups, loot and gifts as
 * mutable globals, and exposes them through one table. Each value is a constinit variable. Its
 * default is therefore fixed at compile time with no dynamic initializer, yet it stays writable at
 * run time, because constinit does not imply const. The anonymous-namespace TWEAKS array names
 * every variable through HM_TWEAK in the same order as the definitions. Tweak_Table_Hero hands
 * that array and its length to callers. A new value needs both a definition here and a matching
 * HM_TWEAK entry, or the returned table will not include it.
 */
#include "game/tweaks/tweaks_hero.h"

#include "game/tweaks/tweak_catalogue.h"

// --- hero
constinit float hero__bear__boost_vis__alpha_ratio = 0.2f;
// The only vec4 in this group. HM_TWEAK is also applied to vec3, vec2, bool and int32_t globals
// below, so the macro accepts more than plain floats.
constinit glm::vec4 hero__bear__boost_vis__color = {0.2f, 0.2f, 0.0f, 0.0f};
// With the 0.25 default on the next line, the radius pair starts with its min below its max. The
// thickness pair does the same, with 0.1 below 0.2.
constinit float hero__bear__boost_vis__radius_max = 1.6f;
constinit float hero__bear__boost_vis__radius_min = 0.25f;
constinit float hero__bear__boost_vis__skeleton_darkening = 0.1f;
constinit float hero__bear__boost_vis__start_phase = 0.1f;
constinit float hero__bear__boost_vis__thickness_max = 0.2f;
constinit float hero__bear__boost_vis__thickness_min = 0.1f;
// Sits between the other bear timings: 0.5 here against the 0.75 fall time on the next line.
constinit float hero__bear__end_fly__time = 0.5f;
constinit float hero__bear__level_start__fall_time = 0.75f;
// A large offset compared with the other hero distances here, which mostly stay under 2.0.
constinit float hero__bear__level_start__start_z_offset = 35.0f;
// The default wait of 0.1 is one twentieth of the 2.0 used on the first intro.
constinit float hero__bear__level_start__wait_time_default = 0.1f;
constinit float hero__bear__level_start__wait_time_on_first_intro = 2.0f;
// This trigger distance of 1.5 is a little above the 1.3 loot sensor size further down. The two
// are separate globals and nothing here links them.
constinit float hero__bear__portal__portal_exit_trigger_distance = 1.5f;
constinit float hero__bear__quick_attack__jerk_lerp_time = 0.1f;
// Starts at 4.0. The jerk_lerp_time above is 0.1, matching the 0.1 used for several other short
// timings in this file.
constinit float hero__bear__quick_attack__jerk_vel_start = 4.0f;
constinit float hero__bear__quick_attack__min_jerk_control_movement = 0.3f;
// Not a round number, unlike most timings here; it is edited like any other float.
constinit float hero__bear__sound__footstep_interval_walk = 0.233f;
// Four globals share the health_to_heart_beat_interval prefix. The from pair is 0.2 then 0.0 and
// the to pair is 0.85 then 0.4, so both pairs fall from a to b. Each is registered as its own
// float, and nothing in this file ties the four together.
constinit float hero__bear__sound__health_to_heart_beat_interval__from_a = 0.2f;
constinit float hero__bear__sound__health_to_heart_beat_interval__from_b = 0.0f;
constinit float hero__bear__sound__health_to_heart_beat_interval__to_a = 0.85f;
constinit float hero__bear__sound__health_to_heart_beat_interval__to_b = 0.4f;
// All five hero__debug__ switches default to false. Being plain writable globals, they can be
// changed at run time; constinit only fixes their starting value.
constinit bool hero__debug__fire_directional_warning_fx = false;
constinit bool hero__debug__infinite_weapon_bullets = false;
constinit bool hero__debug__invulnerable = false;
constinit bool hero__debug__take_damage = false;
constinit bool hero__debug__trigger_rage_available_fx = false;
// The only distance in the mode_1 indicator trio. The two scales, 1.45 and 1.1, follow it.
constinit float hero__direction_indicator__mode_1__distance_2 = 0.61f;
constinit float hero__direction_indicator__mode_1__scale_1 = 1.45f;
constinit float hero__direction_indicator__mode_1__scale_2 = 1.1f;
// The boost group starts here. Besides this 0.15 time it holds a 3.0 recharge time, a 0.4 recover
// time, a 20.0 run speed and a 0.2 run time.
constinit float hero__general__boost__invulnerability_time_after_finished = 0.15f;
constinit float hero__general__boost__recharge_time = 3.0f;
constinit float hero__general__boost__recover_time = 0.4f;
constinit float hero__general__boost__ribbon_fx_z_offset = 0.3f;
// The largest speed value in the hero group. The power-up boost factor of 1.1 and the speed-up
// factors below are separate globals and are not applied to it in this file.
constinit float hero__general__boost__run_speed = 20.0f;
constinit float hero__general__boost__run_time = 0.2f;
// The rage light and lightning intervals differ, 0.25 against 0.137, so the two effects use
// distinct periods by default.
constinit float hero__general__rage__active_light_effect_interval = 0.25f;
constinit float hero__general__rage__active_lightning_effect_interval = 0.137f;
// The blink interval of 0.26 fits about five and three quarter times into the 1.5 blink time on
// the next line.
constinit float hero__general__rage__expiration_blink_interval = 0.26f;
constinit float hero__general__rage__expiration_blink_time = 1.5f;
constinit float hero__general__rage__expiration_ground_fx_time = 0.8f;
// The spirit attack values follow. The beam fire time of 1.0 is ten times the 0.1 beam fire
// interval.
constinit float hero__general__spirit__attack_trigger_time = 0.9f;
constinit float hero__general__spirit__beam_fire_interval = 0.1f;
constinit float hero__general__spirit__beam_fire_time = 1.0f;
// Turn rate and recoil strength both default to 1.3 but are independent globals.
constinit float hero__general__spirit__max_firing_turn_rate = 1.3f;
constinit float hero__general__spirit__recoil_strength = 1.3f;
// At 2.0, this is one of the longer hero delays, equal to the first-intro wait time above.
constinit float hero__general__weapon_skin_put_away_time_delay = 2.0f;
constinit float hero__loot_sensor_size = 1.3f;
// A factor of 0.1, one tenth, unlike the power-up factors below, which are all above 1.
constinit float hero__repeating_gun__walk_speed_factor = 0.1f;
// A vec3 default with no alpha channel, unlike the boost visual color above.
constinit glm::vec3 hero__status_light__default_color = {0.21f, 0.2f, 0.12f};
constinit float hero__status_light__default_radius = 2.3f;

// --- power_up
constinit float power_up__ball_of_death__distance = 1.0f;
// The ball_of_death group holds three values: distance 1.0 above, rotation speed 12.0 here, and a
// z offset of 0.3.
constinit float power_up__ball_of_death__rotation_speed = 12.0f;
constinit float power_up__ball_of_death__z_offset = 0.3f;
// The boost power-up recharge factor of 13.0 is far larger than the 1.5 speed_up recharge factor
// further down. Both are kept as separate globals.
constinit float power_up__boost__recharge_speedup_factor = 13.0f;
constinit float power_up__boost__run_speed_factor = 1.1f;
// The blink interval of 0.15 divides the 2.5 blink time on the next line about sixteen and
// two-thirds times.
constinit float power_up__light__blink_interval = 0.15f;
constinit float power_up__light__blink_time = 2.5f;
constinit float power_up__light__change_time = 0.3f;
constinit float power_up__light__max_radius = 2.0f;
constinit float power_up__light__rotation_speed = 4.0f;
// The shield group is the 0.5 time after finishing and the 0.2 swipe effect interval.
constinit float power_up__shield__active_time_after_finished = 0.5f;
constinit float power_up__shield__swipe_effect_interval = 0.2f;
// The three speed_up factors are 1.9 for attack, 1.5 for boost recharge and 1.5 for movement.
constinit float power_up__speed_up__attack_speed_factor = 1.9f;
constinit float power_up__speed_up__boost_recharge_speedup_factor = 1.5f;
constinit float power_up__speed_up__movement_speed_factor = 1.5f;

// --- spirit
constinit float spirit__collect__done_distance = 0.1f;
constinit float spirit__collect__fly_acceleration_time = 0.7f;
constinit float spirit__collect__fly_speed_max = 10.0f;
constinit float spirit__collect__target_z_offset = 0.6f;
constinit float spirit__collect__trigger_distance = 3.5f;
// Defaults to false. Its companion distance of 4.0 is registered separately, so it can be edited
// whether or not this flag is set.
constinit bool spirit__debug_spawn = false;
constinit float spirit__debug_spawn_distance = 4.0f;
// The hover times run from a 0.8 minimum to a 15.0 maximum, with a separate 3.0 minimum expire
// time.
constinit float spirit__hover__max_hover_time = 15.0f;
constinit float spirit__hover__min_expire_time = 3.0f;
constinit float spirit__hover__min_hover_time = 0.8f;
// The player_distance_to_speed quartet has a from pair of 1.5 then 10.0 and a to pair of 1.0 then
// 5.0, so both pairs rise from a to b.
constinit float spirit__hover__player_distance_to_speed__from_a = 1.5f;
constinit float spirit__hover__player_distance_to_speed__from_b = 10.0f;
constinit float spirit__hover__player_distance_to_speed__to_a = 1.0f;
constinit float spirit__hover__player_distance_to_speed__to_b = 5.0f;
// The reject quartet has a from pair of 0.5 then 3.5 and a to pair of -1.0 then 0.0. Its to values
// are never positive, unlike the quartet above.
constinit float spirit__hover__player_distance_to_speed_reject__from_a = 0.5f;
constinit float spirit__hover__player_distance_to_speed_reject__from_b = 3.5f;
constinit float spirit__hover__player_distance_to_speed_reject__to_a = -1.0f;
constinit float spirit__hover__player_distance_to_speed_reject__to_b = 0.0f;
// Color components are not kept to 0..1: the third one is 2.0.
constinit glm::vec3 spirit__light__color = {0.3f, 0.3f, 2.0f};
// The flare scale quartet has a from pair of 0.1 then 0.4 and a to pair of 0.0 then 1.4. The
// radius quartet below shares the 0.1 start but ends at 0.5 and 0.8.
constinit float spirit__light__time_to_flare_scale__from_a = 0.1f;
constinit float spirit__light__time_to_flare_scale__from_b = 0.4f;
constinit float spirit__light__time_to_flare_scale__to_a = 0.0f;
constinit float spirit__light__time_to_flare_scale__to_b = 1.4f;
constinit float spirit__light__time_to_radius__from_a = 0.1f;
constinit float spirit__light__time_to_radius__from_b = 0.5f;
constinit float spirit__light__time_to_radius__to_a = 0.0f;
constinit float spirit__light__time_to_radius__to_b = 0.8f;
constinit float spirit__ribbon__rot_distance = 0.3f;
// A vec2 pair with x at 6.0 and y at 14.0. It is registered as one tweak, not two floats.
constinit glm::vec2 spirit__ribbon__rot_factor_scale = {6.0f, 14.0f};
constinit float spirit__sprite__rot_speed = 12.0f;
// The sprite scale quartet has a from pair of 0.1 then 1.3 and a to pair of 0.0 then 1.25.
constinit float spirit__sprite__time_to_scale__from_a = 0.1f;
constinit float spirit__sprite__time_to_scale__from_b = 1.3f;
constinit float spirit__sprite__time_to_scale__to_a = 0.0f;
constinit float spirit__sprite__time_to_scale__to_b = 1.25f;
// The from pair rises from 0.2 to 1.0 while the to pair falls from 1.0 to 0.0. This makes it the
// only spirit quartet whose to values decrease.
constinit float spirit__time_to_raise_speed__from_a = 0.2f;
constinit float spirit__time_to_raise_speed__from_b = 1.0f;
constinit float spirit__time_to_raise_speed__to_a = 1.0f;
constinit float spirit__time_to_raise_speed__to_b = 0.0f;

// --- weapon_pickup
constinit bool weapon_pickup__debug_spawn_all = false;
// Stored as a float, not int32_t, even though the name reads as a count.
constinit float weapon_pickup__expiration_blink_count = 30.0f;
// Blinking starts at 15.0 and the done time is 18.0, which leaves a 3.0 gap between them by
// default.
constinit float weapon_pickup__expiration_blink_start_time = 15.0f;
constinit float weapon_pickup__expiration_done_time = 18.0f;
constinit float weapon_pickup__no_pickup_delay = 1.0f;
// Pickup distance is 0.6 with a weapon and 1.3 without, so the weapon-less distance is a little
// over twice as large.
constinit float weapon_pickup__pickup_distance_with_weapon = 0.6f;
constinit float weapon_pickup__pickup_distance_without_weapon = 1.3f;

// --- loot
constinit float loot__bounce__interval = 4.0f;
// Launch z velocity is 5.5, just above the 4.5 to 5.0 spawn z velocity range further down.
constinit float loot__bounce__launch_z_vel = 5.5f;
constinit float loot__bounce__shake_amount = 0.25f;
constinit float loot__bounce__shake_speed = 2.0f;
// The two shake times are 1.5 and 1.75, both shorter than the 4.0 bounce interval above.
constinit float loot__bounce__shake_time_a = 1.5f;
constinit float loot__bounce__shake_time_b = 1.75f;
// A negative factor. The scale-in factor further down is also negative, at -14.0.
constinit float loot__collect__catmul_factor = -20.0f;
// A vec3 offset, with equal x and y of 0.4 and a larger z of 0.7.
constinit glm::vec3 loot__collect__collect_pos_offset = {0.4f, 0.4f, 0.7f};
constinit float loot__collect__distance = 2.5f;
constinit float loot__collect__distance_to_move_speed_max__from_a = 0.0f;
constinit float loot__collect__distance_to_move_speed_max__from_b = 2.0f;
constinit float loot__collect__distance_to_move_speed_max__to_a = 10.0f;
constinit float loot__collect__distance_to_move_speed_max__to_b = 30.0f;
constinit float loot__collect__fly_time = 0.4f;
constinit float loot__collect__move_speed_max = 10.0f;
// The portal_opened_time quartet has a from pair of 0.0 then 2.2 and a to pair of 0.0 then 2.6.
// Both pairs start at zero.
constinit float loot__collect__portal_opened_time_to_extra_collect_distance__from_a = 0.0f;
constinit float loot__collect__portal_opened_time_to_extra_collect_distance__from_b = 2.2f;
constinit float loot__collect__portal_opened_time_to_extra_collect_distance__to_a = 0.0f;
constinit float loot__collect__portal_opened_time_to_extra_collect_distance__to_b = 2.6f;
// Defaults to false. The amount of 10000 on the next line is an int32_t, not a float like most
// loot values.
constinit bool loot__debug_add = false;
constinit int32_t loot__debug_add_amount = 10000;
constinit bool loot__debug_spawn = false;
constinit float loot__first_bounce_factor = 0.4f;
constinit float loot__floating_height = 0.05f;
// Negative, matching the negative sign of the two catmul factors in this group.
constinit float loot__gravity = -20.0f;
constinit float loot__prop_light_turn_on_time = 0.2f;
constinit float loot__scale_in__catmul_factor = -14.0f;
constinit float loot__scale_in__time = 0.4f;
// The chain level spawn distances run from a 4.0 minimum to a 7.5 maximum.
constinit float loot__spawn__chain_level__distance_max = 7.5f;
constinit float loot__spawn__chain_level__distance_min = 4.0f;
// The delay interval of 0.07 is the smallest timing in the loot group.
constinit float loot__spawn__extra_loot_delay_interval = 0.07f;
constinit float loot__spawn__multi_spawn_distance = 0.5f;
// The quest_end values are a distance of 3.5, an initial delay of 0.5 and a total time of at most
// 3.5. The quest_reward values below are 1.6, 0.2 and 3.0.
constinit float loot__spawn__quest_end__distance = 3.5f;
constinit float loot__spawn__quest_end__initial_delay = 0.5f;
constinit float loot__spawn__quest_end__total_time_max = 3.5f;
constinit float loot__spawn__quest_reward__initial_delay = 0.2f;
constinit float loot__spawn__quest_reward__max_distance = 1.6f;
constinit float loot__spawn__quest_reward__total_time = 3.0f;
// A vec2 range with the lower bound 4.5 in x and the upper bound 5.0 in y.
constinit glm::vec2 loot__spawn__vel_z_range = {4.5f, 5.0f};
constinit float loot__timeout_blink_interval = 0.09f;
// Both cycle counts are int32_t: 3 bounce cycles and 1 blink cycle.
constinit int32_t loot__timeout_bounce_cycles = 3;
constinit int32_t loot__timeout_bounce_cycles_blink = 1;
// The purchased_count quartet has a from pair of 2.0 then 9.0 and a to pair of 0.3 then 1.0. Both
// to values lie between 0 and 1.
constinit float loot__weapon_drop__purchased_count_to_spawn_probability__from_a = 2.0f;
constinit float loot__weapon_drop__purchased_count_to_spawn_probability__from_b = 9.0f;
constinit float loot__weapon_drop__purchased_count_to_spawn_probability__to_a = 0.3f;
constinit float loot__weapon_drop__purchased_count_to_spawn_probability__to_b = 1.0f;

// --- gift
constinit float gift__collect__blink_interval = 0.1f;
// Blink time is 4.0 with a 0.1 interval, which is forty intervals. The expiration time two lines
// down is 30.0.
constinit float gift__collect__blink_time = 4.0f;
constinit float gift__collect__distance = 1.2f;
constinit float gift__collect__expiration_time = 30.0f;
constinit bool gift__debug_spawn = false;
constinit float gift__drop_time = 1.2f;
// The floating height of 0.06 is close to the 0.05 loot floating height, but the two are separate
// globals.
constinit float gift__floating_height = 0.06f;
constinit float gift__floating_sin_factor = 0.05f;
constinit float gift__floating_sin_speed = 10.0f;
constinit float gift__intro_time = 0.4f;
// The gift spawn thresholds that follow are int32_t counts: 19 boosts, 260 quick attacks and 200
// minion respawns.
constinit int32_t gift__spawn__ball_of_death__min_boosts = 19;
constinit int32_t gift__spawn__boost__quick_attacks = 260;
constinit int32_t gift__spawn__ghost__minion_respawns = 200;
// The hero distance window runs from a 4.0 minimum to an 8.0 maximum, the same minimum as the loot
// chain spawn window.
constinit float gift__spawn__hero_distance_max = 8.0f;
constinit float gift__spawn__hero_distance_min = 4.0f;
// Stored as an int32_t limit of 3. The 10 active chain and 10 enemy kills below are also int32_t.
constinit int32_t gift__spawn__max_times_per_type_per_level = 3;
constinit int32_t gift__spawn__minimum_active_chain = 10;
constinit int32_t gift__spawn__minimum_enemy_kills_between = 10;
// The only float among the gift spawn limits, at 4.0.
constinit float gift__spawn__minimum_time_between = 4.0f;
constinit int32_t gift__spawn__shield__min_got_hit = 14;
// An int32_t limit of 780, the largest gift threshold here.
constinit int32_t gift__spawn__speedup__walk_distance_limit = 780;
constinit float gift__spawning_height = 1.5f;

namespace {

// Registration order: the order above.
constexpr Tweak_Def TWEAKS[] = {
    HM_TWEAK(hero__bear__boost_vis__alpha_ratio),
    HM_TWEAK(hero__bear__boost_vis__color),
    HM_TWEAK(hero__bear__boost_vis__radius_max),
    HM_TWEAK(hero__bear__boost_vis__radius_min),
    HM_TWEAK(hero__bear__boost_vis__skeleton_darkening),
    HM_TWEAK(hero__bear__boost_vis__start_phase),
    HM_TWEAK(hero__bear__boost_vis__thickness_max),
    HM_TWEAK(hero__bear__boost_vis__thickness_min),
    HM_TWEAK(hero__bear__end_fly__time),
    HM_TWEAK(hero__bear__level_start__fall_time),
    HM_TWEAK(hero__bear__level_start__start_z_offset),
    HM_TWEAK(hero__bear__level_start__wait_time_default),
    HM_TWEAK(hero__bear__level_start__wait_time_on_first_intro),
    HM_TWEAK(hero__bear__portal__portal_exit_trigger_distance),
    HM_TWEAK(hero__bear__quick_attack__jerk_lerp_time),
    HM_TWEAK(hero__bear__quick_attack__jerk_vel_start),
    HM_TWEAK(hero__bear__quick_attack__min_jerk_control_movement),
    HM_TWEAK(hero__bear__sound__footstep_interval_walk),
    HM_TWEAK(hero__bear__sound__health_to_heart_beat_interval__from_a),
    HM_TWEAK(hero__bear__sound__health_to_heart_beat_interval__from_b),
    HM_TWEAK(hero__bear__sound__health_to_heart_beat_interval__to_a),
    HM_TWEAK(hero__bear__sound__health_to_heart_beat_interval__to_b),
    HM_TWEAK(hero__debug__fire_directional_warning_fx),
    HM_TWEAK(hero__debug__infinite_weapon_bullets),
    HM_TWEAK(hero__debug__invulnerable),
    HM_TWEAK(hero__debug__take_damage),
    HM_TWEAK(hero__debug__trigger_rage_available_fx),
    HM_TWEAK(hero__direction_indicator__mode_1__distance_2),
    HM_TWEAK(hero__direction_indicator__mode_1__scale_1),
    HM_TWEAK(hero__direction_indicator__mode_1__scale_2),
    HM_TWEAK(hero__general__boost__invulnerability_time_after_finished),
    HM_TWEAK(hero__general__boost__recharge_time),
    HM_TWEAK(hero__general__boost__recover_time),
    HM_TWEAK(hero__general__boost__ribbon_fx_z_offset),
    HM_TWEAK(hero__general__boost__run_speed),
    HM_TWEAK(hero__general__boost__run_time),
    HM_TWEAK(hero__general__rage__active_light_effect_interval),
    HM_TWEAK(hero__general__rage__active_lightning_effect_interval),
    HM_TWEAK(hero__general__rage__expiration_blink_interval),
    HM_TWEAK(hero__general__rage__expiration_blink_time),
    HM_TWEAK(hero__general__rage__expiration_ground_fx_time),
    HM_TWEAK(hero__general__spirit__attack_trigger_time),
    HM_TWEAK(hero__general__spirit__beam_fire_interval),
    HM_TWEAK(hero__general__spirit__beam_fire_time),
    HM_TWEAK(hero__general__spirit__max_firing_turn_rate),
    HM_TWEAK(hero__general__spirit__recoil_strength),
    HM_TWEAK(hero__general__weapon_skin_put_away_time_delay),
    HM_TWEAK(hero__loot_sensor_size),
    HM_TWEAK(hero__repeating_gun__walk_speed_factor),
    HM_TWEAK(hero__status_light__default_color),
    HM_TWEAK(hero__status_light__default_radius),
    HM_TWEAK(power_up__ball_of_death__distance),
    HM_TWEAK(power_up__ball_of_death__rotation_speed),
    HM_TWEAK(power_up__ball_of_death__z_offset),
    HM_TWEAK(power_up__boost__recharge_speedup_factor),
    HM_TWEAK(power_up__boost__run_speed_factor),
    HM_TWEAK(power_up__light__blink_interval),
    HM_TWEAK(power_up__light__blink_time),
    HM_TWEAK(power_up__light__change_time),
    HM_TWEAK(power_up__light__max_radius),
    HM_TWEAK(power_up__light__rotation_speed),
    HM_TWEAK(power_up__shield__active_time_after_finished),
    HM_TWEAK(power_up__shield__swipe_effect_interval),
    HM_TWEAK(power_up__speed_up__attack_speed_factor),
    HM_TWEAK(power_up__speed_up__boost_recharge_speedup_factor),
    HM_TWEAK(power_up__speed_up__movement_speed_factor),
    HM_TWEAK(spirit__collect__done_distance),
    HM_TWEAK(spirit__collect__fly_acceleration_time),
    HM_TWEAK(spirit__collect__fly_speed_max),
    HM_TWEAK(spirit__collect__target_z_offset),
    HM_TWEAK(spirit__collect__trigger_distance),
    HM_TWEAK(spirit__debug_spawn),
    HM_TWEAK(spirit__debug_spawn_distance),
    HM_TWEAK(spirit__hover__max_hover_time),
    HM_TWEAK(spirit__hover__min_expire_time),
    HM_TWEAK(spirit__hover__min_hover_time),
    HM_TWEAK(spirit__hover__player_distance_to_speed__from_a),
    HM_TWEAK(spirit__hover__player_distance_to_speed__from_b),
    HM_TWEAK(spirit__hover__player_distance_to_speed__to_a),
    HM_TWEAK(spirit__hover__player_distance_to_speed__to_b),
    HM_TWEAK(spirit__hover__player_distance_to_speed_reject__from_a),
    HM_TWEAK(spirit__hover__player_distance_to_speed_reject__from_b),
    HM_TWEAK(spirit__hover__player_distance_to_speed_reject__to_a),
    HM_TWEAK(spirit__hover__player_distance_to_speed_reject__to_b),
    HM_TWEAK(spirit__light__color),
    HM_TWEAK(spirit__light__time_to_flare_scale__from_a),
    HM_TWEAK(spirit__light__time_to_flare_scale__from_b),
    HM_TWEAK(spirit__light__time_to_flare_scale__to_a),
    HM_TWEAK(spirit__light__time_to_flare_scale__to_b),
    HM_TWEAK(spirit__light__time_to_radius__from_a),
    HM_TWEAK(spirit__light__time_to_radius__from_b),
    HM_TWEAK(spirit__light__time_to_radius__to_a),
    HM_TWEAK(spirit__light__time_to_radius__to_b),
    HM_TWEAK(spirit__ribbon__rot_distance),
    HM_TWEAK(spirit__ribbon__rot_factor_scale),
    HM_TWEAK(spirit__sprite__rot_speed),
    HM_TWEAK(spirit__sprite__time_to_scale__from_a),
    HM_TWEAK(spirit__sprite__time_to_scale__from_b),
    HM_TWEAK(spirit__sprite__time_to_scale__to_a),
    HM_TWEAK(spirit__sprite__time_to_scale__to_b),
    HM_TWEAK(spirit__time_to_raise_speed__from_a),
    HM_TWEAK(spirit__time_to_raise_speed__from_b),
    HM_TWEAK(spirit__time_to_raise_speed__to_a),
    HM_TWEAK(spirit__time_to_raise_speed__to_b),
    HM_TWEAK(weapon_pickup__debug_spawn_all),
    HM_TWEAK(weapon_pickup__expiration_blink_count),
    HM_TWEAK(weapon_pickup__expiration_blink_start_time),
    HM_TWEAK(weapon_pickup__expiration_done_time),
    HM_TWEAK(weapon_pickup__no_pickup_delay),
    HM_TWEAK(weapon_pickup__pickup_distance_with_weapon),
    HM_TWEAK(weapon_pickup__pickup_distance_without_weapon),
    HM_TWEAK(loot__bounce__interval),
    HM_TWEAK(loot__bounce__launch_z_vel),
    HM_TWEAK(loot__bounce__shake_amount),
    HM_TWEAK(loot__bounce__shake_speed),
    HM_TWEAK(loot__bounce__shake_time_a),
    HM_TWEAK(loot__bounce__shake_time_b),
    HM_TWEAK(loot__collect__catmul_factor),
    HM_TWEAK(loot__collect__collect_pos_offset),
    HM_TWEAK(loot__collect__distance),
    HM_TWEAK(loot__collect__distance_to_move_speed_max__from_a),
    HM_TWEAK(loot__collect__distance_to_move_speed_max__from_b),
    HM_TWEAK(loot__collect__distance_to_move_speed_max__to_a),
    HM_TWEAK(loot__collect__distance_to_move_speed_max__to_b),
    HM_TWEAK(loot__collect__fly_time),
    HM_TWEAK(loot__collect__move_speed_max),
    HM_TWEAK(loot__collect__portal_opened_time_to_extra_collect_distance__from_a),
    HM_TWEAK(loot__collect__portal_opened_time_to_extra_collect_distance__from_b),
    HM_TWEAK(loot__collect__portal_opened_time_to_extra_collect_distance__to_a),
    HM_TWEAK(loot__collect__portal_opened_time_to_extra_collect_distance__to_b),
    HM_TWEAK(loot__debug_add),
    HM_TWEAK(loot__debug_add_amount),
    HM_TWEAK(loot__debug_spawn),
    HM_TWEAK(loot__first_bounce_factor),
    HM_TWEAK(loot__floating_height),
    HM_TWEAK(loot__gravity),
    HM_TWEAK(loot__prop_light_turn_on_time),
    HM_TWEAK(loot__scale_in__catmul_factor),
    HM_TWEAK(loot__scale_in__time),
    HM_TWEAK(loot__spawn__chain_level__distance_max),
    HM_TWEAK(loot__spawn__chain_level__distance_min),
    HM_TWEAK(loot__spawn__extra_loot_delay_interval),
    HM_TWEAK(loot__spawn__multi_spawn_distance),
    HM_TWEAK(loot__spawn__quest_end__distance),
    HM_TWEAK(loot__spawn__quest_end__initial_delay),
    HM_TWEAK(loot__spawn__quest_end__total_time_max),
    HM_TWEAK(loot__spawn__quest_reward__initial_delay),
    HM_TWEAK(loot__spawn__quest_reward__max_distance),
    HM_TWEAK(loot__spawn__quest_reward__total_time),
    HM_TWEAK(loot__spawn__vel_z_range),
    HM_TWEAK(loot__timeout_blink_interval),
    HM_TWEAK(loot__timeout_bounce_cycles),
    HM_TWEAK(loot__timeout_bounce_cycles_blink),
    HM_TWEAK(loot__weapon_drop__purchased_count_to_spawn_probability__from_a),
    HM_TWEAK(loot__weapon_drop__purchased_count_to_spawn_probability__from_b),
    HM_TWEAK(loot__weapon_drop__purchased_count_to_spawn_probability__to_a),
    HM_TWEAK(loot__weapon_drop__purchased_count_to_spawn_probability__to_b),
    HM_TWEAK(gift__collect__blink_interval),
    HM_TWEAK(gift__collect__blink_time),
    HM_TWEAK(gift__collect__distance),
    HM_TWEAK(gift__collect__expiration_time),
    HM_TWEAK(gift__debug_spawn),
    HM_TWEAK(gift__drop_time),
    HM_TWEAK(gift__floating_height),
    HM_TWEAK(gift__floating_sin_factor),
    HM_TWEAK(gift__floating_sin_speed),
    HM_TWEAK(gift__intro_time),
    HM_TWEAK(gift__spawn__ball_of_death__min_boosts),
    HM_TWEAK(gift__spawn__boost__quick_attacks),
    HM_TWEAK(gift__spawn__ghost__minion_respawns),
    HM_TWEAK(gift__spawn__hero_distance_max),
    HM_TWEAK(gift__spawn__hero_distance_min),
    HM_TWEAK(gift__spawn__max_times_per_type_per_level),
    HM_TWEAK(gift__spawn__minimum_active_chain),
    HM_TWEAK(gift__spawn__minimum_enemy_kills_between),
    HM_TWEAK(gift__spawn__minimum_time_between),
    HM_TWEAK(gift__spawn__shield__min_got_hit),
    HM_TWEAK(gift__spawn__speedup__walk_distance_limit),
    HM_TWEAK(gift__spawning_height),
};

}  // namespace

// Returns the address of the static TWEAKS array together with its length. The array has static
// storage, so the pointer remains usable for the rest of the run.
Tweak_Table Tweak_Table_Hero() {
    // The sizeof ratio counts entries at compile time, giving 179 here, so the length follows any
    // edit to the array. The int cast narrows the size_t result, and 179 fits.
    return {TWEAKS, int(sizeof(TWEAKS) / sizeof(TWEAKS[0]))};
}
