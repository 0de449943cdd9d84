// Loot pieces, loot boxes and gifts: when a piece shows, bounces, blinks,
// vanishes or flies into the hero and what it pays; the gift rules that decide
// when the play style earns a gift; and the faults of the carried loot and the
// developer's gift spawn.
#include "game/gameplay/loot_processors.h"

#include "loot_world.h"
#include "game/schema/config_ids.h"
#include "game/schema/config_types_shop.h"
#include "game/sim/loot_spawning.h"
#include "game/sim/simulation_input.h"
#include "game/tweaks/tweaks_hero.h"
#include "support/log_capture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// Only loot_default gets a drop height, a sprite and a shadow here. The other three entries just
// set values: diamond 20, megadiamond 100, meat 10.
const char* const LOOT_TWEAKS = R"({
  "Loot_Config": {"loot_default": {"value": 1, "drop_height": 0.4, "sprite_ids": ["id_loot_loot_1"],
                                   "ambient_shadow": "basic_loot"},
                  "loot_diamond": {"value": 20}, "loot_megadiamond": {"value": 100}, "loot_meat": {"value": 10}}
})";

// The processors take the world's simulation, so they must stay declared after world.
struct Loot_Test : testing::Test {
    Loot_World world{LOOT_TWEAKS};
    Loot_Processor loot{*world.sim};
    Gift_Processor gifts{*world.sim};

    // Spawns one piece with the loot processor's own generator and flushes so the entity exists.
    // It returns the newest loot entity, or ENTITY_NONE when nothing was spawned.
    Entity_Handle Piece(glm::vec3 at, float delay = 0.0f, Loot_Config_Id id = Loot_Config_Id::loot_default) {
        Spawn_Loot(*world.sim, loot.random, id, at, delay, false);
        world.Flush_Queue();
        const std::vector<Entity_Handle> all = world.All<Component_Loot>();
        return all.empty() ? ENTITY_NONE : all.back();
    }
    // The entity must still hold a Component_Loot, because the pointer is dereferenced unchecked.
    Component_Loot& Record(Entity_Handle entity) { return *world.Get<Component_Loot>(entity); }
    void Step(int32_t n = 1) {
        world.Run(n, [this] { loot.Process(nullptr); });
    }
};

// With a 1 s delay and 0.05 s steps, the piece is still hidden at 0.95 s, in state 0, with its
// shadow scale at 0. By 1.05 s it is visible in state 1. Two seconds later it lies in state 3 at
// the floating height.
TEST_F(Loot_Test, ADelayedPieceStaysHiddenThenAppearsAndSettlesOnTheGround) {
    world.Set_Step(0.05f);
    const Entity_Handle piece = Piece(glm::vec3(5.0f, 5.0f, 0.0f), 1.0f);
    Step(19);  // 0.95 s
    EXPECT_EQ(Record(piece).state, 0);
    EXPECT_EQ(world.Get<Component_Sprite>(piece)->visible, 0);
    EXPECT_FLOAT_EQ(world.Get<Component_Ambient_Shadow>(piece)->scale, 0.0f) << "no shadow while hidden";
    Step(2);
    EXPECT_EQ(Record(piece).state, 1);
    EXPECT_EQ(world.Get<Component_Sprite>(piece)->visible, 1);
    Step(40);  // pops up, falls, bounces once and lies
    EXPECT_EQ(Record(piece).state, 3);
    EXPECT_NEAR(world.Get<Component_Position>(piece)->position.z, loot__floating_height, 1e-4f);
    EXPECT_FLOAT_EQ(world.Get<Component_Sprite>(piece)->value_c, 1.0f);
}

// A piece's light without a behaviour of its own (as the game's pieces have)
// keeps the configuration it was made with and rides on its piece, with
// nothing logged.
// A quest's reward falls on the map's reward spot, or round the hero at the
// stone where the map names none: the rubies go if left lying, and the
// level's middle (what a missing area answers) can lie far from the stone.
TEST(Quest_Reward_Loot, FallsOnTheRewardSpotOrRoundTheHeroWhereTheMapNamesNone) {
    // The quest pays 1000 and each meta reward piece is worth 250, which matches the four pieces
    // checked below.
    const char* const tweaks = R"({
      "Loot_Config": {"loot_quest_complete_meta_reward": {"value": 250}},
      "Level_Sequence_Config": {"quest_easy_skeleton_1": {"completion_reward": 1000}}
    })";
    // The first pass has no named area and the second adds "Reward Spawn". Each pass gets a fresh
    // world, so the area never carries over.
    for (const bool spot : {false, true}) {
        Loot_World world(tweaks);
        if (spot)
            world.sim->parameters->generated_level->Add_Named_Area("Reward Spawn", Rect2D{{26.0f, 4.0f}, {27.0f, 5.0f}});
        world.Move_Hero(glm::vec3(3.0f, 28.0f, 0.0f));
        // The expected centre is the middle of the 26..27 by 4..5 rectangle, (26.5, 4.5), or else
        // the hero's spot (3, 28).
        const glm::vec2 centre = spot ? glm::vec2(26.5f, 4.5f) : glm::vec2(3.0f, 28.0f);
        Random_Generator random(3);
        Spawn_Quest_Reward_Loot(*world.sim, random, Level_Sequence_Config_Id::quest_easy_skeleton_1);
        world.Flush_Queue();
        const std::vector<Entity_Handle> pieces = world.All<Component_Loot>();
        EXPECT_EQ(pieces.size(), 4u) << (spot ? "with a spot" : "without one");
        for (const Entity_Handle piece : pieces)
            EXPECT_LE(glm::length(glm::vec2(world.Get<Component_Position>(piece)->position) - centre),
                      loot__spawn__quest_reward__max_distance + 0.01f)
                << (spot ? "with a spot" : "without one");
    }
}

// The piece's light config has z_offset 0.3, and the piece record keeps the light's handle and
// config id.
TEST(Loot_Light, APieceLightWithoutABehaviourFollowsThePieceQuietly) {
    Loot_World world(R"({
      "Loot_Config": {"loot_meat": {"value": 10, "drop_height": 0.4, "sprite_ids": ["id_loot_loot_1"],
                                    "light_ids": ["loot_megadiamond_idle_red_faint"]}},
      "Prop_Light_Config": {"loot_megadiamond_idle_red_faint": {"z_offset": 0.3, "radius": 1.5}}
    })");
    Loot_Processor loot{*world.sim};
    world.Set_Step(0.05f);
    Log_Capture log;
    Spawn_Loot(*world.sim, loot.random, Loot_Config_Id::loot_meat, glm::vec3(6.0f, 6.0f, 0.0f), 0.0f, false);
    world.Flush_Queue();
    ASSERT_EQ(world.All<Component_Loot>().size(), 1u);
    const Entity_Handle piece = world.All<Component_Loot>().front();
    const Entity_Handle light = world.Get<Component_Loot>(piece)->light;
    ASSERT_FALSE(Entity_Is_None(light));
    // The light has no Prop_Light_Behaviour of its own, so only the loot processor can move it.
    // The loop checks it follows the piece's x and y exactly and sits 0.3 above its z.
    ASSERT_EQ(world.Get<Component_Prop_Light_Behaviour>(light), nullptr);
    EXPECT_EQ(world.Get<Component_Loot>(piece)->light_config, Prop_Light_Config_Id::loot_megadiamond_idle_red_faint);
    for (int i = 0; i < 30; ++i) {  // it pops up, falls and bounces
        world.Run(1, [&] { loot.Process(nullptr); });
        const glm::vec3 p = world.Get<Component_Position>(piece)->position;
        const glm::vec3 l = world.Get<Component_Position>(light)->position;
        EXPECT_NEAR(l.x, p.x, 1e-5f);
        EXPECT_NEAR(l.y, p.y, 1e-5f);
        EXPECT_NEAR(l.z, p.z + 0.3f, 1e-5f) << "step " << i;
    }
    EXPECT_FALSE(log.Contains("does not exist"));
}

// A step of 0.0625 is 1/16, so its sums stay exact. The hero is moved far off so that the piece is
// never collected.
TEST_F(Loot_Test, AnUncollectedPieceBouncesEveryFourSecondsBlinksFromTwelveAndGoesAtSixteen) {
    world.Set_Step(0.0625f);  // sums without rounding
    world.Move_Hero(glm::vec3(30.0f, 30.0f, 0.0f));
    const Entity_Handle piece = Piece(glm::vec3(5.0f, 5.0f, 0.0f));
    Step(1);
    while (Record(piece).state != 3) Step(1);
    std::vector<float> bounces;
    bool hidden_before_12 = false, hidden_after_12 = false;
    float idle = 0.0f;
    while (world.Alive(piece) && idle < 20.0f) {
        // bounce_timer falls back when a bounce starts. A drop between two steps records the idle
        // time of that bounce.
        const float since_bounce = Record(piece).bounce_timer;  // the time since its last bounce
        Step(1);
        if (!world.Alive(piece)) break;
        idle = Record(piece).timer;
        if (Record(piece).bounce_timer < since_bounce) bounces.push_back(idle);
        const bool hidden = world.Get<Component_Sprite>(piece)->visible == 0;
        (idle < 11.99f ? hidden_before_12 : hidden_after_12) |= hidden;
    }
    // Bounces land near 4, 8 and 12 s. The piece is never hidden before 12 s, blinks after that,
    // and stops existing at about 16 s of idle time.
    ASSERT_EQ(bounces.size(), 3u);
    EXPECT_NEAR(bounces[0], 4.0f, 0.13f);  // within two steps
    EXPECT_NEAR(bounces[1], 8.0f, 0.13f);  // within two steps
    EXPECT_NEAR(bounces[2], 12.0f, 0.13f);  // within two steps
    EXPECT_FALSE(hidden_before_12);
    EXPECT_TRUE(hidden_after_12);
    EXPECT_NEAR(idle, 16.0f, 0.07f);
    EXPECT_EQ(world.stats.current_loot, 0) << "a piece that times out pays nothing";
}

TEST_F(Loot_Test, TheHeroPullsPiecesInFromFurtherOnceTheExitPortalHasStood) {
    struct Row {
        float portal_time;  // -1: no portal
        float distance;
        bool collected;
    };
    const Row rows[] = {{-1.0f, 2.4f, true}, {-1.0f, 2.6f, false}, {2.2f, 5.0f, true}, {2.2f, 5.2f, false},
                        {1.1f, 3.7f, true},  {1.1f, 3.9f, false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.portal_time << " " << row.distance);
        // Each row runs in a fresh world where loot starts at 0, so any loot above 0 after 3 s (60
        // steps of 0.05 s) means the piece was collected.
        Loot_World w(LOOT_TWEAKS);
        Loot_Processor processor(*w.sim);
        if (row.portal_time >= 0.0f) {
            const Entity_Handle portal = w.Make(glm::vec3(1.0f, 1.0f, 0.0f));
            w.Add<Component_Portal_Level_Exit>(portal).timer = row.portal_time;
        }
        Spawn_Loot(*w.sim, processor.random, Loot_Config_Id::loot_default, glm::vec3(16.0f + row.distance, 16.0f, 0.0f),
                   0.0f, false);
        w.Set_Step(0.05f);
        w.Run(60, [&processor] { processor.Process(nullptr); });
        EXPECT_EQ(w.stats.current_loot > 0, row.collected);
    }
}

// The payment is the configured value times m_loot_received, truncated: 7 × 0.5 = 3.5 pays 3. A
// negative value is paid unchanged and is not added to stat_loot.
TEST_F(Loot_Test, ACollectedPiecePaysItsValueTimesTheLootFactor) {
    struct Row {
        Loot_Config_Id id;
        int32_t value;
        float factor;
        int32_t paid;
        int32_t stat;
    };
    const Row rows[] = {
        {Loot_Config_Id::loot_meat, 10, 1.5f, 15, 15},
        {Loot_Config_Id::loot_meat, 10, 1.0f, 10, 10},
        {Loot_Config_Id::loot_meat, 7, 0.5f, 3, 3},  // truncated
        {Loot_Config_Id::loot_meat, -5, 1.5f, -5, 0},  // taken unchanged, never counted as earned
        {Loot_Config_Id::loot_meat, 0, 2.0f, 0, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.value);
        Loot_World w(LOOT_TWEAKS);
        // The value is written into the live configuration before the spawn, so the piece is made
        // with the row's value.
        w.sim->configuration->Get_Loot_Config(row.id)->value = row.value;
        w.sim->input->settings.m_loot_received = row.factor;
        // Loot starts at 100, so a negative payment can show as a drop without going below zero.
        w.stats.current_loot = 100;
        Loot_Processor processor(*w.sim);
        Spawn_Loot(*w.sim, processor.random, row.id, glm::vec3(17.0f, 16.0f, 0.0f), 0.0f, false);
        w.Set_Step(0.05f);
        w.Run(60, [&processor] { processor.Process(nullptr); });
        w.Flush_Queue();
        EXPECT_TRUE(w.All<Component_Loot>().empty()) << "collected";
        EXPECT_EQ(w.stats.current_loot, 100 + row.paid);
        EXPECT_EQ(w.stats.stat_loot, row.stat);
    }
}

// Add_Loot saturates current_loot to the range 0..INT32_MAX: MAX-1 plus 10 gives MAX, and 10 minus
// 20 gives 0. stat_loot grows only by positive amounts and stops at MAX, so it stays put on -20 or
// when already at MAX.
TEST(Add_Loot_Test, CarriedLootNeverOverflowsNorGoesNegative) {
    struct Row {
        int32_t start, stat, add, loot, earned;
    };
    constexpr int32_t MAX = std::numeric_limits<int32_t>::max();
    const Row rows[] = {
        {10, 10, 5, 15, 15},         {MAX - 1, 5, 10, MAX, 15}, {10, MAX, 10, 20, MAX},
        {10, 0, -20, 0, 0},          {0, 0, std::numeric_limits<int32_t>::min(), 0, 0},
        {MAX, MAX, MAX, MAX, MAX},
    };
    for (const Row& row : rows) {
        Game_Statistics stats;
        stats.current_loot = row.start;
        stats.stat_loot = row.stat;
        Add_Loot(stats, row.add);
        EXPECT_EQ(stats.current_loot, row.loot) << row.start << " + " << row.add;
        EXPECT_EQ(stats.stat_loot, row.earned) << row.start << " + " << row.add;
    }
}

// The box is built straight from a spawn request at z 2. After its first step it is 2.5 high, and
// it lands at 0 once 0.9 s have passed.
TEST_F(Loot_Test, ABoughtLootBoxFallsInAndBreaksIntoTwelveDiamonds) {
    Spawn_Request request;
    request.type = int32_t(Entity_Type::et_loot_box);
    request.position = glm::vec3(10.0f, 10.0f, 2.0f);
    const Entity_Handle box = world.Build(request);
    world.Set_Step(0.1f);
    Step(1);
    EXPECT_NEAR(world.Get<Component_Position>(box)->position.z, 2.5f, 1e-4f) << "starts half a unit above";
    Step(8);
    EXPECT_NEAR(world.Get<Component_Position>(box)->position.z, 0.0f, 1e-4f) << "on the ground after 0.8 s";
    // Health at 0 makes the next loot step break the box. The flush lets the queued removal and
    // the twelve diamond pieces take effect.
    world.Get<Component_Health>(box)->health = 0.0f;
    Step(1);
    world.Flush_Queue();
    EXPECT_FALSE(world.Alive(box));
    int32_t diamonds = 0;
    for (Entity_Handle piece : world.All<Component_Loot>())
        diamonds += Record(piece).config == Loot_Config_Id::loot_diamond ? 1 : 0;
    EXPECT_EQ(diamonds, 12);
}

// ---- Gifts

struct Gift_Bench {
    // A spawner seeded with 99 at gift level 3, a chain of 50 and 100 hits taken meets every
    // condition for a gift.
    Loot_World world{LOOT_TWEAKS};
    Gift_Processor gifts{*world.sim};
    Gift_Spawner_State spawner{99u};
    Gift_Bench() {
        spawner.gift_level = 3;
        world.sim->Status().chain = 50;
        world.stats.gift_tracking_hero_got_hit = 100;  // earns a shield
    }
    // Flushes before each 0.1 s update and once more after the last one, so the gifts spawned by
    // the final update are counted.
    void Spawn_Step(int32_t n = 1) {
        for (int32_t i = 0; i < n; ++i) {
            world.Flush_Queue();
            Update_Gift_Spawning(spawner, *world.sim, 0.1f);
        }
        world.Flush_Queue();
    }
    size_t Gifts() { return world.All<Component_Gift>().size(); }
};
// Mixing Gift_Bench into the gtest fixture gives each test a newly built bench.
struct Gift_Test : testing::Test, Gift_Bench {};

// After 39 steps (3.9 s) no gift has come, and after 41 steps (4.1 s) exactly one has. It carries
// power-up config 1, and spawned[1] counts it.
TEST_F(Gift_Test, EarnedGiftsWaitForTimeChainNoPowerUpAndNoExitPortal) {
    Spawn_Step(39);
    EXPECT_EQ(Gifts(), 0u) << "not in the first 4 s";
    Spawn_Step(2);
    ASSERT_EQ(Gifts(), 1u);
    EXPECT_EQ(world.Get<Component_Gift>(world.All<Component_Gift>()[0])->config, Power_Up_Config_Id(1));
    EXPECT_EQ(spawner.spawned[1], 1);

    struct Row {
        const char* why;
        std::function<void(Loot_World&)> block;
    };
    const Row rows[] = {
        {"chain below 10", [](Loot_World& w) { w.sim->Status().chain = 9; }},
        {"exit portal", [](Loot_World& w) { w.Add<Component_Portal_Level_Exit>(w.Make(glm::vec3(1.0f))); }},
        {"power-up active", [](Loot_World& w) { w.Add<Component_Hero_Power_Up>(w.hero).active = 2; }},
    };
    // Each row builds its own bench and applies one blocker. Ten seconds of updates must then
    // bring no gift.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.why);
        Gift_Bench fresh;
        row.block(fresh.world);
        fresh.Spawn_Step(100);
        EXPECT_EQ(fresh.Gifts(), 0u);
    }
}

// At gift level 0 no candidate is collected, and every update sets the tracking counters back to
// zero, including the 100 hits the bench began with.
TEST_F(Gift_Test, GiftLevelZeroNeverGivesGiftsAndHoldsTheCountersAtZero) {
    spawner.gift_level = 0;
    world.stats.gift_tracking_hero_walked = 5000.0f;
    world.stats.gift_tracking_hero_quick_attacks = 999;
    Spawn_Step(100);
    EXPECT_EQ(Gifts(), 0u);
    EXPECT_EQ(spawner.candidate_count, 0);
    EXPECT_EQ(world.stats.gift_tracking_hero_got_hit, 0);
    EXPECT_EQ(world.stats.gift_tracking_hero_walked, 0.0f);
    EXPECT_EQ(world.stats.gift_tracking_hero_quick_attacks, 0);
}

// The hero is moved far from cell (4, 4) so the gift stays uncollected. waited follows the gift's
// timer only while it is in state 1.
TEST_F(Gift_Test, AnUncollectedGiftBlinksFromTwentySixSecondsAndGoesAtThirty) {
    world.Move_Hero(glm::vec3(30.0f, 30.0f, 0.0f));
    Spawn_Gift(*world.sim, glm::ivec2(4, 4), 0);
    world.Flush_Queue();
    const Entity_Handle gift = world.All<Component_Gift>().at(0);
    world.Set_Step(0.02f);
    bool hidden_early = false, hidden_late = false;
    float waited = 0.0f;
    while (world.Alive(gift) && waited < 40.0f) {
        world.Run(1, [this] { gifts.Process(nullptr); });
        if (!world.Alive(gift)) break;
        const Component_Gift& record = *world.Get<Component_Gift>(gift);
        if (record.state == 1) waited = record.timer;
        (waited < 25.9f ? hidden_early : hidden_late) |= world.Get<Component_Sprite>(gift)->visible == 0;
        world.Flush_Queue();
    }
    // The gift never blinks before 26 s (tested with a 25.9 s margin), blinks after that, and is
    // gone at about 30 s.
    EXPECT_FALSE(hidden_early);
    EXPECT_TRUE(hidden_late);
    EXPECT_NEAR(waited, 30.0f, 0.05f);
}

// The gift spawns on the hero's cell. Within 2 s it is picked up, and the hero's power-up becomes
// config 2.
TEST_F(Gift_Test, ACollectedGiftGivesTheHeroItsPowerUp) {
    world.Add<Component_Hero_Power_Up>(world.hero);
    Spawn_Gift(*world.sim, glm::ivec2(16, 16), 2);
    world.Set_Step(0.05f);
    world.Run(40, [this] { gifts.Process(nullptr); });
    world.Flush_Queue();
    EXPECT_EQ(Gifts(), 0u);
    ASSERT_NE(world.Get<Component_Hero_Power_Up>(world.hero), nullptr);
    EXPECT_EQ(world.Get<Component_Hero_Power_Up>(world.hero)->active, 2);
}

// gift__debug_spawn is a global one-shot flag that the update clears. On a fully blocked level it
// is cleared with no gift and a log line. Once the mask is emptied, the same request brings five
// gifts.
TEST_F(Gift_Test, TheDeveloperGiftSpawnGivesUpOnALevelWithNoFreeCell) {
    Log_Capture log;
    world.level->blocked.Set_All();
    gift__debug_spawn = true;
    Spawn_Step(1);
    EXPECT_FALSE(gift__debug_spawn);
    EXPECT_EQ(Gifts(), 0u);
    EXPECT_TRUE(log.Contains("no free cell for the debug gift"));
    world.level->blocked = Cell_Mask();
    gift__debug_spawn = true;
    Spawn_Step(1);
    EXPECT_EQ(Gifts(), 5u);
}

}  // namespace
