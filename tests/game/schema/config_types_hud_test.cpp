/*
 * Checks the HUD and health-bar schema records: field tables with defaults and ranges, which
 * fields are flagged as colours, and how instances read JSON. One test walks HUD_TYPES to join
 * every type's colour fields into one string and to count ranges across all fields of those types.
 * The reading tests show that a missing key takes the C++ default and that values with no range
 * survive a write and read unchanged.
 */
#include "record_table_checks.h"

#include "game/schema/config_types_hud.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>

namespace {

using namespace Record_Table_Checks;

const Type_Count HUD_TYPES[] = {
    {"HUD_Bar_Config", 4},
    {"HUD_Chain_Config", 14},
    {"HUD_Control_Circle_Config", 3},
    {"HUD_Icon_Config", 3},
    {"HUD_Main_Icon", 2},
    {"HUD_Objectives_Config", 4},
    {"HUD_Particle_Config", 10},
    {"HUD_Resource_Counter_Config", 3},
    {"HUD_Simple_Text_Config", 2},
    {"Health_Bar_Config", 7},
};

// Only tilted_part_size and border_size carry a range here, and they are the two that the
// colour-and-range test counts.
const Field_Expect HUD_FIELDS[] = {
    {"HUD_Bar_Config", "sprite_id", "Sprite_Assets::Sprite_Id", "id_hud_health_bar_bg"},
    {"HUD_Bar_Config", "tilted_part_size", "float", "0.05", "0 .. 0.1"},
    {"HUD_Bar_Config", "chop_u_range", "glm::vec2", "0.2 0.8"},
    {"HUD_Chain_Config", "number_move_x_out", "float", "-0.12"},
    {"HUD_Chain_Config", "max_chain_particles_per_second", "float", "20"},
    {"HUD_Chain_Config", "chain_rage_color", "glm::vec3", "1 1 1", "", true},
    {"HUD_Control_Circle_Config", "icon_sprite", "Sprite_Assets::Sprite_Id", "id_NONE"},
    {"HUD_Control_Circle_Config", "color", "glm::vec4", "0 0.14 0.34 0", "", true},
    {"HUD_Control_Circle_Config", "draw_radius", "float", "0.2"},
    {"HUD_Icon_Config", "offset_text", "glm::vec2", "0 0"},
    {"HUD_Main_Icon", "pos_rage_offset", "glm::vec2", "0 0"},
    {"HUD_Objectives_Config", "header_color", "glm::vec3", "1 1 1", "", true},
    {"HUD_Objectives_Config", "objective_spacing", "float", "0.1"},
    {"HUD_Particle_Config", "sprite", "Sprite_Assets::Sprite_Id", "id_NONE"},
    {"HUD_Particle_Config", "lifetime_range", "glm::vec2", "0.25 0.25"},
    {"HUD_Particle_Config", "brightness", "Envelope_Simple", "0 1 0 1 0 0"},
    {"HUD_Particle_Config", "alpha", "float", "0"},
    {"HUD_Resource_Counter_Config", "do_counting", "bool", "true"},
    {"HUD_Simple_Text_Config", "color", "glm::vec3", "1 1 1", "", true},
    {"Health_Bar_Config", "z_offset", "float", "0.78"},
    {"Health_Bar_Config", "size", "glm::vec2", "0.045 0.005"},
    {"Health_Bar_Config", "border_size", "float", "0", "0 .. 0.01"},
    {"Health_Bar_Config", "bar_color_shielded", "glm::vec3", "0 0 1", "", true},
};

TEST(Config_Types_HUD, TypesFieldsDefaultsAndRanges) {
    Expect_Part(HUD_TYPES, int(std::size(HUD_TYPES)));
    Expect_Fields(HUD_FIELDS, int(std::size(HUD_FIELDS)));
}

TEST(Config_Types_HUD, TenColourFieldsAndTwoRanges) {
    std::string colours;
    int ranges = 0;
    for (const Type_Count& t : HUD_TYPES) {
        const std::string names = Color_Fields(t.type);
        // A type with no colour fields adds nothing. Each other type adds "Type: names", with a
        // space before every entry except the first.
        if (!names.empty()) colours += std::string(colours.empty() ? "" : " ") + t.type + ": " + names;
        // Counts every registered field of the type that has a range, not only the rows in
        // HUD_FIELDS.
        for (const Field_Descriptor& f : Find(t.type)->fields) ranges += f.options.range ? 1 : 0;
    }
    // Ten names in all: two in the chain, four in the health bar, and one in each of four other
    // types.
    EXPECT_EQ(colours,
              "HUD_Chain_Config: chain_locked_color chain_rage_color HUD_Control_Circle_Config: color "
              "HUD_Objectives_Config: header_color HUD_Particle_Config: color HUD_Simple_Text_Config: color "
              "Health_Bar_Config: bar_color bar_color_shielded bar_color_flash bar_bg_color");
    // Two ranges across every field of these ten types, matching tilted_part_size and border_size
    // in the table.
    EXPECT_EQ(ranges, 2);
}

TEST(Config_Types_HUD, RecordsMissingFromTheFileReadBackWithTheirDefaults) {
    Instance circle("HUD_Control_Circle_Config");
    circle.Read("{}");
    EXPECT_EQ(circle.As<HUD_Control_Circle_Config>().icon_sprite, Sprite_Assets::id_NONE);
    EXPECT_EQ(circle.As<HUD_Control_Circle_Config>().color.w, 0.0f);
    Instance counter("HUD_Resource_Counter_Config");
    counter.Read(R"({"do_counting": false})");
    EXPECT_FALSE(counter.As<HUD_Resource_Counter_Config>().do_counting);
    // Reading "{}" after do_counting was set to false brings back true. Each Read therefore starts
    // from the defaults rather than layering over the current values.
    counter.Read("{}");
    EXPECT_TRUE(counter.As<HUD_Resource_Counter_Config>().do_counting);
}

TEST(Config_Types_HUD, NegativeValuesWithoutARangeStayAsTheyAre) {
    Instance chain("HUD_Chain_Config");
    // Neither field has a range, so -3.5 and -1 are kept exactly as read.
    chain.Read(R"({"number_move_x_out": -3.5, "blink_time": -1})");
    EXPECT_EQ(chain.As<HUD_Chain_Config>().number_move_x_out, -3.5f);
    EXPECT_EQ(chain.As<HUD_Chain_Config>().blink_time, -1.0f);
    Instance back("HUD_Chain_Config");
    back.Read(chain.Json().c_str());
    // After one write and read, the whole struct matches the source byte for byte.
    EXPECT_EQ(memcmp(back.Data(), chain.Data(), sizeof(HUD_Chain_Config)), 0);
}

}  // namespace
