/*
 * Drives a Field_Visitor over a value by recursion. A type without fields goes to Visit_Value; a
 * record is bracketed by Begin_Record and End_Record; each container field is bracketed by
 * Begin_Container and End_Container around its elements. A false from a Begin call skips that
 * subtree, but the matching End call still runs and is told whether the subtree was entered.
 */
#include "engine/reflection/field_visitor.h"

#include "engine/core/string_fixed.h"

namespace {

bool Walk(Field_Visitor& visitor, const Field_Options& options, const Type_Descriptor* type, int index,
          const char* name, void* instance) {
    if (!type->Has_Fields()) return visitor.Visit_Value(options, type, index, name, instance);
    const bool entered = visitor.Begin_Record(options, type, index, name, instance);
    if (entered) {
        for (const Field_Descriptor& f : type->fields) {
            void* at = static_cast<char*>(instance) + f.offset;
            if (!f.type) continue;  // unresolved field: nothing to show
            if (f.adaptor) {
                const bool open = visitor.Begin_Container(f.name.C_Str(), f, at);
                if (open) {
                    const int n = f.adaptor->Count(at);
                    for (int i = 0; i < n; ++i) {
                        // Elements are named by position, so element 3 is reported as "[3]" with
                        // index 3, while plain fields pass index -1.
                        const String_Fixed<32> element_name("[%d]", i);
                        Walk(visitor, f.options, f.type, i, element_name.C_Str(), f.adaptor->Element(at, i));
                    }
                }
                visitor.End_Container(open);
            } else {
                Walk(visitor, f.options, f.type, -1, f.name.C_Str(), at);
            }
        }
    }
    // The results of nested Walk calls are dropped, so only the top End_Record or Visit_Value
    // result reaches Visit_Type_Fields.
    return visitor.End_Record(entered);
}

}  // namespace

bool Visit_Type_Fields(Field_Visitor& visitor, const Field_Options& options, const Type_Descriptor* type,
                       const char* name, void* instance) {
    return Walk(visitor, options, type, -1, name, instance);
}
