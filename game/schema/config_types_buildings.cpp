/*
 * Describes each building-related config struct to the type registry as a table of Config_Row
 * entries. Each entry gives a field name, its byte offset from offsetof, a type name string, and
 * either a default function or, for Fixed_Array fields, an adaptor, with an optional value range
 * and flags. Each Register_Config_Type specialization passes its table to
 * Register_Config_Row_Type. For the two types that hold Fixed_Array fields, it then sets the
 * returned descriptor's destroy hook, which empties those arrays by zeroing their counts. The
 * tables and hooks sit in an anonymous namespace, so only these specializations reach them.
 */
#include "game/schema/config_types_buildings.h"

namespace {

// Enum and id fields take Row_Default<int32_t>, while the string names their own type, for example
// Sensor_Type::Id.
const Config_Row GENERIC_BUILDING_CONFIG_ROWS[] = {
    {"sprite_id", offsetof(Generic_Building_Config, sprite_id), "Sprite_Assets::Sprite_Id", Row_Default<int32_t>},
    {"sprite_highlight", offsetof(Generic_Building_Config, sprite_highlight), "bool", Row_Default<bool>},
    {"full_health", offsetof(Generic_Building_Config, full_health), "float", Row_Default<float>},
    {"sensor_type_base", offsetof(Generic_Building_Config, sensor_type_base), "Sensor_Type::Id", Row_Default<int32_t>},
    {"damage_av_cfg", offsetof(Generic_Building_Config, damage_av_cfg), "Damage_Audiovisual_Config_Id", Row_Default<int32_t>},
    {"health_bar_config", offsetof(Generic_Building_Config, health_bar_config), "Health_Bar_Config_Id", Row_Default<int32_t>},
    {"auto_bottom_terrain", offsetof(Generic_Building_Config, auto_bottom_terrain), "Terrain_Type::Id", Row_Default<int32_t>},
    {"idle_light", offsetof(Generic_Building_Config, idle_light), "Prop_Light_Config_Id", Row_Default<int32_t>},
};

// Zeroes the count of both Fixed_Array fields and leaves every other field as it is. The record
// arrives as void*, so the cast relies on being handed a Prop_Entity_Config.
void Destroy_Prop_Entity_Config(void* record) {
    auto& r = *static_cast<Prop_Entity_Config*>(record);
    r.sprite_options.count = 0;
    r.idle_particle_emitters.count = 0;
}

// Array rows pass nullptr where scalars give a default and add an adaptor instead; the 64 and 4 in
// the adaptor names match the capacities of sprite_options and idle_particle_emitters.
const Config_Row PROP_ENTITY_CONFIG_ROWS[] = {
    {"sprite_options", offsetof(Prop_Entity_Config, sprite_options), "Sprite_Assets::Sprite_Id", nullptr, Make_Id_Array_64_Adaptor},
    {"highlight_sprite", offsetof(Prop_Entity_Config, highlight_sprite), "bool", Row_Default<bool>},
    {"random_sprite_mirroring", offsetof(Prop_Entity_Config, random_sprite_mirroring), "bool", Row_Default<bool>},
    {"shadow_id", offsetof(Prop_Entity_Config, shadow_id), "Ambient_Shadow_Config_Id", Row_Default<int32_t>},
    {"collider_size", offsetof(Prop_Entity_Config, collider_size), "float", Row_Default<float>, nullptr, Row_Range_Float(0.0f, 0.3f)},
    {"collider_is_one_tile", offsetof(Prop_Entity_Config, collider_is_one_tile), "bool", Row_Default<bool>},
    {"point_light_shadow_size", offsetof(Prop_Entity_Config, point_light_shadow_size), "float", Row_Default<float>, nullptr, Row_Range_Float(0.0f, 1.0f)},
    {"sensor_type_base", offsetof(Prop_Entity_Config, sensor_type_base), "Sensor_Type::Id", Row_Default<int32_t>},
    {"sensor_size_override", offsetof(Prop_Entity_Config, sensor_size_override), "float", Row_Default<float>, nullptr, Row_Range_Float(0.0f, 0.5f)},
    {"full_health", offsetof(Prop_Entity_Config, full_health), "int", Row_Default<int32_t>},
    {"damage_resist_level", offsetof(Prop_Entity_Config, damage_resist_level), "int", Row_Default<int32_t>, nullptr, Row_Range_Int(0, 3)},
    {"wind_strength", offsetof(Prop_Entity_Config, wind_strength), "float", Row_Default<float>, nullptr, Row_Range_Float(0.0f, 1.0f)},
    {"damage_av_cfg", offsetof(Prop_Entity_Config, damage_av_cfg), "Damage_Audiovisual_Config_Id", Row_Default<int32_t>},
    {"ground_snap_config", offsetof(Prop_Entity_Config, ground_snap_config), "Ground_Snap_Config_Id", Row_Default<int32_t>},
    {"auto_bottom_terrain", offsetof(Prop_Entity_Config, auto_bottom_terrain), "Terrain_Type::Id", Row_Default<int32_t>},
    {"death_replacement_entity", offsetof(Prop_Entity_Config, death_replacement_entity), "Entity_Type::Id", Row_Default<int32_t>},
    {"idle_particle_emitters", offsetof(Prop_Entity_Config, idle_particle_emitters), "Particle_Emission_Config_Id", nullptr, Make_Id_Array_4_Adaptor},
    {"idle_light", offsetof(Prop_Entity_Config, idle_light), "Prop_Light_Config_Id", Row_Default<int32_t>},
};

// Rows reach fields by offset, so their order need not follow the struct: ground_snapping is
// listed before z_offset here, though the struct declares it after z_offset, cast_shadows and
// illuminate_sprites.
const Config_Row PROP_LIGHT_CONFIG_ROWS[] = {
    {"light_sprite_id", offsetof(Prop_Light_Config, light_sprite_id), "Sprite_Assets::Sprite_Id", Row_Default<int32_t>},
    {"color", offsetof(Prop_Light_Config, color), "glm::vec3", Row_Default<glm::vec3>, nullptr, {}, FIELD_FLAG_COLOR},
    {"radius", offsetof(Prop_Light_Config, radius), "float", Row_Default<float>, nullptr, Row_Range_Float(0.5f, 10.0f)},
    {"ground_snapping", offsetof(Prop_Light_Config, ground_snapping), "bool", Row_Default<bool>},
    {"z_offset", offsetof(Prop_Light_Config, z_offset), "float", Row_Default<float>},
    {"cast_shadows", offsetof(Prop_Light_Config, cast_shadows), "bool", Row_Default<bool>},
    {"illuminate_sprites", offsetof(Prop_Light_Config, illuminate_sprites), "bool", Row_Default<bool>},
    {"has_behaviour", offsetof(Prop_Light_Config, has_behaviour), "bool", Row_Default<bool>},
    {"behaviour_rot_speed", offsetof(Prop_Light_Config, behaviour_rot_speed), "float", Row_Default<float>},
    {"behaviour_radius_speed", offsetof(Prop_Light_Config, behaviour_radius_speed), "float", Row_Default<float>},
    {"behaviour_radius_range", offsetof(Prop_Light_Config, behaviour_radius_range), "float", Row_Default<float>},
    {"flare_sprite_id", offsetof(Prop_Light_Config, flare_sprite_id), "Sprite_Assets::Sprite_Id", Row_Default<int32_t>},
    {"flare_scale", offsetof(Prop_Light_Config, flare_scale), "float", Row_Default<float>, nullptr, Row_Range_Float(0.1f, 10.0f)},
};

const Config_Row WALL_CONFIG_ROWS[] = {
    {"full_health", offsetof(Wall_Config, full_health), "float", Row_Default<float>},
    {"damage_resist_level", offsetof(Wall_Config, damage_resist_level), "int", Row_Default<int32_t>, nullptr, Row_Range_Int(0, 3)},
    {"highlight_sprite", offsetof(Wall_Config, highlight_sprite), "bool", Row_Default<bool>},
    {"damage_av_cfg", offsetof(Wall_Config, damage_av_cfg), "Damage_Audiovisual_Config_Id", Row_Default<int32_t>},
};

const Config_Row GROUND_SNAP_CONFIG_ROWS[] = {
    {"delete_entity", offsetof(Ground_Snap_Config, delete_entity), "bool", Row_Default<bool>},
    {"lethal_damage_probability", offsetof(Ground_Snap_Config, lethal_damage_probability), "float", Row_Default<float>, nullptr, Row_Range_Float(0.0f, 1.0f)},
};

// Same pattern as the prop hook, for the tower's single array field.
void Destroy_Weapon_Tower_Config(void* record) {
    auto& r = *static_cast<Weapon_Tower_Config*>(record);
    r.shoot_pfx.count = 0;
}

const Config_Row WEAPON_TOWER_CONFIG_ROWS[] = {
    {"sprite", offsetof(Weapon_Tower_Config, sprite), "Sprite_Assets::Sprite_Id", Row_Default<int32_t>},
    {"full_health", offsetof(Weapon_Tower_Config, full_health), "float", Row_Default<float>},
    {"damage_av_cfg", offsetof(Weapon_Tower_Config, damage_av_cfg), "Damage_Audiovisual_Config_Id", Row_Default<int32_t>},
    {"health_bar_config", offsetof(Weapon_Tower_Config, health_bar_config), "Health_Bar_Config_Id", Row_Default<int32_t>},
    {"auto_bottom_terrain", offsetof(Weapon_Tower_Config, auto_bottom_terrain), "Terrain_Type::Id", Row_Default<int32_t>},
    {"weapon", offsetof(Weapon_Tower_Config, weapon), "Weapon_Config_Id", Row_Default<int32_t>},
    {"enemy_detect_sensor_size", offsetof(Weapon_Tower_Config, enemy_detect_sensor_size), "float", Row_Default<float>, nullptr, Row_Range_Float(0.5f, 20.0f)},
    {"shoot_pfx", offsetof(Weapon_Tower_Config, shoot_pfx), "Particle_Emission_Config_Id", nullptr, Row_Adaptor<Fixed_Array_Adaptor<Particle_Emission_Config_Id, 2>>},
    {"show_activation_light", offsetof(Weapon_Tower_Config, show_activation_light), "bool", Row_Default<bool>},
    {"show_activation_area_fx", offsetof(Weapon_Tower_Config, show_activation_area_fx), "bool", Row_Default<bool>},
};

}  // namespace

// Types with only scalar and vector fields register their table and set no destroy hook.
template <>
void Register_Config_Type<Generic_Building_Config>(Type_Registry& registry) {
    Register_Config_Row_Type<Generic_Building_Config>(registry, "Generic_Building_Config", GENERIC_BUILDING_CONFIG_ROWS);
}

template <>
void Register_Config_Type<Prop_Entity_Config>(Type_Registry& registry) {
    // Register_Config_Row_Type can return null, and the hook is set only on a descriptor it
    // actually gave back.
    Type_Descriptor* type = Register_Config_Row_Type<Prop_Entity_Config>(registry, "Prop_Entity_Config", PROP_ENTITY_CONFIG_ROWS);
    if (!type) return;
    type->destroy = Destroy_Prop_Entity_Config;
}

template <>
void Register_Config_Type<Prop_Light_Config>(Type_Registry& registry) {
    Register_Config_Row_Type<Prop_Light_Config>(registry, "Prop_Light_Config", PROP_LIGHT_CONFIG_ROWS);
}

template <>
void Register_Config_Type<Wall_Config>(Type_Registry& registry) {
    Register_Config_Row_Type<Wall_Config>(registry, "Wall_Config", WALL_CONFIG_ROWS);
}

template <>
void Register_Config_Type<Ground_Snap_Config>(Type_Registry& registry) {
    Register_Config_Row_Type<Ground_Snap_Config>(registry, "Ground_Snap_Config", GROUND_SNAP_CONFIG_ROWS);
}

template <>
void Register_Config_Type<Weapon_Tower_Config>(Type_Registry& registry) {
    Type_Descriptor* type = Register_Config_Row_Type<Weapon_Tower_Config>(registry, "Weapon_Tower_Config", WEAPON_TOWER_CONFIG_ROWS);
    if (!type) return;
    type->destroy = Destroy_Weapon_Tower_Config;
}
