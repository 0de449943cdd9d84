/*
 * Answers the weapon-count, loot-box and crystal-club queries straight from named Game_Statistics
 * counters.
 */
#include "game/sim/shop_queries_stub.h"

#include "game/schema/config_types_shop.h"
#include "game/schema/tweak_db.h"

namespace {

// The shop items that sell a secondary weapon, by their purchase counters.
constexpr int32_t Game_Statistics::* SECONDARY_WEAPON_ITEMS[] = {
    &Game_Statistics::shop_machine_gun, &Game_Statistics::shop_orbital,     &Game_Statistics::shop_flamethrower,
    &Game_Statistics::shop_candy_gun,   &Game_Statistics::shop_grenade,     &Game_Statistics::shop_vortex,
    &Game_Statistics::shop_mines,       &Game_Statistics::shop_spirit_blast, &Game_Statistics::shop_sheepinator,
};

constexpr int32_t CLUB_CRYSTAL_WEAPON = 2;

}  // namespace

int32_t Count_Owned_Secondary_Weapons(const Game_Statistics& statistics) {
    int32_t owned = 0;
    // Member pointers let one loop read all nine weapon counters, and a counter counts as owned
    // when it is above zero.
    for (int32_t Game_Statistics::*item : SECONDARY_WEAPON_ITEMS)
        if (statistics.*item > 0) ++owned;
    return owned;
}

bool Is_Loot_Box_Sold_Out(const Tweak_DB& tweak_db, const Game_Statistics& statistics) {
    const Shop_Config* loot_box = tweak_db.Get_Shop_Config(Shop_Config_Id::shop_looto_boxo);
    // A missing loot box config is taken as zero prices, so the comparison is then against 0.
    const int32_t prices = loot_box ? loot_box->item_costs.count : 0;
    return statistics.shop_looto_boxo >= prices;
}

bool Has_Crystal_Club(const Game_Statistics& statistics) {
    return statistics.hero_primary_weapon_type == CLUB_CRYSTAL_WEAPON;
}
