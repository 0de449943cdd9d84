/*
 * Builds new entities for level set-up and the spawn queue's flush: a handle comes from the spawn
 * queue's Allocate_Handle, then each Add_Component result is checked, so a null record is skipped
 * while the other records are still filled. Only group spawn requests get more than a type and a
 * position.
 */
#include "game/sim/entity_factory_stub.h"

#include "game/sim/game_simulation.h"
#include "game/sim/group_spawn_stub.h"
#include "game/sim/physics_kinds.h"
#include "game/sim/spawn_queue_stub.h"

void Create_Entity_From_Request(Game_Simulation& simulation, Entity_Handle handle, const Spawn_Request& request) {
    if (Component_Entity_Type* type = simulation.components.Get<Component_Entity_Type>().Add_Component(handle))
        type->type = request.type;
    if (Component_Position* position = simulation.components.Get<Component_Position>().Add_Component(handle))
        position->position = request.position;
    // Runs after the type and position records have been added to the handle.
    if (request.type == ENTITY_TYPE_GROUP_SPAWN) Setup_Group_Spawn(simulation, handle, request);
}

Entity_Handle Create_Entity_Immediately(Game_Simulation& simulation, const Spawn_Request& request) {
    const Entity_Handle handle = simulation.spawn_queue->Allocate_Handle();
    if (Entity_Is_None(handle)) return ENTITY_NONE;
    Create_Entity_From_Request(simulation, handle, request);
    return handle;
}

Entity_Handle Create_Static_Collider_Immediately(Game_Simulation& simulation, glm::vec2 point, float size,
                                                 int32_t kind) {
    const Entity_Handle handle = simulation.spawn_queue->Allocate_Handle();
    if (Entity_Is_None(handle)) return ENTITY_NONE;
    if (Component_Position* position = simulation.components.Get<Component_Position>().Add_Component(handle))
        position->position = glm::vec3(point, 0.0f);
    if (Component_Physics_Body* body = simulation.components.Get<Component_Physics_Body>().Add_Component(handle)) {
        // The body keeps half the side: a size of 4 gives 2.
        body->size = size * 0.5f;
        // Only the low four bits of kind are kept: 10 stays 10, while 26 also becomes 10.
        body->kind_and_shape = Physics_Kind_And_Shape(kind & 0x0F, PHYSICS_SHAPE_SQUARE);
    }
    return handle;
}
