#pragma once
// Moves every unit once per step: the hero and all enemy, minion and animal
// units. One lifecycle step (spawn fade, incapacitation, death, fall, corpse)
// wraps the behaviour of the unit's kind, which only says where to go and whom
// to attack; the step turns that into velocity, shots, animation and facing.
#include "engine/core/random.h"
#include "game/gameplay/unit_operations.h"
#include "game/sim/game_processor.h"

#include <memory>

class Game_Simulation;

using Unit_Behaviour = void (*)(Unit_AI_Context& context);

// What the hero's controller hands back from its first step.
struct Unit_Update_Context {
    Game_Simulation* simulation;
    float dt;
    Entity_Handle hero;
    glm::vec2 velocity{0.0f, 0.0f};  // the body's velocity this step
};
using Hero_Step = void (*)(Unit_Update_Context& context);

enum { UNIT_AI_KIND_COUNT = 24 };

// What the units of one kind did in this game, for the simulation report.
struct Unit_Kind_Tally {
    int32_t attacks_started = 0;
    int32_t units_lost = 0;
    float longest_busy_state = 0.0f;  // seconds in one state other than the kind's resting ones
};

class Unit_Processor final : public Game_Processor {
public:
    explicit Unit_Processor(Game_Simulation* owner);
    void Process(Game_Task* task) override;
    // Every unit, with the step time given.
    void Step(float dt);

    Random_Generator random;
    Unit_Behaviour behaviours[UNIT_AI_KIND_COUNT];  // in the order the kinds run
    Unit_Kind_Tally tallies[UNIT_AI_KIND_COUNT];
    Hero_Step hero_pre_step;
    Hero_Step hero_post_step;
};

// A unit's death animation that never reports its end is taken as ended after this.
constexpr float UNIT_DEATH_ANIMATION_TIMEOUT = 5.0f;

void Unit_AI_Step(Game_Simulation& simulation, Random_Generator& random, float dt, Entity_Handle unit,
                  Unit_Behaviour behaviour);
void Hero_Unit_Step(Game_Simulation& simulation, Random_Generator& random, float dt, Entity_Handle hero,
                    Hero_Step pre_step, Hero_Step post_step);
bool Unit_Is_Incapacitated(const Game_Simulation& simulation, Entity_Handle unit);

class Animal_Idler_Processor final : public Game_Processor {
public:
    explicit Animal_Idler_Processor(Game_Simulation* owner) : Game_Processor(owner) {}
    void Process(Game_Task* task) override;
};

std::unique_ptr<Game_Processor> Create_Unit_Processor(Game_Simulation& simulation);
std::unique_ptr<Game_Processor> Create_Animal_Idler_Processor(Game_Simulation& simulation);
