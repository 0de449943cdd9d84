#pragma once
// The hero's controller: a twelve-state machine that turns the player's control
// state into walking, the three-hit combo, boosts, the spirit blast, repeating
// fire and the flight into the level-exit portal. The unit processor calls
// Hero_Update and then Hero_Post_Update once per step for each hero.
#include "game/gameplay/unit_processor.h"
#include "game/sim/hero_records.h"

#include <glm/vec2.hpp>

struct Component_Hero;

void Hero_Update(Unit_Update_Context& context);
// Presentation, boost recharge, skins, walking statistics and the debug switches.
void Hero_Post_Update(Unit_Update_Context& context);

// Runs the entry actions of `state`; a different state is stored and its time
// starts from 0.
void Hero_Set_State(Unit_Update_Context& context, Hero_State state);
// Walks along the world direction `direction` at the hero's speed times
// `factor`, facing it; adds the pull of an open level-exit portal.
void Hero_Move(Unit_Update_Context& context, glm::vec2 direction, float factor, glm::vec2& velocity);

// 0 right after a boost, 1 when the next one may start.
float Hero_Boost_Recharge_Fraction(const Component_Hero& hero);
bool Hero_Boost_Ready(const Component_Hero& hero);
// Ends stun and shock (their timers set to `timer`) and keeps the hero
// unhurtable for at least `minimum_invulnerability` seconds.
void Hero_Clear_Status(Unit_Update_Context& context, float timer, float minimum_invulnerability);
bool Hero_Portal_Exit_Reached(const Unit_Update_Context& context);

glm::vec2 Rotate_Vec2(glm::vec2 v, float angle);
// The stick's screen direction (y down) as a direction on the level: the camera
// looks at the level turned by 135 degrees.
glm::vec2 Screen_To_World_Direction(glm::vec2 move);

// What the power-up in effect does to the hero; all 1 without one.
struct Hero_Power_Up_Factors {
    float movement = 1.0f;
    float boost_speed = 1.0f;
    float boost_recharge = 1.0f;
    float attack_speed = 1.0f;
    bool boost = false;  // the boost power-up: a stronger push and its own trail
};
Hero_Power_Up_Factors Hero_Power_Up_Factors_Of(const Unit_Update_Context& context);

// The running level's start mode: 1 in the weaponsmith's challenge, where every
// attack input fires the gun.
int32_t Hero_Level_Start_Mode(const Game_Simulation& simulation);
