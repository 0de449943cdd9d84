/*
 * Keeps task timing records of recent frames in a ring, plus pointers to the latest frame's
 * copies. Each Capture takes the manager's filled buffer, copies it into the ring, points
 * frame_records at it and shifts the phase stamp rows and capture times by one frame.
 */
#include "engine/tasks/task_profiler.h"

#include "engine/core/clock.h"
#include "engine/core/frame_stats.h"

#include <cstring>

namespace {

Task_Profiler g_profiler;  // zero-initialised: static storage

}  // namespace

Task_Profiler& Task_Profiler::Get() { return g_profiler; }

void Task_Profiler::Capture(Task_Manager* manager) {
    if (frozen) return;
    frame_record_count = 0;
    if (manager) {
        const Task_Timing_Buffer* buffer = manager->Swap_Profile_Buffers();
        int32_t count = buffer ? buffer->count : 0;
        if (count > TASK_TIMING_BUFFER_CAPACITY) count = TASK_TIMING_BUFFER_CAPACITY;
        if (count < 0) count = 0;
        // The ring takes the frame in at most two runs; once it is full the oldest
        // records go, so the whole frame is always there.
        const int32_t used = (write_position - read_position + TASK_PROFILER_RING_CAPACITY) % TASK_PROFILER_RING_CAPACITY;
        // With write_position 500 and 20 records, 13 go to slots 500..512 and 7 to 0..6.
        // write_position becomes 7, and since 500 + 20 reaches 513, read_position moves to 8,
        // keeping 512 records.
        const int32_t first_run = count < TASK_PROFILER_RING_CAPACITY - write_position
                                      ? count
                                      : TASK_PROFILER_RING_CAPACITY - write_position;
        memcpy(&ring[write_position], buffer->entries, sizeof(Task_Timing_Record) * size_t(first_run));
        memcpy(&ring[0], buffer->entries + first_run, sizeof(Task_Timing_Record) * size_t(count - first_run));
        for (int32_t i = 0; i < first_run; ++i) frame_records[i] = &ring[write_position + i];
        for (int32_t i = first_run; i < count; ++i) frame_records[i] = &ring[i - first_run];
        frame_record_count = count;
        write_position = (write_position + count) % TASK_PROFILER_RING_CAPACITY;
        // One slot stays free, so read equal to write means empty.
        if (used + count >= TASK_PROFILER_RING_CAPACITY) read_position = (write_position + 1) % TASK_PROFILER_RING_CAPACITY;
    } else {
        // The ring empties, but phase stamps and capture times still advance.
        read_position = 0;
        write_position = 0;
    }

    for (int32_t f = 0; f + 1 < TASK_PROFILER_PHASE_FRAMES; ++f)
        for (int32_t p = 0; p < TASK_PROFILER_PHASES; ++p) phase_stamps[f][p] = phase_stamps[f + 1][p];
    for (int32_t p = 0; p < TASK_PROFILER_PHASES; ++p)
        phase_stamps[TASK_PROFILER_PHASE_FRAMES - 1][p] = Frame_Stamp_Get(p);
    capture_time[0] = capture_time[1];
    capture_time[1] = Engine_Time();
}
