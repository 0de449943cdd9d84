// The developer tools' costs, each against a baseline in the same benchmark,
// reported as counters:
// - an inactive imgui back end's New_Frame and Render (every ordinary run pays
//   this each frame) against an empty pair of virtual calls: "ratio", and the
//   heap allocations per frame: "allocs";
// - one task profiler capture of a full 512-record frame against a memcpy of the
//   same records: "ratio", "allocs";
// - a headless imgui frame of the Global Tweak tool listing every tweak value, and
//   of the Tweak DB tool with every type open, in a tool window of the default size:
//   the time column, against a budget of 4 ms a frame.
// The back end needs a display: run under xvfb-run on a headless machine.
#include "engine/tasks/prepared_frame_manager.h"
#include "tools/imgui_harness.h"

#include "bench_gl.h"
#include "engine/tasks/task_profiler.h"
#include "game/schema/config_registration.h"
#include "game/schema/tweak_db.h"
#include "tools/global_tweak_window.h"
#include "tools/imgui_backend.h"
#include "tools/tweak_db_window.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>

namespace {

std::atomic<long long> g_allocations{0};

}  // namespace

// Out of line, so the compiler does not pair an inlined malloc with a delete.
__attribute__((noinline)) void* operator new(size_t size) {
    ++g_allocations;
    if (void* p = malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
__attribute__((noinline)) void operator delete(void* p) noexcept { free(p); }
__attribute__((noinline)) void operator delete(void* p, size_t) noexcept { free(p); }

namespace {

using Clock = std::chrono::steady_clock;

double Seconds_Since(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Out of line like the real one (which lives in another library), so both pay
// for real calls.
class Empty_Backend final : public Imgui_Backend {
public:
    bool Is_Active() const override { return false; }
    void Set_Active(bool) override {}
    __attribute__((noinline)) void New_Frame(float) override { benchmark::ClobberMemory(); }
    __attribute__((noinline)) void Render() override { benchmark::ClobberMemory(); }
};

// Times `frames` calls of each pair, alternating batches so both see the same machine.
void BM_Inactive_Backend_Frame(benchmark::State& state) {
    if (!Bench_Make_GL_Context()) {
        state.SkipWithError("no GL context (no display?)");
        return;
    }
    const std::unique_ptr<Imgui_Backend> backend = Create_Imgui_Backend(Imgui_Backend_Inputs(), glm::ivec2(64, 64));
    const std::unique_ptr<Imgui_Backend> empty = std::make_unique<Empty_Backend>();
    Imgui_Backend* volatile real_pointer = backend.get();
    Imgui_Backend* volatile empty_pointer = empty.get();
    constexpr int BATCH = 4096;
    double real_seconds = 0.0, empty_seconds = 0.0;
    long long allocations = 0, frames = 0;
    for (auto _ : state) {
        Imgui_Backend* real = real_pointer;
        const long long before = g_allocations.load();
        Clock::time_point start = Clock::now();
        for (int i = 0; i < BATCH; ++i) {
            real->New_Frame(1.0f / 60.0f);
            real->Render();
        }
        real_seconds += Seconds_Since(start);
        allocations += g_allocations.load() - before;
        Imgui_Backend* nothing = empty_pointer;
        start = Clock::now();
        for (int i = 0; i < BATCH; ++i) {
            nothing->New_Frame(1.0f / 60.0f);
            nothing->Render();
        }
        empty_seconds += Seconds_Since(start);
        frames += BATCH;
    }
    state.counters["ratio"] = real_seconds / empty_seconds;
    state.counters["ns_per_frame"] = real_seconds / double(frames) * 1e9;
    state.counters["allocs"] = double(allocations) / double(frames);
}
BENCHMARK(BM_Inactive_Backend_Frame);

void BM_Profiler_Capture_Full_Frame(benchmark::State& state) {
    Prepared_Frame_Manager manager;
    manager.Fill(TASK_TIMING_BUFFER_CAPACITY, 32, "Game_Simulation_Task_", 1000.0);
    const std::unique_ptr<Task_Profiler> profiler = std::make_unique<Task_Profiler>();
    const std::unique_ptr<Task_Timing_Buffer> copy = std::make_unique<Task_Timing_Buffer>();
    constexpr int BATCH = 256;
    double capture_seconds = 0.0, copy_seconds = 0.0;
    long long allocations = 0, captures = 0;
    for (auto _ : state) {
        const long long before = g_allocations.load();
        Clock::time_point start = Clock::now();
        for (int i = 0; i < BATCH; ++i) profiler->Capture(&manager);
        capture_seconds += Seconds_Since(start);
        allocations += g_allocations.load() - before;
        start = Clock::now();
        for (int i = 0; i < BATCH; ++i) {
            memcpy(copy.get(), manager.Swap_Profile_Buffers(), sizeof(Task_Timing_Buffer));
            benchmark::DoNotOptimize(copy.get());
            benchmark::ClobberMemory();
        }
        copy_seconds += Seconds_Since(start);
        captures += BATCH;
    }
    state.counters["ratio"] = capture_seconds / copy_seconds;
    state.counters["us_per_capture"] = capture_seconds / double(captures) * 1e6;
    state.counters["allocs"] = double(allocations) / double(captures);
}
BENCHMARK(BM_Profiler_Capture_Full_Frame);

// A tool in a window of the size it first opens at, its filter set to pass
// everything (a lone exclusion nobody matches: every type node opens too).
bool Set_Filter_To_Everything(Headless_Imgui& gui, const Headless_Imgui::Draw& draw, const char* listed) {
    gui.Frame(draw);
    gui.Click("Filter (inc,-exc)", draw, 0, 30.0f);
    gui.Type("-zzzzzz", draw);
    const bool ok = gui.Shows("-zzzzzz") && gui.Shows(listed);
    gui.read_back = false;
    return ok;
}

void BM_Global_Tweak_Every_Value(benchmark::State& state) {
    Headless_Imgui gui(650.0f, 580.0f);
    const Headless_Imgui::Draw draw = [] { Draw_Global_Tweak_Window(nullptr); };
    if (!Set_Filter_To_Everything(gui, draw, "__")) state.SkipWithError("the filter could not be set");
    for (auto _ : state) gui.Frame(draw);
}
BENCHMARK(BM_Global_Tweak_Every_Value)->Unit(benchmark::kMillisecond);

void BM_Tweak_DB_Every_Type_Open(benchmark::State& state) {
    const std::unique_ptr<Tweak_DB_Loader> loader = Create_Game_Tweak_DB_Loader();
    const std::unique_ptr<Tweak_DB> db = loader->Load("{}", 2, "master.tweak.json");
    Headless_Imgui gui(650.0f, 580.0f);
    const Headless_Imgui::Draw draw = [&] { Draw_Tweak_DB_Window(db.get()); };
    if (!Set_Filter_To_Everything(gui, draw, "Ambient_Lighting_Config")) state.SkipWithError("the filter could not be set");
    for (auto _ : state) gui.Frame(draw);
}
BENCHMARK(BM_Tweak_DB_Every_Type_Open)->Unit(benchmark::kMillisecond);

}  // namespace
