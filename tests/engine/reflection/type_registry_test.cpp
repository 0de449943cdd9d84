// The type registry: primitives, registration order, lookups by hash, enumerations.
#include "engine/reflection/enum_registration.h"
#include "engine/reflection/field_types.h"
#include "engine/reflection/type_registry.h"
#include "support/log_capture.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

// A new Type_Registry already holds twelve primitives in a fixed order with fixed sizes. Each is
// found by the Djb2 hash of its name and has no fields, while an unknown hash gives null.
TEST(Type_Registry, FreshRegistryHoldsTheTwelvePrimitivesInOrder) {
    Type_Registry r;
    const char* names[] = {"bool", "char",   "uchar", "short", "ushort", "int",
                           "uint", "float", "double", "int64", "uint64", "std::string"};
    const int sizes[] = {1, 1, 1, 2, 2, 4, 4, 4, 8, 8, 8, int(sizeof(std::string))};
    ASSERT_EQ(r.count, 12);
    for (int i = 0; i < 12; ++i) {
        EXPECT_STREQ(r.types[i]->name.C_Str(), names[i]);
        EXPECT_EQ(r.types[i]->size, sizes[i]);
        EXPECT_EQ(r.Find_Type(Djb2_Hash(names[i])), r.types[i]);
        EXPECT_FALSE(r.types[i]->Has_Fields());
    }
    EXPECT_EQ(r.Find_Type(Djb2_Hash("no such type")), nullptr);

    // The string primitive's callbacks really manage a string.
    Type_Descriptor* s = r.Find_Type(Type_Hash_String());
    // Raw buffers aligned and sized for std::string, so the descriptor's callbacks can build, copy
    // and end strings in place.
    alignas(std::string) char a[sizeof(std::string)], b[sizeof(std::string)];
    s->construct(a);
    s->construct(b);
    *reinterpret_cast<std::string*>(a) = "hello";
    s->copy(a, b);
    // Copying a string onto itself must leave "hello" intact.
    s->copy(b, b);
    EXPECT_EQ(*reinterpret_cast<std::string*>(b), "hello");
    s->destroy(a);
    s->destroy(b);
}

struct Inner {
    float x = 0;
};
struct Outer {
    Inner inner;
    int n = 0;
};

// A field's type pointer is resolved when its record is registered. Outer_Early, registered before
// Inner, keeps null, while the later Outer finds Inner and the int primitive. Find_Field looks
// fields up by name hash.
TEST(Type_Registry, FieldTypesResolveOnlyWhenRegisteredFirst) {
    Type_Registry r;
    const Field_Descriptor outer_fields[] = {
        Field_Descriptor::Init("inner", offsetof(Outer, inner), Djb2_Hash("Inner")),
        Field_Descriptor::Init_Int("n", offsetof(Outer, n)),
    };
    Type_Descriptor* early = Register_Record<Outer>(r, "Outer_Early", outer_fields, 2);
    const Field_Descriptor inner_fields[] = {Field_Descriptor::Init_Float("x", offsetof(Inner, x))};
    Type_Descriptor* inner = Register_Record<Inner>(r, "Inner", inner_fields, 1);
    Type_Descriptor* late = Register_Record<Outer>(r, "Outer", outer_fields, 2);

    EXPECT_EQ(early->fields[0].type, nullptr);
    EXPECT_EQ(late->fields[0].type, inner);
    EXPECT_EQ(late->fields[1].type, r.Find_Type(Type_Hash_Int()));
    EXPECT_EQ(late->Find_Field(Djb2_Hash("n")), &late->fields[1]);
    EXPECT_EQ(late->Find_Field(Djb2_Hash("m")), nullptr);
    EXPECT_EQ(late->Count_Fields(), 2);
}

// Registering "Thing" twice adds two entries, so the count goes from 12 to 14. The first sits at
// index 12, and Find_Type returns the later one.
TEST(Type_Registry, SameNameTwiceKeepsBothAndFindsTheLast) {
    Type_Registry r;
    Type_Descriptor* first = r.Register_Type(Hashed_Name("Thing"), 4);
    Type_Descriptor* second = r.Register_Type(Hashed_Name("Thing"), 8);
    EXPECT_EQ(r.count, 14);
    EXPECT_EQ(r.types[12], first);
    EXPECT_EQ(r.Find_Type(Djb2_Hash("Thing")), second);
    // Both are destroyed with the registry (checked by the sanitizer build).
}

// The table is filled up to TYPE_REGISTRY_CAPACITY past the twelve primitives. One more
// registration returns null, logs once, and leaves no trace to find.
TEST(Type_Registry, FullTableRefusesWithALogLine) {
    Type_Registry r;
    for (int i = r.count; i < TYPE_REGISTRY_CAPACITY; ++i) {
        const String_Fixed<32> name("T%d", i);
        ASSERT_NE(r.Register_Type(Hashed_Name(name.C_Str()), 4), nullptr);
    }
    Log_Capture log;
    EXPECT_EQ(r.Register_Type(Hashed_Name("One_Too_Many"), 4), nullptr);
    EXPECT_EQ(log.Count("Type_Registry::Register_Type: table full"), 1);
    EXPECT_EQ(r.Find_Type(Djb2_Hash("One_Too_Many")), nullptr);
}

// Value 5 appears twice, and lookup by value returns the first, "a". Position lookup gives 1 for 7
// and -1 for an absent value. The enum is 4 bytes wide, and copy moves those 4 bytes.
TEST(Enumerations, LookupsByValueNameAndPosition) {
    Type_Registry r;
    const Enum_Value_Def values[] = {{"a", 5}, {"b", 7}, {"c", 5}};
    Type_Descriptor* e = Register_Enum_Table(r, "Letters", values, 3);
    ASSERT_NE(e, nullptr);
    EXPECT_TRUE(e->Is_Enum());
    EXPECT_EQ(e->size, 4);
    EXPECT_STREQ(e->Find_Enum_Entry(5)->name.C_Str(), "a");
    EXPECT_EQ(e->Find_Enum_Entry(6), nullptr);
    EXPECT_EQ(e->Enum_Index_From_Value(7), 1);
    EXPECT_EQ(e->Enum_Index_From_Value(6), -1);
    EXPECT_EQ(e->Enum_Value_From_Name_Hash(Djb2_Hash("c")), 5);
    EXPECT_EQ(e->Enum_Value_From_Name_Hash(Djb2_Hash("d")), ENUM_NOT_FOUND);
    int32_t x = 7, y = 0;
    e->copy(&x, &y);
    EXPECT_EQ(y, 7);
}

// Hashed_Name keeps 127 characters of a longer name and logs the cut once, but hashes the whole
// input. So enum lookup works by the full name's hash and fails by the cut name's.
TEST(Hashed_Name, LongNamesAreCutButHashedWhole) {
    const std::string long_name(130, 'q');
    Log_Capture log;
    Hashed_Name n(long_name.c_str());
    EXPECT_EQ(std::string(n.C_Str()), long_name.substr(0, 127));
    EXPECT_EQ(n.hash, Djb2_Hash(long_name.c_str()));
    EXPECT_NE(n.hash, Djb2_Hash(long_name.substr(0, 127).c_str()));
    EXPECT_EQ(log.Count("String_Fixed::Format: Truncation!"), 1);

    Type_Registry r;
    const Enum_Value_Def values[] = {{long_name.c_str(), 3}};
    Type_Descriptor* e = Register_Enum_Table(r, "Long", values, 1);
    EXPECT_EQ(e->Enum_Value_From_Name_Hash(Djb2_Hash(long_name.c_str())), 3);
    EXPECT_EQ(e->Enum_Value_From_Name_Hash(Djb2_Hash(long_name.substr(0, 127).c_str())), ENUM_NOT_FOUND);
}

// Register_Vector_Types adds ivec2, vec2, vec3 and vec4. Their fields are named x, y, z, w, sit 4
// bytes apart, use int or float components, and carry no default.
TEST(Vector_Types, RegisteredWithTheirComponents) {
    Type_Registry r;
    Register_Vector_Types(r);
    struct Case {
        uint32_t hash;
        int fields;
        uint32_t component;
    } cases[] = {{Type_Hash_IVec2(), 2, Type_Hash_Int()},
                 {Type_Hash_Vec2(), 2, Type_Hash_Float()},
                 {Type_Hash_Vec3(), 3, Type_Hash_Float()},
                 {Type_Hash_Vec4(), 4, Type_Hash_Float()}};
    const char* axes[] = {"x", "y", "z", "w"};
    for (const Case& c : cases) {
        const Type_Descriptor* t = r.Find_Type(c.hash);
        ASSERT_NE(t, nullptr);
        ASSERT_EQ(t->Count_Fields(), c.fields);
        EXPECT_EQ(t->size, 4 * c.fields);
        for (int i = 0; i < c.fields; ++i) {
            EXPECT_STREQ(t->fields[size_t(i)].name.C_Str(), axes[i]);
            EXPECT_EQ(t->fields[size_t(i)].offset, 4 * i);
            EXPECT_EQ(t->fields[size_t(i)].type_hash, c.component);
            EXPECT_EQ(t->fields[size_t(i)].options.default_value, nullptr);
        }
    }
}
