/*
 * Hands out entity handles from a ring of free indices and takes them back on destruction. Create
 * reads an index at the read position, sets its alive bit and pairs it with the index's current
 * generation. Destroy walks the entity's children depth-first, writing each freed index at the
 * write position and bumping its generation, so handles made earlier no longer match. A parent
 * table and per-entity child lists link entities; Set_Parent refuses loops and full lists, and
 * Detach_Child keeps both sides in step.
 */
#include "game/sim/entity_manager.h"

#include "engine/core/log.h"

#include <cstring>

Entity_Manager::Entity_Manager() {
    for (uint32_t i = 0; i < ENTITY_CAPACITY; ++i) free_ring[i] = uint16_t(i);
    // The ring has one slot more than there are entities, so a ring with no free index can be told
    // apart from a full one.
    free_ring[ENTITY_CAPACITY] = 0;
    std::memset(generations, 0, sizeof(generations));
    for (std::atomic<uint32_t>& word : alive_bits) word.store(0, std::memory_order_relaxed);
    std::memset(child_records, 0, sizeof(child_records));
    for (int32_t& parent : parent_table) parent = int32_t(ENTITY_NONE);
    Log_Message("Entity_Manager: sizeof(*this): %dkb, child tracking alloc: %dkb", int(sizeof(*this) / 1024),
                int(sizeof(child_records) / 1024));
}

Entity_Manager::~Entity_Manager() { Destroy_All(); }

Entity_Handle Entity_Manager::Get_Parent(Entity_Handle handle) const {
    const uint32_t index = Entity_Index(handle);
    return index < ENTITY_CAPACITY ? Entity_Handle(parent_table[index]) : ENTITY_NONE;
}

template <bool Interlocked>
Entity_Handle Entity_Manager::Create_Entity() {
    // Read equal to write means every index has been handed out.
    if (read_position == write_position) [[unlikely]] {
        if (refusals.own.Refuse())
            Log_Message("Entity_Manager::Create: all %d entities are alive; no entity made", int(ENTITY_CAPACITY));
        return ENTITY_NONE;
    }
    const uint32_t index = free_ring[read_position];
    // Positions wrap after the last of the 8193 slots: 8192 plus one gives 0.
    read_position = (read_position + 1) % (ENTITY_CAPACITY + 1);
    std::atomic<uint32_t>& word = alive_bits[index >> 5];
    // Create uses an atomic OR so that callers setting bits in the same 32-bit word at the same
    // time keep each other's bits; Create_Alone does a plain load and store, which holds only when
    // no other thread writes that word meanwhile.
    if constexpr (Interlocked)
        word.fetch_or(1u << (index & 31), std::memory_order_relaxed);
    else
        word.store(word.load(std::memory_order_relaxed) | (1u << (index & 31)), std::memory_order_relaxed);
    ++alive_count;
    // Index 5 at generation 3 gives handle 0x00030005.
    return Make_Entity_Handle(index, generations[index]);
}

Entity_Handle Entity_Manager::Create() { return Create_Entity<true>(); }

Entity_Handle Entity_Manager::Create_Alone() { return Create_Entity<false>(); }

void Entity_Manager::Destroy(Entity_Handle handle) {
    if (!Is_Valid(handle)) return;
    const uint32_t root = Entity_Index(handle);
    int32_t depth = 0;
    // Freed in the order a depth-first walk first reaches them, each child taken
    // from the front of its parent's list.
    free_ring[write_position] = uint16_t(root);
    write_position = (write_position + 1) % (ENTITY_CAPACITY + 1);
    destroy_stack[depth++] = uint16_t(root);
    while (depth > 0) {
        const uint32_t top = destroy_stack[depth - 1];
        Entity_Children& children = child_records[top];
        if (children.count > 0) {
            // Taking the child off the list before descending means a list never
            // holds an entry that is already gone, so the walk always moves on.
            const Entity_Handle child = Entity_Handle(children.children[0]);
            std::memmove(children.children, children.children + 1, sizeof(int32_t) * size_t(children.count - 1));
            --children.count;
            const uint32_t child_index = Entity_Index(child);
            // A child entry that is no longer alive is only taken off the list; its index is not
            // freed again.
            if (!Is_Valid(child) || depth >= int32_t(ENTITY_CAPACITY)) continue;
            parent_table[child_index] = int32_t(ENTITY_NONE);
            free_ring[write_position] = uint16_t(child_index);
            write_position = (write_position + 1) % (ENTITY_CAPACITY + 1);
            destroy_stack[depth++] = uint16_t(child_index);
            continue;
        }
        --depth;
        // Only the root still sits in a list outside the walk, so it alone is detached from its
        // parent; each descendant's entry was already removed from its parent's list on the way
        // down.
        if (top == root && Entity_Index(Entity_Handle(parent_table[top])) != ENTITY_NONE)
            Detach_Child(Entity_Index(Entity_Handle(parent_table[top])), Make_Entity_Handle(top, generations[top]));
        parent_table[top] = int32_t(ENTITY_NONE);
        // Later handles for this index carry the new generation, which the older handles lack.
        ++generations[top];
        alive_bits[top >> 5].fetch_and(~(1u << (top & 31)), std::memory_order_relaxed);
        --alive_count;
    }
}

bool Entity_Manager::Set_Parent(Entity_Handle parent, Entity_Handle child) {
    if (!Is_Valid(parent) || !Is_Valid(child)) {
        Log_Message("Entity_Manager::Set_Parent: handle %08x or %08x is not alive; not linked", parent, child);
        return false;
    }
    // Walking up from the parent must never reach the child, or the two would form a loop.
    uint32_t ancestor = Entity_Index(parent);
    // The walk stops at an entity with no parent, or after capacity plus one steps at the most.
    for (uint32_t steps = 0; ancestor < ENTITY_CAPACITY && steps <= ENTITY_CAPACITY; ++steps) {
        if (ancestor == Entity_Index(child)) {
            Log_Message("Entity_Manager::Set_Parent: %08x is %08x or above it; not linked", child, parent);
            return false;
        }
        ancestor = Entity_Index(Entity_Handle(parent_table[ancestor]));
    }
    const uint32_t old_parent = Entity_Index(Entity_Handle(parent_table[Entity_Index(child)]));
    Entity_Children& list = child_records[Entity_Index(parent)];
    // A child that is re-linked to its current parent is let through even when the list is full,
    // because detaching it first frees a slot; the count stays the same and the child moves to the
    // end.
    if (list.count >= ENTITY_MAX_CHILDREN && old_parent != Entity_Index(parent)) {
        Log_Message("Entity_Manager::Set_Parent: %08x already has %d children; %08x not linked", parent,
                    int(ENTITY_MAX_CHILDREN), child);
        return false;
    }
    if (old_parent < ENTITY_CAPACITY) Detach_Child(old_parent, child);
    list.children[list.count++] = int32_t(child);
    parent_table[Entity_Index(child)] = int32_t(parent);
    return true;
}

void Entity_Manager::Detach_Child(uint32_t parent_index, Entity_Handle child) {
    // The child's parent entry is cleared even when the child turns out to be missing from the
    // list.
    if (Entity_Index(child) < ENTITY_CAPACITY) parent_table[Entity_Index(child)] = int32_t(ENTITY_NONE);
    if (parent_index >= ENTITY_CAPACITY) return;
    Entity_Children& list = child_records[parent_index];
    for (int32_t i = 0; i < list.count; ++i) {
        if (Entity_Handle(list.children[i]) != child) continue;
        // Shifting the tail down one entry keeps the remaining children in their order.
        std::memmove(list.children + i, list.children + i + 1, sizeof(int32_t) * size_t(list.count - i - 1));
        --list.count;
        return;
    }
}

void Entity_Manager::List_Alive(Entity_List& list) const {
    for (uint32_t word = 0; word < ENTITY_CAPACITY / 32; ++word) {
        uint32_t bits = alive_bits[word].load(std::memory_order_relaxed);
        while (bits) {
            // The lowest set bit gives the index and clearing it moves on: bits 0b1010 in word 2
            // yield 65, then 67. A full list stops the walk early.
            const uint32_t index = word * 32 + uint32_t(__builtin_ctz(bits));
            bits &= bits - 1;
            if (!list.Push(Make_Entity_Handle(index, generations[index]))) return;
        }
    }
}

void Entity_Manager::Destroy_All() {
    // The list is as large as the manager's child records; made on the heap so
    // that destroying a manager from a task's fiber needs no large stack.
    Entity_List* alive = new Entity_List;
    List_Alive(*alive);
    // A child destroyed along with an earlier parent is still listed here with its older
    // generation.
    for (const Entity_Handle handle : *alive) Destroy(handle);
    delete alive;
}
