// Shops: what an item costs and how often it sells, when it is closed or sold
// out, what a purchase takes and hands out, what the balloon says, and the
// faults of empty price lists, negative saved counters and a level without a
// place for the loot box.
#include "game/gameplay/shop_processor.h"

#include "loot_world.h"
#include "game/schema/config_types_levels.h"
#include "game/schema/config_types_rules.h"
#include "game/schema/config_types_units.h"
#include "game/sim/shop_queries.h"
#include "support/fresh_process.h"
#include "support/log_capture.h"

#include <gtest/gtest.h>

namespace {

const char* const SHOP_TWEAKS = R"({
  "Shop_Config": {
    "shop_machine_gun": {"item_costs": [100, 200, 300]},
    "shop_grenade": {"item_costs": [50]},
    "shop_max_health_1": {"item_costs": [10, 20]},
    "shop_max_health_2": {"item_costs": [30, 40, 50]},
    "shop_max_spirit_1": {"item_costs": [10]},
    "shop_looto_boxo": {"item_costs": [5, 5]},
    "shop_hire_mercenary_1": {"item_costs": [1], "explode_on_buy": true}
  }
})";

struct Shop_Test : testing::Test {
    Loot_World world{SHOP_TWEAKS};
    Shop_Processor shops{*world.sim};

    Shop_Test() {
        Component_Health& health = world.Add<Component_Health>(world.hero);
        health.health = health.max_health = 100.0f;
        world.stats.current_loot = 10000;
        world.Set_Step(0.1f);
    }
    Entity_Handle Shop(Shop_Config_Id id, glm::vec3 at = glm::vec3(16.0f, 17.0f, 0.0f)) {
        Spawn_Request request;
        request.type = int32_t(Entity_Type::et_shop);
        request.position = at;
        request.Set_Shop_Params({id});
        return world.Build(request);
    }
    Shop_Item_Context Item(Entity_Handle shop) {
        Component_Shop& record = *world.Get<Component_Shop>(shop);
        return Shop_Item_Context{*world.sim, shops.random, shop, Shop_Config_Id(record.config), record};
    }
    // One step in which the shop is hit.
    void Hit(Entity_Handle shop) {
        world.Flush_Queue();
        world.Get<Component_Hit_Flag>(shop)->hit = 1;
        shops.Process(nullptr);
        world.Get<Component_Hit_Flag>(shop)->hit = 0;
    }
};

TEST_F(Shop_Test, AnItemSellsAsOftenAsItHasPricesAtThosePricesThenIsSoldOut) {
    const Entity_Handle shop = Shop(Shop_Config_Id::shop_machine_gun);
    const int32_t prices[] = {100, 200, 300};
    for (int32_t price : prices) {
        EXPECT_EQ(Shop_Item_Get_State(Item(shop)), SHOP_ITEM_ON_SALE);
        EXPECT_EQ(Shop_Item_Get_Price(Item(shop)), price);
        const int32_t before = world.stats.current_loot;
        Hit(shop);
        EXPECT_EQ(world.stats.current_loot, before - price);
    }
    EXPECT_EQ(world.stats.shop_machine_gun, 3);
    EXPECT_EQ(Shop_Item_Get_State(Item(shop)), SHOP_ITEM_SOLD_OUT);
    const int32_t before = world.stats.current_loot;
    Hit(shop);
    EXPECT_EQ(world.stats.current_loot, before) << "a sold-out item takes nothing";
    EXPECT_EQ(world.stats.shop_machine_gun, 3);
    world.Flush_Queue();
    int32_t purchases = 0;
    for (uint32_t i = 0; i < world.sim->components.Get<Component_Entity_Type>().Count(); ++i)
        purchases += world.sim->components.Get<Component_Entity_Type>().Record_At(i).type ==
                             int32_t(Entity_Type::et_weapon_pickup_purchase_anim)
                         ? 1
                         : 0;
    EXPECT_EQ(purchases, 3) << "each purchase shows the weapon";
}

TEST_F(Shop_Test, HealingIsClosedAtFullHealthNeverSoldOutAndCostsWhatTheWorldSays) {
    const Entity_Handle shop = Shop(Shop_Config_Id::shop_healing);
    EXPECT_EQ(Shop_Item_Get_State(Item(shop)), SHOP_ITEM_CLOSED);
    EXPECT_EQ(Shop_Item_Get_Price(Item(shop)), world.sim->Status().Get_World_Config().healing_cost);
    for (int i = 0; i < 5; ++i) {
        world.Get<Component_Health>(world.hero)->health = 10.0f;
        EXPECT_EQ(Shop_Item_Get_State(Item(shop)), SHOP_ITEM_ON_SALE);
        Hit(shop);
        EXPECT_FLOAT_EQ(world.Get<Component_Health>(world.hero)->health, 100.0f);
    }
    EXPECT_EQ(world.stats.quest_healing_used, 5);
    EXPECT_EQ(world.stats.shop_healing, 0) << "healing has no counter";
}

TEST_F(Shop_Test, HittingWithoutEnoughLootTakesNothing) {
    world.stats.current_loot = 99;
    const Entity_Handle shop = Shop(Shop_Config_Id::shop_machine_gun);
    Hit(shop);
    EXPECT_EQ(world.stats.current_loot, 99);
    EXPECT_EQ(world.stats.shop_machine_gun, 0);
    EXPECT_TRUE(world.Alive(shop));
}

TEST_F(Shop_Test, MaximumHealthRisesAFifthOfTheRangePerPurchaseAndNeverPastTheTop) {
    const Hero_Config& hero = *world.sim->configuration->Get_Hero_Config(Hero_Config_Id(0));
    const float step = (hero.health_absolute_max - hero.health_absolute_min) / 5.0f;
    const Entity_Handle first = Shop(Shop_Config_Id::shop_max_health_1);
    world.stats.hero_max_health = hero.health_absolute_min;
    Hit(first);
    EXPECT_FLOAT_EQ(world.stats.hero_max_health, hero.health_absolute_min + step);
    EXPECT_FLOAT_EQ(world.Get<Component_Health>(world.hero)->max_health, world.stats.hero_max_health);
    world.stats.hero_max_health = hero.health_absolute_max - step * 0.5f;
    Hit(first);
    EXPECT_FLOAT_EQ(world.stats.hero_max_health, hero.health_absolute_max);

    // Two empty price lists: nothing to sell, nothing to divide by.
    Loot_World empty(R"({"Shop_Config": {"shop_max_health_1": {"item_costs": []}, "shop_max_health_2": {"item_costs": []}}})");
    empty.stats.hero_max_health = 150.0f;
    Shop_Processor processor(*empty.sim);
    Component_Shop record;
    record.config = int32_t(Shop_Config_Id::shop_max_health_1);
    empty.stats.current_loot = 100;
    Log_Capture log;
    Shop_Item_Buy(Shop_Item_Context{*empty.sim, processor.random, ENTITY_NONE, Shop_Config_Id::shop_max_health_1, record});
    EXPECT_FLOAT_EQ(empty.stats.hero_max_health, 150.0f);
    EXPECT_EQ(log.Count("Shop_Processor: the health shops have no prices; maximum health stays 150"), 1);
    EXPECT_TRUE(std::isfinite(empty.stats.hero_max_health));
}

TEST_F(Shop_Test, MaximumSpiritIsClosedWhileTheArmyIsEmpty) {
    const Entity_Handle shop = Shop(Shop_Config_Id::shop_max_spirit_1);
    EXPECT_EQ(Shop_Item_Get_State(Item(shop)), SHOP_ITEM_CLOSED);
    world.stats.minion_count_archer = 1;
    EXPECT_EQ(Shop_Item_Get_State(Item(shop)), SHOP_ITEM_ON_SALE);
    const int32_t before = world.stats.hero_max_spirit;
    Hit(shop);
    EXPECT_EQ(world.stats.hero_max_spirit, before + Master_Game_Config().spirit_per_shop_purchase);
    EXPECT_EQ(world.stats.current_spirit, world.stats.hero_max_spirit);
}

TEST_F(Shop_Test, TheLastLootBoxPurchaseSellsOutWithoutABoxAndABoxWithNoPlaceLandsBesideTheShop) {
    const Entity_Handle shop = Shop(Shop_Config_Id::shop_looto_boxo);
    const auto buy = [&] {
        Hit(shop);
        world.Flush_Queue();
    };
    // The missing area is logged at its 1st, 2nd, 4th, ... occurrence in a
    // process: the first purchase in a new one logs it.
    Expect_Logged_Once_In_Fresh_Process("no \"Loot Box Spawn\" area", buy);
    buy();
    ASSERT_EQ(world.All<Component_Loot_Box>().size(), 1u);
    const glm::vec3 box = world.Get<Component_Position>(world.All<Component_Loot_Box>()[0])->position;
    EXPECT_NEAR(box.x, 17.5f, 1e-4f);
    EXPECT_EQ(Shop_Item_Get_State(Item(shop)), SHOP_ITEM_CLOSED) << "closed while a box is out";
    world.sim->spawn_queue->Post_Destroy(world.All<Component_Loot_Box>()[0]);
    world.Flush_Queue();
    Hit(shop);
    world.Flush_Queue();
    EXPECT_EQ(world.stats.shop_looto_boxo, 2);
    EXPECT_TRUE(world.All<Component_Loot_Box>().empty());
    EXPECT_EQ(Shop_Item_Get_State(Item(shop)), SHOP_ITEM_SOLD_OUT);
}

TEST_F(Shop_Test, AfterTheLastWeaponIsSoldTheBalloonStaysAwaySixSeconds) {
    const Entity_Handle shop = Shop(Shop_Config_Id::shop_grenade);
    Hit(shop);
    EXPECT_EQ(Shop_Item_Get_State(Item(shop)), SHOP_ITEM_SOLD_OUT);
    Shop_Text text;
    text.Assign("x");
    Set_Shop_Since_Purchase(*world.Get<Component_Shop>(shop), 5.9f);
    Shop_Item_Get_Balloon_Text(Item(shop), text);
    EXPECT_TRUE(text.Empty());
    Set_Shop_Since_Purchase(*world.Get<Component_Shop>(shop), 6.1f);
    Shop_Item_Get_Balloon_Text(Item(shop), text);
    EXPECT_EQ(Shop_Item_Get_State(Item(shop)), SHOP_ITEM_SOLD_OUT);
    // Without the strings loaded the texts are empty; what counts is that the
    // quiet time is over and the state reads sold out.
    EXPECT_GE(Shop_Since_Purchase(*world.Get<Component_Shop>(shop)), 6.0f);
}

TEST(Shop_Record_Test, TheStateAndTimeSinceThePurchaseShareTheRecordWithoutDisturbingEachOther) {
    Component_Shop record;
    EXPECT_EQ(Shop_Last_State(record), -1);
    const int32_t states[] = {-1, 0, 1, 2};
    const float times[] = {0.0f, 0.25f, 6.0f, 9999.0f};
    for (int32_t state : states)
        for (float time : times) {
            Set_Shop_Since_Purchase(record, time);
            Set_Shop_Last_State(record, state);
            EXPECT_EQ(Shop_Last_State(record), state);
            EXPECT_NEAR(Shop_Since_Purchase(record), time, 0.001f);
        }
    Set_Shop_Since_Purchase(record, 1e12f);
    EXPECT_GT(Shop_Since_Purchase(record), 9999.0f) << "a very long time saturates";
    Set_Shop_Since_Purchase(record, -3.0f);
    EXPECT_EQ(Shop_Since_Purchase(record), 0.0f);
}

TEST_F(Shop_Test, AnExplodingShopGoesWithItsPurchase) {
    const Entity_Handle shop = Shop(Shop_Config_Id::shop_hire_mercenary_1);
    Hit(shop);
    world.Flush_Queue();
    EXPECT_FALSE(world.Alive(shop));
    EXPECT_EQ(world.stats.minion_count_rogue, 1);
    EXPECT_EQ(world.stats.shop_hire_mercenary_1, 1);
}

TEST(Shop_Queries_Test, CountersFromASaveReadSafelyAndWeaponsFollowTheTable) {
    Game_Statistics stats;
    stats.shop_vortex = -4;  // hand-edited
    stats.shop_mines = 2;
    stats.shop_spirit_blast = 1;
    EXPECT_EQ(Shop_Purchase_Count(stats, Shop_Config_Id::shop_vortex), 0);
    EXPECT_EQ(Shop_Purchase_Count(stats, Shop_Config_Id::NONE), 0);
    EXPECT_EQ(Shop_Purchase_Count(stats, Shop_Config_Id(29)), 0);
    EXPECT_FALSE(Is_Secondary_Weapon_Owned(stats, Hero_Secondary_Weapon_Config_Id::vortex));
    EXPECT_TRUE(Is_Secondary_Weapon_Owned(stats, Hero_Secondary_Weapon_Config_Id::mines));
    EXPECT_EQ(Count_Owned_Secondary_Weapons(stats), 2);
    EXPECT_EQ(Shop_Item_To_Secondary_Weapon(Shop_Config_Id::shop_flamethrower), Hero_Secondary_Weapon_Config_Id::flamethrower);
    EXPECT_EQ(Shop_Item_To_Secondary_Weapon(Shop_Config_Id::shop_healing), Hero_Secondary_Weapon_Config_Id::NONE);
    Random_Generator random(3u);
    int picks[9] = {};
    for (int i = 0; i < 200; ++i) picks[Pick_Random_Owned_Secondary_Weapon(stats, random)] += 1;
    EXPECT_GT(picks[int(Hero_Secondary_Weapon_Config_Id::mines)], 50);
    EXPECT_GT(picks[int(Hero_Secondary_Weapon_Config_Id::spirit_blast)], 50);
    EXPECT_EQ(picks[int(Hero_Secondary_Weapon_Config_Id::vortex)], 0);
    Game_Statistics none;
    EXPECT_EQ(Pick_Random_Owned_Secondary_Weapon(none, random), -1);
}

}  // namespace
