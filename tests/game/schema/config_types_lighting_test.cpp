/*
 * Checks the lighting, background, grass, water and wind schema records against tables of field
 * types, defaults and ranges, and checks which of their fields are flagged as colours. Further
 * tests compare a default shared between two types, count ranged water fields, sample the default
 * pulse envelopes and read a partial JSON background.
 */
#include "record_table_checks.h"

#include "game/schema/config_types_lighting.h"

#include <gtest/gtest.h>

#include <iterator>

namespace {

using namespace Record_Table_Checks;

const Type_Count LIGHTING_TYPES[] = {
    {"Ambient_Lighting_Config", 5},
    {"Ambient_Lighting_Effect_Config", 4},
    {"Ambient_Shadow_Config", 2},
    {"Background_Rendering_Config", 14},
    {"Grass_Generator_Config", 4},
    {"Water_Rendering_Config", 23},
    {"Wind_Config", 3},
};

// directional_dir and specular_light_dir share the default 3 0.5 -1.7. Only the lighting one has a
// range, and the water range count below depends on that.
const Field_Expect LIGHTING_FIELDS[] = {
    {"Ambient_Lighting_Config", "ambient_shadow_strength", "float", "0.3", "0 .. 0.8"},
    {"Ambient_Lighting_Config", "ambient_color", "glm::vec3", "0.5 0.5 0.5", "", true},
    {"Ambient_Lighting_Config", "directional_dir", "glm::vec3", "3 0.5 -1.7", "-5 -5 -5 .. 5 5 5"},
    {"Ambient_Lighting_Config", "highlighted_sprite_light_add", "glm::vec3", "0 0 0", "", true},
    {"Ambient_Lighting_Effect_Config", "ambient_color_delta_g", "Envelope_Simple", "0 1 0 0.1 0 0"},
    {"Ambient_Lighting_Effect_Config", "time", "float", "0.5"},
    {"Ambient_Shadow_Config", "shadow_sprite_id", "Sprite_Assets::Sprite_Id", "id_shadow_proto"},
    {"Ambient_Shadow_Config", "draw_scale", "float", "1", "0.1 .. 4"},
    {"Background_Rendering_Config", "star_blink_speed", "float", "4", "0 .. 20"},
    {"Background_Rendering_Config", "border_cutaway_extra_smoothing_distance", "float", "10", "0 .. 50"},
    {"Background_Rendering_Config", "border_color_factors", "glm::vec3", "0.04 0.16 0.11", "-1 -1 -1 .. 2 2 2"},
    {"Background_Rendering_Config", "gradient_color_b", "glm::vec3", "0 0.2 0.3", "", true},
    {"Background_Rendering_Config", "plasma_animation_speed", "float", "1.5", "0 .. 5"},
    {"Grass_Generator_Config", "depth_spacing", "float", "0.23", "0.01 .. 1"},
    {"Grass_Generator_Config", "noise_texture_brightness_range", "glm::vec2", "0.6 1.4", "0 0 .. 2 2"},
    {"Water_Rendering_Config", "specular_light_dir", "glm::vec3", "3 0.5 -1.7"},
    {"Water_Rendering_Config", "fake_refraction_distance", "float", "0.023", "0 .. 0.1"},
    {"Water_Rendering_Config", "specular_pow", "float", "1000", "1 .. 10000"},
    {"Water_Rendering_Config", "foam_speeds", "glm::vec4", "0.04 0.04 -0.04 -0.04",
     "-0.1 -0.1 -0.1 -0.1 .. 0.1 0.1 0.1 0.1"},
    {"Water_Rendering_Config", "cutaway_anim_range", "float", "0.06", "0 .. 0.5"},
    {"Water_Rendering_Config", "water_depth_gradient_texture_row", "int", "0", "0 .. 7"},
    {"Wind_Config", "grass_wind_speed", "glm::vec3", "0.2 1.4 0.3", "-5 -5 -5 .. 5 5 5"},
    {"Wind_Config", "grass_wind_phase_scale", "glm::vec3", "120.53 213.43 1135.43"},
    {"Wind_Config", "grass_wind_vtx_scale", "glm::vec3", "0.03 0.015 0.01", "0 0 0 .. 0.1 0.1 0.1"},
};

TEST(Config_Types_Lighting, TypesFieldsDefaultsAndRanges) {
    Expect_Part(LIGHTING_TYPES, int(std::size(LIGHTING_TYPES)));
    Expect_Fields(LIGHTING_FIELDS, int(std::size(LIGHTING_FIELDS)));
}

TEST(Config_Types_Lighting, ColourFlagsMarkOnlyTheColours) {
    EXPECT_EQ(Color_Fields("Ambient_Lighting_Config"), "ambient_color directional_color highlighted_sprite_light_add");
    // Only the two gradient colours are flagged. border_color_factors is a vec3 too but is not a
    // colour.
    EXPECT_EQ(Color_Fields("Background_Rendering_Config"), "gradient_color_a gradient_color_b");
    // Water and wind have no colour-flagged fields, so the result is empty.
    EXPECT_EQ(Color_Fields("Water_Rendering_Config"), "");
    EXPECT_EQ(Color_Fields("Wind_Config"), "");
}

TEST(Config_Types_Lighting, LightAndWaterShareTheirDirectionAndEveryWaterFieldButOneHasARange) {
    // Both fields default to 3 0.5 -1.7, as listed in the field table.
    EXPECT_EQ(Ambient_Lighting_Config().directional_dir, Water_Rendering_Config().specular_light_dir);
    int ranged = 0;
    for (const Field_Descriptor& f : Find("Water_Rendering_Config")->fields) ranged += f.options.range ? 1 : 0;
    // Of the water fields, specular_light_dir shows no range in the table above. The check expects
    // the other 22 to have one.
    EXPECT_EQ(ranged, 22);
}

TEST(Config_Types_Lighting, TheDefaultPulseAddsATenthFadingToNothing) {
    const Ambient_Lighting_Effect_Config pulse;
    for (const Envelope_Simple* e :
         {&pulse.ambient_color_delta_r, &pulse.ambient_color_delta_g, &pulse.ambient_color_delta_b}) {
        // All three channels default to the same envelope: 0.1 at the start, 0.05 halfway and 0 at
        // the end.
        EXPECT_FLOAT_EQ(e->Evaluate(0.0f), 0.1f);
        EXPECT_FLOAT_EQ(e->Evaluate(0.5f), 0.05f);
        EXPECT_FLOAT_EQ(e->Evaluate(1.0f), 0.0f);
    }
    EXPECT_EQ(pulse.time, 0.5f);
}

TEST(Config_Types_Lighting, ABackgroundMissingKeysKeepsItsDefaults) {
    Instance background("Background_Rendering_Config");
    // 25 lies above star_blink_speed's 0 .. 20 range. gradient_color_a is read from an object with
    // x, y and z keys.
    background.Read(R"({"star_blink_speed": 25, "gradient_color_a": {"x": 0.1, "y": 0.2, "z": 0.3}})");
    const Background_Rendering_Config& b = background.As<Background_Rendering_Config>();
    EXPECT_EQ(b.star_blink_speed, 25.0f);  // the edit range is for the editors only
    EXPECT_EQ(b.gradient_color_a, glm::vec3(0.1f, 0.2f, 0.3f));
    // gradient_color_b and plasma_animation_speed were not in the text and keep their defaults.
    EXPECT_EQ(b.gradient_color_b, glm::vec3(0.0f, 0.2f, 0.3f));
    EXPECT_EQ(b.plasma_animation_speed, 1.5f);
}

}  // namespace
