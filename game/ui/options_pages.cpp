/*
 * Builds the settings hub and its language, sound and controls pages on top of Menu_Page. Each
 * page's Build lays out a background, a header and lines whose ids count up from
 * menu_general_line_1. Each page's Update runs the base Update first and then acts on the
 * activated flags. Hub lines are given as Page_Link pairs to Open_Pressed_Links, which also pops
 * the page on back. The language and sound pages edit the live save through Menu_Option_List
 * callbacks (range, current, apply) and pass each change to the running game through the services
 * at once.
 */
#include "game/ui/options_pages.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/string_fixed.h"
#include "engine/reflection/tweaks_engine.h"
#include "engine/text/l10n.h"
#include "engine/text/text_font.h"
#include "game/schema/enums_l10n.h"
#include "game/sim/save_data.h"
#include "game/ui/accessibility_pages.h"
#include "game/ui/binding_pages.h"
#include "game/ui/display_options_page.h"
#include "game/ui/main_menu_page.h"
#include "game/ui/menu_drawables.h"
#include "game/ui/menu_option_list.h"
#include "game/ui/menu_services.h"
#include "game/ui/touch_control_pages.h"

namespace {

const char* Text(int32_t id) { return L10n_Get_String(id); }

enum { SUBMIX_MUSIC = 1, SUBMIX_EFFECTS = 2 };

}  // namespace

void Settings_Sub_Page::Update(float dt) {
    Menu_Page::Update(dt);
    // With no links, only the back button acts here: it pops this page.
    Open_Pressed_Links(*this, nullptr, 0);
}

void Settings_Sub_Page::Deactivate() { Write_Save(); }

void Settings_Sub_Page::Write_Save() const {
    const Menu_Services* services = Get_Services();
    if (services && services->save) services->save();
}

void Open_Pressed_Links(Menu_Page& page, const Page_Link* links, int32_t count) {
    for (int32_t i = 0; i < count; ++i) {
        // The stored pointer is always dereferenced; an empty shared_ptr behind it means the line
        // was not built, such as display in the in-game options, and is skipped.
        const std::shared_ptr<Menu_Button>& button = *links[i].button;
        if (button && button->activated)
            page.Request_Push(links[i].create(), SCREEN_TRANSITION_FADE_OUT_AND_IN, SCREEN_VISUAL_STRIPS);
    }
    // Back is checked after every link, and a later request replaces an earlier one, so a back
    // press in the same frame as a link wins.
    if (page.back_button && page.back_button->activated)
        page.Request_Pop(1, SCREEN_TRANSITION_FADE_OUT_AND_IN, SCREEN_VISUAL_STRIPS);
}

std::shared_ptr<Menu_Button> Add_Numbered_Line(Menu_Page& page, int32_t& line, int32_t text) {
    // Pre-increment: a counter at 0 gives menu_general_line_1 and leaves line at 1; style 1 is the
    // style every button on these pages uses.
    return page.Add_Button(String_Fixed<64>("menu_general_line_%d", int(++line)).C_Str(), Text(text), 1);
}

// Options ---------------------------------------------------------------

void Options_Screen::Build() {
    Menu_Page::Build();
    Add_Background(nullptr);
    Add_Text_Element("menu_general_header", Text(L10n::id_menu_options_title), 0);
    int32_t line = 0;
    const bool full = in_game == OPTIONS_FROM_MENUS;
    if (full) display_button = Add_Numbered_Line(*this, line, L10n::id_menu_options_display);
    controls_button = Add_Numbered_Line(*this, line, L10n::id_menu_options_controls);
    sound_button = Add_Numbered_Line(*this, line, L10n::id_menu_options_sound);
    accessibility_button = Add_Numbered_Line(*this, line, L10n::id_menu_options_accessibility);
    if (full) language_button = Add_Numbered_Line(*this, line, L10n::id_menu_options_language);
    back_button = Add_Button("menu_general_back", Text(L10n::id_menu_back), 1);
}

void Options_Screen::Update(float dt) {
    Menu_Page::Update(dt);
    // In the in-game form display_button and language_button were never set, so the empty check
    // skips their links; as a plain Menu_Page this hub writes no save when it leaves the top.
    const Page_Link links[] = {{&display_button, &Create_Display_Options_Screen},
                               {&controls_button, &Create_Controls_Screen},
                               {&sound_button, &Create_Audio_Options_Screen},
                               {&accessibility_button, &Create_Accessibility_Screen},
                               {&language_button, &Create_Language_Screen}};
    Open_Pressed_Links(*this, links, 5);
}

// Language --------------------------------------------------------------

void Get_Language_Choices(int32_t out[LANGUAGE_LIST_LENGTH]) {
    out[0] = -1;
    const std::unique_ptr<int32_t[]> languages = L10n_Get_Language_List();
    // At most LANGUAGE_LIST_LENGTH - 1 languages fit after entry 0; any further ones in the
    // library's list are dropped.
    for (int32_t i = 0; i < L10N_LANGUAGE_LIST_COUNT && i + 1 < LANGUAGE_LIST_LENGTH; ++i) out[i + 1] = languages[i];
}

void Language_Screen::Build() {
    Menu_Page::Build();
    Add_Background(nullptr);
    const Menu_Services* services = Get_Services();
    // save is set only when services is, which is why apply below uses services unchecked once its
    // save test has passed.
    Save_Data* save = services ? services->save_data : nullptr;

    auto range = []() { return Option_Range{0, LANGUAGE_LIST_LENGTH - 1}; };
    auto current = [save]() {
        if (!save) return 0;
        int32_t choices[LANGUAGE_LIST_LENGTH];
        Get_Language_Choices(choices);
        for (int32_t i = 0; i < LANGUAGE_LIST_LENGTH; ++i)
            if (choices[i] == save->m_global_settings.m_language_setting) return i;
        return 0;  // a language the menu does not offer shows as the platform's, unchanged
    };
    // apply captures current, so the stored setting is rewritten and the language reapplied only
    // when the chosen index differs from the stored one.
    auto apply = [this, save, services, current](Menu_Text& value_text, int32_t index) {
        if (!save) return;
        int32_t& setting = save->m_global_settings.m_language_setting;
        if (index != current()) {
            int32_t choices[LANGUAGE_LIST_LENGTH];
            Get_Language_Choices(choices);
            // For example, choosing index 0 stores -1, and the game follows the platform's
            // language again.
            setting = choices[index];
            if (services->apply_language) services->apply_language();
            // The header and back text were made in the previous language; they are replaced so
            // the page reads in the new one at once.
            Rebuild_Header_And_Back();
        }
        // This lookup comes after apply_language, so the name string comes from the language now
        // in use.
        value_text.text = Text(setting == -1 ? L10n::id_menu_language_default : L10n::id_language_name);
        // Both texts in the fonts of the language now in use (a new script may need other glyphs).
        if (services->fonts && language_list) {
            language_list->label_text->font = services->fonts->active[font_slot_menu];
            value_text.font = services->fonts->active[font_slot_menu_small];
        }
    };
    language_list = std::make_shared<Menu_Option_List>(this, "menu_general_line_1", L10n::id_menu_language_language,
                                                       range, current, apply);
    root.Add_Child(language_list);
    Rebuild_Header_And_Back();
}

void Language_Screen::Rebuild_Header_And_Back() {
    // The old back button leaves the root group and the old header plays its out animation before
    // new ones take the same layout ids.
    if (back_button) Remove_Element(back_button.get());
    back_button = Add_Button("menu_general_back", Text(L10n::id_menu_back), 1);
    if (header) Remove_Drawable(header.get());
    header = Add_Text_Element("menu_general_header", Text(L10n::id_menu_language_title), 0);
}

void Language_Screen::Update(float dt) {
    // Menu_Page::Update is called directly, which skips Settings_Sub_Page's plain pop on back,
    // because back here needs a deeper change.
    Menu_Page::Update(dt);
    if (!back_button || !back_button->activated) return;
    // The pages below were built in the old language: both come anew.
    Screen_Request next = Screen_Request::Make_Pop(3, SCREEN_TRANSITION_FADE_OUT_AND_IN);
    next.Add_Screen(Create_Main_Menu_Screen());
    next.Add_Screen(Create_Options_Screen(OPTIONS_FROM_MENUS));
    next.visual = SCREEN_VISUAL_STRIPS;
    Set_Request(next);
}


// Sound -----------------------------------------------------------------

float Usable_Volume(float volume, float default_volume) {
    // A NaN passes neither comparison below, so it is replaced first; for example 1.7 gives 1 and
    // -0.2 gives 0.
    if (std::isnan(volume)) volume = default_volume;
    return volume < 0.0f ? 0.0f : (volume > 1.0f ? 1.0f : volume);
}

int32_t Volume_Option_Index(float volume, float default_volume) {
    // Adding 0.05 before the truncating cast rounds to the nearest tenth: 0.36 gives 4.1 and index
    // 4, and 1.0 gives 10.5 and index 10, so the index stays in 0..10.
    return int32_t((Usable_Volume(volume, default_volume) + 0.05f) * 10.0f);
}

void Audio_Options_Screen::Build() {
    Menu_Page::Build();
    Add_Background(nullptr);
    Add_Text_Element("menu_general_header", Text(L10n::id_menu_sound_title), 0);
    const Menu_Services* services = Get_Services();
    Save_Data* save = services ? services->save_data : nullptr;
    const Global_Settings defaults;
    // The first row is the effects volume on SUBMIX_EFFECTS and the second the music on
    // SUBMIX_MUSIC; each setting points into the live save, or is null without one.
    const struct {
        const char* id;
        int32_t label;
        float* setting;
        float default_volume;
        int32_t submix;
    } options[2] = {
        {"menu_general_line_1", L10n::id_menu_sound_sfx_volume, save ? &save->m_global_settings.m_sfx_volume : nullptr,
         defaults.m_sfx_volume, SUBMIX_EFFECTS},
        {"menu_general_line_2", L10n::id_menu_sound_music_volume,
         save ? &save->m_global_settings.m_music_volume : nullptr, defaults.m_music_volume, SUBMIX_MUSIC},
    };
    for (int32_t k = 0; k < 2; ++k) {
        float* setting = options[k].setting;
        const float default_volume = options[k].default_volume;
        const int32_t submix = options[k].submix;
        // The lambdas keep raw pointers into the save record and into this page's array, so both
        // must outlive the option lists this page holds.
        bool* reported = &bad_volume_reported[k];
        auto range = []() { return Option_Range{0, 10}; };
        auto current = [setting, default_volume, reported]() {
            if (!setting) return Volume_Option_Index(default_volume, default_volume);
            const float v = *setting;
            // The report comes once per option for the life of this page object, since the flag is
            // never cleared; the index still uses the clamped value or the default.
            if (!(v >= 0.0f && v <= 1.0f) && !*reported) {
                *reported = true;
                Log_Message("Audio_Options_Screen: stored volume %f is not a level from 0 to 1; %s.", double(v),
                            std::isnan(v) ? "the default is used" : "held to that range");
            }
            return Volume_Option_Index(v, default_volume);
        };
        auto apply = [setting, submix, services](Menu_Text& value_text, int32_t index) {
            // Index 7 gives 0.7; the clamp keeps an index outside 0..10 within the mixer's range.
            float x = float(index) / 10.0f;
            x = x < 0.0f ? 0.0f : (x > 1.0f ? 1.0f : x);
            // Without a save nothing is stored and the value text is left as it was.
            if (!setting) return;
            if (*setting != x) {  // a stored NaN differs too, and is replaced here
                *setting = x;
                Log_Message("Volume changed to %f", double(x));
                if (services->set_submix_volume) services->set_submix_volume(submix, x);
            }
            // The stored value serves as its own default because it has just been set to a number;
            // for example 0.7 shows "7 / 10".
            value_text.text = String_Fixed<64>("%d / 10", int(Volume_Option_Index(*setting, *setting))).C_Str();
        };
        auto list = std::make_shared<Menu_Option_List>(this, options[k].id, options[k].label, range, current, apply);
        root.Add_Child(list);
        (k == 0 ? sfx_list : music_list) = list;
    }
    back_button = Add_Button("menu_general_back", Text(L10n::id_menu_back), 1);
}

// Controls --------------------------------------------------------------

void Controls_Screen::Build() {
    Menu_Page::Build();
    Add_Background(nullptr);
    Add_Text_Element("menu_general_header", Text(L10n::id_menu_options_controls_title), 0);
    int32_t line = 0;
    // With touch controls off, the controller line becomes menu_general_line_1 and the keyboard
    // line menu_general_line_2.
    if (debug__touch_controls_enabled) touch_button = Add_Numbered_Line(*this, line, L10n::id_menu_options_controls_touch);
    controller_button = Add_Numbered_Line(*this, line, L10n::id_menu_options_controls_controller);
    keyboard_button = Add_Numbered_Line(*this, line, L10n::id_menu_options_controls_keyboard);
    back_button = Add_Button("menu_general_back", Text(L10n::id_menu_back), 1);
}

void Controls_Screen::Update(float dt) {
    Menu_Page::Update(dt);
    // An unset touch_button is skipped and back is handled by Open_Pressed_Links; this page writes
    // no save on leaving.
    const Page_Link links[] = {{&touch_button, &Create_Touch_Controls_Screen},
                               {&controller_button, &Create_Controller_Bindings_Screen},
                               {&keyboard_button, &Create_Keyboard_Bindings_Screen}};
    Open_Pressed_Links(*this, links, 3);
}

// The pages are made without services, so each Build finds them from its context.
std::shared_ptr<Screen> Create_Options_Screen(int32_t in_game) { return std::make_shared<Options_Screen>(in_game); }
std::shared_ptr<Screen> Create_Language_Screen() { return std::make_shared<Language_Screen>(); }
std::shared_ptr<Screen> Create_Audio_Options_Screen() { return std::make_shared<Audio_Options_Screen>(); }
std::shared_ptr<Screen> Create_Controls_Screen() { return std::make_shared<Controls_Screen>(); }
