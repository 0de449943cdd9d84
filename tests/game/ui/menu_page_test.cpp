// The page base and the option list over the game's own layout file, without
// drawing: sounds, the highlight, rebuilding, and arrows stepping values.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/input.h"
#include "engine/core/pointer_tracker.h"
#include "engine/graphics/texture.h"
#include "engine/scene2d/node_tree_2d.h"
#include "engine/text/font_fixture.h"
#include "game/schema/enums_assets.h"
#include "game/schema/enums_l10n.h"
#include "game/ui/menu_drawables.h"
#include "game/ui/menu_option_list.h"
#include "game/ui/menu_page.h"
#include "game/ui/menu_services.h"
#include "game/ui/menu_test_support.h"
#include "game/ui/sprite_batch_2d.h"
#include "game/ui/text_appear_effect.h"

namespace {

using menu_test::Press;
using menu_test::Release_Keys;

// Build runs the base Build first, then adds two buttons and a header text to the root.
// root.child_count is therefore 3 with buttons and 1 without. The first and second fields keep the
// buttons so the tests can reach them.
class Test_Page : public Menu_Page {
public:
    using Menu_Page::Menu_Page;
    void Build() override {
        Menu_Page::Build();
        if (with_buttons) {
            first = Add_Button("menu_general_line_1", "A", 0);
            second = Add_Button("menu_general_line_2", "B", 0);
        }
        Add_Text_Element("menu_general_header", "AB", 0);
    }
    bool with_buttons = true;
    std::shared_ptr<Menu_Button> first, second;
};

// Each test gets fresh assets read from the game's layout file. Every UI sound is recorded in
// sounds, in order, through play_ui_sound.
class Menu_Page_Test : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(assets.layout_loaded);
        assets.Fill(services);
        services.play_ui_sound = [this](int32_t asset) { sounds.push_back(asset); };
        services.keyboard = &keyboard;
        // Speed 0 with these ranges makes the pulse test's expected alpha and scale depend on
        // elapsed time alone.
        services.style.selector_anim_speed = 0.0f;
        services.style.selector_opacity_range = glm::vec2(0.2f, 0.6f);
        services.style.selector_scale_range = glm::vec2(1.0f, 1.5f);
    }
    // Update runs before Animate each frame, and keys are cleared afterwards so a Press lasts one
    // frame.
    void Frame(Menu_Page& page, float dt = 1.0f / 60.0f) {
        page.Update(dt);
        page.Animate(dt, false);
        Release_Keys(keyboard);
    }
    int Count(int32_t asset) const {
        int n = 0;
        for (int32_t s : sounds) n += s == asset ? 1 : 0;
        return n;
    }

    // A 16 x 16 texture record stands behind every texture request.
    menu_test::Menu_Test_Assets assets{16.0f, 16.0f};
    Keyboard_State keyboard;
    Menu_Services services;
    std::vector<int32_t> sounds;
};

// The first frame settles the initial selection without a sound. Enter is given to Update alone,
// so the activation shows before any Animate. The select sound plays once, and no further change
// sound joins it.
TEST_F(Menu_Page_Test, Moving_Plays_The_Change_Sound_And_Activating_The_Select_Sound) {
    Test_Page page(&services);
    page.Build();
    Frame(page);
    EXPECT_TRUE(sounds.empty());
    Press(keyboard, KEY_DOWN);
    Frame(page);
    EXPECT_EQ(Count(Assets::audio_menu_change_selection_sfx), 1);
    Press(keyboard, KEY_ENTER);
    page.Update(0.01f);
    EXPECT_TRUE(page.second->activated);
    EXPECT_FALSE(page.first->activated);
    EXPECT_EQ(Count(Assets::audio_menu_select_sfx), 1);
    EXPECT_EQ(Count(Assets::audio_menu_change_selection_sfx), 1);
}

// Four frames of 0.5 s let the "in" animations finish, so Get_Bounds no longer moves. The
// highlight sits at order -99999, and its y tracks the centre of the selected button's bounds.
TEST_F(Menu_Page_Test, The_Highlight_Follows_The_Selection_And_Pulses) {
    Test_Page page(&services);
    page.Build();
    // Once the "in" animations have run, the bounds stand still.
    for (int i = 0; i < 4; ++i) Frame(page, 0.5f);
    const std::shared_ptr<Menu_Sprite>& highlight = page.Get_Selection_Sprite();
    ASSERT_NE(highlight, nullptr);
    EXPECT_EQ(highlight->order, -99999);
    const Rect2D first = page.first->Get_Bounds();
    EXPECT_NEAR(highlight->y, (first.min.y + first.max.y) * 0.5f, 1e-5f);
    Press(keyboard, KEY_DOWN);
    Frame(page, 0.5f);
    const Rect2D second = page.second->Get_Bounds();
    EXPECT_NEAR(highlight->y, (second.min.y + second.max.y) * 0.5f, 1e-5f);
    EXPECT_NE(first.min.y, second.min.y);

    // Speed 0 still pulses at one radian per second: after 3 frames of 0.5 s
    // the phase (updated before the colour) was 1.0 when the colour was set.
    Test_Page timed(&services);
    timed.Build();
    for (int i = 0; i < 3; ++i) Frame(timed, 0.5f);
    const std::shared_ptr<Menu_Sprite>& pulse = timed.Get_Selection_Sprite();
    ASSERT_NE(pulse, nullptr);
    // sin(1) ≈ 0.8415, so e ≈ 0.9207. That gives alpha ≈ 0.2 + 0.4·0.9207 ≈ 0.568 and scale_y ≈ 1
    // + 0.5·0.9207 ≈ 1.460.
    const float e = (std::sin(1.0f) + 1.0f) * 0.5f;
    EXPECT_NEAR(pulse->a, 0.2f + 0.4f * e, 1e-4f);
    EXPECT_NEAR(pulse->scale_y, 1.0f + 0.5f * e, 1e-4f);
}

// With only the header there is nothing selectable, so the navigation keeps the highlight hidden
// and no selection sprite is made.
TEST_F(Menu_Page_Test, A_Static_Page_Has_No_Highlight) {
    Test_Page page(&services);
    page.with_buttons = false;
    page.Build();
    for (int i = 0; i < 3; ++i) Frame(page);
    EXPECT_FALSE(page.Get_Navigation()->highlight_visible);
    EXPECT_EQ(page.Get_Selection_Sprite(), nullptr);
}

// A page popped and pushed again starts over: new elements in the same number, the
// selection back on the first button, and no nodes left over from the first time.
TEST_F(Menu_Page_Test, Pushed_Again_It_Builds_Afresh) {
    // Release clears the layout instance, the navigation and the root's children. After
    // rebuilding, the node count matches the first build's, which shows that no sprite nodes were
    // left behind.
    Test_Page page(&services);
    page.Build();
    Frame(page);
    Press(keyboard, KEY_DOWN);
    Frame(page);
    ASSERT_EQ(page.Get_Navigation()->selected_index, 1);
    const int nodes = page.Get_Sprite_Batch()->tree.Get_Node_Count();
    EXPECT_GT(nodes, 1);
    const std::shared_ptr<Menu_Button> old_first = page.first;
    page.Release();
    EXPECT_EQ(page.Get_Layout_Instance(), nullptr);
    EXPECT_EQ(page.Get_Navigation(), nullptr);
    EXPECT_EQ(page.root.child_count, 0);

    page.Build();
    EXPECT_NE(page.Get_Layout_Instance(), nullptr);
    EXPECT_EQ(page.root.child_count, 3);
    EXPECT_NE(page.first, old_first);
    Frame(page);
    EXPECT_EQ(page.Get_Navigation()->selected_index, 0);
    EXPECT_EQ(page.Get_Sprite_Batch()->tree.Get_Node_Count(), nodes);
}

// Style 0 takes the default font colour (r 0.1), styles 3 and 10 take the secondary colour (r
// 0.5), and styles 8 and 13 keep r 1.0. Style 8 is the only one here without an appear effect.
// Every style uses premultiplied alpha and the first active font.
TEST_F(Menu_Page_Test, Text_Styles) {
    services.style.default_font_color = glm::vec4(0.1f, 0.2f, 0.3f, 1.0f);
    services.style.secondary_font_color = glm::vec4(0.5f, 0.5f, 0.5f, 1.0f);
    Test_Page page(&services);
    page.Build();
    struct Case {
        int32_t style;
        float r;
        int32_t horizontal, vertical;
        uint8_t wrap;
        bool effect;
    };
    const Case cases[] = {{0, 0.1f, 0, 0, 0, true},  {3, 0.5f, -1, 0, 0, true}, {8, 1.0f, -1, -1, 1, false},
                          {10, 0.5f, 0, -1, 1, true}, {13, 1.0f, 0, 0, 0, true}};
    for (const Case& c : cases) {
        std::shared_ptr<Menu_Text> text = page.Add_Text(c.style);
        SCOPED_TRACE(c.style);
        EXPECT_FLOAT_EQ(text->r, c.r);
        EXPECT_EQ(text->horizontal_alignment, c.horizontal);
        EXPECT_EQ(text->vertical_alignment, c.vertical);
        EXPECT_EQ(text->wrap, c.wrap);
        EXPECT_EQ(text->effect != nullptr, c.effect);
        EXPECT_EQ(text->blend_mode, int32_t(bm_alpha_premult));
        EXPECT_EQ(text->font, assets.font_set->active[0]);
    }
}

// One option list over three values. setting starts at 0.8, which matches no entry, and 1.0 is
// passed as the default.
class Option_Page : public Menu_Page {
public:
    using Menu_Page::Menu_Page;
    void Build() override {
        Menu_Page::Build();
        list = Add_Value_Option_List(this, "menu_general_line_1", L10n::id_menu_default, VALUES, 3, &setting, 1.0f);
    }
    static constexpr Option_Value_Entry VALUES[3] = {{"Half", 0.5f}, {"Normal", 1.0f}, {"Double", 2.0f}};
    float setting = 0.8f;
    std::shared_ptr<Menu_Option_List> list;
};

// |0.8 - 1.0| = 0.2 beats |0.8 - 0.5| = 0.3, so the list snaps to 1.0; that equals the default,
// hence the "Normal (" label. Right steps to 2.0, replays the appear effect and plays the select
// sound. Right again at the last entry changes nothing and plays nothing. Two Lefts reach 0.5,
// where the left arrow goes and the right one returns.
TEST_F(Menu_Page_Test, Option_List_Arrows_Step_Through_The_Table) {
    Option_Page page(&services);
    page.Build();
    Frame(page);
    // 0.8 is nearest to 1.0, which is stored and shown as the default.
    EXPECT_FLOAT_EQ(page.setting, 1.0f);
    EXPECT_EQ(page.list->value_text->text.rfind("Normal (", 0), 0u);
    EXPECT_NE(page.list->arrows[0], nullptr);
    EXPECT_NE(page.list->arrows[1], nullptr);
    const Text_Appear_Effect* effect = page.list->value_text->effect.get();
    Frame(page);
    EXPECT_EQ(page.list->value_text->effect.get(), effect);  // no change, no replay

    Press(keyboard, KEY_RIGHT);
    Frame(page);
    EXPECT_FLOAT_EQ(page.setting, 2.0f);
    EXPECT_EQ(page.list->value_text->text, "Double");
    EXPECT_EQ(page.list->arrows[1], nullptr);  // at the end it points past
    EXPECT_NE(page.list->value_text->effect.get(), effect);
    EXPECT_EQ(Count(Assets::audio_menu_select_sfx), 1);

    Press(keyboard, KEY_RIGHT);
    Frame(page);
    EXPECT_FLOAT_EQ(page.setting, 2.0f);
    EXPECT_EQ(Count(Assets::audio_menu_select_sfx), 1);

    for (int i = 0; i < 2; ++i) {
        Press(keyboard, KEY_LEFT);
        Frame(page);
    }
    EXPECT_FLOAT_EQ(page.setting, 0.5f);
    EXPECT_EQ(page.list->arrows[0], nullptr);
    EXPECT_NE(page.list->arrows[1], nullptr);
    EXPECT_EQ(page.list->child_count, 1);
}

// The arrows' bounds are known only after a frame that drew them, hence the second Frame. The step
// happens on POINTER_NEW; the held and released frames leave the value at 2.0.
TEST_F(Menu_Page_Test, Clicking_An_Arrow_Steps_Once_Per_Press) {
    Option_Page page(&services);
    page.Build();
    Frame(page);
    Frame(page);  // the arrows were drawn: their bounds are known
    const Rect2D right = page.list->arrows[1]->Get_Bounds();
    ASSERT_LT(right.min.x, right.max.x);
    Tracked_Pointer pointer;
    pointer.id = 1;
    // The centre of the right arrow's bounds.
    pointer.position = (right.min + right.max) * 0.5f;
    pointer.state = POINTER_NEW;
    page.pointers = &pointer;
    page.pointer_count = 1;
    Frame(page);
    EXPECT_FLOAT_EQ(page.setting, 2.0f);
    pointer.state = POINTER_HELD;
    Frame(page);
    EXPECT_FLOAT_EQ(page.setting, 2.0f);
    pointer.state = POINTER_RELEASED;
    Frame(page);
    EXPECT_FLOAT_EQ(page.setting, 2.0f);
}

TEST(Option_Value_Test, Nearest_Entry) {
    const Option_Value_Entry entries[] = {{"a", 0.5f}, {"b", 1.0f}, {"c", 2.0f}};
    struct Case {
        float value;
        int32_t index;
    };
    const Case cases[] = {{0.8f, 1}, {0.75f, 0}, {-4.0f, 0}, {1.5f, 1}, {9.0f, 2}};
    for (const Case& c : cases) EXPECT_EQ(Find_Nearest_Option_Value(entries, 3, c.value), c.index) << c.value;
    EXPECT_EQ(Find_Nearest_Option_Value(entries, 0, 1.0f), -1);
}

}  // namespace
