/*
 * Declares the portal button and level-exit records with default member initializers. The config
 * system fills them through the row tables and the Register_Config_Type specializations declared
 * at the end.
 */
#pragma once
// Where portal buttons lead, and how level-exit portals open and look.
#include "game/schema/config_ids.h"
#include "game/schema/enums_config_ids_level.h"
#include "game/schema/enums_config_ids_lighting.h"
#include "game/schema/enums_world.h"

#include <cstdint>

struct Type_Registry;

template <typename T>
void Register_Config_Type(Type_Registry& registry);

// Each target field is written through an int32_t row, so the two enum ids must stay 32 bits wide.
struct Portal_Button_Config {
    Meta_Level_Id target_meta_level = Meta_Level_Id::COUNT;
    Level_Sequence_Config_Id target_quest = Level_Sequence_Config_Id::NONE;
    int32_t target_custom_hardcode_id = -1;
};

// Every effect and look id defaults to NONE, so an unconfigured exit portal names no lights,
// particles, swipe, lighting, background or light columns. The row table limits the two timing
// fields to 0 to 10.
struct Portal_Level_Exit_Config {
    float spawn_z = 2.0f;
    float portal_open_delay_time = 3.0f;
    float atmosphere_change_time = 3.0f;
    bool clear_surrounding_area = true;
    float clear_raise_distance = 2.0f;
    bool spawn_marker_stones = true;
    float gravitation_full_strength = 8.0f;
    float gravitation_time_until_start_gravitating = 0.0f;
    float gravitation_time_until_full = 5.0f;
    float gravitation_time_until_force_trigger_fly = 5.0f;
    Prop_Light_Config_Id prop_light_a = Prop_Light_Config_Id::NONE;
    Prop_Light_Config_Id prop_light_b = Prop_Light_Config_Id::NONE;
    Particle_Emission_Config_Id center_pfx_a = Particle_Emission_Config_Id::NONE;
    Particle_Emission_Config_Id center_pfx_b = Particle_Emission_Config_Id::NONE;
    Particle_Emission_Config_Id opening_pfx = Particle_Emission_Config_Id::NONE;
    Particle_Emission_Config_Id complete_pfx = Particle_Emission_Config_Id::NONE;
    Swipe_Animation_Config_Id opening_swipe = Swipe_Animation_Config_Id::NONE;
    Ambient_Lighting_Config_Id ambient_light_cfg = Ambient_Lighting_Config_Id::NONE;
    Background_Rendering_Config_Id background_cfg = Background_Rendering_Config_Id::NONE;
    Light_Column_Config_Id ground_marker_spawn_fx = Light_Column_Config_Id::NONE;
    Light_Column_Config_Id opening_center_column_fx = Light_Column_Config_Id::NONE;
    Light_Column_Config_Id complete_light_column_fx = Light_Column_Config_Id::NONE;
};

template <>
void Register_Config_Type<Portal_Button_Config>(Type_Registry& registry);
template <>
void Register_Config_Type<Portal_Level_Exit_Config>(Type_Registry& registry);
