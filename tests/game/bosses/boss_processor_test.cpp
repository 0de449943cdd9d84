/*
 * Checks the shared boss helpers one piece at a time. The pure state functions run on a bare
 * Boss_Header, and the rest run against a small Boss_World with a start trigger and one spawner
 * area. Context builds a Boss_Update_Context from the hero's current position, the fixture's
 * fixed-seed generator and a chosen dt, so each call sees the world as the test last left it.
 * Spawns and destroys go through the spawn queue and only take effect after Flush, so tests flush
 * before counting entities or balloons.
 */
#include "game/bosses/boss_processor.h"

#include "boss_world.h"
#include "engine/text/l10n.h"
#include "game/schema/enums_config_ids_hud.h"
#include "game/schema/enums_entity_type.h"
#include "game/schema/enums_l10n.h"
#include "game/sim/hud_mode.h"
#include "game/sim/sensor_categories.h"
#include "game/tweaks/tweaks_bosses.h"
#include "support/fresh_process.h"
#include "support/log_capture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(Boss_State, EnteringTheSameStateKeepsTheTimerAnotherRestartsIt) {
    Boss_Header header;
    header.state = 3;
    header.timer = 1.5f;
    // Entering the same state keeps the timer at 1.5; entering a different one resets it to 0.
    Boss_Enter_State(header, 3);
    EXPECT_EQ(header.timer, 1.5f);
    Boss_Enter_State(header, 4);
    EXPECT_EQ(header.state, 4);
    EXPECT_EQ(header.timer, 0.0f);
}

// 0.25 of 0.5 gives 0.5, while 2 of 0.5 clamps to 1 and a negative elapsed time clamps to 0. A
// zero, negative or NaN duration counts as done (1) rather than being divided by.
TEST(Boss_State, ProgressOfAZeroOrBrokenDurationIsDone) {
    const struct {
        float elapsed, duration, expected;
    } cases[] = {
        {0.25f, 0.5f, 0.5f}, {2.0f, 0.5f, 1.0f}, {-1.0f, 0.5f, 0.0f}, {0.0f, 0.0f, 1.0f},
        {0.0f, -2.0f, 1.0f}, {0.3f, std::numeric_limits<float>::quiet_NaN(), 1.0f},
    };
    for (const auto& c : cases) EXPECT_EQ(Boss_Progress(c.elapsed, c.duration), c.expected) << c.elapsed << " " << c.duration;
}

struct Boss_Shared_Test : testing::Test {
    // Spawner 1 is centred on (5,5), and no "Boss 1 Spawner 2" area exists, which the respawn test
    // relies on.
    static constexpr Boss_Area AREAS[] = {
        {"Boss 1 Start Trigger", {{10.0f, 10.0f}, {14.0f, 12.0f}}},
        {"Boss 1 Spawner 1", {{4.0f, 4.0f}, {6.0f, 6.0f}}},
    };
    Boss_World world{AREAS, 2};
    Game_Simulation& sim = world.sim;
    Boss_Update_Context Context(float dt = 0.1f) {
        const glm::vec3 hero = Level_Manager::Get_Hero_Position(sim);
        return Boss_Update_Context{sim, sim.components.Get<Component_Position>(), random, dt, hero.x, hero.y};
    }
    int32_t Balloons() {
        sim.spawn_queue->Flush(sim);
        return world.Count<Component_Speech_Balloon>();
    }
    // Seed 5 is fixed so a second generator with the same seed can replay and count the draws.
    Random_Generator random{5u};
};

TEST_F(Boss_Shared_Test, TheStartTriggerCountsItsEdgesAndAMissingAreaFallsBackToSixUnits) {
    const struct {
        glm::vec2 hero;
        const char* area;
        bool inside;
    } cases[] = {
        {{10.0f, 10.0f}, "Boss 1 Start Trigger", true},  {{14.0f, 12.0f}, "Boss 1 Start Trigger", true},
        {{14.01f, 11.0f}, "Boss 1 Start Trigger", false}, {{12.0f, 9.99f}, "Boss 1 Start Trigger", false},
        {{25.0f, 20.0f}, "No Such Area", true},           {{25.0f, 26.1f}, "No Such Area", false},
    };
    for (const auto& c : cases) {
        world.Put_Hero(c.hero);
        EXPECT_EQ(Boss_Is_Hero_In_Area(Context(), c.area, glm::vec2(25.0f, 20.0f)), c.inside)
            << c.hero.x << "," << c.hero.y << " " << c.area;
    }
}

// Only the low nibble of kind_and_shape changes, to the given group (9) when hittable and 12 when
// not. The sensor category switches between the enemy kind and 25, and the status flags between 1
// and 0.
TEST_F(Boss_Shared_Test, HittableSwitchesGroupSensorAndArmyTarget) {
    const Entity_Handle boss = world.Spawn(Entity_Type::et_boss_1_skull, {16.0f, 16.0f, 0.0f});
    Component_Physics_Body& body = sim.components.Get<Component_Physics_Body>().Get_Component(boss);
    const uint8_t shape = body.kind_and_shape & 0xF0;
    Boss_Set_Hittable(sim, boss, 9, true);
    EXPECT_EQ(body.kind_and_shape, shape | 9);
    EXPECT_EQ(sim.components.Get<Component_Sensor>().Get_Component(boss).category, Sensor_Kind_Table_Get(Owner_Type::enemy));
    EXPECT_EQ(sim.components.Get<Component_Status_Byte>().Get_Component(boss).flags, 1);
    Boss_Set_Hittable(sim, boss, 9, false);
    EXPECT_EQ(body.kind_and_shape, shape | 12) << "only the low nibble changes";
    EXPECT_EQ(sim.components.Get<Component_Sensor>().Get_Component(boss).category, 25);
    EXPECT_EQ(sim.components.Get<Component_Status_Byte>().Get_Component(boss).flags, 0);
}

// Only factors 3 to 5 change; 0 to 2, the hero's own attacks, stay at 1. A value of −1 picks the
// default: 0.25, or 0.125 with rage active. An explicit value such as 0.5 or 0 is used as given,
// whether or not rage is active.
TEST_F(Boss_Shared_Test, MinionDamageFollowsRageAndLeavesTheHerosOwnAttacks) {
    const Entity_Handle boss = world.Spawn(Entity_Type::et_boss_1_skull, {16.0f, 16.0f, 0.0f});
    Component_Boss_Damage_Factors& factors = sim.components.Get<Component_Boss_Damage_Factors>().Get_Component(boss);
    Component_Hero& hero = sim.components.Get<Component_Hero>().Get_Component(world.hero);
    const struct {
        uint8_t rage;
        float value, expected;
    } cases[] = {{0, -1.0f, 0.25f}, {1, -1.0f, 0.125f}, {1, 0.5f, 0.5f}, {0, 0.0f, 0.0f}};
    for (const auto& c : cases) {
        hero.rage.active = c.rage;
        Boss_Set_Minion_Damage_Multiplier(sim, boss, c.value);
        for (int type = 3; type < 6; ++type) EXPECT_EQ(factors.factors[type], c.expected) << int(c.rage) << " " << c.value;
        for (int type = 0; type < 3; ++type) EXPECT_EQ(factors.factors[type], 1.0f);
    }
}

// With dt 1 and a respawn time of 3 s, slot 0 maps to "Boss 1 Spawner 1" and fills at that area's
// centre (5,5); slot 1 has no area.
TEST_F(Boss_Shared_Test, ARespawnSlotFreezesWhileItsBuildingLivesAndRefillsAfterTheRespawnTime) {
    Boss_Respawn_Slot slots[2];
    Boss_Update_Context context = Context(1.0f);
    Boss_Update_Respawn_Slots(context, slots, 2, "Boss 1 Spawner %d", Entity_Type::et_spirit_dispenser, 3.0f);
    sim.spawn_queue->Flush(sim);
    const Entity_Handle first = slots[0].entity;
    ASSERT_TRUE(world.Alive(first)) << "a fresh slot fills at once";
    EXPECT_EQ(slots[1].entity, ENTITY_NONE) << "the level has no second spawner area: the slot stays empty";
    const glm::vec3 at = world.Position(first);
    EXPECT_NEAR(at.x, 5.0f, 1e-4f);
    EXPECT_NEAR(at.y, 5.0f, 1e-4f);
    for (int i = 0; i < 5; ++i) Boss_Update_Respawn_Slots(context, slots, 2, "Boss 1 Spawner %d", Entity_Type::et_spirit_dispenser, 3.0f);
    EXPECT_EQ(slots[0].timer, 0.0f) << "the timer stands still while the building lives";
    sim.spawn_queue->Post_Destroy(first);
    sim.spawn_queue->Flush(sim);
    // After the building is destroyed, these two calls empty the slot and run its timer to 2 s;
    // the next call reaches 3 s and refills it.
    for (int i = 0; i < 2; ++i) Boss_Update_Respawn_Slots(context, slots, 2, "Boss 1 Spawner %d", Entity_Type::et_spirit_dispenser, 3.0f);
    EXPECT_EQ(slots[0].entity, ENTITY_NONE) << "a gone building empties its slot";
    Boss_Update_Respawn_Slots(context, slots, 2, "Boss 1 Spawner %d", Entity_Type::et_spirit_dispenser, 3.0f);
    sim.spawn_queue->Flush(sim);
    EXPECT_TRUE(world.Alive(slots[0].entity)) << "refilled once three seconds passed";
}

// The boss is moved far outside the level, but the companion is still placed inside it, at (10,
// 21.99). An elapsed time of 1.0, under the 2.5 wait, returns false; 2.6 returns true, clears the
// handle passed by reference and destroys the boss at the next flush.
TEST_F(Boss_Shared_Test, ACompanionStaysInsideTheLevelAndGoesWithTheBossAfterTheWait) {
    const Entity_Handle boss = world.Spawn(Entity_Type::et_boss_1_skull, {16.0f, 16.0f, 0.0f});
    Entity_Handle companion = sim.components.Get<Component_Boss_1_Skull>().Get_Component(boss).companion;
    ASSERT_TRUE(world.Alive(companion));
    world.Position(boss) = glm::vec3(-40.0f, 90.0f, 3.0f);
    EXPECT_FALSE(Boss_Update_Companion(sim, boss, companion, 1.0f, 2.5f));
    const glm::vec3 at = world.Position(companion);
    EXPECT_NEAR(at.x, 10.0f, 1e-4f);
    EXPECT_NEAR(at.y, 31.99f - 10.0f, 1e-4f);
    EXPECT_TRUE(Boss_Update_Companion(sim, boss, companion, 2.6f, 2.5f));
    sim.spawn_queue->Flush(sim);
    EXPECT_EQ(companion, ENTITY_NONE);
    EXPECT_FALSE(world.Alive(boss));
}

// A reference generator with the same seed is advanced by the expected number of draws, and its
// next number must match. dt 0 still shakes one cell (4 draws), 0.1 shakes six cells (19 draws),
// and a huge dt is capped at 1024 cells.
TEST_F(Boss_Shared_Test, TheDeathShakeMovesOneCellAtDtZeroAndNeverMoreThanTheQueueHolds) {
    const struct {
        float dt;
        uint32_t draws;  // three a cell, and one for the sound
    } cases[] = {{0.0f, 3 + 1}, {0.1f, 6 * 3 + 1}, {1.0e9f, 1024 * 3 + 1}};
    for (const auto& c : cases) {
        Random_Generator reference{5u};
        random = Random_Generator{5u};
        Boss_Update_Context context = Context(c.dt);
        Boss_Death_Shake(context, glm::vec2(16.0f, 16.0f));
        for (uint32_t i = 0; i < c.draws; ++i) reference.Next();
        EXPECT_EQ(random.Next(), reference.Next()) << c.dt;
    }
}

TEST_F(Boss_Shared_Test, AShoutLineOfNoLifetimeShowsOnceAndTheNextFollowsOneStepLater) {
    Boss_Shout_Sequence shout;
    Boss_Shout_Init(shout, int32_t(Speech_Balloon_Style_Config_Id::boss_3), -1);
    const int32_t ids[] = {L10n::id_boss_3_intro_shout_1, L10n::id_boss_3_intro_shout_2};
    Boss_Shout_Set_Lines(shout, ids, 2, glm::vec3(0.0f), 0.0f);
    EXPECT_EQ(Boss_Shout_Update(shout, sim, 0.1f, glm::vec3(5.0f), false), BOSS_SHOUT_POSTED);
    EXPECT_EQ(shout.current, 1u) << "posted and finished in one call";
    EXPECT_EQ(Balloons(), 1);
    EXPECT_EQ(Boss_Shout_Update(shout, sim, 0.1f, glm::vec3(5.0f), false), BOSS_SHOUT_POSTED);
    EXPECT_EQ(Boss_Shout_Update(shout, sim, 0.1f, glm::vec3(5.0f), false), BOSS_SHOUT_FINISHED);
    EXPECT_EQ(Balloons(), 2);
}

// Steps of zero time post the line once and then keep it showing. A step that reaches the 2 s
// lifetime still reports SHOWING, and the finish comes on the call after it.
TEST_F(Boss_Shared_Test, AShoutStepOfNoTimePostsItsLineOnce) {
    Boss_Shout_Sequence shout;
    Boss_Shout_Init(shout, int32_t(Speech_Balloon_Style_Config_Id::boss_3), -1);
    Boss_Shout_Set_Single_Line(shout, L10n::id_boss_3_intro_shout_1, glm::vec3(0.0f), 2.0f);
    EXPECT_EQ(Boss_Shout_Update(shout, sim, 0.0f, glm::vec3(5.0f), false), BOSS_SHOUT_POSTED);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Boss_Shout_Update(shout, sim, 0.0f, glm::vec3(5.0f), false), BOSS_SHOUT_SHOWING);
    EXPECT_EQ(Balloons(), 1);
    EXPECT_EQ(Boss_Shout_Update(shout, sim, 2.0f, glm::vec3(5.0f), false), BOSS_SHOUT_SHOWING);
    EXPECT_EQ(Boss_Shout_Update(shout, sim, 0.0f, glm::vec3(5.0f), false), BOSS_SHOUT_FINISHED);
}

// A boss's final blast lights the spot it went off at: the light rides with no
// one (entity 0, the level's first entity, least of all).
TEST_F(Boss_Shared_Test, TheFinalBlastsLightStaysWhereTheBossBlewUp) {
    // Spawns still pending from the world's setup are flushed first, so the later flush adds only
    // what the blast posts.
    sim.spawn_queue->Flush(sim);
    const glm::vec3 at(20.0f, 18.0f, 0.0f);
    Boss_Final_Explosion(sim, at, Particle_Emission_Config_Id::boss_1_final_death,
                         Light_Column_Config_Id::boss_1_final_death, Light_Effect_Config_Id::boss_1_final_death,
                         Camera_Shake_Config_Id::boss_1_initial_drop);
    sim.spawn_queue->Flush(sim);
    const Component_Pool_Of<Component_Light_Effect>& lights = sim.components.Get<Component_Light_Effect>();
    int32_t found = 0;
    // Scans every light record for the blast's config: there must be exactly one, and it follows
    // no entity.
    for (uint32_t i = 0; i < lights.Count(); ++i) {
        if (lights.Record_At(i).config != int32_t(Light_Effect_Config_Id::boss_1_final_death)) continue;
        ++found;
        EXPECT_TRUE(Entity_Is_None(lights.Record_At(i).follow));
    }
    EXPECT_EQ(found, 1);
}

TEST_F(Boss_Shared_Test, SkippingFinishesWithoutABalloonAndALongListKeepsSixteenLines) {
    int32_t ids[20];
    for (int32_t& id : ids) id = L10n::id_boss_3_intro_shout_1;
    // The long list is reported once a process, seen from a new one: any test
    // that ran before in this one may have used up the report.
    Expect_Logged_Once_In_Fresh_Process("Boss_Shout_Sequence: more than 16 lines", [&ids] {
        Boss_Shout_Sequence shout;
        Boss_Shout_Init(shout, int32_t(Speech_Balloon_Style_Config_Id::boss_3), -1);
        Boss_Shout_Set_Lines(shout, ids, 20, glm::vec3(0.0f), 1.0f);
        Boss_Shout_Set_Lines(shout, ids, 20, glm::vec3(0.0f), 1.0f);
    });
    Boss_Shout_Sequence shout;
    Boss_Shout_Init(shout, int32_t(Speech_Balloon_Style_Config_Id::boss_3), -1);
    // The capture only starts here, and an earlier call in this process may already have logged,
    // so the count can be 0 or 1.
    Log_Capture log;
    Boss_Shout_Set_Lines(shout, ids, 20, glm::vec3(0.0f), 1.0f);
    EXPECT_EQ(shout.count, 16u);
    Boss_Shout_Set_Lines(shout, ids, 20, glm::vec3(0.0f), 1.0f);
    EXPECT_LE(log.Count("Boss_Shout_Sequence: more than 16 lines"), 1) << "logged once a process";
    // With skip set, the 16-line shout reports finished on the first call and posts no balloon.
    EXPECT_EQ(Boss_Shout_Update(shout, sim, 0.1f, glm::vec3(5.0f), true), BOSS_SHOUT_FINISHED);
    EXPECT_EQ(Balloons(), 0);
}

}  // namespace
