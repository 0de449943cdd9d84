#pragma once
// The shops: each sells one item, bought by hitting the shop while the item is
// on sale and the hero carries enough loot. A balloon over a shop the hero
// stands near says what the item costs or why it cannot be bought. Prices come
// from the item's price list at its purchase counter, so every purchase raises
// the next price, and the counters live in the save.
#include "engine/core/random.h"
#include "engine/core/string_fixed.h"
#include "game/schema/config_ids.h"
#include "game/sim/entity_handle.h"
#include "game/sim/game_processor.h"

#include <cstdint>
#include <memory>

class Game_Simulation;
struct Component_Shop;

enum Shop_Item_Kind : int32_t {
    SHOP_ITEM_HEALING,
    SHOP_ITEM_MAX_HEALTH,
    SHOP_ITEM_MAX_SPIRIT,
    SHOP_ITEM_PRIMARY_WEAPON,
    SHOP_ITEM_SECONDARY_WEAPON,
    SHOP_ITEM_MINION_UPGRADE,
    SHOP_ITEM_MERCENARY,
    SHOP_ITEM_LOOT_BOX,
    SHOP_ITEM_KIND_COUNT
};

enum Shop_Item_State : int32_t { SHOP_ITEM_CLOSED = 0, SHOP_ITEM_ON_SALE = 1, SHOP_ITEM_SOLD_OUT = 2 };

using Shop_Text = String_Fixed<256>;

// The kind that sells an item; healing for an id the shop does not know.
Shop_Item_Kind Shop_Item_Kind_Of(Shop_Config_Id id);

// The item's operations, by kind. `hero` is the level's hero (none in a world
// without one).
struct Shop_Item_Context {
    Game_Simulation& simulation;
    Random_Generator& random;
    Entity_Handle shop;
    Shop_Config_Id id;
    Component_Shop& record;
};
int32_t Shop_Item_Get_Price(const Shop_Item_Context& item);
Shop_Item_State Shop_Item_Get_State(const Shop_Item_Context& item);
bool Shop_Item_Can_Afford(const Shop_Item_Context& item);
// Pays, raises the purchase counter (not for healing) and hands out the item.
void Shop_Item_Buy(const Shop_Item_Context& item);
// Empty when the balloon should stay away.
void Shop_Item_Get_Balloon_Text(const Shop_Item_Context& item, Shop_Text& text);

// What a shop keeps between steps, packed into its record's spare field (the
// item itself is known from the shop's id, so nothing lives on the heap): the
// item's state in the previous step and the seconds since its last purchase
// (up to about six days; the weapon kinds keep their balloon away a while
// after the last one is sold).
Shop_Item_State Shop_Last_State(const Component_Shop& record);  // -1 before the first step
void Set_Shop_Last_State(Component_Shop& record, int32_t state);
float Shop_Since_Purchase(const Component_Shop& record);
void Set_Shop_Since_Purchase(Component_Shop& record, float seconds);

class Shop_Processor final : public Game_Processor {
public:
    explicit Shop_Processor(Game_Simulation& simulation);
    void Process(Game_Task* task) override;

    Random_Generator random;
};

std::unique_ptr<Game_Processor> Create_Shop_Processor(Game_Simulation& simulation);
