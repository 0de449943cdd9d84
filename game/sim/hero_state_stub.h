#pragma once
// STAND-IN for what the hero, its weapons and its army offer the game status and
// camera until they exist: the same questions, answered from the hero's records.
// The hero's own code replaces this file.
#include "game/sim/entity_handle.h"

#include <glm/vec3.hpp>

#include <cstdint>

class Game_Simulation;

// The one entity with a hero record, or ENTITY_NONE (menu world, no hero yet).
Entity_Handle Find_Hero(const Game_Simulation& simulation);
// False without a hero.
bool Hero_Position(const Game_Simulation& simulation, glm::vec3* position);

// The hero's state (0, 1, 10 and 11 are its entry, death and exit states).
int32_t Hero_State(const Game_Simulation& simulation, Entity_Handle hero);
void Set_Hero_State(Game_Simulation& simulation, Entity_Handle hero, int32_t state);
bool Hero_Rage_Active(const Game_Simulation& simulation, Entity_Handle hero);
void Set_Hero_Rage_Active(Game_Simulation& simulation, Entity_Handle hero, bool active);
// The hero's Hero_Primary_Weapon_Config_Id. A hero before its level start (-1)
// or a saved type that names no weapon carries the basic axe (0); setting such
// a type is logged once.
int32_t Hero_Primary_Weapon(const Game_Simulation& simulation, Entity_Handle hero);
void Set_Hero_Primary_Weapon(Game_Simulation& simulation, Entity_Handle hero, int32_t weapon);
int32_t Valid_Primary_Weapon(int32_t weapon);

// The secondary weapon: current and pending Hero_Secondary_Weapon_Config_Id (-1
// none) and the bullets left. Take_Pending makes the pending weapon current.
struct Hero_Secondary_Weapon_State {
    int32_t current = -1;
    int32_t pending = -1;
    int32_t bullets = 0;
};
Hero_Secondary_Weapon_State Hero_Secondary_Weapon(const Game_Simulation& simulation, Entity_Handle hero);
void Set_Hero_Secondary_Weapon(Game_Simulation& simulation, Entity_Handle hero, const Hero_Secondary_Weapon_State& state);
void Take_Pending_Secondary_Weapon(Game_Simulation& simulation, Entity_Handle hero);
