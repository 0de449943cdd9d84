#pragma once
// STAND-IN for the gameplay side of area damage: posting a damage area. The
// request carries the source, owner, damage action and direction; the entity
// factory's damage-area set-up builds its sensors from the action.
#include "game/schema/enums_config_ids_combat.h"
#include "game/schema/enums_world.h"
#include "game/sim/entity_handle.h"

#include <glm/vec2.hpp>

class Game_Simulation;

// Posts an et_damage_area at `point` (on the ground) and returns its handle.
Entity_Handle Spawn_Damage_Area(Game_Simulation& simulation, Entity_Handle source, Owner_Type owner,
                                Damage_Action_Config_Id action, glm::vec2 point, glm::vec2 direction);
