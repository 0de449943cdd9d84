// Path finding's hot paths against references in the same run:
// - 2000 units steering to 64 targets from 8 parallel tasks, with every target's
//   field already computed (the game's cache, warm), against the same steering
//   from the same 64 fields built cold in the same step: each task builds the
//   fields of its 8 targets with the game's own code, then steers the units
//   that head for them. The old reference, one A* search per unit (same costs,
//   no corner cutting, octile estimate) for its first step, is printed beside;
// - computing one flow field of a 64 x 64 level alone.
// Heap calls are counted in every steering step (malloc family included; 0 expected).
// The level: 64 x 64 cells, long walls with gaps and a few round lakes.
#include "bench/harness/heap_count.h"
#include "bench/ratio_reporter.h"
#include "engine/core/random.h"
#include "engine/tasks/task_manager_impl.h"
#include "game/sim/path_finding.h"

#include <benchmark/benchmark.h>
#include <glm/vec3.hpp>

#include <algorithm>
#include <cmath>
#include <memory>
#include <queue>
#include <vector>

namespace {

enum { LEVEL = 64, UNITS = 2000, TARGETS = 64, STEERING_TASKS = 8 };

struct Bench_Level {
    uint32_t blocked[PATH_CELL_MASK_WORDS] = {};
    uint32_t walkable[PATH_CELL_MASK_WORDS] = {};
    glm::vec2 units[UNITS];
    glm::vec2 targets[TARGETS];

    Bench_Level() {
        auto block = [&](int x, int y) {
            if (x >= 0 && y >= 0 && x < LEVEL && y < LEVEL) Path_Mask_Set(blocked, x, y, true);
        };
        // Walls across the level, each with two gaps.
        for (int wall = 1; wall <= 5; ++wall) {
            const int at = wall * 10 + 2;
            for (int i = 0; i < LEVEL; ++i) {
                if ((i >= 8 + wall * 3 && i < 11 + wall * 3) || (i >= 44 - wall * 2 && i < 46 - wall * 2)) continue;
                if (wall % 2) {
                    block(at, i);
                } else {
                    block(i, at);
                }
            }
        }
        const glm::ivec3 lakes[] = {{20, 20, 4}, {45, 30, 5}, {8, 50, 3}, {55, 55, 4}, {30, 6, 3}};
        for (const glm::ivec3 lake : lakes) {
            for (int y = lake.y - lake.z; y <= lake.y + lake.z; ++y) {
                for (int x = lake.x - lake.z; x <= lake.x + lake.z; ++x) {
                    if ((x - lake.x) * (x - lake.x) + (y - lake.y) * (y - lake.y) <= lake.z * lake.z) block(x, y);
                }
            }
        }
        for (int y = 0; y < LEVEL; ++y) {
            for (int x = 0; x < LEVEL; ++x) Path_Mask_Set(walkable, x, y, !Path_Mask_Test(blocked, x, y));
        }
        Random_Generator random(2024);
        auto open_point = [&] {
            for (;;) {
                const glm::vec2 p{random.Range(0.0f, 63.99f), random.Range(0.0f, 63.99f)};
                if (Path_Mask_Test(walkable, int(p.x), int(p.y))) return p;
            }
        };
        for (glm::vec2& unit : units) unit = open_point();
        for (glm::vec2& target : targets) target = open_point();
    }
};

const Bench_Level& Level() {
    static const Bench_Level level;
    return level;
}

// A* from one cell to another; the direction of the first step, or (0, 0).
class A_Star {
public:
    glm::vec2 First_Step(const uint32_t* blocked, glm::ivec2 from, glm::ivec2 to) {
        std::fill(std::begin(cost), std::end(cost), 0x7FFFFFFF);
        std::fill(std::begin(parent), std::end(parent), -1);
        std::fill(std::begin(closed), std::end(closed), false);
        open = {};
        auto estimate = [&](int cell) {
            const int dx = std::abs(cell % LEVEL - to.x), dy = std::abs(cell / LEVEL - to.y);
            return 5 * std::max(dx, dy) + 2 * std::min(dx, dy);
        };
        auto free_cell = [&](int x, int y) { return x >= 0 && y >= 0 && x < LEVEL && y < LEVEL && !Path_Mask_Test(blocked, x, y); };
        const int start = from.x + LEVEL * from.y, goal = to.x + LEVEL * to.y;
        cost[start] = 0;
        open.push({estimate(start), start});
        while (!open.empty()) {
            const int cell = open.top().second;
            open.pop();
            if (closed[cell]) continue;
            closed[cell] = true;
            if (cell == goal) break;
            const int x = cell % LEVEL, y = cell / LEVEL;
            for (int d = 0; d < PATH_DIRECTION_COUNT; ++d) {
                const glm::ivec2 o = PATH_DIRECTION_OFFSETS[d];
                if (!free_cell(x + o.x, y + o.y)) continue;
                if (d >= 4 && (!free_cell(x + o.x, y) || !free_cell(x, y + o.y))) continue;
                const int next = x + o.x + LEVEL * (y + o.y);
                const int next_cost = cost[cell] + (d < 4 ? 5 : 7);
                if (next_cost >= cost[next]) continue;
                cost[next] = next_cost;
                parent[next] = cell;
                open.push({next_cost + estimate(next), next});
            }
        }
        if (parent[goal] < 0) return {0.0f, 0.0f};
        int step = goal;
        while (parent[step] != start) step = parent[step];
        const glm::vec2 way{float(step % LEVEL - from.x), float(step / LEVEL - from.y)};
        return way / std::sqrt(way.x * way.x + way.y * way.y);
    }

private:
    int cost[LEVEL * LEVEL];
    int parent[LEVEL * LEVEL];
    bool closed[LEVEL * LEVEL];
    std::priority_queue<std::pair<int, int>, std::vector<std::pair<int, int>>, std::greater<>> open;
};

// One of the parallel tasks: its share of the units steers once.
class Steering_Task final : public Game_Task {
public:
    Steering_Task(Path_Finding* paths_, int first_, int count_, bool a_star_)
        : Game_Task("Steering_Task"), paths(paths_), first(first_), count(count_), use_a_star(a_star_) {}
    void Execute() override {
        const Bench_Level& level = Level();
        float sum = 0.0f;
        for (int i = first; i < first + count; ++i) {
            const glm::vec2 from = level.units[i];
            const glm::vec2 to = level.targets[i % TARGETS];
            const glm::vec2 direction = use_a_star ? search->First_Step(level.blocked, {int(from.x), int(from.y)}, {int(to.x), int(to.y)})
                                                   : paths->Steer(level.walkable, from, to);
            sum += direction.x + direction.y;
        }
        benchmark::DoNotOptimize(sum);
    }

private:
    Path_Finding* paths;
    int first, count;
    bool use_a_star;
    std::unique_ptr<A_Star> search = std::make_unique<A_Star>();
};

std::unique_ptr<Path_Finding> Warm_Paths() {
    const Bench_Level& level = Level();
    auto paths = std::make_unique<Path_Finding>(nullptr, LEVEL, LEVEL);
    paths->Update_Fields(level.blocked, false);
    for (const glm::vec2 target : level.targets) {
        paths->Query_Direction({0, 0}, {int(target.x), int(target.y)}, nullptr, nullptr);
        paths->Update_Fields(level.blocked, false);
    }
    return paths;
}

// Runs the tasks as one group per step; the step's heap calls are counted.
void Run_Tasks(benchmark::State& state, std::vector<std::shared_ptr<Game_Task>>& tasks) {
    const std::shared_ptr<Task_Manager> manager = Task_Manager_Impl::Create(Task_Manager_Config());
    const int group = manager->Create_Task_Group(tasks.data(), unsigned(tasks.size()), false);
    manager->Run_Until_Done_And_Restart(group);  // every worker has run once
    const uint64_t before = Heap_Allocation_Count();
    for (auto _ : state) manager->Run_Until_Done_And_Restart(group);
    manager->Run_Until_Done(group);
    state.counters["allocations_per_step"] = double(Heap_Allocation_Count() - before) / double(state.iterations());
    state.SetItemsProcessed(state.iterations() * UNITS);
}

void Run_Steering(benchmark::State& state, bool a_star) {
    const std::unique_ptr<Path_Finding> paths = Warm_Paths();
    std::vector<std::shared_ptr<Game_Task>> tasks;
    for (int t = 0; t < STEERING_TASKS; ++t) {
        tasks.push_back(std::make_shared<Steering_Task>(paths.get(), t * UNITS / STEERING_TASKS, UNITS / STEERING_TASKS, a_star));
    }
    Run_Tasks(state, tasks);
}

// One of the parallel tasks of the cold step: with a field set of its own, all
// dropped, it builds the fields of its 8 targets (one per Update_Fields, as the
// game builds them) and steers the units that head for them. The drop builds
// a ninth field no unit needs, which flatters the warm ratio by at most 1/9.
class Cold_Fields_Task final : public Game_Task {
public:
    explicit Cold_Fields_Task(int first_target_)
        : Game_Task("Cold_Fields_Task"), first_target(first_target_), paths(std::make_unique<Path_Finding>(nullptr, LEVEL, LEVEL)) {}
    void Execute() override {
        const Bench_Level& level = Level();
        // Dropping the fields builds one at once, the first cell's, as the game
        // does when walkability changes; then each target's field is asked for
        // and built.
        paths->Update_Fields(level.blocked, true);
        for (int k = 0; k < TARGETS_PER_TASK; ++k) {
            const glm::vec2 target = level.targets[first_target + k];
            paths->Query_Direction({0, 0}, {int(target.x), int(target.y)}, nullptr, nullptr);
            paths->Update_Fields(level.blocked, false);
        }
        float sum = 0.0f;
        for (int i = first_target; i < UNITS; i += TARGETS) {
            for (int k = 0; k < TARGETS_PER_TASK && i + k < UNITS; ++k) {
                const glm::vec2 direction = paths->Steer(level.walkable, level.units[i + k], level.targets[first_target + k]);
                sum += direction.x + direction.y;
            }
        }
        benchmark::DoNotOptimize(sum);
    }
    // Whether the last step built every field its units need.
    bool Built_All() const {
        const Bench_Level& level = Level();
        for (int k = 0; k < TARGETS_PER_TASK; ++k) {
            const glm::vec2 target = level.targets[first_target + k];
            if (!paths->Is_Computed(int(target.x) + LEVEL * int(target.y))) return false;
        }
        return true;
    }

    enum { TARGETS_PER_TASK = TARGETS / STEERING_TASKS };

private:
    int first_target;
    std::unique_ptr<Path_Finding> paths;
};

void BM_Steer_2000_Units_Warm_Fields(benchmark::State& state) { Run_Steering(state, false); }
BENCHMARK(BM_Steer_2000_Units_Warm_Fields)->UseRealTime()->Unit(benchmark::kMicrosecond);

void BM_Steer_2000_Units_Cold_Fields(benchmark::State& state) {
    std::vector<std::shared_ptr<Game_Task>> tasks;
    for (int t = 0; t < STEERING_TASKS; ++t)
        tasks.push_back(std::make_shared<Cold_Fields_Task>(t * Cold_Fields_Task::TARGETS_PER_TASK));
    Run_Tasks(state, tasks);
    for (const auto& task : tasks)
        if (!static_cast<const Cold_Fields_Task&>(*task).Built_All()) state.SkipWithError("a cold step left a field unbuilt");
}
BENCHMARK(BM_Steer_2000_Units_Cold_Fields)->UseRealTime()->Unit(benchmark::kMicrosecond);

void BM_A_Star_2000_Units(benchmark::State& state) { Run_Steering(state, true); }
BENCHMARK(BM_A_Star_2000_Units)->UseRealTime()->Unit(benchmark::kMicrosecond);

void BM_One_Flow_Field(benchmark::State& state) {
    const Bench_Level& level = Level();
    std::vector<uint8_t> masks(LEVEL * LEVEL), directions(size_t(Path_Direction_Grid_Bytes(LEVEL, LEVEL))),
        long_mask(PATH_LONG_MASK_BYTES);
    auto heap = std::make_unique<Path_Heap>();
    Path_Build_Neighbour_Masks(LEVEL, LEVEL, level.blocked, masks.data());
    int t = 0;
    for (auto _ : state) {
        const glm::vec2 target = level.targets[t++ % TARGETS];
        Path_Compute_Flow_Field(LEVEL, LEVEL, {int(target.x), int(target.y)}, masks.data(), level.blocked,
                                PATH_FAR_THRESHOLD, directions.data(), long_mask.data(), *heap);
        benchmark::DoNotOptimize(directions.data());
    }
}
BENCHMARK(BM_One_Flow_Field)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return Run_Benchmarks_With_Ratios(argc, argv, {
        {"2000 units steering: warm flow fields / the 64 fields built cold", "BM_Steer_2000_Units_Warm_Fields/real_time",
         "BM_Steer_2000_Units_Cold_Fields/real_time", UNITS, 0.0, "BM_A_Star_2000_Units/real_time"},
    });
}
