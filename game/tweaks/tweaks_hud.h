/*
 * Declares the HUD, health-bar, speech-balloon and menu tweaks as extern globals, so any file that
 * includes this header reads the live value directly, with no getter in between. Sections marked
 * "// --- " group them by the first name segment before the double underscore. The trailing range
 * notes give the limits each value is meant to stay within. The glm headers supply the vector
 * types, and cstdint supplies int32_t for the one integer tweak.
 */
#pragma once
// Tweak values of the HUD, health bars, speech balloons and the menus.
// Plain globals: read them directly. Each starts at its default on every run;
// the developer tools find them through the tweak registry and edit them in place.
#include <cstdint>

#include <glm/ext/vector_int2.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

// --- hud
extern float hud__bar__debug_bg_size;  // range 0.0 to 1.0
// Shares the 0.0 to 1.0 span of debug_bg_size; enable_debug_size, declared two lines below, is a
// separate flag.
extern float hud__bar__debug_fill_amount;  // range 0.0 to 1.0
extern bool hud__bar__disable_sprite_scaling;
extern bool hud__bar__enable_debug_size;
// Unlike the fractions above, this normalized value has no range note, so nothing in this header
// holds it to 0.0 to 1.0.
extern float hud__boss_bar__debug_override_health_normalized;
extern float hud__boss_bar__flash_amount;
extern float hud__boss_bar__flash_time;
extern float hud__boss_bar__tiny_extra_bottom_adjust;
// Its range ends at 0.01, a hundredth of the 0.0 to 1.0 span of the bar debug values.
extern float hud__controls__alpha_thickness;  // range 0.0 to 0.01
extern float hud__controls__default_thickness;
extern float hud__controls__enable_anim_time;
// A glm::vec4 of four floats that sits next to the one-shot debug_spawn_text flag below.
extern glm::vec4 hud__floating_text__debug_spawn_color;
extern bool hud__floating_text__debug_spawn_text;  // one-shot: the reader switches it back off
extern float hud__floating_text__default_z_spawn_offset;
extern bool hud__floating_text__enabled;
extern float hud__floating_text__fade_time;
extern float hud__floating_text__lifetime;
extern float hud__floating_text__raise_speed;
extern float hud__health_bar__flash_amount;
extern float hud__health_bar__flash_time;
// Its range starts at 0.5, not 0.0, so within that range it cannot go below half.
extern float hud__health_bar__max_size_fraction_of_full;  // range 0.5 to 1.0
// Max is declared before min, and no order between the two is enforced here, so keep max at or
// above min when editing either.
extern float hud__health_bar__pulse_health_brightness_max;
extern float hud__health_bar__pulse_health_brightness_min;
extern float hud__health_bar__pulse_health_limit_absolute;
extern float hud__health_bar__pulse_health_speed;
extern float hud__level_intro_text__bg_line_y_offset;
extern glm::vec2 hud__level_intro_text__bg_sprite_scale;
extern float hud__level_intro_text__fade_time;
extern float hud__level_intro_text__show_time_total;
extern float hud__loot__counting_time;
extern float hud__loot__scale_add;
extern float hud__loot__scale_time;
extern bool hud__main_icon__debug__rage_active;
// This value and rage_charge both span 0.0 to 1.0, and they share the debug__ sub-group with the
// two rage flags.
extern float hud__main_icon__debug__rage_active_left;  // range 0.0 to 1.0
extern float hud__main_icon__debug__rage_charge;  // range 0.0 to 1.0
extern bool hud__main_icon__debug__rage_debug_enabled;
// The same max/min pairing as the health-bar pulse brightness: nothing here keeps max above min.
extern float hud__main_icon__rage_glow_max;
extern float hud__main_icon__rage_glow_min;
extern float hud__main_icon__rage_glow_p1;
extern float hud__main_icon__rage_glow_p2;
extern float hud__main_icon__rage_glow_speed;
extern float hud__main_icon__rage_initial_pulse_brightness;
extern float hud__main_icon__rage_initial_pulse_scale;
extern float hud__main_icon__rage_initial_pulse_time;
extern bool hud__render_sprites;
// A glm::vec4 of four floats.
extern glm::vec4 hud__soldier_icon__color;
extern float hud__timed_icon__debug_fill_amount;  // range 0.0 to 1.0
extern bool hud__timed_icon__debug_force_show;
extern float hud__timed_icon__ease_in_factor;
extern float hud__timed_icon__ease_in_time;
extern float hud__timed_icon__weapon__bullet_bar_lerp_time_per_step;

// --- health_bar
extern float health_bar__cull_radius_world;
extern bool health_bar__enable_rendering;
// This is a separate global from hud__health_bar__flash_time above, so changing one leaves the
// other as it was.
extern float health_bar__flash_time;
extern float health_bar__is_in_view_debug_extent_shrink;

// --- speech_balloon
extern float speech_balloon__anim__time_in;
extern float speech_balloon__anim__time_out;

// --- menu
extern bool menu__background__reset;  // one-shot: the reader switches it back off
extern float menu__cursor__fade_out_timer;
extern float menu__cursor__ingame_rotation_speed;
extern float menu__cursor__scale;
extern bool menu__debug__render_button_boxes;
extern bool menu__debug__render_top_level_elements;
extern float menu__drag__touch_end_min_scroll;  // nothing reads it
extern float menu__drag__touch_end_scroll_time;  // nothing reads it
extern bool menu__screen_button_tutorial__force_touch_tips;
extern float menu__screen_controls__circle_thickness;
extern glm::vec2 menu__screen_controls__layout_pos;
extern float menu__screen_controls__layout_width;
extern glm::vec4 menu__screen_controls_layout__grid_color;
extern float menu__screen_controls_layout__grid_line_width;
extern float menu__screen_controls_layout__grid_spacing;
extern float menu__screen_intro__line_fade_in_time;
extern float menu__screen_intro__line_wait_time;
extern float menu__screen_intro__no_skip_time;
extern float menu__screen_intro__wait_begin;
extern float menu__screen_intro__wait_end;
// A signed 32-bit value with no range note, so negative indices are representable.
extern int32_t menu__screen_memory_stone__debug_show_image_index;
extern float menu__screen_memory_stone__fade_in_time;
extern float menu__screen_memory_stone__framing_scale;
extern float menu__screen_memory_stone__full_zoomed_aspect;
extern float menu__screen_memory_stone__key_scroll_speed_factor;
extern float menu__screen_memory_stone__scroll_clamp_y;
extern float menu__screen_memory_stone__scroll_smooth_dist;
extern float menu__screen_memory_stone__scroll_speed;
extern float menu__screen_memory_stone__title_disappear_time;
extern float menu__screen_memory_stone__zoom_in_relative_start_scale;
extern float menu__screen_memory_stone__zoom_in_time;
extern bool menu__screen_save_slot__enable_deep_save_manage;
extern float menu__screen_the_end__forced_look_time;
extern float menu__text_effect__fast_in__char_anim_time;
extern float menu__text_effect__fast_in__rot_begin;
extern float menu__text_effect__highlight__brightening;
extern float menu__text_effect__highlight__scale;
extern float menu__text_effect__highlight__speed;
extern float menu__text_effect__sweep__char_anim_time;
extern float menu__text_effect__sweep__char_interval;
// Unlike menu__background__reset, this flag carries no one-shot note.
extern bool menu__text_effect__sweep__reset;
extern float menu__text_effect__sweep__rot_begin;
extern bool menu__transition_effect__DEBUG__recreate_tiles;
extern bool menu__transition_effect__DEBUG__render_full_texture;
extern float menu__transition_effect__time;
