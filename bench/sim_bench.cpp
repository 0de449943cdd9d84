// The simulation core's hot paths, each against a baseline in the same run:
// - one step of each harness scenario (the first is an empty level) against a bare
//   group of 28 empty tasks with the same waits, launched the same way; each step
//   also reports the heap allocations it made, on any thread, after a warm-up.
//   A level builds one path field a step until every cell has one (4096 steps on
//   the 64 x 64 levels here), so the steps are timed in both phases: while the
//   fields fill in (after 120 steps, every scenario) and, for the empty level,
//   once they are all built;
// - finding a component against a plain array indexed by entity, adding and
//   removing against the same moves in a plain dense array;
// - removing the components of 1000 entities in one batch against 1000 single removals;
// - clearing a frame output against resetting the same lists' counts by hand
//   (the old reference, clearing the whole record with memset, printed beside).
#include "bench/harness/sim_harness.h"
#include "bench/ratio_reporter.h"
#include "engine/tasks/task_manager_impl.h"
#include "game/sim/component_manager.h"
#include "game/sim/frame_output.h"
#include "game/sim/path_finding.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

enum { WARM_UP_STEPS = 120, REMOVED_ENTITIES = 1000, SETTLING_STEP_LIMIT = 20000 };

// --- Steps --------------------------------------------------------------------

int32_t Path_Fields_Built(Sim_Harness& harness) {
    const Path_Finding* paths = harness.Simulation().path_finding;
    return paths ? paths->Computed_Count() : 0;
}

bool Path_Fields_Complete(Sim_Harness& harness) {
    const Path_Finding* paths = harness.Simulation().path_finding;
    return !paths || !paths->Has_Path_Data() || paths->Computed_Count() >= paths->Width() * paths->Height();
}

// Times steps of a warmed harness; the path fields built when the timing began
// and ended are reported, so the figure shows which phase it measured.
void Time_Steps(benchmark::State& state, Sim_Harness& harness) {
    harness.Finish_Step();
    const int32_t fields_before = Path_Fields_Built(harness);
    const uint64_t allocations = Heap_Allocation_Count();
    for (auto _ : state) benchmark::DoNotOptimize(harness.Step());
    harness.Finish_Step();
    state.counters["allocations_per_step"] =
        benchmark::Counter(double(Heap_Allocation_Count() - allocations) / double(state.iterations()));
    state.counters["path_fields_before"] = benchmark::Counter(double(fields_before));
    state.counters["path_fields_after"] = benchmark::Counter(double(Path_Fields_Built(harness)));
}

// 120 steps in: the path fields are still filling in, one a step.
void BM_Sim_Step(benchmark::State& state) {
    const Sim_Scenario& scenario = SIM_SCENARIOS[state.range(0)];
    state.SetLabel(std::string(scenario.name) + ", path fields filling in");
    Sim_Harness harness(scenario);
    for (int32_t i = 0; i < WARM_UP_STEPS; ++i) harness.Step();
    Time_Steps(state, harness);
}
BENCHMARK(BM_Sim_Step)->DenseRange(0, SIM_SCENARIO_COUNT - 1)->UseRealTime();

// Stepped until every path field is built: the step a level settles into.
void BM_Sim_Step_Settled(benchmark::State& state) {
    const Sim_Scenario& scenario = SIM_SCENARIOS[state.range(0)];
    state.SetLabel(std::string(scenario.name) + ", path fields all built");
    Sim_Harness harness(scenario);
    // The fields are read between steps only: every 64 steps the running one is finished.
    int32_t steps = 0;
    while (steps < SETTLING_STEP_LIMIT && !Path_Fields_Complete(harness)) {
        for (int32_t i = 0; i < 64; ++i, ++steps) harness.Step();
        harness.Finish_Step();
    }
    for (int32_t i = 0; i < WARM_UP_STEPS; ++i) harness.Step();
    if (!Path_Fields_Complete(harness)) state.SkipWithError("the path fields never all got built");
    Time_Steps(state, harness);
    state.counters["settling_steps"] = benchmark::Counter(double(steps));
}
BENCHMARK(BM_Sim_Step_Settled)->Arg(0)->UseRealTime();

// An empty task that waits for what its simulation slot waits for.
class Bare_Task final : public Game_Task {
public:
    Bare_Task(Task_Manager* manager_, Sim_Task_Slot slot_)
        : Game_Task(SIM_TASK_SLOTS[slot_].name, false, SIM_TASK_SLOTS[slot_].stack_size), manager(manager_), slot(slot_) {}
    void Execute() override {
        const Sim_Task_Slot_Info& info = SIM_TASK_SLOTS[slot];
        for (int32_t i = 0; i < info.wait_count; ++i) manager->Wait(this, (*tasks)[info.waits[i]].get());
    }
    Task_Manager* manager;
    Sim_Task_Slot slot;
    const std::vector<std::shared_ptr<Game_Task>>* tasks = nullptr;
};

void BM_Bare_Task_Group(benchmark::State& state) {
    const std::shared_ptr<Task_Manager> manager = Task_Manager_Impl::Create(Task_Manager_Config());
    std::vector<std::shared_ptr<Game_Task>> tasks;
    for (int32_t slot = 0; slot < SIM_TASK_SLOT_COUNT; ++slot)
        tasks.push_back(std::make_shared<Bare_Task>(manager.get(), Sim_Task_Slot(slot)));
    for (auto& task : tasks) static_cast<Bare_Task*>(task.get())->tasks = &tasks;
    const int group = manager->Create_Task_Group(tasks.data(), unsigned(tasks.size()), false);
    for (auto _ : state) manager->Run_Until_Done_And_Restart(group);
    manager->Run_Until_Done(group);
}
BENCHMARK(BM_Bare_Task_Group)->UseRealTime();

// --- One storage ----------------------------------------------------------------

using Health_Pool = Component_Pool_Of<Component_Health>;

Entity_Handle Spread_Handle(uint32_t i) { return Make_Entity_Handle((i * 2654435761u) % ENTITY_CAPACITY, 0); }

void BM_Find_Component(benchmark::State& state) {
    auto pool = std::make_unique<Health_Pool>("Component_Health");
    for (uint32_t i = 0; i < 4096; ++i) pool->Add_Component(Spread_Handle(i))->health = float(i);
    uint32_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(pool->Find_Component(Spread_Handle(i)));
        i = (i + 1) & 8191;
    }
}
BENCHMARK(BM_Find_Component);

// The storage's find against a plain array indexed by entity.
struct Plain_Health_Array {
    bool present[ENTITY_CAPACITY] = {};
    Component_Health records[ENTITY_CAPACITY];
    Component_Health* Find(Entity_Handle handle) {
        const uint32_t index = Entity_Index(handle);
        return index < ENTITY_CAPACITY && present[index] ? &records[index] : nullptr;
    }
};

void BM_Find_Plain_Array(benchmark::State& state) {
    auto array = std::make_unique<Plain_Health_Array>();
    for (uint32_t i = 0; i < 4096; ++i) {
        array->present[Entity_Index(Spread_Handle(i))] = true;
        array->records[Entity_Index(Spread_Handle(i))].health = float(i);
    }
    uint32_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(array->Find(Spread_Handle(i)));
        i = (i + 1) & 8191;
    }
}
BENCHMARK(BM_Find_Plain_Array);

// Each iteration adds a batch of entities to a storage that holds 2048 records and
// then removes the same entities in a scrambled order. The baseline does the same
// record and handle moves in a plain dense array whose removal positions were
// worked out beforehand, as if the caller kept them: what the storage adds is its
// sparse index and its checks.
enum { STANDING_RECORDS = 2048, BATCH = 256 };

Entity_Handle Batch_Handle(uint32_t i) { return Spread_Handle(STANDING_RECORDS + i); }
uint32_t Scrambled(uint32_t i) { return (i * 97u + 13u) % BATCH; }

void BM_Add_Remove_Component(benchmark::State& state) {
    auto pool = std::make_unique<Health_Pool>("Component_Health");
    for (uint32_t i = 0; i < STANDING_RECORDS; ++i) pool->Add_Component(Spread_Handle(i));
    for (auto _ : state) {
        for (uint32_t i = 0; i < BATCH; ++i) pool->Add_Component(Batch_Handle(i))->health = 1.0f;
        for (uint32_t i = 0; i < BATCH; ++i) pool->Remove_Component(Batch_Handle(Scrambled(i)));
    }
    state.SetItemsProcessed(state.iterations() * BATCH);
}
BENCHMARK(BM_Add_Remove_Component);

struct Plain_Dense_Array {
    Entity_Handle handles[ENTITY_CAPACITY];
    Component_Health records[ENTITY_CAPACITY];
    uint32_t count = 0;
};

void BM_Add_Remove_Plain_Array(benchmark::State& state) {
    auto array = std::make_unique<Plain_Dense_Array>();
    for (uint32_t i = 0; i < STANDING_RECORDS; ++i) array->handles[array->count++] = Spread_Handle(i);
    // Where each removal finds its entity, worked out once.
    std::vector<uint32_t> positions;
    {
        std::vector<Entity_Handle> order(array->handles, array->handles + STANDING_RECORDS);
        for (uint32_t i = 0; i < BATCH; ++i) order.push_back(Batch_Handle(i));
        for (uint32_t i = 0; i < BATCH; ++i) {
            const Entity_Handle removed = Batch_Handle(Scrambled(i));
            uint32_t p = 0;
            while (order[p] != removed) ++p;
            positions.push_back(p);
            order[p] = order.back();
            order.pop_back();
        }
    }
    for (auto _ : state) {
        for (uint32_t i = 0; i < BATCH; ++i) {
            const uint32_t p = array->count++;
            array->records[p] = Component_Health();
            array->records[p].health = 1.0f;
            array->handles[p] = Batch_Handle(i);
        }
        for (uint32_t i = 0; i < BATCH; ++i) {
            const uint32_t p = positions[i];
            const uint32_t last = --array->count;
            array->records[p] = array->records[last];
            array->handles[p] = array->handles[last];
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * BATCH);
}
BENCHMARK(BM_Add_Remove_Plain_Array);

// --- Removing entities ---------------------------------------------------------

// 1000 entities with records in six storages, as a level's units have.
void Give_Records(Component_Manager& components) {
    for (uint32_t i = 0; i < REMOVED_ENTITIES; ++i) {
        const Entity_Handle entity = Make_Entity_Handle(i, 0);
        components.Get<Component_Position>().Add_Component(entity);
        components.Get<Component_Entity_Type>().Add_Component(entity);
        components.Get<Component_Sprite>().Add_Component(entity);
        components.Get<Component_Health>().Add_Component(entity);
        components.Get<Component_Owner>().Add_Component(entity);
        if (i % 4 == 0) components.Get<Unit_Group_Member>().Add_Component(entity);
    }
}

void BM_Remove_Entities_Batch(benchmark::State& state) {
    auto components = std::make_unique<Component_Manager>();
    std::vector<Entity_Handle> list;
    for (uint32_t i = 0; i < REMOVED_ENTITIES; ++i) list.push_back(Make_Entity_Handle(i, 0));
    for (auto _ : state) {
        state.PauseTiming();
        Give_Records(*components);
        state.ResumeTiming();
        components->Remove_Entities(list.data(), uint32_t(list.size()));
    }
}
BENCHMARK(BM_Remove_Entities_Batch)->UseRealTime();

void BM_Remove_Entities_Singly(benchmark::State& state) {
    auto components = std::make_unique<Component_Manager>();
    for (auto _ : state) {
        state.PauseTiming();
        Give_Records(*components);
        state.ResumeTiming();
        for (uint32_t i = 0; i < REMOVED_ENTITIES; ++i) components->Remove_Entity(Make_Entity_Handle(i, 0));
    }
}
BENCHMARK(BM_Remove_Entities_Singly)->UseRealTime();

// --- Frame output ------------------------------------------------------------------

void BM_Frame_Output_Clear(benchmark::State& state) {
    auto output = std::make_unique<Simulator_Frame_Output>();
    for (auto _ : state) {
        output->Clear();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Frame_Output_Clear);

// The lists Clear empties, each count set to 0 where it stands, and the outcome
// back to its defaults: the least a clear can do.
void BM_Frame_Output_Reset_Counts(benchmark::State& state) {
    auto output = std::make_unique<Simulator_Frame_Output>();
    for (auto _ : state) {
        Simulator_Frame_Output& o = *output;
        o.outcome = Simulation_Outcome();
        o.floating_texts.count = 0;
        o.health_bars.count = 0;
        o.sprites.count.store(0, std::memory_order_relaxed);
        o.spine_instances.count = 0;
        o.overlay_sprites.count = 0;
        o.ambient_shadows.count = 0;
        o.ground_sprites.count = 0;
        o.splat_circles.count = 0;
        o.circle_meshes.count = 0;
        o.trails.count.store(0, std::memory_order_relaxed);
        o.tiny_trail_points.count = 0;
        o.lightning.count.store(0, std::memory_order_relaxed);
        o.audio.one_shot_sounds.count = 0;
        o.audio.looping_sounds.count = 0;
        o.audio.music_requests.count = 0;
        o.debug_vectors.count = 0;
        o.fine_debug_vectors.count = 0;
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Frame_Output_Reset_Counts);

void BM_Frame_Output_Memset(benchmark::State& state) {
    auto output = std::make_unique<Simulator_Frame_Output>();
    for (auto _ : state) {
        std::memset(static_cast<void*>(output.get()), 0, sizeof(Simulator_Frame_Output));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Frame_Output_Memset);

std::vector<Bench_Ratio> Sim_Ratios() {
    std::vector<Bench_Ratio> ratios;
    ratios.push_back({"step of 'empty level', path fields all built vs bare 28-task group",
                      "BM_Sim_Step_Settled/0/real_time", "BM_Bare_Task_Group/real_time", 1, 2.0});
    for (int32_t i = 0; i < SIM_SCENARIO_COUNT; ++i)
        ratios.push_back({std::string("step of '") + SIM_SCENARIOS[i].name + "', fields filling vs bare 28-task group",
                          "BM_Sim_Step/" + std::to_string(i) + "/real_time", "BM_Bare_Task_Group/real_time", 1});
    // The storage and frame output pairs run on the benchmark's thread alone:
    // their ratios read CPU time, which a loaded machine does not stretch.
    ratios.push_back({"Find_Component vs plain array", "BM_Find_Component", "BM_Find_Plain_Array", 1, 0.0, "", true});
    ratios.push_back({"Add + Remove_Component vs plain dense array", "BM_Add_Remove_Component",
                      "BM_Add_Remove_Plain_Array", BATCH, 1.3, "", true});
    ratios.push_back({"1000 entities: Remove_Entities vs 1000 Remove_Entity", "BM_Remove_Entities_Batch/real_time",
                      "BM_Remove_Entities_Singly/real_time", REMOVED_ENTITIES});
    ratios.push_back({"frame output Clear vs resetting each list's count", "BM_Frame_Output_Clear",
                      "BM_Frame_Output_Reset_Counts", 1, 1.5, "BM_Frame_Output_Memset", true});
    return ratios;
}

}  // namespace

int main(int argc, char** argv) { return Run_Benchmarks_With_Ratios(argc, argv, Sim_Ratios()); }
