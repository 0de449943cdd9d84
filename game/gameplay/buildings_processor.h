#pragma once
// The small level objects that react to the hero: portal buttons and the boss
// button, shield generators that protect a unit until they are broken, spirit
// dispensers, golem statues, the orbiting planets and god holograms of the
// meta level, memory stones and their triggers. Beside it, the processor that
// removes marked entities whose health has run out.
#include "engine/core/random.h"
#include "game/sim/entity_handle.h"
#include "game/sim/game_processor.h"
#include "game/sim/repeat_log.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <memory>

class Game_Simulation;

enum Portal_Button_State : int32_t {
    PORTAL_BUTTON_LOCKED,
    PORTAL_BUTTON_AVAILABLE,
    PORTAL_BUTTON_PRESSED,
    PORTAL_BUTTON_REQUESTED,  // the exit went out; repeated each step, counted once
};

class Buildings_Processor final : public Game_Processor {
public:
    explicit Buildings_Processor(Game_Simulation& simulation);
    void Process(Game_Task* task) override;
    static std::unique_ptr<Game_Processor> Create(Game_Simulation& simulation);

    Random_Generator random;

private:
    void Update_Portal_Buttons(float dt);
    void Update_Boss_Button(float dt);
    void Update_Shield_Generators(float dt);
    void Update_Dispensers_And_Statues();
    void Update_Star_Systems(float dt);
    void Update_God_Holograms(float dt);
    void Update_Memory_Stones();
    Repeat_Log full_links;
};

class Zero_Health_Destroy_Processor final : public Game_Processor {
public:
    explicit Zero_Health_Destroy_Processor(Game_Simulation& simulation) : Game_Processor(&simulation) {}
    void Process(Game_Task* task) override;
};

std::unique_ptr<Game_Processor> Create_Zero_Health_Destroy_Processor(Game_Simulation& simulation);

// The shieldable unit (one with shield links) nearest the point on the ground;
// the first in the table on a tie; none without one.
Entity_Handle Find_Nearest_Shieldable(const Game_Simulation& simulation, glm::vec2 point);
