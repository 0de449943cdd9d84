#pragma once
// STAND-INS until the hero's controller and the loot exist: the hero's two
// steps do nothing (the hero stands), and a death or an emptied group pays
// nothing out.
#include "game/gameplay/unit_processor.h"

void Hero_Pre_Step_Stub(Unit_Update_Context& context);
void Hero_Post_Step_Stub(Unit_Update_Context& context);
void Drop_Unit_Loot(Game_Simulation& simulation, Entity_Handle unit, glm::vec3 position);
void Spawn_Group_Reward_Spirit(Game_Simulation& simulation, int32_t group_config, glm::vec2 position);
