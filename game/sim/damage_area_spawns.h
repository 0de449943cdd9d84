#pragma once
// Posting damage areas: every hit in the game is a short-lived area whose
// sensors find the targets (the entity factory builds the sensors from the
// action). Level code and gameplay share these.
#include "game/schema/config_ids.h"
#include "game/schema/enums_config_ids_combat.h"
#include "game/schema/enums_world.h"
#include "game/sim/entity_handle.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

class Game_Simulation;

// An et_damage_area on the ground at `point`: no boost, gone after one step,
// no hit memory. Returns its handle.
Entity_Handle Spawn_Damage_Area(Game_Simulation& simulation, Entity_Handle source, Owner_Type owner,
                                Damage_Action_Config_Id action, glm::vec2 point, glm::vec2 direction);
// The same, its damage and push scaled by a Damage_Boost_Config.
Entity_Handle Spawn_Damage_Area_Boosted(Game_Simulation& simulation, Entity_Handle source, Owner_Type owner,
                                        Damage_Action_Config_Id action, Damage_Boost_Config_Id boost, glm::vec2 point,
                                        glm::vec2 direction);
// An enemy area that rides on `source` (its child) and lives as long as it,
// hitting each target once per entry.
Entity_Handle Spawn_Attached_Damage_Area(Game_Simulation& simulation, Damage_Action_Config_Id action,
                                         Entity_Handle source, glm::vec3 position);
