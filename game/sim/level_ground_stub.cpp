/*
 * Reads the simulation's ground stub: a cell's bit in its 4096-bit dirty mask (false outside 0 to
 * 4095) and one height for all points.
 */
#include "game/sim/level_ground_stub.h"

#include "game/sim/game_simulation.h"

bool Level_Cell_Height_Changed(const Game_Simulation& simulation, int32_t cell) {
    if (cell < 0 || cell >= 4096) return false;
    return (simulation.ground_stub.height_dirty[cell >> 5] >> (cell & 31)) & 1u;
}

float Level_Ground_Height(const Game_Simulation& simulation, float, float) {
    return simulation.ground_stub.ground_height;
}
