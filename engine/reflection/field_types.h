#pragma once
// Typed building blocks for registrations: default holders, edit ranges,
// container adaptors and the construct/destroy/copy callbacks of a C++ type.
#include "engine/core/fixed_array.h"
#include "engine/reflection/type_registry.h"

#include <cstring>
#include <new>
#include <type_traits>
#include <vector>

template <typename T>
class Value_Holder_Of final : public Value_Holder {
public:
    explicit Value_Holder_Of(const T& v) : value(v) {}
    void Get(void* field) const override { *static_cast<T*>(field) = value; }
    bool Equals(const void* field) const override { return *static_cast<const T*>(field) == value; }
    T value;
};

// Clamps each component for vector types (min/max componentwise).
template <typename T>
class Edit_Range_Of final : public Edit_Range {
public:
    Edit_Range_Of(const T& lo, const T& hi) : min(lo), max(hi) {}
    void Clamp(void* field) const override {
        T& v = *static_cast<T*>(field);
        if constexpr (std::is_arithmetic_v<T>) {
            if (v < min) v = min;
            if (v > max) v = max;
        } else {
            for (int i = 0; i < T::length(); ++i) {
                if (v[i] < min[i]) v[i] = min[i];
                if (v[i] > max[i]) v[i] = max[i];
            }
        }
    }
    const void* Min_Value() const override { return &min; }
    const void* Max_Value() const override { return &max; }
    T min, max;
};

// A Fixed_Array<T, N>: resizes by default-constructing new elements; never past N.
// Dropped elements that own memory (texts, lists) give it back, the last first.
template <typename T, int N>
class Fixed_Array_Adaptor final : public Container_Adaptor {
public:
    using Array = Fixed_Array<T, N>;
    int Count(const void* field) const override { return static_cast<const Array*>(field)->count; }
    void Resize(void* field, int n) const override {
        Array& a = *static_cast<Array*>(field);
        if (n < 0) n = 0;
        if (n > N) n = N;
        if constexpr (!std::is_trivially_destructible_v<T>)
            for (int i = a.count - 1; i >= n; --i) a.items[i] = T();
        for (int i = a.count; i < n; ++i) a.items[i] = T();
        a.count = n;
    }
    void* Element(void* field, int i) const override { return &static_cast<Array*>(field)->items[i]; }
    bool Is_Resizable() const override { return true; }
    int Capacity() const override { return N; }
};

// A plain T[N]: always N elements.
template <typename T, int N>
class Plain_Array_Adaptor final : public Container_Adaptor {
public:
    int Count(const void*) const override { return N; }
    void Resize(void*, int) const override {}
    void* Element(void* field, int i) const override { return static_cast<T*>(field) + i; }
    bool Is_Resizable() const override { return false; }
    int Capacity() const override { return N; }
};

template <typename T>
class Vector_Adaptor final : public Container_Adaptor {
public:
    int Count(const void* field) const override { return int(static_cast<const std::vector<T>*>(field)->size()); }
    void Resize(void* field, int n) const override {
        std::vector<T>& v = *static_cast<std::vector<T>*>(field);
        if (n < 0) n = 0;
        while (int(v.size()) > n) v.pop_back();  // dropped ones destroyed, the last first
        v.resize(size_t(n));
    }
    void* Element(void* field, int i) const override { return &(*static_cast<std::vector<T>*>(field))[size_t(i)]; }
    bool Is_Resizable() const override { return true; }
    int Capacity() const override { return -1; }
};

template <typename T>
Field_Descriptor Field_With_Default(Field_Descriptor f, const T& value) {
    f.options.default_value = std::make_shared<Value_Holder_Of<T>>(value);
    return f;
}

template <typename T>
Field_Descriptor Field_With_Range(Field_Descriptor f, const T& lo, const T& hi) {
    f.options.range = std::make_shared<Edit_Range_Of<T>>(lo, hi);
    return f;
}

inline Field_Descriptor Field_With_Flags(Field_Descriptor f, int32_t flags) {
    f.options.flags |= flags;
    return f;
}

inline Field_Descriptor Field_With_Adaptor(Field_Descriptor f, std::shared_ptr<Container_Adaptor> adaptor) {
    f.adaptor = std::move(adaptor);
    return f;
}

// construct / destroy / copy of a C++ type. Types that own nothing copy bytes.
template <typename T>
void Set_Type_Callbacks(Type_Descriptor* type) {
    // Padding is zeroed too: byte snapshots and record defaults compare whole records,
    // and value-initialisation does not promise to clear it.
    type->construct = [](void* p) {
        memset(p, 0, sizeof(T));
        new (p) T();
    };
    if constexpr (std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>) {
        type->destroy = [](void*) {};
        type->copy = [](const void* s, void* d) { memcpy(d, s, sizeof(T)); };
    } else {
        type->destroy = [](void* p) { static_cast<T*>(p)->~T(); };
        type->copy = [](const void* s, void* d) {
            if (s != d) *static_cast<T*>(d) = *static_cast<const T*>(s);
        };
    }
}

// A deep snapshot through the type's copy assignment, for Type_Descriptor::clone.
template <typename T>
std::unique_ptr<Value_Holder> Clone_Instance(const void* instance) {
    return std::make_unique<Value_Holder_Of<T>>(*static_cast<const T*>(instance));
}

// Registers a record type T with its fields in one call; returns the descriptor.
template <typename T>
Type_Descriptor* Register_Record(Type_Registry& registry, const char* name, const Field_Descriptor* fields,
                                 int count) {
    Type_Descriptor* type = registry.Register_Type(Hashed_Name(name), int32_t(sizeof(T)));
    if (!type) return nullptr;
    Set_Type_Callbacks<T>(type);
    return type->Add_Fields(fields, count);
}

template <typename T, int N>
Type_Descriptor* Register_Record(Type_Registry& registry, const char* name, const Field_Descriptor (&fields)[N]) {
    return Register_Record<T>(registry, name, fields, N);
}

// A growing list (std::vector<T>) field whose elements are of the registered
// type `element_type`.
template <typename T>
Field_Descriptor Vector_Field(const char* name, int32_t offset, const char* element_type) {
    return Field_With_Adaptor(Field_Descriptor::Init(name, offset, Djb2_Hash(element_type)),
                              std::make_shared<Vector_Adaptor<T>>());
}
