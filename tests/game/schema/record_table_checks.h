#pragma once
// Checks shared by the configuration record tests: each test lists its types and a
// few exact fields as tables and runs them through these against one registry
// holding everything registered.
#include "engine/reflection/type_registry.h"

#include <memory>
#include <string>

namespace Record_Table_Checks {

// The engine data types and every registered configuration type; built once.
const Type_Registry& Registry();
const Type_Descriptor* Find(const char* type_name);

struct Type_Count {
    const char* type;
    int fields;
};

// Defaults and ranges are written as text and compared value by value with what the
// field's own holder and range give: numbers exactly (a float as the nearest float
// to the written number), "true"/"false", enumerations by value name, vector,
// envelope and record components in storage order separated by spaces, a string as
// it stands; "-" for no default. A range is "min .. max" (found by clamping the
// lowest and highest values), "" for none. Flags must be exactly the colour flag
// when `color` is set, else none.
struct Field_Expect {
    const char* type;
    const char* field;
    const char* field_type;
    const char* default_text;
    const char* range_text = "";
    bool color = false;
};

// The counts, and that every type can be constructed, destroyed and copied.
void Expect_Type_Counts(const Type_Count* types, int count);
// The counts, then for every type: field types resolved and defaults round trip.
void Expect_Part(const Type_Count* types, int count);
void Expect_Fields(const Field_Expect* fields, int count);
// The registry's default and range as printf "%g" text (see Field_Expect).
std::string Default_Text(const Field_Descriptor& f);
std::string Range_Text(const Field_Descriptor& f);
// Every field of the type has its type resolved in the registry, under its own name.
void Expect_Field_Types_Resolved(const char* type);
// What the registry reports equals a constructed instance field by field, the
// instance writes to text that reads back to the same bytes, and a field changed
// away from its default is written, read back in its place and copied.
void Expect_Defaults_Round_Trip(const char* type);
// A constructed instance writes `expected_json` (null unless some list starts filled)
// and reads it back to an equal instance, even over one whose every defaulted field
// was changed first.
void Expect_Default_Round_Trip(const char* type, const char* expected_json = "null\n");
// Changing any one defaulted field writes exactly that field more than a new instance.
void Expect_Each_Changed_Field_Writes_Alone(const char* type);
// The fields carrying the colour flag, as field names joined by spaces.
std::string Color_Fields(const char* type);

// A constructed instance of a registered type in its own storage, destroyed at the end.
// The storage is filled with a pattern first: construction must write every field.
class Instance {
public:
    explicit Instance(const char* type_name);
    ~Instance();
    Instance(const Instance&) = delete;
    Instance& operator=(const Instance&) = delete;
    void* Data() { return storage.get(); }
    template <typename T>
    T& As() {
        return *static_cast<T*>(Data());
    }
    const Type_Descriptor* Type() const { return type; }
    std::string Json() const;
    // The text must parse.
    void Read(const char* json);

private:
    const Type_Descriptor* type;
    std::unique_ptr<char[]> storage;
};

}  // namespace Record_Table_Checks
