#pragma once
// The task that plays the level's script during play (its waves of enemies),
// as the rest of the simulation sees it: the bosses stop it, the level rules
// ask whether it has finished. Level generation makes it
// (game/levelgen/level_script_runner_impl.h); the application puts
// Level_Script_Runner::Create in the runner's task slot, and the runner sets
// the simulation's `script_runner` hook to itself.
#include "engine/tasks/game_task.h"

#include <cstdint>
#include <memory>

class Game_Simulation;

class Level_Script_Runner : public Game_Task {
public:
    using Game_Task::Game_Task;

    // A wait for this event id holds the next time it is evaluated. No boss
    // pings, so the shipped boss scripts wait on their clocks instead.
    virtual void Ping_Event(int32_t event_id) = 0;
    // While stopped the runner does nothing; bosses stop it for good.
    virtual void Stop(bool stop) = 0;
    // True once the last wave has ended, and from the start for a level without a script.
    virtual bool Is_Finished() const = 0;
    // The meteorites the runner has sent out so far, each carrying a group.
    virtual int32_t Meteorites_Posted() const = 0;

    // The runner for the simulation's level, defined with its implementation.
    static std::shared_ptr<Game_Task> Create(Game_Simulation& simulation);
};

// The level goal of finishing the script: the level has a script and its runner
// has finished it, or the level's script failed to load (a level that could
// never end otherwise).
bool Is_Level_Script_Done(const Game_Simulation& simulation);
