// Boss 6 in a level run with the game's own data and the whole gameplay:
// bullets fly, sensors meet, damage lands.
#include "bench/harness/sim_harness.h"
#include "game/bosses/boss_processor.h"
#include "game/schema/enums_entity_type.h"
#include "game/sim/component_types.h"
#include "game/sim/level_manager.h"
#include "game/sim/spawn_queue.h"
#include "game/sim/spawn_request.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

void Populate_Boss_6(Sim_Harness& harness) {
    Game_Simulation& simulation = harness.Simulation();
    simulation.processors[SIM_PROCESSOR_BOSS] = Create_Boss_Processor(simulation);
    const glm::ivec2 size = Level_Manager::Get_Level_Size(simulation);
    Spawn_Request request;
    request.type = Entity_Type::et_boss_6_main;
    request.Place_On_Ground(simulation, glm::vec2(float(size.x) * 0.5f, float(size.y) * 0.5f));
    simulation.spawn_queue->Post_Spawn(*simulation.entities, request);
}

// Its bullets leave from inside its own shell; a minute of bullet circles
// leaves the shell whole: the boss never breaks its own shield.
TEST(Boss_6_Fight, TheBossesOwnBulletCirclesLeaveItsShellWhole) {
    const Sim_Scenario scenario{"boss 6 bullet circles", 21, 64, &Populate_Boss_6, true};
    Sim_Harness harness(scenario);
    Game_Simulation& simulation = harness.Simulation();
    int32_t most_bullets = 0;
    for (int32_t step = 0; step < 60 * 60; ++step) {
        harness.Step();
        harness.Finish_Step();
        Component_Pool_Of<Component_Boss_6>& bosses = simulation.components.Get<Component_Boss_6>();
        if (bosses.Count() == 0) continue;
        Component_Boss_6& record = bosses.Record_At(0);
        // No hero steps into its trigger: the boss is sent into its first attack, shell up.
        if (record.header.state < 6) {
            record.header.state = 6;
            record.header.timer = 0.0f;
            record.shield_blend = Boss_Blend{1.0f, 1.0f, 0.0f, 0.0f};
        }
        ASSERT_NE(record.header.state, 7) << "the shell broke at step " << step;
        const Component_Health& shield = simulation.components.Get<Component_Health>().Get_Component(record.shield_core);
        ASSERT_EQ(shield.health, shield.max_health) << "the shell took a hit at step " << step;
        most_bullets = std::max(most_bullets, int32_t(simulation.components.Get<Component_Projectile_Bullet>().Count()));
    }
    EXPECT_GE(most_bullets, 20) << "its circles fly out";
}

}  // namespace
