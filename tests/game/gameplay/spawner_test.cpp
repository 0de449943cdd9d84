// Enemy spawners stepped by hand: when they wake, how many groups they send
// and how often, what a spawner without a group or without stock does, and
// the share of its stock a destroyed spawner pays its reward by.
#include "game/gameplay/spawner_processor.h"

#include "effects_world.h"
#include "game/schema/config_types_units.h"
#include "game/schema/enums_entity_type.h"
#include "game/schema/tweak_db.h"
#include "game/sim/component_types.h"

#include <gtest/gtest.h>

namespace {

// Fixed step of one sixtieth of a second; Run advances its clock by this much per step and hands
// the same value to the processor, so Run(0.05f) covers about three steps.
constexpr float DT = 1.0f / 60.0f;

// Each test gets a fresh world; config points into this world's configuration, so a test may edit
// its fields after construction and before the first Run.
struct Spawner_World : Effects_World {
    Spawner_World() {
        Set_Step(DT);
        config = sim->configuration->Get_Spawner_Config(Spawner_Config_Id::skeleton_crystal);
        // always_triggered wakes the spawner without any trigger; with a 0.5 s interval and a
        // stock of three groups, a full run sends groups at about 0, 0.5 and 1.0 s, and the alive
        // limit of 1000 keeps the limit out of the way.
        config->always_triggered = true;
        config->spawn_interval = 0.5f;
        config->spawn_group_max_count = 3;
        config->max_alive_spawned_units = 1000;
        config->spawn_as_meteorite = false;
        config->spawn_group = Group_Spawn_Config_Id::tier_1_skellington_melee;
        spawner = Make(glm::vec3(10.0f, 10.0f, 0.0f));
        Component_Health& health = Add<Component_Health>(spawner);
        health.health = 100.0f;
        health.max_health = 100.0f;
        // The list entity's Component_Entity_List gets one entry per group sent, which is what
        // Groups_Sent counts, rather than the units inside the groups.
        list = Make(glm::vec3(0.0f));
        Add<Component_Entity_List>(list);
        // The record is added last, once list exists, since it names that entity; its config holds
        // the id as an int32_t, not the pointer above.
        Component_Spawner& record = Add<Component_Spawner>(spawner);
        record.config = int32_t(Spawner_Config_Id::skeleton_crystal);
        record.list = list;
    }
    Component_Spawner& Record() { return *Get<Component_Spawner>(spawner); }
    int32_t Groups_Sent() { return int32_t(Get<Component_Entity_List>(list)->entities.count); }
    // Runs the spawner for `seconds`, flushing the queue every step.
    void Run(float seconds) {
        // Stops once the spawner is destroyed, so a Run after it crumbles does nothing, and the
        // record is looked up again each step rather than held.
        for (float t = 0.0f; t < seconds && Alive(spawner); t += DT) {
            if (Component_Spawner* record = Get<Component_Spawner>(spawner)) processor.Update_Spawner(spawner, *record, DT);
            // Flushing every step makes queued spawns and destroys visible before the next update
            // reads the list or the spawner's liveness.
            Flush();
        }
    }
    int32_t Count_Type(int32_t type) {
        int32_t count = 0;
        const Component_Pool_Of<Component_Entity_Type>& types = sim->components.Get<Component_Entity_Type>();
        // Scans every entity-type record in the pool, not only those the spawner made.
        for (uint32_t i = 0; i < types.Count(); ++i) count += types.Record_At(i).type == type ? 1 : 0;
        return count;
    }

    Spawner_Config* config = nullptr;
    Entity_Handle spawner = ENTITY_NONE;
    Entity_Handle list = ENTITY_NONE;
    Spawner_Processor processor{sim.get()};
};

TEST(Spawner, SendsItsGroupsAtItsPaceAndCrumblesWhenItsStockIsUsedUp) {
    Spawner_World world;
    // Awake in its first step; its clock starts past the interval, so the
    // first group goes at once.
    world.Run(0.05f);
    EXPECT_EQ(world.Groups_Sent(), 1);
    EXPECT_EQ(world.Record().state, SPAWNER_ACTIVE);
    // About 0.45 s have passed, short of the 0.5 s interval, so still one group.
    world.Run(0.4f);
    EXPECT_EQ(world.Groups_Sent(), 1);
    // Now about 0.65 s: the second group went near 0.5 s.
    world.Run(0.2f);
    EXPECT_EQ(world.Groups_Sent(), 2);
    // The third group near 1.0 s uses up the stock of three, and the spawner is destroyed within
    // this same run.
    world.Run(1.0f);
    EXPECT_EQ(world.Groups_Sent(), 3);
    EXPECT_FALSE(world.Alive(world.spawner));
}

TEST(Spawner, WaitsWhileItsLivingUnitsWouldPassTheLimit) {
    Spawner_World world;
    // Zero alive units allowed: the spawner wakes but holds every group back.
    world.config->max_alive_spawned_units = 0;  // no group fits
    world.Run(2.0f);
    EXPECT_EQ(world.Groups_Sent(), 0);
    EXPECT_EQ(world.Record().state, SPAWNER_ACTIVE);
}

TEST(Spawner, OddConfigurationsSpawnNothingAndNeverDivideByZero) {
    struct Case {
        const char* name;
        Group_Spawn_Config_Id group;
        int32_t max_count;
        bool alive_after;
    };
    const Case cases[] = {
        {"no group: wakes but never sends anything", Group_Spawn_Config_Id::NONE, 3, true},
        {"no stock: crumbles at once", Group_Spawn_Config_Id::tier_1_skellington_melee, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Spawner_World world;
        // Each case builds its own world, so one case's config edits cannot leak into the next.
        world.config->spawn_group = c.group;
        world.config->spawn_group_max_count = c.max_count;
        world.Run(3.0f);
        EXPECT_EQ(world.Groups_Sent(), 0);
        EXPECT_EQ(world.Alive(world.spawner), c.alive_after);
        // No case enables spawn_as_meteorite, so any meteorite here would have come from some
        // other path.
        EXPECT_EQ(world.Count_Type(Entity_Type::et_meteorite), 0);
    }
}

TEST(Spawner, MeteoritesSkipBlockedPointsButTheVolleyStillCounts) {
    Spawner_World world;
    world.config->spawn_as_meteorite = true;
    world.config->meteorites_per_spawn = 3;
    // This world has no level: every point lies off it, as if blocked.
    world.Run(0.1f);
    EXPECT_EQ(world.Record().spawned, 1);
    EXPECT_EQ(world.Count_Type(Entity_Type::et_meteorite), 0);
}

TEST(Spawner, TheRewardFollowsTheShareOfItsStockItUsed) {
    struct Case {
        int32_t spawned;
        int32_t max_count;
        float ratio;
    };
    // The ratio is spawned over max_count, e.g. 4 of 8 gives 0.5; a stock of zero or below gives
    // 1.0 instead of a division.
    const Case cases[] = {{0, 8, 0.0f}, {4, 8, 0.5f}, {8, 8, 1.0f}, {0, 0, 1.0f}, {3, -2, 1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.spawned << " of " << c.max_count);
        EXPECT_FLOAT_EQ(Spawner_Reward_Ratio(c.spawned, c.max_count), c.ratio);
    }
}

}  // namespace
