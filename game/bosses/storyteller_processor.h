#pragma once
// The NPCs that talk. Hitting one starts a conversation or moves it on by one
// line, shown in a speech balloon above it; walking away ends it; a marker
// above the NPC glows while it has something new to say; and the NPC turns
// towards a hero standing close.
#include "engine/core/random.h"
#include "game/sim/dialogue.h"
#include "game/sim/game_processor.h"

#include <memory>

class Game_Simulation;
class Sim_Report_Writer;

// What the storytellers said in this level, for the simulation report.
struct Storyteller_Tally {
    int32_t conversations = 0;  // dialogues started by a hit
    int32_t lines_shown = 0;
    int32_t cancels = 0;        // ended by the hero walking away
    int32_t ends[DIALOGUE_GROUP_ID_COUNT] = {};  // end effects run, by group
};

class Storyteller_Processor final : public Game_Processor {
public:
    explicit Storyteller_Processor(Game_Simulation* owner_);
    void Process(Game_Task* task) override;

    // The rewards of the conversations draw from it.
    Random_Generator random;
    Storyteller_Tally tally;

private:
    // Runs what finishing the NPC's dialogue changes, once.
    void End_Dialogue(struct Component_Storyteller& teller);
};

std::unique_ptr<Game_Processor> Create_Storyteller_Processor(Game_Simulation& simulation);

// For the end-to-end tests: called at the start of every storytellers' step with
// the simulation and the scaled time step; null (the default) for none.
using Storyteller_Step_Hook = void (*)(Game_Simulation& simulation, float dt);
void Set_Storyteller_Step_Hook(Storyteller_Step_Hook hook);

// The simulation report's "[story]" section: each storyteller's dialogue, line,
// balloon and marker, then the tally and the shown flags of the groups ended.
void Report_Storytellers(const Game_Simulation& simulation, Sim_Report_Writer& writer);
