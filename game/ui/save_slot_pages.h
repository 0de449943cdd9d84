#pragma once
// The three save slots with their time played and game completion. In play
// mode a slot starts the game (a never-played slot through the intro); in
// reset mode it asks whether to wipe the slot. The save management page sits
// between the two when the developer switch asks for it.
#include <memory>

#include "game/ui/menu_page.h"

enum Save_Slot_Mode : int32_t { SAVE_SLOT_MODE_PLAY = 0, SAVE_SLOT_MODE_RESET = 1 };
enum { SAVE_SLOT_PAGE_SLOTS = 3 };

// "h:mm:ss" of a play time in seconds; the hours are not limited, a negative time reads 0:00:00.
void Format_Play_Time(int32_t seconds, char* out, int32_t capacity);

class Save_Slot_Screen final : public Menu_Page {
public:
    explicit Save_Slot_Screen(int32_t mode, const Menu_Services* services = nullptr);
    void Build() override;
    void Activate() override;
    void Update(float dt) override;
    const char* Get_Name() const override { return mode == SAVE_SLOT_MODE_RESET ? "save slots reset" : "save slots"; }

    void Refresh_Info();

    std::shared_ptr<Menu_Button> slot_buttons[SAVE_SLOT_PAGE_SLOTS];
    std::shared_ptr<Menu_Button> manage_button;  // play mode only
    std::shared_ptr<Menu_Text> time_texts[SAVE_SLOT_PAGE_SLOTS];
    int32_t time_text_count = 0;
    std::shared_ptr<Menu_Text> completion_texts[SAVE_SLOT_PAGE_SLOTS];
    int32_t completion_text_count = 0;
    int32_t mode;
};

class Slot_Reset_Confirm_Screen final : public Menu_Page {
public:
    explicit Slot_Reset_Confirm_Screen(int32_t slot, const Menu_Services* services = nullptr)
        : Menu_Page(services), slot_index(slot) {}
    void Build() override;
    void Update(float dt) override;
    const char* Get_Name() const override { return "reset confirm"; }

    std::shared_ptr<Menu_Button> confirm_button;
    int32_t slot_index;
};

class Save_Manage_Screen final : public Menu_Page {
public:
    explicit Save_Manage_Screen(const Menu_Services* services = nullptr) : Menu_Page(services) {}
    void Build() override;
    void Update(float dt) override;
    const char* Get_Name() const override { return "save manage"; }

    std::shared_ptr<Menu_Button> cloud_button, reset_button;
};

std::shared_ptr<Screen> Create_Save_Slot_Screen(int32_t mode);
std::shared_ptr<Screen> Create_Slot_Reset_Confirm_Screen(int32_t slot);
std::shared_ptr<Screen> Create_Save_Manage_Screen();
