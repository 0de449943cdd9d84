#pragma once
// Tweak values as constant tables, one per catalogue file, each row naming a
// global variable. The engine's own table is here; the game adds its tables
// (game/tweaks) to the same registry. The kind and flags of a row follow from the
// variable's C++ type, so a row cannot disagree with its variable; its default is
// whatever the variable holds when the table is registered (every catalogue
// variable is constinit, so that is its initialiser from the very start).
#include <cstdint>

#include <glm/ext/vector_int2.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/reflection/tweak_registry.h"
#include "engine/reflection/type_registry.h"

enum Tweak_Kind : uint8_t {
    TWEAK_FLOAT,
    TWEAK_BOOL,
    TWEAK_INT,
    TWEAK_UINT,
    TWEAK_VEC2,
    TWEAK_VEC3,
    TWEAK_VEC4,
    TWEAK_IVEC2,
    TWEAK_INT_RANGE,
    TWEAK_FLOAT_RANGE,
    TWEAK_IVEC2_RANGE,
    TWEAK_KIND_COUNT
};

struct Tweak_Variable {
    Tweak_Kind kind;
    int32_t flags;
    void* address;
};

constexpr Tweak_Variable Tweak_Variable_Of(float* v) { return {TWEAK_FLOAT, 0, v}; }
constexpr Tweak_Variable Tweak_Variable_Of(bool* v) { return {TWEAK_BOOL, 0, v}; }
constexpr Tweak_Variable Tweak_Variable_Of(int32_t* v) { return {TWEAK_INT, 0, v}; }
constexpr Tweak_Variable Tweak_Variable_Of(uint32_t* v) { return {TWEAK_UINT, 0, v}; }
constexpr Tweak_Variable Tweak_Variable_Of(glm::vec2* v) { return {TWEAK_VEC2, 0, v}; }
constexpr Tweak_Variable Tweak_Variable_Of(glm::vec3* v) { return {TWEAK_VEC3, 0, v}; }
constexpr Tweak_Variable Tweak_Variable_Of(glm::vec4* v) { return {TWEAK_VEC4, FIELD_FLAG_COLOR, v}; }  // colours
constexpr Tweak_Variable Tweak_Variable_Of(glm::ivec2* v) { return {TWEAK_IVEC2, 0, v}; }
constexpr Tweak_Variable Tweak_Ranged_Variable_Of(int32_t* v) { return {TWEAK_INT_RANGE, 0, v}; }
constexpr Tweak_Variable Tweak_Ranged_Variable_Of(float* v) { return {TWEAK_FLOAT_RANGE, 0, v}; }
constexpr Tweak_Variable Tweak_Ranged_Variable_Of(glm::ivec2* v) { return {TWEAK_IVEC2_RANGE, 0, v}; }

struct Tweak_Def {
    Tweak_Variable variable;
    const char* type_name;  // HM_TWEAK_TYPE_PREFIX + name
    const char* name;
    float min_float, max_float;  // float range
    int32_t min[2], max[2];      // int range (x only) and ivec2 range
};

struct Tweak_Table {
    const Tweak_Def* defs;
    int count;
};

#define HM_TWEAK(var) {Tweak_Variable_Of(&var), HM_TWEAK_TYPE_PREFIX #var, #var, 0.0f, 0.0f, {0, 0}, {0, 0}}
#define HM_TWEAK_FLOAT_RANGE(var, lo, hi) \
    {Tweak_Ranged_Variable_Of(&var), HM_TWEAK_TYPE_PREFIX #var, #var, lo, hi, {0, 0}, {0, 0}}
#define HM_TWEAK_INT_RANGE(var, lo, hi) \
    {Tweak_Ranged_Variable_Of(&var), HM_TWEAK_TYPE_PREFIX #var, #var, 0.0f, 0.0f, {lo, 0}, {hi, 0}}
#define HM_TWEAK_IVEC2_RANGE(var, lo_x, lo_y, hi_x, hi_y) \
    {Tweak_Ranged_Variable_Of(&var), HM_TWEAK_TYPE_PREFIX #var, #var, 0.0f, 0.0f, {lo_x, lo_y}, {hi_x, hi_y}}

// Registers each row in order, with the variable's current contents as its default.
void Register_Tweak_Table(Tweak_Registry& registry, const Tweak_Table& table);

// The engine's catalogue file (tweaks_engine.h), the first one registered.
Tweak_Table Tweak_Table_Engine();
