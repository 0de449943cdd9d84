#pragma once
// The settings hub and its simple pages: the options page (the full form from
// the menus, a shorter one during play), the language page, the sound page and
// the controls page. Settings pages change the live save record at once and
// have it written when they stop being the top page.
#include <cstdint>
#include <memory>

#include "game/ui/menu_page.h"

class Menu_Option_List;

// A settings page whose back button pops it and which has the save written
// whenever a screen change is applied while it is on top.
class Settings_Sub_Page : public Menu_Page {
public:
    explicit Settings_Sub_Page(const Menu_Services* services = nullptr) : Menu_Page(services) {}
    void Update(float dt) override;
    void Deactivate() override;

protected:
    void Write_Save() const;
};

// A hub page's line and the page it opens.
struct Page_Link {
    const std::shared_ptr<Menu_Button>* button;  // empty: the line is not shown
    std::shared_ptr<Screen> (*create)();
};
// Pushes the page of each pressed line, in order (a later one replaces an earlier request).
void Open_Pressed_Links(Menu_Page& page, const Page_Link* links, int32_t count);
// Adds a button on the next "menu_general_line_%d" (counting from 1 in `line`).
std::shared_ptr<Menu_Button> Add_Numbered_Line(Menu_Page& page, int32_t& line, int32_t text);

enum { OPTIONS_FROM_MENUS = 0, OPTIONS_IN_GAME = 1 };

class Options_Screen final : public Menu_Page {
public:
    explicit Options_Screen(int32_t in_game_, const Menu_Services* services = nullptr)
        : Menu_Page(services), in_game(in_game_) {}
    void Build() override;
    void Update(float dt) override;
    const char* Get_Name() const override { return "options"; }

    // Display and language stay empty in the in-game form: a display change
    // restarts the program and a language change rebuilds the pages below.
    std::shared_ptr<Menu_Button> display_button, controls_button, sound_button, accessibility_button, language_button;
    int32_t in_game;
};

enum { LANGUAGE_LIST_LENGTH = 10 };

// Entry 0 is -1 (the platform's language), then the selectable languages in menu order.
void Get_Language_Choices(int32_t out[LANGUAGE_LIST_LENGTH]);

class Language_Screen final : public Settings_Sub_Page {
public:
    explicit Language_Screen(const Menu_Services* services = nullptr) : Settings_Sub_Page(services) {}
    void Build() override;
    // Back rebuilds the main menu and the options below in the language now in use.
    void Update(float dt) override;
    const char* Get_Name() const override { return "language"; }

    std::shared_ptr<Menu_Text> header;
    std::shared_ptr<Menu_Option_List> language_list;

private:
    // The header and back button in the language now in use.
    void Rebuild_Header_And_Back();
};

class Audio_Options_Screen final : public Settings_Sub_Page {
public:
    explicit Audio_Options_Screen(const Menu_Services* services = nullptr) : Settings_Sub_Page(services) {}
    void Build() override;
    const char* Get_Name() const override { return "sound"; }

    std::shared_ptr<Menu_Option_List> sfx_list, music_list;
    // A stored volume that was no number or outside 0..1 has been reported.
    bool bad_volume_reported[2] = {false, false};
};

// A volume the mixer can take: no number reads as `default_volume`, anything
// else is held to 0..1.
float Usable_Volume(float volume, float default_volume);
// The option index of a volume: tenths of its usable level, rounded to the nearest.
int32_t Volume_Option_Index(float volume, float default_volume);

class Controls_Screen final : public Menu_Page {
public:
    explicit Controls_Screen(const Menu_Services* services = nullptr) : Menu_Page(services) {}
    void Build() override;
    void Update(float dt) override;
    const char* Get_Name() const override { return "controls"; }

    std::shared_ptr<Menu_Button> touch_button, controller_button, keyboard_button;  // touch: only with touch controls on
};

std::shared_ptr<Screen> Create_Options_Screen(int32_t in_game = OPTIONS_FROM_MENUS);
std::shared_ptr<Screen> Create_Language_Screen();
std::shared_ptr<Screen> Create_Audio_Options_Screen();
std::shared_ptr<Screen> Create_Controls_Screen();
