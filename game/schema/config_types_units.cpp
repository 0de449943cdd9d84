/*
 * Registers the unit, group spawn, group targetting, spawner, storyteller and hero configs through
 * row tables handed to Register_Config_Row_Type. Two element records, Unit_Detect_Sensor_Params
 * and Group_Targetting_Config_Targetting_Params_Sensor, get their own tables so that array rows
 * can name them. The array rows refer to these records by their registered name strings. Only
 * Unit_Config and Group_Targetting_Config keep the returned descriptor and attach a destroy hook
 * that zeroes their array's count. Some numeric rows carry Row_Range_Float or Row_Range_Int
 * bounds; the rest have no range.
 */
#include "game/schema/config_types_units.h"

namespace {

// A single-row table. The record is registered so that touch_detect_sensors can hold a list of
// sensor types.
const Config_Row UNIT_DETECT_SENSOR_PARAMS_ROWS[] = {
    {"sensor_type_detect", offsetof(Unit_Detect_Sensor_Params, sensor_type_detect), "Sensor_Type::Id", Row_Default<int32_t>},
};

// Zeroes only the count of touch_detect_sensors and leaves every other Unit_Config field as
// loaded.
void Destroy_Unit_Config(void* record) {
    auto& r = *static_cast<Unit_Config*>(record);
    r.touch_detect_sensors.count = 0;
}

// Three floats are bounded: move_collider_size to 0.01 to 0.6, basic_move_speed to 0.5 to 10 and
// push_force_multiplier to 0.1 to 2. touch_detect_sensors has no default function; its adaptor
// holds up to 4 Unit_Detect_Sensor_Params, named by the same string that is registered below. Type
// strings such as Animation_SM and Collider_Type name enum fields that are defaulted as int32_t.
// default_weapon and corpse_damage link to other configs by id.
const Config_Row UNIT_CONFIG_ROWS[] = {
    {"animation_state_machine_id", offsetof(Unit_Config, animation_state_machine_id), "Animation_SM", Row_Default<int32_t>},
    {"gameplay_category", offsetof(Unit_Config, gameplay_category), "Unit_Gameplay_Category", Row_Default<int32_t>},
    {"is_captain", offsetof(Unit_Config, is_captain), "bool", Row_Default<bool>},
    {"collider_type", offsetof(Unit_Config, collider_type), "Collider_Type", Row_Default<int32_t>},
    {"move_collider_size", offsetof(Unit_Config, move_collider_size), "float", Row_Default<float>, nullptr, Row_Range_Float(0.01f, 0.6f)},
    {"damage_av_cfg", offsetof(Unit_Config, damage_av_cfg), "Damage_Audiovisual_Config_Id", Row_Default<int32_t>},
    {"attack_sound", offsetof(Unit_Config, attack_sound), "Assets::Asset_Id", Row_Default<int32_t>},
    {"dynamic_spawn_sound", offsetof(Unit_Config, dynamic_spawn_sound), "Assets::Asset_Id", Row_Default<int32_t>},
    {"touch_distance", offsetof(Unit_Config, touch_distance), "float", Row_Default<float>},
    {"touch_detect_sensors", offsetof(Unit_Config, touch_detect_sensors), "Unit_Detect_Sensor_Params", nullptr, Row_Adaptor<Fixed_Array_Adaptor<Unit_Detect_Sensor_Params, 4>>},
    {"basic_move_speed", offsetof(Unit_Config, basic_move_speed), "float", Row_Default<float>, nullptr, Row_Range_Float(0.5f, 10.0f)},
    {"enable_move_catchup", offsetof(Unit_Config, enable_move_catchup), "bool", Row_Default<bool>},
    {"full_health", offsetof(Unit_Config, full_health), "float", Row_Default<float>},
    {"health_bar_cfg_id", offsetof(Unit_Config, health_bar_cfg_id), "Health_Bar_Config_Id", Row_Default<int32_t>},
    {"allow_stun", offsetof(Unit_Config, allow_stun), "bool", Row_Default<bool>},
    {"allow_shock", offsetof(Unit_Config, allow_shock), "bool", Row_Default<bool>},
    {"allow_sheepinate", offsetof(Unit_Config, allow_sheepinate), "bool", Row_Default<bool>},
    {"allow_shield", offsetof(Unit_Config, allow_shield), "bool", Row_Default<bool>},
    {"push_force_multiplier", offsetof(Unit_Config, push_force_multiplier), "float", Row_Default<float>, nullptr, Row_Range_Float(0.1f, 2.0f)},
    {"default_weapon", offsetof(Unit_Config, default_weapon), "Weapon_Config_Id", Row_Default<int32_t>},
    {"corpse_damage", offsetof(Unit_Config, corpse_damage), "Damage_Action_Config_Id", Row_Default<int32_t>},
};

// unit_count is the only bounded row, limited to 1 to 32, so a count of 0 or 33 falls outside its
// edit range. gen_param_1 is a plain float with no range.
const Config_Row GROUP_SPAWN_CONFIG_ROWS[] = {
    {"unit_type", offsetof(Group_Spawn_Config, unit_type), "Unit_Config_Id", Row_Default<int32_t>},
    {"default_owner", offsetof(Group_Spawn_Config, default_owner), "Owner_Type", Row_Default<int32_t>},
    {"pos_generator", offsetof(Group_Spawn_Config, pos_generator), "Position_Generator::Generator_Id", Row_Default<int32_t>},
    {"unit_count", offsetof(Group_Spawn_Config, unit_count), "int", Row_Default<int32_t>, nullptr, Row_Range_Int(1, 32)},
    {"gen_param_1", offsetof(Group_Spawn_Config, gen_param_1), "float", Row_Default<float>},
    {"loose_movement", offsetof(Group_Spawn_Config, loose_movement), "bool", Row_Default<bool>},
    {"spawn_unit_rewards", offsetof(Group_Spawn_Config, spawn_unit_rewards), "bool", Row_Default<bool>},
    {"spawn_group_rewards", offsetof(Group_Spawn_Config, spawn_group_rewards), "bool", Row_Default<bool>},
    {"targetting_config", offsetof(Group_Spawn_Config, targetting_config), "Group_Targetting_Config_Id", Row_Default<int32_t>},
};

// Element rows for Group_Targetting_Config::sensor_targetting: a sensor type id and a float size.
const Config_Row GROUP_TARGETTING_CONFIG_TARGETTING_PARAMS_SENSOR_ROWS[] = {
    {"sensor_type", offsetof(Group_Targetting_Config_Targetting_Params_Sensor, sensor_type), "Sensor_Type::Id", Row_Default<int32_t>},
    {"sensor_size", offsetof(Group_Targetting_Config_Targetting_Params_Sensor, sensor_size), "float", Row_Default<float>},
};

// Clears sensor_targetting by resetting its count alone.
void Destroy_Group_Targetting_Config(void* record) {
    auto& r = *static_cast<Group_Targetting_Config*>(record);
    r.sensor_targetting.count = 0;
}

// sensor_targetting names its element type with
// "Group_Targetting_Config::Targetting_Params_Sensor", which must match the name passed when that
// record is registered. Its adaptor holds up to 4 elements. max_interactors_per_target is an int
// row with no range.
const Config_Row GROUP_TARGETTING_CONFIG_ROWS[] = {
    {"max_interactors_per_target", offsetof(Group_Targetting_Config, max_interactors_per_target), "int", Row_Default<int32_t>},
    {"max_unit_distance", offsetof(Group_Targetting_Config, max_unit_distance), "float", Row_Default<float>},
    {"enable_attacker_tracking", offsetof(Group_Targetting_Config, enable_attacker_tracking), "bool", Row_Default<bool>},
    {"sensor_targetting", offsetof(Group_Targetting_Config, sensor_targetting), "Group_Targetting_Config::Targetting_Params_Sensor", nullptr, Row_Adaptor<Fixed_Array_Adaptor<Group_Targetting_Config_Targetting_Params_Sensor, 4>>},
};

// The largest table here. highlight_sprite is typed "bool" in both its type string and its default
// function. Only max_alive_spawned_units is bounded, to 1 to 128; spawn_group_max_count and
// meteorites_per_spawn are int rows with no range. The table has no Fixed_Array rows, so no
// destroy hook follows.
const Config_Row SPAWNER_CONFIG_ROWS[] = {
    {"sprite", offsetof(Spawner_Config, sprite), "Sprite_Assets::Sprite_Id", Row_Default<int32_t>},
    {"highlight_sprite", offsetof(Spawner_Config, highlight_sprite), "bool", Row_Default<bool>},
    {"shadow_id", offsetof(Spawner_Config, shadow_id), "Ambient_Shadow_Config_Id", Row_Default<int32_t>},
    {"full_health", offsetof(Spawner_Config, full_health), "float", Row_Default<float>},
    {"damage_av_cfg", offsetof(Spawner_Config, damage_av_cfg), "Damage_Audiovisual_Config_Id", Row_Default<int32_t>},
    {"health_bar_config", offsetof(Spawner_Config, health_bar_config), "Health_Bar_Config_Id", Row_Default<int32_t>},
    {"auto_bottom_terrain", offsetof(Spawner_Config, auto_bottom_terrain), "Terrain_Type::Id", Row_Default<int32_t>},
    {"idle_particle_emitter", offsetof(Spawner_Config, idle_particle_emitter), "Particle_Emission_Config_Id", Row_Default<int32_t>},
    {"idle_light", offsetof(Spawner_Config, idle_light), "Prop_Light_Config_Id", Row_Default<int32_t>},
    {"spawn_pfx", offsetof(Spawner_Config, spawn_pfx), "Particle_Emission_Config_Id", Row_Default<int32_t>},
    {"spawn_light", offsetof(Spawner_Config, spawn_light), "Light_Effect_Config_Id", Row_Default<int32_t>},
    {"active_spam_pfx", offsetof(Spawner_Config, active_spam_pfx), "Particle_Emission_Config_Id", Row_Default<int32_t>},
    {"trigger_radius", offsetof(Spawner_Config, trigger_radius), "float", Row_Default<float>},
    {"always_triggered", offsetof(Spawner_Config, always_triggered), "bool", Row_Default<bool>},
    {"spawn_group", offsetof(Spawner_Config, spawn_group), "Group_Spawn_Config_Id", Row_Default<int32_t>},
    {"spawn_group_max_count", offsetof(Spawner_Config, spawn_group_max_count), "int", Row_Default<int32_t>},
    {"spawn_as_meteorite", offsetof(Spawner_Config, spawn_as_meteorite), "bool", Row_Default<bool>},
    {"spawn_interval", offsetof(Spawner_Config, spawn_interval), "float", Row_Default<float>},
    {"max_alive_spawned_units", offsetof(Spawner_Config, max_alive_spawned_units), "int", Row_Default<int32_t>, nullptr, Row_Range_Int(1, 128)},
    {"deactivation_delay", offsetof(Spawner_Config, deactivation_delay), "float", Row_Default<float>},
    {"extra_spawn_delay", offsetof(Spawner_Config, extra_spawn_delay), "float", Row_Default<float>},
    {"meteorite_spawn_distance", offsetof(Spawner_Config, meteorite_spawn_distance), "float", Row_Default<float>},
    {"meteorites_per_spawn", offsetof(Spawner_Config, meteorites_per_spawn), "int", Row_Default<int32_t>},
    {"meteorite_delay_each", offsetof(Spawner_Config, meteorite_delay_each), "float", Row_Default<float>},
    {"spirit_reward", offsetof(Spawner_Config, spirit_reward), "int", Row_Default<int32_t>},
};

// speech_balloon_offset is a glm::vec3 row without FIELD_FLAG_COLOR, unlike the color rows in the
// shop tables.
const Config_Row STORYTELLER_CONFIG_ROWS[] = {
    {"animation_state_machine_id", offsetof(Storyteller_Config, animation_state_machine_id), "Animation_SM", Row_Default<int32_t>},
    {"speech_balloon_style", offsetof(Storyteller_Config, speech_balloon_style), "Speech_Balloon_Style_Config_Id", Row_Default<int32_t>},
    {"speech_balloon_offset", offsetof(Storyteller_Config, speech_balloon_offset), "glm::vec3", Row_Default<glm::vec3>},
    {"speech_sound", offsetof(Storyteller_Config, speech_sound), "Assets::Asset_Id", Row_Default<int32_t>},
    {"face_player", offsetof(Storyteller_Config, face_player), "bool", Row_Default<bool>},
};

// Two float rows, neither with a range.
const Config_Row HERO_CONFIG_ROWS[] = {
    {"health_absolute_min", offsetof(Hero_Config, health_absolute_min), "float", Row_Default<float>},
    {"health_absolute_max", offsetof(Hero_Config, health_absolute_max), "float", Row_Default<float>},
};

// side_row_spacing and secondary_rows_spacing are glm::vec2 rows defaulted through
// Row_Default<glm::vec2>. secondary_row_max_formations is the only int row.
const Config_Row HERO_FORMATION_CONFIG_ROWS[] = {
    {"front_row_offset_y", offsetof(Hero_Formation_Config, front_row_offset_y), "float", Row_Default<float>},
    {"front_row_spacing_x", offsetof(Hero_Formation_Config, front_row_spacing_x), "float", Row_Default<float>},
    {"front_row_side_offset_y", offsetof(Hero_Formation_Config, front_row_side_offset_y), "float", Row_Default<float>},
    {"side_row_start_distance", offsetof(Hero_Formation_Config, side_row_start_distance), "float", Row_Default<float>},
    {"side_row_spacing", offsetof(Hero_Formation_Config, side_row_spacing), "glm::vec2", Row_Default<glm::vec2>},
    {"secondary_rows_start_distance", offsetof(Hero_Formation_Config, secondary_rows_start_distance), "float", Row_Default<float>},
    {"secondary_rows_spacing", offsetof(Hero_Formation_Config, secondary_rows_spacing), "glm::vec2", Row_Default<glm::vec2>},
    {"secondary_row_max_formations", offsetof(Hero_Formation_Config, secondary_row_max_formations), "int", Row_Default<int32_t>},
};

}  // namespace

// Registered under its plain struct name, which is the string the touch_detect_sensors row uses as
// its type.
template <>
void Register_Config_Type<Unit_Detect_Sensor_Params>(Type_Registry& registry) {
    Register_Config_Row_Type<Unit_Detect_Sensor_Params>(registry, "Unit_Detect_Sensor_Params", UNIT_DETECT_SENSOR_PARAMS_ROWS);
}

// The descriptor may be null, so the destroy hook is attached only when registration returned one.
template <>
void Register_Config_Type<Unit_Config>(Type_Registry& registry) {
    Type_Descriptor* type = Register_Config_Row_Type<Unit_Config>(registry, "Unit_Config", UNIT_CONFIG_ROWS);
    if (!type) return;
    type->destroy = Destroy_Unit_Config;
}

// Group_Spawn_Config refers to unit and targetting configs only by id, so none of its rows names a
// nested record.
template <>
void Register_Config_Type<Group_Spawn_Config>(Type_Registry& registry) {
    Register_Config_Row_Type<Group_Spawn_Config>(registry, "Group_Spawn_Config", GROUP_SPAWN_CONFIG_ROWS);
}

// The scoped-looking name here is the type string that the sensor_targetting row uses, so renaming
// one needs the other changed too.
template <>
void Register_Config_Type<Group_Targetting_Config_Targetting_Params_Sensor>(Type_Registry& registry) {
    Register_Config_Row_Type<Group_Targetting_Config_Targetting_Params_Sensor>(registry, "Group_Targetting_Config::Targetting_Params_Sensor", GROUP_TARGETTING_CONFIG_TARGETTING_PARAMS_SENSOR_ROWS);
}

template <>
void Register_Config_Type<Group_Targetting_Config>(Type_Registry& registry) {
    Type_Descriptor* type = Register_Config_Row_Type<Group_Targetting_Config>(registry, "Group_Targetting_Config", GROUP_TARGETTING_CONFIG_ROWS);
    if (!type) return;
    type->destroy = Destroy_Group_Targetting_Config;
}

// Spawner_Config has no array field, so the descriptor is not kept.
template <>
void Register_Config_Type<Spawner_Config>(Type_Registry& registry) {
    Register_Config_Row_Type<Spawner_Config>(registry, "Spawner_Config", SPAWNER_CONFIG_ROWS);
}

template <>
void Register_Config_Type<Storyteller_Config>(Type_Registry& registry) {
    Register_Config_Row_Type<Storyteller_Config>(registry, "Storyteller_Config", STORYTELLER_CONFIG_ROWS);
}

template <>
void Register_Config_Type<Hero_Config>(Type_Registry& registry) {
    Register_Config_Row_Type<Hero_Config>(registry, "Hero_Config", HERO_CONFIG_ROWS);
}

template <>
void Register_Config_Type<Hero_Formation_Config>(Type_Registry& registry) {
    Register_Config_Row_Type<Hero_Formation_Config>(registry, "Hero_Formation_Config", HERO_FORMATION_CONFIG_ROWS);
}
