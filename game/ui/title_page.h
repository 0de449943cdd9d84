#pragma once
// The title: shows the logo once its own small load group (300) is there and
// waits for a press anywhere, then opens the main menu. A press made while the
// logo is still loading counts once it shows. Also the shared builder of the
// request that replaces the top screen by the level start of a save slot.
#include <memory>

#include "game/ui/menu_page.h"

class Load_Group_Holder;

class Screen_Title final : public Menu_Page {
public:
    explicit Screen_Title(const Menu_Services* services = nullptr);
    ~Screen_Title() override;

    void Build() override;
    void Release() override;
    void Activate() override;
    void Update(float dt) override;
    const char* Get_Name() const override { return "title"; }

    int32_t Get_State() const { return state; }
    bool Is_Pressed() const { return pressed; }

private:
    void Build_Logo();

    int32_t state = 0;  // 0 waiting for the logo's group, 1 shown
    std::shared_ptr<Load_Group_Holder> title_bundle;
    bool pressed = false;
};

std::shared_ptr<Screen> Create_Screen_Title();

// Replaces the top screen by the level start of the slot: fade out, then cut,
// over black, so the screen is dark before generation stalls the frame.
Screen_Request Make_Level_Start_Request(int32_t save_slot);
