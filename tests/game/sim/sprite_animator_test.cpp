// Sprite frames: state machine loops skip their last frame, one-shots hold it
// and keep reporting their end, free loops show every frame but a closing
// repeat of the first, at the game's frame rate.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/random.h"
#include "engine/scene2d/sprite_database.h"
#include "game/assets/sprite_tables.h"
#include "game/sim/animators.h"
#include "sprite_fixture.h"
#include "game/tweaks/tweaks_simulation.h"
#include "support/fresh_process.h"
#include "support/log_capture.h"

namespace {

// One simulation step at 60 steps a second; with the 30 frames a second that TearDown restores,
// two steps make one frame time, e.g. 2 * (1/60) = 1/30.
constexpr float DT = 1.0f / 60.0f;


// All tests share one Sprite_Database built once per suite from an in-memory atlas; each test
// animates its own components against it, and after each test only the global default frame rate
// is restored.
class Sprite_Animator_Test : public ::testing::Test {
protected:
    // Only these five animations get atlas frames; every other catalogue entry, such as the sheep
    // death, ends up with no frames. Fire is added with close set, so its eighth frame reuses the
    // first frame's rectangle, which the database reports as last_repeats_first.
    static void SetUpTestSuite() {
        Test_Sprite_Atlas atlas;
        atlas.Add("bear-idle_right", 4, false);
        atlas.Add("bear-run_right", 8, false);
        atlas.Add("bear-hit_right", 4, false);
        atlas.Add("fire-loop_1", 8, true);
        atlas.Add("smoke-loop_1", 8, false);
        sprites = new Sprite_Database(GAME_SPRITE_CATALOGUE, atlas);
    }
    static void TearDownTestSuite() {
        delete sprites;
        sprites = nullptr;
    }
    // The zero-frame-time test sets the default rate to 0; without this reset every later test
    // would run with no frame time and stand still.
    void TearDown() override { animation__default_animation_fps = 30.0f; }

    // Index of an animation's first frame in the database; the absolute frame the animators write
    // is this plus the local frame index.
    static int32_t First(Sprite_Assets::Sprite_List_Id id) { return sprites->Get_Animation(id)->first; }

    // A bear unit with its sprite.
    struct Unit {
        // A new bear machine starts in Idle and, as the facing checks show, already applies its
        // facing to scale.
        Component_Animation_State_Machine machine = Make_Animation_State_Machine(Animation_SM::sm_bear);
        Component_Sprite_Animation animation;
        // Absolute sprite frame written by the animator; 0xFFFF is only its starting value.
        uint16_t frame = 0xFFFF;
        float scale = 1.0f;
    };
    // Passes the shared database and the caller's generator, so seeds control the random start
    // frames; a dt of 0 lets a test see the chosen start without advancing it.
    void Animate(Unit& unit, Random_Generator& generator, float dt = DT) {
        Animate_Sprite_Unit(unit.machine, unit.animation, unit.frame, unit.scale, *sprites, generator, dt);
    }

    static Sprite_Database* sprites;
};
Sprite_Database* Sprite_Animator_Test::sprites = nullptr;

// Checks the frame count and closing-repeat flag the database derives from the atlas; the sheep
// death, given no frames in SetUpTestSuite, must still be found but with count 0.
TEST_F(Sprite_Animator_Test, The_Database_Knows_Which_Loops_Close_On_Their_First_Frame) {
    struct Case {
        Sprite_Assets::Sprite_List_Id id;
        int32_t count;
        bool repeats;
    } const cases[] = {
        {Sprite_Assets::list_id_bear_run_right, 8, false},
        {Sprite_Assets::list_id_fire_loop_1, 8, true},
        {Sprite_Assets::list_id_smoke_loop_1, 8, false},
        {Sprite_Assets::list_id_sheep_death, 0, false},
    };
    for (const Case& c : cases) {
        const Sprite_Animation* animation = sprites->Get_Animation(c.id);
        ASSERT_NE(animation, nullptr);
        EXPECT_EQ(animation->count, c.count) << int(c.id);
        EXPECT_EQ(animation->last_repeats_first, c.repeats) << int(c.id);
    }
}

// The run animation has 8 frames, but a machine loop plays only local frames 0 to 6, keeping each
// for two steps at 30 frames a second.
TEST_F(Sprite_Animator_Test, A_Machine_Loop_Skips_Its_Last_Frame_And_Changes_Every_Second_Step) {
    Unit unit;
    unit.machine.flags |= Anim_Flag_Moving;
    Random_Generator g(1);
    // Through Idle into Move.
    while (unit.machine.state != Animation_State::Move) Animate(unit, g);
    // One more step after Move is entered; the frame then shown is the start that the expectation
    // below counts from.
    Animate(unit, g);
    const int32_t start = unit.animation.frame;
    std::vector<int32_t> frames;
    for (int step = 0; step < 40; ++step) {
        Animate(unit, g);
        // The unit stays on run_right for all 40 steps, so its absolute frame is that animation's
        // first index plus the local frame.
        ASSERT_EQ(unit.frame, First(Sprite_Assets::list_id_bear_run_right) + unit.animation.frame);
        frames.push_back(unit.animation.frame);
    }
    // Frames 0 to 6 in order, wrapping; one change every second step.
    int32_t expected = start;
    for (int step = 0; step < 40; ++step) {
        // The local frame advances on even steps and wraps from 6 to 0, e.g. start 5 gives 6, 6,
        // 0, 0, 1, 1 for steps 0 to 5.
        if (step % 2 == 0) expected = expected + 1 >= 7 ? 0 : expected + 1;
        EXPECT_EQ(frames[step], expected) << "step " << step;
        EXPECT_LT(frames[step], 7);
    }
}

// A frame loop outside the state machine plays every frame except a closing repeat: smoke has
// period 8, fire 7 because its eighth frame duplicates the first, and a duration factor of 2
// doubles each frame time to 4 steps.
TEST_F(Sprite_Animator_Test, A_Free_Loop_Shows_Every_Frame_But_A_Closing_Repeat) {
    struct Case {
        Sprite_Assets::Sprite_List_Id id;
        float duration_factor;
        int32_t period;        // frames shown
        int steps_per_frame;  // at 60 steps a second, 30 frames a second
    } const cases[] = {
        {Sprite_Assets::list_id_smoke_loop_1, 1.0f, 8, 2},
        {Sprite_Assets::list_id_fire_loop_1, 1.0f, 7, 2},
        {Sprite_Assets::list_id_smoke_loop_1, 2.0f, 8, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.id));
        Component_Sprite_Frame_Loop loop;
        loop.animation = c.id;
        loop.duration_factor = c.duration_factor;
        uint16_t frame = 0xFFFF;
        std::vector<int32_t> shown;
        // Runs two full periods so the wrap back to frame 0 is checked too.
        for (int step = 0; step < c.steps_per_frame * c.period * 2; ++step) {
            Animate_Sprite_Frame_Loop(loop, frame, *sprites, DT);
            shown.push_back(frame - First(c.id));
        }
        // The expected frame is (step + 1) / steps_per_frame mod period, e.g. fire at 2 steps a
        // frame: step 13 gives 7 mod 7 = 0, so local frame 7 is never shown.
        for (size_t step = 0; step < shown.size(); ++step)
            EXPECT_EQ(shown[step], int32_t((step + 1) / size_t(c.steps_per_frame)) % c.period) << "step " << step;
    }
}

// Plays the 4-frame hit animation once as an action and checks that it stops on local frame 3
// while the state stays Action.
TEST_F(Sprite_Animator_Test, A_One_Shot_Holds_Its_Last_Frame_And_Keeps_Reporting_Its_End) {
    Unit unit;
    Random_Generator g(2);
    unit.machine.action = 0;  // bear_hit_right, 4 frames
    unit.machine.next_variant = -1;
    // Trigger starts the action, Restart makes it begin at frame 0, and Hold keeps the machine in
    // Action after the end, which the final check relies on.
    unit.machine.flags |= Anim_Flag_Trigger_Action | Anim_Flag_Restart | Anim_Flag_Hold_Action;
    Animate(unit, g);  // the trigger turns Idle into Action
    std::vector<int> finished_steps;
    for (int step = 0; step < 14; ++step) {
        Animate(unit, g);
        // Anim_Flag_Finished is read after every step, so the list records each step on which the
        // end is reported, not just the first.
        if (unit.machine.flags & Anim_Flag_Finished) finished_steps.push_back(step);
        EXPECT_LE(unit.animation.frame, 3);
    }
    EXPECT_EQ(unit.animation.frame, 3);
    EXPECT_EQ(unit.frame, First(Sprite_Assets::list_id_bear_hit_right) + 3);
    // Frame 3 is reached at step 5; then the end is reported whenever another
    // frame time passes.
    EXPECT_EQ(finished_steps, (std::vector<int>{7, 9, 11, 13}));
    EXPECT_EQ(unit.machine.state, Animation_State::Action) << "held";
}

TEST_F(Sprite_Animator_Test, Restart_Random_Start_And_Mirroring) {
    // A move animation starts at a random frame; a restart of the same
    // animation starts it again from frame 0.
    std::vector<int32_t> starts;
    // With dt 0 the animator only picks the start frame; 24 seeds must spread it over more than
    // four of the run's 8 frames, each below 8.
    for (uint32_t seed = 1; seed <= 24; ++seed) {
        Unit unit;
        unit.machine.state = Animation_State::Move;
        unit.machine.flags |= Anim_Flag_Moving;
        Random_Generator g(seed);
        Animate(unit, g, 0.0f);
        EXPECT_EQ(unit.animation.animation, Sprite_Assets::list_id_bear_run_right);
        starts.push_back(unit.animation.frame);
        EXPECT_LT(unit.animation.frame, 8);
    }
    EXPECT_GT(std::set<int32_t>(starts.begin(), starts.end()).size(), 4u);

    Unit unit;
    Random_Generator g(3);
    unit.machine.state = Animation_State::Action;
    unit.machine.next_variant = -1;
    unit.machine.flags |= Anim_Flag_Hold_Action;
    // Five steps move the held action past frame 0, so the reset to 0 after Restart is visible.
    for (int i = 0; i < 5; ++i) Animate(unit, g);
    EXPECT_GT(unit.animation.frame, 0);
    unit.machine.flags |= Anim_Flag_Restart;
    Animate(unit, g);
    EXPECT_EQ(unit.animation.frame, 0);

    // The facing mirrors the sprite while the machine applies it.
    unit.machine.facing = unit.machine.facing_at_change = 1;
    Animate(unit, g);
    EXPECT_EQ(unit.scale, -1.0f);
    // The bear machine must have had Apply_Facing set for the flip above; with it cleared, turning
    // the facing back to 0 no longer touches scale.
    unit.machine.flags &= ~uint32_t(Anim_Flag_Apply_Facing);
    unit.machine.facing = unit.machine.facing_at_change = 0;
    Animate(unit, g);
    EXPECT_EQ(unit.scale, -1.0f) << "without the flag the drawing keeps its flip";
}

// 5.5 frame times at 30 frames a second advance smoke 5 frames in one call and keep the half frame
// time in loop.time; the next call advances 1000 more, wrapped by the 8-frame period.
TEST_F(Sprite_Animator_Test, A_Long_Step_Advances_Several_Frames_At_Once) {
    Component_Sprite_Frame_Loop loop;
    loop.animation = Sprite_Assets::list_id_smoke_loop_1;
    uint16_t frame = 0;
    Animate_Sprite_Frame_Loop(loop, frame, *sprites, 5.5f / 30.0f);
    EXPECT_EQ(loop.frame, 5);
    EXPECT_NEAR(loop.time, 0.5f / 30.0f, 1e-5f);
    Animate_Sprite_Frame_Loop(loop, frame, *sprites, 1000.0f / 30.0f);  // 1000 frames: 1005 mod 8
    EXPECT_EQ(loop.frame, 1005 % 8);
}

// Three ways to have no frames: no animation, an id past the table, and an animation with count 0.
// Neither animator writes the frame, which stays at 77.
TEST_F(Sprite_Animator_Test, Animations_Without_Frames_Leave_The_Sprite) {
    struct Case {
        int32_t animation;
        const char* what;
    } const cases[] = {{-1, "no animation"},
                       {SPRITE_LIST_ID_COUNT + 5, "outside the table"},
                       {Sprite_Assets::list_id_sheep_death, "no frames"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Component_Sprite_Frame_Loop loop;
        loop.animation = c.animation;
        uint16_t frame = 77;
        for (int i = 0; i < 10; ++i) Animate_Sprite_Frame_Loop(loop, frame, *sprites, DT);
        EXPECT_EQ(frame, 77);

        // A unit whose death has no frames: the sprite stays, the death is over at once.
        Component_Animation_State_Machine machine = Make_Animation_State_Machine(Animation_SM::sm_sheep);
        machine.flags |= Anim_Flag_Dead;
        Component_Sprite_Animation animation;
        animation.animation = c.animation;
        float scale = 1.0f;
        Random_Generator g(5);
        // Even for a dead sheep with no death frames, ten steps leave the frame alone while
        // Anim_Flag_Death_Done gets set.
        for (int i = 0; i < 10; ++i) Animate_Sprite_Unit(machine, animation, frame, scale, *sprites, g, DT);
        EXPECT_EQ(frame, 77);
        EXPECT_TRUE(machine.flags & Anim_Flag_Death_Done);
    }
}

// A frame time of 0 or below, from a zero or negative duration factor or a zero default rate, must
// freeze the frame and log its line at most once per process.
TEST_F(Sprite_Animator_Test, A_Frame_Time_Of_Zero_Stands_Still_With_One_Log_Line) {
    Component_Sprite_Frame_Loop loop;
    uint16_t frame = 0;
    // Loops with no duration, then with no default rate: each frame time is 0 or below.
    const auto stand_still = [&] {
        // Each call resets the loop to frame 2, so the run in a fresh process and the run here
        // start alike.
        loop = Component_Sprite_Frame_Loop();
        loop.animation = Sprite_Assets::list_id_smoke_loop_1;
        loop.frame = 2;
        loop.duration_factor = 0.0f;
        for (int i = 0; i < 5; ++i) Animate_Sprite_Frame_Loop(loop, frame, *sprites, DT);
        EXPECT_EQ(loop.frame, 2);
        loop.duration_factor = -1.0f;
        Animate_Sprite_Frame_Loop(loop, frame, *sprites, DT);
        loop.duration_factor = 1.0f;
        // With the factor back at 1, only the zero default rate keeps the frame time at 0, for
        // both the frame loop and the unit.
        animation__default_animation_fps = 0.0f;
        Unit unit;
        Random_Generator g(1);
        for (int i = 0; i < 5; ++i) {
            Animate_Sprite_Frame_Loop(loop, frame, *sprites, DT);
            Animate(unit, g);
        }
    };
    // The line comes once a process: seen from a new one.
    Expect_Logged_Once_In_Fresh_Process("Sprite_Animator: A frame time is 0 or below", stand_still);
    // In this process an earlier run may already have logged the line, so at most one line is
    // required here.
    Log_Capture log;
    stand_still();
    EXPECT_EQ(loop.frame, 2);
    // The written frame still matches local frame 2, so a frozen loop keeps writing its current
    // frame.
    EXPECT_EQ(frame, First(Sprite_Assets::list_id_smoke_loop_1) + 2);
    EXPECT_LE(log.Count("Sprite_Animator: A frame time is 0 or below"), 1);
}

// Forty units are driven by a fixed script generator for 600 steps; only the animation generator's
// seed varies, so equal seeds must give equal traces and different seeds different ones.
TEST_F(Sprite_Animator_Test, Same_Seed_Same_Frames_Over_Many_Steps) {
    auto run = [&](uint32_t seed) {
        std::vector<Unit> units(40);
        Random_Generator g(seed), script(17);
        std::vector<uint32_t> trace;
        for (int step = 0; step < 600; ++step) {
            for (Unit& unit : units) {
                // Draws below 4 (2 in 100) toggle movement; the value 9 triggers a restarted
                // action of kind 0 to 2 and 11 flips the facing.
                const uint32_t r = script.Next() % 200;
                if (r < 4) unit.machine.flags ^= Anim_Flag_Moving;
                if (r == 9) {
                    unit.machine.action = int8_t(script.Next() % 3);
                    unit.machine.flags |= Anim_Flag_Trigger_Action | Anim_Flag_Restart;
                }
                if (r == 11) unit.machine.facing ^= 1;
                Animate(unit, g);
                // Packs each unit's step into one value: frame shifted by 8, state by 1, plus a
                // flipped bit, e.g. frame 5, state 2, flipped gives 1280 + 4 + 1 = 1285.
                trace.push_back(uint32_t(unit.frame) << 8 | uint32_t(unit.machine.state) << 1 | (unit.scale < 0));
            }
        }
        return trace;
    };
    EXPECT_EQ(run(2024), run(2024));
    EXPECT_NE(run(2024), run(2025));
}

// IDLE is compared with a fixed constant, IN and OUT with Djb2_Hash computed at run time, and IN
// and OUT must differ.
TEST(Animation_Name_Ids, Are_The_Name_Hashes) {
    EXPECT_EQ(ANIMATION_NAME_ID_IDLE, 0x7C985B03u);  // djb2("idle")
    EXPECT_EQ(ANIMATION_NAME_ID_IN, Djb2_Hash("in"));
    EXPECT_EQ(ANIMATION_NAME_ID_OUT, Djb2_Hash("out"));
    EXPECT_NE(ANIMATION_NAME_ID_IN, ANIMATION_NAME_ID_OUT);
}

}  // namespace
