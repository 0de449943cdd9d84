#pragma once
// Walks a value of any registered type depth first, reporting records,
// container fields and plain values (enumerations, primitives) to a visitor.
#include "engine/reflection/type_registry.h"

class Field_Visitor {
public:
    virtual ~Field_Visitor() = default;
    // Returns whether to walk the record's fields.
    virtual bool Begin_Record(const Field_Options& options, const Type_Descriptor* type, int index,
                              const char* name, void* instance) = 0;
    virtual bool End_Record(bool entered) = 0;
    // Returns whether to walk the container's elements.
    virtual bool Begin_Container(const char* name, const Field_Descriptor& field, void* storage) = 0;
    virtual void End_Container(bool entered) = 0;
    virtual bool Visit_Value(const Field_Options& options, const Type_Descriptor* type, int index,
                             const char* name, void* instance) = 0;
};

// Walks from a top value (index -1). Returns what the top call returned.
bool Visit_Type_Fields(Field_Visitor& visitor, const Field_Options& options, const Type_Descriptor* type,
                       const char* name, void* instance);
