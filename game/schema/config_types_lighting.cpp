/*
 * Describes the fields of seven level-look config types to the type registry, with one static row
 * table per type, and registers each table under the type's name. Each row names a field, finds it
 * by offsetof, gives its type as a string and a default callback, and may add a numeric range and
 * flags. Colour fields carry FIELD_FLAG_COLOR and skip the range with {}. Every field declared in
 * config_types_lighting.h has exactly one row in its type's table. The tables sit in an anonymous
 * namespace, so only the Register_Config_Type specializations at the end reach them, and each
 * specialization passes one table to Register_Config_Row_Type and does nothing else.
 */
#include "game/schema/config_types_lighting.h"

#include "game/schema/config_types_field_rows.h"

namespace {

const Config_Row AMBIENT_LIGHTING_CONFIG_ROWS[] = {
    {"ambient_shadow_strength", offsetof(Ambient_Lighting_Config, ambient_shadow_strength), "float", Row_Default<float>,
     nullptr, Row_Range_Float(0.0f, 0.8f)},
    {"ambient_color",
     offsetof(Ambient_Lighting_Config, ambient_color),
     "glm::vec3",
     Row_Default<glm::vec3>,
     nullptr,
     {},
     FIELD_FLAG_COLOR},
    {"directional_color",
     offsetof(Ambient_Lighting_Config, directional_color),
     "glm::vec3",
     Row_Default<glm::vec3>,
     nullptr,
     {},
     FIELD_FLAG_COLOR},
    {"directional_dir", offsetof(Ambient_Lighting_Config, directional_dir), "glm::vec3", Row_Default<glm::vec3>,
     nullptr, Row_Range_Vec3(-5.0f, -5.0f, -5.0f, 5.0f, 5.0f, 5.0f)},
    {"highlighted_sprite_light_add",
     offsetof(Ambient_Lighting_Config, highlighted_sprite_light_add),
     "glm::vec3",
     Row_Default<glm::vec3>,
     nullptr,
     {},
     FIELD_FLAG_COLOR},
};

// The three channel deltas are nested Envelope_Simple records, so their rows use
// Row_Record_Default instead of Row_Default and give the record type as their type string. None of
// the four rows sets a range, so time is not bounded here.
const Config_Row AMBIENT_LIGHTING_EFFECT_CONFIG_ROWS[] = {
    {"ambient_color_delta_r", offsetof(Ambient_Lighting_Effect_Config, ambient_color_delta_r), "Envelope_Simple",
     Row_Record_Default<Envelope_Simple>},
    {"ambient_color_delta_g", offsetof(Ambient_Lighting_Effect_Config, ambient_color_delta_g), "Envelope_Simple",
     Row_Record_Default<Envelope_Simple>},
    {"ambient_color_delta_b", offsetof(Ambient_Lighting_Effect_Config, ambient_color_delta_b), "Envelope_Simple",
     Row_Record_Default<Envelope_Simple>},
    {"time", offsetof(Ambient_Lighting_Effect_Config, time), "float", Row_Default<float>},
};

// shadow_sprite_id gives the sprite id enum as its type string but takes its default through
// Row_Default<int32_t>, so it is handled as a 32-bit integer. draw_scale is held to 0.1 .. 4.0,
// which puts zero and negative scales outside the range.
const Config_Row AMBIENT_SHADOW_CONFIG_ROWS[] = {
    {"shadow_sprite_id", offsetof(Ambient_Shadow_Config, shadow_sprite_id), "Sprite_Assets::Sprite_Id",
     Row_Default<int32_t>},
    {"draw_scale", offsetof(Ambient_Shadow_Config, draw_scale), "float", Row_Default<float>, nullptr,
     Row_Range_Float(0.1f, 4.0f)},
};

// Every scalar here has a lower bound of 0.0. Only border_color_factors may go negative, down to
// -1.0 per channel and up to 2.0, and its default {0.04, 0.16, 0.11} lies inside that box. The two
// gradient colours are flagged as colours and have no range.
const Config_Row BACKGROUND_RENDERING_CONFIG_ROWS[] = {
    {"star_blink_speed", offsetof(Background_Rendering_Config, star_blink_speed), "float", Row_Default<float>, nullptr,
     Row_Range_Float(0.0f, 20.0f)},
    {"star_brightness_factor", offsetof(Background_Rendering_Config, star_brightness_factor), "float",
     Row_Default<float>, nullptr, Row_Range_Float(0.0f, 5.0f)},
    {"border_cutaway_drop_adjust", offsetof(Background_Rendering_Config, border_cutaway_drop_adjust), "float",
     Row_Default<float>, nullptr, Row_Range_Float(0.0f, 20.0f)},
    {"border_falloff_rate", offsetof(Background_Rendering_Config, border_falloff_rate), "float", Row_Default<float>,
     nullptr, Row_Range_Float(0.0f, 2.0f)},
    {"border_cutaway_extra_smoothing_distance",
     offsetof(Background_Rendering_Config, border_cutaway_extra_smoothing_distance), "float", Row_Default<float>,
     nullptr, Row_Range_Float(0.0f, 50.0f)},
    {"border_cutaway_extra_brightness", offsetof(Background_Rendering_Config, border_cutaway_extra_brightness), "float",
     Row_Default<float>, nullptr, Row_Range_Float(0.0f, 5.0f)},
    {"border_plasma_input_strength", offsetof(Background_Rendering_Config, border_plasma_input_strength), "float",
     Row_Default<float>, nullptr, Row_Range_Float(0.0f, 5.0f)},
    {"border_plasma_input_pow", offsetof(Background_Rendering_Config, border_plasma_input_pow), "float",
     Row_Default<float>, nullptr, Row_Range_Float(0.0f, 20.0f)},
    {"border_color_factors", offsetof(Background_Rendering_Config, border_color_factors), "glm::vec3",
     Row_Default<glm::vec3>, nullptr, Row_Range_Vec3(-1.0f, -1.0f, -1.0f, 2.0f, 2.0f, 2.0f)},
    {"gradient_color_a",
     offsetof(Background_Rendering_Config, gradient_color_a),
     "glm::vec3",
     Row_Default<glm::vec3>,
     nullptr,
     {},
     FIELD_FLAG_COLOR},
    {"gradient_color_b",
     offsetof(Background_Rendering_Config, gradient_color_b),
     "glm::vec3",
     Row_Default<glm::vec3>,
     nullptr,
     {},
     FIELD_FLAG_COLOR},
    {"gradient_plasma_strength", offsetof(Background_Rendering_Config, gradient_plasma_strength), "float",
     Row_Default<float>, nullptr, Row_Range_Float(0.0f, 5.0f)},
    {"gradient_interpolation_displace_strength",
     offsetof(Background_Rendering_Config, gradient_interpolation_displace_strength), "float", Row_Default<float>,
     nullptr, Row_Range_Float(0.0f, 5.0f)},
    {"plasma_animation_speed", offsetof(Background_Rendering_Config, plasma_animation_speed), "float",
     Row_Default<float>, nullptr, Row_Range_Float(0.0f, 5.0f)},
};

// Three of these floats start at 0.01 rather than 0.0, so spacing, margin and noise scale cannot
// be set to zero within range. noise_texture_brightness_range is a vec2 whose components are each
// held to 0.0 .. 2.0, around the default {0.6, 1.4}.
const Config_Row GRASS_GENERATOR_CONFIG_ROWS[] = {
    {"depth_spacing", offsetof(Grass_Generator_Config, depth_spacing), "float", Row_Default<float>, nullptr,
     Row_Range_Float(0.01f, 1.0f)},
    {"border_nogenerate_margin", offsetof(Grass_Generator_Config, border_nogenerate_margin), "float",
     Row_Default<float>, nullptr, Row_Range_Float(0.01f, 2.0f)},
    {"noise_texture_scale", offsetof(Grass_Generator_Config, noise_texture_scale), "float", Row_Default<float>, nullptr,
     Row_Range_Float(0.01f, 0.5f)},
    {"noise_texture_brightness_range", offsetof(Grass_Generator_Config, noise_texture_brightness_range), "glm::vec2",
     Row_Default<glm::vec2>, nullptr, Row_Range_Vec2(0.0f, 0.0f, 2.0f, 2.0f)},
};

// Each row finds its field by offsetof, not by its place in the table:
// water_depth_gradient_texture_row is declared before foam_speeds in the struct but is the last
// row here. specular_light_dir has no range. specular_pow spans 1.0 .. 10000.0 around its default
// of 1000.0. The two speed vectors are held to ±0.1 per component.
const Config_Row WATER_RENDERING_CONFIG_ROWS[] = {
    {"specular_light_dir", offsetof(Water_Rendering_Config, specular_light_dir), "glm::vec3", Row_Default<glm::vec3>},
    {"specular_eye_distance", offsetof(Water_Rendering_Config, specular_eye_distance), "float", Row_Default<float>,
     nullptr, Row_Range_Float(0.0f, 50.0f)},
    {"foam_scale", offsetof(Water_Rendering_Config, foam_scale), "float", Row_Default<float>, nullptr,
     Row_Range_Float(0.0f, 1.0f)},
    {"normal_scale_1", offsetof(Water_Rendering_Config, normal_scale_1), "float", Row_Default<float>, nullptr,
     Row_Range_Float(0.0f, 1.0f)},
    {"normal_scale_2", offsetof(Water_Rendering_Config, normal_scale_2), "float", Row_Default<float>, nullptr,
     Row_Range_Float(0.0f, 1.0f)},
    {"depth_gradient_scaler", offsetof(Water_Rendering_Config, depth_gradient_scaler), "float", Row_Default<float>,
     nullptr, Row_Range_Float(0.0f, 5.0f)},
    {"fake_refraction_distance", offsetof(Water_Rendering_Config, fake_refraction_distance), "float",
     Row_Default<float>, nullptr, Row_Range_Float(0.0f, 0.1f)},
    {"fake_refraction_ripple", offsetof(Water_Rendering_Config, fake_refraction_ripple), "float", Row_Default<float>,
     nullptr, Row_Range_Float(0.0f, 0.5f)},
    {"specular_pow", offsetof(Water_Rendering_Config, specular_pow), "float", Row_Default<float>, nullptr,
     Row_Range_Float(1.0f, 10000.0f)},
    {"specular_factor", offsetof(Water_Rendering_Config, specular_factor), "float", Row_Default<float>, nullptr,
     Row_Range_Float(0.0f, 1.0f)},
    {"max_foam_depth", offsetof(Water_Rendering_Config, max_foam_depth), "float", Row_Default<float>, nullptr,
     Row_Range_Float(0.0f, 2.0f)},
    {"foam_strength", offsetof(Water_Rendering_Config, foam_strength), "float", Row_Default<float>, nullptr,
     Row_Range_Float(0.0f, 5.0f)},
    {"shore_fade_depth", offsetof(Water_Rendering_Config, shore_fade_depth), "float", Row_Default<float>, nullptr,
     Row_Range_Float(0.0f, 2.0f)},
    {"water_gradient_brightness", offsetof(Water_Rendering_Config, water_gradient_brightness), "float",
     Row_Default<float>, nullptr, Row_Range_Float(0.0f, 2.0f)},
    {"water_bottom_brightness", offsetof(Water_Rendering_Config, water_bottom_brightness), "float", Row_Default<float>,
     nullptr, Row_Range_Float(0.0f, 2.0f)},
    {"cutaway_brightness_factor", offsetof(Water_Rendering_Config, cutaway_brightness_factor), "float",
     Row_Default<float>, nullptr, Row_Range_Float(0.0f, 2.0f)},
    {"cutaway_blur_step_pixels", offsetof(Water_Rendering_Config, cutaway_blur_step_pixels), "float",
     Row_Default<float>, nullptr, Row_Range_Float(0.0f, 40.0f)},
    {"cutaway_final_alpha", offsetof(Water_Rendering_Config, cutaway_final_alpha), "float", Row_Default<float>, nullptr,
     Row_Range_Float(0.0f, 2.0f)},
    {"foam_speeds", offsetof(Water_Rendering_Config, foam_speeds), "glm::vec4", Row_Default<glm::vec4>, nullptr,
     Row_Range_Vec4(-0.1f, -0.1f, -0.1f, -0.1f, 0.1f, 0.1f, 0.1f, 0.1f)},
    {"normal_speeds", offsetof(Water_Rendering_Config, normal_speeds), "glm::vec4", Row_Default<glm::vec4>, nullptr,
     Row_Range_Vec4(-0.1f, -0.1f, -0.1f, -0.1f, 0.1f, 0.1f, 0.1f, 0.1f)},
    {"cutaway_anim_speed", offsetof(Water_Rendering_Config, cutaway_anim_speed), "float", Row_Default<float>, nullptr,
     Row_Range_Float(0.0f, 1.0f)},
    {"cutaway_anim_range", offsetof(Water_Rendering_Config, cutaway_anim_range), "float", Row_Default<float>, nullptr,
     Row_Range_Float(0.0f, 0.5f)},
    {"water_depth_gradient_texture_row", offsetof(Water_Rendering_Config, water_depth_gradient_texture_row), "int",
     Row_Default<int32_t>, nullptr, Row_Range_Int(0, 7)},
};

// grass_wind_phase_scale has no range, and its defaults of about 120 to 1135 lie far outside the
// ±5 bounds used for grass_wind_speed. grass_wind_vtx_scale is held to 0.0 .. 0.1 per component,
// around defaults of 0.03, 0.015 and 0.01.
const Config_Row WIND_CONFIG_ROWS[] = {
    {"grass_wind_speed", offsetof(Wind_Config, grass_wind_speed), "glm::vec3", Row_Default<glm::vec3>, nullptr,
     Row_Range_Vec3(-5.0f, -5.0f, -5.0f, 5.0f, 5.0f, 5.0f)},
    {"grass_wind_phase_scale", offsetof(Wind_Config, grass_wind_phase_scale), "glm::vec3", Row_Default<glm::vec3>},
    {"grass_wind_vtx_scale", offsetof(Wind_Config, grass_wind_vtx_scale), "glm::vec3", Row_Default<glm::vec3>, nullptr,
     Row_Range_Vec3(0.0f, 0.0f, 0.0f, 0.1f, 0.1f, 0.1f)},
};

}  // namespace

// Registers the struct under its own name with its five rows. The descriptor returned by
// Register_Config_Row_Type is dropped, so no destroy hook or other callback is attached, unlike
// the registration of Level_Look_Config.
template <>
void Register_Config_Type<Ambient_Lighting_Config>(Type_Registry& registry) {
    Register_Config_Row_Type<Ambient_Lighting_Config>(registry, "Ambient_Lighting_Config",
                                                      AMBIENT_LIGHTING_CONFIG_ROWS);
}

template <>
void Register_Config_Type<Ambient_Lighting_Effect_Config>(Type_Registry& registry) {
    Register_Config_Row_Type<Ambient_Lighting_Effect_Config>(registry, "Ambient_Lighting_Effect_Config",
                                                             AMBIENT_LIGHTING_EFFECT_CONFIG_ROWS);
}

template <>
void Register_Config_Type<Ambient_Shadow_Config>(Type_Registry& registry) {
    Register_Config_Row_Type<Ambient_Shadow_Config>(registry, "Ambient_Shadow_Config", AMBIENT_SHADOW_CONFIG_ROWS);
}

template <>
void Register_Config_Type<Background_Rendering_Config>(Type_Registry& registry) {
    Register_Config_Row_Type<Background_Rendering_Config>(registry, "Background_Rendering_Config",
                                                          BACKGROUND_RENDERING_CONFIG_ROWS);
}

template <>
void Register_Config_Type<Grass_Generator_Config>(Type_Registry& registry) {
    Register_Config_Row_Type<Grass_Generator_Config>(registry, "Grass_Generator_Config", GRASS_GENERATOR_CONFIG_ROWS);
}

// All 23 fields of Water_Rendering_Config have a row, so any new field also needs a row in
// WATER_RENDERING_CONFIG_ROWS before the registry can see it.
template <>
void Register_Config_Type<Water_Rendering_Config>(Type_Registry& registry) {
    Register_Config_Row_Type<Water_Rendering_Config>(registry, "Water_Rendering_Config", WATER_RENDERING_CONFIG_ROWS);
}

template <>
void Register_Config_Type<Wind_Config>(Type_Registry& registry) {
    Register_Config_Row_Type<Wind_Config>(registry, "Wind_Config", WIND_CONFIG_ROWS);
}
