#pragma once
// Keyboard, mouse and gamepads as the game reads them: plain records the window
// callbacks write ("live" state) and the frame function advances once per frame
// (begin-frame before the game's update, end-frame after the frame is drawn).
// A key or button that goes down is latched until the next begin-frame, so a
// press shorter than a frame (a slow frame, a quick tap) is still seen: as
// pressed, and as down for that one frame. Gamepads are only polled (the window
// library reports no pad button events), so a pad press between two polls is lost.
//
// Keys are known by the program's own key codes 0 to 511. They are stored in the
// save game's key bindings and used by the developer tools, so the table must
// never change: 95 keys have fixed codes, every other window-library key value
// 0 to 511 gets the next code from 95 upward in ascending order of its value.
#include <cstdint>

enum : int32_t {
    KEY_CODE_COUNT = 512,

    KEY_LEFT = 0,
    KEY_RIGHT = 1,
    KEY_UP = 2,
    KEY_DOWN = 3,
    KEY_SPACE = 4,
    KEY_COMMA = 5,
    KEY_PERIOD = 6,
    KEY_MINUS = 7,
    KEY_ESCAPE = 8,
    KEY_ENTER = 9,
    KEY_TAB = 10,
    KEY_BACKSPACE = 11,
    KEY_INSERT = 12,
    KEY_DELETE = 13,
    KEY_PAGE_UP = 14,
    KEY_PAGE_DOWN = 15,
    KEY_HOME = 16,
    KEY_END = 17,
    KEY_APOSTROPHE = 18,
    KEY_SLASH = 19,
    KEY_SEMICOLON = 20,
    KEY_EQUAL = 21,
    KEY_KP_0 = 22,  // to KEY_KP_0 + 9
    KEY_KP_DECIMAL = 32,
    KEY_KP_DIVIDE = 33,
    KEY_KP_MULTIPLY = 34,
    KEY_KP_SUBTRACT = 35,
    KEY_KP_ADD = 36,
    KEY_KP_ENTER = 37,
    KEY_KP_EQUAL = 38,
    KEY_LEFT_SHIFT = 39,
    KEY_RIGHT_SHIFT = 40,
    KEY_LEFT_CONTROL = 41,
    KEY_RIGHT_CONTROL = 42,
    KEY_LEFT_ALT = 43,
    KEY_RIGHT_ALT = 44,
    KEY_LEFT_SUPER = 45,
    KEY_RIGHT_SUPER = 46,
    KEY_A = 47,  // to KEY_A + 25 (Z)
    KEY_0 = 73,  // to KEY_0 + 9
    KEY_F1 = 83,  // to KEY_F1 + 11 (F12)
    KEY_FIRST_GENERATED = 95,
};

// The program key code of a window-library key value; -1 outside 0 to 511.
int32_t Key_Code_From_Key_Value(int32_t key_value);
// The window-library key value of a program key code; -1 when the code has none.
int32_t Key_Value_From_Key_Code(int32_t code);

// The keyboard layout's name of the key ("?" for codes without a key value and
// for keys the window library cannot name, which are all non-printable ones).
const char* Get_Key_Name(int32_t code);

enum { KEYBOARD_TYPED_CAPACITY = 16, KEYBOARD_WORDS = KEY_CODE_COUNT / 32 };

struct Keyboard_State {
    uint16_t typed_characters[KEYBOARD_TYPED_CAPACITY] = {};
    int32_t typed_count = 0;
    uint32_t down[KEYBOARD_WORDS] = {};     // held at the last begin-frame
    uint32_t live[KEYBOARD_WORDS] = {};     // held now, as the callbacks report it
    uint32_t pressed[KEYBOARD_WORDS] = {};  // went down at the last begin-frame
    uint32_t latched[KEYBOARD_WORDS] = {};  // went down since the last begin-frame, held or not

    // Key values outside 0 to 511 are ignored.
    void Set_Key(bool is_down, int32_t key_value);
    // Keeps the low 16 bits; characters beyond 16 in one frame are dropped.
    void Push_Char(uint32_t code_point);
    // When the window loses the focus, so no key stays held and no press made
    // before it reaches the game.
    void Release_All();
    void Begin_Frame();
    void End_Frame();

    bool Is_Down(int32_t code) const;
    bool Is_Pressed(int32_t code) const;
    bool Is_Live(int32_t code) const;
};

enum { MOUSE_BUTTON_COUNT = 4 };

struct Mouse_Button {
    bool down = false;
    bool live = false;
    bool pressed = false;
    bool latched = false;  // went down since the last begin-frame, held or not
};

struct Mouse_State {
    Mouse_Button buttons[MOUSE_BUTTON_COUNT];  // 0 left, 1 right, 2 middle
    float x = 0.0f, y = 0.0f;                  // window pixels
    float previous_x = 0.0f, previous_y = 0.0f;
    bool moved = false;
    int32_t scroll_delta = 0;  // steps of the last frame
    int32_t scroll_total = 0;
    int32_t previous_scroll_total = 0;

    // Buttons outside 0 to 3 are ignored.
    void Set_Button(int32_t button, bool is_down);
    // Each offset is cut toward zero on its own, so smooth-scrolling devices
    // that report fractions add nothing until they report whole steps.
    void Add_Scroll(double y_offset);
    void Begin_Frame();
};

enum Gamepad_Button : int32_t {
    GAMEPAD_A,
    GAMEPAD_B,
    GAMEPAD_X,
    GAMEPAD_Y,
    GAMEPAD_LEFT_BUMPER,
    GAMEPAD_RIGHT_BUMPER,
    GAMEPAD_START,
    GAMEPAD_BACK,
    GAMEPAD_LEFT_THUMB,
    GAMEPAD_RIGHT_THUMB,
    GAMEPAD_DPAD_UP,
    GAMEPAD_DPAD_DOWN,
    GAMEPAD_DPAD_LEFT,
    GAMEPAD_DPAD_RIGHT,
    GAMEPAD_BUTTON_COUNT
};

enum { GAMEPAD_COUNT = 16 };

struct Gamepad_Pad {
    bool connected = false;
    bool buttons[GAMEPAD_BUTTON_COUNT] = {};
    float left_trigger = 0.0f, right_trigger = 0.0f;  // 0 released to 1 fully pressed
    float left_stick_x = 0.0f, left_stick_y = 0.0f;   // no stick longer than 1
    float right_stick_x = 0.0f, right_stick_y = 0.0f;
};

// One pad as the window library reports it, in its own button and axis order.
struct Gamepad_Reading {
    bool present = false;
    unsigned char buttons[15] = {};
    float axes[6] = {};  // left x, left y, right x, right y, left trigger, right trigger (-1 to 1)
};

struct Gamepad_State {
    Gamepad_Pad pads[2][GAMEPAD_COUNT];
    int32_t current = 0;  // the other buffer holds the previous frame
    bool any_input = false;

    // Reads the 16 joystick ids from the window library.
    void Poll();
    // The part of Poll after reading: previous buffer swap, mapping, any-input.
    void Apply_Readings(const Gamepad_Reading readings[GAMEPAD_COUNT]);

    bool Is_Connected(int32_t pad) const;
    const Gamepad_Pad& Current(int32_t pad) const { return pads[current][pad]; }
    const Gamepad_Pad& Previous(int32_t pad) const { return pads[1 - current][pad]; }
};
