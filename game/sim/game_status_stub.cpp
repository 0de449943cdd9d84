/*
 * Holds the persistent results handed in by Begin_Level. When the player asks to quit outside the
 * menu background, it writes an outcome, the current level as the next level, and those results
 * into the simulation's frame output.
 */
#include "game/sim/game_status_stub.h"

#include "game/sim/frame_output.h"
#include "game/sim/game_simulation.h"
#include "game/sim/simulation_input.h"

void Game_Status::Begin_Level(const Game_Results_Persistent_Status& start) { persistent = start; }

void Game_Status::Update(Game_Task* task) {
    Game_Simulation& simulation = *owner;
    simulation.Wait(task, SIM_TASK_GAME_CONTROL);
    // The menu background never ends this way, and without a quit request the frame output is left
    // as it is.
    if (simulation.parameters->mode == GAME_MODE_MENU_BG || !simulation.input->quit_requested) return;
    const Level_Id current = simulation.parameters->level;
    Simulator_Frame_Output& output = *simulation.output;
    output.outcome.code = current.m_sequence_id == Level_Sequence_Config_Id::meta ? OUTCOME_LEAVE_TO_TITLE
                                                                                  : OUTCOME_LEVEL_END;
    output.outcome.next_level = current;
    output.persistent_status = persistent;
}

std::unique_ptr<Game_Status> Create_Game_Status(Game_Simulation& simulation) {
    return std::make_unique<Game_Status>(&simulation);
}
