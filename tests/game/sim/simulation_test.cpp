#include "engine/tasks/task_manager_impl.h"
#include "engine/scene2d/node_tree_2d.h"
#include "game/sim/entity_manager.h"
#include "game/sim/frame_output.h"
#include "game/sim/game_simulation.h"
#include "game/sim/simulation_tasks.h"
#include "game/sim/spawn_queue.h"
#include "sim_test_support.h"
#include "support/log_capture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace {

// ---- What every processor of a step did, in order.

struct Step_Record {
    // Processors of one step run on several threads, so every write to the record is taken under
    // this mutex.
    std::mutex mutex;
    std::vector<Sim_Processor_Slot> processors;
    // Counts units processors that ran while sensing was unfinished; a correct step leaves it at
    // 0.
    int units_before_sensor_done = 0;
};
Step_Record* record = nullptr;

class Recording_Processor final : public Game_Processor {
public:
    Recording_Processor(Game_Simulation* owner, Sim_Processor_Slot slot_) : Game_Processor(owner), slot(slot_) {}
    void Process(Game_Task*) override {
        std::lock_guard<std::mutex> lock(record->mutex);
        record->processors.push_back(slot);
        const bool units = std::find(std::begin(SIM_UNITS_TASK_ORDER), std::end(SIM_UNITS_TASK_ORDER), slot) !=
                           std::end(SIM_UNITS_TASK_ORDER);
        // A units processor is any slot listed in SIM_UNITS_TASK_ORDER; it must not run before the
        // sensor task is done.
        if (units && !owner->task_manager->Is_Done(owner->Task(SIM_TASK_SENSOR))) ++record->units_before_sensor_done;
    }
    Sim_Processor_Slot slot;
};

// A factory is a plain function pointer, so the slot is bound as a template argument rather than
// captured.
template <size_t Slot>
std::unique_ptr<Game_Processor> Make_Recorder(Game_Simulation& simulation) {
    return std::make_unique<Recording_Processor>(&simulation, Sim_Processor_Slot(Slot));
}

// Sensing takes a while, so a units processor that did not wait would run first.
class Slow_Sensor final : public Game_Task {
public:
    explicit Slow_Sensor(Game_Simulation* owner_)
        : Game_Task("Sensor_Processor", false, SIM_TASK_SLOTS[SIM_TASK_SENSOR].stack_size), owner(owner_) {}
    void Execute() override {
        owner->Wait(this, SIM_TASK_PHYSICS);
        // Sleeping 15 ms widens the window in which a units processor that did not wait would run
        // first.
        std::this_thread::sleep_for(std::chrono::milliseconds(15));
    }
    Game_Simulation* owner;
};
std::shared_ptr<Game_Task> Make_Slow_Sensor(Game_Simulation& simulation) {
    return std::make_shared<Slow_Sensor>(&simulation);
}

template <size_t... Slots>
Simulation_Factories Recording_Factories(std::index_sequence<Slots...>) {
    Simulation_Factories factories = Default_Simulation_Factories();
    ((factories.processors[Slots] = &Make_Recorder<Slots>), ...);
    factories.tasks[SIM_TASK_SENSOR] = &Make_Slow_Sensor;
    return factories;
}

TEST(Simulation_Step, UnitsProcessorsRunInTheirOrderAfterSensingAndTheCameraAfterThem) {
    Step_Record step;
    record = &step;
    const Simulation_Factories factories =
        Recording_Factories(std::make_index_sequence<size_t(SIM_PROCESSOR_SLOT_COUNT)>());
    Sim_Driver driver("{}", &factories);
    ASSERT_TRUE(driver.built);
    for (int i = 0; i < 3; ++i) {
        step.processors.clear();
        driver.Step();
        std::vector<Sim_Processor_Slot> units;
        // Positions start at 0, so a slot that never ran makes the comparisons below fail.
        size_t camera = 0, last_unit = 0, floating = 0, time_delay = 0;
        for (size_t i = 0; i < step.processors.size(); ++i) {
            const Sim_Processor_Slot slot = step.processors[i];
            if (slot == SIM_PROCESSOR_CAMERA) camera = i;
            if (slot == SIM_PROCESSOR_FLOATING_TEXT) floating = i;
            if (slot == SIM_PROCESSOR_TIME_DELAY) time_delay = i;
            if (std::find(std::begin(SIM_UNITS_TASK_ORDER), std::end(SIM_UNITS_TASK_ORDER), slot) !=
                std::end(SIM_UNITS_TASK_ORDER)) {
                units.push_back(slot);
                last_unit = i;
            }
        }
        // All units processors must have run, and in exactly their listed order.
        ASSERT_EQ(units, std::vector<Sim_Processor_Slot>(std::begin(SIM_UNITS_TASK_ORDER), std::end(SIM_UNITS_TASK_ORDER)));
        EXPECT_GT(camera, last_unit);
        EXPECT_LT(floating, time_delay);  // the prepare task's order
        EXPECT_LT(time_delay, units.empty() ? 0 : last_unit);
        EXPECT_EQ(step.units_before_sensor_done, 0);
    }
    record = nullptr;
}

TEST(Simulation_Step, EveryTaskSlotCarriesItsNameStackAndWaits) {
    Sim_Driver driver;
    for (int32_t slot = 0; slot < SIM_TASK_SLOT_COUNT; ++slot) {
        const Game_Task* task = driver.simulation->Task(Sim_Task_Slot(slot));
        ASSERT_NE(task, nullptr);
        EXPECT_STREQ(task->name.data, SIM_TASK_SLOTS[slot].name);
        EXPECT_EQ(task->stack_size, SIM_TASK_SLOTS[slot].stack_size);
        EXPECT_FALSE(task->main_thread_only);
    }
    // The simulation registers 28 entries in total.
    EXPECT_EQ(driver.simulation->registry.count, 28);
    EXPECT_EQ(SIM_TASK_SLOTS[SIM_TASK_HUD_RENDER].waits[1], SIM_TASK_UNITS);
    // Built but never launched: waiting for the group returns at once.
    driver.task_manager->Run_Until_Done(driver.simulation->group);
}

// ---- Entities are born at the flush of the next step, before physics.

struct Spawn_Watch {
    Entity_Handle posted = ENTITY_NONE;
    int physics_step = 0;
    bool typed_at_physics[3] = {};
    bool valid_after_post = false;
    // Starts true so that a processor which never checked leaves the test failing.
    bool typed_after_post = true;
};
Spawn_Watch* watch = nullptr;

class Posting_Processor final : public Game_Processor {
public:
    using Game_Processor::Game_Processor;
    void Process(Game_Task*) override {
        // Only the first call posts, so a single entity is followed across the steps.
        if (watch->posted != ENTITY_NONE) return;
        Spawn_Request request;
        request.type = 230;
        request.position = glm::vec3(3.0f, 4.0f, 0.0f);
        // The handle is valid at once, but its components wait for the next flush.
        watch->posted = owner->spawn_queue->Post_Spawn(*owner->entities, request);
        watch->valid_after_post = owner->entities->Is_Valid(watch->posted);
        watch->typed_after_post = owner->components.Get<Component_Entity_Type>().Has_Component(watch->posted);
    }
};
std::unique_ptr<Game_Processor> Make_Posting_Processor(Game_Simulation& simulation) {
    return std::make_unique<Posting_Processor>(&simulation);
}

class Watching_Physics final : public Game_Task {
public:
    explicit Watching_Physics(Game_Simulation* owner_) : Game_Task("Physics_Processor_Box2D"), owner(owner_) {}
    void Execute() override {
        owner->Wait(this, SIM_TASK_PREPARE);
        // Only the first three physics runs are recorded, so the array cannot overflow.
        if (watch->physics_step < 3)
            watch->typed_at_physics[watch->physics_step] =
                owner->components.Get<Component_Entity_Type>().Has_Component(watch->posted);
        ++watch->physics_step;
    }
    Game_Simulation* owner;
};
std::shared_ptr<Game_Task> Make_Watching_Physics(Game_Simulation& simulation) {
    return std::make_shared<Watching_Physics>(&simulation);
}

// The prisoner processor posts in step 1, after that step's physics; so physics sees no type in
// step 1 and sees it in step 2, once the flush has run.
TEST(Simulation_Step, ASpawnPostedInAStepGetsItsComponentsBeforePhysicsOfTheNext) {
    Spawn_Watch spawn;
    watch = &spawn;
    Simulation_Factories factories = Default_Simulation_Factories();
    factories.processors[SIM_PROCESSOR_PRISONER] = &Make_Posting_Processor;
    factories.tasks[SIM_TASK_PHYSICS] = &Make_Watching_Physics;
    Sim_Driver driver("{}", &factories);
    driver.Step();
    EXPECT_TRUE(spawn.valid_after_post);
    EXPECT_FALSE(spawn.typed_after_post);
    driver.Step();
    EXPECT_FALSE(spawn.typed_at_physics[0]);
    EXPECT_TRUE(spawn.typed_at_physics[1]);
    const Component_Position* at = driver.simulation->components.Get<Component_Position>().Find_Component(spawn.posted);
    ASSERT_NE(at, nullptr);
    // The position is the one from the request, (3, 4).
    EXPECT_FLOAT_EQ(at->position.y, 4.0f);
    watch = nullptr;
}

// ---- Teardown: every alive entity's records go before the entity manager does,
// while the objects around owned records still exist.

int nodes_left_when_tree_went = -1;

class Balloon_Tree_Task final : public Game_Task {
public:
    Balloon_Tree_Task() : Game_Task("Speech_Balloon_Manager") {}
    // Records how many nodes are left when the tree is destroyed, after any release of balloon
    // nodes.
    ~Balloon_Tree_Task() override { nodes_left_when_tree_went = tree.Get_Node_Count(); }
    void Execute() override {}
    Node_Tree_2D tree;
};
Balloon_Tree_Task* balloon_tree = nullptr;
std::shared_ptr<Game_Task> Make_Balloon_Tree(Game_Simulation&) {
    auto task = std::make_shared<Balloon_Tree_Task>();
    balloon_tree = task.get();
    return task;
}

TEST(Simulation_Teardown, EveryEntitysRecordsGoFirstAndEveryOwnedObjectOnce) {
    Simulation_Factories factories = Default_Simulation_Factories();
    factories.tasks[SIM_TASK_SPEECH_BALLOON_MANAGER] = &Make_Balloon_Tree;
    auto driver = std::make_unique<Sim_Driver>("{}", &factories);
    Game_Simulation& sim = *driver->simulation;
    const int32_t empty_tree = balloon_tree->tree.Get_Node_Count();
    // Of 5000 entities, every 100th gets a balloon node from the task's tree (50 in all) and every
    // 50th gets three polygons (100 in all).
    for (uint32_t i = 0; i < 5000; ++i) {
        const Entity_Handle entity = sim.entities->Create();
        sim.components.Get<Component_Position>().Add_Component(entity);
        if (i % 100 == 0)
            sim.components.Get<Component_Speech_Balloon>().Add_Component(entity)->node =
                Node_2D_Ref(balloon_tree->tree.Alloc_Node(nullptr, true));
        if (i % 50 == 0) sim.components.Get<Component_Physics_Polygons>().Add_Component(entity)->polygons.Reset(3);
    }
    // Destroying the driver must return every balloon node while the tree still exists, leaving
    // the node count as it was when the tree was empty.
    driver.reset();
    EXPECT_EQ(nodes_left_when_tree_went, empty_tree);
}

// ---- Faults: a task group that cannot be made.

TEST(Simulation_Build, AGroupThatCannotBeMadeIsRefusedAndLogged) {
    Test_Game_Host host;
    Game_Services services;
    services.host = &host;
    auto task_manager = Task_Manager_Impl::Create(Task_Manager_Config());
    // Most of the manager's places taken by an earlier group.
    std::vector<std::shared_ptr<Game_Task>> others;
    for (int i = 0; i < 110; ++i) others.push_back(std::make_shared<Stand_In_Task>(nullptr, SIM_TASK_RIBBON));
    ASSERT_GE(task_manager->Create_Task_Group(others.data(), 110, false), 0);
    auto simulation = std::make_unique<Game_Simulation>(services, task_manager.get(), Make_Test_Level(3));
    Log_Capture log;
    EXPECT_FALSE(simulation->Build(services));
    EXPECT_TRUE(log.Contains("Game_Simulation::Build: no task group"));
    // A refused group stays negative, and that is how Sim_Driver knows not to wait on it.
    EXPECT_LT(simulation->group, 0);
    // The manager goes before the simulation, the same order Sim_Driver uses.
    task_manager.reset();
    simulation.reset();
}

TEST(Simulation_Build, ALevelWithoutGeneratedDataOrWindowHeightStillBuilds) {
    Test_Game_Host host;
    // A height of 0 gives no aspect ratio, so the simulation falls back to 1.
    host.resolution = glm::vec2(640.0f, 0.0f);
    Game_Services services;
    services.host = &host;
    Level_Start_Params params = Make_Test_Level(0);
    // With no generated level the simulation logs the gap; with seed 0, the random generator
    // starts from its zero-seed state.
    params.generated_level.reset();
    Log_Capture log;
    auto task_manager = Task_Manager_Impl::Create(Task_Manager_Config());
    auto simulation = std::make_unique<Game_Simulation>(services, task_manager.get(), params);
    EXPECT_TRUE(log.Contains("has no aspect"));
    EXPECT_TRUE(log.Contains("was not generated"));
    EXPECT_FLOAT_EQ(simulation->aspect, 1.0f);
    EXPECT_EQ(simulation->random->state, Random_Generator::ZERO_SEED_STATE);
    EXPECT_TRUE(simulation->Build(services));
    task_manager.reset();
    simulation.reset();
}

}  // namespace
