// Buildings and fire: portal buttons and their one exit request, shield
// generators and their links (the ninth one too), planets on their orbits, the
// zero-health clean-up; grass fires that take each spot once, spread by
// generation, scorch a tile once, and never post more than the queue takes.
#include "game/gameplay/buildings_processor.h"
#include "game/gameplay/fire_processor.h"

#include "loot_world.h"
#include "game/schema/config_types_damage.h"
#include "game/schema/config_types_shop.h"
#include "game/sim/spawn_queue.h"
#include "support/log_capture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace {

// Fixture pairing a Loot_World with a Buildings_Processor built on its simulation; `world` must
// stay declared before `buildings`, since the processor's initializer dereferences `world.sim`.
// Step runs the processor's Process n times inside the world's Run.
struct Buildings_Test : testing::Test {
    Loot_World world;
    Buildings_Processor buildings{*world.sim};
    void Step(int32_t n = 1) {
        world.Run(n, [this] { buildings.Process(nullptr); });
    }
    // A positioned entity with an empty shield-links record; the tests below show
    // Find_Nearest_Shieldable returning such entities.
    Entity_Handle Unit_With_Links(glm::vec3 at) {
        const Entity_Handle unit = world.Make(at);
        world.Add<Component_Shield_Links>(unit);
        return unit;
    }
    // Health 10 keeps the generator standing; tests break it by setting health to 0.
    Entity_Handle Generator(glm::vec3 at) {
        const Entity_Handle generator = world.Make(at);
        world.Add<Component_Shield_Generator>(generator);
        world.Add<Component_Health>(generator).health = 10.0f;
        return generator;
    }
};

// Two buttons with configs 2 and 15, both hit in the first step, so the exit request and the
// ending count are checked with two presses landing at once.
TEST_F(Buildings_Test, APressedButtonSendsTheExitAfterAFifthOfASecondAndTheEndingButtonCountsOnePress) {
    const int32_t configs[] = {2, 15};
    Entity_Handle buttons[2];
    for (int k = 0; k < 2; ++k) {
        buttons[k] = world.Make(glm::vec3(5.0f + float(k), 5.0f, 0.0f));
        Component_Portal_Button& record = world.Add<Component_Portal_Button>(buttons[k]);
        record.config = configs[k];
        record.state = PORTAL_BUTTON_AVAILABLE;
        world.Add<Component_Hit_Flag>(buttons[k]).hit = 1;
    }
    // At 0.05 s a step, the four steps after the press make exactly 0.2 s, the boundary the test
    // name gives; two more steps take the timer past it.
    world.Set_Step(0.05f);
    Step(1);
    for (Entity_Handle button : buttons) {
        // Clearing the hit flags stops later steps from seeing fresh presses, so the count of 1
        // checked after 100 more steps tests that one press is counted once.
        world.Get<Component_Hit_Flag>(button)->hit = 0;
        EXPECT_EQ(world.Get<Component_Portal_Button>(button)->state, PORTAL_BUTTON_PRESSED);
    }
    Step(4);  // 0.2 s: not yet
    EXPECT_FALSE(world.sim->Status().transition_requested);
    Step(2);
    EXPECT_TRUE(world.sim->Status().transition_requested);
    Step(100);
    EXPECT_EQ(world.stats.game_normal_ending_button_hit, 1) << "one press, one count";
}

// `first` sits at y=12 and `second` at y=8: from (10,10) both are 2 away and the earlier one wins;
// from (10,8.5) they are 3.5 and 0.5 away, so `second` wins.
TEST_F(Buildings_Test, AGeneratorLinksTheNearestUnitTheFirstOnATieAndNeverANinthLink) {
    const Entity_Handle first = Unit_With_Links(glm::vec3(10.0f, 12.0f, 0.0f));
    const Entity_Handle second = Unit_With_Links(glm::vec3(10.0f, 8.0f, 0.0f));
    EXPECT_EQ(Find_Nearest_Shieldable(*world.sim, glm::vec2(10.0f, 10.0f)), first);
    EXPECT_EQ(Find_Nearest_Shieldable(*world.sim, glm::vec2(10.0f, 8.5f)), second);

    Log_Capture log;
    Entity_Handle generators[9];
    // All nine stand at (10,12.5), 0.5 from `first` and 4.5 from `second`, so each picks `first`;
    // only eight links fit, leaving the ninth without a target and a log line written.
    for (Entity_Handle& g : generators) g = Generator(glm::vec3(10.0f, 12.5f, 0.0f));
    Step(1);
    const Component_Shield_Links& links = *world.Get<Component_Shield_Links>(first);
    EXPECT_EQ(links.links.count, 8u);
    EXPECT_TRUE(Entity_Is_None(world.Get<Component_Shield_Generator>(generators[8])->target));
    EXPECT_TRUE(log.Contains("already holds 8 shield generators"));
    // The unlinked one breaks: the eight links stay.
    world.Get<Component_Health>(generators[8])->health = 0.0f;
    Step(1);
    EXPECT_EQ(links.links.count, 8u);
    // A linked one breaks: its own link goes.
    world.Get<Component_Health>(generators[0])->health = 0.0f;
    Step(1);
    EXPECT_EQ(links.links.count, 7u);
    for (uint32_t k = 0; k < links.links.count; ++k) EXPECT_NE(links.links[k], generators[0]);
}

TEST_F(Buildings_Test, AGeneratorWithNobodyToShieldStaysUnlinkedAndQuiet) {
    const Entity_Handle generator = Generator(glm::vec3(4.0f, 4.0f, 0.0f));
    world.Set_Step(0.1f);
    Step(50);
    EXPECT_TRUE(Entity_Is_None(world.Get<Component_Shield_Generator>(generator)->target));
    int32_t bolts = 0;
    for (uint32_t i = 0; i < world.sim->components.Get<Component_Entity_Type>().Count(); ++i)
        bolts += world.sim->components.Get<Component_Entity_Type>().Record_At(i).type ==
                         int32_t(Entity_Type::et_lightning_effect)
                     ? 1
                     : 0;
    EXPECT_EQ(bolts, 0);
}

// Planet 0: radius 2, orbit 4 s; after 0.25 s its angle is 2π·0.25/4 = π/8, giving x = 10 +
// 2cos(π/8), and z = 0.5 system height + 1.5 offset = 2. Planet 1 has orbit time 0, and the test
// checks that it stays finite at its start angle, (10+3, 10).
TEST_F(Buildings_Test, PlanetsCircleOncePerOrbitTimeAndAStillOrbitStaysAtItsStart) {
    Meta_Star_System_Config& config =
        *world.sim->configuration->Get_Meta_Star_System_Config(Meta_Star_System_Config_Id(0));
    config.planets.count = 2;
    config.z_offset = 1.5f;
    config.planets[0].rotation_radius = 2.0f;
    config.planets[0].rotation_time = 4.0f;
    config.planets[1].rotation_radius = 3.0f;
    config.planets[1].rotation_time = 0.0f;
    const Entity_Handle system = world.Make(glm::vec3(10.0f, 10.0f, 0.5f));
    Component_Star_System& record = world.Add<Component_Star_System>(system);
    Entity_Handle planets[2];
    for (Entity_Handle& planet : planets) {
        planet = world.Make(glm::vec3(0.0f));
        Star_System_Planet entry;
        entry.entity = planet;
        record.planets.Push(entry);
    }
    world.Set_Step(0.25f);
    Step(1);  // a quarter orbit
    glm::vec3 p = world.Get<Component_Position>(planets[0])->position;
    EXPECT_NEAR(p.x, 10.0f + 2.0f * std::cos(3.14159265f / 8.0f), 1e-4f);
    EXPECT_NEAR(std::hypot(p.x - 10.0f, p.y - 10.0f), 2.0f, 1e-4f);
    EXPECT_FLOAT_EQ(p.z, 2.0f);
    // 16 steps of 0.25 s are 4 s, one full orbit of planet 0.
    Step(16);  // a whole orbit later: the same place
    const glm::vec3 q = world.Get<Component_Position>(planets[0])->position;
    EXPECT_NEAR(q.x, p.x, 1e-3f);
    EXPECT_NEAR(q.y, p.y, 1e-3f);
    const glm::vec3 still = world.Get<Component_Position>(planets[1])->position;
    EXPECT_TRUE(std::isfinite(still.x) && std::isfinite(still.y));
    EXPECT_FLOAT_EQ(still.x, 13.0f);
    EXPECT_FLOAT_EQ(still.y, 10.0f);
}

// Only entities carrying Component_Destroy_At_Zero_Health are removed: the unmarked one at health
// 0 survives. Flush_Queue is needed after each pass because removal is posted to the queue, not
// done in Process.
TEST_F(Buildings_Test, MarkedEntitiesGoWhenTheirHealthRunsOut) {
    Zero_Health_Destroy_Processor destroy(*world.sim);
    const Entity_Handle wall = world.Make(glm::vec3(1.0f));
    world.Add<Component_Destroy_At_Zero_Health>(wall);
    world.Add<Component_Health>(wall).health = 5.0f;
    const Entity_Handle unmarked = world.Make(glm::vec3(2.0f));
    world.Add<Component_Health>(unmarked).health = 0.0f;
    world.Run(1, [&destroy] { destroy.Process(nullptr); });
    world.Flush_Queue();
    EXPECT_TRUE(world.Alive(wall));
    world.Get<Component_Health>(wall)->health = 0.0f;
    world.Run(1, [&destroy] { destroy.Process(nullptr); });
    world.Flush_Queue();
    EXPECT_FALSE(world.Alive(wall));
    EXPECT_TRUE(world.Alive(unmarked));
}

// ---- Fire

struct Fire_Test : testing::Test {
    // The config is pinned before the processor is built: at most generation 2, spread delay and
    // burn time fixed at 0.5 s and 1 s, so each run repeats exactly.
    Loot_World world;
    std::unique_ptr<Fire_Processor> fire;
    Fire_Test() {
        Fire_Config& config = *world.sim->configuration->Get_Fire_Config(Fire_Config_Id::basic);
        config.max_spread_generations = 2;
        config.spread_message_delay_range = glm::vec2(0.5f, 0.5f);
        config.burn_time_range = glm::vec2(1.0f, 1.0f);
        // The capture is opened before the processor is constructed so its construction-time
        // memory message is caught; the first test checks it.
        Log_Capture log;
        fire = std::make_unique<Fire_Processor>(*world.sim);
        memory_logged = log.Contains("Fire_Processor: memory taken at least 48kb");
    }
    // Posts a spread-fire-area request centred at `at`; the radius float is copied bit for bit
    // into `radius_bits`, since the params field holds raw bits, not a float.
    void Area(glm::vec2 at, float radius, int32_t generation = 0) {
        Spawn_Request request;
        request.type = int32_t(Entity_Type::et_spread_fire_area);
        request.position = glm::vec3(at, 0.0f);
        Spread_Fire_Area_Params params;
        params.generation = generation;
        std::memcpy(&params.radius_bits, &radius, sizeof(radius));
        request.Set_Spread_Fire_Area_Params(params);
        world.Post(request);
    }
    void Step(int32_t n = 1) {
        world.Run(n, [this] { fire->Process(nullptr); });
    }
    size_t Fires() { return world.All<Component_Grass_Fire>().size(); }
    bool memory_logged = false;
};

TEST_F(Fire_Test, AnAreaSetsAlightTheSpotsInItsCircleOnce) {
    EXPECT_TRUE(memory_logged) << "32 x 32 tiles";
    Area(glm::vec2(10.5f, 10.5f), 1.0f);
    Step(1);
    world.Flush_Queue();
    // The tile's own four spots (0.354 away) and the two nearer spots of each
    // side neighbour (0.79 away); the diagonal neighbours' nearest is 1.06 away.
    EXPECT_EQ(Fires(), 12u);
    // A second identical area finds every spot in its circle already alight and adds none.
    Area(glm::vec2(10.5f, 10.5f), 1.0f);
    Step(1);
    world.Flush_Queue();
    EXPECT_EQ(Fires(), 12u) << "the same spots burn only once";
}

// 80 steps of 0.1 s give 8 s. A radius of 0.4 at the tile centre reaches only that tile's four
// spots (0.354 away), so all starting fires are generation 0, and spreading is the only way to see
// higher ones. Generations are clamped into 0..3 so anything at 3 or above marks the last slot.
TEST_F(Fire_Test, FiresSpreadUpToTheGenerationLimitAndScorchATileOnce) {
    world.Set_Step(0.1f);
    Area(glm::vec2(16.5f, 16.5f), 0.4f);
    int32_t generations_seen[4] = {};
    for (int i = 0; i < 80; ++i) {
        Step(1);
        const Component_Pool_Of<Component_Grass_Fire>& fires = world.sim->components.Get<Component_Grass_Fire>();
        for (uint32_t k = 0; k < fires.Count(); ++k) generations_seen[std::clamp(fires.Record_At(k).generation, 0, 3)] = 1;
    }
    EXPECT_EQ(generations_seen[0], 1);
    EXPECT_EQ(generations_seen[1], 1);
    EXPECT_EQ(generations_seen[2], 1);
    EXPECT_EQ(generations_seen[3], 0) << "generation 2 fires do not spread";
    EXPECT_TRUE(fire->burnt.Test(16, 16));
    // Every scorched tile was asked for once.
    Cell_Mask seen;
    // Each terrain type update is checked against the tiles already seen; a repeat would mean one
    // tile was scorched twice.
    for (int32_t k = 0; k < world.level->type_updates.count; ++k) {
        const Terrain_Type_Update& update = world.level->type_updates[k];
        EXPECT_FALSE(seen.Test(update.x, update.y)) << update.x << "," << update.y;
        seen.Set(update.x, update.y);
    }
}

TEST_F(Fire_Test, AHugeAreaPostsOnlyWhatTheQueueTakesAndBurnsTheRestLater) {
    // With the radius at 40, the circle around (16,16) covers the whole 32 by 32 level.
    Area(glm::vec2(16.0f, 16.0f), 40.0f);  // every spot of the level: 4096
    world.Flush_Queue();
    fire->Process(nullptr);
    // One Process after the area is flushed must leave the queue below its capacity, so some spots
    // have to wait for later passes.
    EXPECT_LT(world.sim->spawn_queue->Pending_Spawns(), int32_t(SPAWN_QUEUE_REQUEST_CAPACITY));
    int32_t burnable = 0;
    for (const Fire_Spot& spot : fire->corner_spots) burnable += spot.burnable ? 1 : 0;
    // The entries of `corner_spots` beyond the 4096 spots are taken off the burnable count, so a
    // positive remainder is read as real spots still waiting to burn.
    const int32_t empty_slots = int32_t(fire->corner_spots.size()) - 4096;
    EXPECT_GT(burnable - empty_slots, 0) << "the rest stay burnable";
    // Ten more flush-then-process rounds drain the waiting spots one queue's worth at a time.
    for (int i = 0; i < 10; ++i) {
        world.Flush_Queue();
        fire->Process(nullptr);
    }
    world.Flush_Queue();
    // All of them in the end, but for the spots filed under the corners of the
    // last column and row, which no area visits: 2 x 32 + 2 x 32 - 1.
    EXPECT_EQ(Fires(), 4096u - 127u);
}

}  // namespace
