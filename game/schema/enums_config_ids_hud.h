/*
 * Each id type here is built in three steps that must stay in this order: a list macro of entry
 * names, an enum class with int32_t underlying type whose body expands that list through
 * HM_ENUM_DECLARE_NEXT and then appends NONE, and an explicit Register_Enum specialization for the
 * new type. Another X can expand a list macro again, and any table built that way follows the
 * enum's order. HM_ENUM_DECLARE_NEXT, Register_Enum and Type_Registry are not declared in this
 * header, so they must already be visible through the include.
 */
#pragma once
// Configuration ids of buildings, ground snapping, the HUD and health bars.
// Value i names the i-th instance of the configuration type in the configuration
// database; NONE (-1) names none. Reordering a list breaks saved data.
#include "game/schema/enums_common.h"

// The last entry of a list has no trailing backslash, so appending an entry also means adding one
// to the line before it.
#define HM_GENERIC_BUILDING_CONFIG_ID_LIST(X) \
    X(spirit_dispenser)                       \
    X(shield_generator)                       \
    X(golem_statue)

// NONE has an explicit -1 and comes last, so it does not shift the list's numbering:
// spirit_dispenser is 0 and golem_statue is 2. A zero-initialised id is spirit_dispenser, not
// NONE.
enum class Generic_Building_Config_Id : int32_t {
    HM_GENERIC_BUILDING_CONFIG_ID_LIST(HM_ENUM_DECLARE_NEXT) NONE = -1
};
// This explicit specialization must be declared before any use that would otherwise instantiate
// the primary template for this type.
template <>
void Register_Enum<Generic_Building_Config_Id>(Type_Registry& registry);

#define HM_GROUND_SNAP_CONFIG_ID_LIST(X) \
    X(snap_default)                      \
    X(snap_prop_lethal)                  \
    X(snap_static_wall)

enum class Ground_Snap_Config_Id : int32_t {
    HM_GROUND_SNAP_CONFIG_ID_LIST(HM_ENUM_DECLARE_NEXT) NONE = -1
};
template <>
void Register_Enum<Ground_Snap_Config_Id>(Type_Registry& registry);

// Backgrounds and fills alternate, so each background sits at an even value and its fill at the
// next: health_bg 0 and health_fill 1, boss_bg 4 and boss_fill 5.
#define HM_HUD_BAR_CONFIG_ID_LIST(X) \
    X(health_bg)                     \
    X(health_fill)                   \
    X(spirit_bg)                     \
    X(spirit_fill)                   \
    X(boss_bg)                       \
    X(boss_fill)

enum class HUD_Bar_Config_Id : int32_t {
    HM_HUD_BAR_CONFIG_ID_LIST(HM_ENUM_DECLARE_NEXT) NONE = -1
};
template <>
void Register_Enum<HUD_Bar_Config_Id>(Type_Registry& registry);

#define HM_HUD_CONTROL_CIRCLE_CONFIG_ID_LIST(X) \
    X(stick_move)                               \
    X(button_action_quick)                      \
    X(button_action_weapon)                     \
    X(button_action_minion)                     \
    X(button_action_boost)                      \
    X(button_action_rage)

enum class HUD_Control_Circle_Config_Id : int32_t {
    HM_HUD_CONTROL_CIRCLE_CONFIG_ID_LIST(HM_ENUM_DECLARE_NEXT) NONE = -1
};
template <>
void Register_Enum<HUD_Control_Circle_Config_Id>(Type_Registry& registry);

#define HM_HUD_ICON_CONFIG_ID_LIST(X) \
    X(weapon_pickup)                  \
    X(gift)                           \
    X(soldier)

enum class HUD_Icon_Config_Id : int32_t {
    HM_HUD_ICON_CONFIG_ID_LIST(HM_ENUM_DECLARE_NEXT) NONE = -1
};
template <>
void Register_Enum<HUD_Icon_Config_Id>(Type_Registry& registry);

#define HM_HUD_PARTICLE_CONFIG_ID_LIST(X) \
    X(chain_level)                        \
    X(chain_max)

enum class HUD_Particle_Config_Id : int32_t {
    HM_HUD_PARTICLE_CONFIG_ID_LIST(HM_ENUM_DECLARE_NEXT) NONE = -1
};
template <>
void Register_Enum<HUD_Particle_Config_Id>(Type_Registry& registry);

#define HM_HUD_SIMPLE_TEXT_CONFIG_ID_LIST(X) \
    X(level_intro_level_name)                \
    X(level_intro_floor)                     \
    X(boss_name)

enum class HUD_Simple_Text_Config_Id : int32_t {
    HM_HUD_SIMPLE_TEXT_CONFIG_ID_LIST(HM_ENUM_DECLARE_NEXT) NONE = -1
};
template <>
void Register_Enum<HUD_Simple_Text_Config_Id>(Type_Registry& registry);

#define HM_HEALTH_BAR_CONFIG_ID_LIST(X) \
    X(basic_enemy_captain)              \
    X(basic_enemy_building)             \
    X(spawner_crystal)                  \
    X(prisoner_charger)

enum class Health_Bar_Config_Id : int32_t {
    HM_HEALTH_BAR_CONFIG_ID_LIST(HM_ENUM_DECLARE_NEXT) NONE = -1
};
template <>
void Register_Enum<Health_Bar_Config_Id>(Type_Registry& registry);
