#pragma once
// Pieces the configuration registrations attach to their field descriptors,
// beside the typed holders, ranges and adaptors of engine/reflection/field_types.h.
#include "engine/reflection/field_types.h"

#include <cstring>
#include <memory>
#include <type_traits>

// The default of a flat record field (an envelope, a parameter block). It compares
// bit patterns, so a -0 member differs from a 0 default and a NaN equals itself:
// a record is left out of the file only when it is exactly its default.
template <typename T>
class Record_Value_Holder final : public Value_Holder {
    static_assert(std::is_trivially_copyable_v<T>, "record defaults are flat records");

public:
    explicit Record_Value_Holder(const T& v) { memcpy(&value, &v, sizeof(T)); }
    void Get(void* field) const override { memcpy(field, &value, sizeof(T)); }
    bool Equals(const void* field) const override { return memcmp(field, &value, sizeof(T)) == 0; }

private:
    T value;
};

template <typename T>
Field_Descriptor Field_With_Record_Default(Field_Descriptor f, const T& value) {
    f.options.default_value = std::make_shared<Record_Value_Holder<T>>(value);
    return f;
}

// Marks a vec3 or vec4 field as a colour for the editors; storage and files are unchanged.
inline Field_Descriptor Field_As_Color(Field_Descriptor f) { return Field_With_Flags(f, FIELD_FLAG_COLOR); }

// The two id-list shapes that many configuration types share. Ids are 32-bit, and
// a new element is id 0.
inline std::shared_ptr<Container_Adaptor> Make_Id_Array_4_Adaptor() {
    return std::make_shared<Fixed_Array_Adaptor<int32_t, 4>>();
}
inline std::shared_ptr<Container_Adaptor> Make_Id_Array_64_Adaptor() {
    return std::make_shared<Fixed_Array_Adaptor<int32_t, 64>>();
}
