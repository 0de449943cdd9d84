/*
 * Reads a configuration database from JSON text with one loader built on the first call. The
 * loader has the engine data types, all config types and the config id tables registered.
 */
#include "test_database.h"

#include "engine/reflection/engine_data_types.h"
#include "game/schema/config_id_tables.h"
#include "game/schema/config_registration.h"

std::unique_ptr<Tweak_DB> Load_Test_Database(const std::string& json) {
    static const std::unique_ptr<Tweak_DB_Loader> loader = [] {
        auto l = Create_Tweak_DB_Loader();
        Register_Engine_Data_Types(l->Get_Type_Registry());
        Register_All_Config_Types(l->Get_Type_Registry());
        Register_Config_Id_Tables(*l);
        return l;
    }();
    return loader->Load(json.c_str(), json.size(), "test.tweak.json");
}
