/*
 * Describes the damage config structs to a Type_Registry as static Config_Row tables, one row per
 * field, giving the schema name, the byte offset from offsetof, a type-name string, a default
 * function and, where set, an adaptor, a range and flags. Each Register_Config_Type specialization
 * passes one table and the struct's name to Register_Config_Row_Type. Only the two audiovisual
 * types also get a destroy hook, and only when registration returns a descriptor. The config hook
 * clears its six nested Damage_Audiovisual_Vs members by calling the Vs hook on each.
 */
#include "game/schema/config_types_damage.h"

namespace {

// Enum-typed fields such as damage_sensor_id, area_damage_mode and damage_type use the int32_t
// default function, while their type string keeps the enum name. Only push_amount (0 to 20) and
// kill_throw_prob (0 to 1) carry a range; the other rows end after the default function. Rows must
// track Damage_Action_Config in the header: a field added there without a row here is not
// described to the registry.
const Config_Row DAMAGE_ACTION_CONFIG_ROWS[] = {
    {"damage_sensor_id", offsetof(Damage_Action_Config, damage_sensor_id), "Damage_Sensor_Config_Id", Row_Default<int32_t>},
    {"area_damage_mode", offsetof(Damage_Action_Config, area_damage_mode), "Area_Damage_Mode", Row_Default<int32_t>},
    {"damage_amount", offsetof(Damage_Action_Config, damage_amount), "float", Row_Default<float>},
    {"do_lethal_damage", offsetof(Damage_Action_Config, do_lethal_damage), "bool", Row_Default<bool>},
    {"push_amount", offsetof(Damage_Action_Config, push_amount), "float", Row_Default<float>, nullptr, Row_Range_Float(0.0f, 20.0f)},
    {"uniform_push", offsetof(Damage_Action_Config, uniform_push), "bool", Row_Default<bool>},
    {"damage_type", offsetof(Damage_Action_Config, damage_type), "Damage_Type", Row_Default<int32_t>},
    {"apply_stun", offsetof(Damage_Action_Config, apply_stun), "bool", Row_Default<bool>},
    {"apply_shock", offsetof(Damage_Action_Config, apply_shock), "bool", Row_Default<bool>},
    {"apply_fire", offsetof(Damage_Action_Config, apply_fire), "bool", Row_Default<bool>},
    {"apply_sheepinate", offsetof(Damage_Action_Config, apply_sheepinate), "bool", Row_Default<bool>},
    {"interact", offsetof(Damage_Action_Config, interact), "bool", Row_Default<bool>},
    {"kill_throw_prob", offsetof(Damage_Action_Config, kill_throw_prob), "float", Row_Default<float>, nullptr, Row_Range_Float(0.0f, 1.0f)},
    {"is_hero_melee", offsetof(Damage_Action_Config, is_hero_melee), "bool", Row_Default<bool>},
};

// The angle_spacing upper bound 3.1415927 is pi, half a turn. The size range starts at 0.01 and so
// excludes zero, and count is the only integer row, bounded 1 to 10.
const Config_Row DAMAGE_SENSOR_CONFIG_ROWS[] = {
    {"type", offsetof(Damage_Sensor_Config, type), "Sensor_Type::Id", Row_Default<int32_t>},
    {"size", offsetof(Damage_Sensor_Config, size), "float", Row_Default<float>, nullptr, Row_Range_Float(0.01f, 10.0f)},
    {"center_distance", offsetof(Damage_Sensor_Config, center_distance), "float", Row_Default<float>, nullptr, Row_Range_Float(0.0f, 2.0f)},
    {"count", offsetof(Damage_Sensor_Config, count), "int", Row_Default<int32_t>, nullptr, Row_Range_Int(1, 10)},
    {"angle_spacing", offsetof(Damage_Sensor_Config, angle_spacing), "float", Row_Default<float>, nullptr, Row_Range_Float(0.0f, 3.1415927f)},
};

// Destroy hook for Damage_Audiovisual_Vs, taking an untyped record pointer in the form
// Type_Descriptor::destroy accepts. It empties the three Fixed_Array id lists by zeroing their
// counts, so a record holding three pfx ids ends with pfx.count 0. camera_shake is a single id and
// is left as it was.
void Destroy_Damage_Audiovisual_Vs(void* record) {
    auto& r = *static_cast<Damage_Audiovisual_Vs*>(record);
    r.pfx.count = 0;
    r.audio.count = 0;
    r.light.count = 0;
}

// The three list rows have no default function and use Make_Id_Array_4_Adaptor instead, matching
// the capacity-4 Fixed_Array fields. camera_shake is a single id with the int32_t default.
const Config_Row DAMAGE_AUDIOVISUAL_VS_ROWS[] = {
    {"pfx", offsetof(Damage_Audiovisual_Vs, pfx), "Particle_Emission_Config_Id", nullptr, Make_Id_Array_4_Adaptor},
    {"audio", offsetof(Damage_Audiovisual_Vs, audio), "Assets::Asset_Id", nullptr, Make_Id_Array_4_Adaptor},
    {"light", offsetof(Damage_Audiovisual_Vs, light), "Light_Effect_Config_Id", nullptr, Make_Id_Array_4_Adaptor},
    {"camera_shake", offsetof(Damage_Audiovisual_Vs, camera_shake), "Camera_Shake_Config_Id", Row_Default<int32_t>},
};

// Runs the Vs hook on each of the six nested members, so destroying one config clears eighteen id
// lists in all.
void Destroy_Damage_Audiovisual_Config(void* record) {
    auto& r = *static_cast<Damage_Audiovisual_Config*>(record);
    Destroy_Damage_Audiovisual_Vs(&r.vs_generic_hit);
    Destroy_Damage_Audiovisual_Vs(&r.vs_generic_death);
    Destroy_Damage_Audiovisual_Vs(&r.vs_hero_no_damage);
    Destroy_Damage_Audiovisual_Vs(&r.vs_hero_hit);
    Destroy_Damage_Audiovisual_Vs(&r.vs_hero_death);
    Destroy_Damage_Audiovisual_Vs(&r.corpsification);
}

// Each row's type string names Damage_Audiovisual_Vs, the record type registered in this file. No
// default function or adaptor is given for these nested records.
const Config_Row DAMAGE_AUDIOVISUAL_CONFIG_ROWS[] = {
    {"vs_generic_hit", offsetof(Damage_Audiovisual_Config, vs_generic_hit), "Damage_Audiovisual_Vs", nullptr},
    {"vs_generic_death", offsetof(Damage_Audiovisual_Config, vs_generic_death), "Damage_Audiovisual_Vs", nullptr},
    {"vs_hero_no_damage", offsetof(Damage_Audiovisual_Config, vs_hero_no_damage), "Damage_Audiovisual_Vs", nullptr},
    {"vs_hero_hit", offsetof(Damage_Audiovisual_Config, vs_hero_hit), "Damage_Audiovisual_Vs", nullptr},
    {"vs_hero_death", offsetof(Damage_Audiovisual_Config, vs_hero_death), "Damage_Audiovisual_Vs", nullptr},
    {"corpsification", offsetof(Damage_Audiovisual_Config, corpsification), "Damage_Audiovisual_Vs", nullptr},
};

// Neither multiplier row sets a range.
const Config_Row DAMAGE_BOOST_CONFIG_ROWS[] = {
    {"damage_multiplier", offsetof(Damage_Boost_Config, damage_multiplier), "float", Row_Default<float>},
    {"push_multiplier", offsetof(Damage_Boost_Config, push_multiplier), "float", Row_Default<float>},
};

// None of the fire rows sets a range. The three glm::vec2 time ranges and the spread delay range
// use the vec2 default function.
const Config_Row FIRE_CONFIG_ROWS[] = {
    {"spread_spawn_radius", offsetof(Fire_Config, spread_spawn_radius), "float", Row_Default<float>},
    {"spread_message_delay_range", offsetof(Fire_Config, spread_message_delay_range), "glm::vec2", Row_Default<glm::vec2>},
    {"damage_first_wait", offsetof(Fire_Config, damage_first_wait), "float", Row_Default<float>},
    {"damage_spawn_interval", offsetof(Fire_Config, damage_spawn_interval), "float", Row_Default<float>},
    {"burn_time_range", offsetof(Fire_Config, burn_time_range), "glm::vec2", Row_Default<glm::vec2>},
    {"spark_spawn_time_range", offsetof(Fire_Config, spark_spawn_time_range), "glm::vec2", Row_Default<glm::vec2>},
    {"light_spawn_time_range", offsetof(Fire_Config, light_spawn_time_range), "glm::vec2", Row_Default<glm::vec2>},
    {"max_spread_generations", offsetof(Fire_Config, max_spread_generations), "int", Row_Default<int32_t>},
};

const Config_Row ELECTRICITY_ATTACK_CONFIG_ROWS[] = {
    {"fx_lighting", offsetof(Electricity_Attack_Config, fx_lighting), "Lightning_Effect_Config_Id", Row_Default<int32_t>},
};

}  // namespace

template <>
void Register_Config_Type<Damage_Action_Config>(Type_Registry& registry) {
    // The returned descriptor is not kept. Every field of Damage_Action_Config is a scalar, bool
    // or enum, and no destroy hook is installed.
    Register_Config_Row_Type<Damage_Action_Config>(registry, "Damage_Action_Config", DAMAGE_ACTION_CONFIG_ROWS);
}

template <>
void Register_Config_Type<Damage_Sensor_Config>(Type_Registry& registry) {
    Register_Config_Row_Type<Damage_Sensor_Config>(registry, "Damage_Sensor_Config", DAMAGE_SENSOR_CONFIG_ROWS);
}

template <>
void Register_Config_Type<Damage_Audiovisual_Vs>(Type_Registry& registry) {
    Type_Descriptor* type = Register_Config_Row_Type<Damage_Audiovisual_Vs>(registry, "Damage_Audiovisual_Vs", DAMAGE_AUDIOVISUAL_VS_ROWS);
    // A null descriptor returns before the hook assignment, so it is never dereferenced.
    if (!type) return;
    type->destroy = Destroy_Damage_Audiovisual_Vs;
}

template <>
void Register_Config_Type<Damage_Audiovisual_Config>(Type_Registry& registry) {
    Type_Descriptor* type = Register_Config_Row_Type<Damage_Audiovisual_Config>(registry, "Damage_Audiovisual_Config", DAMAGE_AUDIOVISUAL_CONFIG_ROWS);
    // Same null check as for the Vs type. The hook set here covers all six nested Vs records
    // through Destroy_Damage_Audiovisual_Config.
    if (!type) return;
    type->destroy = Destroy_Damage_Audiovisual_Config;
}

template <>
void Register_Config_Type<Damage_Boost_Config>(Type_Registry& registry) {
    Register_Config_Row_Type<Damage_Boost_Config>(registry, "Damage_Boost_Config", DAMAGE_BOOST_CONFIG_ROWS);
}

template <>
void Register_Config_Type<Fire_Config>(Type_Registry& registry) {
    Register_Config_Row_Type<Fire_Config>(registry, "Fire_Config", FIRE_CONFIG_ROWS);
}

template <>
void Register_Config_Type<Electricity_Attack_Config>(Type_Registry& registry) {
    Register_Config_Row_Type<Electricity_Attack_Config>(registry, "Electricity_Attack_Config", ELECTRICITY_ATTACK_CONFIG_ROWS);
}
