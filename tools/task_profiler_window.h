#pragma once
// The "Task Profiler" tool: draws the task profiler's last captured frame (see
// engine/tasks/task_profiler.h) as a control row, a frame-rate graph, a timeline
// of task blocks per thread with the frame's phases, and the tasks that took
// longest. Everything it shows is the profiler's own copy, so it stays valid
// after the game instance whose tasks were captured has gone.
#include <cstdint>

struct Task_Profiler;
struct Tweak_DB;

enum { TASK_PROFILER_FPS_HISTORY = 120, TASK_PROFILER_WORST_FRAMES = 100 };

// What the tool keeps between draws.
struct Task_Profiler_View {
    float fps_history[TASK_PROFILER_FPS_HISTORY] = {};
    int32_t fps_write = 0;
    // "Worst in a while": the largest task total seen in the last 100 drawn frames.
    char worst_name[64] = {};
    double worst_total = 0.0;  // seconds
    int32_t worst_blocks = 0;
    int32_t worst_countdown = 0;
    float scale = 1.1f;  // the timeline spans scale / 60 seconds
    int32_t display_count = 16;
};

// Draws `profiler` with `view` inside the current imgui window; the timeline has
// one row for the main thread and one per hardware thread.
void Draw_Task_Profiler_Of(Task_Profiler& profiler, Task_Profiler_View& view, int hardware_threads);

// The tool's draw callback: the program's profiler; the database is not used.
void Draw_Task_Profiler(Tweak_DB* db);
