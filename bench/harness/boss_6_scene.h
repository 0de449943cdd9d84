#pragma once
// Boss 6 alone in the middle of a harness level, for its benchmark and its
// fight check: the harness's fights have no bosses, so this puts the boss
// processor in its slot and posts the boss.
#include "bench/harness/sim_harness.h"
#include "game/bosses/boss_processor.h"
#include "game/schema/enums_entity_type.h"
#include "game/sim/level_manager.h"
#include "game/sim/spawn_queue.h"
#include "game/sim/spawn_request.h"

inline void Populate_Boss_6(Sim_Harness& harness) {
    Game_Simulation& simulation = harness.Simulation();
    simulation.processors[SIM_PROCESSOR_BOSS] = Create_Boss_Processor(simulation);
    const glm::ivec2 size = Level_Manager::Get_Level_Size(simulation);
    Spawn_Request request;
    request.type = Entity_Type::et_boss_6_main;
    request.Place_On_Ground(simulation, glm::vec2(float(size.x) * 0.5f, float(size.y) * 0.5f));
    simulation.spawn_queue->Post_Spawn(*simulation.entities, request);
}

// The scene on a 64 x 64 level with the gameplay processors; `name` and `seed` are the caller's.
inline Sim_Scenario Boss_6_Scenario(const char* name, int32_t seed) { return {name, seed, 64, &Populate_Boss_6, true}; }
