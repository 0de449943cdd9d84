#pragma once
// STAND-IN for the entity factory until the archetypes are written: what the
// level set-up and the spawn queue's flush need of it. A new entity gets its
// type and position; a group spawn request (et_group_spawn) gets its group and
// members (group_spawn_stub.h). The real factory replaces these calls behind the
// same names.
#include "game/sim/entity_handle.h"
#include "game/sim/spawn_request.h"

#include <glm/vec2.hpp>

class Game_Simulation;

enum {
    ENTITY_TYPE_HERO_BEAR = 83,     // et_hero_bear, the first unit type
    ENTITY_TYPE_UNIT_LAST = 120,    // et_unit_ghost_berserker
    ENTITY_TYPE_GROUP_SPAWN = 160,  // et_group_spawn
    ENTITY_TYPE_DAMAGE_AREA = 210,  // et_damage_area
    ENTITY_TYPE_NO_ARCHETYPE = 235, // builds nothing but the type
};

// Gives the allocated entity its components from the request.
void Create_Entity_From_Request(Game_Simulation& simulation, Entity_Handle handle, const Spawn_Request& request);
// A new entity built at once, without the queue (level set-up); none (logged)
// when every entity is taken.
Entity_Handle Create_Entity_Immediately(Game_Simulation& simulation, const Spawn_Request& request);
// A static body at once: position (x, y), a square of side `size`, of physics
// kind `kind` (the fence round the level is kind 10).
Entity_Handle Create_Static_Collider_Immediately(Game_Simulation& simulation, glm::vec2 point, float size,
                                                 int32_t kind);
