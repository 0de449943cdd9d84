/*
 * Drives the third boss through a Boss_World harness: the fixture spawns the boss at the arena
 * centre, the tests place the hero, then step the simulation until the boss record reaches a given
 * state number. At each point they check the record, the HUD mode and which entities are alive.
 * The named areas give the start trigger, the generator spots and the escalate position.
 */
#include "boss_world.h"
#include "game/schema/enums_entity_type.h"
#include "game/sim/hud_mode.h"
#include "game/tweaks/tweaks_bosses.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace {

// Two entries share the "Generator 1" name; the first test expects four generator slots from
// these, the last numbered 3.
constexpr Boss_Area BOSS_3_AREAS[] = {
    {"Boss 3 Start Trigger", {{14.0f, 14.0f}, {18.0f, 18.0f}}},
    {"Boss 3 Generator 1", {{6.0f, 6.0f}, {7.0f, 7.0f}}},
    {"Boss 3 Generator 1", {{25.0f, 6.0f}, {26.0f, 7.0f}}},
    {"Boss 3 Generator 2", {{6.0f, 25.0f}, {7.0f, 26.0f}}},
    {"Boss 3 Generator 3", {{25.0f, 25.0f}, {26.0f, 26.0f}}},
    {"Boss 3 Escalate Position", {{15.0f, 15.0f}, {17.0f, 17.0f}}},
};

struct Boss_3_Test : testing::Test {
    Boss_3_Test() { boss = world.Spawn(Entity_Type::et_boss_3_main, {16.0f, 16.0f, 0.0f}); }
    // Each call looks the record up again, so it reflects the latest step.
    Component_Boss_3& Record() { return world.sim.components.Get<Component_Boss_3>().Get_Component(boss); }
    int32_t State() { return Record().header.state; }
    // True only once the boss is alive and in the given state within the time budget, 30 s by
    // default.
    bool Reach(int32_t state, float seconds = 30.0f) {
        return world.Step_Until([&] { return world.Alive(boss) && State() == state; }, seconds);
    }
    int32_t Living_Generators() {
        int32_t living = 0;
        // Only the first generator_count slots are counted.
        for (int32_t i = 0; i < Record().generator_count; ++i) living += world.Alive(Record().generators[i].entity) ? 1 : 0;
        return living;
    }
    // The tests read 1 in these flags as open to the army's attack and 0 as not.
    uint8_t Army_Target() { return world.sim.components.Get<Component_Status_Byte>().Get_Component(boss).flags; }

    // 6 is the number of entries in BOSS_3_AREAS.
    Boss_World world{BOSS_3_AREAS, 6};
    Entity_Handle boss = ENTITY_NONE;
};

TEST_F(Boss_3_Test, ItWakesTalksCrushesAGeneratorAndSweepsABeamThatTurnsSlowly) {
    world.Put_Hero({16.0f, 14.0f});
    world.Step();
    EXPECT_EQ(State(), 1);
    EXPECT_EQ(Get_HUD_Mode(world.sim), 4);
    EXPECT_EQ(Record().generator_count, 4) << "every named generator spot, in number order";
    EXPECT_EQ(Record().generators[3].number, 3);
    ASSERT_TRUE(Reach(7));
    EXPECT_EQ(Get_HUD_Mode(world.sim), 2) << "the intro gave the camera back";
    ASSERT_TRUE(Reach(8));
    EXPECT_EQ(Living_Generators(), 2) << "only the generators of stage 1 stand";
    const int32_t chosen = Record().chosen;
    ASSERT_GE(chosen, 0);
    const Entity_Handle target = Record().generators[chosen].entity;
    EXPECT_NEAR(world.Position(boss).x, Record().generators[chosen].x, 1e-3f) << "it hovers above its target";
    ASSERT_TRUE(Reach(10));
    // One more step after entering state 10 lets the landing's crush take effect.
    world.Step();
    EXPECT_FALSE(world.Alive(target)) << "crushed in its landing";
    EXPECT_EQ(Army_Target(), 1) << "open to attack on the ground";

    ASSERT_TRUE(Reach(12));
    // The hero steps to the side: the beam follows, still at first, then at most 0.27 rad/s.
    const glm::vec3 at = world.Position(boss);
    world.Put_Hero(glm::vec2(at.x, at.y + 8.0f));
    const Entity_Handle beam = Record().beam_target;
    // Beam angles are measured around the boss position captured on entering state 12.
    float previous = std::atan2(world.Position(beam).y - at.y, world.Position(beam).x - at.x);
    float largest = 0.0f, early = 0.0f;
    while (State() == 12) {
        const float timer = Record().header.timer;
        world.Step(0.05f);
        const float angle = std::atan2(world.Position(beam).y - at.y, world.Position(beam).x - at.x);
        const float turn = std::fabs(angle - previous);
        // The timer is read before the step, so only steps that begin under 0.2 s count as early.
        if (timer < 0.2f) early = std::max(early, turn);
        // Dividing by the 0.05 s step gives rad/s; a 0.0135 rad turn in one step is 0.27 rad/s.
        largest = std::max(largest, turn / 0.05f);
        previous = angle;
    }
    EXPECT_LT(early, 1e-4f) << "the beam holds still at first";
    EXPECT_GT(largest, 0.1f);
    EXPECT_LE(largest, 0.27f + 1e-3f);
    ASSERT_TRUE(Reach(7)) << "it rises and teleports out again";
    EXPECT_EQ(Army_Target(), 0);
}

TEST_F(Boss_3_Test, ADeathWhileWakingGivesTheCameraBackAndEndsTheLevel) {
    world.Put_Hero({16.0f, 14.0f});
    ASSERT_TRUE(Reach(2));
    EXPECT_EQ(Get_HUD_Mode(world.sim), 4);
    world.Set_Health(boss, 0.0f);
    world.Step();
    EXPECT_EQ(State(), 17);
    EXPECT_EQ(Get_HUD_Mode(world.sim), 2) << "the hero is not left frozen";
    const Entity_Handle companion = Record().companion;
    ASSERT_TRUE(world.Step_Until([&] { return !world.Alive(boss); }, 12.0f));
    EXPECT_FALSE(world.Alive(companion));
}

TEST_F(Boss_3_Test, TheEscalateSwitchWorksInStagesOneToThreeAndIsIgnoredInTheLast) {
    world.Put_Hero({16.0f, 14.0f});
    ASSERT_TRUE(Reach(7));
    const struct {
        int32_t stage;
        bool escalates;
    } cases[] = {{1, true}, {4, false}};
    for (const auto& c : cases) {
        Record().header.stage = c.stage;
        // Forcing state 7 with a zero timer starts each case from the same point in that state.
        Boss_Enter_State(Record().header, 7);
        Record().header.timer = 0.0f;
        // The scope holds the switch on for this iteration only, so the later check sees whether
        // the boss itself cleared it.
        Tweak_Scope<bool> trigger(boss__boss_3__debug_trigger_escalate, true);
        world.Step();
        EXPECT_EQ(State() == 14, c.escalates) << c.stage;
        EXPECT_EQ(boss__boss_3__debug_trigger_escalate, !c.escalates) << "cleared only when taken";
        if (!c.escalates) continue;
        ASSERT_TRUE(Reach(7));
        EXPECT_EQ(Record().header.stage, 2);
    }
}

TEST_F(Boss_3_Test, AGeneratorDestroyedElsewhereEmptiesItsSlotAndTheBossRespawnsThem) {
    world.Put_Hero({16.0f, 14.0f});
    ASSERT_TRUE(Reach(7));
    ASSERT_TRUE(world.Step_Until([&] { return Living_Generators() == 2; }, 5.0f));
    for (int32_t i = 0; i < Record().generator_count; ++i)
        if (world.Alive(Record().generators[i].entity)) world.sim.spawn_queue->Post_Destroy(Record().generators[i].entity);
    // Flushing before the step destroys the generators now, so the boss sees dead entities in its
    // slots.
    world.sim.spawn_queue->Flush(world.sim);
    world.Step();
    for (int32_t i = 0; i < Record().generator_count; ++i) EXPECT_EQ(Record().generators[i].entity, ENTITY_NONE);
    // Stage 1 stands with two generators, so two living again means the boss respawned them within
    // 5 s.
    EXPECT_TRUE(world.Step_Until([&] { return Living_Generators() == 2; }, 5.0f)) << "the boss never waits forever";
}

}  // namespace
