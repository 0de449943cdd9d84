/*
 * Declares plain configuration records for short-lived visual effects, each holding only value
 * members with in-class defaults, so a default-constructed instance already carries every default.
 * Records refer to one another through id enums instead of pointers. A shockwave names a particle
 * emission record by Particle_Emission_Config_Id. A lightning effect names a Lightning_Config,
 * plus particle and light records for its start and end points. The end of the header declares one
 * Register_Config_Type specialisation per record, including the nested swipe edge block, to make
 * each type known to a Type_Registry.
 */
#pragma once
// Short-lived effects: particle emitters and shockwaves, light columns, timed
// lights, lightning, ribbons and trails, sword swipes, and the ground markers
// that warn of attacks.
#include "engine/reflection/engine_data_types.h"
#include "game/assets/sprite_tables.h"
#include "game/schema/config_ids.h"
#include "game/schema/enums_config_ids_lighting.h"
#include "game/schema/value_enums.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cstdint>

// A forward declaration is enough because the registration functions below take the registry only
// by reference.
struct Type_Registry;

// Only the primary template is declared here. Each record supplies an explicit specialisation. The
// same declaration is repeated in the other schema headers, which the language allows.
template <typename T>
void Register_Config_Type(Type_Registry& registry);

// The base particle setup that shockwaves and lightning hits point to by id. It mixes sprite
// choice, spawn rate, initial motion, per-particle look over time and simple physics in one flat
// record.
struct Particle_Emission_Config {
    Sprite_Assets::Sprite_Id sprite_id = Sprite_Assets::id_particle_slime;
    // sprite_anim starts as list_id_NONE, while sprite_id already names a sprite.
    Sprite_Assets::Sprite_List_Id sprite_anim = Sprite_Assets::list_id_NONE;
    bool select_randomized_frame_from_anim = false;
    bool loop_anim = true;
    Particle_Render_Type render_type = Particle_Render_Type::alpha_lit;
    float lifetime = 0.0f;
    bool external_lifetime_control = false;
    // Both count_per_frame (an integer pair) and count_per_second (a float) are stored whatever
    // spawn_method is set to, so switching method keeps the other setting's value.
    Particle_Spawn_Method spawn_method = Particle_Spawn_Method::particles_per_frame;
    glm::ivec2 count_per_frame = {1, 1};
    float count_per_second = 10.0f;
    glm::vec2 emit_offset_range = {0.0f, 0.1f};
    glm::vec2 emit_speed_range = {3.0f, 6.0f};
    glm::vec2 emit_rot_speed_range = {8.0f, 10.0f};
    float emit_pos_z_offset = 0.0f;
    glm::vec2 emit_pos_xy_offset = {0.0f, 0.0f};
    bool emit_randomize_initial_rot = true;
    bool emit_dir_towards_camera_only = false;
    float particle_lifetime = 0.6f;
    glm::vec4 particle_color = {1.0f, 1.0f, 1.0f, 1.0f};
    float particle_color_multiplier = 1.0f;
    float particle_ground_color_strength = 0.0f;
    // Envelope_Simple is filled from six floats here. The scale and alpha envelopes start with
    // identical values.
    Envelope_Simple particle_scale_envelope = {0.0f, 1.0f, 0.0f, 1.0f, 0.0f, 0.0f};
    Envelope_Simple particle_alpha_envelope = {0.0f, 1.0f, 0.0f, 1.0f, 0.0f, 0.0f};
    float particle_direction_cone_angle = 0.4f;
    bool physical = true;
    // The default force has only a z component, -20, with x and y at zero.
    glm::vec3 physics_force = {0.0f, 0.0f, -20.0f};
    float physics_collision_z_offset = 0.0f;
    bool physics_bounce_from_ground = false;
    bool directed = false;
};

// By default this names no emission record (NONE), with 16 emitters over a lifetime of 1.0 and an
// emission_interval of 0.05.
struct Particle_Shockwave_Config {
    Particle_Emission_Config_Id particle_emission = Particle_Emission_Config_Id::NONE;
    int32_t particle_emitter_count = 16;
    float lifetime = 1.0f;
    float emission_interval = 0.05f;
    // The radius envelope's fourth and fifth values are 0 and 1, swapped compared with the
    // particle envelopes' 1 and 0.
    Envelope_Simple radius_envelope = {0.0f, 1.0f, 0.0f, 0.0f, 1.0f, 0.0f};
};

// Configures one or more light columns drawn with a ribbon sprite. Width, alpha, spacing and
// height are each an Envelope_Simple rather than a single number.
struct Light_Column_Config {
    Sprite_Assets::Sprite_Id sprite_id = Sprite_Assets::id_trail_glowy_ribbon;
    Envelope_Simple width = {0.0f, 1.0f, 0.0f, 0.25f, 0.25f, 0.0f};
    Envelope_Simple alpha = {0.0f, 1.0f, 0.0f, 1.0f, 1.0f, 0.0f};
    Envelope_Simple angle_spacing = {0.0f, 1.0f, 0.0f, 0.25f, 0.25f, 0.0f};
    Envelope_Simple pos_spacing = {0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f};
    Envelope_Simple height = {0.0f, 1.0f, 0.0f, 4.0f, 4.0f, 0.0f};
    int32_t column_count = 1;
    float time = 1.0f;
    // never_die is stored beside time, so a record keeps its time value even when this flag is
    // set.
    bool never_die = false;
    glm::vec3 color = {1.0f, 1.0f, 1.0f};
    float fade_x_top = 0.15f;
    float fade_x_bottom = 0.15f;
};

// A timed light: a ground light sprite plus a flare sprite, each with its own envelope, and
// switches for shadows and sprite lighting.
struct Light_Effect_Config {
    Sprite_Assets::Sprite_Id light_sprite_id = Sprite_Assets::id_point_light_ground_tiny;
    glm::vec3 color = {0.7f, 0.7f, 0.35f};
    float lifetime = 0.1f;
    Envelope_Simple radius_envelope = {0.0f, 1.0f, 0.0f, 3.0f, 0.0f, 0.0f};
    // This is the only envelope in the file whose first two values are 0.1 and 0.9 rather than 0
    // and 1.
    Envelope_Simple brightness_envelope = {0.1f, 0.9f, 0.0f, 1.0f, 1.0f, 0.0f};
    float rotation_speed = 0.0f;
    float spawn_z_offset = 0.5f;
    bool cast_shadows = true;
    bool illuminate_sprites = true;
    Sprite_Assets::Sprite_Id flare_sprite_id = Sprite_Assets::id_flare_1;
    Envelope_Simple flare_scale_envelope = {0.0f, 1.0f, 0.0f, 3.0f, 0.0f, 0.0f};
};

// Shape and look of a lightning bolt. It is reused by Lightning_Effect_Config through
// Lightning_Config_Id.
struct Lightning_Config {
    Sprite_Assets::Sprite_Id animation_sprite_id = Sprite_Assets::id_lightning_animated_1;
    glm::vec4 color = {1.0f, 1.0f, 1.0f, 1.0f};
    float trunk_width = 0.05f;
    float fade_in_max_alpha = 0.5f;
    glm::vec2 offset_per_unit_range = {0.0f, 0.2f};
    float point_interval_length_limit = 0.25f;
    // branching_count_range is an integer pair, unlike the float pairs around it.
    glm::ivec2 branching_count_range = {2, 4};
    glm::vec2 branch_distance_range = {0.5f, 2.0f};
    float phase_full = 0.5f;
    glm::vec2 anim_dist_range = {0.0f, 0.1f};
};

// One lightning event: which bolt config to use, how many to spawn, and point offsets. Each point
// has a fixed offset and a separate scalar random range.
struct Lightning_Effect_Config {
    Lightning_Config_Id lightning_config = Lightning_Config_Id::NONE;
    glm::vec2 lifetime_range = {0.4f, 0.6f};
    int32_t spawn_count = 1;
    // reseed_count defaults to 0, separately from spawn_count, which defaults to 1.
    int32_t reseed_count = 0;
    glm::vec3 offset_start = {0.0f, 0.0f, 0.0f};
    glm::vec3 offset_middle = {0.0f, 0.0f, 0.0f};
    glm::vec3 offset_end = {0.0f, 0.0f, 0.0f};
    float random_offset_range_start = 0.0f;
    float random_offset_range_middle = 0.0f;
    float random_offset_range_end = 0.0f;
    bool spawn_start_fx_immediately = false;
    // All four hit effects default to NONE, so a default record names no particle or light effect
    // at either end.
    Particle_Emission_Config_Id hit_pfx_start = Particle_Emission_Config_Id::NONE;
    Particle_Emission_Config_Id hit_pfx_end = Particle_Emission_Config_Id::NONE;
    Light_Effect_Config_Id hit_light_start = Light_Effect_Config_Id::NONE;
    Light_Effect_Config_Id hit_light_end = Light_Effect_Config_Id::NONE;
};

// Ribbon appearance: sprite, colour, thickness with an end factor, and fade settings.
struct Ribbon_Config {
    Sprite_Assets::Sprite_Id sprite_id = Sprite_Assets::id_trail_glowy_ribbon;
    glm::vec4 color = {1.0f, 1.0f, 1.0f, 1.0f};
    float death_fade_time = 0.3f;
    float thickness = 0.3f;
    float end_thickness_factor = 1.0f;
    float fade_distance = 1.0f;
};

// A minimal trail with colours for new and old points, a per-point lifetime and a width.
struct Tiny_Trail_Config {
    glm::vec4 color_new = {1.0f, 1.0f, 1.0f, 1.0f};
    glm::vec4 color_old = {1.0f, 1.0f, 1.0f, 1.0f};
    float point_lifetime = 0.5f;
    float width = 0.045f;
};

struct Swipe_Animation_Config {
    // The nested edge block is a record with its own registration specialisation, so edge_a and
    // edge_b share one registered type.
    struct Edge_Params {
        glm::vec2 distance_inner = {0.0f, 1.0f};
        glm::vec2 distance_outer = {1.0f, 2.0f};
        glm::vec2 height_inner = {0.1f, 0.1f};
        glm::vec2 height_outer = {0.1f, 0.1f};
        glm::vec2 angle_offset = {0.0f, 0.0f};
    };

    // sprite_id defaults to id_NONE while sprite_id_list names an animated list.
    Sprite_Assets::Sprite_Id sprite_id = Sprite_Assets::id_NONE;
    Sprite_Assets::Sprite_List_Id sprite_id_list = Sprite_Assets::list_id_trail_bw_animated;
    // With the defaults, the in, hold and out times add up to 0.2 + 0.2 + 0.1 = 0.5.
    float time_in = 0.2f;
    float time_hold = 0.2f;
    float time_out = 0.1f;
    glm::vec4 color_in_target = {1.0f, 1.0f, 1.0f, 1.0f};
    glm::vec4 color_hold_target = {1.0f, 1.0f, 1.0f, 1.0f};
    // The out target is zero in all four channels, alpha included, unlike the in and hold targets.
    glm::vec4 color_out_target = {0.0f, 0.0f, 0.0f, 0.0f};
    int32_t slice_count = 16;
    bool force_connected_circle = false;
    bool edge_lerp_full_time = false;
    Edge_Params edge_a;
    Edge_Params edge_b;
};

// A direction warning spawns spawn_count sprites. The first distance, step distance and step delay
// are stored separately.
struct Direction_Warning_Effect_Config {
    Sprite_Assets::Sprite_Id warning_sprite_id = Sprite_Assets::id_direction_warning_1;
    glm::vec4 color = {1.0f, 0.05f, 0.05f, 1.0f};
    int32_t anim_cycle_count = 5;
    float lifetime = 0.5f;
    glm::vec2 scale_from_to = {1.5f, 0.9f};
    int32_t spawn_count = 1;
    float spawn_first_distance = 0.0f;
    float spawn_step_distance = 0.5f;
    float spawn_step_delay = 0.2f;
};

// A circle drawn on the ground with radius and brightness envelopes. Its alpha defaults to 0.0 and
// repeat_count to 0.
struct Ground_Splat_Circle_Effect_Config {
    float lifetime = 1.0f;
    Envelope_Simple radius_envelope = {0.0f, 1.0f, 0.0f, 0.25f, 2.0f, 0.0f};
    Envelope_Simple brightness_envelope = {0.0f, 1.0f, 0.0f, 1.0f, 0.0f, 0.0f};
    glm::vec3 color = {1.0f, 1.0f, 1.0f};
    float alpha = 0.0f;
    float thickness = 0.2f;
    float border_fade_factor = 0.5f;
    bool radius_is_multiplier = false;
    int32_t repeat_count = 0;
    float repeat_interval = 0.3f;
};

// An impact marker that pairs a warning sprite with a ground point light, each with its own
// colour, over show_total_time.
struct Impact_Warning_Effect_Config {
    Sprite_Assets::Sprite_Id warning_sprite_id = Sprite_Assets::id_impact_warning_1;
    Sprite_Assets::Sprite_Id point_light_sprite_id = Sprite_Assets::id_point_light_ground_small;
    glm::vec3 sprite_color = {1.0f, 1.0f, 1.0f};
    float sprite_alpha = 0.3f;
    float rotation_speed = 0.0f;
    glm::vec3 light_color = {1.0f, 1.0f, 1.0f};
    float show_total_time = 1.0f;
};

// An explicit specialisation must be declared before any call that would otherwise instantiate the
// primary template, which is why every record's specialisation is declared in this header.
template <>
void Register_Config_Type<Swipe_Animation_Config::Edge_Params>(Type_Registry& registry);
template <>
void Register_Config_Type<Particle_Emission_Config>(Type_Registry& registry);
template <>
void Register_Config_Type<Particle_Shockwave_Config>(Type_Registry& registry);
template <>
void Register_Config_Type<Light_Column_Config>(Type_Registry& registry);
template <>
void Register_Config_Type<Light_Effect_Config>(Type_Registry& registry);
template <>
void Register_Config_Type<Lightning_Config>(Type_Registry& registry);
template <>
void Register_Config_Type<Lightning_Effect_Config>(Type_Registry& registry);
template <>
void Register_Config_Type<Ribbon_Config>(Type_Registry& registry);
template <>
void Register_Config_Type<Tiny_Trail_Config>(Type_Registry& registry);
template <>
void Register_Config_Type<Swipe_Animation_Config>(Type_Registry& registry);
template <>
void Register_Config_Type<Direction_Warning_Effect_Config>(Type_Registry& registry);
template <>
void Register_Config_Type<Ground_Splat_Circle_Effect_Config>(Type_Registry& registry);
template <>
void Register_Config_Type<Impact_Warning_Effect_Config>(Type_Registry& registry);
