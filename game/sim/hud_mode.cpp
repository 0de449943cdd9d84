/*
 * Stores and reads the simulation's own HUD mode atomically, with relaxed ordering.
 */
#include "game/sim/hud_mode.h"

#include "game/sim/game_simulation.h"

void Set_HUD_Mode(Game_Simulation& simulation, int32_t mode) {
    simulation.hud_mode.store(mode, std::memory_order_relaxed);
}

int32_t Get_HUD_Mode(const Game_Simulation& simulation) { return simulation.hud_mode.load(std::memory_order_relaxed); }
