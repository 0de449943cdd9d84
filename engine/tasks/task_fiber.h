#pragma once
// The fiber on which one task runs: made once at registration and
// reused for every run of the task; it may continue on another thread after a wait.
#include <cstdint>

struct Fiber;
struct Task_Record;
class Task_Manager;

class Task_Fiber {
public:
    // The fiber does not run until a thread switches to it. `fiber` is null
    // when its stack could not be mapped.
    Task_Fiber(Task_Manager* manager, Task_Record* record, int32_t commit_size);
    ~Task_Fiber();
    Task_Fiber(const Task_Fiber&) = delete;
    Task_Fiber& operator=(const Task_Fiber&) = delete;

    Task_Record* record;
    bool finished = true;            // false while a run is under way
    Fiber* fiber = nullptr;
    Fiber* return_fiber = nullptr;   // the thread's fiber that switched to this one
    int32_t thread_place = -99;      // -1 main thread, worker index, -99 on no thread
    int32_t recorded_stack_size;     // bytes; starts as the requested commit size
    Task_Manager* manager;
};

enum { TASK_THREAD_MAIN = -1, TASK_THREAD_NONE = -99 };

// The committed size in bytes of the stack the caller runs on.
int32_t Get_Committed_Stack_Size();
