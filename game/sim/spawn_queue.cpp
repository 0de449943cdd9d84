#include "game/sim/spawn_queue.h"

#include "engine/core/log.h"
#include "engine/core/spin_lock.h"
#include "game/sim/component_manager.h"
#include "game/sim/entity_factory.h"
#include "game/sim/entity_manager.h"
#include "game/sim/game_simulation.h"

#include <algorithm>
#include <atomic>
#include <cstring>

namespace {

enum { NO_MARK = -1 };

struct Queued_Spawn {
    Spawn_Request request;
    Entity_Handle handle;
};

// What a refusal costs to report: the first of each kind between two flushes is
// logged in full, the rest are counted and summed up by the flush.
struct Refusals {
    int32_t spawns = 0;
    int32_t destroys = 0;
    int32_t texts = 0;
};

uint32_t Float_Bits(float value) {
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof(bits));
    return bits;
}

// A total order on what a request asks for, whoever posted it.
bool Content_Before(const Queued_Spawn& a, const Queued_Spawn& b) {
    if (a.request.type != b.request.type) return a.request.type < b.request.type;
    for (int axis = 0; axis < 3; ++axis) {
        const uint32_t x = Float_Bits(a.request.position[axis]), y = Float_Bits(b.request.position[axis]);
        if (x != y) return x < y;
    }
    return std::memcmp(a.request.payload, b.request.payload, SPAWN_PAYLOAD_BYTES) < 0;
}

class Spawn_Queue_Impl final : public Spawn_Queue {
public:
    Entity_Handle Post_Spawn(Entity_Manager& entities, const Spawn_Request& request) override;
    void Set_Level_Size(glm::vec2 size) override { level_size = size; }
    bool Admits_Place(const Spawn_Request& request) override;
    Entity_Handle Allocate_Handle(Entity_Manager& entities) override;
    const char* Store_Text(const char* text) override;
    void Post_Destroy(Entity_Handle handle) override;
    void Flush(Game_Simulation& simulation) override;
    int32_t Text_Offset(const char* stored) const override;
    const char* Text_At(int32_t offset) const override;
    void Begin_Side_By_Side_Posts() override;
    void End_Side_By_Side_Posts() override;
    int32_t Pending_Spawns() const override { return request_count; }
    int32_t Pending_Destroys() const override { return destroy_count; }
    int32_t Stored_Text_Bytes() const override { return text_position; }
    int32_t Refused_Places() const override { return refused_places.load(std::memory_order_relaxed); }

private:
    void Order_Side_By_Side_Posts();
    void Build_Removal_List(Component_Manager& components, const Entity_Manager& entities);
    void Push_Removal(Component_Manager& components, Entity_Handle handle, int32_t& walk);
    void Report_Refusals();

    Spin_Lock lock;
    Queued_Spawn requests[SPAWN_QUEUE_REQUEST_CAPACITY];
    int32_t request_count = 0;
    Entity_Handle destroys[SPAWN_QUEUE_DESTROY_CAPACITY];
    int32_t destroy_count = 0;
    char text_store[SPAWN_QUEUE_TEXT_BYTES];
    int32_t text_position = 0;
    // Every entity the destroy phase frees; lives for one flush.
    Entity_Handle removal[ENTITY_CAPACITY];
    int32_t removal_count = 0;
    // The side-by-side span: requests and destroys posted from Begin to End.
    int32_t side_spawns_begin = NO_MARK;
    int32_t side_spawns_end = NO_MARK;
    int32_t side_destroys_begin = NO_MARK;
    int32_t side_destroys_end = NO_MARK;
    Refusals refused;
    int32_t flushes_since_report = 0;
    glm::vec2 level_size{0.0f, 0.0f};
    std::atomic<int32_t> refused_places{0};
    std::atomic<bool> not_finite_logged{false};
    std::atomic<bool> off_level_logged{false};
};

bool Spawn_Queue_Impl::Admits_Place(const Spawn_Request& request) {
    const Spawn_Place_Fault fault = Check_Spawn_Place(request.position, level_size);
    if (fault == Spawn_Place_Fault::none) return true;
    refused_places.fetch_add(1, std::memory_order_relaxed);
    const glm::vec3 p = request.position;
    if (fault == Spawn_Place_Fault::not_finite) {
        if (!not_finite_logged.exchange(true, std::memory_order_relaxed))
            Log_Message("Spawn_Queue: type %d asked for a place that is not finite (%g, %g, %g); refused, and so are "
                        "any more such requests, unlogged",
                        int(request.type), double(p.x), double(p.y), double(p.z));
    } else if (!off_level_logged.exchange(true, std::memory_order_relaxed)) {
        Log_Message("Spawn_Queue: type %d asked for (%g, %g), far off the %gx%g level; refused, and so are any more "
                    "such requests, unlogged",
                    int(request.type), double(p.x), double(p.y), double(level_size.x), double(level_size.y));
    }
    return false;
}

Entity_Handle Spawn_Queue_Impl::Post_Spawn(Entity_Manager& entities, const Spawn_Request& request) {
    if (!Admits_Place(request)) return ENTITY_NONE;
    int32_t refused_before = -1;
    int32_t slot = -1;
    Entity_Handle handle = ENTITY_NONE;
    lock.Lock();
    if (request_count >= SPAWN_QUEUE_REQUEST_CAPACITY) {
        refused_before = refused.spawns++;
    } else {
        // Every thread that creates while tasks post does so under this lock.
        handle = entities.Create_Alone();
        if (!Entity_Is_None(handle)) slot = request_count++;
    }
    lock.Unlock();
    // The place is ours alone once taken, and nothing reads it before the flush,
    // which runs when no task posts: the copy needs no lock.
    if (slot >= 0) requests[slot] = Queued_Spawn{request, handle};
    if (refused_before == 0)
        Log_Message("Spawn_Queue::Post_Spawn: %d requests wait already; type %d refused", int(SPAWN_QUEUE_REQUEST_CAPACITY),
                    int(request.type));
    return handle;
}

Entity_Handle Spawn_Queue_Impl::Allocate_Handle(Entity_Manager& entities) {
    lock.Lock();
    const Entity_Handle handle = entities.Create_Alone();
    lock.Unlock();
    return handle;
}

const char* Spawn_Queue_Impl::Store_Text(const char* text) {
    if (!text) text = "";
    const size_t size = std::strlen(text) + 1;
    const char* stored = nullptr;
    int32_t refused_before = -1;
    lock.Lock();
    if (size <= size_t(SPAWN_QUEUE_TEXT_BYTES - text_position)) {
        char* at = text_store + text_position;
        std::memcpy(at, text, size);
        text_position += int32_t(size);
        stored = at;
    } else {
        refused_before = refused.texts++;
    }
    lock.Unlock();
    if (refused_before == 0)
        Log_Message("Spawn_Queue::Store_Text: %d of %d bytes are taken; a text of %d bytes refused", int(text_position),
                    int(SPAWN_QUEUE_TEXT_BYTES), int(size));
    return stored;
}

void Spawn_Queue_Impl::Post_Destroy(Entity_Handle handle) {
    int32_t refused_before = -1;
    lock.Lock();
    if (destroy_count < SPAWN_QUEUE_DESTROY_CAPACITY)
        destroys[destroy_count++] = handle;
    else
        refused_before = refused.destroys++;
    lock.Unlock();
    if (refused_before == 0)
        Log_Message("Spawn_Queue::Post_Destroy: %d destructions wait already; %08x stays", int(SPAWN_QUEUE_DESTROY_CAPACITY),
                    handle);
}

int32_t Spawn_Queue_Impl::Text_Offset(const char* stored) const {
    if (!stored || stored < text_store || stored >= text_store + SPAWN_QUEUE_TEXT_BYTES) return -1;
    return int32_t(stored - text_store);
}

const char* Spawn_Queue_Impl::Text_At(int32_t offset) const {
    if (offset < 0 || offset >= text_position) return "";
    return text_store + offset;
}

void Spawn_Queue_Impl::Begin_Side_By_Side_Posts() {
    Spin_Lock_Guard guard(lock);
    side_spawns_begin = request_count;
    side_destroys_begin = destroy_count;
    side_spawns_end = side_destroys_end = NO_MARK;
}

void Spawn_Queue_Impl::End_Side_By_Side_Posts() {
    Spin_Lock_Guard guard(lock);
    if (side_spawns_begin == NO_MARK) return;
    side_spawns_end = request_count;
    side_destroys_end = destroy_count;
}

void Spawn_Queue_Impl::Order_Side_By_Side_Posts() {
    if (side_spawns_begin != NO_MARK) {
        const int32_t spawn_end = side_spawns_end == NO_MARK ? request_count : side_spawns_end;
        const int32_t destroy_end = side_destroys_end == NO_MARK ? destroy_count : side_destroys_end;
        if (side_spawns_begin < spawn_end && spawn_end <= request_count)
            std::sort(requests + side_spawns_begin, requests + spawn_end, Content_Before);
        if (side_destroys_begin < destroy_end && destroy_end <= destroy_count)
            std::sort(destroys + side_destroys_begin, destroys + destroy_end);
    }
    side_spawns_begin = side_spawns_end = side_destroys_begin = side_destroys_end = NO_MARK;
}

// Appends to the removal list. A full list has the records of everything on it
// removed at once, and keeps only the entries whose children are still to be
// listed (from `walk` on), so no entity's records outlive its index.
void Spawn_Queue_Impl::Push_Removal(Component_Manager& components, Entity_Handle handle, int32_t& walk) {
    if (removal_count >= int32_t(ENTITY_CAPACITY)) {
        components.Remove_Entities(removal, uint32_t(removal_count));
        const int32_t kept = removal_count - walk;
        std::memmove(removal, removal + walk, sizeof(Entity_Handle) * size_t(kept));
        removal_count = kept;
        walk = 0;
        if (removal_count >= int32_t(ENTITY_CAPACITY)) return;  // every entry a distinct entity: cannot happen
    }
    removal[removal_count++] = handle;
}

// Every destroyed entity first, in posting order; then, root by root, everything
// below it, children before grandchildren. Only handles valid now take part.
void Spawn_Queue_Impl::Build_Removal_List(Component_Manager& components, const Entity_Manager& entities) {
    removal_count = 0;
    for (int32_t i = 0; i < destroy_count; ++i) {
        if (!entities.Is_Valid(destroys[i])) continue;
        int32_t nothing_to_walk = removal_count;
        Push_Removal(components, destroys[i], nothing_to_walk);
    }
    int32_t walk = 0;
    for (int32_t i = 0; i < destroy_count; ++i) {
        const Entity_Handle root = destroys[i];
        if (!entities.Is_Valid(root) || entities.Get_Children(root).count == 0) continue;
        walk = removal_count;
        const Entity_Children& first = entities.Get_Children(root);
        for (int32_t c = 0; c < first.count; ++c) Push_Removal(components, Entity_Handle(first.children[c]), walk);
        while (walk < removal_count) {
            const Entity_Children& children = entities.Get_Children(removal[walk++]);
            for (int32_t c = 0; c < children.count; ++c)
                Push_Removal(components, Entity_Handle(children.children[c]), walk);
        }
    }
}

void Spawn_Queue_Impl::Report_Refusals() {
    lock.Lock();
    const Refusals counted = refused;
    refused = Refusals();
    lock.Unlock();
    if (counted.spawns > 1 || counted.destroys > 1 || counted.texts > 1)
        Log_Message("Spawn_Queue::Flush: refused since the last flush: %d spawns, %d destructions, %d texts",
                    int(counted.spawns), int(counted.destroys), int(counted.texts));
}

void Spawn_Queue_Impl::Flush(Game_Simulation& simulation) {
    Entity_Manager& entities = *simulation.entities;
    Component_Manager& components = simulation.components;

    lock.Lock();
    Order_Side_By_Side_Posts();
    Build_Removal_List(components, entities);
    components.Remove_Entities(removal, uint32_t(removal_count));
    removal_count = 0;
    // Destroy skips a handle freed already as the child of an earlier one, or
    // posted twice.
    for (int32_t i = 0; i < destroy_count; ++i) entities.Destroy(destroys[i]);
    destroy_count = 0;
    lock.Unlock();

    // The count is read anew for every entry: what the factory posts is built
    // in this same flush, behind the rest.
    for (int32_t i = 0; i < request_count; ++i) {
        // The factory builds nothing for a handle destroyed before it was built.
        const Queued_Spawn& spawn = requests[i];
        Create_Entity_From_Request(simulation, spawn.handle, spawn.request);
    }
    lock.Lock();
    request_count = 0;
    text_position = 0;
    lock.Unlock();
    Report_Refusals();
    if (++flushes_since_report >= SPAWN_QUEUE_REFUSAL_REPORT_FLUSHES) {
        flushes_since_report = 0;
        ::Report_Refusals(simulation);
    }
}

}  // namespace

std::unique_ptr<Spawn_Queue> Spawn_Queue::Create() { return std::make_unique<Spawn_Queue_Impl>(); }
