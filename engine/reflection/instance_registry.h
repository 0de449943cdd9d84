#pragma once
// Pairs a type registry with a table of live instances (not owned) under numeric
// ids, so tools can list every instance with its type and edit it in place.
#include "engine/reflection/type_registry.h"

#include <map>
#include <memory>

class Instance_Id_Allocator {
public:
    explicit Instance_Id_Allocator(uint32_t first) : next(first) {}
    virtual ~Instance_Id_Allocator() = default;
    uint32_t Next_Id() { return next++; }
    uint32_t next;
};

std::shared_ptr<Instance_Id_Allocator> Make_Instance_Id_Allocator(uint32_t first_id);

enum : uint32_t { INSTANCE_ID_OWNED_BIT = 0x80000000u, INSTANCE_ID_MASK = 0x7FFFFFFFu };
enum { INSTANCE_REGISTRY_CAPACITY = 4096 };

struct Instance_Entry {
    Type_Descriptor* type = nullptr;
    void* instance = nullptr;
    uint32_t id = 0;  // low 31 bits: the id; top bit: storage owned by the registry
};

struct Instance_Registry {
    Type_Registry types;
    std::shared_ptr<Instance_Id_Allocator> ids;
    Instance_Entry entries[INSTANCE_REGISTRY_CAPACITY];
    int count = 0;
    std::map<const void*, int> by_address;

    explicit Instance_Registry(std::shared_ptr<Instance_Id_Allocator> allocator);
    ~Instance_Registry();
    Instance_Registry(const Instance_Registry&) = delete;
    Instance_Registry& operator=(const Instance_Registry&) = delete;

    // With `reset`, every field that has a default starts at it. A full table, or an
    // address registered already, refuses the instance (logged) and returns an
    // entry with a null instance.
    Instance_Entry Add_Instance(void* instance, uint32_t type_hash, uint32_t id, bool owned, bool reset);
    Instance_Entry Add_Instance_With_New_Id(void* instance, uint32_t type_hash, bool reset);
    // Moves the last entry into the hole. Null for an address not in the table.
    Type_Descriptor* Remove_Instance(const void* instance);
    const Instance_Entry* Get_Instances(int* out_count) const {
        *out_count = count;
        return entries;
    }
};
