#pragma once
// The page the title leads to: logo, version line, and play (the save slots),
// options, credits and quit. Starts the menu music whenever it is on top again.
#include <memory>

#include "game/ui/menu_page.h"

class Main_Menu_Screen final : public Menu_Page {
public:
    explicit Main_Menu_Screen(const Menu_Services* services = nullptr) : Menu_Page(services) {}
    void Build() override;
    void Activate() override;
    void Update(float dt) override;
    const char* Get_Name() const override { return "main menu"; }

    std::shared_ptr<Menu_Button> play_button, options_button, credits_button, quit_button;
    std::shared_ptr<Menu_Text> version_text;
};

std::shared_ptr<Screen> Create_Main_Menu_Screen();
