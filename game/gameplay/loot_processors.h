#pragma once
// The rewards lying in the level, run by the units task one after the other:
// loot pieces (pop up, bounce, shake, blink, vanish or fly into the hero) and
// the loot boxes bought in a shop, spirits (hover, back away from a full hero,
// are sucked in nearest first), gifts (drop, float, give their power-up) and
// weapon pick-ups (wait, blink, hand the hero their weapon).
#include "engine/core/random.h"
#include "game/sim/entity_handle.h"
#include "game/sim/game_processor.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <memory>

class Game_Simulation;
struct Component_Sprite;
struct Component_Loot;

// 0.5 (2 p1 + (p2 - p0) t + (2 p0 - 5 p1 + 4 p2 - p3) t^2 + (3 p1 - p0 - 3 p2 + p3) t^3).
float Catmull_Rom(float p0, float p1, float p2, float p3, float t);
// The wobble of a lying piece: 0 at t = 0 and t = 1.
float Loot_Shake(float t);
// A collected piece shrinking on its way into the hero; true once it has arrived.
bool Loot_Collect_Flight(const Game_Simulation& simulation, float elapsed, float dt, glm::vec3& position,
                         Component_Sprite* sprite);

class Loot_Processor final : public Game_Processor {
public:
    explicit Loot_Processor(Game_Simulation& simulation);
    void Process(Game_Task* task) override;

    Random_Generator random;

private:
    void Update_Loot(Entity_Handle entity, Component_Loot& loot, float dt, float collect_distance);
    void Update_Loot_Boxes(float dt);
};

class Spirit_Processor final : public Game_Processor {
public:
    explicit Spirit_Processor(Game_Simulation& simulation);
    void Process(Game_Task* task) override;

    Random_Generator random;
};

class Gift_Processor final : public Game_Processor {
public:
    explicit Gift_Processor(Game_Simulation& simulation) : Game_Processor(&simulation) {}
    void Process(Game_Task* task) override;
};

class Weapon_Pickup_Processor final : public Game_Processor {
public:
    explicit Weapon_Pickup_Processor(Game_Simulation& simulation) : Game_Processor(&simulation) {}
    void Process(Game_Task* task) override;
};

std::unique_ptr<Game_Processor> Create_Loot_Processor(Game_Simulation& simulation);
std::unique_ptr<Game_Processor> Create_Spirit_Processor(Game_Simulation& simulation);
std::unique_ptr<Game_Processor> Create_Gift_Processor(Game_Simulation& simulation);
std::unique_ptr<Game_Processor> Create_Weapon_Pickup_Processor(Game_Simulation& simulation);
