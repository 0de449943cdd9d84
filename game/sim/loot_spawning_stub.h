#pragma once
// STAND-IN for the loot and gift operations the game status calls until loot
// exists: the same names and arguments; the gift spawner keeps its generator,
// level and timer, and nothing is spawned.
#include "engine/core/random.h"

#include <glm/vec2.hpp>

#include <cstdint>

class Game_Simulation;

struct Gift_Spawner_State {
    explicit Gift_Spawner_State(uint32_t seed) : random(seed) {}
    Random_Generator random;
    int32_t gift_level = 0;  // 0 to 3
    float timer = 0.0f;
};

void Update_Gift_Spawning(Gift_Spawner_State& state, Game_Simulation& simulation, float dt);
void Spawn_Quest_End_Loot(Game_Simulation& simulation, Random_Generator& random, glm::vec2 point);
void Spawn_Chain_Level_Loot(Game_Simulation& simulation, Random_Generator& random, int32_t chain_level);
void Spawn_Epic_Loot_Near_Hero(Game_Simulation& simulation, Random_Generator& random);
