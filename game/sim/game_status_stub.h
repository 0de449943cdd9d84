#pragma once
// Stand-in for the game status until the level rules exist: it carries the
// persistent results through the level and ends the level when the player quits
// (back to the title from the meta sequence, else the level ends and is stored).
#include "game/sim/game_processor.h"
#include "game/sim/persistent_status.h"

#include <memory>

class Game_Status final : public Game_Processor {
public:
    using Game_Processor::Game_Processor;

    void Begin_Level(const Game_Results_Persistent_Status& start);
    // Run by the prepare task; waits for "Game_Control" first.
    void Update(Game_Task* task);
    // The prepare task calls Update; the processor slot itself does nothing more.
    void Process(Game_Task*) override {}

    Game_Results_Persistent_Status persistent;
};

std::unique_ptr<Game_Status> Create_Game_Status(Game_Simulation& simulation);
