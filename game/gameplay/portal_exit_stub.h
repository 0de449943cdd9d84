#pragma once
// STAND-IN for the level-exit portal's queries until the portal exists: there is
// never an open portal, so the hero is never pulled and never leaves by one.
// The portal's own code replaces this file.
#include <glm/vec3.hpp>

class Game_Simulation;
struct Portal_Level_Exit_Config;

bool Is_Portal_Level_Exit_Open(const Game_Simulation& simulation);
// Raised by the portal's spawn height; the origin without a portal.
glm::vec3 Get_Portal_Level_Exit_Position(const Game_Simulation& simulation);
// Null without a portal.
const Portal_Level_Exit_Config* Get_Portal_Level_Exit_Config(const Game_Simulation& simulation);
void Set_Portal_Level_Exit_Complete(Game_Simulation& simulation);
