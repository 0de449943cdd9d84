#pragma once
// The save record: the player's settings and three save slots. The simulation
// reads the settings every step; the save manager (game/meta) owns the live record
// and moves it to and from the save file.
//
// These are reflected save types, registered in their own program-wide registry:
// their field names are the save file's keys. Settings have their starting values
// registered as defaults (left out of the file while they hold them), and their
// allowed ranges registered as edit ranges, which the save manager holds them to
// when it reads a file.
#include "game/schema/config_ids.h"
#include "game/schema/config_types_menus.h"
#include "game/sim/persistent_status.h"

#include <cstdint>

struct Type_Descriptor;
struct Type_Registry;

namespace Controller_Button {
enum Id : int32_t { btn_a = 0, btn_b = 1, btn_x = 2, btn_y = 3, btn_lb = 4, btn_rb = 5 };
enum : int32_t { COUNT = 6 };
}  // namespace Controller_Button

// Key codes of the program's key table: arrows to move; Z, X, C, V and A act.
struct Key_Settings {
    int32_t key_left = 0;
    int32_t key_right = 1;
    int32_t key_up = 2;
    int32_t key_down = 3;
    int32_t key_action_quick = 72;
    int32_t key_action_boost = 70;
    int32_t key_action_weapon = 49;
    int32_t key_action_minion = 68;
    int32_t key_action_rage = 47;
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
    int32_t m_language_setting = -1;  // -1: the language the game platform reports
    Control_Settings m_control_settings;
    // Accessibility multipliers, 1 = unchanged.
    float m_game_speed = 1.0f;
    float m_damage_received = 1.0f;
    float m_loot_received = 1.0f;
    float m_camera_zoom = 1.0f;
    float m_speech_balloon_zoom = 1.0f;
    float m_screenshake_strength = 1.0f;
    int32_t m_direction_arrow_mode = 0;  // 0: the default aim arrow, else the large one
};

struct Player_Save_Slot {
    // A new slot starts in the first level of the meta sequence.
    Level_Id m_level = {Level_Sequence_Config_Id::meta, 0};
    Game_Results_Persistent_Status m_game_status;
};

enum : int32_t { SAVE_SLOT_COUNT = 3 };

struct Save_Data {
    Global_Settings m_global_settings;
    Player_Save_Slot m_player_save_slot[SAVE_SLOT_COUNT];
    uint32_t m_version = 0;  // name hash of the version text of the program that wrote it
};

// Copies the level, the statistics, the live list elements and the live counts.
void Assign_Save_Slot(Player_Save_Slot& slot, const Player_Save_Slot& source);
void Assign_Save_Data(Save_Data& data, const Save_Data& source);

// The save file's registry: the engine data types, every configuration type and
// enumeration, then the save types. Built once, on first use, from any thread.
struct Save_Type_Registry {
    Type_Registry* registry = nullptr;
    const Type_Descriptor* save_data = nullptr;  // null when "Save_Data" did not register
};
const Save_Type_Registry& Get_Save_Type_Registry();

// Registers Level_Id .. Save_Data in field order into a registry that already
// holds the configuration types.
void Register_Save_Data_Types(Type_Registry& registry);
