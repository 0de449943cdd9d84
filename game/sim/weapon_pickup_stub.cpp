#include "game/sim/weapon_pickup_stub.h"

#include "game/schema/enums_entity_type.h"
#include "game/sim/game_simulation.h"
#include "game/sim/spawn_queue_stub.h"

#include <cstring>

void Spawn_Weapon_Pickup(Game_Simulation& simulation, glm::vec2 point, Hero_Secondary_Weapon_Config_Id weapon) {
    if (weapon == Hero_Secondary_Weapon_Config_Id::NONE) return;
    Spawn_Request request;
    request.type = int32_t(Entity_Type::et_weapon_pickup);
    request.position = glm::vec3(point, 0.0f);
    const int32_t id = int32_t(weapon);
    std::memcpy(request.payload, &id, sizeof(id));
    simulation.spawn_queue->Post_Spawn(request);
}

Hero_Secondary_Weapon_Config_Id Weaponsmith_Sequence_To_Weapon(Level_Sequence_Config_Id sequence) {
    // The nine challenges run in the weapons' own order.
    const int32_t index = int32_t(sequence) - int32_t(Level_Sequence_Config_Id::weaponsmith_spirit_blast);
    return index >= 0 && index < 9 ? Hero_Secondary_Weapon_Config_Id(index) : Hero_Secondary_Weapon_Config_Id::NONE;
}
