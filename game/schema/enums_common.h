#pragma once
// Each enumeration is written once, as a list macro of X(name) or X(name, value)
// rows in registration order. The C++ enumeration and the registration table are
// both expanded from that list, so names, values and order cannot drift apart.
#include <cstdint>

struct Type_Registry;

template <typename E>
void Register_Enum(Type_Registry& registry);

// Enumerator with its own value.
#define HM_ENUM_DECLARE(name, value) name = value,
// Enumerator whose value is its position (configuration ids).
#define HM_ENUM_DECLARE_NEXT(name) name,
