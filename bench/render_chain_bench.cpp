// The whole render chain as the player gets it: the real program at 1280 x 720
// on a software renderer, once per quality preset and level, with
// HOLLOWMERE_TEST_FRAME_COSTS reporting each frame. Per run: the first level
// frame (every visible cell painted into the ground targets) against the steady
// frames after it (median and 90th percentile of the render time, the driver
// finished each frame), and the draw
// calls and buffer uploads per steady frame, which the passes bound: a steady
// frame paints no tiles. The levels: the generated title level (hills, water,
// grass, lights) and the fight maze (two armies, projectiles, effects, HUD).
// The benchmark's time is the steady median. The program runs in a folder of
// its own (the build's data linked in) with a private user folder, and with
// the heap counter preloaded: the heap calls of the whole process per steady
// frame, every thread's, the driver's and the libraries' included (median and
// most; goal 0). Needs a display: run under xvfb-run -a -s "-screen 0 1280x720x24".
#include <benchmark/benchmark.h>

#include "app/game_process.h"
#include "support/temp_folder.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Frame_Cost {
    bool level = false;
    double update_ms = 0.0, render_ms = 0.0;
    long long draws = 0, uploads = 0;
    long long allocations = -1;  // -1: not counted
};

std::vector<Frame_Cost> Read_Frame_Costs(const std::string& path) {
    std::vector<Frame_Cost> frames;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string key;
        long long frame = 0, maps = 0, buffer_data = 0;
        int level = 0;
        Frame_Cost cost;
        words >> key >> frame >> key >> level >> key >> cost.update_ms >> key >> cost.render_ms >> key >> cost.draws >>
            key >> maps >> key >> buffer_data;
        if (!words) continue;
        cost.level = level != 0;
        cost.uploads = maps + buffer_data;
        frames.push_back(cost);
    }
    return frames;
}

// The preloaded counter's lines, one per swap; the n-th swap ends the n-th
// drawn frame, as the n-th line of the costs does.
void Read_Frame_Heap(const std::string& path, std::vector<Frame_Cost>& frames) {
    std::ifstream in(path);
    std::string line;
    size_t at = 0;
    while (std::getline(in, line) && at < frames.size()) {
        std::istringstream words(line);
        std::string key;
        long long swap = 0, allocations = 0;
        words >> key >> swap >> key >> allocations;
        if (words) frames[at++].allocations = allocations;
    }
}

template <typename T>
T Quantile(std::vector<T> values, double q) {
    if (values.empty()) return T();
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, size_t(q * double(values.size())))];
}

// Frames of the level that the chain has settled into: the first ten after the
// start (the camera's arrival, the first painting) are left out.
constexpr int SETTLING_FRAMES = 10;
constexpr int LEVEL_FRAMES = 200;

void BM_Render_Chain(benchmark::State& state, const char* level, const char* detail) {
    for (auto _ : state) {
        Temp_Folder user, work;
        Link_Build_Data(work.Path());
        std::filesystem::create_directories(user.Path() + "/Hollowmere");
        std::ofstream(user.Path() + "/Hollowmere/engine_settings.json")
            << "{\"graphics_detail\": \"" << detail
            << "\", \"dp\": {\"windowed_mode\": true, \"window_resolution\": {\"x\": 1280, \"y\": 720}}}\n";
        const std::string costs = user.File("costs.txt");
        const std::string heap = user.File("frame_heap.txt");
        std::vector<std::string> environment = {std::string("HOLLOWMERE_TEST_LEVEL=") + level,
                                                "HOLLOWMERE_TEST_FRAME_COSTS=" + costs,
                                                "HOLLOWMERE_TEST_MAX_FRAMES=" + std::to_string(LEVEL_FRAMES + 120),
                                                "HOLLOWMERE_TEST_IGNORE_FOCUS=1"};
#ifdef HM_FRAME_HEAP_COUNT_PATH
        environment.push_back(std::string("LD_PRELOAD=") + HM_FRAME_HEAP_COUNT_PATH);
        environment.push_back("HM_BENCH_FRAME_HEAP=" + heap);
#endif
        const Game_Run run = Run_Game(work.Path(), user.Path(), environment, {"-autostart"});
        std::vector<Frame_Cost> frames = Read_Frame_Costs(costs);
        Read_Frame_Heap(heap, frames);
        frames.erase(std::remove_if(frames.begin(), frames.end(), [](const Frame_Cost& f) { return !f.level; }),
                     frames.end());
        if (!run.finished || frames.size() <= size_t(SETTLING_FRAMES) + 1) {
            state.SkipWithError("the game did not reach its level (no display, or no data in the build folder?)");
            return;
        }
        std::vector<double> render, update;
        std::vector<long long> draws, uploads, allocations;
        for (size_t i = SETTLING_FRAMES; i < frames.size(); ++i) {
            render.push_back(frames[i].render_ms);
            update.push_back(frames[i].update_ms);
            draws.push_back(frames[i].draws);
            uploads.push_back(frames[i].uploads);
            if (frames[i].allocations >= 0) allocations.push_back(frames[i].allocations);
        }
        const double steady = Quantile(render, 0.5);
        state.SetIterationTime(steady / 1000.0);
        // The painting frame: the dearest of the settling ones (the very first
        // level frames come before the level is drawn at all).
        const Frame_Cost first = *std::max_element(frames.begin(), frames.begin() + SETTLING_FRAMES,
                                                   [](const Frame_Cost& a, const Frame_Cost& b) { return a.render_ms < b.render_ms; });
        state.counters["first_ms"] = first.render_ms;
        state.counters["first_uploads"] = double(first.uploads);
        state.counters["steady_ms"] = steady;
        state.counters["steady_p90_ms"] = Quantile(render, 0.9);
        state.counters["update_ms"] = Quantile(update, 0.5);
        state.counters["draws"] = double(Quantile(draws, 0.5));
        state.counters["draws_max"] = double(*std::max_element(draws.begin(), draws.end()));
        state.counters["uploads"] = double(Quantile(uploads, 0.5));
        state.counters["uploads_max"] = double(*std::max_element(uploads.begin(), uploads.end()));
        state.counters["frames"] = double(render.size());
        if (!allocations.empty()) {
            state.counters["allocations"] = double(Quantile(allocations, 0.5));
            state.counters["allocations_max"] = double(*std::max_element(allocations.begin(), allocations.end()));
        }
    }
}

// "max" is any detail other than "min" and "medium": the highest preset.
BENCHMARK_CAPTURE(BM_Render_Chain, title_level_min, "menu:0", "min")->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Render_Chain, title_level_medium, "menu:0", "medium")->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Render_Chain, title_level_max, "menu:0", "max")->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Render_Chain, fight_maze_min, "debug:10", "min")->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Render_Chain, fight_maze_medium, "debug:10", "medium")->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Render_Chain, fight_maze_max, "debug:10", "max")->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
