// Loading the configuration database against parsing the same text with JsonCpp
// alone. Until every configuration record type is registered, each of the 84
// tables holds a stand-in record of about thirty fields (numbers, vectors, an id,
// an envelope, a list), filled with non-default values, so the file has the real
// table and instance names and about the real number of values.
#include "engine/core/fixed_array.h"
#include "engine/core/random.h"
#include "engine/reflection/engine_data_types.h"
#include "engine/reflection/field_types.h"
#include "game/schema/config_id_tables.h"
#include "game/schema/config_registration.h"
#include "game/schema/config_types_units.h"
#include "game/schema/field_builders.h"
#include "game/schema/tweak_db.h"

#include <benchmark/benchmark.h>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <json/json.h>

#include <cstddef>
#include <memory>
#include <string>

namespace {

struct Bench_Entry {
    int32_t kind = 0;
    float weight = 1.0f;
};

struct Bench_Config {
    float values[16] = {};
    int32_t counts[6] = {};
    glm::vec3 offset{0.0f, 0.0f, 0.0f};
    glm::vec4 color{1.0f, 1.0f, 1.0f, 1.0f};
    int32_t particle = -1;
    Envelope_Simple envelope;
    Fixed_Array<Bench_Entry, 8> entries;
};

const char* const VALUE_NAMES[16] = {"v00", "v01", "v02", "v03", "v04", "v05", "v06", "v07",
                                     "v08", "v09", "v10", "v11", "v12", "v13", "v14", "v15"};
const char* const COUNT_NAMES[6] = {"c0", "c1", "c2", "c3", "c4", "c5"};

std::unique_ptr<Tweak_DB_Loader> Make_Loader() {
    auto loader = Create_Tweak_DB_Loader();
    Type_Registry& r = loader->Get_Type_Registry();
    Register_Engine_Data_Types(r);
    Register_Config_Enums(r);
    const Field_Descriptor entry[] = {Field_Descriptor::Init_Int("kind", offsetof(Bench_Entry, kind)),
                                      Field_Descriptor::Init_Float("weight", offsetof(Bench_Entry, weight))};
    Register_Record<Bench_Entry>(r, "Bench_Entry", entry, 2);
    const Bench_Config d;
    std::vector<Field_Descriptor> fields;
    for (int i = 0; i < 16; ++i)
        fields.push_back(Field_With_Default(
            Field_Descriptor::Init_Float(VALUE_NAMES[i], int32_t(offsetof(Bench_Config, values) + 4 * i)), 0.0f));
    for (int i = 0; i < 6; ++i)
        fields.push_back(Field_With_Default(
            Field_Descriptor::Init_Int(COUNT_NAMES[i], int32_t(offsetof(Bench_Config, counts) + 4 * i)), 0));
    fields.push_back(Field_With_Default(Field_Descriptor::Init_Vec3("offset", offsetof(Bench_Config, offset)), d.offset));
    fields.push_back(Field_As_Color(
        Field_With_Default(Field_Descriptor::Init_Vec4("color", offsetof(Bench_Config, color)), d.color)));
    fields.push_back(Field_With_Default(Field_Descriptor::Init("particle", offsetof(Bench_Config, particle),
                                                               Djb2_Hash("Particle_Emission_Config_Id")),
                                        d.particle));
    fields.push_back(Field_With_Record_Default(
        Field_Descriptor::Init("envelope", offsetof(Bench_Config, envelope), Type_Hash_Envelope_Simple()), d.envelope));
    fields.push_back(Field_With_Adaptor(
        Field_Descriptor::Init("entries", offsetof(Bench_Config, entries), Djb2_Hash("Bench_Entry")),
        std::make_shared<Fixed_Array_Adaptor<Bench_Entry, 8>>()));
    for (const Config_Table_Info& t : CONFIG_TABLES)
        Register_Record<Bench_Config>(r, t.type_name, fields.data(), int(fields.size()));
    Register_Config_Id_Tables(*loader);
    return loader;
}

struct Bench_Data {
    std::unique_ptr<Tweak_DB_Loader> loader = Make_Loader();
    std::string text;

    Bench_Data() {
        auto db = loader->Load("{}", 2, "bench.tweak.json");
        Random_Generator random(7);
        for (int k = 0; k < db->table_count; ++k)
            for (Tweak_DB_Instance& entry : db->tables[k]) {
                Bench_Config& c = *static_cast<Bench_Config*>(entry.instance);
                for (float& v : c.values) v = random.Next_Float() * 10.0f;
                for (int32_t& n : c.counts) n = int32_t(random.Next() % 100);
                c.offset = glm::vec3(random.Next_Float(), 0.5f, 2.0f);
                c.particle = int32_t(random.Next() % 227);
                c.envelope.out_p1 = random.Next_Float();
                c.entries.count = 0;
                for (int i = 0; i < 3; ++i) c.entries.Push({i, random.Next_Float()});
            }
        text = db->Write_Text();
    }
};

const Bench_Data& Data() {
    static const Bench_Data data;
    return data;
}

void BM_Tweak_DB_Load(benchmark::State& state) {
    const Bench_Data& data = Data();
    for (auto _ : state) {
        auto db = data.loader->Load(data.text.data(), data.text.size(), "bench.tweak.json");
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
