/*
 * Tests the input layer against window-library values without a live window, except where a test
 * initializes the library and skips when no display is present. Key tests check the two-way
 * mapping between key values and the game's dense key codes. Keyboard and mouse tests feed events
 * between polls, then call Begin_Frame so the update sees them; the keyboard also needs End_Frame
 * to clear per-frame data. One shared table of edge cases drives both devices. Gamepad tests build
 * readings by hand and pass them to Apply_Readings, so no pad needs to be plugged in.
 */
#include "engine/core/input.h"

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace {

// Codes 0 to 94 are fixed to chosen keys, and every other key value gets a code in ascending value
// order from 95. For example, values 0 to 31 take codes 95 to 126, value 32 is space (fixed code
// 4) so it is skipped, and value 33 takes 127.
TEST(Key_Codes, FixedAndGeneratedCodesMatchTheirKeys) {
    struct Case {
        int key_value;
        int code;
    };
    const Case cases[] = {
        {GLFW_KEY_LEFT, 0},    {GLFW_KEY_RIGHT, 1},     {GLFW_KEY_UP, 2},       {GLFW_KEY_DOWN, 3},
        {GLFW_KEY_SPACE, 4},   {GLFW_KEY_ESCAPE, 8},    {GLFW_KEY_KP_0, 22},    {GLFW_KEY_KP_9, 31},
        {GLFW_KEY_KP_EQUAL, 38}, {GLFW_KEY_RIGHT_SUPER, 46}, {GLFW_KEY_A, 47},   {GLFW_KEY_Z, 72},
        {GLFW_KEY_0, 73},      {GLFW_KEY_1, 74},        {GLFW_KEY_9, 82},       {GLFW_KEY_F1, 83},
        {GLFW_KEY_F9, 91},     {GLFW_KEY_F12, 94},
        // Every other key value in ascending order from 95.
        {0, 95},               {31, 126},               {33, 127},              {GLFW_KEY_LEFT_BRACKET, 142},
        {GLFW_KEY_GRAVE_ACCENT, 147}, {GLFW_KEY_CAPS_LOCK, 317}, {GLFW_KEY_F13, 327}, {GLFW_KEY_MENU, 348},
        {511, 511},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Key_Code_From_Key_Value(c.key_value), c.code) << "key value " << c.key_value;
        // Each case is checked in both directions, so a mapping that is right one way but not the
        // other still fails.
        EXPECT_EQ(Key_Value_From_Key_Code(c.code), c.key_value) << "code " << c.code;
    }
}

// Walks every code, so the mapping must be a bijection on 0 to KEY_CODE_COUNT-1.
TEST(Key_Codes, EveryCodeHasExactlyOneKeyAndGeneratedCodesAscend) {
    // Indexed by key value, which is why the value is bounded before use.
    bool seen[KEY_CODE_COUNT] = {};
    int previous_value = -1;
    for (int code = 0; code < KEY_CODE_COUNT; ++code) {
        const int value = Key_Value_From_Key_Code(code);
        ASSERT_GE(value, 0) << code;
        ASSERT_LT(value, KEY_CODE_COUNT) << code;
        EXPECT_FALSE(seen[value]) << "key value " << value << " has two codes";
        seen[value] = true;
        EXPECT_EQ(Key_Code_From_Key_Value(value), code);
        // Only generated codes must rise with their values; fixed codes such as LEFT=0 follow no
        // order.
        if (code >= KEY_FIRST_GENERATED) {
            EXPECT_GT(value, previous_value) << code;
            previous_value = value;
        }
    }
    // Out-of-range input gives -1 in both directions instead of indexing past the tables.
    EXPECT_EQ(Key_Code_From_Key_Value(-1), -1);
    EXPECT_EQ(Key_Code_From_Key_Value(512), -1);
    EXPECT_EQ(Key_Value_From_Key_Code(512), -1);
}

TEST(Key_Codes, KeyNames) {
    // Out-of-range codes return "?" before the window library is initialized, so these checks run
    // even without a display.
    EXPECT_STREQ(Get_Key_Name(512), "?");
    EXPECT_STREQ(Get_Key_Name(-1), "?");
    if (!glfwInit()) GTEST_SKIP() << "no display for the window library";
    // Keys without a printable name also come back as "?", not null.
    EXPECT_STREQ(Get_Key_Name(KEY_F1), "?");  // not printable
    EXPECT_STREQ(Get_Key_Name(KEY_A), "a");
    glfwTerminate();
}

// One frame: key or button events (value, down) arriving between two polls, then
// what the game sees for the watched key or button after begin-frame.
struct Input_Frame {
    // Up to four (key or button value, down flag) pairs arriving before the frame's Begin_Frame.
    int events[4][2];
    int event_count;
    // Expected Is_Down / button down after Begin_Frame.
    bool down;
    // Expected press edge for that frame only.
    bool pressed;
};

struct Edge_Case {
    const char* name;
    Input_Frame frames[4];
    int frame_count;
};

// The same sequences hold for keys and mouse buttons: `v` is the watched one.
std::vector<Edge_Case> Edge_Cases(int v) {
    // A press that is released before the poll still shows down and pressed for one frame, so
    // short taps are not lost. Any number of taps in one gap counts as one press. An up-then-down
    // in one gap while held is a new press that stays down. A repeated down report while held
    // gives no second press.
    return {
        {"held for three frames is pressed once",
         {{{{v, 1}}, 1, true, true}, {{}, 0, true, false}, {{}, 0, true, false}, {{{v, 0}}, 1, false, false}},
         4},
        {"pressed and released between two polls is pressed, and down for that frame only",
         {{{{v, 1}, {v, 0}}, 2, true, true}, {{}, 0, false, false}, {{}, 0, false, false}},
         3},
        {"two taps between two polls count once",
         {{{{v, 1}, {v, 0}, {v, 1}, {v, 0}}, 4, true, true}, {{}, 0, false, false}},
         2},
        {"a tap in each of two frames is two presses",
         {{{{v, 1}, {v, 0}}, 2, true, true}, {{{v, 1}, {v, 0}}, 2, true, true}, {{}, 0, false, false}},
         3},
        {"released and pressed again between two polls is a new press, still held",
         {{{{v, 1}}, 1, true, true}, {{{v, 0}, {v, 1}}, 2, true, true}, {{}, 0, true, false}},
         3},
        {"pressed, then released in the next frame's gap",
         {{{{v, 1}}, 1, true, true}, {{{v, 0}}, 1, false, false}},
         2},
        {"a second down report changes nothing",
         {{{{v, 1}}, 1, true, true}, {{{v, 1}}, 1, true, false}},
         2},
    };
}

TEST(Keyboard_State, EdgesOverFrames) {
    std::vector<Edge_Case> cases = Edge_Cases(GLFW_KEY_A);
    // -1, 512 and the unknown-key value fall outside the key range and must leave every bit clear.
    cases.push_back({"out-of-range key values are ignored",
                     {{{{-1, 1}, {512, 1}, {GLFW_KEY_UNKNOWN, 1}}, 3, false, false}},
                     1});
    for (const Edge_Case& c : cases) {
        Keyboard_State keyboard;
        for (int f = 0; f < c.frame_count; ++f) {
            const Input_Frame& frame = c.frames[f];
            // Set_Key takes (down, value), the reverse of Set_Button's (button, down) order.
            for (int e = 0; e < frame.event_count; ++e) keyboard.Set_Key(frame.events[e][1] != 0, frame.events[e][0]);
            keyboard.Begin_Frame();
            EXPECT_EQ(keyboard.Is_Down(KEY_A), frame.down) << c.name << ", frame " << f;
            EXPECT_EQ(keyboard.Is_Pressed(KEY_A), frame.pressed) << c.name << ", frame " << f;
            keyboard.End_Frame();
        }
        // After the last frame, any bit left set when the watched key ended up means an event
        // landed on the wrong key, e.g. an ignored value written anyway.
        uint32_t any = 0;
        for (uint32_t w : keyboard.down) any |= w;
        if (!c.frames[c.frame_count - 1].down) {
            EXPECT_EQ(any, 0u) << c.name << ": another key is held";
        }
    }
}

TEST(Mouse_State, ButtonEdgesOverFrames) {
    // Button 1 is watched so that stray writes to its neighbours 0 and 2 can be caught. No
    // End_Frame call is made here: Begin_Frame alone advances the mouse.
    for (const Edge_Case& c : Edge_Cases(1)) {
        Mouse_State mouse;
        for (int f = 0; f < c.frame_count; ++f) {
            const Input_Frame& frame = c.frames[f];
            for (int e = 0; e < frame.event_count; ++e) mouse.Set_Button(frame.events[e][0], frame.events[e][1] != 0);
            mouse.Begin_Frame();
            EXPECT_EQ(mouse.buttons[1].down, frame.down) << c.name << ", frame " << f;
            EXPECT_EQ(mouse.buttons[1].pressed, frame.pressed) << c.name << ", frame " << f;
            EXPECT_FALSE(mouse.buttons[0].down || mouse.buttons[2].down) << c.name << ", frame " << f;
        }
    }
}

// down is an array of 32-bit words indexed by code. MENU (code 348) is word 10, bit 28, and F1
// (code 83) is word 2, bit 19.
TEST(Keyboard_State, CodesMapToTheirBits) {
    Keyboard_State keyboard;
    keyboard.Set_Key(true, GLFW_KEY_MENU);
    keyboard.Set_Key(true, GLFW_KEY_F1);
    keyboard.Begin_Frame();
    EXPECT_EQ(keyboard.down[348 / 32], 1u << (348 % 32));
    EXPECT_EQ(keyboard.down[83 / 32], 1u << (83 % 32));
    EXPECT_TRUE(keyboard.Is_Pressed(348));
    EXPECT_FALSE(keyboard.Is_Down(512));
}

// Release_All leaves the current frame as it is. From the next Begin_Frame, no key is down, the
// TAB tap queued before it gives no press, and LEFT's late release changes nothing.
TEST(Keyboard_State, ReleaseAllLiftsHeldKeysFromTheNextFrame) {
    Keyboard_State keyboard;
    keyboard.Set_Key(true, GLFW_KEY_LEFT);
    keyboard.Begin_Frame();
    keyboard.Set_Key(true, GLFW_KEY_TAB);  // a tap just before the focus goes
    keyboard.Set_Key(false, GLFW_KEY_TAB);
    keyboard.Release_All();
    EXPECT_TRUE(keyboard.Is_Down(KEY_LEFT));  // this frame still sees it
    keyboard.Set_Key(false, GLFW_KEY_LEFT);   // the release arrives after the focus went
    keyboard.Begin_Frame();
    EXPECT_FALSE(keyboard.Is_Down(KEY_LEFT));
    EXPECT_FALSE(keyboard.Is_Pressed(KEY_LEFT));
    EXPECT_FALSE(keyboard.Is_Pressed(KEY_TAB));
}

TEST(Keyboard_State, TypedCharactersHoldSixteenPerFrame) {
    Keyboard_State keyboard;
    // Seventeen characters above 16 bits are pushed. Only the first 16 are kept, each reduced to
    // its low 16 bits, so 0x10000+'a' is stored as 'a'.
    for (uint32_t i = 0; i < 17; ++i) keyboard.Push_Char(0x10000u + 'a' + i);  // beyond 16 bits
    ASSERT_EQ(keyboard.typed_count, 16);
    EXPECT_EQ(keyboard.typed_characters[0], uint16_t('a'));
    EXPECT_EQ(keyboard.typed_characters[15], uint16_t('a' + 15));
    // End_Frame empties the buffer, so the next character starts again at index 0.
    keyboard.End_Frame();
    EXPECT_EQ(keyboard.typed_count, 0);
    keyboard.Push_Char('z');
    EXPECT_EQ(keyboard.typed_count, 1);
}

// Each offset is cut toward zero on its own before summing. Three 0.5 steps give 0 and -1.7 gives
// -1. 0.99 and 1.99 give 0+1=1, not the 2 that cutting their sum would give. scroll_delta is this
// frame's part and returns to 0 on the next Begin_Frame.
TEST(Mouse_State, ScrollStepsAreCutTowardZeroEach) {
    struct Case {
        double offsets[3];
        int count;
        int total;
    };
    const Case cases[] = {{{0.5, 0.5, 0.5}, 3, 0}, {{-1.7}, 1, -1}, {{2.0, -1.0}, 2, 1}, {{0.99, 1.99}, 2, 1}};
    for (const Case& c : cases) {
        Mouse_State mouse;
        for (int i = 0; i < c.count; ++i) mouse.Add_Scroll(c.offsets[i]);
        mouse.Begin_Frame();
        EXPECT_EQ(mouse.scroll_total, c.total);
        EXPECT_EQ(mouse.scroll_delta, c.total);
        mouse.Begin_Frame();
        EXPECT_EQ(mouse.scroll_delta, 0);
    }
}

TEST(Mouse_State, ButtonsAndMovementOverFrames) {
    Mouse_State mouse;
    mouse.Set_Button(0, true);
    // Button indices of 4 and above, and negatives, are dropped without writing outside buttons.
    mouse.Set_Button(4, true);  // ignored
    mouse.Set_Button(-1, true);
    mouse.x = 10.0f;
    mouse.Begin_Frame();
    EXPECT_TRUE(mouse.buttons[0].down);
    EXPECT_TRUE(mouse.buttons[0].pressed);
    // moved reports that x changed since the previous Begin_Frame, and is false on the next frame
    // with no change.
    EXPECT_TRUE(mouse.moved);
    mouse.Begin_Frame();
    EXPECT_TRUE(mouse.buttons[0].down);
    EXPECT_FALSE(mouse.buttons[0].pressed);
    EXPECT_FALSE(mouse.moved);
    mouse.Set_Button(0, false);
    mouse.Begin_Frame();
    EXPECT_FALSE(mouse.buttons[0].down);
    // Buttons that never got an event stay not live.
    for (int b = 1; b < MOUSE_BUTTON_COUNT; ++b) EXPECT_FALSE(mouse.buttons[b].live);
}

// Compares every byte with a default-constructed pad, so any field left non-default fails.
bool Pad_Is_Zero(const Gamepad_Pad& p) {
    const Gamepad_Pad zero;
    return memcmp(&p, &zero, sizeof(p)) == 0;
}

TEST(Gamepad_State, WithNoPadConnectedEverythingIsZero) {
    if (!glfwInit()) GTEST_SKIP() << "no display for the window library";
    Gamepad_State pads;
    for (int frame = 0; frame < 3; ++frame) {
        pads.Poll();
        EXPECT_FALSE(pads.any_input);
        for (int b = 0; b < 2; ++b)
            for (int i = 0; i < GAMEPAD_COUNT; ++i) EXPECT_TRUE(Pad_Is_Zero(pads.pads[b][i])) << b << "/" << i;
        // -1 and GAMEPAD_COUNT are out of range and report not connected.
        for (int i = -1; i <= GAMEPAD_COUNT; ++i) EXPECT_FALSE(pads.Is_Connected(i));
    }
    glfwTerminate();
}

// A pad at rest: sticks at 0 and triggers at -1, the bottom of the library's axis range.
Gamepad_Reading Resting_Pad() {
    Gamepad_Reading r;
    r.present = true;
    r.axes[GLFW_GAMEPAD_AXIS_LEFT_TRIGGER] = -1.0f;
    r.axes[GLFW_GAMEPAD_AXIS_RIGHT_TRIGGER] = -1.0f;
    return r;
}

// Triggers map from [-1, 1] to [0, 1], e.g. 0 gives 0.5 and -0.85 gives 0.075, which is too small
// to count as input. A corner stick (1, 1) has length about 1.414 and is scaled to length one,
// about 0.7071 each. A stick at 0.25 is passed through unchanged but does not count as activity.
TEST(Gamepad_State, TriggersSticksAndActivity) {
    struct Case {
        const char* name;
        float axes[6];
        int glfw_button;  // -1: none
        float left_trigger;
        float left_x, left_y;
        bool any_input;
    };
    const Case cases[] = {
        {"at rest", {0, 0, 0, 0, -1, -1}, -1, 0.0f, 0.0f, 0.0f, false},
        {"trigger half way", {0, 0, 0, 0, 0, -1}, -1, 0.5f, 0.0f, 0.0f, true},
        {"trigger full", {0, 0, 0, 0, 1, -1}, -1, 1.0f, 0.0f, 0.0f, true},
        {"trigger barely", {0, 0, 0, 0, -0.85f, -1}, -1, 0.075f, 0.0f, 0.0f, false},
        {"stick in the corner is cut to length one", {1, 1, 0, 0, -1, -1}, -1, 0.0f, 0.70710678f, 0.70710678f, true},
        {"stick half way stays", {0.5f, 0, 0, 0, -1, -1}, -1, 0.0f, 0.5f, 0.0f, true},
        {"stick resting at 0.25 is no input", {0.25f, 0, 0, 0, -1, -1}, -1, 0.0f, 0.25f, 0.0f, false},
        {"a button", {0, 0, 0, 0, -1, -1}, GLFW_GAMEPAD_BUTTON_B, 0.0f, 0.0f, 0.0f, true},
    };
    for (const Case& c : cases) {
        // Default readings are not present, so only slot 3 is connected.
        Gamepad_Reading readings[GAMEPAD_COUNT];
        readings[3].present = true;
        memcpy(readings[3].axes, c.axes, sizeof(c.axes));
        if (c.glfw_button >= 0) readings[3].buttons[c.glfw_button] = 1;
        Gamepad_State pads;
        pads.Apply_Readings(readings);
        const Gamepad_Pad& p = pads.Current(3);
        EXPECT_TRUE(pads.Is_Connected(3)) << c.name;
        EXPECT_FALSE(pads.Is_Connected(2)) << c.name;
        EXPECT_NEAR(p.left_trigger, c.left_trigger, 1e-5f) << c.name;
        EXPECT_NEAR(p.left_stick_x, c.left_x, 1e-5f) << c.name;
        EXPECT_NEAR(p.left_stick_y, c.left_y, 1e-5f) << c.name;
        EXPECT_EQ(pads.any_input, c.any_input) << c.name;
    }
}

// The library's button order differs from Gamepad_Button. GUIDE has no game button: the
// GAMEPAD_BUTTON_COUNT sentinel means no button is set and no input is reported.
TEST(Gamepad_State, ButtonsTakeTheGameOrder) {
    struct Case {
        int glfw_button;
        Gamepad_Button ours;
    };
    const Case cases[] = {
        {GLFW_GAMEPAD_BUTTON_A, GAMEPAD_A},
        {GLFW_GAMEPAD_BUTTON_START, GAMEPAD_START},
        {GLFW_GAMEPAD_BUTTON_BACK, GAMEPAD_BACK},
        {GLFW_GAMEPAD_BUTTON_LEFT_THUMB, GAMEPAD_LEFT_THUMB},
        {GLFW_GAMEPAD_BUTTON_DPAD_RIGHT, GAMEPAD_DPAD_RIGHT},
        {GLFW_GAMEPAD_BUTTON_DPAD_DOWN, GAMEPAD_DPAD_DOWN},
        {GLFW_GAMEPAD_BUTTON_GUIDE, GAMEPAD_BUTTON_COUNT},  // not read
    };
    for (const Case& c : cases) {
        Gamepad_Reading readings[GAMEPAD_COUNT];
        readings[0] = Resting_Pad();
        readings[0].buttons[c.glfw_button] = 1;
        Gamepad_State pads;
        pads.Apply_Readings(readings);
        for (int b = 0; b < GAMEPAD_BUTTON_COUNT; ++b)
            EXPECT_EQ(pads.Current(0).buttons[b], b == c.ours) << "window-library button " << c.glfw_button;
        EXPECT_EQ(pads.any_input, c.ours != GAMEPAD_BUTTON_COUNT);
    }
}

// Pad 5 goes down and is then unplugged. Its current state is cleared, but the previous frame
// keeps X down, so a release edge stays detectable.
TEST(Gamepad_State, UnpluggedPadIsClearedWhileThePreviousFrameKeepsItsState) {
    Gamepad_Reading readings[GAMEPAD_COUNT];
    readings[5] = Resting_Pad();
    readings[5].buttons[GLFW_GAMEPAD_BUTTON_X] = 1;
    Gamepad_State pads;
    pads.Apply_Readings(readings);
    EXPECT_TRUE(pads.Current(5).buttons[GAMEPAD_X]);
    EXPECT_FALSE(pads.Previous(5).buttons[GAMEPAD_X]);  // went down this frame

    readings[5] = Gamepad_Reading();
    pads.Apply_Readings(readings);
    EXPECT_FALSE(pads.Is_Connected(5));
    EXPECT_TRUE(Pad_Is_Zero(pads.Current(5)));
    EXPECT_TRUE(pads.Previous(5).buttons[GAMEPAD_X]);
    EXPECT_FALSE(pads.any_input);

    // A copy keeps which buffer is current and what the previous buffer holds.
    const Gamepad_State copy = pads;
    EXPECT_EQ(copy.current, pads.current);
    EXPECT_TRUE(copy.Previous(5).buttons[GAMEPAD_X]);
}

}  // namespace
