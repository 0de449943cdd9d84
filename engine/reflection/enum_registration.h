#pragma once
// Every enumeration is registered the same way: a table of {name, value} rows in
// their fixed order, a 4-byte signed value, construct/destroy doing nothing, copy
// of the 4 bytes, no clone. The order is data: the first name of a value is the
// one written, and editors select by position.
#include "engine/reflection/type_registry.h"

struct Enum_Value_Def {
    const char* name;
    int32_t value;
};

Type_Descriptor* Register_Enum_Table(Type_Registry& registry, const char* type_name, const Enum_Value_Def* values,
                                     int count);

// One specialisation per enumeration of the game (Register_Enum<Entity_Type::Id>, ...).
template <typename E>
void Register_Enum(Type_Registry& registry);
