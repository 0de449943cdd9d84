#pragma once
// Checks shared by the record tests of effects, lighting, bosses, portals, HUD and
// menus: each test lists its types and a few exact fields as tables and runs them
// through these against one registry holding everything registered.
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

// Texts are what the registry holds, read back through the field's own holder
// and range: numbers as printf "%g", vector and envelope components separated by
// spaces, enumerations by value name, "-" for no default; a range as
// "min .. max" (found by clamping the lowest and highest values), "" for none.
struct Field_Expect {
    const char* type;
    const char* field;
    const char* field_type;
    const char* default_text;
    const char* range_text = "";
    bool color = false;
};

void Expect_Type_Counts(const Type_Count* types, int count);
// The counts, then for every type: field types resolved and defaults round trip.
void Expect_Part(const Type_Count* types, int count);
void Expect_Fields(const Field_Expect* fields, int count);
std::string Default_Text(const Field_Descriptor& f);
std::string Range_Text(const Field_Descriptor& f);
// Every field of the type has its type resolved in the registry.
void Expect_Field_Types_Resolved(const char* type);
// What the registry reports equals a constructed instance field by field, the
// instance writes to text that reads back to the same bytes, and a field changed
// away from its default is written.
void Expect_Defaults_Round_Trip(const char* type);
// The fields carrying the colour flag, as "Type.field" names joined by spaces.
std::string Color_Fields(const char* type);

// A constructed instance of a registered type in its own storage, destroyed at the end.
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
    void Read(const char* json);

private:
    const Type_Descriptor* type;
    std::unique_ptr<char[]> storage;
};

}  // namespace Record_Table_Checks
