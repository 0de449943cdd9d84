/*
 * Registers with a Type_Registry the value names of the enumerations that configuration records
 * hold, each as a static name-and-number table passed to Register_Enum_Table, and maps skin values
 * to skin names inside their skeletons. One table, SKINS, serves both Skin_Name and the Skin_Id
 * registration, which appends skin_id_NONE. Each Register_Enum specialization registers under the
 * name the configuration file uses, which is not always the C++ name: Touch_Control_X_Coord_Mode
 * is registered as "Touch_Control_Config::X_Coord_Mode".
 */
#include "game/schema/value_enums.h"

#include <iterator>

namespace {

// One skin: the enumerator's text as the file spells it, and the skin's name inside its skeleton.
// Several skeletons can share that name; both shield skins are "shield_visible".
struct Skin_Row {
    const char* value_name;
    const char* skin_name;
};
// Row i is skin value i, both for Skin_Name and for the registered number, so rows must follow the
// enum's order. The array is sized by skin_id_COUNT, so one row too many fails to compile.
const Skin_Row SKINS[Spine_Assets::skin_id_COUNT] = {
    {"skin_id_hero_bear_headgear_normal", "headgear_normal"},
    {"skin_id_hero_bear_headgear_rage", "headgear_rage"},
    {"skin_id_hero_bear_axe_basic", "axe_basic"},
    {"skin_id_hero_bear_axe_golden", "axe_golden"},
    {"skin_id_hero_bear_club_crystal", "club_crystal"},
    {"skin_id_hero_bear_gun_placeholder", "gun_placeholder"},
    {"skin_id_hero_bear_gun_grenade_empty", "gun_grenade_empty"},
    {"skin_id_hero_bear_gun_grenade_loaded", "gun_grenade_loaded"},
    {"skin_id_hero_bear_gun_mine_empty", "gun_mine_empty"},
    {"skin_id_hero_bear_gun_mine_loaded", "gun_mine_loaded"},
    {"skin_id_hero_bear_gun_vortex_empty", "gun_vortex_empty"},
    {"skin_id_hero_bear_gun_vortex_loaded", "gun_vortex_loaded"},
    {"skin_id_hero_bear_gun_machine_gun_empty", "gun_machine_gun_empty"},
    {"skin_id_hero_bear_gun_machine_gun_loaded", "gun_machine_gun_loaded"},
    {"skin_id_hero_bear_gun_spirit_empty", "gun_spirit_empty"},
    {"skin_id_hero_bear_gun_spirit_loaded", "gun_spirit_loaded"},
    {"skin_id_hero_bear_gun_flamethrower_empty", "gun_flamethrower_empty"},
    {"skin_id_hero_bear_gun_flamethrower_loaded", "gun_flamethrower_loaded"},
    {"skin_id_hero_bear_gun_orbital_empty", "gun_orbital_empty"},
    {"skin_id_hero_bear_gun_orbital_loaded", "gun_orbital_loaded"},
    {"skin_id_hero_bear_gun_candy_empty", "gun_candy_empty"},
    {"skin_id_hero_bear_gun_candy_loaded", "gun_candy_loaded"},
    {"skin_id_hero_bear_gun_sheep_empty", "gun_sheep_empty"},
    {"skin_id_hero_bear_gun_sheep_loaded", "gun_sheep_loaded"},
    {"skin_id_skellington_king_shield_visible", "shield_visible"},
    {"skin_id_skellington_emperor_shield_visible", "shield_visible"},
    {"skin_id_boss_portal_egg", "egg"},
    {"skin_id_weapon_pickup_gun_placeholder", "gun_placeholder"},
    {"skin_id_weapon_pickup_gun_grenade", "gun_grenade"},
    {"skin_id_weapon_pickup_gun_mine", "gun_mine"},
    {"skin_id_weapon_pickup_gun_vortex", "gun_vortex"},
    {"skin_id_weapon_pickup_gun_machine_gun", "gun_machine_gun"},
    {"skin_id_weapon_pickup_gun_spirit", "gun_spirit"},
    {"skin_id_weapon_pickup_gun_flamethrower", "gun_flamethrower"},
    {"skin_id_weapon_pickup_gun_orbital", "gun_orbital"},
    {"skin_id_weapon_pickup_gun_candy", "gun_candy"},
    {"skin_id_weapon_pickup_gun_sheep", "gun_sheep"},
};

// Each row pairs the file's value name with the enumerator's number, written out to match the enum
// in value_enums.h.
const Enum_Value_Def PARTICLE_RENDER_TYPES[] = {{"additive", 0}, {"alpha_unlit", 1}, {"alpha_lit", 2}};
const Enum_Value_Def SPAWN_PROBABILITIES[] = {{"none", 0}, {"default_sp", 1}, {"always", 2}};
const Enum_Value_Def X_COORD_MODES[] = {
    {"xmode_offset_left", 0}, {"xmode_offset_right", 1}, {"xmode_raw", 2}, {"xmode_COUNT", 3}};
const Enum_Value_Def UNIT_GAMEPLAY_CATEGORIES[] = {{"hero", 0}, {"melee", 1}, {"ranged", 2}, {"other", 3}};
// Registration order is data: the tools list the kinds in this order.
const Enum_Value_Def SENSOR_TYPES[] = {
    {"st_base_prop", 6},
    {"st_base_loot_container", 8},
    {"st_base_player_building", 7},
    {"st_base_enemy_building", 2},
    {"st_WEAPON", 29},
    {"st_detector_WEAPON_HERO", 15},
    {"st_detector_WEAPON_PLAYER", 16},
    {"st_detector_HERO_MINE_SENSOR", 19},
    {"st_detector_HERO_ORBITAL_GUN", 21},
    {"st_detector_ROBO_ELECTRO_SHIELD_DETECTOR", 22},
    {"st_detector_DAMAGE_EVERYTHING", 24},
    {"st_detector_EARTHQUAKE_DAMAGE", 23},
    {"st_DETECT_OPPONENT_UNITS", 27},
    {"st_DETECT_OPPONENT_BUILDINGS", 28},
    {"st_detector_ENEMY_UNITS_OF_ENEMY_NO_ENV", 13},
    {"st_NONE", 30},
};
const Enum_Value_Def PARTICLE_SPAWN_METHODS[] = {{"particles_per_second", 0}, {"particles_per_frame", 1}};
const Enum_Value_Def AREA_DAMAGE_MODES[] = {{"hit_one", 0}, {"hit_all_with_full", 1}};

// Takes the table by array reference, so N is the row count the compiler sees and no separate
// count can drift from the table.
template <int N>
void Register(Type_Registry& registry, const char* name, const Enum_Value_Def (&values)[N]) {
    Register_Enum_Table(registry, name, values, N);
}

}  // namespace

// Checked on both sides, so skin_id_NONE (-1) and skin_id_COUNT give null rather than reading
// outside SKINS.
const char* Spine_Assets::Skin_Name(Skin_Id id) {
    return id >= 0 && id < skin_id_COUNT ? SKINS[id].skin_name : nullptr;
}

template <>
void Register_Enum<Particle_Render_Type>(Type_Registry& registry) {
    Register(registry, "Particle_Render_Type", PARTICLE_RENDER_TYPES);
}

template <>
void Register_Enum<Spawn_Probability>(Type_Registry& registry) {
    Register(registry, "Spawn_Probability", SPAWN_PROBABILITIES);
}

template <>
void Register_Enum<Spine_Assets::Skin_Id>(Type_Registry& registry) {
    // One slot more than the skins, for skin_id_NONE. Its number, -1, comes after the 0 .. COUNT-1
    // rows, so the rows here are not in numeric order.
    Enum_Value_Def values[Spine_Assets::skin_id_COUNT + 1];
    // Each number comes from the row index, which is why SKINS must follow the enum.
    for (int i = 0; i < Spine_Assets::skin_id_COUNT; ++i) values[i] = {SKINS[i].value_name, i};
    values[Spine_Assets::skin_id_COUNT] = {"skin_id_NONE", Spine_Assets::skin_id_NONE};
    Register(registry, "Spine_Assets::Skin_Id", values);
}

template <>
void Register_Enum<Touch_Control_X_Coord_Mode>(Type_Registry& registry) {
    // Registered under the configuration record's scoped name, not the C++ enum name.
    Register(registry, "Touch_Control_Config::X_Coord_Mode", X_COORD_MODES);
}

template <>
void Register_Enum<Unit_Gameplay_Category>(Type_Registry& registry) {
    Register(registry, "Unit_Gameplay_Category", UNIT_GAMEPLAY_CATEGORIES);
}

template <>
void Register_Enum<Sensor_Type::Id>(Type_Registry& registry) {
    // SENSOR_TYPES covers only the kinds that data may name. Its numbers have gaps (2, 6, 7, 8, 13
    // ...) and are not listed in numeric order.
    Register(registry, "Sensor_Type::Id", SENSOR_TYPES);
}

template <>
void Register_Enum<Particle_Spawn_Method>(Type_Registry& registry) {
    Register(registry, "Particle_Spawn_Method", PARTICLE_SPAWN_METHODS);
}

template <>
void Register_Enum<Area_Damage_Mode>(Type_Registry& registry) {
    Register(registry, "Area_Damage_Mode", AREA_DAMAGE_MODES);
}
