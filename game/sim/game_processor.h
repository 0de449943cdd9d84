#pragma once
// A unit of per-step game logic that is not a task of its own: owned by the game
// simulation, it walks one or a few component storages when the task that runs
// it calls Process. The task is passed so that a processor that needs another
// task's results waits for it in that task's name (Game_Simulation::Wait).
class Game_Simulation;
class Game_Task;

class Game_Processor {
public:
    explicit Game_Processor(Game_Simulation* owner_) : owner(owner_) {}
    virtual ~Game_Processor() = default;
    Game_Processor(const Game_Processor&) = delete;
    Game_Processor& operator=(const Game_Processor&) = delete;

    // One step of the processor's work.
    virtual void Process(Game_Task* task) = 0;

    Game_Simulation* owner;
};
