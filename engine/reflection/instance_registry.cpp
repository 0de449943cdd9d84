#include "engine/reflection/instance_registry.h"

#include "engine/core/log.h"
#include "engine/reflection/reflected_json.h"

#include <cstdlib>

std::shared_ptr<Instance_Id_Allocator> Make_Instance_Id_Allocator(uint32_t first_id) {
    return std::make_shared<Instance_Id_Allocator>(first_id);
}

Instance_Registry::Instance_Registry(std::shared_ptr<Instance_Id_Allocator> allocator) : ids(std::move(allocator)) {}

Instance_Registry::~Instance_Registry() {
    while (count > 0) {
        const Instance_Entry entry = entries[count - 1];
        Remove_Instance(entry.instance);
        if ((entry.id & INSTANCE_ID_OWNED_BIT) && entry.instance) {
            if (entry.type && entry.type->destroy) entry.type->destroy(entry.instance);
            free(entry.instance);
        }
    }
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
    if (reset && entry.type) Reset_Instance_To_Defaults(entry.type, instance);
    entry.instance = instance;
    entry.id = (id & INSTANCE_ID_MASK) | (owned ? INSTANCE_ID_OWNED_BIT : 0u);
    by_address[instance] = count;
    entries[count++] = entry;
    return entry;
}

Instance_Entry Instance_Registry::Add_Instance_With_New_Id(void* instance, uint32_t type_hash, bool reset) {
    return Add_Instance(instance, type_hash, ids->Next_Id(), false, reset);
}

Type_Descriptor* Instance_Registry::Remove_Instance(const void* instance) {
    auto it = by_address.find(instance);
    if (it == by_address.end()) return nullptr;
    const int p = it->second;
    Type_Descriptor* type = entries[p].type;
    const int last = count - 1;
    if (p != last) {
        entries[p] = entries[last];
        by_address[entries[p].instance] = p;
    }
    --count;
    by_address.erase(instance);
    return type;
}
