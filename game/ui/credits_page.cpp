/*
 * Shows the credits as pages switched by an option list. page_index selects what Rebuild_Content
 * adds, and the list's setter callback rebuilds whenever the chosen index changes. The last page
 * lists bundled libraries and pushes the licence page. The first page's two WWW buttons pass fixed
 * addresses to open_address, which Build sets to Shell_Open when it is null. Each rebuild removes
 * the previous page's texts and buttons and moves Back to the end of root's children.
 */
#include "game/ui/credits_page.h"

#include "engine/core/shell_open.h"
#include "engine/core/string_fixed.h"
#include "engine/text/l10n.h"
#include "game/schema/enums_l10n.h"
#include "game/ui/license_page.h"
#include "game/ui/menu_drawables.h"
#include "game/ui/menu_option_list.h"

// Opened by the first page's first and second WWW buttons respectively.
const char* const CREDITS_WEB_ADDRESS = "https://hollowmere.example.org/";
const char* const CREDITS_SOCIAL_ADDRESS = "https://social.example.org/@hollowmere";

namespace {

const char* Text(int32_t id) { return L10n_Get_String(id); }

const char* const MAKER_1 = "Aino Varjola";
const char* const MAKER_2 = "Tuomas Lehtikari";

const char* const THANKS_TEXT =
    "Our families, for their patience through every late night.\n"
    "Kirsi, Olli and Maija, who played the first rough levels and still came back.\n"
    "The game-making meetups of the north, for their honest feedback.\n"
    "Everyone who told a friend about the marsh.\n"
    "And you, for buying the game. Thank you!";

const char* const BETA_TESTERS_TEXT =
    "Henna Aaltomaa\n"
    "Jere Kiviranta\n"
    "Linnea Sorvali\n"
    "Matias Ojaharju\n"
    "Pihla Rantanen\n"
    "Ville Huuskola\n"
    "Saara Metsäpelto\n"
    "Onni Kallioinen";

const char* const TRANSLATORS_TEXT =
    "(JA/ZH/KO) Mei Tanabe, Lin Qiao, Seo-yeon Park\n"
    "(DE) Jonas Brandauer\n"
    "(FR) Camille Ferrand\n"
    "(ES) Lucía Navarro\n"
    "(IT) Marco Bellandi";

// One line for every library the program is built with; the licence page has
// their full texts.
const char* const OPEN_SOURCE_TEXT =
    "Box2D: Copyright (c) Erin Catto\n"
    "Dear ImGui: Copyright (c) Omar Cornut\n"
    "GLM: Copyright (c) G-Truc Creation\n"
    "JsonCpp: Copyright (c) Baptiste Lepilleur and The JsonCpp Authors\n"
    "Lua: Copyright (c) Lua.org, PUC-Rio\n"
    "stb libraries: Sean Barrett, public domain\n"
    "TinyXML-2: Lee Thomason, zlib licence\n"
    "GLFW: Copyright (c) Marcus Geelnard, Camilla L\xc3\xb6wy\n"
    "GLEW: Copyright (c) Milan Ikits, Marcelo E. Magallon, Lev Povalahev\n"
    "libglvnd (OpenGL): Copyright (c) NVIDIA Corporation and others\n"
    "libzip: Copyright (c) Dieter Baron and Thomas Klausner\n"
    "mpg123: Copyright (c) Michael Hipp, Thomas Orgis and others, LGPL 2.1\n"
    "SDL2: Copyright (c) Sam Lantinga\n"
    "libX11: Copyright (c) The Open Group, Oracle, Red Hat and others\n"
    "Boost.Context: Copyright (c) Oliver Kowalke, Boost Software License";

}  // namespace

void Credits_Screen::Build() {
    Menu_Page::Build();
    // An open_address already set is kept; only a null one gets Shell_Open.
    if (!open_address) open_address = &Shell_Open;
    // Each build starts on the first page.
    page_index = 0;
    Add_Background(nullptr);
    Add_Text_Element("menu_general_header", Text(L10n::id_menu_credits_title), 0);
    selector = std::make_shared<Menu_Option_List>(
        this, "menu_page_select_line_1", L10n::id_menu_page, []() { return Option_Range{0, CREDITS_PAGE_COUNT - 1}; },
        [this]() { return page_index; },
        [this](Menu_Text& value, int32_t index) {
            value.text = String_Fixed<64>("%d/%d", int(page_index + 1), int(CREDITS_PAGE_COUNT)).C_Str();
            // Rebuilding only when the index really changes keeps repeated calls with the same
            // index from recreating the page.
            if (index != page_index) {
                page_index = index;
                Rebuild_Content();
            }
        });
    // The selector sits among root's children like the buttons, ahead of everything the first
    // rebuild adds.
    root.Add_Child(selector);
    back_button = Add_Button("menu_general_back", Text(L10n::id_menu_back), 1);
    Rebuild_Content();
}

void Credits_Screen::Rebuild_Content() {
    for (const std::shared_ptr<Menu_Text>& text : content) Remove_Drawable(text.get());
    content.clear();
    // Buttons are reset after removal, so Update's null checks skip buttons this page does not
    // have.
    for (std::shared_ptr<Menu_Button>* button : {&license_button, &web_button_1, &web_button_2}) {
        if (*button) Remove_Element(button->get());
        button->reset();
    }
    auto text = [this](const char* id, const char* value, int32_t style) {
        content.push_back(Add_Text_Element(id, value, style));
    };
    // Cases 0 to 3 are listed explicitly; every other index falls to the open-source page.
    switch (page_index) {
    case 0:
        text("menu_credits_1_title", Text(L10n::id_menu_credits_1), 2);
        text("menu_credits_1_name", MAKER_1, 0);
        web_button_1 = Add_Button("menu_credits_1_www", "WWW", 2);
        text("menu_credits_2_title", Text(L10n::id_menu_credits_2), 2);
        text("menu_credits_2_name", MAKER_2, 0);
        web_button_2 = Add_Button("menu_credits_2_www", "WWW", 2);
        text("menu_credits_copyright", Text(L10n::id_menu_credits_copyright), 10);
        break;
    case 1:
        text("menu_credits_thanks_title", Text(L10n::id_menu_credits_thanks), 0);
        text("menu_credits_thanks_value", THANKS_TEXT, 10);
        break;
    case 2:
        text("menu_credits_thanks_title", Text(L10n::id_menu_credits_beta_testers), 0);
        text("menu_credits_thanks_value", BETA_TESTERS_TEXT, 10);
        break;
    case 3:
        text("menu_credits_thanks_title", Text(L10n::id_menu_credits_translators), 0);
        text("menu_credits_thanks_value", TRANSLATORS_TEXT, 10);
        break;
    default: {
        text("menu_credits_os_title", Text(L10n::id_menu_credits_open_source_note), 0);
        // content.back() is the title just added, so only the title wraps.
        content.back()->wrap = 1;
        text("menu_credits_os_value", OPEN_SOURCE_TEXT, 10);
        license_button = Add_Button("menu_general_line_4", Text(L10n::id_menu_credits_full_license), 1);
        break;
    }
    }
    // Back stays the last line: Down from the page selector reaches the page's
    // own buttons first.
    if (back_button && root.Find_Child(back_button.get()) >= 0) {
        Remove_Element(back_button.get());
        root.Add_Child(back_button);
    }
}

void Credits_Screen::Update(float dt) {
    Menu_Page::Update(dt);
    // open_address is non-null here because Build filled it.
    if (web_button_1 && web_button_1->activated) open_address(CREDITS_WEB_ADDRESS);
    if (web_button_2 && web_button_2->activated) open_address(CREDITS_SOCIAL_ADDRESS);
    // The licence page is pushed on top of this one, not in its place.
    if (license_button && license_button->activated)
        Request_Push(Create_License_Screen(), SCREEN_TRANSITION_FADE_OUT_AND_IN, SCREEN_VISUAL_BLACK_FADE);
    // Back fades out and in with the strips visual and pops only this page.
    if (back_button && back_button->activated) Request_Pop(1, SCREEN_TRANSITION_FADE_OUT_AND_IN, SCREEN_VISUAL_STRIPS);
}

std::shared_ptr<Screen> Create_Credits_Screen() { return std::make_shared<Credits_Screen>(); }
