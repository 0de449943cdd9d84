#pragma once
// The constant id tables of Tweak_DB: for each configuration type, its instance
// names in id order. The table order is fixed (byte order of the type names); an
// id is at once a value of the type's id enumeration, a position in its id table
// and the index of the instance in the database.
#include "game/schema/config_table_list.h"

#include <cstdint>

class Tweak_DB_Loader;

#define HM_DECLARE_ID_ENUM(index, type, id_enum, count, list) enum class id_enum : int32_t;
HM_CONFIG_TABLES(HM_DECLARE_ID_ENUM)
#undef HM_DECLARE_ID_ENUM

struct Config_Id_Entry {
    const char* name;
    int32_t id;
};
using Tweak_DB_Id_Entry = Config_Id_Entry;

struct Config_Table_Info {
    const char* type_name;
    const char* id_enum_name;
    const Config_Id_Entry* entries;
    int32_t count;
};

enum Config_Table_Index : int32_t {
#define HM_TABLE_INDEX(index, type, id_enum, count, list) CONFIG_TABLE_##type = index,
    HM_CONFIG_TABLES(HM_TABLE_INDEX)
#undef HM_TABLE_INDEX
    CONFIG_TABLE_COUNT = 84
};

extern const Config_Table_Info CONFIG_TABLES[CONFIG_TABLE_COUNT];

// An id that came from data (a script, the save file) is checked before use: the
// id as an unsigned number must be below the instance count, so NONE fails.
#define HM_ID_CHECK(index, type, id_enum, count, list) \
    inline bool Is_Valid_##id_enum(id_enum id) { return uint32_t(id) < uint32_t(count); }
HM_CONFIG_TABLES(HM_ID_CHECK)
#undef HM_ID_CHECK

// Hands the loader the 84 id tables in table order; call once, after the types
// are registered in the loader's registry. Each table whose type the registry
// lacks is named in the log, and false returned: its instances then hold their
// type's defaults (the accessors still answer every valid id).
bool Register_Config_Id_Tables(Tweak_DB_Loader& loader);
