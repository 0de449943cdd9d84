#pragma once
// Enumerations of kinds and modes that configuration records hold by value name.
#include "engine/reflection/enum_registration.h"

#include <cstdint>

// How a particle of an emitter is blended into the picture.
enum class Particle_Render_Type : int32_t { additive = 0, alpha_unlit = 1, alpha_lit = 2 };

// How likely a level places an optional gameplay entity.
enum class Spawn_Probability : int32_t { none = 0, default_sp = 1, always = 2 };

namespace Spine_Assets {
// A skin of a skeleton: "skin_id_" + skeleton + skin name.
enum Skin_Id : int32_t {
    skin_id_hero_bear_headgear_normal = 0,
    skin_id_hero_bear_headgear_rage,
    skin_id_hero_bear_axe_basic,
    skin_id_hero_bear_axe_golden,
    skin_id_hero_bear_club_crystal,
    skin_id_hero_bear_gun_placeholder,
    skin_id_hero_bear_gun_grenade_empty,
    skin_id_hero_bear_gun_grenade_loaded,
    skin_id_hero_bear_gun_mine_empty,
    skin_id_hero_bear_gun_mine_loaded,
    skin_id_hero_bear_gun_vortex_empty,
    skin_id_hero_bear_gun_vortex_loaded,
    skin_id_hero_bear_gun_machine_gun_empty,
    skin_id_hero_bear_gun_machine_gun_loaded,
    skin_id_hero_bear_gun_spirit_empty,
    skin_id_hero_bear_gun_spirit_loaded,
    skin_id_hero_bear_gun_flamethrower_empty,
    skin_id_hero_bear_gun_flamethrower_loaded,
    skin_id_hero_bear_gun_orbital_empty,
    skin_id_hero_bear_gun_orbital_loaded,
    skin_id_hero_bear_gun_candy_empty,
    skin_id_hero_bear_gun_candy_loaded,
    skin_id_hero_bear_gun_sheep_empty,
    skin_id_hero_bear_gun_sheep_loaded,
    skin_id_skellington_king_shield_visible,
    skin_id_skellington_emperor_shield_visible,
    skin_id_boss_portal_egg,
    skin_id_weapon_pickup_gun_placeholder,
    skin_id_weapon_pickup_gun_grenade,
    skin_id_weapon_pickup_gun_mine,
    skin_id_weapon_pickup_gun_vortex,
    skin_id_weapon_pickup_gun_machine_gun,
    skin_id_weapon_pickup_gun_spirit,
    skin_id_weapon_pickup_gun_flamethrower,
    skin_id_weapon_pickup_gun_orbital,
    skin_id_weapon_pickup_gun_candy,
    skin_id_weapon_pickup_gun_sheep,
    skin_id_COUNT,
    skin_id_NONE = -1,
};
// The skin's name inside its skeleton, by value; null for values outside 0 .. COUNT-1.
const char* Skin_Name(Skin_Id id);
}  // namespace Spine_Assets

// How the horizontal place of an on-screen touch control is measured; registered
// as "Touch_Control_Config::X_Coord_Mode".
enum class Touch_Control_X_Coord_Mode : int32_t {
    xmode_offset_left = 0,
    xmode_offset_right = 1,
    xmode_raw = 2,
    xmode_COUNT = 3,
};

// The fighting role of a unit kind.
enum class Unit_Gameplay_Category : int32_t { hero = 0, melee = 1, ranged = 2, other = 3 };

namespace Sensor_Type {
// Only these kinds can be named by configuration data; the others are the
// simulation's own.
enum Id : int32_t {
    st_base_enemy_building = 2,
    st_base_prop = 6,
    st_base_player_building = 7,
    st_base_loot_container = 8,
    st_detector_ENEMY_UNITS_OF_ENEMY_NO_ENV = 13,
    st_detector_WEAPON_HERO = 15,
    st_detector_WEAPON_PLAYER = 16,
    st_detector_HERO_MINE_SENSOR = 19,
    st_detector_HERO_ORBITAL_GUN = 21,
    st_detector_ROBO_ELECTRO_SHIELD_DETECTOR = 22,
    st_detector_EARTHQUAKE_DAMAGE = 23,
    st_detector_DAMAGE_EVERYTHING = 24,
    st_DETECT_OPPONENT_UNITS = 27,
    st_DETECT_OPPONENT_BUILDINGS = 28,
    st_WEAPON = 29,
    st_NONE = 30,
};
}  // namespace Sensor_Type

enum class Particle_Spawn_Method : int32_t { particles_per_second = 0, particles_per_frame = 1 };
enum class Area_Damage_Mode : int32_t { hit_one = 0, hit_all_with_full = 1 };

template <>
void Register_Enum<Particle_Render_Type>(Type_Registry& registry);
template <>
void Register_Enum<Spawn_Probability>(Type_Registry& registry);
template <>
void Register_Enum<Spine_Assets::Skin_Id>(Type_Registry& registry);
template <>
void Register_Enum<Touch_Control_X_Coord_Mode>(Type_Registry& registry);
template <>
void Register_Enum<Unit_Gameplay_Category>(Type_Registry& registry);
template <>
void Register_Enum<Sensor_Type::Id>(Type_Registry& registry);
template <>
void Register_Enum<Particle_Spawn_Method>(Type_Registry& registry);
template <>
void Register_Enum<Area_Damage_Mode>(Type_Registry& registry);
