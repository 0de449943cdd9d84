#pragma once
// The game control task and the gameplay processors of the units task, set into a simulation's factory
// table: formations, targets, the pull towards the hero, damage and its timers,
// the armies, the units, the projectiles and the idler clean-up; and the hero's
// army operations the game status calls.
#include "game/sim/game_simulation.h"

void Add_Gameplay_Processors(Simulation_Factories& factories);
