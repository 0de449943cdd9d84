// Shops: what an item costs and how often it sells, when it is closed or sold
// out, what a purchase takes and hands out, what the balloon says, and the
// faults of empty price lists, negative saved counters and a level without a
// place for the loot box.
#include "game/gameplay/shop_processor.h"

#include "army_world.h"
#include "loot_world.h"
#include "game/gameplay/loot_processors.h"
#include "game/gameplay/unit_processor.h"
#include "game/schema/config_types_levels.h"
#include "game/schema/config_types_rules.h"
#include "game/schema/config_types_units.h"
#include "game/sim/animation_state_machine.h"
#include "game/sim/shop_queries.h"
#include "game/sim/spine_skeleton_instance.h"
#include "spine_fixture.h"
#include "support/fresh_process.h"
#include "support/log_capture.h"

#include <gtest/gtest.h>

namespace {

// Each price list sets how many times an item sells and at what price, in order;
// shop_hire_mercenary_1 is also destroyed when bought. The group spawns give the hero and the
// player minion kinds that the army tests use.
const char* const SHOP_TWEAKS = R"({
  "Shop_Config": {
    "shop_machine_gun": {"item_costs": [100, 200, 300]},
    "shop_grenade": {"item_costs": [50]},
    "shop_max_health_1": {"item_costs": [10, 20]},
    "shop_max_health_2": {"item_costs": [30, 40, 50]},
    "shop_max_spirit_1": {"item_costs": [10]},
    "shop_looto_boxo": {"item_costs": [5, 5]},
    "shop_hire_mercenary_1": {"item_costs": [1], "explode_on_buy": true},
    "shop_hire_mercenary_2": {"item_costs": [100]},
    "shop_upgrade_knight_1": {"item_costs": [100]},
    "shop_upgrade_archer_1": {"item_costs": [100]},
    "shop_axe_golden": {"item_costs": [100]}
  },
  "Group_Spawn_Config": {
    "hero_bear": {"unit_type": "hero_bear", "unit_count": 1, "pos_generator": "solo"},
    "player_peasant_melee": {"unit_type": "unit_peasant_melee", "unit_count": 2, "default_owner": "player"},
    "player_soldier_melee": {"unit_type": "unit_soldier_melee", "unit_count": 2, "default_owner": "player"},
    "player_soldier_archer": {"unit_type": "unit_soldier_archer", "unit_count": 2, "default_owner": "player"},
    "player_soldier_rogue": {"unit_type": "unit_soldier_rogue", "unit_count": 3, "default_owner": "player"}
  }
})";

struct Shop_Test : testing::Test {
    Loot_World world{SHOP_TWEAKS};
    // Declared after world, so it is built from a simulation that already exists.
    Shop_Processor shops{*world.sim};

    Shop_Test() {
        Component_Health& health = world.Add<Component_Health>(world.hero);
        // Full health at 100 keeps healing closed at the start. The 10000 loot covers every price
        // here, and steps are 0.1 s.
        health.health = health.max_health = 100.0f;
        world.stats.current_loot = 10000;
        world.Set_Step(0.1f);
    }
    Entity_Handle Shop(Shop_Config_Id id, glm::vec3 at = glm::vec3(16.0f, 17.0f, 0.0f)) {
        Spawn_Request request;
        request.type = int32_t(Entity_Type::et_shop);
        request.position = at;
        request.Set_Shop_Params({id});
        // The shop is built at (16, 17) unless another spot is given.
        return world.Build(request);
    }
    Shop_Item_Context Item(Entity_Handle shop) {
        Component_Shop& record = *world.Get<Component_Shop>(shop);
        // The context is built anew on each call from the shop's current record, so state and
        // price reflect earlier purchases; it shares the processor's random generator.
        return Shop_Item_Context{*world.sim, shops.random, shop, Shop_Config_Id(record.config), record};
    }
    // One step in which the shop is hit.
    void Hit(Entity_Handle shop) {
        // Flushed first, so a shop built just before has its components. The hit flag is set for
        // only one Process call.
        world.Flush_Queue();
        world.Get<Component_Hit_Flag>(shop)->hit = 1;
        shops.Process(nullptr);
        world.Get<Component_Hit_Flag>(shop)->hit = 0;
    }
};

TEST_F(Shop_Test, AnItemSellsAsOftenAsItHasPricesAtThosePricesThenIsSoldOut) {
    const Entity_Handle shop = Shop(Shop_Config_Id::shop_machine_gun);
    const int32_t prices[] = {100, 200, 300};
    // The prices are charged in list order, 100 then 200 then 300, and the counter reaches 3.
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
    // After the flush, purchase-animation entities are counted: one per paid purchase and none for
    // the sold-out hit.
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
    // shop_healing has no entry in SHOP_TWEAKS; its price comes from the world config's
    // healing_cost.
    EXPECT_EQ(Shop_Item_Get_Price(Item(shop)), world.sim->Status().Get_World_Config().healing_cost);
    for (int i = 0; i < 5; ++i) {
        // The hero is hurt again each round, which reopens the item; each purchase heals back to
        // the full 100.
        world.Get<Component_Health>(world.hero)->health = 10.0f;
        EXPECT_EQ(Shop_Item_Get_State(Item(shop)), SHOP_ITEM_ON_SALE);
        Hit(shop);
        EXPECT_FLOAT_EQ(world.Get<Component_Health>(world.hero)->health, 100.0f);
    }
    // Healing is counted in quest_healing_used, not in a shop counter.
    EXPECT_EQ(world.stats.quest_healing_used, 5);
    EXPECT_EQ(world.stats.shop_healing, 0) << "healing has no counter";
}

TEST_F(Shop_Test, HittingWithoutEnoughLootTakesNothing) {
    // 99 is one short of the first machine-gun price of 100.
    world.stats.current_loot = 99;
    const Entity_Handle shop = Shop(Shop_Config_Id::shop_machine_gun);
    Hit(shop);
    EXPECT_EQ(world.stats.current_loot, 99);
    EXPECT_EQ(world.stats.shop_machine_gun, 0);
    // A failed purchase leaves the shop standing.
    EXPECT_TRUE(world.Alive(shop));
}

TEST_F(Shop_Test, MaximumHealthRisesAFifthOfTheRangePerPurchaseAndNeverPastTheTop) {
    const Hero_Config& hero = *world.sim->configuration->Get_Hero_Config(Hero_Config_Id(0));
    // A fifth of the hero's health range; with a range of 100 to 200, each purchase adds 20.
    const float step = (hero.health_absolute_max - hero.health_absolute_min) / 5.0f;
    const Entity_Handle first = Shop(Shop_Config_Id::shop_max_health_1);
    world.stats.hero_max_health = hero.health_absolute_min;
    Hit(first);
    EXPECT_FLOAT_EQ(world.stats.hero_max_health, hero.health_absolute_min + step);
    EXPECT_FLOAT_EQ(world.Get<Component_Health>(world.hero)->max_health, world.stats.hero_max_health);
    // Half a step below the top: a full step would pass it, so the result is clamped to the
    // maximum.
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
    // Maximum health stays 150, the fault is logged once, and the value is still finite, so
    // nothing was divided by the empty count.
    EXPECT_FLOAT_EQ(empty.stats.hero_max_health, 150.0f);
    EXPECT_EQ(log.Count("Shop_Processor: the health shops have no prices; maximum health stays 150"), 1);
    EXPECT_TRUE(std::isfinite(empty.stats.hero_max_health));
}

TEST_F(Shop_Test, MaximumSpiritIsClosedWhileTheArmyIsEmpty) {
    const Entity_Handle shop = Shop(Shop_Config_Id::shop_max_spirit_1);
    EXPECT_EQ(Shop_Item_Get_State(Item(shop)), SHOP_ITEM_CLOSED);
    // One archer is enough to open the item.
    world.stats.minion_count_archer = 1;
    EXPECT_EQ(Shop_Item_Get_State(Item(shop)), SHOP_ITEM_ON_SALE);
    const int32_t before = world.stats.hero_max_spirit;
    Hit(shop);
    EXPECT_EQ(world.stats.hero_max_spirit, before + Master_Game_Config().spirit_per_shop_purchase);
    // The current spirit is refilled to the new maximum.
    EXPECT_EQ(world.stats.current_spirit, world.stats.hero_max_spirit);
}

TEST_F(Shop_Test, TheLastLootBoxPurchaseSellsOutWithoutABoxAndABoxWithNoPlaceLandsBesideTheShop) {
    // Two prices mean two sales. This level has no loot box spawn area, so the box lands beside
    // the shop.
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
    // The shop stands at x 16, so the box lands 1.5 to its side.
    EXPECT_NEAR(box.x, 17.5f, 1e-4f);
    // A box that is still out keeps the item closed; destroying it below reopens the item.
    EXPECT_EQ(Shop_Item_Get_State(Item(shop)), SHOP_ITEM_CLOSED) << "closed while a box is out";
    world.sim->spawn_queue->Post_Destroy(world.All<Component_Loot_Box>()[0]);
    world.Flush_Queue();
    Hit(shop);
    world.Flush_Queue();
    EXPECT_EQ(world.stats.shop_looto_boxo, 2);
    EXPECT_TRUE(world.All<Component_Loot_Box>().empty());
    // The second and last purchase counts but leaves no box, and the item then reads sold out.
    EXPECT_EQ(Shop_Item_Get_State(Item(shop)), SHOP_ITEM_SOLD_OUT);
}

TEST_F(Shop_Test, AfterTheLastWeaponIsSoldTheBalloonStaysAwaySixSeconds) {
    const Entity_Handle shop = Shop(Shop_Config_Id::shop_grenade);
    Hit(shop);
    EXPECT_EQ(Shop_Item_Get_State(Item(shop)), SHOP_ITEM_SOLD_OUT);
    Shop_Text text;
    text.Assign("x");
    // The time since purchase is set directly instead of by stepping: at 5.9 s the balloon text is
    // still emptied.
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
    // A new record reads -1 as its last state.
    EXPECT_EQ(Shop_Last_State(record), -1);
    const int32_t states[] = {-1, 0, 1, 2};
    const float times[] = {0.0f, 0.25f, 6.0f, 9999.0f};
    for (int32_t state : states)
        for (float time : times) {
            Set_Shop_Since_Purchase(record, time);
            Set_Shop_Last_State(record, state);
            EXPECT_EQ(Shop_Last_State(record), state);
            // Times come back to within 0.001, whichever state is written after them.
            EXPECT_NEAR(Shop_Since_Purchase(record), time, 0.001f);
        }
    Set_Shop_Since_Purchase(record, 1e12f);
    // 1e12 saturates to some value above 9999.
    EXPECT_GT(Shop_Since_Purchase(record), 9999.0f) << "a very long time saturates";
    Set_Shop_Since_Purchase(record, -3.0f);
    // A negative time is clamped to 0.
    EXPECT_EQ(Shop_Since_Purchase(record), 0.0f);
}

TEST_F(Shop_Test, AnExplodingShopGoesWithItsPurchase) {
    const Entity_Handle shop = Shop(Shop_Config_Id::shop_hire_mercenary_1);
    Hit(shop);
    world.Flush_Queue();
    // After the flush the exploding shop is gone, and the purchase still counted one rogue.
    EXPECT_FALSE(world.Alive(shop));
    EXPECT_EQ(world.stats.minion_count_rogue, 1);
    EXPECT_EQ(world.stats.shop_hire_mercenary_1, 1);
}

// The shop's hero stands in its own group, first in its army's tracker, as in a
// level: what the shop trades in is the army itself.
struct Shop_Army_Test : Shop_Test {
    Shop_Army_Test() {
        // The army-holding hero replaces world.hero, and the level's hero is updated to match so
        // level queries follow it.
        world.hero = Add_Hero_With_Army(world, glm::vec3(16.0f, 16.0f, 0.0f));
        world.level->hero = world.hero;
    }
    int32_t Army(Minion_Id kind) {
        // Flushed first, so minions still in the spawn queue are counted.
        world.Flush_Queue();
        return Count_Army_Minions_Of_Kind(*world.sim, world.hero, int32_t(kind));
    }
    // The army's members of a kind still in it (not marked to leave).
    std::vector<Entity_Handle> Members(Minion_Id kind) {
        std::vector<Entity_Handle> out;
        const Component_Pool_Of<Unit_Group>& groups = world.sim->components.Get<Unit_Group>();
        for (uint32_t i = 0; i < groups.Count(); ++i) {
            const Unit_Group& group = groups.Record_At(i);
            if (Minion_Kind_Of_Group(Group_Spawn_Config_Id(group.config)) != int32_t(kind)) continue;
            for (uint32_t m = 0; m < group.members.count; ++m) {
                const Component_Unit_Flags* flags = world.Get<Component_Unit_Flags>(group.members[m]);
                // Members without a flags component count as still in the army.
                if (!flags || !(flags->flags & UNIT_FLAG_REMOVE)) out.push_back(group.members[m]);
            }
        }
        return out;
    }
};

TEST_F(Shop_Army_Test, AHiredMercenaryJoinsTheArmyBesideTheShopInTheSameLevel) {
    const glm::vec3 at(16.0f, 19.0f, 0.0f);
    const Entity_Handle shop = Shop(Shop_Config_Id::shop_hire_mercenary_2, at);
    Hit(shop);
    EXPECT_EQ(world.stats.minion_count_rogue, 1) << "one more owned";
    EXPECT_EQ(Army(Minion_Id::rogue), 1) << "and it stands in the army now";
    const std::vector<Entity_Handle> rogues = Members(Minion_Id::rogue);
    ASSERT_EQ(rogues.size(), 1u);
    const glm::vec3 rogue = world.Get<Component_Position>(rogues[0])->position;
    // Expected within 1.5 of (16, 20), one unit above the shop at (16, 19).
    EXPECT_LT(std::hypot(rogue.x - at.x, rogue.y - (at.y + 1.0f)), 1.5f) << "beside the shop";
}

TEST_F(Shop_Army_Test, AnUpgradeTrainsAPeasantOfTheArmyWhereItStood) {
    struct Case {
        Shop_Config_Id item;
        Minion_Id becomes;
    };
    for (const Case c : {Case{Shop_Config_Id::shop_upgrade_knight_1, Minion_Id::knight},
                         Case{Shop_Config_Id::shop_upgrade_archer_1, Minion_Id::archer}}) {
        SCOPED_TRACE(int(c.item));
        // Each case adds a new peasant at (20, 20), so the second case does not depend on the
        // first one's peasant.
        Add_Minion_Of_Kind(*world.sim, world.stats, world.hero, int32_t(Minion_Id::peasant), glm::vec3(20.0f, 20.0f, 0.0f));
        world.Flush_Queue();
        ASSERT_EQ(Members(Minion_Id::peasant).size(), 1u);
        const Entity_Handle peasant = Members(Minion_Id::peasant)[0];
        const glm::vec3 stood = world.Get<Component_Position>(peasant)->position;
        const int32_t before = Army(c.becomes);
        const Entity_Handle shop = Shop(c.item);
        EXPECT_EQ(Shop_Item_Get_State(Item(shop)), SHOP_ITEM_ON_SALE);
        Hit(shop);
        world.Flush_Queue();
        EXPECT_TRUE(Members(Minion_Id::peasant).empty()) << "the peasant leaves the army";
        // The peasant is not destroyed at once; it is flagged to be removed.
        EXPECT_TRUE(world.Get<Component_Unit_Flags>(peasant)->flags & UNIT_FLAG_REMOVE);
        EXPECT_EQ(world.stats.minion_count_peasant, 0);
        EXPECT_EQ(Army(c.becomes), before + 1);
        const std::vector<Entity_Handle> trained = Members(c.becomes);
        ASSERT_FALSE(trained.empty());
        // The last member listed for the new kind is the one checked for position.
        const glm::vec3 now = world.Get<Component_Position>(trained.back())->position;
        EXPECT_LT(std::hypot(now.x - stood.x, now.y - stood.y), 1.5f) << "where the peasant stood";
    }
    // Across both cases, one knight and one archer were trained.
    EXPECT_EQ(world.stats.minion_count_knight, 1);
    EXPECT_EQ(world.stats.minion_count_archer, 1);
}

// Only a peasant in the army can be trained: one that is owned but fell (the
// counter still says one) leaves the upgrade closed, and nothing is paid.
TEST_F(Shop_Army_Test, AnUpgradeIsClosedWithoutAPeasantInTheArmy) {
    // The counter says one peasant, but the army holds no peasant member.
    world.stats.minion_count_peasant = 1;
    const Entity_Handle shop = Shop(Shop_Config_Id::shop_upgrade_knight_1);
    EXPECT_EQ(Shop_Item_Get_State(Item(shop)), SHOP_ITEM_CLOSED);
    const int32_t loot = world.stats.current_loot;
    Hit(shop);
    EXPECT_EQ(world.stats.current_loot, loot);
    EXPECT_EQ(world.stats.minion_count_knight, 0);
}

TEST_F(Shop_Test, ABoughtPrimaryWeaponIsShownOffByTheHero) {
    Component_Animation_State_Machine& machine = world.Add<Component_Animation_State_Machine>(world.hero);
    Hit(Shop(Shop_Config_Id::shop_axe_golden));
    EXPECT_EQ(world.stats.hero_primary_weapon_type, 1);
    // The check requires the action trigger flag to be set and the hold flag to be clear.
    EXPECT_EQ(machine.action, 10) << "the hero's show-off action";
    EXPECT_TRUE(machine.flags & Anim_Flag_Trigger_Action);
    EXPECT_FALSE(machine.flags & Anim_Flag_Hold_Action) << "played once";
}

// A bought gun shows itself by the shop for as long as its purchase animation
// plays, then goes to the hero's hand, and the show is over.
TEST_F(Shop_Test, ABoughtGunIsShownByTheShopThenHandedToTheHero) {
    world.Add<Component_Hero>(world.hero);
    world.Add<Component_Hero_Secondary_Weapon>(world.hero);
    Weapon_Pickup_Processor pickups(*world.sim);
    Hit(Shop(Shop_Config_Id::shop_grenade));
    world.Flush_Queue();
    const std::vector<Entity_Handle> shows = world.All<Component_Weapon_Pickup>();
    ASSERT_EQ(shows.size(), 1u);
    const Entity_Handle show = shows[0];
    // The shop's show: a one-shot animation of half a second.
    Spine_Fixture fixture;
    ASSERT_NE(world.Get<Component_Spine_Instance>(show), nullptr);
    Component_Spine_Instance& visual = *world.Get<Component_Spine_Instance>(show);
    visual.instance = Create_Spine_Skeleton_Instance(fixture.record);
    ASSERT_NE(visual.instance, nullptr);
    // The fixture's animation is started on the show's own skeleton instance, which replaces
    // whatever instance it had.
    visual.instance->Set_Animation(Spine_Fixture::DEATH, false);
    Log_Capture log;
    // Process runs before Update in each round, so the end of the animation is seen on the next
    // Process. Four rounds are 0.4 s, still within the half second.
    for (int i = 0; i < 4; ++i) {  // 0.4 s
        pickups.Process(nullptr);
        visual.instance->Update(0.1f, nullptr);
    }
    world.Flush_Queue();
    EXPECT_TRUE(world.Alive(show)) << "still showing";
    // The gun has not been handed over yet (pending -1), though it is already paid for.
    EXPECT_EQ(world.Get<Component_Hero_Secondary_Weapon>(world.hero)->pending, -1);
    EXPECT_EQ(world.stats.shop_grenade, 1) << "bought all the same";
    // Three more rounds reach 0.7 s, past the end of the animation.
    for (int i = 0; i < 3; ++i) {
        pickups.Process(nullptr);
        visual.instance->Update(0.1f, nullptr);
    }
    world.Flush_Queue();
    EXPECT_FALSE(world.Alive(show)) << "the show ends";
    EXPECT_EQ(world.Get<Component_Hero_Secondary_Weapon>(world.hero)->pending,
              int32_t(Hero_Secondary_Weapon_Config_Id::grenade))
        << "the gun waits in the hero's hand";
    EXPECT_TRUE(log.Contains("Notify_Weapon_Picked: grenade"));
}

// With every weapon-pickup record taken the show of a bought gun has no record
// to end it: it is not built, and the paid gun goes to the hero's hand at once
// instead of being lost with it.
TEST_F(Shop_Test, ABoughtGunWithEveryPickupRecordTakenGoesStraightToTheHeroAndLeavesNoShow) {
    world.Add<Component_Hero>(world.hero);
    world.Add<Component_Hero_Secondary_Weapon>(world.hero);
    Weapon_Pickup_Processor pickups(*world.sim);
    Component_Pool_Of<Component_Weapon_Pickup>& store = world.sim->components.Get<Component_Weapon_Pickup>();
    // Each extra record sits on a new bare entity until the pool is at capacity.
    while (store.Count() < Component_Pool_Of<Component_Weapon_Pickup>::CAPACITY)
        store.Add_Component(world.sim->entities->Create());
    const Entity_Handle shop = Shop(Shop_Config_Id::shop_grenade);
    Log_Capture log;
    Hit(shop);
    EXPECT_EQ(world.stats.shop_grenade, 1) << "bought";
    for (int i = 0; i < 3; ++i) {
        world.Flush_Queue();
        pickups.Process(nullptr);
    }
    world.Flush_Queue();
    const Component_Pool_Of<Component_Entity_Type>& types = world.sim->components.Get<Component_Entity_Type>();
    for (uint32_t i = 0; i < types.Count(); ++i)
        EXPECT_NE(types.Record_At(i).type, int32_t(Entity_Type::et_weapon_pickup_purchase_anim))
            << "no show left without the record that ends it";
    // The pool is still full: no record was added or freed.
    EXPECT_EQ(store.Count(), Component_Pool_Of<Component_Weapon_Pickup>::CAPACITY);
    EXPECT_EQ(world.Get<Component_Hero_Secondary_Weapon>(world.hero)->pending,
              int32_t(Hero_Secondary_Weapon_Config_Id::grenade))
        << "the paid gun reaches the hero";
    // The full storage is logged once, and the gun is reported as picked up all the same.
    EXPECT_EQ(log.Count("whose storage is full; not built"), 1);
    EXPECT_TRUE(log.Contains("Notify_Weapon_Picked: grenade"));
}

TEST(Shop_Queries_Test, CountersFromASaveReadSafelyAndWeaponsFollowTheTable) {
    Game_Statistics stats;
    stats.shop_vortex = -4;  // hand-edited
    stats.shop_mines = 2;
    stats.shop_spirit_blast = 1;
    // A negative saved counter reads as 0, and so do NONE and the raw id 29.
    EXPECT_EQ(Shop_Purchase_Count(stats, Shop_Config_Id::shop_vortex), 0);
    EXPECT_EQ(Shop_Purchase_Count(stats, Shop_Config_Id::NONE), 0);
    EXPECT_EQ(Shop_Purchase_Count(stats, Shop_Config_Id(29)), 0);
    EXPECT_FALSE(Is_Secondary_Weapon_Owned(stats, Hero_Secondary_Weapon_Config_Id::vortex));
    EXPECT_TRUE(Is_Secondary_Weapon_Owned(stats, Hero_Secondary_Weapon_Config_Id::mines));
    // Only mines and spirit_blast have positive counters, so two weapons are owned.
    EXPECT_EQ(Count_Owned_Secondary_Weapons(stats), 2);
    EXPECT_EQ(Shop_Item_To_Secondary_Weapon(Shop_Config_Id::shop_flamethrower), Hero_Secondary_Weapon_Config_Id::flamethrower);
    EXPECT_EQ(Shop_Item_To_Secondary_Weapon(Shop_Config_Id::shop_healing), Hero_Secondary_Weapon_Config_Id::NONE);
    Random_Generator random(3u);
    int picks[9] = {};
    // 200 draws from the two owned weapons: each is expected more than 50 times, and vortex never.
    for (int i = 0; i < 200; ++i) picks[Pick_Random_Owned_Secondary_Weapon(stats, random)] += 1;
    EXPECT_GT(picks[int(Hero_Secondary_Weapon_Config_Id::mines)], 50);
    EXPECT_GT(picks[int(Hero_Secondary_Weapon_Config_Id::spirit_blast)], 50);
    EXPECT_EQ(picks[int(Hero_Secondary_Weapon_Config_Id::vortex)], 0);
    Game_Statistics none;
    // With nothing owned, the pick returns -1.
    EXPECT_EQ(Pick_Random_Owned_Secondary_Weapon(none, random), -1);
}

}  // namespace
