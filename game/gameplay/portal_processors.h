#pragma once
// The level's way out. When a level is won its exit portal shakes the ground,
// opens with two rings of orbiting stone chunks, marker stones and spinning
// lights, waits for the hero and closes behind it, which ends the level. The
// hero and the loot ask it where it is and whether it is open.
#include "engine/core/random.h"
#include "game/sim/entity_handle.h"
#include "game/sim/game_processor.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <memory>

class Game_Simulation;
struct Component_Portal_Level_Exit;
struct Portal_Level_Exit_Config;

enum Portal_Exit_State : int32_t {
    PORTAL_EXIT_START = 0,
    PORTAL_EXIT_EARTHQUAKE = 1,
    PORTAL_EXIT_OPENING = 2,
    PORTAL_EXIT_OPEN = 3,
    PORTAL_EXIT_CLOSING = 4,
};

class Portal_Level_Exit_Processor final : public Game_Processor {
public:
    explicit Portal_Level_Exit_Processor(Game_Simulation* owner);
    void Process(Game_Task* task) override;

    void Update_Portal_Level_Exit(Entity_Handle entity, Component_Portal_Level_Exit& portal, float dt);
    // The chunks around `centre`, opened by `f` (0 shut, 1 fully open).
    void Place_Portal_Chunks(Component_Portal_Level_Exit& portal, glm::vec3 centre, float f, float dt);

    Random_Generator random;
};

std::unique_ptr<Game_Processor> Create_Portal_Level_Exit_Processor(Game_Simulation& simulation);

// Queries on the exit portal; without one each answers "none".
bool Portal_Level_Exit_Exists(const Game_Simulation& simulation);
bool Is_Portal_Level_Exit_Open(const Game_Simulation& simulation);
// Raised by the portal's spawn height; the origin without a portal.
glm::vec3 Get_Portal_Level_Exit_Position(const Game_Simulation& simulation);
// Null without a portal.
const Portal_Level_Exit_Config* Get_Portal_Level_Exit_Config(const Game_Simulation& simulation);
// Seconds since it appeared; 0 without a portal.
float Get_Portal_Level_Exit_Age(const Game_Simulation& simulation);
// The hero calls this once it has gone through.
void Set_Portal_Level_Exit_Complete(Game_Simulation& simulation);
