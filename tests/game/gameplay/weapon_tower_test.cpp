// Enemy weapon towers stepped by hand: a cannon wakes when a target is in
// reach, arms, keeps that target while it stays valid, and calms down (its
// glow fading at its own pace) a second after the target has left.
#include "game/gameplay/weapon_tower_processor.h"

#include "effects_world.h"
#include "game/sim/component_types.h"
#include "game/tweaks/tweaks_simulation.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

constexpr float DT = 1.0f / 60.0f;

struct Tower_World : Effects_World {
    Tower_World() {
        Set_Step(DT);
        tower = Make(glm::vec3(20.0f, 20.0f, 0.0f));
        Add<Component_Health>(tower) = Component_Health{100.0f, 100.0f, 1000.0f};
        Add<Component_Light>(tower);
        Add<Component_Tower_Target>(tower);
        Component_Weapon_Tower& record = Add<Component_Weapon_Tower>(tower);
        record.config = 1;  // the skeleton cannon: reach 5 by default
        record.muzzle = Make(glm::vec3(20.0f, 20.0f, 0.0f));
        target = Make(glm::vec3(60.0f, 60.0f, 0.0f));
        Add<Component_Health>(target) = Component_Health{50.0f, 50.0f, 1000.0f};
    }
    Component_Weapon_Tower& Record() { return *Get<Component_Weapon_Tower>(tower); }
    Entity_Handle& Aim() { return Get<Component_Tower_Target>(tower)->target; }
    void Step() { processor.Update_Weapon_Tower(tower, Record(), DT); }
    // Steps until the tower is in `state`; the seconds that took.
    float Until(int32_t state, float limit = 10.0f) {
        float time = 0.0f;
        while (Record().state != state && time < limit) {
            Step();
            time += DT;
        }
        return time;
    }
    void Put_Target(glm::vec2 at) { Get<Component_Position>(target)->position = glm::vec3(at, 0.0f); }

    Entity_Handle tower = ENTITY_NONE;
    Entity_Handle target = ENTITY_NONE;
    Weapon_Tower_Processor processor{sim.get()};
};

TEST(Weapon_Tower, WakesForATargetKeepsItWhileValidAndCalmsDownASecondAfterItLeft) {
    Tower_World world;
    for (int32_t i = 0; i < 30; ++i) world.Step();
    EXPECT_EQ(world.Record().state, TOWER_IDLE);  // nothing to shoot

    world.Put_Target({22.0f, 21.0f});
    world.Aim() = world.target;
    world.Step();
    EXPECT_EQ(world.Record().state, TOWER_ACTIVATING);
    const float arming = world.Until(TOWER_ATTACKING);
    EXPECT_NEAR(arming, weapon_tower__attack_activation_delay, 2.0f * DT);
    for (int32_t i = 0; i < 60; ++i) world.Step();
    EXPECT_EQ(world.Record().state, TOWER_ATTACKING);
    EXPECT_EQ(world.Aim(), world.target);
    // The aim entity stands on the target.
    EXPECT_EQ(world.Get<Component_Position>(world.Record().muzzle)->position, glm::vec3(22.0f, 21.0f, 0.0f));
    EXPECT_FLOAT_EQ(world.Record().highlight, 1.0f);
    EXPECT_NEAR(world.Get<Component_Light>(world.tower)->radius, weapon_tower__highlight_max_radius, 1e-5f);

    // Out of reach: dropped, and idle after a second without a target.
    world.Put_Target({40.0f, 40.0f});
    const float calming = world.Until(TOWER_IDLE);
    EXPECT_EQ(world.Aim(), ENTITY_NONE);
    EXPECT_NEAR(calming, weapon_tower__attack_deactivation_delay, 2.0f * DT);
    const float glow = world.Record().highlight;
    world.Step();
    EXPECT_NEAR(glow - world.Record().highlight,
                std::min(glow, weapon_tower__highlight_activation_speed * DT), 1e-4f);
}

TEST(Weapon_Tower, ADeadTargetIsDroppedAndABrokenTowerGoes) {
    Tower_World world;
    world.Put_Target({21.0f, 20.0f});
    world.Aim() = world.target;
    world.Until(TOWER_ATTACKING);
    world.Get<Component_Health>(world.target)->health = 0.0f;
    world.Step();
    EXPECT_EQ(world.Aim(), ENTITY_NONE);
    world.Get<Component_Health>(world.tower)->health = 0.0f;
    world.Step();
    world.Flush();
    EXPECT_FALSE(world.Alive(world.tower));
}

}  // namespace
