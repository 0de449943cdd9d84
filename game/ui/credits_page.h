#pragma once
// Five pages of credits behind a page selector: the makers with their two web
// links, thanks, beta testers, translators, and the open-source notice with
// the way to the full licence texts.
#include <memory>
#include <vector>

#include "game/ui/menu_page.h"

class Menu_Option_List;

enum { CREDITS_PAGE_COUNT = 5 };

// The makers' web page and social-network page.
extern const char* const CREDITS_WEB_ADDRESS;
extern const char* const CREDITS_SOCIAL_ADDRESS;

class Credits_Screen final : public Menu_Page {
public:
    explicit Credits_Screen(const Menu_Services* services = nullptr) : Menu_Page(services) {}
    void Build() override;
    void Update(float dt) override;
    const char* Get_Name() const override { return "credits"; }

    void Rebuild_Content();

    std::shared_ptr<Menu_Button> web_button_1, web_button_2, license_button;
    std::vector<std::shared_ptr<Menu_Text>> content;
    std::shared_ptr<Menu_Option_List> selector;
    int32_t page_index = 0;
    // Opens a web address; the shell's by default (tests record instead).
    bool (*open_address)(const char* address) = nullptr;
};

std::shared_ptr<Screen> Create_Credits_Screen();
