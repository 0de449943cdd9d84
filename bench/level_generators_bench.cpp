// The generators' own steps, timed apart from the level pipeline:
//
//   BM_Set_Corner_Height/copy_per_step   every step on a copy of the grid, kept or thrown away
//   BM_Set_Corner_Height/in_place        every step in place, refused steps undone from their change list
//       (both raise the hills of a 64 x 64 level around two lakes; the first run checks
//       that both give the same corners)
//   BM_Generate_Elevation/<side>          lakes, hills and fixed areas of a side x side level
//   BM_Dungeon_Layout/<side>              rooms, corridors, joins, pruning of a side x side dungeon
//   BM_Dungeon_Elevation/<side>           sunk rock and hills of that dungeon
//   BM_Maze/<side>                        plan, carving, conversion and roads of a side x side maze
#include "engine/core/random.h"
#include "game/levelgen/dungeon_layout.h"
#include "game/levelgen/elevation.h"
#include "game/levelgen/generation_random.h"
#include "game/levelgen/maze_generator.h"
#include "game/levelgen/level_checks.h"  // tests/: the copy-per-step reference

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

const Rect2DI LAKES[] = {{{6, 6}, {20, 18}}, {{40, 30}, {58, 50}}};

// The grid, forbidden corners and targets the hills pass works on.
struct Hill_Work {
    Corner_Heights start;
    Corner_Bits forbidden;
    std::vector<int8_t> targets;
};

Hill_Work Make_Hill_Work() {
    Hill_Work work;
    work.start = Corner_Heights(65, 65, 0);
    Random_Generator stream(1234u);
    Dig_Lakes(stream, LAKES, 2, work.start, work.forbidden);
    for (int32_t y = 0; y < 65; ++y)
        for (int32_t x = 0; x < 65; ++x) {
            const float n = Simplex_Noise_2D(float(x) / 64.0f / 0.8f + 3.0f, float(y) / 64.0f / 0.8f + 5.0f);
            work.targets.push_back(int8_t(1 + int32_t((n + 1.0f) * 3.0f)));
        }
    return work;
}

Corner_Heights Raise(const Hill_Work& hills, bool in_place, Corner_Changes& changes) {
    Corner_Heights heights = hills.start;
    for (int32_t y = 0; y < 65; ++y)
        for (int32_t x = 0; x < 65; ++x) {
            if (hills.forbidden.Get(x, y)) continue;
            const int32_t target = hills.targets[size_t(y * 65 + x)];
            if (in_place)
                Set_Corner_Height(heights, hills.forbidden, {x, y}, target, changes);
            else
                Set_Corner_Height_By_Copies(heights, hills.forbidden, {x, y}, target, changes);
        }
    return heights;
}

void BM_Set_Corner_Height(benchmark::State& state) {
    const bool in_place = state.range(0) != 0;
    const Hill_Work hills = Make_Hill_Work();
    auto changes = std::make_unique<Corner_Changes>();
    if (Raise(hills, true, *changes).cells != Raise(hills, false, *changes).cells) {
        state.SkipWithError("in place and copy per step raise different hills");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(Raise(hills, in_place, *changes).cells.data());
    state.SetLabel(in_place ? "in_place" : "copy_per_step");
}
BENCHMARK(BM_Set_Corner_Height)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_Generate_Elevation(benchmark::State& state) {
    const int32_t side = int32_t(state.range(0));
    int32_t seed = 0;
    for (auto _ : state) {
        Elevation_Params params;
        params.seed = ++seed;
        params.size = {side, side};
        params.lake_areas = LAKES;
        params.lake_count = side >= 58 ? 2 : 1;
        benchmark::DoNotOptimize(Generate_Elevation(params).cells.data());
    }
}
BENCHMARK(BM_Generate_Elevation)->Arg(24)->Arg(64)->Unit(benchmark::kMillisecond);

Dungeon_Request Dungeon(int32_t side, int32_t seed) {
    Dungeon_Request request;
    request.seed = seed;
    request.size = {side, side};
    request.room_sizes = {{9, 9}, {7, 5}, {5, 7}, {9, 9}};
    if (side > 40) request.room_sizes.insert(request.room_sizes.end(), {{13, 9}, {9, 13}, {7, 7}, {9, 9}});
    return request;
}

void BM_Dungeon_Layout(benchmark::State& state) {
    const int32_t side = int32_t(state.range(0));
    int32_t seed = 0;
    for (auto _ : state) benchmark::DoNotOptimize(Generate_Dungeon_Layout(Dungeon(side, ++seed)).regions.cells.data());
}
BENCHMARK(BM_Dungeon_Layout)->Arg(31)->Arg(63)->Unit(benchmark::kMillisecond);

void BM_Dungeon_Elevation(benchmark::State& state) {
    const int32_t side = int32_t(state.range(0));
    const Dungeon_Solid_Classes classes = Dungeon_Classify_Solid_Regions(Generate_Dungeon_Layout(Dungeon(side, 5)));
    Cell_Mask_64 lowland;
    for (int32_t y = 0; y < side; ++y)
        for (int32_t x = 0; x < side; ++x)
            if (!classes.large_solid.Get(x, y)) lowland.Set(x, y);
    int32_t seed = 0;
    for (auto _ : state) {
        Random_Generator stream = Make_Level_Stream(++seed);
        benchmark::DoNotOptimize(
            Generate_Dungeon_Elevation(nullptr, 0, lowland, stream, {side, side}, {2, 7}).cells.data());
    }
}
BENCHMARK(BM_Dungeon_Elevation)->Arg(31)->Arg(63)->Unit(benchmark::kMillisecond);

void BM_Maze(benchmark::State& state) {
    const int32_t side = int32_t(state.range(0));
    int32_t seed = 0;
    for (auto _ : state) {
        ++seed;
        Random_Generator stream = Make_Level_Stream(seed);
        const Maze_Plan plan = Maze_Make_Plan(seed, {side, side}, 2, 2, 2, 2, stream);
        const Maze maze = Maze_Carve(plan);
        const glm::ivec2 size = plan.size * 12;
        const Maze_Level_Layout layout = Maze_To_Level(Make_Maze_Layout_Params(seed), maze, size, stream);
        benchmark::DoNotOptimize(layout.wall_grid.cells.data());
        benchmark::DoNotOptimize(Maze_Paint_Roads(size, stream, 12, maze).cells.data());
    }
}
BENCHMARK(BM_Maze)->Arg(3)->Arg(5)->Unit(benchmark::kMicrosecond);

}  // namespace
