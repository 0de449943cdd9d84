/*
 * Declares the combat id enumerations, each generated from an X-list macro. Expanding a list with
 * HM_ENUM_DECLARE_NEXT numbers its entries 0, 1, 2 in written order, and NONE is appended with an
 * explicit -1 so it never takes the next index. Each enumeration is an int32_t enum class,
 * followed directly by its Register_Enum specialization. Because the enumerations are scoped, one
 * name may appear in several lists without its values having to match.
 */
#pragma once
// Configuration ids of combat: bullets, damage and the hero's weapons.
// Names are kept exactly as the configuration file spells them (hero_candy_gyn, ...).
// Value i names the i-th instance of the configuration type in the configuration
// database; NONE (-1) names none. Reordering a list breaks saved data.
#include "game/schema/enums_common.h"

// This list has nine entries, with skellington_captain_shooter at 0 and flamethrower at 8. Every
// line except the last ends in a backslash, so appending an entry also means adding a backslash to
// the current last line.
#define HM_BULLET_SPAWN_CONFIG_ID_LIST(X) \
    X(skellington_captain_shooter)        \
    X(boss_6_bullet_basic)                \
    X(boss_sheep_bullet)                  \
    X(throw_mine)                         \
    X(throw_grenade)                      \
    X(vortex)                             \
    X(machine_gun)                        \
    X(orbital_gun_satellite)              \
    X(flamethrower)

// Expands to skellington_captain_shooter, boss_6_bullet_basic, and so on through flamethrower,
// followed by NONE = -1, so adding entries never moves NONE.
enum class Bullet_Spawn_Config_Id : int32_t {
    HM_BULLET_SPAWN_CONFIG_ID_LIST(HM_ENUM_DECLARE_NEXT) NONE = -1
};
// The definition follows the form shown in enums_assets.cpp: HM_DEFINE_ENUM_REGISTRATION given the
// type, its name string and the same list macro.
template <>
void Register_Enum<Bullet_Spawn_Config_Id>(Type_Registry& registry);

// Referenced by Weapon_Config::damage_config_id and Unit_Config::corpse_damage. Counting from 0,
// hero_grenade is 16, soldier_melee is 24 and soldier_melee_rage is 25. Inserting an entry above
// hero_grenade shifts it and every later value up by one, while appending after boss_director_zap
// leaves all existing values where they are.
#define HM_DAMAGE_ACTION_CONFIG_ID_LIST(X)   \
    X(hero_axe_basic_quick_1)                \
    X(hero_axe_basic_quick_last)             \
    X(hero_axe_golden_quick_1)               \
    X(hero_axe_golden_quick_last)            \
    X(hero_club_crystal_quick_1)             \
    X(hero_club_crystal_quick_last)          \
    X(hero_bear_boost_push)                  \
    X(hero_bear_boost_push_power_up)         \
    X(hero_bear_boost_end)                   \
    X(hero_bear_boost_end_power_up)          \
    X(hero_powerup_ball_of_death)            \
    X(hero_bear_spirit_attack)               \
    X(hero_machine_gun_bullet)               \
    X(hero_mine_explosion)                   \
    X(hero_vortex_bullet_moving)             \
    X(hero_vortex_bullet_explosion)          \
    X(hero_grenade)                          \
    X(hero_candy_gyn)                        \
    X(hero_orbital_gun_shoot)                \
    X(hero_orbital_gun_end_explosion)        \
    X(hero_flamethrower_flame_damage)        \
    X(hero_sheepirator_shot)                 \
    X(hero_berserker_melee)                  \
    X(peasant_melee)                         \
    X(soldier_melee)                         \
    X(soldier_melee_rage)                    \
    X(soldier_archer)                        \
    X(soldier_rogue)                         \
    X(skellington_melee)                     \
    X(skellington_melee_robo)                \
    X(skellington_archer)                    \
    X(skellington_knight)                    \
    X(skellington_fire_bomber)               \
    X(skellington_king_directed)             \
    X(skellington_king_aoe)                  \
    X(skellington_emperor_beam)              \
    X(skellington_captain_melee)             \
    X(skellington_captain_melee_turbo)       \
    X(skellington_captain_bomber)            \
    X(skellington_captain_monster)           \
    X(skeledog_melee)                        \
    X(spider_melee)                          \
    X(spider_fire_melee)                     \
    X(spider_fire_explosion)                 \
    X(glowy_melee)                           \
    X(sheep_melee)                           \
    X(bear_melee)                            \
    X(rollerball_boost)                      \
    X(ninja_boost)                           \
    X(witch_missile)                         \
    X(golem_melee)                           \
    X(bombshroom_explosion)                  \
    X(robo_chaser_explosion)                 \
    X(shockblob_lightning)                   \
    X(bulletorama)                           \
    X(robo_bomber_projectile_explo)          \
    X(environment_fire_damage_spam)          \
    X(environment_fire_start_fire_default)   \
    X(meteorite_explosion)                   \
    X(earthquake_damage)                     \
    X(corrupt_bullet_big)                    \
    X(projectile_rock_basic)                 \
    X(projectile_monstery_blob)              \
    X(enemy_tower_electricity)               \
    X(enemy_tower_targetter)                 \
    X(loot_epic_hit_ground)                  \
    X(boss_1_skull_hit_ground_environment)   \
    X(boss_1_skull_hit_ground_units)         \
    X(boss_1_meteorite_explosion)            \
    X(boss_2_tentacle_stomp_environment)     \
    X(boss_2_tentacle_stomp_units)           \
    X(boss_2_base_twister_environment)       \
    X(boss_2_base_twister_units)             \
    X(boss_2_projectile_explosion)           \
    X(boss_3_epic_beam)                      \
    X(boss_3_generator_charge)               \
    X(boss_4_cube_environment_clearer)       \
    X(boss_4_cube_boost_attack)              \
    X(boss_4_stomp)                          \
    X(boss_4_epic_beam)                      \
    X(boss_5_missile_line)                   \
    X(boss_5_eye_land)                       \
    X(boss_5_generator_push_impulse)         \
    X(boss_5_shooter_beam)                   \
    X(boss_5_shooter_land_environment_clear) \
    X(boss_6_shield_damager)                 \
    X(boss_6_bullet_basic)                   \
    X(boss_6_cross_beam)                     \
    X(boss_sheep_jump_land_environment)      \
    X(boss_sheep_jump_land_units)            \
    X(boss_sheep_bullet)                     \
    X(boss_director_zap)

// The largest value is the index of boss_director_zap, so NONE is the only negative value.
enum class Damage_Action_Config_Id : int32_t {
    HM_DAMAGE_ACTION_CONFIG_ID_LIST(HM_ENUM_DECLARE_NEXT) NONE = -1
};
template <>
void Register_Enum<Damage_Action_Config_Id>(Type_Registry& registry);

// Referenced by Unit_Config::damage_av_cfg and Spawner_Config::damage_av_cfg, which both default
// to NONE. By position, loot_pot is 0, unit_hero is 24 and boss_sheep, the last of 51 entries, is
// 50.
#define HM_DAMAGE_AUDIOVISUAL_CONFIG_ID_LIST(X) \
    X(loot_pot)                                 \
    X(loot_chest)                               \
    X(loot_box)                                 \
    X(memory_trigger)                           \
    X(tree_green)                               \
    X(tree_robo)                                \
    X(tree_dry)                                 \
    X(prop_small_wood)                          \
    X(wall_shrub)                               \
    X(wall_wooden)                              \
    X(wall_rock)                                \
    X(wall_monster)                             \
    X(wall_metal)                               \
    X(building_wooden)                          \
    X(building_monster)                         \
    X(spawner_crystal)                          \
    X(spawner_spider)                           \
    X(spawner_glowy)                            \
    X(spirit_dispenser)                         \
    X(shield_generator)                         \
    X(golem_statue)                             \
    X(light_plant_blue)                         \
    X(light_plant_yellow)                       \
    X(light_plant_orange)                       \
    X(unit_hero)                                \
    X(unit_human)                               \
    X(unit_human_rage)                          \
    X(unit_skellington)                         \
    X(unit_skellington_captain_melee)           \
    X(unit_skellington_captain_monster)         \
    X(unit_bombshroom)                          \
    X(unit_monster)                             \
    X(unit_robot)                               \
    X(unit_spider)                              \
    X(unit_spider_fire)                         \
    X(unit_escaper)                             \
    X(unit_sheep)                               \
    X(unit_golem)                               \
    X(unit_crystal)                             \
    X(unit_ghost_berserker)                     \
    X(boss_1)                                   \
    X(boss_2)                                   \
    X(boss_3)                                   \
    X(boss_3_generator)                         \
    X(boss_4)                                   \
    X(boss_5)                                   \
    X(boss_5_eye_mode)                          \
    X(boss_5_generator)                         \
    X(boss_5_shooter)                           \
    X(boss_6)                                   \
    X(boss_sheep)

// Stored as int32_t like the other id enums, which matches the Row_Default<int32_t> that the
// weapon row tables use for id fields.
enum class Damage_Audiovisual_Config_Id : int32_t {
    HM_DAMAGE_AUDIOVISUAL_CONFIG_ID_LIST(HM_ENUM_DECLARE_NEXT) NONE = -1
};
// The specialization is declared right after the enum, so it is visible wherever the enum is and
// before any use could instantiate the primary template.
template <>
void Register_Enum<Damage_Audiovisual_Config_Id>(Type_Registry& registry);

// Shares many names with the damage action list but not its order or content, so the same name has
// a different value in each. For example, soldier_melee_rage is 6 here and 25 in
// Damage_Action_Config_Id, so an id from one enumeration cannot stand in for the other by value.
#define HM_DAMAGE_SENSOR_CONFIG_ID_LIST(X)   \
    X(default_melee)                         \
    X(default_projectile)                    \
    X(default_environment_detector_1_tile)   \
    X(default_targetted_electricity_attack)  \
    X(projectile_air_basic_small)            \
    X(projectile_air_basic_medium)           \
    X(soldier_melee_rage)                    \
    X(corrupt_bullet_big)                    \
    X(environment_fire_damage_spam)          \
    X(environment_fire_start_fire_default)   \
    X(meteorite_explosion)                   \
    X(bombshroom_explosion)                  \
    X(robo_chaser_explosion)                 \
    X(spider_fire_explosion)                 \
    X(shockblob_lightning)                   \
    X(rollerball_boost)                      \
    X(ninja_boost)                           \
    X(witch_missile)                         \
    X(golem_melee)                           \
    X(skellington_captain_melee)             \
    X(skellington_king_directed)             \
    X(skellington_king_aoe)                  \
    X(skellington_emperor_beam)              \
    X(loot_epic_hit_ground)                  \
    X(hero_bear_boost_push)                  \
    X(hero_bear_boost_push_power_up)         \
    X(hero_bear_boost_end)                   \
    X(hero_bear_boost_end_power_up)          \
    X(hero_bear_quick_attack_1)              \
    X(hero_bear_quick_attack_last)           \
    X(hero_powerup_ball_of_death)            \
    X(hero_bear_spirit_attack)               \
    X(hero_machine_gun_bullet)               \
    X(hero_mine_detect)                      \
    X(hero_mine_explosion)                   \
    X(hero_vortex_bullet_moving)             \
    X(hero_vortex_bullet_explosion)          \
    X(hero_grenade)                          \
    X(hero_grenade_scanner)                  \
    X(hero_candy_gun)                        \
    X(hero_orbital_gun_shoot)                \
    X(hero_orbital_gun_end_explosion)        \
    X(hero_flamethrower_flame_damage)        \
    X(hero_sheepirator_shot)                 \
    X(hero_berserker_melee)                  \
    X(boss_1_skull_hit_ground_environment)   \
    X(boss_1_skull_hit_ground_units)         \
    X(boss_1_meteorite_explosion)            \
    X(boss_2_tentacle_stomp_environment)     \
    X(boss_2_tentacle_stomp_units)           \
    X(boss_2_base_twister_environment)       \
    X(boss_2_base_twister_units)             \
    X(boss_2_projectile_explosion)           \
    X(boss_3_epic_beam)                      \
    X(boss_3_generator_charge)               \
    X(boss_4_cube_environment_clearer)       \
    X(boss_4_cube_boost_attack)              \
    X(boss_4_stomp)                          \
    X(boss_4_epic_beam)                      \
    X(boss_5_missile_line)                   \
    X(boss_5_eye_land)                       \
    X(boss_5_generator_push_impulse)         \
    X(boss_5_shooter_beam)                   \
    X(boss_5_shooter_land_environment_clear) \
    X(boss_6_shield_damager)                 \
    X(boss_6_bullet_basic)                   \
    X(boss_6_cross_beam)                     \
    X(boss_sheep_jump_land_environment)      \
    X(boss_sheep_jump_land_units)            \
    X(boss_sheep_bullet)

// NONE follows boss_sheep_bullet, the last entry, in the same way as in every enumeration in this
// file.
enum class Damage_Sensor_Config_Id : int32_t {
    HM_DAMAGE_SENSOR_CONFIG_ID_LIST(HM_ENUM_DECLARE_NEXT) NONE = -1
};
template <>
void Register_Enum<Damage_Sensor_Config_Id>(Type_Registry& registry);

// Selected by Group_Spawn_Config::targetting_config, where each value indexes a
// Group_Targetting_Config record, from player_melee at 0 to environment_melee at 7.
#define HM_GROUP_TARGETTING_CONFIG_ID_LIST(X) \
    X(player_melee)                           \
    X(player_ranged)                          \
    X(player_berserker)                       \
    X(enemy_melee)                            \
    X(enemy_ranged)                           \
    X(enemy_mob)                              \
    X(enemy_from_spawner)                     \
    X(environment_melee)

// Holds eight values, 0 to 7, plus NONE, and a spawn group left at NONE names no targetting
// record.
enum class Group_Targetting_Config_Id : int32_t {
    HM_GROUP_TARGETTING_CONFIG_ID_LIST(HM_ENUM_DECLARE_NEXT) NONE = -1
};
template <>
void Register_Enum<Group_Targetting_Config_Id>(Type_Registry& registry);

// Three primary weapons: axe_basic is 0, axe_golden is 1 and club_crystal is 2. Each value names a
// Hero_Primary_Weapon_Config record, and that record's three combo steps are a separate count from
// this one.
#define HM_HERO_PRIMARY_WEAPON_CONFIG_ID_LIST(X) \
    X(axe_basic)                                 \
    X(axe_golden)                                \
    X(club_crystal)

enum class Hero_Primary_Weapon_Config_Id : int32_t {
    HM_HERO_PRIMARY_WEAPON_CONFIG_ID_LIST(HM_ENUM_DECLARE_NEXT) NONE = -1
};
template <>
void Register_Enum<Hero_Primary_Weapon_Config_Id>(Type_Registry& registry);

// Nine secondary weapons, from spirit_blast at 0 to sheepinator at 8, and each value names a
// Hero_Secondary_Weapon_Config record.
#define HM_HERO_SECONDARY_WEAPON_CONFIG_ID_LIST(X) \
    X(spirit_blast)                                \
    X(machine_gun)                                 \
    X(mines)                                       \
    X(grenade)                                     \
    X(vortex)                                      \
    X(flamethrower)                                \
    X(orbital)                                     \
    X(candy_gun)                                   \
    X(sheepinator)

// Uses the same layout as the other enumerations: the first entry is 0 and NONE is -1.
enum class Hero_Secondary_Weapon_Config_Id : int32_t {
    HM_HERO_SECONDARY_WEAPON_CONFIG_ID_LIST(HM_ENUM_DECLARE_NEXT) NONE = -1
};
// Like every Register_Enum specialization in this file, it takes the Type_Registry that the
// enumeration is registered into.
template <>
void Register_Enum<Hero_Secondary_Weapon_Config_Id>(Type_Registry& registry);
