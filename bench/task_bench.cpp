// The task system's hot paths, each against a baseline in the same run, printed
// as ratios after Google Benchmark's own table:
// - a fiber switch (round trip) against a raw Boost.Context jump_fcontext round trip;
// - N empty tasks in one group, launched and awaited, against the same N empty tasks
//   in a oneTBB task_group, at 1, 2 and all workers (the main thread runs tasks too
//   in both: our Run_Until_Done, TBB's task_group::wait in an arena of workers + 1);
// - a 28-task group shaped like a frame, bodies of about 20 us, on 2 workers,
//   against the same bodies run one after another on one thread.
#include "bench/ratio_reporter.h"
#include "engine/platform/fiber.h"
#include "engine/tasks/task_manager_impl.h"

#include <benchmark/benchmark.h>
#include <boost/context/detail/fcontext.hpp>
#include <oneapi/tbb/task_arena.h>
#include <oneapi/tbb/task_group.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace ctx = boost::context::detail;

// --- Fiber switch -------------------------------------------------------------

void Raw_Boost_Entry(ctx::transfer_t from) {
    for (;;) from = ctx::jump_fcontext(from.fctx, nullptr);
}

void BM_Switch_Raw_Boost(benchmark::State& state) {
    const size_t stack_size = 64 * 1024;
    std::vector<char> stack(stack_size);
    ctx::fcontext_t other = ctx::make_fcontext(stack.data() + stack_size, stack_size, Raw_Boost_Entry);
    for (auto _ : state) other = ctx::jump_fcontext(other, nullptr).fctx;
}
BENCHMARK(BM_Switch_Raw_Boost);

struct Switch_Partner {
    Fiber* home;
};

void Switch_Partner_Routine(void* argument) {
    Switch_Partner* partner = static_cast<Switch_Partner*>(argument);
    for (;;) Fiber_Switch(partner->home);
}

void BM_Switch_Hollowmere(benchmark::State& state) {
    Fiber* converted = Fiber_Convert_Thread();
    Switch_Partner partner{Fiber_Current()};
    Fiber* other = Fiber_Create(0, 0, Switch_Partner_Routine, &partner);
    for (auto _ : state) Fiber_Switch(other);
    Fiber_Delete(other);
    if (converted) Fiber_Convert_To_Thread(converted);
}
BENCHMARK(BM_Switch_Hollowmere);

// --- Task throughput ----------------------------------------------------------

enum { THROUGHPUT_TASKS = TASK_GROUP_MAX_MEMBERS };

class Empty_Task : public Game_Task {
public:
    Empty_Task() : Game_Task("Empty_Task") {}
    void Execute() override {}
};

int All_Workers() {
    return Task_Thread_Count_For(int(std::thread::hardware_concurrency()));
}

int Workers_Of(const benchmark::State& state) {
    return state.range(0) < 0 ? All_Workers() : int(state.range(0));
}

struct Manager_With_Group {
    std::shared_ptr<Task_Manager> manager;
    int group = -1;
};

Task_Manager_Config Config_With(int workers) {
    Task_Manager_Config config;
    config.task_thread_count = workers;
    return config;
}

// One manager per worker count for the whole run; they all live on the main thread
// and are destroyed in reverse order at exit.
Manager_With_Group& Throughput_Manager(int workers) {
    static std::map<int, Manager_With_Group> managers;
    Manager_With_Group& entry = managers[workers];
    if (!entry.manager) {
        entry.manager = Task_Manager_Impl::Create(Config_With(workers));
        std::vector<std::shared_ptr<Game_Task>> tasks;
        for (int i = 0; i < THROUGHPUT_TASKS; ++i) tasks.push_back(std::make_shared<Empty_Task>());
        entry.group = entry.manager->Create_Task_Group(tasks.data(), unsigned(tasks.size()), false);
    }
    return entry;
}

void BM_Tasks_Hollowmere(benchmark::State& state) {
    Manager_With_Group& entry = Throughput_Manager(Workers_Of(state));
    for (auto _ : state) {
        entry.manager->Run_Until_Done_And_Restart(entry.group);
        entry.manager->Run_Until_Done(entry.group);
    }
    state.SetItemsProcessed(state.iterations() * THROUGHPUT_TASKS);
    state.counters["workers"] = Workers_Of(state);
}
BENCHMARK(BM_Tasks_Hollowmere)->Arg(1)->Arg(2)->Arg(-1)->UseRealTime();

void BM_Tasks_TBB(benchmark::State& state) {
    tbb::task_arena arena(Workers_Of(state) + 1);
    arena.execute([&] {
        for (auto _ : state) {
            tbb::task_group group;
            for (int i = 0; i < THROUGHPUT_TASKS; ++i) group.run([] {});
            group.wait();
        }
    });
    state.SetItemsProcessed(state.iterations() * THROUGHPUT_TASKS);
    state.counters["workers"] = Workers_Of(state);
}
BENCHMARK(BM_Tasks_TBB)->Arg(1)->Arg(2)->Arg(-1)->UseRealTime();

// --- Frame-shaped graph -------------------------------------------------------

uint64_t Work_Steps(int steps) {
    uint64_t x = 88172645463325252ull;
    for (int i = 0; i < steps; ++i) {
        x ^= x << 13, x ^= x >> 7, x ^= x << 17;
        benchmark::DoNotOptimize(x);
    }
    return x;
}

// Steps per microsecond: the fastest of several trials, so a trial that lost its
// processor does not shorten every body.
double Steps_Per_Microsecond() {
    static const double rate = [] {
        const int steps = 200000;
        double best = 1e30;
        for (int trial = 0; trial < 30; ++trial) {
            const auto begin = std::chrono::steady_clock::now();
            Work_Steps(steps);
            const double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - begin).count();
            if (us < best) best = us;
        }
        return steps / best;
    }();
    return rate;
}

// About `microseconds` of arithmetic on an idle processor.
void Work(double microseconds) {
    Work_Steps(int(microseconds * Steps_Per_Microsecond()));
}

enum { BODY_MICROSECONDS = 20 };

// Shaped like the simulation group: a chain of 8 (the first half ordered by
// dependencies, the second by waits in the middle of the body), 12 output tasks
// after the chain, 4 side tasks, 3 joins that wait for the outputs, and one
// main-thread-only task after the joins. 28 tasks.
class Frame_Task : public Game_Task {
public:
    Frame_Task(Task_Manager* manager_, bool main_thread_only) : Game_Task("Frame_Task", main_thread_only), manager(manager_) {}
    void Execute() override {
        if (awaited_count == 0) {
            Work(BODY_MICROSECONDS);
            return;
        }
        Work(BODY_MICROSECONDS / 2);
        for (int i = 0; i < awaited_count; ++i) manager->Wait(this, awaited[i]);
        Work(BODY_MICROSECONDS / 2);
    }
    Task_Manager* manager;
    Game_Task* awaited[8] = {};
    int awaited_count = 0;
};

enum { CHAIN = 8, OUTPUTS = 12, SIDE = 4, JOINS = 3, FRAME_TASKS = CHAIN + OUTPUTS + SIDE + JOINS + 1 };

Manager_With_Group Make_Frame_Graph(int workers) {
    Manager_With_Group entry;
    entry.manager = Task_Manager_Impl::Create(Config_With(workers));
    Task_Manager* manager = entry.manager.get();
    std::vector<std::shared_ptr<Frame_Task>> tasks;
    for (int i = 0; i < FRAME_TASKS; ++i) tasks.push_back(std::make_shared<Frame_Task>(manager, i == FRAME_TASKS - 1));
    std::vector<std::shared_ptr<Game_Task>> members(tasks.begin(), tasks.end());
    entry.group = manager->Create_Task_Group(members.data(), unsigned(members.size()), false);

    for (int i = 1; i < CHAIN / 2; ++i) manager->Add_Dependency(tasks[i].get(), tasks[i - 1].get());
    for (int i = CHAIN / 2; i < CHAIN; ++i) tasks[i]->awaited[tasks[i]->awaited_count++] = tasks[i - 1].get();
    for (int i = 0; i < OUTPUTS; ++i) manager->Add_Dependency(tasks[CHAIN + i].get(), tasks[CHAIN - 1].get());
    const int first_join = CHAIN + OUTPUTS + SIDE;
    for (int i = 0; i < OUTPUTS; ++i) {
        Frame_Task& join = *tasks[first_join + i * JOINS / OUTPUTS];
        join.awaited[join.awaited_count++] = tasks[CHAIN + i].get();
    }
    for (int i = 0; i < SIDE; ++i) manager->Add_Dependency(tasks[first_join + JOINS - 1].get(), tasks[CHAIN + OUTPUTS + i].get());
    for (int i = 0; i < JOINS; ++i) manager->Add_Dependency(tasks[FRAME_TASKS - 1].get(), tasks[first_join + i].get());
    return entry;
}

void BM_Frame_Graph_Tasks(benchmark::State& state) {
    static Manager_With_Group entry = Make_Frame_Graph(int(state.range(0)));
    for (auto _ : state) {
        entry.manager->Run_Until_Done_And_Restart(entry.group);
        entry.manager->Run_Until_Done(entry.group);
    }
}
BENCHMARK(BM_Frame_Graph_Tasks)->Arg(2)->UseRealTime()->Unit(benchmark::kMicrosecond);

void BM_Frame_Graph_Serial(benchmark::State& state) {
    for (auto _ : state) {
        for (int i = 0; i < FRAME_TASKS; ++i) Work(BODY_MICROSECONDS);
    }
}
BENCHMARK(BM_Frame_Graph_Serial)->UseRealTime()->Unit(benchmark::kMicrosecond);

// --- Ratios -------------------------------------------------------------------

std::vector<Bench_Ratio> Task_Ratios() {
    std::vector<Bench_Ratio> ratios;
    ratios.push_back({"fiber switch round trip vs raw Boost.Context", "BM_Switch_Hollowmere", "BM_Switch_Raw_Boost", 1});
    const char* workers[] = {"1", "2", "-1"};
    for (const char* w : workers) {
        char label[96];
        snprintf(label, sizeof label, "per empty task vs oneTBB task_group, %s workers",
                 std::string(w) == "-1" ? std::to_string(All_Workers()).c_str() : w);
        ratios.push_back({label, std::string("BM_Tasks_Hollowmere/") + w + "/real_time",
                          std::string("BM_Tasks_TBB/") + w + "/real_time", double(THROUGHPUT_TASKS)});
    }
    ratios.push_back({"28-task frame graph on 2 workers vs serial bodies", "BM_Frame_Graph_Tasks/2/real_time",
                      "BM_Frame_Graph_Serial/real_time", 1});
    return ratios;
}

}  // namespace

int main(int argc, char** argv) {
    Steps_Per_Microsecond();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    Ratio_Reporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.Print_Ratios(Task_Ratios());
    benchmark::Shutdown();
    return 0;
}
