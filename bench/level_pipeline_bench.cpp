// Whole level generations, as the level start runs them, per generator kind:
//
//   BM_Generate_Level/single_64   the largest single-map template (64 x 64 cells)
//   BM_Generate_Level/single_36   a single-map template of about a 3 x 3 maze's size
//   BM_Generate_Level/maze_3x3    the debug 3 x 3 maze (36 x 36 cells)
//   BM_Generate_Level/maze_5x5    the debug 5 x 5 maze (60 x 60 cells)
//   BM_Generate_Level/dungeon_31  the debug four-room dungeon
//   BM_Generate_Level/dungeon_63  the debug 63 x 63 dungeon
//
// Each reports its time per cell ("time_per_cell"), so a maze or dungeon can be
// held against a single map of like size. The seed changes every iteration.
// Run from the build folder: it reads the game's configuration, scripts and
// tile set from there.
#include "game/levelgen/level_generation.h"
#include "game/levelgen/level_meta_data.h"
#include "game/levelgen/terrain_tile_set_handler.h"
#include "game/schema/config_registration.h"
#include "game/schema/config_types_levels.h"
#include "game/schema/level_id.h"
#include "game/schema/tweak_db.h"
#include "game/sim/persistent_status.h"

#include <benchmark/benchmark.h>
#include <json/json.h>

#include <fstream>
#include <sstream>
#include <string>

namespace {

struct Bench_World {
    std::unique_ptr<Tweak_DB_Loader> loader = Create_Game_Tweak_DB_Loader();
    std::unique_ptr<Tweak_DB> db;
    std::unique_ptr<Terrain_Tile_Set> tiles;
    Level_Generation_Inputs inputs;
    Game_Results_Persistent_Status status;

    Bench_World() {
        std::stringstream text;
        text << std::ifstream("master.tweak.json", std::ios::binary).rdbuf();
        const std::string json = text.str();
        db = loader->Load(json.data(), json.size(), "master.tweak.json");
        Json::Value root;
        std::ifstream("terrain/tiles_default.terrain.json") >> root;
        tiles.reset(Terrain_Tile_Set_Handler::Build(root));
        Prepare_All_Level_Meta_Data(nullptr);
        inputs.db = db.get();
        inputs.tile_set = tiles.get();
        Game_Results_Persistent_Status::Init(status);
    }
    Level_Config& Config(int32_t index) {
        return db->Get_Level_Sequence_Config(Level_Sequence_Config_Id::debug)->levels.at(size_t(index));
    }
};

Bench_World& World() {
    static Bench_World world;
    return world;
}

// The template whose size comes closest to `side` x `side`.
std::string Template_Near(int32_t side) {
    const Level_Meta_Data_View rows = Get_All_Level_Meta_Data();
    std::string best;
    int32_t best_distance = 1 << 30;
    for (int32_t i = 0; i < rows.count; ++i) {
        const Level_Meta_Data& row = rows.rows[i];
        const int32_t distance = std::abs(row.map_width - side) + std::abs(row.map_height - side);
        if (row.map_width > 0 && distance < best_distance) {
            best_distance = distance;
            best = row.display_name;
        }
    }
    return best;
}

void Run(benchmark::State& state, int32_t level_index, const std::string& single_template) {
    Bench_World& world = World();
    Level_Config& config = world.Config(level_index);
    const Level_Config saved = config;
    if (!single_template.empty()) config.tiled_maps.items[0].map_editor_id = single_template;
    const Level_Id id{Level_Sequence_Config_Id::debug, level_index};
    int32_t seed = 1;
    int64_t cells = 0;
    for (auto _ : state) {
        config.static_seed = seed++;
        const std::shared_ptr<Generated_Level> level = Level_Config_Util::Generate_Level(world.inputs, id, world.status);
        cells = int64_t(level->width) * level->height;
        benchmark::DoNotOptimize(level->spawns.data());
    }
    config = saved;
    state.counters["cells"] = double(cells);
    state.counters["time_per_cell"] =
        benchmark::Counter(double(cells), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_Generate_Level(benchmark::State& state, int32_t level_index, int32_t single_side) {
    Run(state, level_index, single_side > 0 ? Template_Near(single_side) : std::string());
}

}  // namespace

BENCHMARK_CAPTURE(BM_Generate_Level, single_64, 2, 64)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Generate_Level, single_36, 2, 36)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Generate_Level, maze_3x3, 4, 0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Generate_Level, maze_5x5, 6, 0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Generate_Level, dungeon_31, 5, 0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Generate_Level, dungeon_63, 7, 0)->Unit(benchmark::kMillisecond);
