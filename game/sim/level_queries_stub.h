#pragma once
// STAND-IN for answers the game status and its rules read that no subsystem
// gives yet: the game controls' pressed actions.
#include "engine/core/random.h"

#include <glm/vec2.hpp>

#include <cstdint>

class Game_Simulation;

// Bit 5 of the game controls' pressed actions: pause.
uint32_t Game_Control_Pressed_Actions(const Game_Simulation& simulation);
