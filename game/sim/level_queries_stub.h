#pragma once
// STAND-IN for answers the game status and its rules read that no subsystem
// gives yet: the floating-text mode kept for the floating-text processor to
// read.
#include "engine/core/random.h"

#include <glm/vec2.hpp>

#include <cstdint>

class Game_Simulation;

// 0 menu background, 1 meta sequence, 2 ordinary level, 3 weaponsmith challenge,
// 5 once the hero leaves through a portal.
void Set_Floating_Text_Mode(Game_Simulation& simulation, int32_t mode);
int32_t Get_Floating_Text_Mode(const Game_Simulation& simulation);
