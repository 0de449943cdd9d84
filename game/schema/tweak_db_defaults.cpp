// The records the typed accessors answer with when a table lacks an id: one
// per configuration type, built on first use with the type's own defaults.
#include "game/schema/tweak_db.h"

#include "game/schema/config_types_bosses.h"
#include "game/schema/config_types_buildings.h"
#include "game/schema/config_types_damage.h"
#include "game/schema/config_types_effects.h"
#include "game/schema/config_types_hud.h"
#include "game/schema/config_types_levels.h"
#include "game/schema/config_types_lighting.h"
#include "game/schema/config_types_looks.h"
#include "game/schema/config_types_menus.h"
#include "game/schema/config_types_portals.h"
#include "game/schema/config_types_projectiles.h"
#include "game/schema/config_types_rules.h"
#include "game/schema/config_types_shop.h"
#include "game/schema/config_types_units.h"
#include "game/schema/config_types_weapons.h"

void* Default_Config_Instance(int table) {
    switch (table) {
#define HM_DEFAULT_INSTANCE(index, type, id_enum, count, list) \
    case index: { \
        static type defaults; \
        return &defaults; \
    }
        HM_CONFIG_TABLES(HM_DEFAULT_INSTANCE)
#undef HM_DEFAULT_INSTANCE
        default:
            return nullptr;
    }
}
