// Physics and sensors on a crowded 64 x 64 level (4000 walkers of both sides,
// 3000 detectors, 1000 shots, three lakes and the fence: 8007 of the 8192
// entities), each step timed apart, against baselines from the same run:
// - the physics task's whole step against stepping the same physics world bare;
// - the sensors' broad phase against Box2D's own dynamic tree over the same
//   colliders (built beforehand and left standing: its upkeep as colliders move
//   is not timed, which only flatters it), each collider's box queried, with
//   the same category filter, exact test and pair capacity; the old reference,
//   testing every pair, is printed beside (the pairs compared once);
// - the sensor task's whole step, with its pair count and whether the list filled.
// Each step also reports its heap allocations (malloc included, so the physics
// engine's own pools count too).
#include "bench/harness/physics_scenarios.h"
#include "bench/harness/sim_harness.h"
#include "bench/ratio_reporter.h"
#include "game/sim/component_manager.h"
#include "game/sim/collision_broad_phase.h"
#include "game/sim/physics_bodies.h"
#include "game/sim/physics_processor_box2d.h"
#include "game/sim/sensor_categories.h"
#include "game/sim/sensor_processor.h"
#include "game/sim/time_control.h"

#include <benchmark/benchmark.h>
#include <box2d/b2_dynamic_tree.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <set>
#include <utility>

namespace {

enum { UNITS = 4000, PROJECTILES = 1000, WARM_UP_STEPS = 120 };

void Populate_Stress(Sim_Harness& harness) { Populate_Bodies_And_Sensors(harness, UNITS, PROJECTILES); }
const Sim_Scenario STRESS = {"physics stress", 11, 64, &Populate_Stress};

struct Warm_Stress {
    Sim_Harness harness{STRESS};
    Warm_Stress() {
        for (int32_t i = 0; i < WARM_UP_STEPS; ++i) harness.Step();
        harness.Finish_Step();
    }
    Physics_Processor_Box2D& Physics() {
        return *static_cast<Physics_Processor_Box2D*>(harness.Simulation().Task(SIM_TASK_PHYSICS));
    }
    Sensor_Processor& Sensors() { return *harness.Simulation().sensor_processor; }
};

void Count_Allocations(benchmark::State& state, uint64_t before) {
    state.counters["allocations_per_step"] =
        benchmark::Counter(double(Heap_Allocation_Count() - before) / double(std::max<int64_t>(1, state.iterations())));
}

void BM_Physics_Step(benchmark::State& state) {
    Warm_Stress stress;
    Physics_Processor_Box2D& physics = stress.Physics();
    physics.Run_Step();
    const uint64_t before = Heap_Allocation_Count();
    for (auto _ : state) physics.Run_Step();
    Count_Allocations(state, before);
    state.counters["bodies"] = physics.Bodies().Body_Count();
}
BENCHMARK(BM_Physics_Step)->Unit(benchmark::kMicrosecond);

// The same world, driven the same way between the timed parts: only the
// engine's own step is timed.
void BM_Physics_World_Bare_Step(benchmark::State& state) {
    Warm_Stress stress;
    Game_Simulation& simulation = stress.harness.Simulation();
    Physics_Body_Table& bodies = stress.Physics().Bodies();
    Component_Pool_Of<Component_Physics_Body>& physics = simulation.components.Get<Component_Physics_Body>();
    Component_Pool_Of<Component_Position>& positions = simulation.components.Get<Component_Position>();
    const float dt = simulation.Time().scaled_dt;
    const uint64_t before = Heap_Allocation_Count();
    for (auto _ : state) {
        state.PauseTiming();
        for (uint32_t p = 0; p < physics.Count(); ++p) {
            bodies.Apply(physics.Handle_At(p), physics.Record_At(p), positions.Find_Component(physics.Handle_At(p)),
                         nullptr, 0);
        }
        state.ResumeTiming();
        bodies.Step(dt, 1, 1);
    }
    Count_Allocations(state, before);
}
BENCHMARK(BM_Physics_World_Bare_Step)->Unit(benchmark::kMicrosecond);

void BM_Sensor_Step(benchmark::State& state) {
    Warm_Stress stress;
    Sensor_Processor& sensors = stress.Sensors();
    sensors.Run_Step();
    const uint64_t before = Heap_Allocation_Count();
    for (auto _ : state) sensors.Run_Step();
    Count_Allocations(state, before);
    state.counters["colliders"] = sensors.Collider_Count();
    state.counters["pairs"] = sensors.Pair_Count();
    state.counters["list_full"] = sensors.Pairs_Filled() ? 1 : 0;
}
BENCHMARK(BM_Sensor_Step)->Unit(benchmark::kMicrosecond);

// The colliders of a warm stress step, copied out once: all of them (the
// detectors overlap so many units that the pair list fills), or all but the
// detectors (the list holds every pair).
struct Stress_Colliders {
    std::unique_ptr<Collider[]> colliders = std::make_unique<Collider[]>(COLLIDER_CAPACITY);
    int32_t count = 0;
    Sensor_Interaction_Matrix matrix;
    explicit Stress_Colliders(bool with_detectors) {
        Warm_Stress stress;
        Sensor_Processor& sensors = stress.Sensors();
        sensors.Run_Step();
        matrix = sensors.matrix;
        for (int32_t i = 0; i < sensors.Collider_Count(); ++i) {
            Collider c = sensors.Colliders()[i];
            const bool detector = c.category == SENSOR_CATEGORY_PLAYER_DETECT_UNITS ||
                                  c.category == SENSOR_CATEGORY_ENEMY_DETECT_UNITS;
            if (detector && !with_detectors) continue;
            c.id = uint16_t(count);
            colliders[count++] = c;
        }
    }
};
const Stress_Colliders& Colliders(bool with_detectors) {
    static const Stress_Colliders all(true);
    static const Stress_Colliders without_detectors(false);
    return with_detectors ? all : without_detectors;
}

// Every pair of the list that the category filter and the exact test accept.
int32_t Test_Every_Pair(const Stress_Colliders& c, std::set<std::pair<int, int>>* pairs) {
    int32_t found = 0;
    for (int32_t i = 0; i < c.count; ++i) {
        const Collider& a = c.colliders[i];
        if (!Collider_Is_Active(c.matrix, a)) continue;
        const uint32_t row = c.matrix.symmetric[a.category];
        for (int32_t j = i + 1; j < c.count; ++j) {
            const Collider& b = c.colliders[j];
            if (!Collider_Is_Active(c.matrix, b) || !((row >> b.category) & 1u)) continue;
            if (!Colliders_Overlap(a, b) && !Colliders_Overlap(b, a)) continue;
            ++found;
            if (pairs) pairs->insert({i, j});
        }
    }
    return found;
}

void BM_Broad_Phase(benchmark::State& state) {
    const Stress_Colliders& c = Colliders(state.range(0) != 0);
    auto buffers = std::make_unique<Broad_Phase_Buffers>();
    auto pairs = std::make_unique<Collision_Pair_List>();
    const uint64_t before = Heap_Allocation_Count();
    for (auto _ : state) Collision_Find_Pairs(*buffers, c.matrix, {c.colliders.get(), c.count}, *pairs);
    state.counters["allocations_per_step"] = double(Heap_Allocation_Count() - before) / double(state.iterations());
    state.counters["colliders"] = c.count;
    state.counters["pairs"] = pairs->Pair_Count();
    state.counters["list_full"] = pairs->filled ? 1 : 0;

    // Checked once: every pair found is a real one; with room left, all are found.
    std::set<std::pair<int, int>> expected;
    Test_Every_Pair(c, &expected);
    int32_t unknown = 0;
    for (int32_t i = 0; i < pairs->count; i += 2) unknown += expected.count({pairs->values[i], pairs->values[i + 1]}) ? 0 : 1;
    const bool complete = pairs->filled || int32_t(expected.size()) == pairs->Pair_Count();
    state.counters["overlapping_pairs"] = double(expected.size());
    if (unknown != 0 || !complete) state.SkipWithError("the broad phase differs from testing every pair");
}
BENCHMARK(BM_Broad_Phase)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

// Box2D's tree over the active colliders; each collider asks it for the boxes
// that touch its own, and the pairs that pass the filter and the exact test are
// listed (each once: the later collider of a pair finds it) up to the capacity.
struct Tree_Pairs {
    b2DynamicTree tree;
    const Stress_Colliders& c;
    Collision_Pair_List pairs;
    int32_t asking = 0;
    uint32_t row = 0;

    explicit Tree_Pairs(const Stress_Colliders& colliders) : c(colliders) {
        for (int32_t i = 0; i < c.count; ++i) {
            if (!Collider_Is_Active(c.matrix, c.colliders[i])) continue;
            tree.CreateProxy(Box(c.colliders[i]), reinterpret_cast<void*>(intptr_t(i)));
        }
    }
    static b2AABB Box(const Collider& collider) {
        b2AABB box;
        box.lowerBound.Set(collider.x - collider.size, collider.y - collider.size);
        box.upperBound.Set(collider.x + collider.size, collider.y + collider.size);
        return box;
    }
    void Find() {
        pairs.count = 0;
        pairs.filled = false;
        for (asking = 0; asking < c.count && !pairs.Full(); ++asking) {
            const Collider& a = c.colliders[asking];
            if (!Collider_Is_Active(c.matrix, a)) continue;
            row = c.matrix.symmetric[a.category];
            tree.Query(this, Box(a));
        }
    }
    bool QueryCallback(int32 proxy) {
        const int32_t other = int32_t(reinterpret_cast<intptr_t>(tree.GetUserData(proxy)));
        if (other >= asking) return true;
        const Collider& a = c.colliders[other];
        const Collider& b = c.colliders[asking];
        if (!((row >> a.category) & 1u) || (!Colliders_Overlap(a, b) && !Colliders_Overlap(b, a))) return true;
        if (pairs.Full()) {
            pairs.filled = true;
            return false;
        }
        pairs.values[pairs.count++] = uint16_t(other);
        pairs.values[pairs.count++] = uint16_t(asking);
        return true;
    }
};

void BM_Broad_Phase_Dynamic_Tree(benchmark::State& state) {
    const Stress_Colliders& c = Colliders(state.range(0) != 0);
    auto tree = std::make_unique<Tree_Pairs>(c);
    const uint64_t before = Heap_Allocation_Count();
    for (auto _ : state) tree->Find();
    state.counters["allocations_per_step"] = double(Heap_Allocation_Count() - before) / double(state.iterations());
    state.counters["pairs"] = tree->pairs.Pair_Count();
    state.counters["list_full"] = tree->pairs.Full() ? 1 : 0;
    // Checked once: with room left, the tree finds the pairs that testing every pair finds.
    if (!tree->pairs.Full() && tree->pairs.Pair_Count() != Test_Every_Pair(c, nullptr))
        state.SkipWithError("the tree's pairs differ from testing every pair");
}
BENCHMARK(BM_Broad_Phase_Dynamic_Tree)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

void BM_Broad_Phase_All_Pairs(benchmark::State& state) {
    const Stress_Colliders& c = Colliders(state.range(0) != 0);
    int32_t found = 0;
    for (auto _ : state) benchmark::DoNotOptimize(found = Test_Every_Pair(c, nullptr));
    state.counters["pairs"] = found;
}
BENCHMARK(BM_Broad_Phase_All_Pairs)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return Run_Benchmarks_With_Ratios(argc, argv, {
        {"physics step / bare physics world step", "BM_Physics_Step", "BM_Physics_World_Bare_Step"},
        {"broad phase / Box2D's dynamic tree (list fills)", "BM_Broad_Phase/1", "BM_Broad_Phase_Dynamic_Tree/1", 1, 0.0,
         "BM_Broad_Phase_All_Pairs/1"},
        {"broad phase / Box2D's dynamic tree (detectors left out)", "BM_Broad_Phase/0", "BM_Broad_Phase_Dynamic_Tree/0", 1,
         0.0, "BM_Broad_Phase_All_Pairs/0"},
    });
}
