#pragma once
// The kinds of tweak value: the default holders and edit ranges the developer tools
// use, and one registration operation per kind. A registration hands the registry
// the variable, its full name, its default and flags (FIELD_FLAG_COLOR for colours)
// and, for the ranged kinds, the range. It neither writes nor clamps the variable:
// the variable holds its default from its own initialisation.
#include "engine/reflection/field_types.h"

#include <cstdint>

#include <glm/ext/vector_int2.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

class Tweak_Registry;

// The default holders and edit ranges of the tweak values are the reflection's
// typed ones, shared with the configuration records: equality of the value's type
// (floats ordered: NaN equals nothing, 0.0 equals -0.0; vectors component by
// component), and a clamp that applies the minimum first, then the maximum (a
// range whose minimum exceeds its maximum sends everything to the maximum; a NaN
// stays NaN; vector components each within their own bounds).
using Int_Value_Holder = Value_Holder_Of<int32_t>;  // also holds the unsigned kind's 32 bits
using Float_Value_Holder = Value_Holder_Of<float>;
using Bool_Value_Holder = Value_Holder_Of<bool>;
using Vec2_Value_Holder = Value_Holder_Of<glm::vec2>;
using Vec3_Value_Holder = Value_Holder_Of<glm::vec3>;
using Vec4_Value_Holder = Value_Holder_Of<glm::vec4>;
using Ivec2_Value_Holder = Value_Holder_Of<glm::ivec2>;
using Int_Edit_Range = Edit_Range_Of<int32_t>;
using Float_Edit_Range = Edit_Range_Of<float>;
using Ivec2_Edit_Range = Edit_Range_Of<glm::ivec2>;

// `type_name` is HM_TWEAK_TYPE_PREFIX followed by `name`; both must live as long as
// the registry.
namespace Tweak_Value {
void Register_Float(Tweak_Registry& registry, const char* type_name, float* variable, const char* name,
                    float default_value, int32_t flags);
void Register_Int(Tweak_Registry& registry, const char* type_name, int32_t* variable, const char* name,
                  int32_t default_value, int32_t flags);
void Register_Uint(Tweak_Registry& registry, const char* type_name, uint32_t* variable, const char* name,
                   uint32_t default_value, int32_t flags);
void Register_Bool(Tweak_Registry& registry, const char* type_name, bool* variable, const char* name,
                   bool default_value, int32_t flags);
void Register_Vec2(Tweak_Registry& registry, const char* type_name, float* variable, const char* name, float x,
                   float y, int32_t flags);
void Register_Vec3(Tweak_Registry& registry, const char* type_name, float* variable, const char* name, float x,
                   float y, float z, int32_t flags);
void Register_Vec4(Tweak_Registry& registry, const char* type_name, float* variable, const char* name, float x,
                   float y, float z, float w, int32_t flags);
void Register_Ivec2(Tweak_Registry& registry, const char* type_name, int32_t* variable, const char* name, int32_t x,
                    int32_t y, int32_t flags);
void Register_Int_Range(Tweak_Registry& registry, const char* type_name, int32_t* variable, const char* name,
                        int32_t default_value, int32_t flags, int32_t min, int32_t max);
void Register_Float_Range(Tweak_Registry& registry, const char* type_name, float* variable, const char* name,
                          float default_value, int32_t flags, float min, float max);
void Register_Ivec2_Range(Tweak_Registry& registry, const char* type_name, int32_t* variable, const char* name,
                          int32_t x, int32_t y, int32_t flags, int32_t min_x, int32_t min_y, int32_t max_x,
                          int32_t max_y);
}  // namespace Tweak_Value

// The clamped linear mapping that four values named "..__from_a", "..__from_b",
// "..__to_a" and "..__to_b" describe: to_a + clamp((x - from_a) / (from_b - from_a), 0, 1)
// * (to_b - to_a), and to_a when from_a equals from_b.
float Tweak_Map_Linear(float x, float from_a, float from_b, float to_a, float to_b);
