/*
 * Drives the area-damage processor by hand inside a small fight world. The tests call Apply_Damage
 * on single units, Apply_To_Candidates on a candidate list the test fills itself, and Apply_Push
 * on a dead unit. They then read health, push, light and fire components to check four things: the
 * hero's damage reductions, the ways a hit is blocked, the clamping of push strength, and the
 * hit-on-entry memory. Where a result is spawned or destroyed, the test flushes the world before
 * it looks.
 */
#include "game/gameplay/area_damage_processor.h"

#include "fight_world.h"
#include "game/schema/config_types_damage.h"
#include "game/schema/enums_entity_type.h"
#include "game/schema/tweak_db.h"
#include "game/sim/simulation_input.h"
#include "game/sim/spawn_queue.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace {

// skellington_melee deals 10 to every target in full and pushes by 1. skellington_knight deals 10,
// sets fire, and takes its shape from default_melee: three sensors of size 1.5, 0.5 apart.
const char* const DAMAGE_TWEAKS = R"({
  "Damage_Action_Config": {
    "skellington_melee": {"damage_amount": 10, "area_damage_mode": "hit_all_with_full", "push_amount": 1},
    "skellington_knight": {"damage_amount": 10, "apply_fire": true,
                           "damage_sensor_id": "default_melee"}
  },
  "Damage_Sensor_Config": {"default_melee": {"size": 1.5, "count": 3, "angle_spacing": 0.5}}
})";

struct Area_Damage_Test : testing::Test {
    Fight_World world{DAMAGE_TWEAKS};
    // Both members are initialised after world and depend on it, so world must stay declared
    // first.
    Area_Damage_Processor processor{world.sim.get()};
    const Damage_Action_Config& action =
        *world.sim->configuration->Get_Damage_Action_Config(Damage_Action_Config_Id::skellington_melee);

    // The unit starts with the given health. Only after its type is set to the hero bear do the
    // hero-only damage rules apply; max_health is set apart because the reductions are measured
    // against it.
    Entity_Handle Make_Hero(float health, float max_health) {
        const Entity_Handle hero = world.Add_Unit({5.0f, 5.0f, 0.0f}, 0, 0, health);
        world.sim->components.Get<Component_Entity_Type>().Get_Component(hero).type = int32_t(Entity_Type::et_hero_bear);
        world.Health(hero).max_health = max_health;
        return hero;
    }
};

TEST_F(Area_Damage_Test, TheHeroIsSparedItsLastBitAndRepeatedHitsWhenLow) {
    struct Case {
        float health, max_health, since_hit, expected_loss;
    };
    // Case 1: a full hit takes 20 to 10, under 16, so only 55 % lands: 10 × 0.55 = 5.5. Case 3: 50
    // of 100 is under 60 % and the last hit was 0.1 s ago (within 0.4 s), so 65 % lands: 6.5.
    const Case cases[] = {
        {20.0f, 100.0f, 1000.0f, 5.5f},   // would fall under 16: 55 %
        {100.0f, 100.0f, 0.1f, 10.0f},    // healthy: a quick second hit is full
        {50.0f, 100.0f, 0.1f, 6.5f},      // under 60 % and hit within 0.4 s: 65 %
        {50.0f, 100.0f, 0.5f, 10.0f},     // the same, but the last hit was long ago
    };
    for (const Case& c : cases) {
        const Entity_Handle hero = Make_Hero(c.health, c.max_health);
        // Written before every hit, because the repeated-hit rule reads this timer.
        world.Health(hero).time_since_hit = c.since_hit;
        const Damage_Result result = processor.Apply_Damage(ENTITY_NONE, hero, action, nullptr);
        EXPECT_TRUE(result.hit);
        EXPECT_NEAR(c.health - world.Health(hero).health, c.expected_loss, 1e-4f) << c.health << " " << c.since_hit;
    }
}

TEST_F(Area_Damage_Test, ShieldsSelfHitsAndBadSettingsAreHandled) {
    const Entity_Handle unit = world.Add_Unit({5.0f, 5.0f, 0.0f});
    // A shield still flashing counts as a block: blocked is set, hit stays false, and health stays
    // at 100.
    world.sim->components.Get<Component_Shield>().Add_Component(unit)->flash_countdown = 0.5f;
    Damage_Result result = processor.Apply_Damage(ENTITY_NONE, unit, action, nullptr);
    EXPECT_TRUE(result.blocked);
    EXPECT_FALSE(result.hit);
    EXPECT_EQ(world.Health(unit).health, 100.0f);

    const Entity_Handle other = world.Add_Unit({6.0f, 5.0f, 0.0f});
    result = processor.Apply_Damage(other, other, action, nullptr);
    EXPECT_FALSE(result.hit) << "an area never hurts its own source";

    // A hand-edited damage setting that is negative or not a number counts as 1.
    const Entity_Handle hero = Make_Hero(100.0f, 100.0f);
    // With a NaN multiplier the hit lands as if the setting were 1: 100 becomes 90.
    world.sim->input->settings.m_damage_received = std::nanf("");
    processor.Apply_Damage(ENTITY_NONE, hero, action, nullptr);
    EXPECT_EQ(world.Health(hero).health, 90.0f);
    world.sim->input->settings.m_damage_received = -3.0f;
    // Puts the second hit outside the quick-repeat window, so the full 10 lands and only the -3
    // setting is under test.
    world.Health(hero).time_since_hit = 1000.0f;
    processor.Apply_Damage(ENTITY_NONE, hero, action, nullptr);
    EXPECT_EQ(world.Health(hero).health, 80.0f);
}

// A hit the shield power-up turns away flashes off the hero's shield; the same
// hit on a hero that is merely invulnerable (after a boost, say) shows nothing.
TEST_F(Area_Damage_Test, AHitTheShieldPowerUpTurnsAwayFlashesOffTheShield) {
    struct Case {
        const char* name;
        int32_t power_up;
        int32_t flashes;
    };
    const Case cases[] = {
        {"shield power-up", int32_t(Power_Up_Config_Id::shield), 1},
        {"invulnerable without it", -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh world for each case, so light effects left by one case are not counted in the
        // next.
        Fight_World fresh{DAMAGE_TWEAKS};
        Area_Damage_Processor damage{fresh.sim.get()};
        const Entity_Handle hero = fresh.Add_Unit({5.0f, 5.0f, 0.0f}, 0, 0);
        fresh.sim->components.Get<Component_Entity_Type>().Get_Component(hero).type = int32_t(Entity_Type::et_hero_bear);
        fresh.sim->components.Get<Component_Hero_Power_Up>().Add_Component(hero)->active = c.power_up;
        // The resistance countdown makes the hero invulnerable in both cases. Only the active
        // power-up decides whether a flash appears.
        fresh.sim->components.Get<Component_Damage_Resistance>().Add_Component(hero)->countdown = 0.5f;
        const Entity_Handle area = fresh.sim->entities->Create();
        fresh.sim->components.Get<Component_Position>().Add_Component(area)->position = {5.0f, 5.0f, 0.0f};
        Component_Damage_Area record;
        record.action = Damage_Action_Config_Id::skellington_melee;
        // The candidate list is filled by hand in place of the processor's own search, so exactly
        // this hero is tested.
        damage.candidate_count = 0;
        damage.candidates[damage.candidate_count++] = hero;
        damage.Apply_To_Candidates(area, record);
        // The flush comes before the lights are counted, because the test expects the hit's light
        // effect to be in the pool only after it.
        fresh.Flush();
        EXPECT_EQ(fresh.Health(hero).health, 100.0f) << "no damage";
        int32_t flashes = 0;
        const Component_Pool_Of<Component_Light_Effect>& lights = fresh.sim->components.Get<Component_Light_Effect>();
        for (uint32_t i = 0; i < lights.Count(); ++i)
            flashes += lights.Record_At(i).config == int32_t(Light_Effect_Config_Id::hero_got_hit_with_shield) ? 1 : 0;
        EXPECT_EQ(flashes, c.flashes);
    }
}

TEST_F(Area_Damage_Test, ADeadUnitFliesOffAtLeastFiveAndAtMostTwenty) {
    const Entity_Handle unit = world.Add_Unit({6.0f, 5.0f, 0.0f});
    // At zero health the unit counts as dead, so the dead-unit push limits apply.
    world.Health(unit).health = 0.0f;
    Component_Damage_Area record;
    record.action = Damage_Action_Config_Id::skellington_melee;
    const Entity_Handle area = world.sim->entities->Create();
    world.sim->components.Get<Component_Position>().Add_Component(area)->position = {5.0f, 5.0f, 0.0f};
    // The area stands at (5, 5) and the unit at (6, 5), so the push points along +x and y stays
    // near zero.
    processor.Apply_Push(area, record, unit, action, nullptr);
    const glm::vec2 push = world.sim->components.Get<Component_Physics_Body>().Get_Component(unit).push;
    EXPECT_GE(push.x, 5.0f * 0.8f - 1e-4f);
    EXPECT_LE(push.x, 20.0f);
    EXPECT_NEAR(push.y, 0.0f, 1e-5f);
    // Ten more pushes would add up without a cap; their total length must stay at most 20.
    for (int i = 0; i < 10; ++i) processor.Apply_Push(area, record, unit, action, nullptr);
    const glm::vec2 after = world.sim->components.Get<Component_Physics_Body>().Get_Component(unit).push;
    EXPECT_LE(std::sqrt(after.x * after.x + after.y * after.y), 20.0f + 1e-4f);
}

TEST_F(Area_Damage_Test, HitOnEntryStrikesEachTargetOnceEvenBeyondWhatTheMemoryHolds) {
    const Entity_Handle area = world.sim->entities->Create();
    world.sim->components.Get<Component_Position>().Add_Component(area)->position = {5.0f, 5.0f, 0.0f};
    // The hit list is the area's memory of units already struck.
    world.sim->components.Get<Component_Damage_Hit_List>().Add_Component(area);
    Component_Damage_Area record;
    record.action = Damage_Action_Config_Id::skellington_melee;
    record.flag = 1;
    std::vector<Entity_Handle> units;
    // All 40 units stand within 0.4 of the area, so each of them is a candidate on all four steps.
    for (int i = 0; i < 40; ++i) units.push_back(world.Add_Unit({5.0f + 0.01f * float(i), 5.0f, 0.0f}));
    for (int step = 0; step < 4; ++step) {
        processor.candidate_count = 0;
        for (const Entity_Handle unit : units) processor.candidates[processor.candidate_count++] = unit;
        processor.Apply_To_Candidates(area, record);
    }
    // 32 at once fit the memory; the other 8 wait, and nobody is hit twice while inside.
    int hit = 0;
    for (const Entity_Handle unit : units) {
        // No unit lost more than one hit of 10 in four steps, so nobody was struck twice while
        // inside.
        EXPECT_GE(world.Health(unit).health, 90.0f);
        hit += world.Health(unit).health < 100.0f ? 1 : 0;
    }
    EXPECT_EQ(hit, 32);
    // Leaving and coming back hits again.
    processor.candidate_count = 0;
    // A step with no candidates counts as every unit having left.
    processor.Apply_To_Candidates(area, record);
    processor.candidates[processor.candidate_count++] = units[0];
    // The unit returns alone and is struck a second time: 90 becomes 80.
    processor.Apply_To_Candidates(area, record);
    EXPECT_EQ(world.Health(units[0]).health, 80.0f);
}

TEST_F(Area_Damage_Test, AFanThatOnlyLightsFiresTakesItsRadiusFromItsShape) {
    const Entity_Handle area = world.sim->entities->Create();
    world.sim->components.Get<Component_Position>().Add_Component(area)->position = {5.0f, 5.0f, 0.0f};
    Component_Damage_Area record;
    record.action = Damage_Action_Config_Id::skellington_knight;
    processor.candidate_count = 0;
    // There are no candidates, so the only effect is the fire the action sets.
    processor.Apply_To_Candidates(area, record);
    world.Flush();
    const Component_Pool_Of<Component_Spread_Fire_Area>& fires = world.sim->components.Get<Component_Spread_Fire_Area>();
    ASSERT_EQ(fires.Count(), 1u);
    float radius = 0.0f;
    // The radius is stored as raw bits. memcpy reads them back as a float without breaking
    // aliasing rules.
    std::memcpy(&radius, &fires.Record_At(0).radius_bits, sizeof(radius));
    // 0.75 is half the sensor size of 1.5 in default_melee.
    EXPECT_FLOAT_EQ(radius, 0.75f);
    EXPECT_FALSE(world.Alive(area)) << "a one-step area is gone after the flush";
}

}  // namespace
