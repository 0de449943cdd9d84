/*
 * Helpers shared by the control pages. Get_Touch_Control_Layout picks the layout in force from the
 * settings and the tweak table. Touch_Control_Position turns a control's anchor mode into view
 * coordinates. Draw_Touch_Controls uses it, together with Normalize_Colour_Max, to append one ring
 * per control to a vector list. Gamepad_Button_Pressed compares each pad's current and previous
 * state to find a newly pressed button.
 */
#include "game/ui/touch_controls.h"

#include "engine/core/log.h"
#include "engine/graphics/graphics.h"
#include "engine/graphics/vector_list.h"
#include "game/schema/config_types_hud.h"
#include "game/schema/enums_config_ids_hud.h"
#include "game/schema/tweak_db.h"
#include "game/sim/global_settings.h"
#include "game/tweaks/tweaks_hud.h"

#include <algorithm>
#include <atomic>

namespace {

// Atomic, so the bad-preset message is logged once even if more than one thread asks for the
// layout.
std::atomic<bool> reported_bad_preset{false};

}  // namespace

const Touch_Control_Layout_Config& Get_Touch_Control_Layout(const Tweak_DB& tweak_db, const Control_Settings& settings) {
    const Touch_Control_Layout_Config_Id preset = settings.m_touch_control_preset_in_use;
    // The custom layout is returned by reference from the settings, so the editor's changes show
    // at once.
    if (preset == Touch_Control_Layout_Config_Id::NONE) return settings.m_custom_touch_control_layout;
    if (preset == Touch_Control_Layout_Config_Id::preset_small_screen ||
        preset == Touch_Control_Layout_Config_Id::preset_large_screen)
        return *tweak_db.Get_Touch_Control_Layout_Config(preset);
    // exchange returns the old flag, so only the first call that sees a bad preset logs.
    if (!reported_bad_preset.exchange(true, std::memory_order_relaxed))
        Log_Message("Get_Touch_Control_Layout: touch preset %d is not a preset; the large-screen preset is used",
                    int(preset));
    return *tweak_db.Get_Touch_Control_Layout_Config(Touch_Control_Layout_Config_Id::preset_large_screen);
}

glm::vec4 Normalize_Colour_Max(const glm::vec4& colour) {
    // Alpha is left out of the maximum, and the result's alpha is always 1: (0.5, 0.25, 0, 0.3)
    // becomes (1, 0.5, 0, 1).
    const float m = std::max(colour.r, std::max(colour.g, colour.b));
    // A colour with no lit channel has no hue to keep: white.
    if (!(m > 0.0f)) return glm::vec4(1.0f);
    return glm::vec4(colour.r / m, colour.g / m, colour.b / m, 1.0f);
}

bool Touch_Control_Position(const Touch_Control_Config& control, float aspect, glm::vec2* position) {
    switch (control.x_coord_mode) {
    // A left anchor counts x from the left edge: at aspect 1.5, x 0.3 lands at -1.2, and a right
    // anchor with x -0.3 lands at 1.2.
    case Touch_Control_X_Coord_Mode::xmode_offset_left:
        *position = glm::vec2(control.mode_pos.x - aspect, control.mode_pos.y);
        return true;
    case Touch_Control_X_Coord_Mode::xmode_offset_right:
        *position = glm::vec2(control.mode_pos.x + aspect, control.mode_pos.y);
        return true;
    case Touch_Control_X_Coord_Mode::xmode_raw: *position = control.mode_pos; return true;
    default: *position = glm::vec2(0.0f); return false;
    }
}

void Draw_Touch_Controls(const Graphics& graphics, const Tweak_DB& tweak_db, const Touch_Control_Layout_Config& layout,
                         const Rect2D& destination, Vector_List& list) {
    const glm::vec2 screen = graphics.Get_Resolution();
    const float aspect = screen.y > 0.0f ? screen.x / screen.y : 1.0f;
    const Rect2D view{{-aspect, -1.0f}, {aspect, 1.0f}};
    const glm::vec2 view_size = view.max - view.min;
    const glm::vec2 destination_size = destination.max - destination.min;
    // The drawing order of the pages, with each control's circle colour.
    const struct {
        const Touch_Control_Config* control;
        HUD_Control_Circle_Config_Id colour;
    } drawn[] = {
        {&layout.stick_move, HUD_Control_Circle_Config_Id::stick_move},
        {&layout.button_action_quick, HUD_Control_Circle_Config_Id::button_action_quick},
        {&layout.button_action_boost, HUD_Control_Circle_Config_Id::button_action_boost},
        {&layout.button_action_minion, HUD_Control_Circle_Config_Id::button_action_minion},
        {&layout.button_action_weapon, HUD_Control_Circle_Config_Id::button_action_weapon},
        {&layout.button_action_rage, HUD_Control_Circle_Config_Id::button_action_rage},
    };
    for (const auto& entry : drawn) {
        glm::vec2 at;
        Touch_Control_Position(*entry.control, aspect, &at);
        // A linear map from the view into the destination: aspect 1.5, anchor x 0 and a
        // destination from -0.5 to 0.5 give x 0.
        const float x = (at.x - view.min.x) / view_size.x * destination_size.x + destination.min.x;
        const float y = (at.y - view.min.y) / view_size.y * destination_size.y + destination.min.y;
        // The view is 2 units tall, so the radius is scaled by half the destination's height:
        // radius 0.2 in a destination 0.5 tall gives 0.05.
        const float r = entry.control->touch_radius * 0.5f * destination_size.y;
        const glm::vec4 colour = Normalize_Colour_Max(tweak_db.Get_HUD_Control_Circle_Config(entry.colour)->color);
        // Value-initialised, so fields not set below stay zero.
        Vector_Primitive primitive{};
        primitive.kind = VECTOR_RING;
        primitive.x0 = x - r;
        primitive.y0 = y - r;
        primitive.x1 = x + r;
        primitive.y1 = y + r;
        primitive.colour_a = colour;
        primitive.colour_b = colour;
        primitive.radius = r;
        primitive.line_width = menu__screen_controls__circle_thickness;
        list.Add_Locked(primitive);
    }
}

int32_t Gamepad_Button_Pressed(const Gamepad_State& pads) {
    static const Gamepad_Button ORDER[] = {GAMEPAD_A, GAMEPAD_B, GAMEPAD_X, GAMEPAD_Y, GAMEPAD_LEFT_BUMPER,
                                           GAMEPAD_RIGHT_BUMPER};
    // Pads are scanned in order, and within each pad the buttons in ORDER, so the first new press
    // found wins. The result is a position in ORDER, not a button id.
    for (int32_t pad = 0; pad < GAMEPAD_COUNT; ++pad) {
        const Gamepad_Pad& now = pads.Current(pad);
        const Gamepad_Pad& before = pads.Previous(pad);
        for (int32_t i = 0; i < 6; ++i)
            if (now.buttons[ORDER[i]] && !before.buttons[ORDER[i]]) return i;
    }
    return GAMEPAD_BUTTON_PRESSED_NONE;
}
