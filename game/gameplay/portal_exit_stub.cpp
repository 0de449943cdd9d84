/*
 * Answers the portal queries as if no level-exit portal existed: never open, at the origin, with a
 * null config, and completion ignored.
 */
#include "game/gameplay/portal_exit_stub.h"

bool Is_Portal_Level_Exit_Open(const Game_Simulation&) { return false; }
glm::vec3 Get_Portal_Level_Exit_Position(const Game_Simulation&) { return glm::vec3(0.0f); }
const Portal_Level_Exit_Config* Get_Portal_Level_Exit_Config(const Game_Simulation&) { return nullptr; }
void Set_Portal_Level_Exit_Complete(Game_Simulation&) {}
