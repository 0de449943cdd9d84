#include "engine/tasks/task_profiler.h"

#include "engine/core/clock.h"
#include "engine/core/frame_stats.h"

#include <cstring>

namespace {

Task_Profiler g_profiler;  // zero-initialised: static storage

void Copy_Name(char* destination, const char* name) {
    if (!name) {
        destination[0] = 0;
        return;
    }
    const size_t length = strnlen(name, TASK_PROFILER_NAME_CAPACITY - 1);
    memcpy(destination, name, length);
    destination[length] = 0;
}

}  // namespace

Task_Profiler& Task_Profiler::Get() { return g_profiler; }

void Task_Profiler::Capture(Task_Manager* manager) {
    if (frozen) return;
    frame_record_count = 0;
    if (manager) {
        const Task_Timing_Buffer* buffer = manager->Swap_Profile_Buffers();
        const int32_t count = buffer ? buffer->count : 0;
        for (int32_t i = 0; i < count && i < TASK_TIMING_BUFFER_CAPACITY; ++i) {
            const Task_Timing_Record& source = buffer->entries[i];
            Task_Profile_Record& copy = ring[write_position];
            Copy_Name(copy.name, source.name);
            copy.task = source.task;
            copy.thread = source.thread;
            copy.waited = source.waited;
            copy.start = source.start;
            copy.end = source.end;
            write_position = (write_position + 1) % TASK_PROFILER_RING_CAPACITY;
            if (write_position == read_position) read_position = (read_position + 1) % TASK_PROFILER_RING_CAPACITY;
            frame_records[frame_record_count++] = &copy;
        }
    } else {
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
