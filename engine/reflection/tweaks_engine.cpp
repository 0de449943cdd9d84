/*
 * Defines every engine tweak as a global with its starting value and lists each one in TWEAKS,
 * which Tweak_Table_Engine returns as a pointer and an element count. Each definition is
 * constinit, so its value is fixed at compile time and already in place before any dynamic
 * initializer runs. Code elsewhere that reads a tweak during its own static setup therefore sees
 * the default, not zero. TWEAKS entries come from HM_TWEAK and from two variants that also take
 * bounds. Adding a tweak takes three matching edits: the extern in the header, the definition here
 * and an entry in TWEAKS.
 */
#include "engine/reflection/tweaks_engine.h"

#include "engine/reflection/tweak_table.h"

// --- localization
constinit int32_t localization__language_override = -1;

// --- music
constinit float music__music_volume_to_off_time = 0.35f;
// The two music times start unequal: 0.35 for the off direction and zero for the on direction.
constinit float music__music_volume_to_on_time = 0.0f;

// --- audio
constinit bool audio__debug__play_stereo_test = false;
// constinit also covers the glm vectors: their braced initializers must be constant expressions or
// the build fails, so any new vector tweak needs a constant default too.
constinit glm::vec2 audio__debug__stereo_test_offset = {0.0f, 0.0f};
// The panning group comes as two pairs: the from pair starts at 2 to 8, a span of 6, and the to
// pair at 0 to 0.8.
constinit float audio__listener_distance_to_panning_strenght__from_a = 2.0f;
constinit float audio__listener_distance_to_panning_strenght__from_b = 8.0f;
constinit float audio__listener_distance_to_panning_strenght__to_a = 0.0f;
constinit float audio__listener_distance_to_panning_strenght__to_b = 0.8f;
// The volume group uses the same four-part naming; its from pair spans 9 to 24, and its to pair
// runs downwards, 1 at a and 0 at b, unlike the rising panning to pair.
constinit float audio__listener_distance_to_volume__from_a = 9.0f;
constinit float audio__listener_distance_to_volume__from_b = 24.0f;
constinit float audio__listener_distance_to_volume__to_a = 1.0f;
constinit float audio__listener_distance_to_volume__to_b = 0.0f;

// --- font_assets
constinit float font_assets__de__font_menu_extra_scale = 0.9f;
// Only de has a single menu scale; jp, ko and zhs each also have a small-menu scale. Every font
// scale here starts below 1.0, between 0.8 and 0.9.
constinit float font_assets__jp__font_menu_extra_scale = 0.8f;
constinit float font_assets__jp__font_menu_small_extra_scale = 0.9f;
constinit float font_assets__ko__font_menu_extra_scale = 0.9f;
constinit float font_assets__ko__font_menu_small_extra_scale = 0.9f;
constinit float font_assets__zhs__font_menu_extra_scale = 0.9f;
constinit float font_assets__zhs__font_menu_small_extra_scale = 0.9f;

// --- engine
constinit bool engine__render_util__explicit_buffer_orphan = true;
// One of four booleans in this file that start true, with engine__sprite_manager__enable_culling,
// level_renderer__render_to_screen and lighting__enable_overflowing_occluder_sorting; every other
// boolean starts false.
constinit bool engine__sprite_manager__enable_culling = true;
// Both segment counts are registered with plain HM_TWEAK rather than a range variant, so TWEAKS
// gives them no bounds; they start at 7 and 32.
constinit int32_t engine__vector_renderer__circle_segment_rough_cnt = 7;
constinit int32_t engine__vector_renderer__circle_segment_smooth_cnt = 32;

// --- renderer
constinit bool renderer__disable_cutaway_ground = false;
constinit bool renderer__disable_cutaway_water = false;
constinit bool renderer__disable_flares = false;
constinit bool renderer__disable_hud = false;
constinit bool renderer__disable_mega_sprites = false;
constinit bool renderer__disable_speech_balloons = false;
constinit bool renderer__disable_water = false;

// --- background_renderer
constinit int32_t background_renderer__draw_only_specified_triangle = -1;
// A float registered without bounds, like most floats here; only debug__audio__panning gets a
// float range in TWEAKS.
constinit float background_renderer__dropdown_cutaway_adjust = 4.4f;
constinit bool background_renderer__force_regeneration = false;
// background_renderer holds three kinds of tweak: an int32_t starting at -1, two floats starting
// at 4.4 and 0.2, and a bool starting false.
constinit float background_renderer__top_side_down_adjust = 0.2f;

// --- culling
constinit float culling__extra__bottom_adjust = 0.2f;
// The top adjust starts negative while the bottom adjust starts positive; apart from
// debug__force_sound_volume it is the only float that starts below zero.
constinit float culling__extra__top_adjust = -0.25f;

// --- debug_renderer
constinit glm::vec2 debug_renderer__rt_offset = {0.0f, 0.0f};
constinit float debug_renderer__rt_scale = 1.0f;

// --- grass_generator
constinit bool grass_generator__debug__force_full_regeneration = false;
constinit bool grass_generator__debug__height_data_sampling__show = false;
// The tile coordinates are ivec2 values registered with plain HM_TWEAK, unlike the four
// tools__layout__ ivec2 values, which TWEAKS registers with HM_TWEAK_IVEC2_RANGE.
constinit glm::ivec2 grass_generator__debug__height_data_sampling__tile = {0, 0};
constinit bool grass_generator__debug__meta_tile_sampling__show = false;
constinit glm::ivec2 grass_generator__debug__meta_tile_sampling__tile = {0, 0};
// The grass debug switches all start false; the only grass tweaks that are not bool are the two
// sampling tiles and the screen-space shrink vector, which start at zero.
constinit bool grass_generator__debug__no_grass = false;
constinit bool grass_generator__debug__reverse_triangle_flip = false;
constinit glm::vec2 grass_generator__debug__screen_space_cull_rectangle_shrink = {0.0f, 0.0f};
constinit bool grass_generator__debug__vis_grass_points = false;

// --- ground_splats
constinit bool ground_splats__debug__disable = false;

// --- level_renderer
constinit bool level_renderer__debug__force_refresh_diffuse_rt = false;
constinit bool level_renderer__debug__render_ambient_shadows = false;
constinit bool level_renderer__debug__render_diffuse_rt = false;
constinit bool level_renderer__debug__render_lightmap_rt = false;
constinit bool level_renderer__debug__render_water_depth_rt = false;
constinit bool level_renderer__render_to_screen = true;

// --- lighting
constinit float lighting__ambient_shadow__input_pixels_per_tile = 32.0f;
constinit bool lighting__debug__debug_render_shadow_map = false;
constinit bool lighting__debug__enable_occluder_visualization = false;
constinit bool lighting__debug__include_debug_shadow_geometry = false;
constinit bool lighting__debug__light_debug_vis__enable = false;
// Starts at -1, like four other int32_t tweaks here: the language override,
// draw_only_specified_triangle and the two jump_to values. The remaining int32_t tweaks start at
// zero or above.
constinit int32_t lighting__debug__light_debug_vis__light_index = -1;
constinit bool lighting__debug__print_info = false;
constinit bool lighting__enable_overflowing_occluder_sorting = true;
constinit float lighting__flare_push_towards_camera_offset = 0.3f;
constinit float lighting__point_light__max_radius = 8.0f;
constinit float lighting__point_light_z_pow_kludge = 0.5f;
constinit float lighting__sprite_lighting__self_shadow_factor = 0.8f;

// --- sprite_vertex_generator
constinit bool sprite_vertex_generator__debug__disable = false;
constinit bool sprite_vertex_generator__debug__vis_coordinate_test = false;

// --- trail
constinit int32_t trail__tiny__fade_points = 3;

// --- visibility
constinit bool visibility__debug__disable_visibility_task_is_in_view = false;
constinit float visibility__debug__shrink_culling_by = 0.0f;

// --- tools
constinit glm::vec4 tools__colors__button_active_color = {0.43529412f, 0.21568628f, 0.21568628f, 1.0f};  // (111, 55, 55, 255) / 255
constinit glm::vec4 tools__colors__button_color = {0.5058824f, 0.24313726f, 0.24313726f, 1.0f};  // (129, 62, 62, 255) / 255
constinit glm::vec4 tools__colors__button_hovered_color = {0.7647059f, 0.4627451f, 0.4627451f, 1.0f};  // (195, 118, 118, 255) / 255
// Every colour vec4 here starts with alpha 1.0 and each component between 0 and 1; only the first
// three carry their byte source in a trailing comment.
constinit glm::vec4 tools__container_color = {0.6f, 0.8f, 1.0f, 1.0f};
constinit glm::vec4 tools__folder_color = {0.26f, 0.8f, 0.6f, 1.0f};
// The four layout defaults, (4, 1), (2, 2), (4, 1) and (8, 8), all lie inside the (0, 0) to (10,
// 10) bounds that TWEAKS passes to HM_TWEAK_IVEC2_RANGE. A new default outside them would disagree
// with its own registered range.
constinit glm::ivec2 tools__layout__frame_padding = {4, 1};
constinit glm::ivec2 tools__layout__item_inner_spacing = {2, 2};
constinit glm::ivec2 tools__layout__item_spacing = {4, 1};
constinit glm::ivec2 tools__layout__window_padding = {8, 8};
constinit glm::vec4 tools__level_editor__error = {1.0f, 0.0f, 0.0f, 1.0f};
// One of the few int32_t values among the tools tweaks; registered with plain HM_TWEAK, so TWEAKS
// gives it no bounds.
constinit int32_t tools__level_editor__group_spacing = 5;
constinit glm::vec4 tools__level_editor__group_topic_color = {1.0f, 0.2f, 1.0f, 1.0f};
constinit glm::vec4 tools__level_editor__header_color = {0.26f, 1.0f, 0.0f, 1.0f};
constinit glm::vec4 tools__level_editor__less_emphasis = {0.55f, 0.55f, 0.55f, 1.0f};
constinit glm::vec4 tools__level_editor__less_emphasis_colored = {0.77f, 0.55f, 0.77f, 1.0f};
constinit glm::vec4 tools__level_editor__level_info = {0.35f, 1.0f, 0.7f, 1.0f};
constinit glm::vec4 tools__loot_summary__highlight_a = {0.26f, 1.0f, 0.0f, 1.0f};
constinit glm::vec4 tools__modified_color = {1.0f, 1.0f, 0.0f, 1.0f};
constinit bool tools__show_imgui_example = false;
constinit glm::vec4 tools__stats__non_default_color = {1.0f, 0.1f, 0.1f, 1.0f};
constinit glm::vec4 tools__stats__ok_color = {0.26f, 1.0f, 0.0f, 1.0f};
constinit float tools__tweak__button_space = 90.0f;
constinit glm::vec4 tools__type_color = {0.6f, 0.6f, 0.6f, 1.0f};

// --- debug
constinit float debug__audio__panning = 0.0f;
// Starts at 0.0, the midpoint of the -1.0 to 1.0 range passed to HM_TWEAK_FLOAT_RANGE in TWEAKS.
constinit bool debug__audio__play_mono = false;
constinit bool debug__audio__play_stereo_both = false;
constinit bool debug__audio__play_stereo_left = false;
constinit bool debug__audio__play_stereo_right = false;
constinit bool debug__force_graphics_flush_before_render = false;
constinit float debug__force_sound_volume = -1.0f;
constinit int32_t debug__jump_to_this_level_idx = -1;
constinit int32_t debug__jump_to_this_level_seq = -1;
// These start at 0 rather than -1, unlike the jump_to pair above, so before anything writes them
// they hold index 0 and sequence 0.
constinit int32_t debug__last_level_idx = 0;
constinit int32_t debug__last_level_seq = 0;
constinit bool debug__restart_level = false;
constinit bool debug__touch_controls_enabled = false;
constinit float debug__trimmed_sprite_test__rotate_per_frame = 0.0f;
constinit bool debug__trimmed_sprite_test__show = false;
constinit bool debug__visualize_raycast = false;

namespace {

// Registration order: the order above.
constexpr Tweak_Def TWEAKS[] = {
    HM_TWEAK(localization__language_override),
    HM_TWEAK(music__music_volume_to_off_time),
    HM_TWEAK(music__music_volume_to_on_time),
    HM_TWEAK(audio__debug__play_stereo_test),
    HM_TWEAK(audio__debug__stereo_test_offset),
    HM_TWEAK(audio__listener_distance_to_panning_strenght__from_a),
    HM_TWEAK(audio__listener_distance_to_panning_strenght__from_b),
    HM_TWEAK(audio__listener_distance_to_panning_strenght__to_a),
    HM_TWEAK(audio__listener_distance_to_panning_strenght__to_b),
    HM_TWEAK(audio__listener_distance_to_volume__from_a),
    HM_TWEAK(audio__listener_distance_to_volume__from_b),
    HM_TWEAK(audio__listener_distance_to_volume__to_a),
    HM_TWEAK(audio__listener_distance_to_volume__to_b),
    HM_TWEAK(font_assets__de__font_menu_extra_scale),
    HM_TWEAK(font_assets__jp__font_menu_extra_scale),
    HM_TWEAK(font_assets__jp__font_menu_small_extra_scale),
    HM_TWEAK(font_assets__ko__font_menu_extra_scale),
    HM_TWEAK(font_assets__ko__font_menu_small_extra_scale),
    HM_TWEAK(font_assets__zhs__font_menu_extra_scale),
    HM_TWEAK(font_assets__zhs__font_menu_small_extra_scale),
    HM_TWEAK(engine__render_util__explicit_buffer_orphan),
    HM_TWEAK(engine__sprite_manager__enable_culling),
    HM_TWEAK(engine__vector_renderer__circle_segment_rough_cnt),
    HM_TWEAK(engine__vector_renderer__circle_segment_smooth_cnt),
    HM_TWEAK(renderer__disable_cutaway_ground),
    HM_TWEAK(renderer__disable_cutaway_water),
    HM_TWEAK(renderer__disable_flares),
    HM_TWEAK(renderer__disable_hud),
    HM_TWEAK(renderer__disable_mega_sprites),
    HM_TWEAK(renderer__disable_speech_balloons),
    HM_TWEAK(renderer__disable_water),
    HM_TWEAK(background_renderer__draw_only_specified_triangle),
    HM_TWEAK(background_renderer__dropdown_cutaway_adjust),
    HM_TWEAK(background_renderer__force_regeneration),
    HM_TWEAK(background_renderer__top_side_down_adjust),
    HM_TWEAK(culling__extra__bottom_adjust),
    HM_TWEAK(culling__extra__top_adjust),
    HM_TWEAK(debug_renderer__rt_offset),
    HM_TWEAK(debug_renderer__rt_scale),
    HM_TWEAK(grass_generator__debug__force_full_regeneration),
    HM_TWEAK(grass_generator__debug__height_data_sampling__show),
    HM_TWEAK(grass_generator__debug__height_data_sampling__tile),
    HM_TWEAK(grass_generator__debug__meta_tile_sampling__show),
    HM_TWEAK(grass_generator__debug__meta_tile_sampling__tile),
    HM_TWEAK(grass_generator__debug__no_grass),
    HM_TWEAK(grass_generator__debug__reverse_triangle_flip),
    HM_TWEAK(grass_generator__debug__screen_space_cull_rectangle_shrink),
    HM_TWEAK(grass_generator__debug__vis_grass_points),
    HM_TWEAK(ground_splats__debug__disable),
    HM_TWEAK(level_renderer__debug__force_refresh_diffuse_rt),
    HM_TWEAK(level_renderer__debug__render_ambient_shadows),
    HM_TWEAK(level_renderer__debug__render_diffuse_rt),
    HM_TWEAK(level_renderer__debug__render_lightmap_rt),
    HM_TWEAK(level_renderer__debug__render_water_depth_rt),
    HM_TWEAK(level_renderer__render_to_screen),
    HM_TWEAK(lighting__ambient_shadow__input_pixels_per_tile),
    HM_TWEAK(lighting__debug__debug_render_shadow_map),
    HM_TWEAK(lighting__debug__enable_occluder_visualization),
    HM_TWEAK(lighting__debug__include_debug_shadow_geometry),
    HM_TWEAK(lighting__debug__light_debug_vis__enable),
    HM_TWEAK(lighting__debug__light_debug_vis__light_index),
    HM_TWEAK(lighting__debug__print_info),
    HM_TWEAK(lighting__enable_overflowing_occluder_sorting),
    HM_TWEAK(lighting__flare_push_towards_camera_offset),
    HM_TWEAK(lighting__point_light__max_radius),
    HM_TWEAK(lighting__point_light_z_pow_kludge),
    HM_TWEAK(lighting__sprite_lighting__self_shadow_factor),
    HM_TWEAK(sprite_vertex_generator__debug__disable),
    HM_TWEAK(sprite_vertex_generator__debug__vis_coordinate_test),
    HM_TWEAK(trail__tiny__fade_points),
    HM_TWEAK(visibility__debug__disable_visibility_task_is_in_view),
    HM_TWEAK(visibility__debug__shrink_culling_by),
    HM_TWEAK(tools__colors__button_active_color),
    HM_TWEAK(tools__colors__button_color),
    HM_TWEAK(tools__colors__button_hovered_color),
    HM_TWEAK(tools__container_color),
    HM_TWEAK(tools__folder_color),
    HM_TWEAK_IVEC2_RANGE(tools__layout__frame_padding, 0, 0, 10, 10),
    HM_TWEAK_IVEC2_RANGE(tools__layout__item_inner_spacing, 0, 0, 10, 10),
    HM_TWEAK_IVEC2_RANGE(tools__layout__item_spacing, 0, 0, 10, 10),
    HM_TWEAK_IVEC2_RANGE(tools__layout__window_padding, 0, 0, 10, 10),
    HM_TWEAK(tools__level_editor__error),
    HM_TWEAK(tools__level_editor__group_spacing),
    HM_TWEAK(tools__level_editor__group_topic_color),
    HM_TWEAK(tools__level_editor__header_color),
    HM_TWEAK(tools__level_editor__less_emphasis),
    HM_TWEAK(tools__level_editor__less_emphasis_colored),
    HM_TWEAK(tools__level_editor__level_info),
    HM_TWEAK(tools__loot_summary__highlight_a),
    HM_TWEAK(tools__modified_color),
    HM_TWEAK(tools__show_imgui_example),
    HM_TWEAK(tools__stats__non_default_color),
    HM_TWEAK(tools__stats__ok_color),
    HM_TWEAK(tools__tweak__button_space),
    HM_TWEAK(tools__type_color),
    HM_TWEAK_FLOAT_RANGE(debug__audio__panning, -1.0f, 1.0f),
    HM_TWEAK(debug__audio__play_mono),
    HM_TWEAK(debug__audio__play_stereo_both),
    HM_TWEAK(debug__audio__play_stereo_left),
    HM_TWEAK(debug__audio__play_stereo_right),
    HM_TWEAK(debug__force_graphics_flush_before_render),
    HM_TWEAK(debug__force_sound_volume),
    HM_TWEAK(debug__jump_to_this_level_idx),
    HM_TWEAK(debug__jump_to_this_level_seq),
    HM_TWEAK(debug__last_level_idx),
    HM_TWEAK(debug__last_level_seq),
    HM_TWEAK(debug__restart_level),
    HM_TWEAK(debug__touch_controls_enabled),
    HM_TWEAK(debug__trimmed_sprite_test__rotate_per_frame),
    HM_TWEAK(debug__trimmed_sprite_test__show),
    HM_TWEAK(debug__visualize_raycast),
};

}  // namespace

// Each call returns the same static array and the same count. TWEAKS sits in an unnamed namespace,
// so this function is the only way other translation units reach it.
Tweak_Table Tweak_Table_Engine() {
    // sizeof(TWEAKS) / sizeof(TWEAKS[0]) is the element count, fixed at compile time: 111 for the
    // entries above, matching the 111 globals defined in this file. The size_t quotient is cast to
    // int for the table.
    return {TWEAKS, int(sizeof(TWEAKS) / sizeof(TWEAKS[0]))};
}
