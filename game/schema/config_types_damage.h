/*
 * Plain data structs hold damage, sensor, hit-effect, boost, fire and lightning-attack settings,
 * each field with an in-class default. The row tables in config_types_damage.cpp locate these
 * fields by offsetof, so renaming, adding or retyping a field needs its row changed too.
 * Damage_Audiovisual_Config nests six Damage_Audiovisual_Vs records, and the destroy hooks
 * registered in that file empty their capacity-4 id lists.
 */
#pragma once
// Damage actions and areas, hit and death effects, the rage boost, fire and the
// electric tower attack.
#include "engine/core/fixed_array.h"
#include "game/schema/config_ids.h"
#include "game/schema/config_types_field_rows.h"
#include "game/schema/enums_assets.h"
#include "game/schema/enums_config_ids_combat.h"
#include "game/schema/enums_config_ids_lighting.h"
#include "game/schema/enums_gameplay.h"
#include "game/schema/value_enums.h"

#include <cstdint>
#include <glm/glm.hpp>

struct Damage_Action_Config {
    Damage_Sensor_Config_Id damage_sensor_id = Damage_Sensor_Config_Id::NONE;
    Area_Damage_Mode area_damage_mode = Area_Damage_Mode::hit_one;
    float damage_amount = 0.0f;
    bool do_lethal_damage = false;
    // Its row range is 0 to 20.
    float push_amount = 0.0f;
    bool uniform_push = false;
    Damage_Type damage_type = Damage_Type::default_attack_level_1;
    bool apply_stun = false;
    bool apply_shock = false;
    bool apply_fire = false;
    bool apply_sheepinate = false;
    bool interact = false;
    // Its row range is 0 to 1.
    float kill_throw_prob = 0.0f;
    bool is_hero_melee = false;
};

struct Damage_Sensor_Config {
    Sensor_Type::Id type = Sensor_Type::Id::st_WEAPON;
    float size = 0.6f;
    float center_distance = 0.3f;
    // Edited within 1 .. 10, but the file is not clamped: 0 circles is possible.
    int32_t count = 1;
    // Its row range is 0 to 3.1415927.
    float angle_spacing = 0.0f;
};

struct Damage_Audiovisual_Vs {
    // Each list holds at most 4 ids, the capacity that Make_Id_Array_4_Adaptor is paired with in
    // the row table.
    Fixed_Array<Particle_Emission_Config_Id, 4> pfx;
    Fixed_Array<Assets::Asset_Id, 4> audio;
    Fixed_Array<Light_Effect_Config_Id, 4> light;
    Camera_Shake_Config_Id camera_shake = Camera_Shake_Config_Id::NONE;
};

struct Damage_Audiovisual_Config {
    Damage_Audiovisual_Vs vs_generic_hit;
    Damage_Audiovisual_Vs vs_generic_death;
    Damage_Audiovisual_Vs vs_hero_no_damage;
    Damage_Audiovisual_Vs vs_hero_hit;
    Damage_Audiovisual_Vs vs_hero_death;
    Damage_Audiovisual_Vs corpsification;
};

struct Damage_Boost_Config {
    float damage_multiplier = 1.0f;
    float push_multiplier = 1.0f;
};

struct Fire_Config {
    float spread_spawn_radius = 0.51f;
    // Like the other vec2 ranges in this struct, the default puts the smaller value in x, here 1.5
    // and 2.0.
    glm::vec2 spread_message_delay_range = {1.5f, 2.0f};
    float damage_first_wait = 0.5f;
    float damage_spawn_interval = 0.2f;
    glm::vec2 burn_time_range = {5.0f, 5.5f};
    glm::vec2 spark_spawn_time_range = {0.5f, 6.0f};
    glm::vec2 light_spawn_time_range = {0.5f, 10.0f};
    // An integer with no row range, unlike count in Damage_Sensor_Config.
    int32_t max_spread_generations = 12;
};

struct Electricity_Attack_Config {
    Lightning_Effect_Config_Id fx_lighting = Lightning_Effect_Config_Id::NONE;
};

// The definitions are in config_types_damage.cpp. Declaring these explicit specializations here is
// what lets other files call them without the primary template being instantiated instead.
template <>
void Register_Config_Type<Damage_Action_Config>(Type_Registry& registry);
template <>
void Register_Config_Type<Damage_Sensor_Config>(Type_Registry& registry);
template <>
void Register_Config_Type<Damage_Audiovisual_Vs>(Type_Registry& registry);
template <>
void Register_Config_Type<Damage_Audiovisual_Config>(Type_Registry& registry);
template <>
void Register_Config_Type<Damage_Boost_Config>(Type_Registry& registry);
template <>
void Register_Config_Type<Fire_Config>(Type_Registry& registry);
template <>
void Register_Config_Type<Electricity_Attack_Config>(Type_Registry& registry);
