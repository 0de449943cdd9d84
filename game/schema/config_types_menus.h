/*
 * Declares the records that the row tables describe field by field. Default member initializers
 * give each field its starting value. The Register_Config_Type specializations declared at the end
 * enter each record in a Type_Registry.
 */
#pragma once
// The look of the menus, the speech balloons and the on-screen touch controls.
#include "engine/core/fixed_array.h"
#include "game/assets/sprite_tables.h"
#include "game/schema/enums_gameplay.h"
#include "game/schema/enums_l10n.h"
#include "game/schema/value_enums.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cstdint>

struct Type_Registry;

// The primary template is only declared. Each record here gets an explicit specialization declared
// at the end of the header.
template <typename T>
void Register_Config_Type(Type_Registry& registry);

// The window sizes offered when the configuration names none, from (800, 600) to
// (3840, 2160).
Fixed_Array<glm::ivec2, 64> Default_Window_Resolutions();

struct Menu_General_Config {
    struct Menu_Background_Effect_Params {
        // Components above 1 (2.97 and 3.135) show that this color is not kept to the unit range.
        glm::vec3 colorize_color = {0.33f, 2.9699998f, 3.135f};
        float extra_brightness = 0.03f;
    };

    glm::vec4 default_font_color = {1.0f, 1.0f, 1.0f, 1.0f};
    glm::vec4 secondary_font_color = {1.0f, 1.0f, 1.0f, 1.0f};
    glm::vec4 tertiary_font_color = {1.0f, 1.0f, 1.0f, 1.0f};
    glm::vec4 default_bg_slab_color = {1.0f, 1.0f, 1.0f, 1.0f};
    glm::vec4 selector_color = {1.0f, 1.0f, 1.0f, 1.0f};
    float selector_anim_speed = 1.0f;
    glm::vec2 selector_opacity_range = {0.8f, 1.0f};
    glm::vec2 selector_scale_range = {0.95f, 1.0f};
    Menu_Background_Effect_Params bg_fx_params_menu;
    Menu_Background_Effect_Params bg_fx_params_ingame;
    // Each instance calls Default_Window_Resolutions, so it starts with the 13 standard sizes in a
    // 64-slot array.
    Fixed_Array<glm::ivec2, 64> supported_window_resolutions = Default_Window_Resolutions();
};

struct Speech_Balloon_Style_Config {
    Font_Assets::Font_Id font = Font_Assets::font_speech_1;
    Sprite_Assets::Sprite_Id sprite_id_9slice = Sprite_Assets::id_sb_default_9slice;
    Sprite_Assets::Sprite_Id sprite_id_pointer = Sprite_Assets::id_sb_default_pointer;
    // Kept in 0.1 to 1.0 by the range in the row table.
    float max_text_width = 0.3f;
    glm::vec2 text_pos_offset = {0.0f, 0.0f};
    glm::vec2 margin_size = {0.0f, 0.0f};
    bool pointer_align_left = true;
};

struct Touch_Control_Config {
    Touch_Control_X_Coord_Mode x_coord_mode = Touch_Control_X_Coord_Mode::xmode_COUNT;
    glm::vec2 mode_pos = {0.0f, 0.0f};
    float analog_radius = -1.0f;
    float touch_radius = -1.0f;
};

// Holds seven Touch_Control_Config values, one for each on-screen control, plus a localized preset
// name.
struct Touch_Control_Layout_Config {
    L10n::Id preset_name = L10n::id_placeholder;
    Touch_Control_Config stick_move;
    Touch_Control_Config button_action_quick;
    Touch_Control_Config button_action_weapon;
    Touch_Control_Config button_action_minion;
    Touch_Control_Config button_action_boost;
    Touch_Control_Config button_action_rage;
    Touch_Control_Config button_pause_game;
};

template <>
void Register_Config_Type<Menu_General_Config::Menu_Background_Effect_Params>(Type_Registry& registry);
template <>
void Register_Config_Type<Menu_General_Config>(Type_Registry& registry);
template <>
void Register_Config_Type<Speech_Balloon_Style_Config>(Type_Registry& registry);
template <>
void Register_Config_Type<Touch_Control_Config>(Type_Registry& registry);
template <>
void Register_Config_Type<Touch_Control_Layout_Config>(Type_Registry& registry);
