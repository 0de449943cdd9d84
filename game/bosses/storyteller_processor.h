#pragma once
// The NPCs that talk. Hitting one starts a conversation or moves it on by one
// line, shown in a speech balloon above it; walking away ends it; a marker
// above the NPC glows while it has something new to say; and the NPC turns
// towards a hero standing close.
#include "engine/core/random.h"
#include "game/sim/game_processor.h"

#include <memory>

class Game_Simulation;

class Storyteller_Processor final : public Game_Processor {
public:
    explicit Storyteller_Processor(Game_Simulation* owner_);
    void Process(Game_Task* task) override;

    // The rewards of the conversations draw from it.
    Random_Generator random;
};

std::unique_ptr<Game_Processor> Create_Storyteller_Processor(Game_Simulation& simulation);
