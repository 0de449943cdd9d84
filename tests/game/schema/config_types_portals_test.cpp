/*
 * Checks the portal button and level exit config types: their field counts, defaults and ranges,
 * and how they read and write. Ids such as the target quest are read and written by name. A record
 * with every field at its default writes none of them, and fields missing from the text keep their
 * defaults.
 */
#include "record_table_checks.h"

#include "game/schema/config_types_portals.h"

#include <gtest/gtest.h>

#include <iterator>

namespace {

using namespace Record_Table_Checks;

// Expected field counts per type; the exit record has 22 fields.
const Type_Count PORTAL_TYPES[] = {
    {"Portal_Button_Config", 3},
    {"Portal_Level_Exit_Config", 22},
};

// Id-typed fields default to NONE and target_meta_level defaults to COUNT. Only the two exit
// timings carry a range, 0 .. 10.
const Field_Expect PORTAL_FIELDS[] = {
    {"Portal_Button_Config", "target_meta_level", "Meta_Level_Id", "COUNT"},
    {"Portal_Button_Config", "target_quest", "Level_Sequence_Config_Id", "NONE"},
    {"Portal_Button_Config", "target_custom_hardcode_id", "int", "-1"},
    {"Portal_Level_Exit_Config", "spawn_z", "float", "2"},
    {"Portal_Level_Exit_Config", "portal_open_delay_time", "float", "3", "0 .. 10"},
    {"Portal_Level_Exit_Config", "atmosphere_change_time", "float", "3", "0 .. 10"},
    {"Portal_Level_Exit_Config", "spawn_marker_stones", "bool", "true"},
    {"Portal_Level_Exit_Config", "gravitation_time_until_start_gravitating", "float", "0"},
    {"Portal_Level_Exit_Config", "prop_light_b", "Prop_Light_Config_Id", "NONE"},
    {"Portal_Level_Exit_Config", "complete_pfx", "Particle_Emission_Config_Id", "NONE"},
    {"Portal_Level_Exit_Config", "opening_swipe", "Swipe_Animation_Config_Id", "NONE"},
    {"Portal_Level_Exit_Config", "ambient_light_cfg", "Ambient_Lighting_Config_Id", "NONE"},
    {"Portal_Level_Exit_Config", "background_cfg", "Background_Rendering_Config_Id", "NONE"},
    {"Portal_Level_Exit_Config", "complete_light_column_fx", "Light_Column_Config_Id", "NONE"},
};

TEST(Config_Types_Portals, TypesFieldsDefaultsAndRanges) {
    Expect_Part(PORTAL_TYPES, int(std::size(PORTAL_TYPES)));
    Expect_Fields(PORTAL_FIELDS, int(std::size(PORTAL_FIELDS)));
    // No portal field is flagged as a color.
    for (const Type_Count& t : PORTAL_TYPES) EXPECT_EQ(Color_Fields(t.type), "");
}

TEST(Config_Types_Portals, ANewButtonLeadsNowhere) {
    const Portal_Button_Config button;
    // The COUNT default is stored as 20 and NONE as -1, so an unset button points to no valid
    // target.
    EXPECT_EQ(int32_t(button.target_meta_level), 20);
    EXPECT_EQ(int32_t(button.target_quest), -1);
    EXPECT_EQ(button.target_custom_hardcode_id, -1);
    Instance written("Portal_Button_Config");
    EXPECT_EQ(written.Json().find("target"), std::string::npos);  // every field at its default is left out
}

TEST(Config_Types_Portals, TargetsAreReadByNameAndOnlyChangedFieldsAreWritten) {
    Instance button("Portal_Button_Config");
    // Enum ids are given by name, and keys may come in any order.
    button.Read(R"({"target_quest": "boss_1", "target_meta_level": "intro"})");
    // "boss_1" maps to 24 and "intro" to 0, as this test fixes them.
    EXPECT_EQ(int32_t(button.As<Portal_Button_Config>().target_quest), 24);
    EXPECT_EQ(int32_t(button.As<Portal_Button_Config>().target_meta_level), 0);
    EXPECT_EQ(button.As<Portal_Button_Config>().target_custom_hardcode_id, -1);
    const std::string text = button.Json();
    // Ids are written back as quoted names, not as numbers.
    EXPECT_NE(text.find("\"boss_1\""), std::string::npos);
    EXPECT_EQ(text.find("target_custom_hardcode_id"), std::string::npos);

    Instance exit("Portal_Level_Exit_Config");
    exit.Read(R"({"clear_surrounding_area": false, "center_pfx_a": "portal_level_exit_center"})");
    const Portal_Level_Exit_Config& e = exit.As<Portal_Level_Exit_Config>();
    EXPECT_FALSE(e.clear_surrounding_area);
    EXPECT_EQ(e.center_pfx_a, Particle_Emission_Config_Id::portal_level_exit_center);
    // center_pfx_b is absent from the text and stays NONE, stored as -1.
    EXPECT_EQ(int32_t(e.center_pfx_b), -1);
    EXPECT_TRUE(e.spawn_marker_stones);
    // gravitation_full_strength keeps its default of 8.
    EXPECT_EQ(e.gravitation_full_strength, 8.0f);
}

}  // namespace
