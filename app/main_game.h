#pragma once
// The game application: owns the context of engine services, updates and draws
// its screen stack, and keeps the process-wide flags through which menus ask
// for a restart or to quit, a game instance marks itself as playing, and window
// focus reaches the simulation. At most one exists at a time.
#include "app/app_interfaces.h"

#include <glm/vec2.hpp>

#include <memory>

class Main_Game_Context;

class Main_Game final : public Game_Application {
public:
    explicit Main_Game(App_Interfaces* app);
    ~Main_Game() override;

    void Update(float dt) override;
    void Render() override;
    int32_t Get_Exit_Request() const override;
    const char* Get_Exit_Message() const override;
    void On_App_Message(int32_t message) override;

    Main_Game_Context& Get_Context() { return *context; }
    // Null while the context is torn down (screens released by its destructor).
    Main_Game_Context* Find_Context() { return context.get(); }

    // Null when no game exists.
    static Main_Game* Get();
    static void Request_Restart();
    static void Request_Quit();
    // Ends the process with `message` shown as an error and exit code 1: for a
    // game that cannot go on (its data could not be loaded).
    static void Request_Exit_With_Error(const char* message);
    static void Set_In_Game(bool in_game);
    static bool Is_In_Game();
    static bool Is_App_Active();
    static bool Was_Restarted();
    // The resource manager's per-frame work, for a game instance's step.
    static void Update_Resources();
    // Back to the values of a fresh process (tests only).
    static void Reset_Process_Flags();

private:
    std::unique_ptr<Main_Game_Context> context;
};

std::unique_ptr<Game_Application> Create_Main_Game(App_Interfaces* app);

bool Touch_Controls_Enabled();

// A window position (pixels, y down) in the menus' 2D view space for a
// framebuffer of `resolution`: x from -aspect to aspect, y from -1 to 1 (down).
glm::vec2 Map_Window_To_View(glm::vec2 position, glm::vec2 resolution);
