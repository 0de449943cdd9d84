/*
 * Turns one step of touches, gamepads and keyboard into the player's Player_Control_State. Execute
 * waits for time control, picks the touch layout (a configured preset or the player's custom one)
 * and passes it to Update. Update clears move and the action bits, fills them from a device reader
 * or else from touches, pads and keys in that order, then advances hold timers and autofire. Touch
 * pointers are followed across steps in the tracking array, so a touch keeps driving the stick or
 * button it first landed on until it is released or vanishes. A bad preset id, key or pad button
 * is logged once per task.
 */
#include "game/gameplay/game_control.h"

#include "engine/core/log.h"
#include "engine/graphics/vector_list.h"
#include "game/schema/tweak_db.h"
#include "game/sim/frame_output.h"
#include "game/sim/game_simulation.h"
#include "game/sim/simulation_input.h"
#include "game/sim/time_control.h"
#include "game/tweaks/tweaks_units.h"

#include <glm/geometric.hpp>

#include <cmath>

namespace {

constexpr float STICK_DEAD_ZONE_SQUARED = 0.09f;  // a stick inside 0.3 of its rest reads as released
// An offset from the stick anchor shorter than 0.01 (the root of this value) reads as a stick at
// rest.
constexpr float TOUCH_STICK_REST_SQUARED = 0.0001f;
// Indices into a pad's buttons array: start and back both feed pause, and the d-pad steers only
// when both sticks rest.
constexpr int32_t PAD_START = 7, PAD_BACK = 6;
constexpr int32_t PAD_DPAD_UP = 10, PAD_DPAD_DOWN = 11, PAD_DPAD_LEFT = 12, PAD_DPAD_RIGHT = 13;

// The six buttons in action-bit order.
const Touch_Control_Config& Button(const Touch_Control_Layout_Config& layout, int32_t bit) {
    // Any bit not listed here falls to the pause button, so Touch_Began and Draw_Touch_Areas can
    // walk bits 0 to CONTROL_ACTION_COUNT-1 and reach every button.
    switch (bit) {
        case CONTROL_ACTION_QUICK_ATTACK: return layout.button_action_quick;
        case CONTROL_ACTION_WEAPON: return layout.button_action_weapon;
        case CONTROL_ACTION_SPAWN_MINION: return layout.button_action_minion;
        case CONTROL_ACTION_BOOST: return layout.button_action_boost;
        case CONTROL_ACTION_RAGE: return layout.button_action_rage;
        default: return layout.button_pause_game;
    }
}

bool Is_Zero(glm::vec2 v) { return v.x == 0.0f && v.y == 0.0f; }

// Only ever sets bits: held and pressed are cleared once at the start of Update, so every source
// that reads an action as down adds to it and none can release it.
void Set_Action(Player_Control_State& state, int32_t bit, bool down, bool went_down) {
    if (down) state.held |= 1u << bit;
    if (went_down) state.pressed |= 1u << bit;
}

// A circle is a primitive whose two end points both sit on the centre.
void Add_Circle(Vector_List& list, glm::vec2 centre, float radius, glm::vec4 colour) {
    Vector_Primitive primitive{};
    primitive.kind = VECTOR_CIRCLE;
    primitive.x0 = primitive.x1 = centre.x;
    primitive.y0 = primitive.y1 = centre.y;
    primitive.colour_a = primitive.colour_b = colour;
    primitive.radius = radius;
    primitive.line_width = 0.01f;
    list.Add_Locked(primitive);
}

}  // namespace

glm::vec2 Direction_From_Keys(bool neg_x, bool pos_x, bool neg_y, bool pos_y) {
    const glm::vec2 direction{float(pos_x) - float(neg_x), float(pos_y) - float(neg_y)};
    // Only a non-zero sum is normalized, which avoids dividing by a zero length; right plus down
    // gives (1, 1), scaled to about (0.707, 0.707).
    return Is_Zero(direction) ? direction : glm::normalize(direction);
}

glm::vec2 Touch_Control_Resolve_Anchor(const Touch_Control_Config& control, float aspect) {
    switch (control.x_coord_mode) {
        // Left offset measures x from the left edge at -aspect: mode_pos.x 0.2 with aspect 1.5
        // lands at -1.3.
        case Touch_Control_X_Coord_Mode::xmode_offset_left: return {control.mode_pos.x - aspect, control.mode_pos.y};
        case Touch_Control_X_Coord_Mode::xmode_offset_right: return {control.mode_pos.x + aspect, control.mode_pos.y};
        case Touch_Control_X_Coord_Mode::xmode_raw: return control.mode_pos;
        default: return {0.0f, 0.0f};
    }
}

int32_t Touch_Layout_In_Use(Touch_Control_Layout_Config_Id preset, bool* bad) {
    const int32_t id = int32_t(preset);
    if (id >= -1 && id <= 1) return id;
    if (bad) *bad = true;
    return 1;
}

Game_Control::Game_Control(Game_Simulation* owner_) : Game_Task("Game_Control"), owner(owner_) {}

Game_Control::~Game_Control() {
    tracking_count = 0;
    // Clears the simulation's pointer only while it still names this task's state, so a newer
    // Game_Control's record is left alone.
    if (owner && owner->player_control == &state) owner->player_control = nullptr;
}

std::shared_ptr<Game_Task> Game_Control::Create(Game_Simulation& simulation) {
    std::shared_ptr<Game_Control> task = std::make_shared<Game_Control>(&simulation);
    // Pointing player_control at the task's record is how the simulation reads the intent; the
    // returned shared task owns that record.
    simulation.player_control = &task->state;
    return task;
}

void Game_Control::Set_Enabled(bool value) { enabled.store(value, std::memory_order_relaxed); }

void Game_Control::Set_Device_Reader(Control_Device_Reader reader, void* user) {
    device_reader = reader;
    device_user = user;
}

void Game_Control::Set_Device_Observer(Control_Device_Reader observer, void* user) {
    device_observer = observer;
    observer_user = user;
}

void Game_Control::Execute() {
    Game_Simulation& simulation = *owner;
    // Waiting for time control first means raw_dt below belongs to this step.
    simulation.Wait(this, SIM_TASK_TIME_CONTROL);
    // A world without input or configuration (a bare background world) has no controls to read.
    if (!simulation.input || !simulation.configuration) return;
    const float dt = simulation.Time().raw_dt;
    const Control_Settings& settings = simulation.input->settings.m_control_settings;

    bool bad_preset = false;
    const int32_t preset = Touch_Layout_In_Use(settings.m_touch_control_preset_in_use, &bad_preset);
    if (bad_preset && !reported_bad_preset) {
        reported_bad_preset = true;
        Log_Message("Game_Control: touch layout preset %d does not exist; preset 1 is used",
                    int32_t(settings.m_touch_control_preset_in_use));
    }
    // Preset -1 skips the configuration and uses the layout stored in the settings; a preset the
    // configuration lacks ends the step before Update, so state stays as the previous step left
    // it.
    const Touch_Control_Layout_Config* preset_layout =
        preset < 0 ? nullptr : simulation.configuration->Get_Touch_Control_Layout_Config(Touch_Control_Layout_Config_Id(preset));
    if (preset >= 0 && !preset_layout) return;
    const Touch_Control_Layout_Config& layout = preset_layout ? *preset_layout : settings.m_custom_touch_control_layout;

    Update(*simulation.input, layout, simulation.aspect, dt);

    // Debug circles go only into a simulation that has an output to draw on.
    if (controls__debug_render_areas && simulation.output)
        Draw_Touch_Areas(simulation.output->fine_debug_vectors, layout, simulation.aspect);
}

void Game_Control::Update(const Simulation_Input& input, const Touch_Control_Layout_Config& layout, float aspect,
                          float dt) {
    // Move and the action bits restart each step, while hold_time carries over so the timers below
    // grow across steps.
    state.move = {0.0f, 0.0f};
    state.held = 0;
    state.pressed = 0;

    // A device reader replaces every device, touches included, so touch tracking does not advance
    // while one is set.
    if (device_reader) {
        device_reader(device_user, state);
    } else {
        Read_Touches(input, layout, aspect);
        Read_Pads(input);
        Read_Keyboard(input);
    }
    if (device_observer) device_observer(observer_user, state);

    // A held action adds dt to its timer; a released one restarts at 0.
    for (int32_t bit = 0; bit < CONTROL_ACTION_COUNT; ++bit)
        state.hold_time[bit] = (state.held & (1u << bit)) ? state.hold_time[bit] + dt : 0.0f;

    // Holding attack or spawn repeats it, unless the player asked for one press per tap.
    const Control_Settings& settings = input.settings.m_control_settings;
    const struct {
        int32_t bit;
        bool tap_only;
        float interval;
    } repeats[2] = {
        {CONTROL_ACTION_QUICK_ATTACK, settings.m_tap_for_quick_attack, controls__autofire__quick_attack_repeat_interval},
        {CONTROL_ACTION_SPAWN_MINION, settings.m_tap_for_spawn_minion, controls__autofire__spawn_minion_repeat_interval},
    };
    // With an interval of 0.25 and dt 0.1 the timer reads 0.1, 0.2, 0.3 over three held steps; at
    // 0.3 the press repeats and the timer resets, so the next repeat comes three steps later.
    for (const auto& repeat : repeats) {
        if (repeat.tap_only || !(state.hold_time[repeat.bit] > repeat.interval)) continue;
        state.pressed |= 1u << repeat.bit;
        state.hold_time[repeat.bit] = 0.0f;
    }

    // Disabling wipes the whole record, hold timers included, after the observer has already seen
    // the device reading, so every timer starts again from 0 once control returns.
    if (!Enabled()) state = Player_Control_State{};
}

// Fills the gap with the last entry, so tracking order is not kept; this is why the clean-up loop
// in Read_Touches walks backwards.
void Game_Control::Remove_Tracking(int32_t slot) { tracking[slot] = tracking[--tracking_count]; }

void Game_Control::Touch_Began(int32_t pointer_id, glm::vec2 point, const Touch_Control_Layout_Config& layout,
                               float aspect) {
    // Touches beyond the 32 slots are never followed, so they press nothing.
    if (tracking_count >= TOUCH_TRACKING_CAPACITY) return;

    const Touch_Control_Config& stick = layout.stick_move;
    const glm::vec2 stick_offset = point - Touch_Control_Resolve_Anchor(stick, aspect);
    bool stick_taken = false;
    // Only one pointer may drive the stick; a second touch near it falls through to the buttons.
    for (int32_t i = 0; i < tracking_count; ++i) stick_taken |= tracking[i].kind == TOUCH_TRACK_STICK;
    if (!stick_taken && glm::dot(stick_offset, stick_offset) < stick.touch_radius * stick.touch_radius &&
        stick.touch_radius > 0.0f) {
        tracking[tracking_count++] = {pointer_id, TOUCH_TRACK_STICK, -1};
        return;
    }

    int32_t nearest = -1;
    float nearest_distance = 0.0f;
    for (int32_t bit = 0; bit < CONTROL_ACTION_COUNT; ++bit) {
        const Touch_Control_Config& button = Button(layout, bit);
        const float distance = glm::length(point - Touch_Control_Resolve_Anchor(button, aspect));
        if (!(button.touch_radius > distance)) continue;
        // Among buttons whose touch circle holds the point, the closest wins; on equal distance
        // the lower bit stays because the test is strict.
        if (nearest < 0 || distance < nearest_distance) {
            nearest = bit;
            nearest_distance = distance;
        }
    }
    if (nearest < 0) return;
    // A touched button counts as pressed only in the step the touch begins; later steps set held
    // alone.
    Set_Action(state, nearest, true, true);
    tracking[tracking_count++] = {pointer_id, TOUCH_TRACK_BUTTON, nearest};
}

void Game_Control::Read_Touches(const Simulation_Input& input, const Touch_Control_Layout_Config& layout,
                                float aspect) {
    // Clamps pointer_count to 0..SIMULATION_INPUT_POINTER_CAPACITY so a negative or oversized
    // count never reads past pointers.
    const int32_t count = input.pointer_count < 0 ? 0
                          : input.pointer_count > SIMULATION_INPUT_POINTER_CAPACITY
                              ? int32_t(SIMULATION_INPUT_POINTER_CAPACITY)
                              : input.pointer_count;
    for (int32_t p = 0; p < count; ++p) {
        const Tracked_Pointer& pointer = input.pointers[p];
        // A new pointer is placed by its position alone and never matched against older tracking.
        if (pointer.state == POINTER_NEW) {
            Touch_Began(pointer.id, pointer.position, layout, aspect);
            continue;
        }
        int32_t slot = 0;
        while (slot < tracking_count && tracking[slot].pointer_id != pointer.id) ++slot;
        if (slot == tracking_count) continue;  // a pointer the controls never took
        if (pointer.state == POINTER_RELEASED) {
            Remove_Tracking(slot);
            continue;
        }
        const Touch_Tracking_Entry& entry = tracking[slot];
        if (entry.kind != TOUCH_TRACK_STICK) {
            Set_Action(state, entry.action, true, false);
            continue;
        }
        const Touch_Control_Config& stick = layout.stick_move;
        const glm::vec2 offset = pointer.position - Touch_Control_Resolve_Anchor(stick, aspect);
        glm::vec2 vector{0.0f, 0.0f};
        if (glm::dot(offset, offset) >= TOUCH_STICK_REST_SQUARED) {
            // With analog_radius 0.2, an offset (0.1, 0) gives (0.5, 0); (0.3, 0) gives length
            // 1.5, so it is cut back to the unit direction (1, 0). A radius of 0 or less always
            // gives a unit direction.
            vector = stick.analog_radius > 0.0f ? offset / stick.analog_radius : offset;
            if (stick.analog_radius <= 0.0f || glm::length(vector) > 1.0f) vector = glm::normalize(offset);
        }
        if (Is_Zero(state.move)) state.move = vector;
    }

    // Pointers the tracker no longer lists (a lost window, a cancelled touch).
    for (int32_t slot = tracking_count - 1; slot >= 0; --slot) {
        // Walking slots backwards keeps Remove_Tracking's swap from skipping an entry: the one
        // moved in has already been checked.
        bool present = false;
        for (int32_t p = 0; p < count && !present; ++p) present = input.pointers[p].id == tracking[slot].pointer_id;
        if (!present) Remove_Tracking(slot);
    }
}

// A binding outside the pad's buttons reads as up and is logged once per task.
bool Game_Control::Pad_Button(const bool* buttons, int32_t button) {
    if (button >= 0 && button < GAMEPAD_BUTTON_COUNT) return buttons[button];
    if (!reported_bad_button) {
        reported_bad_button = true;
        Log_Message("Game_Control: pad button %d is not a button of a pad; the binding reads as up", button);
    }
    return false;
}

void Game_Control::Read_Pads(const Simulation_Input& input) {
    const Gamepad_State& pads = input.gamepads;
    const Controller_Settings& bindings = input.settings.m_control_settings.m_controller_settings;
    const struct {
        int32_t bit;
        int32_t button;
    } actions[7] = {
        {CONTROL_ACTION_QUICK_ATTACK, bindings.button_quick}, {CONTROL_ACTION_BOOST, bindings.button_boost},
        {CONTROL_ACTION_WEAPON, bindings.button_weapon},      {CONTROL_ACTION_SPAWN_MINION, bindings.button_minion},
        {CONTROL_ACTION_RAGE, bindings.button_rage},          {CONTROL_ACTION_PAUSE, PAD_START},
        {CONTROL_ACTION_PAUSE, PAD_BACK},
    };
    for (int32_t pad = 0; pad < GAMEPAD_COUNT; ++pad) {
        const Gamepad_Pad& now = pads.Current(pad);
        if (!now.connected) continue;
        const Gamepad_Pad& before = pads.Previous(pad);
        // The first connected pad that gives a non-zero direction sets move, unless touches
        // already did; the left stick beats the right, both beat the d-pad, and a stick gives its
        // raw deflection while the d-pad gives a unit direction.
        if (Is_Zero(state.move)) {
            const glm::vec2 left{now.left_stick_x, now.left_stick_y};
            const glm::vec2 right{now.right_stick_x, now.right_stick_y};
            if (glm::dot(left, left) > STICK_DEAD_ZONE_SQUARED) state.move = left;
            else if (glm::dot(right, right) > STICK_DEAD_ZONE_SQUARED) state.move = right;
            else
                state.move = Direction_From_Keys(now.buttons[PAD_DPAD_LEFT], now.buttons[PAD_DPAD_RIGHT],
                                                 now.buttons[PAD_DPAD_UP], now.buttons[PAD_DPAD_DOWN]);
        }
        for (const auto& action : actions) {
            const bool down = Pad_Button(now.buttons, action.button);
            // Pressed needs the button down now and up in the same pad's previous reading; every
            // connected pad adds its buttons.
            Set_Action(state, action.bit, down, down && !Pad_Button(before.buttons, action.button));
        }
    }
}

bool Game_Control::Key_Down(const uint32_t* bits, int32_t key) {
    // Keys are packed 32 to a word: key 37 reads word 1, bit 5.
    if (key >= 0 && key < KEY_CODE_COUNT) return (bits[key >> 5] >> (key & 31)) & 1u;
    if (!reported_bad_key) {
        reported_bad_key = true;
        Log_Message("Game_Control: key code %d is not a key of the keyboard; the binding reads as up", key);
    }
    return false;
}

void Game_Control::Read_Keyboard(const Simulation_Input& input) {
    const Key_Settings& keys = input.settings.m_control_settings.m_key_settings;
    // Keyboard steering applies only when neither touch nor pad set move.
    if (Is_Zero(state.move))
        state.move = Direction_From_Keys(Key_Down(input.keys_down, keys.key_left), Key_Down(input.keys_down, keys.key_right),
                                         Key_Down(input.keys_down, keys.key_up), Key_Down(input.keys_down, keys.key_down));
    const struct {
        int32_t bit;
        int32_t key;
    } actions[6] = {
        {CONTROL_ACTION_QUICK_ATTACK, keys.key_action_quick}, {CONTROL_ACTION_BOOST, keys.key_action_boost},
        {CONTROL_ACTION_WEAPON, keys.key_action_weapon},      {CONTROL_ACTION_SPAWN_MINION, keys.key_action_minion},
        {CONTROL_ACTION_RAGE, keys.key_action_rage},          {CONTROL_ACTION_PAUSE, KEY_ESCAPE},
    };
    // Pressed comes from the input's own keys_pressed bits, not from a comparison with the
    // previous step.
    for (const auto& action : actions)
        Set_Action(state, action.bit, Key_Down(input.keys_down, action.key), Key_Down(input.keys_pressed, action.key));
}

void Game_Control::Draw_Touch_Areas(Vector_List& list, const Touch_Control_Layout_Config& layout, float aspect) {
    // One pass more than the action count: the last index draws the move stick.
    for (int32_t control = 0; control <= CONTROL_ACTION_COUNT; ++control) {
        const Touch_Control_Config& config = control < CONTROL_ACTION_COUNT ? Button(layout, control) : layout.stick_move;
        const glm::vec2 anchor = Touch_Control_Resolve_Anchor(config, aspect);
        Add_Circle(list, anchor, config.touch_radius, {1.0f, 1.0f, 1.0f, 1.0f});
        if (config.analog_radius > 0.0f) Add_Circle(list, anchor, config.analog_radius, {1.0f, 1.0f, 0.0f, 1.0f});
    }
}
