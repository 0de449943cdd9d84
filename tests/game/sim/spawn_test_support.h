#pragma once
// A world for the spawn queue, the entity factory and the effect operations: a
// game simulation with its storages, entities, spawn queue, camera and the
// game's configuration database (changed by the test's own text), but no task
// graph; the test posts and flushes by hand.
#include "engine/scene2d/sprite_database.h"
#include "game/sim/entity_manager.h"
#include "game/sim/game_simulation.h"
#include "game/sim/spawn_queue.h"
#include "sim_test_support.h"

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

struct Spawn_World {
    explicit Spawn_World(const char* tweak_json = "{}", int32_t seed = 7);
    ~Spawn_World();

    Entity_Handle Post(const Spawn_Request& request) { return sim->spawn_queue->Post_Spawn(*sim->entities, request); }
    void Flush() { sim->spawn_queue->Flush(*sim); }
    // Posted and flushed.
    Entity_Handle Build(const Spawn_Request& request) {
        const Entity_Handle handle = Post(request);
        Flush();
        return handle;
    }
    // The component types (catalogue indexes, ascending) that hold a record of the entity.
    std::vector<int32_t> Types_Of(Entity_Handle entity) const;
    template <typename Record>
    Record* Get(Entity_Handle entity) {
        return sim->components.Get<Record>().Find_Component(entity);
    }
    std::vector<Entity_Handle> Children(Entity_Handle entity) const;
    // The names of those component types.
    std::set<std::string> Names_Of(Entity_Handle entity) const;
    bool Alive(Entity_Handle entity) const { return sim->entities->Is_Valid(entity); }
    // Every animation of the sprite table with `frames` frames, for set-ups that
    // pick a frame.
    void Give_Animations_Frames(int32_t frames);

    Test_Game_Host host;
    Test_Tweak_DB tweaks;
    Game_Services services;
    std::unique_ptr<Game_Simulation> sim;
    std::unique_ptr<Sprite_Database> sprites;
};

Spawn_Request Make_Request(int32_t type, glm::vec3 position = glm::vec3(10.0f, 12.0f, 1.0f));
