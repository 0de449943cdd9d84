#include "game/schema/config_types_field_rows.h"

#include "engine/core/hash.h"

void Add_Config_Fields(Type_Descriptor* type, const void* defaults, const Config_Field_Row* rows, int count) {
    std::vector<Field_Descriptor> fields(size_t(count > 0 ? count : 0));
    for (int i = 0; i < count; ++i) {
        const Config_Field_Row& row = rows[i];
        Field_Descriptor& f = fields[size_t(i)];
        f = Field_Descriptor::Init(row.name, int32_t(row.offset), Djb2_Hash(row.type_name));
        if (row.make_default) f.options.default_value = row.make_default(static_cast<const char*>(defaults) + row.offset);
        if (row.make_adaptor) f.adaptor = row.make_adaptor();
        if (row.range == RANGE_INT) {
            f = Field_With_Range<int32_t>(f, int32_t(row.range_min), int32_t(row.range_max));
        } else if (row.range == RANGE_FLOAT) {
            f = Field_With_Range<float>(f, row.range_min, row.range_max);
        }
        f.options.flags |= row.flags;
    }
    type->Add_Fields(fields.data(), count);
}
