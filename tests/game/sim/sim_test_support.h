#pragma once
// What the simulation tests share: a host that plays no application, the game's
// configuration database read from a test's own text, a level to start, and a
// render manager that only counts.
#include "engine/tasks/game_task.h"
#include "game/schema/tweak_db.h"
#include "game/sim/game_services.h"
#include "game/sim/global_settings.h"
#include "game/sim/level_start.h"
#include "game/sim/render_manager.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

// Sets a tweak for one test and puts the old value back.
template <typename T>
struct Tweak_Scope {
    Tweak_Scope(T& value_, T setting) : value(value_), saved(value_) { value = setting; }
    ~Tweak_Scope() { value = saved; }
    T& value;
    T saved;
};

class Test_Game_Host : public Game_Host {
public:
    void Set_In_Game(bool value) override {
        in_game = value;
        ++in_game_calls;
    }
    void Update_Resources() override {
        ++resource_updates;
        if (on_update_resources) on_update_resources();
    }
    Simulation_Resources Read_Resources() override { return resources; }
    bool Is_App_Active() override { return app_active; }
    const Global_Settings* Get_Global_Settings() override { return &settings; }
    void Get_Input_Ages(float out[3]) override {
        for (int i = 0; i < 3; ++i) out[i] = ages[i];
    }
    Dev_Tools_Focus Get_Dev_Tools_Focus() override { return tools; }
    void Capture_Task_Profile(Task_Manager* manager) override { ++(manager ? profile_captures : profile_clears); }
    glm::vec2 Get_Resolution() override { return resolution; }

    bool in_game = false;
    int in_game_calls = 0;
    int resource_updates = 0;
    std::function<void()> on_update_resources;
    Simulation_Resources resources;
    bool app_active = true;
    Global_Settings settings;
    float ages[3] = {9999.0f, 9999.0f, 9999.0f};
    Dev_Tools_Focus tools;
    int profile_captures = 0;
    int profile_clears = 0;
    glm::vec2 resolution{1280.0f, 720.0f};
};

// The whole configuration database of the game, read from `json`; every table
// not named there holds its defaults.
struct Test_Tweak_DB {
    explicit Test_Tweak_DB(const char* json = "{}");
    ~Test_Tweak_DB();
    std::unique_ptr<Tweak_DB_Loader> loader;
    std::unique_ptr<Tweak_DB> db;
};

// Level `index` of `sequence`, generated as a flat `size` x `size` level with `seed`.
Level_Start_Params Make_Test_Level(int32_t seed, Level_Sequence_Config_Id sequence = Level_Sequence_Config_Id::debug,
                                   int32_t index = 0, int32_t mode = GAME_MODE_BASIC, int32_t size = 16);

// A render group of one main-thread pass that counts its runs and remembers the
// last frame output it was begun with.
class Counting_Render_Manager final : public Render_Manager {
public:
    Counting_Render_Manager(Task_Manager& task_manager, Game_Host& host);
    ~Counting_Render_Manager() override;
    void Begin_Frame(const Simulator_Frame_Output* output) override;
    int Get_Task_Group() const override { return group; }

    static Counting_Render_Manager* last_made;
    Task_Manager& task_manager;
    int group = -1;
    int begin_count = 0;
    int pass_runs = 0;
    const Simulator_Frame_Output* drawn = nullptr;
};
std::unique_ptr<Render_Manager> Make_Counting_Render_Manager(Task_Manager& task_manager, Game_Host& host);

class Audio_Assets;
class Game_Simulation;
class Spine_Skeleton_Set;
class Sprite_Database;
struct Simulation_Factories;
struct Simulator_Frame_Output;

// A game simulation stepped by hand, one whole step per call, so a test reads and
// changes the world between steps as the game instance does.
struct Sim_Driver {
    explicit Sim_Driver(const char* tweak_json = "{}", const Simulation_Factories* factories = nullptr,
                        Level_Start_Params params = Make_Test_Level(7), const Audio_Assets* audio_assets = nullptr,
                        const Sprite_Database* sprites = nullptr, const Spine_Skeleton_Set* skeletons = nullptr);
    ~Sim_Driver();
    // dt into the input block, a cleared output, one launch, and the wait for it.
    void Step(float dt = 1.0f / 60.0f);

    Test_Game_Host host;
    Test_Tweak_DB tweaks;
    Game_Services services;
    std::shared_ptr<Task_Manager> task_manager;
    std::unique_ptr<Game_Simulation> simulation;
    std::unique_ptr<Simulator_Frame_Output> output;
    bool built = false;
};

// A sound configuration read by the real handler, held as a resource entry.
struct Test_Audio_Config {
    explicit Test_Audio_Config(const char* json);
    ~Test_Audio_Config();
    std::unique_ptr<class Resource_Handler> handler;
    std::shared_ptr<struct Resource_Entry> handle;
};

// A short mono 16-bit WAV file, for a sound the audio manager can play.
std::vector<uint8_t> Make_Test_Wav();
