/*
 * Builds a headless game instance for one scenario. Both constructors hand a level to Start, which
 * registers the data types, loads the configuration file into the tweak database, picks task and
 * processor factories from the scenario's flags, wires the services to the host and creates the
 * instance, then lets the scenario populate it before any step. Step, Finish_Step and Run_And_Hash
 * then drive that instance.
 */
#include "bench/harness/sim_harness.h"

#include "bench/harness/skeleton_scenarios.h"

#include "engine/reflection/engine_data_types.h"
#include "game/gameplay/gameplay_factories.h"
#include "game/gameplay/strip_effects.h"
#include "game/render/level_look.h"
#include "game/render/lighting_tasks.h"
#include "game/schema/config_id_tables.h"
#include "game/schema/config_registration.h"
#include "game/schema/tweak_db.h"
#include "game/sim/frame_output.h"
#include "game/sim/generated_level.h"
#include "game/sim/sim_hash.h"

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

// A file that cannot be opened gives an empty string here rather than an error.
std::string Read_Master_Tweak_File() {
    std::ifstream in(std::string(HM_SOURCE_DIR_PATH) + "/data/master.tweak.json", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Linear search on the exact name; a name not in the table gives nullptr, which callers must
// check.
const Sim_Scenario* Find_Sim_Scenario(const char* name) {
    for (int32_t i = 0; i < SIM_SCENARIO_COUNT; ++i)
        if (std::strcmp(SIM_SCENARIOS[i].name, name) == 0) return &SIM_SCENARIOS[i];
    return nullptr;
}

Sim_Harness::Sim_Harness(const Sim_Scenario& scenario) : loader(Create_Tweak_DB_Loader()) {
    auto level = std::make_shared<Generated_Level>(scenario.level_size, scenario.level_size, scenario.seed);
    level->level = Level_Id{Level_Sequence_Config_Id::debug, 0};
    Start(scenario, std::move(level));
}

Sim_Harness::Sim_Harness(const Sim_Scenario& scenario, std::shared_ptr<Generated_Level> level,
                         const Terrain_Tile_Set* tile_set)
    : loader(Create_Tweak_DB_Loader()) {
    // Set before Start so the resources are in place when the instance is created.
    host.resources.tile_set = tile_set;
    Start(scenario, std::move(level));
}

void Sim_Harness::Start(const Sim_Scenario& scenario, std::shared_ptr<Generated_Level> level) {
    // Types and id tables are registered before the text is loaded.
    Register_Engine_Data_Types(loader->Get_Type_Registry());
    Register_All_Config_Types(loader->Get_Type_Registry());
    Register_Config_Id_Tables(*loader);
    const std::string text = Read_Master_Tweak_File();
    tweak_db = loader->Load(text.data(), text.size(), "data/master.tweak.json");
    // The host holds only a raw pointer; tweak_db keeps ownership.
    host.resources.tweak_db = tweak_db.get();
    // Defaults first; each scenario flag then overwrites particular factory slots.
    factories = Default_Simulation_Factories();
    if (scenario.fight) Add_Gameplay_Processors(factories);
    if (scenario.ribbons) factories.tasks[SIM_TASK_RIBBON] = &Create_Ribbon_Processor;
    if (scenario.lit) {
        factories.tasks[SIM_TASK_VISIBILITY] = &Visibility_Task::Create;
        factories.tasks[SIM_TASK_SPRITE_LIGHTING] = &Sprite_Lighting_Task::Create;
        factories.tasks[SIM_TASK_LIGHTING_FRAME_OUTPUT] = &Lighting_Frame_Output_Task::Create;
        factories.tasks[SIM_TASK_AMBIENT_SHADOW_OUTPUT] = &Ambient_Shadow_Output_Task::Create;
        factories.tasks[SIM_TASK_SPRITE_PROCESSOR] = &Sprite_Processor::Create;
        factories.processors[SIM_PROCESSOR_LEVEL_LOOK] = &Level_Look_Processor::Create;
    }
    services.host = &host;
    services.factories = &factories;
    services.skeletons = &Harness_Skeleton_Set();

    Level_Start_Params params;
    params.level = level->level;
    params.generated_level = std::move(level);
    Game_Results_Persistent_Status::Init(params.game_status);
    instance = Game_Instance::Create(services, params);
    // Populating comes after creation and before the first Step.
    if (scenario.populate) scenario.populate(*this);
}

Sim_Harness::~Sim_Harness() {
    // The instance goes first because the host's resources point into tweak_db.
    instance.reset();
    tweak_db.reset();
}

const Simulator_Frame_Output* Sim_Harness::Step(float dt) { return instance->Step(dt); }

void Sim_Harness::Finish_Step() {
    instance->Set_Paused(true);
    instance->Set_Paused(false);
}

// Starts from SIM_HASH_SEED; a step that hands back no output adds nothing. Finish_Step comes
// before the storages are hashed so the last step has finished writing them.
uint64_t Sim_Harness::Run_And_Hash(int32_t steps) {
    uint64_t hash = SIM_HASH_SEED;
    for (int32_t i = 0; i < steps; ++i)
        if (const Simulator_Frame_Output* output = Step()) hash = Hash_Frame_Output(*output, hash);
    Finish_Step();
    return Hash_Storages(Simulation().components, hash);
}
