#pragma once
// Entities are born and die at one point of the step. Code anywhere in the
// simulation asks for an entity by posting a spawn request and gets its handle
// back at once; it asks for an entity's end by posting its handle. Nothing is
// made or destroyed when posting: once per step the prepare task flushes the
// queue, which first destroys every entity posted for destruction together with
// everything below it, then runs the entity factory on every queued request.
//
// For one entity: posted (handle alive, no components) -> built at the next
// flush -> posted for destruction (still complete) -> destroyed at the next
// flush (components removed, handle freed). Requests posted by the level
// manager and the level script, which run before the prepare task, are built in
// the same step; those posted later in a step wait for the next one.
//
// Requests are built in posting order, and a request the factory posts while the
// queue is flushed is built in that same flush, after the others. Tasks that
// run side by side after the render-prepare task (light columns, particles)
// post in an order decided by thread timing; their requests are built in the
// order of their contents instead (and their destructions in handle order), so
// one seed builds one world. Their handles still come from whichever post took
// the lock first.
//
// Full lists refuse: a refused spawn allocates no handle and returns the none
// handle, a refused destroy or text leaves its entity or balloon alone; each is
// logged. Only handles valid at the flush are destroyed, so a stale handle never
// reaches the entity that took over its index, and a request whose entity was
// destroyed before it was built is skipped.
//
// A request whose place is not finite or lies off the level is refused too (no
// handle): one bad number must not become an entity that poisons the physics
// world. The first refusal of each kind of fault is logged, the rest counted.
//
// Posting takes the queue's spin lock and may happen from any task; Flush runs
// on the prepare task while nothing else posts.
#include "game/sim/entity_handle.h"
#include "game/sim/spawn_request.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <memory>

class Entity_Manager;
class Game_Simulation;

enum {
    SPAWN_QUEUE_REQUEST_CAPACITY = 1024,
    SPAWN_QUEUE_DESTROY_CAPACITY = 8192,
    SPAWN_QUEUE_TEXT_BYTES = 8192,
    // Every this many flushes (a second at 60 steps a second) the flush reports
    // what the full stores refused (Report_Refusals).
    SPAWN_QUEUE_REFUSAL_REPORT_FLUSHES = 60,
};

class Spawn_Queue {
public:
    // Both lists empty, the text store at its start. One allocation; the queue
    // allocates nothing afterwards.
    static std::unique_ptr<Spawn_Queue> Create();
    // Drops whatever is queued without making or destroying anything.
    virtual ~Spawn_Queue() = default;

    // Allocates the entity's handle at once and queues a copy of the request.
    virtual Entity_Handle Post_Spawn(Entity_Manager& entities, const Spawn_Request& request) = 0;
    // The level the queue's entities stand in, in cells; (0, 0), as made, checks
    // only that places are finite. Set once, before any task posts.
    virtual void Set_Level_Size(glm::vec2 size) = 0;
    // False when the request's place is refused (Check_Spawn_Place); logged the
    // first time for each kind of fault. Post_Spawn asks it; so does a set-up
    // that builds an entity at once.
    virtual bool Admits_Place(const Spawn_Request& request) = 0;
    // A handle for an entity its caller builds at once (level set-up, a lake
    // rebuilt while other tasks post), taken under the same lock as the posts'
    // handles. None when every entity is alive.
    virtual Entity_Handle Allocate_Handle(Entity_Manager& entities) = 0;
    // A copy of the zero-terminated text that stays valid until the end of the
    // next flush; null (logged) when the store has no room for it.
    virtual const char* Store_Text(const char* text) = 0;
    virtual void Post_Destroy(Entity_Handle handle) = 0;
    virtual void Flush(Game_Simulation& simulation) = 0;

    // Where a stored text lies in the store, for a request's payload: -1 for
    // null or a pointer outside the store.
    virtual int32_t Text_Offset(const char* stored) const = 0;
    // The text at an offset; "" for -1 or an offset outside what is stored.
    virtual const char* Text_At(int32_t offset) const = 0;

    // The render-prepare task opens the span of side-by-side posts when it is
    // done; time control closes it at the start of the next step.
    virtual void Begin_Side_By_Side_Posts() = 0;
    virtual void End_Side_By_Side_Posts() = 0;

    virtual int32_t Pending_Spawns() const = 0;
    virtual int32_t Pending_Destroys() const = 0;
    virtual int32_t Stored_Text_Bytes() const = 0;
    // Requests refused for their place since the queue was made.
    virtual int32_t Refused_Places() const = 0;
};
