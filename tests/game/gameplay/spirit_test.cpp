// Spirits, weapon pick-ups and the drop rules: who gets the room in the
// hero's spirit bar, what a drop of loot is paid in, where it lands, which
// weapon a drop hands out, the quest bonus, and the faults of worthless piece
// kinds and huge amounts.
#include "game/gameplay/loot_processors.h"

#include "loot_world.h"
#include "game/schema/config_ids.h"
#include "game/schema/config_types_levels.h"
#include "game/schema/config_types_shop.h"
#include "game/sim/loot_spawning.h"
#include "game/sim/shop_queries.h"
#include "support/log_capture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

namespace {

// Piece values the drop tests rely on: a coin (loot_default) is worth 1, a diamond 20 and a
// megadiamond 100.
const char* const DROP_TWEAKS = R"({
  "Loot_Config": {"loot_default": {"value": 1}, "loot_diamond": {"value": 20}, "loot_megadiamond": {"value": 100}}
})";

// The world and helpers, also made on their own for each row of a table.
struct Spirit_Bench {
    // Built from DROP_TWEAKS, so every bench, including one made inside a table loop, starts with
    // the same piece values and its own fresh entities.
    Loot_World world{DROP_TWEAKS};
    Spirit_Processor spirits{*world.sim};
    // A fixed seed makes scatter, weapon choice and drop-table rolls repeat from run to run.
    Random_Generator random{11u};

    // Queues a spirit worth `value` (10 by default) at `at` and returns its handle for later Alive
    // and component lookups.
    Entity_Handle Spirit(glm::vec3 at, int32_t value = 10) {
        Spawn_Request request;
        request.type = int32_t(Entity_Type::et_spirit);
        request.position = at;
        request.Set_Spirit_Params({value});
        return world.Build(request);
    }
    // Runs n steps with the spirit processor, then flushes, so deaths posted in the last step are
    // applied before the test checks Alive.
    void Step(int32_t n) {
        world.Run(n, [this] { spirits.Process(nullptr); });
        world.Flush_Queue();
    }
    // Pieces of each kind now in the world.
    std::map<Loot_Config_Id, int32_t> Pieces() {
        // Flush first: drops only queue their pieces, so without it freshly dropped loot would not
        // be counted.
        world.Flush_Queue();
        std::map<Loot_Config_Id, int32_t> out;
        // Tallies each loot entity under its config id; a kind never seen is absent and reads as 0
        // through operator[].
        for (Entity_Handle piece : world.All<Component_Loot>()) out[world.Get<Component_Loot>(piece)->config] += 1;
        return out;
    }
};
// Mixes the bench into a gtest fixture so TEST_F bodies use world, spirits and random directly.
struct Spirit_Test : testing::Test, Spirit_Bench {};

TEST_F(Spirit_Test, AFullHeroMakesSpiritsBackAwayAndExpire) {
    world.stats.current_spirit = world.stats.hero_max_spirit;
    // Starts 2 units from (16,16), the point the distances below are measured from.
    const Entity_Handle spirit = Spirit(glm::vec3(18.0f, 16.0f, 0.0f));
    world.Set_Step(0.05f);
    float nearest = 99.0f;
    int32_t steps = 0;
    // The 200-step cap (10 s at 0.05 s) ends the loop if the spirit never expires.
    while (world.Alive(spirit) && steps < 200) {
        Step(1);
        ++steps;
        if (world.Alive(spirit)) {
            const glm::vec3 p = world.Get<Component_Position>(spirit)->position;
            // Keeps the closest approach over the spirit's life; it must never fall below the
            // starting 2.
            nearest = std::min(nearest, std::hypot(p.x - 16.0f, p.y - 16.0f));
        }
    }
    EXPECT_FALSE(world.Alive(spirit));
    // 61 steps of 0.05 s make 3.05 s; the 0.11 s margin allows about two steps either side.
    EXPECT_NEAR(float(steps) * 0.05f, 3.05f, 0.11f) << "expires after 3 s";
    EXPECT_GE(nearest, 2.0f) << "never nearer than where it started";
    EXPECT_EQ(world.stats.current_spirit, world.stats.hero_max_spirit);
}

TEST_F(Spirit_Test, TheNearestSpiritTakesTheLastRoomAndNoneIsTakenInTheFirstMoments) {
    // Leaves room for exactly one spirit of value 10.
    world.stats.current_spirit = world.stats.hero_max_spirit - 10;
    const Entity_Handle far = Spirit(glm::vec3(19.0f, 16.0f, 0.0f));
    // Near starts 2 from (16,16) and far starts 3, so near should claim the room.
    const Entity_Handle near = Spirit(glm::vec3(14.0f, 16.0f, 0.0f));
    world.Set_Step(0.05f);
    Step(15);  // 0.75 s
    EXPECT_EQ(world.Get<Component_Spirit>(near)->state, 1) << "no collecting in the first 0.8 s";
    // Three more steps make 0.9 s, past the 0.8 s hold, so near moves to state 2 while far stays
    // in 1.
    Step(3);
    EXPECT_EQ(world.Get<Component_Spirit>(near)->state, 2);
    EXPECT_EQ(world.Get<Component_Spirit>(far)->state, 1) << "no room left for the other";
    // Another 2 s lets near arrive; its 10 fills the bar and is added to stat_spirit.
    Step(40);
    EXPECT_FALSE(world.Alive(near));
    EXPECT_EQ(world.stats.current_spirit, world.stats.hero_max_spirit);
    EXPECT_EQ(world.stats.stat_spirit, 10);
}

TEST_F(Spirit_Test, DroppedSpiritsStandEvenlyRoundThePointUnlessSpiritsCannotDrop) {
    Drop_Spirits(*world.sim, glm::vec3(10.0f, 10.0f, 0.0f), 2);
    world.Flush_Queue();
    std::vector<Entity_Handle> all = world.All<Component_Spirit>();
    ASSERT_EQ(all.size(), 2u);
    const glm::vec3 a = world.Get<Component_Position>(all[0])->position;
    const glm::vec3 b = world.Get<Component_Position>(all[1])->position;
    // The pair stands 1.5 apart with its midpoint on the drop point, so each is 0.75 from (10,10)
    // on opposite sides.
    EXPECT_NEAR(glm::length(a - b), 1.5f, 1e-4f);
    EXPECT_NEAR(glm::length((a + b) * 0.5f - glm::vec3(10.0f, 10.0f, 0.0f)), 0.0f, 1e-4f);

    // With no spirit capacity, Drop_Five_Spirits must add none.
    world.stats.hero_max_spirit = 0;
    Drop_Five_Spirits(*world.sim, glm::vec3(5.0f));
    world.stats.hero_max_spirit = 100;
    // Capacity is restored first, so only the game mode can be what stops Drop_Three_Spirits.
    world.sim->parameters->game_mode = GAME_MODE_WEAPONSMITH_CHALLENGE;
    Drop_Three_Spirits(*world.sim, glm::vec3(5.0f));
    world.Flush_Queue();
    EXPECT_EQ(world.All<Component_Spirit>().size(), 2u);
}

TEST_F(Spirit_Test, ADropOfLootIsPaidInDiamondsAndARingOfCoins) {
    struct Row {
        int32_t amount;
        int32_t coins, diamonds;
    };
    // Each row is the amount dropped, then the coins and diamonds expected; an amount of 0 drops
    // nothing.
    const Row rows[] = {{100, 34, 4}, {1, 1, 1}, {20, 7, 1}, {0, 0, 0}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.amount);
        // A fresh bench per row, so pieces from earlier rows are not counted.
        Spirit_Bench t;
        Drop_Loot_Amount(*t.world.sim, t.random, glm::vec3(10.0f, 10.0f, 0.0f), row.amount);
        std::map<Loot_Config_Id, int32_t> pieces = t.Pieces();
        EXPECT_EQ(pieces[Loot_Config_Id::loot_default], row.coins);
        EXPECT_EQ(pieces[Loot_Config_Id::loot_diamond], row.diamonds);
    }
}

TEST_F(Spirit_Test, APieceKindWorthNothingIsSkippedAndAHugeDropIsPaidInBiggerPieces) {
    // The diamond's worth is set to 0 in the live configuration, so the drop must skip that kind.
    world.sim->configuration->Get_Loot_Config(Loot_Config_Id::loot_diamond)->value = 0;
    Drop_Loot_Amount(*world.sim, random, glm::vec3(10.0f), 100);
    std::map<Loot_Config_Id, int32_t> pieces = Pieces();
    EXPECT_EQ(pieces[Loot_Config_Id::loot_diamond], 0);
    EXPECT_EQ(pieces[Loot_Config_Id::loot_default], 34);

    Spirit_Bench t;
    // An amount near the int32 limit; the pieces must fit in SPAWN_QUEUE_REQUEST_CAPACITY
    // requests, which needs megadiamonds.
    Drop_Loot_Amount(*t.world.sim, t.random, glm::vec3(10.0f), 2000000000);
    pieces = t.Pieces();
    int64_t total = 0, count = 0;
    for (const auto& [kind, n] : pieces) {
        // Summed in int64 because a count times a piece value can pass the int32 range.
        total += int64_t(n) * t.world.sim->configuration->Get_Loot_Config(kind)->value;
        count += n;
    }
    EXPECT_LE(count, SPAWN_QUEUE_REQUEST_CAPACITY);
    EXPECT_GT(pieces[Loot_Config_Id::loot_megadiamond], 0);
    EXPECT_GT(total, 0);

    Spirit_Bench none;
    // A coin worth 0 and a diamond worth -3 cannot pay anything.
    none.world.sim->configuration->Get_Loot_Config(Loot_Config_Id::loot_default)->value = 0;
    none.world.sim->configuration->Get_Loot_Config(Loot_Config_Id::loot_diamond)->value = -3;
    Drop_Loot_Amount(*none.world.sim, none.random, glm::vec3(10.0f), 500);
    // Quest-end loot on the same bench must also yield no coins or megadiamonds.
    Spawn_Quest_End_Loot(*none.world.sim, none.random, glm::vec2(10.0f));
    EXPECT_EQ(none.Pieces()[Loot_Config_Id::loot_megadiamond], 0);
    EXPECT_EQ(none.Pieces()[Loot_Config_Id::loot_default], 0);
}

TEST_F(Spirit_Test, LootDroppedBeyondTheLevelEdgeLandsOnTheEdge) {
    Spawn_Loot(*world.sim, random, Loot_Config_Id::loot_default, glm::vec3(-4.0f, 40.0f, 0.0f), 0.0f, false);
    world.Flush_Queue();
    const glm::vec3 p = world.Get<Component_Position>(world.All<Component_Loot>().at(0))->position;
    // Dropped at (-4, 40), it is held to x 0 and y 32, the nearest point of the level edge.
    EXPECT_FLOAT_EQ(p.x, 0.0f);
    EXPECT_FLOAT_EQ(p.y, 32.0f);
}

TEST_F(Spirit_Test, AWeaponDropAvoidsRepeatingThePreviousWeapon) {
    world.stats.weapon_drop_previous = -7;  // a hand-edited save reads as none
    // The hero owns no secondary weapon yet, so there is nothing to drop.
    Drop_Secondary_Weapon(*world.sim, random, glm::vec3(5.0f));
    world.Flush_Queue();
    EXPECT_TRUE(world.All<Component_Weapon_Pickup>().empty()) << "nothing owned, nothing dropped";

    world.stats.shop_grenade = 1;
    for (int i = 0; i < 3; ++i) Drop_Secondary_Weapon(*world.sim, random, glm::vec3(5.0f + float(i)));
    world.Flush_Queue();
    for (Entity_Handle pickup : world.All<Component_Weapon_Pickup>())
        EXPECT_EQ(world.Get<Component_Weapon_Pickup>(pickup)->weapon, Hero_Secondary_Weapon_Config_Id::grenade)
            << "one weapon owned: always that one";

    // With two weapons owned, a drop can still repeat the last one, but only sometimes.
    world.stats.shop_mines = 1;
    int repeats = 0;
    for (int i = 0; i < 400; ++i) {
        // A repeat shows as weapon_drop_previous unchanged after the drop.
        const int32_t before = world.stats.weapon_drop_previous;
        Drop_Secondary_Weapon(*world.sim, random, glm::vec3(5.0f));
        repeats += world.stats.weapon_drop_previous == before ? 1 : 0;
        world.Flush_Queue();
        // These destroys are applied at the next pass's flush, so pickups never pile up across the
        // 400 drops.
        for (Entity_Handle pickup : world.All<Component_Weapon_Pickup>()) world.sim->spawn_queue->Post_Destroy(pickup);
    }
    // Four picks all on the previous weapon: 1 in 16.
    EXPECT_GT(repeats, 5);
    // At 1 in 16, 400 drops give about 25 repeats; the bounds leave room either side of that mean.
    EXPECT_LT(repeats, 60);
}

TEST_F(Spirit_Test, AWeaponPickupWaitsASecondThenGoesToTheHeroOrExpires) {
    // The hero's records: the pick-up hands its gun to the one entity with a hero record.
    world.Add<Component_Hero>(world.hero);
    // The pick-up writes its weapon into this record.
    world.Add<Component_Hero_Secondary_Weapon>(world.hero);
    Weapon_Pickup_Processor pickups(*world.sim);
    Log_Capture log;
    // Half a unit from (16,16), so it is in reach as soon as the wait ends.
    Spawn_Weapon_Pickup(*world.sim, glm::vec2(16.5f, 16.0f), Hero_Secondary_Weapon_Config_Id::flamethrower);
    world.Flush_Queue();
    const Entity_Handle pickup = world.All<Component_Weapon_Pickup>().at(0);
    world.Set_Step(0.1f);
    // Nine steps of 0.1 s make 0.9 s, still inside the one-second wait.
    world.Run(9, [&pickups] { pickups.Process(nullptr); });
    EXPECT_TRUE(world.Alive(pickup)) << "not taken in its first second";
    // 1.2 s in total: the pickup is taken, counted in the stats and destroyed at the flush.
    world.Run(3, [&pickups] { pickups.Process(nullptr); });
    world.Flush_Queue();
    EXPECT_FALSE(world.Alive(pickup));
    EXPECT_TRUE(log.Contains("Notify_Weapon_Picked: flamethrower"));
    EXPECT_EQ(world.stats.stat_secondary_weapon_collected, 1);

    // The hero moves far from (4,4), so the next pickup is never reached.
    world.Move_Hero(glm::vec3(30.0f, 30.0f, 0.0f));
    Spawn_Weapon_Pickup(*world.sim, glm::vec2(4.0f, 4.0f), Hero_Secondary_Weapon_Config_Id::grenade);
    world.Flush_Queue();
    const Entity_Handle lonely = world.All<Component_Weapon_Pickup>().at(0);
    // 179 steps make 17.9 s, just short of its 18 s life.
    world.Run(179, [&pickups] { pickups.Process(nullptr); });
    EXPECT_TRUE(world.Alive(lonely));
    // Three more steps reach 18.2 s; the expiry is posted and applied at the flush.
    world.Run(3, [&pickups] { pickups.Process(nullptr); });
    world.Flush_Queue();
    EXPECT_FALSE(world.Alive(lonely)) << "gone after 18 s";
}

TEST_F(Spirit_Test, AQuestEarnsItsGuaranteedBonusPlusOnePerTaskDone) {
    // The asserts pin the bonus figures so the expected diamonds below hold.
    const World_Config& world_config = world.sim->Status().Get_World_Config();
    ASSERT_TRUE(world_config.quest_bonus_enabled);
    ASSERT_EQ(world_config.quest_bonus_guaranteed, 100);
    ASSERT_EQ(world_config.quest_bonus_per_task, 200);
    struct Row {
        int32_t healing, escapers, chain;
        int32_t diamonds;
    };
    // (100 + 200 k) / 20 + 1 diamonds.
    const Row rows[] = {{0, 1, 250, 36}, {1, 0, 249, 6}, {0, 0, 0, 16}, {2, 3, 100, 16}};
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.healing << " " << row.escapers << " " << row.chain);
        world.stats.quest_healing_used = row.healing;
        world.stats.quest_escaper_caught = row.escapers;
        world.stats.quest_max_chain = row.chain;
        Spawn_Quest_End_Loot(*world.sim, random, glm::vec2(10.0f, 10.0f));
        EXPECT_EQ(Pieces()[Loot_Config_Id::loot_diamond], row.diamonds);
        // Clears the pieces between rows; the flush applies the destroys, so the next row counts
        // only its own drop.
        for (Entity_Handle piece : world.All<Component_Loot>()) world.sim->spawn_queue->Post_Destroy(piece);
        world.Flush_Queue();
    }
}

TEST_F(Spirit_Test, KilledUnitsAndBrokenPropsDropByTheirKind) {
    struct Row {
        const char* what;
        std::function<void(Spirit_Bench&)> drop;
        int32_t coins, diamonds, megas, meat, spirits;
    };
    // Each row gives the source and the coins, diamonds, megadiamonds, meat and spirits it should
    // drop.
    const Row rows[] = {
        {"rage soldier", [](Spirit_Bench& t) {
             Drop_Unit_Loot(*t.world.sim, t.random, int32_t(Unit_Config_Id::unit_soldier_melee_rage), glm::vec3(5.0f));
         }, 0, 1, 0, 0, 0},
        {"sheep", [](Spirit_Bench& t) {
             Drop_Unit_Loot(*t.world.sim, t.random, int32_t(Unit_Config_Id::unit_env_sheep), glm::vec3(5.0f));
         }, 0, 0, 0, 1, 0},
        {"boss chest", [](Spirit_Bench& t) {
             Drop_Prop_Loot(*t.world.sim, t.random, int32_t(Prop_Entity_Config_Id::loot_chest_boss_reward), glm::vec3(5.0f));
         }, 0, 0, 5, 0, 0},
        {"tower", [](Spirit_Bench& t) { Drop_Weapon_Tower_Loot(*t.world.sim, t.random, glm::vec3(5.0f)); }, 7, 0, 0, 0, 1},
        {"chain level 5", [](Spirit_Bench& t) { Spawn_Chain_Level_Loot(*t.world.sim, t.random, 5); }, 0, 0, 3, 0, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // A fresh bench per row, so earlier rows' pieces and spirits do not add up.
        Spirit_Bench t;
        row.drop(t);
        std::map<Loot_Config_Id, int32_t> pieces = t.Pieces();
        EXPECT_EQ(pieces[Loot_Config_Id::loot_default], row.coins);
        EXPECT_EQ(pieces[Loot_Config_Id::loot_diamond], row.diamonds);
        EXPECT_EQ(pieces[Loot_Config_Id::loot_megadiamond], row.megas);
        EXPECT_EQ(pieces[Loot_Config_Id::loot_meat], row.meat);
        // Spirits are counted apart from loot; only the tower row expects one.
        EXPECT_EQ(int32_t(t.world.All<Component_Spirit>().size()), row.spirits);
    }
}

}  // namespace
