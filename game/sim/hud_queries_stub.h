#pragma once
// STAND-IN for the hero, army and shop answers the HUD reads until the hero's
// code, its army and the shop exist: the same questions, answered from the
// hero's records as they stand (a fresh record reads as "nothing active"). The
// hero, army and shop code replaces this file.
#include "game/sim/entity_handle.h"

#include <cstdint>

class Game_Simulation;
struct Game_Statistics;

struct Hero_Power_Up_State {
    int32_t power_up = -1;  // Power_Up_Config_Id, -1 none
    float timer = 0.0f;     // seconds since it started
};
Hero_Power_Up_State Read_Hero_Power_Up(const Game_Simulation& simulation, Entity_Handle hero);
void Write_Hero_Power_Up(Game_Simulation& simulation, Entity_Handle hero, const Hero_Power_Up_State& state);
// The remaining fraction of an active rage, 0 to 1.
float Read_Hero_Rage_Left(const Game_Simulation& simulation, Entity_Handle hero);
void Write_Hero_Rage_Left(Game_Simulation& simulation, Entity_Handle hero, float left);
// How far the boost has recharged, 0 to 1.
float Read_Hero_Boost_Charge(const Game_Simulation& simulation, Entity_Handle hero);
// The minions alive in the hero's army.
int32_t Read_Player_Minion_Count(const Game_Simulation& simulation, Entity_Handle hero);
// The spirit maximum the shop's items can give in total.
float Read_Max_Spirit_From_Shop(const Game_Simulation& simulation);
// A power-up's HUD icon blinks once less than the blink time is left: visible in
// the second half of each blink period.
bool Read_Power_Up_Blink_Visible(float time_left);
