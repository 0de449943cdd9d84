#include "game/sim/spawn_queue_stub.h"

#include "engine/core/log.h"
#include "game/schema/enums_entity_type.h"
#include "game/sim/game_simulation.h"

#include <cstring>

Spawn_Queue::Spawn_Queue(Game_Simulation* owner_) : owner(owner_) {}

Entity_Handle Spawn_Queue::Post_Spawn(const Spawn_Request& request) {
    Spin_Lock_Guard guard(lock);
    if (requests.Full()) {
        Log_Message("Spawn_Queue::Post_Spawn: %d requests are waiting already; type %d refused",
                    int(SPAWN_QUEUE_REQUEST_CAPACITY), int(request.type));
        return ENTITY_NONE;
    }
    const Entity_Handle handle = owner->entities->Create();
    if (Entity_Is_None(handle)) return ENTITY_NONE;
    requests.Push(Queued_Spawn{handle, request});
    return handle;
}

void Spawn_Queue::Post_Destroy(Entity_Handle handle) {
    Spin_Lock_Guard guard(lock);
    if (!destroys.Push(handle)) Log_Message("Spawn_Queue::Post_Destroy: the destroy list is full; %08x stays", handle);
}

void Spawn_Queue::Remove_Batch() {
    owner->components.Remove_Entities(removal);
    removal.Clear();
}

void Spawn_Queue::Flush() {
    Entity_Manager& entities = *owner->entities;
    lock.Lock();
    // Each destroyed entity with everything below it, breadth first. The walk reads
    // only the entity manager's child lists, so a full list can have its records
    // removed at any time and keep just the entities still to be walked.
    for (const Entity_Handle root : destroys) {
        if (!entities.Is_Valid(root)) continue;
        if (removal.Full()) Remove_Batch();
        removal.Push(root);
        for (int32_t i = removal.count - 1; i < removal.count; ++i) {
            const Entity_Children& children = entities.Get_Children(removal[i]);
            for (int32_t c = 0; c < children.count; ++c) {
                if (removal.Full()) {
                    owner->components.Remove_Entities(removal);
                    const int32_t kept = removal.count - i;
                    for (int32_t k = 0; k < kept; ++k) removal[k] = removal[i + k];
                    removal.count = kept;
                    i = 0;
                    if (removal.Full()) break;  // cannot happen: every entry is a distinct entity
                }
                removal.Push(Entity_Handle(children.children[c]));
            }
        }
    }
    Remove_Batch();
    for (const Entity_Handle root : destroys) entities.Destroy(root);
    destroys.Clear();
    lock.Unlock();

    Component_Pool_Of<Component_Entity_Type>& types = owner->components.Get<Component_Entity_Type>();
    Component_Pool_Of<Component_Position>& positions = owner->components.Get<Component_Position>();
    for (int32_t i = 0; i < requests.count; ++i) {
        const Queued_Spawn& spawn = requests[i];
        if (!entities.Is_Valid(spawn.handle)) continue;
        if (Component_Entity_Type* type = types.Add_Component(spawn.handle)) type->type = spawn.request.type;
        if (Component_Position* position = positions.Add_Component(spawn.handle))
            position->position = spawn.request.position;
        // The camera reads its shakes from their own records; the id is the payload.
        if (spawn.request.type == int32_t(Entity_Type::et_camera_shake_effect))
            if (Component_Camera_Shake* shake = owner->components.Get<Component_Camera_Shake>().Add_Component(spawn.handle))
                std::memcpy(&shake->config, spawn.request.payload, sizeof(shake->config));
    }
    requests.Clear();
}
