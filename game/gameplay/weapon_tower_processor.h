#pragma once
// Enemy weapon towers: cannons and the targetter keep shooting one target
// while it stays in reach; the electric tower pulls everything near it in with
// magnetic pulses and zaps what comes close. Each wakes when a target shows,
// glows while it fights and calms down a second after the last target left.
#include "engine/core/random.h"
#include "game/sim/entity_handle.h"
#include "game/sim/game_processor.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <memory>

class Game_Simulation;
struct Component_Sensor;
struct Component_Weapon_Tower;

enum Weapon_Tower_State : int32_t { TOWER_IDLE = 0, TOWER_ACTIVATING = 1, TOWER_ATTACKING = 2 };

// Where the tower keeps its bookkeeping floats.

class Weapon_Tower_Processor final : public Game_Processor {
public:
    explicit Weapon_Tower_Processor(Game_Simulation* owner);
    void Process(Game_Task* task) override;

    void Update_Weapon_Tower(Entity_Handle entity, Component_Weapon_Tower& tower, float dt);
    // Alive, standing (health above 0) and within `reach` of `from` on the ground.
    bool Is_Valid_Tower_Target(Entity_Handle target, glm::vec3 from, float reach) const;
    // Up to five draws among the sensor's contacts; the first valid one, else none.
    Entity_Handle Pick_Random_Tower_Target(const Component_Sensor* sensor, glm::vec3 from, float reach);

    Random_Generator random;
};

std::unique_ptr<Game_Processor> Create_Weapon_Tower_Processor(Game_Simulation& simulation);
