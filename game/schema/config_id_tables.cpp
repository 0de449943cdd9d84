/*
 * Gives the Tweak_DB loader each table of CONFIG_TABLES, keyed by the Djb2 hash of its type name,
 * and reports whether the registry knew every type.
 */
#include "game/schema/config_id_tables.h"

#include "engine/core/hash.h"
#include "engine/core/log.h"
#include "game/schema/tweak_db.h"

#include <vector>

bool Register_Config_Id_Tables(Tweak_DB_Loader& loader) {
    // Computed once: the loader of a reloaded file asks for the same hashes.
    static const std::vector<uint32_t> hashes = [] {
        std::vector<uint32_t> h;
        for (const Config_Table_Info& t : CONFIG_TABLES) h.push_back(Djb2_Hash(t.type_name));
        return h;
    }();
    bool complete = true;
    // Table i pairs with hashes[i], because both walk CONFIG_TABLES in the same order.
    for (int i = 0; i < CONFIG_TABLE_COUNT; ++i) {
        if (!loader.Get_Type_Registry().Find_Type(hashes[size_t(i)])) {
            Log_Message("Register_Config_Id_Tables: configuration type %s is not registered; all %d of its instances "
                        "will hold their defaults.",
                        CONFIG_TABLES[i].type_name, int(CONFIG_TABLES[i].count));
            complete = false;
        }
        // The table is added even when its type is missing, so a gap only turns the result false.
        loader.Add_Id_Table(hashes[size_t(i)], CONFIG_TABLES[i].entries, CONFIG_TABLES[i].count);
    }
    return complete;
}
