#pragma once
// Boss 1 on the ground in its last stage with its sky full of meteorites, for its
// benchmark and its fight check: the boss processor in its slot, a hero to aim
// at, the boss, and every step as many new meteorites as have landed. With the
// ribbon task (the benchmark's scene) trails fade and free their records, so the
// sky holds 128 meteorites; without it (the fight check) the first meteorites'
// ribbons hold the ribbon store for good and every later meteorite is refused.
#include "bench/harness/sim_harness.h"
#include "game/bosses/boss_processor.h"
#include "game/schema/enums_entity_type.h"
#include "game/sim/component_types.h"
#include "game/sim/game_simulation.h"
#include "game/sim/spawn_queue.h"
#include "game/sim/spawn_request.h"

enum { BOSS_SCENE_METEORITES = 128 };
inline constexpr glm::vec2 BOSS_SCENE_CENTRE{24.0f, 24.0f};

inline void Post_Boss_Scene_Entity(Game_Simulation& simulation, int32_t type, glm::vec2 at) {
    Spawn_Request request;
    request.type = type;
    request.Place_On_Ground(simulation, at);
    simulation.spawn_queue->Post_Spawn(*simulation.entities, request);
}

// A hero to chase, the boss processor in its slot, and the boss.
inline void Populate_Boss(Sim_Harness& harness, int32_t type) {
    Game_Simulation& simulation = harness.Simulation();
    simulation.processors[SIM_PROCESSOR_BOSS] = Create_Boss_Processor(simulation);
    Post_Boss_Scene_Entity(simulation, int32_t(Entity_Type::et_hero_bear), BOSS_SCENE_CENTRE + glm::vec2(0.0f, -6.0f));
    Post_Boss_Scene_Entity(simulation, type, BOSS_SCENE_CENTRE);
}
inline void Populate_Boss_1(Sim_Harness& harness) { Populate_Boss(harness, int32_t(Entity_Type::et_boss_1_skull)); }

// The scene on a 48 x 48 level with the gameplay processors, and the ribbon task
// when `ribbons`; `name` and `seed` are the caller's.
inline Sim_Scenario Boss_1_Scenario(const char* name, int32_t seed, bool ribbons = false) {
    return {name, seed, 48, &Populate_Boss_1, true, false, ribbons};
}

// Keeps boss 1 on the ground in stage 3 and tops its sky up to 128 meteorites;
// called after every step.
inline void Hold_Boss_1(Game_Simulation& simulation) {
    Component_Pool_Of<Component_Boss_1_Skull>& pool = simulation.components.Get<Component_Boss_1_Skull>();
    if (pool.Count() == 0) return;
    Component_Boss_1_Skull& r = pool.Record_At(0);
    r.header.stage = 3;
    r.header.state = 7;  // on the ground
    r.header.timer = 0.0f;
    const int32_t missing =
        BOSS_SCENE_METEORITES - int32_t(simulation.components.Get<Component_Boss_1_Meteorite>().Count());
    for (int32_t i = 0; i < missing; ++i)
        Post_Boss_Scene_Entity(simulation, int32_t(Entity_Type::et_boss_1_meteorite),
                               BOSS_SCENE_CENTRE + glm::vec2(float(i % 16) - 8.0f, float(i / 16) - 4.0f));
}
