#pragma once
// The world of one level: the component storages, the entities, the spawn queue,
// the input block, the 28 simulation tasks and the 38 processors. Every task and
// processor holds a pointer to it and reads its members directly.
//
// A step is one launch of the simulation's task group. Tasks declare no
// dependencies: each task's Execute first waits (Wait below) for the tasks whose
// results it reads, and these waits are the whole order of a step:
//   time control; the level manager with path finding, level output, game
//   controls and the level script beside it; the prepare task; physics; sensors;
//   the units task (33 processors in a fixed order); the render-prepare task
//   (camera, level look); then the output tasks side by side.
//
// HOW A LATER SUBSYSTEM FILLS A SLOT
// Every task slot (Sim_Task_Slot) and processor slot (Sim_Processor_Slot) is made
// by Game_Simulation::Build from the factory table Simulation_Factories. A slot
// whose factory is null gets a stand-in: a task with the slot's name, fiber stack
// and waits (SIM_TASK_SLOTS) that does nothing else, or a processor that does
// nothing. To fill a slot:
//   1. write the task (a Game_Task) or processor (a Game_Processor) in its
//      subsystem's folder, made by a factory `std::shared_ptr<Game_Task>
//      Create_X(Game_Simulation&)` or `std::unique_ptr<Game_Processor>
//      Create_X(Game_Simulation&)`; its Execute begins with the waits its slot
//      lists, e.g. `simulation->Wait(this, SIM_TASK_RENDER_PREPARE);`, and keep
//      the name, stack size and main-thread flag (false) of SIM_TASK_SLOTS;
//   2. set the factory in the table the application builds
//      (app/simulation_factories.cpp: `factories.tasks[SIM_TASK_X] = &Create_X;`),
//      or, for a simulation-core slot, in Default_Simulation_Factories
//      (game_simulation.cpp);
//   3. a factory that must be reached by another part of the step registers a hook
//      on the simulation while it builds (e.g. the particle manager sets
//      `simulation.particle_emitters`).
// The builder always makes its own: "Time_Control", the prepare, units and
// render-prepare tasks, and Game_Status; their table entries are ignored.
#include "engine/core/random.h"
#include "engine/tasks/game_task.h"
#include "game/sim/component_manager.h"
#include "game/sim/game_processor.h"
#include "game/sim/game_services.h"
#include "game/sim/level_start.h"

#include <atomic>
#include <cstdint>
#include <memory>

class Audio_Processor;
class Level_Script_Runner;
class Image;
class Level_Manager;
class Path_Finding;
class Sensor_Processor;
class Entity_Manager;
class Game_Status;
class Spawn_Queue;
class Speech_Balloon_Manager;
class Task_Manager;
class Time_Control;
struct Master_Game_Config;
struct Player_Control_State;
struct Simulation_Input;
struct Simulator_Frame_Output;

enum Sim_Task_Slot : int32_t {
    SIM_TASK_TIME_CONTROL,
    SIM_TASK_SIMPLE_PARTICLE_MANAGER,
    SIM_TASK_SPEECH_BALLOON_MANAGER,
    SIM_TASK_AUDIO_PROCESSOR,
    SIM_TASK_LEVEL_MANAGER,
    SIM_TASK_LEVEL_SCRIPT_RUNNER,
    SIM_TASK_PATH_FINDING,
    SIM_TASK_VISIBILITY,
    SIM_TASK_SPRITE_LIGHTING,
    SIM_TASK_LIGHTING_FRAME_OUTPUT,
    SIM_TASK_LEVEL_FRAME_OUTPUT_GENERATOR,
    SIM_TASK_AMBIENT_SHADOW_OUTPUT,
    SIM_TASK_SPINE_ANIMATOR,
    SIM_TASK_SPINE_OUTPUT,
    SIM_TASK_SPRITE_ANIMATOR,
    SIM_TASK_SPRITE_PROCESSOR,
    SIM_TASK_PROCESSOR_HEALTH_BAR,
    SIM_TASK_GAME_CONTROL,
    SIM_TASK_HUD_RENDER,
    SIM_TASK_PREPARE,
    SIM_TASK_PHYSICS,
    SIM_TASK_SENSOR,
    SIM_TASK_UNITS,
    SIM_TASK_RENDER_PREPARE,
    SIM_TASK_SWORD_SWIPE,
    SIM_TASK_TINY_TRAIL,
    SIM_TASK_LIGHT_COLUMN,
    SIM_TASK_RIBBON,
    SIM_TASK_SLOT_COUNT
};

enum Sim_Processor_Slot : int32_t {
    SIM_PROCESSOR_CAMERA,
    SIM_PROCESSOR_GAME_STATUS,
    SIM_PROCESSOR_LEVEL_LOOK,
    SIM_PROCESSOR_FLOATING_TEXT,  // run by the prepare task with that task
    SIM_PROCESSOR_ARMY_COORDINATOR,
    SIM_PROCESSOR_TIME_DELAY,
    SIM_PROCESSOR_ARMY_PLAYER,
    SIM_PROCESSOR_GROUP_MEMBER,
    SIM_PROCESSOR_FORMATION_TARGET,
    SIM_PROCESSOR_FORMATION_POINTS,
    SIM_PROCESSOR_DAMAGE_TIMERS,
    SIM_PROCESSOR_ZERO_HEALTH_DESTROY,
    SIM_PROCESSOR_PRISONER,
    SIM_PROCESSOR_PORTAL_LEVEL_EXIT,
    SIM_PROCESSOR_QUEST_PORTAL,
    SIM_PROCESSOR_WEAPON_TOWER,
    SIM_PROCESSOR_BUTTERFLY,
    SIM_PROCESSOR_ENTITY_PULL,
    SIM_PROCESSOR_CORPSE,
    SIM_PROCESSOR_PROJECTILE,
    SIM_PROCESSOR_THROWN_WEAPON,
    SIM_PROCESSOR_AREA_DAMAGE,
    SIM_PROCESSOR_STORYTELLER,
    SIM_PROCESSOR_UNIT,
    SIM_PROCESSOR_BOSS,
    SIM_PROCESSOR_ANIMAL_IDLER,
    SIM_PROCESSOR_FIRE,
    SIM_PROCESSOR_BUILDINGS,
    SIM_PROCESSOR_SHOP,
    SIM_PROCESSOR_SPAWNER,
    SIM_PROCESSOR_LOOT,
    SIM_PROCESSOR_SPIRIT,
    SIM_PROCESSOR_GIFT,
    SIM_PROCESSOR_WEAPON_PICKUP,
    SIM_PROCESSOR_PROP_ENTITY,
    SIM_PROCESSOR_LIGHT_EFFECT,
    SIM_PROCESSOR_LIGHTNING_EFFECT,
    SIM_PROCESSOR_GAMEPLAY_INDICATORS,
    SIM_PROCESSOR_SLOT_COUNT
};

enum { SIM_TASK_MAX_WAITS = 3, SIM_UNITS_PROCESSOR_COUNT = 33, TASK_HANDLE_ARRAY_CAPACITY = 128 };

struct Sim_Task_Slot_Info {
    const char* name;
    int32_t stack_size;  // bytes; 0 is the default 32 KB
    int32_t wait_count;
    Sim_Task_Slot waits[SIM_TASK_MAX_WAITS];  // in the order the task waits for them
};
extern const Sim_Task_Slot_Info SIM_TASK_SLOTS[SIM_TASK_SLOT_COUNT];
// The order in which Build creates and registers the tasks.
extern const Sim_Task_Slot SIM_TASK_REGISTRATION_ORDER[SIM_TASK_SLOT_COUNT];
extern const char* const SIM_PROCESSOR_NAMES[SIM_PROCESSOR_SLOT_COUNT];
// The 33 processors of "Game_Simulation_Units_Task", in the order it runs them.
extern const Sim_Processor_Slot SIM_UNITS_TASK_ORDER[SIM_UNITS_PROCESSOR_COUNT];

class Game_Simulation;
using Sim_Task_Factory = std::shared_ptr<Game_Task> (*)(Game_Simulation& simulation);
using Sim_Processor_Factory = std::unique_ptr<Game_Processor> (*)(Game_Simulation& simulation);

struct Army_Operations;
struct Simulation_Factories {
    Sim_Task_Factory tasks[SIM_TASK_SLOT_COUNT] = {};
    Sim_Processor_Factory processors[SIM_PROCESSOR_SLOT_COUNT] = {};
    const Army_Operations* army = nullptr;  // army_hooks.h; null: a world without an army
};
// The slots the simulation core fills itself; the application starts from this.
Simulation_Factories Default_Simulation_Factories();

struct Task_Handle_Array {
    std::shared_ptr<Game_Task> handles[TASK_HANDLE_ARRAY_CAPACITY];
    int32_t count = 0;
};

// Called at the end of the prepare task to emit the step's particles.
class Particle_Emitter_Update {
public:
    virtual ~Particle_Emitter_Update() = default;
    virtual void Update_Emitters(Game_Task* task) = 0;
};

class Game_Simulation {
public:
    // The storages, the input block and the two generators; nothing of the task
    // graph yet.
    Game_Simulation(const Game_Services& services, Task_Manager* task_manager, const Level_Start_Params& params);
    // Tears the world down: tasks and processors in a fixed order, every alive
    // entity's components removed before the entity manager goes, the storages last.
    ~Game_Simulation();
    Game_Simulation(const Game_Simulation&) = delete;
    Game_Simulation& operator=(const Game_Simulation&) = delete;

    // Creates the entity manager, the spawn queue, the 28 tasks, the task group
    // and the 38 processors, then spawns the level (once the simulation holds
    // every task, so set-up code finds the level manager) and starts the level's
    // status. Once, after the
    // resource pointers were first refreshed. False (logged) when the task group
    // could not be made; the simulation then never steps.
    bool Build(const Game_Services& services);

    // Keeps the task alive for the simulation's life; its reference for the
    // others to wait on.
    std::unique_ptr<Task_Ref> Register_Task(std::shared_ptr<Game_Task> task);

    // `waiter` (the running task, or the task a processor runs in) waits until the
    // task of `slot` has finished its part of this step.
    void Wait(Game_Task* waiter, Sim_Task_Slot slot) const;
    Game_Task* Task(Sim_Task_Slot slot) const { return tasks[slot] ? tasks[slot]->task : nullptr; }
    Time_Control& Time() const;
    Game_Status& Status() const;
    Game_Processor* Processor(Sim_Processor_Slot slot) const { return processors[slot].get(); }

    Component_Manager components;  // first member, so it is destroyed last
    const Sprite_Database* sprites = nullptr;
    const Font_Set* fonts = nullptr;
    const Audio_Assets* audio_assets = nullptr;
    const Spine_Skeleton_Set* skeletons = nullptr;
    // Looked up again between every two steps; never kept across steps.
    Tweak_DB* configuration = nullptr;
    const Terrain_Tile_Set* tile_set = nullptr;
    const Image* tile_meta_image = nullptr;
    const Master_Game_Config* master_configuration = nullptr;
    std::unique_ptr<Level_Start_Params> parameters;
    float aspect = 1.0f;  // window width / height at construction
    glm::vec2 resolution{0.0f};  // the window's pixels at construction
    std::unique_ptr<Random_Generator> random;        // tasks and processors take their seeds from it
    std::unique_ptr<Random_Generator> group_random;  // unit group spawning
    // Shakes organic formations; a fixed start, so the same seed replays.
    Random_Generator formation_jitter{2345u};
    std::unique_ptr<Simulation_Input> input;
    Simulator_Frame_Output* output = nullptr;  // the buffer of the running step
    std::unique_ptr<Spawn_Queue> spawn_queue;
    std::unique_ptr<Entity_Manager> entities;
    std::unique_ptr<Task_Ref> tasks[SIM_TASK_SLOT_COUNT];
    std::unique_ptr<Game_Processor> processors[SIM_PROCESSOR_SLOT_COUNT];
    Task_Manager* task_manager = nullptr;
    int group = -1;
    Task_Handle_Array registry;
    // Hooks set by the factories of the tasks that own them.
    Particle_Emitter_Update* particle_emitters = nullptr;
    Audio_Processor* audio_processor = nullptr;  // where Queue_Sound puts its requests
    Path_Finding* path_finding = nullptr;          // what Path_Finding::Steer asks
    Sensor_Processor* sensor_processor = nullptr;  // whose list Sensor_Detected reads
    Speech_Balloon_Manager* speech_balloons = nullptr;  // builds the balloons' nodes
    Level_Script_Runner* script_runner = nullptr;  // the bosses stop it; the level goal asks it
    Level_Manager* level_manager = nullptr;        // the level and its queries
    // The HUD mode (hud_mode.h): set from any task, read by the HUD's gathering.
    std::atomic<int32_t> hud_mode{6};
    const Player_Control_State* player_control = nullptr;  // kept by the game control task
    const Army_Operations* army = nullptr;  // the hero's army (army_hooks.h); null: none
};
