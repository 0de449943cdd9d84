/*
 * Builds the fixtures the simulation tests share, from in-memory text and bytes rather than files.
 * Test_Tweak_DB fills a loader's registries and then loads the test's JSON. Sim_Driver wires a
 * Test_Game_Host, that database and a Task_Manager_Impl into a Game_Simulation, builds it, and
 * then runs exactly one launch of its task group per Step. Counting_Render_Manager owns a one-task
 * group whose pass bumps a counter, and exposes itself through last_made. Test_Audio_Config and
 * Make_Test_Wav give the audio tests a configuration entry and a playable sound.
 */
#include "sim_test_support.h"

#include "engine/audio/audio_config.h"
#include "engine/reflection/engine_data_types.h"
#include "engine/resources/resource_types.h"
#include "engine/tasks/task_manager_impl.h"
#include "game/assets/asset_manifest.h"
#include "game/schema/config_id_tables.h"
#include "game/schema/config_registration.h"
#include "game/sim/frame_output.h"
#include "game/sim/game_simulation.h"
#include "game/sim/generated_level.h"
#include "game/sim/simulation_input.h"

#include <cstring>

Test_Tweak_DB::Test_Tweak_DB(const char* json) : loader(Create_Tweak_DB_Loader()) {
    Register_Engine_Data_Types(loader->Get_Type_Registry());
    Register_All_Config_Types(loader->Get_Type_Registry());
    Register_Config_Id_Tables(*loader);
    // The three registrations must come first: Load can only read types and id tables the registry
    // already knows. The length is taken with strlen, so `json` must be zero-terminated.
    db = loader->Load(json, std::strlen(json), "test.tweak.json");
}

// The database is reset before the loader that made it; the member order would also destroy db
// first.
Test_Tweak_DB::~Test_Tweak_DB() { db.reset(); }

// The same Level_Id goes into both the params and the generated level, so the two agree on which
// level is being played.
Level_Start_Params Make_Test_Level(int32_t seed, Level_Sequence_Config_Id sequence, int32_t index, int32_t mode,
                                   int32_t size) {
    Level_Start_Params params;
    params.game_mode = mode;
    params.level = Level_Id{sequence, index};
    // A square level: size 16 gives 16 x 16 cells, generated from `seed`.
    auto level = std::make_shared<Generated_Level>(size, size, seed);
    level->level = params.level;
    params.generated_level = level;
    Game_Results_Persistent_Status::Init(params.game_status);
    return params;
}

namespace {
class Counting_Pass final : public Game_Task {
public:
    // The `true` makes this the main-thread pass that the header describes.
    explicit Counting_Pass(Counting_Render_Manager& manager_) : Game_Task("Counting_Pass", true), manager(manager_) {}
    void Execute() override { ++manager.pass_runs; }
    Counting_Render_Manager& manager;
};
}  // namespace

// Lets a test reach a manager that a factory built inside the game, where the test never sees the
// pointer.
Counting_Render_Manager* Counting_Render_Manager::last_made = nullptr;

Counting_Render_Manager::Counting_Render_Manager(Task_Manager& task_manager_, Game_Host&) : task_manager(task_manager_) {
    const std::shared_ptr<Game_Task> pass = std::make_shared<Counting_Pass>(*this);
    group = task_manager.Create_Task_Group(&pass, 1, false);
    last_made = this;
}

Counting_Render_Manager::~Counting_Render_Manager() {
    // Only the latest manager clears the pointer, so destroying an older one does not forget a
    // newer one.
    if (last_made == this) last_made = nullptr;
}

void Counting_Render_Manager::Begin_Frame(const Simulator_Frame_Output* output) {
    ++begin_count;
    drawn = output;
    // Each frame relaunches the one-task group, so pass_runs counts how often the pass has
    // actually run, while begin_count counts calls.
    task_manager.Run_Until_Done_And_Restart(group);
}

std::unique_ptr<Render_Manager> Make_Counting_Render_Manager(Task_Manager& task_manager, Game_Host& host) {
    return std::make_unique<Counting_Render_Manager>(task_manager, host);
}

Sim_Driver::Sim_Driver(const char* tweak_json, const Simulation_Factories* factories, Level_Start_Params params,
                       const Audio_Assets* audio_assets, const Sprite_Database* sprites,
                       const Spine_Skeleton_Set* skeletons)
    : tweaks(tweak_json) {
    // The host must hand out the database before the simulation is built, since both read it from
    // there.
    host.resources.tweak_db = tweaks.db.get();
    services.host = &host;
    services.audio_assets = audio_assets;
    services.sprite_database = sprites;
    services.skeletons = skeletons;
    services.factories = factories;
    // The manager is made before the simulation, which keeps only a raw pointer to it.
    task_manager = Task_Manager_Impl::Create(Task_Manager_Config());
    simulation = std::make_unique<Game_Simulation>(services, task_manager.get(), params);
    simulation->configuration = tweaks.db.get();
    output = std::make_unique<Simulator_Frame_Output>();
    simulation->output = output.get();
    // A failed Build is recorded, not thrown; tests check `built`, and the destructor uses it.
    built = simulation->Build(services);
}

Sim_Driver::~Sim_Driver() {
    // Only a built simulation has a valid group to wait for; after a failed Build the group is
    // negative.
    if (built) task_manager->Run_Until_Done(simulation->group);
    // As the game instance does: no task runs once the manager is gone.
    task_manager.reset();
    simulation.reset();
}

void Sim_Driver::Step(float dt) {
    simulation->input->dt = dt;
    // The output is re-pointed in case a test moved it, then cleared, so each step's output holds
    // only that step's results.
    simulation->output = output.get();
    output->Clear();
    task_manager->Run_Until_Done_And_Restart(simulation->group);
    // The first call waits out any launch still running and starts a new one; the second waits for
    // that launch, so the world is idle when Step returns.
    task_manager->Run_Until_Done(simulation->group);
}

Test_Audio_Config::Test_Audio_Config(const char* json) : handler(Create_Audio_Config_Handler(GAME_ASSET_CATALOGUE)) {
    const size_t size = std::strlen(json);
    // The buffer comes from the handler that later reads it. No terminating zero is copied.
    Resource_Buffer buffer = handler->Allocate_Buffer(int32_t(size));
    std::memcpy(buffer.data, json, size);
    handle = std::make_shared<Resource_Entry>();
    handle->id = 0;
    // The raw load is prepared at once and stored as entry 0, the form Audio_Assets takes as its
    // config handle.
    handle->data = handler->Prepare(handler->Load(Resource_Description(), buffer), nullptr, 0);
}

// The prepared data belongs to the handler, so the handler frees it.
Test_Audio_Config::~Test_Audio_Config() { handler->Free(handle->data); }

std::vector<uint8_t> Make_Test_Wav() {
    enum { FRAMES = 4410, RATE = 44100 };
    std::vector<uint8_t> bytes;
    // 44 header bytes plus 2 bytes per frame: 4410 frames at 44100 Hz is 0.1 s of sound.
    bytes.reserve(44 + FRAMES * 2);
    // Writes `value` little-endian in `size` bytes, the byte order WAV uses.
    const auto put = [&bytes](uint32_t value, int size) {
        for (int i = 0; i < size; ++i) bytes.push_back(uint8_t(value >> (8 * i)));
    };
    const auto tag = [&bytes](const char* text) {
        for (int i = 0; i < 4; ++i) bytes.push_back(uint8_t(text[i]));
    };
    tag("RIFF");
    // The RIFF size counts everything after its own 8 bytes: 36 header bytes plus the 8820 data
    // bytes.
    put(36 + FRAMES * 2, 4);
    tag("WAVE");
    tag("fmt ");
    put(16, 4);
    put(1, 2);  // PCM
    put(1, 2);  // mono
    put(RATE, 4);
    // Byte rate is 88200, that is 44100 frames of 2 bytes; the block align below is 2 and the
    // sample width 16 bits.
    put(RATE * 2, 4);
    put(2, 2);
    put(16, 2);
    tag("data");
    put(FRAMES * 2, 4);
    // A square wave, 50 samples at +8000 and 50 at -8000, so 441 Hz. Masking -8000 to its low 16
    // bits stores the 16-bit two's-complement sample.
    for (int i = 0; i < FRAMES; ++i) put(uint32_t(i % 100 < 50 ? 8000 : -8000) & 0xFFFFu, 2);
    return bytes;
}
