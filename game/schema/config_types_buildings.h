/*
 * Plain structs with in-class defaults describe the static data of buildings and props, and the
 * row tables in config_types_buildings.cpp expose their fields to the type registry. Records refer
 * to each other through config ids rather than pointers; for example, a prop names its
 * Ground_Snap_Config and Prop_Light_Config records by id. Prop_Entity_Config and
 * Weapon_Tower_Config hold Fixed_Array fields, which is why their registrations also install a
 * destroy hook that empties those arrays.
 */
#pragma once
// Buildings, props, prop lights, walls, ground snapping and weapon towers.
#include "engine/core/fixed_array.h"
#include "game/assets/sprite_tables.h"
#include "game/schema/config_ids.h"
#include "game/schema/config_types_field_rows.h"
#include "game/schema/enums_assets.h"
#include "game/schema/enums_config_ids_combat.h"
#include "game/schema/enums_config_ids_hud.h"
#include "game/schema/enums_config_ids_lighting.h"
#include "game/schema/enums_entity_type.h"
#include "game/schema/enums_world.h"
#include "game/schema/value_enums.h"

#include <cstdint>
#include <glm/glm.hpp>

struct Generic_Building_Config {
    Sprite_Assets::Sprite_Id sprite_id = Sprite_Assets::Sprite_Id::id_buildings_placeholder_1;
    bool sprite_highlight = true;
    float full_health = 100.0f;
    Sensor_Type::Id sensor_type_base = Sensor_Type::Id::st_base_enemy_building;
    Damage_Audiovisual_Config_Id damage_av_cfg = Damage_Audiovisual_Config_Id::NONE;
    Health_Bar_Config_Id health_bar_config = Health_Bar_Config_Id::NONE;
    Terrain_Type::Id auto_bottom_terrain = Terrain_Type::Id::id_NONE;
    Prop_Light_Config_Id idle_light = Prop_Light_Config_Id::NONE;
};

struct Prop_Entity_Config {
    // One is picked at random per prop; an id_NONE option shows no sprite. The list
    // starts filled, so the file cannot store it empty.
    Fixed_Array<Sprite_Assets::Sprite_Id, 64> sprite_options = {Sprite_Assets::id_objects_rock_1};
    bool highlight_sprite = false;
    bool random_sprite_mirroring = false;
    Ambient_Shadow_Config_Id shadow_id = Ambient_Shadow_Config_Id::NONE;
    // The row table limits this to 0 to 0.3, and sensor_size_override to 0 to 0.5.
    float collider_size = 0.0f;
    bool collider_is_one_tile = false;
    float point_light_shadow_size = 0.0f;
    Sensor_Type::Id sensor_type_base = Sensor_Type::Id::st_NONE;
    float sensor_size_override = 0.0f;
    // An int32_t, unlike the float full_health of the other records in this header.
    int32_t full_health = 0;
    int32_t damage_resist_level = 0;
    float wind_strength = 0.0f;
    Damage_Audiovisual_Config_Id damage_av_cfg = Damage_Audiovisual_Config_Id::NONE;
    Ground_Snap_Config_Id ground_snap_config = Ground_Snap_Config_Id::NONE;
    Terrain_Type::Id auto_bottom_terrain = Terrain_Type::Id::id_NONE;
    Entity_Type::Id death_replacement_entity = Entity_Type::Id::et_NONE;
    // Starts empty and holds up to four ids; the destroy hook resets its count together with that
    // of sprite_options.
    Fixed_Array<Particle_Emission_Config_Id, 4> idle_particle_emitters;
    Prop_Light_Config_Id idle_light = Prop_Light_Config_Id::NONE;
};

struct Prop_Light_Config {
    Sprite_Assets::Sprite_Id light_sprite_id = Sprite_Assets::Sprite_Id::id_point_light_ground_tiny;
    // RGB components; its row carries FIELD_FLAG_COLOR.
    glm::vec3 color = {0.7f, 0.7f, 0.35f};
    float radius = 3.0f;
    float z_offset = 0.5f;
    bool cast_shadows = true;
    bool illuminate_sprites = true;
    bool ground_snapping = true;
    bool has_behaviour = false;
    float behaviour_rot_speed = 0.0f;
    float behaviour_radius_speed = 0.0f;
    float behaviour_radius_range = 0.0f;
    Sprite_Assets::Sprite_Id flare_sprite_id = Sprite_Assets::Sprite_Id::id_flare_1;
    float flare_scale = 3.0f;
};

struct Wall_Config {
    float full_health = 100.0f;
    int32_t damage_resist_level = 0;
    bool highlight_sprite = false;
    Damage_Audiovisual_Config_Id damage_av_cfg = Damage_Audiovisual_Config_Id::NONE;
};

struct Ground_Snap_Config {
    bool delete_entity = false;
    float lethal_damage_probability = 0.0f;
};

struct Weapon_Tower_Config {
    Sprite_Assets::Sprite_Id sprite = Sprite_Assets::Sprite_Id::id_buildings_skeleton_cannon_tower;
    float full_health = 50.0f;
    Damage_Audiovisual_Config_Id damage_av_cfg = Damage_Audiovisual_Config_Id::NONE;
    Health_Bar_Config_Id health_bar_config = Health_Bar_Config_Id::NONE;
    Terrain_Type::Id auto_bottom_terrain = Terrain_Type::Id::id_NONE;
    Weapon_Config_Id weapon = Weapon_Config_Id::NONE;
    float enemy_detect_sensor_size = 10.0f;
    // Not reflected: every tower plays this sound when it activates.
    Assets::Asset_Id activation_sound = Assets::Asset_Id::audio_turret_skellington_activate_sfx;
    // Holds at most two ids and is the only field the tower's destroy hook clears.
    Fixed_Array<Particle_Emission_Config_Id, 2> shoot_pfx;
    bool show_activation_light = true;
    bool show_activation_area_fx = true;
};

// Definitions are in config_types_buildings.cpp, each passing its row table to
// Register_Config_Row_Type.
template <>
void Register_Config_Type<Generic_Building_Config>(Type_Registry& registry);
template <>
void Register_Config_Type<Prop_Entity_Config>(Type_Registry& registry);
template <>
void Register_Config_Type<Prop_Light_Config>(Type_Registry& registry);
template <>
void Register_Config_Type<Wall_Config>(Type_Registry& registry);
template <>
void Register_Config_Type<Ground_Snap_Config>(Type_Registry& registry);
template <>
void Register_Config_Type<Weapon_Tower_Config>(Type_Registry& registry);
