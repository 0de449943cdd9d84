// One frame of the wave runner on a full 64 x 64 level with 256 living groups
// and a deep script, against the least any frame must do: a plain pass that
// fills the same free-cell list from the same blocked grid. The runner also
// recounts every wave's living units, walks the script's tree, evaluates its
// waits and draws places; all of that should cost no more than the pass itself.
// Every Execute is also held to zero heap allocations.
//
//   BM_Wave_Runner_Execute / BM_Free_Tile_Pass
#include "bench/harness/sim_harness.h"
#include "bench/ratio_reporter.h"
#include "game/levelgen/level_script_runner_impl.h"
#include "game/sim/component_types.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

using G = Group_Spawn_Config_Id;

constexpr int32_t SIDE = 64;
constexpr int32_t TALLY_COUNT = 256;

// About a third of the cells blocked, in an irregular pattern of the game's own generator.
void Fill_Blocked(uint32_t* blocked) {
    Random_Generator random(77u);
    for (int32_t cell = 0; cell < SIDE * SIDE; ++cell)
        if (random.Next_Below(3) == 0) blocked[cell >> 5] |= 1u << (cell & 31);
}

class Bench_Level final : public Wave_Runner_World {
public:
    Bench_Level() {
        Fill_Blocked(blocked);
        for (int32_t i = 0; i < TALLY_COUNT; ++i) tallies[i] = Component_Wave_Tally{int16_t(i % 40), int16_t(1 + i % 5)};
    }
    const Component_Wave_Tally* Wave_Tallies(int32_t* count) override {
        *count = TALLY_COUNT;
        return tallies;
    }
    void Wait_For_Level(Game_Task*) override {}
    glm::ivec2 Grid_Size() override { return glm::ivec2(SIDE, SIDE); }
    const uint32_t* Blocked_Cells() override { return blocked; }
    bool Hero_Position(glm::vec2* position) override {
        *position = glm::vec2(31.5f, 30.5f);
        return true;
    }
    float Wait_For_Time_Step(Game_Task*) override { return 1.0f / 60.0f; }
    void Post_Meteorite(glm::vec2 point, Group_Spawn_Config_Id, int32_t) override {
        benchmark::DoNotOptimize(point);
        ++posted;
    }

    uint32_t blocked[SIDE * SIDE / 32] = {};
    Component_Wave_Tally tallies[TALLY_COUNT];
    int64_t posted = 0;
};

Spawn_Single Spawn(G group, Spawn_Single::Positioning_Type type) {
    Spawn_Single spawn;
    spawn.spawn_group_id = group;
    spawn.pos_type = type;
    spawn.pos_min = glm::vec2(-6.0f, -6.0f);
    spawn.pos_max = glm::vec2(6.0f, 6.0f);
    return spawn;
}

Wait_Params Wait(Wait_Params::Wait_Type type, float time, float fraction, int32_t count, int32_t ping) {
    Wait_Params wait;
    wait.wait_type = type;
    wait.time = time;
    wait.dead_fraction = fraction;
    wait.count = count;
    wait.ping_id = ping;
    return wait;
}

// A tree five containers deep, alternating parallel and sequential, each with
// two spawn waves that send slowly (so every frame still has spawns to time),
// and waits of every kind on the way up that never all hold: the top-level
// wave stays the current one for the whole run.
Wave_Data Deep_Wave(int32_t depth, int32_t& next_id) {
    Wave_Data wave;
    wave.wave_id = next_id++;
    wave.wave_type = depth % 2 ? Wave_Data::type_sequential : Wave_Data::type_parallel;
    const Spawn_Single::Positioning_Type places[3] = {Spawn_Single::pos_type_positioned,
                                                      Spawn_Single::pos_type_random_free_tile,
                                                      Spawn_Single::pos_type_player_relative};
    for (int32_t i = 0; i < 2; ++i) {
        Wave_Data spawns;
        spawns.wave_id = next_id++;
        spawns.spawn.time_interval = 0.5f;
        for (int32_t s = 0; s < 8; ++s) spawns.spawn.spawns.push_back(Spawn(G::wm_spider, places[(s + i) % 3]));
        wave.child_waves.push_back(std::move(spawns));
    }
    if (depth > 0) wave.child_waves.push_back(Deep_Wave(depth - 1, next_id));
    wave.wait.waits.Push(Wait(Wait_Params::wait_type_dead_fraction, 0.0f, 0.25f, 0, 0));
    wave.wait.waits.Push(Wait(depth == 4 ? Wait_Params::wait_type_event_ping : Wait_Params::wait_type_time, 1e9f,
                              0.0f, 0, 7));
    return wave;
}

std::unique_ptr<Level_Script_Runner_Impl> Make_Runner(Bench_Level*& level) {
    auto owned = std::make_unique<Bench_Level>();
    level = owned.get();
    auto script = std::make_shared<Level_Script>();
    int32_t next_id = 0;
    script->wave_sequence.push_back(Deep_Wave(4, next_id));
    Group_Unit_Counts units;
    for (int16_t& count : units.units) count = 3;
    return std::make_unique<Level_Script_Runner_Impl>(std::move(owned), script, 1234, glm::vec2(SIDE, SIDE), units);
}

void BM_Wave_Runner_Execute(benchmark::State& state) {
    Bench_Level* level = nullptr;
    std::unique_ptr<Level_Script_Runner_Impl> runner = Make_Runner(level);
    // Past the first frames, which send the first spawn of every wave at once.
    for (int32_t i = 0; i < 4; ++i) runner->Execute();
    const uint64_t allocations_before = Heap_Allocation_Count();
    int64_t frames = 0;
    for (auto _ : state) {
        runner->Execute();
        ++frames;
    }
    const uint64_t allocations = Heap_Allocation_Count() - allocations_before;
    if (runner->Is_Finished()) state.SkipWithError("the script ended during the run");
    if (allocations != 0) state.SkipWithError("Execute allocated on the heap");
    state.counters["allocations_per_execute"] = double(allocations) / double(frames ? frames : 1);
    state.counters["free_cells"] = runner->Free_Tile_Count();
    state.counters["meteorites"] = double(level->posted);
}
BENCHMARK(BM_Wave_Runner_Execute);

void BM_Free_Tile_Pass(benchmark::State& state) {
    Bench_Level level;
    std::vector<Free_Tile> free_tiles(WAVE_RUNNER_FREE_TILE_CAPACITY);
    for (auto _ : state) {
        int32_t count = 0;
        for (int32_t y = 0; y < SIDE; ++y)
            for (int32_t x = 0; x < SIDE; ++x) {
                const int32_t cell = x + SIDE * y;
                if (!((level.blocked[cell >> 5] >> (cell & 31)) & 1u))
                    free_tiles[size_t(count++)] = Free_Tile{uint8_t(x), uint8_t(y)};
            }
        benchmark::DoNotOptimize(free_tiles.data());
        benchmark::DoNotOptimize(count);
    }
}
BENCHMARK(BM_Free_Tile_Pass);

}  // namespace

int main(int argc, char** argv) {
    return Run_Benchmarks_With_Ratios(argc, argv,
                                      {{"one runner frame vs the free-cell pass", "BM_Wave_Runner_Execute",
                                        "BM_Free_Tile_Pass"}});
}
