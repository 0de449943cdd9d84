/*
 * Describes the visual effect config structs to a Type_Registry through static Config_Row tables,
 * one per struct. Each row gives the field's schema name, its offsetof byte offset, a type-name
 * string, a default function, and then an optional adaptor, range and flags. Each
 * Register_Config_Type specialization hands its table and struct name to Register_Config_Row_Type
 * and ignores the returned descriptor, so none of these types gets a destroy hook. Nested records
 * are named by type string: Envelope_Simple in many tables, and
 * Swipe_Animation_Config::Edge_Params in the swipe table, whose own table comes first in this
 * file.
 */
#include "game/schema/config_types_effects.h"

#include "game/schema/config_types_field_rows.h"

namespace {

// Rows for the struct nested in Swipe_Animation_Config; all five are glm::vec2 with a range. Each
// Row_Range_Vec2 repeats one lower and one upper bound for both components: distances run -1 to 5
// and heights -2 to 5. angle_offset runs ±6.2831855, which is 2*pi, so an offset can turn a full
// circle either way.
const Config_Row SWIPE_ANIMATION_CONFIG_EDGE_PARAMS_ROWS[] = {
    {"distance_inner", offsetof(Swipe_Animation_Config::Edge_Params, distance_inner), "glm::vec2",
     Row_Default<glm::vec2>, nullptr, Row_Range_Vec2(-1.0f, -1.0f, 5.0f, 5.0f)},
    {"distance_outer", offsetof(Swipe_Animation_Config::Edge_Params, distance_outer), "glm::vec2",
     Row_Default<glm::vec2>, nullptr, Row_Range_Vec2(-1.0f, -1.0f, 5.0f, 5.0f)},
    {"height_inner", offsetof(Swipe_Animation_Config::Edge_Params, height_inner), "glm::vec2", Row_Default<glm::vec2>,
     nullptr, Row_Range_Vec2(-2.0f, -2.0f, 5.0f, 5.0f)},
    {"height_outer", offsetof(Swipe_Animation_Config::Edge_Params, height_outer), "glm::vec2", Row_Default<glm::vec2>,
     nullptr, Row_Range_Vec2(-2.0f, -2.0f, 5.0f, 5.0f)},
    {"angle_offset", offsetof(Swipe_Animation_Config::Edge_Params, angle_offset), "glm::vec2", Row_Default<glm::vec2>,
     nullptr, Row_Range_Vec2(-6.2831855f, -6.2831855f, 6.2831855f, 6.2831855f)},
};

// Enum and id fields such as render_type, spawn_method and sprite_id use the int32_t default, with
// the enum or id name as the type string. count_per_frame is the only glm::ivec2 row, bounded 0 to
// 20 per component. lifetime and particle_lifetime both range 0 to 10, and the cone angle 0 to pi.
// particle_color shows the seven-slot form: a nullptr adaptor, then {} for the empty range, then
// FIELD_FLAG_COLOR, since the flag is only reached by filling the slots before it. The two
// envelopes use Row_Record_Default<Envelope_Simple> rather than Row_Default.
const Config_Row PARTICLE_EMISSION_CONFIG_ROWS[] = {
    {"sprite_id", offsetof(Particle_Emission_Config, sprite_id), "Sprite_Assets::Sprite_Id", Row_Default<int32_t>},
    {"sprite_anim", offsetof(Particle_Emission_Config, sprite_anim), "Sprite_Assets::Sprite_List_Id",
     Row_Default<int32_t>},
    {"select_randomized_frame_from_anim", offsetof(Particle_Emission_Config, select_randomized_frame_from_anim), "bool",
     Row_Default<bool>},
    {"loop_anim", offsetof(Particle_Emission_Config, loop_anim), "bool", Row_Default<bool>},
    {"render_type", offsetof(Particle_Emission_Config, render_type), "Particle_Render_Type", Row_Default<int32_t>},
    {"lifetime", offsetof(Particle_Emission_Config, lifetime), "float", Row_Default<float>, nullptr,
     Row_Range_Float(0.0f, 10.0f)},
    {"external_lifetime_control", offsetof(Particle_Emission_Config, external_lifetime_control), "bool",
     Row_Default<bool>},
    {"spawn_method", offsetof(Particle_Emission_Config, spawn_method), "Particle_Spawn_Method", Row_Default<int32_t>},
    {"count_per_frame", offsetof(Particle_Emission_Config, count_per_frame), "glm::ivec2", Row_Default<glm::ivec2>,
     nullptr, Row_Range_IVec2(0, 0, 20, 20)},
    {"count_per_second", offsetof(Particle_Emission_Config, count_per_second), "float", Row_Default<float>},
    {"emit_offset_range", offsetof(Particle_Emission_Config, emit_offset_range), "glm::vec2", Row_Default<glm::vec2>,
     nullptr, Row_Range_Vec2(0.0f, 0.0f, 1.0f, 1.0f)},
    {"emit_speed_range", offsetof(Particle_Emission_Config, emit_speed_range), "glm::vec2", Row_Default<glm::vec2>,
     nullptr, Row_Range_Vec2(0.0f, 0.0f, 20.0f, 20.0f)},
    {"emit_rot_speed_range", offsetof(Particle_Emission_Config, emit_rot_speed_range), "glm::vec2",
     Row_Default<glm::vec2>, nullptr, Row_Range_Vec2(0.0f, 0.0f, 20.0f, 20.0f)},
    {"emit_pos_z_offset", offsetof(Particle_Emission_Config, emit_pos_z_offset), "float", Row_Default<float>},
    {"emit_pos_xy_offset", offsetof(Particle_Emission_Config, emit_pos_xy_offset), "glm::vec2", Row_Default<glm::vec2>},
    {"emit_randomize_initial_rot", offsetof(Particle_Emission_Config, emit_randomize_initial_rot), "bool",
     Row_Default<bool>},
    {"emit_dir_towards_camera_only", offsetof(Particle_Emission_Config, emit_dir_towards_camera_only), "bool",
     Row_Default<bool>},
    {"particle_lifetime", offsetof(Particle_Emission_Config, particle_lifetime), "float", Row_Default<float>, nullptr,
     Row_Range_Float(0.0f, 10.0f)},
    {"particle_color",
     offsetof(Particle_Emission_Config, particle_color),
     "glm::vec4",
     Row_Default<glm::vec4>,
     nullptr,
     {},
     FIELD_FLAG_COLOR},
    {"particle_color_multiplier", offsetof(Particle_Emission_Config, particle_color_multiplier), "float",
     Row_Default<float>},
    {"particle_ground_color_strength", offsetof(Particle_Emission_Config, particle_ground_color_strength), "float",
     Row_Default<float>, nullptr, Row_Range_Float(0.0f, 1.0f)},
    {"particle_scale_envelope", offsetof(Particle_Emission_Config, particle_scale_envelope), "Envelope_Simple",
     Row_Record_Default<Envelope_Simple>},
    {"particle_alpha_envelope", offsetof(Particle_Emission_Config, particle_alpha_envelope), "Envelope_Simple",
     Row_Record_Default<Envelope_Simple>},
    {"particle_direction_cone_angle", offsetof(Particle_Emission_Config, particle_direction_cone_angle), "float",
     Row_Default<float>, nullptr, Row_Range_Float(0.0f, 3.1415927f)},
    {"physical", offsetof(Particle_Emission_Config, physical), "bool", Row_Default<bool>},
    {"physics_force", offsetof(Particle_Emission_Config, physics_force), "glm::vec3", Row_Default<glm::vec3>},
    {"physics_collision_z_offset", offsetof(Particle_Emission_Config, physics_collision_z_offset), "float",
     Row_Default<float>, nullptr, Row_Range_Float(0.0f, 0.5f)},
    {"physics_bounce_from_ground", offsetof(Particle_Emission_Config, physics_bounce_from_ground), "bool",
     Row_Default<bool>},
    {"directed", offsetof(Particle_Emission_Config, directed), "bool", Row_Default<bool>},
};

// particle_emission is typed Particle_Emission_Config_Id and stored with the int32_t default. The
// ranges keep particle_emitter_count at 1 to 64, lifetime at 0.01 to 2 so it is never zero, and
// emission_interval at 0 to 0.3. radius_envelope is an Envelope_Simple record.
const Config_Row PARTICLE_SHOCKWAVE_CONFIG_ROWS[] = {
    {"particle_emission", offsetof(Particle_Shockwave_Config, particle_emission), "Particle_Emission_Config_Id",
     Row_Default<int32_t>},
    {"particle_emitter_count", offsetof(Particle_Shockwave_Config, particle_emitter_count), "int", Row_Default<int32_t>,
     nullptr, Row_Range_Int(1, 64)},
    {"lifetime", offsetof(Particle_Shockwave_Config, lifetime), "float", Row_Default<float>, nullptr,
     Row_Range_Float(0.01f, 2.0f)},
    {"emission_interval", offsetof(Particle_Shockwave_Config, emission_interval), "float", Row_Default<float>, nullptr,
     Row_Range_Float(0.0f, 0.3f)},
    {"radius_envelope", offsetof(Particle_Shockwave_Config, radius_envelope), "Envelope_Simple",
     Row_Record_Default<Envelope_Simple>},
};

// Five of the twelve fields are Envelope_Simple records: width, alpha, angle_spacing, pos_spacing
// and height. column_count ranges 1 to 32, and both fade rows range 0 to 1. color is a glm::vec3
// flagged FIELD_FLAG_COLOR through the {} range placeholder. time and never_die carry no range.
const Config_Row LIGHT_COLUMN_CONFIG_ROWS[] = {
    {"sprite_id", offsetof(Light_Column_Config, sprite_id), "Sprite_Assets::Sprite_Id", Row_Default<int32_t>},
    {"width", offsetof(Light_Column_Config, width), "Envelope_Simple", Row_Record_Default<Envelope_Simple>},
    {"alpha", offsetof(Light_Column_Config, alpha), "Envelope_Simple", Row_Record_Default<Envelope_Simple>},
    {"angle_spacing", offsetof(Light_Column_Config, angle_spacing), "Envelope_Simple",
     Row_Record_Default<Envelope_Simple>},
    {"pos_spacing", offsetof(Light_Column_Config, pos_spacing), "Envelope_Simple", Row_Record_Default<Envelope_Simple>},
    {"height", offsetof(Light_Column_Config, height), "Envelope_Simple", Row_Record_Default<Envelope_Simple>},
    {"column_count", offsetof(Light_Column_Config, column_count), "int", Row_Default<int32_t>, nullptr,
     Row_Range_Int(1, 32)},
    {"time", offsetof(Light_Column_Config, time), "float", Row_Default<float>},
    {"never_die", offsetof(Light_Column_Config, never_die), "bool", Row_Default<bool>},
    {"color", offsetof(Light_Column_Config, color), "glm::vec3", Row_Default<glm::vec3>, nullptr, {}, FIELD_FLAG_COLOR},
    {"fade_x_top", offsetof(Light_Column_Config, fade_x_top), "float", Row_Default<float>, nullptr,
     Row_Range_Float(0.0f, 1.0f)},
    {"fade_x_bottom", offsetof(Light_Column_Config, fade_x_bottom), "float", Row_Default<float>, nullptr,
     Row_Range_Float(0.0f, 1.0f)},
};

// color is a three-component glm::vec3 flagged as a color, and spawn_z_offset is the only ranged
// row, 0 to 4. Three fields are Envelope_Simple records: radius, brightness and flare scale. The
// two sprite ids, for the light and the flare, use the int32_t default.
const Config_Row LIGHT_EFFECT_CONFIG_ROWS[] = {
    {"light_sprite_id", offsetof(Light_Effect_Config, light_sprite_id), "Sprite_Assets::Sprite_Id",
     Row_Default<int32_t>},
    {"color", offsetof(Light_Effect_Config, color), "glm::vec3", Row_Default<glm::vec3>, nullptr, {}, FIELD_FLAG_COLOR},
    {"lifetime", offsetof(Light_Effect_Config, lifetime), "float", Row_Default<float>},
    {"radius_envelope", offsetof(Light_Effect_Config, radius_envelope), "Envelope_Simple",
     Row_Record_Default<Envelope_Simple>},
    {"brightness_envelope", offsetof(Light_Effect_Config, brightness_envelope), "Envelope_Simple",
     Row_Record_Default<Envelope_Simple>},
    {"rotation_speed", offsetof(Light_Effect_Config, rotation_speed), "float", Row_Default<float>},
    {"spawn_z_offset", offsetof(Light_Effect_Config, spawn_z_offset), "float", Row_Default<float>, nullptr,
     Row_Range_Float(0.0f, 4.0f)},
    {"cast_shadows", offsetof(Light_Effect_Config, cast_shadows), "bool", Row_Default<bool>},
    {"illuminate_sprites", offsetof(Light_Effect_Config, illuminate_sprites), "bool", Row_Default<bool>},
    {"flare_sprite_id", offsetof(Light_Effect_Config, flare_sprite_id), "Sprite_Assets::Sprite_Id",
     Row_Default<int32_t>},
    {"flare_scale_envelope", offsetof(Light_Effect_Config, flare_scale_envelope), "Envelope_Simple",
     Row_Record_Default<Envelope_Simple>},
};

// Only phase_full carries a range, 0 to 1. color is a glm::vec4 with the color flag.
// branching_count_range is the one glm::ivec2 row, while the other range rows are float glm::vec2.
const Config_Row LIGHTNING_CONFIG_ROWS[] = {
    {"animation_sprite_id", offsetof(Lightning_Config, animation_sprite_id), "Sprite_Assets::Sprite_Id",
     Row_Default<int32_t>},
    {"color", offsetof(Lightning_Config, color), "glm::vec4", Row_Default<glm::vec4>, nullptr, {}, FIELD_FLAG_COLOR},
    {"trunk_width", offsetof(Lightning_Config, trunk_width), "float", Row_Default<float>},
    {"fade_in_max_alpha", offsetof(Lightning_Config, fade_in_max_alpha), "float", Row_Default<float>},
    {"offset_per_unit_range", offsetof(Lightning_Config, offset_per_unit_range), "glm::vec2", Row_Default<glm::vec2>},
    {"point_interval_length_limit", offsetof(Lightning_Config, point_interval_length_limit), "float",
     Row_Default<float>},
    {"branching_count_range", offsetof(Lightning_Config, branching_count_range), "glm::ivec2", Row_Default<glm::ivec2>},
    {"branch_distance_range", offsetof(Lightning_Config, branch_distance_range), "glm::vec2", Row_Default<glm::vec2>},
    {"phase_full", offsetof(Lightning_Config, phase_full), "float", Row_Default<float>, nullptr,
     Row_Range_Float(0.0f, 1.0f)},
    {"anim_dist_range", offsetof(Lightning_Config, anim_dist_range), "glm::vec2", Row_Default<glm::vec2>},
};

// Links to other configs by id: lightning_config is typed Lightning_Config_Id, the two hit_pfx
// rows Particle_Emission_Config_Id and the two hit_light rows Light_Effect_Config_Id, all stored
// with the int32_t default. spawn_count ranges 1 to 10, so it cannot reach zero, while
// reseed_count ranges 0 to 20 and may be zero. The offsets are three glm::vec3 points, start,
// middle and end, each paired with a float random range row.
const Config_Row LIGHTNING_EFFECT_CONFIG_ROWS[] = {
    {"lightning_config", offsetof(Lightning_Effect_Config, lightning_config), "Lightning_Config_Id",
     Row_Default<int32_t>},
    {"spawn_count", offsetof(Lightning_Effect_Config, spawn_count), "int", Row_Default<int32_t>, nullptr,
     Row_Range_Int(1, 10)},
    {"lifetime_range", offsetof(Lightning_Effect_Config, lifetime_range), "glm::vec2", Row_Default<glm::vec2>},
    {"reseed_count", offsetof(Lightning_Effect_Config, reseed_count), "int", Row_Default<int32_t>, nullptr,
     Row_Range_Int(0, 20)},
    {"offset_start", offsetof(Lightning_Effect_Config, offset_start), "glm::vec3", Row_Default<glm::vec3>},
    {"offset_middle", offsetof(Lightning_Effect_Config, offset_middle), "glm::vec3", Row_Default<glm::vec3>},
    {"offset_end", offsetof(Lightning_Effect_Config, offset_end), "glm::vec3", Row_Default<glm::vec3>},
    {"random_offset_range_start", offsetof(Lightning_Effect_Config, random_offset_range_start), "float",
     Row_Default<float>},
    {"random_offset_range_middle", offsetof(Lightning_Effect_Config, random_offset_range_middle), "float",
     Row_Default<float>},
    {"random_offset_range_end", offsetof(Lightning_Effect_Config, random_offset_range_end), "float",
     Row_Default<float>},
    {"spawn_start_fx_immediately", offsetof(Lightning_Effect_Config, spawn_start_fx_immediately), "bool",
     Row_Default<bool>},
    {"hit_pfx_start", offsetof(Lightning_Effect_Config, hit_pfx_start), "Particle_Emission_Config_Id",
     Row_Default<int32_t>},
    {"hit_pfx_end", offsetof(Lightning_Effect_Config, hit_pfx_end), "Particle_Emission_Config_Id",
     Row_Default<int32_t>},
    {"hit_light_start", offsetof(Lightning_Effect_Config, hit_light_start), "Light_Effect_Config_Id",
     Row_Default<int32_t>},
    {"hit_light_end", offsetof(Lightning_Effect_Config, hit_light_end), "Light_Effect_Config_Id", Row_Default<int32_t>},
};

// death_fade_time and thickness range 0 to 3, and end_thickness_factor 0 to 1. fade_distance
// starts at 0.01, so it stays above zero.
const Config_Row RIBBON_CONFIG_ROWS[] = {
    {"sprite_id", offsetof(Ribbon_Config, sprite_id), "Sprite_Assets::Sprite_Id", Row_Default<int32_t>},
    {"color", offsetof(Ribbon_Config, color), "glm::vec4", Row_Default<glm::vec4>},
    {"death_fade_time", offsetof(Ribbon_Config, death_fade_time), "float", Row_Default<float>, nullptr,
     Row_Range_Float(0.0f, 3.0f)},
    {"thickness", offsetof(Ribbon_Config, thickness), "float", Row_Default<float>, nullptr,
     Row_Range_Float(0.0f, 3.0f)},
    {"end_thickness_factor", offsetof(Ribbon_Config, end_thickness_factor), "float", Row_Default<float>, nullptr,
     Row_Range_Float(0.0f, 1.0f)},
    {"fade_distance", offsetof(Ribbon_Config, fade_distance), "float", Row_Default<float>, nullptr,
     Row_Range_Float(0.01f, 3.0f)},
};

// Both colors are glm::vec4 rows with FIELD_FLAG_COLOR set through the {} placeholder.
// point_lifetime and width carry no range.
const Config_Row TINY_TRAIL_CONFIG_ROWS[] = {
    {"color_new",
     offsetof(Tiny_Trail_Config, color_new),
     "glm::vec4",
     Row_Default<glm::vec4>,
     nullptr,
     {},
     FIELD_FLAG_COLOR},
    {"color_old",
     offsetof(Tiny_Trail_Config, color_old),
     "glm::vec4",
     Row_Default<glm::vec4>,
     nullptr,
     {},
     FIELD_FLAG_COLOR},
    {"point_lifetime", offsetof(Tiny_Trail_Config, point_lifetime), "float", Row_Default<float>},
    {"width", offsetof(Tiny_Trail_Config, width), "float", Row_Default<float>},
};

// The three timing rows range 0.01 to 1, so none of the in, hold or out phases can be zero length.
// slice_count starts at 2. There are three glm::vec4 color targets, one per phase, each flagged as
// a color. edge_a and edge_b use Row_Record_Default with the type string
// Swipe_Animation_Config::Edge_Params, the same string passed when that table is registered below.
const Config_Row SWIPE_ANIMATION_CONFIG_ROWS[] = {
    {"sprite_id", offsetof(Swipe_Animation_Config, sprite_id), "Sprite_Assets::Sprite_Id", Row_Default<int32_t>},
    {"sprite_id_list", offsetof(Swipe_Animation_Config, sprite_id_list), "Sprite_Assets::Sprite_List_Id",
     Row_Default<int32_t>},
    {"time_in", offsetof(Swipe_Animation_Config, time_in), "float", Row_Default<float>, nullptr,
     Row_Range_Float(0.01f, 1.0f)},
    {"time_hold", offsetof(Swipe_Animation_Config, time_hold), "float", Row_Default<float>, nullptr,
     Row_Range_Float(0.01f, 1.0f)},
    {"time_out", offsetof(Swipe_Animation_Config, time_out), "float", Row_Default<float>, nullptr,
     Row_Range_Float(0.01f, 1.0f)},
    {"color_in_target",
     offsetof(Swipe_Animation_Config, color_in_target),
     "glm::vec4",
     Row_Default<glm::vec4>,
     nullptr,
     {},
     FIELD_FLAG_COLOR},
    {"color_hold_target",
     offsetof(Swipe_Animation_Config, color_hold_target),
     "glm::vec4",
     Row_Default<glm::vec4>,
     nullptr,
     {},
     FIELD_FLAG_COLOR},
    {"color_out_target",
     offsetof(Swipe_Animation_Config, color_out_target),
     "glm::vec4",
     Row_Default<glm::vec4>,
     nullptr,
     {},
     FIELD_FLAG_COLOR},
    {"slice_count", offsetof(Swipe_Animation_Config, slice_count), "int", Row_Default<int32_t>, nullptr,
     Row_Range_Int(2, 32)},
    {"force_connected_circle", offsetof(Swipe_Animation_Config, force_connected_circle), "bool", Row_Default<bool>},
    {"edge_lerp_full_time", offsetof(Swipe_Animation_Config, edge_lerp_full_time), "bool", Row_Default<bool>},
    {"edge_a", offsetof(Swipe_Animation_Config, edge_a), "Swipe_Animation_Config::Edge_Params",
     Row_Record_Default<Swipe_Animation_Config::Edge_Params>},
    {"edge_b", offsetof(Swipe_Animation_Config, edge_b), "Swipe_Animation_Config::Edge_Params",
     Row_Record_Default<Swipe_Animation_Config::Edge_Params>},
};

// No row in this table has a range. color is a glm::vec4 with the color flag. Spawning is set by
// spawn_count, a first distance, a step distance and a step delay, all unbounded here.
const Config_Row DIRECTION_WARNING_EFFECT_CONFIG_ROWS[] = {
    {"warning_sprite_id", offsetof(Direction_Warning_Effect_Config, warning_sprite_id), "Sprite_Assets::Sprite_Id",
     Row_Default<int32_t>},
    {"color",
     offsetof(Direction_Warning_Effect_Config, color),
     "glm::vec4",
     Row_Default<glm::vec4>,
     nullptr,
     {},
     FIELD_FLAG_COLOR},
    {"anim_cycle_count", offsetof(Direction_Warning_Effect_Config, anim_cycle_count), "int", Row_Default<int32_t>},
    {"lifetime", offsetof(Direction_Warning_Effect_Config, lifetime), "float", Row_Default<float>},
    {"scale_from_to", offsetof(Direction_Warning_Effect_Config, scale_from_to), "glm::vec2", Row_Default<glm::vec2>},
    {"spawn_count", offsetof(Direction_Warning_Effect_Config, spawn_count), "int", Row_Default<int32_t>},
    {"spawn_first_distance", offsetof(Direction_Warning_Effect_Config, spawn_first_distance), "float",
     Row_Default<float>},
    {"spawn_step_distance", offsetof(Direction_Warning_Effect_Config, spawn_step_distance), "float",
     Row_Default<float>},
    {"spawn_step_delay", offsetof(Direction_Warning_Effect_Config, spawn_step_delay), "float", Row_Default<float>},
};

// radius_envelope and brightness_envelope are Envelope_Simple records. border_fade_factor and
// repeat_interval range 0 to 1. repeat_count ranges 0 to 15, so zero repeats is in range.
// lifetime, alpha and thickness carry no range.
const Config_Row GROUND_SPLAT_CIRCLE_EFFECT_CONFIG_ROWS[] = {
    {"lifetime", offsetof(Ground_Splat_Circle_Effect_Config, lifetime), "float", Row_Default<float>},
    {"radius_envelope", offsetof(Ground_Splat_Circle_Effect_Config, radius_envelope), "Envelope_Simple",
     Row_Record_Default<Envelope_Simple>},
    {"brightness_envelope", offsetof(Ground_Splat_Circle_Effect_Config, brightness_envelope), "Envelope_Simple",
     Row_Record_Default<Envelope_Simple>},
    {"color",
     offsetof(Ground_Splat_Circle_Effect_Config, color),
     "glm::vec3",
     Row_Default<glm::vec3>,
     nullptr,
     {},
     FIELD_FLAG_COLOR},
    {"alpha", offsetof(Ground_Splat_Circle_Effect_Config, alpha), "float", Row_Default<float>},
    {"thickness", offsetof(Ground_Splat_Circle_Effect_Config, thickness), "float", Row_Default<float>},
    {"border_fade_factor", offsetof(Ground_Splat_Circle_Effect_Config, border_fade_factor), "float", Row_Default<float>,
     nullptr, Row_Range_Float(0.0f, 1.0f)},
    {"radius_is_multiplier", offsetof(Ground_Splat_Circle_Effect_Config, radius_is_multiplier), "bool",
     Row_Default<bool>},
    {"repeat_count", offsetof(Ground_Splat_Circle_Effect_Config, repeat_count), "int", Row_Default<int32_t>, nullptr,
     Row_Range_Int(0, 15)},
    {"repeat_interval", offsetof(Ground_Splat_Circle_Effect_Config, repeat_interval), "float", Row_Default<float>,
     nullptr, Row_Range_Float(0.0f, 1.0f)},
};

// sprite_color and light_color are glm::vec3 rows flagged as colors, with alpha kept separately in
// sprite_alpha, ranged 0 to 1. rotation_speed and show_total_time are unbounded.
const Config_Row IMPACT_WARNING_EFFECT_CONFIG_ROWS[] = {
    {"warning_sprite_id", offsetof(Impact_Warning_Effect_Config, warning_sprite_id), "Sprite_Assets::Sprite_Id",
     Row_Default<int32_t>},
    {"point_light_sprite_id", offsetof(Impact_Warning_Effect_Config, point_light_sprite_id), "Sprite_Assets::Sprite_Id",
     Row_Default<int32_t>},
    {"sprite_color",
     offsetof(Impact_Warning_Effect_Config, sprite_color),
     "glm::vec3",
     Row_Default<glm::vec3>,
     nullptr,
     {},
     FIELD_FLAG_COLOR},
    {"sprite_alpha", offsetof(Impact_Warning_Effect_Config, sprite_alpha), "float", Row_Default<float>, nullptr,
     Row_Range_Float(0.0f, 1.0f)},
    {"light_color",
     offsetof(Impact_Warning_Effect_Config, light_color),
     "glm::vec3",
     Row_Default<glm::vec3>,
     nullptr,
     {},
     FIELD_FLAG_COLOR},
    {"rotation_speed", offsetof(Impact_Warning_Effect_Config, rotation_speed), "float", Row_Default<float>},
    {"show_total_time", offsetof(Impact_Warning_Effect_Config, show_total_time), "float", Row_Default<float>},
};

}  // namespace

template <>
void Register_Config_Type<Swipe_Animation_Config::Edge_Params>(Type_Registry& registry) {
    // Registered under the qualified nested name, the same string that the edge_a and edge_b rows
    // in SWIPE_ANIMATION_CONFIG_ROWS give as their type.
    Register_Config_Row_Type<Swipe_Animation_Config::Edge_Params>(registry, "Swipe_Animation_Config::Edge_Params",
                                                                  SWIPE_ANIMATION_CONFIG_EDGE_PARAMS_ROWS);
}

template <>
void Register_Config_Type<Particle_Emission_Config>(Type_Registry& registry) {
    // The descriptor returned here is dropped. Unlike the audiovisual damage types, this type gets
    // no destroy hook.
    Register_Config_Row_Type<Particle_Emission_Config>(registry, "Particle_Emission_Config",
                                                       PARTICLE_EMISSION_CONFIG_ROWS);
}

template <>
void Register_Config_Type<Particle_Shockwave_Config>(Type_Registry& registry) {
    // Like every registration in this file, this passes the table and the struct's own name, and
    // nothing else.
    Register_Config_Row_Type<Particle_Shockwave_Config>(registry, "Particle_Shockwave_Config",
                                                        PARTICLE_SHOCKWAVE_CONFIG_ROWS);
}

template <>
void Register_Config_Type<Light_Column_Config>(Type_Registry& registry) {
    // Registers all twelve rows of LIGHT_COLUMN_CONFIG_ROWS.
    Register_Config_Row_Type<Light_Column_Config>(registry, "Light_Column_Config", LIGHT_COLUMN_CONFIG_ROWS);
}

template <>
void Register_Config_Type<Light_Effect_Config>(Type_Registry& registry) {
    // Rows elsewhere typed Light_Effect_Config_Id, such as hit_light_start and hit_light_end, name
    // this type's id.
    Register_Config_Row_Type<Light_Effect_Config>(registry, "Light_Effect_Config", LIGHT_EFFECT_CONFIG_ROWS);
}

template <>
void Register_Config_Type<Lightning_Config>(Type_Registry& registry) {
    // The lightning_config row in LIGHTNING_EFFECT_CONFIG_ROWS is typed Lightning_Config_Id, the
    // id type for this config.
    Register_Config_Row_Type<Lightning_Config>(registry, "Lightning_Config", LIGHTNING_CONFIG_ROWS);
}

template <>
void Register_Config_Type<Lightning_Effect_Config>(Type_Registry& registry) {
    // Its table holds sixteen rows, five of which are id links to other effect configs.
    Register_Config_Row_Type<Lightning_Effect_Config>(registry, "Lightning_Effect_Config",
                                                      LIGHTNING_EFFECT_CONFIG_ROWS);
}

template <>
void Register_Config_Type<Ribbon_Config>(Type_Registry& registry) {
    // The ranges in the ribbon table are the only limits set on ribbon fields in this file.
    Register_Config_Row_Type<Ribbon_Config>(registry, "Ribbon_Config", RIBBON_CONFIG_ROWS);
}

template <>
void Register_Config_Type<Tiny_Trail_Config>(Type_Registry& registry) {
    // Registers four rows: two color-flagged vec4s and two unbounded floats.
    Register_Config_Row_Type<Tiny_Trail_Config>(registry, "Tiny_Trail_Config", TINY_TRAIL_CONFIG_ROWS);
}

template <>
void Register_Config_Type<Swipe_Animation_Config>(Type_Registry& registry) {
    // Edge_Params is registered by its own specialization above, which is separate from this one.
    Register_Config_Row_Type<Swipe_Animation_Config>(registry, "Swipe_Animation_Config", SWIPE_ANIMATION_CONFIG_ROWS);
}

template <>
void Register_Config_Type<Direction_Warning_Effect_Config>(Type_Registry& registry) {
    // The descriptor returned for this type is not kept.
    Register_Config_Row_Type<Direction_Warning_Effect_Config>(registry, "Direction_Warning_Effect_Config",
                                                              DIRECTION_WARNING_EFFECT_CONFIG_ROWS);
}

template <>
void Register_Config_Type<Ground_Splat_Circle_Effect_Config>(Type_Registry& registry) {
    // Two of the ten rows are Envelope_Simple records.
    Register_Config_Row_Type<Ground_Splat_Circle_Effect_Config>(registry, "Ground_Splat_Circle_Effect_Config",
                                                                GROUND_SPLAT_CIRCLE_EFFECT_CONFIG_ROWS);
}

template <>
void Register_Config_Type<Impact_Warning_Effect_Config>(Type_Registry& registry) {
    // The returned descriptor is dropped, as for the other effect types.
    Register_Config_Row_Type<Impact_Warning_Effect_Config>(registry, "Impact_Warning_Effect_Config",
                                                           IMPACT_WARNING_EFFECT_CONFIG_ROWS);
}
