/*
 * Stamps the engine time of each frame phase into a fixed array and derives frames per second from
 * the gap between Update_Frame_Rate calls. All state is file-scope and cleared together by
 * Reset_Frame_Stats.
 */
#include "engine/core/frame_stats.h"

#include "engine/core/clock.h"

namespace {

double g_phase_times[FRAME_PHASE_COUNT] = {};
double g_last_frame_end = 0.0;
double g_frames_per_second = 0.0;

}  // namespace

void Frame_Stamp(int phase) {
    if (phase < 0 || phase >= FRAME_PHASE_COUNT) return;
    g_phase_times[phase] = Engine_Time();
}

double Frame_Stamp_Get(int phase) {
    if (phase < 0 || phase >= FRAME_PHASE_COUNT) return 0.0;
    return g_phase_times[phase];
}

void Update_Frame_Rate() {
    const double now = Engine_Time();
    // A gap of 0.016 s gives 62.5 frames per second.
    const double elapsed = now - g_last_frame_end;
    // Two frames within one clock tick would divide by zero; keep the old rate.
    if (elapsed > 0.0) g_frames_per_second = 1.0 / elapsed;
    g_last_frame_end = now;
}

float Get_FPS() {
    return float(g_frames_per_second);
}

void Reset_Frame_Stats() {
    for (double& t : g_phase_times) t = 0.0;
    g_last_frame_end = 0.0;
    g_frames_per_second = 0.0;
}
