/*
 * Describes each weapon config struct to the type registry as a table with one row per field. A
 * row gives the field's name, its byte offset from offsetof and a type name string, followed by a
 * default hook and then an optional adaptor, value range and flags. Each Register_Config_Type
 * specialization passes its table to Register_Config_Row_Type under the struct's name, and only
 * Weapon_Config also installs a destroy hook. Nested records are referred to by name: the primary
 * weapon's combo row names the Quick_Attack type with the same string its own specialization
 * registers.
 */
#include "game/schema/config_types_weapons.h"

namespace {

// Gets an untyped record pointer and casts it back to Weapon_Config, so it belongs only on the
// Weapon_Config descriptor. Its single step empties shoot_pfx by zeroing the Fixed_Array count,
// since every other field is a scalar, a bool or an enum id.
void Destroy_Weapon_Config(void* record) {
    auto& r = *static_cast<Weapon_Config*>(record);
    r.shoot_pfx.count = 0;
}

// Rows follow the struct's field order. Id fields use Row_Default<int32_t>, matching the int32_t
// storage of id enums such as Damage_Action_Config_Id. shoot_pfx has no default hook, and its
// Make_Id_Array_4_Adaptor matches the four-slot Fixed_Array. The declared ranges are 0 to 5 for
// reload_time, 0 to 1 for reload_random and bullet_spawn_time, and 1 to 10 for burst_firing_count.
const Config_Row WEAPON_CONFIG_ROWS[] = {
    {"damage_config_id", offsetof(Weapon_Config, damage_config_id), "Damage_Action_Config_Id", Row_Default<int32_t>},
    {"reload_time", offsetof(Weapon_Config, reload_time), "float", Row_Default<float>, nullptr, Row_Range_Float(0.0f, 5.0f)},
    {"reload_random", offsetof(Weapon_Config, reload_random), "float", Row_Default<float>, nullptr, Row_Range_Float(0.0f, 1.0f)},
    {"bullet_spawn_time", offsetof(Weapon_Config, bullet_spawn_time), "float", Row_Default<float>, nullptr, Row_Range_Float(0.0f, 1.0f)},
    {"burst_firing_count", offsetof(Weapon_Config, burst_firing_count), "int", Row_Default<int32_t>, nullptr, Row_Range_Int(1, 10)},
    {"burst_reload_time", offsetof(Weapon_Config, burst_reload_time), "float", Row_Default<float>},
    {"impact_warning", offsetof(Weapon_Config, impact_warning), "Impact_Warning_Effect_Config_Id", Row_Default<int32_t>},
    {"shoot_pfx", offsetof(Weapon_Config, shoot_pfx), "Particle_Emission_Config_Id", nullptr, Make_Id_Array_4_Adaptor},
    {"shoot_pfx_force_upwards", offsetof(Weapon_Config, shoot_pfx_force_upwards), "bool", Row_Default<bool>},
    {"shoot_light_fx", offsetof(Weapon_Config, shoot_light_fx), "Light_Effect_Config_Id", Row_Default<int32_t>},
    {"shoot_fx_forward_distance", offsetof(Weapon_Config, shoot_fx_forward_distance), "float", Row_Default<float>},
    {"shoot_audio", offsetof(Weapon_Config, shoot_audio), "Assets::Asset_Id", Row_Default<int32_t>},
};

// launch_angle is capped at 1.5707964, which is π/2 as a float, and shooter_velocity_factor is
// limited to 0 to 1; spawn_speed and the two offsets carry no range.
const Config_Row BULLET_SPAWN_CONFIG_ROWS[] = {
    {"spawn_speed", offsetof(Bullet_Spawn_Config, spawn_speed), "float", Row_Default<float>},
    {"launch_angle", offsetof(Bullet_Spawn_Config, launch_angle), "float", Row_Default<float>, nullptr, Row_Range_Float(0.0f, 1.5707964f)},
    {"shooter_velocity_factor", offsetof(Bullet_Spawn_Config, shooter_velocity_factor), "float", Row_Default<float>, nullptr, Row_Range_Float(0.0f, 1.0f)},
    {"spawn_offset_directional", offsetof(Bullet_Spawn_Config, spawn_offset_directional), "float", Row_Default<float>},
    {"spawn_offset_z", offsetof(Bullet_Spawn_Config, spawn_offset_z), "float", Row_Default<float>},
};

// Describes one step of the three-step combo, and every field except fx_offset_dist is a config id
// read as int32_t.
const Config_Row HERO_PRIMARY_WEAPON_CONFIG_QUICK_ATTACK_ROWS[] = {
    {"weapon_id", offsetof(Hero_Primary_Weapon_Config_Quick_Attack, weapon_id), "Weapon_Config_Id", Row_Default<int32_t>},
    {"camera_shake_id", offsetof(Hero_Primary_Weapon_Config_Quick_Attack, camera_shake_id), "Camera_Shake_Config_Id", Row_Default<int32_t>},
    {"camera_kick_id", offsetof(Hero_Primary_Weapon_Config_Quick_Attack, camera_kick_id), "Camera_Kick_Config_Id", Row_Default<int32_t>},
    {"swipe_fx_id_left", offsetof(Hero_Primary_Weapon_Config_Quick_Attack, swipe_fx_id_left), "Swipe_Animation_Config_Id", Row_Default<int32_t>},
    {"swipe_fx_id_down", offsetof(Hero_Primary_Weapon_Config_Quick_Attack, swipe_fx_id_down), "Swipe_Animation_Config_Id", Row_Default<int32_t>},
    {"fx_offset_dist", offsetof(Hero_Primary_Weapon_Config_Quick_Attack, fx_offset_dist), "float", Row_Default<float>},
    {"dust_pfx_id", offsetof(Hero_Primary_Weapon_Config_Quick_Attack, dust_pfx_id), "Particle_Emission_Config_Id", Row_Default<int32_t>},
    {"shockwave_id", offsetof(Hero_Primary_Weapon_Config_Quick_Attack, shockwave_id), "Particle_Shockwave_Config_Id", Row_Default<int32_t>},
    {"splat_fx", offsetof(Hero_Primary_Weapon_Config_Quick_Attack, splat_fx), "Ground_Splat_Circle_Effect_Config_Id", Row_Default<int32_t>},
    {"light_fx", offsetof(Hero_Primary_Weapon_Config_Quick_Attack, light_fx), "Light_Effect_Config_Id", Row_Default<int32_t>},
};

// quick_attack_combo uses Plain_Array_Adaptor with length 3, matching the C array in the struct.
// Its type string is the same one the Quick_Attack registration below uses, so keep the two
// identical.
const Config_Row HERO_PRIMARY_WEAPON_CONFIG_ROWS[] = {
    {"weapon_skin", offsetof(Hero_Primary_Weapon_Config, weapon_skin), "Spine_Assets::Skin_Id", Row_Default<int32_t>},
    {"quick_attack_combo", offsetof(Hero_Primary_Weapon_Config, quick_attack_combo), "Hero_Primary_Weapon_Config::Quick_Attack", nullptr, Row_Adaptor<Plain_Array_Adaptor<Hero_Primary_Weapon_Config_Quick_Attack, 3>>},
};

// hud_bar_color and hud_font_color pass an empty range together with FIELD_FLAG_COLOR, and they
// are the only rows in this file that set a flag.
const Config_Row HERO_SECONDARY_WEAPON_CONFIG_ROWS[] = {
    {"generic_weapon_id", offsetof(Hero_Secondary_Weapon_Config, generic_weapon_id), "Weapon_Config_Id", Row_Default<int32_t>},
    {"bullet_count", offsetof(Hero_Secondary_Weapon_Config, bullet_count), "int", Row_Default<int32_t>},
    {"repeating_fire", offsetof(Hero_Secondary_Weapon_Config, repeating_fire), "bool", Row_Default<bool>},
    {"recoil_strength", offsetof(Hero_Secondary_Weapon_Config, recoil_strength), "float", Row_Default<float>},
    {"skin_empty", offsetof(Hero_Secondary_Weapon_Config, skin_empty), "Spine_Assets::Skin_Id", Row_Default<int32_t>},
    {"skin_loaded", offsetof(Hero_Secondary_Weapon_Config, skin_loaded), "Spine_Assets::Skin_Id", Row_Default<int32_t>},
    {"throw_away_sprite", offsetof(Hero_Secondary_Weapon_Config, throw_away_sprite), "Sprite_Assets::Sprite_Id", Row_Default<int32_t>},
    {"skin_pickup_object", offsetof(Hero_Secondary_Weapon_Config, skin_pickup_object), "Spine_Assets::Skin_Id", Row_Default<int32_t>},
    {"shoot_animation_option_idx", offsetof(Hero_Secondary_Weapon_Config, shoot_animation_option_idx), "int", Row_Default<int32_t>},
    {"hud_sprite", offsetof(Hero_Secondary_Weapon_Config, hud_sprite), "Sprite_Assets::Sprite_Id", Row_Default<int32_t>},
    {"hud_bar_color", offsetof(Hero_Secondary_Weapon_Config, hud_bar_color), "glm::vec3", Row_Default<glm::vec3>, nullptr, {}, FIELD_FLAG_COLOR},
    {"hud_font_color", offsetof(Hero_Secondary_Weapon_Config, hud_font_color), "glm::vec3", Row_Default<glm::vec3>, nullptr, {}, FIELD_FLAG_COLOR},
    {"camera_kick", offsetof(Hero_Secondary_Weapon_Config, camera_kick), "Camera_Kick_Config_Id", Row_Default<int32_t>},
};

}  // namespace

// If Register_Config_Row_Type returns null, the function returns without setting a destroy hook
// rather than writing through a null pointer.
template <>
void Register_Config_Type<Weapon_Config>(Type_Registry& registry) {
    Type_Descriptor* type = Register_Config_Row_Type<Weapon_Config>(registry, "Weapon_Config", WEAPON_CONFIG_ROWS);
    if (!type) return;
    type->destroy = Destroy_Weapon_Config;
}

// No destroy hook is set, because Bullet_Spawn_Config holds only floats.
template <>
void Register_Config_Type<Bullet_Spawn_Config>(Type_Registry& registry) {
    Register_Config_Row_Type<Bullet_Spawn_Config>(registry, "Bullet_Spawn_Config", BULLET_SPAWN_CONFIG_ROWS);
}

// Registered under the nested-name string that the combo row of Hero_Primary_Weapon_Config refers
// to.
template <>
void Register_Config_Type<Hero_Primary_Weapon_Config_Quick_Attack>(Type_Registry& registry) {
    Register_Config_Row_Type<Hero_Primary_Weapon_Config_Quick_Attack>(registry, "Hero_Primary_Weapon_Config::Quick_Attack", HERO_PRIMARY_WEAPON_CONFIG_QUICK_ATTACK_ROWS);
}

template <>
void Register_Config_Type<Hero_Primary_Weapon_Config>(Type_Registry& registry) {
    Register_Config_Row_Type<Hero_Primary_Weapon_Config>(registry, "Hero_Primary_Weapon_Config", HERO_PRIMARY_WEAPON_CONFIG_ROWS);
}

template <>
void Register_Config_Type<Hero_Secondary_Weapon_Config>(Type_Registry& registry) {
    Register_Config_Row_Type<Hero_Secondary_Weapon_Config>(registry, "Hero_Secondary_Weapon_Config", HERO_SECONDARY_WEAPON_CONFIG_ROWS);
}
