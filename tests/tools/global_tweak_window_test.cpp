// The "Global Tweak" tool over the program's own tweak registry: the filtered
// list, the category tree, and a value edited and reset through it.
#include "tools/imgui_harness.h"

#include "engine/reflection/tweaks_engine.h"
#include "tools/global_tweak_window.h"
#include "tools/tweak_editor.h"

#include <gtest/gtest.h>

namespace {

const Headless_Imgui::Draw DRAW = [] { Draw_Global_Tweak_Window(nullptr); };

TEST(Global_Tweak_Window, The_Filter_Lists_Names_With_An_Included_Term_And_No_Excluded_One) {
    Headless_Imgui gui;
    gui.Frame(DRAW);
    // The tool keeps its filter while the program runs, and an earlier test may
    // have left a term in it: the field is emptied first.
    ASSERT_TRUE(gui.Click("Filter (inc,-exc)", DRAW, 0, 30.0f));
    for (int i = 0; i < 64; ++i) gui.Press_Key(KEY_BACKSPACE, DRAW);
    // No term, no list.
    EXPECT_TRUE(gui.Shows("No results.")) << gui.Text();
    EXPECT_EQ(gui.Find_Run("tools__colors__button_color"), nullptr);

    // Into the field left of its label.
    ASSERT_TRUE(gui.Click("Filter (inc,-exc)", DRAW, 0, 30.0f));
    gui.Type("TOOLS__colors , -hovered", DRAW);
    EXPECT_FALSE(gui.Shows("No results."));
    EXPECT_NE(gui.Find_Run("tools__colors__button_color"), nullptr) << gui.Text();
    EXPECT_NE(gui.Find_Run("tools__colors__button_active_color"), nullptr);
    EXPECT_EQ(gui.Find_Run("tools__colors__button_hovered_color"), nullptr) << gui.Text();
    EXPECT_EQ(gui.Find_Run("tools__modified_color"), nullptr);

    // A listed value is edited in place and reset to its registered default.
    const float saved = tools__tweak__button_space;
    ASSERT_TRUE(gui.Click("Filter (inc,-exc)", DRAW, 0, 30.0f));
    for (int i = 0; i < 30; ++i) gui.Press_Key(KEY_BACKSPACE, DRAW);
    gui.Type("button_space", DRAW);
    ASSERT_NE(gui.Find_Run("tools__tweak__button_space"), nullptr) << gui.Text();
    tools__tweak__button_space = 120.0f;
    gui.Frame(DRAW);
    ASSERT_TRUE(gui.Click_Run("Reset", DRAW));
    EXPECT_EQ(tools__tweak__button_space, 90.0f);
    tools__tweak__button_space = saved;
}

TEST(Global_Tweak_Window, The_Category_Tree_Opens_Folder_By_Folder) {
    Headless_Imgui gui;
    gui.Frame(DRAW);
    // Top-level folders in name order; their values stay hidden until opened.
    const Screen_Text* tools = gui.Find_Run("tools");
    const Screen_Text* debug = gui.Find_Run("debug");
    ASSERT_NE(tools, nullptr) << gui.Text();
    ASSERT_NE(debug, nullptr);
    EXPECT_LT(debug->top, tools->top);
    EXPECT_EQ(gui.Find_Run("colors"), nullptr);
    ASSERT_TRUE(gui.Click_Run("tools", DRAW));
    ASSERT_TRUE(gui.Click_Run("colors", DRAW));
    // A value shows its own name, the last part of its full name.
    EXPECT_NE(gui.Find_Run("button_hovered_color"), nullptr);
    EXPECT_EQ(gui.Find_Run("tools__colors__button_hovered_color"), nullptr) << gui.Text();
}

}  // namespace
