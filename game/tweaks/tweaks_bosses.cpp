/*
 * Defines the boss tuning values as mutable globals with compile-time defaults and lists each one
 * in a table handed to the tweak registry. The constinit variables get their values during
 * constant initialization, before any dynamic initializer or Register_Game_Tweaks runs, so code
 * reading them at any point sees at least the defaults. TWEAKS names the variables in definition
 * order, through plain HM_TWEAK for most and through HM_TWEAK_FLOAT_RANGE for the three that carry
 * bounds. Tweak_Table_Bosses exposes the array and its length, and Register_Game_Tweaks registers
 * that table fifth, after the simulation, hero, units and hud tables.
 */
#include "game/tweaks/tweaks_bosses.h"

#include "game/tweaks/tweak_catalogue.h"

// --- boss
constinit float boss__boss_1__death__animation_fx_time = 6.3f;
// Like every value below, constinit only fixes how the default is set: the variable is not const
// and has external linkage, so code elsewhere can read and change it at run time.
constinit float boss__boss_1__death__lightning_interval = 0.05f;
constinit float boss__boss_1__death__wait_after_final_explosion = 2.5f;
// Only the z component is nonzero; x and y stay 0.0f.
constinit glm::vec3 boss__boss_1__death__zoom_out_effect_offset = {0.0f, 0.0f, 2.5f};
// An int32_t defaulting to 1, registered with the same plain HM_TWEAK as the floats and bools, so
// no range is attached in TWEAKS.
constinit int32_t boss__boss_1__debug__first_stage = 1;
// Every bool in this file is a debug-named flag, and each one defaults to false.
constinit bool boss__boss_1__debug__instadeath = false;
// The final and first escalate waits share the default 0.5f; they are separate variables, so
// changing one leaves the other as it is.
constinit float boss__boss_1__escalate__final_wait_time = 0.5f;
constinit float boss__boss_1__escalate__first_wait_time = 0.5f;
// Its default 1.5f equals meteorite_spawn_distance below; the two are separate tweaks and can
// diverge.
constinit float boss__boss_1__escalate__meteorite_distance_step = 1.5f;
// An integer count, default 15, kept as int32_t unlike the float distances and times around it.
constinit int32_t boss__boss_1__escalate__meteorite_spawn_count = 15;
constinit float boss__boss_1__escalate__meteorite_spawn_distance = 1.5f;
constinit float boss__boss_1__escalate__meteorite_state_time = 0.4f;
constinit float boss__boss_1__escalate__shout_wait_time = 1.8f;
// Default 0.8f sits above the 2_to_3 default of 0.45f; this name joins escalate and health_limit
// with a single underscore, while boss_2's pair uses escalate__health_limit.
constinit float boss__boss_1__escalate_health_limit_1_to_2 = 0.8f;
constinit float boss__boss_1__escalate_health_limit_2_to_3 = 0.45f;
// Boss_1 has this scalar z offset of 2.0f and no camera_focus_offset vector like bosses 2 to 6,
// director and sheep.
constinit float boss__boss_1__intro__camera_z_offset = 2.0f;
constinit float boss__boss_1__meteorite__fall_time = 0.6f;
// Default 15.0f, below the skull sky_z_offset default of 25.0f.
constinit float boss__boss_1__meteorite__sky_z_offset = 15.0f;
constinit float boss__boss_1__shout__lifetime = 3.0f;
// Default 4.3f, longer than the plain lifetime default of 3.0f above it.
constinit float boss__boss_1__shout__lifetime_final = 4.3f;
// Same default {1, -1, 3} as boss_2's shout offset; y is negative here.
constinit glm::vec3 boss__boss_1__shout__offset = {1.0f, -1.0f, 3.0f};
// Skull fall and rise times share the default 0.5f.
constinit float boss__boss_1__skull__fall_time = 0.5f;
// Grass paint radius defaults to 0.9f; the shadow fade-out height below defaults to 5.0f.
constinit float boss__boss_1__skull__hit_ground_grass_paint_radius = 0.9f;
constinit float boss__boss_1__skull__rise_time = 0.5f;
constinit float boss__boss_1__skull__shadow_z_fadeout_height = 5.0f;
constinit float boss__boss_1__skull__sky_z_offset = 25.0f;
// Stay-down defaults shrink stage by stage: 1.9f here, 1.7f in stage 2, 1.5f in stage 3.
constinit float boss__boss_1__stage_1__stay_down_time = 1.9f;
// Spawner respawn defaults to 40.0f in stage 2 against 32.0f in stage 3; the stage 2 spirit
// dispenser defaults to 20.0f.
constinit float boss__boss_1__stage_2__respawn_time_spawner = 40.0f;
constinit float boss__boss_1__stage_2__respawn_time_spirit_dispenser = 20.0f;
constinit float boss__boss_1__stage_2__stay_down_time = 1.7f;
// Stage 3 meteorite values: two int32_t counts, repeat and spawn, both 3 by default, and two float
// distances, a 1.0f step and 2.3f spawn distance.
constinit int32_t boss__boss_1__stage_3__meteorite__repeat_count = 3;
constinit float boss__boss_1__stage_3__meteorite__repeat_step_distance = 1.0f;
constinit int32_t boss__boss_1__stage_3__meteorite__spawn_count = 3;
constinit float boss__boss_1__stage_3__meteorite__spawn_distance = 2.3f;
constinit float boss__boss_1__stage_3__respawn_time_spawner = 32.0f;
constinit float boss__boss_1__stage_3__stay_down_time = 1.5f;
// Only z is nonzero, as in most vec3 defaults in this file.
constinit glm::vec3 boss__boss_2__death__fx_offset = {0.0f, 0.0f, 1.0f};
// A glm::vec2 pair, 1.4f then 1.7f; in both slime ranges the first component is the smaller.
constinit glm::vec2 boss__boss_2__death__slime_distance_range = {1.4f, 1.7f};
constinit glm::vec2 boss__boss_2__death__slime_height_range = {0.2f, 0.4f};
// A float rate, default 30.0f.
constinit float boss__boss_2__death__slime_spawns_per_second = 30.0f;
constinit float boss__boss_2__death__wait_after_final_explosion = 2.5f;
constinit bool boss__boss_2__debug_instadeath = false;
constinit bool boss__boss_2__debug_skip_intro = false;
// Boss_2's debug flags sit at boss level, except the tentacle's stomp and twister triggers further
// down.
constinit bool boss__boss_2__debug_trigger_shoot = false;
// Default 0.8f matches boss_1's first limit, while the second limit here is 0.35f against boss_1's
// 0.45f.
constinit float boss__boss_2__escalate__health_limit_1_to_2 = 0.8f;
constinit float boss__boss_2__escalate__health_limit_2_to_3 = 0.35f;
constinit float boss__boss_2__escalate__state_time = 1.0f;
// Default 1.27f; boss_4's grass_removal_radius defaults to 0.75f.
constinit float boss__boss_2__grass_removal_radius = 1.27f;
constinit float boss__boss_2__idle_walk__movement_speed = 0.6f;
constinit float boss__boss_2__idle_walk__rotation_speed = 0.8f;
// Default 4.5f, against the twister walk_stop_distance default of 1.0f below.
constinit float boss__boss_2__idle_walk__walk_stop_distance = 4.5f;
// Camera focus offsets differ only in z across bosses: 2.0f here and for boss_3, 1.0f for boss_5,
// director and sheep, 0.5f for boss_6, 0.0f for boss_4.
constinit glm::vec3 boss__boss_2__intro__camera_focus_offset = {0.0f, 0.0f, 2.0f};
// Camera_wait defaults to 0.5f for bosses 2 and 3 and to 0.3f for bosses 4, 5, 6, director and
// sheep.
constinit float boss__boss_2__intro__camera_wait = 0.5f;
// A vec2 range, 2.0f to 4.0f by default.
constinit glm::vec2 boss__boss_2__intro__tentacle_grow_time_range = {2.0f, 4.0f};
// The start lerp default 0.5f is longer than the stop lerp default 0.2f.
constinit float boss__boss_2__master_rotation_start_lerp_time = 0.5f;
constinit float boss__boss_2__master_rotation_stop_lerp_time = 0.2f;
// Default 60.0f, three times boss_1's stage 2 spirit dispenser default of 20.0f.
constinit float boss__boss_2__respawn_time_spirit_dispenser = 60.0f;
constinit float boss__boss_2__shoot__max_distance = 14.0f;
// Default 2.8f; the long variant defaults to 4.0f.
constinit float boss__boss_2__shout__lifetime = 2.8f;
constinit float boss__boss_2__shout__lifetime_long = 4.0f;
constinit glm::vec3 boss__boss_2__shout__offset = {1.0f, -1.0f, 3.0f};
// Stomp defaults: a 0.23f down animation inside a 0.4f down state, then a 0.45f up animation.
constinit float boss__boss_2__stomp__down_animation_time = 0.23f;
constinit float boss__boss_2__stomp__down_full_state_time = 0.4f;
constinit float boss__boss_2__stomp__up_animation_time = 0.45f;
// Tentacle death defaults: explosions start at 1.0f and the animation takes 4.5f, both within the
// 6.5f full state time.
constinit float boss__boss_2__tentacle__death_animation_time = 4.5f;
constinit float boss__boss_2__tentacle__death_state_explosions_start_time = 1.0f;
constinit float boss__boss_2__tentacle__death_state_full_time = 6.5f;
constinit bool boss__boss_2__tentacle__debug_trigger_stomp = false;
constinit bool boss__boss_2__tentacle__debug_trigger_twister = false;
constinit float boss__boss_2__tentacle__distance_from_base = 1.5f;
constinit float boss__boss_2__tentacle__min_pull_distance = 0.05f;
// The only boss_2 tweak with a range: TWEAKS registers it with HM_TWEAK_FLOAT_RANGE from 0.1f to
// 1.0f, and the default 0.3f lies inside it.
constinit float boss__boss_2__tentacle__path_split_size = 0.3f;
// Angle defaults as given: 0.17f reserved per tentacle, 1.02f initial and 4.75f total for the
// twister.
constinit float boss__boss_2__tentacle__reserved_angle_per_tentacle = 0.17f;
constinit float boss__boss_2__tentacle__twister_initial_angle = 1.02f;
constinit float boss__boss_2__tentacle__twister_total_angle = 4.75f;
constinit float boss__boss_2__tentacle__z_ground_offset = 0.45f;
// Enter and exit animation times share the default 1.5f, as does walk_speed_lerp_in_time below.
constinit float boss__boss_2__twister__enter_animation_time = 1.5f;
constinit float boss__boss_2__twister__exit_animation_time = 1.5f;
// The only negative scalar default in this file; the sign is part of the value.
constinit float boss__boss_2__twister__rotation_speed = -5.5f;
constinit float boss__boss_2__twister__walk_speed_lerp_in_time = 1.5f;
constinit float boss__boss_2__twister__walk_stop_distance = 1.0f;
// An integer count of 18, paired with the float dist 2.6f and radius 0.7f below.
constinit int32_t boss__boss_2__twister__warning_fx_count = 18;
constinit float boss__boss_2__twister__warning_fx_dist = 2.6f;
constinit float boss__boss_2__twister__warning_fx_radius = 0.7f;
constinit float boss__boss_2__twister__warning_state_wait = 0.6f;
constinit float boss__boss_3__ambient_shadow_fade_distance = 3.0f;
// Boss_3 choose defaults: 1.0f minimum choose time, 1.0f minimum before respawn and 2.0f minimum
// after generators respawned.
constinit float boss__boss_3__choose__minimum_choose_time = 1.0f;
constinit float boss__boss_3__choose__minimum_time_before_respawn = 1.0f;
constinit float boss__boss_3__choose__minimum_wait_after_generators_respawned = 2.0f;
// Comeback defaults: 1.2f charging, then 0.15f land.
constinit float boss__boss_3__comeback__charging_time = 1.2f;
constinit float boss__boss_3__comeback__land_time = 0.15f;
// Death defaults: death_z 3.5f, raise_z_time 2.0f and state_time 5.5f, with an in-progress fx
// interval of 0.2f.
constinit float boss__boss_3__death__death_z = 3.5f;
constinit bool boss__boss_3__death__debug_instadeath = false;
constinit float boss__boss_3__death__in_progress_fx_interval = 0.2f;
constinit float boss__boss_3__death__raise_z_time = 2.0f;
constinit float boss__boss_3__death__state_time = 5.5f;
constinit float boss__boss_3__death__wait_after_final_explosion = 2.5f;
constinit bool boss__boss_3__debug_skip_escalate = false;
constinit bool boss__boss_3__debug_skip_intro = false;
constinit bool boss__boss_3__debug_trigger_escalate = false;
constinit float boss__boss_3__direction_warning_effect_start_distance = 2.0f;
// The escalate hover default 2.0f is below the plain hover_height default 4.2f and equal to
// intro_talk_height.
constinit float boss__boss_3__escalate_hover_height = 2.0f;
constinit float boss__boss_3__hover_height = 4.2f;
constinit glm::vec3 boss__boss_3__intro__camera_focus_offset = {0.0f, 0.0f, 2.0f};
constinit float boss__boss_3__intro__camera_wait = 0.5f;
// Intro heights: 0.2f sleep and 2.0f talk.
constinit float boss__boss_3__intro_sleep_height = 0.2f;
constinit float boss__boss_3__intro_talk_height = 2.0f;
constinit float boss__boss_3__intro_wake_up_time = 1.5f;
// Leave defaults: move_time 0.15f is shorter than move_state_time 0.5f; the leave time is 1.8f.
constinit float boss__boss_3__leave__move_state_time = 0.5f;
constinit float boss__boss_3__leave__move_time = 0.15f;
constinit float boss__boss_3__leave__time = 1.8f;
// The escalate shout lasts 3.6f by default, the intro shout 2.8f.
constinit float boss__boss_3__shout__lifetime_escalate = 3.6f;
constinit float boss__boss_3__shout__lifetime_intro = 2.8f;
// Unlike bosses 1 and 2, the shout offset has zero x and y.
constinit glm::vec3 boss__boss_3__shout__offset = {0.0f, 0.0f, 2.0f};
constinit bool boss__boss_3__spawners__debug_disable_respawn = false;
// Death defaults: final explosion z 4.2f, shout trigger at 1.1f, state time 6.9f.
constinit float boss__boss_4__death__final_explosion_z = 4.2f;
constinit float boss__boss_4__death__shout_trigger_time = 1.1f;
constinit float boss__boss_4__death__state_time = 6.9f;
constinit float boss__boss_4__death__wait_after_final_explosion = 2.5f;
constinit bool boss__boss_4__debug_instadeath = false;
constinit bool boss__boss_4__debug_skip_intro = false;
constinit bool boss__boss_4__debug_trigger_escalate = false;
constinit float boss__boss_4__grass_removal_radius = 0.75f;
constinit float boss__boss_4__intro__animation_hit_ground = 0.66f;
// All three components are zero, the only all-zero offset in this file.
constinit glm::vec3 boss__boss_4__intro__camera_focus_offset = {0.0f, 0.0f, 0.0f};
constinit float boss__boss_4__intro__camera_wait = 0.3f;
// The death shout default 5.5f is longer than the 3.5f shared by the escalate and intro shouts.
constinit float boss__boss_4__shout__lifetime_death = 5.5f;
constinit float boss__boss_4__shout__lifetime_escalate = 3.5f;
constinit float boss__boss_4__shout__lifetime_intro = 3.5f;
// Boss_4's shout offsets differ only in z: 5.7f death, 2.2f escalate, 1.8f intro.
constinit glm::vec3 boss__boss_4__shout__offset_death = {0.0f, 0.0f, 5.7f};
constinit glm::vec3 boss__boss_4__shout__offset_escalate = {0.0f, 0.0f, 2.2f};
constinit glm::vec3 boss__boss_4__shout__offset_intro = {0.0f, 0.0f, 1.8f};
// Death defaults: final explosion z 3.2f, state time 4.8f.
constinit float boss__boss_5__death__final_explosion_z = 3.2f;
constinit float boss__boss_5__death__state_time = 4.8f;
constinit float boss__boss_5__death__wait_after_final_explosion = 2.5f;
// Boss_5 has six debug flags, all false by default.
constinit bool boss__boss_5__debug_disable_meteorites = false;
constinit bool boss__boss_5__debug_disable_missiles = false;
constinit bool boss__boss_5__debug_fast_eye_transform = false;
constinit bool boss__boss_5__debug_instakill = false;
constinit bool boss__boss_5__debug_skip_intro = false;
constinit bool boss__boss_5__debug_trigger_escalate = false;
// Default 7.0f, the same as intro end_atmosphere_change_time below.
constinit float boss__boss_5__eye__atmosphere_change_time = 7.0f;
constinit float boss__boss_5__eye__ground_highlight_brightness = 0.2f;
constinit float boss__boss_5__eye__initialize_health_up_begin_time = 4.0f;
constinit float boss__boss_5__eye__initialize_sound_play_time = 4.6f;
constinit float boss__boss_5__eye__initialize_state_time = 8.0f;
// Flying defaults: height 1.7f, fly-up time 1.8f.
constinit float boss__boss_5__flying__fly_height = 1.7f;
constinit float boss__boss_5__flying__fly_up_time = 1.8f;
// Generator defaults: range pulse interval 1.5f, stun lightning interval 0.25f.
constinit float boss__boss_5__generator__range_pulse_interval = 1.5f;
constinit float boss__boss_5__generator__stun_lightning_interval = 0.25f;
constinit glm::vec3 boss__boss_5__intro__camera_focus_offset = {0.0f, 0.0f, 1.0f};
constinit float boss__boss_5__intro__camera_wait = 0.3f;
constinit float boss__boss_5__intro__end_atmosphere_change_time = 7.0f;
constinit float boss__boss_5__intro__extra_end_wait_time = 1.0f;
// A float rate of 150.0f, while boss_common's death_shake_vertices_per_second is an int32_t of 50.
constinit float boss__boss_5__intro__vertices_to_change_per_second = 150.0f;
// Escalate, fake-death and short intro shouts share 3.7f; the long intro shout defaults to 5.3f.
constinit float boss__boss_5__shout__lifetime_escalate = 3.7f;
constinit float boss__boss_5__shout__lifetime_fake_death = 3.7f;
constinit float boss__boss_5__shout__lifetime_intro_long = 5.3f;
constinit float boss__boss_5__shout__lifetime_intro_short = 3.7f;
constinit glm::vec3 boss__boss_5__shout__offset_escalate = {0.0f, 0.0f, 3.5f};
constinit glm::vec3 boss__boss_5__shout__offset_fake_death = {0.0f, 0.0f, 3.0f};
// The only boss_5 offset with a nonzero y, 0.5f.
constinit glm::vec3 boss__boss_5__shout__offset_intro = {0.0f, 0.5f, 3.5f};
// Stunned defaults: drop time 0.8f, pfx z range 3.0f.
constinit float boss__boss_5__stunned__drop_time = 0.8f;
constinit float boss__boss_5__stunned__pfx_z_range = 3.0f;
constinit float boss__boss_6__attack__warning_state_time = 1.2f;
// Death defaults: shout trigger 0.2f, state time 4.5f.
constinit float boss__boss_6__death__shout_trigger_time = 0.2f;
constinit float boss__boss_6__death__state_time = 4.5f;
// Default 0.5f, against 2.5f for every other boss that has a wait_after_final_explosion tweak.
constinit float boss__boss_6__death__wait_after_final_explosion = 0.5f;
constinit bool boss__boss_6__debug_easy_shield_break = false;
constinit bool boss__boss_6__debug_instadeath = false;
constinit bool boss__boss_6__debug_skip_intro = false;
constinit bool boss__boss_6__debug_trigger_escalate = false;
// Escalate end and init times share 0.5f.
constinit float boss__boss_6__escalate__end_time = 0.5f;
constinit float boss__boss_6__escalate__init_time = 0.5f;
constinit glm::vec3 boss__boss_6__intro__camera_focus_offset = {0.0f, 0.0f, 0.5f};
constinit float boss__boss_6__intro__camera_wait = 0.3f;
// Intro defaults: fly-up and shield activation 0.3f each, finish wait 0.7f.
constinit float boss__boss_6__intro__fly_up_time = 0.3f;
constinit float boss__boss_6__intro__shield_activation_time = 0.3f;
constinit float boss__boss_6__intro__wait_finish = 0.7f;
constinit float boss__boss_6__misc__drop_down_time = 0.4f;
// Shield defaults: deactivation time 0.2f, warning effect radius 3.6f, warning wait time 1.3f.
constinit float boss__boss_6__misc__shield_deactivation_time = 0.2f;
constinit float boss__boss_6__misc__shield_warning_effect_radius = 3.6f;
constinit float boss__boss_6__misc__shield_warning_wait_time = 1.3f;
// The _disabled default 0.1f below is half of this 0.2f.
constinit float boss__boss_6__misc__z_hover_amount = 0.2f;
constinit float boss__boss_6__misc__z_hover_amount_disabled = 0.1f;
constinit float boss__boss_6__misc__z_hover_speed = 1.0f;
// Death and intro shouts share lifetime 3.5f and offset {0, 0, 1}.
constinit float boss__boss_6__shout__lifetime_death = 3.5f;
constinit float boss__boss_6__shout__lifetime_intro = 3.5f;
constinit glm::vec3 boss__boss_6__shout__offset_death = {0.0f, 0.0f, 1.0f};
constinit glm::vec3 boss__boss_6__shout__offset_intro = {0.0f, 0.0f, 1.0f};
// Weapon drop defaults: distances from 4.0f to 6.0f, min_distance_from_boss 5.0f inside that span,
// and drop time 1.0f.
constinit float boss__boss_6__weapon_drop__distance_max = 6.0f;
constinit float boss__boss_6__weapon_drop__distance_min = 4.0f;
constinit float boss__boss_6__weapon_drop__min_distance_from_boss = 5.0f;
constinit float boss__boss_6__weapon_drop__time = 1.0f;
// Common defaults: shake radius 25.0f, sounds per sec as a float 18.0f, vertices per second as an
// int32_t 50.
constinit float boss__boss_common__death_shake_radius = 25.0f;
constinit float boss__boss_common__death_shake_sounds_per_sec = 18.0f;
constinit int32_t boss__boss_common__death_shake_vertices_per_second = 50;
constinit float boss__boss_common__focus_camera_lerp_time = 0.5f;
// Registered with HM_TWEAK_FLOAT_RANGE from 0.001f to 1.0f, so the range excludes zero; the
// default is 0.25f.
constinit float boss__boss_common__player_minion_damage_multiplier = 0.25f;
// Same 0.001f to 1.0f range; the default 0.125f is half the non-rage 0.25f.
constinit float boss__boss_common__player_minion_damage_multiplier_rage = 0.125f;
constinit float boss__boss_director__death__ambient_fade_time = 30.0f;
constinit float boss__boss_director__death__death_anim_end_fx_time = 0.9f;
constinit float boss__boss_director__death__final_wait_time = 7.0f;
constinit float boss__boss_director__death__health_interpolation_time = 34.0f;
// Both director debug flags default to false.
constinit bool boss__boss_director__debug_instadeath = false;
constinit bool boss__boss_director__debug_skip_intro = false;
// Idle zap interval defaults to 2.0f.
constinit float boss__boss_director__idle__zap_interval = 2.0f;
constinit glm::vec3 boss__boss_director__intro__camera_focus_offset = {0.0f, 0.0f, 1.0f};
constinit float boss__boss_director__intro__camera_wait = 0.3f;
constinit float boss__boss_director__shout__lifetime_basic = 4.6f;
// Nonzero y 0.35f as well as z 2.7f.
constinit glm::vec3 boss__boss_director__shout__offset = {0.0f, 0.35f, 2.7f};
// Sheep's instadeath flag sits under death__, as boss_3's does, rather than at boss level.
constinit bool boss__boss_sheep__death__debug_instadeath = false;
constinit float boss__boss_sheep__death__final_explosion_z = 2.5f;
constinit float boss__boss_sheep__death__shout_trigger_time = 0.5f;
constinit float boss__boss_sheep__death__state_time = 6.5f;
constinit float boss__boss_sheep__death__wait_after_final_explosion = 2.5f;
constinit bool boss__boss_sheep__debug_skip_intro = false;
constinit bool boss__boss_sheep__debug_trigger_escalate = false;
// The hit-ground default 1.6f is half the 3.2f animation_time below.
constinit float boss__boss_sheep__intro__animation_hit_ground = 1.6f;
constinit float boss__boss_sheep__intro__animation_time = 3.2f;
// Atmosphere change 6.0f, shorter than boss_5's 7.0f.
constinit float boss__boss_sheep__intro__atmosphere_change_time = 6.0f;
constinit glm::vec3 boss__boss_sheep__intro__camera_focus_offset = {0.0f, 0.0f, 1.0f};
constinit float boss__boss_sheep__intro__camera_wait = 0.3f;
constinit glm::vec3 boss__boss_sheep__intro__fx_spawn_offset = {0.0f, 0.0f, 3.2f};
constinit float boss__boss_sheep__music_pulse_time_interval = 1.395f;
constinit float boss__boss_sheep__shoot__wait_before_start = 1.0f;
// Shout lifetimes: death 5.5f, escalate 4.2f, intro 4.5f.
constinit float boss__boss_sheep__shout__lifetime_death = 5.5f;
constinit float boss__boss_sheep__shout__lifetime_escalate = 4.2f;
constinit float boss__boss_sheep__shout__lifetime_intro = 4.5f;
// Death and escalate offsets share {0, 0, 3.8f}; the intro offset's z is 1.8f.
constinit glm::vec3 boss__boss_sheep__shout__offset_death = {0.0f, 0.0f, 3.8f};
constinit glm::vec3 boss__boss_sheep__shout__offset_escalate = {0.0f, 0.0f, 3.8f};
constinit glm::vec3 boss__boss_sheep__shout__offset_intro = {0.0f, 0.0f, 1.8f};

namespace {

// Registration order: the order above.
constexpr Tweak_Def TWEAKS[] = {
    HM_TWEAK(boss__boss_1__death__animation_fx_time),
    HM_TWEAK(boss__boss_1__death__lightning_interval),
    HM_TWEAK(boss__boss_1__death__wait_after_final_explosion),
    HM_TWEAK(boss__boss_1__death__zoom_out_effect_offset),
    HM_TWEAK(boss__boss_1__debug__first_stage),
    HM_TWEAK(boss__boss_1__debug__instadeath),
    HM_TWEAK(boss__boss_1__escalate__final_wait_time),
    HM_TWEAK(boss__boss_1__escalate__first_wait_time),
    HM_TWEAK(boss__boss_1__escalate__meteorite_distance_step),
    HM_TWEAK(boss__boss_1__escalate__meteorite_spawn_count),
    HM_TWEAK(boss__boss_1__escalate__meteorite_spawn_distance),
    HM_TWEAK(boss__boss_1__escalate__meteorite_state_time),
    HM_TWEAK(boss__boss_1__escalate__shout_wait_time),
    HM_TWEAK(boss__boss_1__escalate_health_limit_1_to_2),
    HM_TWEAK(boss__boss_1__escalate_health_limit_2_to_3),
    HM_TWEAK(boss__boss_1__intro__camera_z_offset),
    HM_TWEAK(boss__boss_1__meteorite__fall_time),
    HM_TWEAK(boss__boss_1__meteorite__sky_z_offset),
    HM_TWEAK(boss__boss_1__shout__lifetime),
    HM_TWEAK(boss__boss_1__shout__lifetime_final),
    HM_TWEAK(boss__boss_1__shout__offset),
    HM_TWEAK(boss__boss_1__skull__fall_time),
    HM_TWEAK(boss__boss_1__skull__hit_ground_grass_paint_radius),
    HM_TWEAK(boss__boss_1__skull__rise_time),
    HM_TWEAK(boss__boss_1__skull__shadow_z_fadeout_height),
    HM_TWEAK(boss__boss_1__skull__sky_z_offset),
    HM_TWEAK(boss__boss_1__stage_1__stay_down_time),
    HM_TWEAK(boss__boss_1__stage_2__respawn_time_spawner),
    HM_TWEAK(boss__boss_1__stage_2__respawn_time_spirit_dispenser),
    HM_TWEAK(boss__boss_1__stage_2__stay_down_time),
    HM_TWEAK(boss__boss_1__stage_3__meteorite__repeat_count),
    HM_TWEAK(boss__boss_1__stage_3__meteorite__repeat_step_distance),
    HM_TWEAK(boss__boss_1__stage_3__meteorite__spawn_count),
    HM_TWEAK(boss__boss_1__stage_3__meteorite__spawn_distance),
    HM_TWEAK(boss__boss_1__stage_3__respawn_time_spawner),
    HM_TWEAK(boss__boss_1__stage_3__stay_down_time),
    HM_TWEAK(boss__boss_2__death__fx_offset),
    HM_TWEAK(boss__boss_2__death__slime_distance_range),
    HM_TWEAK(boss__boss_2__death__slime_height_range),
    HM_TWEAK(boss__boss_2__death__slime_spawns_per_second),
    HM_TWEAK(boss__boss_2__death__wait_after_final_explosion),
    HM_TWEAK(boss__boss_2__debug_instadeath),
    HM_TWEAK(boss__boss_2__debug_skip_intro),
    HM_TWEAK(boss__boss_2__debug_trigger_shoot),
    HM_TWEAK(boss__boss_2__escalate__health_limit_1_to_2),
    HM_TWEAK(boss__boss_2__escalate__health_limit_2_to_3),
    HM_TWEAK(boss__boss_2__escalate__state_time),
    HM_TWEAK(boss__boss_2__grass_removal_radius),
    HM_TWEAK(boss__boss_2__idle_walk__movement_speed),
    HM_TWEAK(boss__boss_2__idle_walk__rotation_speed),
    HM_TWEAK(boss__boss_2__idle_walk__walk_stop_distance),
    HM_TWEAK(boss__boss_2__intro__camera_focus_offset),
    HM_TWEAK(boss__boss_2__intro__camera_wait),
    HM_TWEAK(boss__boss_2__intro__tentacle_grow_time_range),
    HM_TWEAK(boss__boss_2__master_rotation_start_lerp_time),
    HM_TWEAK(boss__boss_2__master_rotation_stop_lerp_time),
    HM_TWEAK(boss__boss_2__respawn_time_spirit_dispenser),
    HM_TWEAK(boss__boss_2__shoot__max_distance),
    HM_TWEAK(boss__boss_2__shout__lifetime),
    HM_TWEAK(boss__boss_2__shout__lifetime_long),
    HM_TWEAK(boss__boss_2__shout__offset),
    HM_TWEAK(boss__boss_2__stomp__down_animation_time),
    HM_TWEAK(boss__boss_2__stomp__down_full_state_time),
    HM_TWEAK(boss__boss_2__stomp__up_animation_time),
    HM_TWEAK(boss__boss_2__tentacle__death_animation_time),
    HM_TWEAK(boss__boss_2__tentacle__death_state_explosions_start_time),
    HM_TWEAK(boss__boss_2__tentacle__death_state_full_time),
    HM_TWEAK(boss__boss_2__tentacle__debug_trigger_stomp),
    HM_TWEAK(boss__boss_2__tentacle__debug_trigger_twister),
    HM_TWEAK(boss__boss_2__tentacle__distance_from_base),
    HM_TWEAK(boss__boss_2__tentacle__min_pull_distance),
    HM_TWEAK_FLOAT_RANGE(boss__boss_2__tentacle__path_split_size, 0.1f, 1.0f),
    HM_TWEAK(boss__boss_2__tentacle__reserved_angle_per_tentacle),
    HM_TWEAK(boss__boss_2__tentacle__twister_initial_angle),
    HM_TWEAK(boss__boss_2__tentacle__twister_total_angle),
    HM_TWEAK(boss__boss_2__tentacle__z_ground_offset),
    HM_TWEAK(boss__boss_2__twister__enter_animation_time),
    HM_TWEAK(boss__boss_2__twister__exit_animation_time),
    HM_TWEAK(boss__boss_2__twister__rotation_speed),
    HM_TWEAK(boss__boss_2__twister__walk_speed_lerp_in_time),
    HM_TWEAK(boss__boss_2__twister__walk_stop_distance),
    HM_TWEAK(boss__boss_2__twister__warning_fx_count),
    HM_TWEAK(boss__boss_2__twister__warning_fx_dist),
    HM_TWEAK(boss__boss_2__twister__warning_fx_radius),
    HM_TWEAK(boss__boss_2__twister__warning_state_wait),
    HM_TWEAK(boss__boss_3__ambient_shadow_fade_distance),
    HM_TWEAK(boss__boss_3__choose__minimum_choose_time),
    HM_TWEAK(boss__boss_3__choose__minimum_time_before_respawn),
    HM_TWEAK(boss__boss_3__choose__minimum_wait_after_generators_respawned),
    HM_TWEAK(boss__boss_3__comeback__charging_time),
    HM_TWEAK(boss__boss_3__comeback__land_time),
    HM_TWEAK(boss__boss_3__death__death_z),
    HM_TWEAK(boss__boss_3__death__debug_instadeath),
    HM_TWEAK(boss__boss_3__death__in_progress_fx_interval),
    HM_TWEAK(boss__boss_3__death__raise_z_time),
    HM_TWEAK(boss__boss_3__death__state_time),
    HM_TWEAK(boss__boss_3__death__wait_after_final_explosion),
    HM_TWEAK(boss__boss_3__debug_skip_escalate),
    HM_TWEAK(boss__boss_3__debug_skip_intro),
    HM_TWEAK(boss__boss_3__debug_trigger_escalate),
    HM_TWEAK(boss__boss_3__direction_warning_effect_start_distance),
    HM_TWEAK(boss__boss_3__escalate_hover_height),
    HM_TWEAK(boss__boss_3__hover_height),
    HM_TWEAK(boss__boss_3__intro__camera_focus_offset),
    HM_TWEAK(boss__boss_3__intro__camera_wait),
    HM_TWEAK(boss__boss_3__intro_sleep_height),
    HM_TWEAK(boss__boss_3__intro_talk_height),
    HM_TWEAK(boss__boss_3__intro_wake_up_time),
    HM_TWEAK(boss__boss_3__leave__move_state_time),
    HM_TWEAK(boss__boss_3__leave__move_time),
    HM_TWEAK(boss__boss_3__leave__time),
    HM_TWEAK(boss__boss_3__shout__lifetime_escalate),
    HM_TWEAK(boss__boss_3__shout__lifetime_intro),
    HM_TWEAK(boss__boss_3__shout__offset),
    HM_TWEAK(boss__boss_3__spawners__debug_disable_respawn),
    HM_TWEAK(boss__boss_4__death__final_explosion_z),
    HM_TWEAK(boss__boss_4__death__shout_trigger_time),
    HM_TWEAK(boss__boss_4__death__state_time),
    HM_TWEAK(boss__boss_4__death__wait_after_final_explosion),
    HM_TWEAK(boss__boss_4__debug_instadeath),
    HM_TWEAK(boss__boss_4__debug_skip_intro),
    HM_TWEAK(boss__boss_4__debug_trigger_escalate),
    HM_TWEAK(boss__boss_4__grass_removal_radius),
    HM_TWEAK(boss__boss_4__intro__animation_hit_ground),
    HM_TWEAK(boss__boss_4__intro__camera_focus_offset),
    HM_TWEAK(boss__boss_4__intro__camera_wait),
    HM_TWEAK(boss__boss_4__shout__lifetime_death),
    HM_TWEAK(boss__boss_4__shout__lifetime_escalate),
    HM_TWEAK(boss__boss_4__shout__lifetime_intro),
    HM_TWEAK(boss__boss_4__shout__offset_death),
    HM_TWEAK(boss__boss_4__shout__offset_escalate),
    HM_TWEAK(boss__boss_4__shout__offset_intro),
    HM_TWEAK(boss__boss_5__death__final_explosion_z),
    HM_TWEAK(boss__boss_5__death__state_time),
    HM_TWEAK(boss__boss_5__death__wait_after_final_explosion),
    HM_TWEAK(boss__boss_5__debug_disable_meteorites),
    HM_TWEAK(boss__boss_5__debug_disable_missiles),
    HM_TWEAK(boss__boss_5__debug_fast_eye_transform),
    HM_TWEAK(boss__boss_5__debug_instakill),
    HM_TWEAK(boss__boss_5__debug_skip_intro),
    HM_TWEAK(boss__boss_5__debug_trigger_escalate),
    HM_TWEAK(boss__boss_5__eye__atmosphere_change_time),
    HM_TWEAK(boss__boss_5__eye__ground_highlight_brightness),
    HM_TWEAK(boss__boss_5__eye__initialize_health_up_begin_time),
    HM_TWEAK(boss__boss_5__eye__initialize_sound_play_time),
    HM_TWEAK(boss__boss_5__eye__initialize_state_time),
    HM_TWEAK(boss__boss_5__flying__fly_height),
    HM_TWEAK(boss__boss_5__flying__fly_up_time),
    HM_TWEAK(boss__boss_5__generator__range_pulse_interval),
    HM_TWEAK(boss__boss_5__generator__stun_lightning_interval),
    HM_TWEAK(boss__boss_5__intro__camera_focus_offset),
    HM_TWEAK(boss__boss_5__intro__camera_wait),
    HM_TWEAK(boss__boss_5__intro__end_atmosphere_change_time),
    HM_TWEAK(boss__boss_5__intro__extra_end_wait_time),
    HM_TWEAK(boss__boss_5__intro__vertices_to_change_per_second),
    HM_TWEAK(boss__boss_5__shout__lifetime_escalate),
    HM_TWEAK(boss__boss_5__shout__lifetime_fake_death),
    HM_TWEAK(boss__boss_5__shout__lifetime_intro_long),
    HM_TWEAK(boss__boss_5__shout__lifetime_intro_short),
    HM_TWEAK(boss__boss_5__shout__offset_escalate),
    HM_TWEAK(boss__boss_5__shout__offset_fake_death),
    HM_TWEAK(boss__boss_5__shout__offset_intro),
    HM_TWEAK(boss__boss_5__stunned__drop_time),
    HM_TWEAK(boss__boss_5__stunned__pfx_z_range),
    HM_TWEAK(boss__boss_6__attack__warning_state_time),
    HM_TWEAK(boss__boss_6__death__shout_trigger_time),
    HM_TWEAK(boss__boss_6__death__state_time),
    HM_TWEAK(boss__boss_6__death__wait_after_final_explosion),
    HM_TWEAK(boss__boss_6__debug_easy_shield_break),
    HM_TWEAK(boss__boss_6__debug_instadeath),
    HM_TWEAK(boss__boss_6__debug_skip_intro),
    HM_TWEAK(boss__boss_6__debug_trigger_escalate),
    HM_TWEAK(boss__boss_6__escalate__end_time),
    HM_TWEAK(boss__boss_6__escalate__init_time),
    HM_TWEAK(boss__boss_6__intro__camera_focus_offset),
    HM_TWEAK(boss__boss_6__intro__camera_wait),
    HM_TWEAK(boss__boss_6__intro__fly_up_time),
    HM_TWEAK(boss__boss_6__intro__shield_activation_time),
    HM_TWEAK(boss__boss_6__intro__wait_finish),
    HM_TWEAK(boss__boss_6__misc__drop_down_time),
    HM_TWEAK(boss__boss_6__misc__shield_deactivation_time),
    HM_TWEAK(boss__boss_6__misc__shield_warning_effect_radius),
    HM_TWEAK(boss__boss_6__misc__shield_warning_wait_time),
    HM_TWEAK(boss__boss_6__misc__z_hover_amount),
    HM_TWEAK(boss__boss_6__misc__z_hover_amount_disabled),
    HM_TWEAK(boss__boss_6__misc__z_hover_speed),
    HM_TWEAK(boss__boss_6__shout__lifetime_death),
    HM_TWEAK(boss__boss_6__shout__lifetime_intro),
    HM_TWEAK(boss__boss_6__shout__offset_death),
    HM_TWEAK(boss__boss_6__shout__offset_intro),
    HM_TWEAK(boss__boss_6__weapon_drop__distance_max),
    HM_TWEAK(boss__boss_6__weapon_drop__distance_min),
    HM_TWEAK(boss__boss_6__weapon_drop__min_distance_from_boss),
    HM_TWEAK(boss__boss_6__weapon_drop__time),
    HM_TWEAK(boss__boss_common__death_shake_radius),
    HM_TWEAK(boss__boss_common__death_shake_sounds_per_sec),
    HM_TWEAK(boss__boss_common__death_shake_vertices_per_second),
    HM_TWEAK(boss__boss_common__focus_camera_lerp_time),
    HM_TWEAK_FLOAT_RANGE(boss__boss_common__player_minion_damage_multiplier, 0.001f, 1.0f),
    HM_TWEAK_FLOAT_RANGE(boss__boss_common__player_minion_damage_multiplier_rage, 0.001f, 1.0f),
    HM_TWEAK(boss__boss_director__death__ambient_fade_time),
    HM_TWEAK(boss__boss_director__death__death_anim_end_fx_time),
    HM_TWEAK(boss__boss_director__death__final_wait_time),
    HM_TWEAK(boss__boss_director__death__health_interpolation_time),
    HM_TWEAK(boss__boss_director__debug_instadeath),
    HM_TWEAK(boss__boss_director__debug_skip_intro),
    HM_TWEAK(boss__boss_director__idle__zap_interval),
    HM_TWEAK(boss__boss_director__intro__camera_focus_offset),
    HM_TWEAK(boss__boss_director__intro__camera_wait),
    HM_TWEAK(boss__boss_director__shout__lifetime_basic),
    HM_TWEAK(boss__boss_director__shout__offset),
    HM_TWEAK(boss__boss_sheep__death__debug_instadeath),
    HM_TWEAK(boss__boss_sheep__death__final_explosion_z),
    HM_TWEAK(boss__boss_sheep__death__shout_trigger_time),
    HM_TWEAK(boss__boss_sheep__death__state_time),
    HM_TWEAK(boss__boss_sheep__death__wait_after_final_explosion),
    HM_TWEAK(boss__boss_sheep__debug_skip_intro),
    HM_TWEAK(boss__boss_sheep__debug_trigger_escalate),
    HM_TWEAK(boss__boss_sheep__intro__animation_hit_ground),
    HM_TWEAK(boss__boss_sheep__intro__animation_time),
    HM_TWEAK(boss__boss_sheep__intro__atmosphere_change_time),
    HM_TWEAK(boss__boss_sheep__intro__camera_focus_offset),
    HM_TWEAK(boss__boss_sheep__intro__camera_wait),
    HM_TWEAK(boss__boss_sheep__intro__fx_spawn_offset),
    HM_TWEAK(boss__boss_sheep__music_pulse_time_interval),
    HM_TWEAK(boss__boss_sheep__shoot__wait_before_start),
    HM_TWEAK(boss__boss_sheep__shout__lifetime_death),
    HM_TWEAK(boss__boss_sheep__shout__lifetime_escalate),
    HM_TWEAK(boss__boss_sheep__shout__lifetime_intro),
    HM_TWEAK(boss__boss_sheep__shout__offset_death),
    HM_TWEAK(boss__boss_sheep__shout__offset_escalate),
    HM_TWEAK(boss__boss_sheep__shout__offset_intro),
};

}  // namespace

// Returns the array and its element count as a Tweak_Table built by brace initialization.
Tweak_Table Tweak_Table_Bosses() {
    // The count is sizeof(TWEAKS) / sizeof(TWEAKS[0]), fixed at compile time, so entries added to
    // or removed from TWEAKS change it with no other edit; the quotient is cast to int.
    return {TWEAKS, int(sizeof(TWEAKS) / sizeof(TWEAKS[0]))};
}
