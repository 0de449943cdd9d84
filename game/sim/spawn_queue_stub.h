#pragma once
// Stand-in for the spawn queue until the entity factory exists. Entities are born
// and die at one point of the step: a spawn posted anywhere gets its handle at
// once and its components at the next flush, which first removes the components
// of every entity posted for destruction and of all its descendants, then frees
// their handles, then gives every queued request its components in posting
// order. This stand-in builds entities with the stand-in factory
// (entity_factory_stub.h). Posts are guarded by a spin lock, since tasks running
// side by side post.
#include "engine/core/fixed_array.h"
#include "engine/core/spin_lock.h"
#include "game/sim/entity_handle.h"
#include "game/sim/spawn_request.h"

#include <cstdint>

class Game_Simulation;

enum { SPAWN_QUEUE_REQUEST_CAPACITY = 2048 };

class Spawn_Queue {
public:
    explicit Spawn_Queue(Game_Simulation* owner);

    // The new entity's handle; none (logged) when the queue or the entities are full.
    Entity_Handle Post_Spawn(const Spawn_Request& request);
    // A handle for an entity that its caller builds at once, taken under the same
    // lock as the posts' handles (lakes are rebuilt while other tasks may post).
    // None (logged) when every entity is taken.
    Entity_Handle Allocate_Handle();
    // The entity and its descendants go at the next flush; a handle that is not
    // valid then is skipped.
    void Post_Destroy(Entity_Handle handle);
    void Flush();

    uint32_t Pending_Spawns() const { return uint32_t(requests.count); }
    uint32_t Pending_Destroys() const { return uint32_t(destroys.count); }

private:
    struct Queued_Spawn {
        Entity_Handle handle;
        Spawn_Request request;
    };
    void Remove_Batch();

    Game_Simulation* owner;
    Spin_Lock lock;
    Fixed_Array<Queued_Spawn, SPAWN_QUEUE_REQUEST_CAPACITY> requests;
    Fixed_Array<Entity_Handle, ENTITY_CAPACITY> destroys;
    Fixed_Array<Entity_Handle, ENTITY_CAPACITY> removal;  // destroyed entities and their descendants
};
