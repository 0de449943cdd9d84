/*
 * Plain config records for the projectile kinds. Each field has an in-class default, so a
 * default-constructed record already holds usable ids and numbers. The Fixed_Array members have no
 * initializer and start as Fixed_Array's own default. Records refer to other configs and assets
 * only through id enums such as Tiny_Trail_Config_Id or Group_Spawn_Config_Id, never by pointer.
 * The Register_Config_Type specializations at the end tie each struct to a Type_Registry.
 * Missile_Barrage_Config_Spawn_Group gets a registration of its own because Missile_Barrage_Config
 * holds it in an array.
 */
#pragma once
// Projectiles: arcs, beams, bullets, flames, ground runners, the orbital gun and
// missile barrages.
#include "engine/core/fixed_array.h"
#include "engine/reflection/engine_data_types.h"
#include "game/assets/sprite_tables.h"
#include "game/schema/config_ids.h"
#include "game/schema/config_types_field_rows.h"
#include "game/schema/enums_assets.h"
#include "game/schema/enums_config_ids_combat.h"
#include "game/schema/enums_config_ids_level.h"
#include "game/schema/enums_config_ids_lighting.h"

#include <cstdint>
#include <glm/glm.hpp>

// Arc projectile settings. All impact feedback (particles, audio, light, camera shake, spawned
// group) is referenced by id and defaults to NONE, except the impact sound, which defaults to a
// generic arrow sound.
struct Projectile_Air_Config {
    Sprite_Assets::Sprite_Id sprite_id = Sprite_Assets::Sprite_Id::id_projectile_arrow;
    float gravity = -20.0f;
    float ground_hit_z_offset = 0.1f;
    float speed_xy = 5.2f;
    float min_flight_time = 0.1f;
    float launch_z_offset = 0.25f;
    float target_randomization_range = 0.3f;
    // Defaults to 0.0 here, while Missile_Barrage_Config gives its field of the same name a
    // default of 1.0.
    float self_targetting_safety_radius = 0.0f;
    bool do_target_vel_compensation = true;
    Tiny_Trail_Config_Id tiny_trail_cfg = Tiny_Trail_Config_Id::NONE;
    // Lists up to four particle emission ids for one impact. With no initializer, the list starts
    // as Fixed_Array default-constructs it.
    Fixed_Array<Particle_Emission_Config_Id, 4> impact_pfx;
    Assets::Asset_Id impact_audio = Assets::Asset_Id::audio_impact_arrow_generic_1_sfx;
    Light_Effect_Config_Id impact_light = Light_Effect_Config_Id::NONE;
    Camera_Shake_Config_Id impact_camera_shake = Camera_Shake_Config_Id::NONE;
    Group_Spawn_Config_Id impact_spawn_group = Group_Spawn_Config_Id::NONE;
};

// Beam settings. light_radius and flare_scale are Envelope_Simple curves, and the three sprite ids
// choose the beam, its light and its flare. Of these, only sprite_id defaults to id_NONE.
struct Projectile_Beam_Config {
    float lifetime = 0.7f;
    float speed = 20.0f;
    float pos_z_offset = 0.5f;
    float spawn_distance = 0.0f;
    Sprite_Assets::Sprite_Id sprite_id = Sprite_Assets::Sprite_Id::id_NONE;
    Sprite_Assets::Sprite_Id light_sprite_id = Sprite_Assets::Sprite_Id::id_point_light_ground_with_rays_small;
    Sprite_Assets::Sprite_Id flare_sprite_id = Sprite_Assets::Sprite_Id::id_flare_horz_1;
    glm::vec3 light_color = {1.0f, 1.0f, 1.0f};
    Envelope_Simple light_radius = {0.0f, 1.0f, 0.0f, 2.0f, 2.0f, 0.0f};
    Envelope_Simple flare_scale = {0.0f, 1.0f, 0.0f, 1.0f, 1.0f, 0.0f};
    glm::vec2 rot_speed_range = {1.0f, 3.0f};
    Tiny_Trail_Config_Id trail_cfg_id = Tiny_Trail_Config_Id::NONE;
    float trail_points_per_second = 200.0f;
    glm::vec2 trail_point_offset_range = {0.5f, 2.0f};
};

// Bullet settings. bullet_spawn_cfg_id and move_light refer to further configs by id, and
// check_bullet_reflection is off by default.
struct Projectile_Bullet_Config {
    Sprite_Assets::Sprite_Id sprite_id = Sprite_Assets::Sprite_Id::id_weapons_machine_gun_bullet;
    Bullet_Spawn_Config_Id bullet_spawn_cfg_id = Bullet_Spawn_Config_Id::NONE;
    float sprite_rotation_spd = 0.0f;
    float scan_sensor_size_factor = 0.5f;
    float lifetime = 0.8f;
    Prop_Light_Config_Id move_light = Prop_Light_Config_Id::NONE;
    float move_light_rot_speed = 0.0f;
    float move_light_scale_in_time = 0.15f;
    bool check_bullet_reflection = false;
    Particle_Emission_Config_Id hit_pfx = Particle_Emission_Config_Id::NONE;
    Light_Effect_Config_Id hit_light = Light_Effect_Config_Id::NONE;
    Assets::Asset_Id hit_audio = Assets::Asset_Id::audio_impact_generic_tiny_thud_1_sfx;
};

// Flame settings hold only floats and reference no other config or asset.
struct Projectile_Flame_Config {
    float pos_z_offset = 0.2f;
    float spawn_random_angle_range = 0.3f;
    float deceleration = 1.0f;
    float lifetime = 0.5f;
    float fire_start_distance = 1.0f;
    float fire_spam_interval = 0.15f;
};

// Ground runner settings. Its light is described by two Envelope_Simple curves, brightness and
// radius, plus a fixed color and rotation speed.
struct Projectile_Ground_Config {
    Sprite_Assets::Sprite_Id point_light_sprite_id = Sprite_Assets::Sprite_Id::id_point_light_ground_small;
    glm::vec3 light_color = {1.0f, 1.0f, 1.0f};
    Envelope_Simple light_brightness = {0.0f, 1.0f, 0.0f, 1.0f, 0.0f, 0.0f};
    Envelope_Simple light_radius = {0.0f, 1.0f, 0.0f, 2.0f, 0.0f, 0.0f};
    float light_rotation_speed = 0.0f;
    float speed = 3.0f;
    float lifetime = 1.0f;
};

// Orbital gun settings. Unlike the beam, its light radius, flare scale and pulse speed are
// glm::vec2 pairs rather than Envelope_Simple curves.
struct Projectile_Orbital_Config {
    Sprite_Assets::Sprite_Id sprite_id = Sprite_Assets::Sprite_Id::id_weapons_orbital_gun_bullet;
    float pos_z_offset = 0.2f;
    float move_collider_size = 0.3f;
    float move_time = 3.0f;
    float attack_time = 3.0f;
    float attack_interval = 0.1f;
    float attack_target_scanning_sensor_size = 5.0f;
    Sprite_Assets::Sprite_Id light_sprite_id = Sprite_Assets::Sprite_Id::id_point_light_ground_with_rays_small;
    Sprite_Assets::Sprite_Id flare_sprite_id = Sprite_Assets::Sprite_Id::id_flare_horz_1;
    glm::vec3 light_color = {1.0f, 1.0f, 1.0f};
    glm::vec2 light_radius_range = {1.0f, 2.0f};
    glm::vec2 flare_scale_range = {1.0f, 2.0f};
    glm::vec2 light_pulse_speed_range = {5.0f, 10.0f};
    float move_lighting_fx_interval = 0.2f;
    float ground_splat_interval = 0.2f;
    float attack_lightning_start_z_offset = 10.0f;
};

// Kept as its own top-level struct and aliased as Missile_Barrage_Config::Spawn_Group, so that it
// can have its own Register_Config_Type specialization.
struct Missile_Barrage_Config_Spawn_Group {
    int32_t missile_count = 3;
    float main_direction_angle = 0.0f;
    float per_missile_offset_angle = 0.1f;
    glm::vec3 launch_offset = {0.0f, 0.0f, 0.0f};
};

struct Missile_Barrage_Config {
    using Spawn_Group = Missile_Barrage_Config_Spawn_Group;

    // Holds up to four groups. At the default missile_count of 3, a full array describes 12
    // missiles.
    Fixed_Array<Missile_Barrage_Config_Spawn_Group, 4> spawn_groups;
    Sprite_Assets::Sprite_Id sprite_id = Sprite_Assets::Sprite_Id::id_weapons_machine_gun_bullet;
    Tiny_Trail_Config_Id tiny_trail_cfg = Tiny_Trail_Config_Id::NONE;
    float target_randomization_range = 1.0f;
    float self_targetting_safety_radius = 1.0f;
    float straight_fly_time = 0.7f;
    float turn_rate = 8.0f;
    Envelope_Simple speed_envelope = {0.0f, 1.0f, 0.0f, 5.0f, 5.0f, 0.0f};
    float envelope_time = 1.0f;
    float speed_variance = 0.0f;
    // Holds up to four impact particle ids, in the same form as Projectile_Air_Config::impact_pfx.
    Fixed_Array<Particle_Emission_Config_Id, 4> impact_pfx;
    Light_Effect_Config_Id impact_light = Light_Effect_Config_Id::NONE;
    Assets::Asset_Id impact_audio = Assets::Asset_Id::audio_impact_generic_tiny_thud_1_sfx;
};

// The explicit specializations are declared here so that code including this header uses the
// out-of-line definitions. Without the declaration, that code would instantiate the primary
// template, which is not allowed once a specialization exists.
template <>
void Register_Config_Type<Projectile_Air_Config>(Type_Registry& registry);
template <>
void Register_Config_Type<Projectile_Beam_Config>(Type_Registry& registry);
template <>
void Register_Config_Type<Projectile_Bullet_Config>(Type_Registry& registry);
template <>
void Register_Config_Type<Projectile_Flame_Config>(Type_Registry& registry);
template <>
void Register_Config_Type<Projectile_Ground_Config>(Type_Registry& registry);
template <>
void Register_Config_Type<Projectile_Orbital_Config>(Type_Registry& registry);
template <>
void Register_Config_Type<Missile_Barrage_Config_Spawn_Group>(Type_Registry& registry);
template <>
void Register_Config_Type<Missile_Barrage_Config>(Type_Registry& registry);
