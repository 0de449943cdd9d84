// The save game's costs with every list full (3 slots of 128 sequence and 512
// level statuses). Goals, as ratios:
//   BM_Save_Calling_Thread / BM_Format_Full_Record <= 0.1: a save costs the game's
//       frame only the copy and the thread start, never the formatting;
//   BM_Read_Save_Full_File / BM_Parse_Full_Text <= 3: reading a save adds little to
//       parsing its text.
#include "bench/harness/bench_process.h"
#include "engine/core/app_info.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/reflection/reflected_json.h"
#include "game/meta/save_manager.h"

#include <benchmark/benchmark.h>
#include <json/json.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace {

// Saves go to the program's private folder (bench_process.h points the user's
// data folder into it and removes it at exit), never to the user's own save.
struct Save_Version {
    Save_Version() {
        Set_Version_String("1.0.10");
        const char* folder = std::getenv("XDG_DATA_HOME");
        Bench_Printf("Saves go to %s\n", folder ? folder : "(no private folder)");
    }
};
const Save_Version g_version;

std::unique_ptr<Save_Data> Full_Record() {
    auto data = std::make_unique<Save_Data>();
    for (int s = 0; s < SAVE_SLOT_COUNT; ++s) {
        Game_Results_Persistent_Status& status = data->m_player_save_slot[s].m_game_status;
        status.game_statistics.stat_loot = 30000 + s;
        status.game_statistics.stat_hero_walked = 1234.5f;
        for (int i = 0; i < QUEST_STATUS_CAPACITY; ++i)
            status.quest_statuses.Push({Level_Sequence_Config_Id(i % LEVEL_SEQUENCE_COUNT), i, (i & 1) != 0});
        for (int i = 0; i < LEVEL_STATUS_CAPACITY; ++i)
            status.level_statuses.Push({{Level_Sequence_Config_Id(i % LEVEL_SEQUENCE_COUNT), i}, i, uint32_t(i & 1)});
        status.live_peasant = 4;
    }
    return data;
}

const std::string& Full_Text() {
    static const std::string text = Serialize_Instance_Json(Get_Save_Type_Registry().save_data, Full_Record().get());
    return text;
}

void BM_Save_Calling_Thread(benchmark::State& state) {
    const std::unique_ptr<Save_Data> record = Full_Record();
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<Save_Manager> manager = Read_Save();
        Assign_Save_Data(manager->Get_Save_Data(), *record);
        state.ResumeTiming();
        manager->Save();  // the snapshot and the thread start
        state.PauseTiming();
        manager.reset();  // waits for the write
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Save_Calling_Thread)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_Format_Full_Record(benchmark::State& state) {
    const std::unique_ptr<Save_Data> record = Full_Record();
    for (auto _ : state)
        benchmark::DoNotOptimize(Serialize_Instance_Json(Get_Save_Type_Registry().save_data, record.get()));
    state.counters["bytes"] = double(Full_Text().size());
}
BENCHMARK(BM_Format_Full_Record)->Unit(benchmark::kMicrosecond);

void BM_Read_Save_Full_File(benchmark::State& state) {
    const std::string& text = Full_Text();
    Write_Documents_File("Hollowmere/savegame.dat", text.data(), text.size());
    for (auto _ : state) benchmark::DoNotOptimize(Read_Save());
}
BENCHMARK(BM_Read_Save_Full_File)->Unit(benchmark::kMicrosecond);

void BM_Parse_Full_Text(benchmark::State& state) {
    const std::string& text = Full_Text();
    for (auto _ : state) {
        Json::Value root;
        benchmark::DoNotOptimize(Json_Parse_Text(text.data(), text.size(), root));
    }
}
BENCHMARK(BM_Parse_Full_Text)->Unit(benchmark::kMicrosecond);

}  // namespace
