#pragma once
// Teaches one control during play (movement, dash, secondary weapon, minion
// respawn, rage) in the words of the device the player uses, with the player's
// own bindings, and closes with OK once it has been shown for a second.
#include <memory>

#include "engine/core/string_fixed.h"
#include "game/ui/menu_page.h"

struct Global_Settings;

enum { BUTTON_TIP_COUNT = 5 };
enum Button_Tip_Variant : int32_t { TIP_CONTROLLER = 0, TIP_KEYBOARD = 1, TIP_TOUCH = 2 };

using Control_Tag_Text = String_Fixed<256>;
// The name of a bound key; a saved code outside the program's key codes reads as "?".
void Append_Key_Name(int32_t code, Control_Tag_Text& out);
// Writes the text of one control tag ("control_boost", "basic_controls_keyboard",
// ...) for the variant, from the player's bindings.
void Format_Control_Tag(const char* tag, int32_t variant, const Global_Settings& settings, Control_Tag_Text& out);
// Replaces every "<tag>" of the text by Format_Control_Tag's text.
std::string Format_Control_Tags(const char* text, int32_t variant, const Global_Settings& settings);

class Button_Tip_Screen final : public Menu_Page {
public:
    explicit Button_Tip_Screen(int32_t tip_index, const Menu_Services* services = nullptr)
        : Menu_Page(services), tip_index(tip_index) {}
    void Build() override;
    void Update(float dt) override;
    int32_t Get_Background_Mode() const override { return SCREEN_BACKGROUND_OVERLAY; }
    const char* Get_Name() const override { return "tip"; }

    int32_t tip_index;
    int32_t variant = TIP_KEYBOARD;
    float shown_time = 0.0f;
    std::shared_ptr<Menu_Text> content;
};

std::shared_ptr<Screen> Create_Button_Tip_Screen(int32_t tip_index);
