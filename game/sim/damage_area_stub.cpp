#include "game/sim/damage_area_stub.h"

#include "game/sim/entity_factory_stub.h"
#include "game/sim/game_simulation.h"
#include "game/sim/level_manager.h"
#include "game/sim/spawn_queue_stub.h"

Entity_Handle Spawn_Damage_Area(Game_Simulation& simulation, Entity_Handle source, int32_t owner, int32_t action,
                                glm::vec2 point, glm::vec2 direction) {
    Spawn_Request request;
    request.type = ENTITY_TYPE_DAMAGE_AREA;
    request.position = glm::vec3(point, Level_Manager::Get_Ground_Height(simulation, point.x, point.y));
    Damage_Area_Params params;
    params.source = source;
    params.owner = owner;
    params.action = action;
    params.direction = direction;
    request.Set_Damage_Area_Params(params);
    return simulation.spawn_queue->Post_Spawn(request);
}
