/*
 * Declares the id enumerations of this folder's configuration types. Each comes with the X-macro
 * list of instance names it is built from, and the Register_Enum specialisation that
 * config_ids.cpp defines. List order is id order: a list of N names gives ids 0 to N − 1, which
 * the matching Is_Valid_ function in config_id_tables.h accepts, while NONE and every other value
 * fail. Changing a list's length needs the same count for its table in HM_CONFIG_TABLES, or the
 * size check in config_id_tables_data.cpp stops the build. config_ids.cpp also pins one name of
 * each list at its expected value.
 */
#pragma once
// Configuration ids of the tables owned by this folder: each names the instances
// of one configuration type in its table order, so a value is also the index of
// the instance in Tweak_DB. NONE (-1) names no instance. Each list is written
// once: the enumeration, its registration and the database's id table are all
// expanded from it.
#include "game/schema/enums_common.h"

// basic is this list's only name, so Boss_1_Config_Id has the single valid id 0. Read as unsigned,
// NONE becomes 4294967295 and fails the count check.
#define HM_BOSS_1_CONFIG_ID_LIST(X) \
    X(basic)
// NONE follows the listed names with an explicit -1, so it adds nothing to the count and can never
// equal a listed id. A list name spelled NONE would clash with it and not compile.
enum class Boss_1_Config_Id : int32_t { HM_BOSS_1_CONFIG_ID_LIST(HM_ENUM_DECLARE_NEXT) NONE = -1 };
// The explicit specialisation is declared here so that a file calling
// Register_Enum<Boss_1_Config_Id> sees it before any use. A use that implicitly instantiated the
// primary template first would make the program ill-formed.
template <>
void Register_Enum<Boss_1_Config_Id>(Type_Registry& registry);

// The name basic recurs in every boss list, and each scoped enumeration keeps its own.
// Boss_2_Config_Id::basic and Boss_1_Config_Id::basic are both 0, yet they are of different types
// and do not compare without a cast.
#define HM_BOSS_2_CONFIG_ID_LIST(X) \
    X(basic)
// With int32_t fixed underneath, a Boss_2_Config_Id can hold any int32_t value by cast, such as 7.
// That is why an id read from data goes through Is_Valid_Boss_2_Config_Id before use.
enum class Boss_2_Config_Id : int32_t { HM_BOSS_2_CONFIG_ID_LIST(HM_ENUM_DECLARE_NEXT) NONE = -1 };
// The definition in config_ids.cpp passes CONFIG_TABLE_Boss_2_Config.
template <>
void Register_Enum<Boss_2_Config_Id>(Type_Registry& registry);

// A second name added here would take the value 1. The Boss_3_Config count in HM_CONFIG_TABLES
// would then have to become 2 for the size check in config_id_tables_data.cpp to pass.
#define HM_BOSS_3_CONFIG_ID_LIST(X) \
    X(basic)
// Valid ids lie in [0, 1): 0 passes, while 1 and NONE fail.
enum class Boss_3_Config_Id : int32_t { HM_BOSS_3_CONFIG_ID_LIST(HM_ENUM_DECLARE_NEXT) NONE = -1 };
template <>
void Register_Enum<Boss_3_Config_Id>(Type_Registry& registry);

// Each X(name) is also stringised into the id table, so this list's one entry there pairs the text
// basic with id 0. Renaming the enumerator renames that entry too.
#define HM_BOSS_4_CONFIG_ID_LIST(X) \
    X(basic)
// An enumerator becomes an int32_t only by an explicit cast, as int32_t(E::name) does in
// config_id_tables_data.cpp.
enum class Boss_4_Config_Id : int32_t { HM_BOSS_4_CONFIG_ID_LIST(HM_ENUM_DECLARE_NEXT) NONE = -1 };
template <>
void Register_Enum<Boss_4_Config_Id>(Type_Registry& registry);

// An empty list would not compile. config_id_tables_data.cpp builds an array with no bound from
// it, and C++ rejects an array whose empty initializer gives it size zero.
#define HM_BOSS_5_CONFIG_ID_LIST(X) \
    X(basic)
// As with the other single-name boss lists, config_ids.cpp requires this basic to be 0.
enum class Boss_5_Config_Id : int32_t { HM_BOSS_5_CONFIG_ID_LIST(HM_ENUM_DECLARE_NEXT) NONE = -1 };
template <>
void Register_Enum<Boss_5_Config_Id>(Type_Registry& registry);

// Boss_6_Config_Id::basic is 0, the same number as every other boss basic. So an id's type, not
// its number, tells which table it indexes.
#define HM_BOSS_6_CONFIG_ID_LIST(X) \
    X(basic)
// Register_Enum<Boss_6_Config_Id> is declared just below. Its definition pairs this type with
// CONFIG_TABLE_Boss_6_Config.
enum class Boss_6_Config_Id : int32_t { HM_BOSS_6_CONFIG_ID_LIST(HM_ENUM_DECLARE_NEXT) NONE = -1 };
template <>
void Register_Enum<Boss_6_Config_Id>(Type_Registry& registry);

// The sheep boss has its own list and table, separate from Boss_1 to Boss_6, again with basic as
// its only name.
#define HM_BOSS_SHEEP_CONFIG_ID_LIST(X) \
    X(basic)
// Only Boss_Sheep_Config_Id::basic, 0, passes Is_Valid_Boss_Sheep_Config_Id.
enum class Boss_Sheep_Config_Id : int32_t { HM_BOSS_SHEEP_CONFIG_ID_LIST(HM_ENUM_DECLARE_NEXT) NONE = -1 };
template <>
void Register_Enum<Boss_Sheep_Config_Id>(Type_Registry& registry);

// hero_melee_rage is the only damage boost, so its id is 0 and Is_Valid_Damage_Boost_Config_Id
// accepts nothing else.
#define HM_DAMAGE_BOOST_CONFIG_ID_LIST(X) \
    X(hero_melee_rage)
enum class Damage_Boost_Config_Id : int32_t { HM_DAMAGE_BOOST_CONFIG_ID_LIST(HM_ENUM_DECLARE_NEXT) NONE = -1 };
template <>
void Register_Enum<Damage_Boost_Config_Id>(Type_Registry& registry);

// enemy_tower_electricity is 0 here and 2 in Weapon_Tower_Config_Id. The two ids are unrelated
// values of different types.
#define HM_ELECTRICITY_ATTACK_CONFIG_ID_LIST(X) \
    X(enemy_tower_electricity)
enum class Electricity_Attack_Config_Id : int32_t { HM_ELECTRICITY_ATTACK_CONFIG_ID_LIST(HM_ENUM_DECLARE_NEXT) NONE = -1 };
template <>
void Register_Enum<Electricity_Attack_Config_Id>(Type_Registry& registry);

// A one-name list: basic is 0, and its table holds one instance.
#define HM_FIRE_CONFIG_ID_LIST(X) \
    X(basic)
enum class Fire_Config_Id : int32_t { HM_FIRE_CONFIG_ID_LIST(HM_ENUM_DECLARE_NEXT) NONE = -1 };
template <>
void Register_Enum<Fire_Config_Id>(Type_Registry& registry);

// default_style is 0 here and also 0 in Wind_Config_Id, a separate enumeration that happens to
// open with the same name.
#define HM_GRASS_GENERATOR_CONFIG_ID_LIST(X) \
    X(default_style)
enum class Grass_Generator_Config_Id : int32_t { HM_GRASS_GENERATOR_CONFIG_ID_LIST(HM_ENUM_DECLARE_NEXT) NONE = -1 };
template <>
void Register_Enum<Grass_Generator_Config_Id>(Type_Registry& registry);

// One name, basic at 0. The enumerator lives inside HUD_Chain_Config_Id's scope, so it does not
// collide with the HUD lists that follow.
#define HM_HUD_CHAIN_CONFIG_ID_LIST(X) \
    X(basic)
enum class HUD_Chain_Config_Id : int32_t { HM_HUD_CHAIN_CONFIG_ID_LIST(HM_ENUM_DECLARE_NEXT) NONE = -1 };
template <>
void Register_Enum<HUD_Chain_Config_Id>(Type_Registry& registry);

// This type's enumeration drops _Config from its name, and so does its table constant.
// config_ids.cpp must name CONFIG_TABLE_HUD_Main_Icon exactly.
#define HM_HUD_MAIN_ICON_ID_LIST(X) \
    X(basic)
// HUD_Main_Icon_Id::basic is 0; NONE is -1.
enum class HUD_Main_Icon_Id : int32_t { HM_HUD_MAIN_ICON_ID_LIST(HM_ENUM_DECLARE_NEXT) NONE = -1 };
template <>
void Register_Enum<HUD_Main_Icon_Id>(Type_Registry& registry);

// A one-name list with basic at 0.
#define HM_HUD_OBJECTIVES_CONFIG_ID_LIST(X) \
    X(basic)
enum class HUD_Objectives_Config_Id : int32_t { HM_HUD_OBJECTIVES_CONFIG_ID_LIST(HM_ENUM_DECLARE_NEXT) NONE = -1 };
template <>
void Register_Enum<HUD_Objectives_Config_Id>(Type_Registry& registry);

// hud_loot is the one name, at id 0.
#define HM_HUD_RESOURCE_COUNTER_CONFIG_ID_LIST(X) \
    X(hud_loot)
enum class HUD_Resource_Counter_Config_Id : int32_t { HM_HUD_RESOURCE_COUNTER_CONFIG_ID_LIST(HM_ENUM_DECLARE_NEXT) NONE = -1 };
template <>
void Register_Enum<HUD_Resource_Counter_Config_Id>(Type_Registry& registry);

// hero_bear is 0 both here and in Unit_Config_Id, but the two come from separate lists. Editing
// one list never moves the other's ids.
#define HM_HERO_CONFIG_ID_LIST(X) \
    X(hero_bear)
// Is_Valid_Hero_Config_Id passes only 0.
enum class Hero_Config_Id : int32_t { HM_HERO_CONFIG_ID_LIST(HM_ENUM_DECLARE_NEXT) NONE = -1 };
template <>
void Register_Enum<Hero_Config_Id>(Type_Registry& registry);

// A one-name list: basic at 0.
#define HM_HERO_FORMATION_CONFIG_ID_LIST(X) \
    X(basic)
enum class Hero_Formation_Config_Id : int32_t { HM_HERO_FORMATION_CONFIG_ID_LIST(HM_ENUM_DECLARE_NEXT) NONE = -1 };
template <>
void Register_Enum<Hero_Formation_Config_Id>(Type_Registry& registry);

// One name, basic at 0. Its single instance is index 0 of this type's table.
#define HM_MASTER_GAME_CONFIG_ID_LIST(X) \
    X(basic)
enum class Master_Game_Config_Id : int32_t { HM_MASTER_GAME_CONFIG_ID_LIST(HM_ENUM_DECLARE_NEXT) NONE = -1 };
template <>
void Register_Enum<Master_Game_Config_Id>(Type_Registry& registry);

// One name, basic at 0, checked in config_ids.cpp.
#define HM_MENU_GENERAL_CONFIG_ID_LIST(X) \
    X(basic)
enum class Menu_General_Config_Id : int32_t { HM_MENU_GENERAL_CONFIG_ID_LIST(HM_ENUM_DECLARE_NEXT) NONE = -1 };
template <>
void Register_Enum<Menu_General_Config_Id>(Type_Registry& registry);

// Order decides the ids; grouping by prefix is only layout. config_ids.cpp pins
// boss_director_final_death at 226, so a name inserted anywhere above it stops the build. Every
// line but the last ends in a backslash. A missing one ends the macro early and leaves the
// remaining X(...) lines as stray code.
#define HM_PARTICLE_EMISSION_CONFIG_ID_LIST(X)   \
    X(generic_explosion_small_fire)              \
    X(generic_explosion_small_smoke)             \
    X(generic_explosion_small_sparks)            \
    X(generic_explosion_tiny_fire)               \
    X(generic_explosion_tiny_smoke)              \
    X(generic_explosion_incendiary_small_fire)   \
    X(generic_explosion_incendiary_small_smoke)  \
    X(generic_explosion_incendiary_small_sparks) \
    X(generic_sparks_small)                      \
    X(generic_sparks_large)                      \
    X(grass_fire_fire)                           \
    X(grass_fire_smoke)                          \
    X(grass_fire_spawn)                          \
    X(grass_fire_sparks)                         \
    X(slime_tiny)                                \
    X(slime_basic)                               \
    X(slime_massive)                             \
    X(wool_basic)                                \
    X(torch_idle_basic_fire)                     \
    X(torch_idle_basic_smoke)                    \
    X(lantern_idle_yellow)                       \
    X(lantern_idle_blue)                         \
    X(lightning_connect_basic)                   \
    X(shield_robo_lightning_connect)             \
    X(meteorite_explosion_1)                     \
    X(meteorite_explosion_2)                     \
    X(crystal_hit_small)                         \
    X(crystal_hit_medium)                        \
    X(crystal_hit_large)                         \
    X(crystal_hit_red_small)                     \
    X(crystal_hit_red_large)                     \
    X(arrow_break)                               \
    X(ground_hit_dust)                           \
    X(ground_hit_dust_large)                     \
    X(missile_hit_ground_basic)                  \
    X(tree_death_leaves)                         \
    X(tree_death_trunk)                          \
    X(wood_planks_small)                         \
    X(wood_planks_big)                           \
    X(rock_chunks_small)                         \
    X(rock_chunks_big)                           \
    X(metal_blue_chunks_tiny)                    \
    X(metal_blue_chunks_small)                   \
    X(metal_blue_chunks_big)                     \
    X(leaves_small)                              \
    X(leaves_big)                                \
    X(monstery_bits_small)                       \
    X(monstery_bits_big)                         \
    X(loot_spawn)                                \
    X(loot_idle)                                 \
    X(loot_idle_epic)                            \
    X(loot_collect)                              \
    X(loot_collect_epic)                         \
    X(loot_pot_explosion)                        \
    X(loot_box_spawn)                            \
    X(weapon_pickup_ambient)                     \
    X(weapon_pickup_collect)                     \
    X(powerup_activate)                          \
    X(powerup_idle)                              \
    X(light_plant_blue_death)                    \
    X(light_plant_yellow_death)                  \
    X(light_plant_orange_death)                  \
    X(spirit_spawn)                              \
    X(spirit_collect)                            \
    X(ambience_cosmos_chamber_1)                 \
    X(ambience_menu_bg_1)                        \
    X(friendly_unit_spawn)                       \
    X(enemy_unit_spawn)                          \
    X(rage_unit_spawn)                           \
    X(electric_discharge)                        \
    X(corrupt_bullet_hit)                        \
    X(corrupt_bullet_hit_big)                    \
    X(unit_generic_shocked_status)               \
    X(unit_rage_death)                           \
    X(memory_trigger_death)                      \
    X(portal_level_exit_center_opening_golden)   \
    X(portal_level_exit_center)                  \
    X(portal_level_exit_center_golden)           \
    X(portal_level_exit_center_b)                \
    X(portal_boss_button_available)              \
    X(portal_boss_button_hit)                    \
    X(portal_button_activate)                    \
    X(portal_button_hit)                         \
    X(shop_purchase_generic)                     \
    X(shop_purchase_weapon)                      \
    X(skeleton_cannon_fire_rocks)                \
    X(skeleton_cannon_fire_smoke)                \
    X(skeleton_cannon_rock_death)                \
    X(skeleton_cannon_rock_death_flash)          \
    X(skeleton_cannon_rock_death_smoke)          \
    X(shield_generator_idle)                     \
    X(enemy_tower_electricity_hit)               \
    X(spirit_dispenser_idle)                     \
    X(spirit_dispenser_death)                    \
    X(healing_fountain_idle)                     \
    X(quest_portal_accessible)                   \
    X(quest_portal_completed)                    \
    X(quest_portal_completed_reward_waiting)     \
    X(quest_portal_completed_full)               \
    X(quest_portal_completed_full_world)         \
    X(quest_portal_reward_given)                 \
    X(quest_weaponsmith_complete)                \
    X(quest_master_open_a)                       \
    X(quest_master_open_b)                       \
    X(quest_master_done_a)                       \
    X(quest_final_boss_open_a)                   \
    X(quest_final_boss_open_b)                   \
    X(prisoner_bubble_idle)                      \
    X(prisoner_tube_closed)                      \
    X(prisoner_tube_broken)                      \
    X(spawner_crystal_blue_idle)                 \
    X(spawner_crystal_blue_spawn)                \
    X(spawner_crystal_green_idle)                \
    X(spawner_crystal_green_spawn)               \
    X(spawner_crystal_orange_idle)               \
    X(spawner_crystal_orange_spawn)              \
    X(spawner_crystal_glowy_idle)                \
    X(spawner_crystal_glowy_spawn)               \
    X(spawner_crystal_glowy_active_spam)         \
    X(memory_stone_idle)                         \
    X(column_cup_large_idle_1)                   \
    X(column_cup_large_idle_2)                   \
    X(hero_start_drop_dust)                      \
    X(hero_start_drop_hit_ground)                \
    X(hero_walk_dust)                            \
    X(hero_got_damage)                           \
    X(hero_attack_enemy_damage_sparks)           \
    X(hero_attack_enemy_damage_sparks_kill)      \
    X(hero_attack_dust_small)                    \
    X(hero_attack_dust_shockwave)                \
    X(hero_boost_run_with_powerup)               \
    X(hero_boost_end)                            \
    X(hero_portal_exit_end)                      \
    X(hero_portal_exit_end_golden)               \
    X(hero_spirit_attack_initialize)             \
    X(hero_spirit_attack_charging)               \
    X(hero_spirit_attack_per_projectile)         \
    X(hero_weapon_throw_away)                    \
    X(hero_healed)                               \
    X(hero_boost_available)                      \
    X(hero_rage_activate)                        \
    X(hero_rage_active)                          \
    X(crystal_club_strike_last)                  \
    X(machinegun_shoot)                          \
    X(candy_gun_shoot)                           \
    X(orbital_gun_shoot)                         \
    X(orbital_gun_sparks)                        \
    X(orbital_gun_projectile_explode)            \
    X(mine_explode_metal)                        \
    X(sheepirator_gun_shoot_flowers)             \
    X(sheepirator_gun_shoot_wool)                \
    X(flame_projectile_spawn_flame)              \
    X(flame_projectile_spawn_sparks)             \
    X(flame_projectile_spawn_smoke)              \
    X(flame_projectile_flame_single)             \
    X(flame_projectile_smoke_single)             \
    X(grenade_trail)                             \
    X(machine_gun_bullet_hit)                    \
    X(vortex_bullet_fire)                        \
    X(vortex_bullet_center)                      \
    X(vortex_bullet_explosion)                   \
    X(hero_berserker_attack_a)                   \
    X(hero_berserker_attack_b)                   \
    X(skellington_bone)                          \
    X(skellington_bone_massive)                  \
    X(skellington_death_big)                     \
    X(skellington_king_charge_magic)             \
    X(skellington_king_ground_projectile_a)      \
    X(skellington_king_ground_projectile_b)      \
    X(skellington_king_aoe_explosion_a)          \
    X(skellington_emperor_shoot_prepare)         \
    X(skellington_emperor_beam_per_projectile)   \
    X(skellington_captain_bomber_shoot_smoke)    \
    X(monster_hit_part)                          \
    X(monster_hit_part_big)                      \
    X(monster_death_big)                         \
    X(robo_bomber_shoot_smoke)                   \
    X(shockblob_attack_shockwave)                \
    X(shockblob_attack_center)                   \
    X(bombshroom_corrupt_parts)                  \
    X(ninja_boost_running)                       \
    X(witch_shoot_missile)                       \
    X(witch_teleport)                            \
    X(escaper_escaped)                           \
    X(golem_hit_ground_basic)                    \
    X(golem_hit_ground_shockwave)                \
    X(boss_1_final_death)                        \
    X(boss_2_fire_bomb_weapon)                   \
    X(boss_2_tentacle_part_explosion)            \
    X(boss_2_final_death)                        \
    X(boss_3_teleport_out)                       \
    X(boss_3_epic_beam_per_projectile)           \
    X(boss_3_generator_idle)                     \
    X(boss_3_generator_sparks)                   \
    X(boss_3_generator_landed_on)                \
    X(boss_3_death_in_progress)                  \
    X(boss_3_final_death)                        \
    X(boss_4_boosting_ground)                    \
    X(boss_4_epic_beam_per_projectile)           \
    X(boss_4_shield_enabled_initial)             \
    X(boss_4_final_death)                        \
    X(boss_5_earthquake)                         \
    X(boss_5_escalate_transformation)            \
    X(boss_5_main_liftoff)                       \
    X(boss_5_main_special_shot)                  \
    X(boss_5_stunned)                            \
    X(boss_5_eye_mode_hit)                       \
    X(boss_5_position_highlight_ground)          \
    X(boss_5_position_highlight_air)             \
    X(boss_5_generator_idle)                     \
    X(boss_5_generator_strike)                   \
    X(boss_5_generator_explode)                  \
    X(boss_5_shooter_beam_per_projectile)        \
    X(boss_5_fake_death)                         \
    X(boss_5_final_death)                        \
    X(boss_6_hit)                                \
    X(boss_6_ambient)                            \
    X(boss_6_fly_up)                             \
    X(boss_6_shield_break)                       \
    X(boss_6_escalate_spam)                      \
    X(boss_6_cross_beam_per_projectile)          \
    X(boss_6_death_moment)                       \
    X(boss_6_final_death)                        \
    X(boss_sheep_wool_hit)                       \
    X(boss_sheep_spawn)                          \
    X(boss_sheep_final_death)                    \
    X(boss_director_final_death)
// 227 enumerators give valid ids 0 to 226. Id 227 or NONE fails
// Is_Valid_Particle_Emission_Config_Id.
enum class Particle_Emission_Config_Id : int32_t { HM_PARTICLE_EMISSION_CONFIG_ID_LIST(HM_ENUM_DECLARE_NEXT) NONE = -1 };
// The definition in config_ids.cpp passes CONFIG_TABLE_Particle_Emission_Config.
template <>
void Register_Enum<Particle_Emission_Config_Id>(Type_Registry& registry);

// Names shared with Particle_Emission_Config_Id, such as hero_start_drop_hit_ground, are separate
// ids. Here that name is 4.
#define HM_PARTICLE_SHOCKWAVE_CONFIG_ID_LIST(X) \
    X(shockblob_attack)                         \
    X(skellington_king_aoe)                     \
    X(loot_epic_hit_ground)                     \
    X(golem_hit_ground)                         \
    X(hero_start_drop_hit_ground)               \
    X(hero_quick_attack_dust)                   \
    X(hero_rage_activate)                       \
    X(boss_1_skull_hit_ground)                  \
    X(boss_1_skull_liftoff)                     \
    X(boss_3_generator_landed_on)               \
    X(boss_4_land)                              \
    X(boss_sheep_land)
// Twelve names run from shockblob_attack at 0 to boss_sheep_land at 11.
enum class Particle_Shockwave_Config_Id : int32_t { HM_PARTICLE_SHOCKWAVE_CONFIG_ID_LIST(HM_ENUM_DECLARE_NEXT) NONE = -1 };
template <>
void Register_Enum<Particle_Shockwave_Config_Id>(Type_Registry& registry);

// Sixteen names run from intro_exit_button at 0 to ending_button at 15. The last one is pinned in
// config_ids.cpp.
#define HM_PORTAL_BUTTON_CONFIG_ID_LIST(X) \
    X(intro_exit_button)                   \
    X(to_hub_1)                            \
    X(to_hub_2)                            \
    X(to_hub_3)                            \
    X(to_world_1)                          \
    X(to_world_2)                          \
    X(to_world_3)                          \
    X(to_world_4)                          \
    X(to_storage)                          \
    X(to_weaponsmith)                      \
    X(to_cosmos_chamber)                   \
    X(cosmos_chamber_button)               \
    X(frogsy_room_button)                  \
    X(death_room_button)                   \
    X(boss_mystery_button)                 \
    X(ending_button)
// Valid ids are 0 to 15. For example, Portal_Button_Config_Id(16) fails the validity check.
enum class Portal_Button_Config_Id : int32_t { HM_PORTAL_BUTTON_CONFIG_ID_LIST(HM_ENUM_DECLARE_NEXT) NONE = -1 };
template <>
void Register_Enum<Portal_Button_Config_Id>(Type_Registry& registry);

// Four names run from meta at 0 to ingame_quest_complete at 3.
#define HM_PORTAL_LEVEL_EXIT_CONFIG_ID_LIST(X) \
    X(meta)                                    \
    X(meta_boss)                               \
    X(ingame_level_complete)                   \
    X(ingame_quest_complete)
enum class Portal_Level_Exit_Config_Id : int32_t { HM_PORTAL_LEVEL_EXIT_CONFIG_ID_LIST(HM_ENUM_DECLARE_NEXT) NONE = -1 };
template <>
void Register_Enum<Portal_Level_Exit_Config_Id>(Type_Registry& registry);

// speed_up is 0, shield 1, ball_of_death 2, boost 3 and ghost 4. So
// Is_Valid_Power_Up_Config_Id(Power_Up_Config_Id(5)) is false.
#define HM_POWER_UP_CONFIG_ID_LIST(X) \
    X(speed_up)                       \
    X(shield)                         \
    X(ball_of_death)                  \
    X(boost)                          \
    X(ghost)
enum class Power_Up_Config_Id : int32_t { HM_POWER_UP_CONFIG_ID_LIST(HM_ENUM_DECLARE_NEXT) NONE = -1 };
template <>
void Register_Enum<Power_Up_Config_Id>(Type_Registry& registry);

// Eleven names; boss_2_bombard_blob, the last, is 10.
#define HM_PROJECTILE_AIR_CONFIG_ID_LIST(X) \
    X(basic_arrow_player)                   \
    X(basic_arrow_enemy)                    \
    X(corrupt_bullet)                       \
    X(skellington_fire_bomber)              \
    X(skellington_captain_bomber)           \
    X(robo_bomber)                          \
    X(monstery_cannon_blob)                 \
    X(skeleton_cannon_rock)                 \
    X(targetter_tower_bullet)               \
    X(boss_2_cannon_blob)                   \
    X(boss_2_bombard_blob)
enum class Projectile_Air_Config_Id : int32_t { HM_PROJECTILE_AIR_CONFIG_ID_LIST(HM_ENUM_DECLARE_NEXT) NONE = -1 };
template <>
void Register_Enum<Projectile_Air_Config_Id>(Type_Registry& registry);

// boss_6_cross_beam, the last of seven, is 6. The same name is 11 in Tiny_Trail_Config_Id and 56
// in Weapon_Config_Id.
#define HM_PROJECTILE_BEAM_CONFIG_ID_LIST(X) \
    X(hero_bear_spirit_attack)               \
    X(skellington_emperor_beam)              \
    X(boss_3_epic_beam)                      \
    X(boss_4_epic_beam)                      \
    X(boss_5_eye_beam)                       \
    X(boss_5_shooter_beam)                   \
    X(boss_6_cross_beam)
enum class Projectile_Beam_Config_Id : int32_t { HM_PROJECTILE_BEAM_CONFIG_ID_LIST(HM_ENUM_DECLARE_NEXT) NONE = -1 };
template <>
void Register_Enum<Projectile_Beam_Config_Id>(Type_Registry& registry);

// Four names, with boss_sheep_bullet last at 3.
#define HM_PROJECTILE_BULLET_CONFIG_ID_LIST(X) \
    X(hero_machine_gun)                        \
    X(skellington_captain_shooter)             \
    X(boss_6_bullet_basic)                     \
    X(boss_sheep_bullet)
enum class Projectile_Bullet_Config_Id : int32_t { HM_PROJECTILE_BULLET_CONFIG_ID_LIST(HM_ENUM_DECLARE_NEXT) NONE = -1 };
template <>
void Register_Enum<Projectile_Bullet_Config_Id>(Type_Registry& registry);

// One name, hero_flamethrower at 0.
#define HM_PROJECTILE_FLAME_CONFIG_ID_LIST(X) \
    X(hero_flamethrower)
enum class Projectile_Flame_Config_Id : int32_t { HM_PROJECTILE_FLAME_CONFIG_ID_LIST(HM_ENUM_DECLARE_NEXT) NONE = -1 };
template <>
void Register_Enum<Projectile_Flame_Config_Id>(Type_Registry& registry);

// One name, skellington_king_directed at 0.
#define HM_PROJECTILE_GROUND_CONFIG_ID_LIST(X) \
    X(skellington_king_directed)
enum class Projectile_Ground_Config_Id : int32_t { HM_PROJECTILE_GROUND_CONFIG_ID_LIST(HM_ENUM_DECLARE_NEXT) NONE = -1 };
template <>
void Register_Enum<Projectile_Ground_Config_Id>(Type_Registry& registry);

// One name, hero_orbital_gun at 0.
#define HM_PROJECTILE_ORBITAL_CONFIG_ID_LIST(X) \
    X(hero_orbital_gun)
enum class Projectile_Orbital_Config_Id : int32_t { HM_PROJECTILE_ORBITAL_CONFIG_ID_LIST(HM_ENUM_DECLARE_NEXT) NONE = -1 };
template <>
void Register_Enum<Projectile_Orbital_Config_Id>(Type_Registry& registry);

// Appending a name after crate_cosmic gives it 83 and leaves every earlier id alone. Inserting one
// earlier shifts each later id by one, so a stored numeric id, such as one from a save file, would
// then name a different instance.
#define HM_PROP_ENTITY_CONFIG_ID_LIST(X) \
    X(tree_medium)                       \
    X(tree_medium_yellow)                \
    X(tree_medium_desert)                \
    X(tree_medium_winter)                \
    X(tree_medium_weird)                 \
    X(tree_medium_robo)                  \
    X(tree_medium_monstery)              \
    X(tree_huge)                         \
    X(tree_huge_largest)                 \
    X(tree_dead)                         \
    X(tree_stump)                        \
    X(light_column_blue)                 \
    X(light_column_yellow)               \
    X(lantern_blue)                      \
    X(lantern_yellow)                    \
    X(light_plant_blue)                  \
    X(light_plant_yellow)                \
    X(light_plant_orange)                \
    X(light_plant_autumn_blue)           \
    X(light_plant_autumn_yellow)         \
    X(light_plant_dead_yellow)           \
    X(light_plant_dead_blue)             \
    X(light_plant_dead_orange)           \
    X(light_plant_robo_yellow)           \
    X(light_plant_robo_blue)             \
    X(light_plant_robo_orange)           \
    X(light_monstery_yellow)             \
    X(rock)                              \
    X(rock_skull)                        \
    X(rock_square)                       \
    X(column_simple)                     \
    X(column_short)                      \
    X(column_large)                      \
    X(column_cup_large)                  \
    X(garden_column_simple)              \
    X(bush)                              \
    X(bush_yellow)                       \
    X(bush_monster)                      \
    X(bush_cactus)                       \
    X(bush_dead)                         \
    X(bush_winter)                       \
    X(bush_robo)                         \
    X(snowman)                           \
    X(mushroom)                          \
    X(water_lily)                        \
    X(water_monstery)                    \
    X(water_robo)                        \
    X(flag_standard_mini)                \
    X(flag_standard_basic)               \
    X(flag_standard_banner)              \
    X(flag_standard_mega)                \
    X(bones)                             \
    X(grave)                             \
    X(graveyard_statue)                  \
    X(graveyard_lamp)                    \
    X(graveyard_fence)                   \
    X(skellington_statue)                \
    X(skellington_torch)                 \
    X(skellington_sarcophagus)           \
    X(camp_broken_stuff)                 \
    X(camp_broken_stuff_large)           \
    X(shovel)                            \
    X(loot_pot)                          \
    X(loot_chest)                        \
    X(loot_chest_boss_reward)            \
    X(portal_marker)                     \
    X(computer)                          \
    X(computer_small)                    \
    X(prisoner_pod_under_construction)   \
    X(meta_temple)                       \
    X(meta_fountain)                     \
    X(meta_statue)                       \
    X(meta_statue_judgement)             \
    X(meta_achievement)                  \
    X(meta_fragment_pedestal)            \
    X(teddy)                             \
    X(base_junk)                         \
    X(ending_portal_deco)                \
    X(invisible_collision_block)         \
    X(boss_6_ground_deco)                \
    X(crate_trigo)                       \
    X(crate_drift)                       \
    X(crate_cosmic)
// 83 enumerators give ids 0 to 82.
enum class Prop_Entity_Config_Id : int32_t { HM_PROP_ENTITY_CONFIG_ID_LIST(HM_ENUM_DECLARE_NEXT) NONE = -1 };
template <>
void Register_Enum<Prop_Entity_Config_Id>(Type_Registry& registry);

// light_column_blue is 43 here and 11 in Prop_Entity_Config_Id. A name shared between the two
// lists never implies a shared number.
#define HM_PROP_LIGHT_CONFIG_ID_LIST(X)      \
    X(portal_level_exit_a)                   \
    X(portal_level_exit_b)                   \
    X(portal_level_exit_golden_a)            \
    X(portal_level_exit_golden_b)            \
    X(basic_prop_highlight)                  \
    X(torch_idle_basic)                      \
    X(graveyard_lamp)                        \
    X(storyteller_new_dialogue_highlight)    \
    X(hero_berserker_highlight)              \
    X(portal_boss_button_available)          \
    X(quest_portal_accessible)               \
    X(quest_portal_completed)                \
    X(quest_portal_completed_reward_waiting) \
    X(quest_portal_completed_full)           \
    X(quest_portal_completed_full_world)     \
    X(quest_weaponsmith_available)           \
    X(quest_master_available)                \
    X(quest_master_done)                     \
    X(quest_final_available)                 \
    X(meta_star_system_1)                    \
    X(meta_cosmos_god_hologram_1)            \
    X(meta_cosmos_god_hologram_2)            \
    X(meta_cosmos_god_hologram_3)            \
    X(meta_cosmos_god_hologram_4)            \
    X(memory_stone_idle)                     \
    X(ending_portal_deco)                    \
    X(completion_marker_lit)                 \
    X(spawner_crystal_blue_idle)             \
    X(spawner_crystal_green_idle)            \
    X(spawner_crystal_orange_idle)           \
    X(spawner_crystal_glowy_idle)            \
    X(spirit_dispenser_idle)                 \
    X(golem_idle)                            \
    X(vortex_bullet_light)                   \
    X(corrupt_bullet_big_light)              \
    X(mine_warning_light)                    \
    X(loot_megadiamond_idle_blue)            \
    X(loot_megadiamond_idle_green)           \
    X(loot_megadiamond_idle_red)             \
    X(loot_megadiamond_idle_blue_faint)      \
    X(loot_megadiamond_idle_green_faint)     \
    X(loot_megadiamond_idle_red_faint)       \
    X(weapon_pickup)                         \
    X(light_column_blue)                     \
    X(light_column_yellow)                   \
    X(lantern_blue)                          \
    X(lantern_yellow)                        \
    X(light_plant_blue)                      \
    X(light_plant_yellow)                    \
    X(light_plant_orange)                    \
    X(boss_5_highlight)                      \
    X(boss_5_generator_idle)                 \
    X(boss_6_bullet_light)
// 53 ids, from portal_level_exit_a at 0 to boss_6_bullet_light at 52.
enum class Prop_Light_Config_Id : int32_t { HM_PROP_LIGHT_CONFIG_ID_LIST(HM_ENUM_DECLARE_NEXT) NONE = -1 };
template <>
void Register_Enum<Prop_Light_Config_Id>(Type_Registry& registry);

// Four names run from spirit at 0 to hero_bear_boost at 3.
#define HM_RIBBON_CONFIG_ID_LIST(X) \
    X(spirit)                       \
    X(meteorite)                    \
    X(ninja_boost)                  \
    X(hero_bear_boost)
enum class Ribbon_Config_Id : int32_t { HM_RIBBON_CONFIG_ID_LIST(HM_ENUM_DECLARE_NEXT) NONE = -1 };
template <>
void Register_Enum<Ribbon_Config_Id>(Type_Registry& registry);

// 29 names run from shop_healing at 0 to shop_looto_boxo at 28.
#define HM_SHOP_CONFIG_ID_LIST(X) \
    X(shop_healing)               \
    X(shop_max_health_1)          \
    X(shop_max_health_2)          \
    X(shop_max_spirit_1)          \
    X(shop_max_spirit_2)          \
    X(shop_max_spirit_3)          \
    X(shop_max_spirit_4)          \
    X(shop_axe_golden)            \
    X(shop_club_crystal)          \
    X(shop_machine_gun)           \
    X(shop_orbital)               \
    X(shop_flamethrower)          \
    X(shop_candy_gun)             \
    X(shop_grenade)               \
    X(shop_vortex)                \
    X(shop_mines)                 \
    X(shop_spirit_blast)          \
    X(shop_sheepinator)           \
    X(shop_upgrade_knight_1)      \
    X(shop_upgrade_knight_2)      \
    X(shop_upgrade_knight_3)      \
    X(shop_upgrade_knight_4)      \
    X(shop_upgrade_archer_1)      \
    X(shop_upgrade_archer_2)      \
    X(shop_upgrade_archer_3)      \
    X(shop_upgrade_archer_4)      \
    X(shop_hire_mercenary_1)      \
    X(shop_hire_mercenary_2)      \
    X(shop_looto_boxo)
// An id of 29 or more, or NONE, fails Is_Valid_Shop_Config_Id.
enum class Shop_Config_Id : int32_t { HM_SHOP_CONFIG_ID_LIST(HM_ENUM_DECLARE_NEXT) NONE = -1 };
template <>
void Register_Enum<Shop_Config_Id>(Type_Registry& registry);

// Twelve names, with glowy_spammer last at 11.
#define HM_SPAWNER_CONFIG_ID_LIST(X)          \
    X(skeleton_crystal)                       \
    X(skeleton_crystal_archer)                \
    X(skeleton_crystal_fire_bomber)           \
    X(skeleton_crystal_knight)                \
    X(skeleton_crystal_monster_captain)       \
    X(boss_crystal_skellington_melee_1)       \
    X(boss_crystal_skellington_archer_1)      \
    X(boss_crystal_skellington_knight_1)      \
    X(boss_crystal_skellington_fire_bomber_1) \
    X(spider_nest)                            \
    X(spider_fire_nest)                       \
    X(glowy_spammer)
enum class Spawner_Config_Id : int32_t { HM_SPAWNER_CONFIG_ID_LIST(HM_ENUM_DECLARE_NEXT) NONE = -1 };
template <>
void Register_Enum<Spawner_Config_Id>(Type_Registry& registry);

// Fourteen styles run from basic at 0 to sign at 13. Names such as boss_1 here are plain
// enumerators, unrelated to the Boss_1_Config_Id type.
#define HM_SPEECH_BALLOON_STYLE_CONFIG_ID_LIST(X) \
    X(basic)                                      \
    X(crow)                                       \
    X(boss_1)                                     \
    X(boss_2)                                     \
    X(boss_3)                                     \
    X(boss_4)                                     \
    X(boss_5)                                     \
    X(boss_6)                                     \
    X(boss_sheep)                                 \
    X(boss_director)                              \
    X(god)                                        \
    X(god_hologram)                               \
    X(shop)                                       \
    X(sign)
enum class Speech_Balloon_Style_Config_Id : int32_t { HM_SPEECH_BALLOON_STYLE_CONFIG_ID_LIST(HM_ENUM_DECLARE_NEXT) NONE = -1 };
template <>
void Register_Enum<Speech_Balloon_Style_Config_Id>(Type_Registry& registry);

// Six names, with story_weaponsmith last at 5.
#define HM_STORYTELLER_CONFIG_ID_LIST(X) \
    X(story_meta_god)                    \
    X(story_moolama)                     \
    X(story_shady_bird)                  \
    X(story_frogsy)                      \
    X(story_taxman)                      \
    X(story_weaponsmith)
enum class Storyteller_Config_Id : int32_t { HM_STORYTELLER_CONFIG_ID_LIST(HM_ENUM_DECLARE_NEXT) NONE = -1 };
template <>
void Register_Enum<Storyteller_Config_Id>(Type_Registry& registry);

// 29 names, with portal_exit_marker_spawn_golden last at 28. candy_gun_shoot also appears in
// Particle_Emission_Config_Id, at a different value.
#define HM_SWIPE_ANIMATION_CONFIG_ID_LIST(X)      \
    X(hero_bear_quick_attack_raw_base)            \
    X(hero_bear_quick_attack_left_1)              \
    X(hero_bear_quick_attack_left_2)              \
    X(hero_bear_quick_attack_left_3)              \
    X(hero_bear_quick_attack_down_1)              \
    X(hero_bear_quick_attack_down_2)              \
    X(hero_bear_quick_attack_down_3)              \
    X(hero_bear_quick_attack_golden_left_1)       \
    X(hero_bear_quick_attack_golden_left_2)       \
    X(hero_bear_quick_attack_golden_left_3)       \
    X(hero_bear_quick_attack_golden_down_1)       \
    X(hero_bear_quick_attack_golden_down_2)       \
    X(hero_bear_quick_attack_golden_down_3)       \
    X(hero_bear_quick_attack_crystal_club_left_1) \
    X(hero_bear_quick_attack_crystal_club_left_2) \
    X(hero_bear_quick_attack_crystal_club_left_3) \
    X(hero_bear_quick_attack_crystal_club_down_1) \
    X(hero_bear_quick_attack_crystal_club_down_2) \
    X(hero_bear_quick_attack_crystal_club_down_3) \
    X(hero_bear_boost_end)                        \
    X(candy_gun_shoot)                            \
    X(captain_melee_left)                         \
    X(captain_melee_down)                         \
    X(gift_spawn)                                 \
    X(ninja_teleport)                             \
    X(weapon_pickup_spawn)                        \
    X(powerup_shield_active)                      \
    X(skellington_mage_cast)                      \
    X(portal_exit_marker_spawn_golden)
enum class Swipe_Animation_Config_Id : int32_t { HM_SWIPE_ANIMATION_CONFIG_ID_LIST(HM_ENUM_DECLARE_NEXT) NONE = -1 };
template <>
void Register_Enum<Swipe_Animation_Config_Id>(Type_Registry& registry);

// hero_rage_activate is 2 here and 6 in Particle_Shockwave_Config_Id.
#define HM_TIME_DELAY_CONFIG_ID_LIST(X) \
    X(hero_hit)                         \
    X(hero_dead)                        \
    X(hero_rage_activate)               \
    X(boss_5_fake_death)                \
    X(quest_complete)                   \
    X(boss_death_moment)                \
    X(boss_final_death)
// Seven ids, 0 to 6.
enum class Time_Delay_Config_Id : int32_t { HM_TIME_DELAY_CONFIG_ID_LIST(HM_ENUM_DECLARE_NEXT) NONE = -1 };
template <>
void Register_Enum<Time_Delay_Config_Id>(Type_Registry& registry);

// Twelve names; skellington_emperor_beam is 7 here and 1 in Projectile_Beam_Config_Id.
#define HM_TINY_TRAIL_CONFIG_ID_LIST(X) \
    X(hero_spirit_beam)                 \
    X(projectile_flying_friendly)       \
    X(projectile_flying_enemy)          \
    X(missile_basic)                    \
    X(missile_boss)                     \
    X(rock_flying_enemy)                \
    X(fire_bomb_enemy)                  \
    X(skellington_emperor_beam)         \
    X(boss_3_epic_beam)                 \
    X(boss_4_epic_beam)                 \
    X(boss_5_shooter_beam)              \
    X(boss_6_cross_beam)
enum class Tiny_Trail_Config_Id : int32_t { HM_TINY_TRAIL_CONFIG_ID_LIST(HM_ENUM_DECLARE_NEXT) NONE = -1 };
template <>
void Register_Enum<Tiny_Trail_Config_Id>(Type_Registry& registry);

// Two names: preset_small_screen at 0 and preset_large_screen at 1.
#define HM_TOUCH_CONTROL_LAYOUT_CONFIG_ID_LIST(X) \
    X(preset_small_screen)                        \
    X(preset_large_screen)
enum class Touch_Control_Layout_Config_Id : int32_t { HM_TOUCH_CONTROL_LAYOUT_CONFIG_ID_LIST(HM_ENUM_DECLARE_NEXT) NONE = -1 };
template <>
void Register_Enum<Touch_Control_Layout_Config_Id>(Type_Registry& registry);

// 38 names run from hero_bear at 0 to unit_ghost_berserker at 37. hero_bear also heads
// Hero_Config_Id, as a separate id.
#define HM_UNIT_CONFIG_ID_LIST(X)           \
    X(hero_bear)                            \
    X(unit_peasant_melee)                   \
    X(unit_soldier_melee)                   \
    X(unit_soldier_melee_rage)              \
    X(unit_soldier_archer)                  \
    X(unit_soldier_rogue)                   \
    X(unit_skellington_melee)               \
    X(unit_skellington_melee_robo)          \
    X(unit_skellington_archer)              \
    X(unit_skellington_dog)                 \
    X(unit_skellington_knight)              \
    X(unit_skellington_mage)                \
    X(unit_skellington_fire_bomber)         \
    X(unit_skellington_king)                \
    X(unit_skellington_emperor)             \
    X(unit_skellington_captain_melee)       \
    X(unit_skellington_captain_melee_turbo) \
    X(unit_skellington_captain_shooter)     \
    X(unit_skellington_captain_bomber)      \
    X(unit_skellington_captain_monster)     \
    X(unit_ninja)                           \
    X(unit_witch)                           \
    X(unit_golem)                           \
    X(unit_bombshroom)                      \
    X(unit_shockblob)                       \
    X(unit_rollerball)                      \
    X(unit_bulletorama)                     \
    X(unit_robo_electro)                    \
    X(unit_robo_bomber)                     \
    X(unit_robo_chaser)                     \
    X(unit_spider)                          \
    X(unit_spider_fire)                     \
    X(unit_glowy)                           \
    X(unit_sheep_angry)                     \
    X(unit_escaper)                         \
    X(unit_env_bear)                        \
    X(unit_env_sheep)                       \
    X(unit_ghost_berserker)
// Valid ids are 0 to 37.
enum class Unit_Config_Id : int32_t { HM_UNIT_CONFIG_ID_LIST(HM_ENUM_DECLARE_NEXT) NONE = -1 };
template <>
void Register_Enum<Unit_Config_Id>(Type_Registry& registry);

// Twelve names, with wall_hedge_bolt last at 11.
#define HM_WALL_CONFIG_ID_LIST(X) \
    X(wall_hard_rock)             \
    X(wall_wooden)                \
    X(wall_gate)                  \
    X(wall_castle)                \
    X(wall_castle_golden)         \
    X(wall_castle_gate)           \
    X(wall_monstery)              \
    X(wall_metal)                 \
    X(wall_hedge)                 \
    X(wall_hedge_ball)            \
    X(wall_hedge_triangle)        \
    X(wall_hedge_bolt)
enum class Wall_Config_Id : int32_t { HM_WALL_CONFIG_ID_LIST(HM_ENUM_DECLARE_NEXT) NONE = -1 };
template <>
void Register_Enum<Wall_Config_Id>(Type_Registry& registry);

// world_2 is 4 here but 7 in World_Config_Id, so the two cannot be swapped for each other.
#define HM_WATER_RENDERING_CONFIG_ID_LIST(X) \
    X(neutral)                               \
    X(meta_default)                          \
    X(day)                                   \
    X(winter)                                \
    X(world_2)                               \
    X(world_3)                               \
    X(world_4)                               \
    X(death_room)
// Eight ids, from neutral at 0 to death_room at 7.
enum class Water_Rendering_Config_Id : int32_t { HM_WATER_RENDERING_CONFIG_ID_LIST(HM_ENUM_DECLARE_NEXT) NONE = -1 };
template <>
void Register_Enum<Water_Rendering_Config_Id>(Type_Registry& registry);

// 57 names, with boss_6_cross_beam last at 56. Each name is an enumerator, so a name listed twice
// would not compile.
#define HM_WEAPON_CONFIG_ID_LIST(X)    \
    X(hero_axe_basic_quick)            \
    X(hero_axe_basic_quick_last)       \
    X(hero_axe_golden_quick)           \
    X(hero_axe_golden_quick_last)      \
    X(hero_club_crystal_quick)         \
    X(hero_club_crystal_quick_last)    \
    X(hero_spirit_blast)               \
    X(hero_machine_gun)                \
    X(hero_mines)                      \
    X(hero_grenade)                    \
    X(hero_vortex)                     \
    X(hero_candy_gun)                  \
    X(hero_orbital)                    \
    X(hero_flamethrower)               \
    X(hero_sheepinator)                \
    X(hero_berserker_melee)            \
    X(peasant_melee)                   \
    X(soldier_melee)                   \
    X(soldier_melee_rage)              \
    X(soldier_archer)                  \
    X(soldier_rogue)                   \
    X(skellington_melee)               \
    X(skellington_melee_robo)          \
    X(skellington_archer)              \
    X(skellington_knight)              \
    X(skellington_fire_bomber)         \
    X(skellington_king_directed)       \
    X(skellington_king_aoe)            \
    X(skellington_emperor_beam)        \
    X(skellington_captain_melee)       \
    X(skellington_captain_melee_turbo) \
    X(skellington_captain_shooter)     \
    X(skellington_captain_bomber)      \
    X(skellington_captain_monster)     \
    X(skeledog_melee)                  \
    X(spider_fire_melee)               \
    X(glowy_melee)                     \
    X(sheep_melee)                     \
    X(spider_melee)                    \
    X(bear_melee)                      \
    X(shockblob)                       \
    X(bulletorama)                     \
    X(robo_bomber)                     \
    X(witch_missile_barrage)           \
    X(golem_melee)                     \
    X(tower_skeleton_cannon)           \
    X(tower_monstery_cannon)           \
    X(tower_electricity)               \
    X(tower_targetter)                 \
    X(boss_2_cannon_a)                 \
    X(boss_2_cannon_b)                 \
    X(boss_2_bombard_a)                \
    X(boss_3_epic_beam)                \
    X(boss_4_epic_beam)                \
    X(boss_5_eye_beam)                 \
    X(boss_5_shooter_beam)             \
    X(boss_6_cross_beam)
// Valid ids are 0 to 56.
enum class Weapon_Config_Id : int32_t { HM_WEAPON_CONFIG_ID_LIST(HM_ENUM_DECLARE_NEXT) NONE = -1 };
template <>
void Register_Enum<Weapon_Config_Id>(Type_Registry& registry);

// Four names, with enemy_tower_targetter last at 3.
#define HM_WEAPON_TOWER_CONFIG_ID_LIST(X) \
    X(enemy_tower_monstery_cannon)        \
    X(enemy_tower_skeleton_cannon)        \
    X(enemy_tower_electricity)            \
    X(enemy_tower_targetter)
enum class Weapon_Tower_Config_Id : int32_t { HM_WEAPON_TOWER_CONFIG_ID_LIST(HM_ENUM_DECLARE_NEXT) NONE = -1 };
template <>
void Register_Enum<Weapon_Tower_Config_Id>(Type_Registry& registry);

// Two names: default_style at 0 and portal_spawn at 1.
#define HM_WIND_CONFIG_ID_LIST(X) \
    X(default_style)              \
    X(portal_spawn)
enum class Wind_Config_Id : int32_t { HM_WIND_CONFIG_ID_LIST(HM_ENUM_DECLARE_NEXT) NONE = -1 };
template <>
void Register_Enum<Wind_Config_Id>(Type_Registry& registry);

// Twelve names run from test at 0 to weaponsmith_challenge at 11.
#define HM_WORLD_CONFIG_ID_LIST(X) \
    X(test)                        \
    X(menu)                        \
    X(meta)                        \
    X(intro)                       \
    X(boss)                        \
    X(boss_no_reward)              \
    X(world_1)                     \
    X(world_2)                     \
    X(world_3)                     \
    X(world_4)                     \
    X(world_master)                \
    X(weaponsmith_challenge)
// NONE = -1 sits after weaponsmith_challenge but takes no place among the twelve ids.
enum class World_Config_Id : int32_t { HM_WORLD_CONFIG_ID_LIST(HM_ENUM_DECLARE_NEXT) NONE = -1 };
// This is the last declaration. Its definition in config_ids.cpp passes CONFIG_TABLE_World_Config.
template <>
void Register_Enum<World_Config_Id>(Type_Registry& registry);
