// Field-by-field equality of reflected values: what an editor calls "unchanged".
#include "engine/reflection/reflected_compare.h"

#include "engine/core/fixed_array.h"
#include "engine/core/hash.h"
#include "engine/reflection/enum_registration.h"
#include "engine/reflection/field_types.h"

#include <gtest/gtest.h>
#include <glm/vec2.hpp>

#include <cmath>
#include <cstddef>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

// A small nested record, used as the element type of the fixed array in Whole.
struct Part {
    int32_t id = 1;
    float weight = 0.5f;
};

// Whole holds one field of each shape the comparison must handle: primitives, a string, an
// enumeration, a vector type, a fixed array of records and a vector of ints.
struct Whole {
    char tag = 'a';  // padding follows
    float f = 0.0f;
    double d = 1.0;
    bool b = true;
    std::string text = "text";
    int32_t kind = 1;  // an enumeration
    glm::vec2 at{1.0f, 2.0f};
    Fixed_Array<Part, 4> parts;
    std::vector<int32_t> ids{4, 5};
};

// Builds all descriptors once: vector types, the Kind enumeration with values 1 and 2, then Part
// before Whole, whose parts field names Part by hash.
struct Registry {
    Type_Registry types;
    const Type_Descriptor* whole = nullptr;
    Registry() {
        Register_Vector_Types(types);
        static const Enum_Value_Def KINDS[] = {{"kind_a", 1}, {"kind_b", 2}};
        Register_Enum_Table(types, "Kind", KINDS, 2);
        const Field_Descriptor part_fields[] = {Field_Descriptor::Init_Int("id", offsetof(Part, id)),
                                                Field_Descriptor::Init_Float("weight", offsetof(Part, weight))};
        Register_Record<Part>(types, "Part", part_fields, 2);
        const Field_Descriptor fields[] = {
            Field_Descriptor::Init_Char("tag", offsetof(Whole, tag)),
            Field_Descriptor::Init_Float("f", offsetof(Whole, f)),
            Field_Descriptor::Init_Double("d", offsetof(Whole, d)),
            Field_Descriptor::Init_Bool("b", offsetof(Whole, b)),
            Field_Descriptor::Init_String("text", offsetof(Whole, text)),
            Field_Descriptor::Init("kind", offsetof(Whole, kind), Djb2_Hash("Kind")),
            Field_Descriptor::Init_Vec2("at", offsetof(Whole, at)),
            Field_With_Adaptor(Field_Descriptor::Init("parts", offsetof(Whole, parts), Djb2_Hash("Part")),
                               std::make_shared<Fixed_Array_Adaptor<Part, 4>>()),
            Field_With_Adaptor(Field_Descriptor::Init_Int("ids", offsetof(Whole, ids)),
                               std::make_shared<Vector_Adaptor<int32_t>>()),
        };
        // std::size keeps the field count in step with the array above.
        whole = Register_Record<Whole>(types, "Whole", fields, int(std::size(fields)));
    }
};

// Each case changes only b; comparing in both argument orders checks that equality does not depend
// on which side is first.
TEST(Reflected_Values_Equal, Values_Are_Compared_As_Values_Field_By_Field) {
    const Registry registry;
    struct Case {
        const char* name;
        std::function<void(Whole&)> change;
        bool equal;
    };
    // The first six cases differ in bytes but not in value (signed zero, NaN on both sides,
    // padding, slots past the fixed array's count, a bool stored as 2), so they must compare
    // equal; every later case changes one real value.
    const Case cases[] = {
        {"untouched", [](Whole&) {}, true},
        {"zero of the other sign", [](Whole& w) { w.f = -0.0f; }, true},
        {"NaN against NaN", [](Whole& w) { w.d = std::nan(""); }, true},  // both sides get it below
        {"padding bytes", [](Whole& w) { memset(reinterpret_cast<char*>(&w) + 1, 0x5A, 3); }, true},
        {"slots past a fixed array's count", [](Whole& w) { w.parts.items[3].id = 77; }, true},
        {"a bool's other true byte", [](Whole& w) { memset(&w.b, 2, 1); }, true},
        {"a float", [](Whole& w) { w.f = 0.25f; }, false},
        {"a double", [](Whole& w) { w.d = 2.0; }, false},
        {"a bool", [](Whole& w) { w.b = false; }, false},
        {"a text", [](Whole& w) { w.text = "other"; }, false},
        {"an enumeration", [](Whole& w) { w.kind = 2; }, false},
        {"a vector component", [](Whole& w) { w.at.y = 3.0f; }, false},
        {"a live element", [](Whole& w) { w.parts.items[0].weight = 1.0f; }, false},
        {"a fixed array's count", [](Whole& w) { w.parts.count = 2; }, false},
        {"a list's length", [](Whole& w) { w.ids.push_back(6); }, false},
        {"a list element", [](Whole& w) { w.ids[1] = 9; }, false},
    };
    for (const Case& c : cases) {
        // Both sides push one default Part, so parts has count 1: item 0 is live and item 3 lies
        // past the count.
        Whole a, b;
        a.parts.Push(Part{});
        b.parts.Push(Part{});
        // change touches only b, so this case puts the NaN into a as well to make both doubles
        // NaN.
        if (std::string(c.name) == "NaN against NaN") a.d = std::nan("");
        c.change(b);
        EXPECT_EQ(Reflected_Values_Equal(registry.whole, &a, &b), c.equal) << c.name;
        EXPECT_EQ(Reflected_Values_Equal(registry.whole, &b, &a), c.equal) << c.name << " (swapped)";
    }
}

}  // namespace
