#pragma once
// STAND-IN for the level manager's and level script runner's answers that the
// game status and its rules read, until they exist: a random cell at a distance
// from the hero inside the level, the level script never finished, and the
// floating-text mode kept for the floating-text processor to read.
#include "engine/core/random.h"

#include <glm/vec2.hpp>

#include <cstdint>

class Game_Simulation;

// A cell whose centre lies between `distance_a` and `distance_b` from the hero;
// (-1, -1) without a hero or when no such cell lies inside the level.
glm::ivec2 Random_Cell_Around_Hero(Game_Simulation& simulation, Random_Generator& random, int32_t mode,
                                   float distance_a, float distance_b);
bool Level_Script_Finished(const Game_Simulation& simulation);
// 0 menu background, 1 meta sequence, 2 ordinary level, 3 weaponsmith challenge,
// 5 once the hero leaves through a portal.
void Set_Floating_Text_Mode(Game_Simulation& simulation, int32_t mode);
int32_t Get_Floating_Text_Mode(const Game_Simulation& simulation);
// Bit 5 of the game controls' pressed actions: pause.
uint32_t Game_Control_Pressed_Actions(const Game_Simulation& simulation);
