/*
 * Only the gift timer changes, growing by dt on each call; the other calls spawn nothing and draw
 * no random numbers.
 */
#include "game/sim/loot_spawning_stub.h"

void Update_Gift_Spawning(Gift_Spawner_State& state, Game_Simulation&, float dt) { state.timer += dt; }

void Spawn_Quest_End_Loot(Game_Simulation&, Random_Generator&, glm::vec2) {}

void Spawn_Chain_Level_Loot(Game_Simulation&, Random_Generator&, int32_t) {}

void Spawn_Epic_Loot_Near_Hero(Game_Simulation&, Random_Generator&) {}
