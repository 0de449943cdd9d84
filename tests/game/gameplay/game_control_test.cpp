/*
 * Tests Game_Control, whose Update reads a Simulation_Input (key bitsets, double-buffered gamepads
 * and touch pointers) with a touch layout, aspect and frame time. It writes a
 * Player_Control_State: a move vector, pressed and held action bitmasks, and per-action hold
 * timers. The fixture's Step runs one update and then clears the one-frame key presses, so each
 * test stages input, steps, and reads the state. Touches are followed by pointer id across steps
 * in the control's tracking list until they are released or disappear from the input.
 */
#include "game/gameplay/game_control.h"

#include "engine/graphics/vector_list.h"
#include "game/sim/simulation_input.h"
#include "game/tweaks/tweaks_units.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// One 60 Hz frame. Autofire timings in the tests are counted in steps of this length.
constexpr float DT = 1.0f / 60.0f;
// A 16:9 aspect. Edge-anchored controls shift their x by it, as the anchor test shows.
constexpr float ASPECT = 16.0f / 9.0f;

// Places a control at the given point in raw coordinates, so the aspect does not move it.
// analog_radius defaults to -1, one of the stick cases tested further down.
Touch_Control_Config Raw(float x, float y, float touch_radius, float analog_radius = -1.0f) {
    Touch_Control_Config control;
    control.x_coord_mode = Touch_Control_X_Coord_Mode::xmode_raw;
    control.mode_pos = {x, y};
    control.touch_radius = touch_radius;
    control.analog_radius = analog_radius;
    return control;
}

// A stick on the left; quick and weapon overlap on the right, rage far off.
Touch_Control_Layout_Config Test_Layout() {
    Touch_Control_Layout_Config layout;
    layout.stick_move = Raw(-1.0f, 0.5f, 0.4f, 0.2f);
    layout.button_action_quick = Raw(1.0f, 0.5f, 0.2f);
    layout.button_action_weapon = Raw(1.2f, 0.5f, 0.2f);
    layout.button_action_rage = Raw(1.0f, -0.5f, 0.2f);
    return layout;
}

// Keys are packed into 32-bit words. For example, key 37 lives in word 37 >> 5 = 1 at bit 37 & 31
// = 5.
void Set_Key(uint32_t* bits, int32_t key, bool down) {
    if (down) bits[key >> 5] |= 1u << (key & 31);
    else bits[key >> 5] &= ~(1u << (key & 31));
}

struct Game_Control_Test : testing::Test {
    std::unique_ptr<Simulation_Input> input = std::make_unique<Simulation_Input>();
    Game_Control control{nullptr};
    Touch_Control_Layout_Config layout = Test_Layout();
    // These references point into the input's settings. They are declared after `input` so they
    // bind to the already created object, and changing them between steps changes the bindings the
    // next Update uses.
    Key_Settings& keys = input->settings.m_control_settings.m_key_settings;
    Control_Settings& settings = input->settings.m_control_settings;

    const Player_Control_State& Step() {
        control.Update(*input, layout, ASPECT, DT);
        // The keyboard reports a press for one frame only.
        for (uint32_t& word : input->keys_pressed) word = 0;
        return control.state;
    }
    // Sets both the down and the pressed bit. Because Step clears presses after each update, a key
    // reads as newly pressed on the next step only and as held afterwards.
    void Key(int32_t key, bool down) {
        Set_Key(input->keys_down, key, down);
        Set_Key(input->keys_pressed, key, down);
    }
    // Writes to the current pad array, which Update compares with the other array to find
    // first-down frames.
    Gamepad_Pad& Pad(int32_t pad) { return input->gamepads.pads[input->gamepads.current][pad]; }
    // The current pad array becomes the previous one, as the gamepad layer does each frame.
    void Next_Pad_Frame() {
        const int32_t old = input->gamepads.current;
        input->gamepads.current = 1 - old;
        for (int32_t pad = 0; pad < GAMEPAD_COUNT; ++pad)
            input->gamepads.pads[1 - old][pad] = input->gamepads.pads[old][pad];
    }
    // Updates the pointer with the same id in place; otherwise appends a new one at pointer_count.
    void Touch(int32_t id, glm::vec2 at, int32_t state) {
        for (int32_t i = 0; i < input->pointer_count; ++i)
            if (input->pointers[i].id == id) {
                input->pointers[i].position = at;
                input->pointers[i].state = state;
                return;
            }
        Tracked_Pointer& pointer = input->pointers[input->pointer_count++];
        pointer.id = id;
        pointer.position = at;
        pointer.state = state;
    }
    // Empties the pointer list, as if every finger vanished without a release state. The control
    // then drops their tracking entries.
    void Lift_All() { input->pointer_count = 0; }
};

// Opposite keys cancel, and diagonals are normalised to length 1 (0.7071068 is 1/√2). Up is
// negative y. With left, right and up all down, left and right cancel, leaving (0, -1). Every key
// is set in every case, so the previous case's keys are released.
TEST_F(Game_Control_Test, DirectionKeysCombineCancelAndNormalise) {
    const struct {
        bool left, right, up, down;
        glm::vec2 expected;
    } cases[] = {
        {false, false, false, false, {0.0f, 0.0f}},     {true, false, false, false, {-1.0f, 0.0f}},
        {true, true, false, false, {0.0f, 0.0f}},       {false, true, true, false, {0.7071068f, -0.7071068f}},
        {true, false, false, true, {-0.7071068f, 0.7071068f}}, {true, true, true, false, {0.0f, -1.0f}},
    };
    for (const auto& c : cases) {
        Key(keys.key_left, c.left);
        Key(keys.key_right, c.right);
        Key(keys.key_up, c.up);
        Key(keys.key_down, c.down);
        const glm::vec2 move = Step().move;
        EXPECT_NEAR(move.x, c.expected.x, 1e-5f) << c.left << c.right << c.up << c.down;
        EXPECT_NEAR(move.y, c.expected.y, 1e-5f) << c.left << c.right << c.up << c.down;
    }
}

// The order of move sources, as the expectations show: the touch stick, then pad 0 (left stick,
// then right stick, then d-pad), then pad 1, then the keyboard. The first source that gives a
// non-zero move wins.
TEST_F(Game_Control_Test, MoveComesFromTheFirstSourceThatGivesOne) {
    Key(keys.key_left, true);  // the keyboard is last in line
    Pad(0).connected = true;
    Pad(1).connected = true;
    Pad(1).left_stick_x = 0.8f;

    // A left stick at 0.29 reads as resting, so pad 0 falls through to its right stick.
    Pad(0).left_stick_x = 0.29f;  // inside the dead zone
    Pad(0).right_stick_y = -0.5f;
    EXPECT_EQ(Step().move, glm::vec2(0.0f, -0.5f)) << "pad 0's right stick after a resting left stick";

    Pad(0).right_stick_y = 0.0f;
    Pad(0).buttons[GAMEPAD_DPAD_DOWN] = true;
    EXPECT_EQ(Step().move, glm::vec2(0.0f, 1.0f)) << "pad 0's d-pad before pad 1";

    Pad(0).buttons[GAMEPAD_DPAD_DOWN] = false;
    EXPECT_EQ(Step().move, glm::vec2(0.8f, 0.0f)) << "pad 1's stick, unscaled, before the keyboard";

    Pad(1).connected = false;
    EXPECT_EQ(Step().move, glm::vec2(-1.0f, 0.0f)) << "a disconnected pad gives nothing";

    // The first step starts tracking the touch at the stick's centre with no offset. The second
    // step moves it 0.1 to the right, and 0.1 / 0.2 = 0.5.
    Touch(1, {-1.0f, 0.5f}, POINTER_NEW);
    Step();
    Touch(1, {-0.9f, 0.5f}, POINTER_HELD);
    const glm::vec2 stick = Step().move;
    EXPECT_NEAR(stick.x, 0.5f, 1e-5f) << "the touch stick goes first: 0.1 of an analog radius of 0.2";
    EXPECT_EQ(stick.y, 0.0f);
}

// On the first frame the previous array shows neither button, so both are pressed and held. After
// Next_Pad_Frame the previous array matches, so only held remains.
TEST_F(Game_Control_Test, PadButtonsPressOnTheirFirstDownFrameAndHoldAfter) {
    Pad(3).connected = true;
    Pad(3).buttons[GAMEPAD_Y] = true;  // spawn minion by default
    Pad(3).buttons[GAMEPAD_START] = true;
    const Player_Control_State& first = Step();
    EXPECT_EQ(first.pressed, (1u << CONTROL_ACTION_SPAWN_MINION) | (1u << CONTROL_ACTION_PAUSE));
    EXPECT_EQ(first.held, first.pressed);
    Next_Pad_Frame();
    const Player_Control_State& second = Step();
    EXPECT_EQ(second.pressed, 0u);
    EXPECT_EQ(second.held, (1u << CONTROL_ACTION_SPAWN_MINION) | (1u << CONTROL_ACTION_PAUSE));
}

// Pad B (boost), the keyboard's rage key and Escape (pause) all land in one pressed mask; no
// source hides another.
TEST_F(Game_Control_Test, ActionsOfAllSourcesAreOred) {
    Pad(0).connected = true;
    Pad(0).buttons[GAMEPAD_B] = true;  // boost
    Key(keys.key_action_rage, true);
    Key(KEY_ESCAPE, true);
    const uint32_t expected =
        (1u << CONTROL_ACTION_BOOST) | (1u << CONTROL_ACTION_RAGE) | (1u << CONTROL_ACTION_PAUSE);
    EXPECT_EQ(Step().pressed, expected);
}

// Held for 0.6 s: a press at once and repeats at about 0.25 s and 0.5 s, unless
// the player chose one press per tap.
TEST_F(Game_Control_Test, AutofireRepeatsHeldAttackAndSpawnUnlessTapOnly) {
    const struct {
        int32_t bit;
        int32_t* key;
        bool tap_only;
        int32_t presses;
    } cases[] = {
        {CONTROL_ACTION_QUICK_ATTACK, &keys.key_action_quick, false, 3},
        {CONTROL_ACTION_QUICK_ATTACK, &keys.key_action_quick, true, 1},
        {CONTROL_ACTION_SPAWN_MINION, &keys.key_action_minion, false, 3},
        {CONTROL_ACTION_SPAWN_MINION, &keys.key_action_minion, true, 1},
        {CONTROL_ACTION_BOOST, &keys.key_action_boost, false, 1},  // boost never repeats
    };
    for (const auto& c : cases) {
        // Both tap settings are set together, so whichever action the case tests gets the tap
        // choice.
        settings.m_tap_for_quick_attack = c.tap_only;
        settings.m_tap_for_spawn_minion = c.tap_only;
        Key(*c.key, true);
        int32_t presses = 0;
        float last_press = -1.0f, max_hold = 0.0f;
        // 36 steps is 0.6 s. Repeating presses land near steps 0, 15 and 30, so the last one falls
        // within 2.5 frames of 0.5 s. Over 36 steps the hold timer passes 0.55 s.
        for (int32_t step = 0; step < 36; ++step) {
            const Player_Control_State& state = Step();
            if (state.pressed & (1u << c.bit)) {
                ++presses;
                last_press = float(step) * DT;
            }
            max_hold = std::max(max_hold, state.hold_time[c.bit]);
        }
        EXPECT_EQ(presses, c.presses) << "bit " << c.bit << " tap only " << c.tap_only;
        if (c.presses == 3) {
            EXPECT_NEAR(last_press, 0.5f, 2.5f * DT);
        } else {
            EXPECT_GT(max_hold, 0.55f) << "the hold timer still grows";
        }
        // The key is released and stepped once before the next case, so that case starts with the
        // timer at zero and no key down.
        Key(*c.key, false);
        Step();
        EXPECT_EQ(control.state.hold_time[c.bit], 0.0f) << "a release restarts the timer";
    }
}

// A touch presses the nearest button whose touch circle contains it, and keeps that action while
// held. On release the held bit clears and the tracking entry goes in the same step.
TEST_F(Game_Control_Test, TouchPressesTheNearestButtonAndTracksItUntilRelease) {
    // (1.08, 0.5) lies inside quick (0.08 away) and weapon (0.12 away).
    Touch(7, {1.08f, 0.5f}, POINTER_NEW);
    const Player_Control_State& began = Step();
    EXPECT_EQ(began.pressed, 1u << CONTROL_ACTION_QUICK_ATTACK);
    EXPECT_EQ(began.held, 1u << CONTROL_ACTION_QUICK_ATTACK);

    Touch(7, {1.08f, 0.5f}, POINTER_HELD);
    EXPECT_EQ(Step().held, 1u << CONTROL_ACTION_QUICK_ATTACK);
    EXPECT_EQ(control.state.pressed, 0u);

    Touch(7, {1.08f, 0.5f}, POINTER_RELEASED);
    EXPECT_EQ(Step().held, 0u) << "no held bit on release";
    EXPECT_EQ(control.tracking_count, 0);

    Lift_All();
    // The point 1.1 is 0.1 from both buttons; on a tie the lower action bit, quick attack, wins.
    Touch(8, {1.1f, 0.5f}, POINTER_NEW);  // equally far from both: the lower bit
    EXPECT_EQ(Step().pressed, 1u << CONTROL_ACTION_QUICK_ATTACK);
    Lift_All();
    Touch(9, {0.0f, 0.0f}, POINTER_NEW);  // outside every control
    EXPECT_EQ(Step().pressed, 0u);
    EXPECT_EQ(control.tracking_count, 0) << "the vanished pointer 8 is dropped too";
}

// The first touch lies inside both the stick (radius 0.4) and boost (radius 0.3) circles but takes
// the stick. The second touch, with the stick already taken, goes on to the buttons and presses
// boost. The stick touch sits at its centre, so move is zero, and tracking lists the stick first,
// then boost.
TEST_F(Game_Control_Test, SecondTouchInTheStickAreaIsTestedAgainstTheButtons) {
    layout.button_action_boost = Raw(-1.1f, 0.5f, 0.3f);  // overlaps the stick
    Touch(1, {-1.0f, 0.5f}, POINTER_NEW);
    EXPECT_EQ(Step().pressed, 0u);
    Touch(1, {-1.0f, 0.5f}, POINTER_HELD);
    Touch(2, {-1.05f, 0.5f}, POINTER_NEW);
    const Player_Control_State& state = Step();
    EXPECT_EQ(state.pressed, 1u << CONTROL_ACTION_BOOST);
    EXPECT_EQ(state.move, glm::vec2(0.0f, 0.0f)) << "a stick at rest";
    ASSERT_EQ(control.tracking_count, 2);
    EXPECT_EQ(control.tracking[0].kind, TOUCH_TRACK_STICK);
    EXPECT_EQ(control.tracking[1].action, CONTROL_ACTION_BOOST);
}

// The move is the offset divided by analog_radius, limited to length 1. Worked cases: 0.1 / 0.2 =
// 0.5; 0.3 / 0.2 = 1.5, which is limited to 1; 0.005 / 0.2 reads as zero. With a radius of -1 or
// 0, an offset of 0.05 reads as full length. Touch y passes through unflipped, so -0.05 gives -1.
TEST_F(Game_Control_Test, TouchStickVectorIsScaledAndLimitedToOne) {
    const struct {
        float analog_radius;
        glm::vec2 offset;
        glm::vec2 expected;
    } cases[] = {
        {0.2f, {0.1f, 0.0f}, {0.5f, 0.0f}},      {0.2f, {0.0f, 0.3f}, {0.0f, 1.0f}},
        {0.2f, {0.005f, 0.0f}, {0.0f, 0.0f}},    {-1.0f, {0.05f, 0.0f}, {1.0f, 0.0f}},
        {0.0f, {0.0f, -0.05f}, {0.0f, -1.0f}},
    };
    int32_t id = 0;
    for (const auto& c : cases) {
        Lift_All();
        // Without this step the previous case's touch would still hold the stick, and the new
        // touch would be handled as a second touch.
        Step();  // the last case's stick touch is dropped
        layout.stick_move.analog_radius = c.analog_radius;
        Touch(++id, {-1.0f, 0.5f}, POINTER_NEW);
        Step();
        Touch(id, glm::vec2(-1.0f, 0.5f) + c.offset, POINTER_HELD);
        const glm::vec2 move = Step().move;
        EXPECT_NEAR(move.x, c.expected.x, 1e-5f) << c.analog_radius;
        EXPECT_NEAR(move.y, c.expected.y, 1e-5f) << c.analog_radius;
    }
}

// A rage circle of radius 5 covers the origin, so every pointer lands on a button. The input holds
// more pointers than the control can track, and the tracking list must stop at its own capacity,
// both at first and when every old pointer is replaced at once.
TEST_F(Game_Control_Test, TrackingListNeverOutgrowsItsCapacity) {
    layout.button_action_rage.touch_radius = 5.0f;  // every touch lands on it
    for (int32_t id = 0; id < SIMULATION_INPUT_POINTER_CAPACITY; ++id) Touch(id, {0.0f, 0.0f}, POINTER_NEW);
    Step();
    EXPECT_EQ(control.tracking_count, TOUCH_TRACKING_CAPACITY);
    // Every tracked pointer vanished at once and 32 new ones began.
    Lift_All();
    for (int32_t id = 100; id < 100 + SIMULATION_INPUT_POINTER_CAPACITY; ++id) Touch(id, {0.0f, 0.0f}, POINTER_NEW);
    Step();
    EXPECT_LE(control.tracking_count, TOUCH_TRACKING_CAPACITY);
    Lift_All();
    Step();
    EXPECT_EQ(control.tracking_count, 0) << "pointers not listed any more are dropped";
}

// While disabled, move, both bitmasks and every hold timer read zero. On re-enabling, the right
// key, still down, gives (1, 0) on the very first step.
TEST_F(Game_Control_Test, DisabledControlReadsZeroIncludingHoldTimers) {
    Key(keys.key_action_quick, true);
    Key(keys.key_right, true);
    Step();
    EXPECT_GT(control.state.hold_time[CONTROL_ACTION_QUICK_ATTACK], 0.0f);
    control.Set_Enabled(false);
    const Player_Control_State& off = Step();
    EXPECT_EQ(off.move, glm::vec2(0.0f, 0.0f));
    EXPECT_EQ(off.held, 0u);
    EXPECT_EQ(off.pressed, 0u);
    for (float hold : off.hold_time) EXPECT_EQ(hold, 0.0f);
    control.Set_Enabled(true);
    EXPECT_EQ(Step().move, glm::vec2(1.0f, 0.0f));
}

// With every key bit and pad button down, bindings outside the devices (key 512, key -3, pad
// button 14) read as up. Boost first still comes from its key binding; after that key is moved out
// of range too, boost drops to zero.
TEST_F(Game_Control_Test, BindingsOutsideTheDevicesReadAsUp) {
    keys.key_action_quick = 512;
    keys.key_left = -3;
    settings.m_controller_settings.button_boost = Controller_Button::Id(14);
    Pad(0).connected = true;
    for (bool& button : Pad(0).buttons) button = true;
    for (uint32_t& word : input->keys_down) word = ~0u;
    for (uint32_t& word : input->keys_pressed) word = ~0u;
    const Player_Control_State& state = Step();
    EXPECT_EQ(state.held & (1u << CONTROL_ACTION_BOOST), 1u << CONTROL_ACTION_BOOST) << "the key still boosts";
    settings.m_key_settings.key_action_boost = 600;
    EXPECT_EQ(Step().held & (1u << CONTROL_ACTION_BOOST), 0u);
}

// The reader receives the user pointer (nullptr here) and the state to fill in place of the real
// devices. Autofire, hold timers and Set_Enabled still act on what it writes.
TEST_F(Game_Control_Test, ScriptedDevicesStillGetTimersAutofireAndEnable) {
    settings.m_tap_for_quick_attack = false;
    control.Set_Device_Reader(
        [](void*, Player_Control_State& state) {
            state.move = {0.0f, 1.0f};
            state.held = 1u << CONTROL_ACTION_QUICK_ATTACK;
        },
        nullptr);
    Key(keys.key_action_rage, true);  // the real keyboard is not read
    int32_t presses = 0;
    for (int32_t step = 0; step < 34; ++step) presses += (Step().pressed & 1u) ? 1 : 0;
    EXPECT_EQ(presses, 2) << "autofire repeats at 0.25 s and 0.5 s";
    EXPECT_EQ(control.state.held, 1u << CONTROL_ACTION_QUICK_ATTACK);
    control.Set_Enabled(false);
    EXPECT_EQ(Step().held, 0u);
}

// Left-anchored x subtracts the aspect and right-anchored x adds it; for example, 0.25 - 1.7778 =
// -1.5278. Raw x is unchanged, and the out-of-range COUNT mode resolves to the origin.
TEST(Touch_Layout, AnchorsFollowTheScreenEdges) {
    Touch_Control_Config control;
    control.mode_pos = {0.25f, -0.5f};
    const struct {
        Touch_Control_X_Coord_Mode mode;
        glm::vec2 expected;
    } cases[] = {
        {Touch_Control_X_Coord_Mode::xmode_offset_left, {0.25f - ASPECT, -0.5f}},
        {Touch_Control_X_Coord_Mode::xmode_offset_right, {0.25f + ASPECT, -0.5f}},
        {Touch_Control_X_Coord_Mode::xmode_raw, {0.25f, -0.5f}},
        {Touch_Control_X_Coord_Mode::xmode_COUNT, {0.0f, 0.0f}},
    };
    for (const auto& c : cases) {
        control.x_coord_mode = c.mode;
        EXPECT_EQ(Touch_Control_Resolve_Anchor(control, ASPECT), c.expected) << int32_t(c.mode);
    }
}

// -1, 0 and 1 are returned as given without a flag. Any other id reads as preset 1 and sets the
// bad flag.
TEST(Touch_Layout, UnknownPresetIdsReadAsPresetOne) {
    const struct {
        int32_t id;
        int32_t expected;
        bool bad;
    } cases[] = {{-1, -1, false}, {0, 0, false}, {1, 1, false}, {2, 1, true}, {-7, 1, true}, {99, 1, true}};
    for (const auto& c : cases) {
        bool bad = false;
        EXPECT_EQ(Touch_Layout_In_Use(Touch_Control_Layout_Config_Id(c.id), &bad), c.expected) << c.id;
        EXPECT_EQ(bad, c.bad) << c.id;
    }
}

// The six button circles come first, including the buttons Test_Layout leaves at their defaults.
// Index 6 is the stick's touch circle (radius 0.4), and index 7 is its travel circle, drawn at the
// analog radius of 0.2, in yellow, with line width 0.01.
TEST(Touch_Layout, DebugAreasDrawEveryTouchCircleAndStickTravel) {
    auto list = std::make_unique<Vector_List>(0.005f);
    Game_Control::Draw_Touch_Areas(*list, Test_Layout(), ASPECT);
    ASSERT_EQ(list->Size(), 8u) << "seven touch circles and the stick's travel";
    EXPECT_EQ(list->primitives[0].kind, VECTOR_CIRCLE);
    EXPECT_EQ(list->primitives[0].radius, 0.2f);
    EXPECT_EQ(list->primitives[6].radius, 0.4f) << "the stick after the six buttons";
    EXPECT_EQ(list->primitives[7].radius, 0.2f);
    EXPECT_EQ(list->primitives[7].colour_a, glm::vec4(1.0f, 1.0f, 0.0f, 1.0f));
    EXPECT_EQ(list->primitives[7].line_width, 0.01f);
}

}  // namespace
