/*
 * Wraps each tweak kind's default, and for the ranged kinds its edit range, in shared holders.
 * These go to the registry together with the byte size and type hash of the variable's type, all
 * through one common helper. Also holds the clamped linear mapping between two value ranges.
 */
#include "engine/reflection/tweak_value.h"

#include "engine/reflection/tweak_registry.h"

#include <memory>

float Tweak_Map_Linear(float x, float from_a, float from_b, float to_a, float to_b) {
    // Equal endpoints would divide by zero, so, for example, from 3..3 returns to_a for any x.
    if (from_a == from_b) return to_a;
    // Example: x = 5, from 0..10, to 100..200 gives t = 0.5 and 150; x = 20 gives t = 2, clamped
    // to 1, and 200. Reversed ends work too: from 10..0 with x = 5 gives t = 0.5.
    float t = (x - from_a) / (from_b - from_a);
    // A NaN x fails both comparisons, so t and the result stay NaN.
    if (t < 0.0f) t = 0.0f;
    if (t > 1.0f) t = 1.0f;
    return to_a + t * (to_b - to_a);
}

namespace {

// Only flags, default and range are set here; the registry attaches the options to the value's
// field after the instance is added.
void Register(Tweak_Registry& registry, const char* type_name, int size, uint32_t type_hash, void* variable,
              const char* name, int32_t flags, std::shared_ptr<Value_Holder> default_value,
              std::shared_ptr<Edit_Range> range) {
    Field_Options options;
    options.flags = flags;
    options.default_value = std::move(default_value);
    options.range = std::move(range);
    registry.Register_Value(type_name, size, type_hash, variable, name, options);
}

}  // namespace

namespace Tweak_Value {

void Register_Float(Tweak_Registry& registry, const char* type_name, float* variable, const char* name,
                    float default_value, int32_t flags) {
    // Sizes passed: 4 for float and the 32-bit integers, 1 for bool, 8 for vec2 and ivec2, 12 for
    // vec3, 16 for vec4.
    Register(registry, type_name, 4, Type_Hash_Float(), variable, name, flags,
             std::make_shared<Float_Value_Holder>(default_value), nullptr);
}

void Register_Int(Tweak_Registry& registry, const char* type_name, int32_t* variable, const char* name,
                  int32_t default_value, int32_t flags) {
    Register(registry, type_name, 4, Type_Hash_Int(), variable, name, flags,
             std::make_shared<Int_Value_Holder>(default_value), nullptr);
}

void Register_Uint(Tweak_Registry& registry, const char* type_name, uint32_t* variable, const char* name,
                   uint32_t default_value, int32_t flags) {
    // The unsigned default is kept as its 32 bits in an int holder, so 0xFFFFFFFF is stored as -1,
    // while the type hash still names the unsigned type.
    Register(registry, type_name, 4, Type_Hash_UInt(), variable, name, flags,
             std::make_shared<Int_Value_Holder>(int32_t(default_value)), nullptr);
}

void Register_Bool(Tweak_Registry& registry, const char* type_name, bool* variable, const char* name,
                   bool default_value, int32_t flags) {
    Register(registry, type_name, 1, Type_Hash_Bool(), variable, name, flags,
             std::make_shared<Bool_Value_Holder>(default_value), nullptr);
}

void Register_Vec2(Tweak_Registry& registry, const char* type_name, float* variable, const char* name, float x,
                   float y, int32_t flags) {
    // Vector kinds take their components separately and rebuild the default as a glm vector;
    // `variable` points at the first component.
    Register(registry, type_name, 8, Type_Hash_Vec2(), variable, name, flags,
             std::make_shared<Vec2_Value_Holder>(glm::vec2(x, y)), nullptr);
}

void Register_Vec3(Tweak_Registry& registry, const char* type_name, float* variable, const char* name, float x,
                   float y, float z, int32_t flags) {
    Register(registry, type_name, 12, Type_Hash_Vec3(), variable, name, flags,
             std::make_shared<Vec3_Value_Holder>(glm::vec3(x, y, z)), nullptr);
}

void Register_Vec4(Tweak_Registry& registry, const char* type_name, float* variable, const char* name, float x,
                   float y, float z, float w, int32_t flags) {
    Register(registry, type_name, 16, Type_Hash_Vec4(), variable, name, flags,
             std::make_shared<Vec4_Value_Holder>(glm::vec4(x, y, z, w)), nullptr);
}

void Register_Ivec2(Tweak_Registry& registry, const char* type_name, int32_t* variable, const char* name, int32_t x,
                    int32_t y, int32_t flags) {
    Register(registry, type_name, 8, Type_Hash_IVec2(), variable, name, flags,
             std::make_shared<Ivec2_Value_Holder>(glm::ivec2(x, y)), nullptr);
}

void Register_Int_Range(Tweak_Registry& registry, const char* type_name, int32_t* variable, const char* name,
                        int32_t default_value, int32_t flags, int32_t min, int32_t max) {
    // A ranged kind passes the same default holder as its plain kind plus an edit range; a minimum
    // above the maximum is passed on as given.
    Register(registry, type_name, 4, Type_Hash_Int(), variable, name, flags,
             std::make_shared<Int_Value_Holder>(default_value), std::make_shared<Int_Edit_Range>(min, max));
}

void Register_Float_Range(Tweak_Registry& registry, const char* type_name, float* variable, const char* name,
                          float default_value, int32_t flags, float min, float max) {
    Register(registry, type_name, 4, Type_Hash_Float(), variable, name, flags,
             std::make_shared<Float_Value_Holder>(default_value), std::make_shared<Float_Edit_Range>(min, max));
}

void Register_Ivec2_Range(Tweak_Registry& registry, const char* type_name, int32_t* variable, const char* name,
                          int32_t x, int32_t y, int32_t flags, int32_t min_x, int32_t min_y, int32_t max_x,
                          int32_t max_y) {
    // Each component has its own bounds: x within min_x..max_x and y within min_y..max_y.
    Register(registry, type_name, 8, Type_Hash_IVec2(), variable, name, flags,
             std::make_shared<Ivec2_Value_Holder>(glm::ivec2(x, y)),
             std::make_shared<Ivec2_Edit_Range>(glm::ivec2(min_x, min_y), glm::ivec2(max_x, max_y)));
}

}  // namespace Tweak_Value
