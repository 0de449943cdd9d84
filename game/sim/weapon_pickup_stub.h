#pragma once
// STAND-IN for the weapon pickup operations until weapon pickups exist: a pickup
// is posted as an et_weapon_pickup request with the weapon as payload.
#include "game/schema/enums_config_ids_combat.h"

#include <glm/vec2.hpp>

class Game_Simulation;

// Nothing for NONE.
void Spawn_Weapon_Pickup(Game_Simulation& simulation, glm::vec2 point, Hero_Secondary_Weapon_Config_Id weapon);
