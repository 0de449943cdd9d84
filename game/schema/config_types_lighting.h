/*
 * Declares the plain value structs behind a level's look, whose in-class initializers give each
 * field its starting value, and the Register_Config_Type specializations that describe them to the
 * type registry. The structs hold no behaviour. The row tables in config_types_lighting.cpp give
 * each field its registered name, default callback, range and colour flag.
 */
#pragma once
// The look of a level: ambient and directional light and its pulses, object
// shadows, the background, grass, water and wind.
#include "engine/reflection/engine_data_types.h"
#include "game/assets/sprite_tables.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cstdint>

// Only forward-declared, because the declarations below use the registry type just by reference.
struct Type_Registry;

// The primary template has no body here. Types are registered through explicit specializations
// such as the seven at the end of this header.
template <typename T>
void Register_Config_Type(Type_Registry& registry);

struct Ambient_Lighting_Config {
    float ambient_shadow_strength = 0.3f;
    glm::vec3 ambient_color = {0.5f, 0.5f, 0.5f};
    glm::vec3 directional_color = {1.0f, 1.0f, 1.0f};
    // Same default as specular_light_dir in Water_Rendering_Config, but the two are separate
    // fields, so changing one does not move the other.
    glm::vec3 directional_dir = {3.0f, 0.5f, -1.7f};
    glm::vec3 highlighted_sprite_light_add = {0.0f, 0.0f, 0.0f};
};

struct Ambient_Lighting_Effect_Config {
    // Six values per channel, with the same default for all three channels. The row table
    // registers each channel as a nested Envelope_Simple record.
    Envelope_Simple ambient_color_delta_r = {0.0f, 1.0f, 0.0f, 0.1f, 0.0f, 0.0f};
    Envelope_Simple ambient_color_delta_g = {0.0f, 1.0f, 0.0f, 0.1f, 0.0f, 0.0f};
    Envelope_Simple ambient_color_delta_b = {0.0f, 1.0f, 0.0f, 0.1f, 0.0f, 0.0f};
    float time = 0.5f;
};

struct Ambient_Shadow_Config {
    // Its row gives it an int32_t default callback, so the registry treats this enum value as a
    // 32-bit integer.
    Sprite_Assets::Sprite_Id shadow_sprite_id = Sprite_Assets::id_shadow_proto;
    float draw_scale = 1.0f;
};

struct Background_Rendering_Config {
    float star_blink_speed = 4.0f;
    float star_brightness_factor = 1.4f;
    float border_cutaway_drop_adjust = 3.3f;
    float border_falloff_rate = 0.35f;
    float border_cutaway_extra_smoothing_distance = 10.0f;
    float border_cutaway_extra_brightness = 0.3f;
    float border_plasma_input_strength = 0.2f;
    float border_plasma_input_pow = 3.0f;
    glm::vec3 border_color_factors = {0.04f, 0.16f, 0.11f};
    glm::vec3 gradient_color_a = {0.7f, 0.2f, 0.3f};
    glm::vec3 gradient_color_b = {0.0f, 0.2f, 0.3f};
    float gradient_plasma_strength = 0.3f;
    float gradient_interpolation_displace_strength = 1.25f;
    float plasma_animation_speed = 1.5f;
};

struct Grass_Generator_Config {
    float depth_spacing = 0.23f;
    float border_nogenerate_margin = 0.6f;
    float noise_texture_scale = 0.08f;
    glm::vec2 noise_texture_brightness_range = {0.6f, 1.4f};
};

struct Water_Rendering_Config {
    glm::vec3 specular_light_dir = {3.0f, 0.5f, -1.7f};
    float specular_eye_distance = 7.0f;
    float foam_scale = 0.15f;
    float normal_scale_1 = 0.2f;
    float normal_scale_2 = 0.33f;
    float depth_gradient_scaler = 1.0f;
    float fake_refraction_distance = 0.023f;
    float fake_refraction_ripple = 0.1f;
    float specular_pow = 1000.0f;
    float specular_factor = 0.3f;
    float max_foam_depth = 0.25f;
    float foam_strength = 2.0f;
    float shore_fade_depth = 0.1f;
    float water_gradient_brightness = 0.5f;
    float water_bottom_brightness = 0.4f;
    float cutaway_brightness_factor = 0.5f;
    float cutaway_blur_step_pixels = 10.0f;
    float cutaway_final_alpha = 0.95f;
    // Its row holds it to 0 .. 7.
    int32_t water_depth_gradient_texture_row = 0;
    glm::vec4 foam_speeds = {0.04f, 0.04f, -0.04f, -0.04f};
    glm::vec4 normal_speeds = {0.05f, 0.02f, -0.05f, -0.02f};
    float cutaway_anim_speed = 0.2f;
    float cutaway_anim_range = 0.06f;
};

struct Wind_Config {
    glm::vec3 grass_wind_speed = {0.2f, 1.4f, 0.3f};
    glm::vec3 grass_wind_phase_scale = {120.53f, 213.43f, 1135.43f};
    glm::vec3 grass_wind_vtx_scale = {0.03f, 0.015f, 0.01f};
};

template <>
void Register_Config_Type<Ambient_Lighting_Config>(Type_Registry& registry);
template <>
void Register_Config_Type<Ambient_Lighting_Effect_Config>(Type_Registry& registry);
template <>
void Register_Config_Type<Ambient_Shadow_Config>(Type_Registry& registry);
template <>
void Register_Config_Type<Background_Rendering_Config>(Type_Registry& registry);
template <>
void Register_Config_Type<Grass_Generator_Config>(Type_Registry& registry);
template <>
void Register_Config_Type<Water_Rendering_Config>(Type_Registry& registry);
template <>
void Register_Config_Type<Wind_Config>(Type_Registry& registry);
