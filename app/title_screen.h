#pragma once
// The title: shows the logo once its own small load group (300) is there, and
// waits for a press, then opens the main menu. Also the shared builder of the
// request that replaces the top screen by the level start of a save slot.
#include "app/placeholder_page.h"

#include <memory>

class Resource_Bundle;
class Resource_Manager;

class Screen_Title final : public Placeholder_Page {
public:
    Screen_Title();
    ~Screen_Title() override;

    void Build() override;
    void Release() override;
    void Activate() override;
    void Update(float dt) override;
    bool On_Pointer(const Tracked_Pointer& pointer) override;
    void On_Confirm(bool pressed) override;

    int32_t Get_State() const { return state; }
    bool Is_Pressed() const { return pressed; }

private:
    // The group's bundle together with the manager it came from.
    struct Title_Bundle {
        Resource_Manager* manager = nullptr;
        std::shared_ptr<Resource_Bundle> bundle;
    };

    void Build_Logo();

    int32_t state = 0;
    std::shared_ptr<Title_Bundle> title_bundle;
    bool pressed = false;
};

std::shared_ptr<Screen> Create_Screen_Title();

Screen_Request Make_Level_Start_Request(int32_t save_slot);
