#pragma once
// Configuration record types are registered from tables of rows, one row per field
// in registration order. A row names the field, its place and its registered type,
// and says how to make its default, its list view and its edit range. Defaults are
// never written twice: each registration constructs one record and takes every
// field's default from that record's member.
#include "engine/core/fixed_array.h"
#include "game/schema/field_builders.h"

#include <cstddef>
#include <cstdint>
#include <memory>

// One specialisation per configuration record type, declared beside the type.
template <typename T>
void Register_Config_Type(Type_Registry& registry);

using Make_Row_Default = std::shared_ptr<Value_Holder> (*)(const void* member);
using Make_Row_Adaptor = std::shared_ptr<Container_Adaptor> (*)();

enum Config_Row_Range_Kind : uint8_t {
    ROW_RANGE_NONE,
    ROW_RANGE_INT,
    ROW_RANGE_FLOAT,
    ROW_RANGE_VEC2,
    ROW_RANGE_VEC3,
    ROW_RANGE_VEC4,
    ROW_RANGE_IVEC2,
};

// Bounds per component; integer bounds are small whole numbers, exact in a float.
struct Config_Row_Range {
    Config_Row_Range_Kind kind = ROW_RANGE_NONE;
    float min[4] = {};
    float max[4] = {};
};

constexpr Config_Row_Range Row_Range_Int(int lo, int hi) {
    return {ROW_RANGE_INT, {float(lo)}, {float(hi)}};
}
constexpr Config_Row_Range Row_Range_Float(float lo, float hi) {
    return {ROW_RANGE_FLOAT, {lo}, {hi}};
}
constexpr Config_Row_Range Row_Range_Vec2(float x0, float y0, float x1, float y1) {
    return {ROW_RANGE_VEC2, {x0, y0}, {x1, y1}};
}
constexpr Config_Row_Range Row_Range_Vec3(float x0, float y0, float z0, float x1, float y1, float z1) {
    return {ROW_RANGE_VEC3, {x0, y0, z0}, {x1, y1, z1}};
}
constexpr Config_Row_Range Row_Range_Vec4(float x0, float y0, float z0, float w0, float x1, float y1, float z1,
                                          float w1) {
    return {ROW_RANGE_VEC4, {x0, y0, z0, w0}, {x1, y1, z1, w1}};
}
constexpr Config_Row_Range Row_Range_IVec2(int x0, int y0, int x1, int y1) {
    return {ROW_RANGE_IVEC2, {float(x0), float(y0)}, {float(x1), float(y1)}};
}

struct Config_Row {
    const char* name;
    size_t offset;
    const char* type_name;                    // the registered name of the member's type
    Make_Row_Default make_default = nullptr;  // null: the field has no default
    Make_Row_Adaptor make_adaptor = nullptr;  // set for list members
    Config_Row_Range range = {};
    int32_t flags = 0;
};

// Numbers, vectors and enumerations (as their 32-bit value) compare by value.
template <typename T>
std::shared_ptr<Value_Holder> Row_Default(const void* member) {
    return std::make_shared<Value_Holder_Of<T>>(*static_cast<const T*>(member));
}

// Flat records (envelopes, parameter blocks) compare by bits.
template <typename T>
std::shared_ptr<Value_Holder> Row_Record_Default(const void* member) {
    return std::make_shared<Record_Value_Holder<T>>(*static_cast<const T*>(member));
}

template <typename A>
std::shared_ptr<Container_Adaptor> Row_Adaptor() {
    return std::make_shared<A>();
}

// Builds the rows' descriptors against `defaults` (a freshly constructed record)
// and adds them to `type`, which resolves each field's type by its name.
void Add_Config_Rows(Type_Descriptor* type, const void* defaults, const Config_Row* rows, int count);

// Registers T under `name` with its construct, destroy and copy callbacks and its
// fields. Null (logged by the registry) when the registry is full.
template <typename T, int N>
Type_Descriptor* Register_Config_Row_Type(Type_Registry& registry, const char* name, const Config_Row (&rows)[N]) {
    Type_Descriptor* type = registry.Register_Type(Hashed_Name(name), int32_t(sizeof(T)));
    if (!type) return nullptr;
    Set_Type_Callbacks<T>(type);
    // Made like every instance, padding included, so record defaults compare
    // equal to fresh instances byte for byte.
    alignas(T) unsigned char defaults[sizeof(T)];
    type->construct(defaults);
    Add_Config_Rows(type, defaults, rows, N);
    type->destroy(defaults);
    return type;
}
