#pragma once
// Whole armies: the coordinator picks, every 1.5 to 2.5 s, the enemy group
// each group goes after (near, little chased, of a kind it fights well); the
// player's army keeps its groups in rows round an anchor that trails the hero.
#include "engine/core/random.h"
#include "game/schema/config_types_units.h"
#include "game/sim/entity_handle.h"
#include "game/sim/game_processor.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <memory>

class Game_Simulation;
struct Group_Tracker;

enum { ARMY_CANDIDATE_CAPACITY = 64 };

// Alive and with at least one member that can be targeted.
bool Group_Is_Engageable(const Game_Simulation& simulation, Entity_Handle group);
// The kind of a group's units; an unknown category counts as `other` (logged once).
Unit_Gameplay_Category Group_Category(const Game_Simulation& simulation, Entity_Handle group);
int32_t Category_Preference(Unit_Gameplay_Category own, Unit_Gameplay_Category candidate);
// The coordinator's state into the frame's fine debug list: a yellow line from
// each group's centre to the group it follows, a magenta one to where it walks.
void Draw_Army_State(Game_Simulation& simulation, Entity_Handle tracker);

class Army_Coordinator_Processor final : public Game_Processor {
public:
    explicit Army_Coordinator_Processor(Game_Simulation* owner);
    void Process(Game_Task* task) override;
    void Update_Army_Coordinator(float dt, Entity_Handle tracker);
    int32_t Gather_Army_Candidates(const Group_Tracker& tracker);
    Entity_Handle Choose_Army_Target(const Group_Tracker& tracker, uint32_t entry);

    Random_Generator random;
    Entity_Handle candidates[ARMY_CANDIDATE_CAPACITY];
    int32_t candidate_count = 0;
    uint64_t seen[ENTITY_CAPACITY / 64] = {};
};

// The last walkable point on the way from `from` to `to`, sampled every 0.25.
glm::vec2 Walk_To_Walkable(const Game_Simulation& simulation, glm::vec2 from, glm::vec2 to);

struct Hero_Formation {
    glm::vec2 points[64];
    int32_t count = 0;
    float angle = 0.0f;
};

class Army_Player_Processor final : public Game_Processor {
public:
    explicit Army_Player_Processor(Game_Simulation* owner);
    void Process(Game_Task* task) override;
    void Update_Player_Army(Entity_Handle army);
    Hero_Formation Compute_Hero_Formation(Entity_Handle army);

    Random_Generator random;
};

std::unique_ptr<Game_Processor> Create_Army_Coordinator_Processor(Game_Simulation& simulation);
std::unique_ptr<Game_Processor> Create_Army_Player_Processor(Game_Simulation& simulation);
