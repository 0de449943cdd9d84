#pragma once
// The player's settings as the save game keeps them; the game instance copies
// them whole into every simulation step's input.
#include "engine/core/input.h"
#include "game/schema/config_ids.h"
#include "game/schema/config_types_menus.h"

#include <cstdint>

namespace Controller_Button {
enum Id : int32_t { btn_a = 0, btn_b = 1, btn_x = 2, btn_y = 3, btn_lb = 4, btn_rb = 5 };
enum : int32_t { COUNT = 6 };
}  // namespace Controller_Button

// Keyboard bindings, as program key codes.
struct Key_Settings {
    int32_t key_left = KEY_LEFT;
    int32_t key_right = KEY_RIGHT;
    int32_t key_up = KEY_UP;
    int32_t key_down = KEY_DOWN;
    int32_t key_action_quick = KEY_A + 25;   // Z
    int32_t key_action_boost = KEY_A + 23;   // X
    int32_t key_action_weapon = KEY_A + 2;   // C
    int32_t key_action_minion = KEY_A + 21;  // V
    int32_t key_action_rage = KEY_A;         // A
};

struct Controller_Settings {
    Controller_Button::Id button_quick = Controller_Button::btn_a;
    Controller_Button::Id button_boost = Controller_Button::btn_b;
    Controller_Button::Id button_weapon = Controller_Button::btn_x;
    Controller_Button::Id button_minion = Controller_Button::btn_y;
    Controller_Button::Id button_rage = Controller_Button::btn_rb;
};

// The touch layout a player has not chosen yet; the first start with the
// configuration loaded turns it into the large-screen preset.
constexpr Touch_Control_Layout_Config_Id TOUCH_PRESET_NOT_CHOSEN = Touch_Control_Layout_Config_Id(2);

struct Control_Settings {
    bool m_tap_for_quick_attack = true;  // false: hold
    bool m_tap_for_spawn_minion = true;
    // A preset, or NONE for the player's own layout below.
    Touch_Control_Layout_Config_Id m_touch_control_preset_in_use = TOUCH_PRESET_NOT_CHOSEN;
    Touch_Control_Layout_Config m_custom_touch_control_layout;
    bool m_show_touch_controls_on_hud = true;
    Key_Settings m_key_settings;
    Controller_Settings m_controller_settings;
};

struct Global_Settings {
    float m_music_volume = 0.7f;
    float m_sfx_volume = 0.8f;
    int32_t m_language_setting = -1;  // -1: the platform's language
    Control_Settings m_control_settings;
    float m_game_speed = 1.0f;  // accessibility multipliers, 1 = unchanged
    float m_damage_received = 1.0f;
    float m_loot_received = 1.0f;
    float m_camera_zoom = 1.0f;
    float m_speech_balloon_zoom = 1.0f;
    float m_screenshake_strength = 1.0f;
    int32_t m_direction_arrow_mode = 0;  // 0 the default aim arrow, else the large one
};
