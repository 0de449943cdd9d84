// The "Unit Tool": the hero's combo rows, units whose weapons name nothing or
// attack at no speed, the modified colour against the loaded file, and hits and
// time to kill for the selected attack.
#include "level_tools_fixture.h"

#include "engine/reflection/tweaks_engine.h"
#include "game/schema/config_types_damage.h"
#include "game/schema/config_types_units.h"
#include "game/schema/config_types_weapons.h"
#include "tools/health_damage_editor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using W = Weapon_Config_Id;

class Health_Damage_Test : public Level_Tools_Test {
protected:
    void SetUp() override {
        Level_Tools_Test::SetUp();
        // Combos {0, 0, 1}, {1, 2, 2}, {-1, -1, 3}: rows for 0, 1, 2, none, 3.
        const W combos[3][3] = {{W(0), W(0), W(1)}, {W(1), W(2), W(2)}, {W::NONE, W::NONE, W(3)}};
        for (int p = 0; p < 3; ++p)
            for (int e = 0; e < 3; ++e)
                db->Get_Hero_Primary_Weapon_Config(Hero_Primary_Weapon_Config_Id(p))->quick_attack_combo[e].weapon_id =
                    combos[p][e];
        db->Get_Weapon_Config(W(3))->damage_config_id = Damage_Action_Config_Id(9999);  // names no damage
        const W stray[] = {W::NONE, W(254), W(255), W(9999)};
        for (int i = 0; i < 4; ++i) db->Get_Unit_Config(Unit_Config_Id(3 + i))->default_weapon = stray[i];
        Health_Damage_Selected_Row() = -1;
        tools__tweak__button_space = 200.0f;
        draw = [this] { Draw_Health_Damage_Editor(db.get()); };
    }
    void TearDown() override {
        Health_Damage_Selected_Row() = -1;
        tools__tweak__button_space = 90.0f;
        Level_Tools_Test::TearDown();
    }
    // The labels of the first column, top to bottom.
    std::vector<std::string> Labels_Starting(const std::string& prefix) {
        std::vector<std::string> labels;
        for (const Screen_Text& run : gui.Runs())
            if (run.left[0] < 40.0f && run.text.rfind(prefix, 0) == 0) labels.push_back(run.text);
        return labels;
    }
    const Screen_Text* On_Line(const std::string& text, const Screen_Text* line) {
        const Screen_Text* run = nullptr;
        for (int n = 0; line && (run = gui.Find_Run(text, n)); ++n)
            if (std::abs(run->top - line->top) < 4.0f) return run;
        return nullptr;
    }

    Headless_Imgui::Draw draw;
};

TEST_F(Health_Damage_Test, The_Hero_Has_A_Row_Per_Distinct_Combo_Weapon_Then_Its_Two_Boosts) {
    gui.Frames(draw, 2);  // columns take their places in the first frame
    const std::vector<std::string> hero = Labels_Starting("hero_bear");
    const std::vector<std::string> expected = {
        "hero_bear:hero_axe_basic_quick_1", "hero_bear:hero_axe_basic_quick_last", "hero_bear", "hero_bear",
        "hero_bear", "hero_bear:hero_bear_boost_push", "hero_bear:hero_bear_boost_end"};
    EXPECT_EQ(hero, expected);
    // The boost rows have a damage but no weapon: no interval, no DPS.
    const Screen_Text* push = gui.Find_Run("hero_bear:hero_bear_boost_push");
    int fields = 0;
    for (const Screen_Text& run : gui.Runs()) fields += std::abs(run.top - push->top) < 4.0f && run.left[0] > 40.0f;
    EXPECT_EQ(fields, 1) << "only the damage field";
    EXPECT_NE(On_Line("5.000", push), nullptr);
}

TEST_F(Health_Damage_Test, Weapons_And_Damage_That_Name_Nothing_Give_Rows_Without_Them) {
    const int32_t units = int32_t(db->tables[CONFIG_TABLE_Unit_Config].size());
    const std::string before = db->Write_Text();
    gui.Frames(draw, 2);  // columns take their places in the first frame
    EXPECT_EQ(db->Write_Text(), before) << "drawing changes no record";
    // Units 3 to 6 (none, 254, 255, 9999): one row each, its health alone.
    for (int32_t unit = 3; unit <= 6; ++unit) {
        const char* name = db->tables[CONFIG_TABLE_Unit_Config][size_t(unit)].name;
        const Screen_Text* row = gui.Find_Run(name);
        ASSERT_NE(row, nullptr) << name;
        int fields = 0;
        for (const Screen_Text& run : gui.Runs()) fields += std::abs(run.top - row->top) < 4.0f && run.left[0] > 40.0f;
        EXPECT_EQ(fields, 1) << name;
    }
    // Every unit of the table has its row, and the last one too.
    EXPECT_NE(gui.Find_Run(db->tables[CONFIG_TABLE_Unit_Config][size_t(units - 1)].name), nullptr);
}

TEST_F(Health_Damage_Test, Hits_And_Time_To_Kill_Follow_The_Selected_Row) {
    gui.Frames(draw, 2);  // columns take their places in the first frame
    EXPECT_TRUE(gui.Shows("<no selection>"));
    EXPECT_EQ(gui.Count("unit_peasant_melee"), 1) << "no units listed without a selection";

    // The peasant attacks with 10 damage every 0.5 s: 20 a second.
    ASSERT_TRUE(gui.Click_Run("unit_peasant_melee", draw));
    EXPECT_NE(gui.Find_Run("20.000000"), nullptr);
    EXPECT_TRUE(gui.Shows("unit_peasant_melee\n"));  // the selection's label
    const Screen_Text* versus = gui.Find_Run("unit_peasant_melee", 2);  // 25 health
    ASSERT_NE(versus, nullptr) << gui.Text();
    EXPECT_NE(On_Line("3", versus), nullptr);
    EXPECT_NE(On_Line("1.250000s", versus), nullptr);
    const Screen_Text* hero = gui.Find_Run("hero_bear", 0);
    for (int n = 0; (hero = gui.Find_Run("hero_bear", n)); ++n)
        if (hero->left[0] < 40.0f && On_Line("30", hero)) break;
    ASSERT_NE(hero, nullptr) << "300 health: 30 hits";
    EXPECT_NE(On_Line("15.000000s", hero), nullptr);

    // The soldier hits for 40 with no interval: hits, but no DPS and no time.
    ASSERT_TRUE(gui.Click_Run("unit_soldier_melee", draw));
    const Screen_Text* peasant = gui.Find_Run("unit_peasant_melee", 1);  // the label is the soldier's now
    ASSERT_NE(peasant, nullptr);
    EXPECT_NE(On_Line("1", peasant), nullptr);
    for (const Screen_Text& run : gui.Runs()) {
        if (run.left[0] < 250.0f) continue;  // numbers only
        EXPECT_EQ(run.text.find("inf"), std::string::npos) << run.text;
        EXPECT_EQ(run.text.find("nan"), std::string::npos) << run.text;
    }
    int times = 0;
    for (const Screen_Text& run : gui.Runs()) times += run.text.size() > 1 && run.text.back() == 's' && run.left[0] > 250.0f;
    EXPECT_EQ(times, 0);
}

TEST_F(Health_Damage_Test, An_Edited_Value_Is_Highlighted_Until_It_Matches_The_File_Again) {
    Unit_Config& peasant = *db->Get_Unit_Config(Unit_Config_Id(1));
    const unsigned modified = Packed_Color(tools__modified_color.x, tools__modified_color.y, tools__modified_color.z,
                                           tools__modified_color.w);
    auto health = [this](const char* value) { return On_Line(value, gui.Find_Run("unit_peasant_melee")); };
    auto type_health = [&](const char* shown, const char* typed) {
        const Screen_Text* field = health(shown);
        ASSERT_NE(field, nullptr) << gui.Text();
        ASSERT_TRUE(gui.Click_At(field->left[0] + 2.0f, (field->top + field->bottom) * 0.5f, draw));
        gui.keyboard.Set_Key(true, Key_Value_From_Key_Code(KEY_LEFT_CONTROL));
        gui.Press_Key(KEY_A, draw);
        gui.keyboard.Set_Key(false, Key_Value_From_Key_Code(KEY_LEFT_CONTROL));
        gui.Type(typed, draw);
        gui.Frames(draw, 2);
    };
    gui.Frames(draw, 2);
    ASSERT_NE(health("25.000"), nullptr);
    EXPECT_NE(health("25.000")->color, modified);

    // Typed in: drawn modified; a typed "nan" keeps the value.
    type_health("25.000", "40");
    EXPECT_FLOAT_EQ(peasant.full_health, 40.0f);
    ASSERT_NE(health("40.000"), nullptr);
    EXPECT_EQ(health("40.000")->color, modified);
    type_health("40.000", "nan");
    EXPECT_FLOAT_EQ(peasant.full_health, 40.0f);

    // "Reset all values" puts the loaded value back, and the colour goes.
    ASSERT_TRUE(gui.Click_Run("Resetallvalues", draw));
    EXPECT_FLOAT_EQ(peasant.full_health, 25.0f);
    ASSERT_NE(health("25.000"), nullptr);
    EXPECT_NE(health("25.000")->color, modified);
}

}  // namespace
