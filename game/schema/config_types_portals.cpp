/*
 * Describes the portal button and level-exit records to the config system as Config_Row tables and
 * registers each under its own type name. Neither record holds an array, so neither registration
 * installs a destroy hook. Enum ids are read as int32_t, and each row records the enum's type name
 * as its type string.
 */
#include "game/schema/config_types_portals.h"

#include "game/schema/config_types_field_rows.h"

namespace {

// Both target ids are enums handled as int32_t through Row_Default. target_custom_hardcode_id is a
// plain int field that defaults to -1.
const Config_Row PORTAL_BUTTON_CONFIG_ROWS[] = {
    {"target_meta_level", offsetof(Portal_Button_Config, target_meta_level), "Meta_Level_Id", Row_Default<int32_t>},
    {"target_quest", offsetof(Portal_Button_Config, target_quest), "Level_Sequence_Config_Id", Row_Default<int32_t>},
    {"target_custom_hardcode_id", offsetof(Portal_Button_Config, target_custom_hardcode_id), "int",
     Row_Default<int32_t>},
};

// Only the two timing rows carry ranges, each from 0 to 10 around a default of 3.0. The two bool
// rows use Row_Default<bool>, and the gravitation times and strength are unbounded floats.
const Config_Row PORTAL_LEVEL_EXIT_CONFIG_ROWS[] = {
    {"spawn_z", offsetof(Portal_Level_Exit_Config, spawn_z), "float", Row_Default<float>},
    {"portal_open_delay_time", offsetof(Portal_Level_Exit_Config, portal_open_delay_time), "float", Row_Default<float>,
     nullptr, Row_Range_Float(0.0f, 10.0f)},
    {"atmosphere_change_time", offsetof(Portal_Level_Exit_Config, atmosphere_change_time), "float", Row_Default<float>,
     nullptr, Row_Range_Float(0.0f, 10.0f)},
    {"clear_surrounding_area", offsetof(Portal_Level_Exit_Config, clear_surrounding_area), "bool", Row_Default<bool>},
    {"clear_raise_distance", offsetof(Portal_Level_Exit_Config, clear_raise_distance), "float", Row_Default<float>},
    {"spawn_marker_stones", offsetof(Portal_Level_Exit_Config, spawn_marker_stones), "bool", Row_Default<bool>},
    {"gravitation_full_strength", offsetof(Portal_Level_Exit_Config, gravitation_full_strength), "float",
     Row_Default<float>},
    {"gravitation_time_until_start_gravitating",
     offsetof(Portal_Level_Exit_Config, gravitation_time_until_start_gravitating), "float", Row_Default<float>},
    {"gravitation_time_until_full", offsetof(Portal_Level_Exit_Config, gravitation_time_until_full), "float",
     Row_Default<float>},
    {"gravitation_time_until_force_trigger_fly",
     offsetof(Portal_Level_Exit_Config, gravitation_time_until_force_trigger_fly), "float", Row_Default<float>},
    {"prop_light_a", offsetof(Portal_Level_Exit_Config, prop_light_a), "Prop_Light_Config_Id", Row_Default<int32_t>},
    {"prop_light_b", offsetof(Portal_Level_Exit_Config, prop_light_b), "Prop_Light_Config_Id", Row_Default<int32_t>},
    {"center_pfx_a", offsetof(Portal_Level_Exit_Config, center_pfx_a), "Particle_Emission_Config_Id",
     Row_Default<int32_t>},
    {"center_pfx_b", offsetof(Portal_Level_Exit_Config, center_pfx_b), "Particle_Emission_Config_Id",
     Row_Default<int32_t>},
    {"opening_pfx", offsetof(Portal_Level_Exit_Config, opening_pfx), "Particle_Emission_Config_Id",
     Row_Default<int32_t>},
    {"complete_pfx", offsetof(Portal_Level_Exit_Config, complete_pfx), "Particle_Emission_Config_Id",
     Row_Default<int32_t>},
    {"opening_swipe", offsetof(Portal_Level_Exit_Config, opening_swipe), "Swipe_Animation_Config_Id",
     Row_Default<int32_t>},
    {"ambient_light_cfg", offsetof(Portal_Level_Exit_Config, ambient_light_cfg), "Ambient_Lighting_Config_Id",
     Row_Default<int32_t>},
    {"background_cfg", offsetof(Portal_Level_Exit_Config, background_cfg), "Background_Rendering_Config_Id",
     Row_Default<int32_t>},
    {"ground_marker_spawn_fx", offsetof(Portal_Level_Exit_Config, ground_marker_spawn_fx), "Light_Column_Config_Id",
     Row_Default<int32_t>},
    {"opening_center_column_fx", offsetof(Portal_Level_Exit_Config, opening_center_column_fx), "Light_Column_Config_Id",
     Row_Default<int32_t>},
    {"complete_light_column_fx", offsetof(Portal_Level_Exit_Config, complete_light_column_fx), "Light_Column_Config_Id",
     Row_Default<int32_t>},
};

}  // namespace

// A thin wrapper. The descriptor returned by Register_Config_Row_Type is ignored because no hook
// needs to be set.
template <>
void Register_Config_Type<Portal_Button_Config>(Type_Registry& registry) {
    Register_Config_Row_Type<Portal_Button_Config>(registry, "Portal_Button_Config", PORTAL_BUTTON_CONFIG_ROWS);
}

// Same pattern for the level-exit record, with one row for each of its 22 fields.
template <>
void Register_Config_Type<Portal_Level_Exit_Config>(Type_Registry& registry) {
    Register_Config_Row_Type<Portal_Level_Exit_Config>(registry, "Portal_Level_Exit_Config",
                                                       PORTAL_LEVEL_EXIT_CONFIG_ROWS);
}
