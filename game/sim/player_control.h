#pragma once
// What the player wants this step, as the game control task reads it from the
// devices: a move direction and six actions, each held, pressed this step and
// held for how long. The hero, the combo buffer, the minion army, rage and the
// pause request read only this record, never the devices.
#include <glm/vec2.hpp>

#include <cstdint>

class Game_Simulation;

// Bit numbers inside `held` and `pressed`.
enum Control_Action : int32_t {
    CONTROL_ACTION_QUICK_ATTACK = 0,
    CONTROL_ACTION_WEAPON = 1,
    CONTROL_ACTION_SPAWN_MINION = 2,
    CONTROL_ACTION_BOOST = 3,
    CONTROL_ACTION_RAGE = 4,
    CONTROL_ACTION_PAUSE = 5,
    CONTROL_ACTION_COUNT = 6
};

struct Player_Control_State {
    glm::vec2 move{0.0f, 0.0f};  // length at most 1; x to the right, y down the screen
    uint32_t held = 0;           // bit i while action i is held
    uint32_t pressed = 0;        // bit i when action i began this step, or autofire repeated it
    float hold_time[CONTROL_ACTION_COUNT] = {};  // seconds held without a break; 0 while up
};

// This step's control record, or null when the simulation runs no game control
// task (tests, menu backgrounds). Read it only after waiting for the task.
const Player_Control_State* Player_Control(const Game_Simulation& simulation);
// The pressed actions of this step; 0 without a game control task.
uint32_t Game_Control_Pressed_Actions(const Game_Simulation& simulation);
