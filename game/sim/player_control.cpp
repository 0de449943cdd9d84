/*
 * Reads the game control task's per-step record out of the simulation; the pressed mask is 0 when
 * there is no record.
 */
#include "game/sim/player_control.h"

#include "game/sim/game_simulation.h"

const Player_Control_State* Player_Control(const Game_Simulation& simulation) { return simulation.player_control; }

uint32_t Game_Control_Pressed_Actions(const Game_Simulation& simulation) {
    return simulation.player_control ? simulation.player_control->pressed : 0u;
}
