/*
 * Builds a simulation for boss tests and gives them the few levers they use: spawning an entity at
 * once, placing the hero, setting health as a fraction of maximum, and stepping game time. The
 * factories, with the boss processor added, must exist before the driver that takes their address,
 * and the level gets its named areas before the driver starts it. Every helper reads or writes the
 * live component store through `sim`.
 */
#pragma once
// A small level with the boss processor in its slot, a hero the test places by
// hand, named areas the test adds, and scripted health for the boss.
#include "game/bosses/boss_processor.h"
#include "game/sim/entity_manager.h"
#include "game/sim/generated_level.h"
#include "game/sim/level_manager.h"
#include "game/sim/spawn_queue.h"
#include "game/sim/spawn_request.h"
#include "sim_test_support.h"

#include <memory>

// `more` adds further processors a test needs (none by default).
inline Simulation_Factories Boss_Test_Factories(void (*more)(Simulation_Factories&) = nullptr) {
    // Starts from the default set and appends the boss processor before any extras, so `more` sees
    // it already present.
    Simulation_Factories factories = Default_Simulation_Factories();
    Add_Boss_Processor(factories);
    if (more) more(factories);
    return factories;
}

struct Boss_Area {
    const char* name;
    Rect2D area;
};

inline Level_Start_Params Boss_Test_Level(const Boss_Area* areas, int32_t count, int32_t seed = 7) {
    Level_Start_Params params = Make_Test_Level(seed, Level_Sequence_Config_Id::debug, 0, GAME_MODE_BASIC, 32);
    // Areas are added by name; the sheep tests add the same name twice to get two meteorite spots.
    for (int32_t i = 0; i < count; ++i) params.generated_level->Add_Named_Area(areas[i].name, areas[i].area);
    return params;
}

struct Boss_World {
    explicit Boss_World(const Boss_Area* areas = nullptr, int32_t count = 0, int32_t seed = 7,
                        const char* tweaks = "{}", void (*more)(Simulation_Factories&) = nullptr)
        : factories(Boss_Test_Factories(more)), driver(tweaks, &factories, Boss_Test_Level(areas, count, seed)),
          sim(*driver.simulation) {
        // The hero gets only a position, starting at (2, 2), and the hero marker, and is
        // registered with the level manager; tests move it with Put_Hero.
        hero = sim.entities->Create();
        sim.components.Get<Component_Position>().Add_Component(hero)->position = glm::vec3(2.0f, 2.0f, 0.0f);
        sim.components.Get<Component_Hero>().Add_Component(hero);
        sim.level_manager->hero = hero;
    }

    Entity_Handle Spawn(int32_t type, glm::vec3 at) {
        Spawn_Request request;
        request.type = type;
        request.Place_On_Ground(sim, glm::vec2(at));
        const Entity_Handle entity = sim.spawn_queue->Post_Spawn(*sim.entities, request);
        // Flushing right after posting builds the entity now, so the returned handle already has
        // its components and the caller can fetch its record at once.
        sim.spawn_queue->Flush(sim);
        return entity;
    }
    void Put_Hero(glm::vec2 at) { Position(hero) = glm::vec3(at, 0.0f); }
    glm::vec3& Position(Entity_Handle entity) {
        return sim.components.Get<Component_Position>().Get_Component(entity).position;
    }
    void Set_Health(Entity_Handle boss, float fraction) {
        Component_Health& health = sim.components.Get<Component_Health>().Get_Component(boss);
        // Scales the maximum, so 0.5 of a 200 maximum sets 100; a fraction of 0 leaves no health,
        // which the sheep tests use to see when it dies.
        health.health = health.max_health * fraction;
    }
    bool Alive(Entity_Handle entity) const { return sim.entities->Is_Valid(entity); }
    template <typename Record>
    int32_t Count() {
        return int32_t(sim.components.Get<Record>().Count());
    }
    void Step(float dt = 1.0f / 30.0f) { driver.Step(dt); }
    // Steps until `done` holds or `seconds` of game time pass; true when it held.
    template <typename Done>
    bool Step_Until(Done done, float seconds, float dt = 1.0f / 30.0f) {
        // Checks before each step and once after the loop, so a condition first met on the last
        // step still returns true; 20 seconds at 1/30 s is about 600 steps, with float rounding
        // deciding the final one.
        for (float t = 0.0f; t < seconds; t += dt) {
            if (done()) return true;
            Step(dt);
        }
        return done();
    }

    // Declared before `driver` because the driver is built from the address of `factories` and
    // members initialise in declaration order; `sim` must likewise follow `driver`.
    Simulation_Factories factories;
    Sim_Driver driver;
    Game_Simulation& sim;
    Entity_Handle hero = ENTITY_NONE;
};
