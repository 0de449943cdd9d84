#pragma once
// Stand-in for the spawn queue until the entity factory exists. Entities are born
// and die at one point of the step: a spawn posted anywhere gets its handle at
// once and its components at the next flush, which first removes the components
// of every entity posted for destruction and of all its descendants, then frees
// their handles, then gives every queued request its components in posting
// order. This stand-in gives a new entity only its type and position, and a
// camera shake its shake record. Posts are guarded by a spin lock, since tasks
// running side by side post.
#include "engine/core/fixed_array.h"
#include "engine/core/spin_lock.h"
#include "game/sim/entity_handle.h"

#include <glm/vec3.hpp>

#include <cstdint>

class Game_Simulation;

enum { SPAWN_QUEUE_REQUEST_CAPACITY = 2048, SPAWN_PAYLOAD_BYTES = 32 };

struct Spawn_Request {
    int32_t type = -1;  // Entity_Type::Id
    glm::vec3 position{0.0f, 0.0f, 0.0f};
    uint8_t payload[SPAWN_PAYLOAD_BYTES] = {};
};

class Spawn_Queue {
public:
    explicit Spawn_Queue(Game_Simulation* owner);

    // The new entity's handle; none (logged) when the queue or the entities are full.
    Entity_Handle Post_Spawn(const Spawn_Request& request);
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
