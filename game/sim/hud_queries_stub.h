#pragma once
// STAND-IN for the hero's boost and the shop's answers the HUD reads until the
// hero's controller and the shop exist: the same questions, answered from the
// hero's records as they stand. The hero and shop code replaces this file.
#include "game/sim/entity_handle.h"

#include <cstdint>

class Game_Simulation;
struct Game_Statistics;

// How far the boost has recharged, 0 to 1.
float Read_Hero_Boost_Charge(const Game_Simulation& simulation, Entity_Handle hero);
// The spirit maximum the shop's items can give in total.
float Read_Max_Spirit_From_Shop(const Game_Simulation& simulation);
