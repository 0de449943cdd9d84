#pragma once
// The hero's timed power-ups, given by gifts: speed_up (faster walking,
// attacks and boost recharge), shield (no damage, with a shield swipe),
// ball_of_death (a ball circling the hero), boost (much faster boost recharge,
// a faster boost run) and ghost (a ghost berserker fighting at the hero's
// side). One at a time: it lasts its configured lifetime, blinks its status
// light before it ends and colours the hero's light and tint.
#include "game/schema/config_ids.h"
#include "game/sim/entity_handle.h"

#include <glm/vec3.hpp>

#include <cstdint>

class Game_Simulation;
class Tweak_DB;
struct Component_Hero_Power_Up;

// 1 unless the named power-up is active.
float Power_Up_Movement_Factor(const Component_Hero_Power_Up& record);
float Power_Up_Attack_Speed_Factor(const Component_Hero_Power_Up& record);
float Power_Up_Boost_Recharge_Factor(const Component_Hero_Power_Up& record);
float Power_Up_Boost_Run_Factor(const Component_Hero_Power_Up& record);

// The status light's colour now, on its way to its target.
glm::vec3 Power_Up_Light_Colour(const Component_Hero_Power_Up& record);

// Makes `id` the active power-up from its start: the status light fades from
// where it stands to the power-up's colour and full radius, the tint is the
// power-up's. An id outside the table changes nothing (logged).
void Power_Up_Set(Component_Hero_Power_Up& record, const Tweak_DB& configuration, Power_Up_Config_Id id);
// A gift picked up at `point`: the level's hero gets the power-up, replacing
// the one it had, with its pick-up sparks, light and sound.
void Activate_Power_Up(Game_Simulation& simulation, Power_Up_Config_Id id, glm::vec3 point);
// True while the status light shows: always with at least the blink time
// left, else in the second half of each blink period.
bool Power_Up_Light_Blink_Visible(float remaining);
// The power-up's clock, blink and end, and the light's fades.
void Power_Up_Update(Component_Hero_Power_Up& record, Game_Simulation& simulation, float dt, glm::vec3 hero_position);
// The whole power-up step of the hero, after its presentation: the update, then
// what the active power-up keeps up (shield, ghost ally, ball) and the light.
void Hero_Power_Up_Step(Game_Simulation& simulation, Entity_Handle hero, float dt);

// The active power-up (-1 none) and how long it has run: what the HUD shows.
struct Hero_Power_Up_State {
    int32_t power_up = -1;
    float time = 0.0f;
};
Hero_Power_Up_State Hero_Power_Up(const Game_Simulation& simulation, Entity_Handle hero);
