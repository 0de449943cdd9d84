#pragma once
// Walks every value of every instance of the loaded configuration database:
// records, lists and nested records alike, with where it lies.
#include "engine/reflection/type_registry.h"

#include <functional>
#include <string>

struct Tweak_DB;

struct Data_Place {
    const char* table;     // the table's type name
    const char* instance;  // the instance name
    std::string path;      // "levels[2].tiled_maps[0].spawn_groups[1]"
    const Type_Descriptor* owner;  // the record that holds the field
    const Field_Descriptor* field;
    const void* value;             // a value of field->type (an element, for a list)
    int element;                   // -1 unless the value is a list element

    // "Owner_Type.field", the key of the rule tables.
    std::string Key() const;
    std::string Where() const;
};

// Calls `visit` for every plain value (enumerations and primitives) and, with
// `value` the list field itself and element -1, for every list before its elements.
void Walk_Database(const Tweak_DB& db, const std::function<void(const Data_Place&)>& visit);
