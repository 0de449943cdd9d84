#pragma once
// A world for the reward processors: the effects world on a flat 32 x 32 level
// with a hero standing at (16, 16), a game status whose statistics the test
// owns, and the helpers to step the processors with a fixed step and to find
// what they spawned.
#include "effects_world.h"
#include "game/sim/game_status.h"
#include "game/sim/generated_level.h"
#include "game/sim/level_manager.h"
#include "game/sim/persistent_status.h"

#include <functional>
#include <memory>
#include <vector>

struct Loot_World : Effects_World {
    explicit Loot_World(const char* tweaks = "{}") : Effects_World(tweaks) {
        sim->parameters->generated_level = std::make_shared<Generated_Level>(32, 32, 5);
        level = std::make_shared<Level_Manager>(sim.get());
        sim->level_manager = level.get();
        hero = Make(glm::vec3(16.0f, 16.0f, 0.0f));
        level->hero = hero;
        sim->processors[SIM_PROCESSOR_GAME_STATUS] = Create_Game_Status(*sim);
        sim->Status().stats = &stats;
        stats.hero_max_spirit = 100;
    }
    ~Loot_World() {
        sim->level_manager = nullptr;
        sim->processors[SIM_PROCESSOR_GAME_STATUS].reset();
    }

    void Move_Hero(glm::vec3 to) { Get<Component_Position>(hero)->position = to; }
    // Runs `step` (one processor step) n times with the world's step time,
    // flushing the queue before each as the real step does.
    void Run(int32_t steps, const std::function<void()>& step) {
        for (int32_t i = 0; i < steps; ++i) {
            Flush_Queue();
            step();
        }
    }
    // The live entities that hold a record of the type.
    template <typename Record>
    std::vector<Entity_Handle> All() {
        std::vector<Entity_Handle> out;
        const Component_Pool_Of<Record>& pool = sim->components.Get<Record>();
        for (uint32_t i = 0; i < pool.Count(); ++i) out.push_back(pool.Handle_At(i));
        return out;
    }

    std::shared_ptr<Level_Manager> level;
    Entity_Handle hero = ENTITY_NONE;
    Game_Statistics stats;
};
