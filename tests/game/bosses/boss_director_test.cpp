/*
 * Tests the boss director's fight through a Boss_World that spawns it beside the hero and steps
 * the simulation. After each run of steps, the tests read the director's record, health and the
 * HUD mode. States are compared as bare numbers: 1 on the first step, 3 once it fights and zaps, 4
 * after the ending pause is taken, and 5 before its death is counted. The intro-skip tweak is a
 * global switch that tests turn on, and the fixture's destructor turns it off again.
 */
#include "boss_world.h"
#include "engine/text/l10n.h"
#include "game/schema/enums_entity_type.h"
#include "game/schema/enums_l10n.h"
#include "game/sim/game_status.h"
#include "game/sim/hud_mode.h"
#include "game/tweaks/tweaks_bosses.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A single 4 by 4 trigger square around the director's spawn point (16,16); the hero is placed at
// (16,17), inside it.
constexpr Boss_Area DIRECTOR_AREAS[] = {{"Boss Director Start Trigger", {{14.0f, 14.0f}, {18.0f, 18.0f}}}};

struct Director_Test : testing::Test {
    Director_Test() {
        director = world.Spawn(Entity_Type::et_boss_director, {16.0f, 16.0f, 0.0f});
        world.Put_Hero({16.0f, 17.0f});
    }
    // The tweaks are globals, so clearing them here keeps one test's settings out of the next,
    // even when an ASSERT leaves the test early.
    ~Director_Test() override {
        boss__boss_director__debug_skip_intro = false;
        boss__boss_director__debug_instadeath = false;
    }
    Component_Boss_Director& Record() {
        return world.sim.components.Get<Component_Boss_Director>().Get_Component(director);
    }
    Component_Health& Health() { return world.sim.components.Get<Component_Health>().Get_Component(director); }
    // The flag stays as written until changed, so a test must clear it itself to end a hit.
    void Hit(bool on) { world.sim.components.Get<Component_Hit_Flag>().Get_Component(director).hit = on ? 1 : 0; }
    // Steps until the record reaches the state, giving up after the given simulated seconds (60 by
    // default); callers ASSERT the result because a timeout returns false.
    bool Reach(int32_t state, float seconds = 60.0f) {
        return world.Step_Until([&] { return Record().state == state; }, seconds);
    }
    // The line the Director shows now: the text of the shout's current line.
    std::string Line() {
        const Boss_Shout_Sequence& shout = Record().shout;
        // Gives an empty string once the sequence has run past its last line or when the line has
        // no text, so a finished shout compares equal to "" instead of reading a null pointer.
        return shout.current < shout.count && shout.lines[shout.current].text ? shout.lines[shout.current].text : "";
    }

    // The area count must match DIRECTOR_AREAS, which has one entry.
    Boss_World world{DIRECTOR_AREAS, 1};
    Entity_Handle director = ENTITY_NONE;
};

TEST_F(Director_Test, AfterItsIntroItZapsTheHeroAndCannotBeHurt) {
    // On the first step the director is in state 1 and the HUD is in mode 4, held on it for the
    // intro.
    world.Step();
    EXPECT_EQ(Record().state, 1);
    EXPECT_EQ(Get_HUD_Mode(world.sim), 4);
    ASSERT_TRUE(Reach(3));
    EXPECT_EQ(Get_HUD_Mode(world.sim), 2) << "the intro gave the camera back";
    EXPECT_TRUE(world.sim.Status().ending_pause_mode) << "a press of pause now ends the show";
    world.Step();
    // The resistance countdown is set far ahead (at least 99), and full health shows the fight
    // began with no damage taken.
    EXPECT_GE(world.sim.components.Get<Component_Damage_Resistance>().Get_Component(director).countdown, 99.0f);
    EXPECT_FLOAT_EQ(Health().health, Health().max_health);
    // A zap every two seconds.
    int32_t zaps = 0;
    // A zap resets zap_timer, so each step where it drops counts as one zap; 150 steps treated as
    // five seconds with a zap every two seconds give two.
    float last = Record().zap_timer;
    for (int i = 0; i < 30 * 5; ++i) {
        world.Step();
        zaps += Record().zap_timer < last ? 1 : 0;
        last = Record().zap_timer;
    }
    EXPECT_EQ(zaps, 2);
}

TEST_F(Director_Test, HitsDuringALineAreNotQueuedAndTheComplaintsCycle) {
    // With the intro skipped, the fight state comes within two seconds; the flag is cleared at
    // once so nothing later takes the skip path.
    boss__boss_director__debug_skip_intro = true;
    ASSERT_TRUE(Reach(3, 2.0f));
    boss__boss_director__debug_skip_intro = false;
    const char* complaints[] = {L10n_Get_String(L10n::id_boss_director_hit_1), L10n_Get_String(L10n::id_boss_director_hit_2),
                                L10n_Get_String(L10n::id_boss_director_hit_3), L10n_Get_String(L10n::id_boss_director_hit_4),
                                L10n_Get_String(L10n::id_boss_director_hit_5)};
    std::vector<std::string> heard;
    for (int complaint = 0; complaint < 6; ++complaint) {
        // A one-step hit pulse: set, step, clear.
        Hit(true);
        world.Step();
        Hit(false);
        world.Step();  // the line shows in the next step
        heard.push_back(Line());
        // Hits while it talks start nothing new.
        for (int i = 0; i < 10; ++i) {
            Hit(true);
            world.Step();
        }
        Hit(false);
        EXPECT_EQ(Line(), heard.back());
        // Waits until the shout has run past its last line, then takes one more step so the
        // director is idle before the next hit.
        ASSERT_TRUE(world.Step_Until([&] { return Record().shout.current >= Record().shout.count; }, 10.0f));
        world.Step();
    }
    // The sixth hit wraps around: complaint index 5 taken mod 5 is 0, the first line again.
    const std::vector<std::string> expected = {complaints[0], complaints[1], complaints[2],
                                               complaints[3], complaints[4], complaints[0]};
    EXPECT_EQ(heard, expected);
}

TEST_F(Director_Test, ThePauseAfterTheIntroKillsItSlowlyAndTheGameEndIsAskedForOnce) {
    boss__boss_director__debug_skip_intro = true;
    ASSERT_TRUE(Reach(3, 2.0f));
    boss__boss_director__debug_skip_intro = false;
    // Marking the ending pause as taken stands for the player pressing pause, and the next step
    // moves the director to state 4.
    world.sim.Status().ending_pause_taken = true;
    world.Step();
    EXPECT_EQ(Record().state, 4);
    EXPECT_EQ(Get_HUD_Mode(world.sim), 4) << "the camera holds on the Director to the end";
    // The bar drains in a straight line, to empty at 34 s.
    for (int i = 0; i < 17; ++i) world.Step(1.0f / 34.0f);
    EXPECT_NEAR(Health().health / Health().max_health, 1.0f - 0.5f / 34.0f, 0.002f);
    Game_Statistics& stats = *world.sim.Status().stats;
    EXPECT_EQ(stats.director_death_count, 0);
    // Reaching state 5 is not enough for the death to count; the 240 steps that follow let the
    // count rise to one.
    ASSERT_TRUE(Reach(5, 60.0f));
    for (int i = 0; i < 30 * 8; ++i) world.Step();
    EXPECT_EQ(stats.director_death_count, 1);
    EXPECT_TRUE(world.sim.Status().game_end_requested);
    // 300 more steps check that neither the count nor the entity changes after the death.
    for (int i = 0; i < 30 * 10; ++i) world.Step();
    EXPECT_EQ(stats.director_death_count, 1) << "one death, not one a step";
    EXPECT_TRUE(world.Alive(director)) << "the Director never removes itself";
}

TEST_F(Director_Test, SkippingTheIntroFightsInTheStepAfterTheFocus) {
    boss__boss_director__debug_skip_intro = true;
    // Records the state after each of four steps: 1, then 2 (the focus step), then 3 from the
    // third step on.
    std::vector<int32_t> states;
    for (int i = 0; i < 4; ++i) {
        world.Step();
        states.push_back(Record().state);
    }
    EXPECT_EQ(states, (std::vector<int32_t>{1, 2, 3, 3}));
    EXPECT_EQ(Get_HUD_Mode(world.sim), 2);
}

}  // namespace
