/*
 * Holds the tuning values for the HUD, health bars, speech balloons and menus as constinit
 * globals, and lists them in a compile-time table returned by Tweak_Table_Hud. Each definition
 * fixes a default with no dynamic initializer while leaving the value writable at run time. The
 * anonymous-namespace TWEAKS array repeats every name in definition order. A few entries use
 * HM_TWEAK_FLOAT_RANGE, which passes a lower and an upper bound along with the variable; the rest
 * use HM_TWEAK. Because TWEAKS has internal linkage, this array and the hero array of the same
 * name do not collide at link time.
 */
#include "game/tweaks/tweaks_hud.h"

#include "game/tweaks/tweak_catalogue.h"

// --- hud
constinit float hud__bar__debug_bg_size = 0.5f;
// Registered below with bounds 0.0 to 1.0, and the 0.5 default lies inside them. The bg size above
// has the same bounds and default.
constinit float hud__bar__debug_fill_amount = 0.5f;
constinit bool hud__bar__disable_sprite_scaling = false;
// Both hud__bar__ switches default to false.
constinit bool hud__bar__enable_debug_size = false;
// The default of -1.0 is below zero, outside the 0..1 bounds given to the other debug fill values
// in this file. It is registered with plain HM_TWEAK, so no bounds are passed for it.
constinit float hud__boss_bar__debug_override_health_normalized = -1.0f;
// The boss bar flash uses amount 0.5 and time 0.1. The health bar flash below uses the same amount
// with a 0.2 time.
constinit float hud__boss_bar__flash_amount = 0.5f;
constinit float hud__boss_bar__flash_time = 0.1f;
constinit float hud__boss_bar__tiny_extra_bottom_adjust = 0.025f;
// Registered with bounds 0.0 to 0.01, and its 0.003 default lies inside.
constinit float hud__controls__alpha_thickness = 0.003f;
// At 0.023 this value lies above the 0.01 upper bound passed for alpha_thickness. That bound does
// not reach this global, because it is registered with plain HM_TWEAK.
constinit float hud__controls__default_thickness = 0.023f;
constinit float hud__controls__enable_anim_time = 0.1f;
// Opaque, with red and blue at 1.0 and green at 0.0.
constinit glm::vec4 hud__floating_text__debug_spawn_color = {1.0f, 0.0f, 1.0f, 1.0f};
constinit bool hud__floating_text__debug_spawn_text = false;
constinit float hud__floating_text__default_z_spawn_offset = 0.5f;
// Defaults to false, while the other floating text timings are still registered and can be edited.
constinit bool hud__floating_text__enabled = false;
// The fade time of 0.2 is a small fraction of the 1.5 lifetime.
constinit float hud__floating_text__fade_time = 0.2f;
constinit float hud__floating_text__lifetime = 1.5f;
constinit float hud__floating_text__raise_speed = 1.5f;
constinit float hud__health_bar__flash_amount = 0.5f;
constinit float hud__health_bar__flash_time = 0.2f;
// Registered with bounds 0.5 to 1.0, which contain the 0.88 default.
constinit float hud__health_bar__max_size_fraction_of_full = 0.88f;
// The pulse brightness runs from a 0.8 minimum to a 1.52 maximum, with a speed of 13.0.
constinit float hud__health_bar__pulse_health_brightness_max = 1.52f;
constinit float hud__health_bar__pulse_health_brightness_min = 0.8f;
// Unlike most HUD values, this limit is an absolute 36.0 rather than a fraction.
constinit float hud__health_bar__pulse_health_limit_absolute = 36.0f;
constinit float hud__health_bar__pulse_health_speed = 13.0f;
constinit float hud__level_intro_text__bg_line_y_offset = 0.008f;
// A vec2 scale that stretches only x, to 1.15, and leaves y at 1.0.
constinit glm::vec2 hud__level_intro_text__bg_sprite_scale = {1.15f, 1.0f};
// The fade time of 0.8 is one fifth of the 4.0 total show time.
constinit float hud__level_intro_text__fade_time = 0.8f;
constinit float hud__level_intro_text__show_time_total = 4.0f;
// The counting time of 0.4 is longer than the 0.18 scale time, with a scale add of 0.58.
constinit float hud__loot__counting_time = 0.4f;
constinit float hud__loot__scale_add = 0.58f;
constinit float hud__loot__scale_time = 0.18f;
constinit bool hud__main_icon__debug__rage_active = false;
// This value and the rage charge on the next line are both registered with bounds 0.0 to 1.0 and
// both default to 0.5.
constinit float hud__main_icon__debug__rage_active_left = 0.5f;
constinit float hud__main_icon__debug__rage_charge = 0.5f;
// Defaults to false, like the rage_active flag above.
constinit bool hud__main_icon__debug__rage_debug_enabled = false;
// The glow runs from a 0.5 minimum to a 1.7 maximum, with parameters p1 and p2 at 0.05 and 0.1.
constinit float hud__main_icon__rage_glow_max = 1.7f;
constinit float hud__main_icon__rage_glow_min = 0.5f;
constinit float hud__main_icon__rage_glow_p1 = 0.05f;
constinit float hud__main_icon__rage_glow_p2 = 0.1f;
constinit float hud__main_icon__rage_glow_speed = 0.55f;
// The initial pulse uses a brightness of 1.8, a scale of 2.2 and a time of 0.5.
constinit float hud__main_icon__rage_initial_pulse_brightness = 1.8f;
constinit float hud__main_icon__rage_initial_pulse_scale = 2.2f;
constinit float hud__main_icon__rage_initial_pulse_time = 0.5f;
// Defaults to true, one of the few HUD switches that starts on.
constinit bool hud__render_sprites = true;
constinit glm::vec4 hud__soldier_icon__color = {0.0f, 0.9764706f, 1.0f, 1.0f};  // (0, 249, 255, 255) / 255
// Registered with bounds 0.0 to 1.0, and its default of 1.0 sits at the upper bound.
constinit float hud__timed_icon__debug_fill_amount = 1.0f;
constinit bool hud__timed_icon__debug_force_show = false;
// A negative factor of -10.0, paired with a 0.5 ease-in time.
constinit float hud__timed_icon__ease_in_factor = -10.0f;
constinit float hud__timed_icon__ease_in_time = 0.5f;
// The per-step lerp time is 0.16.
constinit float hud__timed_icon__weapon__bullet_bar_lerp_time_per_step = 0.16f;

// --- health_bar
constinit float health_bar__cull_radius_world = 1.0f;
// Defaults to true, unlike the many debug switches here that start false.
constinit bool health_bar__enable_rendering = true;
constinit float health_bar__flash_time = 0.6f;
// The default shrink of 0.0.
constinit float health_bar__is_in_view_debug_extent_shrink = 0.0f;

// --- speech_balloon
constinit float speech_balloon__anim__time_in = 0.25f;
// The out time of 0.1 is shorter than the 0.25 in time.
constinit float speech_balloon__anim__time_out = 0.1f;

// --- menu
constinit bool menu__background__reset = false;
// The fade-out timer is 6.0. The in-game rotation speed on the next line defaults to 0.0.
constinit float menu__cursor__fade_out_timer = 6.0f;
constinit float menu__cursor__ingame_rotation_speed = 0.0f;
constinit float menu__cursor__scale = 0.08f;
// Both menu__debug__ render switches default to false.
constinit bool menu__debug__render_button_boxes = false;
constinit bool menu__debug__render_top_level_elements = false;
// The drag scroll minimum is 0.2 and the scroll time is 0.3.
constinit float menu__drag__touch_end_min_scroll = 0.2f;
constinit float menu__drag__touch_end_scroll_time = 0.3f;
// Defaults to false.
constinit bool menu__screen_button_tutorial__force_touch_tips = false;
constinit float menu__screen_controls__circle_thickness = 0.005f;
// A vec2 whose y component is negative, at -0.18, while x is 0.92.
constinit glm::vec2 menu__screen_controls__layout_pos = {0.92f, -0.18f};
constinit float menu__screen_controls__layout_width = 0.5f;
// The alpha of 0.15 is much lower than the other channels, which are all 0.5 or 1.0.
constinit glm::vec4 menu__screen_controls_layout__grid_color = {0.5f, 1.0f, 1.0f, 0.15f};
// The grid line width of 0.005 matches the circle thickness above.
constinit float menu__screen_controls_layout__grid_line_width = 0.005f;
constinit float menu__screen_controls_layout__grid_spacing = 0.1f;
// The intro timings are a 1.7 line fade-in, a 2.0 line wait, a 4.0 no-skip time, a 1.0 begin wait
// and a 6.2 end wait.
constinit float menu__screen_intro__line_fade_in_time = 1.7f;
constinit float menu__screen_intro__line_wait_time = 2.0f;
constinit float menu__screen_intro__no_skip_time = 4.0f;
constinit float menu__screen_intro__wait_begin = 1.0f;
constinit float menu__screen_intro__wait_end = 6.2f;
// An int32_t with a negative default of -1, unlike the non-negative floats around it.
constinit int32_t menu__screen_memory_stone__debug_show_image_index = -1;
constinit float menu__screen_memory_stone__fade_in_time = 0.7f;
// The framing scale of 2.8 is the largest memory stone scale here.
constinit float menu__screen_memory_stone__framing_scale = 2.8f;
constinit float menu__screen_memory_stone__full_zoomed_aspect = 1.0f;
constinit float menu__screen_memory_stone__key_scroll_speed_factor = 1.0f;
// The scroll clamp of 0.55, smoothing distance of 0.1 and speed of 0.5 are independent globals.
constinit float menu__screen_memory_stone__scroll_clamp_y = 0.55f;
constinit float menu__screen_memory_stone__scroll_smooth_dist = 0.1f;
constinit float menu__screen_memory_stone__scroll_speed = 0.5f;
constinit float menu__screen_memory_stone__title_disappear_time = 10.0f;
constinit float menu__screen_memory_stone__zoom_in_relative_start_scale = 0.65f;
// The 20.0 zoom-in time, together with the 0.65 relative start scale, sets the longest timing in
// the menu group.
constinit float menu__screen_memory_stone__zoom_in_time = 20.0f;
// Defaults to false.
constinit bool menu__screen_save_slot__enable_deep_save_manage = false;
// The forced look time of 6.0 matches the cursor fade-out timer.
constinit float menu__screen_the_end__forced_look_time = 6.0f;
constinit float menu__text_effect__fast_in__char_anim_time = 0.2f;
// -1.5707964 is -π/2 rounded to float. The sweep effect's rot_begin below uses the same value.
constinit float menu__text_effect__fast_in__rot_begin = -1.5707964f;
// The highlight values are a brightening of 1.22, a scale of 0.37 and a speed of 0.5.
constinit float menu__text_effect__highlight__brightening = 1.22f;
constinit float menu__text_effect__highlight__scale = 0.37f;
constinit float menu__text_effect__highlight__speed = 0.5f;
// The sweep char anim time of 0.2 equals the fast_in one, with a 0.01 interval between characters.
constinit float menu__text_effect__sweep__char_anim_time = 0.2f;
constinit float menu__text_effect__sweep__char_interval = 0.01f;
// Defaults to false, like the background reset switch above.
constinit bool menu__text_effect__sweep__reset = false;
constinit float menu__text_effect__sweep__rot_begin = -1.5707964f;
// Both DEBUG switches for the transition effect default to false.
constinit bool menu__transition_effect__DEBUG__recreate_tiles = false;
constinit bool menu__transition_effect__DEBUG__render_full_texture = false;
// The transition time of 0.28.
constinit float menu__transition_effect__time = 0.28f;

namespace {

// Registration order: the order above.
constexpr Tweak_Def TWEAKS[] = {
    HM_TWEAK_FLOAT_RANGE(hud__bar__debug_bg_size, 0.0f, 1.0f),
    HM_TWEAK_FLOAT_RANGE(hud__bar__debug_fill_amount, 0.0f, 1.0f),
    HM_TWEAK(hud__bar__disable_sprite_scaling),
    HM_TWEAK(hud__bar__enable_debug_size),
    HM_TWEAK(hud__boss_bar__debug_override_health_normalized),
    HM_TWEAK(hud__boss_bar__flash_amount),
    HM_TWEAK(hud__boss_bar__flash_time),
    HM_TWEAK(hud__boss_bar__tiny_extra_bottom_adjust),
    HM_TWEAK_FLOAT_RANGE(hud__controls__alpha_thickness, 0.0f, 0.01f),
    HM_TWEAK(hud__controls__default_thickness),
    HM_TWEAK(hud__controls__enable_anim_time),
    HM_TWEAK(hud__floating_text__debug_spawn_color),
    HM_TWEAK(hud__floating_text__debug_spawn_text),
    HM_TWEAK(hud__floating_text__default_z_spawn_offset),
    HM_TWEAK(hud__floating_text__enabled),
    HM_TWEAK(hud__floating_text__fade_time),
    HM_TWEAK(hud__floating_text__lifetime),
    HM_TWEAK(hud__floating_text__raise_speed),
    HM_TWEAK(hud__health_bar__flash_amount),
    HM_TWEAK(hud__health_bar__flash_time),
    HM_TWEAK_FLOAT_RANGE(hud__health_bar__max_size_fraction_of_full, 0.5f, 1.0f),
    HM_TWEAK(hud__health_bar__pulse_health_brightness_max),
    HM_TWEAK(hud__health_bar__pulse_health_brightness_min),
    HM_TWEAK(hud__health_bar__pulse_health_limit_absolute),
    HM_TWEAK(hud__health_bar__pulse_health_speed),
    HM_TWEAK(hud__level_intro_text__bg_line_y_offset),
    HM_TWEAK(hud__level_intro_text__bg_sprite_scale),
    HM_TWEAK(hud__level_intro_text__fade_time),
    HM_TWEAK(hud__level_intro_text__show_time_total),
    HM_TWEAK(hud__loot__counting_time),
    HM_TWEAK(hud__loot__scale_add),
    HM_TWEAK(hud__loot__scale_time),
    HM_TWEAK(hud__main_icon__debug__rage_active),
    HM_TWEAK_FLOAT_RANGE(hud__main_icon__debug__rage_active_left, 0.0f, 1.0f),
    HM_TWEAK_FLOAT_RANGE(hud__main_icon__debug__rage_charge, 0.0f, 1.0f),
    HM_TWEAK(hud__main_icon__debug__rage_debug_enabled),
    HM_TWEAK(hud__main_icon__rage_glow_max),
    HM_TWEAK(hud__main_icon__rage_glow_min),
    HM_TWEAK(hud__main_icon__rage_glow_p1),
    HM_TWEAK(hud__main_icon__rage_glow_p2),
    HM_TWEAK(hud__main_icon__rage_glow_speed),
    HM_TWEAK(hud__main_icon__rage_initial_pulse_brightness),
    HM_TWEAK(hud__main_icon__rage_initial_pulse_scale),
    HM_TWEAK(hud__main_icon__rage_initial_pulse_time),
    HM_TWEAK(hud__render_sprites),
    HM_TWEAK(hud__soldier_icon__color),
    HM_TWEAK_FLOAT_RANGE(hud__timed_icon__debug_fill_amount, 0.0f, 1.0f),
    HM_TWEAK(hud__timed_icon__debug_force_show),
    HM_TWEAK(hud__timed_icon__ease_in_factor),
    HM_TWEAK(hud__timed_icon__ease_in_time),
    HM_TWEAK(hud__timed_icon__weapon__bullet_bar_lerp_time_per_step),
    HM_TWEAK(health_bar__cull_radius_world),
    HM_TWEAK(health_bar__enable_rendering),
    HM_TWEAK(health_bar__flash_time),
    HM_TWEAK(health_bar__is_in_view_debug_extent_shrink),
    HM_TWEAK(speech_balloon__anim__time_in),
    HM_TWEAK(speech_balloon__anim__time_out),
    HM_TWEAK(menu__background__reset),
    HM_TWEAK(menu__cursor__fade_out_timer),
    HM_TWEAK(menu__cursor__ingame_rotation_speed),
    HM_TWEAK(menu__cursor__scale),
    HM_TWEAK(menu__debug__render_button_boxes),
    HM_TWEAK(menu__debug__render_top_level_elements),
    HM_TWEAK(menu__drag__touch_end_min_scroll),
    HM_TWEAK(menu__drag__touch_end_scroll_time),
    HM_TWEAK(menu__screen_button_tutorial__force_touch_tips),
    HM_TWEAK(menu__screen_controls__circle_thickness),
    HM_TWEAK(menu__screen_controls__layout_pos),
    HM_TWEAK(menu__screen_controls__layout_width),
    HM_TWEAK(menu__screen_controls_layout__grid_color),
    HM_TWEAK(menu__screen_controls_layout__grid_line_width),
    HM_TWEAK(menu__screen_controls_layout__grid_spacing),
    HM_TWEAK(menu__screen_intro__line_fade_in_time),
    HM_TWEAK(menu__screen_intro__line_wait_time),
    HM_TWEAK(menu__screen_intro__no_skip_time),
    HM_TWEAK(menu__screen_intro__wait_begin),
    HM_TWEAK(menu__screen_intro__wait_end),
    HM_TWEAK(menu__screen_memory_stone__debug_show_image_index),
    HM_TWEAK(menu__screen_memory_stone__fade_in_time),
    HM_TWEAK(menu__screen_memory_stone__framing_scale),
    HM_TWEAK(menu__screen_memory_stone__full_zoomed_aspect),
    HM_TWEAK(menu__screen_memory_stone__key_scroll_speed_factor),
    HM_TWEAK(menu__screen_memory_stone__scroll_clamp_y),
    HM_TWEAK(menu__screen_memory_stone__scroll_smooth_dist),
    HM_TWEAK(menu__screen_memory_stone__scroll_speed),
    HM_TWEAK(menu__screen_memory_stone__title_disappear_time),
    HM_TWEAK(menu__screen_memory_stone__zoom_in_relative_start_scale),
    HM_TWEAK(menu__screen_memory_stone__zoom_in_time),
    HM_TWEAK(menu__screen_save_slot__enable_deep_save_manage),
    HM_TWEAK(menu__screen_the_end__forced_look_time),
    HM_TWEAK(menu__text_effect__fast_in__char_anim_time),
    HM_TWEAK(menu__text_effect__fast_in__rot_begin),
    HM_TWEAK(menu__text_effect__highlight__brightening),
    HM_TWEAK(menu__text_effect__highlight__scale),
    HM_TWEAK(menu__text_effect__highlight__speed),
    HM_TWEAK(menu__text_effect__sweep__char_anim_time),
    HM_TWEAK(menu__text_effect__sweep__char_interval),
    HM_TWEAK(menu__text_effect__sweep__reset),
    HM_TWEAK(menu__text_effect__sweep__rot_begin),
    HM_TWEAK(menu__transition_effect__DEBUG__recreate_tiles),
    HM_TWEAK(menu__transition_effect__DEBUG__render_full_texture),
    HM_TWEAK(menu__transition_effect__time),
};

}  // namespace

// Returns the static HUD TWEAKS array and its length, using the same form as Tweak_Table_Hero.
Tweak_Table Tweak_Table_Hud() {
    // The sizeof ratio gives 102 entries here and narrows cleanly to int.
    return {TWEAKS, int(sizeof(TWEAKS) / sizeof(TWEAKS[0]))};
}
