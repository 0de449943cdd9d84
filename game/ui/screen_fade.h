#pragma once
// The timeline of one screen change: a fade-out, the switch, a fade-in, shaped
// by the request's transition. The screen stack owns one and steps it each
// frame; it tells the stack when to apply the request and what fade to show.
#include <cstdint>

enum Screen_Fade_Phase : int32_t { SCREEN_FADE_OUT = 0, SCREEN_FADE_IN = 1, SCREEN_FADE_IDLE = 2 };

struct Screen_Fade_Step {
    bool apply = false;    // carry out the pending request now
    bool visuals = false;  // the fade value is shown this frame
    float fade = 0.0f;     // 0 clear, 1 fully faded
};

struct Screen_Fade {
    int32_t phase = SCREEN_FADE_IDLE;
    float timer = 0.0f;  // seconds in the current phase

    // A request was taken: its fade-out starts (a running fade-in is cut short).
    void Start() {
        phase = SCREEN_FADE_OUT;
        timer = 0.0f;
    }
    // `fade_time` is the length of each fade; `transition` the pending request's.
    Screen_Fade_Step Advance(float dt, int32_t transition, float fade_time);
};
