#pragma once
// Pushed over the running game when it pauses: names the level, shows the
// slot's completion as stored, and offers the options, leaving the level and
// going back. Variant 0 quits, 1 ends the quest, 2 has three buttons that
// only close the page.
#include <memory>

#include "game/sim/level_start.h"
#include "game/ui/menu_page.h"

enum { PAUSE_VARIANT_COUNT = 3 };

class Pause_Screen final : public Menu_Page {
public:
    // `quit_flag`: the game screen's; the page may outlive it, so it holds a weak reference.
    Pause_Screen(int32_t variant, const Level_Start_Params& start, const Game_Results_Persistent_Status& progress,
                 std::weak_ptr<bool> quit_flag, const Menu_Services* services = nullptr);
    ~Pause_Screen() override;
    void Build() override;
    void Update(float dt) override;
    int32_t Get_Background_Mode() const override { return SCREEN_BACKGROUND_OVERLAY; }
    const char* Get_Name() const override { return "pause"; }

    // The quit button's choice: the game screen's quit flag (when it still
    // exists) is set and the page fades out.
    void Leave_Level();

    std::shared_ptr<Menu_Button> options_button, quit_button;
    std::shared_ptr<Menu_Button> variant_buttons[3];
    std::shared_ptr<Menu_Text> level_title, level_number, completion;
    int32_t variant;
    Level_Start_Params start_record;
    Game_Results_Persistent_Status slot_progress;
    std::weak_ptr<bool> quit_flag;
};

std::shared_ptr<Screen> Create_Pause_Screen(int32_t variant, const Level_Start_Params& start,
                                            const Game_Results_Persistent_Status& progress,
                                            std::weak_ptr<bool> quit_flag);
