/*
 * Helpers for on-screen touch controls and controller input used by the settings pages.
 * Get_Touch_Control_Layout picks the player's layout or a preset record. Draw_Touch_Controls
 * places each of six controls with Touch_Control_Position, maps it from view units into the
 * destination rectangle and adds a ring coloured by Normalize_Colour_Max of its HUD circle colour.
 * Gamepad_Button_Pressed reports the first button that went down across all pads.
 */
#include "game/ui/touch_control_drawing_stand_in.h"

#include <atomic>

#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/graphics/graphics.h"
#include "engine/graphics/vector_list.h"
#include "game/schema/config_types_hud.h"
#include "game/schema/config_types_menus.h"
#include "game/schema/tweak_db.h"
#include "game/sim/global_settings.h"
#include "game/tweaks/tweaks_hud.h"

namespace {

// Process-wide one-shot flag: exchange lets only the first bad preset log, even when callers race.
std::atomic<bool> bad_preset_reported{false};

}  // namespace

const Touch_Control_Layout_Config& Get_Touch_Control_Layout(const Tweak_DB& db, const Control_Settings& controls) {
    const int32_t preset = int32_t(controls.m_touch_control_preset_in_use);
    if (preset == -1) return controls.m_custom_touch_control_layout;
    // Presets 0 and 1 map straight onto the config id of the same value.
    if (preset == 0 || preset == 1) return *db.Get_Touch_Control_Layout_Config(Touch_Control_Layout_Config_Id(preset));
    if (!bad_preset_reported.exchange(true))
        Log_Message("Get_Touch_Control_Layout: touch preset %d does not exist, the large-screen preset is used.",
                    int(preset));
    return *db.Get_Touch_Control_Layout_Config(Touch_Control_Layout_Config_Id::preset_large_screen);
}

glm::vec4 Normalize_Colour_Max(const glm::vec4& colour) {
    // Only r, g and b take part and the result's alpha is 1; e.g. (0.2, 0.4, 0.1) becomes (0.5, 1,
    // 0.25, 1).
    float m = colour.x > colour.y ? colour.x : colour.y;
    if (colour.z > m) m = colour.z;
    // A NaN maximum also fails the test and gives white.
    if (!(m > 0.0f)) return glm::vec4(1.0f);  // black has no hue to brighten
    return glm::vec4(colour.x / m, colour.y / m, colour.z / m, 1.0f);
}

bool Touch_Control_Position(const Touch_Control_Config& control, float aspect, glm::vec2* position) {
    glm::vec2 at(0.0f);
    bool known = true;
    switch (control.x_coord_mode) {
        // Left mode measures x from the left edge at -aspect and right mode from the right edge at
        // +aspect; e.g. aspect 1.6 and x 0.3 in left mode gives -1.3.
        case Touch_Control_X_Coord_Mode::xmode_offset_left: at = {control.mode_pos.x - aspect, control.mode_pos.y}; break;
        case Touch_Control_X_Coord_Mode::xmode_offset_right: at = {control.mode_pos.x + aspect, control.mode_pos.y}; break;
        case Touch_Control_X_Coord_Mode::xmode_raw: at = control.mode_pos; break;
        default: known = false;
    }
    // The position is written even for an unknown mode, as (0, 0); a null pointer only skips the
    // write.
    if (position) *position = at;
    return known;
}

void Draw_Touch_Controls(const Graphics& graphics, const Tweak_DB& db, const Touch_Control_Layout_Config& layout,
                         const Rect2D& destination, Vector_List& list) {
    const glm::vec2 screen_size = graphics.Get_Resolution();
    // A zero-height resolution falls back to aspect 1 instead of dividing by zero.
    const float aspect = screen_size.y > 0.0f ? screen_size.x / screen_size.y : 1.0f;
    // Each control is paired with the HUD circle config whose colour it takes; the circle ids do
    // not follow the control order.
    const struct {
        const Touch_Control_Config* control;
        int32_t circle;
    } drawn[6] = {{&layout.stick_move, 0},           {&layout.button_action_quick, 1},
                  {&layout.button_action_boost, 4},  {&layout.button_action_minion, 3},
                  {&layout.button_action_weapon, 2}, {&layout.button_action_rage, 5}};
    const glm::vec2 size = destination.max - destination.min;
    for (const auto& entry : drawn) {
        glm::vec2 anchor;
        // The unknown-mode result is ignored, so such a control is drawn at the view centre.
        Touch_Control_Position(*entry.control, aspect, &anchor);
        // View x from -aspect to aspect and y from -1 to 1 map linearly onto the rectangle; e.g.
        // anchor (0, 0) lands at its centre, and in a rectangle 100 tall a touch radius of 0.2
        // becomes 10.
        const float x = (anchor.x + aspect) / (2.0f * aspect) * size.x + destination.min.x;
        const float y = (anchor.y + 1.0f) / 2.0f * size.y + destination.min.y;
        const float r = entry.control->touch_radius * 0.5f * size.y;
        const HUD_Control_Circle_Config* circle = db.Get_HUD_Control_Circle_Config(HUD_Control_Circle_Config_Id(entry.circle));
        const glm::vec4 colour = Normalize_Colour_Max(circle->color);
        list.Add_Locked({VECTOR_RING, x - r, y - r, x + r, y + r, colour, colour, r,
                         menu__screen_controls__circle_thickness, 0, {}});
    }
}

int32_t Gamepad_Button_Pressed(const Gamepad_State& pads) {
    // Pads are scanned in order and buttons within each pad, so among simultaneous presses the
    // lowest pad, then the lowest button, wins; a held button never counts because it was already
    // down at the previous poll.
    for (int32_t pad = 0; pad < GAMEPAD_COUNT; ++pad)
        for (int32_t button = GAMEPAD_A; button <= GAMEPAD_RIGHT_BUMPER; ++button)
            if (pads.Current(pad).buttons[button] && !pads.Previous(pad).buttons[button]) return button;
    return GAMEPAD_BUTTON_PRESSED_NONE;
}
