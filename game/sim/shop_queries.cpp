/*
 * Answers questions about the shop's purchase counters. These cover which secondary weapons are
 * owned (through the shop-to-weapon table), a random pick among the owned weapons, the loot box's
 * sold-out state, the crystal club, and the spirit the shop's spirit items can add. Most counts go
 * through Shop_Purchase_Count, which rejects ids outside the counter array and reads negative
 * counters as zero.
 */
#include "game/sim/shop_queries.h"

#include "engine/core/log.h"
#include "game/schema/config_types_rules.h"
#include "game/schema/config_types_shop.h"
#include "game/schema/tweak_db.h"

namespace {

constexpr int32_t CLUB_CRYSTAL_WEAPON = 2;

using L = Level_Sequence_Config_Id;
using S = Shop_Config_Id;

}  // namespace

const Shop_Weapon_Row Shop_Weapon_Table[SHOP_WEAPON_COUNT] = {
    {S::shop_spirit_blast, Hero_Secondary_Weapon_Config_Id(0)}, {S::shop_machine_gun, Hero_Secondary_Weapon_Config_Id(1)},
    {S::shop_mines, Hero_Secondary_Weapon_Config_Id(2)},        {S::shop_grenade, Hero_Secondary_Weapon_Config_Id(3)},
    {S::shop_vortex, Hero_Secondary_Weapon_Config_Id(4)},       {S::shop_flamethrower, Hero_Secondary_Weapon_Config_Id(5)},
    {S::shop_orbital, Hero_Secondary_Weapon_Config_Id(6)},      {S::shop_candy_gun, Hero_Secondary_Weapon_Config_Id(7)},
    {S::shop_sheepinator, Hero_Secondary_Weapon_Config_Id(8)},
};

// Each row lists its quests and items, and the counts say how many leading entries are used; the
// rest of each array is zero-initialised.
const World_Shop_Row World_Shop_Table[WORLD_SHOP_COUNT] = {
    {"World 1", {L(1), L(2), L(3), L(4), L(5)}, 5,
     {S(1), S(3), S(18), S(22), S(26), S(9), S(13), S(14)}, 8},
    {"World 2", {L(6), L(7), L(8), L(9), L(10)}, 5, {S(4), S(19), S(23), S(10)}, 4},
    {"World 3", {L(11), L(12), L(13), L(14), L(15)}, 5,
     {S(7), S(2), S(5), S(20), S(24), S(27), S(15), S(11)}, 8},
    {"World 4", {L(16), L(17), L(18), L(19), L(20)}, 5, {S(6), S(21), S(25), S(12)}, 4},
};

int32_t* Shop_Purchase_Counter(Game_Statistics& statistics, Shop_Config_Id id) {
    const int32_t index = int32_t(id);
    return index >= 0 && index < SHOP_ITEM_COUNT ? statistics.Shop_Purchases() + index : nullptr;
}

int32_t Shop_Purchase_Count(const Game_Statistics& statistics, Shop_Config_Id id) {
    const int32_t index = int32_t(id);
    if (index < 0 || index >= SHOP_ITEM_COUNT) return 0;
    const int32_t count = statistics.Shop_Purchases()[index];
    return count > 0 ? count : 0;
}

bool Is_Secondary_Weapon_Owned(const Game_Statistics& statistics, Hero_Secondary_Weapon_Config_Id weapon) {
    for (const Shop_Weapon_Row& row : Shop_Weapon_Table)
        if (row.weapon == weapon) return Shop_Purchase_Count(statistics, row.shop) > 0;
    return false;
}

int32_t Count_Owned_Secondary_Weapons(const Game_Statistics& statistics) {
    int32_t owned = 0;
    for (const Shop_Weapon_Row& row : Shop_Weapon_Table) owned += Shop_Purchase_Count(statistics, row.shop) > 0 ? 1 : 0;
    return owned;
}

int32_t Pick_Random_Owned_Secondary_Weapon(const Game_Statistics& statistics, Random_Generator& random) {
    const int32_t owned = Count_Owned_Secondary_Weapons(statistics);
    if (owned == 0) return -1;
    // One draw modulo the owned count picks the n-th owned row in table order. Unowned rows do not
    // count down, because the && skips them. With machine gun, vortex and candy gun owned and a
    // draw of 5, pick is 2, so the candy gun (weapon 7) is returned.
    int32_t pick = int32_t(random.Next() % uint32_t(owned));
    for (const Shop_Weapon_Row& row : Shop_Weapon_Table)
        if (Shop_Purchase_Count(statistics, row.shop) > 0 && pick-- == 0) return int32_t(row.weapon);
    return -1;
}

Hero_Secondary_Weapon_Config_Id Shop_Item_To_Secondary_Weapon(Shop_Config_Id id) {
    for (const Shop_Weapon_Row& row : Shop_Weapon_Table)
        if (row.shop == id) return row.weapon;
    return Hero_Secondary_Weapon_Config_Id::NONE;
}

bool Is_Loot_Box_Sold_Out(const Tweak_DB& tweak_db, const Game_Statistics& statistics) {
    const int32_t prices = int32_t(tweak_db.Get_Shop_Config(Shop_Config_Id::shop_looto_boxo)->item_costs.count);
    if (prices <= 0) {
        // A box without prices was never on sale; a new slot has not bought it out.
        Log_Message("Is_Loot_Box_Sold_Out: the loot box has no prices; counted as not sold out");
        return false;
    }
    return Shop_Purchase_Count(statistics, Shop_Config_Id::shop_looto_boxo) >= prices;
}

bool Has_Crystal_Club(const Game_Statistics& statistics) {
    return statistics.hero_primary_weapon_type == CLUB_CRYSTAL_WEAPON;
}

int32_t Max_Spirit_From_Shop(const Tweak_DB& tweak_db, const Master_Game_Config& master) {
    int32_t total = 0;
    // Walks the ids from shop_max_spirit_1 to shop_max_spirit_4 as one contiguous range, counting
    // each price of an item as one purchase worth spirit_per_shop_purchase. With 10 spirit per
    // purchase and 3, 3, 2 and 2 prices, the total is 100.
    for (int32_t id = int32_t(S::shop_max_spirit_1); id <= int32_t(S::shop_max_spirit_4); ++id)
        total += master.spirit_per_shop_purchase * int32_t(tweak_db.Get_Shop_Config(S(id))->item_costs.count);
    return total;
}
