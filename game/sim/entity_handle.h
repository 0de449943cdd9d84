#pragma once
// An entity is nothing but its handle: the low 16 bits are its index (0 to 8191),
// the high 16 bits the generation of that index. Its data lives in the component
// storages, keyed by the index. 0xFFFF (index 0xFFFF, generation 0) stands for no
// entity wherever a record holds a handle.
#include <cstdint>

using Entity_Handle = uint32_t;

enum : uint32_t {
    ENTITY_CAPACITY = 8192,
    ENTITY_NONE = 0xFFFFu,
    ENTITY_INDEX_MASK = 0xFFFFu,
};

inline constexpr uint32_t Entity_Index(Entity_Handle handle) { return handle & ENTITY_INDEX_MASK; }
inline constexpr uint32_t Entity_Generation(Entity_Handle handle) { return handle >> 16; }
inline constexpr Entity_Handle Make_Entity_Handle(uint32_t index, uint32_t generation) {
    return (generation << 16) | (index & ENTITY_INDEX_MASK);
}
// True for every handle whose index lies outside the entity range, the none handle among them.
inline constexpr bool Entity_Is_None(Entity_Handle handle) { return Entity_Index(handle) >= ENTITY_CAPACITY; }
