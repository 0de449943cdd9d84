/*
 * Tests the tweak value pieces on their own and through registration. Value holders store a
 * default and compare it to, or write it into, raw memory of the kind's size. Edit ranges clamp
 * raw memory in place, and Tweak_Map_Linear maps and clamps a number between two spans. The
 * Register_* functions wrap one variable in a one-field type, whose field carries the default
 * holder, the flags and an optional range. Tests reach that field through Find_Value and
 * fields[0].
 */
#include "engine/reflection/tweak_registry.h"
#include "engine/reflection/tweak_value.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace {

// A quiet NaN never compares equal to itself, which exposes whether Equals uses float == or a byte
// compare.
const float NAN_F = std::numeric_limits<float>::quiet_NaN();

// Equals behaves as float ==. -0.0 equals 0.0 although their bits differ, NaN is never equal, and
// 1e-30 counts as different because no tolerance is applied.
TEST(Tweak_Value_Holder, Float_Equality_Is_Ordered) {
    const Float_Value_Holder zero(0.0f);
    struct Case {
        float stored;
        bool equal;
    };
    const Case cases[] = {{0.0f, true}, {-0.0f, true}, {NAN_F, false}, {1e-30f, false}};
    for (const Case& c : cases) EXPECT_EQ(zero.Equals(&c.stored), c.equal) << c.stored;
    const Float_Value_Holder nan(NAN_F);
    EXPECT_FALSE(nan.Equals(&NAN_F));
}

// A difference in any single component, NaN included, makes Equals false. A negative zero in one
// component still compares equal.
TEST(Tweak_Value_Holder, Vectors_Differ_In_Any_Component) {
    const float red[4] = {1.0f, 0.0f, 0.0f, 1.0f};
    const Vec4_Value_Holder holder(glm::vec4(red[0], red[1], red[2], red[3]));
    const float cases[][4] = {{1, 0, 0, 0.5f}, {0, 0, 0, 1}, {1, NAN_F, 0, 1}};
    for (const auto& c : cases) EXPECT_FALSE(holder.Equals(c));
    const float same[4] = {1.0f, -0.0f, 0.0f, 1.0f};
    EXPECT_TRUE(holder.Equals(same));

    float written[4] = {};
    // Get writes the four stored floats, and memcmp checks them byte for byte.
    holder.Get(written);
    EXPECT_EQ(0, memcmp(written, red, sizeof(red)));

    // The 9s around the output show where the Vec2 holder stops writing.
    const Vec2_Value_Holder v2(glm::vec2(3.0f, 4.0f));
    float out3[3] = {9.0f, 9.0f, 9.0f};
    v2.Get(out3);  // writes exactly two floats
    EXPECT_EQ(out3[0], 3.0f);
    EXPECT_EQ(out3[1], 4.0f);
    EXPECT_EQ(out3[2], 9.0f);
}

// Get copies the default into the given memory, after which Equals holds. The Bool holder touches
// one byte, and the ivec2 holder compares both components, so {52, 51} differs from {52, 52}.
TEST(Tweak_Value_Holder, Integer_Bool_And_Ivec2_Holders) {
    const Int_Value_Holder minus_one(-1);
    int32_t i = 7;
    EXPECT_FALSE(minus_one.Equals(&i));
    minus_one.Get(&i);
    EXPECT_EQ(i, -1);
    EXPECT_TRUE(minus_one.Equals(&i));

    const Bool_Value_Holder yes(true);
    bool b[2] = {false, false};
    yes.Get(b);
    EXPECT_TRUE(b[0]);
    EXPECT_FALSE(b[1]);  // one byte only
    EXPECT_TRUE(yes.Equals(b));

    const Ivec2_Value_Holder cell(glm::ivec2(52, 52));
    int32_t v[2] = {52, 51};
    EXPECT_FALSE(cell.Equals(v));
    cell.Get(v);
    EXPECT_TRUE(cell.Equals(v));
}

// Clamp raises to min first, then lowers to max. With min 5 above max 2, an input of 3 becomes 5
// and then 2, and 9 goes straight to 2.
TEST(Tweak_Edit_Range, Int_Clamps_Min_Then_Max) {
    struct Case {
        int32_t min, max, in, out;
    };
    const Case cases[] = {
        {0, 12, -3, 0}, {0, 12, 13, 12}, {0, 12, 7, 7}, {0, 12, 0, 0}, {0, 12, 12, 12},
        {5, 2, 3, 2},  // min above max: max wins
        {5, 2, 9, 2},
    };
    for (const Case& c : cases) {
        int32_t v = c.in;
        Int_Edit_Range(c.min, c.max).Clamp(&v);
        EXPECT_EQ(v, c.out) << c.min << ".." << c.max << " in " << c.in;
    }
}

// The infinities land on the range's ends, while NaN passes through unchanged.
TEST(Tweak_Edit_Range, Float_Clamps_And_Leaves_NaN) {
    struct Case {
        float in, out;
    };
    const Case cases[] = {{-2.0f, -1.0f}, {2.0f, 1.0f}, {0.25f, 0.25f}, {-INFINITY, -1.0f}, {INFINITY, 1.0f}};
    const Float_Edit_Range range(-1.0f, 1.0f);
    for (const Case& c : cases) {
        float v = c.in;
        range.Clamp(&v);
        EXPECT_EQ(v, c.out) << c.in;
    }
    float nan = NAN_F;
    range.Clamp(&nan);
    EXPECT_TRUE(std::isnan(nan));
}

// Each component is clamped on its own: {11, -4} becomes {10, 1} with bounds 1..10.
TEST(Tweak_Edit_Range, Ivec2_Clamps_Each_Component) {
    struct Case {
        int32_t in[2], out[2];
    };
    const Case cases[] = {{{0, 20}, {1, 10}}, {{5, 5}, {5, 5}}, {{11, -4}, {10, 1}}};
    const Ivec2_Edit_Range range(glm::ivec2(1, 1), glm::ivec2(10, 10));
    for (const Case& c : cases) {
        int32_t v[2] = {c.in[0], c.in[1]};
        range.Clamp(v);
        EXPECT_EQ(v[0], c.out[0]);
        EXPECT_EQ(v[1], c.out[1]);
    }
    int32_t v[2] = {0, 0};
    Ivec2_Edit_Range(glm::ivec2(0, 5), glm::ivec2(10, 6)).Clamp(v);  // x and y each keep their own bounds
    EXPECT_EQ(v[0], 0);
    EXPECT_EQ(v[1], 5);
}

// x is mapped from [from_a, from_b] onto [to_a, to_b] and kept within its ends. 16.5 sits halfway
// through 9..24, giving 0.5 between 1 and 0. 5 is halfway through both 2..8 and 8..2, giving 0.4.
// When from_a equals from_b, the result is to_a (7).
TEST(Tweak_Value, Linear_Mapping_Clamps_To_Its_Ends) {
    struct Case {
        float x, from_a, from_b, to_a, to_b, out;
    };
    const Case cases[] = {
        {9.0f, 9.0f, 24.0f, 1.0f, 0.0f, 1.0f},   {24.0f, 9.0f, 24.0f, 1.0f, 0.0f, 0.0f},
        {16.5f, 9.0f, 24.0f, 1.0f, 0.0f, 0.5f},  {0.0f, 9.0f, 24.0f, 1.0f, 0.0f, 1.0f},
        {100.0f, 9.0f, 24.0f, 1.0f, 0.0f, 0.0f}, {5.0f, 2.0f, 8.0f, 0.0f, 0.8f, 0.4f},
        {5.0f, 8.0f, 2.0f, 0.0f, 0.8f, 0.4f},    {3.0f, 4.0f, 4.0f, 7.0f, 9.0f, 7.0f},  // from_a == from_b
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(Tweak_Map_Linear(c.x, c.from_a, c.from_b, c.to_a, c.to_b), c.out) << c.x;
}

// Registration through each kind's operation, into a registry of its own.
class Tweak_Value_Registration : public ::testing::Test {
protected:
    // A private registry per test. Registered variables are statics, because the registry keeps
    // their addresses.
    std::unique_ptr<Tweak_Registry> registry = Create_Tweak_Registry();

    // Returns a value's only field, which holds its default and range. The name must already be
    // registered.
    const Field_Descriptor& Field_Of(const char* name) {
        const Tweak_Value_Entry* entry = registry->Find_Value(name);
        EXPECT_NE(entry, nullptr) << name;
        return entry->instance.type->fields[0];
    }
};

// Each Register_* gives a type of its kind's byte size with one field "tweak_transparent_field" at
// offset 0. That field's type resolves by name hash to the matching base type. The flags pass
// through, so only vec4 has FIELD_FLAG_COLOR. The default equals the variable, and no range is
// attached.
TEST_F(Tweak_Value_Registration, Each_Kind_Resolves_Its_Type_And_Keeps_Its_Options) {
    static float f = 0.5f;
    static int32_t i = -1;
    static uint32_t u = 8;
    static bool b = true;
    static float v2[2] = {1, 2}, v3[3] = {1, 2, 3}, v4[4] = {1, 0, 0, 1};
    static int32_t iv2[2] = {52, 52};
    using namespace Tweak_Value;
    Register_Float(*registry, HM_TWEAK_TYPE_PREFIX "k__float", &f, "k__float", 0.5f, 0);
    Register_Int(*registry, HM_TWEAK_TYPE_PREFIX "k__int", &i, "k__int", -1, 0);
    Register_Uint(*registry, HM_TWEAK_TYPE_PREFIX "k__uint", &u, "k__uint", 8u, 0);
    Register_Bool(*registry, HM_TWEAK_TYPE_PREFIX "k__bool", &b, "k__bool", true, 0);
    Register_Vec2(*registry, HM_TWEAK_TYPE_PREFIX "k__vec2", v2, "k__vec2", 1, 2, 0);
    Register_Vec3(*registry, HM_TWEAK_TYPE_PREFIX "k__vec3", v3, "k__vec3", 1, 2, 3, 0);
    Register_Vec4(*registry, HM_TWEAK_TYPE_PREFIX "k__vec4", v4, "k__vec4", 1, 0, 0, 1, FIELD_FLAG_COLOR);
    Register_Ivec2(*registry, HM_TWEAK_TYPE_PREFIX "k__ivec2", iv2, "k__ivec2", 52, 52, 0);

    struct Case {
        const char* name;
        const char* type;
        int size;
        int32_t flags;
        const void* variable;
    };
    const Case cases[] = {
        {"k__float", "float", 4, 0, &f},   {"k__int", "int", 4, 0, &i},      {"k__uint", "uint", 4, 0, &u},
        {"k__bool", "bool", 1, 0, &b},     {"k__vec2", "glm::vec2", 8, 0, v2}, {"k__vec3", "glm::vec3", 12, 0, v3},
        {"k__vec4", "glm::vec4", 16, FIELD_FLAG_COLOR, v4}, {"k__ivec2", "glm::ivec2", 8, 0, iv2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Tweak_Value_Entry* entry = registry->Find_Value(c.name);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->instance.instance, c.variable);
        const Type_Descriptor* type = entry->instance.type;
        ASSERT_NE(type, nullptr);
        EXPECT_EQ(type->size, c.size);
        ASSERT_EQ(type->Count_Fields(), 1);
        const Field_Descriptor& field = type->fields[0];
        EXPECT_STREQ(field.name.C_Str(), "tweak_transparent_field");
        EXPECT_EQ(field.offset, 0);
        ASSERT_NE(field.type, nullptr);
        EXPECT_STREQ(field.type->name.C_Str(), c.type);
        EXPECT_EQ(field.type_hash, Djb2_Hash(c.type));
        EXPECT_EQ(field.options.flags, c.flags);
        ASSERT_TRUE(field.options.default_value);
        EXPECT_TRUE(field.options.default_value->Equals(c.variable));
        EXPECT_FALSE(field.options.range);
    }
}

// The _Range variants take the default, then flags, then min, then max, per component for ivec2.
// They attach a range but clamp neither the variable nor the default.
TEST_F(Tweak_Value_Registration, A_Default_Outside_Its_Range_Stays_Unclamped) {
    // The registry keeps their addresses; set here, as each run of the test changes them.
    static int32_t idx, padding[2];
    static float speed;
    idx = 40;
    speed = -5.0f;
    padding[0] = 20;
    padding[1] = -1;
    using namespace Tweak_Value;
    Register_Int_Range(*registry, HM_TWEAK_TYPE_PREFIX "r__idx", &idx, "r__idx", 40, 0, 0, 32);
    Register_Float_Range(*registry, HM_TWEAK_TYPE_PREFIX "r__speed", &speed, "r__speed", -5.0f, 0, 0.0f, 1.0f);
    Register_Ivec2_Range(*registry, HM_TWEAK_TYPE_PREFIX "r__padding", padding, "r__padding", 20, -1, 0, 0, 0, 10,
                         10);
    EXPECT_EQ(idx, 40);
    EXPECT_EQ(speed, -5.0f);
    EXPECT_EQ(padding[0], 20);
    EXPECT_EQ(padding[1], -1);

    // Only an edit through the range brings a value inside it.
    const Field_Descriptor& idx_field = Field_Of("r__idx");
    ASSERT_TRUE(idx_field.options.range);
    EXPECT_STREQ(idx_field.type->name.C_Str(), "int");
    // Clamping idx through its range takes 40 down to 32. The default of 40 then no longer matches
    // the variable.
    idx_field.options.range->Clamp(&idx);
    EXPECT_EQ(idx, 32);
    EXPECT_FALSE(idx_field.options.default_value->Equals(&idx));

    const Field_Descriptor& speed_field = Field_Of("r__speed");
    EXPECT_STREQ(speed_field.type->name.C_Str(), "float");
    speed_field.options.range->Clamp(&speed);
    EXPECT_EQ(speed, 0.0f);

    const Field_Descriptor& padding_field = Field_Of("r__padding");
    EXPECT_STREQ(padding_field.type->name.C_Str(), "glm::ivec2");
    // Padding {20, -1} clamps to {10, 0} within 0..10. Writing the default back restores {20, -1}.
    padding_field.options.range->Clamp(padding);
    EXPECT_EQ(padding[0], 10);
    EXPECT_EQ(padding[1], 0);
    padding_field.options.default_value->Get(padding);
    EXPECT_EQ(padding[0], 20);
    EXPECT_EQ(padding[1], -1);
}

// Register_Uint gives its field the "uint" hash, and a value near the top of the unsigned range
// compares equal as stored.
TEST_F(Tweak_Value_Registration, Unsigned_Uses_The_Uint_Type_Not_Int) {
    static uint32_t big = 0xFFFFFFFEu;
    Tweak_Value::Register_Uint(*registry, HM_TWEAK_TYPE_PREFIX "u__big", &big, "u__big", 0xFFFFFFFEu, 0);
    const Field_Descriptor& field = Field_Of("u__big");
    EXPECT_EQ(field.type_hash, Type_Hash_UInt());
    EXPECT_NE(field.type_hash, Type_Hash_Int());
    EXPECT_STREQ(field.type->name.C_Str(), "uint");
    EXPECT_TRUE(field.options.default_value->Equals(&big));
}

}  // namespace
