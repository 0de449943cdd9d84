#pragma once
// The game control task: once per step, right after time control, it merges the
// touches, up to 16 gamepads and the keyboard into the player's intent (the
// simulation's Player_Control_State), applies the player's bindings, keeps the
// hold timers and makes autofire. The unit processor waits for it before it runs
// the hero.
#include "engine/tasks/game_task.h"
#include "game/schema/config_ids.h"
#include "game/schema/config_types_menus.h"
#include "game/sim/player_control.h"

#include <glm/vec2.hpp>

#include <atomic>
#include <cstdint>
#include <memory>

class Game_Simulation;
struct Control_Settings;
struct Simulation_Input;
struct Vector_List;

enum { TOUCH_TRACKING_CAPACITY = 32 };
enum : int32_t { TOUCH_TRACK_STICK = 0, TOUCH_TRACK_BUTTON = -1 };

// A pointer the controls follow from its press to its release.
struct Touch_Tracking_Entry {
    int32_t pointer_id = 0;
    int32_t kind = TOUCH_TRACK_BUTTON;  // TOUCH_TRACK_STICK drives the move stick
    int32_t action = -1;                // Control_Action of a button; -1 for the stick
};

// The unit direction of four direction keys: opposing keys cancel, diagonals
// are scaled to length 1; no key gives (0, 0). y grows downwards.
glm::vec2 Direction_From_Keys(bool neg_x, bool pos_x, bool neg_y, bool pos_y);

// Where a touch control sits in view space (x from -aspect to aspect, y from -1
// at the top to 1 at the bottom): offset from the left or right screen edge, or
// raw; an unknown mode gives (0, 0).
glm::vec2 Touch_Control_Resolve_Anchor(const Touch_Control_Config& control, float aspect);

// Which touch layout the settings name: -1 the player's own, else preset 0 or 1.
// Any other id (the "not chosen yet" 2 among them) reads as preset 1; `*bad` is
// set then.
int32_t Touch_Layout_In_Use(Touch_Control_Layout_Config_Id preset, bool* bad);

// Fills a step's device reading in place of the devices (the control script of
// the test switches); hold timers, autofire and the enabled flag still apply.
using Control_Device_Reader = void (*)(void* user, Player_Control_State& state);

class Game_Control final : public Game_Task {
public:
    explicit Game_Control(Game_Simulation* owner);
    ~Game_Control() override;

    // Made once per simulation by the world builder; the simulation's
    // player_control then points at this task's record.
    static std::shared_ptr<Game_Task> Create(Game_Simulation& simulation);

    void Execute() override;
    // Boss introductions switch control off while the camera shows the boss.
    void Set_Enabled(bool enabled);
    bool Enabled() const { return enabled.load(std::memory_order_relaxed); }
    void Set_Device_Reader(Control_Device_Reader reader, void* user);
    // Sees each step's device reading, before hold timers and autofire (the
    // control recording of the test switches).
    void Set_Device_Observer(Control_Device_Reader observer, void* user);

    // One step from an input block, without the simulation: what Execute does
    // after waiting for time control.
    void Update(const Simulation_Input& input, const Touch_Control_Layout_Config& layout, float aspect, float dt);
    // White touch circles and yellow stick-travel circles of the layout.
    static void Draw_Touch_Areas(Vector_List& list, const Touch_Control_Layout_Config& layout, float aspect);

    Game_Simulation* owner;
    Player_Control_State state;
    Touch_Tracking_Entry tracking[TOUCH_TRACKING_CAPACITY];
    int32_t tracking_count = 0;

private:
    void Read_Touches(const Simulation_Input& input, const Touch_Control_Layout_Config& layout, float aspect);
    void Touch_Began(int32_t pointer_id, glm::vec2 point, const Touch_Control_Layout_Config& layout, float aspect);
    void Read_Pads(const Simulation_Input& input);
    void Read_Keyboard(const Simulation_Input& input);
    void Remove_Tracking(int32_t slot);
    bool Key_Down(const uint32_t* bits, int32_t key);
    bool Pad_Button(const bool* buttons, int32_t button);

    std::atomic<bool> enabled{true};
    Control_Device_Reader device_reader = nullptr;
    void* device_user = nullptr;
    Control_Device_Reader device_observer = nullptr;
    void* observer_user = nullptr;
    bool reported_bad_preset = false;
    bool reported_bad_key = false;
    bool reported_bad_button = false;
};
