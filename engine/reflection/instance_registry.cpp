/*
 * Keeps up to INSTANCE_REGISTRY_CAPACITY instances in a dense table, with by_address mapping each
 * address to its slot so that lookups and removals by address match the table. Ids come from an
 * allocator held through a shared_ptr, so registries built on one allocator draw from one
 * sequence. The top id bit marks storage the registry releases when it is destroyed;
 * Remove_Instance only unlinks an entry and never frees it.
 */
#include "engine/reflection/instance_registry.h"

#include "engine/core/log.h"
#include "engine/reflection/reflected_json.h"

#include <cstdlib>

std::shared_ptr<Instance_Id_Allocator> Make_Instance_Id_Allocator(uint32_t first_id) {
    return std::make_shared<Instance_Id_Allocator>(first_id);
}

Instance_Registry::Instance_Registry(std::shared_ptr<Instance_Id_Allocator> allocator) : ids(std::move(allocator)) {}

Instance_Registry::~Instance_Registry() {
    // Walks the table itself, not the map, so it ends whatever the map holds.
    for (int i = count - 1; i >= 0; --i) {
        const Instance_Entry entry = entries[i];
        if ((entry.id & INSTANCE_ID_OWNED_BIT) && entry.instance) {
            // Owned storage is released with free, so it must come from malloc-family allocation.
            if (entry.type && entry.type->destroy) entry.type->destroy(entry.instance);
            free(entry.instance);
        }
    }
    count = 0;
    by_address.clear();
}

Instance_Entry Instance_Registry::Add_Instance(void* instance, uint32_t type_hash, uint32_t id, bool owned,
                                               bool reset) {
    Instance_Entry entry;
    entry.type = types.Find_Type(type_hash);
    if (count >= INSTANCE_REGISTRY_CAPACITY) {
        Log_Message("Instance_Registry::Add_Instance: table full (%d instances); instance not added.",
                    INSTANCE_REGISTRY_CAPACITY);
        return entry;
    }
    if (by_address.count(instance)) {
        // One address is one instance: a second entry would leave the table and the
        // map disagreeing about where it lives.
        Log_Message("Instance_Registry::Add_Instance: %p is registered already (id %u); not added again.", instance,
                    unsigned(entries[by_address[instance]].id & INSTANCE_ID_MASK));
        return entry;
    }
    // The reset runs only once the instance is sure to be added, so a refused instance is left
    // untouched. An unknown type_hash stores a null type and skips the reset.
    if (reset && entry.type) Reset_Instance_To_Defaults(entry.type, instance);
    entry.instance = instance;
    // An id wider than 31 bits loses its top bit (0x80000005 becomes 5), so only `owned` can set
    // the flag.
    entry.id = (id & INSTANCE_ID_MASK) | (owned ? INSTANCE_ID_OWNED_BIT : 0u);
    by_address[instance] = count;
    entries[count++] = entry;
    return entry;
}

Instance_Entry Instance_Registry::Add_Instance_With_New_Id(void* instance, uint32_t type_hash, bool reset) {
    // Entries with allocated ids are never marked owned.
    return Add_Instance(instance, type_hash, ids->Next_Id(), false, reset);
}

Type_Descriptor* Instance_Registry::Remove_Instance(const void* instance) {
    auto it = by_address.find(instance);
    if (it == by_address.end()) return nullptr;
    const int p = it->second;
    Type_Descriptor* type = entries[p].type;
    const int last = count - 1;
    // This is a swap-remove. With count 5, removing slot 1 copies slot 4 into it and repoints that
    // address, so the order seen by Get_Instances changes.
    if (p != last) {
        entries[p] = entries[last];
        by_address[entries[p].instance] = p;
    }
    --count;
    by_address.erase(instance);
    return type;
}
