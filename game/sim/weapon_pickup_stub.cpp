/*
 * Builds an et_weapon_pickup spawn request placed on the ground at the point, carrying the weapon
 * as its payload, and posts it.
 */
#include "game/sim/weapon_pickup_stub.h"

#include "game/schema/enums_entity_type.h"
#include "game/sim/game_simulation.h"
#include "game/sim/spawn_queue.h"

void Spawn_Weapon_Pickup(Game_Simulation& simulation, glm::vec2 point, Hero_Secondary_Weapon_Config_Id weapon) {
    if (weapon == Hero_Secondary_Weapon_Config_Id::NONE) return;
    Spawn_Request request;
    request.type = int32_t(Entity_Type::et_weapon_pickup);
    request.Place_On_Ground(simulation, point);
    Weapon_Pickup_Params params;
    params.weapon = weapon;
    request.Set_Weapon_Pickup_Params(params);
    // Without an entity store the request is built but never posted.
    if (simulation.entities) simulation.spawn_queue->Post_Spawn(*simulation.entities, request);
}
