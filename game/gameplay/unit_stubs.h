#pragma once
// STAND-INS until the loot exists: a death or an emptied group pays
// nothing out.
#include "game/gameplay/unit_processor.h"

void Drop_Unit_Loot(Game_Simulation& simulation, Entity_Handle unit, glm::vec3 position);
void Spawn_Group_Reward_Spirit(Game_Simulation& simulation, int32_t group_config, glm::vec2 position);
