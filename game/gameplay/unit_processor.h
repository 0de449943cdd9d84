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

struct Component_Animation_State_Machine;
struct Component_Damage_Resistance;
struct Component_Hero;
struct Component_Hero_Power_Up;
struct Component_Hero_Secondary_Weapon;
struct Component_Physics_Body;
struct Component_Shock;
struct Component_Spine_Instance;
struct Component_Stun;
struct Player_Control_State;
struct Unit_Config;

// The hero's records for its controller's two steps, looked up once per step.
// Any pointer may be null when the hero lacks that record.
struct Unit_Update_Context {
    Game_Simulation* simulation;
    float dt;  // the scaled step time
    Entity_Handle hero;
    glm::vec2 velocity{0.0f, 0.0f};  // what the body is asked to do this step
    Random_Generator* random = nullptr;
    const Player_Control_State* control = nullptr;  // null without a game control task
    const Unit_Config* config = nullptr;
    Component_Position* position = nullptr;
    Unit_AI_State* ai = nullptr;  // holds the primary weapon
    Component_Hero* record = nullptr;
    Component_Hero_Secondary_Weapon* secondary = nullptr;
    Component_Animation_State_Machine* animation = nullptr;
    Component_Spine_Instance* spine = nullptr;
    Component_Stun* stun = nullptr;
    Component_Shock* shock = nullptr;
    Component_Hero_Power_Up* power_up = nullptr;
    Component_Damage_Resistance* invulnerability = nullptr;
    Component_Physics_Body* body = nullptr;

    void Init(Game_Simulation& simulation, Random_Generator& random, float dt, Entity_Handle hero);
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

// The bits of a unit's flags byte: its kill was counted; the processor removes
// it at its next step; it drops no loot; it leaves no corpse.
enum : uint8_t { UNIT_FLAG_KILL_COUNTED = 1, UNIT_FLAG_REMOVE = 2, UNIT_FLAG_NO_LOOT = 4, UNIT_FLAG_NO_CORPSE = 8 };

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
