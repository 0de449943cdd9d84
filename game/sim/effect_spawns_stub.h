#pragma once
// STAND-IN for the effect spawn operations and the camera kick until the entity
// factory's effect spawns exist: the same names and arguments, posting the same
// requests (type and the id as payload) to the spawn queue. The stand-in spawn
// queue gives a camera shake its component at the flush; a time delay gets none.
#include "game/schema/config_ids.h"
#include "game/schema/enums_config_ids_lighting.h"
#include "game/sim/entity_handle.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

class Game_Simulation;

// Nothing is posted for the id -1.
void Spawn_Camera_Shake(Game_Simulation& simulation, Camera_Shake_Config_Id id);
void Spawn_Time_Delay(Game_Simulation& simulation, Time_Delay_Config_Id id);
void Spawn_Ground_Splat_Circle(Game_Simulation& simulation, glm::vec3 position, Ground_Splat_Circle_Effect_Config_Id id);
// Starts a kick on the simulation's camera; nothing for the id -1.
void Camera_Kick(Game_Simulation& simulation, Camera_Kick_Config_Id id, glm::vec2 vector);
