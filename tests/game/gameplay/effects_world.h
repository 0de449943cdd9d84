#pragma once
// A world for the effect processors and tasks: the spawn test world (storages,
// entities, spawn queue, configuration from the test's own text) with a time
// control whose step the test sets, and a frame output. The test calls the
// processors' steps itself; nothing waits on a task graph.
#include "game/render/render_fixture.h"
#include "game/sim/frame_output.h"
#include "game/sim/spawn_test_support.h"
#include "game/sim/time_control.h"

#include <memory>

struct Effects_World : Spawn_World {
    explicit Effects_World(const char* tweak_json = "{}", int32_t seed = 7) : Spawn_World(tweak_json, seed) {
        sim->tasks[SIM_TASK_TIME_CONTROL] = sim->Register_Task(std::make_shared<Time_Control>(sim.get()));
        sim->output = output.get();
        Set_Step(1.0f / 60.0f);
        Make_Camera_View(output->camera_view, glm::vec3(16.0f, 16.0f, 0.0f), 16.0f / 9.0f, 32, 32);
    }
    ~Effects_World() { sim->output = nullptr; }

    void Set_Step(float dt) { sim->Time().scaled_dt = dt; }
    // A bare entity at `position`.
    Entity_Handle Make(glm::vec3 position, float rotation = 0.0f) {
        const Entity_Handle entity = sim->entities->Create();
        Component_Position* place = sim->components.Get<Component_Position>().Add_Component(entity);
        place->position = position;
        place->rotation = rotation;
        return entity;
    }
    template <typename Record>
    Record& Add(Entity_Handle entity) {
        return *sim->components.Get<Record>().Add_Component(entity);
    }
    // Carries out the posted destructions (and spawns).
    void Flush_Queue() { Flush(); }

    std::unique_ptr<Simulator_Frame_Output> output = std::make_unique<Simulator_Frame_Output>();
};
