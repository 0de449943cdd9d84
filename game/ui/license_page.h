#pragma once
// The full licence texts of the open-source parts the game uses, read from
// "open_source_licenses.txt" beside the program, one page at a time behind a
// page selector.
#include <memory>
#include <string>
#include <vector>

#include "game/ui/menu_page.h"

class Menu_Option_List;

// Most characters one page may show: the menu's node tree holds 2048 nodes,
// one a character, and the page's other elements need some.
enum { LICENSE_PAGE_MAX_GLYPHS = 1900 };

// Cuts the text into pages at lines starting with ten hyphens. Lines before the
// first such line form a page of their own; pages are trimmed of white space,
// empty ones dropped (the others keep their order), and a page longer than
// LICENSE_PAGE_MAX_GLYPHS is cut at a line end (logged).
std::vector<std::string> Split_License_Pages(const char* text, size_t length);

class License_Screen final : public Menu_Page {
public:
    // Without a path, "open_source_licenses.txt" in the working folder.
    explicit License_Screen(const Menu_Services* services = nullptr, std::string path = std::string());
    void Build() override;
    void Update(float dt) override;
    int32_t Get_Background_Mode() const override { return SCREEN_BACKGROUND_OPAQUE; }
    const char* Get_Name() const override { return "licence"; }

    void Clear_Page_Text();

    std::vector<std::string> pages;
    std::vector<std::shared_ptr<Menu_Text>> page_texts;
    std::shared_ptr<Menu_Option_List> selector;
    int32_t current_page = 0;
    int32_t frames_since_change = 0;
    std::string path;
};

std::shared_ptr<Screen> Create_License_Screen();
