#pragma once
// A running level's view of the application: the Game_Host over the game's
// context, and the Game_Services a game instance is created with.
#include "game/sim/game_services.h"

class Main_Game_Context;

class App_Game_Host final : public Game_Host {
public:
    explicit App_Game_Host(Main_Game_Context& context_) : context(&context_) {}

    void Set_In_Game(bool in_game) override;
    void Update_Resources() override;
    Simulation_Resources Read_Resources() override;
    bool Is_App_Active() override;
    const Global_Settings* Get_Global_Settings() override;
    void Get_Input_Ages(float ages[3]) override;
    Dev_Tools_Focus Get_Dev_Tools_Focus() override;
    void Capture_Task_Profile(Task_Manager* manager) override;
    glm::vec2 Get_Resolution() override;

private:
    Main_Game_Context* context;
};

// What a game instance of this context is made with; the host lives in the context.
// `level_target_size` goes to its render passes (Render_Services; 0: the preset's).
Game_Services Make_Game_Services(Main_Game_Context& context, int32_t level_target_size = 0);

struct Render_Services;
// What the render passes of a game instance use of this context.
Render_Services Make_Render_Services(Main_Game_Context& context);
