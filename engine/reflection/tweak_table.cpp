/*
 * Turns each row of a tweak table into one typed registration, in row order, taking the variable's
 * current contents as its default.
 */
#include "engine/reflection/tweak_table.h"

#include "engine/core/log.h"
#include "engine/reflection/tweak_value.h"

namespace {

void Register_Def(Tweak_Registry& registry, const Tweak_Def& def) {
    using namespace Tweak_Value;
    // Flags come from the row, so a vec4 row registers with FIELD_FLAG_COLOR as set by
    // Tweak_Variable_Of.
    const int32_t flags = def.variable.flags;
    const char* type = def.type_name;
    const char* name = def.name;
    void* at = def.variable.address;
    // One address is read as float or int components. Vector kinds pass the consecutive components
    // as separate defaults; for example, a vec3 row reads f[0], f[1] and f[2].
    float* f = static_cast<float*>(at);
    int32_t* i = static_cast<int32_t*>(at);
    switch (def.variable.kind) {
        case TWEAK_FLOAT: Register_Float(registry, type, f, name, *f, flags); break;
        case TWEAK_BOOL: Register_Bool(registry, type, static_cast<bool*>(at), name, *static_cast<bool*>(at), flags); break;
        case TWEAK_INT: Register_Int(registry, type, i, name, *i, flags); break;
        case TWEAK_UINT:
            Register_Uint(registry, type, static_cast<uint32_t*>(at), name, *static_cast<uint32_t*>(at), flags);
            break;
        case TWEAK_VEC2: Register_Vec2(registry, type, f, name, f[0], f[1], flags); break;
        case TWEAK_VEC3: Register_Vec3(registry, type, f, name, f[0], f[1], f[2], flags); break;
        case TWEAK_VEC4: Register_Vec4(registry, type, f, name, f[0], f[1], f[2], f[3], flags); break;
        case TWEAK_IVEC2: Register_Ivec2(registry, type, i, name, i[0], i[1], flags); break;
        // An int range uses only the x slots of min and max, while the ivec2 range uses both.
        case TWEAK_INT_RANGE: Register_Int_Range(registry, type, i, name, *i, flags, def.min[0], def.max[0]); break;
        case TWEAK_FLOAT_RANGE:
            Register_Float_Range(registry, type, f, name, *f, flags, def.min_float, def.max_float);
            break;
        case TWEAK_IVEC2_RANGE:
            Register_Ivec2_Range(registry, type, i, name, i[0], i[1], flags, def.min[0], def.min[1], def.max[0],
                                 def.max[1]);
            break;
        // A kind outside the enumeration registers nothing, and the table goes on with the next
        // row.
        default: Log_Message("Tweak_Registry: '%s' has no known kind; not registered.", name); break;
    }
}

}  // namespace

void Register_Tweak_Table(Tweak_Registry& registry, const Tweak_Table& table) {
    for (int k = 0; k < table.count; ++k) Register_Def(registry, table.defs[k]);
}
