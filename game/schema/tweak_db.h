#pragma once
// The configuration database: one table per configuration type, each holding one
// instance per entry of the type's id table, in id order, read from the
// configuration file. Every instance keeps a snapshot of its loaded state so the
// tools can tell what was edited and put it back.
//
// Game code reads instances through the typed accessors: pass ids from the
// program's constants, or ids that passed Is_Valid_*. An id the table does not
// hold (NONE, a stray number, a table whose type failed to register) is logged
// once per table and answered with a record at the type's defaults, never read
// out of bounds.
// The database is built on the loader thread and read from any thread; only the
// main thread edits, resets or saves it.
#include "engine/reflection/type_registry.h"
#include "game/schema/config_id_tables.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Json {
class Value;
}

#define HM_DECLARE_CONFIG_TYPE(index, type, id_enum, count, list) struct type;
HM_CONFIG_TABLES(HM_DECLARE_CONFIG_TYPE)
#undef HM_DECLARE_CONFIG_TYPE

enum { TWEAK_DB_MAX_TABLES = 128 };

struct Config_Id_Table {
    uint32_t type_hash = 0;
    const Config_Id_Entry* entries = nullptr;
    int32_t count = 0;
};

struct Tweak_DB_Instance {
    const char* name = nullptr;  // the id table's text
    void* instance = nullptr;    // owned by the database
    std::shared_ptr<Value_Holder> snapshot;
};

struct Tweak_DB {
    std::string path;
    const Type_Registry* registry = nullptr;  // the loader's; the database must not outlive it
    std::vector<Tweak_DB_Instance> tables[TWEAK_DB_MAX_TABLES];
    int32_t table_count = 0;
    uint32_t type_hashes[TWEAK_DB_MAX_TABLES] = {};
    int32_t type_hash_count = 0;
    uint16_t type_order[TWEAK_DB_MAX_TABLES] = {};  // table indexes by type name, for the tools
    int32_t type_order_count = 0;

    Tweak_DB() = default;
    ~Tweak_DB();  // destroys every instance
    Tweak_DB(const Tweak_DB&) = delete;
    Tweak_DB& operator=(const Tweak_DB&) = delete;

    // Null when the table's type is not registered.
    const Type_Descriptor* Table_Type(int table) const;
    void* Find_Instance(int table, int32_t id) const;

    bool Is_Instance_Modified(int table, int32_t id) const;
    // Writes the loaded state of record `id` of `table` into `destination`, a
    // constructed record of the table's type. False (nothing written) for a bad index.
    bool Get_Snapshot(int table, int32_t id, void* destination) const;
    bool Is_Modified() const;
    void Reset_All_Values();

    // The file text: types, instances and fields sorted by name, defaults left out.
    std::string Write_Text() const;
    // Writes Write_Text to `path` through a temporary file and a rename, so a
    // failed save leaves the old file whole. False (logged) on failure.
    bool Save() const;

#define HM_ACCESSOR(index, type, id_enum, count, list) \
    type* Get_##type(id_enum id) const { \
        const std::vector<Tweak_DB_Instance>& table = tables[index]; \
        if (uint32_t(id) < table.size()) [[likely]] \
            return static_cast<type*>(table[size_t(id)].instance); \
        return static_cast<type*>(Missing_Instance(index, int32_t(id))); \
    }
    HM_CONFIG_TABLES(HM_ACCESSOR)
#undef HM_ACCESSOR

private:
    // The answer to an id the table does not hold: the type's defaults (logged).
    [[gnu::cold]] void* Missing_Instance(int table, int32_t id) const;
    mutable std::atomic<bool> missing_reported[TWEAK_DB_MAX_TABLES] = {};
};

// A record of the table's type at its defaults, shared by every database; null
// for a table index out of range.
void* Default_Config_Instance(int table);

// Owns the registry of every type the file can hold and the list of id tables.
// Both are complete before the first load and never change afterwards, so loads
// on the loader thread need no lock.
class Tweak_DB_Loader {
public:
    Type_Registry& Get_Type_Registry() { return registry; }
    const Type_Registry& Get_Type_Registry() const { return registry; }
    // The new table's index; -1 (logged) when all 128 are taken.
    int32_t Add_Id_Table(uint32_t type_hash, const Config_Id_Entry* entries, int32_t count);
    int32_t Id_Table_Count() const { return id_table_count; }
    const Config_Id_Table& Id_Table(int i) const { return id_tables[i]; }

    // Builds a complete database from the file's bytes. Never fails: what does not
    // parse or does not fit falls back to defaults, and is logged.
    std::unique_ptr<Tweak_DB> Load(const char* text, size_t length, const char* path) const;
    std::unique_ptr<Tweak_DB> Load_Json(const Json::Value& document, const char* path) const;

private:
    Type_Registry registry;
    Config_Id_Table id_tables[TWEAK_DB_MAX_TABLES];
    int32_t id_table_count = 0;
};

// A loader with only the primitive types and no id tables yet.
std::unique_ptr<Tweak_DB_Loader> Create_Tweak_DB_Loader();

// The loaded state of one record: a copy made with the type's own construct and
// copy callbacks, compared field by field (a record pasted back equal to its
// load state is equal, whatever its padding or the sign of a zero). The type
// must outlive the snapshot, as the registry outlives the database.
class Record_Snapshot final : public Value_Holder {
public:
    Record_Snapshot(const Type_Descriptor* type, const void* instance);
    ~Record_Snapshot() override;
    Record_Snapshot(const Record_Snapshot&) = delete;
    Record_Snapshot& operator=(const Record_Snapshot&) = delete;
    void Get(void* target) const override;
    bool Equals(const void* target) const override;

private:
    const Type_Descriptor* type;
    void* copy;
};
