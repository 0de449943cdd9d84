#pragma once
// The storage of one component type: a sparse set of fixed size. A sparse index
// holds, per entity index, the position of that entity's record in two dense
// arrays (handles and records), or 0xFFFF for none. Adding appends; removing
// moves the last record into the hole. It is allocated once, at its type's
// capacity, and never grows or allocates again.
//
// The storage keys on the entity index alone and never compares generations: the
// spawn queue's flush removes every record of an entity before its index is freed.
//
// Records are of three kinds, told apart by their own copy and move rules:
// - plain records copy bytewise;
// - records with inner lists (Inner_List) copy only the live elements of each list;
// - records that own a heap object hold a move-only owner: moving the last record
//   into a hole hands its object over and releases the one that stood there, so a
//   removed entity's object is released exactly once and a moved survivor keeps its own.
//
// What may change while walking positions 0 .. Count():
// - writing the fields of walked records: always;
// - Add_Component appends, so the positions already walked stay put;
// - Remove_Component of the record at position p moves the last record into p.
//   Code that removes while it walks goes backwards, or posts the entity's
//   destruction to the spawn queue, which removes at its flush.
//
// No lock: the task graph keeps the writers of one storage apart.
#include "engine/core/log.h"
#include "game/sim/entity_handle.h"
#include "game/sim/repeat_log.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>
#include <type_traits>
#include <utility>

enum : uint16_t { COMPONENT_NO_POSITION = 0xFFFF };

template <typename Record, int Capacity>
class Component_Pool {
    static_assert(Capacity >= 1 && Capacity <= int(ENTITY_CAPACITY), "a storage holds 1 to 8192 records");

public:
    using Record_Type = Record;
    static constexpr uint32_t CAPACITY = uint32_t(Capacity);

    explicit Component_Pool(const char* type_name_) : type_name(type_name_) {
        for (uint16_t& entry : sparse) entry = COMPONENT_NO_POSITION;
    }
    ~Component_Pool() { Clear(); }
    Component_Pool(const Component_Pool&) = delete;
    Component_Pool& operator=(const Component_Pool&) = delete;

    // A new record with its defaults for an entity that has none of this type.
    // Refused (null, logged with the type) when the entity already has one, when the
    // storage is full, or for a handle outside the entity range. Of a run of
    // refusals for want of room only the first is logged (Refusals).
    Record* Add_Component(Entity_Handle handle) {
        const uint32_t index = Entity_Index(handle);
        if (index >= ENTITY_CAPACITY || sparse[index] != COMPONENT_NO_POSITION || record_count >= CAPACITY)
            [[unlikely]] {
            Report_Refused_Add(handle);
            return nullptr;
        }
        const uint32_t position = record_count;
        // The determinism hash reads plain records whole, padding included, so the
        // bytes are cleared first: value-initialising a record with member defaults
        // sets the members only and leaves its padding as the memory held it.
        if constexpr (std::is_trivially_copyable_v<Record>)
            std::memset(static_cast<void*>(Records() + position), 0, sizeof(Record));
        Record* record = new (Records() + position) Record();
        // The two counts are always equal: both follow the record count, so the
        // handle count is never read back here.
        record_count = position + 1;
        handles[position] = handle;
        handle_count = position + 1;
        sparse[index] = uint16_t(position);
        return record;
    }

    // The entity's record. An entity without one gets a scratch record (logged):
    // writes to it change nothing that is stored.
    Record& Get_Component(Entity_Handle handle) {
        Record* record = Find_Component(handle);
        if (record) [[likely]]
            return *record;
        Report_Absent("Get_Component", handle);
        return scratch;
    }
    Record* Find_Component(Entity_Handle handle) {
        const uint32_t index = Entity_Index(handle);
        if (index >= ENTITY_CAPACITY || sparse[index] == COMPONENT_NO_POSITION) return nullptr;
        return Records() + sparse[index];
    }
    const Record* Find_Component(Entity_Handle handle) const {
        return const_cast<Component_Pool*>(this)->Find_Component(handle);
    }
    bool Has_Component(Entity_Handle handle) const {
        const uint32_t index = Entity_Index(handle);
        return index < ENTITY_CAPACITY && sparse[index] != COMPONENT_NO_POSITION;
    }

    // Removes the entity's record; the last record moves into its place. An entity
    // without one changes nothing (logged).
    void Remove_Component(Entity_Handle handle) {
        const uint32_t index = Entity_Index(handle);
        if (index >= ENTITY_CAPACITY || sparse[index] == COMPONENT_NO_POSITION) [[unlikely]] {
            Report_Absent("Remove_Component", handle);
            return;
        }
        Remove_At(index);
    }
    // The same without the log line, for code that cannot know.
    void Remove_Component_If_Present(Entity_Handle handle) {
        const uint32_t index = Entity_Index(handle);
        if (index < ENTITY_CAPACITY && sparse[index] != COMPONENT_NO_POSITION) Remove_At(index);
    }

    // Destroys every record, the last first; runs only when the storage goes.
    void Clear() {
        Record* records = Records();
        while (record_count > 0) records[--record_count].~Record();
        handle_count = 0;
    }

    uint32_t Count() const { return record_count; }
    // Where the record count lives, for code that reads the counts of storages
    // it knows only by type index.
    const uint32_t* Count_Address() const { return &record_count; }
    Record& Record_At(uint32_t position) { return Records()[position]; }
    const Record& Record_At(uint32_t position) const { return Records()[position]; }
    Entity_Handle Handle_At(uint32_t position) const { return handles[position]; }
    uint16_t Sparse_Entry(uint32_t index) const { return sparse[index]; }
    const char* Type_Name() const { return type_name; }
    // Refusals for want of room: this storage's own, and the factory's for
    // entities that need a record of it.
    Store_Refusals& Refusals() const { return refusals; }

private:
    [[gnu::cold, gnu::noinline]] void Report_Refused_Add(Entity_Handle handle) const {
        const uint32_t index = Entity_Index(handle);
        if (index >= ENTITY_CAPACITY)
            Log_Message("Component_Pool<%s>::Add_Component: %08x is no entity; refused", type_name, handle);
        else if (sparse[index] != COMPONENT_NO_POSITION)
            Log_Message("Component_Pool<%s>::Add_Component: entity %08x already has one; refused", type_name, handle);
        else if (refusals.own.Refuse())
            Log_Message("Component_Pool<%s>::Add_Component: all %d records are in use; entity %08x refused", type_name,
                        Capacity, handle);
    }
    [[gnu::cold, gnu::noinline]] void Report_Absent(const char* operation, Entity_Handle handle) const {
        Log_Message("Component_Pool<%s>::%s: entity %08x has none", type_name, operation, handle);
    }

    Record* Records() { return std::launder(reinterpret_cast<Record*>(record_bytes)); }
    const Record* Records() const { return std::launder(reinterpret_cast<const Record*>(record_bytes)); }

    void Remove_At(uint32_t index) {
        Record* records = Records();
        const uint32_t position = sparse[index];
        const uint32_t last = record_count - 1;
        const Entity_Handle last_handle = handles[last];
        // The last record moves into the hole; the last record itself stays put.
        // Plain records move as bytes, so the cleared padding moves with them: a
        // copy of known size between places that never overlap, which the compiler
        // writes out in a few moves (an overlapping move of the same bytes went
        // through the library's memmove on every removal).
        if constexpr (std::is_trivially_copyable_v<Record>) {
            if (position != last) std::memcpy(static_cast<void*>(records + position), records + last, sizeof(Record));
        } else {
            records[position] = std::move(records[last]);
        }
        records[last].~Record();
        record_count = last;
        handles[position] = last_handle;
        handle_count = last;
        // In this order, so that removing the last record leaves its entry empty.
        sparse[Entity_Index(last_handle)] = uint16_t(position);
        sparse[index] = COMPONENT_NO_POSITION;
    }

    uint16_t sparse[ENTITY_CAPACITY];
    Entity_Handle handles[Capacity];
    uint32_t handle_count = 0;
    alignas(Record) unsigned char record_bytes[sizeof(Record) * size_t(Capacity)];
    uint32_t record_count = 0;
    const char* type_name;
    mutable Store_Refusals refusals;
    Record scratch{};
};

// One function for every type, so one table of them serves all storages.
template <typename Pool>
void Remove_Component_If_Present(void* storage, Entity_Handle handle) {
    static_cast<Pool*>(storage)->Remove_Component_If_Present(handle);
}
