/*
 * Builds the main menu and turns its button presses into screen requests. Play pushes the save
 * slot page in play mode, options and credits push their pages, and quit calls the quit service.
 * Activate starts the menu music through the services when the page becomes active.
 */
#include "game/ui/main_menu_page.h"

#include "engine/core/app_info.h"
#include "engine/core/string_fixed.h"
#include "engine/text/l10n.h"
#include "game/schema/enums_assets.h"
#include "game/schema/enums_l10n.h"
#include "game/ui/credits_page.h"
#include "game/ui/menu_drawables.h"
#include "game/ui/menu_services.h"
#include "game/ui/save_slot_pages.h"
#include "game/ui/options_pages.h"

namespace {
// The language number for which the logo's Simplified Chinese texture is chosen.
enum { LANGUAGE_SIMPLIFIED_CHINESE = 3 };
}

void Main_Menu_Screen::Build() {
    Menu_Page::Build();
    Add_Background(nullptr);
    const bool chinese = L10n_Get_Current_Language() == LANGUAGE_SIMPLIFIED_CHINESE;
    Add_Asset_Sprite("menu_main_logo",
                     chinese ? Assets::gfx_ui_menu_main_logo_combined_china_tex : Assets::gfx_ui_menu_main_logo_combined_tex,
                     MENU_FIT_BY_WIDTH);
    play_button = Add_Button("menu_general_line_2", L10n_Get_String(L10n::id_menu_main_play), 1);
    options_button = Add_Button("menu_general_line_3", L10n_Get_String(L10n::id_menu_main_options), 1);
    credits_button = Add_Button("menu_general_line_4", L10n_Get_String(L10n::id_menu_main_credits), 1);
    quit_button = Add_Button("menu_general_line_5", L10n_Get_String(L10n::id_menu_quit), 1);

    // In developer mode the build tag in parentheses and "(DEVMODE)" are appended to the version
    // line.
    String_Fixed<512> version("Version %s", Get_Version_String());
    const Menu_Services* services = Get_Services();
    if (services && services->developer_mode) {
        version.Append_Format(" (%s)", Get_Build_Tag());
        version.Append_Format(" (DEVMODE)");
    }
    version_text = Add_Text_Element("menu_version_str", version.C_Str(), 7);
}

void Main_Menu_Screen::Activate() {
    const Menu_Services* services = Get_Services();
    if (services && services->play_menu_music) services->play_menu_music();
}

void Main_Menu_Screen::Update(float dt) {
    Menu_Page::Update(dt);
    // Each button is checked on its own, so two buttons activated in the same update both make a
    // request.
    if (play_button && play_button->activated)
        Request_Push(Create_Save_Slot_Screen(SAVE_SLOT_MODE_PLAY), SCREEN_TRANSITION_FADE_OUT_AND_IN, SCREEN_VISUAL_STRIPS);
    if (options_button && options_button->activated)
        Request_Push(Create_Options_Screen(0), SCREEN_TRANSITION_FADE_OUT_AND_IN, SCREEN_VISUAL_STRIPS);
    if (credits_button && credits_button->activated)
        Request_Push(Create_Credits_Screen(), SCREEN_TRANSITION_FADE_OUT_AND_IN, SCREEN_VISUAL_STRIPS);
    if (quit_button && quit_button->activated) {
        // Quit makes no page request; with no request_quit service the button does nothing.
        const Menu_Services* services = Get_Services();
        if (services && services->request_quit) services->request_quit();
    }
}

std::shared_ptr<Screen> Create_Main_Menu_Screen() { return std::make_shared<Main_Menu_Screen>(); }
