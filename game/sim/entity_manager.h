#pragma once
// Hands out and takes back the entity handles of one game simulation and keeps the
// parent and child links between entities. Freed indices are reused first in,
// first out, and every destroy raises the index's generation, so a handle kept
// across a destroy stays invalid for as long as possible.
//
// Takes no lock: entities are created under the spawn queue's lock while tasks
// post spawns, and in set-up code; they are destroyed only in the spawn queue's
// flush, where no other task of the step runs. The alive bits are atomic words,
// so a task that asks whether a handle is valid while another posts a spawn
// reads a whole word.
//
// Create sets its alive bit with an interlocked or, safe for a caller that cannot
// vouch that nobody else creates meanwhile. Create_Alone is the same creation
// for a caller that holds creation alone (the spawn queue under its lock, which
// every post takes): a plain load and store of the word, which spares the
// interlocked instruction and its wait for every earlier store to land.
#include "engine/core/fixed_array.h"
#include "game/sim/entity_handle.h"
#include "game/sim/repeat_log.h"

#include <atomic>
#include <cstdint>

enum { ENTITY_MAX_CHILDREN = 16 };

struct Entity_Children {
    int32_t children[ENTITY_MAX_CHILDREN];  // handles, in the order they were attached
    int32_t count;
};

// A list of up to 8192 handles (every possible entity).
using Entity_List = Fixed_Array<Entity_Handle, ENTITY_CAPACITY>;

class Entity_Manager {
public:
    Entity_Manager();
    ~Entity_Manager();  // destroys every entity still alive
    Entity_Manager(const Entity_Manager&) = delete;
    Entity_Manager& operator=(const Entity_Manager&) = delete;

    // The none handle (logged) when all 8192 entities are alive. Of a run of such
    // refusals only the first is logged (Refusals).
    Entity_Handle Create();
    // Create for a caller that holds creation alone: no other thread creates or
    // destroys an entity until it returns. The same handle, index and order as
    // Create.
    Entity_Handle Create_Alone();
    // Refusals for want of free entities: this table's own, and the factory's
    // for entities that need more of them than are free.
    Store_Refusals& Refusals() { return refusals; }
    // Frees the entity and all its descendants. A handle that is not valid (not
    // alive, or of an older generation) changes nothing.
    void Destroy(Entity_Handle handle);
    // Moves `child` under `parent` (out of its former parent's list first). Refused,
    // logged, when either handle is not valid, the parent already has 16 children,
    // or the child is the parent or one of its ancestors.
    bool Set_Parent(Entity_Handle parent, Entity_Handle child);
    // Removes the child from the parent's list, keeping the order of the others;
    // the child's parent entry becomes none even when it was not in the list.
    void Detach_Child(uint32_t parent_index, Entity_Handle child);
    // Appends every alive handle in ascending index order.
    void List_Alive(Entity_List& list) const;
    void Destroy_All();

    bool Is_Valid(Entity_Handle handle) const {
        const uint32_t index = Entity_Index(handle);
        return index < ENTITY_CAPACITY && Is_Alive_Index(index) && generations[index] == Entity_Generation(handle);
    }
    Entity_Handle Get_Parent(Entity_Handle handle) const;
    const Entity_Children& Get_Children(Entity_Handle handle) const { return child_records[Entity_Index(handle)]; }
    int32_t Alive_Count() const { return alive_count; }

private:
    template <bool Interlocked>
    Entity_Handle Create_Entity();
    bool Is_Alive_Index(uint32_t index) const {
        return (alive_bits[index >> 5].load(std::memory_order_relaxed) >> (index & 31)) & 1u;
    }

    // Free indices, oldest first; one slot more than there are indices, so a full
    // ring and an empty one differ.
    uint16_t free_ring[ENTITY_CAPACITY + 1];
    int32_t read_position = 0;
    int32_t write_position = ENTITY_CAPACITY;
    uint16_t generations[ENTITY_CAPACITY];
    std::atomic<uint32_t> alive_bits[ENTITY_CAPACITY / 32];
    Entity_Children child_records[ENTITY_CAPACITY];
    int32_t parent_table[ENTITY_CAPACITY];  // 0xFFFF in the low half: no parent
    int32_t alive_count = 0;
    Store_Refusals refusals;
    // The entities being torn down by Destroy, deepest last: a tree is walked
    // without recursion, so no fiber stack is at risk however deep it is.
    uint16_t destroy_stack[ENTITY_CAPACITY];
};
