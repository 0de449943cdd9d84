#include "game/gameplay/unit_stubs.h"

void Drop_Unit_Loot(Game_Simulation&, Entity_Handle, glm::vec3) {}
void Spawn_Group_Reward_Spirit(Game_Simulation&, int32_t, glm::vec2) {}
