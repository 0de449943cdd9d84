/*
 * Loads the whole game configuration database from an empty JSON object and checks that each table
 * has its registered type and its listed number of instances, each matching a freshly constructed
 * default and unmodified. The database's written text is then reloaded and compared both as text
 * and byte for byte. The second test walks the registration steps, looks up each record type in
 * the loader's registry and tallies fields by kind, colour flag and edit range against fixed
 * totals. Fresh_Json supplies the reference default text that every loaded instance is compared
 * with.
 */
#include "engine/core/hash.h"
#include "engine/reflection/engine_data_types.h"
#include "engine/reflection/reflected_json.h"
#include "game/schema/config_id_tables.h"
#include "game/schema/config_registration.h"
#include "game/schema/tweak_db.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <memory>
#include <string>

namespace {

// Builds the reference text for a type in four steps: zeroed storage of type->size bytes,
// construct in place, serialize, then destroy before unique_ptr frees the buffer. Destroy must
// come before the return, while the storage is still alive.
std::string Fresh_Json(const Type_Descriptor* type) {
    std::unique_ptr<char[]> storage(new char[size_t(type->size)]());
    type->construct(storage.get());
    std::string text = Serialize_Instance_Json(type, storage.get());
    type->destroy(storage.get());
    return text;
}

TEST(Config_Types_Whole_Database, AnEmptyFileGivesDefaultsAndItsSavedTextReadsBackIdentically) {
    const std::unique_ptr<Tweak_DB_Loader> loader = Create_Game_Tweak_DB_Loader();
    // The 2 is the length of "{}". The name is passed along with the text.
    const std::unique_ptr<Tweak_DB> empty = loader->Load("{}", 2, "empty.tweak.json");
    // This is an ASSERT because the loop below indexes CONFIG_TABLES with the same k it uses for
    // the database's tables.
    ASSERT_EQ(empty->table_count, CONFIG_TABLE_COUNT);

    int tables = 0, instances = 0;
    for (int k = 0; k < empty->table_count; ++k) {
        const Type_Descriptor* type = empty->Table_Type(k);
        // A table without a registered type is reported and skipped, so one missing type does not
        // hide the checks on the others.
        if (!type) {
            ADD_FAILURE() << "no registered type for table " << CONFIG_TABLES[k].type_name;
            continue;
        }
        ++tables;
        const std::string defaults = Fresh_Json(type);
        // This is an ASSERT so that a wrong instance count stops the test before the per-instance
        // comparisons.
        ASSERT_EQ(int(empty->tables[k].size()), CONFIG_TABLES[k].count) << type->name.C_Str();
        for (int32_t i = 0; i < int32_t(empty->tables[k].size()); ++i) {
            ++instances;
            // Every instance loaded from "{}" must serialize to exactly the text of a fresh
            // default of its type.
            EXPECT_EQ(Serialize_Instance_Json(type, empty->Find_Instance(k, i)), defaults)
                << type->name.C_Str() << " " << empty->tables[k][size_t(i)].name;
            EXPECT_FALSE(empty->Is_Instance_Modified(k, i));
        }
    }
    // The tallies are only recorded as test properties, not asserted.
    RecordProperty("tables", tables);
    RecordProperty("instances", instances);

    const std::string saved = empty->Write_Text();
    // Reloads the written text and requires the reload to write the same text again.
    const std::unique_ptr<Tweak_DB> reread = loader->Load(saved.data(), saved.size(), "saved.tweak.json");
    EXPECT_EQ(reread->Write_Text(), saved);
    for (int k = 0; k < reread->table_count; ++k) {
        const Type_Descriptor* type = reread->Table_Type(k);
        if (!type || type->clone) continue;  // the one type that owns memory is compared by its text above
        // memcmp compares all type->size bytes, so the two loads must produce byte-identical
        // instances.
        for (int32_t i = 0; i < int32_t(reread->tables[k].size()); ++i)
            EXPECT_EQ(memcmp(reread->Find_Instance(k, i), empty->Find_Instance(k, i), size_t(type->size)), 0)
                << type->name.C_Str() << " " << reread->tables[k][size_t(i)].name;
    }
}

// The sizes of the whole schema: record types, fields by kind, colour flags,
// edit ranges and instances.
TEST(Config_Types_Whole_Database, HoldsEveryRecordTypeOfTheGame) {
    const std::unique_ptr<Tweak_DB_Loader> loader = Create_Game_Tweak_DB_Loader();
    const Type_Registry& registry = loader->Get_Type_Registry();
    int step_count = 0;
    // The step count comes back through the out parameter, and the returned array is indexed up to
    // it.
    const Config_Registration_Step* steps = Config_Type_Steps(&step_count);

    const uint32_t vec2 = Type_Hash_Vec2(), vec3 = Type_Hash_Vec3(), vec4 = Type_Hash_Vec4();
    const uint32_t ivec2 = Type_Hash_IVec2(), envelope = Type_Hash_Envelope_Simple();
    int records = 0, fields = 0;
    std::map<std::string, int> kinds, colours, ranges;
    for (int s = 0; s < step_count; ++s) {
        if (steps[s].type_name[0] == '(') continue;  // the enumerations' own driver
        // Steps are matched to registered types by the djb2 hash of their type name.
        const Type_Descriptor* type = registry.Find_Type(Djb2_Hash(steps[s].type_name));
        ASSERT_NE(steps[s].run, nullptr) << steps[s].type_name;
        ASSERT_NE(type, nullptr) << steps[s].type_name;
        if (!type->Has_Fields()) continue;  // an enumeration step
        ++records;
        for (const Field_Descriptor& f : type->fields) {
            ++fields;
            // The checks run in order: built-in type hashes first, then enumerations through the
            // field's descriptor. Everything else, including a field whose type pointer is null,
            // counts as "record".
            const uint32_t h = f.type_hash;
            std::string kind;
            if (h == Type_Hash_Float()) kind = "float";
            else if (h == Type_Hash_Int()) kind = "int";
            else if (h == Type_Hash_Bool()) kind = "bool";
            else if (h == vec2) kind = "vec2";
            else if (h == vec3) kind = "vec3";
            else if (h == vec4) kind = "vec4";
            else if (h == ivec2) kind = "ivec2";
            else if (h == Type_Hash_String()) kind = "string";
            else if (h == envelope) kind = "envelope";
            else if (f.type && f.type->Is_Enum()) kind = "enum";
            else kind = "record";
            // std::map value-initializes a missing key to 0, so only the kinds that occur appear
            // in the maps compared below.
            ++kinds[kind];
            // Colour flags and ranges are keyed by the same kind string. Only vec3 and vec4 are
            // expected to carry the colour flag.
            if (f.options.flags & FIELD_FLAG_COLOR) ++colours[kind];
            if (f.options.range) ++ranges[kind];
        }
    }
    int instances = 0;
    for (const Config_Table_Info& table : CONFIG_TABLES) instances += table.count;

    EXPECT_EQ(records, 107);
    EXPECT_EQ(fields, 949);
    // The kind counts add up to the field total: 380+84+67+61+44+22+8+2+217+26+38 = 949.
    EXPECT_EQ(kinds, (std::map<std::string, int>{{"float", 380}, {"int", 84},   {"bool", 67},
                                                 {"vec2", 61},   {"vec3", 44},  {"vec4", 22},
                                                 {"ivec2", 8},   {"string", 2}, {"enum", 217},
                                                 {"envelope", 26}, {"record", 38}}));
    EXPECT_EQ(colours, (std::map<std::string, int>{{"vec3", 30}, {"vec4", 18}}));
    EXPECT_EQ(ranges, (std::map<std::string, int>{
                          {"float", 90}, {"int", 13}, {"vec2", 11}, {"vec3", 4}, {"vec4", 2}, {"ivec2", 1}}));
    // The instance total is summed from CONFIG_TABLES and recorded, not asserted.
    RecordProperty("instances", instances);
}

}  // namespace
