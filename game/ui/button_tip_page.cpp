/*
 * Builds a tip's text by taking the localised tip for the chosen device and replacing each <tag>
 * in it with the player's current binding. Format_Control_Tags splits the text at angle brackets
 * and passes each tag to Format_Control_Tag, which writes key names, pad button tags or the rage
 * icon into a fixed-size buffer. Button_Tip_Screen picks the device from input idle times at
 * build, reads bindings from the save or from defaults, and accepts OK only after a second on
 * screen.
 */
#include "game/ui/button_tip_page.h"

#include <cstring>
#include <string>

#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/text/l10n.h"
#include "engine/text/text_layout.h"
#include "game/schema/enums_assets.h"
#include "game/schema/enums_l10n.h"
#include "game/sim/global_settings.h"
#include "game/sim/save_data.h"
#include "game/tweaks/tweaks_hud.h"
#include "game/ui/menu_drawables.h"
#include "game/ui/menu_services.h"

namespace {

// Indexed [tip][variant], with the inner order following Button_Tip_Variant: controller 0,
// keyboard 1, touch 2.
const int32_t TIP_TEXTS[BUTTON_TIP_COUNT][3] = {
    {L10n::id_menu_tip_basic_controls_controller, L10n::id_menu_tip_basic_controls_keyboard,
     L10n::id_menu_tip_basic_controls_touch},
    {L10n::id_menu_tip_dash_controller, L10n::id_menu_tip_dash_keyboard, L10n::id_menu_tip_dash_touch},
    {L10n::id_menu_tip_weapon_controller, L10n::id_menu_tip_weapon_keyboard, L10n::id_menu_tip_weapon_touch},
    {L10n::id_menu_tip_respawn_minion_controller, L10n::id_menu_tip_respawn_minion_keyboard,
     L10n::id_menu_tip_respawn_minion_touch},
    {L10n::id_menu_tip_rage_controller, L10n::id_menu_tip_rage_keyboard, L10n::id_menu_tip_rage_touch},
};


// The keyboard variant writes the key name in quotes inside parentheses; controller and touch both
// get the pad button tag in parentheses.
void Append_Pair(int32_t key, int32_t button, int32_t variant, Control_Tag_Text& out) {
    if (variant == TIP_KEYBOARD) {
        out.Append_Format("('");
        Append_Key_Name(key, out);
        out.Append_Format("')");
    } else {
        out.Append_Format("(");
        Text_Tag_Controller_Button(button, out);
        out.Append_Format(")");
    }
}

}  // namespace

void Append_Key_Name(int32_t code, Control_Tag_Text& out) {
    // Saved codes are checked here; anything outside 0 to KEY_CODE_COUNT-1 prints "?" instead of
    // being looked up.
    if (code < 0 || code >= KEY_CODE_COUNT) {
        out.Append_Format("?");
        return;
    }
    Text_Tag_Key_Name(code, &Get_Key_Name, out);
}

void Format_Control_Tag(const char* tag, int32_t variant, const Global_Settings& settings, Control_Tag_Text& out) {
    const Key_Settings& keys = settings.m_control_settings.m_key_settings;
    const Controller_Settings& pad = settings.m_control_settings.m_controller_settings;
    if (strcmp(tag, "basic_controls_keyboard") == 0) {
        out.Append_Format("(");
        // When the four movement keys hold codes 0, 1, 2 and 3 in this order, one localised phrase
        // replaces the four names.
        if (keys.key_left == 0 && keys.key_right == 1 && keys.key_up == 2 && keys.key_down == 3) {
            out.Append_Format("%s", L10n_Get_String(L10n::id_menu_tip_keyboard_arrow_keys));
        } else {
            // Otherwise the four names are joined with slashes in left, right, up, down order.
            const int32_t four[4] = {keys.key_left, keys.key_right, keys.key_up, keys.key_down};
            for (int32_t i = 0; i < 4; ++i) {
                if (i > 0) out.Append_Format("/");
                Append_Key_Name(four[i], out);
            }
        }
        // This tag writes keyboard keys whatever the variant.
        out.Append_Format(") + ('");
        Append_Key_Name(keys.key_action_quick, out);
        out.Append_Format("')");
    } else if (strcmp(tag, "control_quick") == 0) {
        Append_Pair(keys.key_action_quick, int32_t(pad.button_quick), variant, out);
    } else if (strcmp(tag, "control_boost") == 0) {
        Append_Pair(keys.key_action_boost, int32_t(pad.button_boost), variant, out);
    } else if (strcmp(tag, "control_weapon") == 0) {
        Append_Pair(keys.key_action_weapon, int32_t(pad.button_weapon), variant, out);
    } else if (strcmp(tag, "control_minion") == 0) {
        Append_Pair(keys.key_action_minion, int32_t(pad.button_minion), variant, out);
    } else if (strcmp(tag, "control_rage") == 0) {
        Append_Pair(keys.key_action_rage, int32_t(pad.button_rage), variant, out);
    } else if (strcmp(tag, "icon_rage") == 0) {
        Text_Tag_Rage_Icon(out);
    } else {
        // An unrecognised tag leaves a visible marker in the text instead of vanishing.
        out.Append_Format("<UNKNOWN-CONTROL-TAG-ERROR>");
    }
}

std::string Format_Control_Tags(const char* text, int32_t variant, const Global_Settings& settings) {
    std::string result;
    // A null text gives an empty string.
    if (!text) return result;
    const char* p = text;
    while (*p) {
        // A "<" with no later ">" ends the scan, and the rest, "<" included, is copied unchanged.
        const char* open = strchr(p, '<');
        const char* close = open ? strchr(open + 1, '>') : nullptr;
        if (!open || !close) {
            result.append(p);
            break;
        }
        result.append(p, size_t(open - p));
        // The tag is the text strictly between the brackets. For example, "Press <control_boost>!"
        // gives the tag control_boost and becomes "Press " plus its text plus "!".
        const std::string tag(open + 1, size_t(close - open - 1));
        Control_Tag_Text written;
        Format_Control_Tag(tag.c_str(), variant, settings, written);
        result.append(written.C_Str());
        p = close + 1;
    }
    return result;
}

void Button_Tip_Screen::Build() {
    Menu_Page::Build();
    const Menu_Services* services = Get_Services();
    // The wording of the device last used: the keyboard on a tie (neither touched yet).
    Menu_Input_Idle_Times idle;
    if (services && services->input_idle_times) idle = services->input_idle_times();
    // A smaller idle time means more recent use; equal times choose the keyboard.
    variant = idle.keys <= idle.gamepad ? TIP_KEYBOARD : TIP_CONTROLLER;
    // The tweak overrides the device choice.
    if (menu__screen_button_tutorial__force_touch_tips) variant = TIP_TOUCH;
    Play_Sound(Assets::audio_menu_select_sfx);
    Add_Background("menu_background_tip");
    Add_Text_Element("menu_tip_title", L10n_Get_String(L10n::id_menu_tip_title), 0);

    std::string text;
    // An out-of-range index logs, asks for the page to be popped, and still builds with empty
    // content.
    if (tip_index < 0 || tip_index >= BUTTON_TIP_COUNT) {
        Log_Message("Button_Tip_Screen: tip %d does not exist, the page closes.", int(tip_index));
        Request_Pop(1, SCREEN_TRANSITION_FADE_OUT_ONLY, SCREEN_VISUAL_STRIPS);
    } else {
        // Without a save, a default-constructed Global_Settings supplies the default bindings.
        Global_Settings defaults;
        const Global_Settings& settings =
            services && services->save_data ? services->save_data->m_global_settings : defaults;
        // TIP_TEXTS is indexed by variant, so variant must stay within 0 to 2.
        text = Format_Control_Tags(L10n_Get_String(TIP_TEXTS[tip_index][variant]), variant, settings);
    }
    content = Add_Text_Element("menu_tip_content", text.c_str(), 9);
    back_button = Add_Button("menu_tip_ok", L10n_Get_String(L10n::id_menu_ok), 1);
}

void Button_Tip_Screen::Update(float dt) {
    Menu_Page::Update(dt);
    shown_time += dt;
    // OK is ignored until a second has accumulated; a press during the first second does nothing.
    if (shown_time >= 1.0f && back_button && back_button->activated)
        Request_Pop(1, SCREEN_TRANSITION_FADE_OUT_ONLY, SCREEN_VISUAL_STRIPS);
}

std::shared_ptr<Screen> Create_Button_Tip_Screen(int32_t tip_index) {
    return std::make_shared<Button_Tip_Screen>(tip_index);
}
