#include "game/schema/config_id_tables.h"

#include "engine/core/hash.h"
#include "engine/reflection/enum_registration.h"
#include "game/schema/tweak_db.h"

#include <vector>

void Register_Config_Id_Enum(Type_Registry& registry, int table_index) {
    const Config_Table_Info& table = CONFIG_TABLES[table_index];
    std::vector<Enum_Value_Def> values(size_t(table.count) + 1);
    for (int32_t i = 0; i < table.count; ++i) values[size_t(i)] = {table.entries[i].name, table.entries[i].id};
    values[size_t(table.count)] = {"NONE", -1};
    Register_Enum_Table(registry, table.id_enum_name, values.data(), int(values.size()));
}

void Register_Config_Id_Tables(Tweak_DB_Loader& loader) {
    // Computed once: the loader of a reloaded file asks for the same hashes.
    static const std::vector<uint32_t> hashes = [] {
        std::vector<uint32_t> h;
        for (const Config_Table_Info& t : CONFIG_TABLES) h.push_back(Djb2_Hash(t.type_name));
        return h;
    }();
    for (int i = 0; i < CONFIG_TABLE_COUNT; ++i)
        loader.Add_Id_Table(hashes[size_t(i)], CONFIG_TABLES[i].entries, CONFIG_TABLES[i].count);
}
