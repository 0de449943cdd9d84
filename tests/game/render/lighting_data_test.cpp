// The looks the game's configuration file gives its levels: every look names a
// lighting, backdrop, wind and water that exist, every light comes from
// somewhere, and the file stays as its own writer writes it.
#include "game/render/config_counts.h"
#include "game/render/level_look.h"
#include "game/schema/config_registration.h"
#include "game/schema/config_types_lighting.h"
#include "game/schema/config_types_looks.h"
#include "game/schema/tweak_db.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string Read_Master_File() {
    std::ifstream in(std::string(HM_SOURCE_DIR_PATH) + "/data/master.tweak.json", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

struct Lighting_Data : testing::Test {
    const std::string text = Read_Master_File();
    std::unique_ptr<Tweak_DB_Loader> loader = Create_Game_Tweak_DB_Loader();
    std::unique_ptr<Tweak_DB> db = loader->Load(text.data(), text.size(), "master.tweak.json");
};

TEST_F(Lighting_Data, EveryLookNamesLooksThatExist) {
    ASSERT_TRUE(db);
    for (int32_t i = 0; i < Level_Look_Config_Count; ++i) {
        const Level_Look_Config& look = *db->Get_Level_Look_Config(Level_Look_Config_Id(i));
        EXPECT_TRUE(Config_Id_In_Range(int32_t(look.lighting_cfg), Ambient_Lighting_Config_Count)) << i;
        EXPECT_TRUE(Config_Id_In_Range(int32_t(look.background_cfg), Background_Rendering_Config_Count)) << i;
        EXPECT_TRUE(Config_Id_In_Range(int32_t(look.wind_cfg), Wind_Config_Count)) << i;
        EXPECT_TRUE(Config_Id_In_Range(int32_t(look.water_cfg), Water_Rendering_Config_Count)) << i;
    }
}

TEST_F(Lighting_Data, LightsAndWaterHaveADirectionAndShadowsASize) {
    ASSERT_TRUE(db);
    for (int32_t i = 0; i < Ambient_Lighting_Config_Count; ++i) {
        const Ambient_Lighting_Config& light = *db->Get_Ambient_Lighting_Config(Ambient_Lighting_Config_Id(i));
        EXPECT_GT(glm::length(light.directional_dir), 0.1f) << i;
        EXPECT_GE(light.ambient_shadow_strength, 0.0f) << i;
        EXPECT_LE(light.ambient_shadow_strength, 0.8f) << i;
    }
    for (int32_t i = 0; i < Water_Rendering_Config_Count; ++i) {
        const Water_Rendering_Config& water = *db->Get_Water_Rendering_Config(Water_Rendering_Config_Id(i));
        EXPECT_GT(glm::length(water.specular_light_dir), 0.1f) << i;
        EXPECT_GE(water.water_depth_gradient_texture_row, 0) << i;
        EXPECT_LE(water.water_depth_gradient_texture_row, 7) << i;
    }
    for (int32_t i = 0; i < Ambient_Shadow_Config_Count; ++i) {
        const Ambient_Shadow_Config& shadow = *db->Get_Ambient_Shadow_Config(Ambient_Shadow_Config_Id(i));
        EXPECT_GE(shadow.draw_scale, 0.6f) << i;
        EXPECT_LE(shadow.draw_scale, 4.0f) << i;
    }
    for (int32_t i = 0; i < Ambient_Lighting_Effect_Config_Count; ++i)
        EXPECT_GT(db->Get_Ambient_Lighting_Effect_Config(Ambient_Lighting_Effect_Config_Id(i))->time, 0.0f) << i;
    // A failed level script shows: its look is far from the neutral grey.
    const Ambient_Lighting_Config& fail = *db->Get_Ambient_Lighting_Config(Ambient_Lighting_Config_Id::debug_script_fail);
    EXPECT_GT(fail.ambient_color.r, 0.6f);
    EXPECT_LT(fail.ambient_color.g, 0.3f);
}

// The lines of one table of the file: from its name to its closing brace.
std::vector<std::string> Table_Lines(const std::string& text, const std::string& table) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    bool inside = false;
    for (std::string line; std::getline(in, line);) {
        if (!inside && line == "   \"" + table + "\" : {") inside = true;
        if (!inside) continue;
        lines.push_back(line);
        if (line == "   }," || line == "   }") break;
    }
    return lines;
}

// The tables of the level looks are kept as the database's writer writes them
// (sorted, defaults left out), so edits in the tools change only what changed.
TEST_F(Lighting_Data, TheLookTablesAreWhatTheWriterWrites) {
    ASSERT_TRUE(db);
    const std::string written = db->Write_Text();
    for (const char* table : {"Ambient_Lighting_Config", "Ambient_Lighting_Effect_Config", "Ambient_Shadow_Config",
                              "Background_Rendering_Config", "Grass_Generator_Config", "Level_Look_Config",
                              "Water_Rendering_Config", "Wind_Config"}) {
        const std::vector<std::string> a = Table_Lines(written, table), b = Table_Lines(text, table);
        ASSERT_FALSE(b.empty()) << table;
        for (size_t i = 0; i < a.size() && i < b.size(); ++i) ASSERT_EQ(a[i], b[i]) << table << " line " << i + 1;
        EXPECT_EQ(a.size(), b.size()) << table;
    }
}

}  // namespace
