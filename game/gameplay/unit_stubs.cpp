/*
 * Gives the hero's two per-step hooks no effect except stopping the hero.
 */
#include "game/gameplay/unit_stubs.h"

void Hero_Pre_Step_Stub(Unit_Update_Context& context) { context.velocity = glm::vec2(0.0f, 0.0f); }
void Hero_Post_Step_Stub(Unit_Update_Context&) {}
