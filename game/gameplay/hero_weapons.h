#pragma once
// The hero's two weapons: the axe or club swung in a three-hit combo, whose hits
// load their own weapon into the Unit_Weapon of the hero's AI record, and the
// picked-up gun with its bullets, fired once per press or repeating while held,
// thrown away when empty or when another gun is taken.
#include "game/gameplay/unit_processor.h"

#include <glm/vec2.hpp>

#include <cstdint>

// Every step after the state's step; `hit` is the combo hit to start (0 to 2)
// or -1.
void Hero_Quick_Attack_Update(Unit_Update_Context& context, int32_t hit);
// Every step after the swap; `fire` asks for a shot.
void Hero_Secondary_Weapon_Update(Unit_Update_Context& context, bool fire);
// Only while the hero is free: an empty gun out of its wind-up is thrown away,
// then a pending gun replaces the one in hand.
void Hero_Swap_Weapons(Unit_Update_Context& context);
// A weapon pick-up reached the hero: the gun waits as pending until the hero is
// free. An id that names no gun does nothing.
void Hero_Weapon_Picked(Game_Simulation& simulation, int32_t weapon, glm::vec2 position);
void Hero_Throw_Away_Weapon(Unit_Update_Context& context, int32_t weapon);
