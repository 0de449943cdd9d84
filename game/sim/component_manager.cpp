/*
 * The runtime catalogue of component storages is built here, together with the manager that owns
 * the storages. Each COMPONENT_TYPES entry holds Storage_Functions thunks that cast a void pointer
 * back to that type's Component_Pool, so the manager walks all storages by index without knowing
 * record types. Construction creates every pool in index order and caches each pool's count
 * address; destruction deletes them in the same order. Entity removal calls each storage's removal
 * function, and record hashing picks a Hash_Record overload per record type.
 */
#include "game/sim/component_manager.h"

#include "engine/core/log.h"
#include "game/sim/sim_hash.h"

#include <type_traits>

namespace {

// How a record joins the determinism hash: its bytes, unless its type says
// otherwise. Records that own an object hold its address, which differs per run.
template <typename Record>
uint64_t Hash_Record(uint64_t hash, const Record& record) {
    // A record that cannot be copy-assigned adds nothing here, leaving only its handle and the
    // count in the hash, unless an overload below covers it. A non-template overload wins over
    // this template on an exact match.
    if constexpr (std::is_copy_assignable_v<Record>) hash = Hash_Bytes(hash, &record, sizeof(Record));
    return hash;
}
// Field by field: a machine record is copied in whole from the one its maker
// filled, padding and all, and its table is an address.
uint64_t Hash_Record(uint64_t hash, const Component_Animation_State_Machine& machine) {
    // The fields go into an int8 array, with the table reduced to present or absent and
    // random_pick and state narrowed, so no padding bytes or addresses reach the hash.
    const int8_t small[] = {machine.facing,           machine.variant,
                            machine.action,           machine.next_variant,
                            machine.facing_at_change, int8_t(machine.random_pick),
                            int8_t(machine.state),    int8_t(machine.table != nullptr)};
    hash = Hash_Bytes(hash, &machine.flags, sizeof(machine.flags));
    hash = Hash_Bytes(hash, small, sizeof(small));
    hash = Hash_Bytes(hash, &machine.random_idle_timer, sizeof(machine.random_idle_timer));
    return Hash_Bytes(hash, &machine.time_in_state, sizeof(machine.time_in_state));
}
// The instance itself is an address; its pose reaches the hash through the
// frame output's skeleton records.
uint64_t Hash_Record(uint64_t hash, const Component_Spine_Instance& spine) {
    // Only the instance's presence and the visibility flag are hashed, as two bytes.
    const uint8_t state[] = {uint8_t(spine.instance != nullptr), uint8_t(spine.visible)};
    return Hash_Bytes(hash, state, sizeof(state));
}

// Hash_Record overloads for new record types must be declared above this template, so that the
// unqualified call inside it can see them.
template <typename Pool>
struct Storage_Functions {
    using Record = typename Pool::Record_Type;

    static void* Create(const char* name) { return new Pool(name); }
    static void Destroy(void* storage) { delete static_cast<Pool*>(storage); }
    static const uint32_t* Count_Address(const void* storage) {
        return static_cast<const Pool*>(storage)->Count_Address();
    }
    static Entity_Handle Handle_At(const void* storage, uint32_t position) {
        return static_cast<const Pool*>(storage)->Handle_At(position);
    }
    static uint16_t Sparse_Entry(const void* storage, uint32_t index) {
        return static_cast<const Pool*>(storage)->Sparse_Entry(index);
    }
    static uint64_t Hash_Records(const void* storage, uint64_t hash) {
        const Pool& pool = *static_cast<const Pool*>(storage);
        const uint32_t count = pool.Count();
        // The count goes in first and each handle before its record, so the hash changes with
        // record order and with which entity holds each record, not only with the record bytes.
        hash = Hash_Bytes(hash, &count, sizeof(count));
        for (uint32_t p = 0; p < count; ++p) {
            const Entity_Handle handle = pool.Handle_At(p);
            hash = Hash_Bytes(hash, &handle, sizeof(handle));
            hash = Hash_Record(hash, pool.Record_At(p));
        }
        return hash;
    }
    static Store_Refusals& Refusals(const void* storage) { return static_cast<const Pool*>(storage)->Refusals(); }
};

}  // namespace

// The index argument is unused here; entries enter the array in list order.
#define HM_COMPONENT_ENTRY(index, type, capacity)                                                     \
    {#type,                                                                                           \
     capacity,                                                                                        \
     sizeof(Component_Pool<type, capacity>),                                                          \
     &Storage_Functions<Component_Pool<type, capacity>>::Create,                                      \
     &Storage_Functions<Component_Pool<type, capacity>>::Destroy,                                     \
     &Remove_Component_If_Present<Component_Pool<type, capacity>>,                                    \
     &Storage_Functions<Component_Pool<type, capacity>>::Count_Address,                               \
     &Storage_Functions<Component_Pool<type, capacity>>::Handle_At,                                   \
     &Storage_Functions<Component_Pool<type, capacity>>::Sparse_Entry,                                \
     &Storage_Functions<Component_Pool<type, capacity>>::Hash_Records,                                \
     &Storage_Functions<Component_Pool<type, capacity>>::Refusals},
const Component_Type_Entry COMPONENT_TYPES[COMPONENT_TYPE_COUNT] = {HM_COMPONENT_TYPES(HM_COMPONENT_ENTRY)};
#undef HM_COMPONENT_ENTRY

size_t Component_Manager::Total_Storage_Size() {
    size_t total = 0;
    for (const Component_Type_Entry& type : COMPONENT_TYPES) total += type.storage_size;
    return total;
}

Component_Manager::Component_Manager() {
    for (void*& storage : storages) storage = nullptr;
    for (int32_t i = 0; i < COMPONENT_TYPE_COUNT; ++i) {
        storages[i] = COMPONENT_TYPES[i].create(COMPONENT_TYPES[i].name);
        counts[i] = COMPONENT_TYPES[i].count_address(storages[i]);
    }
    // Integer division truncates, so 1536 bytes log as 1kb.
    Log_Message("Total component manager memory consumption: %dkb", int(Total_Storage_Size() / 1024));
}

Component_Manager::~Component_Manager() {
    for (int32_t i = 0; i < COMPONENT_TYPE_COUNT; ++i) {
        void* storage = storages[i];
        storages[i] = nullptr;
        COMPONENT_TYPES[i].destroy(storage);
    }
}

void Component_Manager::Remove_Entity(Entity_Handle handle) {
    for (int32_t i = 0; i < COMPONENT_TYPE_COUNT; ++i) COMPONENT_TYPES[i].remove_if_present(storages[i], handle);
}

void Component_Manager::Remove_Entities(const Entity_Handle* handles, uint32_t count) {
    if (count <= 1) {
        if (count == 1) Remove_Entity(handles[0]);
        return;
    }
    void* snapshot[COMPONENT_TYPE_COUNT];
    uint16_t filled[COMPONENT_TYPE_COUNT];
    int32_t filled_count = 0;
    // Storages empty at the start are skipped, and the loops run type by type. With 3 handles and
    // 10 non-empty storages this makes 30 removal calls instead of 3 * 161 = 483. The list of
    // filled types is fixed before any removal happens.
    for (int32_t i = 0; i < COMPONENT_TYPE_COUNT; ++i) {
        snapshot[i] = storages[i];
        if (Count(i) != 0) filled[filled_count++] = uint16_t(i);
    }
    for (int32_t f = 0; f < filled_count; ++f) {
        const uint16_t type = filled[f];
        const auto remove = COMPONENT_TYPES[type].remove_if_present;
        for (uint32_t e = 0; e < count; ++e) remove(snapshot[type], handles[e]);
    }
}
