#pragma once
// The group processors of the units task: formation points (first), member
// targets (second), the pull of tracked groups towards the hero (third) and the
// group member pass that sends groups after their army's choice (thirteenth).
#include "engine/core/random.h"
#include "game/sim/entity_handle.h"
#include "game/sim/game_processor.h"

#include <cstdint>
#include <memory>

class Game_Simulation;

class Formation_Points_Processor final : public Game_Processor {
public:
    explicit Formation_Points_Processor(Game_Simulation* owner);
    void Process(Game_Task* task) override;
    Random_Generator random;
};

enum { CANDIDATE_TIER_CAPACITY = 32, CANDIDATE_TIER_COUNT = 4 };
struct Candidate_Tier {
    Entity_Handle entities[CANDIDATE_TIER_CAPACITY];
    int32_t count = 0;
};

class Formation_Target_Processor final : public Game_Processor {
public:
    explicit Formation_Target_Processor(Game_Simulation* owner) : Game_Processor(owner) {}
    void Process(Game_Task* task) override;
    void Gather_Group_Attackers();
    void Assign_Group_Targets(Entity_Handle group);

private:
    void Add_Candidate_Tier(const Entity_Handle* list, int32_t count);
    void Add_Group_Candidates(Entity_Handle group, Candidate_Tier& tier);
    bool Visit(Entity_Handle entity);
    Candidate_Tier tiers[CANDIDATE_TIER_COUNT];
    int32_t tier_count = 0;
    uint64_t visited[8192 / 64] = {};
};

class Entity_Pull_Processor final : public Game_Processor {
public:
    explicit Entity_Pull_Processor(Game_Simulation* owner) : Game_Processor(owner) {}
    void Process(Game_Task* task) override;
};

class Group_Member_Processor final : public Game_Processor {
public:
    explicit Group_Member_Processor(Game_Simulation* owner) : Game_Processor(owner) {}
    void Process(Game_Task* task) override;
};

// An entity that can be picked as a target: no targetable byte, or one that is not 0.
bool Is_Targetable(const Game_Simulation& simulation, Entity_Handle entity);

std::unique_ptr<Game_Processor> Create_Formation_Points_Processor(Game_Simulation& simulation);
std::unique_ptr<Game_Processor> Create_Formation_Target_Processor(Game_Simulation& simulation);
std::unique_ptr<Game_Processor> Create_Entity_Pull_Processor(Game_Simulation& simulation);
std::unique_ptr<Game_Processor> Create_Group_Member_Processor(Game_Simulation& simulation);
