/*
 * Maps GLFW key values to the engine's stable key codes through tables built at compile time, and
 * keeps keyboard, mouse and gamepad state for reading once per frame. Event handlers (Set_Key,
 * Set_Button, Add_Scroll, Push_Char) write the live state and latch fresh presses. Begin_Frame
 * turns that into down and pressed snapshots, so a press released before the frame still counts
 * for one frame. End_Frame clears the typed characters. Gamepads are double-buffered: Poll reads
 * the devices, and Apply_Readings fills the other half and flips `current`.
 */
#include "engine/core/input.h"

#include <GLFW/glfw3.h>

#include <array>
#include <cmath>

namespace {

// Pairs an engine key code with the GLFW key value it stands for.
struct Fixed_Key {
    int16_t code;
    int16_t key_value;
};

// Codes below 95; saved key bindings depend on them.
constexpr Fixed_Key FIXED_KEYS[] = {
    {KEY_LEFT, GLFW_KEY_LEFT},
    {KEY_RIGHT, GLFW_KEY_RIGHT},
    {KEY_UP, GLFW_KEY_UP},
    {KEY_DOWN, GLFW_KEY_DOWN},
    {KEY_SPACE, GLFW_KEY_SPACE},
    {KEY_COMMA, GLFW_KEY_COMMA},
    {KEY_PERIOD, GLFW_KEY_PERIOD},
    {KEY_MINUS, GLFW_KEY_MINUS},
    {KEY_ESCAPE, GLFW_KEY_ESCAPE},
    {KEY_ENTER, GLFW_KEY_ENTER},
    {KEY_TAB, GLFW_KEY_TAB},
    {KEY_BACKSPACE, GLFW_KEY_BACKSPACE},
    {KEY_INSERT, GLFW_KEY_INSERT},
    {KEY_DELETE, GLFW_KEY_DELETE},
    {KEY_PAGE_UP, GLFW_KEY_PAGE_UP},
    {KEY_PAGE_DOWN, GLFW_KEY_PAGE_DOWN},
    {KEY_HOME, GLFW_KEY_HOME},
    {KEY_END, GLFW_KEY_END},
    {KEY_APOSTROPHE, GLFW_KEY_APOSTROPHE},
    {KEY_SLASH, GLFW_KEY_SLASH},
    {KEY_SEMICOLON, GLFW_KEY_SEMICOLON},
    {KEY_EQUAL, GLFW_KEY_EQUAL},
    {KEY_KP_DECIMAL, GLFW_KEY_KP_DECIMAL},
    {KEY_KP_DIVIDE, GLFW_KEY_KP_DIVIDE},
    {KEY_KP_MULTIPLY, GLFW_KEY_KP_MULTIPLY},
    {KEY_KP_SUBTRACT, GLFW_KEY_KP_SUBTRACT},
    {KEY_KP_ADD, GLFW_KEY_KP_ADD},
    {KEY_KP_ENTER, GLFW_KEY_KP_ENTER},
    {KEY_KP_EQUAL, GLFW_KEY_KP_EQUAL},
    {KEY_LEFT_SHIFT, GLFW_KEY_LEFT_SHIFT},
    {KEY_RIGHT_SHIFT, GLFW_KEY_RIGHT_SHIFT},
    {KEY_LEFT_CONTROL, GLFW_KEY_LEFT_CONTROL},
    {KEY_RIGHT_CONTROL, GLFW_KEY_RIGHT_CONTROL},
    {KEY_LEFT_ALT, GLFW_KEY_LEFT_ALT},
    {KEY_RIGHT_ALT, GLFW_KEY_RIGHT_ALT},
    {KEY_LEFT_SUPER, GLFW_KEY_LEFT_SUPER},
    {KEY_RIGHT_SUPER, GLFW_KEY_RIGHT_SUPER},
};

// code_of_value is indexed by GLFW key value, value_of_code by engine code; both have
// KEY_CODE_COUNT entries.
struct Key_Tables {
    std::array<int16_t, KEY_CODE_COUNT> code_of_value{};
    std::array<int16_t, KEY_CODE_COUNT> value_of_code{};
};

// The fixed keys and the contiguous ranges (keypad digits, letters, digits, F1 to F12) are placed
// first. Every other value then gets the next generated code in ascending value order: the lowest
// unassigned value gets KEY_FIRST_GENERATED, the next one KEY_FIRST_GENERATED + 1. The inverse
// table is filled last from the forward one.
constexpr Key_Tables Build_Key_Tables() {
    constexpr int16_t NO_CODE = KEY_CODE_COUNT;
    Key_Tables t;
    for (int i = 0; i < KEY_CODE_COUNT; ++i) {
        t.code_of_value[i] = NO_CODE;
        t.value_of_code[i] = -1;
    }
    for (const Fixed_Key& k : FIXED_KEYS) t.code_of_value[k.key_value] = k.code;
    for (int i = 0; i < 10; ++i) t.code_of_value[GLFW_KEY_KP_0 + i] = int16_t(KEY_KP_0 + i);
    for (int i = 0; i < 26; ++i) t.code_of_value[GLFW_KEY_A + i] = int16_t(KEY_A + i);
    for (int i = 0; i < 10; ++i) t.code_of_value[GLFW_KEY_0 + i] = int16_t(KEY_0 + i);
    for (int i = 0; i < 12; ++i) t.code_of_value[GLFW_KEY_F1 + i] = int16_t(KEY_F1 + i);
    int16_t next = KEY_FIRST_GENERATED;
    for (int v = 0; v < KEY_CODE_COUNT && next < KEY_CODE_COUNT; ++v)
        if (t.code_of_value[v] == NO_CODE) t.code_of_value[v] = next++;
    for (int v = 0; v < KEY_CODE_COUNT; ++v) t.value_of_code[t.code_of_value[v]] = int16_t(v);
    return t;
}

constexpr Key_Tables KEY_TABLES = Build_Key_Tables();

// Code 37 is bit 5 of word 1; out-of-range codes read as up.
bool Bit_Test(const uint32_t* words, int32_t code) {
    if (code < 0 || code >= KEY_CODE_COUNT) return false;
    return (words[code / 32] >> (code % 32)) & 1u;
}

}  // namespace

int32_t Key_Code_From_Key_Value(int32_t key_value) {
    if (key_value < 0 || key_value >= KEY_CODE_COUNT) return -1;
    return KEY_TABLES.code_of_value[key_value];
}

int32_t Key_Value_From_Key_Code(int32_t code) {
    if (code < 0 || code >= KEY_CODE_COUNT) return -1;
    return KEY_TABLES.value_of_code[code];
}

// glfwGetKeyName with scancode 0 names the key by its value. Keys without a printable name, and
// unknown codes, give "?".
const char* Get_Key_Name(int32_t code) {
    const int32_t value = Key_Value_From_Key_Code(code);
    if (value < 0) return "?";
    const char* name = glfwGetKeyName(value, 0);
    return name ? name : "?";
}

// A press latches only when the key was not already live, so key repeats do not latch again. A
// release clears only the live bit.
void Keyboard_State::Set_Key(bool is_down, int32_t key_value) {
    const int32_t code = Key_Code_From_Key_Value(key_value);
    if (code < 0) return;
    const uint32_t bit = 1u << (code % 32);
    if (is_down) {
        if (!(live[code / 32] & bit)) latched[code / 32] |= bit;
        live[code / 32] |= bit;
    } else {
        live[code / 32] &= ~bit;
    }
}

// Characters beyond the capacity are dropped, and code points above 0xFFFF keep only their low 16
// bits.
void Keyboard_State::Push_Char(uint32_t code_point) {
    if (typed_count >= KEYBOARD_TYPED_CAPACITY) return;
    typed_characters[typed_count++] = uint16_t(code_point & 0xFFFFu);
}

// down and pressed keep their values until the next Begin_Frame.
void Keyboard_State::Release_All() {
    for (int i = 0; i < KEYBOARD_WORDS; ++i) live[i] = latched[i] = 0;
}

// pressed is what became live since the last frame, or was latched. A tap between frames (live 0,
// latched 1) gives pressed and down for exactly one frame.
void Keyboard_State::Begin_Frame() {
    for (int i = 0; i < KEYBOARD_WORDS; ++i) {
        pressed[i] = (live[i] & ~down[i]) | latched[i];
        down[i] = live[i] | latched[i];
        latched[i] = 0;
    }
}

void Keyboard_State::End_Frame() {
    typed_count = 0;
}

bool Keyboard_State::Is_Down(int32_t code) const { return Bit_Test(down, code); }
bool Keyboard_State::Is_Pressed(int32_t code) const { return Bit_Test(pressed, code); }
bool Keyboard_State::Is_Live(int32_t code) const { return Bit_Test(live, code); }

// Same latching as Set_Key; indices outside the button range are ignored.
void Mouse_State::Set_Button(int32_t button, bool is_down) {
    if (button < 0 || button >= MOUSE_BUTTON_COUNT) return;
    Mouse_Button& b = buttons[button];
    if (is_down && !b.live) b.latched = true;
    b.live = is_down;
}

void Mouse_State::Add_Scroll(double y_offset) {
    // Each offset is truncated toward zero before it is added, so 1.7 adds 1.
    scroll_total += int32_t(y_offset);
}

void Mouse_State::Begin_Frame() {
    for (Mouse_Button& b : buttons) {
        b.pressed = (b.live && !b.down) || b.latched;
        b.down = b.live || b.latched;
        b.latched = false;
    }
    // moved and scroll_delta compare against the values saved at the previous Begin_Frame.
    moved = x != previous_x || y != previous_y;
    previous_x = x;
    previous_y = y;
    scroll_delta = scroll_total - previous_scroll_total;
    previous_scroll_total = scroll_total;
}

namespace {

// The window library's button index for each of ours (its GUIDE button is not read).
constexpr int PAD_BUTTON_SOURCE[GAMEPAD_BUTTON_COUNT] = {
    GLFW_GAMEPAD_BUTTON_A,           GLFW_GAMEPAD_BUTTON_B,          GLFW_GAMEPAD_BUTTON_X,
    GLFW_GAMEPAD_BUTTON_Y,           GLFW_GAMEPAD_BUTTON_LEFT_BUMPER, GLFW_GAMEPAD_BUTTON_RIGHT_BUMPER,
    GLFW_GAMEPAD_BUTTON_START,       GLFW_GAMEPAD_BUTTON_BACK,        GLFW_GAMEPAD_BUTTON_LEFT_THUMB,
    GLFW_GAMEPAD_BUTTON_RIGHT_THUMB, GLFW_GAMEPAD_BUTTON_DPAD_UP,     GLFW_GAMEPAD_BUTTON_DPAD_DOWN,
    GLFW_GAMEPAD_BUTTON_DPAD_LEFT,   GLFW_GAMEPAD_BUTTON_DPAD_RIGHT,
};

// Maps the axis range -1..1 to 0..1 and clamps it: 0 becomes 0.5.
float Trigger_From_Axis(float t) {
    const float v = (t + 1.0f) * 0.5f;
    return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
}

float Length_Squared(float x, float y) { return x * x + y * y; }

// Sticks longer than 1 are scaled back to unit length, so (1, 1) becomes about (0.707, 0.707);
// shorter ones are left as they are.
void Limit_Stick(float& x, float& y) {
    const float l2 = Length_Squared(x, y);
    if (l2 > 1.0f) {
        const float inv = 1.0f / std::sqrt(l2);
        x *= inv;
        y *= inv;
    }
}

// Any button counts as input; sticks count past a length of 0.3 and triggers past 0.1.
bool Pad_Has_Input(const Gamepad_Pad& p) {
    for (bool b : p.buttons)
        if (b) return true;
    const float dead_zone_squared = 0.09f;  // sticks count beyond a length of 0.3
    if (Length_Squared(p.left_stick_x, p.left_stick_y) > dead_zone_squared) return true;
    if (Length_Squared(p.right_stick_x, p.right_stick_y) > dead_zone_squared) return true;
    return p.left_trigger > 0.1f || p.right_trigger > 0.1f;
}

}  // namespace

void Gamepad_State::Poll() {
    Gamepad_Reading readings[GAMEPAD_COUNT];
    for (int id = 0; id < GAMEPAD_COUNT; ++id) {
        GLFWgamepadstate state;
        // Joysticks that give no gamepad state are skipped, leaving their reading
        // default-constructed.
        if (!glfwGetGamepadState(GLFW_JOYSTICK_1 + id, &state)) continue;
        Gamepad_Reading& r = readings[id];
        r.present = true;
        // 15 buttons and 6 axes, the sizes of GLFWgamepadstate's arrays.
        for (int b = 0; b < 15; ++b) r.buttons[b] = state.buttons[b];
        for (int a = 0; a < 6; ++a) r.axes[a] = state.axes[a];
    }
    Apply_Readings(readings);
}

void Gamepad_State::Apply_Readings(const Gamepad_Reading readings[GAMEPAD_COUNT]) {
    // Flipping first leaves the previous frame's pads untouched in the other half. Each pad is
    // then reset, so one without a reading shows as not connected.
    current = 1 - current;
    for (int id = 0; id < GAMEPAD_COUNT; ++id) {
        Gamepad_Pad& p = pads[current][id];
        p = Gamepad_Pad();
        const Gamepad_Reading& r = readings[id];
        if (!r.present) continue;
        p.connected = true;
        for (int b = 0; b < GAMEPAD_BUTTON_COUNT; ++b) p.buttons[b] = r.buttons[PAD_BUTTON_SOURCE[b]] != 0;
        p.left_trigger = Trigger_From_Axis(r.axes[GLFW_GAMEPAD_AXIS_LEFT_TRIGGER]);
        p.right_trigger = Trigger_From_Axis(r.axes[GLFW_GAMEPAD_AXIS_RIGHT_TRIGGER]);
        p.left_stick_x = r.axes[GLFW_GAMEPAD_AXIS_LEFT_X];
        p.left_stick_y = r.axes[GLFW_GAMEPAD_AXIS_LEFT_Y];
        p.right_stick_x = r.axes[GLFW_GAMEPAD_AXIS_RIGHT_X];
        p.right_stick_y = r.axes[GLFW_GAMEPAD_AXIS_RIGHT_Y];
    }
    any_input = false;
    for (Gamepad_Pad& p : pads[current]) {
        Limit_Stick(p.left_stick_x, p.left_stick_y);
        Limit_Stick(p.right_stick_x, p.right_stick_y);
        // any_input is true when any connected pad shows input after its sticks are limited.
        if (!any_input && p.connected && Pad_Has_Input(p)) any_input = true;
    }
}

bool Gamepad_State::Is_Connected(int32_t pad) const {
    // Out-of-range pad numbers read as not connected.
    if (pad < 0 || pad >= GAMEPAD_COUNT) return false;
    return pads[current][pad].connected;
}
