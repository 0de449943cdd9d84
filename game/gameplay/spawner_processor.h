#pragma once
// Enemy nests and crystals: while the hero is near they wake, send out enemy
// groups (walking or falling as meteorites) at their pace and within their
// limit of living units, and crumble once they have sent all they had.
#include "engine/core/random.h"
#include "game/sim/entity_handle.h"
#include "game/sim/game_processor.h"

#include <cstdint>
#include <memory>

class Game_Simulation;
struct Component_Spawner;

enum Spawner_State : int32_t { SPAWNER_IDLE = 0, SPAWNER_ACTIVE = 1, SPAWNER_SPAWNING = 2 };

// How much of its stock a spawner used: spawned / max count; a spawner allowed
// no groups at all counts as used up (1), so it pays nothing.
float Spawner_Reward_Ratio(int32_t spawned, int32_t max_count);

class Spawner_Processor final : public Game_Processor {
public:
    explicit Spawner_Processor(Game_Simulation* owner);
    void Process(Game_Task* task) override;

    void Update_Spawner(Entity_Handle entity, Component_Spawner& spawner, float dt);
    bool Is_Spawner_Triggered(Entity_Handle entity, const Component_Spawner& spawner);

    Random_Generator random;
};

std::unique_ptr<Game_Processor> Create_Spawner_Processor(Game_Simulation& simulation);
