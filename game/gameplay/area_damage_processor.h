#pragma once
// All damage is dealt here: every damage area, once per step, picks its
// targets among what its sensors touch, lowers their health, pushes them,
// sets their statuses, throws the dead into the air and plays the feedback.
// The damage timers run the clocks that damage reads.
#include "engine/core/random.h"
#include "game/sim/entity_handle.h"
#include "game/sim/game_processor.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <memory>

class Game_Simulation;
struct Component_Damage_Area;
struct Damage_Action_Config;
struct Damage_Boost_Config;

enum { AREA_DAMAGE_CANDIDATE_CAPACITY = 128 };

struct Damage_Result {
    bool hit = false;
    bool blocked = false;  // a shield took it
    bool immune = false;   // the target's invulnerability or immunity turned it away
    bool killed = false;
};

// What the targets of one area tell the area about the step.
struct Area_Damage_Flags {
    bool hero_melee_hit = false;
    bool hero_hit_something = false;
    bool hero_was_hit = false;
    int32_t enemies_hit_by_hero = 0;
};

class Area_Damage_Processor final : public Game_Processor {
public:
    explicit Area_Damage_Processor(Game_Simulation* owner);
    void Process(Game_Task* task) override;

    void Apply_Damage_Area(Entity_Handle area, Component_Damage_Area& record);
    // The area's step on the candidates already gathered.
    void Apply_To_Candidates(Entity_Handle area, Component_Damage_Area& record);
    // The area's candidates: its own sensor's contacts, or the union of its
    // children's, each once, at most 128.
    int32_t Gather_Candidates(Entity_Handle area);
    void Apply_Damage_To_Target(Entity_Handle area, const Component_Damage_Area& record, Entity_Handle target,
                                Area_Damage_Flags& flags);
    Damage_Result Apply_Damage(Entity_Handle source, Entity_Handle target, const Damage_Action_Config& action,
                               const Damage_Boost_Config* boost);
    void Apply_Push(Entity_Handle area, const Component_Damage_Area& record, Entity_Handle target,
                    const Damage_Action_Config& action, const Damage_Boost_Config* boost);

    Random_Generator random;
    Entity_Handle candidates[AREA_DAMAGE_CANDIDATE_CAPACITY];
    int32_t candidate_count = 0;
    uint64_t seen[ENTITY_CAPACITY / 64] = {};
};

// Stuns a unit that allows it and whose stun clock has run back to 0 or more.
void Stun_Unit(Game_Simulation& simulation, Entity_Handle entity);
// The Entity_Type::Id of the entity; -1 without one.
int32_t Get_Entity_Type(const Game_Simulation& simulation, Entity_Handle entity);

class Damage_Timers_Processor final : public Game_Processor {
public:
    explicit Damage_Timers_Processor(Game_Simulation* owner) : Game_Processor(owner) {}
    void Process(Game_Task* task) override;
};

std::unique_ptr<Game_Processor> Create_Area_Damage_Processor(Game_Simulation& simulation);
std::unique_ptr<Game_Processor> Create_Damage_Timers_Processor(Game_Simulation& simulation);
