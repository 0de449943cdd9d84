#pragma once
// The captured minion: it floats in its container and calls out when the hero
// sees it; then the container counts down to its shutdown, beeping faster
// towards the end, while the hero's hits charge it. Charged full, it breaks
// and the minion joins the hero; run out, it shuts for good.
#include "engine/core/random.h"
#include "game/sim/entity_handle.h"
#include "game/sim/game_processor.h"

#include <cstdint>
#include <memory>

class Game_Simulation;
struct Component_Prisoner;

enum Prisoner_State : int32_t { PRISONER_WAITING = 0, PRISONER_WARNING = 1, PRISONER_DONE = 2 };

class Prisoner_Processor final : public Game_Processor {
public:
    explicit Prisoner_Processor(Game_Simulation* owner);
    void Process(Game_Task* task) override;

    void Update_Prisoner(Entity_Handle entity, Component_Prisoner& prisoner, float dt);

    Random_Generator random;
};

std::unique_ptr<Game_Processor> Create_Prisoner_Processor(Game_Simulation& simulation);
