/*
 * Holds the configuration database. Each table is a vector of instances, and each instance is a
 * raw block built and freed through its registered type's construct, copy and destroy hooks,
 * paired with a snapshot of its load-time values. Tweak_DB_Loader first receives its id tables
 * through Add_Id_Table. Load then parses JSON text, and Load_Json builds one instance per listed
 * id for each registered table, read from the file or reset to defaults, and logs file entries
 * that match no type, instance or field. Snapshots back the modified checks and the reset, while
 * Write_Text and Save turn the live values back into JSON.
 */
#include "game/schema/tweak_db.h"

#include "engine/core/log.h"
#include "engine/platform/user_data.h"
#include "engine/reflection/reflected_compare.h"
#include "engine/reflection/reflected_json.h"

#include <json/json.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <set>
#include <utility>

// --- Database ----------------------------------------------------------------------------

namespace {

// Records may hold vectors: keep the block aligned for anything they hold.
constexpr std::align_val_t INSTANCE_ALIGNMENT{alignof(std::max_align_t)};

// Zero-sized types still get one byte, so every instance has its own non-null block; the aligned
// operator new throws rather than returning null.
void* Allocate_Instance(const Type_Descriptor* type) {
    return ::operator new(size_t(type->size > 0 ? type->size : 1), INSTANCE_ALIGNMENT);
}

// Must pair with Allocate_Instance: the block came from the aligned operator new, so it has to go
// back through the aligned delete.
void Free_Instance(void* instance) { ::operator delete(instance, INSTANCE_ALIGNMENT); }

}  // namespace

// --- Snapshots -------------------------------------------------------------------------

Record_Snapshot::Record_Snapshot(const Type_Descriptor* type_, const void* instance) : type(type_) {
    // The copy is constructed before type->copy writes into it, so the copy hook always targets a
    // live object; Load_Json checks that construct and copy exist before any snapshot is made.
    copy = Allocate_Instance(type);
    type->construct(copy);
    type->copy(instance, copy);
}

Record_Snapshot::~Record_Snapshot() {
    // A type without destroy only has its block released.
    if (type->destroy) type->destroy(copy);
    Free_Instance(copy);
}

// The target must already be a constructed instance of the same type, as the live instances are
// when Reset_All_Values calls this.
void Record_Snapshot::Get(void* target) const { type->copy(copy, target); }

bool Record_Snapshot::Equals(const void* target) const { return Reflected_Values_Equal(type, copy, target); }

Tweak_DB::~Tweak_DB() {
    // Each instance is destroyed with its table's type, found by hash in the registry, so that
    // registry must still be alive here; a table whose type no longer resolves has its blocks
    // freed without destroy.
    for (int k = 0; k < table_count; ++k) {
        const Type_Descriptor* type = Table_Type(k);
        for (Tweak_DB_Instance& entry : tables[k]) {
            if (!entry.instance) continue;
            if (type && type->destroy) type->destroy(entry.instance);
            Free_Instance(entry.instance);
            entry.instance = nullptr;
        }
    }
    type_order_count = 0;
    type_hash_count = 0;
    while (table_count > 0) {
        --table_count;
        // Swapping with an empty vector releases the storage, which clear() would keep; the
        // snapshots are released along with the entries.
        std::vector<Tweak_DB_Instance>().swap(tables[table_count]);
    }
}

const Type_Descriptor* Tweak_DB::Table_Type(int table) const {
    // Bounded by type_hash_count rather than table_count; Load_Json sets both together, and a null
    // registry gives null.
    if (!registry || table < 0 || table >= type_hash_count) return nullptr;
    return registry->Find_Type(type_hashes[table]);
}

void* Tweak_DB::Find_Instance(int table, int32_t id) const {
    // Casting to uint32_t turns a negative id into a huge value, so one comparison rejects it as
    // well: id -1 becomes 4294967295, past any table size.
    if (table < 0 || table >= table_count || uint32_t(id) >= tables[table].size()) return nullptr;
    return tables[table][size_t(id)].instance;
}

bool Tweak_DB::Is_Instance_Modified(int table, int32_t id) const {
    if (table < 0 || table >= table_count || uint32_t(id) >= tables[table].size()) return false;
    const Tweak_DB_Instance& entry = tables[table][size_t(id)];
    // An entry without a snapshot never counts as modified.
    return entry.snapshot && !entry.snapshot->Equals(entry.instance);
}

bool Tweak_DB::Get_Snapshot(int table, int32_t id, void* destination) const {
    // The destination must be a constructed instance of the table's type, since the snapshot's
    // copy hook writes into it; false means there is no such entry or no snapshot.
    if (!destination || table < 0 || table >= table_count || uint32_t(id) >= tables[table].size()) return false;
    const Tweak_DB_Instance& entry = tables[table][size_t(id)];
    if (!entry.snapshot) return false;
    entry.snapshot->Get(destination);
    return true;
}

bool Tweak_DB::Is_Modified() const {
    // Stops at the first modified instance; otherwise every instance of every table is compared
    // with its snapshot.
    for (int k = 0; k < table_count; ++k)
        for (int32_t i = 0; i < int32_t(tables[k].size()); ++i)
            if (Is_Instance_Modified(k, i)) return true;
    return false;
}

void* Tweak_DB::Missing_Instance(int table, int32_t id) const {
    // exchange returns the old flag, so only the first missing lookup per table logs; relaxed
    // order is enough because nothing else is published with the flag.
    if (!missing_reported[table].exchange(true, std::memory_order_relaxed)) {
        const Type_Descriptor* type = Table_Type(table);
        // A table past table_count reports 0 instances, and the name falls back to CONFIG_TABLES
        // when the type does not resolve.
        const int32_t held = table < table_count ? int32_t(tables[table].size()) : 0;
        Log_Message("Tweak_DB: id %d is no instance of table %d (%s, %d instances); its type's defaults are used.",
                    int(id), table, type ? type->name.C_Str() : CONFIG_TABLES[table].type_name, int(held));
    }
    return Default_Config_Instance(table);
}

// Copies each load-time snapshot back over its live instance; entries without a snapshot keep
// their current values.
void Tweak_DB::Reset_All_Values() {
    for (int k = 0; k < table_count; ++k)
        for (Tweak_DB_Instance& entry : tables[k])
            if (entry.snapshot) entry.snapshot->Get(entry.instance);
}

std::string Tweak_DB::Write_Text() const {
    Json::Value root(Json::objectValue);
    // Walks the tables in table order; a table whose type does not resolve is left out of the
    // text, so its instances are not saved.
    for (int k = 0; k < type_hash_count; ++k) {
        const Type_Descriptor* type = Table_Type(k);
        if (!type) continue;
        Json::Value& type_entry = root[type->name.C_Str()];
        // Assigned before the loop, so a table with no instances still writes an empty object
        // under its type name.
        type_entry = Json::Value(Json::objectValue);
        for (const Tweak_DB_Instance& entry : tables[k]) {
            Json::Value& value = type_entry[entry.name];
            Write_Fields_Json(type, entry.instance, value);
        }
    }
    return Json_Write_Styled(root);
}

bool Tweak_DB::Save() const {
    // The whole text is built before the write; a failed write logs the platform's error text and
    // returns false.
    const std::string text = Write_Text();
    std::string error;
    if (!Platform_Write_File_Atomic(path, text.data(), text.size(), &error)) {
        Log_Message("Tweak_DB::Save: could not write '%s' (%s); the old file is kept.", path.c_str(), error.c_str());
        return false;
    }
    return true;
}

// --- Loader ------------------------------------------------------------------------------

std::unique_ptr<Tweak_DB_Loader> Create_Tweak_DB_Loader() { return std::make_unique<Tweak_DB_Loader>(); }

int32_t Tweak_DB_Loader::Add_Id_Table(uint32_t type_hash, const Config_Id_Entry* entries, int32_t count) {
    // At most TWEAK_DB_MAX_TABLES tables are accepted; the one over the limit gets -1 and is never
    // loaded.
    if (id_table_count >= TWEAK_DB_MAX_TABLES) {
        Log_Message("Tweak_DB_Loader::Add_Id_Table: all %d tables are taken; table left out.", TWEAK_DB_MAX_TABLES);
        return -1;
    }
    // Entries are kept by pointer, not copied, so the array must outlive every Load call; a
    // negative count is stored as 0.
    id_tables[id_table_count] = {type_hash, entries, count > 0 ? count : 0};
    // The returned position is the table number the database uses in Find_Instance and its other
    // lookups.
    return id_table_count++;
}

std::unique_ptr<Tweak_DB> Tweak_DB_Loader::Load(const char* text, size_t length, const char* path) const {
    Json::Value document;
    std::string errors;
    // Every outcome goes on to Load_Json, so a bad or unreadable file still yields a database
    // rather than none.
    switch (Json_Parse_Text(text, length, document, &errors)) {
        case JSON_PARSE_OK:
            break;
        case JSON_PARSE_ERROR:
            // What the parser built before the error is kept: the rest falls back to defaults.
            Log_Message("Tweak_DB: '%s' is not valid JSON; what precedes the error is used. %s", path,
                        errors.c_str());
            break;
        case JSON_PARSE_UNREADABLE:
            Log_Message("Tweak_DB: '%s' cannot be read (%s); every instance gets its defaults.", path,
                        errors.c_str());
            break;
    }
    return Load_Json(document, path);
}

namespace {

struct Unknown_Keys {
    // Keyed by type name hash and member name, so one unknown member repeated across many
    // instances of a type is logged once.
    std::set<std::pair<uint32_t, std::string>> reported;

    // Reports each member that names no field of `type`, once per type and name,
    // looking into nested records and lists of records too.
    void Check(const Type_Descriptor* type, const Json::Value& json, const char* where) {
        // Types without fields, and values that are not objects, have nothing to check.
        if (!type || !type->Has_Fields() || !json.isObject()) return;
        for (auto it = json.begin(); it != json.end(); ++it) {
            const std::string key = it.name();
            // Fields are looked up by the Djb2 hash of the member name.
            const Field_Descriptor* f = type->Find_Field(Djb2_Hash(key.c_str()));
            if (!f) {
                if (reported.insert({type->name.hash, key}).second)
                    Log_Message("Tweak_DB: %s has no field '%s' (in %s); ignored, and gone after the next save.",
                                type->name.C_Str(), key.c_str(), where);
                continue;
            }
            // Only fields whose type has fields of its own are searched further.
            if (!f->type || !f->type->Has_Fields()) continue;
            // A field with an adaptor is a container: each element of a JSON array is checked
            // against the element type, and a value that is not an array is skipped.
            if (f->adaptor) {
                if (it->isArray())
                    for (const Json::Value& element : *it) Check(f->type, element, where);
            } else {
                Check(f->type, *it, where);
            }
        }
    }
};

}  // namespace

std::unique_ptr<Tweak_DB> Tweak_DB_Loader::Load_Json(const Json::Value& document, const char* path) const {
    auto db = std::make_unique<Tweak_DB>();
    // The database keeps a pointer to this registry for Table_Type and its destructor, so the
    // registry must outlive the database.
    db->path = path ? path : "";
    db->registry = &registry;

    // A null root, as from an empty document, counts as an empty object and is not logged; any
    // other root that is not an object leaves every instance at its defaults.
    const bool root_ok = document.isObject() || document.isNull();
    if (!root_ok) Log_Message("Tweak_DB: '%s' holds no object; every instance gets its defaults.", db->path.c_str());
    Unknown_Keys unknown;
    std::set<uint32_t> known_types;

    for (int k = 0; k < id_table_count; ++k) {
        const Config_Id_Table& ids = id_tables[k];
        const Type_Descriptor* type = registry.Find_Type(ids.type_hash);
        db->type_hashes[k] = ids.type_hash;
        db->type_order[k] = uint16_t(k);
        // The counts are raised before the type check, so a table with an unregistered type still
        // keeps its slot and hash but holds no instances, and Find_Instance returns null for it.
        db->type_hash_count = db->type_order_count = db->table_count = k + 1;
        std::vector<Tweak_DB_Instance>& table = db->tables[k];
        // construct and copy are needed for the instances and their snapshots; destroy is
        // optional.
        if (!type || !type->construct || !type->copy) {
            Log_Message("Tweak_DB: table %d has no registered type (hash %u); it holds no instances.", k,
                        unsigned(ids.type_hash));
            continue;
        }
        known_types.insert(type->name.hash);

        const Json::Value* type_entry = nullptr;
        // The member is found by the type's registered name.
        if (root_ok && document.isObject()) type_entry = document.find(type->name.C_Str(), type->name.C_Str() + strlen(type->name.C_Str()));
        // A null entry counts as absent and is not logged; any other entry that is not an object
        // is logged and ignored.
        if (type_entry && !type_entry->isObject()) {
            if (!type_entry->isNull())
                Log_Message("Tweak_DB: the entry of %s is no object; all its instances get their defaults.",
                            type->name.C_Str());
            type_entry = nullptr;
        }
        if (type_entry) {
            for (auto it = type_entry->begin(); it != type_entry->end(); ++it) {
                const std::string name = it.name();
                bool listed = false;
                // Each member name is matched linearly against the id table; a name that is not
                // listed is logged and never read.
                for (int32_t i = 0; i < ids.count && !listed; ++i) listed = name == ids.entries[i].name;
                if (!listed)
                    Log_Message("Tweak_DB: %s has no instance '%s'; ignored, and gone after the next save.",
                                type->name.C_Str(), name.c_str());
            }
        }

        // Every listed id gets an instance, read or defaulted, pushed in id order, so tables[k][i]
        // is id i; Find_Instance relies on that index.
        table.reserve(size_t(ids.count));
        for (int32_t i = 0; i < ids.count; ++i) {
            const Config_Id_Entry& entry = ids.entries[i];
            const Json::Value* value =
                type_entry ? type_entry->find(entry.name, entry.name + strlen(entry.name)) : nullptr;
            void* instance = Allocate_Instance(type);
            type->construct(instance);
            // A present value is checked for unknown members and read over the constructed
            // instance; an absent or null one is reset to the type's defaults.
            if (value && !value->isNull()) {
                unknown.Check(type, *value, entry.name);
                Read_Fields_Json(type, instance, *value);
            } else {
                Reset_Instance_To_Defaults(type, instance);
            }
            // The snapshot is taken after reading, so it holds the loaded values that
            // Is_Instance_Modified and Reset_All_Values work from.
            table.push_back({entry.name, instance, std::make_shared<Record_Snapshot>(type, instance)});
        }
    }

    if (root_ok && document.isObject()) {
        for (auto it = document.begin(); it != document.end(); ++it) {
            const std::string name = it.name();
            // Top-level names are matched by Djb2 hash against the names of the types loaded
            // above.
            if (!known_types.count(Djb2_Hash(name.c_str())))
                Log_Message("Tweak_DB: no configuration type '%s'; ignored, and gone after the next save.",
                            name.c_str());
        }
    }

    Tweak_DB* raw = db.get();
    // Unregistered tables (none in a complete registry) go last, in table order.
    std::sort(raw->type_order, raw->type_order + raw->type_order_count, [raw](uint16_t a, uint16_t b) {
        const Type_Descriptor* ta = raw->Table_Type(a);
        const Type_Descriptor* tb = raw->Table_Type(b);
        if (ta && tb) return strcmp(ta->name.C_Str(), tb->name.C_Str()) < 0;  // unsigned bytes
        // When only one of the two types resolves, that table goes first.
        if (ta || tb) return ta != nullptr;
        return a < b;
    });
    return db;
}
