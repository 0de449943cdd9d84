#pragma once
// A level simulated without window, GL or sound, for the benchmarks and the
// determinism checks: a game instance on a headless host, the game's own
// configuration file, a generated stand-in level, and a scenario that fills it.
//
// Adding a scenario: write `void Populate_X(Sim_Harness&)` that creates what the
// scenario needs through harness.Simulation() (before the first step), and add one
// line to SIM_SCENARIOS in sim_scenarios.cpp. Every benchmark and check that walks
// the table picks it up.
#include "bench/harness/heap_count.h"
#include "game/sim/game_instance.h"
#include "game/sim/game_services.h"
#include "game/sim/game_simulation.h"
#include "game/sim/global_settings.h"

#include <cstdint>
#include <memory>
#include <string>

class Sim_Harness;
struct Generated_Level;
struct Terrain_Tile_Set;
struct Tweak_DB;
class Tweak_DB_Loader;

struct Sim_Scenario {
    const char* name;
    int32_t seed;
    int32_t level_size;  // cells per side
    void (*populate)(Sim_Harness& harness);  // null: an empty level
    bool fight = false;  // the gameplay processors run too
    bool lit = false;    // the lit level's tasks run too (level look, visibility, lighting, sprites)
    bool ribbons = false;  // the ribbon task runs too: trails fade and free their records
};
extern const Sim_Scenario SIM_SCENARIOS[];
extern const int32_t SIM_SCENARIO_COUNT;
const Sim_Scenario* Find_Sim_Scenario(const char* name);
// The text of the game's configuration file, data/master.tweak.json.
std::string Read_Master_Tweak_File();

// The application side of a level that nobody watches: no devices, no tools,
// the configuration database the harness loaded.
class Headless_Host final : public Game_Host {
public:
    void Set_In_Game(bool) override {}
    void Update_Resources() override {}
    Simulation_Resources Read_Resources() override { return resources; }
    bool Is_App_Active() override { return true; }
    const Global_Settings* Get_Global_Settings() override { return &settings; }
    void Get_Input_Ages(float ages[3]) override { ages[0] = ages[1] = ages[2] = 9999.0f; }
    Dev_Tools_Focus Get_Dev_Tools_Focus() override { return Dev_Tools_Focus(); }
    void Capture_Task_Profile(Task_Manager*) override {}
    glm::vec2 Get_Resolution() override { return glm::vec2(1280.0f, 720.0f); }

    Simulation_Resources resources;
    Global_Settings settings;
};

class Sim_Harness {
public:
    explicit Sim_Harness(const Sim_Scenario& scenario);
    // A level the level generator made (its id is the level's own) in place of
    // the scenario's stand-in, with the tile set the game reads for it; the
    // scenario's size and seed are not used.
    Sim_Harness(const Sim_Scenario& scenario, std::shared_ptr<Generated_Level> level, const Terrain_Tile_Set* tile_set);
    ~Sim_Harness();
    Sim_Harness(const Sim_Harness&) = delete;
    Sim_Harness& operator=(const Sim_Harness&) = delete;

    // One frame: the instance hands back the previous step and starts the next.
    const Simulator_Frame_Output* Step(float dt = 1.0f / 60.0f);
    // Steps and folds every frame output handed back into the run's hash; then
    // waits for the last step and folds in every storage.
    uint64_t Run_And_Hash(int32_t steps);
    // Waits until the running step is done (the instance pauses); the world may
    // then be read or changed until the next Step.
    void Finish_Step();

    Game_Simulation& Simulation() { return *instance->Get_Simulation(); }
    // What the simulation reads between steps (the tile set, ...).
    Headless_Host& Host() { return host; }
    Game_Instance& Instance() { return *instance; }

private:
    void Start(const Sim_Scenario& scenario, std::shared_ptr<Generated_Level> level);

    Headless_Host host;
    std::unique_ptr<Tweak_DB_Loader> loader;
    std::unique_ptr<Tweak_DB> tweak_db;
    Simulation_Factories factories;
    Game_Services services;
    std::unique_ptr<Game_Instance> instance;
};
