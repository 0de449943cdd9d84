// Boss 6 in a level run with the game's own data and the whole gameplay:
// bullets fly, sensors meet, damage lands.
#include "bench/harness/boss_6_scene.h"
#include "bench/harness/sim_harness.h"
#include "game/sim/component_types.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Its bullets leave from inside its own shell; a minute of bullet circles
// leaves the shell whole: the boss never breaks its own shield.
TEST(Boss_6_Fight, TheBossesOwnBulletCirclesLeaveItsShellWhole) {
    Sim_Harness harness(Boss_6_Scenario("boss 6 bullet circles", 21));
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
