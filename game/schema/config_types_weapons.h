/*
 * Configuration records for weapons, with in-class defaults. A Weapon_Config holds the shared
 * firing parameters. The hero's primary weapon chains three Quick_Attack steps that each name a
 * Weapon_Config by id, and the secondary weapon names one through generic_weapon_id, adding ammo,
 * skins and HUD colors. Records link by id enum values rather than pointers, and every struct has
 * a Register_Config_Type specialization declared at the end.
 */
#pragma once
// Generic weapons, bullet launches and the hero's primary and secondary weapons.
#include "engine/core/fixed_array.h"
#include "game/assets/sprite_tables.h"
#include "game/schema/config_ids.h"
#include "game/schema/config_types_field_rows.h"
#include "game/schema/enums_assets.h"
#include "game/schema/enums_config_ids_combat.h"
#include "game/schema/enums_config_ids_level.h"
#include "game/schema/enums_config_ids_lighting.h"
#include "game/schema/value_enums.h"

#include <cstdint>
#include <glm/glm.hpp>

// The defaults lie inside the ranges its row table declares: reload_time is 0.5 within 0 to 5,
// bullet_spawn_time is 0.15 within 0 to 1, and burst_firing_count is 1 within 1 to 10.
struct Weapon_Config {
    Damage_Action_Config_Id damage_config_id = Damage_Action_Config_Id::NONE;
    float reload_time = 0.5f;
    float reload_random = 0.0f;
    float bullet_spawn_time = 0.15f;
    int32_t burst_firing_count = 1;
    float burst_reload_time = 0.0f;
    Impact_Warning_Effect_Config_Id impact_warning = Impact_Warning_Effect_Config_Id::NONE;
    // Holds up to four particle effect ids, and the destroy hook registered for this type zeroes
    // its count.
    Fixed_Array<Particle_Emission_Config_Id, 4> shoot_pfx;
    bool shoot_pfx_force_upwards = false;
    Light_Effect_Config_Id shoot_light_fx = Light_Effect_Config_Id::NONE;
    float shoot_fx_forward_distance = 0.0f;
    Assets::Asset_Id shoot_audio = Assets::Asset_Id::asset_id_NONE;
};

struct Bullet_Spawn_Config {
    float spawn_speed = 1.0f;
    // 0.4 is inside the declared row range of 0 to π/2.
    float launch_angle = 0.4f;
    float shooter_velocity_factor = 0.0f;
    float spawn_offset_directional = 0.2f;
    float spawn_offset_z = 0.5f;
};

struct Hero_Primary_Weapon_Config_Quick_Attack {
    Weapon_Config_Id weapon_id = Weapon_Config_Id::NONE;
    Camera_Shake_Config_Id camera_shake_id = Camera_Shake_Config_Id::NONE;
    Camera_Kick_Config_Id camera_kick_id = Camera_Kick_Config_Id::NONE;
    Swipe_Animation_Config_Id swipe_fx_id_left = Swipe_Animation_Config_Id::NONE;
    Swipe_Animation_Config_Id swipe_fx_id_down = Swipe_Animation_Config_Id::NONE;
    float fx_offset_dist = 0.0f;
    Particle_Emission_Config_Id dust_pfx_id = Particle_Emission_Config_Id::NONE;
    Particle_Shockwave_Config_Id shockwave_id = Particle_Shockwave_Config_Id::NONE;
    Ground_Splat_Circle_Effect_Config_Id splat_fx = Ground_Splat_Circle_Effect_Config_Id::NONE;
    Light_Effect_Config_Id light_fx = Light_Effect_Config_Id::NONE;
};

struct Hero_Primary_Weapon_Config {
    using Quick_Attack = Hero_Primary_Weapon_Config_Quick_Attack;

    Spine_Assets::Skin_Id weapon_skin = Spine_Assets::Skin_Id::skin_id_hero_bear_axe_basic;
    // A plain array rather than a Fixed_Array, so every combo has exactly three entries, and any
    // step left unset keeps the NONE defaults of Quick_Attack.
    Hero_Primary_Weapon_Config_Quick_Attack quick_attack_combo[3];
};

struct Hero_Secondary_Weapon_Config {
    Weapon_Config_Id generic_weapon_id = Weapon_Config_Id::NONE;
    int32_t bullet_count = 1;
    bool repeating_fire = false;
    float recoil_strength = 0.0f;
    Spine_Assets::Skin_Id skin_empty = Spine_Assets::Skin_Id::skin_id_hero_bear_gun_placeholder;
    Spine_Assets::Skin_Id skin_loaded = Spine_Assets::Skin_Id::skin_id_hero_bear_gun_placeholder;
    Sprite_Assets::Sprite_Id throw_away_sprite = Sprite_Assets::Sprite_Id::id_buildings_placeholder_1;
    Spine_Assets::Skin_Id skin_pickup_object = Spine_Assets::Skin_Id::skin_id_weapon_pickup_gun_placeholder;
    int32_t shoot_animation_option_idx = 0;
    Sprite_Assets::Sprite_Id hud_sprite = Sprite_Assets::Sprite_Id::id_hud_weapon_icon_placeholder;
    // Both colors default to white, and both are flagged as colors in the row table.
    glm::vec3 hud_bar_color = {1.0f, 1.0f, 1.0f};
    glm::vec3 hud_font_color = {1.0f, 1.0f, 1.0f};
    Camera_Kick_Config_Id camera_kick = Camera_Kick_Config_Id::NONE;
};

// Declared here so that every caller uses the definitions in config_types_weapons.cpp instead of
// the primary template.
template <>
void Register_Config_Type<Weapon_Config>(Type_Registry& registry);
template <>
void Register_Config_Type<Bullet_Spawn_Config>(Type_Registry& registry);
template <>
void Register_Config_Type<Hero_Primary_Weapon_Config_Quick_Attack>(Type_Registry& registry);
template <>
void Register_Config_Type<Hero_Primary_Weapon_Config>(Type_Registry& registry);
template <>
void Register_Config_Type<Hero_Secondary_Weapon_Config>(Type_Registry& registry);
