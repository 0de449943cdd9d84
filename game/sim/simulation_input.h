#pragma once
// The input block of one simulation step: written by the game instance between
// two steps, while no simulation task runs, and read by the tasks during the step.
#include "engine/core/input.h"
#include "engine/core/pointer_tracker.h"
#include "game/sim/global_settings.h"

#include <cstdint>

enum { SIMULATION_INPUT_POINTER_CAPACITY = 32 };

struct Simulation_Input {
    float dt = 0.0f;  // the frame's step times the tweak game__stepping__delta_t_factor
    Global_Settings settings;
    Tracked_Pointer pointers[SIMULATION_INPUT_POINTER_CAPACITY];  // only while touch controls are on
    int32_t pointer_count = 0;
    float input_ages[3] = {9999.0f, 9999.0f, 9999.0f};  // seconds since keyboard, pointer, gamepad activity
    uint16_t typed_characters[KEYBOARD_TYPED_CAPACITY] = {};
    int32_t typed_count = 0;
    uint32_t keys_down[KEYBOARD_WORDS] = {};
    uint32_t keys_live[KEYBOARD_WORDS] = {};
    uint32_t keys_pressed[KEYBOARD_WORDS] = {};
    Gamepad_State gamepads;
    Mouse_State mouse;  // positions in view coordinates
    bool active = false;          // the window has the focus
    bool quit_requested = false;  // the player asked to leave the level
};

// A window position in view coordinates for a window of `width` x `height`
// pixels: x from -width/height to +width/height, y from -1 at the top edge to +1
// at the bottom. A window without area gives (0, 0).
glm::vec2 Window_To_View(float x, float y, float width, float height);
