#pragma once
// Configuration record types are registered from tables of field rows: one row per
// field in registration order. Defaults are never written twice: each registration
// constructs one record and takes every field's default from that record's member.
#include "game/schema/field_builders.h"

#include <cstddef>
#include <cstdint>
#include <memory>

// One specialisation per configuration record type, beside the type.
template <typename T>
void Register_Config_Type(Type_Registry& registry);

using Make_Default_Fn = std::shared_ptr<Value_Holder> (*)(const void* member);
using Make_Adaptor_Fn = std::shared_ptr<Container_Adaptor> (*)();

enum Config_Range_Kind : int8_t { RANGE_NONE, RANGE_INT, RANGE_FLOAT };

struct Config_Field_Row {
    const char* name;
    size_t offset;
    const char* type_name;  // the registered name of the member's type
    Make_Default_Fn make_default = nullptr;  // null: the field has no default
    Make_Adaptor_Fn make_adaptor = nullptr;  // set for list members
    Config_Range_Kind range = RANGE_NONE;
    float range_min = 0.0f;  // int ranges hold small whole numbers, exact in a float
    float range_max = 0.0f;
    int32_t flags = 0;
};

// Scalars, vectors, texts and enumerations (as int) compare by value.
template <typename T>
std::shared_ptr<Value_Holder> Default_Of(const void* member) {
    return std::make_shared<Value_Holder_Of<T>>(*static_cast<const T*>(member));
}

// Flat records (envelopes, generator parameters) compare by bits.
template <typename T>
std::shared_ptr<Value_Holder> Record_Default_Of(const void* member) {
    return std::make_shared<Record_Value_Holder<T>>(*static_cast<const T*>(member));
}

template <typename A>
std::shared_ptr<Container_Adaptor> Adaptor_Of() {
    return std::make_shared<A>();
}

// Builds the rows' descriptors against `defaults` (a freshly constructed record)
// and adds them to `type`, which resolves each field's type by name.
void Add_Config_Fields(Type_Descriptor* type, const void* defaults, const Config_Field_Row* rows, int count);

// Registers T under `name` with its construct, destroy and copy callbacks and its
// fields. Null (logged by the registry) when the registry is full.
template <typename T, int N>
Type_Descriptor* Register_Config_Rows(Type_Registry& registry, const char* name, const Config_Field_Row (&rows)[N]) {
    Type_Descriptor* type = registry.Register_Type(Hashed_Name(name), int32_t(sizeof(T)));
    if (!type) return nullptr;
    Set_Type_Callbacks<T>(type);
    const T defaults{};
    Add_Config_Fields(type, &defaults, rows, N);
    return type;
}

// Member-wise copy used by the copy callbacks of records with lists: a list takes
// exactly the source's live elements, and slots past the count stay as they were.
template <typename T>
void Assign_Member(T& destination, const T& source) {
    destination = source;
}
template <typename T, int N>
void Assign_Member(Fixed_Array<T, N>& destination, const Fixed_Array<T, N>& source) {
    if (&destination == &source) return;
    destination.count = 0;
    for (int i = 0; i < source.count && i < N; ++i) destination.items[destination.count++] = source.items[i];
}
