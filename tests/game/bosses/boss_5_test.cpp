/*
 * Drives a boss-5 entity through a scripted Boss_World simulation and checks its fight from the
 * trigger to removal: intro lines, arena levelling, hunting, generator stuns, stage escalation,
 * the eye's beams, missiles, meteorites and shooters. Most tests build a Boss_5_Fight, which
 * spawns the boss in the middle of a six-area arena with the intro skipped, then step the world
 * until a named state shows. Some tests set record fields or tweaks by hand, or call update
 * functions directly, so they can check one rule without waiting for the fight to get there. The
 * levelling tests call Boss_5_Shape_Terrain with their own random generator and inspect the level
 * manager's queued updates. Two scripted fights with one seed must give the same processor
 * history.
 */
#include "boss_world.h"
#include "engine/text/l10n.h"
#include "story_strings.h"
#include "game/bosses/boss_5.h"
#include "game/schema/enums_entity_type.h"
#include "game/sim/hud_mode.h"
#include "game/tweaks/tweaks_bosses.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr float TWO_PI = 6.2831853f;

// Each case is (a, b, t, expected). The ends are met exactly at t = 0 and t = 1, and the midpoint
// of 2..6 is 4 whichever way round the ends go. At t = 0.25 on 0..1 the result is about 0.1464,
// well below the linear 0.25, which shows the slow start. Equal ends stay put for any t.
TEST(Boss_5_Ease, EaseCosineStartsAndEndsSlowlyAndMeetsBothEnds) {
    const struct {
        float a, b, t, expected;
    } cases[] = {
        {2.0f, 6.0f, 0.0f, 2.0f}, {2.0f, 6.0f, 1.0f, 6.0f},   {2.0f, 6.0f, 0.5f, 4.0f},
        {6.0f, 2.0f, 0.5f, 4.0f}, {0.0f, 1.0f, 0.25f, 0.14644661f}, {3.0f, 3.0f, 0.7f, 3.0f},
    };
    for (const auto& c : cases) EXPECT_NEAR(Ease_Cosine(c.a, c.b, c.t), c.expected, 1e-5f) << c.a << " " << c.b << " " << c.t;
}

TEST(Boss_5_Ease, OnlyTheFakeDeathToTheLastBeamAreEyeStates) {
    // The range runs one past each end, -1 and 23, so the test checks that the eye states are
    // exactly 14 to 20 inclusive and that no neighbour on either side counts.
    for (int32_t state = -1; state <= 23; ++state)
        EXPECT_EQ(Boss_5_Is_Eye_State(state), state >= 14 && state <= 20) << state;
}

// The start trigger is the square from (14, 14) to (18, 18) around the boss's spawn at (16, 16).
// Generator 1 lies about three cells from the spawn and generator 2 lies near the far corner, so
// the stun test can strike one near and one far.
constexpr Boss_Area BOSS_5_AREAS[] = {
    {"Boss 5 Start Trigger", {{14.0f, 14.0f}, {18.0f, 18.0f}}},
    {"Boss 5 Generator 1", {{15.0f, 19.0f}, {16.0f, 20.0f}}},  // close to where the boss waits
    {"Boss 5 Generator 2", {{3.0f, 3.0f}, {4.0f, 4.0f}}},      // far from it
    {"Boss 5 Spirit S1 1", {{27.0f, 4.0f}, {28.0f, 5.0f}}},
    {"Boss 5 Spawner S1 1", {{4.0f, 27.0f}, {5.0f, 28.0f}}},
    {"Boss 5 Spawner S1 2", {{27.0f, 27.0f}, {28.0f, 28.0f}}},
};
// This must match the number of entries in BOSS_5_AREAS, because Boss_World is given the array and
// this count separately.
constexpr int32_t BOSS_5_AREA_COUNT = 6;

// One missile to a line, no random shift, a short wait between lines; the
// line's damage has a sensor, so its impact warning marks the aim.
constexpr const char* ONE_MISSILE_DATA = R"({
  "Damage_Action_Config": {"boss_5_missile_line": {"damage_sensor_id": "default_melee"}},
  "Missile_Barrage_Config": {"boss_5": {"spawn_groups": [{"missile_count": 1, "per_missile_offset_angle": 0.2}]}},
  "Boss_5_Config": {"basic": {"stage_config": [{"missile_line_random_offset_range": 0.0, "missile_shoot_interval": 0.5}]}}
})";

// A boss 5 in its arena, with the intro's lines skipped and its arena levelled at the fast rate.
struct Boss_5_Fight {
    // The default data "{}" keeps every config value at its default, and the default seed of 7
    // fixes the world's random draws. The boss is spawned at the centre of the start trigger.
    explicit Boss_5_Fight(const char* data = "{}", int32_t seed = 7) : world(BOSS_5_AREAS, BOSS_5_AREA_COUNT, seed, data) {
        boss = world.Spawn(Entity_Type::et_boss_5_main, {16.0f, 16.0f, 0.0f});
    }
    // The record is looked up again on every call instead of being held, so callers always see the
    // component the simulation currently stores for the boss.
    Component_Boss_5& Record() { return world.sim.components.Get<Component_Boss_5>().Get_Component(boss); }
    int32_t State() { return Record().header.state; }
    bool Reach(int32_t state, float seconds = 40.0f) {
        // Alive is checked before State, so the boss's record is only read while it lives. The
        // call returns false when the state is not seen within the given number of seconds.
        return world.Step_Until([&] { return world.Alive(boss) && State() == state; }, seconds);
    }
    Component_Health& Health() { return world.sim.components.Get<Component_Health>().Get_Component(boss); }
    // Posted entities are built at the spawn queue's next flush.
    bool Built(Entity_Handle generator) {
        // Find_Component is used rather than Get_Component, so a handle whose spawn has not been
        // flushed yet gives false instead of being looked up as a record that does not exist.
        return world.sim.components.Get<Component_Boss_5_Generator>().Find_Component(generator) != nullptr;
    }
    // The status byte's flags are read as the boss's army-target flag. The tests expect 0 while it
    // cannot be hit and 1 while it lies stunned or sits as the eye.
    uint8_t Army_Target() { return world.sim.components.Get<Component_Status_Byte>().Get_Component(boss).flags; }
    float Height_Above_Ground() {
        const glm::vec3 p = world.Position(boss);
        // The height is measured from the ground at the boss's own x and y, so the fly-height
        // checks hold over ground of any height.
        return p.z - Level_Manager::Get_Ground_Height(world.sim, p.x, p.y);
    }
    // The hero on the trigger, and the intro through.
    bool Start_Fight() {
        // (16, 14.5) lies inside the trigger square. With the intro skipped, reaching fly-up means
        // the whole intro, levelling included, has run.
        world.Put_Hero({16.0f, 14.5f});
        return Reach(BOSS_5_STATE_FLY_UP);
    }

    // This tweak is declared before world, so it is set before the world and boss are built. It is
    // also destroyed after the world, which puts the skip-intro value back only once the fight is
    // gone.
    Tweak_Scope<bool> skip{boss__boss_5__debug_skip_intro, true};
    Boss_World world;
    Entity_Handle boss = ENTITY_NONE;
};

// Joins the gtest fixture to a Boss_5_Fight built with the default data and seed.
struct Boss_5_Test : testing::Test, Boss_5_Fight {};

TEST_F(Boss_5_Test, TheIntroHoldsTheCameraLevelsTheArenaAndLetsGoForTheFlight) {
    world.Step();
    // A first step with the hero away from the trigger must leave the boss waiting and not
    // hittable.
    EXPECT_EQ(State(), BOSS_5_STATE_WAITING) << "the hero is not on the trigger";
    EXPECT_EQ(Army_Target(), 0);
    // (18, 18) is the trigger's far corner exactly, so this step checks that a point on the edge
    // counts as inside.
    world.Put_Hero({18.0f, 18.0f});  // the trigger's corner counts
    world.Step();
    EXPECT_EQ(State(), BOSS_5_STATE_CAMERA_WAIT);
    EXPECT_EQ(Get_HUD_Mode(world.sim), 4);
    ASSERT_TRUE(Reach(BOSS_5_STATE_ARENA_RISES));
    ASSERT_TRUE(Reach(BOSS_5_STATE_EXTRA_WAIT));
    const Corner_Height_Grid& heights = world.sim.level_manager->corner_heights;
    // The height changes queued in the last shaping step are only applied by a world step, so
    // every corner is checked at height 2 after one more step.
    world.Step();  // the last queued changes land
    for (int32_t i = 0; i < heights.Count(); ++i) ASSERT_EQ(heights.cells[size_t(i)], 2) << "corner " << i;
    EXPECT_EQ(Get_HUD_Mode(world.sim), 4) << "the camera is held until the extra wait ends";
    ASSERT_TRUE(Reach(BOSS_5_STATE_FLY_UP));
    EXPECT_EQ(Get_HUD_Mode(world.sim), 2);
    EXPECT_EQ(Army_Target(), 0) << "it cannot be hit while it flies";
    ASSERT_TRUE(Reach(BOSS_5_STATE_METEORITES));
    EXPECT_NEAR(Height_Above_Ground(), boss__boss_5__flying__fly_height, 1e-3f);
    // At stage 1 the attack after the meteorites goes straight to after-attack. The next line then
    // checks that the spawner attack has been marked as active.
    ASSERT_TRUE(Reach(BOSS_5_STATE_AFTER_ATTACK)) << "stage 1 drops no shooters";
    EXPECT_EQ(Record().spawners_active, 1);
    ASSERT_TRUE(Reach(BOSS_5_STATE_HUNT));
}

// The intro speaks the whole group in order: the first line short, the next
// two long, the last two short again.
TEST_F(Boss_5_Test, TheIntroSpeaksAllFiveLinesInOrderWithTheirLifetimes) {
    Story_Strings strings;
    ASSERT_TRUE(strings.Loaded());
    // The group number is tied to its name by the next assertion, so a changed group table fails
    // here instead of giving a confusing mismatch later.
    constexpr int32_t INTRO_GROUP = 81;
    ASSERT_STREQ(L10N_GROUP_NAMES[INTRO_GROUP], "boss_5_intro_shout");
    ASSERT_EQ(L10n_Get_Group_Size(INTRO_GROUP), 5);
    // The skip is turned off after the fixture has set it; the fixture's Tweak_Scope still puts
    // the old value back at the end.
    boss__boss_5__debug_skip_intro = false;
    world.Put_Hero({16.0f, 14.5f});
    ASSERT_TRUE(Reach(BOSS_5_STATE_INTRO_LINES, 10.0f));
    const Boss_Shout_Sequence& shout = Record().shout;
    ASSERT_EQ(shout.count, 5u);
    const float s = boss__boss_5__shout__lifetime_intro_short, l = boss__boss_5__shout__lifetime_intro_long;
    const float lifetimes[5] = {s, l, l, s, s};
    std::vector<std::string> heard;
    // Each pass records the current line, checks its lifetime and waits for the sequence to move
    // on. The cap of six heard lines stops a sequence that never ends from looping forever.
    while (State() == BOSS_5_STATE_INTRO_LINES && shout.current < shout.count && heard.size() < 6) {
        const uint32_t line = shout.current;
        // A null text is recorded as an empty string, so a missing line fails the comparison below
        // and does not crash.
        heard.push_back(shout.lines[line].text ? shout.lines[line].text : "");
        EXPECT_FLOAT_EQ(shout.lines[line].lifetime, lifetimes[line]) << "line " << line;
        // Each line is given one second more than its lifetime to give way to the next line or to
        // let the state change.
        ASSERT_TRUE(world.Step_Until([&] { return shout.current != line || State() != BOSS_5_STATE_INTRO_LINES; },
                                     lifetimes[line] + 1.0f))
            << "line " << line << " outstays its lifetime";
    }
    std::vector<std::string> group;
    for (int32_t i = 0; i < 5; ++i) group.push_back(L10n_Get_Group_String(INTRO_GROUP, i));
    EXPECT_EQ(heard, group);
    // Once the last line ends, the state must change within 0.1 s, and the next line requires that
    // the new state is arena-rises.
    EXPECT_TRUE(world.Step_Until([&] { return State() != BOSS_5_STATE_INTRO_LINES; }, 0.1f));
    EXPECT_EQ(State(), BOSS_5_STATE_ARENA_RISES) << "the arena rises after the last line";
}

// Each case moves the hero, restarts the hunt and steps until the boss stops hunting, or for at
// most 600 steps of 0.05 s. For a hero at x = 26 on the boss's row, the boss stops 1.4 short, at
// 24.6. For a hero at the corner (0, 31.99), the boss is held at (1, 31), one unit inside each
// border of the 32-cell level.
TEST_F(Boss_5_Test, ItHuntsTheHeroAndStopsCloseByInsideTheLevel) {
    ASSERT_TRUE(Start_Fight());
    ASSERT_TRUE(Reach(BOSS_5_STATE_HUNT));
    const struct {
        glm::vec2 hero;
        glm::vec2 lands_near;
    } cases[] = {
        {{26.0f, 16.0f}, {24.6f, 16.0f}},  // stops 1.4 short of the hero
        {{0.0f, 31.99f}, {1.0f, 31.0f}},   // kept a half collider from the border
    };
    for (const auto& c : cases) {
        world.Put_Hero(c.hero);
        // The hunt is entered again for each case, so the second case starts hunting afresh and
        // does not carry on from where the first case stopped.
        Boss_Enter_State(Record().header, BOSS_5_STATE_HUNT);
        Record().header.timer = 0.0f;
        for (int32_t i = 0; i < 600 && State() == BOSS_5_STATE_HUNT; ++i) {
            // The hunt timer is cleared on every step, so the hunt cannot end on time before the
            // boss has settled.
            Record().header.timer = 0.0f;  // keep hunting
            world.Step(0.05f);
        }
        EXPECT_NEAR(world.Position(boss).x, c.lands_near.x, 0.06f) << c.hero.x;
        EXPECT_NEAR(world.Position(boss).y, c.lands_near.y, 0.06f) << c.hero.y;
        EXPECT_NEAR(Height_Above_Ground(), boss__boss_5__flying__fly_height, 1e-3f);
    }
}

TEST_F(Boss_5_Test, AStruckGeneratorStunsTheBossOnlyWhenCloseAndOnlyWhileItAttacks) {
    ASSERT_TRUE(Start_Fight());
    ASSERT_TRUE(world.Step_Until([&] { return Built(Record().generators[0].entity) && Built(Record().generators[1].entity); },
                                 1.0f));
    // Slot 0 is treated as the near generator and slot 1 as the far one, which matches the areas
    // Generator 1 and Generator 2.
    const Entity_Handle near = Record().generators[0].entity, far = Record().generators[1].entity;
    // The hit flag is set and the generator update is called directly with a 1/30 s context,
    // outside the world step. This lets the stun request be read before the boss's own update has
    // seen it.
    const auto strike = [&](Entity_Handle generator) {
        world.sim.components.Get<Component_Hit_Flag>().Get_Component(generator).hit = 1;
        Boss_Update_Context context{world.sim, world.sim.components.Get<Component_Position>(),
                                    world.sim.level_manager->random, 1.0f / 30.0f, 0.0f, 0.0f};
        Boss_5_Generator_Update(context, generator,
                                world.sim.components.Get<Component_Boss_5_Generator>().Get_Component(generator));
    };
    // Far: it blows up and the boss flies on.
    strike(far);
    // A struck generator far from the boss never asks for a stun.
    EXPECT_EQ(Record().stun_request, 0);
    EXPECT_TRUE(world.Step_Until([&] { return !world.Alive(far); }, 0.2f));
    EXPECT_EQ(State(), BOSS_5_STATE_FLY_UP);

    // Close, but the boss is flying up: the request is dropped, the generator spent.
    strike(near);
    EXPECT_EQ(Record().stun_request, 1);
    world.Step();
    EXPECT_EQ(State(), BOSS_5_STATE_FLY_UP);
    // A stun request that arrives during fly-up is cleared by the boss's next update without
    // stunning it.
    EXPECT_EQ(Record().stun_request, 0);
    EXPECT_TRUE(world.Step_Until([&] { return !world.Alive(near); }, 0.2f));

    // The next generator, struck while the boss waits to attack, brings it down.
    ASSERT_TRUE(Reach(BOSS_5_STATE_METEORITES));
    // Pushing the slot's timer far past any wait makes a new generator come in slot 0 within the
    // next two seconds.
    Record().generators[0].timer = 999.0f;
    ASSERT_TRUE(world.Step_Until([&] { return Built(Record().generators[0].entity); }, 2.0f));
    const Entity_Handle next = Record().generators[0].entity;
    strike(next);
    world.Step();
    EXPECT_EQ(State(), BOSS_5_STATE_STUNNED);
    EXPECT_EQ(Army_Target(), 1) << "open to attack on the ground";
    // The looping sound is at full volume while the boss is stunned and is silenced once the boss
    // rises again.
    EXPECT_EQ(world.sim.components.Get<Component_Looping_Sound>().Get_Component(boss).volume, 1.0f);
    ASSERT_TRUE(world.Step_Until([&] { return Height_Above_Ground() <= 1e-3f; }, 2.0f));
    EXPECT_TRUE(world.Alive(next)) << "it holds the boss down while it lies stunned";
    ASSERT_TRUE(Reach(BOSS_5_STATE_FLY_UP, 10.0f));
    EXPECT_TRUE(world.Step_Until([&] { return !world.Alive(next); }, 0.2f)) << "spent once the boss rises";
    EXPECT_EQ(world.sim.components.Get<Component_Looping_Sound>().Get_Component(boss).volume, 0.0f);
}

// Each case forces the stage, restarts the hunt and sets the escalate switch. At stages 1 and 2
// the hunt flies up, the switch stays set until the flight reaches the escalation lines, and the
// stage rises by one. At stage 3 the hunt carries on, the switch is cleared and the stage stays at
// 3.
TEST_F(Boss_5_Test, TheEscalateSwitchIsTakenInStagesOneAndTwoAndDroppedInTheLast) {
    ASSERT_TRUE(Start_Fight());
    ASSERT_TRUE(Reach(BOSS_5_STATE_HUNT));
    const struct {
        int32_t stage;
        int32_t next;
        int32_t stage_after;
    } cases[] = {{1, BOSS_5_STATE_FLY_UP, 2}, {2, BOSS_5_STATE_FLY_UP, 3}, {3, BOSS_5_STATE_HUNT, 3}};
    for (const auto& c : cases) {
        Record().header.stage = c.stage;
        Boss_Enter_State(Record().header, BOSS_5_STATE_HUNT);
        Record().header.timer = 0.0f;
        boss__boss_5__debug_trigger_escalate = true;
        world.Step();
        EXPECT_EQ(State(), c.next) << c.stage;
        if (c.next == BOSS_5_STATE_FLY_UP) {
            EXPECT_TRUE(boss__boss_5__debug_trigger_escalate) << "the hunt flies up for it; the flight takes it";
            ASSERT_TRUE(Reach(BOSS_5_STATE_ESCALATION_LINES, 12.0f)) << c.stage;
        }
        EXPECT_FALSE(boss__boss_5__debug_trigger_escalate) << "one-shot either way";
        EXPECT_EQ(Record().header.stage, c.stage_after);
    }
}

// A scripted fight: health set by hand at each turn, the stun requested as a
// generator would. Every state of the fight shows, in order, and the level's
// goal goes with the boss.
std::vector<Boss_History_Entry> Scripted_Fight(Boss_5_Fight& t, std::set<int32_t>* visited) {
    // watch steps the world and records every state it sees while the boss lives. It counts as
    // done as soon as the boss is gone, so a wait started before the death does not time out, and
    // done() is never asked about a boss that no longer exists.
    std::vector<Boss_History_Entry> history;
    Boss_World& world = t.world;
    const auto watch = [&](float seconds, auto done) {
        return world.Step_Until([&] {
            if (!world.Alive(t.boss)) return true;
            visited->insert(t.State());
            return done();
        }, seconds);
    };
    world.Put_Hero({16.0f, 14.5f});
    const auto reach = [&](int32_t state, float seconds = 40.0f) {
        return watch(seconds, [&] { return t.State() == state; });
    };
    // Struck down while in `state` (one of the attack states), then hurt to `health`.
    const auto stun_and_hurt = [&](int32_t state, float health) {
        // The stun is asked for the way a struck generator would ask for it. The boss must be
        // stunned within one second, and only then is its health set.
        EXPECT_TRUE(reach(state, 60.0f)) << state;
        t.Record().stun_request = 1;
        EXPECT_TRUE(reach(BOSS_5_STATE_STUNNED, 1.0f));
        t.world.Set_Health(t.boss, health);
    };
    stun_and_hurt(BOSS_5_STATE_HUNT, 0.7f);  // below 0.8: stage 2
    EXPECT_TRUE(reach(BOSS_5_STATE_ESCALATION_LINES, 20.0f));
    EXPECT_EQ(t.Record().header.stage, 2);
    // Health at 0.5 takes the boss from stage 2 into stage 3, which goes through the
    // transformation.
    stun_and_hurt(BOSS_5_STATE_AFTER_ATTACK, 0.5f);  // stage 3 and its transformation
    EXPECT_TRUE(reach(BOSS_5_STATE_TRANSFORMATION, 20.0f));
    EXPECT_TRUE(reach(BOSS_5_STATE_SHOOTERS, 20.0f)) << "the last stage drops shooters";
    stun_and_hurt(BOSS_5_STATE_SHOOTERS, 0.0f);
    EXPECT_TRUE(reach(BOSS_5_STATE_FAKE_DEATH, 1.0f));
    // After the fake death the boss's maximum health is 320, the pool the eye phase fights with.
    EXPECT_NEAR(t.Health().max_health, 320.0f, 1e-3f);
    EXPECT_TRUE(reach(BOSS_5_STATE_EYE_SHOOTS, 40.0f));
    t.world.Set_Health(t.boss, 0.0f);
    EXPECT_TRUE(reach(BOSS_5_STATE_REMOVAL, 8.0f));
    EXPECT_TRUE(watch(10.0f, [&] { return !world.Alive(t.boss); }));
    // The boss processor's history is a fixed array with a count, and it is copied only after the
    // boss has been removed, so the returned history covers the whole fight.
    Boss_Processor& processor = *dynamic_cast<Boss_Processor*>(world.sim.Processor(SIM_PROCESSOR_BOSS));
    history.assign(processor.history, processor.history + processor.history_count);
    return history;
}

// The fast eye transform is switched on for this test, and the companion's handle is taken before
// the fight so it can be checked after the boss is gone.
TEST_F(Boss_5_Test, AScriptedFightVisitsEveryStateAndEndsWithTheEye) {
    std::set<int32_t> visited;
    const Entity_Handle companion = Record().companion;
    Tweak_Scope<bool> fast_eye(boss__boss_5__debug_fast_eye_transform, true);
    Scripted_Fight(*this, &visited);
    // Every state from 0 to 22 must have been seen at least once along the scripted path.
    for (int32_t state = 0; state <= 22; ++state) EXPECT_TRUE(visited.count(state)) << "never in state " << state;
    EXPECT_FALSE(world.Alive(boss));
    EXPECT_FALSE(world.Alive(companion)) << "the goal marker goes with it";
}

struct Boss_5_Seed_Test : testing::Test {};

// Each run builds its own fight with seed 11 and its own fast-eye scope. The histories must match
// entry by entry in step, state and health, and must have more than 20 entries so the match says
// something.
TEST_F(Boss_5_Seed_Test, OneSeedGivesOneHistory) {
    std::vector<Boss_History_Entry> runs[2];
    for (std::vector<Boss_History_Entry>& run : runs) {
        Boss_5_Fight t("{}", 11);
        std::set<int32_t> visited;
        Tweak_Scope<bool> fast_eye(boss__boss_5__debug_fast_eye_transform, true);
        run = Scripted_Fight(t, &visited);
    }
    ASSERT_EQ(runs[0].size(), runs[1].size());
    ASSERT_GT(runs[0].size(), 20u);
    for (size_t i = 0; i < runs[0].size(); ++i) {
        EXPECT_EQ(runs[0][i].step, runs[1][i].step) << i;
        EXPECT_EQ(runs[0][i].state, runs[1][i].state) << i;
        EXPECT_EQ(runs[0][i].health, runs[1][i].health) << i;
    }
}

// Zero health sends the boss to the eye phase. A 0.1 s step must turn the beam angle by 0.1,
// wrapped into one turn by fmod. The three muzzles must sit at a third of a turn apart from that
// angle, and std::remainder takes care of the wrap at 2π.
TEST_F(Boss_5_Test, TheEyeSweepsThreeBeamsAThirdOfATurnApartAndTurnsOnlyWhileShooting) {
    Tweak_Scope<bool> fast_eye(boss__boss_5__debug_fast_eye_transform, true);
    ASSERT_TRUE(Start_Fight());
    // Health is written directly rather than through Set_Health, which takes the boss straight to
    // its end phase.
    Health().health = 0.0f;
    ASSERT_TRUE(Reach(BOSS_5_STATE_EYE_WAITS));
    const glm::ivec2 size = Level_Manager::Get_Level_Size(world.sim);
    EXPECT_NEAR(world.Position(boss).x, size.x * 0.5f, 1e-3f) << "the eye sits in the middle";
    EXPECT_NEAR(world.Position(boss).y, size.y * 0.5f, 1e-3f);
    EXPECT_EQ(Army_Target(), 1);
    // A sensor size of 2.5 is required once the boss has become the eye.
    EXPECT_NEAR(world.sim.components.Get<Component_Sensor>().Get_Component(boss).size, 2.5f, 1e-4f);
    ASSERT_TRUE(Reach(BOSS_5_STATE_EYE_SHOOTS));
    const float first = Record().beam_angle;
    world.Step(0.1f);
    EXPECT_NEAR(Record().beam_angle, std::fmod(first + 0.1f, TWO_PI), 1e-4f);
    const glm::vec3 eye = world.Position(boss);
    for (int32_t i = 0; i < 3; ++i) {
        const glm::vec3 emitter = world.Position(Record().beams[i].muzzle);
        const float angle = std::atan2(emitter.y - eye.y, emitter.x - eye.x);
        const float expected = float(i) * TWO_PI / 3.0f + Record().beam_angle;
        EXPECT_NEAR(std::remainder(angle - expected, TWO_PI), 0.0f, 1e-3f) << i;
    }
    ASSERT_TRUE(Reach(BOSS_5_STATE_EYE_WAITS));
    // While the eye waits, one step must leave its angle exactly as it was, and the angle must
    // stay within [0, 2π).
    const float held = Record().beam_angle;
    world.Step();
    EXPECT_EQ(Record().beam_angle, held);
    EXPECT_GE(held, 0.0f);
    EXPECT_LT(held, TWO_PI);
}

// Built with ONE_MISSILE_DATA, so each line fires a single missile without a random shift.
struct Boss_5_Missile_Test : testing::Test, Boss_5_Fight {
    Boss_5_Missile_Test() : Boss_5_Fight(ONE_MISSILE_DATA) {}
};

// With one missile and no random offset, the impact warning attached to the single barrage record
// must lie within 0.3 of the hero's cell at (20, 12).
TEST_F(Boss_5_Missile_Test, ALineOfOneMissileAimsAtItsMiddleWhereTheHeroStands) {
    ASSERT_TRUE(Start_Fight());
    ASSERT_TRUE(Reach(BOSS_5_STATE_HUNT));
    world.Put_Hero({20.0f, 12.0f});
    ASSERT_TRUE(world.Step_Until([&] { return world.sim.components.Get<Component_Missile_Barrage>().Count() > 0; }, 2.0f));
    const Component_Pool_Of<Component_Missile_Barrage>& missiles = world.sim.components.Get<Component_Missile_Barrage>();
    EXPECT_EQ(missiles.Count(), 1u);
    const Component_Position* warning =
        world.sim.components.Get<Component_Position>().Find_Component(missiles.Record_At(0).attached);
    ASSERT_NE(warning, nullptr);
    EXPECT_TRUE(std::isfinite(warning->position.x));
    EXPECT_NEAR(warning->position.x, 20.0f, 0.3f);
    EXPECT_NEAR(warning->position.y, 12.0f, 0.3f);
}

TEST_F(Boss_5_Test, WithNoMissilesInItsBarrageTheHuntFiresNothing) {
    ASSERT_TRUE(Start_Fight());
    ASSERT_TRUE(Reach(BOSS_5_STATE_HUNT));
    // 120 steps of hunting with the default data must post no barrage at all.
    for (int32_t i = 0; i < 120; ++i) world.Step();
    EXPECT_EQ(world.sim.components.Get<Component_Missile_Barrage>().Count(), 0u);
}

struct Attack_Limit_Case {
    const char* data;
    // Each count is the number of records that should exist one step after the attack begins.
    int32_t meteorites;  // posted by one meteorite attack
    int32_t shooters;    // posted by one shooter drop with none alive
};

struct Boss_5_Limit_Test : testing::TestWithParam<Attack_Limit_Case> {};

// The stage is forced to 3 while the boss flies up, so the next attack is the stage-3 drop. One
// step after each attack begins flushes what it posted, and then the live counts are compared. The
// spawner-active flag must be set whether the attack posted anything or not.
TEST_P(Boss_5_Limit_Test, AttacksStayWithinTheirLiveLimits) {
    const Attack_Limit_Case& c = GetParam();
    Boss_5_Fight t(c.data);
    t.world.Put_Hero({16.0f, 14.5f});
    ASSERT_TRUE(t.Reach(BOSS_5_STATE_FLY_UP));
    t.Record().header.stage = 3;
    ASSERT_TRUE(t.Reach(BOSS_5_STATE_SHOOTERS));
    t.world.Step();
    EXPECT_EQ(int32_t(t.world.sim.components.Get<Component_Meteorite>().Count()), c.meteorites);
    ASSERT_TRUE(t.Reach(BOSS_5_STATE_AFTER_ATTACK));
    t.world.Step();
    EXPECT_EQ(int32_t(t.world.sim.components.Get<Component_Boss_5_Shooter>().Count()), c.shooters);
    EXPECT_EQ(t.Record().spawners_active, 1) << "the attack counts as done either way";
}

// First case: three lines of two meteorites give six, and four shooters are dropped. Second case:
// six meteorites would exceed a limit of five and four shooters a limit of three, so neither
// attack posts anything. Third case: a limit of 1000 is held at the 32 records, and 33 shooters
// exceed it, so none are dropped. Fourth case: exactly 32 fit.
INSTANTIATE_TEST_SUITE_P(
    Boss_5, Boss_5_Limit_Test,
    testing::Values(
        // 3 lines of 2 from the middle of a 32 level all land inside it.
        Attack_Limit_Case{R"({"Boss_5_Config": {"basic": {"stage_config": [{}, {}, {"meteorite_line_count": 3,
            "meteorite_per_line_count": 2, "shooters_per_attack": 4}]}}})", 6, 4},
        // Six meteorites would pass a limit of five: none; shooters past their limit: none.
        Attack_Limit_Case{R"({"Boss_5_Config": {"basic": {"stage_config": [{}, {}, {"meteorite_line_count": 3,
            "meteorite_per_line_count": 2, "max_live_meteorites": 5, "shooters_per_attack": 4,
            "max_live_shooters": 3}]}}})", 0, 0},
        // No lines; a limit above the 32 records is held at 32.
        Attack_Limit_Case{R"({"Boss_5_Config": {"basic": {"stage_config": [{}, {}, {"meteorite_line_count": 0,
            "shooters_per_attack": 33, "max_live_shooters": 1000}]}}})", 0, 0},
        Attack_Limit_Case{R"({"Boss_5_Config": {"basic": {"stage_config": [{}, {}, {"meteorite_line_count": 0,
            "shooters_per_attack": 32, "max_live_shooters": 1000}]}}})", 0, 32}));

// The shooter is posted 6 units up with an outward push of (1, 0) and flushed straight away. It is
// expected to fall with its sensor off, land further out than x = 10.5, warn with its muzzle one
// unit along its beam angle, shoot, and turn 0.5 radians before it waits again. Zero health must
// remove it within one second.
TEST_F(Boss_5_Test, AShooterFallsLandsWarnsShootsTurnsAndBlowsUpWhenBroken) {
    ASSERT_TRUE(Start_Fight());
    Spawn_Request request;
    request.type = int32_t(Entity_Type::et_boss_5_shooter);
    request.position = glm::vec3(10.0f, 10.0f, 6.0f);
    request.Set_Boss_5_Shooter_Params({glm::vec2(1.0f, 0.0f)});
    const Entity_Handle shooter = world.sim.spawn_queue->Post_Spawn(*world.sim.entities, request);
    world.sim.spawn_queue->Flush(world.sim);
    const auto record = [&]() -> Component_Boss_5_Shooter& {
        return world.sim.components.Get<Component_Boss_5_Shooter>().Get_Component(shooter);
    };
    world.Step();
    EXPECT_EQ(record().state, BOSS_5_SHOOTER_FALLING);
    EXPECT_EQ(world.sim.components.Get<Component_Sensor>().Get_Component(shooter).enabled, 0) << "not hittable in the air";
    ASSERT_TRUE(world.Step_Until([&] { return record().state == BOSS_5_SHOOTER_WAITING; }, 3.0f));
    EXPECT_GT(world.Position(shooter).x, 10.5f) << "thrown outwards";
    EXPECT_EQ(world.sim.components.Get<Component_Sensor>().Get_Component(shooter).enabled, 1);
    const float angle = record().beam_angle;
    ASSERT_TRUE(world.Step_Until([&] { return record().state == BOSS_5_SHOOTER_WARNING; }, 4.0f));
    const glm::vec3 emitter = world.Position(record().weapon.muzzle) - world.Position(shooter);
    EXPECT_NEAR(emitter.x, std::cos(angle), 1e-3f);
    EXPECT_NEAR(emitter.y, std::sin(angle), 1e-3f);
    ASSERT_TRUE(world.Step_Until([&] { return record().state == BOSS_5_SHOOTER_SHOOTING; }, 2.0f));
    ASSERT_TRUE(world.Step_Until([&] { return record().state == BOSS_5_SHOOTER_WAITING; }, 2.0f));
    EXPECT_NEAR(record().beam_angle, angle + 0.5f, 1e-4f) << "each shot turns the next";

    world.sim.components.Get<Component_Health>().Get_Component(shooter).health = 0.0f;
    ASSERT_TRUE(world.Step_Until([&] { return !world.Alive(shooter); }, 1.0f));
}

// Each shooter is placed on the ground near the far generator with its velocity cleared, so only
// the push-off moves it. The offset (0.3, 0.4) has length 0.5 and is pushed out along the same
// line to length 1, giving (0.6, 0.8). A shooter exactly on the generator has no direction to go,
// so it is pushed along +x to (1, 0).
TEST_F(Boss_5_Test, AShooterLandingOnAGeneratorIsPushedOffToACellAway) {
    ASSERT_TRUE(Start_Fight());
    ASSERT_TRUE(world.Step_Until([&] { return Built(Record().generators[1].entity); }, 1.0f));
    const glm::vec3 generator = world.Position(Record().generators[1].entity);
    const struct {
        glm::vec2 offset;
        glm::vec2 pushed_to;
    } cases[] = {{{0.3f, 0.4f}, {0.6f, 0.8f}}, {{0.0f, 0.0f}, {1.0f, 0.0f}}};
    for (const auto& c : cases) {
        Spawn_Request request;
        request.type = int32_t(Entity_Type::et_boss_5_shooter);
        request.Place_On_Ground(world.sim, glm::vec2(generator) + c.offset);
        request.Set_Boss_5_Shooter_Params({glm::vec2(0.0f, 0.0f)});
        const Entity_Handle shooter = world.sim.spawn_queue->Post_Spawn(*world.sim.entities, request);
        world.sim.spawn_queue->Flush(world.sim);
        world.sim.components.Get<Component_Boss_5_Shooter>().Get_Component(shooter).velocity = glm::vec3(0.0f);
        world.Step();
        EXPECT_NEAR(world.Position(shooter).x - generator.x, c.pushed_to.x, 1e-3f);
        EXPECT_NEAR(world.Position(shooter).y - generator.y, c.pushed_to.y, 1e-3f);
    }
}

// The levelling alone, on a level of mixed heights.
struct Boss_5_Shape_Test : testing::Test {
    // Rolling ground: ridges 0 to 4 steps high across the level, one step between neighbours.
    Boss_5_Shape_Test() {
        // The first step lets the world build its level, and the heights are written only after
        // that. Along x the columns repeat 4, 3, 2, 1, 0, 1, 2, 3.
        world.Step();
        Corner_Height_Grid& heights = world.sim.level_manager->corner_heights;
        for (int32_t y = 0; y < heights.height; ++y)
            for (int32_t x = 0; x < heights.width; ++x) heights.At(x, y) = int8_t(std::abs(x % 8 - 4));
    }
    bool Shape(int32_t level, float dt) {
        // The context uses the fixture's own generator seeded with 3 instead of the level's, so
        // the draws made by the shaping alone decide its choices. The call returns true once no
        // corner needs to move.
        Boss_Update_Context context{world.sim, world.sim.components.Get<Component_Position>(), random, dt, 0.0f, 0.0f};
        return Boss_5_Shape_Terrain(context, level);
    }
    int32_t Off_Level(int32_t level) {
        const Corner_Height_Grid& heights = world.sim.level_manager->corner_heights;
        int32_t off = 0;
        // Counts corners whose stored height differs from the given level; 0 means the arena is
        // flat at that level.
        for (int32_t i = 0; i < heights.Count(); ++i) off += heights.cells[size_t(i)] != level ? 1 : 0;
        return off;
    }
    Boss_World world;
    Random_Generator random{3};
};

// Cases run in order on the same fixture. At 150 corners a second, 1/30 s gives trunc(5) + 1 = 6
// per list, so 12 are queued. A zero time still gives 1 per list, so 2. With the intro skipped,
// 10000/30 = 333.3 gives 334 per list, so 668. With 1000 already queued and a full second, the
// total stops at 1024. The levelling is never finished after one call here.
TEST_F(Boss_5_Shape_Test, EachStepMovesAtMostItsShareOfCornersAndNeverMoreThanTheQueueTakes) {
    const struct {
        bool skip;
        float dt;
        int32_t queued_before;
        int32_t queued;  // per list: trunc(dt x rate) + 1
    } cases[] = {
        {false, 1.0f / 30.0f, 0, 2 * 6},   // 150 a second
        {false, 0.0f, 0, 2 * 1},           // at least one each
        {true, 1.0f / 30.0f, 0, 2 * 334},  // 10000 a second with the intro skipped
        {true, 1.0f, 1000, 1024},          // as many as the level manager holds, no more
    };
    for (const auto& c : cases) {
        Tweak_Scope<bool> skip(boss__boss_5__debug_skip_intro, c.skip);
        Level_Manager& manager = *world.sim.level_manager;
        // The height queue is emptied before each case and then filled with the case's own
        // entries, so the count checked afterwards is what was already queued plus what this one
        // call added.
        manager.height_updates.Clear();
        for (int32_t i = 0; i < c.queued_before; ++i) manager.height_updates.Push(Height_Update{0, 0, 0});
        EXPECT_FALSE(Shape(2, c.dt));
        EXPECT_EQ(int32_t(world.sim.level_manager->height_updates.count), c.queued) << c.skip << " " << c.dt;
    }
}

// The cases run in order on the same ground, each starting from the last one's result. Each gets
// up to 200 calls with a world step after each to apply the queued changes. A level of 12 stops at
// 7 and -4 stops at 0.
TEST_F(Boss_5_Shape_Test, TheArenaReachesItsHeightAndAHeightOutOfRangeStopsAtTheTop) {
    Tweak_Scope<bool> skip(boss__boss_5__debug_skip_intro, true);
    const struct {
        int32_t level, reached;
    } cases[] = {{2, 2}, {3, 3}, {12, 7}, {-4, 0}};
    for (const auto& c : cases) {
        bool done = false;
        for (int32_t i = 0; i < 200 && !done; ++i) {
            done = Shape(c.level, 1.0f / 30.0f);
            world.Step();
        }
        EXPECT_TRUE(done) << c.level;
        EXPECT_EQ(Off_Level(c.reached), 0) << c.level;
    }
}

// Which corners move, in which order, and what the quakes post, step after
// step: pinned by a hash of everything queued, so that a faster levelling is
// held to the same choices. The ground spans far past the heights the terrain
// keeps, so the lists fill and the early stop is taken too.
TEST_F(Boss_5_Shape_Test, TheCornersMovedAndTheirOrderStayAsTheyAre) {
    // (x·7 + y·13) mod 23 − 8 gives heights from -8 to 14, with neighbours that differ by large
    // steps.
    Corner_Height_Grid& heights = world.sim.level_manager->corner_heights;
    for (int32_t y = 0; y < heights.height; ++y)
        for (int32_t x = 0; x < heights.width; ++x) heights.At(x, y) = int8_t((x * 7 + y * 13) % 23 - 8);
    uint64_t hash = 14695981039346656037ull;
    // Feeds the eight bytes of each value into the hash, lowest byte first, with an xor and a
    // multiply per byte, so the order of every queued value changes the result.
    const auto mix = [&hash](int64_t value) {
        for (int32_t i = 0; i < 8; ++i) {
            hash ^= uint64_t(value >> (8 * i)) & 0xFFu;
            hash *= 1099511628211ull;
        }
    };
    Level_Manager& manager = *world.sim.level_manager;
    for (const bool skip : {false, true}) {
        Tweak_Scope<bool> rate(boss__boss_5__debug_skip_intro, skip);
        for (const int32_t level : {2, 0, -4, 12, 5}) {
            for (int32_t step = 0; step < 3; ++step) {
                // Both queues are emptied before every call, so each step hashes only what that
                // one call queued, whatever the earlier steps left behind.
                manager.height_updates.Clear();
                manager.type_updates.Clear();
                mix(Shape(level, 1.0f / 30.0f) ? 1 : 0);
                for (int32_t i = 0; i < manager.height_updates.count; ++i) {
                    const Height_Update& update = manager.height_updates.items[i];
                    mix(update.delta);
                    mix(update.x);
                    mix(update.y);
                }
                for (int32_t i = 0; i < manager.type_updates.count; ++i) {
                    const Terrain_Type_Update& update = manager.type_updates.items[i];
                    mix(update.type);
                    mix(update.x);
                    mix(update.y);
                }
                // The number of spawns waiting in the queue is hashed as well, so the quakes the
                // shaping posts are fixed too.
                mix(world.sim.spawn_queue->Pending_Spawns());
            }
        }
    }
    // The next draw from the fixture's generator is hashed last, so the number of random values
    // the shaping used is fixed as well.
    mix(int64_t(random.Next()));
    EXPECT_EQ(hash, 12829134804983468626ull);
}

}  // namespace
