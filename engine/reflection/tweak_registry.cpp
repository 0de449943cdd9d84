/*
 * Builds the tweak registry. Each registered value gets a one-field type in the instance
 * registry's type table, an instance entry at the variable's address, a name kept by id, and a
 * place in a category tree split from its name at each "__". Register_Value and Find_Value split
 * names the same way, so a value is found by the full name it was registered under. The
 * program-wide registry is built once and filled with the engine table.
 */
#include "engine/reflection/tweak_registry.h"

#include "engine/core/log.h"
#include "engine/reflection/engine_data_types.h"
#include "engine/reflection/tweak_table.h"

#include <algorithm>
#include <cstring>
#include <map>

void Register_Tweak_Base_Types(Type_Registry& types) {
    Register_Engine_Data_Types(types);
}

namespace {

// Splits a full name at each "__" into at most `capacity` levels, each cut to
// TWEAK_MAX_LEVEL_LENGTH characters. Returns the number of levels the name has,
// which may exceed `capacity`.
int Split_Tweak_Name(const char* name, std::string* levels, int capacity) {
    int count = 0;
    const char* at = name;
    for (;;) {
        // Example: "units__witch__shoot_distance" fills "units", "witch", "shoot_distance" and
        // returns 3. A name without "__" is one level, and "a____b" gives "a", "", "b".
        const char* cut = strstr(at, "__");
        const size_t length = cut ? size_t(cut - at) : strlen(at);
        if (count < capacity) levels[count].assign(at, std::min<size_t>(length, TWEAK_MAX_LEVEL_LENGTH));
        // Counting goes on past `capacity`, so a caller can tell a too-deep name from one that
        // fits.
        ++count;
        if (!cut) return count;
        at = cut + 2;
    }
}

Tweak_Category* Find_Child(const Tweak_Category& parent, const std::string& name) {
    for (const std::unique_ptr<Tweak_Category>& child : parent.children)
        if (child->name == name) return child.get();
    return nullptr;
}

// Plain byte order, so "Zeta" sorts before "alpha".
bool Name_Before(const std::unique_ptr<Tweak_Category>& a, const std::unique_ptr<Tweak_Category>& b) {
    return strcmp(a->name.c_str(), b->name.c_str()) < 0;
}

class Tweak_Registry_Impl final : public Tweak_Registry {
public:
    Tweak_Registry_Impl() : instances(Make_Instance_Id_Allocator(0)) {
        root.name = "<root>";
        Register_Tweak_Base_Types(instances.types);
    }

    ~Tweak_Registry_Impl() override {
        root.children.clear();
        root.values.clear();
        names_by_id.clear();
    }

    Instance_Registry& Get_Instance_Registry() override { return instances; }

    const char* Find_Value_Name(int id) const override {
        // The map is keyed by the masked id, as Register_Value stored it, so any id with the same
        // low bits finds the same name.
        auto it = names_by_id.find(uint32_t(id) & INSTANCE_ID_MASK);
        return it == names_by_id.end() ? nullptr : it->second;
    }

    const Tweak_Category& Get_Root_Category() const override { return root; }

    void Register_Value(const char* type_name, int size, uint32_t type_hash, void* variable, const char* name,
                        const Field_Options& options) override {
        std::string levels[TWEAK_MAX_LEVELS];
        const int level_count = Split_Tweak_Name(name, levels, TWEAK_MAX_LEVELS);
        // This is checked before anything is created, so a refused name leaves no type, instance
        // or category behind.
        if (level_count > TWEAK_MAX_LEVELS) {
            Log_Message("Tweak_Registry: '%s' has %d levels (at most %d); not registered.", name, level_count,
                        int(TWEAK_MAX_LEVELS));
            return;
        }
        // Room in the instance table is checked before the type is registered, so a full table
        // leaves no type without an instance.
        if (instances.count >= INSTANCE_REGISTRY_CAPACITY) {
            Log_Message("Tweak_Registry: instance table full; '%s' not registered.", name);
            return;
        }
        Type_Descriptor* type = instances.types.Register_Type(Hashed_Name(type_name), size);
        if (!type) return;  // table full, logged by the type registry
        // The single field sits at offset 0 with the value's type hash, so it covers the whole
        // variable.
        const Field_Descriptor field = Field_Descriptor::Init("tweak_transparent_field", 0, type_hash);
        type->Add_Fields(&field, 1);

        // The field has no default yet, so the reset leaves the variable as it is.
        const Instance_Entry entry = instances.Add_Instance_With_New_Id(variable, type->name.hash, true);
        // This stores the caller's pointer; the text is never copied.
        names_by_id[entry.id & INSTANCE_ID_MASK] = name;

        Tweak_Category* category = &root;
        for (int i = 0; i + 1 < level_count; ++i) {
            Tweak_Category* child = Find_Child(*category, levels[i]);
            if (!child) {
                auto made = std::make_unique<Tweak_Category>();
                made->name = levels[i];
                // The raw pointer is taken before the move. Sorting moves only the owning
                // pointers, so `child` stays valid.
                child = made.get();
                category->children.push_back(std::move(made));
                std::sort(category->children.begin(), category->children.end(), Name_Before);
            }
            category = child;
        }
        // A full name registered twice gets a second entry; Find_Value returns the earlier one.
        category->values.push_back(Tweak_Value_Entry{levels[level_count - 1], entry});

        // Options, which carry the default, are attached only after the instance was added and
        // reset, so that reset had no default to write into the variable.
        type->fields[0].options = options;
    }

    const Tweak_Value_Entry* Find_Value(const char* name) const override {
        std::string levels[TWEAK_MAX_LEVELS];
        const int level_count = Split_Tweak_Name(name, levels, TWEAK_MAX_LEVELS);
        if (level_count > TWEAK_MAX_LEVELS) return nullptr;
        const Tweak_Category* category = &root;
        // The walk stops with null at the first missing category.
        for (int i = 0; i + 1 < level_count && category; ++i) category = Find_Child(*category, levels[i]);
        if (!category) return nullptr;
        for (const Tweak_Value_Entry& value : category->values)
            if (value.name == levels[level_count - 1]) return &value;
        return nullptr;
    }

private:
    Instance_Registry instances;
    std::map<uint32_t, const char*> names_by_id;
    Tweak_Category root;
};

}  // namespace

std::unique_ptr<Tweak_Registry> Create_Tweak_Registry() {
    return std::make_unique<Tweak_Registry_Impl>();
}

Tweak_Registry& Tweak_Registry::Get() {
    // The function-local static is initialised once, thread-safely, and the engine table is
    // registered before any caller gets the registry.
    static const std::unique_ptr<Tweak_Registry> registry = [] {
        std::unique_ptr<Tweak_Registry> made = Create_Tweak_Registry();
        Register_Tweak_Table(*made, Tweak_Table_Engine());
        return made;
    }();
    return *registry;
}

namespace {

// Builds the registry while the program starts, before any other thread exists.
[[maybe_unused]] const bool BUILT_AT_START = (Tweak_Registry::Get(), true);

}  // namespace
