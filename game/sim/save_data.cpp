/*
 * Describes the save record to the reflection system. Row tables map each saved field's file key
 * to its byte offset, registered type name, default and edit range. Register_Save_Data_Types
 * registers the types so that each one follows the types its rows name. Save slots and the whole
 * record get copy and destroy hooks that go through Assign_Save_Slot, Assign_Save_Data and
 * Game_Results_Persistent_Status. Get_Save_Type_Registry builds one registry, once, holding the
 * engine, configuration and save types, and finds Save_Data in it by name hash.
 */
#include "game/sim/save_data.h"

#include "engine/core/log.h"
#include "engine/reflection/engine_data_types.h"
#include "engine/reflection/enum_registration.h"
#include "game/schema/config_registration.h"
#include "game/schema/config_types_field_rows.h"

#include <cstddef>

namespace {

// The file names of the controller buttons, six entries; their count is taken from the array size
// at registration.
const Enum_Value_Def CONTROLLER_BUTTON_VALUES[] = {
    {"btn_a", Controller_Button::btn_a}, {"btn_b", Controller_Button::btn_b},   {"btn_x", Controller_Button::btn_x},
    {"btn_y", Controller_Button::btn_y}, {"btn_lb", Controller_Button::btn_lb}, {"btn_rb", Controller_Button::btn_rb},
};

// The program's key table has 512 codes.
constexpr Config_Row_Range KEY_RANGE = Row_Range_Int(0, 511);
// Covers every button index from 0 to COUNT - 1, so a saved value outside the enumeration falls
// outside the edit range.
constexpr Config_Row_Range BUTTON_RANGE = Row_Range_Int(0, Controller_Button::COUNT - 1);

// Each row gives the file key, the field offset, the type name, the default hook, an adaptor (none
// here) and the edit range; all nine keys share the 0 .. 511 range.
const Config_Row KEY_SETTINGS_ROWS[] = {
    {"key_left", offsetof(Key_Settings, key_left), "int", Row_Default<int32_t>, nullptr, KEY_RANGE},
    {"key_right", offsetof(Key_Settings, key_right), "int", Row_Default<int32_t>, nullptr, KEY_RANGE},
    {"key_up", offsetof(Key_Settings, key_up), "int", Row_Default<int32_t>, nullptr, KEY_RANGE},
    {"key_down", offsetof(Key_Settings, key_down), "int", Row_Default<int32_t>, nullptr, KEY_RANGE},
    {"key_action_quick", offsetof(Key_Settings, key_action_quick), "int", Row_Default<int32_t>, nullptr, KEY_RANGE},
    {"key_action_boost", offsetof(Key_Settings, key_action_boost), "int", Row_Default<int32_t>, nullptr, KEY_RANGE},
    {"key_action_weapon", offsetof(Key_Settings, key_action_weapon), "int", Row_Default<int32_t>, nullptr, KEY_RANGE},
    {"key_action_minion", offsetof(Key_Settings, key_action_minion), "int", Row_Default<int32_t>, nullptr, KEY_RANGE},
    {"key_action_rage", offsetof(Key_Settings, key_action_rage), "int", Row_Default<int32_t>, nullptr, KEY_RANGE},
};

// The type name matches the enumeration registered from CONTROLLER_BUTTON_VALUES, so these fields
// resolve to that table's value names.
const Config_Row CONTROLLER_SETTINGS_ROWS[] = {
    {"button_quick", offsetof(Controller_Settings, button_quick), "Controller_Button::Id", Row_Default<int32_t>,
     nullptr, BUTTON_RANGE},
    {"button_boost", offsetof(Controller_Settings, button_boost), "Controller_Button::Id", Row_Default<int32_t>,
     nullptr, BUTTON_RANGE},
    {"button_weapon", offsetof(Controller_Settings, button_weapon), "Controller_Button::Id", Row_Default<int32_t>,
     nullptr, BUTTON_RANGE},
    {"button_minion", offsetof(Controller_Settings, button_minion), "Controller_Button::Id", Row_Default<int32_t>,
     nullptr, BUTTON_RANGE},
    {"button_rage", offsetof(Controller_Settings, button_rage), "Controller_Button::Id", Row_Default<int32_t>, nullptr,
     BUTTON_RANGE},
};

// Rows with only a key, an offset and a type name have no default or range; the nested settings
// name struct types that are registered before this one.
const Config_Row CONTROL_SETTINGS_ROWS[] = {
    {"m_tap_for_quick_attack", offsetof(Control_Settings, m_tap_for_quick_attack), "bool", Row_Default<bool>},
    {"m_tap_for_spawn_minion", offsetof(Control_Settings, m_tap_for_spawn_minion), "bool", Row_Default<bool>},
    {"m_touch_control_preset_in_use", offsetof(Control_Settings, m_touch_control_preset_in_use),
     "Touch_Control_Layout_Config_Id", Row_Default<int32_t>, nullptr, Row_Range_Int(-1, 2)},
    {"m_custom_touch_control_layout", offsetof(Control_Settings, m_custom_touch_control_layout),
     "Touch_Control_Layout_Config"},
    {"m_show_touch_controls_on_hud", offsetof(Control_Settings, m_show_touch_controls_on_hud), "bool",
     Row_Default<bool>},
    {"m_key_settings", offsetof(Control_Settings, m_key_settings), "Key_Settings"},
    {"m_controller_settings", offsetof(Control_Settings, m_controller_settings), "Controller_Settings"},
};

// The accessibility ranges are those of the option tables the settings pages offer.
const Config_Row GLOBAL_SETTINGS_ROWS[] = {
    {"m_music_volume", offsetof(Global_Settings, m_music_volume), "float", Row_Default<float>, nullptr,
     Row_Range_Float(0.0f, 1.0f)},
    {"m_sfx_volume", offsetof(Global_Settings, m_sfx_volume), "float", Row_Default<float>, nullptr,
     Row_Range_Float(0.0f, 1.0f)},
    {"m_language_setting", offsetof(Global_Settings, m_language_setting), "int", Row_Default<int32_t>, nullptr,
     Row_Range_Int(-1, 9)},
    {"m_control_settings", offsetof(Global_Settings, m_control_settings), "Control_Settings"},
    {"m_game_speed", offsetof(Global_Settings, m_game_speed), "float", Row_Default<float>, nullptr,
     Row_Range_Float(0.7f, 1.3f)},
    {"m_damage_received", offsetof(Global_Settings, m_damage_received), "float", Row_Default<float>, nullptr,
     Row_Range_Float(0.1f, 2.0f)},
    {"m_loot_received", offsetof(Global_Settings, m_loot_received), "float", Row_Default<float>, nullptr,
     Row_Range_Float(0.5f, 2.0f)},
    {"m_camera_zoom", offsetof(Global_Settings, m_camera_zoom), "float", Row_Default<float>, nullptr,
     Row_Range_Float(0.7f, 1.0f)},
    {"m_speech_balloon_zoom", offsetof(Global_Settings, m_speech_balloon_zoom), "float", Row_Default<float>, nullptr,
     Row_Range_Float(1.0f, 1.4f)},
    {"m_screenshake_strength", offsetof(Global_Settings, m_screenshake_strength), "float", Row_Default<float>,
     nullptr, Row_Range_Float(0.0f, 1.0f)},
    {"m_direction_arrow_mode", offsetof(Global_Settings, m_direction_arrow_mode), "int", Row_Default<int32_t>,
     nullptr, Row_Range_Int(0, 1)},
};

// Neither field has a default or a range; the level and the status are composite types registered
// by Register_Persistent_Status_Types.
const Config_Row PLAYER_SAVE_SLOT_ROWS[] = {
    {"m_level", offsetof(Player_Save_Slot, m_level), "Level_Id"},
    {"m_game_status", offsetof(Player_Save_Slot, m_game_status), "Game_Results_Persistent_Status"},
};

// The slots have no default hook and go through a fixed-size array adaptor over all
// SAVE_SLOT_COUNT entries, so the file holds them as one list of Player_Save_Slot.
const Config_Row SAVE_DATA_ROWS[] = {
    {"m_global_settings", offsetof(Save_Data, m_global_settings), "Global_Settings"},
    {"m_player_save_slot", offsetof(Save_Data, m_player_save_slot), "Player_Save_Slot", nullptr,
     Row_Adaptor<Plain_Array_Adaptor<Player_Save_Slot, SAVE_SLOT_COUNT>>},
    {"m_version", offsetof(Save_Data, m_version), "uint"},
};

// Reflection calls the hook with untyped pointers; the casts restore the types, and
// Assign_Save_Slot copies the status through its own Assign instead of as a plain struct.
void Copy_Slot(const void* source, void* destination) {
    Assign_Save_Slot(*static_cast<Player_Save_Slot*>(destination), *static_cast<const Player_Save_Slot*>(source));
}

// Only the slot's status lists are cleared; the slot's storage itself is not released here.
void Destroy_Slot(void* record) {
    Game_Results_Persistent_Status::Clear_Lists(static_cast<Player_Save_Slot*>(record)->m_game_status);
}

// The same as Copy_Slot for the whole record, through Assign_Save_Data.
void Copy_Save_Data(const void* source, void* destination) {
    Assign_Save_Data(*static_cast<Save_Data*>(destination), *static_cast<const Save_Data*>(source));
}

// Clears each slot's status lists in turn; the settings and the version are left untouched.
void Destroy_Save_Data(void* record) {
    for (Player_Save_Slot& slot : static_cast<Save_Data*>(record)->m_player_save_slot) Destroy_Slot(&slot);
}

Save_Type_Registry Build_Save_Type_Registry() {
    Save_Type_Registry result;
    // Lives as long as the program: saves may be written until the very end.
    result.registry = new Type_Registry();
    Register_Engine_Data_Types(*result.registry);
    Register_All_Config_Types(*result.registry);
    // Runs after the engine and configuration registrations because the save rows name types those
    // registrations provide, such as Touch_Control_Layout_Config.
    Register_Save_Data_Types(*result.registry);
    // Found by the Djb2 hash of its name; when it is not found, save_data stays null and the next
    // line logs it.
    result.save_data = result.registry->Find_Type(Djb2_Hash("Save_Data"));
    if (!result.save_data) Log_Message("Save_Type_Registry: 'Save_Data' is not registered; saves are off.");
    return result;
}

}  // namespace

void Assign_Save_Slot(Player_Save_Slot& slot, const Player_Save_Slot& source) {
    // An early return on self-assignment keeps the status from being assigned from itself.
    if (&slot == &source) return;
    slot.m_level = source.m_level;
    // The status goes through its own Assign, which copies the live list elements and counts.
    Game_Results_Persistent_Status::Assign(slot.m_game_status, source.m_game_status);
}

void Assign_Save_Data(Save_Data& data, const Save_Data& source) {
    // The same self-assignment guard as for a slot; the settings are a plain member copy.
    if (&data == &source) return;
    data.m_global_settings = source.m_global_settings;
    // Each of the three slots goes through Assign_Save_Slot, never a raw copy.
    for (int i = 0; i < SAVE_SLOT_COUNT; ++i) Assign_Save_Slot(data.m_player_save_slot[i], source.m_player_save_slot[i]);
    data.m_version = source.m_version;
}

void Register_Save_Data_Types(Type_Registry& registry) {
    // Registered first because the slot rows name Level_Id and Game_Results_Persistent_Status.
    Register_Persistent_Status_Types(registry);
    Type_Descriptor* slot = Register_Config_Row_Type<Player_Save_Slot>(registry, "Player_Save_Slot",
                                                                       PLAYER_SAVE_SLOT_ROWS);
    // Registration can return null; the hooks are installed only on a descriptor that was created.
    if (slot) {
        slot->copy = Copy_Slot;
        slot->destroy = Destroy_Slot;
    }
    Register_Enum_Table(registry, "Controller_Button::Id", CONTROLLER_BUTTON_VALUES,
                        int(sizeof(CONTROLLER_BUTTON_VALUES) / sizeof(CONTROLLER_BUTTON_VALUES[0])));
    Register_Config_Row_Type<Controller_Settings>(registry, "Controller_Settings", CONTROLLER_SETTINGS_ROWS);
    Register_Config_Row_Type<Key_Settings>(registry, "Key_Settings", KEY_SETTINGS_ROWS);
    Register_Config_Row_Type<Control_Settings>(registry, "Control_Settings", CONTROL_SETTINGS_ROWS);
    Register_Config_Row_Type<Global_Settings>(registry, "Global_Settings", GLOBAL_SETTINGS_ROWS);
    // Registered last, since its rows name Global_Settings and Player_Save_Slot, both registered
    // above.
    Type_Descriptor* save = Register_Config_Row_Type<Save_Data>(registry, "Save_Data", SAVE_DATA_ROWS);
    if (save) {
        save->copy = Copy_Save_Data;
        save->destroy = Destroy_Save_Data;
    }
}

const Save_Type_Registry& Get_Save_Type_Registry() {
    // A function-local static is initialised once, safely even when first reached from several
    // threads, and lives until program exit, so every caller shares the same registry.
    static const Save_Type_Registry registry = Build_Save_Type_Registry();
    return registry;
}
