#pragma once
// Two processors of the units task that only animate display records: the
// gameplay indicators (impact, area and direction warnings and the glowing
// ground rings that show where something is about to hit) and the corpses
// (which darken, thin out around the hero and fade away).
#include "game/sim/game_processor.h"
#include "game/sim/repeat_log.h"

#include <memory>

class Game_Simulation;

class Gameplay_Indicators_Processor final : public Game_Processor {
public:
    explicit Gameplay_Indicators_Processor(Game_Simulation& simulation) : Game_Processor(&simulation) {}
    void Process(Game_Task* task) override;

private:
    void Update_Impact_Warnings(float dt);
    void Update_Area_Warnings(float dt);
    void Update_Direction_Warnings(float dt);
    void Update_Ground_Splat_Circles(float dt);
    Repeat_Log bad_ids;
};

class Corpse_Processor final : public Game_Processor {
public:
    explicit Corpse_Processor(Game_Simulation& simulation) : Game_Processor(&simulation) {}
    void Process(Game_Task* task) override;
};

std::unique_ptr<Game_Processor> Create_Gameplay_Indicators_Processor(Game_Simulation& simulation);
std::unique_ptr<Game_Processor> Create_Corpse_Processor(Game_Simulation& simulation);
