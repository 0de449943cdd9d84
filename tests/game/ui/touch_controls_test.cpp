// The touch layout in force, the layout drawn as rings (where and in which
// colour, and the pixels the vector renderer makes of them), colour
// normalisation and the first controller button that went down.
#include <gtest/gtest.h>

#include <GL/glew.h>

#include <cstring>
#include <memory>
#include <string>

#include "engine/core/files.h"
#include "engine/graphics/graphics.h"
#include "engine/graphics/shader_program.h"
#include "engine/graphics/vector_list.h"
#include "engine/graphics/vector_renderer.h"
#include "engine/resources/resource_types.h"
#include "game/schema/config_id_tables.h"
#include "game/schema/config_registration.h"
#include "game/schema/config_types_hud.h"
#include "game/schema/tweak_db.h"
#include "game/sim/global_settings.h"
#include "game/tweaks/tweaks_hud.h"
#include "game/ui/touch_controls.h"
#include "support/fresh_process.h"
#include "support/gl/gl_window_test.h"
#include "support/log_capture.h"

namespace {

// Preset 0 has its stick at the left edge, preset 1 on the right edge; the
// circle colours are distinct and not at full brightness.
const char* const DATABASE = R"({
 "Touch_Control_Layout_Config": {
  "preset_small_screen": {"stick_move": {"x_coord_mode": "xmode_offset_left", "mode_pos": {"x": 0.3, "y": 0.5}, "touch_radius": 0.2}},
  "preset_large_screen": {"stick_move": {"x_coord_mode": "xmode_offset_right", "mode_pos": {"x": 0.0, "y": 0.0}, "touch_radius": 0.4}}
 },
 "HUD_Control_Circle_Config": {
  "stick_move": {"color": {"x": 0.2, "y": 0.4, "z": 0.1, "w": 0.5}},
  "button_action_quick": {"color": {"x": 0.5, "y": 0.0, "z": 0.0, "w": 1.0}},
  "button_action_weapon": {"color": {"x": 0.0, "y": 0.5, "z": 0.0, "w": 1.0}},
  "button_action_minion": {"color": {"x": 0.0, "y": 0.0, "z": 0.5, "w": 1.0}},
  "button_action_boost": {"color": {"x": 0.5, "y": 0.5, "z": 0.0, "w": 1.0}},
  "button_action_rage": {"color": {"x": 0.0, "y": 0.5, "z": 0.5, "w": 1.0}}
 }
})";

// A Graphics that always reports the size it was built with and does nothing on frame calls. This
// fixes the aspect used by Draw_Touch_Controls.
class Fixed_Graphics final : public Graphics {
public:
    explicit Fixed_Graphics(glm::vec2 size_) : size(size_) {}
    void Begin_Frame() override {}
    void Swap() override {}
    void Set_Clear(bool, const glm::vec4&) override {}
    glm::vec2 Get_Resolution() const override { return size; }
    glm::vec2 size;
};

// The engine types, the config types and the id tables are registered before Load. This lets the
// JSON's type names and preset keys resolve. The loader and the loaded database are both kept in
// this struct.
struct Database {
    Database() : loader(Create_Tweak_DB_Loader()) {
        Register_Engine_Data_Types(loader->Get_Type_Registry());
        Register_All_Config_Types(loader->Get_Type_Registry());
        Register_Config_Id_Tables(*loader);
        db = loader->Load(DATABASE, std::strlen(DATABASE), "touch.tweak.json");
    }
    std::unique_ptr<Tweak_DB_Loader> loader;
    std::unique_ptr<Tweak_DB> db;
};

// Builds a control from its mode, position and radius, with everything else at its defaults.
Touch_Control_Config Control(Touch_Control_X_Coord_Mode mode, float x, float y, float radius) {
    Touch_Control_Config c;
    c.x_coord_mode = mode;
    c.mode_pos = {x, y};
    c.touch_radius = radius;
    return c;
}

TEST(Touch_Controls, TheLayoutInForceFollowsThePresetAndABadPresetFallsBackToTheLargeOne) {
    // A bad preset is reported once a process: the first one logs, later ones
    // (another value, or the same again) do not. Seen from a new process, as any
    // test that ran before in this one may have used up the report.
    Expect_Logged_Once_In_Fresh_Process("is not a preset", [] {
        Database data;
        Control_Settings settings;
        for (const int32_t bad_preset : {2, 7, 2}) {
            settings.m_touch_control_preset_in_use = Touch_Control_Layout_Config_Id(bad_preset);
            Get_Touch_Control_Layout(*data.db, settings);
        }
    });

    Database data;
    Control_Settings settings;
    // The custom stick is raw, which no preset in DATABASE uses, so case -1 can only match the
    // custom layout.
    settings.m_custom_touch_control_layout.stick_move = Control(Touch_Control_X_Coord_Mode::xmode_raw, 0.7f, 0.1f, 0.3f);
    struct Case {
        int32_t preset;
        Touch_Control_X_Coord_Mode stick_mode;
    };
    const Case cases[] = {
        {-1, Touch_Control_X_Coord_Mode::xmode_raw},
        {0, Touch_Control_X_Coord_Mode::xmode_offset_left},
        {1, Touch_Control_X_Coord_Mode::xmode_offset_right},
        {2, Touch_Control_X_Coord_Mode::xmode_offset_right},  // the save's "not chosen"
        {7, Touch_Control_X_Coord_Mode::xmode_offset_right},
    };
    // This process may already have logged the report, so here only an upper bound of one is
    // checked.
    Log_Capture log;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.preset);
        settings.m_touch_control_preset_in_use = Touch_Control_Layout_Config_Id(c.preset);
        const Touch_Control_Layout_Config& layout = Get_Touch_Control_Layout(*data.db, settings);
        EXPECT_EQ(layout.stick_move.x_coord_mode, c.stick_mode);
    }
    EXPECT_LE(log.Count("is not a preset"), 1);
}

// A channel above 1 is scaled down the same way: (2, 1, 0) divided by 2 gives (1, 0.5, 0). Alpha
// becomes 1 even when it was 0.
TEST(Touch_Controls, ColoursAreBroughtToTheirBrightestChannel) {
    struct Case {
        glm::vec4 in, out;
    };
    const Case cases[] = {
        {{0.2f, 0.4f, 0.1f, 0.5f}, {0.5f, 1.0f, 0.25f, 1.0f}},
        {{2.0f, 1.0f, 0.0f, 0.0f}, {1.0f, 0.5f, 0.0f, 1.0f}},
        {{0.0f, 0.0f, 0.0f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f}},    // nothing lit: white, no NaN
        {{-1.0f, -0.5f, 0.0f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f}},
    };
    for (const Case& c : cases) {
        const glm::vec4 got = Normalize_Colour_Max(c.in);
        for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(got[i], c.out[i]) << i;
    }
}

// The destination is 40 by 20 with its centre at (30, 30), and one unit is 10 pixels. Boost, raw
// at (1, 0.5), lands at (40, 35) with radius 0.25 × 10. An unset radius of -1 becomes -10. The
// colours are DATABASE's circle colours scaled to their brightest channel, so the quick button's
// (0.5, 0, 0) becomes (1, 0, 0).
TEST(Touch_Controls, SixRingsInDrawingOrderMappedIntoTheDestination) {
    Database data;
    const Fixed_Graphics graphics({200.0f, 100.0f});  // aspect 2
    Touch_Control_Layout_Config layout;
    layout.stick_move = Control(Touch_Control_X_Coord_Mode::xmode_offset_right, 0.0f, 0.0f, 0.5f);
    layout.button_action_quick = Control(Touch_Control_X_Coord_Mode::xmode_offset_left, 0.0f, -1.0f, 0.5f);
    layout.button_action_boost = Control(Touch_Control_X_Coord_Mode::xmode_raw, 1.0f, 0.5f, 0.25f);
    // The pause button is given a position and radius, yet it is still not drawn, so the count
    // stays six.
    layout.button_pause_game = Control(Touch_Control_X_Coord_Mode::xmode_raw, 0.0f, 0.0f, 1.0f);
    // minion, weapon and rage keep the unset mode: they sit at the centre.
    auto list = std::make_unique<Vector_List>(1.0f);
    const Rect2D destination{{10.0f, 20.0f}, {50.0f, 40.0f}};  // 40 x 20
    Draw_Touch_Controls(graphics, *data.db, layout, destination, *list);
    ASSERT_EQ(list->count, 6u);
    struct Expect {
        float x, y, r;
        glm::vec4 colour;
    };
    const Expect expect[] = {
        {50.0f, 30.0f, 5.0f, {0.5f, 1.0f, 0.25f, 1.0f}},   // stick: the right edge
        {10.0f, 20.0f, 5.0f, {1.0f, 0.0f, 0.0f, 1.0f}},    // quick: top-left corner
        {40.0f, 35.0f, 2.5f, {1.0f, 1.0f, 0.0f, 1.0f}},    // boost
        {30.0f, 30.0f, -10.0f, {0.0f, 0.0f, 1.0f, 1.0f}},   // minion (radius -1: unset)
        {30.0f, 30.0f, -10.0f, {0.0f, 1.0f, 0.0f, 1.0f}},   // weapon
        {30.0f, 30.0f, -10.0f, {0.0f, 1.0f, 1.0f, 1.0f}},   // rage
    };
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        const Vector_Primitive& p = list->primitives[i];
        EXPECT_EQ(p.kind, VECTOR_RING);
        EXPECT_FLOAT_EQ((p.x0 + p.x1) * 0.5f, expect[i].x);
        EXPECT_FLOAT_EQ((p.y0 + p.y1) * 0.5f, expect[i].y);
        EXPECT_FLOAT_EQ(p.radius, expect[i].r);
        // The box spans twice the radius around the centre.
        EXPECT_FLOAT_EQ(p.x1 - p.x0, 2.0f * expect[i].r);
        // The line width is taken from the tweak at draw time.
        EXPECT_FLOAT_EQ(p.line_width, menu__screen_controls__circle_thickness);
        for (int k = 0; k < 4; ++k) {
            // Both colours are equal, so every ring is a single flat colour.
            EXPECT_FLOAT_EQ(p.colour_a[k], expect[i].colour[k]);
            EXPECT_FLOAT_EQ(p.colour_b[k], expect[i].colour[k]);
        }
    }
}

// A button counts only if it is down in pads[current] and was up in the other buffer. Pads are
// scanned from the lowest index. On one pad the scan order makes Y (3) win over the left bumper,
// and start is never returned.
TEST(Touch_Controls, TheFirstButtonThatWentDownWins) {
    struct Press {
        int pad, button;
        bool held_before;
    };
    struct Case {
        const char* what;
        Press presses[3];
        int count;
        int32_t expect;
    };
    const Case cases[] = {
        {"no pad connected", {}, 0, GAMEPAD_BUTTON_PRESSED_NONE},
        {"B on pad 0", {{0, GAMEPAD_B, false}}, 1, 1},
        {"held since the last poll", {{0, GAMEPAD_X, true}}, 1, GAMEPAD_BUTTON_PRESSED_NONE},
        {"lower pad first", {{3, GAMEPAD_A, false}, {1, GAMEPAD_RIGHT_BUMPER, false}}, 2, 5},
        {"button order on one pad", {{2, GAMEPAD_LEFT_BUMPER, false}, {2, GAMEPAD_Y, false}}, 2, 3},
        {"start is not asked for", {{0, GAMEPAD_START, false}}, 1, GAMEPAD_BUTTON_PRESSED_NONE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Gamepad_State pads;
        for (int i = 0; i < c.count; ++i) {
            const Press& p = c.presses[i];
            // Only pads that have a press in the case are marked connected.
            pads.pads[pads.current][p.pad].connected = true;
            pads.pads[pads.current][p.pad].buttons[p.button] = true;
            // The other buffer holds the previous poll; a true here means the button was already
            // down, so it is not a new press.
            pads.pads[1 - pads.current][p.pad].buttons[p.button] = p.held_before;
        }
        EXPECT_EQ(Gamepad_Button_Pressed(pads), c.expect);
    }
}

class Touch_Controls_GL : public GL_Window_Test {};

// The file's bytes are copied into a string and the buffer is freed only after that copy.
std::string Read_Text(const std::string& path) {
    File_Buffer buffer = Read_Whole_File(path.c_str(), false);
    std::string text(reinterpret_cast<const char*>(buffer.begin), buffer.Size());
    Free_File_Buffer(buffer);
    return text;
}

// The rings reach the screen through the debug vector renderer: the stick's
// ring at the destination's right edge in its normalised colour, nothing inside it.
TEST_F(Touch_Controls_GL, TheRingsAreDrawnByTheVectorRenderer) {
    const int W = 128, H = 64;
    Open_Window(W, H);
    if (HasFatalFailure()) return;
    glViewport(0, 0, W, H);
    // The shaders are read from the source tree, so this test needs HM_SOURCE_DIR_PATH to point at
    // it.
    const std::string shaders = std::string(HM_SOURCE_DIR_PATH) + "/data/shaders/";
    const std::string common = Read_Text(shaders + "common.vert");
    Shader_Program program;
    program.Build(common.c_str(), Read_Text(shaders + "flat.vert").c_str(), "",
                  Read_Text(shaders + "flat.frag").c_str());
    ASSERT_TRUE(program.Is_Valid());
    auto handle = std::make_shared<Resource_Entry>();
    // The entry's data points at the stack-owned program and is set back to null at the end of the
    // test.
    handle->data = &program;

    Database data;
    const Fixed_Graphics graphics({float(W), float(H)});
    Touch_Control_Layout_Config layout;
    layout.stick_move = Control(Touch_Control_X_Coord_Mode::xmode_offset_right, -0.5f, 0.0f, 0.5f);
    auto list = std::make_unique<Vector_List>(1.0f);
    const float saved = menu__screen_controls__circle_thickness;
    // The thickness is read when drawing, so it is set just before the draw and restored right
    // after it.
    menu__screen_controls__circle_thickness = 4.0f;  // pixels here
    Draw_Touch_Controls(graphics, *data.db, layout, Rect2D{{0.0f, 0.0f}, {float(W), float(H)}}, *list);
    menu__screen_controls__circle_thickness = saved;
    // Only the first primitive, the stick, is sent to the renderer.
    list->count = 1;  // only the stick; the others sit at the centre with no radius

    // Pixels to clip space, y down.
    glm::mat3 view(1.0f);
    // This gives x' = 2x / W - 1 and y' = 1 - 2y / H; glm's column 2 holds the translation. For
    // example, pixel (128, 0) maps to (1, 1), the top-right corner.
    view[0][0] = 2.0f / W;
    view[1][1] = -2.0f / H;
    view[2][0] = -1.0f;
    view[2][1] = 1.0f;
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    Vector_Renderer renderer(handle, 1024);
    renderer.Render(view, list->primitives, list->count);
    // Stick centre: x = (2 - 0.5 + 2) / 4 * 128 = 112, y = 32, radius 0.5 * 0.5 * 64 = 16.
    unsigned char ring[4], inside[4];
    // glReadPixels counts rows from the bottom, so screen row y is read at H - 1 - y. The ring's
    // top at y 16 is therefore row 47.
    glReadPixels(112, H - 1 - (32 - 16), 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, ring);
    glReadPixels(112, H - 1 - 32, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, inside);
    EXPECT_GT(ring[1], 200);  // (0.5, 1, 0.25): green is the brightest
    // A red channel of 0.5 is about 128 in bytes.
    EXPECT_NEAR(ring[0], 128, 40);
    EXPECT_LT(ring[2], 100);
    EXPECT_EQ(inside[0] + inside[1] + inside[2], 0);
    handle->data = nullptr;
}

}  // namespace
