// The developer tools' costs, each against a baseline in the same benchmark,
// reported as counters:
// - an inactive imgui back end's New_Frame and Render (every ordinary run pays
//   this each frame) against an empty pair of virtual calls: "ratio", and the
//   heap allocations per frame: "allocs";
// - one task profiler capture of a full 512-record frame against a memcpy of the
//   same records: "ratio", "allocs";
// - a headless imgui frame of the Global Tweak tool listing every tweak value, and
//   of the Tweak DB tool with every type open, in a tool window of the default size:
//   the time column, against a budget of 4 ms a frame;
// - a headless frame of the Level Tool on the longest sequence of the shipped
//   configuration, of the Stats Tool and of the Loot Tool: the time column, against
//   a budget of 2 ms each, and "live_growth", the heap blocks still held after 600
//   more draws than before them (0: drawing keeps nothing).
// Run from the build folder: the level tools read its master.tweak.json and scripts.
// The back end needs a display: run under xvfb-run on a headless machine.
#include "engine/tasks/prepared_frame_manager.h"
#include "tools/imgui_harness.h"

#include "bench/harness/heap_count.h"
#include "bench_gl.h"
#include "engine/tasks/task_profiler.h"
#include "game/schema/config_registration.h"
#include "game/schema/tweak_db.h"
#include "tools/global_tweak_window.h"
#include "tools/imgui_backend.h"
#include "tools/tweak_db_window.h"
#include "game/levelgen/level_meta_data.h"
#include "game/schema/config_types_levels.h"
#include "tools/level_editor.h"
#include "tools/level_overview_tools.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <memory>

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
        const long long before = (long long)Heap_Allocation_Count();
        Clock::time_point start = Clock::now();
        for (int i = 0; i < BATCH; ++i) {
            real->New_Frame(1.0f / 60.0f);
            real->Render();
        }
        real_seconds += Seconds_Since(start);
        allocations += (long long)Heap_Allocation_Count() - before;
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
        const long long before = (long long)Heap_Allocation_Count();
        Clock::time_point start = Clock::now();
        for (int i = 0; i < BATCH; ++i) profiler->Capture(&manager);
        capture_seconds += Seconds_Since(start);
        allocations += (long long)Heap_Allocation_Count() - before;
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

// The shipped configuration and the map templates, read once.
struct Shipped_Levels {
    std::unique_ptr<Tweak_DB_Loader> loader = Create_Game_Tweak_DB_Loader();
    std::unique_ptr<Tweak_DB> db;
    Shipped_Levels() {
        std::ifstream file("master.tweak.json", std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        if (text.empty()) return;
        db = loader->Load(text.data(), text.size(), "master.tweak.json");
        Prepare_All_Level_Meta_Data(nullptr);
    }
};

Shipped_Levels& Levels() {
    static Shipped_Levels levels;
    return levels;
}

// Frames of a level tool; after the timed frames, 600 more draws must leave the
// heap holding no more blocks than before them.
void Time_Level_Tool(benchmark::State& state, void (*tool)(Tweak_DB*)) {
    Tweak_DB* db = Levels().db.get();
    if (!db) {
        state.SkipWithError("no master.tweak.json in the working folder");
        return;
    }
    Headless_Imgui gui(650.0f, 580.0f);
    gui.read_back = false;
    const Headless_Imgui::Draw draw = [db, tool] { tool(db); };
    gui.Frames(draw, 3);
    for (auto _ : state) gui.Frame(draw);
    const long long held_before = (long long)Heap_Allocation_Count() - (long long)Heap_Free_Count();
    gui.Frames(draw, 600);
    state.counters["live_growth"] = double((long long)Heap_Allocation_Count() - (long long)Heap_Free_Count() - held_before);
}

void BM_Level_Tool_Longest_Sequence(benchmark::State& state) {
    Tweak_DB* db = Levels().db.get();
    if (db) {
        size_t longest = 0;
        for (int32_t id = 0; id < int32_t(db->tables[CONFIG_TABLE_Level_Sequence_Config].size()); ++id) {
            const size_t count = db->Get_Level_Sequence_Config(Level_Sequence_Config_Id(id))->levels.size();
            if (count > longest) {
                longest = count;
                Get_Level_Editor_State().selected_sequence = id;
            }
        }
        state.counters["levels"] = double(longest);
    }
    Time_Level_Tool(state, Draw_Level_Sequence_Editor);
}
BENCHMARK(BM_Level_Tool_Longest_Sequence)->Unit(benchmark::kMillisecond);

void BM_Stats_Tool(benchmark::State& state) { Time_Level_Tool(state, Draw_Stats_Tool); }
BENCHMARK(BM_Stats_Tool)->Unit(benchmark::kMillisecond);

void BM_Loot_Tool(benchmark::State& state) { Time_Level_Tool(state, Draw_Loot_Tool); }
BENCHMARK(BM_Loot_Tool)->Unit(benchmark::kMillisecond);

}  // namespace
