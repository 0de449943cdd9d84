#pragma once
// What the hero throws lives on after the throw: mines drop, arm and wait for
// an enemy; grenades bounce up to three times and go off on contact or when the
// fuse runs out; vortexes drift, pull everything near them in, stun enemies,
// hurt while they move and burst at the end of their life.
#include "game/sim/entity_handle.h"
#include "game/sim/game_processor.h"

#include <cstdint>
#include <memory>

class Game_Simulation;
struct Component_Grenade;
struct Component_Mine;
struct Component_Vortex;

enum Mine_State : int32_t { MINE_FALLING = 0, MINE_ARMING = 1, MINE_ARMED = 2, MINE_TRIGGERED = 3 };

// The fuse a touching grenade gets: past any fuse time, so it goes off now.
constexpr float GRENADE_FUSE_NOW = 99999.0f;

class Thrown_Weapon_Processor final : public Game_Processor {
public:
    using Game_Processor::Game_Processor;
    void Process(Game_Task* task) override;

    void Update_Mine(Entity_Handle entity, Component_Mine& mine, float dt);
    void Update_Grenade(Entity_Handle entity, Component_Grenade& grenade, float dt);
    void Update_Vortex(Entity_Handle entity, Component_Vortex& vortex, float dt);
};

std::unique_ptr<Game_Processor> Create_Thrown_Weapon_Processor(Game_Simulation& simulation);
