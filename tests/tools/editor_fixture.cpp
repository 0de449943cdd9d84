/*
 * Builds the type registry the editor tests share. Vector types come first, then the flavour
 * enumeration, the inner record and the main record, whose fields are located by their offsets
 * into the structs and carry defaults, ranges, flags or adaptors. Counted is described by hand
 * rather than through Register_Record, and a list record holds a vector of it. Each registered
 * descriptor is kept in a member so the tests can reach it.
 */
#include "tools/editor_fixture.h"

#include "engine/core/hash.h"
#include "engine/reflection/enum_registration.h"
#include "engine/reflection/field_types.h"

#include <cstddef>
#include <new>

// Each constructor adds one and the destructor takes one away, so a test compares this count
// before and after an edit.
int Counted::live = 0;

Editor_Types::Editor_Types() {
    Register_Vector_Types(registry);
    // The values match Sample_Flavour, including the gap before 7, and 3 is the number of entries.
    static const Enum_Value_Def FLAVOURS[] = {{"flavour_sweet", 0}, {"flavour_sour", 1}, {"flavour_bitter", 7}};
    flavour = Register_Enum_Table(registry, "Sample_Flavour", FLAVOURS, 3);

    const Field_Descriptor inner_fields[] = {
        Field_With_Default(Field_Descriptor::Init_Float("weight", offsetof(Sample_Inner, weight)), 0.5f),
        Field_With_Default(Field_Descriptor::Init_Int("count", offsetof(Sample_Inner, count)), int32_t(3)),
    };
    inner = Register_Record<Sample_Inner>(registry, "Sample_Inner", inner_fields, 2);

    const Field_Descriptor fields[] = {
        Field_With_Range(Field_With_Default(Field_Descriptor::Init_Float("ranged", offsetof(Sample_Record, ranged)), 0.25f),
                         0.0f, 1.0f),
        Field_With_Range(Field_With_Default(Field_Descriptor::Init_Int("level", offsetof(Sample_Record, level)), int32_t(2)),
                         int32_t(0), int32_t(10)),
        Field_With_Default(Field_Descriptor::Init_Bool("flag", offsetof(Sample_Record, flag)), false),
        Field_With_Default(Field_Descriptor::Init_Vec2("offset", offsetof(Sample_Record, offset)), glm::vec2(1.0f, 2.0f)),
        Field_With_Range(Field_Descriptor::Init_IVec2("cells", offsetof(Sample_Record, cells)), glm::ivec2(0, 0),
                         glm::ivec2(10, 20)),
        Field_With_Range(Field_Descriptor::Init_Vec2("span", offsetof(Sample_Record, span)), glm::vec2(0.0f, 0.0f),
                         glm::vec2(10.0f, 20.0f)),
        Field_With_Flags(Field_Descriptor::Init_Vec4("tint", offsetof(Sample_Record, tint)), FIELD_FLAG_COLOR),
        Field_With_Default(Field_Descriptor::Init_Float("loose", offsetof(Sample_Record, loose)), 0.5f),
        Field_Descriptor::Init_String("note", offsetof(Sample_Record, note)),
        Field_Descriptor::Init("flavour", offsetof(Sample_Record, flavour), Djb2_Hash("Sample_Flavour")),
        Field_With_Adaptor(Field_Descriptor::Init_Int("ids", offsetof(Sample_Record, ids)),
                           std::make_shared<Fixed_Array_Adaptor<int32_t, 4>>()),
        Field_With_Adaptor(Field_Descriptor::Init("inners", offsetof(Sample_Record, inners), Djb2_Hash("Sample_Inner")),
                           std::make_shared<Vector_Adaptor<Sample_Inner>>()),
    };
    // std::size keeps the count passed in step with the array above.
    record = Register_Record<Sample_Record>(registry, "Sample_Record", fields, int(std::size(fields)));

    // The type is built by hand so that construct, destroy and copy go through Counted itself, and
    // every object the registry makes or drops moves Counted::live.
    Type_Descriptor* c = registry.Register_Type(Hashed_Name("Counted"), int32_t(sizeof(Counted)));
    c->construct = [](void* p) { new (p) Counted(); };
    c->destroy = [](void* p) { static_cast<Counted*>(p)->~Counted(); };
    // Copying assigns into an object that already exists, so it leaves the live count unchanged.
    c->copy = [](const void* s, void* d) { *static_cast<Counted*>(d) = *static_cast<const Counted*>(s); };
    const Field_Descriptor counted_field = Field_Descriptor::Init_Int("value", offsetof(Counted, value));
    c->Add_Fields(&counted_field, 1);
    counted = c;

    const Field_Descriptor list_field = Field_With_Adaptor(
        Field_Descriptor::Init("items", offsetof(Counted_List, items), Djb2_Hash("Counted")),
        std::make_shared<Vector_Adaptor<Counted>>());
    counted_list = Register_Record<Counted_List>(registry, "Counted_List", &list_field, 1);
}
