#pragma once
// The task profiler's store: once per frame the running game instance hands over
// its task manager, and the slices of the frame that manager just finished are
// copied here with the frame function's phase stamps. The developer tools draw
// from this copy; the records carry their task names, so a captured frame stays
// valid after the game instance whose tasks ran it is gone (level end, retry,
// title).
//
// Main thread only: captures run after the task group they read has finished,
// and the tools draw on the main thread too.
#include "engine/tasks/task_manager.h"

#include <cstdint>

enum {
    TASK_PROFILER_RING_CAPACITY = TASK_TIMING_BUFFER_CAPACITY + 1,  // one more than a frame can hold
    TASK_PROFILER_PHASE_FRAMES = 3,
    TASK_PROFILER_PHASES = 7,
};

struct Task_Profiler {
    Task_Timing_Record ring[TASK_PROFILER_RING_CAPACITY];
    int32_t read_position;
    int32_t write_position;
    // The records of the last captured frame, in capture order.
    const Task_Timing_Record* frame_records[TASK_TIMING_BUFFER_CAPACITY];
    int32_t frame_record_count;
    double capture_time[2];  // Engine_Time of the previous and of the latest capture
    bool frozen;             // captures stop; the last frame stays for inspection
    // The frame function's seven phase stamps of the last three captures, oldest
    // frame first, in engine seconds (doubles: after hours of play a float has no
    // milliseconds left).
    double phase_stamps[TASK_PROFILER_PHASE_FRAMES][TASK_PROFILER_PHASES];

    // Copies the finished profile buffer of `manager`, or with null forgets every
    // captured record (a paused game shows no blocks). Does nothing while frozen.
    // Never allocates.
    void Capture(Task_Manager* manager);

    // The program's profiler, zeroed at start-up.
    static Task_Profiler& Get();
    static void Capture_Frame(Task_Manager* manager) { Get().Capture(manager); }
};
