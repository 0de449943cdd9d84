#pragma once
// When each phase of the last frame ended (in engine-clock seconds) and the frame
// rate, written by the frame function and read by the developer tools. Main
// thread only.

enum Frame_Phase {
    FRAME_PHASE_START,
    FRAME_PHASE_INPUT_DONE,
    FRAME_PHASE_UPDATE_DONE,
    FRAME_PHASE_CLEAR_DONE,
    FRAME_PHASE_RENDER_DONE,
    FRAME_PHASE_DEV_GUI_DONE,
    FRAME_PHASE_SWAP_DONE,
    FRAME_PHASE_COUNT
};

void Frame_Stamp(int phase);
double Frame_Stamp_Get(int phase);
// Frames per second from the time since the previous call (the first call
// measures from engine time 0).
void Update_Frame_Rate();
float Get_FPS();
// Back to the state at process start, for a new window pass.
void Reset_Frame_Stats();
