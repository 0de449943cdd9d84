// The touch-control pages: the layout in force, the drawn controls and their
// colours, the preview rectangle and its clipping box, the preset and HUD
// options, and the layout editor's grabs, drags, snapping, grid and reset.
#include "settings_test_fixture.h"

#include "engine/core/input.h"
#include "engine/graphics/graphics.h"
#include "engine/graphics/vector_list.h"
#include "engine/text/l10n.h"
#include "game/schema/enums_l10n.h"
#include "game/schema/config_types_menus.h"
#include "game/tweaks/tweaks_hud.h"
#include "game/ui/touch_controls.h"
#include "game/ui/touch_control_pages.h"

namespace {

using settings_test::Settings_Test;

// A Graphics whose frame calls do nothing and whose resolution is always the size it was given.
// The drawing test gets a fixed aspect from it: 200 by 100 gives 2.
class Fixed_Graphics final : public Graphics {
public:
    explicit Fixed_Graphics(glm::vec2 size_) : size(size_) {}
    void Begin_Frame() override {}
    void Swap() override {}
    void Set_Clear(bool, const glm::vec4&) override {}
    glm::vec2 Get_Resolution() const override { return size; }
    glm::vec2 size;
};

// Only the mode, position and touch radius are set; every other field keeps its default. The
// default radius of 0.1 is what the editor's reach cases are worked out from.
Touch_Control_Config Control(Touch_Control_X_Coord_Mode mode, glm::vec2 pos, float touch_radius = 0.1f) {
    Touch_Control_Config control;
    control.x_coord_mode = mode;
    control.mode_pos = pos;
    control.touch_radius = touch_radius;
    return control;
}

// Each case may overwrite three tweak globals: the preview's position and width, and the grid
// spacing. The fixture puts them back so the next test starts from the values it had.
class Touch_Test : public Settings_Test {
protected:
    // The globals are restored before the base teardown runs.
    void TearDown() override {
        menu__screen_controls__layout_pos = saved_pos;
        menu__screen_controls__layout_width = saved_width;
        menu__screen_controls_layout__grid_spacing = saved_spacing;
        Settings_Test::TearDown();
    }
    // This is a reference into the fixture's save, so a write here is what the pages read, and it
    // is what the save count measures.
    Control_Settings& Controls() { return save.m_global_settings.m_control_settings; }
    // A press, its held frames at the given places and its release, each a frame.
    void Drag(Menu_Page& page, int32_t id, glm::vec2 from, std::initializer_list<glm::vec2> path, bool release = true) {
        // The start and the position are both `from`, so the press frame has no movement. The same
        // id is used in every frame, so the page sees a single pointer throughout.
        Tracked_Pointer pointer;
        pointer.id = id;
        pointer.start = pointer.position = from;
        pointer.state = POINTER_NEW;
        Press_Pointer(page, pointer);
        for (glm::vec2 at : path) {
            pointer.state = POINTER_HELD;
            pointer.position = at;
            Press_Pointer(page, pointer);
        }
        // With no release the drag stays open. The grab and vanishing-pointer cases use this to
        // read the page in the middle of a drag.
        if (!release) return;
        pointer.state = POINTER_RELEASED;
        Press_Pointer(page, pointer);
    }
    // These are captured when the fixture object is built, before SetUp or the test body can
    // change them.
    glm::vec2 saved_pos = menu__screen_controls__layout_pos;
    float saved_width = menu__screen_controls__layout_width;
    float saved_spacing = menu__screen_controls_layout__grid_spacing;
};

// The stick's x tells which layout came back. 0.7 can only come from the custom layout (preset
// -1), and 0.4 only from preset 0. Preset 1 and every other value (2, 7, -5) give 0.3.
TEST_F(Touch_Test, The_Layout_In_Force_Is_The_Players_The_Presets_Or_The_Large_One_For_Anything_Else) {
    Controls().m_custom_touch_control_layout.stick_move.mode_pos = {0.7f, 0.7f};
    struct Case {
        int32_t preset;
        float stick_x;
        int logs;
    };
    const Case cases[] = {{-1, 0.7f, 0}, {0, 0.4f, 0}, {1, 0.3f, 0}, {2, 0.3f, 1}, {7, 0.3f, 0}, {-5, 0.3f, 0}};
    Log_Capture log;
    for (const Case& c : cases) {
        Controls().m_touch_control_preset_in_use = Touch_Control_Layout_Config_Id(c.preset);
        EXPECT_FLOAT_EQ(Get_Touch_Control_Layout(*database, Controls()).stick_move.mode_pos.x, c.stick_x) << c.preset;
    }
    EXPECT_LE(log.Count("does not exist"), 1);  // once for the whole run
}

// The colour is divided by its largest channel and alpha is set to 1. In the first case 0.4 is the
// largest, so 0.2 becomes 0.5 and 0.1 becomes 0.25. If no channel is above zero, as with black or
// all-negative values, the result is white.
TEST(Touch_Colour, The_Brightest_Channel_Becomes_One_And_Black_Becomes_White) {
    const struct {
        glm::vec4 in, out;
    } cases[] = {{{0.2f, 0.4f, 0.1f, 0.5f}, {0.5f, 1.0f, 0.25f, 1.0f}},
                 {{1.0f, 1.0f, 1.0f, 0.0f}, {1.0f, 1.0f, 1.0f, 1.0f}},
                 {{0.0f, 0.0f, 0.0f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f}},
                 {{-1.0f, -0.5f, -2.0f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f}},
                 {{0.0f, 0.0f, 0.3f, 1.0f}, {0.0f, 0.0f, 1.0f, 1.0f}}};
    for (const auto& c : cases) {
        // Each channel is checked on its own, so a failure reports the index that differs.
        const glm::vec4 got = Normalize_Colour_Max(c.in);
        for (int k = 0; k < 4; ++k) EXPECT_FLOAT_EQ(got[k], c.out[k]) << k;
    }
}

// The destination is 20 by 10 with its centre at (20, 25), and one unit of y is 5 pixels. Raw
// boost (0.5, 0.5) therefore lands 2.5 to the right and 2.5 down: (22.5, 27.5). An offset_right x
// of 0 puts the stick on the right edge, at 30.
TEST_F(Touch_Test, Controls_Are_Drawn_Where_Their_Mode_Puts_Them_In_The_Destination) {
    Touch_Control_Layout_Config layout;
    layout.stick_move = Control(Touch_Control_X_Coord_Mode::xmode_offset_right, {0.0f, 0.0f}, 0.2f);
    layout.button_action_quick = Control(Touch_Control_X_Coord_Mode::xmode_offset_left, {0.0f, -1.0f}, 0.2f);
    layout.button_action_boost = Control(Touch_Control_X_Coord_Mode::xmode_raw, {0.5f, 0.5f}, 0.2f);
    // xmode_COUNT is not a real mode, so the control is drawn at the destination's centre.
    layout.button_action_minion = Control(Touch_Control_X_Coord_Mode::xmode_COUNT, {0.5f, 0.5f}, 0.2f);
    Vector_List list(0.01f);
    const Rect2D destination{{10.0f, 20.0f}, {30.0f, 30.0f}};  // 20 wide, 10 high
    Draw_Touch_Controls(Fixed_Graphics({200.0f, 100.0f}), *database, layout, destination, list);  // aspect 2
    ASSERT_EQ(list.Size(), 6u);  // the pause button is not drawn
    // Each primitive's centre is taken as the midpoint of its box.
    auto centre = [&](int i) { return glm::vec2((list.primitives[i].x0 + list.primitives[i].x1) * 0.5f,
                                                (list.primitives[i].y0 + list.primitives[i].y1) * 0.5f); };
    EXPECT_EQ(centre(0), glm::vec2(30.0f, 25.0f));  // right edge, middle
    EXPECT_EQ(centre(1), glm::vec2(10.0f, 20.0f));  // left edge, top
    EXPECT_EQ(centre(2), glm::vec2(22.5f, 27.5f));  // boost is drawn third
    EXPECT_EQ(centre(3), glm::vec2(20.0f, 25.0f));  // no mode: the centre
    // The radius is the touch radius times half the destination's height: 0.2 times 5 is 1.
    EXPECT_FLOAT_EQ(list.primitives[0].radius, 0.2f * 0.5f * 10.0f);
    EXPECT_EQ(list.primitives[0].kind, int32_t(VECTOR_RING));
    // The stick's colour (0.2, 0.4, 0.1) at full brightness; the quick button's black as white.
    EXPECT_EQ(list.primitives[0].colour_a, glm::vec4(0.5f, 1.0f, 0.25f, 1.0f));
    EXPECT_EQ(list.primitives[1].colour_a, glm::vec4(1.0f));
}

// A width of 0.5 spans pos.x ± 0.25, and the height is 0.5 / aspect. The centre y is truncated to
// whole pixel rows. On a 500-pixel screen a row is 0.004, so 0.0031 is 0.775 rows and becomes 0,
// while -0.0041 is -1.025 rows and becomes -0.004. A screen with zero width or height gives no
// preview.
TEST_F(Touch_Test, The_Preview_Has_The_Screens_Proportions_And_A_Centre_On_A_Pixel_Row) {
    menu__screen_controls__layout_width = 0.5f;
    struct Case {
        glm::vec2 screen;
        glm::vec2 pos;
        bool shown;
        float cy;
    };
    const Case cases[] = {{{1920, 1080}, {0.0f, 0.0f}, true, 0.0f},
                          {{1000, 500}, {0.2f, 0.0031f}, true, 0.0f},  // 0.775 pixel rows: towards zero
                          {{1000, 500}, {0.2f, -0.0041f}, true, -0.004f},
                          {{1000, 0}, {0.0f, 0.0f}, false, 0.0f},
                          {{0, 500}, {0.0f, 0.0f}, false, 0.0f}};
    for (const Case& c : cases) {
        menu__screen_controls__layout_pos = c.pos;
        Rect2D rect{};
        ASSERT_EQ(Get_Preview_Rect(c.screen, rect), c.shown);
        if (!c.shown) continue;
        const float aspect = c.screen.x / c.screen.y;
        EXPECT_FLOAT_EQ(rect.min.x, c.pos.x - 0.25f);
        EXPECT_FLOAT_EQ(rect.max.x, c.pos.x + 0.25f);
        EXPECT_NEAR((rect.min.y + rect.max.y) * 0.5f, c.cy, 1e-6f);
        // Worked example: for a 1920 by 1080 screen the height is 0.5 / (1920 / 1080) = 0.28125.
        EXPECT_NEAR(rect.max.y - rect.min.y, 0.5f / aspect, 1e-6f);
    }
}

TEST(Touch_Scissor, The_Box_Counts_From_The_Bottom_And_Never_Leaves_The_Framebuffer) {
    const glm::vec2 screen(200.0f, 100.0f);  // aspect 2
    const struct {
        Rect2D rect;
        Scissor_Box box;
    } cases[] = {{{{-2.0f, -1.0f}, {2.0f, 1.0f}}, {0, 0, 200, 100}},
                 {{{0.0f, -1.0f}, {1.0f, 0.0f}}, {100, 50, 50, 50}},  // the upper right quarter's left half
                 {{{1.5f, 0.5f}, {3.0f, 2.0f}}, {175, 0, 25, 25}},    // past the right and bottom edges
                 {{{-9.0f, -9.0f}, {-8.0f, -8.0f}}, {0, 100, 0, 0}}};
    for (const auto& c : cases) {
        const Scissor_Box box = Preview_Scissor_Box(screen, c.rect);
        EXPECT_EQ(box.x, c.box.x);
        EXPECT_EQ(box.y, c.box.y);
        EXPECT_EQ(box.width, c.box.width);
        EXPECT_EQ(box.height, c.box.height);
    }
}

// Showing the page writes preset 2 back as 1, the large one. Two steps down then go 1 → 0 → -1,
// which is custom. A single Update redraws the preview from the custom layout, with its 0.3 stick
// radius, without the page being reopened.
TEST_F(Touch_Test, The_Preset_Option_Writes_Back_A_Preset_Out_Of_Range_And_Custom_Shows_At_Once) {
    Controls().m_touch_control_preset_in_use = Touch_Control_Layout_Config_Id(2);
    Controls().m_custom_touch_control_layout.stick_move = Control(Touch_Control_X_Coord_Mode::xmode_raw, {0.0f, 0.0f}, 0.3f);
    Touch_Controls_Screen page(&services);
    Show(page);
    EXPECT_EQ(int32_t(Controls().m_touch_control_preset_in_use), 1);
    EXPECT_EQ(Value(*page.preset_list), L10n_Get_String(L10n::id_menu_controls_touch_preset_large_screen));
    for (int i = 0; i < 2; ++i) ASSERT_TRUE(Step(page, *page.preset_list, -1));
    EXPECT_EQ(int32_t(Controls().m_touch_control_preset_in_use), -1);
    EXPECT_EQ(Value(*page.preset_list), L10n_Get_String(L10n::id_menu_controls_touch_preset_custom));
    page.Update(1.0f / 60.0f);
    ASSERT_TRUE(page.preview_shown);
    ASSERT_EQ(page.preview_list->Size(), 7u);  // six controls and the frame
    // The preview uses the same rule as the drawn controls: the touch radius times half the
    // preview rect's height.
    EXPECT_EQ(page.preview_list->primitives[0].radius, 0.3f * 0.5f * (page.preview_rect.max.y - page.preview_rect.min.y));
    EXPECT_EQ(page.preview_list->primitives[6].kind, int32_t(VECTOR_RECTANGLE));

    const bool shown = Controls().m_show_touch_controls_on_hud;
    // The step goes toward the other value, so the HUD option flips whatever its starting state.
    // The preset is left untouched.
    ASSERT_TRUE(Step(page, *page.hud_list, shown ? 1 : -1));
    EXPECT_NE(Controls().m_show_touch_controls_on_hud, shown);
    EXPECT_EQ(int32_t(Controls().m_touch_control_preset_in_use), -1);

    Click(page, *page.layout_button);
    EXPECT_EQ(Top_Name(page.request), "touch layout editor");
    // Leaving this page is what writes the save, and it writes it exactly once.
    page.Deactivate();
    EXPECT_EQ(saves, 1);
}

// With a zero height Get_Preview_Rect fails, as in the preview case above. The page therefore
// shows nothing and keeps an empty preview list.
TEST_F(Touch_Test, No_Preview_Without_A_Framebuffer_Height) {
    services.screen_size = {800.0f, 0.0f};
    Touch_Controls_Screen page(&services);
    Show(page);
    EXPECT_FALSE(page.preview_shown);
    EXPECT_EQ(page.preview_list->Size(), 0u);
}

// Values snap to the nearest multiple and do so the same way on both sides of zero: -0.18 goes to
// -0.2 and -0.12 goes to -0.1. A spacing of zero or below leaves the value as it was.
TEST(Touch_Snap, Both_Sides_Of_Zero_Go_To_The_Nearest_Multiple) {
    const struct {
        float value, spacing, snapped;
    } cases[] = {{0.18f, 0.1f, 0.2f},  {-0.18f, 0.1f, -0.2f}, {-0.12f, 0.1f, -0.1f}, {0.04f, 0.1f, 0.0f},
                 {-0.04f, 0.1f, 0.0f}, {0.7f, 0.25f, 0.75f},  {0.3f, 0.005f, 0.3f},  {-0.33f, 0.0f, -0.33f},
                 {0.33f, -0.1f, 0.33f}};
    for (const auto& c : cases) EXPECT_NEAR(Snap_To_Grid_Value(c.value, c.spacing), c.snapped, 1e-5f) << c.value;
}

// The screen has aspect 2, so raw x spans -2..2 and y spans -1..1. The preset starts as a real one
// so the switch to custom (-1) can be seen. The editing order puts the stick at 0 and the minion
// at 3.
class Editor_Test : public Touch_Test {
protected:
    void SetUp() override {
        Touch_Test::SetUp();
        services.screen_size = {2000.0f, 1000.0f};  // aspect 2
        Touch_Control_Layout_Config& layout = Controls().m_custom_touch_control_layout;
        layout.stick_move = Control(Touch_Control_X_Coord_Mode::xmode_offset_left, {0.5f, 0.5f});            // (-1.5, 0.5)
        layout.button_action_quick = Control(Touch_Control_X_Coord_Mode::xmode_offset_right, {-0.5f, 0.5f});  // (1.5, 0.5)
        layout.button_action_weapon = Control(Touch_Control_X_Coord_Mode::xmode_raw, {1.2f, 0.5f});
        layout.button_action_minion = Control(Touch_Control_X_Coord_Mode::xmode_raw, {1.0f, 0.3f});
        layout.button_action_boost = Control(Touch_Control_X_Coord_Mode::xmode_raw, {1.0f, 0.7f});
        layout.button_action_rage = Control(Touch_Control_X_Coord_Mode::xmode_raw, {-0.5f, -0.5f});
        Controls().m_touch_control_preset_in_use = Touch_Control_Layout_Config_Id::preset_small_screen;
    }
};

// The reach is the control's radius plus 0.1, so 0.2 with the default radius. Drag_State is 1 only
// while a grabbed control is held.
TEST_F(Editor_Test, A_Grab_Takes_The_Nearest_Control_In_Reach_And_The_Earlier_On_A_Tie) {
    struct Case {
        const char* name;
        glm::vec2 at;
        int32_t selected;
    };
    const Case cases[] = {
        {"on the reach border", {-1.5f, 0.3f}, 0},               // 0.2 = radius 0.1 + 0.1
        {"just past the reach", {-1.5f, 0.2999f}, -1},
        {"nearer of two", {1.05f, 0.38f}, 3},                    // minion 0.093, boost 0.33
        {"tie: the earlier in editing order", {1.0f, 0.5f}, 3},  // minion and boost 0.2 away, minion first
        {"nothing near", {0.0f, 0.0f}, -1},
    };
    for (const Case& c : cases) {
        // A new page is made for each case so an earlier grab cannot carry over.
        Touch_Layout_Editor_Screen page(&services);
        Show(page);
        // Only the press is sent, so the selection is read while the grab is still held.
        Drag(page, 5, c.at, {}, false);
        EXPECT_EQ(page.selected_control, c.selected) << c.name;
        EXPECT_EQ(page.Drag_State, c.selected >= 0 ? 1 : 0) << c.name;
    }
}

// The press at -1.45 is 0.05 right of the stick's centre at -1.5. Holding at that same point keeps
// the offset, so the stick stays at -1.5, but it is now raw. Releasing clears both Drag_State and
// drag_pointer.
TEST_F(Editor_Test, Dragging_Makes_The_Control_Raw_And_The_Layout_Custom_Even_When_Dropped_In_Place) {
    Touch_Layout_Editor_Screen page(&services);
    Show(page);
    Drag(page, 3, {-1.45f, 0.5f}, {{-1.45f, 0.5f}});
    const Touch_Control_Config& stick = Controls().m_custom_touch_control_layout.stick_move;
    EXPECT_EQ(stick.x_coord_mode, Touch_Control_X_Coord_Mode::xmode_raw);
    EXPECT_NEAR(stick.mode_pos.x, -1.5f, 1e-6f);  // the grab's offset is kept
    EXPECT_EQ(int32_t(Controls().m_touch_control_preset_in_use), -1);
    EXPECT_EQ(page.Drag_State, 0);
    EXPECT_EQ(page.drag_pointer, -1);

    // The grab is exactly on the quick button's centre. Only the last held point, (0.5, -0.25),
    // decides where it lands; the earlier (1, 0) does not.
    Drag(page, 4, {1.5f, 0.5f}, {{1.0f, 0.0f}, {0.5f, -0.25f}});
    const Touch_Control_Config& quick = Controls().m_custom_touch_control_layout.button_action_quick;
    EXPECT_EQ(quick.x_coord_mode, Touch_Control_X_Coord_Mode::xmode_raw);
    EXPECT_NEAR(quick.mode_pos.x, 0.5f, 1e-6f);
    EXPECT_NEAR(quick.mode_pos.y, -0.25f, 1e-6f);
}

TEST_F(Editor_Test, With_The_Grid_On_A_Drop_Snaps_To_The_Nearest_Line_On_Either_Side) {
    Touch_Layout_Editor_Screen page(&services);
    Show(page);
    // One step turns snapping on. The drop below then snaps each axis on its own to the nearest
    // grid line.
    ASSERT_TRUE(Step(page, *page.snap_list, 1));
    ASSERT_EQ(page.Snap_To_Grid, 1);
    const Touch_Control_Config& rage = Controls().m_custom_touch_control_layout.button_action_rage;
    Drag(page, 6, {-0.5f, -0.5f}, {{-0.18f, 0.18f}});
    EXPECT_NEAR(rage.mode_pos.x, -0.2f, 1e-5f);
    EXPECT_NEAR(rage.mode_pos.y, 0.2f, 1e-5f);
}

// A spacing of 0.5 gives 1 + 4 rows and 1 + 8 columns. A spacing below 0.01, or zero or negative,
// draws no lines. It is reported once even though Show and two Add_Grid calls all see it, and no
// call ever returns more than TOUCH_GRID_MAX_LINES.
TEST_F(Editor_Test, The_Grid_Has_Its_Lines_And_A_Spacing_Too_Small_Draws_None_And_Snaps_Nothing) {
    struct Case {
        float spacing;
        int32_t lines;
        int logs;
    };
    // Aspect 2: 21 rows and 41 columns at 0.1; rows 1 - trunc(-2 / s), columns 1 - trunc(-4 / s).
    const Case cases[] = {{0.1f, 21 + 41, 0}, {0.5f, 5 + 9, 0}, {0.01f, 201 + 401, 0}, {0.009f, 0, 1}, {0.0f, 0, 1},
                          {-1.0f, 0, 1}};
    for (const Case& c : cases) {
        menu__screen_controls_layout__grid_spacing = c.spacing;
        Log_Capture log;
        Touch_Layout_Editor_Screen page(&services);
        Show(page);
        page.editor_list->Clear();
        EXPECT_EQ(page.Add_Grid(2.0f), c.lines) << c.spacing;
        EXPECT_LE(page.Add_Grid(2.0f), int32_t(TOUCH_GRID_MAX_LINES));
        EXPECT_EQ(log.Count("grid spacing"), c.logs) << c.spacing;
    }
    // With a spacing of 0, snapping is on but the drop stays at -0.18. This matches
    // Snap_To_Grid_Value's zero case.
    menu__screen_controls_layout__grid_spacing = 0.0f;
    Touch_Layout_Editor_Screen page(&services);
    Show(page);
    ASSERT_TRUE(Step(page, *page.snap_list, 1));
    Drag(page, 6, {-0.5f, -0.5f}, {{-0.18f, 0.18f}});
    const Touch_Control_Config& rage = Controls().m_custom_touch_control_layout.button_action_rage;
    EXPECT_NEAR(rage.mode_pos.x, -0.18f, 1e-5f);
}

// Finger 8 grabs the minion at (1.0, 0.3) and stays held. The next frame lists only finger 9, so
// finger 8 counts as gone and the drag ends. Finger 9, pressing on the stick, grabs nothing.
TEST_F(Editor_Test, A_Drag_Whose_Pointer_Vanishes_Ends_And_Another_Pointer_Only_Reaches_The_Buttons) {
    Touch_Layout_Editor_Screen page(&services);
    Show(page);
    Drag(page, 8, {1.0f, 0.3f}, {{0.9f, 0.3f}}, false);
    ASSERT_EQ(page.Drag_State, 1);
    Drag(page, 9, {-1.5f, 0.5f}, {}, false);  // a second finger on the stick moves nothing
    EXPECT_EQ(Controls().m_custom_touch_control_layout.stick_move.x_coord_mode,
              Touch_Control_X_Coord_Mode::xmode_offset_left);
    EXPECT_EQ(page.Drag_State, 0);  // that frame listed only the second finger: the first one is gone
    Log_Capture log;
    // The log is captured only from here, so the count below covers only the frame that has no
    // pointers at all.
    Drag(page, 8, {1.0f, 0.3f}, {}, false);
    ASSERT_EQ(page.Drag_State, 1);
    Frame(page);  // no pointer at all: the drag's pointer is gone
    EXPECT_EQ(page.Drag_State, 0);
    EXPECT_EQ(log.Count("is gone without a release"), 1);
}

// Opening the editor clears pointers once. Reset copies the large preset into the custom layout,
// and the preset choice becomes -1 even though it started as NONE. Back pops one page and saves
// nothing.
TEST_F(Editor_Test, Reset_Restores_The_Large_Preset_But_Keeps_The_Choice_And_Opening_Clears_Pointers) {
    Controls().m_touch_control_preset_in_use = Touch_Control_Layout_Config_Id::NONE;
    Touch_Layout_Editor_Screen page(&services);
    Show(page);
    EXPECT_EQ(pointer_clears, 1);
    Click(page, *page.reset_button);
    const Touch_Control_Layout_Config& layout = Controls().m_custom_touch_control_layout;
    EXPECT_EQ(layout.preset_name, L10n::id_menu_controls_touch_preset_large_screen);
    EXPECT_FLOAT_EQ(layout.stick_move.mode_pos.x, 0.3f);
    EXPECT_EQ(layout.button_action_rage.x_coord_mode, Touch_Control_Layout_Config().button_action_rage.x_coord_mode);
    EXPECT_EQ(int32_t(Controls().m_touch_control_preset_in_use), -1);
    Click(page, *page.back_button);
    EXPECT_EQ(page.request.pop_count, 1);
    page.Deactivate();
    EXPECT_EQ(saves, 0);  // the touch-controls page below writes the save
}

}  // namespace
