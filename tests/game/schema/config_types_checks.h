#pragma once
// Checks shared by the configuration record tests: each Part's test lists its types
// and a few exact fields as tables and runs them through these.
#include "engine/reflection/type_registry.h"

#include <memory>
#include <string>

// A registry holding the engine data types and every configuration type; built once.
const Type_Registry& Config_Test_Registry();
const Type_Descriptor* Config_Test_Type(const char* name);

struct Config_Type_Count {
    const char* type;
    int fields;
};

// The default is written as text: numbers, "true"/"false", vector and envelope
// components separated by spaces, enumeration value names; "-" for no default.
struct Config_Field_Expect {
    const char* type;
    const char* field;
    const char* field_type;
    const char* default_text;
    bool has_range = false;
    float range_min = 0.0f;
    float range_max = 0.0f;
    bool color = false;
};

void Expect_Type_Counts(const Config_Type_Count* types, int count);
void Expect_Fields(const Config_Field_Expect* fields, int count);
// Every field of the type has its type resolved in the registry.
void Expect_Field_Types_Resolved(const char* type);
// A constructed instance writes `expected_json` ({} unless some list starts filled)
// and reads it back to an equal instance, even over one whose every defaulted field
// was changed first.
void Expect_Default_Round_Trip(const char* type, const char* expected_json = "{}\n");
// Changing any one defaulted field writes exactly that field more than a new instance.
void Expect_Each_Changed_Field_Writes_Alone(const char* type);

// A constructed instance of a registered type in its own storage, destroyed at the end.
class Config_Instance {
public:
    explicit Config_Instance(const char* type_name);
    ~Config_Instance();
    Config_Instance(const Config_Instance&) = delete;
    Config_Instance& operator=(const Config_Instance&) = delete;
    void* Data() { return storage.get(); }
    const Type_Descriptor* Type() const { return type; }
    std::string Json() const;
    void Read(const char* json);

private:
    const Type_Descriptor* type;
    std::unique_ptr<char[]> storage;
};
