/*
 * Each enumeration is written once as a list of name and value rows. This header expands that list
 * into the enumerators, and enums_gameplay.cpp expands the same list into the name table that
 * Register_Enum hands to the registry. A row added to a list therefore reaches both the C++ type
 * and the names data may use, with the same value. The Register_Enum specializations declared here
 * are defined in that source, each under its quoted type name.
 */
#pragma once
// Fixed gameplay choices of configuration records: animation state machines,
// colliders, damage types, speech fonts, game modes, level generators and group placement.
#include "game/schema/enums_common.h"

// Values are written out, not counted, so a row can be inserted anywhere without moving the
// others; changing a value changes the number behind that name.
#define HM_ANIMATION_SM_LIST(X)               \
    X(sm_placeholder, 0)                      \
    X(sm_hero_bear, 1)                        \
    X(sm_boss_1_skull, 2)                     \
    X(sm_boss_2_base, 3)                      \
    X(sm_boss_3_main, 4)                      \
    X(sm_boss_4_cube, 5)                      \
    X(sm_boss_5_main, 6)                      \
    X(sm_boss_sheep, 7)                       \
    X(sm_boss_director, 8)                    \
    X(sm_wood_cutter, 9)                      \
    X(sm_peasant_melee, 10)                   \
    X(sm_soldier_melee, 11)                   \
    X(sm_soldier_melee_rage, 12)              \
    X(sm_soldier_archer, 13)                  \
    X(sm_soldier_rogue, 14)                   \
    X(sm_skellington_melee, 15)               \
    X(sm_skellington_melee_robo, 16)          \
    X(sm_skellington_archer, 17)              \
    X(sm_skellington_knight, 18)              \
    X(sm_skellington_mage, 19)                \
    X(sm_skellington_fire_bomber, 20)         \
    X(sm_skellington_captain_melee, 21)       \
    X(sm_skellington_captain_melee_turbo, 22) \
    X(sm_skellington_captain_shooter, 23)     \
    X(sm_skellington_captain_bomber, 24)      \
    X(sm_skellington_captain_monster, 25)     \
    X(sm_skellington_king, 26)                \
    X(sm_skellington_emperor, 27)             \
    X(sm_ninja, 28)                           \
    X(sm_witch, 29)                           \
    X(sm_golem, 30)                           \
    X(sm_skeledog, 31)                        \
    X(sm_bombshroom, 32)                      \
    X(sm_shockblob, 33)                       \
    X(sm_rollerball, 34)                      \
    X(sm_bulletorama, 35)                     \
    X(sm_robo_electro, 36)                    \
    X(sm_robo_bomber, 37)                     \
    X(sm_robo_chaser, 38)                     \
    X(sm_spider, 39)                          \
    X(sm_spider_fire, 40)                     \
    X(sm_glowy, 41)                           \
    X(sm_escaper, 42)                         \
    X(sm_bear, 43)                            \
    X(sm_sheep, 44)                           \
    X(sm_berserker, 45)                       \
    X(sm_meta_god, 46)                        \
    X(sm_moolama, 47)                         \
    X(sm_shady_bird, 48)                      \
    X(sm_frogsy, 49)                          \
    X(sm_taxman, 50)                          \
    X(sm_weaponsmith, 51)

// The int32_t base matches the int32_t that each registration row casts its enumerator to.
enum class Animation_SM : int32_t { HM_ANIMATION_SM_LIST(HM_ENUM_DECLARE) };
// Defined in enums_gameplay.cpp under the name "Animation_SM"; the other declarations in this
// header follow the same pattern under their own quoted names.
template <>
void Register_Enum<Animation_SM>(Type_Registry& registry);

#define HM_COLLIDER_TYPE_LIST(X)   \
    X(ct_hero, 0)                  \
    X(ct_stay_still_override, 1)   \
    X(ct_ai_leader, 2)             \
    X(ct_mega_grunt, 3)            \
    X(ct_fat_grunt, 4)             \
    X(ct_grunt, 5)                 \
    X(ct_light_grunt, 6)           \
    X(ct_dynamic_object_ground, 7) \
    X(ct_dynamic_object_air, 8)    \
    X(ct_static_moving_object, 9)  \
    X(ct_static_object, 10)        \
    X(ct_water, 11)                \
    X(ct_ignore, 12)               \
    X(ct_unit_test, 13)

enum class Collider_Type : int32_t { HM_COLLIDER_TYPE_LIST(HM_ENUM_DECLARE) };
template <>
void Register_Enum<Collider_Type>(Type_Registry& registry);

// The three hero levels take 0 to 2 and the three default levels take 3 to 5, with no gaps.
#define HM_DAMAGE_TYPE_LIST(X)   \
    X(hero_attack_level_1, 0)    \
    X(hero_attack_level_2, 1)    \
    X(hero_attack_level_3, 2)    \
    X(default_attack_level_1, 3) \
    X(default_attack_level_2, 4) \
    X(default_attack_level_3, 5)

enum class Damage_Type : int32_t { HM_DAMAGE_TYPE_LIST(HM_ENUM_DECLARE) };
template <>
void Register_Enum<Damage_Type>(Type_Registry& registry);

// The font set has one slot per value.
#define HM_FONT_ASSETS_FONT_ID_LIST(X) \
    X(font_menu, 0)                    \
    X(font_menu_small, 1)              \
    X(font_hud_bar_numbers, 2)         \
    X(font_hud_chain_info, 3)          \
    X(font_hud_chain_numbers, 4)       \
    X(font_hud_small, 5)               \
    X(font_hud_large, 6)               \
    X(font_speech_1, 7)                \
    X(font_speech_god, 8)              \
    X(font_speech_boss, 9)

namespace Font_Assets {
// Unscoped inside a namespace, so values convert to int32_t without a cast and are written
// Font_Assets::font_menu; the registration rows still reach them as E::name.
enum Font_Id : int32_t { HM_FONT_ASSETS_FONT_ID_LIST(HM_ENUM_DECLARE) };
}  // namespace Font_Assets
template <>
void Register_Enum<Font_Assets::Font_Id>(Type_Registry& registry);

#define HM_GAME_MODE_LIST(X)    \
    X(basic, 0)                 \
    X(weaponsmith_challenge, 1) \
    X(menu_bg, 2)

enum class Game_Mode : int32_t { HM_GAME_MODE_LIST(HM_ENUM_DECLARE) };
template <>
void Register_Enum<Game_Mode>(Type_Registry& registry);

// Registered as "Level_Config::Generation_Method"; the level record takes it as its
// Generation_Method. Listed in registration order, which is not value order.
#define HM_LEVEL_GENERATION_METHOD_LIST(X) \
    X(gen_single_map, 0)                   \
    X(gen_dungeon, 2)                      \
    X(gen_maze, 1)                         \
    X(gen_COUNT, 3)

// Each enumerator takes its explicit value, so gen_maze is 1 although it follows gen_dungeon (2);
// gen_COUNT is a row like the others, so it is registered too.
enum class Level_Generation_Method : int32_t { HM_LEVEL_GENERATION_METHOD_LIST(HM_ENUM_DECLARE) };
template <>
void Register_Enum<Level_Generation_Method>(Type_Registry& registry);

#define HM_POSITION_GENERATOR_GENERATOR_ID_LIST(X) \
    X(solo, 0)                                     \
    X(grid, 1)                                     \
    X(organic, 2)                                  \
    X(circle, 3)

namespace Position_Generator {
// Unscoped like Font_Id, so Position_Generator::grid can be used directly as the int32_t 1.
enum Generator_Id : int32_t { HM_POSITION_GENERATOR_GENERATOR_ID_LIST(HM_ENUM_DECLARE) };
}  // namespace Position_Generator
template <>
void Register_Enum<Position_Generator::Generator_Id>(Type_Registry& registry);
