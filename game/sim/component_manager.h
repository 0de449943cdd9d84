#pragma once
// Owns the 161 component storages of one game simulation, slot i holding type i
// of the catalogue, and removes entities from them. Entities die in two steps (the
// spawn queue's flush and the simulation's teardown both do it this way): first
// every component of the listed entities goes, then the entity manager frees
// their indices. Code that knows a type reaches its storage directly:
//     Component_Pool_Of<Component_Position>& positions = simulation.components.Get<Component_Position>();
#include "game/sim/component_catalogue.h"
#include "game/sim/entity_manager.h"

#include <cstdint>

class Component_Manager {
public:
    // Builds the 161 empty storages in type order and logs their size.
    Component_Manager();
    // Destroys the storages in type order, each releasing what its records own.
    ~Component_Manager();
    Component_Manager(const Component_Manager&) = delete;
    Component_Manager& operator=(const Component_Manager&) = delete;

    template <typename Record>
    Component_Pool_Of<Record>& Get() {
        return *static_cast<Component_Pool_Of<Record>*>(storages[Component_Type_Info<Record>::INDEX]);
    }
    template <typename Record>
    const Component_Pool_Of<Record>& Get() const {
        return *static_cast<const Component_Pool_Of<Record>*>(storages[Component_Type_Info<Record>::INDEX]);
    }
    void* Storage(int32_t type_index) const { return storages[type_index]; }
    // A load, not a call: the factory asks it for every record it is about to add.
    uint32_t Count(int32_t type_index) const { return *counts[type_index]; }

    // Every component of one entity, all 161 storages visited in type order.
    void Remove_Entity(Entity_Handle handle);
    // Every component of every listed entity. Repeated handles and entities without
    // components are harmless. Types outside, entities inside: only the storages
    // that held records when the call began are visited, each for the whole list in
    // list order, which leaves the same record order as Remove_Entity per handle.
    void Remove_Entities(const Entity_Handle* handles, uint32_t count);
    void Remove_Entities(const Entity_List& list) { Remove_Entities(list.items, uint32_t(list.count)); }

    // Bytes of the 161 storages together.
    static size_t Total_Storage_Size();

private:
    void* storages[COMPONENT_TYPE_COUNT];
    const uint32_t* counts[COMPONENT_TYPE_COUNT];  // each storage's record count
};
