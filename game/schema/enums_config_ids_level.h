/*
 * Each id type is built from a name list macro, an int32_t enum class whose body expands that list
 * through HM_ENUM_DECLARE_NEXT before an explicit NONE of -1, and an explicit Register_Enum
 * specialization taking a Type_Registry. Each enum class scopes its own enumerators, so a name
 * that appears in several lists, such as boss_5, is a separate value in each type. Converting one
 * type to another through its integer lands on a different entry. Group spawn ids get a second,
 * script-facing registration, declared after all the types.
 */
#pragma once
// Configuration ids of spawn groups, level looks and sequences, loot and the world map.
// Value i names the i-th instance of the configuration type in the configuration
// database; NONE (-1) names none. Reordering a list breaks saved data.
#include "game/schema/enums_common.h"

// With 66 entries, values run from hero_bear at 0 to wm_robo_bomber at 65. A new group goes after
// wm_robo_bomber, because inserting one elsewhere, say before solo_golem at 40, moves solo_golem
// and every later entry up by one.
#define HM_GROUP_SPAWN_CONFIG_ID_LIST(X)              \
    X(hero_bear)                                      \
    X(player_peasant_melee)                           \
    X(player_soldier_melee)                           \
    X(player_soldier_melee_rage)                      \
    X(player_soldier_archer)                          \
    X(player_soldier_rogue)                           \
    X(solo_ghost_berserker)                           \
    X(tier_1_skellington_melee)                       \
    X(tier_1_skellington_melee_robo)                  \
    X(tier_1_skellington_archer)                      \
    X(tier_1_skellington_dog)                         \
    X(tier_1_skellington_knight)                      \
    X(tier_1_skellington_mage)                        \
    X(tier_1_skellington_mage_spawn_1)                \
    X(tier_1_skellington_mage_spawn_2)                \
    X(tier_1_skellington_fire_bomber)                 \
    X(tier_1_skellington_king)                        \
    X(tier_1_skellington_emperor)                     \
    X(tier_1_skellington_captain_melee)               \
    X(tier_1_skellington_captain_melee_turbo)         \
    X(tier_1_skellington_captain_melee_turbo_spawn_1) \
    X(tier_1_skellington_captain_shooter)             \
    X(tier_1_skellington_captain_bomber)              \
    X(tier_1_ninja)                                   \
    X(tier_1_witch)                                   \
    X(tier_1_bombshroom)                              \
    X(tier_1_shockblob)                               \
    X(tier_1_rollerball)                              \
    X(tier_1_bulletorama)                             \
    X(tier_1_robo_electro)                            \
    X(tier_1_robo_bomber)                             \
    X(tier_1_robo_bomber_chaser_spawn)                \
    X(ai_spawner_crystal_skeleton_basic)              \
    X(ai_spawner_crystal_skeleton_archer)             \
    X(ai_spawner_crystal_skeleton_knight)             \
    X(ai_spawner_crystal_skeleton_fire_bomber)        \
    X(ai_spawner_crystal_skeleton_captain_monster)    \
    X(ai_spawner_spider_1)                            \
    X(ai_spawner_spider_fire_1)                       \
    X(ai_spawner_glowy_1)                             \
    X(solo_golem)                                     \
    X(boss_2_spawner_bomb_cannon)                     \
    X(boss_2_spawner_bomb_bombard)                    \
    X(boss_5_radial_meteorite_attack)                 \
    X(boss_6_circle_attack)                           \
    X(boss_sheep_meteorite_spawn)                     \
    X(environment_sheep_flock)                        \
    X(wm_skellington_melee)                           \
    X(wm_skellington_archer)                          \
    X(wm_skellington_dog)                             \
    X(wm_skellington_knight)                          \
    X(wm_skellington_captain_melee)                   \
    X(wm_skellington_captain_shooter)                 \
    X(wm_skellington_captain_bomber)                  \
    X(wm_skellington_emperor)                         \
    X(wm_skellington_mage)                            \
    X(wm_skellington_fire_bomber)                     \
    X(wm_ninja)                                       \
    X(wm_spider)                                      \
    X(wm_spider_fire)                                 \
    X(wm_bombshroom)                                  \
    X(wm_bulletorama)                                 \
    X(wm_rollerball)                                  \
    X(wm_shockblob)                                   \
    X(wm_glowy)                                       \
    X(wm_robo_bomber)

// An enum class does not convert implicitly to int32_t, so code that stores these ids or indexes
// by them needs an explicit cast. NONE, being -1, must be ruled out before a value is used as an
// index.
enum class Group_Spawn_Config_Id : int32_t {
    HM_GROUP_SPAWN_CONFIG_ID_LIST(HM_ENUM_DECLARE_NEXT) NONE = -1
};
// This explicit specialization must be declared before any use of Register_Enum with this type
// that would otherwise instantiate the primary template.
template <>
void Register_Enum<Group_Spawn_Config_Id>(Type_Registry& registry);

// 14 entries: projectile_rock_basic is 0 and boss_sheep_jump_land is 13.
#define HM_IMPACT_WARNING_EFFECT_CONFIG_ID_LIST(X) \
    X(projectile_rock_basic)                       \
    X(meteorite)                                   \
    X(missile)                                     \
    X(skellington_king_aoe_attack)                 \
    X(skellington_king_directed_attack)            \
    X(golem_smash)                                 \
    X(boss_1_skull_attack)                         \
    X(boss_1_meteorite_attack)                     \
    X(boss_2_tentacle_stomp)                       \
    X(boss_2_twister_warn)                         \
    X(boss_3_generator_charge)                     \
    X(boss_4_stomp)                                \
    X(boss_6_shield_activate)                      \
    X(boss_sheep_jump_land)

enum class Impact_Warning_Effect_Config_Id : int32_t {
    HM_IMPACT_WARNING_EFFECT_CONFIG_ID_LIST(HM_ENUM_DECLARE_NEXT) NONE = -1
};
template <>
void Register_Enum<Impact_Warning_Effect_Config_Id>(Type_Registry& registry);

// This list shares menu_bg, ending, boss_mystery and boss_5 with the level look list, but at other
// positions. menu_bg is 1 here and 0 there; boss_5 is 6 here and 20 there.
#define HM_LEVEL_DECORATION_CONFIG_ID_LIST(X) \
    X(default_style)                          \
    X(menu_bg)                                \
    X(meta_world)                             \
    X(ending)                                 \
    X(boss_mystery)                           \
    X(boss_2)                                 \
    X(boss_5)

enum class Level_Decoration_Config_Id : int32_t {
    HM_LEVEL_DECORATION_CONFIG_ID_LIST(HM_ENUM_DECLARE_NEXT) NONE = -1
};
template <>
void Register_Enum<Level_Decoration_Config_Id>(Type_Registry& registry);

// 23 entries, 0 to 22. The four worlds sit at 10 to 13 and their boss looks follow as a block at
// 16 to 19, so a world's boss look is its world look plus 6 only as long as nothing is inserted
// between them.
#define HM_LEVEL_LOOK_CONFIG_ID_LIST(X) \
    X(menu_bg)                          \
    X(meta_intro)                       \
    X(meta_default)                     \
    X(frogsy_home)                      \
    X(cosmos_chamber)                   \
    X(storage)                          \
    X(weaponsmith)                      \
    X(death_room)                       \
    X(boss_mystery)                     \
    X(ending)                           \
    X(world_1)                          \
    X(world_2)                          \
    X(world_3)                          \
    X(world_4)                          \
    X(world_master_castle)              \
    X(world_master_battlefields)        \
    X(world_1_boss)                     \
    X(world_2_boss)                     \
    X(world_3_boss)                     \
    X(world_4_boss)                     \
    X(boss_5)                           \
    X(boss_6)                           \
    X(sheep_boss)

enum class Level_Look_Config_Id : int32_t {
    HM_LEVEL_LOOK_CONFIG_ID_LIST(HM_ENUM_DECLARE_NEXT) NONE = -1
};
template <>
void Register_Enum<Level_Look_Config_Id>(Type_Registry& registry);

// 43 entries, grouped by run: quest_tutorial_1 at 0; the easy skeleton quests at 1 to 5; world 2
// at 6 to 10; world 3 at 11 to 15 (quest_world_3_2 is 12); world 4 at 16 to 20; the master quests
// at 21 to 23; boss_1 to boss_6 at 24 to 29; boss_sheep at 30; the weaponsmith entries at 31 to
// 39; then meta 40, menu 41 and debug 42.
#define HM_LEVEL_SEQUENCE_CONFIG_ID_LIST(X) \
    X(quest_tutorial_1)                     \
    X(quest_easy_skeleton_1)                \
    X(quest_easy_skeleton_2)                \
    X(quest_easy_skeleton_3)                \
    X(quest_easy_skeleton_4)                \
    X(quest_easy_skeleton_5)                \
    X(quest_world_2_1)                      \
    X(quest_world_2_2)                      \
    X(quest_world_2_3)                      \
    X(quest_world_2_4)                      \
    X(quest_world_2_5)                      \
    X(quest_world_3_1)                      \
    X(quest_world_3_2)                      \
    X(quest_world_3_3)                      \
    X(quest_world_3_4)                      \
    X(quest_world_3_5)                      \
    X(quest_world_4_1)                      \
    X(quest_world_4_2)                      \
    X(quest_world_4_3)                      \
    X(quest_world_4_4)                      \
    X(quest_world_4_5)                      \
    X(quest_master_1)                       \
    X(quest_master_2)                       \
    X(quest_master_3)                       \
    X(boss_1)                               \
    X(boss_2)                               \
    X(boss_3)                               \
    X(boss_4)                               \
    X(boss_5)                               \
    X(boss_6)                               \
    X(boss_sheep)                           \
    X(weaponsmith_spirit_blast)             \
    X(weaponsmith_machine_gun)              \
    X(weaponsmith_mines)                    \
    X(weaponsmith_grenade)                  \
    X(weaponsmith_vortex)                   \
    X(weaponsmith_flamethrower)             \
    X(weaponsmith_orbital)                  \
    X(weaponsmith_candy_gun)                \
    X(weaponsmith_sheepinator)              \
    X(meta)                                 \
    X(menu)                                 \
    X(debug)

// A zero-initialised sequence id is quest_tutorial_1, not NONE, so "no sequence" has to be set to
// NONE explicitly.
enum class Level_Sequence_Config_Id : int32_t {
    HM_LEVEL_SEQUENCE_CONFIG_ID_LIST(HM_ENUM_DECLARE_NEXT) NONE = -1
};
template <>
void Register_Enum<Level_Sequence_Config_Id>(Type_Registry& registry);

// 7 entries: loot_default is 0 and loot_epic is 6.
#define HM_LOOT_CONFIG_ID_LIST(X)      \
    X(loot_default)                    \
    X(loot_banana)                     \
    X(loot_meat)                       \
    X(loot_diamond)                    \
    X(loot_megadiamond)                \
    X(loot_quest_complete_meta_reward) \
    X(loot_epic)

enum class Loot_Config_Id : int32_t {
    HM_LOOT_CONFIG_ID_LIST(HM_ENUM_DECLARE_NEXT) NONE = -1
};
template <>
void Register_Enum<Loot_Config_Id>(Type_Registry& registry);

// memory_1 is 0 and memory_5 is 4, so the digit in each name is one more than its value.
#define HM_MEMORY_STONE_CONFIG_ID_LIST(X) \
    X(memory_1)                           \
    X(memory_2)                           \
    X(memory_3)                           \
    X(memory_4)                           \
    X(memory_5)

enum class Memory_Stone_Config_Id : int32_t {
    HM_MEMORY_STONE_CONFIG_ID_LIST(HM_ENUM_DECLARE_NEXT) NONE = -1
};
template <>
void Register_Enum<Memory_Stone_Config_Id>(Type_Registry& registry);

// star_system_1 is 0 and star_system_2 is 1, again one below the digit in the name.
#define HM_META_STAR_SYSTEM_CONFIG_ID_LIST(X) \
    X(star_system_1)                          \
    X(star_system_2)

enum class Meta_Star_System_Config_Id : int32_t {
    HM_META_STAR_SYSTEM_CONFIG_ID_LIST(HM_ENUM_DECLARE_NEXT) NONE = -1
};
template <>
void Register_Enum<Meta_Star_System_Config_Id>(Type_Registry& registry);

// witch is 0 and boss_5 is 1. This boss_5 is unrelated to the boss_5 entries of the decoration,
// look and sequence lists, which are 6, 20 and 28 there.
#define HM_MISSILE_BARRAGE_CONFIG_ID_LIST(X) \
    X(witch)                                 \
    X(boss_5)

// Values are -1, 0 and 1 only; any other integer cast into this type names no configuration.
enum class Missile_Barrage_Config_Id : int32_t {
    HM_MISSILE_BARRAGE_CONFIG_ID_LIST(HM_ENUM_DECLARE_NEXT) NONE = -1
};
template <>
void Register_Enum<Missile_Barrage_Config_Id>(Type_Registry& registry);

// Level scripts and maps may name every spawn group but not NONE.
void Register_Script_Group_Spawn_Config_Id(Type_Registry& registry);
