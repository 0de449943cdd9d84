// A first-world level as the game starts it: the level generator's own
// quest_easy_skeleton_1:0 (a small maze, a skeleton group and its captain) on the
// game's tile set, with the gameplay processors, stepped headless at 60 Hz.
// Reports the whole step's time and its heap allocations once warm (goal: 0; a
// run that allocates reports an error), against the empty level's step.
// Reads the configuration, the map scripts and the tile set from the build folder.
#include "bench/harness/sim_harness.h"
#include "ratio_reporter.h"

#include "game/levelgen/level_generation.h"
#include "game/levelgen/level_meta_data.h"
#include "game/levelgen/terrain_tile_set_handler.h"
#include "game/schema/config_registration.h"
#include "game/schema/level_id.h"
#include "game/schema/tweak_db.h"
#include "game/sim/generated_level.h"
#include "game/sim/persistent_status.h"

#include <json/json.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

namespace {

enum { WARM_UP_STEPS = 600 };

// The level as the level start generates it; null when the build folder lacks its data.
struct World_Level {
    std::unique_ptr<Tweak_DB_Loader> loader = Create_Game_Tweak_DB_Loader();
    std::unique_ptr<Tweak_DB> db;
    std::unique_ptr<Terrain_Tile_Set> tiles;
    std::shared_ptr<Generated_Level> level;

    explicit World_Level(Level_Id id) {
        std::stringstream text;
        text << std::ifstream("master.tweak.json", std::ios::binary).rdbuf();
        const std::string json = text.str();
        if (json.empty()) return;
        db = loader->Load(json.data(), json.size(), "master.tweak.json");
        Json::Value root;
        std::ifstream("terrain/tiles_default.terrain.json") >> root;
        tiles.reset(Terrain_Tile_Set_Handler::Build(root));
        if (!db || !tiles) return;
        Prepare_All_Level_Meta_Data(nullptr);
        Level_Generation_Inputs inputs;
        inputs.db = db.get();
        inputs.tile_set = tiles.get();
        Game_Results_Persistent_Status status;
        Game_Results_Persistent_Status::Init(status);
        level = Level_Config_Util::Generate_Level(inputs, id, status);
    }
};

void Run_Steps(benchmark::State& state, Sim_Harness& harness) {
    for (int32_t i = 0; i < WARM_UP_STEPS; ++i) {
        harness.Step();
        harness.Finish_Step();
    }
    const uint64_t allocations = Heap_Allocation_Count();
    for (auto _ : state) {
        harness.Step();
        harness.Finish_Step();
    }
    const uint64_t made = Heap_Allocation_Count() - allocations;
    state.counters["allocations_per_step"] = double(made) / double(state.iterations() ? state.iterations() : 1);
    state.counters["entities"] = double(harness.Simulation().components.Get<Component_Position>().Count());
    if (made != 0) state.SkipWithError("the steps allocated on the heap");
}

void BM_World_1_Level_Step(benchmark::State& state) {
    World_Level world(Level_Id{Level_Sequence_Config_Id::quest_easy_skeleton_1, 0});
    if (!world.level) {
        state.SkipWithError("no level: run from a built tree");
        return;
    }
    state.counters["cells"] = double(world.level->width) * double(world.level->height);
    Sim_Harness harness(Sim_Scenario{"quest_easy_skeleton_1:0", 0, 0, nullptr, true}, world.level, world.tiles.get());
    Run_Steps(state, harness);
}
BENCHMARK(BM_World_1_Level_Step)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_Empty_Level_Step(benchmark::State& state) {
    const Sim_Scenario* scenario = Find_Sim_Scenario("empty level");
    if (!scenario) {
        state.SkipWithError("no empty level scenario");
        return;
    }
    Sim_Harness harness(*scenario);
    Run_Steps(state, harness);
}
BENCHMARK(BM_Empty_Level_Step)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    std::error_code error;
    std::filesystem::current_path(HM_BUILD_DIR_PATH, error);
    return Run_Benchmarks_With_Ratios(argc, argv, {
        {"world-1 level step / empty level step", "BM_World_1_Level_Step/real_time", "BM_Empty_Level_Step/real_time"},
    });
}
