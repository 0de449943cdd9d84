#pragma once
// Tweak values of the engine: positional sound, music fades, menu font scales, the graphics layer,
// the render passes, the developer tools' layout and colours, and general debug switches.
// Plain globals: read them directly. Each starts at its default on every run;
// the developer tools find them through the tweak registry and edit them in place.
#include <cstdint>

#include <glm/ext/vector_int2.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

// --- localization
extern int32_t localization__language_override;

// --- music
extern float music__music_volume_to_off_time;
extern float music__music_volume_to_on_time;

// --- audio
extern bool audio__debug__play_stereo_test;  // one-shot: the reader switches it back off
extern glm::vec2 audio__debug__stereo_test_offset;
extern float audio__listener_distance_to_panning_strenght__from_a;
extern float audio__listener_distance_to_panning_strenght__from_b;
extern float audio__listener_distance_to_panning_strenght__to_a;
extern float audio__listener_distance_to_panning_strenght__to_b;
extern float audio__listener_distance_to_volume__from_a;
extern float audio__listener_distance_to_volume__from_b;
extern float audio__listener_distance_to_volume__to_a;
extern float audio__listener_distance_to_volume__to_b;

// --- font_assets
extern float font_assets__de__font_menu_extra_scale;
extern float font_assets__jp__font_menu_extra_scale;
extern float font_assets__jp__font_menu_small_extra_scale;
extern float font_assets__ko__font_menu_extra_scale;
extern float font_assets__ko__font_menu_small_extra_scale;
extern float font_assets__zhs__font_menu_extra_scale;
extern float font_assets__zhs__font_menu_small_extra_scale;

// --- engine
extern bool engine__render_util__explicit_buffer_orphan;
extern bool engine__sprite_manager__enable_culling;
extern int32_t engine__vector_renderer__circle_segment_rough_cnt;
extern int32_t engine__vector_renderer__circle_segment_smooth_cnt;

// --- renderer
extern bool renderer__disable_cutaway_ground;
extern bool renderer__disable_cutaway_water;
extern bool renderer__disable_flares;
extern bool renderer__disable_hud;
extern bool renderer__disable_mega_sprites;
extern bool renderer__disable_speech_balloons;
extern bool renderer__disable_water;

// --- background_renderer
extern int32_t background_renderer__draw_only_specified_triangle;
extern float background_renderer__dropdown_cutaway_adjust;
extern bool background_renderer__force_regeneration;
extern float background_renderer__top_side_down_adjust;

// --- culling
extern float culling__extra__bottom_adjust;
extern float culling__extra__top_adjust;

// --- debug_renderer
extern glm::vec2 debug_renderer__rt_offset;
extern float debug_renderer__rt_scale;

// --- grass_generator
extern bool grass_generator__debug__force_full_regeneration;
extern bool grass_generator__debug__height_data_sampling__show;
extern glm::ivec2 grass_generator__debug__height_data_sampling__tile;
extern bool grass_generator__debug__meta_tile_sampling__show;
extern glm::ivec2 grass_generator__debug__meta_tile_sampling__tile;
extern bool grass_generator__debug__no_grass;
extern bool grass_generator__debug__reverse_triangle_flip;
extern glm::vec2 grass_generator__debug__screen_space_cull_rectangle_shrink;
extern bool grass_generator__debug__vis_grass_points;

// --- ground_splats
extern bool ground_splats__debug__disable;  // nothing reads it

// --- level_renderer
extern bool level_renderer__debug__force_refresh_diffuse_rt;
extern bool level_renderer__debug__render_ambient_shadows;
extern bool level_renderer__debug__render_diffuse_rt;
extern bool level_renderer__debug__render_lightmap_rt;
extern bool level_renderer__debug__render_water_depth_rt;
extern bool level_renderer__render_to_screen;

// --- lighting
extern float lighting__ambient_shadow__input_pixels_per_tile;
extern bool lighting__debug__debug_render_shadow_map;
extern bool lighting__debug__enable_occluder_visualization;
extern bool lighting__debug__include_debug_shadow_geometry;
extern bool lighting__debug__light_debug_vis__enable;
extern int32_t lighting__debug__light_debug_vis__light_index;
extern bool lighting__debug__print_info;
extern bool lighting__enable_overflowing_occluder_sorting;
extern float lighting__flare_push_towards_camera_offset;
extern float lighting__point_light__max_radius;
extern float lighting__point_light_z_pow_kludge;
extern float lighting__sprite_lighting__self_shadow_factor;

// --- sprite_vertex_generator
extern bool sprite_vertex_generator__debug__disable;
extern bool sprite_vertex_generator__debug__vis_coordinate_test;  // nothing reads it

// --- trail
extern int32_t trail__tiny__fade_points;

// --- visibility
extern bool visibility__debug__disable_visibility_task_is_in_view;
extern float visibility__debug__shrink_culling_by;

// --- tools
extern glm::vec4 tools__colors__button_active_color;
extern glm::vec4 tools__colors__button_color;
extern glm::vec4 tools__colors__button_hovered_color;
extern glm::vec4 tools__container_color;
extern glm::vec4 tools__folder_color;
extern glm::ivec2 tools__layout__frame_padding;  // range (0, 0) to (10, 10)
extern glm::ivec2 tools__layout__item_inner_spacing;  // range (0, 0) to (10, 10)
extern glm::ivec2 tools__layout__item_spacing;  // range (0, 0) to (10, 10)
extern glm::ivec2 tools__layout__window_padding;  // range (0, 0) to (10, 10)
extern glm::vec4 tools__level_editor__error;
extern int32_t tools__level_editor__group_spacing;
extern glm::vec4 tools__level_editor__group_topic_color;
extern glm::vec4 tools__level_editor__header_color;
extern glm::vec4 tools__level_editor__less_emphasis;
extern glm::vec4 tools__level_editor__less_emphasis_colored;
extern glm::vec4 tools__level_editor__level_info;
extern glm::vec4 tools__loot_summary__highlight_a;
extern glm::vec4 tools__modified_color;
extern bool tools__show_imgui_example;
extern glm::vec4 tools__stats__non_default_color;
extern glm::vec4 tools__stats__ok_color;
extern float tools__tweak__button_space;
extern glm::vec4 tools__type_color;

// --- debug
extern float debug__audio__panning;  // range -1.0 to 1.0; nothing reads it
extern bool debug__audio__play_mono;  // nothing reads it
extern bool debug__audio__play_stereo_both;  // nothing reads it
extern bool debug__audio__play_stereo_left;  // nothing reads it
extern bool debug__audio__play_stereo_right;  // nothing reads it
extern bool debug__force_graphics_flush_before_render;
extern float debug__force_sound_volume;  // nothing reads it
extern int32_t debug__jump_to_this_level_idx;  // set by the level tools; a level start that uses it sets it back to -1
extern int32_t debug__jump_to_this_level_seq;  // set by the level tools; a level start that uses it sets it back to -1
extern int32_t debug__last_level_idx;  // written by the simulation with the level it starts
extern int32_t debug__last_level_seq;  // written by the simulation with the level sequence it starts
extern bool debug__restart_level;  // one-shot: the reader switches it back off
extern bool debug__touch_controls_enabled;
extern float debug__trimmed_sprite_test__rotate_per_frame;
extern bool debug__trimmed_sprite_test__show;
extern bool debug__visualize_raycast;  // nothing reads it
