#pragma once
// Where the developer tools find the tweak values. Each value is a plain global
// that the game reads directly; the registry gives it a one-field reflected type,
// lists its address as an instance (ids from 0, in registration order) and files it
// in a tree of categories built from its name: "units__witch__shoot_distance" lies in
// units / witch as "shoot_distance". Registration only ever adds; nothing is loaded
// or saved, so every run starts at the defaults.
#include "engine/reflection/instance_registry.h"

#include <memory>
#include <string>
#include <vector>

struct Tweak_Value_Entry {
    std::string name;  // last level of the full name
    Instance_Entry instance;
};

struct Tweak_Category {
    std::string name;
    std::vector<std::unique_ptr<Tweak_Category>> children;  // sorted by name, as strcmp orders them
    std::vector<Tweak_Value_Entry> values;                   // in registration order
};

enum { TWEAK_MAX_LEVELS = 32, TWEAK_MAX_LEVEL_LENGTH = 127 };

// Every tweak type name starts with this, followed by the value's full name.
#define HM_TWEAK_TYPE_PREFIX "Tweak_Value_DUMMY_TYPE"

class Tweak_Registry {
public:
    // The program's registry, built with the engine's catalogue values on the
    // first call (thread-safe), destroyed at exit; the game adds its own tables
    // at start-up, before other threads run.
    static Tweak_Registry& Get();

    virtual ~Tweak_Registry() = default;
    virtual Instance_Registry& Get_Instance_Registry() = 0;
    // The name pointer that was registered for the id (low 31 bits of the entry's id);
    // null for an id never registered.
    virtual const char* Find_Value_Name(int id) const = 0;
    virtual const Tweak_Category& Get_Root_Category() const = 0;
    // Keeps `name` (not a copy): it must live as long as the registry. Never writes the
    // variable. Refuses (logged) a name of more than TWEAK_MAX_LEVELS levels and a value
    // the type or instance table has no room for.
    virtual void Register_Value(const char* type_name, int size, uint32_t type_hash, void* variable,
                                const char* name, const Field_Options& options) = 0;
    // The value registered under the full name; null when there is none.
    virtual const Tweak_Value_Entry* Find_Value(const char* name) const = 0;
};

// An empty registry: the primitive and engine data types, a "<root>" category, no values.
std::unique_ptr<Tweak_Registry> Create_Tweak_Registry();

// The engine data types every tweak registry starts with, added after the primitives.
void Register_Tweak_Base_Types(Type_Registry& types);
