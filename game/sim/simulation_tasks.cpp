#include "game/sim/simulation_tasks.h"

#include "game/sim/game_status.h"
#include "game/sim/spawn_queue.h"

Game_Simulation_Prepare_Task::Game_Simulation_Prepare_Task(Game_Simulation* owner_)
    : Game_Task(SIM_TASK_SLOTS[SIM_TASK_PREPARE].name, false, SIM_TASK_SLOTS[SIM_TASK_PREPARE].stack_size),
      owner(owner_) {}

void Game_Simulation_Prepare_Task::Execute() {
    Game_Simulation& simulation = *owner;
    simulation.Wait(this, SIM_TASK_LEVEL_MANAGER);
    simulation.Wait(this, SIM_TASK_LEVEL_SCRIPT_RUNNER);
    // Spawns and destroys posted so far are applied here, before any processor of this task runs.
    simulation.spawn_queue->Flush(simulation);
    simulation.Status().Update(this);
    simulation.processors[SIM_PROCESSOR_FLOATING_TEXT]->Process(this);
    simulation.processors[SIM_PROCESSOR_TIME_DELAY]->Process(this);
    if (simulation.particle_emitters) simulation.particle_emitters->Update_Emitters(this);
}

Game_Simulation_Units_Task::Game_Simulation_Units_Task(Game_Simulation* owner_)
    : Game_Task(SIM_TASK_SLOTS[SIM_TASK_UNITS].name, false, SIM_TASK_SLOTS[SIM_TASK_UNITS].stack_size), owner(owner_) {}

void Game_Simulation_Units_Task::Execute() {
    owner->Wait(this, SIM_TASK_SENSOR);
    // The processors run one after another on this task, in table order.
    for (const Sim_Processor_Slot slot : SIM_UNITS_TASK_ORDER) owner->processors[slot]->Process(this);
}

Game_Render_Prepare_Task::Game_Render_Prepare_Task(Game_Simulation* owner_)
    : Game_Task(SIM_TASK_SLOTS[SIM_TASK_RENDER_PREPARE].name, false, SIM_TASK_SLOTS[SIM_TASK_RENDER_PREPARE].stack_size),
      owner(owner_) {}

void Game_Render_Prepare_Task::Execute() {
    owner->Wait(this, SIM_TASK_UNITS);
    owner->processors[SIM_PROCESSOR_CAMERA]->Process(this);
    owner->processors[SIM_PROCESSOR_LEVEL_LOOK]->Process(this);
    // The output tasks start now and may post side by side.
    owner->spawn_queue->Begin_Side_By_Side_Posts();
}

Stand_In_Task::Stand_In_Task(Game_Simulation* owner_, Sim_Task_Slot slot_)
    : Game_Task(SIM_TASK_SLOTS[slot_].name, false, SIM_TASK_SLOTS[slot_].stack_size), owner(owner_), slot(slot_) {}

void Stand_In_Task::Execute() {
    const Sim_Task_Slot_Info& info = SIM_TASK_SLOTS[slot];
    // Waits run in table order; a slot with no waits returns at once.
    for (int32_t i = 0; i < info.wait_count; ++i) owner->Wait(this, info.waits[i]);
}
