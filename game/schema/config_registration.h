#pragma once
// Fills a type registry with every enumeration and configuration record type that
// configuration data can hold, each before any record that has a field of it (a
// field finds its type when it is added). The caller registers the engine data
// types first. Used for the configuration database's registry and the save
// file's registry.
#include <memory>

struct Type_Registry;
class Tweak_DB_Loader;

// False when a type is missing afterwards (each one named in the log): the
// program then starts with that type's data at its defaults.
bool Register_All_Config_Types(Type_Registry& registry);

// Every enumeration of the configuration records except Entity_Type::Id and the
// three the record steps register beside their records. False as above.
bool Register_Config_Enums(Type_Registry& registry);

// Only Entity_Type::Id, for registries that need nothing else of these types.
void Register_Entity_Type_Id_Enum(Type_Registry& registry);

struct Config_Registration_Step {
    const char* type_name;
    void (*run)(Type_Registry& registry);  // never null in the program's lists
};

// The steps in their fixed order, for the tools and the tests.
const Config_Registration_Step* Config_Enum_Steps(int* count);
const Config_Registration_Step* Config_Type_Steps(int* count);

// A configuration database loader with the engine data types, every configuration
// type and enumeration, and the configuration id tables: the one the game reads
// master.tweak.json with.
std::unique_ptr<Tweak_DB_Loader> Create_Game_Tweak_DB_Loader();
