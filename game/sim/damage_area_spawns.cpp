/*
 * Builds damage-area spawn requests, posts them to the simulation's spawn queue and returns the
 * handle the queue gives back. The plain version forwards to the boosted one with
 * Damage_Boost_Config_Id::NONE, and the boosted one stores the boost id in the payload's value
 * field. The attached version fixes the owner to enemy, sets flag and keep_hit_list, and makes the
 * new area a child of source once the queue has returned a handle.
 */
#include "game/sim/damage_area_spawns.h"

#include "game/schema/enums_entity_type.h"
#include "game/sim/game_simulation.h"
#include "game/sim/spawn_queue.h"
#include "game/sim/spawn_request.h"

Entity_Handle Spawn_Damage_Area_Boosted(Game_Simulation& simulation, Entity_Handle source, Owner_Type owner,
                                        Damage_Action_Config_Id action, Damage_Boost_Config_Id boost, glm::vec2 point,
                                        glm::vec2 direction) {
    Spawn_Request request;
    request.type = Entity_Type::et_damage_area;
    // The area sits at height 0, not at the ground height under point.
    request.position = glm::vec3(point.x, point.y, 0.0f);
    Damage_Area_Payload params;
    params.source = source;
    params.owner = owner;
    params.action = action;
    // The boost travels as a plain integer in the payload's shared value slot.
    params.value = int32_t(boost);
    params.direction = direction;
    request.Set_Damage_Area_Params(params);
    return simulation.spawn_queue->Post_Spawn(*simulation.entities, request);
}

Entity_Handle Spawn_Damage_Area(Game_Simulation& simulation, Entity_Handle source, Owner_Type owner,
                                Damage_Action_Config_Id action, glm::vec2 point, glm::vec2 direction) {
    return Spawn_Damage_Area_Boosted(simulation, source, owner, action, Damage_Boost_Config_Id::NONE, point, direction);
}

Entity_Handle Spawn_Attached_Damage_Area(Game_Simulation& simulation, Damage_Action_Config_Id action,
                                         Entity_Handle source, glm::vec3 position) {
    Spawn_Request request;
    request.type = Entity_Type::et_damage_area;
    request.position = position;
    Damage_Area_Payload params;
    params.source = source;
    params.owner = Owner_Type::enemy;
    params.action = action;
    // Unlike the ground areas, both flag and keep_hit_list are set here.
    params.flag = 1;
    params.keep_hit_list = 1;
    request.Set_Damage_Area_Params(params);
    const Entity_Handle area = simulation.spawn_queue->Post_Spawn(*simulation.entities, request);
    // Parenting happens only for a real handle; a none handle is returned without a parent.
    if (!Entity_Is_None(area)) simulation.entities->Set_Parent(source, area);
    return area;
}
