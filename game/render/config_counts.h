#pragma once
// How many instances each configuration table holds, as `<Type>_Count`: the
// lighting passes and processors test the ids they read from entities and
// levels against these before asking the database.
#include "game/schema/config_table_list.h"

#include <cstdint>

#define HM_CONFIG_COUNT(index, type, id_enum, count, list) inline constexpr int32_t type##_Count = count;
HM_CONFIG_TABLES(HM_CONFIG_COUNT)
#undef HM_CONFIG_COUNT

// True for an id of a table of `count` instances.
inline bool Config_Id_In_Range(int32_t id, int32_t count) { return id >= 0 && id < count; }
