/*
 * Describes every projectile record, plus the missile barrage and its spawn groups, to the config
 * system as Config_Row tables, then registers each under a type-name string. A row either reads a
 * default through Row_Default or Row_Record_Default, or passes nullptr there and supplies an
 * adaptor for a list of ids or records. The two records that hold such lists,
 * Projectile_Air_Config and Missile_Barrage_Config, also get a destroy hook that zeroes the list
 * counts. Nested records such as Envelope_Simple and the spawn group are linked only by their
 * type-name strings, which must match the names used at registration.
 */
#include "game/schema/config_types_projectiles.h"

namespace {

// Installed as the destroy hook in Register_Config_Type<Projectile_Air_Config>. Zeroing count
// empties impact_pfx without touching the stored ids, so the slots past the count keep their old
// values.
void Destroy_Projectile_Air_Config(void* record) {
    auto& r = *static_cast<Projectile_Air_Config*>(record);
    r.impact_pfx.count = 0;
}

// Four float rows carry ranges: ground_hit_z_offset 0 to 0.5, speed_xy 0.5 to 10, min_flight_time
// 0 to 1 and launch_z_offset 0 to 2. impact_pfx has no default reader and goes through
// Make_Id_Array_4_Adaptor instead, which is why the destroy hook above resets its count. The
// audio, light, shake and spawn ids are read as int32_t.
const Config_Row PROJECTILE_AIR_CONFIG_ROWS[] = {
    {"sprite_id", offsetof(Projectile_Air_Config, sprite_id), "Sprite_Assets::Sprite_Id", Row_Default<int32_t>},
    {"gravity", offsetof(Projectile_Air_Config, gravity), "float", Row_Default<float>},
    {"ground_hit_z_offset", offsetof(Projectile_Air_Config, ground_hit_z_offset), "float", Row_Default<float>, nullptr, Row_Range_Float(0.0f, 0.5f)},
    {"speed_xy", offsetof(Projectile_Air_Config, speed_xy), "float", Row_Default<float>, nullptr, Row_Range_Float(0.5f, 10.0f)},
    {"min_flight_time", offsetof(Projectile_Air_Config, min_flight_time), "float", Row_Default<float>, nullptr, Row_Range_Float(0.0f, 1.0f)},
    {"launch_z_offset", offsetof(Projectile_Air_Config, launch_z_offset), "float", Row_Default<float>, nullptr, Row_Range_Float(0.0f, 2.0f)},
    {"target_randomization_range", offsetof(Projectile_Air_Config, target_randomization_range), "float", Row_Default<float>},
    {"self_targetting_safety_radius", offsetof(Projectile_Air_Config, self_targetting_safety_radius), "float", Row_Default<float>},
    {"do_target_vel_compensation", offsetof(Projectile_Air_Config, do_target_vel_compensation), "bool", Row_Default<bool>},
    {"tiny_trail_cfg", offsetof(Projectile_Air_Config, tiny_trail_cfg), "Tiny_Trail_Config_Id", Row_Default<int32_t>},
    {"impact_pfx", offsetof(Projectile_Air_Config, impact_pfx), "Particle_Emission_Config_Id", nullptr, Make_Id_Array_4_Adaptor},
    {"impact_audio", offsetof(Projectile_Air_Config, impact_audio), "Assets::Asset_Id", Row_Default<int32_t>},
    {"impact_light", offsetof(Projectile_Air_Config, impact_light), "Light_Effect_Config_Id", Row_Default<int32_t>},
    {"impact_camera_shake", offsetof(Projectile_Air_Config, impact_camera_shake), "Camera_Shake_Config_Id", Row_Default<int32_t>},
    {"impact_spawn_group", offsetof(Projectile_Air_Config, impact_spawn_group), "Group_Spawn_Config_Id", Row_Default<int32_t>},
};

// light_radius and flare_scale are whole Envelope_Simple records read through Row_Record_Default,
// so they depend on a type registered under the exact string Envelope_Simple. light_color carries
// FIELD_FLAG_COLOR, with nullptr and {} filling the adaptor and range slots before the flag.
const Config_Row PROJECTILE_BEAM_CONFIG_ROWS[] = {
    {"lifetime", offsetof(Projectile_Beam_Config, lifetime), "float", Row_Default<float>},
    {"speed", offsetof(Projectile_Beam_Config, speed), "float", Row_Default<float>},
    {"pos_z_offset", offsetof(Projectile_Beam_Config, pos_z_offset), "float", Row_Default<float>},
    {"spawn_distance", offsetof(Projectile_Beam_Config, spawn_distance), "float", Row_Default<float>},
    {"sprite_id", offsetof(Projectile_Beam_Config, sprite_id), "Sprite_Assets::Sprite_Id", Row_Default<int32_t>},
    {"light_sprite_id", offsetof(Projectile_Beam_Config, light_sprite_id), "Sprite_Assets::Sprite_Id", Row_Default<int32_t>},
    {"flare_sprite_id", offsetof(Projectile_Beam_Config, flare_sprite_id), "Sprite_Assets::Sprite_Id", Row_Default<int32_t>},
    {"light_color", offsetof(Projectile_Beam_Config, light_color), "glm::vec3", Row_Default<glm::vec3>, nullptr, {}, FIELD_FLAG_COLOR},
    {"light_radius", offsetof(Projectile_Beam_Config, light_radius), "Envelope_Simple", Row_Record_Default<Envelope_Simple>},
    {"flare_scale", offsetof(Projectile_Beam_Config, flare_scale), "Envelope_Simple", Row_Record_Default<Envelope_Simple>},
    {"rot_speed_range", offsetof(Projectile_Beam_Config, rot_speed_range), "glm::vec2", Row_Default<glm::vec2>},
    {"trail_cfg_id", offsetof(Projectile_Beam_Config, trail_cfg_id), "Tiny_Trail_Config_Id", Row_Default<int32_t>},
    {"trail_points_per_second", offsetof(Projectile_Beam_Config, trail_points_per_second), "float", Row_Default<float>},
    {"trail_point_offset_range", offsetof(Projectile_Beam_Config, trail_point_offset_range), "glm::vec2", Row_Default<glm::vec2>},
};

// Every row here is a scalar with no range or adaptor, so this record needs no destroy hook. The
// sprite, spawn, light, particle and audio ids are all read as int32_t.
const Config_Row PROJECTILE_BULLET_CONFIG_ROWS[] = {
    {"sprite_id", offsetof(Projectile_Bullet_Config, sprite_id), "Sprite_Assets::Sprite_Id", Row_Default<int32_t>},
    {"bullet_spawn_cfg_id", offsetof(Projectile_Bullet_Config, bullet_spawn_cfg_id), "Bullet_Spawn_Config_Id", Row_Default<int32_t>},
    {"sprite_rotation_spd", offsetof(Projectile_Bullet_Config, sprite_rotation_spd), "float", Row_Default<float>},
    {"scan_sensor_size_factor", offsetof(Projectile_Bullet_Config, scan_sensor_size_factor), "float", Row_Default<float>},
    {"lifetime", offsetof(Projectile_Bullet_Config, lifetime), "float", Row_Default<float>},
    {"move_light", offsetof(Projectile_Bullet_Config, move_light), "Prop_Light_Config_Id", Row_Default<int32_t>},
    {"move_light_rot_speed", offsetof(Projectile_Bullet_Config, move_light_rot_speed), "float", Row_Default<float>},
    {"move_light_scale_in_time", offsetof(Projectile_Bullet_Config, move_light_scale_in_time), "float", Row_Default<float>},
    {"check_bullet_reflection", offsetof(Projectile_Bullet_Config, check_bullet_reflection), "bool", Row_Default<bool>},
    {"hit_pfx", offsetof(Projectile_Bullet_Config, hit_pfx), "Particle_Emission_Config_Id", Row_Default<int32_t>},
    {"hit_light", offsetof(Projectile_Bullet_Config, hit_light), "Light_Effect_Config_Id", Row_Default<int32_t>},
    {"hit_audio", offsetof(Projectile_Bullet_Config, hit_audio), "Assets::Asset_Id", Row_Default<int32_t>},
};

// Six plain float rows, none of them limited by a range.
const Config_Row PROJECTILE_FLAME_CONFIG_ROWS[] = {
    {"pos_z_offset", offsetof(Projectile_Flame_Config, pos_z_offset), "float", Row_Default<float>},
    {"spawn_random_angle_range", offsetof(Projectile_Flame_Config, spawn_random_angle_range), "float", Row_Default<float>},
    {"deceleration", offsetof(Projectile_Flame_Config, deceleration), "float", Row_Default<float>},
    {"lifetime", offsetof(Projectile_Flame_Config, lifetime), "float", Row_Default<float>},
    {"fire_start_distance", offsetof(Projectile_Flame_Config, fire_start_distance), "float", Row_Default<float>},
    {"fire_spam_interval", offsetof(Projectile_Flame_Config, fire_spam_interval), "float", Row_Default<float>},
};

// The point light's brightness and radius are Envelope_Simple records, as in the beam table, and
// light_color is flagged as a color.
const Config_Row PROJECTILE_GROUND_CONFIG_ROWS[] = {
    {"point_light_sprite_id", offsetof(Projectile_Ground_Config, point_light_sprite_id), "Sprite_Assets::Sprite_Id", Row_Default<int32_t>},
    {"light_color", offsetof(Projectile_Ground_Config, light_color), "glm::vec3", Row_Default<glm::vec3>, nullptr, {}, FIELD_FLAG_COLOR},
    {"light_brightness", offsetof(Projectile_Ground_Config, light_brightness), "Envelope_Simple", Row_Record_Default<Envelope_Simple>},
    {"light_radius", offsetof(Projectile_Ground_Config, light_radius), "Envelope_Simple", Row_Record_Default<Envelope_Simple>},
    {"light_rotation_speed", offsetof(Projectile_Ground_Config, light_rotation_speed), "float", Row_Default<float>},
    {"speed", offsetof(Projectile_Ground_Config, speed), "float", Row_Default<float>},
    {"lifetime", offsetof(Projectile_Ground_Config, lifetime), "float", Row_Default<float>},
};

// The three fields ending in _range are plain glm::vec2 rows with no row range attached, and the
// sprite ids are read as int32_t.
const Config_Row PROJECTILE_ORBITAL_CONFIG_ROWS[] = {
    {"pos_z_offset", offsetof(Projectile_Orbital_Config, pos_z_offset), "float", Row_Default<float>},
    {"sprite_id", offsetof(Projectile_Orbital_Config, sprite_id), "Sprite_Assets::Sprite_Id", Row_Default<int32_t>},
    {"move_collider_size", offsetof(Projectile_Orbital_Config, move_collider_size), "float", Row_Default<float>},
    {"move_time", offsetof(Projectile_Orbital_Config, move_time), "float", Row_Default<float>},
    {"attack_time", offsetof(Projectile_Orbital_Config, attack_time), "float", Row_Default<float>},
    {"attack_interval", offsetof(Projectile_Orbital_Config, attack_interval), "float", Row_Default<float>},
    {"attack_target_scanning_sensor_size", offsetof(Projectile_Orbital_Config, attack_target_scanning_sensor_size), "float", Row_Default<float>},
    {"light_sprite_id", offsetof(Projectile_Orbital_Config, light_sprite_id), "Sprite_Assets::Sprite_Id", Row_Default<int32_t>},
    {"flare_sprite_id", offsetof(Projectile_Orbital_Config, flare_sprite_id), "Sprite_Assets::Sprite_Id", Row_Default<int32_t>},
    {"light_color", offsetof(Projectile_Orbital_Config, light_color), "glm::vec3", Row_Default<glm::vec3>, nullptr, {}, FIELD_FLAG_COLOR},
    {"light_radius_range", offsetof(Projectile_Orbital_Config, light_radius_range), "glm::vec2", Row_Default<glm::vec2>},
    {"flare_scale_range", offsetof(Projectile_Orbital_Config, flare_scale_range), "glm::vec2", Row_Default<glm::vec2>},
    {"light_pulse_speed_range", offsetof(Projectile_Orbital_Config, light_pulse_speed_range), "glm::vec2", Row_Default<glm::vec2>},
    {"move_lighting_fx_interval", offsetof(Projectile_Orbital_Config, move_lighting_fx_interval), "float", Row_Default<float>},
    {"ground_splat_interval", offsetof(Projectile_Orbital_Config, ground_splat_interval), "float", Row_Default<float>},
    {"attack_lightning_start_z_offset", offsetof(Projectile_Orbital_Config, attack_lightning_start_z_offset), "float", Row_Default<float>},
};

// Angles are in radians. main_direction_angle is limited to minus pi through pi (written as
// 3.1415927), and per_missile_offset_angle to 0 through two pi (6.2831855). missile_count is a
// plain int row with no range.
const Config_Row MISSILE_BARRAGE_CONFIG_SPAWN_GROUP_ROWS[] = {
    {"missile_count", offsetof(Missile_Barrage_Config_Spawn_Group, missile_count), "int", Row_Default<int32_t>},
    {"main_direction_angle", offsetof(Missile_Barrage_Config_Spawn_Group, main_direction_angle), "float", Row_Default<float>, nullptr, Row_Range_Float(-3.1415927f, 3.1415927f)},
    {"per_missile_offset_angle", offsetof(Missile_Barrage_Config_Spawn_Group, per_missile_offset_angle), "float", Row_Default<float>, nullptr, Row_Range_Float(0.0f, 6.2831855f)},
    {"launch_offset", offsetof(Missile_Barrage_Config_Spawn_Group, launch_offset), "glm::vec3", Row_Default<glm::vec3>},
};

// Empties both lists by count, as the air projectile hook does, and leaves the stored elements in
// place.
void Destroy_Missile_Barrage_Config(void* record) {
    auto& r = *static_cast<Missile_Barrage_Config*>(record);
    r.spawn_groups.count = 0;
    r.impact_pfx.count = 0;
}

// spawn_groups uses the type string Missile_Barrage_Config::Spawn_Group, the name given at
// registration below, rather than the C++ name Missile_Barrage_Config_Spawn_Group. Its
// Fixed_Array_Adaptor has a capacity of 4, which must agree with the member's declared array type.
// impact_pfx uses the same id adaptor as the air projectile.
const Config_Row MISSILE_BARRAGE_CONFIG_ROWS[] = {
    {"spawn_groups", offsetof(Missile_Barrage_Config, spawn_groups), "Missile_Barrage_Config::Spawn_Group", nullptr, Row_Adaptor<Fixed_Array_Adaptor<Missile_Barrage_Config_Spawn_Group, 4>>},
    {"sprite_id", offsetof(Missile_Barrage_Config, sprite_id), "Sprite_Assets::Sprite_Id", Row_Default<int32_t>},
    {"tiny_trail_cfg", offsetof(Missile_Barrage_Config, tiny_trail_cfg), "Tiny_Trail_Config_Id", Row_Default<int32_t>},
    {"target_randomization_range", offsetof(Missile_Barrage_Config, target_randomization_range), "float", Row_Default<float>},
    {"self_targetting_safety_radius", offsetof(Missile_Barrage_Config, self_targetting_safety_radius), "float", Row_Default<float>},
    {"straight_fly_time", offsetof(Missile_Barrage_Config, straight_fly_time), "float", Row_Default<float>},
    {"turn_rate", offsetof(Missile_Barrage_Config, turn_rate), "float", Row_Default<float>},
    {"speed_envelope", offsetof(Missile_Barrage_Config, speed_envelope), "Envelope_Simple", Row_Record_Default<Envelope_Simple>},
    {"envelope_time", offsetof(Missile_Barrage_Config, envelope_time), "float", Row_Default<float>},
    {"speed_variance", offsetof(Missile_Barrage_Config, speed_variance), "float", Row_Default<float>},
    {"impact_pfx", offsetof(Missile_Barrage_Config, impact_pfx), "Particle_Emission_Config_Id", nullptr, Make_Id_Array_4_Adaptor},
    {"impact_light", offsetof(Missile_Barrage_Config, impact_light), "Light_Effect_Config_Id", Row_Default<int32_t>},
    {"impact_audio", offsetof(Missile_Barrage_Config, impact_audio), "Assets::Asset_Id", Row_Default<int32_t>},
};

}  // namespace

template <>
void Register_Config_Type<Projectile_Air_Config>(Type_Registry& registry) {
    // Register_Config_Row_Type may return null, and in that case the destroy hook is skipped.
    Type_Descriptor* type = Register_Config_Row_Type<Projectile_Air_Config>(registry, "Projectile_Air_Config", PROJECTILE_AIR_CONFIG_ROWS);
    if (!type) return;
    type->destroy = Destroy_Projectile_Air_Config;
}

template <>
void Register_Config_Type<Projectile_Beam_Config>(Type_Registry& registry) {
    // The beam record has no lists, so the returned descriptor is not needed.
    Register_Config_Row_Type<Projectile_Beam_Config>(registry, "Projectile_Beam_Config", PROJECTILE_BEAM_CONFIG_ROWS);
}

template <>
void Register_Config_Type<Projectile_Bullet_Config>(Type_Registry& registry) {
    // The bullet, flame, ground and orbital records register the same way without a hook, because
    // none of their rows uses an adaptor.
    Register_Config_Row_Type<Projectile_Bullet_Config>(registry, "Projectile_Bullet_Config", PROJECTILE_BULLET_CONFIG_ROWS);
}

template <>
void Register_Config_Type<Projectile_Flame_Config>(Type_Registry& registry) {
    Register_Config_Row_Type<Projectile_Flame_Config>(registry, "Projectile_Flame_Config", PROJECTILE_FLAME_CONFIG_ROWS);
}

template <>
void Register_Config_Type<Projectile_Ground_Config>(Type_Registry& registry) {
    Register_Config_Row_Type<Projectile_Ground_Config>(registry, "Projectile_Ground_Config", PROJECTILE_GROUND_CONFIG_ROWS);
}

template <>
void Register_Config_Type<Projectile_Orbital_Config>(Type_Registry& registry) {
    Register_Config_Row_Type<Projectile_Orbital_Config>(registry, "Projectile_Orbital_Config", PROJECTILE_ORBITAL_CONFIG_ROWS);
}

template <>
void Register_Config_Type<Missile_Barrage_Config_Spawn_Group>(Type_Registry& registry) {
    // Registered under the qualified name that the spawn_groups row of MISSILE_BARRAGE_CONFIG_ROWS
    // uses as its type string.
    Register_Config_Row_Type<Missile_Barrage_Config_Spawn_Group>(registry, "Missile_Barrage_Config::Spawn_Group", MISSILE_BARRAGE_CONFIG_SPAWN_GROUP_ROWS);
}

template <>
void Register_Config_Type<Missile_Barrage_Config>(Type_Registry& registry) {
    // As with the air projectile, installs the hook that resets the spawn_groups and impact_pfx
    // counts, but only when the returned descriptor is not null.
    Type_Descriptor* type = Register_Config_Row_Type<Missile_Barrage_Config>(registry, "Missile_Barrage_Config", MISSILE_BARRAGE_CONFIG_ROWS);
    if (!type) return;
    type->destroy = Destroy_Missile_Barrage_Config;
}
