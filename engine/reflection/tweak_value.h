#pragma once
// The kinds of tweak value: the default holders and edit ranges the developer tools
// use, and one registration operation per kind. A registration hands the registry
// the variable, its full name, its default and flags (FIELD_FLAG_COLOR for colours)
// and, for the ranged kinds, the range. It neither writes nor clamps the variable:
// the variable holds its default from its own initialisation.
#include "engine/reflection/type_registry.h"

#include <cstdint>

class Tweak_Registry;

// Float comparisons here are ordered: NaN equals nothing, 0.0 equals -0.0.
class Int_Value_Holder final : public Value_Holder {
public:
    explicit Int_Value_Holder(int32_t v) : value(v) {}
    void Get(void* field) const override;
    bool Equals(const void* field) const override;
    int32_t value;
};

class Float_Value_Holder final : public Value_Holder {
public:
    explicit Float_Value_Holder(float v) : value(v) {}
    void Get(void* field) const override;
    bool Equals(const void* field) const override;
    float value;
};

class Bool_Value_Holder final : public Value_Holder {
public:
    explicit Bool_Value_Holder(bool v) : value(v) {}
    void Get(void* field) const override;
    bool Equals(const void* field) const override;
    bool value;
};

// N floats in a row: glm::vec2, glm::vec3, glm::vec4.
template <int N>
class Float_Vector_Holder final : public Value_Holder {
public:
    explicit Float_Vector_Holder(const float (&v)[N]) {
        for (int i = 0; i < N; ++i) value[i] = v[i];
    }
    void Get(void* field) const override {
        float* f = static_cast<float*>(field);
        for (int i = 0; i < N; ++i) f[i] = value[i];
    }
    bool Equals(const void* field) const override {
        const float* f = static_cast<const float*>(field);
        for (int i = 0; i < N; ++i)
            if (!(f[i] == value[i])) return false;
        return true;
    }
    float value[N];
};
using Vec2_Value_Holder = Float_Vector_Holder<2>;
using Vec3_Value_Holder = Float_Vector_Holder<3>;
using Vec4_Value_Holder = Float_Vector_Holder<4>;

class Ivec2_Value_Holder final : public Value_Holder {
public:
    Ivec2_Value_Holder(int32_t x, int32_t y) : value{x, y} {}
    void Get(void* field) const override;
    bool Equals(const void* field) const override;
    int32_t value[2];
};

// Below min becomes min, then above max becomes max: a range whose min exceeds
// its max sends everything to max.
class Int_Edit_Range final : public Edit_Range {
public:
    Int_Edit_Range(int32_t lo, int32_t hi) : min(lo), max(hi) {}
    void Clamp(void* field) const override;
    const void* Min_Value() const override { return &min; }
    const void* Max_Value() const override { return &max; }
    int32_t min, max;
};

// As Int_Edit_Range; a NaN stays NaN.
class Float_Edit_Range final : public Edit_Range {
public:
    Float_Edit_Range(float lo, float hi) : min(lo), max(hi) {}
    void Clamp(void* field) const override;
    const void* Min_Value() const override { return &min; }
    const void* Max_Value() const override { return &max; }
    float min, max;
};

// Each component clamped on its own.
class Ivec2_Edit_Range final : public Edit_Range {
public:
    Ivec2_Edit_Range(int32_t min_x, int32_t min_y, int32_t max_x, int32_t max_y)
        : min{min_x, min_y}, max{max_x, max_y} {}
    void Clamp(void* field) const override;
    const void* Min_Value() const override { return min; }
    const void* Max_Value() const override { return max; }
    int32_t min[2], max[2];
};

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
