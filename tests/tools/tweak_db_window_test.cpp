// The "Tweak DB" tool over a database read by the game's own loader: the type
// tree and its filter, the modified mark, resets to the loaded state and to the
// schema defaults, and a save that reads back the same records.
#include "tools/imgui_harness.h"

#include "engine/core/files.h"
#include "engine/reflection/field_types.h"
#include "engine/reflection/reflected_compare.h"
#include "engine/reflection/tweaks_engine.h"
#include "game/schema/config_registration.h"
#include "game/schema/config_types_hud.h"
#include "game/schema/tweak_db.h"
#include "support/temp_folder.h"
#include "tools/tweak_db_window.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

namespace {

// The captain's bar is loaded away from its schema defaults (z_offset 0.78, border_size 0).
const char FILE_TEXT[] =
    "{\"Health_Bar_Config\": {\"basic_enemy_captain\": {\"z_offset\": 0.5, \"border_size\": 0.25}}}";

const Health_Bar_Config_Id CAPTAIN = Health_Bar_Config_Id(0);
const Health_Bar_Config_Id BUILDING = Health_Bar_Config_Id(1);

class Tweak_DB_Window_Test : public ::testing::Test {
protected:
    void SetUp() override {
        loader = Create_Game_Tweak_DB_Loader();
        db = loader->Load(FILE_TEXT, strlen(FILE_TEXT), folder.File("master.tweak.json").c_str());
        draw = [this] { Draw_Tweak_DB_Window(db.get()); };
        tools__tweak__button_space = 200.0f;  // room for every value button
    }
    void TearDown() override {
        Tweak_Clipboard_Clear();
        tools__tweak__button_space = 90.0f;
    }

    Health_Bar_Config& Captain() { return *db->Get_Health_Bar_Config(CAPTAIN); }
    Health_Bar_Config& Building() { return *db->Get_Health_Bar_Config(BUILDING); }
    // Opens the health bar type node and the captain's record.
    void Open_Captain() {
        gui.Frame(draw);
        ASSERT_TRUE(gui.Click_Run("Health_Bar_Config", draw));
        ASSERT_TRUE(gui.Click_Run("basic_enemy_captain", draw));
    }

    Temp_Folder folder;
    std::unique_ptr<Tweak_DB_Loader> loader;
    std::unique_ptr<Tweak_DB> db;
    Headless_Imgui::Draw draw;
    Headless_Imgui gui;
};

TEST_F(Tweak_DB_Window_Test, Without_A_Database_It_Says_So) {
    gui.Frame([] { Draw_Tweak_DB_Window(nullptr); });
    EXPECT_TRUE(gui.Shows("Tweak DB not available"));
    EXPECT_TRUE(gui.Shows("Drag step"));  // the settings are still there
}

TEST_F(Tweak_DB_Window_Test, A_Filter_Opens_Every_Type_And_Reset_Closes_Them_Again) {
    gui.Frame(draw);
    EXPECT_NE(gui.Find_Run("Health_Bar_Config"), nullptr);
    EXPECT_EQ(gui.Find_Run("basic_enemy_captain"), nullptr);

    ASSERT_TRUE(gui.Click("Filter (inc,-exc)", draw, 0, 30.0f));
    gui.Type("captain", draw);
    EXPECT_NE(gui.Find_Run("basic_enemy_captain"), nullptr) << gui.Text();
    EXPECT_EQ(gui.Find_Run("basic_enemy_building"), nullptr);

    ASSERT_TRUE(gui.Click_Run("Reset", draw));
    gui.Frame(draw);
    EXPECT_EQ(gui.Find_Run("captain"), nullptr);
    EXPECT_EQ(gui.Find_Run("basic_enemy_captain"), nullptr);
    EXPECT_EQ(gui.Find_Run("basic_enemy_building"), nullptr);
}

TEST_F(Tweak_DB_Window_Test, An_Edit_Marks_The_Database_And_The_Record_Until_Reset_All_Values) {
    const glm::vec4& m = tools__modified_color;
    const unsigned modified = Packed_Color(m.x, m.y, m.z, m.w);
    gui.Frame(draw);
    EXPECT_FALSE(gui.Shows("(*)"));
    EXPECT_TRUE(gui.Shows(db->path));

    Captain().z_offset = 0.9f;
    Open_Captain();
    EXPECT_TRUE(gui.Shows("(*) " + db->path)) << gui.Text();
    ASSERT_NE(gui.Find_Run("basic_enemy_captain"), nullptr);
    EXPECT_EQ(gui.Find_Run("basic_enemy_captain")->color, modified);
    ASSERT_NE(gui.Find_Run("basic_enemy_building"), nullptr);
    EXPECT_NE(gui.Find_Run("basic_enemy_building")->color, modified);

    ASSERT_TRUE(gui.Click("Reset all values", draw));
    EXPECT_FALSE(gui.Shows("(*)"));
    EXPECT_NE(gui.Find_Run("basic_enemy_captain")->color, modified);
    EXPECT_EQ(Captain().z_offset, 0.5f);
}

TEST_F(Tweak_DB_Window_Test, A_Record_Resets_To_Its_Loaded_State_A_Field_To_Its_Schema_Default) {
    Captain().z_offset = 0.9f;
    Captain().border_size = 0.75f;
    Open_Captain();
    // A field's "Reset" puts back its schema default, the record's its loaded state.
    ASSERT_TRUE(gui.Click_On_Row("Reset", "z_offset", draw)) << gui.Text();
    EXPECT_FLOAT_EQ(Captain().z_offset, 0.78f);
    EXPECT_FLOAT_EQ(Captain().border_size, 0.75f);
    ASSERT_TRUE(gui.Click_On_Row("Reset", "basic_enemy_captain", draw));
    EXPECT_FLOAT_EQ(Captain().z_offset, 0.5f);
    EXPECT_FLOAT_EQ(Captain().border_size, 0.25f);
    EXPECT_FALSE(db->Is_Modified());
}

TEST_F(Tweak_DB_Window_Test, A_Record_Equal_To_Its_Loaded_State_Is_Not_Marked) {
    // Same numbers, other bits: a zero of the other sign.
    Building().border_size = -0.0f;
    EXPECT_FALSE(db->Is_Modified());
    // A record copied out, edited and pasted back equal.
    Open_Captain();
    ASSERT_TRUE(gui.Click_On_Row("Copy", "basic_enemy_captain", draw));
    Captain().z_offset = 0.9f;
    gui.Frame(draw);
    EXPECT_TRUE(gui.Shows("(*)"));
    ASSERT_TRUE(gui.Click_Run("Paste", draw));
    EXPECT_FALSE(gui.Shows("(*)")) << gui.Text();
    EXPECT_FALSE(db->Is_Modified());
}

TEST_F(Tweak_DB_Window_Test, Save_Writes_Records_That_Load_Back_The_Same) {
    Captain().z_offset = 0.125f;
    Building().bar_color = glm::vec3(0.25f, 0.5f, 0.75f);
    gui.Frame(draw);
    ASSERT_TRUE(gui.Click_Run("Save", draw));
    // The loaded state is what was read: the edits stay marked after saving.
    EXPECT_TRUE(gui.Shows("(*)"));

    File_Buffer file = Read_Whole_File(db->path.c_str(), false);
    ASSERT_NE(file.begin, nullptr);
    std::unique_ptr<Tweak_DB> again = loader->Load(reinterpret_cast<const char*>(file.begin), file.Size(), "again");
    Free_File_Buffer(file);
    ASSERT_EQ(again->table_count, db->table_count);
    for (int k = 0; k < db->table_count; ++k) {
        const Type_Descriptor* type = db->Table_Type(k);
        for (size_t i = 0; i < db->tables[k].size(); ++i)
            EXPECT_TRUE(Reflected_Values_Equal(type, db->tables[k][i].instance, again->tables[k][i].instance))
                << type->name.C_Str() << " " << db->tables[k][i].name;
    }
    EXPECT_FLOAT_EQ(again->Get_Health_Bar_Config(CAPTAIN)->z_offset, 0.125f);
}

TEST(Snapshot_Modified_Test, Only_The_Options_It_Was_Made_For_Are_Compared) {
    Field_Options bound;
    bound.default_value = std::make_shared<Value_Holder_Of<float>>(1.0f);
    const Field_Options other = bound;
    const Snapshot_Modified_Test test(bound);
    const float same = 1.0f, changed = 2.0f;
    EXPECT_FALSE(test.Is_Modified(bound, &same));
    EXPECT_TRUE(test.Is_Modified(bound, &changed));
    EXPECT_FALSE(test.Is_Modified(other, &changed));
}

}  // namespace
