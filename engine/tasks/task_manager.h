#pragma once
// The task manager: runs the game's per-frame work as groups of tasks
// on worker threads and on the main thread, one fiber per task. A task that waits
// for another switches its fiber out instead of blocking its thread.
//
// Who may call what:
// - Task_Manager_Impl::Create and the destructor: the main thread (it runs on a
//   fiber for the manager's lifetime); destroy only outside the run operations.
// - Create_Task_Group, Add_Dependency: the main thread during set-up, before the
//   tasks concerned are first launched.
// - Run_Until_Done, Run_Until_Done_And_Restart: the main thread only.
// - Wait: only a running task, on its own fiber, naming itself as the waiter.
// - Is_Done, Is_Main_Thread, Swap_Profile_Buffers: any thread.
#include "engine/tasks/game_task.h"

#include <cstdint>
#include <memory>

enum {
    TASK_MANAGER_MAX_WORKERS = 16,
    TASK_MANAGER_MAX_TASKS = 128,          // groups count as tasks
    TASK_GROUP_MAX_MEMBERS = 127,          // the group and its members share one launch list
    TASK_MAX_DEPENDENCIES = 32,
    TASK_TIMING_BUFFER_CAPACITY = 512,
    TASK_DEFAULT_STACK_SIZE = 32 * 1024,
    TASK_TIMING_MAIN_THREAD = 255,
};

// Hardware threads minus one, at most 16 and at least 0.
int32_t Task_Thread_Count_For(int hardware_threads);
// The hardware threads the calling thread may run on (its affinity mask), or
// the machine's count when the mask cannot be read.
int Usable_Hardware_Threads();
// Task_Thread_Count_For the usable hardware threads; logs "Hardware thread
// count: %d", and both counts when the machine has more.
int32_t Task_Thread_Count_Default();

struct Task_Manager_Config {
    int32_t task_thread_count = Task_Thread_Count_Default();
};

// One slice of a task on one thread, for the developer tools' task profiler. The
// name is copied when the slice is recorded, so a record outlives its task (the
// profiler keeps showing a frame after the game instance that ran it is gone).
struct Task_Timing_Record {
    String_Fixed<64> name;  // the task's name
    int32_t task;           // the task's index in its manager: tells apart tasks of equal names
    uint8_t thread;         // TASK_TIMING_MAIN_THREAD, else the worker's index
    bool waited;            // the slice ended because the task waits (false: it finished)
    double start;           // Engine_Time seconds
    double end;
};

struct Task_Timing_Buffer {
    Task_Timing_Record entries[TASK_TIMING_BUFFER_CAPACITY];
    int32_t count = 0;
};

class Task_Manager {
public:
    virtual ~Task_Manager() = default;
    // Makes a Task_Group of these tasks, registers the group and then each task, and
    // launches them all at once when `launch` is true. Returns the group's index, or
    // -1 (logged) when the group or its tasks do not fit in the manager.
    virtual int Create_Task_Group(const std::shared_ptr<Game_Task>* tasks, unsigned count, bool launch) = 0;
    // `task` waits for `dependency` each time before its Execute.
    virtual void Add_Dependency(Game_Task* task, Game_Task* dependency) = 0;
    // The main thread runs ready tasks until the task with this index is done.
    virtual void Run_Until_Done(int index) = 0;
    // Run_Until_Done on the group, then launches the group and all its members again.
    virtual void Run_Until_Done_And_Restart(int group_index) = 0;
    // Suspends the waiter until the awaited task is done; returns at once if it is.
    // The waiter may continue on another thread: a thread id or thread-local
    // address taken before the wait is stale after it (and the compiler may keep
    // std::this_thread::get_id() across it); ask Is_Main_Thread again.
    virtual void Wait(Game_Task* waiter, Game_Task* awaited) = 0;
    // A task this manager does not hold (never registered: index -1) is logged and
    // taken as done by Is_Done and Wait, and ignored by Add_Dependency.
    virtual bool Is_Done(const Game_Task* task) const = 0;
    virtual bool Is_Main_Thread() const = 0;
    // Hands out the buffer filled since the last call (untouched until the next
    // call) and starts filling the other.
    virtual const Task_Timing_Buffer* Swap_Profile_Buffers() = 0;
};

// Launched and awaited as one; done exactly when all its members are done.
class Task_Group : public Game_Task {
public:
    explicit Task_Group(Task_Manager* owner_) : Game_Task("Task_Manager::Task_Group"), owner(owner_) {}
    void Execute() override;

    Task_Manager* owner;
    Game_Task* members[TASK_GROUP_MAX_MEMBERS + 1] = {};
    uint32_t member_count = 0;
};
