#pragma once
// Moves every butterfly along three independent sine swings around its home
// point, follows the ground when it changes under the home point, and turns the
// sprite the way the butterfly moves on screen.
#include "game/sim/game_processor.h"

#include <memory>

class Butterfly_Processor final : public Game_Processor {
public:
    using Game_Processor::Game_Processor;
    // An axis with a speed of 0 or less holds still; a home point off the level's
    // grid keeps its height.
    void Process(Game_Task* task) override;
};

std::unique_ptr<Game_Processor> Create_Butterfly_Processor(Game_Simulation& simulation);
