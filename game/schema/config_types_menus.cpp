/*
 * Describes the menu, speech-balloon and touch-control records to the config system as tables of
 * Config_Row entries. Each entry gives a field name, its offsetof position, a type-name string, a
 * default reader or an adaptor, and an optional range and flags. Each Register_Config_Type
 * specialization hands its table to Register_Config_Row_Type, and only Menu_General_Config also
 * gets a destroy hook. Nested records are linked only by their type-name strings, so those strings
 * must match the names used at registration. Default_Window_Resolutions builds the starting list
 * of window sizes.
 */
#include "game/schema/config_types_menus.h"

#include "game/schema/config_types_field_rows.h"

#include <cstring>

namespace {

// Only the live window sizes move; slots past the count stay as they were.
void Destroy_Menu_General_Config(void* instance) {
    // Installed as the type's destroy hook in Register_Config_Type<Menu_General_Config>. No other
    // field of the record is an array that would need its count reset.
    static_cast<Menu_General_Config*>(instance)->supported_window_resolutions.Clear();
}

// Rows for the nested background-effect record. It is registered on its own under the qualified
// name that the bg_fx_params_menu and bg_fx_params_ingame rows below give as their type.
const Config_Row MENU_GENERAL_CONFIG_MENU_BACKGROUND_EFFECT_PARAMS_ROWS[] = {
    {"colorize_color", offsetof(Menu_General_Config::Menu_Background_Effect_Params, colorize_color), "glm::vec3",
     Row_Default<glm::vec3>},
    {"extra_brightness", offsetof(Menu_General_Config::Menu_Background_Effect_Params, extra_brightness), "float",
     Row_Default<float>},
};

// The trailing row slots are positional: nullptr and {} fill the unused adaptor and range slots so
// that FIELD_FLAG_COLOR lands in the flags slot. The last row has no default reader and instead
// uses an adaptor whose capacity of 64 matches the member's Fixed_Array, since the adaptor works
// on the memory at that offset.
const Config_Row MENU_GENERAL_CONFIG_ROWS[] = {
    {"default_font_color",
     offsetof(Menu_General_Config, default_font_color),
     "glm::vec4",
     Row_Default<glm::vec4>,
     nullptr,
     {},
     FIELD_FLAG_COLOR},
    {"secondary_font_color",
     offsetof(Menu_General_Config, secondary_font_color),
     "glm::vec4",
     Row_Default<glm::vec4>,
     nullptr,
     {},
     FIELD_FLAG_COLOR},
    {"tertiary_font_color",
     offsetof(Menu_General_Config, tertiary_font_color),
     "glm::vec4",
     Row_Default<glm::vec4>,
     nullptr,
     {},
     FIELD_FLAG_COLOR},
    {"default_bg_slab_color",
     offsetof(Menu_General_Config, default_bg_slab_color),
     "glm::vec4",
     Row_Default<glm::vec4>,
     nullptr,
     {},
     FIELD_FLAG_COLOR},
    {"selector_color",
     offsetof(Menu_General_Config, selector_color),
     "glm::vec4",
     Row_Default<glm::vec4>,
     nullptr,
     {},
     FIELD_FLAG_COLOR},
    {"selector_anim_speed", offsetof(Menu_General_Config, selector_anim_speed), "float", Row_Default<float>},
    {"selector_opacity_range", offsetof(Menu_General_Config, selector_opacity_range), "glm::vec2",
     Row_Default<glm::vec2>},
    {"selector_scale_range", offsetof(Menu_General_Config, selector_scale_range), "glm::vec2", Row_Default<glm::vec2>},
    {"bg_fx_params_menu", offsetof(Menu_General_Config, bg_fx_params_menu),
     "Menu_General_Config::Menu_Background_Effect_Params",
     Row_Record_Default<Menu_General_Config::Menu_Background_Effect_Params>},
    {"bg_fx_params_ingame", offsetof(Menu_General_Config, bg_fx_params_ingame),
     "Menu_General_Config::Menu_Background_Effect_Params",
     Row_Record_Default<Menu_General_Config::Menu_Background_Effect_Params>},
    {"supported_window_resolutions", offsetof(Menu_General_Config, supported_window_resolutions), "glm::ivec2", nullptr,
     Row_Adaptor<Fixed_Array_Adaptor<glm::ivec2, 64>>},
};

// Font and sprite ids are read through Row_Default<int32_t>, so each of those enum fields is
// handled as a 32-bit integer at its offset. The ranges keep max_text_width in 0.1 to 1.0 (default
// 0.3), each text_pos_offset component within plus or minus 0.01, and each margin_size component
// in 0 to 0.1.
const Config_Row SPEECH_BALLOON_STYLE_CONFIG_ROWS[] = {
    {"font", offsetof(Speech_Balloon_Style_Config, font), "Font_Assets::Font_Id", Row_Default<int32_t>},
    {"sprite_id_9slice", offsetof(Speech_Balloon_Style_Config, sprite_id_9slice), "Sprite_Assets::Sprite_Id",
     Row_Default<int32_t>},
    {"sprite_id_pointer", offsetof(Speech_Balloon_Style_Config, sprite_id_pointer), "Sprite_Assets::Sprite_Id",
     Row_Default<int32_t>},
    {"max_text_width", offsetof(Speech_Balloon_Style_Config, max_text_width), "float", Row_Default<float>, nullptr,
     Row_Range_Float(0.1f, 1.0f)},
    {"text_pos_offset", offsetof(Speech_Balloon_Style_Config, text_pos_offset), "glm::vec2", Row_Default<glm::vec2>,
     nullptr, Row_Range_Vec2(-0.01f, -0.01f, 0.01f, 0.01f)},
    {"margin_size", offsetof(Speech_Balloon_Style_Config, margin_size), "glm::vec2", Row_Default<glm::vec2>, nullptr,
     Row_Range_Vec2(0.0f, 0.0f, 0.1f, 0.1f)},
    {"pointer_align_left", offsetof(Speech_Balloon_Style_Config, pointer_align_left), "bool", Row_Default<bool>},
};

// x_coord_mode is an enum read as int32_t. The two radii and the position have no range attached.
const Config_Row TOUCH_CONTROL_CONFIG_ROWS[] = {
    {"x_coord_mode", offsetof(Touch_Control_Config, x_coord_mode), "Touch_Control_Config::X_Coord_Mode",
     Row_Default<int32_t>},
    {"mode_pos", offsetof(Touch_Control_Config, mode_pos), "glm::vec2", Row_Default<glm::vec2>},
    {"analog_radius", offsetof(Touch_Control_Config, analog_radius), "float", Row_Default<float>},
    {"touch_radius", offsetof(Touch_Control_Config, touch_radius), "float", Row_Default<float>},
};

// Seven nested controls, each described by the rows that Touch_Control_Config registers under that
// exact type string. preset_name is an L10n id read as int32_t.
const Config_Row TOUCH_CONTROL_LAYOUT_CONFIG_ROWS[] = {
    {"preset_name", offsetof(Touch_Control_Layout_Config, preset_name), "L10n::Id", Row_Default<int32_t>},
    {"stick_move", offsetof(Touch_Control_Layout_Config, stick_move), "Touch_Control_Config",
     Row_Record_Default<Touch_Control_Config>},
    {"button_action_quick", offsetof(Touch_Control_Layout_Config, button_action_quick), "Touch_Control_Config",
     Row_Record_Default<Touch_Control_Config>},
    {"button_action_weapon", offsetof(Touch_Control_Layout_Config, button_action_weapon), "Touch_Control_Config",
     Row_Record_Default<Touch_Control_Config>},
    {"button_action_minion", offsetof(Touch_Control_Layout_Config, button_action_minion), "Touch_Control_Config",
     Row_Record_Default<Touch_Control_Config>},
    {"button_action_boost", offsetof(Touch_Control_Layout_Config, button_action_boost), "Touch_Control_Config",
     Row_Record_Default<Touch_Control_Config>},
    {"button_action_rage", offsetof(Touch_Control_Layout_Config, button_action_rage), "Touch_Control_Config",
     Row_Record_Default<Touch_Control_Config>},
    {"button_pause_game", offsetof(Touch_Control_Layout_Config, button_pause_game), "Touch_Control_Config",
     Row_Record_Default<Touch_Control_Config>},
};

}  // namespace

// Copies a fixed table of 13 sizes, ordered by width and then height, into a 64-slot array,
// leaving 51 slots unused. A fresh array is returned on each call, so every Menu_General_Config
// gets its own copy.
Fixed_Array<glm::ivec2, 64> Default_Window_Resolutions() {
    static const glm::ivec2 SIZES[] = {{800, 600},   {1024, 576},  {1024, 768},  {1152, 864},  {1280, 720},
                                       {1280, 960},  {1280, 1024}, {1600, 900},  {1600, 1200}, {1920, 1080},
                                       {2048, 1536}, {2560, 1440}, {3840, 2160}};
    Fixed_Array<glm::ivec2, 64> sizes{};
    for (const glm::ivec2& size : SIZES) sizes.Push(size);
    return sizes;
}

template <>
void Register_Config_Type<Menu_General_Config::Menu_Background_Effect_Params>(Type_Registry& registry) {
    Register_Config_Row_Type<Menu_General_Config::Menu_Background_Effect_Params>(
        registry, "Menu_General_Config::Menu_Background_Effect_Params",
        MENU_GENERAL_CONFIG_MENU_BACKGROUND_EFFECT_PARAMS_ROWS);
}

template <>
void Register_Config_Type<Menu_General_Config>(Type_Registry& registry) {
    // Register_Config_Row_Type can return null. In that case the type is left without a destroy
    // hook and the function returns.
    Type_Descriptor* type =
        Register_Config_Row_Type<Menu_General_Config>(registry, "Menu_General_Config", MENU_GENERAL_CONFIG_ROWS);
    if (!type) return;
    type->destroy = Destroy_Menu_General_Config;
}

template <>
void Register_Config_Type<Speech_Balloon_Style_Config>(Type_Registry& registry) {
    Register_Config_Row_Type<Speech_Balloon_Style_Config>(registry, "Speech_Balloon_Style_Config",
                                                          SPEECH_BALLOON_STYLE_CONFIG_ROWS);
}

template <>
void Register_Config_Type<Touch_Control_Config>(Type_Registry& registry) {
    // Touch_Control_Config needs no destroy hook because none of its rows uses an adaptor.
    Register_Config_Row_Type<Touch_Control_Config>(registry, "Touch_Control_Config", TOUCH_CONTROL_CONFIG_ROWS);
}

template <>
void Register_Config_Type<Touch_Control_Layout_Config>(Type_Registry& registry) {
    Register_Config_Row_Type<Touch_Control_Layout_Config>(registry, "Touch_Control_Layout_Config",
                                                          TOUCH_CONTROL_LAYOUT_CONFIG_ROWS);
}
