#pragma once
// What the rest of the game asks about the shop's purchase counters: which
// secondary weapons the player owns (the loot drops hand out only those), the
// loot box and crystal club for the achievements, the most spirit the shop can
// sell for the HUD, and the tables of which shop sells which weapon and which
// world sells which items.
#include "engine/core/random.h"
#include "game/schema/config_ids.h"
#include "game/schema/enums_config_ids_combat.h"
#include "game/schema/enums_config_ids_level.h"
#include "game/sim/persistent_status.h"

struct Tweak_DB;
struct Master_Game_Config;

enum : int32_t { SHOP_WEAPON_COUNT = 9, WORLD_SHOP_COUNT = 4, WORLD_SHOP_LIST_CAPACITY = 16 };

struct Shop_Weapon_Row {
    Shop_Config_Id shop;
    Hero_Secondary_Weapon_Config_Id weapon;
};
// The shops that sell a secondary weapon, in the order the drops pick from.
extern const Shop_Weapon_Row Shop_Weapon_Table[SHOP_WEAPON_COUNT];

// Which quests and shop items each world has, for the balance view.
struct World_Shop_Row {
    const char* name;
    Level_Sequence_Config_Id quests[WORLD_SHOP_LIST_CAPACITY];
    int32_t quest_count;
    Shop_Config_Id items[WORLD_SHOP_LIST_CAPACITY];
    int32_t item_count;
};
extern const World_Shop_Row World_Shop_Table[WORLD_SHOP_COUNT];

// The purchase counter of a shop item; 0 for an id outside the shop and for a
// negative count from a hand-edited save.
int32_t Shop_Purchase_Count(const Game_Statistics& statistics, Shop_Config_Id id);
// The counter itself (null for an id outside the shop), for the purchase.
int32_t* Shop_Purchase_Counter(Game_Statistics& statistics, Shop_Config_Id id);
bool Is_Secondary_Weapon_Owned(const Game_Statistics& statistics, Hero_Secondary_Weapon_Config_Id weapon);
// How many of the nine secondary weapons the shop has sold at least once.
int32_t Count_Owned_Secondary_Weapons(const Game_Statistics& statistics);
// One owned weapon, picked by one draw of the generator among the owned ones in
// table order; -1 (no draw) when none is owned.
int32_t Pick_Random_Owned_Secondary_Weapon(const Game_Statistics& statistics, Random_Generator& random);
// The weapon a shop item sells; NONE for an item that sells none.
Hero_Secondary_Weapon_Config_Id Shop_Item_To_Secondary_Weapon(Shop_Config_Id id);
// True when the loot box has been bought as often as it has prices.
bool Is_Loot_Box_Sold_Out(const Tweak_DB& tweak_db, const Game_Statistics& statistics);
bool Has_Crystal_Club(const Game_Statistics& statistics);
// The most spirit the shop's four spirit items can add in all.
int32_t Max_Spirit_From_Shop(const Tweak_DB& tweak_db, const Master_Game_Config& master);
