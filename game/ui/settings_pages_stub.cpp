/*
 * A menu page with only a header and a back button, used for both the options and the display
 * options pages, each with the options header.
 */
#include "game/ui/settings_pages_stub.h"

#include "engine/text/l10n.h"
#include "game/schema/enums_l10n.h"
#include "game/ui/menu_page.h"

namespace {

class Settings_Page_Stub final : public Menu_Page {
public:
    // Only the pointer to name is kept, so the string must outlive the page; both creators below
    // pass literals.
    Settings_Page_Stub(const char* name_, int32_t header_) : name(name_), header(header_) {}
    void Build() override {
        Menu_Page::Build();
        Add_Background(nullptr);
        Add_Text_Element("menu_general_header", L10n_Get_String(header), 0);
        back_button = Add_Button("menu_general_back", L10n_Get_String(L10n::id_menu_back), 1);
    }
    void Update(float dt) override {
        Menu_Page::Update(dt);
        // Back pops just this page.
        if (back_button && back_button->activated) Request_Pop(1, SCREEN_TRANSITION_FADE_OUT_AND_IN, SCREEN_VISUAL_STRIPS);
    }
    const char* Get_Name() const override { return name; }

private:
    const char* name;
    int32_t header;
};

}  // namespace

std::shared_ptr<Screen> Create_Options_Screen(int32_t) {
    return std::make_shared<Settings_Page_Stub>("options", L10n::id_menu_main_options);
}

std::shared_ptr<Screen> Create_Display_Options_Screen() {
    return std::make_shared<Settings_Page_Stub>("display options", L10n::id_menu_main_options);
}
