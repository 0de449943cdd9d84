#pragma once
// Stand-in for the game instance until the simulation exists: the records and
// calls the application shell uses, with an instance that runs no world. The
// real instance replaces this file behind the same names.
#include "game/schema/level_id.h"

#include <cstdint>
#include <memory>

class Main_Game_Context;
struct Generated_Level;

// What a played level carries over: nothing yet.
struct Game_Results_Persistent_Status {
    int32_t reserved = 0;
    void Init() { reserved = 0; }
};

enum : int32_t { LEVEL_START_MODE_PLAY = 0, LEVEL_START_MODE_MENU_BACKGROUND = 2 };

struct Level_Start_Params {
    int32_t mode = LEVEL_START_MODE_PLAY;
    Level_Id level;
    int32_t level_kind = 0;  // the menu background sets 2
    std::shared_ptr<Generated_Level> generated_level;
    Game_Results_Persistent_Status status;
    int32_t save_slot = 0;
};

struct Frame_Outcome {
    int32_t code = 0;  // 0: nothing happened
    Level_Id level;
    int32_t argument = 0;
    Game_Results_Persistent_Status status;
};

class Game_Instance {
public:
    static std::unique_ptr<Game_Instance> Create(Main_Game_Context& context, const Level_Start_Params& params);
    virtual ~Game_Instance() = default;
    // Null in the frame after Skip_Next_Render.
    virtual const Frame_Outcome* Step(float dt) = 0;
    virtual void Render() = 0;
    virtual void Set_Paused(bool paused) = 0;
    virtual void Skip_Next_Render() = 0;
    virtual const Level_Start_Params& Get_Params() const = 0;
};
