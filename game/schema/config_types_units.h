/*
 * Plain configuration records with in-class defaults, linked to one another by id enum values
 * rather than pointers: a spawner names a spawn group, the group names a unit type and a
 * targetting setup, and a unit names its weapon and its corpse damage action. Each id defaults to
 * NONE, so a record built without data refers to nothing. Each struct has an explicit
 * Register_Config_Type specialization declared at the end, which takes the Type_Registry that the
 * struct is registered into.
 */
#pragma once
// Units, spawn groups and their targeting, spawners, storytellers, the hero's
// health limits and the hero's minion formation.
#include "engine/core/fixed_array.h"
#include "game/assets/sprite_tables.h"
#include "game/schema/config_ids.h"
#include "game/schema/config_types_field_rows.h"
#include "game/schema/enums_assets.h"
#include "game/schema/enums_config_ids_combat.h"
#include "game/schema/enums_config_ids_hud.h"
#include "game/schema/enums_config_ids_level.h"
#include "game/schema/enums_config_ids_lighting.h"
#include "game/schema/enums_gameplay.h"
#include "game/schema/enums_world.h"
#include "game/schema/value_enums.h"

#include <cstdint>
#include <glm/glm.hpp>

// Element of Unit_Config::touch_detect_sensors, which holds at most four of these because that is
// the Fixed_Array capacity.
struct Unit_Detect_Sensor_Params {
    Sensor_Type::Id sensor_type_detect = Sensor_Type::Id::st_DETECT_OPPONENT_UNITS;
};

struct Unit_Config {
    Animation_SM animation_state_machine_id = Animation_SM::sm_soldier_melee;
    Unit_Gameplay_Category gameplay_category = Unit_Gameplay_Category::melee;
    bool is_captain = false;
    Collider_Type collider_type = Collider_Type::ct_grunt;
    float move_collider_size = 0.4f;
    Damage_Audiovisual_Config_Id damage_av_cfg = Damage_Audiovisual_Config_Id::NONE;
    Assets::Asset_Id attack_sound = Assets::Asset_Id::asset_id_NONE;
    Assets::Asset_Id dynamic_spawn_sound = Assets::Asset_Id::asset_id_NONE;
    float touch_distance = 0.1f;
    // Has no initializer, unlike Group_Targetting_Config::sensor_targetting, so this list starts
    // in whatever state Fixed_Array default construction gives it.
    Fixed_Array<Unit_Detect_Sensor_Params, 4> touch_detect_sensors;
    float basic_move_speed = 2.2f;
    bool enable_move_catchup = false;
    float full_health = 100.0f;
    Health_Bar_Config_Id health_bar_cfg_id = Health_Bar_Config_Id::NONE;
    bool allow_stun = true;
    bool allow_shock = true;
    bool allow_sheepinate = true;
    bool allow_shield = false;
    float push_force_multiplier = 1.0f;
    Weapon_Config_Id default_weapon = Weapon_Config_Id::NONE;
    // A Damage_Action_Config_Id is a position in HM_DAMAGE_ACTION_CONFIG_ID_LIST, so soldier_melee
    // here means record 24, while NONE (-1) selects no action.
    Damage_Action_Config_Id corpse_damage = Damage_Action_Config_Id::NONE;
};

struct Group_Spawn_Config {
    Unit_Config_Id unit_type = Unit_Config_Id::NONE;
    Owner_Type default_owner = Owner_Type::enemy;
    Position_Generator::Generator_Id pos_generator = Position_Generator::Generator_Id::grid;
    int32_t unit_count = 16;
    float gen_param_1 = 0.0f;
    bool loose_movement = false;
    bool spawn_unit_rewards = true;
    bool spawn_group_rewards = true;
    // Positions in HM_GROUP_TARGETTING_CONFIG_ID_LIST pick the record, so enemy_from_spawner is 6
    // and environment_melee is 7.
    Group_Targetting_Config_Id targetting_config = Group_Targetting_Config_Id::NONE;
};

// Registered on its own under this flat name, while Group_Targetting_Config refers to it through
// the Targetting_Params_Sensor alias.
struct Group_Targetting_Config_Targetting_Params_Sensor {
    Sensor_Type::Id sensor_type = Sensor_Type::Id::st_DETECT_OPPONENT_UNITS;
    float sensor_size = 6.0f;
};

struct Group_Targetting_Config {
    using Targetting_Params_Sensor = Group_Targetting_Config_Targetting_Params_Sensor;

    int32_t max_interactors_per_target = 6;
    bool enable_attacker_tracking = false;
    float max_unit_distance = 6.0f;
    // Starts with one sensor whose values equal the element defaults, detecting opponent units at
    // size 6.0, which is the same figure as max_unit_distance; data can add up to three more.
    Fixed_Array<Group_Targetting_Config_Targetting_Params_Sensor, 4> sensor_targetting = {{Sensor_Type::st_DETECT_OPPONENT_UNITS, 6.0f}};
};

struct Spawner_Config {
    Sprite_Assets::Sprite_Id sprite = Sprite_Assets::Sprite_Id::id_buildings_spawner_skele_crystal_1;
    bool highlight_sprite = true;
    Ambient_Shadow_Config_Id shadow_id = Ambient_Shadow_Config_Id::NONE;
    float full_health = 100.0f;
    Damage_Audiovisual_Config_Id damage_av_cfg = Damage_Audiovisual_Config_Id::NONE;
    Health_Bar_Config_Id health_bar_config = Health_Bar_Config_Id::NONE;
    Terrain_Type::Id auto_bottom_terrain = Terrain_Type::Id::id_NONE;
    Particle_Emission_Config_Id idle_particle_emitter = Particle_Emission_Config_Id::NONE;
    Prop_Light_Config_Id idle_light = Prop_Light_Config_Id::NONE;
    Particle_Emission_Config_Id spawn_pfx = Particle_Emission_Config_Id::NONE;
    Light_Effect_Config_Id spawn_light = Light_Effect_Config_Id::NONE;
    Particle_Emission_Config_Id active_spam_pfx = Particle_Emission_Config_Id::NONE;
    float trigger_radius = 4.0f;
    bool always_triggered = false;
    // The spawner names a Group_Spawn_Config by id, and that record names the unit type, so
    // changing what a spawner produces goes through the group record.
    Group_Spawn_Config_Id spawn_group = Group_Spawn_Config_Id::NONE;
    int32_t spawn_group_max_count = 8;
    bool spawn_as_meteorite = false;
    float spawn_interval = 3.0f;
    int32_t max_alive_spawned_units = 32;
    float deactivation_delay = 2.0f;
    float extra_spawn_delay = 0.0f;
    float meteorite_spawn_distance = 1.0f;
    int32_t meteorites_per_spawn = 1;
    float meteorite_delay_each = 0.0f;
    int32_t spirit_reward = 3;
};

struct Storyteller_Config {
    Animation_SM animation_state_machine_id = Animation_SM::sm_soldier_melee;
    Speech_Balloon_Style_Config_Id speech_balloon_style = Speech_Balloon_Style_Config_Id::NONE;
    glm::vec3 speech_balloon_offset = {0.0f, 0.0f, 0.0f};
    Assets::Asset_Id speech_sound = Assets::Asset_Id::asset_id_NONE;
    bool face_player = true;
};

// Each health upgrade adds (max - min) divided by the number of prices of the two
// health-upgrade shops, which data may leave at 0.
struct Hero_Config {
    // With these defaults and four prices across both shops, each upgrade adds (200 - 100) / 4 =
    // 25 health.
    float health_absolute_min = 100.0f;
    float health_absolute_max = 200.0f;
};

struct Hero_Formation_Config {
    float front_row_offset_y = 0.0f;
    float front_row_spacing_x = 2.0f;
    float front_row_side_offset_y = 0.75f;
    float side_row_start_distance = 1.5f;
    glm::vec2 side_row_spacing = {8.0f, 2.0f};
    float secondary_rows_start_distance = 2.0f;
    glm::vec2 secondary_rows_spacing = {2.0f, 2.0f};
    int32_t secondary_row_max_formations = 3;
};

// These explicit specializations are declared ahead of any use, so calls for these structs bind to
// their own definitions instead of the primary template. The nested sensor struct and the
// detect-sensor element each get one as well, because both are registered as types of their own.
template <>
void Register_Config_Type<Unit_Detect_Sensor_Params>(Type_Registry& registry);
template <>
void Register_Config_Type<Unit_Config>(Type_Registry& registry);
template <>
void Register_Config_Type<Group_Spawn_Config>(Type_Registry& registry);
template <>
void Register_Config_Type<Group_Targetting_Config_Targetting_Params_Sensor>(Type_Registry& registry);
template <>
void Register_Config_Type<Group_Targetting_Config>(Type_Registry& registry);
template <>
void Register_Config_Type<Spawner_Config>(Type_Registry& registry);
template <>
void Register_Config_Type<Storyteller_Config>(Type_Registry& registry);
template <>
void Register_Config_Type<Hero_Config>(Type_Registry& registry);
template <>
void Register_Config_Type<Hero_Formation_Config>(Type_Registry& registry);
