#include "game/sim/level_queries_stub.h"

#include "game/sim/game_simulation.h"

uint32_t Game_Control_Pressed_Actions(const Game_Simulation&) { return 0; }
