/*
 * Drives the sheep boss through a small test level and checks which states it enters, in what
 * order, and what it spawns. Each test builds a Boss_World with the start trigger and two
 * meteorite spots. It spawns the sheep on the trigger with the hero beside it, then steps game
 * time and reads the boss's component record. Sheep_Fight wraps that setup and sets the two global
 * debug switches around each fight; they must be false again before the next test builds its
 * world. Tweaks are passed to the world as JSON text, overriding configs for that world only.
 */
#include "boss_world.h"
#include "game/schema/enums_entity_type.h"
#include "game/sim/hud_mode.h"
#include "game/tweaks/tweaks_bosses.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The trigger box spans 14 to 18 on both axes, so a sheep spawned at (16, 16) stands inside it;
// the two one-unit meteorite boxes are the two spots the rain test counts.
constexpr Boss_Area SHEEP_AREAS[] = {
    {"Boss Sheep Start Trigger", {{14.0f, 14.0f}, {18.0f, 18.0f}}},
    {"Boss Sheep Meteorite", {{4.0f, 4.0f}, {5.0f, 5.0f}}},
    {"Boss Sheep Meteorite", {{26.0f, 26.0f}, {27.0f, 27.0f}}},
};

// One fight with the intro skipped, so tests begin from the post-intro states; the destructor
// returns both global debug switches to false so they do not carry into the next test or case.
struct Sheep_Fight {
    explicit Sheep_Fight(const char* tweaks = "{}", int32_t seed = 7) : world(SHEEP_AREAS, 3, seed, tweaks) {
        // Set before the sheep is spawned, as the rain test also does before building its world.
        boss__boss_sheep__debug_skip_intro = true;
        sheep = world.Spawn(Entity_Type::et_boss_sheep, {16.0f, 16.0f, 0.0f});
        world.Put_Hero({16.0f, 16.0f});
    }
    ~Sheep_Fight() {
        boss__boss_sheep__debug_skip_intro = false;
        boss__boss_sheep__debug_trigger_escalate = false;
    }
    // Looked up through the component store on every call, so each read sees the record as the
    // latest step left it.
    Component_Boss_Sheep& Record() { return world.sim.components.Get<Component_Boss_Sheep>().Get_Component(sheep); }
    int32_t State() { return Record().header.state; }
    // True once the sheep is alive and in `state` within `seconds` of game time; false if time
    // runs out first, which callers turn into assertion failures.
    bool Reach(int32_t state, float seconds = 30.0f) {
        return world.Step_Until([&] { return world.Alive(sheep) && State() == state; }, seconds);
    }
    // The states entered, in order, until `until` or the time runs out.
    std::vector<int32_t> Order(int32_t until, float seconds) {
        std::vector<int32_t> order;
        world.Step_Until(
            [&] {
                // A sheep that is gone ends the run, keeping the order recorded so far.
                if (!world.Alive(sheep)) return true;
                // Only changes are recorded, so a state held for many steps appears once; steps in
                // 5, 5, 6, 6, 5 give {5, 6, 5}.
                if (order.empty() || order.back() != State()) order.push_back(State());
                // Requiring more than one entry lets a fight that starts in `until` run on until
                // it comes back to it; an `until` no state has, such as -1, runs the full time.
                return State() == until && order.size() > 1;
            },
            seconds);
        return order;
    }

    Boss_World world;
    Entity_Handle sheep = ENTITY_NONE;
};

TEST(Boss_Sheep, ItFallsInThenJumpsBreathesShootsAndJumpsAgain) {
    // Off here because this test watches the entry that Sheep_Fight skips.
    boss__boss_sheep__debug_skip_intro = false;
    Boss_World world(SHEEP_AREAS, 3);
    const Entity_Handle sheep = world.Spawn(Entity_Type::et_boss_sheep, {16.0f, 16.0f, 0.0f});
    Component_Boss_Sheep& r = world.sim.components.Get<Component_Boss_Sheep>().Get_Component(sheep);
    world.Put_Hero({16.0f, 16.0f});
    // After one step the record is in state 1 and the HUD in mode 4; the loop then gathers states
    // until eight distinct ones in a row are seen.
    world.Step();
    EXPECT_EQ(r.header.state, 1);
    EXPECT_EQ(Get_HUD_Mode(world.sim), 4);
    std::vector<int32_t> order;
    int32_t landings = 0;
    ASSERT_TRUE(world.Step_Until(
        [&] {
            if (order.empty() || order.back() != r.header.state) order.push_back(r.header.state);
            return order.size() >= 8;
        },
        80.0f));
    // After the entry states the jump, breathe, shoot cycle (5, 6, 7, as the death test names
    // them) starts over with another jump and breath.
    EXPECT_EQ(order, (std::vector<int32_t>{1, 2, 3, 5, 6, 7, 5, 6}));
    EXPECT_EQ(Get_HUD_Mode(world.sim), 2);
    EXPECT_EQ(r.music_pulse_on, 1);
    (void)landings;
}

TEST(Boss_Sheep, AShootingSheepFiresRingsAndCanBeHit) {
    // The tweaks link the bullet config to a spawn config and a damage sensor so fired bullets can
    // be built, with a spawn speed and sensor size for this test.
    Sheep_Fight fight(R"({"Projectile_Bullet_Config": {"boss_sheep_bullet": {"bullet_spawn_cfg_id": "boss_sheep_bullet"}},
                         "Bullet_Spawn_Config": {"boss_sheep_bullet": {"spawn_speed": 6}},
                         "Damage_Action_Config": {"boss_sheep_bullet": {"damage_sensor_id": "boss_sheep_bullet"}},
                         "Damage_Sensor_Config": {"boss_sheep_bullet": {"size": 0.5}}})");
    ASSERT_TRUE(fight.Reach(7));
    // While shooting the record reports itself hittable, in line with the death test's rule that
    // it dies only while breathing or shooting.
    EXPECT_EQ(fight.Record().hittable, 1);
    // 60 steps at the default 1/30 s give two seconds of shooting.
    for (int i = 0; i < 60; ++i) fight.world.Step();
    const int32_t bullets = fight.world.Count<Component_Projectile_Bullet>();
    EXPECT_GT(bullets, 0);
    // Any count that is not a multiple of five means a ring was cut short.
    EXPECT_EQ(bullets % 5, 0) << "whole rings of five";
}

TEST(Boss_Sheep, ItDiesOnlyWhileItBreathesOrShoots) {
    // Zeroed mid-jump, it lands all its jumps and falls as it starts to breathe.
    const struct {
        const char* name;
        int32_t zeroed_in;
        int32_t steps_alive;  // at least
    } cases[] = {{"mid-jump", 5, 20}, {"breathing", 6, 0}, {"shooting", 7, 0}};
    for (const auto& c : cases) {
        // Each case gets its own fight, so the destructor resets the switches between cases.
        Sheep_Fight fight;
        ASSERT_TRUE(fight.Reach(c.zeroed_in)) << c.name;
        fight.world.Set_Health(fight.sheep, 0.0f);
        int32_t steps = 0;
        // The comma expression counts a step only while state 11 has not been reached, so `steps`
        // ends as the number of steps the zeroed sheep lived before it.
        ASSERT_TRUE(fight.world.Step_Until([&] { return fight.State() == 11 || (++steps, false); }, 20.0f)) << c.name;
        EXPECT_GE(steps, c.steps_alive) << c.name;
        // A breathing or shooting sheep reaches 11 within one step; a jumping one is allowed up to
        // 200 steps to land its remaining jumps.
        EXPECT_LE(steps, c.zeroed_in == 5 ? 200 : 1) << c.name;
        EXPECT_EQ(fight.Record().jumps_left, 0) << c.name << ": every jump landed";
    }
    // Low health starts an escalation, and the sheep does not die in it.
    Sheep_Fight fight;
    ASSERT_TRUE(fight.Reach(6));
    // Half health while breathing is enough to move it into 8, the escalation start.
    fight.world.Set_Health(fight.sheep, 0.5f);
    ASSERT_TRUE(fight.Reach(8));
    fight.world.Set_Health(fight.sheep, 0.0f);
    const std::vector<int32_t> order = fight.Order(11, 40.0f);
    // No health left: both escalations, a run of jumps, and death as it lands the last.
    EXPECT_EQ(order, (std::vector<int32_t>{8, 9, 10, 8, 9, 10, 5, 11}));
    EXPECT_EQ(fight.Record().header.stage, 3);
    // Kept so its removal can be checked once the sheep itself is gone.
    const Entity_Handle companion = fight.Record().companion;
    ASSERT_TRUE(fight.world.Step_Until([&] { return !fight.world.Alive(fight.sheep); }, 20.0f));
    // The companion does not outlive the sheep.
    EXPECT_FALSE(fight.world.Alive(companion));
}

TEST(Boss_Sheep, AStageThatCannotShootAlternatesJumpsAndBreaths) {
    // Only the first stage is overridden, with no bullets, so the cycle must leave out shooting.
    Sheep_Fight fight(R"({"Boss_Sheep_Config": {"basic": {"stage_config": [{"bullet_count": 0}]}}})");
    // -1 is never a state, so Order records the full 20 seconds.
    const std::vector<int32_t> order = fight.Order(-1, 20.0f);
    ASSERT_GE(order.size(), 6u);
    for (size_t i = 0; i < order.size(); ++i) EXPECT_NE(order[i], 7) << i;
    EXPECT_EQ(fight.world.Count<Component_Projectile_Bullet>(), 0);
}

TEST(Boss_Sheep, ZeroJumpsMakeOneJumpAndAZeroJumpTimeLandsAtOnce) {
    Sheep_Fight fight(R"({"Boss_Sheep_Config": {"basic": {"stage_config": [{"jump_count": 0, "jump_time": 0}]}}})");
    ASSERT_TRUE(fight.Reach(5, 5.0f));
    // With jump_time 0, a single step after entering 5 is enough to land.
    fight.world.Step();
    EXPECT_EQ(fight.State(), 6) << "one jump, landed in its first step";
    ASSERT_TRUE(fight.Reach(5, 10.0f)) << "the next run after breathing and shooting";
}

TEST(Boss_Sheep, JumpTargetsStayInsideTheLevel) {
    // A range of 20 would carry many targets well past the bounds checked below, so only the clamp
    // keeps them in.
    Sheep_Fight fight(R"({"Boss_Sheep_Config": {"basic": {"stage_config": [{"jump_target_offset_range": 20}]}}})");
    for (int run = 0; run < 40; ++run) {
        // run % 2 picks the x edge and run % 3 the y edge, so the hero visits all four corners:
        // run 0 is (31.9, 31.9), run 1 (0.1, 0.1), run 2 (31.9, 0.1), run 3 (0.1, 31.9).
        fight.world.Put_Hero({run % 2 ? 0.1f : 31.9f, run % 3 ? 0.1f : 31.9f});
        fight.world.Step();
        // Only steps where the sheep is in 5 have a fresh jump target to check.
        if (fight.State() != 5) continue;
        const glm::vec3 target = fight.Record().jump_target;
        EXPECT_GE(target.x, 0.5f);
        EXPECT_GE(target.y, 0.5f);
        EXPECT_LE(target.x, 31.5f);
        EXPECT_LE(target.y, 31.5f);
    }
}

TEST(Boss_Sheep, TheEscalateSwitchIsIgnoredInTheLastStage) {
    Sheep_Fight fight;
    ASSERT_TRUE(fight.Reach(6));
    // Forced to stage 3 mid-breath, the stage this test treats as the last.
    fight.Record().header.stage = 3;
    boss__boss_sheep__debug_trigger_escalate = true;
    const std::vector<int32_t> order = fight.Order(6, 20.0f);
    for (int32_t state : order) EXPECT_NE(state, 8);
    EXPECT_EQ(fight.Record().header.stage, 3);
    // The switch is left set when it is ignored, not cleared.
    EXPECT_TRUE(boss__boss_sheep__debug_trigger_escalate) << "left for a stage that has somewhere to go";
}

TEST(Boss_Sheep, SheepRainOnTheArenaOnlyWhileTheWorldHasRoom) {
    Sheep_Fight fight(R"({"Boss_Sheep_Config": {"basic": {"stage_config": [{"sheep_spam_interval": 0.5}]}}})");
    ASSERT_TRUE(fight.Reach(5));
    const int32_t before = fight.world.sim.spawn_queue->Pending_Spawns();
    // 0.49 plus a 0.02 step passes the 0.5 interval, so this step must drop meteorites.
    fight.Record().meteorite_timer = 0.49f;
    fight.world.Step(0.02f);
    EXPECT_GE(fight.world.sim.spawn_queue->Pending_Spawns() - before, 2) << "one at each of the two spots";
    // A crowded world: the timer restarts and nothing falls.
    auto& walkers = fight.world.sim.components.Get<Component_Unit_AI_Basic_Melee>();
    // 2001 melee AI components on bare entities crowd the world without spawning anything.
    for (int i = 0; i < 2001; ++i) walkers.Add_Component(fight.world.sim.entities->Create());
    fight.world.Step();
    const int32_t crowded = fight.world.sim.spawn_queue->Pending_Spawns();
    fight.Record().meteorite_timer = 0.49f;
    fight.world.Step(0.02f);
    EXPECT_LE(fight.world.sim.spawn_queue->Pending_Spawns(), crowded);
    // The timer is restarted even though nothing fell.
    EXPECT_LT(fight.Record().meteorite_timer, 0.1f);
}

TEST(Boss_Sheep, ARainInTheSecondStageDropsOneMeteoriteOnEachSpotOfTheMap) {
    const Boss_Area trigger = {"Boss Sheep Start Trigger", {{14.0f, 14.0f}, {18.0f, 18.0f}}};
    const struct {
        const char* name;
        std::vector<glm::vec2> spots;
    } cases[] = {{"no spot", {}}, {"one spot", {{4.5f, 4.5f}}}, {"three spots", {{4.5f, 4.5f}, {26.5f, 26.5f}, {9.5f, 22.5f}}}};
    for (const auto& c : cases) {
        std::vector<Boss_Area> areas = {trigger};
        // Each spot becomes a one-unit box centred on it, so a meteorite aimed at the box centre
        // compares equal to the spot.
        for (const glm::vec2 spot : c.spots)
            areas.push_back({"Boss Sheep Meteorite", {spot - glm::vec2(0.5f), spot + glm::vec2(0.5f)}});
        boss__boss_sheep__debug_skip_intro = true;
        // Only the second stage_config entry sets the interval; the stage is then forced to 2 so
        // that entry's rain runs.
        Boss_World world(areas.data(), int32_t(areas.size()), 7,
                         R"({"Boss_Sheep_Config": {"basic": {"stage_config": [{}, {"sheep_spam_interval": 0.5}]}}})");
        const Entity_Handle sheep = world.Spawn(Entity_Type::et_boss_sheep, {16.0f, 16.0f, 0.0f});
        world.Put_Hero({16.0f, 16.0f});
        Component_Boss_Sheep& r = world.sim.components.Get<Component_Boss_Sheep>().Get_Component(sheep);
        ASSERT_TRUE(world.Step_Until([&] { return r.header.state == 5; }, 30.0f)) << c.name;
        r.header.stage = 2;
        r.meteorite_timer = 0.49f;
        world.Step(0.02f);  // the rain is posted
        world.Step(0.02f);  // and built
        // Cleared before the world goes out of scope, as Sheep_Fight's destructor does for the
        // other tests.
        boss__boss_sheep__debug_skip_intro = false;
        auto& meteorites = world.sim.components.Get<Component_Meteorite>();
        std::vector<glm::vec2> fallen;
        for (uint32_t i = 0; i < meteorites.Count(); ++i) fallen.push_back(glm::vec2(meteorites.Record_At(i).target));
        // With no spot, no meteorite may appear; otherwise exactly one per spot.
        ASSERT_EQ(fallen.size(), c.spots.size()) << c.name;
        for (const glm::vec2 spot : c.spots)
            EXPECT_EQ(std::count(fallen.begin(), fallen.end(), spot), 1) << c.name << ": one at " << spot.x << ", " << spot.y;
    }
}

}  // namespace
