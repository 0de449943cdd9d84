#pragma once
// The main loop and the per-frame function. The game always steps by one over
// the target rate, which follows the smoothed measured frame time once the two
// have disagreed for more than half a second.
#include "app/app_interfaces.h"

struct GLFWwindow;

struct Target_Rate_State {
    float smoothed_frame_time = 1.0f / 60.0f;
    float mismatch_time = 0.0f;
    int32_t target_rate = 60;
};

// Feeds one measured frame time (seconds); returns the step the game takes.
float Target_Rate_Update(Target_Rate_State& state, double frame_time);

// One frame in fixed order: input begin-frame, update, clear, render, developer
// GUI, swap, input end-frame, statistics. Returns the game's exit request.
int32_t Engine_Frame(App_Interfaces& app, Game_Application& game, float dt);

// Paces the frames when the display does not (no swap control): each frame lasts
// at least one period and sleeps the rest. Deadlines follow each other by whole
// periods, so a sleep that overran shortens the next one; a frame that ran late
// starts the count afresh instead of hurrying the frames after it.
struct Frame_Pacer {
    double period = 0.0;     // seconds; 0 paces nothing
    double deadline = -1.0;  // when the next frame may start; negative before the first frame
};
// Called at the end of each frame with the time now (seconds, steady clock);
// returns how long to sleep before the next frame starts.
double Frame_Pacer_Wait(Frame_Pacer& pacer, double now);

// Runs frames until the game asks to leave or the window is closed; returns the
// exit request (a closed window is a quit). `pace_rate`: frames a second the loop
// holds itself to, sleeping the rest of each frame; 0 when the display paces them.
int32_t Run_Main_Loop(App_Interfaces& app, GLFWwindow* window, double pace_rate);
