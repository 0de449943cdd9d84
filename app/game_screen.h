#pragma once
// The screen that hosts the play of one level: it owns the game instance, steps
// it every frame, and turns the outcome the simulation reports into screen
// changes (pause pages, tips, the picture gallery, storing the result and going
// on to the next level, the title or the ending). Under an overlay page it is
// drawn through the screen compositor. Main thread only.
#include "game/sim/game_instance.h"
#include "game/sim/level_start.h"
#include "game/ui/menu_page.h"

#include <functional>
#include <memory>

struct Simulator_Frame_Output;

// Makes the instance a game screen plays (tests hand in their own).
using Game_Instance_Maker = std::function<std::unique_ptr<Game_Instance>(Main_Game_Context&, const Level_Start_Params&)>;

class Game_Screen final : public Menu_Page {
public:
    explicit Game_Screen(const Level_Start_Params& params, Game_Instance_Maker make_instance = nullptr);
    ~Game_Screen() override;

    void Build() override;
    void Release() override;
    void Activate() override;
    void Deactivate() override;
    void Update(float dt) override;
    void Animate(float, bool) override {}
    void Render(Screen_Compositor* compositor) override;
    int32_t Get_Background_Mode() const override { return SCREEN_BACKGROUND_OPAQUE; }
    bool Is_Composited() const override { return true; }
    const char* Get_Name() const override { return "game"; }

    Game_Instance* Get_Instance() const { return instance.get(); }
    bool Is_Finished() const { return finished; }
    // The pause page holds only a weak reference: it may outlive this screen.
    std::weak_ptr<bool> Get_Abandon_Flag() const { return abandon_requested; }

private:
    void Act_On(const Simulator_Frame_Output& output);
    void Store_Result(const Simulator_Frame_Output& output);
    void Restart();
    bool Restart_Asked();

    Level_Start_Params params;
    int32_t save_slot;
    Game_Instance_Maker make_instance;
    std::unique_ptr<Game_Instance> instance;
    bool finished = false;  // the level restarts: every later render pauses the instance
    std::shared_ptr<bool> abandon_requested = std::make_shared<bool>(false);
    const Simulator_Frame_Output* last_output = nullptr;
};

std::shared_ptr<Screen> Create_Game_Screen(const Level_Start_Params& params);
