#pragma once
// Every game starts here: an invisible page that, on its first update, works
// out the level of the chosen save slot (applying the developer tools' level
// jump), starts its music, generates it on the main thread behind the black
// fade and replaces itself by the game screen. No level: the title instead.
#include <memory>

#include "game/ui/menu_page.h"

class Level_Start_Screen final : public Menu_Page {
public:
    explicit Level_Start_Screen(int32_t save_slot_index, const Menu_Services* services = nullptr);
    void Update(float dt) override;
    int32_t Get_Background_Mode() const override { return SCREEN_BACKGROUND_OPAQUE; }
    const char* Get_Name() const override { return "level start"; }

    int32_t save_slot_index;

private:
    void Go_To_Title();
};

std::shared_ptr<Screen> Create_Level_Start_Screen(int32_t save_slot_index);
