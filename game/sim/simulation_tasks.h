#pragma once
// The three tasks of the simulation core's own step, and the stand-ins that hold
// a slot until its subsystem fills it.
#include "engine/tasks/game_task.h"
#include "game/sim/game_processor.h"
#include "game/sim/game_simulation.h"

// Flushes the spawn queue, updates the game status, runs the floating texts and
// the time delays, and emits the step's particles.
class Game_Simulation_Prepare_Task final : public Game_Task {
public:
    explicit Game_Simulation_Prepare_Task(Game_Simulation* owner);
    void Execute() override;
    Game_Simulation* owner;
};

// Runs the 33 processors of SIM_UNITS_TASK_ORDER once sensing is done.
class Game_Simulation_Units_Task final : public Game_Task {
public:
    explicit Game_Simulation_Units_Task(Game_Simulation* owner);
    void Execute() override;
    Game_Simulation* owner;
};

// Runs the camera and the level look once the units have moved.
class Game_Render_Prepare_Task final : public Game_Task {
public:
    explicit Game_Render_Prepare_Task(Game_Simulation* owner);
    void Execute() override;
    Game_Simulation* owner;
};

// Holds a task slot: the slot's name, stack and waits, and nothing else.
class Stand_In_Task final : public Game_Task {
public:
    Stand_In_Task(Game_Simulation* owner, Sim_Task_Slot slot);
    void Execute() override;
    Game_Simulation* owner;
    Sim_Task_Slot slot;
};

// Holds a processor slot and does nothing.
class Stand_In_Processor final : public Game_Processor {
public:
    Stand_In_Processor(Game_Simulation* owner, Sim_Processor_Slot slot_) : Game_Processor(owner), slot(slot_) {}
    void Process(Game_Task*) override {}
    Sim_Processor_Slot slot;
};
