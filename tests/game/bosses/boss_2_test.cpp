/*
 * Tests the second boss in two layers. First, pure helpers are called without a world: the blend
 * that moves a value to a target, the Catmull-Rom polyline and its sampling into a tentacle pose
 * of BOSS_2_TENTACLE_PARTS points, path blending, wobble, the death path and the attack table.
 * Then Boss_2_Arena spawns the boss in a Boss_World, where tests move the hero, set health, force
 * states through Boss_Enter_State or Tweak_Scope, step, and read the header state, stage and each
 * tentacle's state. Scripted fights lower health at returns to BOSS_2_CHOOSE to visit every state
 * and compare histories of one seed.
 */
#include "boss_world.h"
#include "game/bosses/boss_2.h"
#include "game/schema/enums_entity_type.h"
#include "game/sim/hud_mode.h"
#include "game/tweaks/tweaks_bosses.h"
#include "support/log_capture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <vector>

namespace {

// The trigger square surrounds the boss's spawn at (16, 16), and the six spirit areas sit at the
// corners and the sides.
constexpr Boss_Area BOSS_2_AREAS[] = {
    {"Boss 2 Start Trigger", {{14.0f, 14.0f}, {18.0f, 18.0f}}},
    {"Boss 2 Spirit 1", {{4.0f, 4.0f}, {5.0f, 5.0f}}},
    {"Boss 2 Spirit 2", {{26.0f, 4.0f}, {27.0f, 5.0f}}},
    {"Boss 2 Spirit 3", {{4.0f, 26.0f}, {5.0f, 27.0f}}},
    {"Boss 2 Spirit 4", {{26.0f, 26.0f}, {27.0f, 27.0f}}},
    {"Boss 2 Spirit 5", {{4.0f, 16.0f}, {5.0f, 17.0f}}},
    {"Boss 2 Spirit 6", {{26.0f, 16.0f}, {27.0f, 17.0f}}},
};

// True only when no coordinate is NaN or infinite.
bool Finite(glm::vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// ---- The shapes, without a world

TEST(Boss_2_Blend, ItEasesToItsTargetAndRestsThereAfterItsTime) {
    // Each case sets a fresh blend towards 10 and reads it after the advance: half the time gives
    // 5, and the full time or more gives 10.
    const struct {
        float duration, advanced, value;
    } cases[] = {
        {2.0f, 0.0f, 0.0f}, {2.0f, 1.0f, 5.0f}, {2.0f, 2.0f, 10.0f}, {2.0f, 3.0f, 10.0f},
        {0.0f, 0.0f, 10.0f},   // no time: the target at once, nothing divided by 0
        {-1.0f, 0.5f, 10.0f},  // a negative time too
    };
    for (const auto& c : cases) {
        Boss_Blend tween;
        Boss_Blend_Set(tween, 10.0f, c.duration);
        Boss_Blend_Advance(tween, c.advanced);
        EXPECT_FLOAT_EQ(Boss_Blend_Value(tween), c.value) << c.duration << " " << c.advanced;
    }
    Boss_Blend tween;
    Boss_Blend_Set(tween, 4.0f, 1.0f);
    Boss_Blend_Advance(tween, 0.5f);
    Boss_Blend_Set(tween, 0.0f, 1.0f);  // turned round halfway: starts from where it is
    // Right after the new target is set, the value is still 2, the point reached halfway from 0
    // towards 4.
    EXPECT_FLOAT_EQ(Boss_Blend_Value(tween), 2.0f);
}

// Five control points shared by the curve tests.
const glm::vec2 CURVE[5] = {{0.0f, 0.0f}, {1.5f, 0.8f}, {0.8f, 1.8f}, {1.0f, 3.0f}, {2.0f, 2.2f}};

TEST(Boss_2_Curve, ABadOrTooFineStepIsRaisedSoTheCurveStillFitsAndEndsOnItsLastPoint) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct {
        float step;
        bool raised;
    } cases[] = {{0.3f, false}, {0.0f, true}, {-1.0f, true}, {nan, true}, {1e-6f, true}};
    for (const auto& c : cases) {
        // Log_Capture collects log lines for the case; only the usable step is required to log
        // nothing about the polyline.
        Log_Capture log;
        Catmull_Rom_Polyline line;
        Build_Catmull_Rom_Polyline(CURVE, 5, c.step, line);
        // Whatever the step, the count stays within CATMULL_ROM_MAX_POINTS and above four, and the
        // last point lands on the last control point.
        EXPECT_LE(line.count, int32_t(CATMULL_ROM_MAX_POINTS)) << c.step;
        EXPECT_GT(line.count, 4) << c.step;
        ASSERT_TRUE(std::isfinite(line.total_length)) << c.step;
        EXPECT_NEAR(line.points[line.count - 1].x, CURVE[4].x, 1e-4f) << c.step;
        EXPECT_NEAR(line.points[line.count - 1].y, CURVE[4].y, 1e-4f) << c.step;
        float sum = 0.0f;
        // lengths[k] is the length of the segment ending at point k, as Point_At reads it, so all
        // entries together must add up to total_length.
        for (int32_t i = 0; i < line.count; ++i) sum += line.lengths[i];
        EXPECT_NEAR(sum, line.total_length, 1e-3f);
        if (!c.raised) {
            EXPECT_EQ(log.Count("Catmull_Rom_Polyline"), 0);
        }
    }
}

TEST(Boss_2_Curve, ACurveOfOnePointHasNoLengthAndSamplesOnItsRoot) {
    const glm::vec2 still[5] = {{1.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 1.0f}};
    Catmull_Rom_Polyline line;
    // Five equal points make a curve of zero length.
    Build_Catmull_Rom_Polyline(still, 5, 0.3f, line);
    EXPECT_EQ(line.total_length, 0.0f);
    Boss_2_Pose pose;
    // Sampling maps curve x along the direction and curve y upward, both times the scale. From
    // root (3, 4, 5) with direction (1, 0) and scale 2, the single point (1, 1) lands at (3 + 2, 4
    // + 0, 5 + 2) = (5, 4, 7) for every part.
    Boss_2_Sample_Curve(glm::vec3(3.0f, 4.0f, 5.0f), glm::vec2(1.0f, 0.0f), still, 2.0f, pose);
    for (const glm::vec3& point : pose.points) EXPECT_EQ(point, glm::vec3(5.0f, 4.0f, 7.0f));
}

// The point at arc length s, searched from the start of the polyline.
glm::vec2 Point_At(const Catmull_Rom_Polyline& line, float s) {
    // Adds up segment lengths until reaching the segment that holds s, then interpolates within
    // it. Zero-length segments are passed over so nothing divides by zero, and an s past the end
    // gives the last point. For example, with lengths {0, 2, 3} and s = 3, the first segment ends
    // at 2, so the result is a third of the way along the second.
    float walked = 0.0f;
    for (int32_t k = 1; k < line.count; ++k) {
        if (walked + line.lengths[k] >= s && line.lengths[k] > 0.0f)
            return line.points[k - 1] + (line.points[k] - line.points[k - 1]) * ((s - walked) / line.lengths[k]);
        walked += line.lengths[k];
    }
    return line.points[line.count - 1];
}

TEST(Boss_2_Curve, SamplesLieEvenlyAlongTheCurveWithTheTipAtTwentyThreeTwentyFourths) {
    const float scale = 1.5f;
    glm::vec2 scaled[7];
    // The first and last control points are doubled and everything is scaled by 1.5, which gives
    // the polyline the test expects Sample_Curve to build from CURVE with scale 1.5 and the
    // tweak's step.
    const int order[7] = {0, 0, 1, 2, 3, 4, 4};
    for (int i = 0; i < 7; ++i) scaled[i] = CURVE[order[i]] * scale;
    Catmull_Rom_Polyline line;
    Build_Catmull_Rom_Polyline(scaled, 7, boss__boss_2__tentacle__path_split_size, line);
    const glm::vec3 root(10.0f, 20.0f, 1.0f);
    const glm::vec2 direction(0.6f, 0.8f);
    Boss_2_Pose pose;
    Boss_2_Sample_Curve(root, direction, CURVE, scale, pose);
    for (int32_t i = 0; i < BOSS_2_TENTACLE_PARTS; ++i) {
        // Part i sits at i / 24 of the length, so the last part, i = 23, stops short of the
        // curve's end.
        const glm::vec2 q = Point_At(line, float(i) * line.total_length / 24.0f);
        // Curve x runs along the direction on the ground, and curve y adds height.
        const glm::vec3 expected(root.x + direction.x * q.x, root.y + direction.y * q.x, root.z + q.y);
        EXPECT_NEAR(pose.points[i].x, expected.x, 1e-4f) << i;
        EXPECT_NEAR(pose.points[i].y, expected.y, 1e-4f) << i;
        EXPECT_NEAR(pose.points[i].z, expected.z, 1e-4f) << i;
    }
    // CURVE starts at the origin, so the first part must equal the root exactly.
    EXPECT_EQ(pose.points[0], glm::vec3(root.x, root.y, root.z)) << "the first part stands on the root";
}

Boss_2_Pose Line_Pose(float z) {
    // A straight line along x at height z, with part i at x = i, used as a simple pose to blend
    // and wobble.
    Boss_2_Pose pose;
    for (int32_t i = 0; i < BOSS_2_TENTACLE_PARTS; ++i) pose.points[i] = glm::vec3(float(i), 0.0f, z);
    return pose;
}

TEST(Boss_2_Curve, ABlendRunsAsAWaveFromTheRootToTheTip) {
    const Boss_2_Pose a = Line_Pose(0.0f), b = Line_Pose(1.0f);
    Boss_2_Pose out;
    Boss_2_Tentacle_Blend_Paths(a, b, 0.0f, out);
    // At 0 every part is on the first pose, and at 1 every part is on the second.
    for (int32_t i = 0; i < BOSS_2_TENTACLE_PARTS; ++i) EXPECT_EQ(out.points[i].z, 0.0f);
    Boss_2_Tentacle_Blend_Paths(a, b, 1.0f, out);
    for (int32_t i = 0; i < BOSS_2_TENTACLE_PARTS; ++i) EXPECT_FLOAT_EQ(out.points[i].z, 1.0f);
    Boss_2_Tentacle_Blend_Paths(a, b, 0.4f, out);
    // At 0.4 the height never rises from root to tip: the root has moved further towards the
    // second pose than any part after it.
    for (int32_t i = 1; i < BOSS_2_TENTACLE_PARTS; ++i) EXPECT_LE(out.points[i].z, out.points[i - 1].z) << i;
    EXPECT_GT(out.points[0].z, out.points[23].z) << "the root is ahead of the tip";
}

TEST(Boss_2_Curve, TheWobbleNeverMovesTheRootAndAPeriodOfZeroMovesNothing) {
    const struct {
        float period;
        bool moves;
    } cases[] = {{7.0f, true}, {0.0f, false}, {-0.0f, false}, {std::numeric_limits<float>::quiet_NaN(), false}};
    for (const auto& c : cases) {
        Boss_2_Pose pose = Line_Pose(1.0f);
        // The line lies on y = 0 and the direction is (1, 0), so any sideways wobble shows up as
        // y.
        Boss_2_Tentacle_Wobble(pose, glm::vec2(1.0f, 0.0f), 0.3f, c.period, 0.1f);
        // The root must stay put whatever the period.
        EXPECT_EQ(pose.points[0], glm::vec3(0.0f, 0.0f, 1.0f));
        float moved = 0.0f;
        for (int32_t i = 0; i < BOSS_2_TENTACLE_PARTS; ++i) {
            ASSERT_TRUE(Finite(pose.points[i])) << c.period;
            moved += std::fabs(pose.points[i].y);
        }
        EXPECT_EQ(moved > 0.0f, c.moves) << c.period;
    }
}

TEST(Boss_2_Curve, TheDeathCurveIsTheSameEveryStepAndTheBaseCurveWithoutRanges) {
    Boss_2_Config::Tentacle_Config config;
    Boss_2_Tentacle tentacle;
    tentacle.seed = 1234;
    const glm::vec3 root(5.0f, 5.0f, 0.0f);
    Boss_2_Pose first, again, base;
    Boss_2_Tentacle_Path_Death(config, tentacle, root, glm::vec2(1.0f, 0.0f), first);
    // The reference is the base death path sampled at the idle scale; with the default config, the
    // death path must match it point for point.
    Boss_2_Sample_Curve(root, glm::vec2(1.0f, 0.0f), config.death_path_base, config.idle_path_scale, base);
    for (int32_t i = 0; i < BOSS_2_TENTACLE_PARTS; ++i) EXPECT_EQ(first.points[i], base.points[i]);
    for (float& r : config.death_path_random_range) r = -0.5f;  // a range given the wrong way round still spreads
    Boss_2_Tentacle_Path_Death(config, tentacle, root, glm::vec2(1.0f, 0.0f), first);
    // Two calls with the same tentacle give the same pose, so building the path on every step does
    // not shift it.
    Boss_2_Tentacle_Path_Death(config, tentacle, root, glm::vec2(1.0f, 0.0f), again);
    bool differs = false;
    for (int32_t i = 0; i < BOSS_2_TENTACLE_PARTS; ++i) {
        EXPECT_EQ(first.points[i], again.points[i]);
        differs |= first.points[i] != base.points[i];
    }
    EXPECT_TRUE(differs);
}

TEST(Boss_2_Attack_Table, TheIndexSkipsWhatIsNotAllowedAndATableWithNothingAllowedWalks) {
    // Each row holds an attack and whether it may be chosen. The index, starting at -1, skips rows
    // that may not be chosen and wraps around, giving 7, 5, 7, 5.
    const Boss_2_Attack no_bombard[3] = {{8, false}, {7, true}, {5, true}};
    int32_t index = -1;
    std::vector<int32_t> chosen;
    for (int i = 0; i < 4; ++i) chosen.push_back(Boss_2_Next_Attack(index, no_bombard, 3));
    EXPECT_EQ(chosen, (std::vector<int32_t>{7, 5, 7, 5}));
    const Boss_2_Attack nothing[2] = {{8, false}, {9, false}};
    index = -1;
    // With nothing allowed, or with an empty table, the choice falls back to BOSS_2_WALK.
    EXPECT_EQ(Boss_2_Next_Attack(index, nothing, 2), int32_t(BOSS_2_WALK));
    EXPECT_EQ(Boss_2_Next_Attack(index, nothing, 0), int32_t(BOSS_2_WALK));
}

// ---- The boss in a small level

struct Boss_2_Arena {
    // Not a gtest fixture itself, so one test can build several arenas; Boss_2_Test mixes it into
    // a fixture. The tweak JSON defaults to an empty object.
    explicit Boss_2_Arena(const char* tweaks = "{}", int32_t seed = 7) : world(BOSS_2_AREAS, 7, seed, tweaks) {
        boss = world.Spawn(Entity_Type::et_boss_2_main, {16.0f, 16.0f, 0.0f});
    }
    // Looked up anew on each call, so no component reference is held across steps.
    Component_Boss_2& Record() { return world.sim.components.Get<Component_Boss_2>().Get_Component(boss); }
    int32_t State() { return Record().header.state; }
    bool Reach(int32_t state, float seconds = 30.0f) {
        // Alive is checked first so no state is read from a removed boss; returns false when the
        // time runs out.
        return world.Step_Until([&] { return world.Alive(boss) && State() == state; }, seconds);
    }
    uint8_t Army_Target() { return world.sim.components.Get<Component_Status_Byte>().Get_Component(boss).flags; }
    int32_t Tentacles_In(int32_t state) {
        int32_t n = 0;
        for (const Boss_2_Tentacle& t : Record().tentacles) n += t.state == state ? 1 : 0;
        return n;
    }
    // The attacks the boss picks at its next `count` choices.
    std::vector<int32_t> Attacks(int32_t count, float seconds = 120.0f) {
        // Records the state entered on each step that leaves BOSS_2_CHOOSE, until count picks are
        // seen. If the time runs out, fewer come back and the comparison fails.
        std::vector<int32_t> picked;
        int32_t last = State();
        world.Step_Until(
            [&] {
                if (State() != last && last == BOSS_2_CHOOSE) picked.push_back(State());
                last = State();
                return int32_t(picked.size()) >= count;
            },
            seconds);
        return picked;
    }
    void Start_Fight() {
        // Standing on the centre sets off the trigger; once the boss is choosing, the hero is
        // moved out of its body to (16, 9).
        world.Put_Hero({16.0f, 16.0f});
        // An ASSERT inside a helper returns only from the helper, so the calling test carries on
        // after a failure here.
        ASSERT_TRUE(Reach(BOSS_2_CHOOSE));
        world.Put_Hero({16.0f, 9.0f});  // out of the boss's body, in its reach
    }
    void Fill_Live_Groups(int32_t count) {
        // Creating entities and pushing them into the bombard group's list makes the boss count
        // that many live groups.
        Component_Entity_List& list = world.sim.components.Get<Component_Entity_List>().Get_Component(Record().bombard_group);
        for (int32_t i = 0; i < count; ++i) list.entities.Push(world.sim.entities->Create());
    }

    Boss_World world;
    Entity_Handle boss = ENTITY_NONE;
};

// Gives TEST_F a fixture with the arena's members.
struct Boss_2_Test : testing::Test, Boss_2_Arena {};

TEST_F(Boss_2_Test, ItWaitsForTheHeroThenGrowsItsTentaclesWhileItSpeaks) {
    for (int i = 0; i < 10; ++i) world.Step();
    EXPECT_EQ(State(), BOSS_2_WAITING);
    // All five tentacles lie buried before the hero arrives.
    EXPECT_EQ(Tentacles_In(BOSS_2_TENTACLE_BURIED), 5);
    world.Put_Hero({18.0f, 14.0f});  // the trigger's corner
    world.Step();
    EXPECT_EQ(State(), BOSS_2_CAMERA_WAIT);
    EXPECT_EQ(Get_HUD_Mode(world.sim), 4);
    EXPECT_EQ(world.sim.components.Get<Component_Boss_Bar>().Get_Component(boss).visible, 1);
    ASSERT_TRUE(Reach(BOSS_2_INTRO_LINE_1));
    // One step into the first intro line, the tentacles have begun to grow.
    world.Step();
    EXPECT_EQ(Tentacles_In(BOSS_2_TENTACLE_GROWING), 5);
    ASSERT_TRUE(Reach(BOSS_2_CHOOSE));
    EXPECT_EQ(Tentacles_In(BOSS_2_TENTACLE_IDLE), 5);
    EXPECT_EQ(Get_HUD_Mode(world.sim), 2) << "camera and controls back";
    EXPECT_EQ(Army_Target(), 1);
    // The parts stand up out of the ground round the boss, each tentacle on its own side.
    const glm::vec3 centre = world.Position(boss);
    for (const Boss_2_Tentacle& t : Record().tentacles) {
        const glm::vec3 root = world.Position(t.parts[0].entity);
        const glm::vec3 tip = world.Position(t.parts[23].entity);
        // Roots stand at the tweak's distance from the centre, and each tip rises more than one
        // unit above its root.
        EXPECT_NEAR(glm::distance(glm::vec2(root), glm::vec2(centre)), boss__boss_2__tentacle__distance_from_base, 0.3f);
        EXPECT_GT(tip.z, root.z + 1.0f);
    }
}

TEST_F(Boss_2_Test, SkippingTheIntroSkipsTheLinesButTheReleaseWaitsForEveryTentacleToGrow) {
    Tweak_Scope<bool> skip(boss__boss_2__debug_skip_intro, true);
    world.Put_Hero({16.0f, 16.0f});
    // With the intro skipped, four steps already reach the second line.
    for (int i = 0; i < 4; ++i) world.Step();
    EXPECT_EQ(State(), BOSS_2_INTRO_LINE_2) << "the lines go at once";
    int32_t waited = 0;
    while (State() == BOSS_2_INTRO_LINE_2 && waited < 400) {
        // Whether all five had grown is read before the step, so the release comes one step after
        // the last tentacle goes idle at the earliest.
        const bool grown = Tentacles_In(BOSS_2_TENTACLE_IDLE) == 5;
        EXPECT_EQ(Get_HUD_Mode(world.sim), 4);
        world.Step();
        ++waited;
        if (!grown) {
            EXPECT_EQ(State(), BOSS_2_INTRO_LINE_2) << "released before every tentacle grew";
        }
    }
    // At 30 steps a second, 55 steps is a little under two seconds.
    EXPECT_GE(waited, 55) << "tentacles grow for two seconds at least";
    EXPECT_EQ(State(), BOSS_2_CHOOSE);
    EXPECT_EQ(Tentacles_In(BOSS_2_TENTACLE_IDLE), 5);
}

TEST_F(Boss_2_Test, StageOneCyclesBombardStompWalkAndWithTooManyLiveGroupsOnlyStompAndWalk) {
    Start_Fight();
    // Stage one's table runs bombard, stomp, walk in order.
    EXPECT_EQ(Attacks(3), (std::vector<int32_t>{BOSS_2_BOMBARD, BOSS_2_STOMP, BOSS_2_WALK}));
    EXPECT_GE(world.Count<Component_Entity_List>(), 1);
    // With 64 live groups the bombard is skipped, and the table carries on from where it was:
    // stomp, walk, stomp.
    Fill_Live_Groups(64);
    EXPECT_EQ(Attacks(3), (std::vector<int32_t>{BOSS_2_STOMP, BOSS_2_WALK, BOSS_2_STOMP}));
}

TEST_F(Boss_2_Test, AHeavyBlowInStageOneEscalatesTwiceWithABombardBetween) {
    Start_Fight();
    // A health of 0.3 is below both stage limits at once, so two escalations follow, each leading
    // into a bombard, with one choice between them.
    world.Set_Health(boss, 0.3f);
    std::vector<std::pair<int32_t, int32_t>> seen;  // state, stage
    int32_t last = State();
    world.Step_Until(
        [&] {
            // Each change records the new state with the stage at that moment, so the raised stage
            // shows on the bombard after each escalation.
            if (State() != last) seen.emplace_back(State(), Record().header.stage);
            last = State();
            return Record().header.stage == 3 && State() == BOSS_2_BOMBARD;
        },
        60.0f);
    const std::vector<std::pair<int32_t, int32_t>> expected = {
        {BOSS_2_ESCALATION, 1}, {BOSS_2_BOMBARD, 2}, {BOSS_2_CHOOSE, 2}, {BOSS_2_ESCALATION, 2}, {BOSS_2_BOMBARD, 3}};
    EXPECT_EQ(seen, expected);
}

TEST_F(Boss_2_Test, InTheTwisterItSpinsChasesAndShootsFromStageTwoAndDiesSlowlyWhenKilledThere) {
    Start_Fight();
    world.Set_Health(boss, 0.7f);  // stage 2: the twister leads its table
    ASSERT_TRUE(Reach(BOSS_2_TWISTER_WALK, 60.0f));
    EXPECT_EQ(Record().header.stage, 2);
    EXPECT_EQ(Army_Target(), 0) << "the army leaves the twister alone";
    EXPECT_EQ(Tentacles_In(BOSS_2_TENTACLE_TWISTER), 5);
    EXPECT_LT(Boss_Blend_Value(Record().master_rotation), -1.0f);
    bool shot = false;
    // Two seconds of steps; any non-zero weapon state counts as a shot.
    for (int i = 0; i < 60; ++i) {
        world.Step();
        shot |= Record().cannon.weapon.state != 0;
    }
    EXPECT_TRUE(shot) << "stage 2 shoots at the hero from the twister";

    world.Set_Health(boss, 0.0f);
    // One step after health reaches zero in the twister, the boss is dying and closed to the army.
    world.Step();
    ASSERT_EQ(State(), BOSS_2_DYING);
    EXPECT_EQ(Army_Target(), 0);
    EXPECT_EQ(world.sim.components.Get<Component_Sensor>().Get_Component(boss).category, 25);
    // The spin slows over time: still negative after 120 steps (four seconds), and exactly zero 30
    // steps later.
    for (int i = 0; i < 30 * 4; ++i) world.Step();
    EXPECT_LT(Boss_Blend_Value(Record().master_rotation), 0.0f) << "still slowing after four seconds";
    for (int i = 0; i < 30; ++i) world.Step();
    EXPECT_EQ(Boss_Blend_Value(Record().master_rotation), 0.0f) << "still after four and a half";
    ASSERT_TRUE(Reach(BOSS_2_REMOVAL, 10.0f));
    EXPECT_EQ(Tentacles_In(BOSS_2_TENTACLE_DEAD), 5);
    // Handles are taken while the boss lives, to be checked once it is gone.
    const Entity_Handle part = Record().tentacles[2].parts[5].entity;
    const Entity_Handle companion = Record().companion;
    int32_t steps = 0;
    while (world.Alive(boss) && steps < 300) {
        world.Step();
        ++steps;
    }
    // The wait, and the step in which the spawn queue takes the boss away.
    EXPECT_NEAR(float(steps) / 30.0f, boss__boss_2__death__wait_after_final_explosion, 0.3f);
    EXPECT_FALSE(world.Alive(companion));
    EXPECT_FALSE(world.Alive(part)) << "the parts go with the boss";
}

TEST(Boss_2_Twister, TheTwisterWalkShootsOnlyFromStageTwo) {
    // A fresh arena per stage, which works because Boss_2_Arena is not the fixture itself.
    for (const int32_t stage : {1, 2, 3}) {
        Boss_2_Arena fresh;
        fresh.Start_Fight();
        Component_Boss_2& r = fresh.Record();
        // The stage is written directly and the state forced, bypassing health, and the cannon's
        // weapon is reinitialized before the 60 steps are watched.
        r.header.stage = stage;
        Boss_Enter_State(r.header, BOSS_2_TWISTER_WALK);
        Unit_Weapon::Init(r.cannon.weapon, Weapon_Config_Id::boss_2_cannon_a);
        bool shot = false;
        for (int i = 0; i < 60; ++i) {
            fresh.world.Step();
            shot |= r.cannon.weapon.state != 0;
        }
        EXPECT_EQ(shot, stage >= 2) << stage;
    }
}

TEST_F(Boss_2_Test, TheWalkingBitFollowsTheVelocityEvenInTheWalk) {
    Start_Fight();
    const struct {
        glm::vec2 hero;
        bool moving;
    } cases[] = {{{16.0f, 13.0f}, false}, {{16.0f, 4.0f}, true}};  // inside and outside the stop distance
    for (const auto& c : cases) {
        world.Put_Hero(c.hero);
        // The walk is forced with its timer at zero and run for two steps, after which the boss
        // must still be walking.
        Boss_Enter_State(Record().header, BOSS_2_WALK);
        Record().header.timer = 0.0f;
        world.Step();
        world.Step();
        EXPECT_EQ(State(), BOSS_2_WALK);
        const uint32_t flags = world.sim.components.Get<Component_Animation_State_Machine>().Get_Component(boss).flags;
        // The moving flag must follow the boss's velocity: clear when the hero is within the stop
        // distance, set when the hero is beyond it.
        EXPECT_EQ((flags & Anim_Flag_Moving) != 0, c.moving) << c.hero.y;
    }
}

// The boss's first attack is a stomp when no bombard may start; the slam's
// damage areas have their sensors.
#define HM_STOMP_TWEAKS(REPEATS)                                                                                    \
    R"({"Boss_2_Config": {"basic": {"stage_config": [{"bombard_max_live_groups": 0, "stomp_repeats": )" #REPEATS   \
    R"(}, null, null]}}, "Damage_Action_Config": {                                                           )"   \
    R"("boss_2_tentacle_stomp_units": {"damage_sensor_id": "boss_2_tentacle_stomp_units"},                   )"   \
    R"("boss_2_tentacle_stomp_environment": {"damage_sensor_id": "boss_2_tentacle_stomp_environment"}}})"
// Adjacent string literals join and #REPEATS pastes the argument as text, so HM_STOMP_TWEAKS(3) is
// one JSON string holding "stomp_repeats": 3.
constexpr const char* NO_BOMBARD_REPEATS_1 = HM_STOMP_TWEAKS(1);
constexpr const char* NO_BOMBARD_REPEATS_3 = HM_STOMP_TWEAKS(3);

TEST(Boss_2_Stomp, EachTentacleSlamsTheRepeatCountWaitingBetweenAndStrikesAlongItsLine) {
    const struct {
        const char* tweaks;
        int32_t slams;
    } cases[] = {{NO_BOMBARD_REPEATS_1, 1}, {NO_BOMBARD_REPEATS_3, 3}};
    for (const auto& c : cases) {
        // Each case gets its own arena built with its tweak text.
        Boss_2_Arena t(c.tweaks);
        t.Start_Fight();
        // With no bombard allowed, the first attack is a stomp, reached within five seconds.
        ASSERT_TRUE(t.Reach(BOSS_2_STOMP, 5.0f));
        int32_t slams = 0, last = t.Record().tentacles[0].state;
        std::vector<float> waits;  // between slams
        const int32_t areas_before = t.world.Count<Component_Damage_Area>();
        int32_t most_areas = areas_before;
        while (t.State() == BOSS_2_STOMP) {
            t.world.Step();
            const int32_t now = t.Record().tentacles[0].state;
            // Slams are counted on tentacle 0 only, at each entry into SLAM_DOWN. A wait is
            // recorded at each entry into STOMP_WAIT after the first slam, so n slams must give n
            // - 1 waits.
            if (now != last && now == BOSS_2_TENTACLE_SLAM_DOWN) ++slams;
            if (now != last && now == BOSS_2_TENTACLE_STOMP_WAIT && slams > 0) waits.push_back(t.Record().tentacles[0].stomp_wait);
            most_areas = std::max(most_areas, t.world.Count<Component_Damage_Area>());
            last = now;
            // Fails the test if the stomp's timer reaches 20 seconds, so a stomp that never ends
            // cannot hang the loop.
            ASSERT_LT(t.Record().header.timer, 20.0f);
        }
        EXPECT_EQ(slams, c.slams) << c.tweaks;
        EXPECT_EQ(t.State(), BOSS_2_CHOOSE);
        EXPECT_EQ(t.Tentacles_In(BOSS_2_TENTACLE_IDLE), 5);
        EXPECT_EQ(int32_t(waits.size()), c.slams - 1);
        for (const float wait : waits) {
            EXPECT_GE(wait, 0.4f) << "a wait from the range between slams";
            EXPECT_LE(wait, 1.5f);
        }
        // Every part of every tentacle strikes once in its slam, on the unit and the ground layers.
        if (c.slams == 1) {
            EXPECT_EQ(most_areas - areas_before, 2 * BOSS_2_TENTACLE_PARTS * BOSS_2_TENTACLE_COUNT);
        }
    }
}

TEST_F(Boss_2_Test, TheDebugStompSendsOneIdleTentacleAndTheDebugTwisterAllUntilCleared) {
    Start_Fight();
    Boss_Enter_State(Record().header, BOSS_2_ESCALATION);  // a state that asks nothing of the tentacles
    Record().header.timer = -1000.0f;
    {
        Tweak_Scope<bool> stomp(boss__boss_2__tentacle__debug_trigger_stomp, true);
        world.Step();
        // One step with the stomp switch on sends exactly one idle tentacle into the stomp
        // warning, and the boss clears the switch itself.
        EXPECT_EQ(Tentacles_In(BOSS_2_TENTACLE_STOMP_WARNING), 1);
        EXPECT_FALSE(boss__boss_2__tentacle__debug_trigger_stomp) << "a one-shot";
    }
    ASSERT_TRUE(world.Step_Until([&] { return Tentacles_In(BOSS_2_TENTACLE_IDLE) == 5; }, 10.0f));
    {
        Tweak_Scope<bool> twister(boss__boss_2__tentacle__debug_trigger_twister, true);
        ASSERT_TRUE(world.Step_Until([&] { return Tentacles_In(BOSS_2_TENTACLE_TWISTER) == 5; }, 5.0f));
        // While the twister switch is still on, exit requests only send the tentacles round again:
        // two seconds later all five are in the twister or entering it.
        for (Boss_2_Tentacle& t : Record().tentacles) t.twister_exit_request = 1;
        for (int i = 0; i < 60; ++i) world.Step();
        EXPECT_EQ(Tentacles_In(BOSS_2_TENTACLE_TWISTER_IN) + Tentacles_In(BOSS_2_TENTACLE_TWISTER), 5)
            << "back into the twister while the switch is on";
    }
    // Once the block has ended the scope, the same request brings every tentacle back to idle.
    ASSERT_TRUE(world.Step_Until([&] { return Tentacles_In(BOSS_2_TENTACLE_TWISTER) == 5; }, 5.0f));
    for (Boss_2_Tentacle& t : Record().tentacles) t.twister_exit_request = 1;
    EXPECT_TRUE(world.Step_Until([&] { return Tentacles_In(BOSS_2_TENTACLE_IDLE) == 5; }, 5.0f));
}

TEST_F(Boss_2_Test, APartHandleWhoseEntityWentMovesNothingElse) {
    Start_Fight();
    // A handle to the hero's index but a later generation: the part went, and its index lives on.
    Boss_2_Tentacle_Part& part = Record().tentacles[1].parts[7];
    // Same index as the hero but a generation one higher, so any code that looked up only the
    // index would move the hero.
    part.entity = Make_Entity_Handle(Entity_Index(world.hero), Entity_Generation(world.hero) + 1);
    world.Put_Hero({16.0f, 9.0f});
    for (int i = 0; i < 5; ++i) world.Step();
    // The hero must stay exactly where it was put through all five steps.
    EXPECT_EQ(world.Position(world.hero), glm::vec3(16.0f, 9.0f, 0.0f));
}

// Every state of the fight, with the boss's health set by the script: states
// visited, stages reached, and the state changes of the whole run.
struct Fight {
    // The fields hold every state number seen, the history lines, the stage at the last step,
    // whether the boss was removed, and whether every live part stayed finite throughout.
    std::set<int32_t> states;
    std::vector<std::string> history;
    int32_t last_stage = 0;
    bool removed = false;
    bool finite = true;
};

Fight Scripted_Fight(int32_t seed, const char* tweaks = "{}") {
    Boss_2_Arena t(tweaks, seed);
    Fight fight;
    t.world.Put_Hero({16.0f, 16.0f});
    int32_t last = -1;
    // At most 300 seconds at 30 steps a second, ending early once the boss is removed.
    for (int step = 0; step < 30 * 300 && t.world.Alive(t.boss); ++step) {
        Component_Boss_2& r = t.Record();
        // On every step spent choosing, the hero is put at (16, 8).
        if (r.header.state == BOSS_2_CHOOSE) t.world.Put_Hero({16.0f, 8.0f});
        const float ratio = Boss_Health_Ratio(t.world.sim, t.boss);
        // Lower after each stage's attacks have come round.
        if (r.header.state != last && r.header.state == BOSS_2_CHOOSE) {
            // The number of history entries, one per state change, sets the pace. More than 8
            // lowers health to 0.75, more than 18 in stage 2 lowers it to 0.3, and more than 28 in
            // stage 3 lowers it to 0. The ratio checks keep the first two from firing again.
            const int32_t attacks = int32_t(fight.history.size());
            if (attacks > 8 && ratio > 0.79f) t.world.Set_Health(t.boss, 0.75f);
            if (attacks > 18 && ratio > 0.34f && r.header.stage == 2) t.world.Set_Health(t.boss, 0.3f);
            if (attacks > 28 && r.header.stage == 3) t.world.Set_Health(t.boss, 0.0f);
        }
        if (r.header.state != last) {
            const glm::vec3 at = t.world.Position(t.boss);
            fight.history.push_back(std::to_string(step) + ":" + std::to_string(r.header.state) + ":" +
                                    std::to_string(r.header.stage) + "@" + std::to_string(at.x) + "," +
                                    std::to_string(at.y));
            fight.states.insert(r.header.state);
            last = r.header.state;
        }
        fight.last_stage = r.header.stage;
        // Only parts still alive are read for positions.
        for (const Boss_2_Tentacle& tentacle : r.tentacles)
            for (const Boss_2_Tentacle_Part& part : tentacle.parts)
                if (t.world.Alive(part.entity)) fight.finite &= Finite(t.world.Position(part.entity));
        t.world.Step();
    }
    // Removed means the boss entity itself no longer lives when the loop ends.
    fight.removed = !t.world.Alive(t.boss);
    return fight;
}

TEST(Boss_2_Fight, ScriptedHealthTakesTheBossThroughEveryStateToItsRemoval) {
    const Fight fight = Scripted_Fight(11);
    // Every integer from BOSS_2_WAITING to BOSS_2_REMOVAL must have been visited, so the states in
    // that range must be numbered without gaps.
    for (int32_t state = BOSS_2_WAITING; state <= BOSS_2_REMOVAL; ++state)
        EXPECT_TRUE(fight.states.count(state)) << "state " << state << " never visited";
    EXPECT_EQ(fight.last_stage, 3);
    EXPECT_TRUE(fight.removed);
    EXPECT_TRUE(fight.finite);
}

TEST(Boss_2_Fight, OneSeedGivesOneHistory) {
    const Fight a = Scripted_Fight(23);
    // A second run with the same seed must give identical lines, positions included.
    EXPECT_EQ(a.history, Scripted_Fight(23).history);
    // More than 20 state changes, so the comparison covers a full fight.
    EXPECT_GT(a.history.size(), 20u);
}

TEST(Boss_2_Fight, ZeroTimesFromDataOrLiveTweaksDivideNothing) {
    // Each time listed here is set to zero by live tweak, and the wobble range by data. The fight
    // must still stay finite, reach the twister walk and end in removal.
    Tweak_Scope<glm::vec2> grow(boss__boss_2__intro__tentacle_grow_time_range, glm::vec2(0.0f));
    Tweak_Scope<float> down(boss__boss_2__stomp__down_animation_time, 0.0f);
    Tweak_Scope<float> up(boss__boss_2__stomp__up_animation_time, 0.0f);
    Tweak_Scope<float> enter(boss__boss_2__twister__enter_animation_time, 0.0f);
    Tweak_Scope<float> exit(boss__boss_2__twister__exit_animation_time, 0.0f);
    Tweak_Scope<float> death(boss__boss_2__tentacle__death_animation_time, 0.0f);
    Tweak_Scope<float> lerp(boss__boss_2__twister__walk_speed_lerp_in_time, 0.0f);
    // A zero split size is one of the bad steps the polyline builder must raise.
    Tweak_Scope<float> split(boss__boss_2__tentacle__path_split_size, 0.0f);
    const Fight fight = Scripted_Fight(5, R"({"Boss_2_Config": {"basic": {
        "tentacle_config": {"wobble_parts_per_sin_range": {"x": 0, "y": 0}}}}})");
    EXPECT_TRUE(fight.finite);
    EXPECT_TRUE(fight.removed);
    EXPECT_TRUE(fight.states.count(BOSS_2_TWISTER_WALK));
}

}  // namespace
