#pragma once
// The accessibility page and its three sub-pages (control, difficulty, visual):
// how the game plays and looks, never what it contains. The sub-pages have the
// save written when they stop being the top page; the hub writes nothing.
#include <memory>

#include "game/ui/options_pages.h"

class Accessibility_Screen final : public Menu_Page {
public:
    explicit Accessibility_Screen(const Menu_Services* services = nullptr) : Menu_Page(services) {}
    void Build() override;
    void Update(float dt) override;
    const char* Get_Name() const override { return "accessibility"; }

    std::shared_ptr<Menu_Button> control_button, difficulty_button, visual_button;
};

enum Accessibility_Sub_Page_Kind : int32_t {
    ACCESSIBILITY_CONTROL = 0,
    ACCESSIBILITY_DIFFICULTY = 1,
    ACCESSIBILITY_VISUAL = 2,
};

class Accessibility_Sub_Screen final : public Settings_Sub_Page {
public:
    explicit Accessibility_Sub_Screen(int32_t kind_, const Menu_Services* services = nullptr)
        : Settings_Sub_Page(services), kind(kind_) {}
    void Build() override;
    const char* Get_Name() const override;

    int32_t kind;
    std::shared_ptr<Menu_Option_List> lines[4];
};

std::shared_ptr<Screen> Create_Accessibility_Screen();
std::shared_ptr<Screen> Create_Accessibility_Control_Screen();
std::shared_ptr<Screen> Create_Accessibility_Difficulty_Screen();
std::shared_ptr<Screen> Create_Accessibility_Visual_Screen();
