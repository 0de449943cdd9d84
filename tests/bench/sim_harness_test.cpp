// The headless harness's scenarios as checks: one seed gives one run, and a warm
// simulation allocates nothing while it steps.
#include "bench/harness/fight_scenarios.h"
#include "bench/harness/level_churn.h"
#include "bench/harness/sim_harness.h"
#include "game/sim/entity_manager.h"
#include "game/sim/level_manager.h"
#include "game/sim/level_start.h"
#include "bench/harness/skeleton_scenarios.h"
#include "game/sim/component_manager.h"
#include "game/sim/frame_output.h"
#include "game/sim/spawn_queue.h"
#include "game/sim/spawn_request.h"
#include "game/schema/enums_entity_type.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

enum { DETERMINISM_STEPS = 600, WARM_UP_STEPS = 120, COUNTED_STEPS = 300 };

TEST(Sim_Harness_Scenarios, TwoRunsOfOneSeedHashAlike) {
    for (int32_t i = 0; i < SIM_SCENARIO_COUNT; ++i) {
        SCOPED_TRACE(SIM_SCENARIOS[i].name);
        const uint64_t first = Sim_Harness(SIM_SCENARIOS[i]).Run_And_Hash(DETERMINISM_STEPS);
        const uint64_t second = Sim_Harness(SIM_SCENARIOS[i]).Run_And_Hash(DETERMINISM_STEPS);
        EXPECT_EQ(first, second);
    }
}

TEST(Sim_Harness_Scenarios, AnotherSeedGivesAnotherRun) {
    Sim_Scenario other = *Find_Sim_Scenario("butterflies");
    const uint64_t first = Sim_Harness(other).Run_And_Hash(60);
    other.seed += 1;
    EXPECT_NE(Sim_Harness(other).Run_And_Hash(60), first);
}

TEST(Sim_Harness_Scenarios, AWarmSimulationStepsWithoutHeapAllocations) {
    for (int32_t i = 0; i < SIM_SCENARIO_COUNT; ++i) {
        SCOPED_TRACE(SIM_SCENARIOS[i].name);
        const uint64_t at_start = Heap_Allocation_Count();
        Sim_Harness harness(SIM_SCENARIOS[i]);
        ASSERT_GT(Heap_Allocation_Count(), at_start);  // the count sees the set-up's allocations
        for (int32_t step = 0; step < WARM_UP_STEPS; ++step) harness.Step();
        const uint64_t before = Heap_Allocation_Count();
        for (int32_t step = 0; step < COUNTED_STEPS; ++step) harness.Step();
        harness.Finish_Step();
        EXPECT_EQ(Heap_Allocation_Count() - before, 0u);
    }
}

// The biggest world the benchmarks step: the 4000-unit war with arrows kept
// flying and the hero's army of every minion kind in it. The physics engine's
// contacts grow for hundreds of steps as the armies close in; what it needs for
// them was set aside when the first world was made, so even late in the fight a
// step takes nothing from the heap.
TEST(Sim_Harness_Scenarios, TheWarWithTheHerosArmyStepsWithoutHeapAllocationsLateInTheFight) {
    enum { WAR_WARM_UP_STEPS = 600, WAR_COUNTED_STEPS = 240, ARROWS = 1000, MINIONS_PER_KIND = 32 };
    const Sim_Scenario* scenario = Find_Sim_Scenario("armies of 4000");
    ASSERT_NE(scenario, nullptr);
    Sim_Harness harness(*scenario);
    harness.Simulation().parameters->game_mode = GAME_MODE_BASIC;
    harness.Step();
    harness.Finish_Step();
    ASSERT_FALSE(Entity_Is_None(Level_Manager::Get_Hero_Handle(harness.Simulation())));
    Give_Hero_Army(harness, MINIONS_PER_KIND);
    uint64_t allocations = 0;
    for (int32_t step = 0; step < WAR_WARM_UP_STEPS + WAR_COUNTED_STEPS; ++step) {
        const uint64_t before = Heap_Allocation_Count();
        harness.Step();
        harness.Finish_Step();
        if (step >= WAR_WARM_UP_STEPS) allocations += Heap_Allocation_Count() - before;
        Top_Up_Arrows(harness, ARROWS);
    }
    EXPECT_EQ(allocations, 0u);
}

// The churn's effects are really built and really go: after each step the 200 of
// that step are alive, their records in place, nothing left over from before.
TEST(Sim_Harness_Scenarios, TheSpawnChurnBuildsAndEndsItsEffectsEveryStep) {
    Sim_Harness harness(*Find_Sim_Scenario("spawn churn"));
    for (int32_t step = 0; step < 30; ++step) harness.Step();
    harness.Finish_Step();
    const Game_Simulation& simulation = harness.Simulation();
    EXPECT_EQ(simulation.components.Get<Component_Particle_Emitter>().Count(), 80u);
    EXPECT_EQ(simulation.components.Get<Component_Light_Effect>().Count(), 40u);
    EXPECT_EQ(simulation.components.Get<Component_Direction_Warning>().Count(), 40u);
    EXPECT_EQ(simulation.components.Get<Component_Light_Column>().Count(), 40u);
}

// The typical level's groups are built whole by the entity factory at the
// first step: about 600 units, each in a group, on both sides.
TEST(Sim_Harness_Scenarios, TheTypicalLevelBuildsItsGroupsWhole) {
    Sim_Harness harness(*Find_Sim_Scenario("typical groups"));
    harness.Step();
    harness.Step();
    harness.Finish_Step();
    const Game_Simulation& simulation = harness.Simulation();
    const auto& units = simulation.components.Get<Unit_AI_State>();
    const auto& members = simulation.components.Get<Unit_Group_Member>();
    const auto& owners = simulation.components.Get<Component_Owner>();
    EXPECT_GE(units.Count(), 600u);
    EXPECT_LE(units.Count(), 640u);
    int32_t player = 0, in_groups = 0;
    for (uint32_t i = 0; i < units.Count(); ++i) {
        const Entity_Handle unit = units.Handle_At(i);
        in_groups += members.Find_Component(unit) ? 1 : 0;
        const Component_Owner* owner = owners.Find_Component(unit);
        player += owner && owner->owner == int32_t(Owner_Type::player) ? 1 : 0;
    }
    EXPECT_EQ(in_groups, int32_t(units.Count()));
    EXPECT_GT(player, 200);
    EXPECT_LT(player, int32_t(units.Count()) - 200);
}

// The lit level's tasks run in the step: its frames carry point lights with
// shadow segments, blob shadows and lit sprites.
TEST(Sim_Harness_Scenarios, TheLitLevelsFramesCarryLightsShadowsAndSprites) {
    Sim_Harness harness(*Find_Sim_Scenario("lit level"));
    const Simulator_Frame_Output* output = nullptr;
    for (int32_t step = 0; step < 4; ++step) output = harness.Step();
    ASSERT_NE(output, nullptr);
    int32_t segments = 0;
    for (int32_t i = 0; i < output->lights.count; ++i) segments += output->lights.items[i].occluder_count;
    EXPECT_GT(output->lights.count, 0);
    EXPECT_GT(segments, 0);
    EXPECT_GT(output->ambient_shadows.count, 0);
    EXPECT_GT(output->sprites.Size(), 0u);
    harness.Finish_Step();
}

TEST(Sim_Harness_Scenarios, GroundChangingEveryStepNeedsNoHeapAllocations) {
    const Terrain_Tile_Set tile_set = Make_Churn_Tile_Set();
    Sim_Harness harness(*Find_Sim_Scenario("empty level"));
    harness.Host().resources.tile_set = &tile_set;
    uint64_t before = 0;
    for (int32_t step = 0; step < WARM_UP_STEPS + COUNTED_STEPS; ++step) {
        if (step == WARM_UP_STEPS) before = Heap_Allocation_Count();
        harness.Finish_Step();
        Queue_Level_Churn(harness.Simulation(), step);
        harness.Step();
    }
    harness.Finish_Step();
    EXPECT_EQ(Heap_Allocation_Count() - before, 0u);
    // The changes reach the ground: even steps raise, odd steps lower again.
    Queue_Level_Churn(harness.Simulation(), WARM_UP_STEPS + COUNTED_STEPS);
    harness.Step();
    harness.Finish_Step();
    const Level_Manager& level = *harness.Simulation().level_manager;
    int32_t raised = 0;
    for (const int8_t height : level.corner_heights.cells) raised += height != 0;
    EXPECT_GT(raised, 0);
}
// The crowd of skeleton units reaches the frame output: one record per unit
// whose instance was made, each with triangles and the atlas texture, and the
// poses move from one frame to the next.
TEST(Sim_Harness_Scenarios, SkeletonUnitsReachTheFrameOutputAndAnimate) {
    Sim_Harness harness(*Find_Sim_Scenario("skeleton units"));
    int32_t made = 0;
    const auto& instances = harness.Simulation().components.Get<Component_Spine_Instance>();
    for (uint32_t i = 0; i < instances.Count(); ++i) made += instances.Record_At(i).instance != nullptr;
    ASSERT_EQ(made, int32_t(HARNESS_SKELETON_UNIT_COUNT));

    std::vector<Spine_Vertex> earlier;
    int32_t moved = 0;
    for (int32_t step = 0; step < 30; ++step) {
        const Simulator_Frame_Output* output = harness.Step();
        if (!output) continue;
        const auto& records = output->spine_instances;
        ASSERT_EQ(records.count, made);
        for (int32_t r = 0; r < records.count; ++r) {
            SCOPED_TRACE(r);
            EXPECT_GT(records[r].vertex_count, 0);
            EXPECT_GT(records[r].index_count, 0);
            EXPECT_NE(records[r].texture_name, 0);
        }
        // The first unit is the hero: its pose changes as its animation plays.
        const Spine_Output_Record& hero = records[0];
        std::vector<Spine_Vertex> now(hero.vertices, hero.vertices + hero.vertex_count);
        if (!earlier.empty() && (now.size() != earlier.size() ||
                                 std::memcmp(now.data(), earlier.data(), now.size() * sizeof(Spine_Vertex)) != 0))
            ++moved;
        earlier = std::move(now);
    }
    harness.Finish_Step();
    EXPECT_GT(moved, 20);
}

// A gun bought every few steps shows itself at the shop and goes to the
// hero's hand: each show is a skeleton entity that lives a moment. Once the
// first shows have come and gone, the later ones take the instances the
// earlier ones gave back, and the steps take nothing from the heap.
TEST(Sim_Harness_Scenarios, BoughtGunsShowThemselvesWithoutHeapAllocations) {
    enum { SHOW_EVERY = 4, WARM_UP = 120, COUNTED = 400 };
    Sim_Harness harness(Sim_Scenario{"bought guns", 23, 32, nullptr, true});
    Game_Simulation& sim = harness.Simulation();
    harness.Step();
    harness.Finish_Step();
    const Entity_Handle hero = sim.entities->Create();
    sim.components.Get<Component_Position>().Add_Component(hero)->position = glm::vec3(16.0f, 16.0f, 0.0f);
    Component_Health& health = *sim.components.Get<Component_Health>().Add_Component(hero);
    health.health = health.max_health = 100.0f;
    sim.level_manager->hero = hero;

    int32_t posted = 0, most_shown = 0;
    uint64_t counted = 0;
    for (int32_t step = 0; step < WARM_UP + COUNTED; ++step) {
        if (step % SHOW_EVERY == 0) {
            Spawn_Request request;
            request.type = int32_t(Entity_Type::et_weapon_pickup_purchase_anim);
            request.position = glm::vec3(14.0f + float(step % 5), 17.0f, 0.0f);
            Weapon_Pickup_Params params;
            params.weapon = Hero_Secondary_Weapon_Config_Id::machine_gun;
            request.Set_Weapon_Pickup_Params(params);
            sim.spawn_queue->Post_Spawn(*sim.entities, request);
            ++posted;
        }
        const uint64_t before = Heap_Allocation_Count();
        harness.Step();
        harness.Finish_Step();
        if (step >= WARM_UP) counted += Heap_Allocation_Count() - before;
        most_shown = std::max(most_shown, int32_t(sim.components.Get<Component_Weapon_Pickup>().Count()));
    }
    EXPECT_EQ(counted, 0u);
    // The shows really came and went: a few at a time, not all of them at once.
    EXPECT_GT(most_shown, 0);
    EXPECT_LT(most_shown, posted / 4);
}

}  // namespace
