/*
 * Every id type in this header follows one pattern: a list macro of entry names, an enum class
 * with int32_t underlying type whose body expands that list through HM_ENUM_DECLARE_NEXT and ends
 * with NONE = -1, and a declaration of the Register_Enum specialization for that type, taking a
 * Type_Registry. The types are independent: they share nothing but the include, and this header
 * sets no call order. Many names recur across lists, such as candy_gun_shoot or hero_healed, but
 * each enum class scopes its own enumerators, so the same name stands for a different number in
 * each type.
 */
#pragma once
// Configuration ids of lights, lightning, ambient lighting, shadows, background,
// camera and ground and direction indicators.
// Value i names the i-th instance of the configuration type in the configuration
// database; NONE (-1) names none. Reordering a list breaks saved data.
#include "game/schema/enums_common.h"

// 39 entries, 0 to 38: spirit_spawn is 0 and boss_sheep_final_death is 38. Plain and golden forms,
// such as portal_exit_marker_spawn at 1 and its golden form at 2, are adjacent but separate ids,
// and nothing in the enum links them.
#define HM_LIGHT_COLUMN_CONFIG_ID_LIST(X) \
    X(spirit_spawn)                       \
    X(portal_exit_marker_spawn)           \
    X(portal_exit_marker_spawn_golden)    \
    X(portal_exit_opening_golden)         \
    X(portal_exit_hero_done)              \
    X(portal_exit_hero_done_golden)       \
    X(quest_portal_unlocked)              \
    X(quest_portal_world_complete)        \
    X(orbital_projectile_attack_mode)     \
    X(ninja_teleport)                     \
    X(witch_teleport_in)                  \
    X(friendly_unit_spawn)                \
    X(enemy_unit_spawn)                   \
    X(rage_unit_spawn)                    \
    X(loot_spawn)                         \
    X(loot_spawn_mega)                    \
    X(loot_box_spawn)                     \
    X(shop_purchase_weapon)               \
    X(gift_spawn)                         \
    X(weapon_pickup_spawn_1)              \
    X(weapon_pickup_spawn_2)              \
    X(weapon_pickup_collect)              \
    X(escaper_teleport_away)              \
    X(hero_healed)                        \
    X(boss_building_respawn)              \
    X(boss_1_skull_liftoff)               \
    X(boss_1_final_death)                 \
    X(boss_2_final_death)                 \
    X(boss_3_fly_up)                      \
    X(boss_3_final_death)                 \
    X(boss_3_generator_charge)            \
    X(boss_4_fly_up)                      \
    X(boss_4_final_death)                 \
    X(boss_5_main_liftoff)                \
    X(boss_5_final_death)                 \
    X(boss_6_fly_up)                      \
    X(boss_6_final_death)                 \
    X(boss_sheep_escalate_begin)          \
    X(boss_sheep_final_death)

// Because the underlying type is fixed to int32_t, any int32_t passed through static_cast is a
// valid value of this type, even outside -1 to 38. Ids read from data therefore need a range check
// before use. The fixed type also allows the enum to be forward-declared with its underlying type.
enum class Light_Column_Config_Id : int32_t {
    HM_LIGHT_COLUMN_CONFIG_ID_LIST(HM_ENUM_DECLARE_NEXT) NONE = -1
};
// This explicit specialization must be visible before any call that would otherwise instantiate
// the primary template for this type.
template <>
void Register_Enum<Light_Column_Config_Id>(Type_Registry& registry);

// The longest list here, with 122 entries and values 0 to 121. Names shared with the light column
// list sit at other values: spirit_spawn is 15 here but 0 there, and hero_healed is 61 here but 23
// there, so converting between the two types through the integer picks the wrong entry.
#define HM_LIGHT_EFFECT_CONFIG_ID_LIST(X)       \
    X(generic_explosion_small)                  \
    X(generic_explosion_tiny)                   \
    X(generic_explosion_incendiary_small)       \
    X(grass_fire)                               \
    X(lightning_connect_basic)                  \
    X(shield_robo_lightning_connect)            \
    X(loot_collect)                             \
    X(loot_collect_epic)                        \
    X(loot_epic_hit_ground)                     \
    X(loot_box_spawn)                           \
    X(weapon_pickup_spawn)                      \
    X(weapon_pickup_collect)                    \
    X(friendly_unit_spawn)                      \
    X(enemy_unit_spawn)                         \
    X(rage_unit_spawn)                          \
    X(spirit_spawn)                             \
    X(light_plant_blue_death)                   \
    X(light_plant_yellow_death)                 \
    X(light_plant_orange_death)                 \
    X(prisoner_warning)                         \
    X(prisoner_warning_quick)                   \
    X(portal_boss_button_hit)                   \
    X(quest_portal_reward_given)                \
    X(quest_portal_unlocked)                    \
    X(shop_purchase_generic)                    \
    X(shop_purchase_weapon)                     \
    X(spawner_crystal_blue_spawn)               \
    X(spawner_crystal_green_spawn)              \
    X(spawner_crystal_orange_spawn)             \
    X(spawner_crystal_glowy_spawn)              \
    X(spawner_crystal_death)                    \
    X(spirit_dispenser_death)                   \
    X(enemy_tower_electricity_hit)              \
    X(tower_magnetism)                          \
    X(vortex_bullet_explosion)                  \
    X(corrupt_bullet_hit_big)                   \
    X(machine_gun_bullet_hit)                   \
    X(missile_hit_ground_basic)                 \
    X(building_death)                           \
    X(meteorite_explosion)                      \
    X(bombshroom_explosion)                     \
    X(robo_chaser_explosion)                    \
    X(robo_bomber_projectile_explo)             \
    X(robo_bomber_shoot)                        \
    X(witch_shoot_missile)                      \
    X(witch_teleport_out)                       \
    X(witch_teleport_in)                        \
    X(shockblob_attack)                         \
    X(skeleton_cannon_rock_death)               \
    X(skellington_mage_cast)                    \
    X(skellington_king_charge)                  \
    X(skellington_king_aoe_explosion)           \
    X(skellington_emperor_shoot_prepare)        \
    X(skellington_captain_melee_turbo_spawning) \
    X(memory_trigger_death)                     \
    X(golem_statue_death)                       \
    X(hero_start_drop_hit_ground)               \
    X(hero_attack_damage_light)                 \
    X(hero_boost_end)                           \
    X(hero_got_damage)                          \
    X(hero_spirit_attack_initialize)            \
    X(hero_healed)                              \
    X(hero_boost_available)                     \
    X(hero_rage_activate)                       \
    X(hero_rage_active)                         \
    X(hero_shocked)                             \
    X(hero_got_hit_with_shield)                 \
    X(crystal_club_strike_last)                 \
    X(candy_gun_shoot)                          \
    X(orbital_gun_lightning_hit)                \
    X(sheepirator_gun_shoot)                    \
    X(electric_discharge)                       \
    X(hero_berserker_attack)                    \
    X(gift_spawn)                               \
    X(powerup_speedup_activate)                 \
    X(powerup_shield_activate)                  \
    X(powerup_ball_of_death_activate)           \
    X(powerup_boost_activate)                   \
    X(powerup_ghost_activate)                   \
    X(boss_1_skull_hit_ground)                  \
    X(boss_1_skull_liftoff)                     \
    X(boss_1_intro)                             \
    X(boss_1_escalate)                          \
    X(boss_1_death)                             \
    X(boss_1_final_death)                       \
    X(boss_2_fire_bomb_weapon)                  \
    X(boss_2_tentacle_part_explosion)           \
    X(boss_2_death)                             \
    X(boss_2_final_death)                       \
    X(boss_3_fly_up)                            \
    X(boss_3_teleport_out)                      \
    X(boss_3_generator_spawn)                   \
    X(boss_3_generator_charge)                  \
    X(boss_3_generator_landed_on)               \
    X(boss_3_final_death)                       \
    X(boss_4_fly_up)                            \
    X(boss_4_land)                              \
    X(boss_4_shield_enabled_initial)            \
    X(boss_4_teleport_in)                       \
    X(boss_4_boost_start)                       \
    X(boss_4_death_moment)                      \
    X(boss_4_final_death)                       \
    X(boss_5_main_liftoff)                      \
    X(boss_5_main_special_shot)                 \
    X(boss_5_eye_mode_hit)                      \
    X(boss_5_generator_strike)                  \
    X(boss_5_shooter_prepare)                   \
    X(boss_5_fake_death)                        \
    X(boss_5_final_death)                       \
    X(boss_6_hit)                               \
    X(boss_6_fly_up)                            \
    X(boss_6_shield_break)                      \
    X(boss_6_shield_activate_warning)           \
    X(boss_6_death_moment)                      \
    X(boss_6_final_death)                       \
    X(boss_sheep_spawn)                         \
    X(boss_sheep_land)                          \
    X(boss_sheep_escalate_begin)                \
    X(boss_sheep_bullet_state_prepare)          \
    X(boss_sheep_final_death)                   \
    X(boss_director_zap)                        \
    X(boss_director_final_death)

// Boss entries run in blocks by boss number at the end of the list, from boss_1_skull_hit_ground
// at 79 through boss_director_final_death at 121. An entry added inside a block, instead of after
// 121, renumbers every later boss entry.
enum class Light_Effect_Config_Id : int32_t {
    HM_LIGHT_EFFECT_CONFIG_ID_LIST(HM_ENUM_DECLARE_NEXT) NONE = -1
};
template <>
void Register_Enum<Light_Effect_Config_Id>(Type_Registry& registry);

// 12 entries, 0 to 11. candy_gun_shoot is 4 here, 9 as a lightning effect id, 68 as a light effect
// id and 8 as a ground splat id, so each type's value must be written with its own enum and never
// copied across.
#define HM_LIGHTNING_CONFIG_ID_LIST(X) \
    X(electric_discharge_default)      \
    X(evil_boss_energy_default)        \
    X(enemy_tower_electricity)         \
    X(magic_energy_default)            \
    X(candy_gun_shoot)                 \
    X(orbital_gun)                     \
    X(robo_electro_shielding)          \
    X(hero_rage)                       \
    X(hero_shocked)                    \
    X(boss_3_main)                     \
    X(boss_3_generator)                \
    X(boss_5_generator)

// NONE lies outside 0 to 11, so a lookup of the i-th lightning configuration has to handle -1
// before indexing. The check value >= 0 && value < 12 covers both NONE and stray casts.
enum class Lightning_Config_Id : int32_t {
    HM_LIGHTNING_CONFIG_ID_LIST(HM_ENUM_DECLARE_NEXT) NONE = -1
};
template <>
void Register_Enum<Lightning_Config_Id>(Type_Registry& registry);

// 23 entries, 0 to 22: shield_generator_charge is 0, the boss_3 block runs from 15 to 19 and
// boss_director_zap is 22. Size variants such as electric_discharge_small at 7 and
// electric_discharge_large at 8 are distinct, neighbouring ids.
#define HM_LIGHTNING_EFFECT_CONFIG_ID_LIST(X) \
    X(shield_generator_charge)                \
    X(robo_electro_shielding)                 \
    X(prisoner_pod_hit)                       \
    X(quest_portal_reward_given)              \
    X(boss_1_hit_ground)                      \
    X(boss_1_death)                           \
    X(enemy_tower_electricity)                \
    X(electric_discharge_small)               \
    X(electric_discharge_large)               \
    X(candy_gun_shoot)                        \
    X(orbital_gun_charging)                   \
    X(orbital_gun_shoot)                      \
    X(hero_rage_activate)                     \
    X(hero_rage_active)                       \
    X(hero_shocked)                           \
    X(boss_3_teleport_out)                    \
    X(boss_3_death_in_progress)               \
    X(boss_3_generator_spawn)                 \
    X(boss_3_generator_charge)                \
    X(boss_3_generator_landed_on)             \
    X(boss_5_generator_strike)                \
    X(boss_5_generator_stun_boss)             \
    X(boss_director_zap)

// Valid values are -1 and 0 to 22, so a table with one slot per configuration needs 23 slots, with
// NONE handled apart.
enum class Lightning_Effect_Config_Id : int32_t {
    HM_LIGHTNING_EFFECT_CONFIG_ID_LIST(HM_ENUM_DECLARE_NEXT) NONE = -1
};
template <>
void Register_Enum<Lightning_Effect_Config_Id>(Type_Registry& registry);

// 32 entries, 0 to 31. Each world is followed by its boss variant (world_1 7, world_1_boss 8,
// world_2 9), unlike the level look list, where world_2 is 11, so a look id cannot be reused as a
// lighting id.
#define HM_AMBIENT_LIGHTING_CONFIG_ID_LIST(X) \
    X(debug_script_fail)                      \
    X(neutral_lighting)                       \
    X(menu_bg)                                \
    X(day)                                    \
    X(night)                                  \
    X(meta_intro)                             \
    X(meta_default)                           \
    X(world_1)                                \
    X(world_1_boss)                           \
    X(world_2)                                \
    X(world_2_boss)                           \
    X(world_3)                                \
    X(world_3_boss)                           \
    X(world_4)                                \
    X(world_4_boss)                           \
    X(world_master_castle)                    \
    X(world_master_battlefields)              \
    X(boss_5_intro)                           \
    X(boss_5_main)                            \
    X(boss_5_eye)                             \
    X(boss_6_default)                         \
    X(boss_sheep)                             \
    X(boss_sheep_music)                       \
    X(boss_director_end)                      \
    X(frogsy_world)                           \
    X(cosmos_chamber)                         \
    X(storage)                                \
    X(weaponsmith)                            \
    X(death_room)                             \
    X(boss_mystery)                           \
    X(portal_spawn)                           \
    X(portal_spawn_golden)

// debug_script_fail is first, so it is what a zero-initialised ambient lighting id holds, not
// NONE. NONE keeps -1 however many entries the list gains, so a stored NONE stays NONE when the
// list grows.
enum class Ambient_Lighting_Config_Id : int32_t {
    HM_AMBIENT_LIGHTING_CONFIG_ID_LIST(HM_ENUM_DECLARE_NEXT) NONE = -1
};
template <>
void Register_Enum<Ambient_Lighting_Config_Id>(Type_Registry& registry);

// 14 entries, from hero_got_damage at 0 to boss_final_death at 13. The generic boss_death_moment
// at 6 is a separate entry from boss-numbered ones such as boss_6_death_moment at 12.
#define HM_AMBIENT_LIGHTING_EFFECT_CONFIG_ID_LIST(X) \
    X(hero_got_damage)                               \
    X(hero_died)                                     \
    X(hero_shoot_spirit_gun)                         \
    X(hero_rage_available)                           \
    X(hero_rage_activate)                            \
    X(orbital_projectile_attack_mode)                \
    X(boss_death_moment)                             \
    X(boss_sheep_pulse)                              \
    X(boss_5_earthquake)                             \
    X(boss_5_escalate_transformation)                \
    X(boss_5_fake_death)                             \
    X(boss_6_pulse)                                  \
    X(boss_6_death_moment)                           \
    X(boss_final_death)

// An enum class does not convert implicitly, so a comparison such as id == 0 does not compile and
// needs either a cast or the enumerator hero_got_damage.
enum class Ambient_Lighting_Effect_Config_Id : int32_t {
    HM_AMBIENT_LIGHTING_EFFECT_CONFIG_ID_LIST(HM_ENUM_DECLARE_NEXT) NONE = -1
};
template <>
void Register_Enum<Ambient_Lighting_Effect_Config_Id>(Type_Registry& registry);

// 18 entries, 0 to 17. The junk sizes sit at basic_junk_small 3, basic_junk_sharp 4,
// basic_junk_big 5 and basic_junk_huge 6.
#define HM_AMBIENT_SHADOW_CONFIG_ID_LIST(X) \
    X(placeholder)                          \
    X(basic_dude)                           \
    X(basic_building)                       \
    X(basic_junk_small)                     \
    X(basic_junk_sharp)                     \
    X(basic_junk_big)                       \
    X(basic_junk_huge)                      \
    X(basic_forest_props_small)             \
    X(basic_loot)                           \
    X(basic_loot_epic)                      \
    X(tree_small)                           \
    X(boss_1_skull)                         \
    X(boss_2_base)                          \
    X(boss_3_main)                          \
    X(boss_4_cube)                          \
    X(boss_5_main)                          \
    X(boss_5_shooter)                       \
    X(boss_sheep)

// A zero-initialised shadow id is placeholder, at 0, rather than NONE, so a default-constructed
// holder of this type names the first list entry.
enum class Ambient_Shadow_Config_Id : int32_t {
    HM_AMBIENT_SHADOW_CONFIG_ID_LIST(HM_ENUM_DECLARE_NEXT) NONE = -1
};
template <>
void Register_Enum<Ambient_Shadow_Config_Id>(Type_Registry& registry);

// 15 entries, 0 to 14. world_1 is 5 here, 7 in the ambient lighting list and 10 in the level look
// list, so none of these ids can be derived from another by a fixed offset.
#define HM_BACKGROUND_RENDERING_CONFIG_ID_LIST(X) \
    X(default_style)                              \
    X(menu_bg)                                    \
    X(portal_spawn)                               \
    X(meta_intro)                                 \
    X(meta_default)                               \
    X(world_1)                                    \
    X(world_2)                                    \
    X(world_3)                                    \
    X(world_4)                                    \
    X(frogsy_world)                               \
    X(cosmos_chamber)                             \
    X(storage)                                    \
    X(weaponsmith)                                \
    X(death_room)                                 \
    X(boss_mystery)

enum class Background_Rendering_Config_Id : int32_t {
    HM_BACKGROUND_RENDERING_CONFIG_ID_LIST(HM_ENUM_DECLARE_NEXT) NONE = -1
};
template <>
void Register_Enum<Background_Rendering_Config_Id>(Type_Registry& registry);

// 5 entries, 0 to 4. hero_quick_attack is 0 here but 26 in the camera shake list.
#define HM_CAMERA_KICK_CONFIG_ID_LIST(X)   \
    X(hero_quick_attack)                   \
    X(hero_boost_start)                    \
    X(hero_spirit_attack_projectile_spawn) \
    X(hero_secondary_weapon_shoot_small)   \
    X(hero_secondary_weapon_shoot_large)

enum class Camera_Kick_Config_Id : int32_t {
    HM_CAMERA_KICK_CONFIG_ID_LIST(HM_ENUM_DECLARE_NEXT) NONE = -1
};
template <>
void Register_Enum<Camera_Kick_Config_Id>(Type_Registry& registry);

// 33 entries, 0 to 32: the three default_small entries at 0 to 2, boss entries from
// boss_portal_opening at 6 to boss_director_final_death at 24, and hero entries at 25 to 32. A
// hero entry appended after hero_rage_activate gets 33 and moves nothing.
#define HM_CAMERA_SHAKE_CONFIG_ID_LIST(X) \
    X(default_small_mini)                 \
    X(default_small_thud)                 \
    X(default_small_explo)                \
    X(loot_box_spawn)                     \
    X(shop_purchase_weapon)               \
    X(quest_complete)                     \
    X(boss_portal_opening)                \
    X(boss_death_moment)                  \
    X(boss_1_initial_drop)                \
    X(boss_1_liftoff)                     \
    X(boss_2_final_death)                 \
    X(boss_3_final_death)                 \
    X(boss_4_final_death)                 \
    X(boss_5_earthquake)                  \
    X(boss_5_escalate_transformation)     \
    X(boss_5_eye_mode_hit)                \
    X(boss_5_fake_death)                  \
    X(boss_5_final_death)                 \
    X(boss_6_hit)                         \
    X(boss_6_wake_up)                     \
    X(boss_6_shield_break)                \
    X(boss_6_final_death)                 \
    X(boss_sheep_death_triggered)         \
    X(boss_sheep_final_death)             \
    X(boss_director_final_death)          \
    X(hero_start_drop_hit_ground)         \
    X(hero_quick_attack)                  \
    X(hero_got_damage)                    \
    X(hero_enemy_hit)                     \
    X(hero_enemy_kill)                    \
    X(hero_boost_end)                     \
    X(hero_spirit_attack_initialize)      \
    X(hero_rage_activate)

// The int32_t underlying type makes each id four bytes wherever it is stored.
enum class Camera_Shake_Config_Id : int32_t {
    HM_CAMERA_SHAKE_CONFIG_ID_LIST(HM_ENUM_DECLARE_NEXT) NONE = -1
};
template <>
void Register_Enum<Camera_Shake_Config_Id>(Type_Registry& registry);

// 8 entries, 0 to 7: basic_melee_attack is 0, basic_boost_attack is 1, and the beams run from
// skellington_emperor_beam at 2 to boss_6_cross_beam at 7.
#define HM_DIRECTION_WARNING_EFFECT_CONFIG_ID_LIST(X) \
    X(basic_melee_attack)                             \
    X(basic_boost_attack)                             \
    X(skellington_emperor_beam)                       \
    X(boss_3_epic_beam)                               \
    X(boss_4_boost)                                   \
    X(boss_4_epic_beam)                               \
    X(boss_5_shooter_beam)                            \
    X(boss_6_cross_beam)

enum class Direction_Warning_Effect_Config_Id : int32_t {
    HM_DIRECTION_WARNING_EFFECT_CONFIG_ID_LIST(HM_ENUM_DECLARE_NEXT) NONE = -1
};
template <>
void Register_Enum<Direction_Warning_Effect_Config_Id>(Type_Registry& registry);

// 16 entries, 0 to 15. The last, boss_6_pos_indicator, is 15, and a new entry appended after it
// becomes 16 without moving any existing value.
#define HM_GROUND_SPLAT_CIRCLE_EFFECT_CONFIG_ID_LIST(X) \
    X(hero_healed)                                      \
    X(hero_boost_available)                             \
    X(hero_rage_available)                              \
    X(hero_rage_end)                                    \
    X(shockblob_attack_shockwave)                       \
    X(final_goal_entity_highlight)                      \
    X(tower_area_warning)                               \
    X(tower_magnetism)                                  \
    X(candy_gun_shoot)                                  \
    X(crystal_club_strike_last)                         \
    X(orbital_projectile_attack_mode)                   \
    X(boss_3_escalate)                                  \
    X(boss_5_generator_idle_pulse)                      \
    X(boss_5_generator_strike)                          \
    X(boss_5_fake_death)                                \
    X(boss_6_pos_indicator)

// Values run -1 to 15; hero_healed, at 0, is what a zero-initialised id of this type holds.
enum class Ground_Splat_Circle_Effect_Config_Id : int32_t {
    HM_GROUND_SPLAT_CIRCLE_EFFECT_CONFIG_ID_LIST(HM_ENUM_DECLARE_NEXT) NONE = -1
};
template <>
void Register_Enum<Ground_Splat_Circle_Effect_Config_Id>(Type_Registry& registry);
