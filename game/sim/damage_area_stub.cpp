/*
 * Fills an et_damage_area request with source, owner, action and direction, places it on the
 * ground under point, and posts it to the spawn queue, returning the queue's handle; no boost
 * value is set.
 */
#include "game/sim/damage_area_stub.h"

#include "game/schema/enums_entity_type.h"
#include "game/sim/game_simulation.h"
#include "game/sim/spawn_queue.h"
#include "game/sim/spawn_request.h"

Entity_Handle Spawn_Damage_Area(Game_Simulation& simulation, Entity_Handle source, Owner_Type owner,
                                Damage_Action_Config_Id action, glm::vec2 point, glm::vec2 direction) {
    Spawn_Request request;
    request.type = Entity_Type::et_damage_area;
    // Place_On_Ground is given the simulation, so the height comes from the world at point rather
    // than a fixed z.
    request.Place_On_Ground(simulation, point);
    Damage_Area_Payload params;
    params.source = source;
    params.owner = owner;
    params.action = action;
    params.direction = direction;
    request.Set_Damage_Area_Params(params);
    return simulation.spawn_queue->Post_Spawn(*simulation.entities, request);
}
