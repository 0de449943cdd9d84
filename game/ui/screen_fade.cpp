/*
 * Steps one screen change's fade and tells, each frame, whether to apply the request and what fade
 * to show.
 */
#include "game/ui/screen_fade.h"

#include "game/ui/screen.h"

namespace {

float Clamp01(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }

}  // namespace

// The timer advances first. Worked, with fade_time 0.5 and dt 0.1: the fade-out shows 0.2, 0.4 and
// so on, and the request applies once the timer passes 0.5, about the sixth step; the fade-in then
// falls from 0.8 to 0. NONE and SWITCH_FADE_IN apply on their first step. A fade_time of 0 shows
// no fade.
Screen_Fade_Step Screen_Fade::Advance(float dt, int32_t transition, float fade_time) {
    Screen_Fade_Step step;
    timer += dt;
    if (phase == SCREEN_FADE_OUT) {
        if (transition == SCREEN_TRANSITION_NONE) {
            step.apply = true;
            timer = 0.0f;
            phase = SCREEN_FADE_IDLE;
            return step;
        }
        if (transition == SCREEN_TRANSITION_SWITCH_FADE_IN) {
            step.apply = true;
            timer = 0.0f;
            phase = SCREEN_FADE_IN;
            step.visuals = true;
            step.fade = 1.0f;
            return step;
        }
        step.fade = fade_time > 0.0f ? Clamp01(timer / fade_time) : 0.0f;
        step.visuals = true;
        if (timer > fade_time) {
            step.apply = true;
            timer = 0.0f;
            if (transition == SCREEN_TRANSITION_FADE_OUT_ONLY) {
                phase = SCREEN_FADE_IDLE;
                step.visuals = false;
            } else {
                phase = SCREEN_FADE_IN;
            }
        }
        return step;
    }
    if (phase == SCREEN_FADE_IN) {
        step.fade = fade_time > 0.0f ? 1.0f - Clamp01(timer / fade_time) : 1.0f;
        step.visuals = true;
        if (timer > fade_time) {
            timer = 0.0f;
            phase = SCREEN_FADE_IDLE;
            step.visuals = false;
        }
    }
    return step;
}
