#pragma once
// The key-binding pages: the keyboard's nine bindings and the controller's five.
// Each lists its actions with what they are bound to, and offers Remap (asks for
// every binding in turn; Escape, or on the controller page a pad plugged in or
// pulled, cancels and restores what was confirmed), Reset and Back. The save is
// written whenever a screen change is applied while a page is on top, and when
// the game ends with it on top; a remap still running then is cancelled first.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/string_fixed.h"
#include "game/ui/menu_page.h"

struct Global_Settings;
class Menu_Text;

enum { KEY_BINDING_COUNT = 9, PAD_BINDING_COUNT = 5 };
enum Binding_Page_State : int32_t { BINDINGS_IDLE = 0, BINDINGS_REMAP = 1 };

class Binding_Screen : public Menu_Page {
public:
    // `row_count` bindings: 9 keys or 5 pad buttons.
    Binding_Screen(int32_t row_count_, const Menu_Services* services);
    void Build() override;
    void Update(float dt) override;
    void Deactivate() override;

    std::shared_ptr<Menu_Button> reset_button, remap_button;
    std::vector<std::shared_ptr<Menu_Text>> lines;
    int32_t Confirmed_Bindings[KEY_BINDING_COUNT];
    int32_t state = BINDINGS_IDLE;
    int32_t Remap_Row = 0;
    const int32_t row_count;

    // The live binding of a row in the save (remap order); -1 without a save.
    int32_t Get_Binding(int32_t row) const;

protected:
    void Set_Binding(int32_t row, int32_t value);
    virtual int32_t Read_Setting(const Global_Settings& settings, int32_t row) const = 0;
    virtual void Write_Setting(Global_Settings& settings, int32_t row, int32_t value) const = 0;
    virtual int32_t Default_Binding(int32_t row) const = 0;
    virtual int32_t Header() const = 0;
    virtual int32_t Remap_Text() const = 0;
    // After the base Build, before anything reads the bindings.
    virtual void Prepare() {}
    virtual int32_t Action_Name(int32_t row) const = 0;
    virtual void Append_Binding_Name(int32_t value, String_Fixed<256>& out) const = 0;
    // Adds what comes after the rows (the controller's connection line).
    virtual void Add_After_Rows() {}
    virtual bool Offers_Remap() const { return true; }
    // Before the page's own handling each frame; true when the frame is used up.
    virtual bool Before_Input() { return false; }
    // The binding chosen this frame, or -1.
    virtual int32_t Read_Choice() const = 0;

    void Rebuild_Bindings();
    void Cancel_Remap();

private:
    void Store_Choice(int32_t value);
};

class Keyboard_Bindings_Screen final : public Binding_Screen {
public:
    explicit Keyboard_Bindings_Screen(const Menu_Services* services = nullptr);
    const char* Get_Name() const override { return "keyboard bindings"; }

protected:
    int32_t Read_Setting(const Global_Settings& settings, int32_t row) const override;
    void Write_Setting(Global_Settings& settings, int32_t row, int32_t value) const override;
    int32_t Default_Binding(int32_t row) const override;
    int32_t Header() const override;
    int32_t Remap_Text() const override;
    int32_t Action_Name(int32_t row) const override;
    void Append_Binding_Name(int32_t value, String_Fixed<256>& out) const override;
    int32_t Read_Choice() const override;
};

class Controller_Bindings_Screen final : public Binding_Screen {
public:
    explicit Controller_Bindings_Screen(const Menu_Services* services = nullptr);
    const char* Get_Name() const override { return "controller bindings"; }

    // Tells whether any pad was plugged in or pulled since the last look.
    bool Read_Gamepad_Connections();
    bool Any_Connected() const;

    bool connected[16] = {};
    std::shared_ptr<Menu_Text> connection_line;

protected:
    int32_t Read_Setting(const Global_Settings& settings, int32_t row) const override;
    void Write_Setting(Global_Settings& settings, int32_t row, int32_t value) const override;
    int32_t Default_Binding(int32_t row) const override;
    int32_t Header() const override;
    int32_t Remap_Text() const override;
    int32_t Action_Name(int32_t row) const override;
    void Append_Binding_Name(int32_t value, String_Fixed<256>& out) const override;
    void Prepare() override;
    void Add_After_Rows() override;
    bool Offers_Remap() const override { return Any_Connected(); }
    bool Before_Input() override;
    int32_t Read_Choice() const override;
};

std::shared_ptr<Screen> Create_Keyboard_Bindings_Screen();
std::shared_ptr<Screen> Create_Controller_Bindings_Screen();
