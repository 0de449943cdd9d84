// Boss 5 levelling its arena: one step of Boss_5_Shape_Terrain on a 64 x 64
// level at the fast rate (10000 corners a second, a 30 Hz step: 334 corners
// each way), with a tenth of the corners off the height. Goal, as a ratio:
//   BM_Boss_5_Shape_Terrain_64 / BM_Plain_Height_Scan_64 <= 3: the step costs at
//       most three plain passes over the corner heights counting those off the height.
// Every step is also held to zero heap allocations.
//
// The level manager's queues are emptied before each step, as its own step does;
// the spawn queue is held at the quake's share, so the quake's show (effects
// built by the spawn queue's flush, not by this step) is refused at once.
#include "bench/harness/sim_harness.h"
#include "game/bosses/boss_5.h"
#include "game/sim/level_manager.h"
#include "game/sim/spawn_queue.h"
#include "game/sim/spawn_request.h"
#include "game/tweaks/tweaks_bosses.h"
#include "ratio_reporter.h"

#include <memory>

namespace {

constexpr int32_t SIDE = 64;
constexpr int32_t TARGET = 2;
constexpr float STEP = 1.0f / 30.0f;

struct Arena {
    Arena() : harness(std::make_unique<Sim_Harness>(Sim_Scenario{"boss_5_arena", 7, SIDE, nullptr})) {
        harness->Step();
        harness->Finish_Step();
        Game_Simulation& sim = harness->Simulation();
        Corner_Height_Grid& heights = sim.level_manager->corner_heights;
        for (int32_t i = 0; i < heights.Count(); ++i) heights.cells[size_t(i)] = int8_t(i % 10 == 0 ? (i % 20 ? 0 : 4) : TARGET);
        // The spawn queue at the quake's share: the show is refused, the levelling runs.
        Spawn_Request request;
        request.type = -1;
        while (sim.spawn_queue->Pending_Spawns() < SPAWN_QUEUE_REQUEST_CAPACITY / 2)
            sim.spawn_queue->Post_Spawn(*sim.entities, request);
    }
    void Reset_Queues() {
        Level_Manager& manager = *harness->Simulation().level_manager;
        manager.height_updates.Clear();
        manager.type_updates.Clear();
    }
    std::unique_ptr<Sim_Harness> harness;
};

void BM_Boss_5_Shape_Terrain_64(benchmark::State& state) {
    Arena arena;
    Game_Simulation& sim = arena.harness->Simulation();
    Random_Generator random(5);
    Boss_Update_Context context{sim, sim.components.Get<Component_Position>(), random, STEP, 0.0f, 0.0f};
    const bool skip = boss__boss_5__debug_skip_intro;
    boss__boss_5__debug_skip_intro = true;
    const uint64_t allocations_before = Heap_Allocation_Count();
    int64_t steps = 0, moved = 0;
    for (auto _ : state) {
        arena.Reset_Queues();
        benchmark::DoNotOptimize(Boss_5_Shape_Terrain(context, TARGET));
        moved += int64_t(sim.level_manager->height_updates.count);
        ++steps;
    }
    const uint64_t allocations = Heap_Allocation_Count() - allocations_before;
    boss__boss_5__debug_skip_intro = skip;
    if (allocations != 0) state.SkipWithError("the levelling allocated on the heap");
    state.counters["allocations_per_step"] = double(allocations) / double(steps ? steps : 1);
    state.counters["corners_per_step"] = double(moved) / double(steps ? steps : 1);
}
BENCHMARK(BM_Boss_5_Shape_Terrain_64);

// The baseline: one pass over the same heights counting the corners off the height.
void BM_Plain_Height_Scan_64(benchmark::State& state) {
    Arena arena;
    const Corner_Height_Grid& heights = arena.harness->Simulation().level_manager->corner_heights;
    for (auto _ : state) {
        int32_t low = 0, high = 0;
        const int8_t* cell = heights.Data();
        for (int32_t i = 0; i < heights.Count(); ++i) {
            low += cell[i] < TARGET ? 1 : 0;
            high += cell[i] > TARGET ? 1 : 0;
        }
        benchmark::DoNotOptimize(low);
        benchmark::DoNotOptimize(high);
    }
}
BENCHMARK(BM_Plain_Height_Scan_64);

}  // namespace

int main(int argc, char** argv) {
    return Run_Benchmarks_With_Ratios(argc, argv, {
        {"boss 5 arena levelling step, 64 x 64 / plain height scan", "BM_Boss_5_Shape_Terrain_64",
         "BM_Plain_Height_Scan_64"},
    });
}
