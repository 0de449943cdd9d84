/*
 * Checks boss 6, a sphere behind a shell of shield pieces, by stepping a one-area Boss_World,
 * reading its record and forcing its health, shield or stage. Pure helpers are tested with worked
 * cases: the blend, the machine-gun drop point, bullet circles and the angle wrap. The fixture
 * spawns the boss at (16, 16) and restores the tweaks it changes in its destructor, so tests that
 * switch off the intro or zero the move times do not leak into later tests. Most tests follow the
 * numbered states in order through the intro, the shield break and the escalation, and a seeded
 * history function runs the whole fight twice to show it repeats.
 */
#include "boss_world.h"
#include "game/bosses/boss_6.h"
#include "game/schema/enums_entity_type.h"
#include "game/sim/hud_mode.h"
#include "game/tweaks/tweaks_bosses.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr float TWO_PI = 6.2831853f;

// A blend is read as start, target, time and elapsed time, and its value moves in a straight line.
// One second of two gives 0.5, elapsed time past the total is held at the target, and a time of
// zero or less gives the target at once. Setting a new target takes the current value, 0.25, as
// the new start, so half of a one-second blend back to 0 gives 0.125.
TEST(Boss_6_Parts, TheBlendEasesInAStraightLineAndAZeroTimeIsThereAtOnce) {
    const struct {
        Boss_Blend blend;
        float expected;
    } cases[] = {
        {{0.0f, 1.0f, 2.0f, 0.0f}, 0.0f},
        {{0.0f, 1.0f, 2.0f, 1.0f}, 0.5f},
        {{0.0f, 1.0f, 2.0f, 5.0f}, 1.0f},   // held at the target
        {{1.0f, 0.0f, 0.0f, 0.0f}, 0.0f},   // no time: the target
        {{1.0f, 0.0f, -1.0f, 0.0f}, 0.0f},  // less than none: the target
    };
    for (const auto& c : cases) EXPECT_FLOAT_EQ(Boss_Blend_Value(c.blend), c.expected);
    // A new target starts from where the blend is now.
    Boss_Blend blend{0.0f, 1.0f, 1.0f, 0.25f};
    Boss_Blend_Set(blend, 0.0f, 1.0f);
    EXPECT_FLOAT_EQ(blend.from, 0.25f);
    Boss_Blend_Advance(blend, 0.5f);
    EXPECT_FLOAT_EQ(Boss_Blend_Value(blend), 0.125f);
}

// The drop point is at least 5 from the boss and lies inside a 32 by 32 level. A cell 2 away along
// x is pushed out to 5 away, at x = 15. A cell on the boss itself has no direction, so it is
// pushed along +x. The cell (1, 1) pushed away from (3, 1) would land at x = -2, and is clamped to
// 0.5. (40, -3) is clamped to (31.5, 0.5), half a cell inside the far corner.
TEST(Boss_6_Parts, AMachineGunNeverLandsBesideTheBossNorOutsideTheLevel) {
    const struct {
        glm::vec2 cell, boss;
        glm::vec2 expected;
    } cases[] = {
        {{20.5f, 10.5f}, {10.0f, 10.0f}, {20.5f, 10.5f}},  // far enough: where it fell
        {{12.0f, 10.0f}, {10.0f, 10.0f}, {15.0f, 10.0f}},  // pushed out along the line
        {{10.0f, 10.0f}, {10.0f, 10.0f}, {15.0f, 10.0f}},  // on the boss: pushed along x
        {{1.0f, 1.0f}, {3.0f, 1.0f}, {0.5f, 1.0f}},        // pushed out, then back into the level
        {{40.0f, -3.0f}, {10.0f, 10.0f}, {31.5f, 0.5f}},
    };
    for (const auto& c : cases) {
        const glm::vec2 at = Boss_6_Weapon_Drop_Point(c.cell, c.boss, 5.0f, 32.0f, 32.0f);
        EXPECT_NEAR(at.x, c.expected.x, 1e-4f) << c.cell.x << "," << c.cell.y;
        EXPECT_NEAR(at.y, c.expected.y, 1e-4f) << c.cell.x << "," << c.cell.y;
    }
}

struct Boss_6_Test : testing::Test {
    Boss_6_Test() { boss = world.Spawn(Entity_Type::et_boss_6_main, {16.0f, 16.0f, 0.0f}); }
    // Puts back every tweak that tests set directly, so later tests start with the intro on, no
    // forced escalation and the original move times.
    ~Boss_6_Test() override {
        boss__boss_6__debug_skip_intro = false;
        boss__boss_6__debug_trigger_escalate = false;
        boss__boss_6__debug_instadeath = false;
        boss__boss_6__intro__fly_up_time = kept_times[0];
        boss__boss_6__intro__shield_activation_time = kept_times[1];
        boss__boss_6__misc__drop_down_time = kept_times[2];
    }
    // The sphere's height above the ground under it.
    float Height() {
        const glm::vec3 at = world.Position(boss);
        return at.z - Level_Manager::Get_Ground_Height(world.sim, at.x, at.y);
    }
    Component_Boss_6& Record() { return world.sim.components.Get<Component_Boss_6>().Get_Component(boss); }
    int32_t State() { return Record().header.state; }
    bool Reach(int32_t state, float seconds = 40.0f) {
        return world.Step_Until([&] { return world.Alive(boss) && State() == state; }, seconds);
    }
    // The shield's health lives on the separate shield-core entity, not on the boss.
    Component_Health& Shield() { return world.sim.components.Get<Component_Health>().Get_Component(Record().shield_core); }
    const Component_Sensor& Sensor(Entity_Handle entity) {
        return world.sim.components.Get<Component_Sensor>().Get_Component(entity);
    }
    // Bullets posted in one step: counted from the queue before it is flushed.
    int32_t Pending() { return world.sim.spawn_queue->Pending_Spawns(); }
    // Past the intro and into stage `stage`'s attack.
    void Fight_In_Stage(int32_t stage) {
        // The intro is skipped and the boss is run to state 6, the attack choice. The stage is
        // then overwritten, so the next choice picks that stage's attack.
        boss__boss_6__debug_skip_intro = true;
        world.Put_Hero({16.0f, 16.0f});
        ASSERT_TRUE(Reach(6));
        Record().header.stage = stage;
    }

    // The times are read when the fixture is built, before any test changes them, so the
    // destructor can put them back.
    const float kept_times[3] = {boss__boss_6__intro__fly_up_time, boss__boss_6__intro__shield_activation_time,
                                 boss__boss_6__misc__drop_down_time};
    Boss_World world{BOSS_6_AREAS, 1};
    Entity_Handle boss = ENTITY_NONE;
    // Static, so the world's initialiser above can use it even though it is declared after world.
    static constexpr Boss_Area BOSS_6_AREAS[] = {{"Boss 6 Start Trigger", {{14.0f, 14.0f}, {18.0f, 18.0f}}}};
};

TEST_F(Boss_6_Test, TheIntroFliesUpSpeaksRaisesTheShellAndGivesTheCameraBack) {
    world.Put_Hero({2.0f, 2.0f});
    world.Step();
    EXPECT_EQ(State(), 0);
    world.Put_Hero({18.0f, 18.0f});  // the trigger's corner counts
    world.Step();
    EXPECT_EQ(State(), 1);
    EXPECT_EQ(Get_HUD_Mode(world.sim), 4);
    std::set<int32_t> visited;
    float highest = 0.0f;
    ASSERT_TRUE(world.Step_Until(
        [&] {
            visited.insert(State());
            highest = std::max(highest, Height());
            return State() == 10;
        },
        60.0f));
    EXPECT_EQ(visited, (std::set<int32_t>{1, 2, 3, 4, 5, 6, 10}));
    EXPECT_GT(highest, 2.5f) << "it floats at the shell's radius";
    EXPECT_EQ(Get_HUD_Mode(world.sim), 2);
    EXPECT_EQ(Record().weapon_drop_active, 1);
    world.Step();
    EXPECT_GT(Record().shield_scale, 0.9f);
    EXPECT_EQ(Sensor(boss).enabled, 0) << "behind its shell the sphere cannot be hit";
    EXPECT_EQ(Sensor(Record().shield_core).enabled, 1);
    // Every piece of the shell stands on it, round the sphere.
    const glm::vec3 centre = world.Position(boss);
    int32_t on_shell = 0;
    for (const Boss_6_Shield_Piece& piece : Record().pieces) {
        const float d = glm::distance(world.Position(piece.entity), centre);
        on_shell += std::fabs(d - 3.0f * Record().shield_scale) < 1e-3f ? 1 : 0;
    }
    EXPECT_EQ(on_shell, BOSS_6_SHIELD_PIECES);
}

// With the shell's health at zero the boss goes to state 7, where the shell shrinks and the sphere
// opens. It then runs 9, 8, 6 and 10 in order. The shell's rise is warned only in state 9, and the
// new shell comes back with 200 of 200 health.
TEST_F(Boss_6_Test, ABrokenShellDropsTheSphereOpensItAndRisesWithTheStagesShield) {
    Fight_In_Stage(1);
    ASSERT_TRUE(Reach(10));
    Shield().health = 0.0f;
    world.Step();
    EXPECT_EQ(State(), 7);
    ASSERT_TRUE(world.Step_Until([&] { return Record().shield_scale < 0.1f; }, 2.0f));
    world.Step();
    EXPECT_EQ(Sensor(boss).enabled, 1) << "the sphere is open";
    EXPECT_EQ(Sensor(Record().shield_core).enabled, 0);
    std::vector<int32_t> order;
    std::set<int32_t> warned;  // the states in which the shell's rise is warned
    ASSERT_TRUE(world.Step_Until(
        [&] {
            if (order.empty() || order.back() != State()) order.push_back(State());
            if (Boss_6_Shield_Warned(Record())) warned.insert(State());
            return State() == 10;
        },
        20.0f));
    EXPECT_EQ(order, (std::vector<int32_t>{7, 9, 8, 6, 10}));
    EXPECT_EQ(warned, (std::set<int32_t>{9})) << "only the warning before the rise";
    EXPECT_FLOAT_EQ(Shield().health, 200.0f);
    EXPECT_FLOAT_EQ(Shield().max_health, 200.0f);
}

// At stage 4 a low health with the escalate switch set leads to the chase, state 16, and leaves
// the switch set. Breaking the shell returns the boss to the choice, which flips the sign of the
// rotation factor. The chase must then move more than 0.5 towards a hero at x = 28 within 30
// steps.
TEST_F(Boss_6_Test, EachChoiceReversesTheTurnAndStageFourNeverEscalates) {
    Fight_In_Stage(4);
    boss__boss_6__debug_trigger_escalate = true;
    world.Set_Health(boss, 0.1f);
    const float before = Record().rotation_factor;
    ASSERT_TRUE(Reach(16, 2.0f)) << "the chase, not an escalation";
    EXPECT_TRUE(boss__boss_6__debug_trigger_escalate) << "stage 4 leaves the switch alone";
    Shield().health = 0.0f;
    ASSERT_TRUE(Reach(6, 30.0f));
    EXPECT_EQ(Record().rotation_factor, -before) << "the next choice turns every pattern the other way";
    world.Step();
    EXPECT_EQ(State(), 16);
    EXPECT_EQ(Record().header.stage, 4);
    // The chase heads for the hero.
    world.Put_Hero({28.0f, 16.0f});
    const float x = world.Position(boss).x;
    for (int i = 0; i < 30; ++i) world.Step();
    EXPECT_GT(world.Position(boss).x, x + 0.5f);
}

// Dropping to 0.7 health at stage 1 leads into the escalation states 17 to 19. Healing to full in
// state 18 means only one stage is gained. The boss then comes back to the choice and runs stage
// 2's attack, 11 to 13, which must lead back to 6 on its own.
TEST_F(Boss_6_Test, EscalationSpeaksThenTheNextStageWarnsAndFiresItsCrossBeams) {
    Fight_In_Stage(1);
    world.Set_Health(boss, 0.7f);
    std::vector<int32_t> order;
    ASSERT_TRUE(world.Step_Until(
        [&] {
            if (order.empty() || order.back() != State()) order.push_back(State());
            // Healed while it speaks: one escalation, not one a stage.
            if (State() == 18) world.Set_Health(boss, 1.0f);
            return State() == 13;
        },
        60.0f))
        << testing::PrintToString(order);
    EXPECT_EQ(order, (std::vector<int32_t>{6, 17, 18, 19, 6, 11, 12, 13}));
    EXPECT_EQ(Record().header.stage, 2);
    ASSERT_TRUE(Reach(6, 5.0f)) << "attack 2 returns to the choice by itself";
}

// The beams count as out (lanes a player keeps off) from their warning to the
// attack's break, and in no other state on the way there.
TEST_F(Boss_6_Test, ItsCrossBeamsStandOutFromTheirWarningToTheAttacksBreak) {
    Fight_In_Stage(1);
    world.Set_Health(boss, 0.7f);
    // Each state is mapped to whether the beams are out. The check inside the loop fails if one
    // state gives a different answer on a later step.
    std::map<int32_t, bool> out;
    ASSERT_TRUE(world.Step_Until(
        [&] {
            if (State() == 18) world.Set_Health(boss, 1.0f);
            const bool beams = Boss_6_Beams_Out(Record());
            const auto seen = out.find(State());
            if (seen != out.end()) {
                EXPECT_EQ(seen->second, beams) << "state " << State() << " changed its mind";
            }
            out[State()] = beams;
            return State() == 13;
        },
        60.0f));
    EXPECT_EQ(out, (std::map<int32_t, bool>{{6, false}, {11, true}, {12, true}, {13, false}, {17, false}, {18, false}, {19, false}}));
}

// Each case is (on, off, repeats, invert). A circle of five runs of five fires 25. With 3 on and 4
// off over 8 repeats, the gaps fire 32 when inverted and the runs fire 24 when not. No gaps, no
// places, no repeats or a negative run fire nothing. Each call must post as many requests as it
// returns.
TEST_F(Boss_6_Test, BulletCirclesFireTheirShapeAndNeverOverfillTheSpawnQueue) {
    const struct {
        int32_t on, off, repeats;
        bool invert;
        int32_t expected;
    } cases[] = {
        {5, 5, 5, false, 25},  // attack 1: five runs of five
        {3, 4, 8, true, 32},   // attack 2 inverted: the gaps fire
        {3, 4, 8, false, 24},
        {4, 0, 2, true, 0},    // no gaps to fire
        {0, 0, 5, false, 0},   // a circle of no places
        {3, 4, 0, false, 0},
        {-1, 3, 2, false, 0},
    };
    world.Step();
    for (const auto& c : cases) {
        const int32_t before = Pending();
        EXPECT_EQ(Boss_6_Bullet_Circle(world.sim, boss, {16.0f, 16.0f, 3.0f}, c.on, c.off, c.repeats, 0.0f, c.invert),
                  c.expected)
            << c.on << " " << c.off << " " << c.repeats << " " << c.invert;
        EXPECT_EQ(Pending() - before, c.expected);
    }
    // The step flushes the earlier posts, so the room left in the queue is measured from what the
    // world step leaves.
    world.Step();
    // A circle wider than the queue's room is cut to it.
    const int32_t room = SPAWN_QUEUE_REQUEST_CAPACITY - Pending();
    // A circle of 5000 is cut to exactly the room left, which fills the queue, so the next call
    // can post nothing.
    EXPECT_EQ(Boss_6_Bullet_Circle(world.sim, boss, {16.0f, 16.0f, 3.0f}, 1, 0, 5000, 0.0f, false), room);
    EXPECT_EQ(Pending(), int32_t(SPAWN_QUEUE_REQUEST_CAPACITY));
    EXPECT_EQ(Boss_6_Bullet_Circle(world.sim, boss, {16.0f, 16.0f, 3.0f}, 1, 0, 5, 0.0f, false), 0);
}

TEST_F(Boss_6_Test, AnglesTurnTheBossesWayAndStayWithinOneTurn) {
    Component_Boss_6& r = Record();
    r.rotation_factor = 1.0f;
    r.angles[1] = 6.2f;
    EXPECT_NEAR(Boss_6_Advance_Angle(r, 1, 1.0f, 0.1f), 6.3f - TWO_PI, 1e-4f);
    r.rotation_factor = -1.0f;
    r.angles[0] = 0.05f;
    EXPECT_NEAR(Boss_6_Advance_Angle(r, 0, 1.0f, 0.1f), TWO_PI - 0.05f, 1e-4f);
    EXPECT_GE(Boss_6_Advance_Angle(r, 2, std::nanf(""), 0.1f), 0.0f);
}

// Killing the boss in state 3 of the intro must move it to state 20 and give the HUD back at once.
// The companion must be gone together with the boss within 15 seconds.
TEST_F(Boss_6_Test, ADeathInTheIntroGivesTheCameraBack) {
    world.Put_Hero({16.0f, 16.0f});
    ASSERT_TRUE(Reach(3, 5.0f));
    EXPECT_EQ(Get_HUD_Mode(world.sim), 4);
    world.Set_Health(boss, 0.0f);
    world.Step();
    EXPECT_EQ(State(), 20);
    EXPECT_EQ(Get_HUD_Mode(world.sim), 2) << "the hero is not left frozen";
    const Entity_Handle companion = Record().companion;
    ASSERT_TRUE(world.Step_Until([&] { return !world.Alive(boss); }, 15.0f));
    EXPECT_FALSE(world.Alive(companion));
}

// With the fly-up, shell and drop times at zero, each move finishes on its first step. The boss's
// height must stay finite through the intro, the drop and the return to the choice.
TEST_F(Boss_6_Test, ZeroTimesForItsMovesFinishThemAtOnceAndNeverDivideByZero) {
    boss__boss_6__intro__fly_up_time = 0.0f;
    boss__boss_6__intro__shield_activation_time = 0.0f;
    boss__boss_6__misc__drop_down_time = 0.0f;
    world.Put_Hero({16.0f, 16.0f});
    ASSERT_TRUE(Reach(10, 20.0f));
    EXPECT_TRUE(std::isfinite(world.Position(boss).z));
    EXPECT_GT(Record().shield_scale, 0.9f) << "the shell is up at once";
    Shield().health = 0.0f;
    ASSERT_TRUE(Reach(9, 10.0f));
    EXPECT_TRUE(std::isfinite(world.Position(boss).z));
    EXPECT_LT(Height(), 1.0f) << "dropped at once";
    ASSERT_TRUE(Reach(6, 5.0f));
    EXPECT_TRUE(std::isfinite(world.Position(boss).z));
}

// No pickup exists before the fight, and one appears within five seconds at least 5 from the boss.
// After 90 more steps there is still only one.
TEST_F(Boss_6_Test, AnUnarmedHeroFindsAMachineGunDroppedAwayFromTheBoss) {
    Fight_In_Stage(1);
    EXPECT_EQ(world.Count<Component_Weapon_Pickup>(), 0);
    ASSERT_TRUE(world.Step_Until([&] { return world.Count<Component_Weapon_Pickup>() > 0; }, 5.0f));
    const Component_Pool_Of<Component_Weapon_Pickup>& pickups = world.sim.components.Get<Component_Weapon_Pickup>();
    const glm::vec3 at = world.Position(pickups.Handle_At(0));
    EXPECT_GE(glm::distance(glm::vec2(at), glm::vec2(world.Position(boss))), 5.0f - 1e-3f);
    for (int i = 0; i < 90; ++i) world.Step();
    EXPECT_EQ(world.Count<Component_Weapon_Pickup>(), 1) << "one gun at a time";
}

struct Boss_6_Zero_Cycle_Test : Boss_6_Test {
    // A second world with zeroed attack counts is built alongside the fixture's own world, and its
    // boss is spawned in the test. The fixture's world and boss are left idle.
    Boss_World zero{BOSS_6_AREAS, 1, 7,
                    R"({"Boss_6_Config": {"basic": {"attack_2_bullet_attacks_per_flip": 0,
                        "attack_2_bullet_attacks_flip_interval": 0, "attack_3_shoot_targetted_count": 0,
                        "attack_3_shoot_targetted_break": 0}}})"};
};

// With no bullet attacks per flip, attack 2 goes straight to its break, state 13, and fires
// nothing. With no targeted volleys, attack 3 stays in state 15 for 60 steps without firing.
TEST_F(Boss_6_Zero_Cycle_Test, AttacksWithPeriodsOfNoShotsFireNothingAndAttackTwoStillEnds) {
    const Entity_Handle other = zero.Spawn(Entity_Type::et_boss_6_main, {16.0f, 16.0f, 0.0f});
    Component_Boss_6& r = zero.sim.components.Get<Component_Boss_6>().Get_Component(other);
    boss__boss_6__debug_skip_intro = true;
    zero.Put_Hero({16.0f, 16.0f});
    ASSERT_TRUE(zero.Step_Until([&] { return r.header.state == 6; }, 10.0f));
    r.header.stage = 2;
    ASSERT_TRUE(zero.Step_Until([&] { return r.header.state == 12; }, 5.0f));
    ASSERT_TRUE(zero.Step_Until([&] { return r.header.state == 13; }, 2.0f)) << "no cycles: the break at once";
    EXPECT_EQ(zero.Count<Component_Projectile_Bullet>(), 0);
    r.header.stage = 3;
    ASSERT_TRUE(zero.Step_Until([&] { return r.header.state == 15; }, 5.0f));
    for (int i = 0; i < 60; ++i) zero.Step();
    EXPECT_EQ(r.header.state, 15);
    EXPECT_EQ(zero.Count<Component_Projectile_Bullet>(), 0) << "no volleys, and no crash";
}

// One seed, one history: the state changes of two runs match step for step.
std::vector<std::string> History(int32_t seed) {
    constexpr Boss_Area areas[] = {{"Boss 6 Start Trigger", {{14.0f, 14.0f}, {18.0f, 18.0f}}}};
    Boss_World world(areas, 1, seed);
    const Entity_Handle boss = world.Spawn(Entity_Type::et_boss_6_main, {16.0f, 16.0f, 0.0f});
    world.Put_Hero({16.0f, 16.0f});
    std::vector<std::string> history;
    int32_t last = -1;
    for (int step = 0; step < 2400 && world.Alive(boss); ++step) {
        Component_Boss_6& record = world.sim.components.Get<Component_Boss_6>().Get_Component(boss);
        Component_Health& shield = world.sim.components.Get<Component_Health>().Get_Component(record.shield_core);
        if (record.header.state == 10 || record.header.state == 12 || record.header.state == 15)
            if (step % 200 == 0) shield.health = 0.0f;
        if (step == 700) world.Set_Health(boss, 0.7f);
        if (step == 1300) world.Set_Health(boss, 0.5f);
        if (record.header.state != last) {
            const glm::vec3 at = world.Position(boss);
            history.push_back(std::to_string(step) + ":" + std::to_string(record.header.state) + ":" +
                              std::to_string(record.header.stage) + "@" + std::to_string(at.x) + "," +
                              std::to_string(at.y) + "/" + std::to_string(world.Count<Component_Projectile_Bullet>()));
            last = record.header.state;
        }
        world.Step();
    }
    return history;
}

TEST(Boss_6_History, OneSeedGivesOneHistoryThroughShieldBreaksAndEscalations) {
    const std::vector<std::string> a = History(11);
    EXPECT_EQ(a, History(11));
    bool stage_3 = false, broken = false;
    for (const std::string& line : a) {
        // In the "step:state:stage@" format, ":3@" can only match a stage of 3, and ":7:" can only
        // match a state of 7, the shell breaking.
        stage_3 |= line.find(":3@") != std::string::npos;
        broken |= line.find(":7:") != std::string::npos;
    }
    EXPECT_TRUE(stage_3) << "scripted health takes the boss through two escalations";
    EXPECT_TRUE(broken) << "and its shell breaks";
}

}  // namespace
