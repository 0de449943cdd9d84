#pragma once
// The game's moving lights and its bolts, run by the units task one after the
// other: timed light effects (flashes that grow, glow and die), prop lights
// that turn, flicker and blend, and lightning effects that jump to new shapes
// during their life, fire effects at their ends and write one bolt record per
// step for the lightning pass.
#include "engine/core/random.h"
#include "game/sim/game_processor.h"
#include "game/sim/repeat_log.h"

#include <memory>

class Game_Simulation;
struct Component_Lightning_Effect;
struct Lightning_Effect_Config;

class Light_Effect_Processor final : public Game_Processor {
public:
    explicit Light_Effect_Processor(Game_Simulation& simulation) : Game_Processor(&simulation) {}
    void Process(Game_Task* task) override;

private:
    void Update_Light_Effects(float dt);
    void Update_Prop_Lights(float dt);
    Repeat_Log bad_ids;
};

class Lightning_Effect_Processor final : public Game_Processor {
public:
    explicit Lightning_Effect_Processor(Game_Simulation& simulation);
    void Process(Game_Task* task) override;
    // A new shape: a new seed, and the three points jittered about their bases.
    void Reseed(const Lightning_Effect_Config& config, Component_Lightning_Effect& bolt);

    Random_Generator random;

private:
    Repeat_Log bad_ids;
};

std::unique_ptr<Game_Processor> Create_Light_Effect_Processor(Game_Simulation& simulation);
std::unique_ptr<Game_Processor> Create_Lightning_Effect_Processor(Game_Simulation& simulation);
