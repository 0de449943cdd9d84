#pragma once
// A task manager that hands out a prepared profile buffer as the frame it has
// just finished, for the profiler's tests and benchmark: the real manager cannot
// be made to record an exact number of slices. Runs nothing.
#include "engine/tasks/task_manager.h"

class Prepared_Frame_Manager final : public Task_Manager {
public:
    int Create_Task_Group(const std::shared_ptr<Game_Task>*, unsigned, bool) override { return -1; }
    void Add_Dependency(Game_Task*, Game_Task*) override {}
    void Run_Until_Done(int) override {}
    void Run_Until_Done_And_Restart(int) override {}
    void Wait(Game_Task*, Game_Task*) override {}
    bool Is_Done(const Game_Task*) const override { return true; }
    bool Is_Main_Thread() const override { return true; }
    const Task_Timing_Buffer* Swap_Profile_Buffers() override { return &buffer; }

    // `count` slices of 1 ms one after another from `start`; slice i belongs to
    // task i % `tasks`, named `prefix` and the task's number, and runs on the main
    // thread or one of two workers in turn.
    void Fill(int count, int tasks, const char* prefix, double start) {
        buffer.count = count;
        for (int i = 0; i < count; ++i) {
            Task_Timing_Record& r = buffer.entries[i];
            r.task = i % tasks;
            r.name.Format("%s%d", prefix, int(r.task));
            r.thread = uint8_t(i % 3 == 0 ? TASK_TIMING_MAIN_THREAD : i % 3);
            r.waited = false;
            r.start = start + i * 0.001;
            r.end = r.start + 0.001;
        }
    }

    Task_Timing_Buffer buffer;
};
