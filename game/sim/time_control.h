#pragma once
// The first task of every step: turns the frame's time step into the step's
// scaled time step, which all movement of the step uses, and keeps the game time.
// Slow motion comes from time-delay effects, short-lived entities whose
// Component_Time_Delay the time-delay processor turns into the factor that
// "Time_Control" applies in the next step; the strongest (smallest) one wins.
#include "engine/tasks/game_task.h"
#include "game/sim/game_processor.h"

#include <memory>

class Game_Simulation;

class Time_Control final : public Game_Task {
public:
    explicit Time_Control(Game_Simulation* owner);
    // raw dt = the input block's dt (a negative or non-finite one counts as 0);
    // scaled dt = time factor x raw dt x game speed x the debug time factor.
    void Execute() override;

    Game_Simulation* owner;
    float time_factor = 1.0f;  // set by the time-delay processor, at least 0
    float scaled_dt = 0.0f;    // seconds
    float raw_dt = 0.0f;
    float game_time = 0.0f;  // sum of every scaled dt since the level began

private:
    bool reported_bad_dt = false;
};

// Run by the prepare task: evaluates every time-delay effect at its elapsed time
// (real seconds, not slowed down), posts the destruction of those whose time is
// over, and sets the time factor of the next step. An effect with an unknown
// configuration or a time of 0 or less ends at once (logged).
class Time_Delay_Processor final : public Game_Processor {
public:
    using Game_Processor::Game_Processor;
    void Process(Game_Task* task) override;
};

std::unique_ptr<Game_Processor> Create_Time_Delay_Processor(Game_Simulation& simulation);
