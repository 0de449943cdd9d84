/*
 * Turns a table of Config_Row entries into Field_Descriptor objects and adds them to a
 * Type_Descriptor in one batch. Each row sets the field's name, byte offset and hashed type name.
 * It may also supply a default read from the matching member of a constructed record, a container
 * adaptor for list members, an edit range, and extra flags.
 */
#include "game/schema/config_types_field_rows.h"

#include "engine/core/hash.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <vector>

namespace {

// Range bounds are always stored as floats. Integer kinds convert them back, so Row_Range_Int(0,
// 3) yields int32_t bounds 0 and 3. ROW_RANGE_NONE leaves f untouched.
void Set_Row_Range(Field_Descriptor& f, const Config_Row_Range& r) {
    switch (r.kind) {
        case ROW_RANGE_NONE:
            break;
        case ROW_RANGE_INT:
            f = Field_With_Range<int32_t>(f, int32_t(r.min[0]), int32_t(r.max[0]));
            break;
        case ROW_RANGE_FLOAT:
            f = Field_With_Range<float>(f, r.min[0], r.max[0]);
            break;
        case ROW_RANGE_VEC2:
            f = Field_With_Range(f, glm::vec2(r.min[0], r.min[1]), glm::vec2(r.max[0], r.max[1]));
            break;
        case ROW_RANGE_VEC3:
            f = Field_With_Range(f, glm::vec3(r.min[0], r.min[1], r.min[2]), glm::vec3(r.max[0], r.max[1], r.max[2]));
            break;
        case ROW_RANGE_VEC4:
            f = Field_With_Range(f, glm::vec4(r.min[0], r.min[1], r.min[2], r.min[3]),
                                 glm::vec4(r.max[0], r.max[1], r.max[2], r.max[3]));
            break;
        case ROW_RANGE_IVEC2:
            f = Field_With_Range(f, glm::ivec2(int(r.min[0]), int(r.min[1])), glm::ivec2(int(r.max[0]), int(r.max[1])));
            break;
    }
}

}  // namespace

void Add_Config_Rows(Type_Descriptor* type, const void* defaults, const Config_Row* rows, int count) {
    // With a zero or negative count the function returns before touching type, so Add_Fields is
    // never called for an empty table.
    if (count <= 0) return;
    std::vector<Field_Descriptor> fields(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        const Config_Row& row = rows[i];
        Field_Descriptor& f = fields[size_t(i)];
        // The type is found by the Djb2 hash of type_name. A row's type_name text must therefore
        // match, character for character, the name under which that type was registered.
        f = Field_Descriptor::Init(row.name, int32_t(row.offset), Djb2_Hash(row.type_name));
        if (row.make_default)
            f.options.default_value = row.make_default(static_cast<const char*>(defaults) + row.offset);
        if (row.make_adaptor) f.adaptor = row.make_adaptor();
        Set_Row_Range(f, row.range);
        // Flags are merged after the range step, which reassigns f, so a row's flags are applied
        // last.
        f.options.flags |= row.flags;
    }
    type->Add_Fields(fields.data(), count);
}
