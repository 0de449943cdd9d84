/*
 * Builds and tears down the world of one level. The tables give each task slot its name, fiber
 * stack and waits, the order Build registers tasks in, the processor names, and the order the
 * units task runs its processors in. The constructor sets up aspect, resolution and the seeded
 * generators. Build then fills every slot from a factory table, registers each task so it stays
 * alive, makes one task group from the registered handles, creates the processors, populates the
 * level and begins its status. The destructor drops the registry first, then releases slots in a
 * fixed order, so that processors and tasks go while the entities and storages they read still
 * exist.
 */
#include "game/sim/game_simulation.h"

#include "engine/core/log.h"
#include "engine/tasks/task_manager.h"
#include "game/schema/tweak_db.h"
#include "game/sim/animators.h"
#include "game/sim/butterfly_processor.h"
#include "game/sim/camera_processor.h"
#include "game/sim/entity_factory.h"
#include "game/sim/entity_manager.h"
#include "game/sim/frame_output.h"
#include "game/sim/game_status.h"
#include "game/sim/generated_level.h"
#include "game/sim/level_frame_output.h"
#include "game/sim/level_manager.h"
#include "game/sim/path_finding.h"
#include "game/sim/physics_processor_box2d.h"
#include "game/sim/sensor_processor.h"
#include "game/sim/simulation_audio.h"
#include "game/sim/simulation_input.h"
#include "game/sim/simulation_tasks.h"
#include "game/sim/spawn_queue.h"
#include "game/sim/spine_output.h"
#include "game/sim/time_control.h"

#include <cstring>

namespace {
// Fiber stack sizes used in SIM_TASK_SLOTS; a 0 there keeps the default size.
enum { STACK_64_KB = 64 * 1024, STACK_128_KB = 128 * 1024 };
}

// Indexed by Sim_Task_Slot, so the rows must follow the enum: row 1 is
// SIM_TASK_SIMPLE_PARTICLE_MANAGER. Only the first wait_count entries of waits are meaningful, and
// the rest are zero. For example, Spine_Output_Task has 2, so it waits on the spine animator and
// then on sprite lighting. Make_Task compares each built task's name with this name.
const Sim_Task_Slot_Info SIM_TASK_SLOTS[SIM_TASK_SLOT_COUNT] = {
    {"Time_Control", 0, 0, {}},
    {"Simple_Particle_Manager", 0, 3, {SIM_TASK_PREPARE, SIM_TASK_RENDER_PREPARE, SIM_TASK_LIGHTING_FRAME_OUTPUT}},
    {"Speech_Balloon_Manager", 0, 1, {SIM_TASK_RENDER_PREPARE}},
    {"Audio_Processor", 0, 2, {SIM_TASK_TIME_CONTROL, SIM_TASK_UNITS}},
    {"Level_Manager", STACK_128_KB, 1, {SIM_TASK_TIME_CONTROL}},
    {"Level_Script_Runner", 0, 2, {SIM_TASK_LEVEL_MANAGER, SIM_TASK_TIME_CONTROL}},
    {"Path_Finding", STACK_64_KB, 1, {SIM_TASK_LEVEL_MANAGER}},
    {"Visibility_Task", 0, 1, {SIM_TASK_RENDER_PREPARE}},
    {"Sprite_Lighting_Task", 0, 1, {SIM_TASK_VISIBILITY}},
    {"Lighting_Frame_Output_Task", 0, 1, {SIM_TASK_VISIBILITY}},
    {"Level_Frame_Output_Generator", 0, 1, {SIM_TASK_LEVEL_MANAGER}},
    {"Ambient_Shadow_Output_Task", 0, 1, {SIM_TASK_RENDER_PREPARE}},
    {"Spine_Animator_Task", 0, 1, {SIM_TASK_UNITS}},
    {"Spine_Output_Task", 0, 2, {SIM_TASK_SPINE_ANIMATOR, SIM_TASK_SPRITE_LIGHTING}},
    {"Sprite_Animator_Task", 0, 1, {SIM_TASK_UNITS}},
    {"Sprite_Processor", 0, 3, {SIM_TASK_RENDER_PREPARE, SIM_TASK_SPRITE_ANIMATOR, SIM_TASK_SPRITE_LIGHTING}},
    {"Processor_Health_Bar", 0, 1, {SIM_TASK_RENDER_PREPARE}},
    {"Game_Control", 0, 1, {SIM_TASK_TIME_CONTROL}},
    // The HUD reads what the units did in this step too, not only the prepare task's status.
    {"HUD_Render_Task", STACK_64_KB, 2, {SIM_TASK_PREPARE, SIM_TASK_UNITS}},
    {"Game_Simulation_Prepare_Task", STACK_128_KB, 2, {SIM_TASK_LEVEL_MANAGER, SIM_TASK_LEVEL_SCRIPT_RUNNER}},
    {"Physics_Processor_Box2D", 0, 1, {SIM_TASK_PREPARE}},
    {"Sensor_Processor", STACK_128_KB, 1, {SIM_TASK_PHYSICS}},
    {"Game_Simulation_Units_Task", STACK_128_KB, 1, {SIM_TASK_SENSOR}},
    {"Game_Render_Prepare_Task", 0, 1, {SIM_TASK_UNITS}},
    {"Sword_Swipe_Processor", 0, 1, {SIM_TASK_RENDER_PREPARE}},
    {"Tiny_Trail_Processor", 0, 1, {SIM_TASK_RENDER_PREPARE}},
    {"Light_Column_Processor", 0, 1, {SIM_TASK_RENDER_PREPARE}},
    {"Ribbon_Processor", 0, 1, {SIM_TASK_RENDER_PREPARE}},
};

// Every one of the 28 slots appears exactly once. Its position sets the task's place in the
// registry, and so in the handle list given to the task group. Build makes the floating-text
// processor just before the HUD task, which comes last.
const Sim_Task_Slot SIM_TASK_REGISTRATION_ORDER[SIM_TASK_SLOT_COUNT] = {
    SIM_TASK_LEVEL_MANAGER,         SIM_TASK_LEVEL_SCRIPT_RUNNER,
    SIM_TASK_SIMPLE_PARTICLE_MANAGER, SIM_TASK_SPEECH_BALLOON_MANAGER,
    SIM_TASK_AUDIO_PROCESSOR,       SIM_TASK_PATH_FINDING,
    SIM_TASK_LEVEL_FRAME_OUTPUT_GENERATOR, SIM_TASK_TIME_CONTROL,
    SIM_TASK_PREPARE,               SIM_TASK_UNITS,
    SIM_TASK_RENDER_PREPARE,        SIM_TASK_AMBIENT_SHADOW_OUTPUT,
    SIM_TASK_SPINE_ANIMATOR,        SIM_TASK_SPINE_OUTPUT,
    SIM_TASK_SPRITE_ANIMATOR,       SIM_TASK_SPRITE_PROCESSOR,
    SIM_TASK_PROCESSOR_HEALTH_BAR,  SIM_TASK_VISIBILITY,
    SIM_TASK_SPRITE_LIGHTING,       SIM_TASK_LIGHTING_FRAME_OUTPUT,
    SIM_TASK_GAME_CONTROL,          SIM_TASK_SWORD_SWIPE,
    SIM_TASK_TINY_TRAIL,            SIM_TASK_LIGHT_COLUMN,
    SIM_TASK_RIBBON,                SIM_TASK_PHYSICS,
    SIM_TASK_SENSOR,                SIM_TASK_HUD_RENDER,
};

// Indexed by Sim_Processor_Slot in enum order; Make_Processor uses these names in its log lines.
const char* const SIM_PROCESSOR_NAMES[SIM_PROCESSOR_SLOT_COUNT] = {
    "Camera_Processor",         "Game_Status",               "Level_Look_Processor",
    "Floating_Text_Processor",  "Army_Coordinator_Processor", "Time_Delay_Processor",
    "Army_Player_Processor",    "Group_Member_Processor",    "Formation_Target_Processor",
    "Formation_Points_Processor", "Damage_Timers_Processor", "Zero_Health_Destroy_Processor",
    "Prisoner_Processor",       "Portal_Level_Exit_Processor", "Quest_Portal_Processor",
    "Weapon_Tower_Processor",   "Butterfly_Processor",       "Entity_Pull_Processor",
    "Corpse_Processor",         "Projectile_Processor",      "Thrown_Weapon_Processor",
    "Area_Damage_Processor",    "Storyteller_Processor",     "Unit_Processor",
    "Boss_Processor",           "Animal_Idler_Processor",    "Fire_Processor",
    "Buildings_Processor",      "Shop_Processor",            "Spawner_Processor",
    "Loot_Processor",           "Spirit_Processor",          "Gift_Processor",
    "Weapon_Pickup_Processor",  "Prop_Entity_Processor",     "Light_Effect_Processor",
    "Lightning_Effect_Processor", "Gameplay_Indicators_Processor",
};

// Leaves out 5 of the 38 slots: camera, game status, level look, floating text and time delay,
// giving 33. This order is not the creation order; for example, formation points run before
// formation target here.
const Sim_Processor_Slot SIM_UNITS_TASK_ORDER[SIM_UNITS_PROCESSOR_COUNT] = {
    SIM_PROCESSOR_FORMATION_POINTS, SIM_PROCESSOR_FORMATION_TARGET, SIM_PROCESSOR_ENTITY_PULL,
    SIM_PROCESSOR_FIRE,             SIM_PROCESSOR_AREA_DAMAGE,      SIM_PROCESSOR_DAMAGE_TIMERS,
    SIM_PROCESSOR_ZERO_HEALTH_DESTROY, SIM_PROCESSOR_PRISONER,      SIM_PROCESSOR_PORTAL_LEVEL_EXIT,
    SIM_PROCESSOR_QUEST_PORTAL,     SIM_PROCESSOR_ARMY_COORDINATOR, SIM_PROCESSOR_ARMY_PLAYER,
    SIM_PROCESSOR_GROUP_MEMBER,     SIM_PROCESSOR_UNIT,             SIM_PROCESSOR_BOSS,
    SIM_PROCESSOR_STORYTELLER,      SIM_PROCESSOR_BUILDINGS,        SIM_PROCESSOR_SHOP,
    SIM_PROCESSOR_SPAWNER,          SIM_PROCESSOR_WEAPON_TOWER,     SIM_PROCESSOR_PROP_ENTITY,
    SIM_PROCESSOR_LOOT,             SIM_PROCESSOR_SPIRIT,           SIM_PROCESSOR_GIFT,
    SIM_PROCESSOR_WEAPON_PICKUP,    SIM_PROCESSOR_THROWN_WEAPON,    SIM_PROCESSOR_PROJECTILE,
    SIM_PROCESSOR_BUTTERFLY,        SIM_PROCESSOR_CORPSE,           SIM_PROCESSOR_LIGHT_EFFECT,
    SIM_PROCESSOR_LIGHTNING_EFFECT, SIM_PROCESSOR_GAMEPLAY_INDICATORS, SIM_PROCESSOR_ANIMAL_IDLER,
};

namespace {

// The order Build makes the processors in; the floating-text processor is made
// earlier, just before the HUD task that draws its texts.
const Sim_Processor_Slot PROCESSOR_CREATION_ORDER[] = {
    SIM_PROCESSOR_TIME_DELAY,       SIM_PROCESSOR_GAME_STATUS,       SIM_PROCESSOR_ARMY_COORDINATOR,
    SIM_PROCESSOR_ARMY_PLAYER,      SIM_PROCESSOR_GROUP_MEMBER,      SIM_PROCESSOR_FORMATION_TARGET,
    SIM_PROCESSOR_FORMATION_POINTS, SIM_PROCESSOR_ENTITY_PULL,       SIM_PROCESSOR_DAMAGE_TIMERS,
    SIM_PROCESSOR_ZERO_HEALTH_DESTROY, SIM_PROCESSOR_PRISONER,       SIM_PROCESSOR_PORTAL_LEVEL_EXIT,
    SIM_PROCESSOR_QUEST_PORTAL,     SIM_PROCESSOR_WEAPON_TOWER,      SIM_PROCESSOR_BUTTERFLY,
    SIM_PROCESSOR_CORPSE,           SIM_PROCESSOR_AREA_DAMAGE,       SIM_PROCESSOR_PROJECTILE,
    SIM_PROCESSOR_THROWN_WEAPON,    SIM_PROCESSOR_STORYTELLER,       SIM_PROCESSOR_UNIT,
    SIM_PROCESSOR_BOSS,             SIM_PROCESSOR_ANIMAL_IDLER,      SIM_PROCESSOR_FIRE,
    SIM_PROCESSOR_BUILDINGS,        SIM_PROCESSOR_SHOP,              SIM_PROCESSOR_SPAWNER,
    SIM_PROCESSOR_PROP_ENTITY,      SIM_PROCESSOR_LOOT,              SIM_PROCESSOR_SPIRIT,
    SIM_PROCESSOR_GIFT,             SIM_PROCESSOR_WEAPON_PICKUP,     SIM_PROCESSOR_LEVEL_LOOK,
    SIM_PROCESSOR_LIGHT_EFFECT,     SIM_PROCESSOR_LIGHTNING_EFFECT,  SIM_PROCESSOR_GAMEPLAY_INDICATORS,
    SIM_PROCESSOR_CAMERA,
};
// 37 entries: every slot but floating text, which the task loop makes. The assert checks only the
// count, not that each slot appears once.
static_assert(sizeof(PROCESSOR_CREATION_ORDER) / sizeof(PROCESSOR_CREATION_ORDER[0]) == SIM_PROCESSOR_SLOT_COUNT - 1);

// Teardown releases these processors first, in this order, while the storages
// they read still hold every entity.
const Sim_Processor_Slot EARLY_PROCESSOR_TEARDOWN[] = {
    SIM_PROCESSOR_LOOT,       SIM_PROCESSOR_SPIRIT,  SIM_PROCESSOR_GIFT,        SIM_PROCESSOR_WEAPON_PICKUP,
    SIM_PROCESSOR_PROP_ENTITY, SIM_PROCESSOR_UNIT,   SIM_PROCESSOR_BOSS,        SIM_PROCESSOR_STORYTELLER,
    SIM_PROCESSOR_FIRE,       SIM_PROCESSOR_BUILDINGS, SIM_PROCESSOR_SHOP,      SIM_PROCESSOR_FORMATION_POINTS,
    SIM_PROCESSOR_FORMATION_TARGET,
};

}  // namespace

// Fills 9 task slots and 3 processor slots. Every other entry stays null, and army stays null, so
// Build gives those slots a Stand_In_Task or Stand_In_Processor. The four core tasks and
// Game_Status are built regardless of the table.
Simulation_Factories Default_Simulation_Factories() {
    Simulation_Factories factories;
    factories.tasks[SIM_TASK_AUDIO_PROCESSOR] = &Create_Audio_Processor;
    factories.tasks[SIM_TASK_LEVEL_MANAGER] = &Level_Manager::Create;
    factories.tasks[SIM_TASK_LEVEL_FRAME_OUTPUT_GENERATOR] = &Level_Frame_Output_Generator::Create;
    factories.tasks[SIM_TASK_PATH_FINDING] = &Path_Finding::Create;
    factories.tasks[SIM_TASK_PHYSICS] = &Physics_Processor_Box2D::Create;
    factories.tasks[SIM_TASK_SENSOR] = &Sensor_Processor::Create;
    factories.tasks[SIM_TASK_SPINE_ANIMATOR] = &Spine_Animator_Task::Create;
    factories.tasks[SIM_TASK_SPINE_OUTPUT] = &Spine_Output_Task::Create;
    factories.tasks[SIM_TASK_SPRITE_ANIMATOR] = &Sprite_Animator_Task::Create;
    factories.processors[SIM_PROCESSOR_CAMERA] = &Create_Camera_Processor;
    factories.processors[SIM_PROCESSOR_TIME_DELAY] = &Create_Time_Delay_Processor;
    factories.processors[SIM_PROCESSOR_BUTTERFLY] = &Create_Butterfly_Processor;
    return factories;
}

Game_Simulation::Game_Simulation(const Game_Services& services, Task_Manager* task_manager_,
                                 const Level_Start_Params& params)
    : sprites(services.sprite_database),
      fonts(services.font_set),
      audio_assets(services.audio_assets),
      skeletons(services.skeletons),
      parameters(std::make_unique<Level_Start_Params>(params)),
      input(std::make_unique<Simulation_Input>()),
      task_manager(task_manager_) {
    // A null host counts as a 0x0 window. A 1920x1080 window gives an aspect of 1.777…, while any
    // side of 0 or less is logged and gives 1.
    const glm::vec2 window = services.host ? services.host->Get_Resolution() : glm::vec2(0.0f);
    resolution = window;
    if (window.x > 0.0f && window.y > 0.0f) {
        aspect = window.x / window.y;
    } else {
        Log_Message("Game_Simulation: window of %gx%g pixels has no aspect; 1 used", double(window.x),
                    double(window.y));
        aspect = 1.0f;
    }
    // Without a generated level the seed is 0. Both generators always start from the same seed.
    uint32_t seed = 0;
    if (parameters->generated_level)
        seed = uint32_t(parameters->generated_level->seed);
    else
        Log_Message("Game_Simulation: level %d:%d was not generated; it plays empty", int(params.level.m_sequence_id),
                    int(params.level.m_level_idx));
    random = std::make_unique<Random_Generator>(seed);
    group_random = std::make_unique<Random_Generator>(seed);
}

// The reference owns a shared_ptr of its own, so the task lives as long as the Task_Ref whether or
// not the registry kept a copy.
std::unique_ptr<Task_Ref> Game_Simulation::Register_Task(std::shared_ptr<Game_Task> task) {
    auto ref = std::make_unique<Task_Ref>();
    ref->manager = task_manager;
    ref->task = task.get();
    // Past 128 entries the task is left out of registry.handles, and so out of the group Build
    // makes from them. The name is read there, so the task must not be null; Make_Task never
    // returns null.
    if (registry.count < TASK_HANDLE_ARRAY_CAPACITY)
        registry.handles[registry.count++] = task;
    else
        Log_Message("Game_Simulation::Register_Task: all %d places are taken; '%s' is not kept",
                    int(TASK_HANDLE_ARRAY_CAPACITY), task->name.data);
    ref->handle = std::move(task);
    return ref;
}

// Dereferences the slot's reference unchecked; it relies on Build having filled every slot.
void Game_Simulation::Wait(Game_Task* waiter, Sim_Task_Slot slot) const {
    task_manager->Wait(waiter, tasks[slot]->task);
}

// The cast holds because Make_Task always builds a Time_Control for this slot, whatever the
// factory table says.
Time_Control& Game_Simulation::Time() const { return *static_cast<Time_Control*>(tasks[SIM_TASK_TIME_CONTROL]->task); }

// Make_Processor always builds this slot with Create_Game_Status and ignores the table.
Game_Status& Game_Simulation::Status() const {
    return *static_cast<Game_Status*>(processors[SIM_PROCESSOR_GAME_STATUS].get());
}

namespace {

// The four core slots return before the table is read. For the other slots, a null factory or a
// null result gives a Stand_In_Task carrying the slot's number.
std::shared_ptr<Game_Task> Make_Task(Game_Simulation& simulation, const Simulation_Factories& factories,
                                     Sim_Task_Slot slot) {
    switch (slot) {
    case SIM_TASK_TIME_CONTROL: return std::make_shared<Time_Control>(&simulation);
    case SIM_TASK_PREPARE: return std::make_shared<Game_Simulation_Prepare_Task>(&simulation);
    case SIM_TASK_UNITS: return std::make_shared<Game_Simulation_Units_Task>(&simulation);
    case SIM_TASK_RENDER_PREPARE: return std::make_shared<Game_Render_Prepare_Task>(&simulation);
    default: break;
    }
    const Sim_Task_Slot_Info& info = SIM_TASK_SLOTS[slot];
    std::shared_ptr<Game_Task> task;
    if (factories.tasks[slot]) {
        task = factories.tasks[slot](simulation);
        if (!task) Log_Message("Game_Simulation::Build: the factory of '%s' made nothing; a stand-in runs", info.name);
    }
    if (!task) return std::make_shared<Stand_In_Task>(&simulation, slot);
    // A name mismatch is only logged: a physics factory whose task reports another name is still
    // kept in SIM_TASK_PHYSICS.
    if (std::strcmp(task->name.data, info.name) != 0)
        Log_Message("Game_Simulation::Build: slot '%s' holds a task named '%s'", info.name, task->name.data);
    return task;
}

// Same fallback as Make_Task, but processor names are never compared.
std::unique_ptr<Game_Processor> Make_Processor(Game_Simulation& simulation, const Simulation_Factories& factories,
                                               Sim_Processor_Slot slot) {
    if (slot == SIM_PROCESSOR_GAME_STATUS) return Create_Game_Status(simulation);
    std::unique_ptr<Game_Processor> processor;
    if (factories.processors[slot]) {
        processor = factories.processors[slot](simulation);
        if (!processor)
            Log_Message("Game_Simulation::Build: the factory of '%s' made nothing; a stand-in runs",
                        SIM_PROCESSOR_NAMES[slot]);
    }
    if (!processor) processor = std::make_unique<Stand_In_Processor>(&simulation, slot);
    return processor;
}

}  // namespace

bool Game_Simulation::Build(const Game_Services& services) {
    // The table is copied, so later changes to the caller's table do not reach this build.
    const Simulation_Factories factories = services.factories ? *services.factories : Default_Simulation_Factories();
    army = factories.army;
    entities = std::make_unique<Entity_Manager>();
    spawn_queue = Spawn_Queue::Create();
    if (const Generated_Level* level = parameters->generated_level.get())
        spawn_queue->Set_Level_Size(glm::vec2(float(level->width), float(level->height)));

    // Floating text is made inside this loop, right before the HUD task is registered.
    for (const Sim_Task_Slot slot : SIM_TASK_REGISTRATION_ORDER) {
        if (slot == SIM_TASK_HUD_RENDER)
            processors[SIM_PROCESSOR_FLOATING_TEXT] = Make_Processor(*this, factories, SIM_PROCESSOR_FLOATING_TEXT);
        tasks[slot] = Register_Task(Make_Task(*this, factories, slot));
    }

    // Covers every registered handle, in registration order. A negative group is logged and
    // returned as false, but Build still goes on to create the processors and the status.
    group = task_manager->Create_Task_Group(registry.handles, unsigned(registry.count), false);
    if (group < 0) Log_Message("Game_Simulation::Build: no task group for the simulation; the level will not step");

    // Processors are made after all tasks, so a processor factory finds every slot through Task()
    // and the hooks the task factories set.
    for (const Sim_Processor_Slot slot : PROCESSOR_CREATION_ORDER) processors[slot] = Make_Processor(*this, factories, slot);

    // The level is spawned only now: set-up code that asks the simulation for
    // the level, or for any task, finds it.
    if (level_manager) level_manager->Populate();
    // Runs whether or not the group was made. level_manager is null when no factory set it, and
    // then nothing is populated.
    Status().Begin_Level(parameters->game_status);
    return group >= 0;
}

Game_Simulation::~Game_Simulation() {
    Report_Refusals(*this);  // what the last second of the level refused
    // Dropping the registry's copies makes the slot resets below what releases each task, unless
    // another holder remains. Their order therefore sets the order of destruction.
    for (int32_t i = 0; i < registry.count; ++i) registry.handles[i].reset();
    registry.count = 0;
    // The HUD task and the floating-text processor it draws from go first.
    tasks[SIM_TASK_HUD_RENDER].reset();
    processors[SIM_PROCESSOR_FLOATING_TEXT].reset();
    for (const Sim_Processor_Slot slot : EARLY_PROCESSOR_TEARDOWN) processors[slot].reset();
    // Physics and sensors go before the entities' components are removed.
    tasks[SIM_TASK_PHYSICS].reset();
    tasks[SIM_TASK_SENSOR].reset();
    if (entities) {
        // Every owning record releases what it holds while the tasks that own the
        // objects' surroundings (the balloon tree, the dialogues) still exist.
        Entity_List* alive = new Entity_List;
        // Each alive entity's components leave the storages before the entity manager is
        // destroyed.
        entities->List_Alive(*alive);
        components.Remove_Entities(*alive);
        delete alive;
        entities.reset();
    }
    spawn_queue.reset();
    tasks[SIM_TASK_SPEECH_BALLOON_MANAGER].reset();
    processors[SIM_PROCESSOR_CAMERA].reset();
    processors[SIM_PROCESSOR_GAME_STATUS].reset();
    // Releases whatever the steps above left, in reverse slot order; resetting an already empty
    // pointer does nothing.
    for (int32_t slot = SIM_PROCESSOR_SLOT_COUNT - 1; slot >= 0; --slot) processors[slot].reset();
    for (int32_t slot = SIM_TASK_SLOT_COUNT - 1; slot >= 0; --slot) tasks[slot].reset();
    // The input block, both generators and the start parameters go last, after every task and
    // processor.
    input.reset();
    group_random.reset();
    random.reset();
    parameters.reset();
}
