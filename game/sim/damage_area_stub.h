#pragma once
// STAND-IN for the gameplay side of area damage: posting a damage area. The
// request carries the source, owner, damage action and direction; the damage
// area archetype builds its sensors from the action when it exists.
#include "game/sim/entity_handle.h"

#include <glm/vec2.hpp>

#include <cstdint>

class Game_Simulation;

// Posts an et_damage_area at `point` (on the ground) and returns its handle.
Entity_Handle Spawn_Damage_Area(Game_Simulation& simulation, Entity_Handle source, int32_t owner, int32_t action,
                                glm::vec2 point, glm::vec2 direction);
