#pragma once
// Equality of two values of one registered type, field by field: what a person
// editing the value would call equal. Numbers compare by value (0.0 equals -0.0,
// and a NaN equals a NaN, so an untouched NaN never looks edited), texts by their
// characters, containers by their live elements, records field by field; padding
// and slots past a fixed array's count are never looked at.
#include "engine/reflection/type_registry.h"

bool Reflected_Values_Equal(const Type_Descriptor* type, const void* a, const void* b);
