#pragma once
// The ready stacks and the wait list of one task manager. Every
// operation holds the scheduler's mutex for its whole duration, except that the
// workers it wakes are signalled just after the mutex is released.
#include "engine/tasks/task_manager.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>

class Task_Fiber;

// A worker that finds nothing ready watches the shared stack this long before it
// sleeps, so work that follows soon (the next link of a chain) finds it awake.
constexpr double TASK_WORKER_SPIN_SECONDS = 50e-6;

// One registered task, owned by the manager.
struct Task_Record {
    std::shared_ptr<Task_Fiber> fiber;
    std::shared_ptr<Game_Task> task;
    // Set at registration, cleared at launch, set when the task finishes. Changed
    // by the scheduler under its mutex, read by anyone without it.
    std::atomic<bool> done{true};
    Task_Record* dependencies[TASK_MAX_DEPENDENCIES] = {};
    uint32_t dependency_count = 0;
};

class Task_Scheduler {
public:
    Task_Scheduler();  // the calling thread is the main thread
    Task_Scheduler(const Task_Scheduler&) = delete;
    Task_Scheduler& operator=(const Task_Scheduler&) = delete;

    // The next ready record for the calling thread, or null. The main thread takes
    // its own stack first, then the shared one, and never sleeps; a worker takes
    // only the shared stack and, once it has watched it stay empty for
    // TASK_WORKER_SPIN_SECONDS, sleeps while it is empty. Null once stopped.
    Task_Record* Pop();
    // Clears each record's done flag and makes it ready, in list order.
    void Push(Task_Record* const* records, uint32_t count);
    // The waiter becomes ready at once when `awaited` is null or done, else waits.
    void Park(Task_Record* waiter, Task_Record* awaited);
    // The task is done; every task waiting for it becomes ready.
    void Mark_Done(Task_Record* record);
    // No more tasks for workers; wakes every sleeping worker.
    void Stop();

private:
    std::unique_lock<std::mutex> Lock();
    // Under the mutex. True when the record went on the shared stack.
    bool Make_Ready(Task_Record* record);
    Task_Record* Take_Shared();      // under the mutex
    void Spin_For_Work() const;      // without it
    uint32_t Wakes_For(uint32_t shared_records) const;  // under the mutex
    void Wake(uint32_t count);                           // after releasing it

    struct Wait_Pair {
        Task_Record* waiter;
        Task_Record* awaited;
    };

    const std::thread::id main_thread;
    Task_Record* main_stack[TASK_MANAGER_MAX_TASKS];  // ready main-thread-only tasks
    uint32_t main_count = 0;
    std::atomic<uint32_t> main_ready{0};  // main_count, for the main thread's polls without the mutex
    Task_Record* shared_stack[TASK_MANAGER_MAX_TASKS];  // every other ready task
    uint32_t shared_count = 0;
    std::atomic<uint32_t> shared_ready{0};  // shared_count, for watching without the mutex
    Wait_Pair wait_list[TASK_MANAGER_MAX_TASKS];
    uint32_t wait_count = 0;
    std::mutex mutex;
    std::condition_variable wake;  // only workers sleep on it
    uint32_t sleeping = 0;         // workers waiting on `wake`
    bool stopped = false;
};
