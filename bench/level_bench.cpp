// The level's ground changing while the level plays, on a 64 x 64 level of the
// simulation harness: each step applies 32 corner-height changes and 16 ground
// kind changes through the level manager, rebuilding only the cells they touch
// and copying the grids only when they changed, against the same steps that
// also rebuild the region about each change and copy it, region by region
// (the old reference, the same steps rebuilding every cell and tile stack and
// copying every grid, is printed beside). Each run reports the heap calls each
// step made, malloc family included (there are no lakes to rebuild).
#include "bench/harness/level_churn.h"
#include "bench/harness/sim_harness.h"
#include "bench/ratio_reporter.h"

#include <benchmark/benchmark.h>

namespace {

enum { WARM_UP_STEPS = 120 };

void Run_Churn(benchmark::State& state, void (*reference)(Game_Simulation&)) {
    const Terrain_Tile_Set tile_set = Make_Churn_Tile_Set();
    Sim_Harness harness(*Find_Sim_Scenario("empty level"));
    harness.Host().resources.tile_set = &tile_set;
    int32_t step = 0;
    for (; step < WARM_UP_STEPS; ++step) {
        harness.Finish_Step();
        Queue_Level_Churn(harness.Simulation(), step);
        harness.Step();
    }
    const uint64_t allocations = Heap_Allocation_Count();
    for (auto _ : state) {
        harness.Finish_Step();
        Queue_Level_Churn(harness.Simulation(), step++);
        if (reference) reference(harness.Simulation());
        benchmark::DoNotOptimize(harness.Step());
    }
    harness.Finish_Step();
    state.counters["allocations_per_step"] =
        benchmark::Counter(double(Heap_Allocation_Count() - allocations) / double(state.iterations()));
}

void BM_Level_Churn_Step(benchmark::State& state) { Run_Churn(state, nullptr); }
BENCHMARK(BM_Level_Churn_Step)->UseRealTime();

void BM_Level_Churn_Step_Region_Rebuild(benchmark::State& state) { Run_Churn(state, &Rebuild_Dirty_Region); }
BENCHMARK(BM_Level_Churn_Step_Region_Rebuild)->UseRealTime();

void BM_Level_Churn_Step_Whole_Rebuild(benchmark::State& state) { Run_Churn(state, &Rebuild_Whole_Level); }
BENCHMARK(BM_Level_Churn_Step_Whole_Rebuild)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    return Run_Benchmarks_With_Ratios(
        argc, argv,
        {{"64 x 64 level, 32 heights + 16 kinds a step: dirty cells / each change's region rebuilt",
          "BM_Level_Churn_Step/real_time", "BM_Level_Churn_Step_Region_Rebuild/real_time", 1, 0.0,
          "BM_Level_Churn_Step_Whole_Rebuild/real_time"}});
}
