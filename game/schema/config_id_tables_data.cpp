// The id tables, expanded from the same lists as the id enumerations, so an id
// and the instance name it stands for can never drift apart.
#include "game/schema/config_id_tables.h"

#include "game/schema/config_ids.h"
#include "game/schema/enums_config_ids_combat.h"
#include "game/schema/enums_config_ids_hud.h"
#include "game/schema/enums_config_ids_level.h"
#include "game/schema/enums_config_ids_lighting.h"

#include <iterator>

namespace {

#define HM_ID_ENTRY(name) {#name, int32_t(E::name)},
#define HM_ID_TABLE(index, type, id_enum, count, list) \
    namespace type##_ids { \
    using E = id_enum; \
    const Config_Id_Entry ENTRIES[] = {list(HM_ID_ENTRY)}; \
    static_assert(std::size(ENTRIES) == count, "instance count of " #type); \
    }
HM_CONFIG_TABLES(HM_ID_TABLE)
#undef HM_ID_TABLE
#undef HM_ID_ENTRY

}  // namespace

#define HM_TABLE_INFO(index, type, id_enum, count, list) \
    {#type, #id_enum, type##_ids::ENTRIES, int32_t(std::size(type##_ids::ENTRIES))},
const Config_Table_Info CONFIG_TABLES[CONFIG_TABLE_COUNT] = {HM_CONFIG_TABLES(HM_TABLE_INFO)};
#undef HM_TABLE_INFO
