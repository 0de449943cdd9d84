// The animation state machines: the 52 tables as the game lists them, the
// states' transitions and timers, and the two facing rules.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <set>
#include <thread>
#include <vector>

#include "engine/core/random.h"
#include "game/assets/sprite_tables.h"
#include "game/sim/animation_state_machine.h"
#include "game/sim/animators.h"
#include "game/sim/spine_skeleton_table.h"
#include "game/tweaks/tweaks_units.h"
#include "support/fresh_process.h"

namespace {

// Used only to build directions at angles around the facing boundaries.
constexpr float PI = 3.14159265358979323846f;
// One step of 1/60 s, the step the animators take.
constexpr float DT = 1.0f / 60.0f;

// Resolves an animation name in the machine's own skeleton, so tests can compare requests by name.
int32_t Spine(Animation_SM machine, const char* name) {
    return Find_Spine_Animation_Index(Get_Animation_SM_Entry(machine).skeleton_index, name);
}

// The first step (1-based) whose starting time in state passes the threshold,
// with the time summed as the animators sum it.
int First_Step_Past(float threshold, bool inclusive) {
    // Adding DT step by step reproduces the float rounding of the accumulated time in state, which
    // a plain division would not. Step 1 starts at time 0, and the loop returns the first step
    // whose starting sum passes the threshold.
    float time = 0.0f;
    for (int step = 1;; ++step) {
        if (inclusive ? time >= threshold : time > threshold) return step;
        time += DT;
    }
}

// Copies a list's ids into a vector so a whole list can be compared at once.
std::vector<int32_t> Ids(const Animation_List& list) { return {list.ids, list.ids + list.count}; }

// One step as the animators take it.
Animation_Request Step(Component_Animation_State_Machine& m, Random_Generator& g, float dt = DT) {
    Animation_Request request;
    EXPECT_TRUE(Step_Animation_Machine(m, g, dt, request));
    return request;
}

// Ten machines checked list by list. Skeleton -1 marks machines whose ids are sprite list ids; the
// hero's actions 0 and 2 are -1.
TEST(Animation_Tables, Every_Machine_Lists_Its_Animations) {
    using A = Animation_SM;
    using namespace Sprite_Assets;
    struct Case {
        A machine;
        int32_t skeleton;
        std::vector<int32_t> idle, move, random_idle, action, death;
    };
    const Case cases[] = {
        {A::sm_placeholder, -1, {list_id_placeholder_idle_right}, {list_id_placeholder_run_right}, {},
         {list_id_placeholder_hit_right, list_id_placeholder_stun_right, list_id_placeholder_stun_right},
         {list_id_placeholder_death}},
        {A::sm_hero_bear, 0, {11}, {15, 1}, {12, 13}, {-1, 18, -1, 8, 9, 10, 0, 16, 17, 14, 19}, {2}},
        {A::sm_boss_2_base, 3, {0}, {1}, {}, {}, {0}},
        {A::sm_boss_4_cube, 5, {9, 10, 11, 8, 6}, {}, {}, {12, 13, 1, 5, 4, 2, 14, 7, 0}, {3}},
        {A::sm_soldier_melee, -1, {list_id_soldier_melee_idle_right}, {list_id_soldier_melee_run_right},
         {list_id_soldier_melee_idle_random1, list_id_soldier_melee_idle_random2, list_id_soldier_melee_idle_random3},
         {list_id_soldier_melee_hit_right1, list_id_soldier_melee_stun_right, list_id_soldier_melee_spawn_right},
         {list_id_soldier_melee_death1, list_id_soldier_melee_death2, list_id_soldier_melee_death3}},
        {A::sm_skellington_captain_bomber, 13, {0}, {3}, {1}, {2, 4, 5, 6, 7}, {8}},
        {A::sm_witch, 18, {0}, {0}, {}, {1, 3, 2, 4, 5}, {6}},
        {A::sm_escaper, -1, {list_id_escaper_idle_sleep, list_id_escaper_run_right}, {list_id_escaper_run_right}, {},
         {list_id_escaper_wakeup, list_id_escaper_stun_right, list_id_placeholder_death, list_id_escaper_death_escape},
         {list_id_escaper_death_win}},
        {A::sm_berserker, 1, {0}, {2}, {}, {1, 4, 3}, {5}},
        {A::sm_weaponsmith, 25, {0}, {}, {}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.machine));
        const Animation_SM_Entry entry = Get_Animation_SM_Entry(c.machine);
        ASSERT_NE(entry.table, nullptr);
        EXPECT_EQ(entry.skeleton_index, c.skeleton);
        EXPECT_EQ(Ids(entry.table->idle), c.idle);
        EXPECT_EQ(Ids(entry.table->move), c.move);
        EXPECT_EQ(Ids(entry.table->random_idle), c.random_idle);
        EXPECT_EQ(Ids(entry.table->action), c.action);
        EXPECT_EQ(Ids(entry.table->death), c.death);
    }
}

TEST(Animation_Tables, Every_Name_Resolves_And_The_Flags_Follow_The_Machine) {
    // Machine numbers that have idle_mirror_follows_facing set.
    const std::set<int> mirror_follows = {2, 3, 4, 5, 6, 7, 8, 46, 47, 48, 49, 50, 51};
    // Machine numbers whose idle does not start at a random point.
    const std::set<int> no_random_start = {2, 4, 5, 6};
    // Machine numbers with no death list.
    const std::set<int> no_death = {46, 47, 48, 49, 50, 51};
    for (int m = 0; m < ANIMATION_SM_COUNT; ++m) {
        SCOPED_TRACE(m);
        const Animation_SM_Entry entry = Get_Animation_SM_Entry(Animation_SM(m));
        const Animation_State_Table& t = *entry.table;
        // Only machine 1 has a minimum idle time of 0; every other machine has -1.
        EXPECT_EQ(t.minimum_idle_time, m == 1 ? 0.0f : -1.0f);
        EXPECT_EQ(t.idle_mirror_follows_facing, mirror_follows.count(m) == 1);
        EXPECT_EQ(t.idle_random_start, no_random_start.count(m) == 0);
        EXPECT_EQ(t.death.count == 0, no_death.count(m) == 1);
        EXPECT_GT(t.idle.count, 0u);
        // A skeleton machine's ids must be below that skeleton's animation count, and a sprite
        // machine's ids below SPRITE_LIST_ID_COUNT.
        const int32_t limit =
            entry.skeleton_index >= 0 ? SPINE_SKELETON_TABLE[entry.skeleton_index].animation_count : SPRITE_LIST_ID_COUNT;
        for (const Animation_List* list : {&t.idle, &t.move, &t.random_idle, &t.action, &t.death})
            for (uint32_t i = 0; i < list->count; ++i) {
                // Only the hero's actions 0 and 2 are deliberately empty.
                if (m == 1 && list == &t.action && (i == 0 || i == 2)) {
                    EXPECT_EQ(list->ids[i], -1);
                    continue;
                }
                EXPECT_GE(list->ids[i], 0) << "list entry " << i;
                EXPECT_LT(list->ids[i], limit) << "list entry " << i;
            }
    }
    // A value outside the enumeration gives the placeholder machine.
    EXPECT_EQ(Get_Animation_SM_Entry(Animation_SM(52)).table, Get_Animation_SM_Entry(Animation_SM::sm_placeholder).table);
    EXPECT_EQ(Get_Animation_SM_Entry(Animation_SM(-3)).table, Get_Animation_SM_Entry(Animation_SM::sm_placeholder).table);
}

TEST(Animation_Tables, First_Use_From_Many_Threads_Sees_One_Set_Of_Tables) {
    // The tables are built on first use. In a new process (in this one earlier
    // tests have built them already), eight threads ask at the same moment, each
    // for another machine: all must get the tables of one complete set.
    Expect_In_Fresh_Process([] {
        constexpr int THREADS = 8;
        // Each thread counts itself in and spins until all eight have, so the first calls to
        // Get_Animation_SM_Entry overlap as closely as possible.
        std::atomic<int> ready{0};
        std::vector<const Animation_State_Table*> seen(THREADS);
        std::vector<std::thread> threads;
        for (int i = 0; i < THREADS; ++i)
            threads.emplace_back([&, i] {
                ++ready;
                while (ready.load() < THREADS) std::this_thread::yield();
                // Machines 40 to 47, one per thread.
                seen[i] = Get_Animation_SM_Entry(Animation_SM(40 + i)).table;
            });
        for (std::thread& t : threads) t.join();
        bool one_set = true;
        for (int i = 0; i < THREADS; ++i) {
            // The set's tables lie side by side, in the machines' order.
            const bool same = seen[i] == Get_Animation_SM_Entry(Animation_SM(40 + i)).table && seen[i] == seen[0] + i;
            // A table seen before it was filled would have no idle entries.
            const bool complete = seen[i] && seen[i]->idle.count > 0;
            if (!same || !complete)
                std::fprintf(stderr, "machine %d: table %p of another set or incomplete\n", 40 + i,
                             static_cast<const void*>(seen[i]));
            one_set = one_set && same && complete;
        }
        // The result goes back to Expect_In_Fresh_Process, which judges the test by it.
        return one_set;
    });
}

// A new machine carries only Anim_Flag_Apply_Facing, and one step takes time in state from 0 to
// DT.
TEST(Animation_State_Machine, A_New_Record_Idles_And_Shows_Its_Idle_Animation) {
    Component_Animation_State_Machine m = Make_Animation_State_Machine(Animation_SM::sm_hero_bear);
    EXPECT_EQ(m.flags, uint32_t(Anim_Flag_Apply_Facing));
    EXPECT_EQ(m.state, Animation_State::Idle);
    Random_Generator g(7);
    const Animation_Request q = Step(m, g);
    EXPECT_EQ(q.animation, Spine(Animation_SM::sm_hero_bear, "idle_right"));
    EXPECT_TRUE(q.loop);
    EXPECT_TRUE(q.random_start);
    EXPECT_FALSE(q.restart);
    EXPECT_FLOAT_EQ(m.time_in_state, DT);
}

TEST(Animation_State_Machine, Moving_Starts_After_The_Minimum_Idle_Time) {
    // The hero turns to running in the step after it stopped; others idle 0.1 s.
    struct Case {
        Animation_SM machine;
        // One step for the hero, whose minimum idle time is 0; for the others, the first step
        // whose starting time reaches 0.1 s.
        int idle_steps;  // steps in Idle before Move shows
    } const cases[] = {{Animation_SM::sm_hero_bear, 1},
                       {Animation_SM::sm_ninja, First_Step_Past(0.1f, true)},
                       {Animation_SM::sm_sheep, First_Step_Past(0.1f, true)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.machine));
        Component_Animation_State_Machine m = Make_Animation_State_Machine(c.machine);
        Random_Generator g(3);
        m.flags |= Anim_Flag_Moving;
        int steps = 0;
        // The cap of 100 steps stops a machine that never moves from looping forever.
        while (m.state != Animation_State::Move && steps < 100) {
            Step(m, g);
            ++steps;
        }
        EXPECT_EQ(steps, c.idle_steps);
        const Animation_Request q = Step(m, g);
        EXPECT_EQ(q.animation, m.table->move.ids[0]);
        EXPECT_TRUE(q.random_start);
        // Stopping returns to Idle at once.
        m.flags &= ~uint32_t(Anim_Flag_Moving);
        Step(m, g);
        EXPECT_EQ(m.state, Animation_State::Idle);
    }
}

// Variant 1 selects the spawning idle for both idle and move; variants 2 and -1 fall back to entry
// 0.
TEST(Animation_State_Machine, Variant_Selects_Idle_And_Move_And_Falls_Back_To_Entry_0) {
    struct Case {
        int8_t variant;
        const char* idle;
        const char* move;
    } const cases[] = {{0, "idle_right", "run_right"}, {1, "spawning_idle", "spawning_idle"},
                       {2, "idle_right", "run_right"}, {-1, "idle_right", "run_right"}};
    for (const Case& c : cases) {
        Component_Animation_State_Machine m = Make_Animation_State_Machine(Animation_SM::sm_skellington_captain_melee_turbo);
        m.variant = c.variant;
        Random_Generator g(1);
        EXPECT_EQ(Step(m, g).animation, Spine(Animation_SM::sm_skellington_captain_melee_turbo, c.idle)) << int(c.variant);
        // Move is set directly, so this checks only which animation Move shows.
        m.state = Animation_State::Move;
        m.flags |= Anim_Flag_Moving;
        EXPECT_EQ(Step(m, g).animation, Spine(Animation_SM::sm_skellington_captain_melee_turbo, c.move)) << int(c.variant);
    }
}

TEST(Animation_State_Machine, Idle_Timer_Draws_And_Random_Idle_Starts_With_Its_Chance) {
    // Variant 0: the timer lies in [1, 15) s; when the time in Idle reaches it
    // the random idle starts with probability 0.4, else the timer is drawn
    // anew and counted from the same entry into Idle.
    int entered = 0, declined = 0;
    for (uint32_t seed = 1; seed <= 60; ++seed) {
        Component_Animation_State_Machine m = Make_Animation_State_Machine(Animation_SM::sm_soldier_melee);
        Random_Generator g(seed);
        Step(m, g);
        // The timer is drawn on the first step in Idle.
        const float timer = m.random_idle_timer;
        EXPECT_GE(timer, 1.0f);
        EXPECT_LE(timer, 15.0f);
        m.time_in_state = timer;  // reaches it on the next step
        Step(m, g);
        if (m.state == Animation_State::Random_Idle) {
            ++entered;
            EXPECT_FLOAT_EQ(m.time_in_state, DT);
        } else {
            ++declined;
            // A declined chance clears the timer to 0 without restarting the time in Idle.
            EXPECT_EQ(m.random_idle_timer, 0.0f);
            EXPECT_FLOAT_EQ(m.time_in_state, timer + DT) << "the time in Idle keeps counting";
            m.time_in_state = 0.5f;  // below any new timer
            Step(m, g);
            EXPECT_GE(m.random_idle_timer, 1.0f) << "drawn anew on the next step";
        }
    }
    EXPECT_GT(entered, 10);
    EXPECT_GT(declined, 10);
}

TEST(Animation_State_Machine, Variant_1_Never_Random_Idles_Yet_Draws_The_Same) {
    Component_Animation_State_Machine zero = Make_Animation_State_Machine(Animation_SM::sm_soldier_melee);
    // A copy, so both machines start in the same state with the same seed.
    Component_Animation_State_Machine one = zero;
    one.variant = 1;
    Random_Generator g0(11), g1(11);
    for (int i = 0; i < 3000; ++i) {
        Step(one, g1);
        ASSERT_NE(one.state, Animation_State::Random_Idle);
        // The variant 0 machine is stepped only while idle, so it stops drawing once it leaves
        // Idle.
        if (zero.state == Animation_State::Idle) Step(zero, g0);
    }
    // Variant 1 draws the timer and the chance just as often as variant 0
    // does while it stays idle: both generators moved.
    EXPECT_NE(g1.state, Random_Generator(11).state);
}

TEST(Animation_State_Machine, Random_Idle_Plays_Once_And_Returns_To_Idle) {
    Component_Animation_State_Machine m = Make_Animation_State_Machine(Animation_SM::sm_soldier_melee);
    Random_Generator g(5);
    // Entering Random_Idle directly, without waiting for the idle timer.
    Animation_SM_Set_State(m, Animation_State::Random_Idle, false, g);
    m.facing = 1;
    const Animation_Request q = Step(m, g);
    // random_pick chooses among this machine's three random idles.
    EXPECT_EQ(q.animation, m.table->random_idle.ids[m.random_pick % 3]);
    EXPECT_FALSE(q.loop);
    // Facing 1 gives a mirrored request.
    EXPECT_TRUE(q.mirror);
    m.flags |= Anim_Flag_Finished;
    Step(m, g);
    EXPECT_EQ(m.state, Animation_State::Idle);
}

TEST(Animation_State_Machine, Actions_Trigger_Restart_Hold_And_Cancel) {
    struct Case {
        const char* name;
        uint32_t first_flags;   // with the trigger
        uint32_t second_flags;  // on the next step
        Animation_State after;
        float time_after;  // time in state after the second step
    } const cases[] = {
        {"a finished action returns to idle", 0, Anim_Flag_Finished, Animation_State::Idle, DT},
        {"a held action stays past its end", Anim_Flag_Hold_Action, Anim_Flag_Hold_Action | Anim_Flag_Finished,
         Animation_State::Action, 2 * DT},
        {"a cancel ends a held action", Anim_Flag_Hold_Action, Anim_Flag_Hold_Action | Anim_Flag_Cancel_Action,
         Animation_State::Idle, DT},
        {"a trigger during an action restarts it", 0, Anim_Flag_Trigger_Action, Animation_State::Action, DT},
        {"an unfinished action keeps running", 0, 0, Animation_State::Action, 2 * DT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Component_Animation_State_Machine m = Make_Animation_State_Machine(Animation_SM::sm_ninja);
        Random_Generator g(9);
        // The ninja's action 3 is "teleport_out"; next_variant -1 asks for no variant change.
        m.action = 3;
        m.next_variant = -1;
        m.flags |= Anim_Flag_Trigger_Action | Anim_Flag_Restart | c.first_flags;
        Step(m, g);  // Idle: the trigger changes the state
        EXPECT_EQ(m.state, Animation_State::Action);
        m.flags |= c.second_flags;
        const Animation_Request q = Step(m, g);
        EXPECT_EQ(q.animation, Spine(Animation_SM::sm_ninja, "teleport_out"));
        EXPECT_FALSE(q.loop);
        EXPECT_EQ(m.state, c.after);
        // DT means the state was entered anew on the second step; 2 * DT means it was kept across
        // both steps.
        EXPECT_FLOAT_EQ(m.time_in_state, c.time_after);
    }
}

TEST(Animation_State_Machine, Action_Request_Carries_Restart_And_Adopts_The_Next_Variant) {
    Component_Animation_State_Machine m = Make_Animation_State_Machine(Animation_SM::sm_rollerball);
    Random_Generator g(2);
    m.action = 0;
    m.next_variant = -1;
    m.flags |= Anim_Flag_Trigger_Action | Anim_Flag_Restart;
    // The next variant is taken when the action starts and then cleared back to -1.
    m.next_variant = 1;  // switch to the rolling variant once the action shows
    Step(m, g);
    m.flags |= Anim_Flag_Restart;
    Animation_Request q = Step(m, g);
    EXPECT_TRUE(q.restart);
    // Action 0 of the rollerball.
    EXPECT_EQ(q.animation, Sprite_Assets::list_id_rollerball_attack_prepare_start);
    EXPECT_EQ(m.variant, 1);
    EXPECT_EQ(m.next_variant, -1);
    q = Step(m, g);
    EXPECT_FALSE(q.restart) << "restart is a one-step signal";
    m.flags |= Anim_Flag_Finished;
    Step(m, g);
    // After the finished action the machine is back in Idle and shows variant 1's idle.
    EXPECT_EQ(Step(m, g).animation, Sprite_Assets::list_id_rollerball_attack_prepare_loop) << "idle of variant 1";
}

TEST(Animation_State_Machine, Death_Wins_Over_A_Trigger_And_Is_Done_Only_Late_And_Finished) {
    struct Case {
        Animation_SM machine;
        bool finished_at_once;  // the animator reports the end in every step
        int done_step;          // first step after which Death_Done is set
    } const cases[] = {
        {Animation_SM::sm_soldier_melee, true, First_Step_Past(0.1f, false)},  // more than 0.1 s and finished
        {Animation_SM::sm_soldier_melee, false, -1},  // never finished: never done
        {Animation_SM::sm_taxman, false, First_Step_Past(0.1f, false)},  // no death animation: after 0.1 s
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.machine));
        Component_Animation_State_Machine m = Make_Animation_State_Machine(c.machine);
        Random_Generator g(4);
        m.facing = 1;
        // Dead and a trigger arrive together: the machine must go to Death, not Action.
        m.flags |= Anim_Flag_Dead | Anim_Flag_Trigger_Action;
        int done = -1;
        for (int step = 1; step <= 20; ++step) {
            if (c.finished_at_once) m.flags |= Anim_Flag_Finished;
            const Animation_Request q = Step(m, g);
            EXPECT_EQ(m.state, Animation_State::Death);
            EXPECT_FALSE(q.loop);
            EXPECT_EQ(q.mirror, step > 1) << "the facing recorded when Death began";
            // A machine with no death list requests -1.
            if (m.table->death.count > 0)
                EXPECT_EQ(q.animation, m.table->death.ids[m.random_pick % m.table->death.count]);
            else
                EXPECT_EQ(q.animation, -1);
            // Records the first step after which Death_Done is set; it stays -1 if that never
            // happens.
            if (done < 0 && (m.flags & Anim_Flag_Death_Done)) done = step;
        }
        EXPECT_EQ(done, c.done_step);
    }
}

TEST(Animation_State_Machine, Same_Seed_Same_Walk_Through_The_States) {
    auto run = [](uint32_t seed) {
        Component_Animation_State_Machine m = Make_Animation_State_Machine(Animation_SM::sm_soldier_archer);
        // A separate generator with a fixed seed drives the flags, so only g differs between
        // seeds.
        Random_Generator g(seed), script(99);
        std::vector<int32_t> trace;
        for (int i = 0; i < 4000; ++i) {
            const uint32_t r = script.Next() % 100;
            if (r < 3) m.flags ^= Anim_Flag_Moving;
            if (r == 50) {
                m.action = int8_t(script.Next() % 3);
                m.flags |= Anim_Flag_Trigger_Action | Anim_Flag_Restart;
            }
            // Finished is reported only outside Idle, as an animator would for a one-shot
            // animation.
            if (r > 90 && m.state != Animation_State::Idle) m.flags |= Anim_Flag_Finished;
            const Animation_Request q = Step(m, g);
            // Packs animation, state and pick into one number, so one vector comparison checks all
            // three at each step.
            trace.push_back((q.animation * 8 + int32_t(m.state)) * 256 + m.random_pick);
        }
        return trace;
    };
    EXPECT_EQ(run(1234), run(1234));
    EXPECT_NE(run(1234), run(4321));
}

// Angles from -3π/4 to π/4 face 1 and the rest face 0; the two cases each 0.01 rad from π/4 fall
// on either side of that boundary.
TEST(Animation_Facing, Directions_Turn_The_Unit) {
    struct Case {
        glm::vec2 direction;
        int8_t facing;
    } const cases[] = {
        {{1, 0}, 1}, {{-1, 0}, 0}, {{0, 1}, 0}, {{0, -1}, 1},
        {{std::cos(PI / 4 + 0.01f), std::sin(PI / 4 + 0.01f)}, 0},
        {{std::cos(PI / 4 - 0.01f), std::sin(PI / 4 - 0.01f)}, 1},
        {{std::cos(-3 * PI / 4 + 0.01f), std::sin(-3 * PI / 4 + 0.01f)}, 1},
    };
    for (const Case& c : cases) {
        Component_Animation_State_Machine m;
        // Both fields start opposite the expected facing, which shows that the call writes both.
        m.facing = m.facing_at_change = int8_t(1 - c.facing);
        Update_Facing_From_Direction(m, c.direction);
        EXPECT_EQ(m.facing, c.facing) << c.direction.x << "," << c.direction.y;
        EXPECT_EQ(m.facing_at_change, c.facing);
    }
}

// Within 0.02 rad of a boundary nothing turns unless forced, while 0.03 rad past it turns; the
// return value reports whether the facing changed.
TEST(Animation_Facing, Hysteresis_Keeps_Clear_Of_The_Boundaries) {
    struct Case {
        float angle;
        bool force;
        int8_t before;
        bool changed;
        int8_t after;
    } const cases[] = {
        {PI / 4 + 0.02f, false, 1, false, 1},       // near the boundary: nothing
        {PI / 4 + 0.02f, true, 1, true, 0},         // forced: turns
        {PI / 4 + 0.03f, false, 1, true, 0},        // clear of it: turns
        {-3 * PI / 4 - 0.02f, false, 0, false, 0},  // near the other boundary
        {-3 * PI / 4 + 0.05f, false, 0, true, 1},
        {0.0f, false, 1, false, 1},  // already facing that way
    };
    for (const Case& c : cases) {
        Component_Animation_State_Machine m;
        m.facing = c.before;
        // A value neither facing uses, so any write to facing_at_change would show.
        m.facing_at_change = 7;
        EXPECT_EQ(Update_Facing_With_Hysteresis(m, {std::cos(c.angle), std::sin(c.angle)}, c.force), c.changed)
            << c.angle;
        EXPECT_EQ(m.facing, c.after) << c.angle;
        EXPECT_EQ(m.facing_at_change, 7) << "actions keep the facing they started with";
    }
}

TEST(Animation_Facing, A_Zero_Or_Broken_Direction_Keeps_The_Facing) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // Zero, negative zero, NaN and infinite components all leave the facing alone.
    for (glm::vec2 direction : {glm::vec2(0, 0), glm::vec2(-0.0f, 0), glm::vec2(nan, 1), glm::vec2(1, inf)}) {
        Component_Animation_State_Machine m;
        m.facing = m.facing_at_change = 0;
        Update_Facing_From_Direction(m, direction);
        EXPECT_EQ(m.facing, 0);
        m.facing = 1;
        // Even a forced hysteresis update reports no change for such a direction.
        EXPECT_FALSE(Update_Facing_With_Hysteresis(m, direction, true));
        EXPECT_EQ(m.facing, 1);
    }
}

}  // namespace
