// Loading the shipped configuration file (all 84 tables, 1,470 instances)
// against parsing the same text with JsonCpp alone: the loader parses it the
// same way and then builds, reads and snapshots every instance. Reported as the
// ratio of the two; the goal is 3 or below.
#include "bench/ratio_reporter.h"
#include "engine/reflection/engine_data_types.h"
#include "game/schema/config_id_tables.h"
#include "game/schema/config_registration.h"
#include "game/schema/config_types_units.h"
#include "game/schema/tweak_db.h"

#include <benchmark/benchmark.h>
#include <json/json.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>

namespace {

struct Bench_Data {
    std::unique_ptr<Tweak_DB_Loader> loader = Create_Game_Tweak_DB_Loader();
    std::string text;

    Bench_Data() {
        std::ifstream in(std::string(HM_SOURCE_DIR_PATH) + "/data/master.tweak.json", std::ios::binary);
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
};

const Bench_Data& Data() {
    static const Bench_Data data;
    return data;
}

void BM_Tweak_DB_Load(benchmark::State& state) {
    const Bench_Data& data = Data();
    for (auto _ : state) {
        auto db = data.loader->Load(data.text.data(), data.text.size(), "master.tweak.json");
        benchmark::DoNotOptimize(db.get());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(data.text.size()));
}
BENCHMARK(BM_Tweak_DB_Load)->Unit(benchmark::kMillisecond);

void BM_JsonCpp_Parse_Only(benchmark::State& state) {
    const Bench_Data& data = Data();
    Json::CharReaderBuilder builder;
    builder["collectComments"] = false;
    builder["allowComments"] = true;
    builder["strictRoot"] = false;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    for (auto _ : state) {
        Json::Value document;
        std::string errors;
        reader->parse(data.text.data(), data.text.data() + data.text.size(), &document, &errors);
        benchmark::DoNotOptimize(document);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(data.text.size()));
}
BENCHMARK(BM_JsonCpp_Parse_Only)->Unit(benchmark::kMillisecond);

// The typed accessors check the id against the table before they index it. What
// that costs next to indexing the table directly, over every unit of the real
// schema at its defaults (reported as the ratio of the two).
struct Real_Database {
    std::unique_ptr<Tweak_DB_Loader> loader = Create_Tweak_DB_Loader();
    std::unique_ptr<Tweak_DB> db;
    Real_Database() {
        Register_Engine_Data_Types(loader->Get_Type_Registry());
        Register_All_Config_Types(loader->Get_Type_Registry());
        Register_Config_Id_Tables(*loader);
        db = loader->Load("{}", 2, "bench.tweak.json");
    }
};

const Real_Database& Real() {
    static const Real_Database real;
    return real;
}

void BM_Tweak_DB_Accessor(benchmark::State& state) {
    const Tweak_DB& db = *Real().db;
    for (auto _ : state) {
        float sum = 0.0f;
        for (int32_t id = 0; id < 38; ++id) sum += db.Get_Unit_Config(Unit_Config_Id(id))->full_health;
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * 38);
}
BENCHMARK(BM_Tweak_DB_Accessor);

void BM_Tweak_DB_Unchecked_Index(benchmark::State& state) {
    const Tweak_DB& db = *Real().db;
    for (auto _ : state) {
        float sum = 0.0f;
        const std::vector<Tweak_DB_Instance>& units = db.tables[CONFIG_TABLE_Unit_Config];
        for (int32_t id = 0; id < 38; ++id) sum += static_cast<const Unit_Config*>(units[size_t(id)].instance)->full_health;
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * 38);
}
BENCHMARK(BM_Tweak_DB_Unchecked_Index);

}  // namespace

int main(int argc, char** argv) {
    return Run_Benchmarks_With_Ratios(argc, argv,
                                      {{"master.tweak.json: Tweak_DB load vs JsonCpp parse alone",
                                        "BM_Tweak_DB_Load", "BM_JsonCpp_Parse_Only", 1},
                                       {"38 units: checked accessor vs plain index", "BM_Tweak_DB_Accessor",
                                        "BM_Tweak_DB_Unchecked_Index", 38}});
}
