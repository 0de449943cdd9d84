// The reflected value editor, driven headless as a user drives it: the rows and
// widgets each kind of value gets, and what clicking and typing into them does to
// the live value.
#include "tools/editor_fixture.h"
#include "tools/imgui_harness.h"

#include "engine/core/hash.h"
#include "engine/reflection/enum_registration.h"
#include "engine/reflection/field_types.h"
#include "engine/reflection/tweaks_engine.h"
#include "support/fresh_process.h"
#include "support/log_capture.h"
#include "tools/tweak_editor.h"

#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

class Tweak_Editor_Test : public ::testing::Test {
protected:
    // Every record node drawn open, as if the user had opened them, and room for
    // all three value buttons right of the widgets.
    void SetUp() override {
        gui.open_depth = 8;
        tools__tweak__button_space = 200.0f;
    }
    void TearDown() override {
        Tweak_Clipboard_Clear();
        tools__tweak__button_space = 90.0f;
    }

    // The value's rows in the two columns the editor expects.
    Headless_Imgui::Draw Editor(const Type_Descriptor* type, void* value, const Field_Options* options = nullptr) {
        return [this, type, value, options] {
            ImGui::Columns(2, "cols", true);
            Edit_Reflected_Value(test, settings, options, type, "sample", value);
            ImGui::Columns(1);
        };
    }
    Headless_Imgui::Draw Editor(Sample_Record& value) { return Editor(types.record, &value); }

    Editor_Types types;
    Tweak_Editor_Settings settings;
    Default_Modified_Test test;
    Headless_Imgui gui;
};

std::vector<int32_t> Ids(const Sample_Record& r) { return std::vector<int32_t>(r.ids.begin(), r.ids.end()); }

TEST_F(Tweak_Editor_Test, Ranged_Values_Slide_Over_Their_Range_And_Stay_In_It) {
    // A click in the middle of a slider picks the middle of the slider's span. An
    // integer vector's sliders span from the minimum's x to the maximum's y, each
    // component then held to its own range; a float vector's span the x range.
    struct Case {
        const char* name;
        const char* shown;  // the value's text, where the click lands
        std::function<float(const Sample_Record&)> read;
        float expected;
    };
    const Case cases[] = {
        {"float", "0.125", [](const Sample_Record& r) { return r.ranged; }, 0.5f},
        {"int", "9", [](const Sample_Record& r) { return float(r.level); }, 5.0f},
        {"ivec2 x", "3", [](const Sample_Record& r) { return float(r.cells.x); }, 10.0f},
        {"ivec2 y", "17", [](const Sample_Record& r) { return float(r.cells.y); }, 10.0f},
        {"vec2 x", "4.250", [](const Sample_Record& r) { return r.span.x; }, 5.0f},
        {"vec2 y", "8.750", [](const Sample_Record& r) { return r.span.y; }, 5.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sample_Record r;
        r.ranged = 0.125f;
        r.level = 9;
        r.cells = glm::ivec2(3, 17);
        r.span = glm::vec2(4.25f, 8.75f);
        gui.Frame(Editor(r));
        ASSERT_TRUE(gui.Click_Run(c.shown, Editor(r))) << gui.Text();
        EXPECT_NEAR(c.read(r), c.expected, 0.1f);
    }

    // Dragged far past the end: x of the integer vector is held at its own maximum.
    Sample_Record r;
    r.cells = glm::ivec2(3, 17);
        gui.Frame(Editor(r));
    const Screen_Text* x = gui.Find_Run("3");
    ASSERT_NE(x, nullptr);
    gui.Drag(x->left[0], x->top + 4.0f, 3000.0f, x->top + 4.0f, Editor(r));
    EXPECT_EQ(r.cells.x, 10);
}

TEST_F(Tweak_Editor_Test, Without_Ranges_Values_Take_Typed_Input_Unclamped) {
    settings.disable_ranges = true;
    settings.drag_controls = false;
    Sample_Record r;
    r.ranged = 0.125f;
        gui.Frame(Editor(r));
    ASSERT_TRUE(gui.Click_Run("0.125", Editor(r)));
    gui.Type("5", Editor(r));
    EXPECT_FLOAT_EQ(r.ranged, 5.0f);
}

TEST_F(Tweak_Editor_Test, Typed_Numbers_Beyond_A_Float_Never_Reach_The_Value) {
    // A float field reads each keystroke; digits past the largest float would make
    // it infinite (and the saved file unreadable): such a keystroke is ignored.
    settings.drag_controls = false;
    const std::string nines(45, '9');
    struct Case {
        std::string typed;
        float sign;  // of the value kept, 0: exactly 2.5
    };
    const Case cases[] = {{nines, 1.0f}, {"-" + nines, -1.0f}, {"2.5", 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        Sample_Record r;
        r.loose = 0.5f;
        r.offset = glm::vec2(0.5f, 0.75f);
        gui.Frame(Editor(r));
        // The first "0.500" is the vector's x, the second the plain float.
        ASSERT_TRUE(gui.Click_Run("0.500", Editor(r), 1)) << gui.Text();
        gui.Type(c.typed, Editor(r));
        ASSERT_TRUE(gui.Click_Run("0.500", Editor(r), 0));
        gui.Type(c.typed, Editor(r));
        for (const float value : {r.loose, r.offset.x}) {
            EXPECT_TRUE(std::isfinite(value)) << value;
            if (c.sign == 0.0f) EXPECT_EQ(value, 2.5f);
            else EXPECT_GT(value * c.sign, 1e30f);
        }
        EXPECT_EQ(r.offset.y, 0.75f);
    }
}

TEST_F(Tweak_Editor_Test, Reset_Writes_The_Default_And_Paste_Is_Offered_Only_For_The_Copied_Type) {
    Sample_Record r;
    r.ranged = 0.75f;
    r.loose = 0.875f;
        gui.Frame(Editor(r));
    EXPECT_EQ(gui.Count("Paste"), 0);

    // "Reset" on the first ranged row: back to its registered default.
    ASSERT_TRUE(gui.Click("Reset", Editor(r)));
    EXPECT_FLOAT_EQ(r.ranged, 0.25f);

    // Copy the whole record: only the record's own row offers "Paste".
    ASSERT_TRUE(gui.Click("Copy", Editor(r)));
    EXPECT_EQ(gui.Count("Paste"), 1);
    EXPECT_TRUE(Tweak_Clipboard_Holds(types.record->name.hash));

    // Copy a float: every float row offers it (ranged and loose), the record no more.
    ASSERT_TRUE(gui.Click_On_Row("Copy", "loose", Editor(r)));
    EXPECT_EQ(gui.Count("Paste"), 2);

    // Paste it onto the ranged value.
    ASSERT_TRUE(gui.Click("Paste", Editor(r)));
    EXPECT_FLOAT_EQ(r.ranged, 0.875f);
}

TEST_F(Tweak_Editor_Test, A_Record_Is_Copied_And_Pasted_Whole_Texts_Included) {
    // The text field has no widget, but goes with its record.
    Sample_Record r;
    r.note = "first";
    r.inners.resize(2);
    r.inners[1].count = 9;
        gui.Frame(Editor(r));
    EXPECT_TRUE(gui.Shows("(std::string) (NO EDITOR SPECIFIED)"));
    ASSERT_TRUE(gui.Click("Copy", Editor(r)));
    r.note = "second";
    r.inners.clear();
        gui.Frame(Editor(r));
    ASSERT_TRUE(gui.Click("Paste", Editor(r)));
    EXPECT_EQ(r.note, "first");
    ASSERT_EQ(r.inners.size(), 2u);
    EXPECT_EQ(r.inners[1].count, 9);
}

TEST_F(Tweak_Editor_Test, A_Vector_Is_One_Value_With_A_Widget_Per_Component) {
    Sample_Record r;
    r.offset = glm::vec2(1.5f, 2.5f);
        gui.Frame(Editor(r));  // every record node open
    EXPECT_NE(gui.Find_Run("1.500"), nullptr);
    EXPECT_NE(gui.Find_Run("2.500"), nullptr);
    // Not opened as a record of x and y.
    EXPECT_EQ(gui.Find_Run("x"), nullptr);
    EXPECT_EQ(gui.Find_Run("y"), nullptr);
}

TEST_F(Tweak_Editor_Test, Array_Buttons_Reorder_Grow_And_Shrink_After_The_Walk) {
    struct Case {
        const char* button;
        int nth;  // which of the buttons so named
        std::vector<int32_t> after;
    };
    const Case cases[] = {
        {"push", 0, {5, 6, 7, 0}},  {"pop", 0, {5, 6}},      {">", 0, {6, 5, 7}},
        {">", 1, {5, 7, 6}},        {"<", 1, {5, 7, 6}},     {"<", 0, {6, 5, 7}},
        {"del", 0, {6, 7}},         {"del", 1, {5, 7}},      {"del", 2, {5, 6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.button) + " #" + std::to_string(c.nth));
        Sample_Record r;
        for (int32_t id : {5, 6, 7}) r.ids.Push(id);
        gui.Frame(Editor(r));
        ASSERT_TRUE(gui.Click_Run(c.button, Editor(r), c.nth)) << gui.Text();
        EXPECT_EQ(Ids(r), c.after);
    }
}

TEST_F(Tweak_Editor_Test, The_First_Element_Has_No_Left_Button_The_Last_No_Right_And_A_Full_Array_No_Push) {
    Sample_Record r;
    for (int32_t id : {5, 6, 7, 8}) r.ids.Push(id);
        gui.Frame(Editor(r));
    EXPECT_TRUE(gui.Shows("ids [4/4] [ pop ]")) << gui.Text();
    EXPECT_TRUE(gui.Shows("[0] [ > ] [ del ]"));
    EXPECT_TRUE(gui.Shows("[1] [ < ] [ > ] [ del ]"));
    EXPECT_TRUE(gui.Shows("[3] [ < ] [ del ]"));
    // A growing list has no capacity.
    EXPECT_TRUE(gui.Shows("inners [0/-1] [ push ]"));
}

TEST_F(Tweak_Editor_Test, Swaps_Copies_And_Deletes_Release_Every_Copy_They_Make) {
    Counted::live = 0;
    {
        Counted_List list;
        list.items.resize(3);
        for (int i = 0; i < 3; ++i) list.items[size_t(i)].value = 10 + i;
        ASSERT_EQ(Counted::live, 3);
        const auto draw = Editor(types.counted_list, &list);
        gui.Frame(draw);
        ASSERT_TRUE(gui.Click_Run("<", draw, 0));  // element 1 before element 0
        EXPECT_EQ(list.items[0].value, 11);
        EXPECT_EQ(list.items[1].value, 10);
        EXPECT_EQ(Counted::live, 3);

        gui.Frame(draw);
        // The "Copy" buttons: the list's, then each element's and its value's.
        ASSERT_TRUE(gui.Click_Run("Copy", draw, 1));  // element 0
        EXPECT_EQ(Counted::live, 4);
        ASSERT_TRUE(gui.Click_Run("Copy", draw, 3));  // element 1 replaces it
        EXPECT_EQ(Counted::live, 4);

        gui.Frame(draw);
        ASSERT_TRUE(gui.Click_Run("del", draw, 0));
        ASSERT_EQ(list.items.size(), 2u);
        EXPECT_EQ(list.items[0].value, 10);
        EXPECT_EQ(list.items[1].value, 12);
        EXPECT_EQ(Counted::live, 3);
        Tweak_Clipboard_Clear();
        EXPECT_EQ(Counted::live, 2);
    }
    EXPECT_EQ(Counted::live, 0);
}

TEST_F(Tweak_Editor_Test, Modified_Values_Are_Drawn_In_The_Modified_Colour) {
    const glm::vec4& m = tools__modified_color;
    const unsigned modified = Packed_Color(m.x, m.y, m.z, m.w);
    Sample_Record r;
    r.loose = 0.75f;  // default 0.5
        gui.Frame(Editor(r));
    ASSERT_NE(gui.Find_Run("loose"), nullptr);
    EXPECT_EQ(gui.Find_Run("loose")->color, modified);
    ASSERT_NE(gui.Find_Run("ranged"), nullptr);
    EXPECT_NE(gui.Find_Run("ranged")->color, modified);
}

TEST_F(Tweak_Editor_Test, Arrays_Nested_Deeper_Than_The_Editor_Tracks_Are_Read_Only) {
    struct Nest {
        std::vector<Nest> children;
    };
    const Field_Descriptor field = Field_With_Adaptor(
        Field_Descriptor::Init("children", 0, Djb2_Hash("Nest")), std::make_shared<Vector_Adaptor<Nest>>());
    const Type_Descriptor* nest = Register_Record<Nest>(types.registry, "Nest", &field, 1);
    Nest root;
    Nest* at = &root;
    for (int depth = 0; depth < 40; ++depth) {
        at->children.resize(1);
        at = &at->children[0];
    }
    const auto draw = Editor(nest, &root);
    const auto draw_open = [&] {
        for (int frame = 0; frame < 2; ++frame) {
            gui.open_depth = 100;
            gui.Frame(draw);
        }
    };
    // Said once a process: seen from a new one.
    Expect_Logged_Once_In_Fresh_Process("shown read-only", draw_open);
    Log_Capture log;
    draw_open();
    // The 32 outer arrays keep their buttons; the deeper ones show their count only.
    EXPECT_EQ(gui.Count("[ pop ]"), 32) << gui.Text();
    EXPECT_EQ(gui.Count("children [1/-1]"), 40);
    EXPECT_EQ(gui.Count("children [0/-1]"), 1);
    EXPECT_LE(log.Count("shown read-only"), 1);
}

TEST_F(Tweak_Editor_Test, Enum_Combo_Shows_Overrides_And_Leaves_An_Unknown_Value_Alone) {
    const Enum_Override overrides[] = {{flavour_bitter, "Very bitter"}};
    int32_t value = flavour_sour;
    bool changed = false;
    const auto draw = [&] {
        changed |= Enum_Combo("##flavour", types.flavour, &value, overrides, 1);
    };
    gui.Frame(draw);
    ASSERT_TRUE(gui.Click_Run("flavour_sour", draw));
    EXPECT_NE(gui.Find_Run("flavour_sweet"), nullptr);
    EXPECT_NE(gui.Find_Run("Very bitter"), nullptr);
    EXPECT_EQ(gui.Find_Run("flavour_bitter"), nullptr);
    ASSERT_TRUE(gui.Click_Run("Very bitter", draw));
    EXPECT_EQ(value, int32_t(flavour_bitter));
    EXPECT_TRUE(changed);

    // A value the enumeration does not have: nothing shown, nothing changed.
    value = 5;
    changed = false;
    gui.Frames(draw, 2);
    EXPECT_EQ(value, 5);
    EXPECT_FALSE(changed);
    EXPECT_EQ(gui.Find_Run("flavour_sour"), nullptr);
}

TEST_F(Tweak_Editor_Test, Enum_Combo_Reaches_Every_Value_Of_A_Long_Enumeration) {
    std::vector<std::string> names;
    std::vector<Enum_Value_Def> rows;
    for (int i = 0; i < 1500; ++i) names.push_back("value_" + std::to_string(i));
    for (int i = 0; i < 1500; ++i) rows.push_back({names[size_t(i)].c_str(), i * 2});
    const Type_Descriptor* long_enum = Register_Enum_Table(types.registry, "Long_Enum", rows.data(), 1500);
    int32_t value = 1400 * 2;
    gui.Frame([&] { Enum_Combo("##long", long_enum, &value, nullptr, 0); });
    EXPECT_NE(gui.Find_Run("value_1400"), nullptr);
}

}  // namespace



