// The bosses in a whole simulation step: boss 2 chasing as a twister in its
// last stage, and boss 1 with 128 meteorites in the air; each whole step against
// the boss processor's own share of it, with the heap allocations of the warm
// steps. And the tentacle's curve sampling against the plain way of sampling a
// polyline at even spacing: the cumulative lengths summed once, then a binary
// search on them for every sample. The old reference, a search from the
// polyline's start for every sample, is printed beside.
#include "bench/harness/boss_1_scene.h"
#include "bench/harness/sim_harness.h"
#include "bench/ratio_reporter.h"

#include "game/bosses/boss_2.h"
#include "game/schema/enums_entity_type.h"
#include "game/sim/game_simulation.h"
#include "game/sim/spawn_queue.h"
#include "game/sim/spawn_request.h"
#include "game/tweaks/tweaks_bosses.h"

#include <benchmark/benchmark.h>
#include <glm/geometric.hpp>

#include <algorithm>
#include <memory>

namespace {

enum { WARM_UP_STEPS = 120 };

void Populate_Boss_2(Sim_Harness& harness) { Populate_Boss(harness, int32_t(Entity_Type::et_boss_2_main)); }

const Sim_Scenario BOSS_2_SCENARIO{"boss 2 twister, stage 3", 5, 48, &Populate_Boss_2, true};
const Sim_Scenario BOSS_1_SCENARIO = Boss_1_Scenario("boss 1, 128 meteorites", 5, true);

// Keeps boss 2 where the benchmark wants it: spinning after the hero in stage 3
// with its tentacles curled (boss 1 is held by its scene).
void Hold_Boss_2(Game_Simulation& simulation) {
    Component_Pool_Of<Component_Boss_2>& pool = simulation.components.Get<Component_Boss_2>();
    if (pool.Count() == 0) return;
    Component_Boss_2& r = pool.Record_At(0);
    r.header.stage = 3;
    r.header.state = BOSS_2_TWISTER_WALK;
    r.header.timer = 1.0f;
    r.master_rotation = Boss_Blend{-5.5f, -5.5f, 0.0f, 0.0f};
    r.twister_damage = Boss_Blend{1.0f, 1.0f, 0.0f, 0.0f};
    for (Boss_2_Tentacle& t : r.tentacles) t.state = BOSS_2_TENTACLE_TWISTER;
}

std::unique_ptr<Sim_Harness> Warm(const Sim_Scenario& scenario, void (*hold)(Game_Simulation&)) {
    auto harness = std::make_unique<Sim_Harness>(scenario);
    for (int32_t i = 0; i < WARM_UP_STEPS; ++i) {
        harness->Step();
        harness->Finish_Step();
        hold(harness->Simulation());
    }
    return harness;
}

void Run_Step(benchmark::State& state, const Sim_Scenario& scenario, void (*hold)(Game_Simulation&)) {
    const std::unique_ptr<Sim_Harness> harness = Warm(scenario, hold);
    state.SetLabel(scenario.name);
    uint64_t allocations = 0;
    for (auto _ : state) {
        const uint64_t before = Heap_Allocation_Count();
        harness->Step();
        harness->Finish_Step();
        allocations += Heap_Allocation_Count() - before;
        state.PauseTiming();
        hold(harness->Simulation());
        state.ResumeTiming();
    }
    state.counters["allocations_per_step"] = benchmark::Counter(double(allocations) / double(state.iterations()));
    // What the sky held at the end: the scene asks for 128.
    if (const uint32_t meteorites = harness->Simulation().components.Get<Component_Boss_1_Meteorite>().Count())
        state.counters["meteorites"] = benchmark::Counter(double(meteorites));
}

void Run_Boss_Processor(benchmark::State& state, const Sim_Scenario& scenario, void (*hold)(Game_Simulation&)) {
    const std::unique_ptr<Sim_Harness> harness = Warm(scenario, hold);
    state.SetLabel(scenario.name);
    Game_Simulation& simulation = harness->Simulation();
    auto* boss = static_cast<Boss_Processor*>(simulation.processors[SIM_PROCESSOR_BOSS].get());
    uint64_t allocations = 0;
    for (auto _ : state) {
        const uint64_t before = Heap_Allocation_Count();
        boss->Process_With_Dt(1.0f / 60.0f);
        allocations += Heap_Allocation_Count() - before;
        state.PauseTiming();
        harness->Step();
        harness->Finish_Step();
        hold(simulation);
        state.ResumeTiming();
    }
    state.counters["allocations_per_step"] = benchmark::Counter(double(allocations) / double(state.iterations()));
}

void BM_Step_Boss_2_Twister(benchmark::State& state) { Run_Step(state, BOSS_2_SCENARIO, Hold_Boss_2); }
void BM_Boss_Processor_Boss_2_Twister(benchmark::State& state) {
    Run_Boss_Processor(state, BOSS_2_SCENARIO, Hold_Boss_2);
}
void BM_Step_Boss_1_Meteorites(benchmark::State& state) { Run_Step(state, BOSS_1_SCENARIO, Hold_Boss_1); }
void BM_Boss_Processor_Boss_1_Meteorites(benchmark::State& state) {
    Run_Boss_Processor(state, BOSS_1_SCENARIO, Hold_Boss_1);
}
BENCHMARK(BM_Step_Boss_2_Twister)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Boss_Processor_Boss_2_Twister)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Step_Boss_1_Meteorites)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Boss_Processor_Boss_1_Meteorites)->UseRealTime()->Unit(benchmark::kMicrosecond);

// ---- Curve sampling

const glm::vec2 CURVE[5] = {{0.0f, 0.0f}, {1.5f, 0.8f}, {0.8f, 1.8f}, {1.0f, 3.0f}, {2.0f, 2.2f}};

// The samples, each searched for from the polyline's start.
void Sample_Polyline_Searching(const Catmull_Rom_Polyline& line, glm::vec3 root, glm::vec2 direction,
                               Boss_2_Pose& out) {
    for (int32_t i = 0; i < BOSS_2_TENTACLE_PARTS; ++i) {
        const float s = float(i) * line.total_length / float(BOSS_2_TENTACLE_PARTS);
        glm::vec2 sample = line.points[line.count - 1];
        float walked = 0.0f;
        for (int32_t k = 1; k < line.count; ++k) {
            if (walked + line.lengths[k] >= s && line.lengths[k] > 0.0f) {
                sample = line.points[k - 1] + (line.points[k] - line.points[k - 1]) * ((s - walked) / line.lengths[k]);
                break;
            }
            walked += line.lengths[k];
        }
        out.points[i] = glm::vec3(root.x + direction.x * sample.x, root.y + direction.y * sample.x, root.z + sample.y);
    }
}

// The samples found by a binary search on the cumulative lengths, summed once.
void Sample_Polyline_Binary(const Catmull_Rom_Polyline& line, glm::vec3 root, glm::vec2 direction, Boss_2_Pose& out) {
    float along[CATMULL_ROM_MAX_POINTS];  // along[k]: the length from the start to point k
    along[0] = 0.0f;
    for (int32_t k = 1; k < line.count; ++k) along[k] = along[k - 1] + line.lengths[k];
    for (int32_t i = 0; i < BOSS_2_TENTACLE_PARTS; ++i) {
        const float s = float(i) * line.total_length / float(BOSS_2_TENTACLE_PARTS);
        // The first point at or past s ends the piece the sample lies on.
        const int32_t k = int32_t(std::lower_bound(along + 1, along + line.count, s) - along);
        glm::vec2 sample = line.points[line.count - 1];
        if (k < line.count) {
            const float t = line.lengths[k] > 0.0f ? (s - along[k - 1]) / line.lengths[k] : 0.0f;
            sample = line.points[k - 1] + (line.points[k] - line.points[k - 1]) * t;
        }
        out.points[i] = glm::vec3(root.x + direction.x * sample.x, root.y + direction.y * sample.x, root.z + sample.y);
    }
}

// The whole curve sampled as the game samples it, the polyline built the same
// way, then sampled by `Sample_Polyline`.
template <void (*Sample_Polyline)(const Catmull_Rom_Polyline&, glm::vec3, glm::vec2, Boss_2_Pose&)>
void Sample_Curve_With(glm::vec3 root, glm::vec2 direction, const glm::vec2* curve, float scale, Boss_2_Pose& out) {
    const glm::vec2 list[7] = {curve[0] * scale, curve[0] * scale, curve[1] * scale, curve[2] * scale,
                               curve[3] * scale, curve[4] * scale, curve[4] * scale};
    Catmull_Rom_Polyline line;
    Build_Catmull_Rom_Polyline(list, 7, boss__boss_2__tentacle__path_split_size, line);
    Sample_Polyline(line, root, direction, out);
}

// A fine step, as a tentacle drawn close up would use: the polyline is long and
// the search from the start shows its cost.
constexpr float FINE_STEP = 0.02f;

using Curve_Sampler = void (*)(glm::vec3, glm::vec2, const glm::vec2*, float, Boss_2_Pose&);
using Polyline_Sampler = void (*)(const Catmull_Rom_Polyline&, glm::vec3, glm::vec2, Boss_2_Pose&);

bool Same_Pose(const Boss_2_Pose& a, const Boss_2_Pose& b) {
    for (int32_t i = 0; i < BOSS_2_TENTACLE_PARTS; ++i)
        if (glm::length(a.points[i] - b.points[i]) > 1e-3f) return false;
    return true;
}

// range(0): 0 at the game's step, 1 at the fine step. Each sampler is checked
// once against the game's own before it is timed.
void Time_Curve(benchmark::State& state, Curve_Sampler sample) {
    const float saved = boss__boss_2__tentacle__path_split_size;
    boss__boss_2__tentacle__path_split_size = state.range(0) ? FINE_STEP : saved;
    Boss_2_Pose pose, game;
    Boss_2_Sample_Curve(glm::vec3(1.0f, 2.0f, 0.0f), glm::vec2(0.6f, 0.8f), CURVE, 1.5f, game);
    sample(glm::vec3(1.0f, 2.0f, 0.0f), glm::vec2(0.6f, 0.8f), CURVE, 1.5f, pose);
    if (!Same_Pose(game, pose)) state.SkipWithError("the samples differ from the game's");
    for (auto _ : state) {
        sample(glm::vec3(1.0f, 2.0f, 0.0f), glm::vec2(0.6f, 0.8f), CURVE, 1.5f, pose);
        benchmark::DoNotOptimize(pose);
    }
    boss__boss_2__tentacle__path_split_size = saved;
}
void BM_Sample_Curve(benchmark::State& state) { Time_Curve(state, Boss_2_Sample_Curve); }
void BM_Sample_Curve_Binary_Search(benchmark::State& state) { Time_Curve(state, Sample_Curve_With<Sample_Polyline_Binary>); }
void BM_Sample_Curve_Searching(benchmark::State& state) { Time_Curve(state, Sample_Curve_With<Sample_Polyline_Searching>); }
BENCHMARK(BM_Sample_Curve)->Arg(0)->Arg(1);
BENCHMARK(BM_Sample_Curve_Binary_Search)->Arg(0)->Arg(1);
BENCHMARK(BM_Sample_Curve_Searching)->Arg(0)->Arg(1);

// The sampling alone, on the idle curve's polyline at the game's step.
Catmull_Rom_Polyline Idle_Polyline() {
    const glm::vec2 list[7] = {CURVE[0] * 1.5f, CURVE[0] * 1.5f, CURVE[1] * 1.5f, CURVE[2] * 1.5f,
                               CURVE[3] * 1.5f, CURVE[4] * 1.5f, CURVE[4] * 1.5f};
    Catmull_Rom_Polyline line;
    Build_Catmull_Rom_Polyline(list, 7, boss__boss_2__tentacle__path_split_size, line);
    return line;
}
void Time_Polyline(benchmark::State& state, Polyline_Sampler sample) {
    const Catmull_Rom_Polyline line = Idle_Polyline();
    Boss_2_Pose pose, game;
    Boss_2_Sample_Polyline(line, glm::vec3(1.0f, 2.0f, 0.0f), glm::vec2(0.6f, 0.8f), game);
    sample(line, glm::vec3(1.0f, 2.0f, 0.0f), glm::vec2(0.6f, 0.8f), pose);
    if (!Same_Pose(game, pose)) state.SkipWithError("the samples differ from the game's");
    for (auto _ : state) {
        sample(line, glm::vec3(1.0f, 2.0f, 0.0f), glm::vec2(0.6f, 0.8f), pose);
        benchmark::DoNotOptimize(pose);
    }
}
void BM_Sample_Polyline(benchmark::State& state) { Time_Polyline(state, Boss_2_Sample_Polyline); }
void BM_Sample_Polyline_Binary_Search(benchmark::State& state) { Time_Polyline(state, Sample_Polyline_Binary); }
void BM_Sample_Polyline_Searching(benchmark::State& state) { Time_Polyline(state, Sample_Polyline_Searching); }
BENCHMARK(BM_Sample_Polyline);
BENCHMARK(BM_Sample_Polyline_Binary_Search);
BENCHMARK(BM_Sample_Polyline_Searching);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    Ratio_Reporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.Print_Ratios({
        {"boss processor share of a step, boss 2 twister in stage 3", "BM_Boss_Processor_Boss_2_Twister/real_time",
         "BM_Step_Boss_2_Twister/real_time"},
        {"boss processor share of a step, boss 1 and 128 meteorites", "BM_Boss_Processor_Boss_1_Meteorites/real_time",
         "BM_Step_Boss_1_Meteorites/real_time"},
        {"tentacle curve samples, one cursor / binary search on cumulative lengths", "BM_Sample_Curve/0",
         "BM_Sample_Curve_Binary_Search/0", 1, 0.5, "BM_Sample_Curve_Searching/0"},
        {"the same on a fine polyline", "BM_Sample_Curve/1", "BM_Sample_Curve_Binary_Search/1", 1, 0.0,
         "BM_Sample_Curve_Searching/1"},
        {"the 24 samples alone, cursor / binary search", "BM_Sample_Polyline", "BM_Sample_Polyline_Binary_Search", 1,
         0.0, "BM_Sample_Polyline_Searching"},
    });
    benchmark::Shutdown();
    return 0;
}
