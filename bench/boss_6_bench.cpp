// Boss 6 in its second attack: four cross beams turning, bullet circles every
// 0.35 s, and the shell of 1024 pieces placed round the sphere every step.
// Reported:
//   BM_Boss_6_Attack_2_Step: a whole simulation step of that fight, with the
//       heap allocations of the warm steps (goal: 0 per step);
//   BM_Boss_6_Attack_2_Boss_Processor: the boss processor alone on the same
//       world, run once more between steps;
//   and the processor's share of the step, as a ratio.
#include "bench/harness/boss_6_scene.h"
#include "bench/harness/sim_harness.h"
#include "ratio_reporter.h"

#include "game/sim/component_types.h"
#include "game/sim/game_simulation.h"
#include "game/tweaks/tweaks_bosses.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

enum { WARM_UP_STEPS = 240, ATTACK_2 = 12, STAGE_2 = 2 };

const Sim_Scenario BOSS_6_SCENARIO = Boss_6_Scenario("boss 6 attack 2", 12);

// Holds the boss in attack 2 with its shell up: the attack never reaches its
// break and the shell never breaks.
void Hold_In_Attack_2(Game_Simulation& simulation) {
    Component_Pool_Of<Component_Boss_6>& bosses = simulation.components.Get<Component_Boss_6>();
    for (uint32_t i = 0; i < bosses.Count(); ++i) {
        Component_Boss_6& record = bosses.Record_At(i);
        record.header.stage = STAGE_2;
        if (record.header.state != ATTACK_2) {
            record.header.state = ATTACK_2;
            record.header.timer = 0.0f;
        }
        record.shot_counter %= 5;
        record.shield_blend = Boss_Blend{1.0f, 1.0f, 0.0f, 0.0f};
        record.weapon_drop_active = 0;
        if (Component_Health* shield = simulation.components.Get<Component_Health>().Find_Component(record.shield_core))
            shield->health = shield->max_health;
    }
}

std::unique_ptr<Sim_Harness> Warm_Harness() {
    auto harness = std::make_unique<Sim_Harness>(BOSS_6_SCENARIO);
    for (int32_t i = 0; i < WARM_UP_STEPS; ++i) {
        harness->Step();
        harness->Finish_Step();
        Hold_In_Attack_2(harness->Simulation());
    }
    return harness;
}

void BM_Boss_6_Attack_2_Step(benchmark::State& state) {
    const std::unique_ptr<Sim_Harness> harness = Warm_Harness();
    const uint64_t allocations = Heap_Allocation_Count();
    for (auto _ : state) {
        harness->Step();
        harness->Finish_Step();
        state.PauseTiming();
        Hold_In_Attack_2(harness->Simulation());
        state.ResumeTiming();
    }
    state.counters["allocations_per_step"] =
        benchmark::Counter(double(Heap_Allocation_Count() - allocations) / double(state.iterations()));
    Game_Simulation& simulation = harness->Simulation();
    state.counters["bullets"] = benchmark::Counter(double(simulation.components.Get<Component_Projectile_Bullet>().Count()));
    state.counters["pieces"] = benchmark::Counter(double(simulation.components.Get<Component_Shield_Piece>().Count()));
}
BENCHMARK(BM_Boss_6_Attack_2_Step)->UseRealTime()->Unit(benchmark::kMicrosecond);

void BM_Boss_6_Attack_2_Boss_Processor(benchmark::State& state) {
    const std::unique_ptr<Sim_Harness> harness = Warm_Harness();
    Game_Simulation& simulation = harness->Simulation();
    const uint64_t allocations = Heap_Allocation_Count();
    for (auto _ : state) {
        simulation.processors[SIM_PROCESSOR_BOSS]->Process(nullptr);
        state.PauseTiming();
        harness->Step();
        harness->Finish_Step();
        Hold_In_Attack_2(simulation);
        state.ResumeTiming();
    }
    // The harness's steps between the timed runs allocate nothing either; this
    // counts both.
    state.counters["allocations_per_step"] =
        benchmark::Counter(double(Heap_Allocation_Count() - allocations) / double(state.iterations()));
}
BENCHMARK(BM_Boss_6_Attack_2_Boss_Processor)->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    Ratio_Reporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.Print_Ratios({{"boss processor's share of the boss 6 step", "BM_Boss_6_Attack_2_Boss_Processor/real_time",
                            "BM_Boss_6_Attack_2_Step/real_time"}});
    benchmark::Shutdown();
    return 0;
}
