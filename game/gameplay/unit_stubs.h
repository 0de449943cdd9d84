#pragma once
// STAND-INS until the hero's controller and the kinds' own behaviours exist:
// the hero's two steps do nothing (the hero stands) and every unit kind fights
// by the generic behaviour.
#include "game/gameplay/unit_processor.h"

void Hero_Pre_Step_Stub(Unit_Update_Context& context);
void Hero_Post_Step_Stub(Unit_Update_Context& context);
