#pragma once
// What the game status, the camera, the level rules and the HUD ask of the hero:
// its state, rage and weapons, read and set on its records. The hero's own
// controller (game/gameplay/hero_update.*) drives the same records each step.
#include "game/schema/enums_config_ids_combat.h"
#include "game/schema/enums_config_ids_level.h"
#include "game/sim/entity_handle.h"

#include <glm/vec3.hpp>

#include <cstdint>

class Game_Simulation;
struct Tweak_DB;
struct Component_Hero_Secondary_Weapon;

// The hero's twelve states, in the order its record stores them.
enum class Hero_State : int32_t {
    Level_Start_Wait = 0,
    Level_Start_Fall = 1,
    Landing = 2,
    Control = 3,
    Quick_Attack = 4,
    Boost_Run = 5,
    Boost_Recover = 6,
    Spirit_Charge = 7,
    Spirit_Beam = 8,
    Repeating_Fire = 9,
    Portal_Exit = 10,
    Gone = 11,
};
// Out of the player's hands: waiting, falling in, leaving through the portal, gone.
bool Hero_State_Is_Passive(int32_t state);

// The one entity with a hero record, or ENTITY_NONE (menu world, no hero yet).
Entity_Handle Find_Hero(const Game_Simulation& simulation);
// False without a hero.
bool Hero_Position(const Game_Simulation& simulation, glm::vec3* position);

int32_t Get_Hero_State(const Game_Simulation& simulation, Entity_Handle hero);
void Set_Hero_State(Game_Simulation& simulation, Entity_Handle hero, int32_t state);
bool Hero_Rage_Active(const Game_Simulation& simulation, Entity_Handle hero);
void Set_Hero_Rage_Active(Game_Simulation& simulation, Entity_Handle hero, bool active);
// The hero's Hero_Primary_Weapon_Config_Id. A hero before its level start (-1)
// or a saved type that names no weapon carries the basic axe (0); setting such
// a type is logged once.
int32_t Hero_Primary_Weapon(const Game_Simulation& simulation, Entity_Handle hero);
void Set_Hero_Primary_Weapon(Game_Simulation& simulation, Entity_Handle hero, int32_t weapon);
int32_t Valid_Primary_Weapon(int32_t weapon);
// A secondary weapon id that names one of the nine guns; -1 for anything else.
int32_t Valid_Secondary_Weapon(int32_t weapon);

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

// The pending gun goes into the hand, full: its bullet count, its weapon armed
// and idle, its target cleared; pending becomes none. A pending id that names
// no gun is dropped (logged once) and the hand stays as it was.
void Take_Pending_Weapon(Component_Hero_Secondary_Weapon& record, const Tweak_DB& configuration);
// A picked-up gun waits as pending until the hero is free to take it; an id
// that names no gun changes nothing. Logs the gun's name.
void Notify_Weapon_Picked(Component_Hero_Secondary_Weapon& record, int32_t weapon);

// The gun a weaponsmith challenge hands out; NONE for any other sequence.
Hero_Secondary_Weapon_Config_Id Weaponsmith_Sequence_To_Weapon(Level_Sequence_Config_Id sequence);
