// Units at war: one step of two armies fighting (4000 units in groups of 16,
// 1000 arrows kept in flight), against the same with 1000 units and against an
// empty level, with the heap allocations of the warm steps; and the gameplay
// processors of the units task alone on the same worlds, run once more between
// steps in the task's order.
#include "bench/harness/fight_scenarios.h"
#include "bench/harness/sim_harness.h"

#include "game/sim/game_simulation.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

enum { WARM_UP_STEPS = 600 };

// The scenario's world after its warm-up; null (the run skipped) for an unknown name.
std::unique_ptr<Sim_Harness> Warm_Harness(benchmark::State& state, const char* scenario_name, int32_t arrows) {
    const Sim_Scenario* scenario = Find_Sim_Scenario(scenario_name);
    if (!scenario) {
        state.SkipWithError("no such scenario");
        return nullptr;
    }
    state.SetLabel(scenario->name);
    auto harness = std::make_unique<Sim_Harness>(*scenario);
    for (int32_t i = 0; i < WARM_UP_STEPS; ++i) {
        harness->Step();
        harness->Finish_Step();
        Top_Up_Arrows(*harness, arrows);
    }
    return harness;
}

void Run_Fight(benchmark::State& state, const char* scenario_name, int32_t arrows) {
    const std::unique_ptr<Sim_Harness> warm = Warm_Harness(state, scenario_name, arrows);
    if (!warm) return;
    Sim_Harness& harness = *warm;
    const uint64_t allocations = Heap_Allocation_Count();
    for (auto _ : state) {
        harness.Step();
        harness.Finish_Step();
        state.PauseTiming();
        Top_Up_Arrows(harness, arrows);
        state.ResumeTiming();
    }
    state.counters["allocations_per_step"] =
        benchmark::Counter(double(Heap_Allocation_Count() - allocations) / double(state.iterations()));
    state.counters["units_alive"] =
        benchmark::Counter(double(harness.Simulation().components.Get<Unit_AI_State>().Count()));
}

void Run_Units_Task(benchmark::State& state, const char* scenario_name, int32_t arrows) {
    const std::unique_ptr<Sim_Harness> warm = Warm_Harness(state, scenario_name, arrows);
    if (!warm) return;
    Sim_Harness& harness = *warm;
    Game_Simulation& simulation = harness.Simulation();
    for (auto _ : state) {
        for (const Sim_Processor_Slot slot : SIM_UNITS_TASK_ORDER) simulation.processors[slot]->Process(nullptr);
        state.PauseTiming();
        harness.Step();
        harness.Finish_Step();
        Top_Up_Arrows(harness, arrows);
        state.ResumeTiming();
    }
}

void BM_Units_Task_1000_Units(benchmark::State& state) { Run_Units_Task(state, "armies of 1000", 250); }
void BM_Units_Task_4000_Units(benchmark::State& state) { Run_Units_Task(state, "armies of 4000", 1000); }
BENCHMARK(BM_Units_Task_1000_Units)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Units_Task_4000_Units)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_Fight_Empty_Level(benchmark::State& state) { Run_Fight(state, "empty level", 0); }
void BM_Fight_1000_Units(benchmark::State& state) { Run_Fight(state, "armies of 1000", 250); }
void BM_Fight_4000_Units(benchmark::State& state) { Run_Fight(state, "armies of 4000", 1000); }
BENCHMARK(BM_Fight_Empty_Level)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Fight_1000_Units)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Fight_4000_Units)->UseRealTime()->Unit(benchmark::kMillisecond);
// Every kind's behaviour in one fight, against the swordsmen-only fight above.
void BM_Fight_Mixed_4000_Units(benchmark::State& state) { Run_Fight(state, "mixed armies of 4000", 1000); }
BENCHMARK(BM_Fight_Mixed_4000_Units)->UseRealTime()->Unit(benchmark::kMillisecond);
// The units task alone on the mixed fight: where the kinds' behaviours run,
// without the physics step that the whole step spends most of its time in.
void BM_Units_Task_Mixed_4000_Units(benchmark::State& state) { Run_Units_Task(state, "mixed armies of 4000", 1000); }
BENCHMARK(BM_Units_Task_Mixed_4000_Units)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
