#pragma once
// The one implementation of Task_Manager; its scheduler and task fibers are in
// task_scheduler.h and task_fiber.h.
#include "engine/tasks/task_manager.h"
#include "engine/tasks/task_scheduler.h"

#include <atomic>
#include <memory>
#include <thread>

struct Fiber;

class Task_Manager_Impl final : public Task_Manager {
public:
    // The calling thread becomes the main thread, running on a fiber for the
    // manager's lifetime: its own, or the fiber it already runs on (several managers
    // on one thread are then destroyed in the reverse order of their making).
    static std::shared_ptr<Task_Manager> Create(const Task_Manager_Config& config);

    explicit Task_Manager_Impl(const Task_Manager_Config& config);
    ~Task_Manager_Impl() override;
    Task_Manager_Impl(const Task_Manager_Impl&) = delete;
    Task_Manager_Impl& operator=(const Task_Manager_Impl&) = delete;

    int Create_Task_Group(const std::shared_ptr<Game_Task>* tasks, unsigned count, bool launch) override;
    void Add_Dependency(Game_Task* task, Game_Task* dependency) override;
    void Run_Until_Done(int index) override;
    void Run_Until_Done_And_Restart(int group_index) override;
    void Wait(Game_Task* waiter, Game_Task* awaited) override;
    bool Is_Done(const Game_Task* task) const override;
    bool Is_Main_Thread() const override;
    const Task_Timing_Buffer* Swap_Profile_Buffers() override;

    int32_t Worker_Count() const { return worker_count; }

private:
    struct Worker {
        std::thread thread;
        Fiber* fiber = nullptr;
        std::atomic<bool> stop{false};
        int32_t index = 0;
        Task_Manager_Impl* manager = nullptr;
    };
    struct Pending_Wait {
        Task_Record* waiter = nullptr;
        Task_Record* awaited = nullptr;
    };

    Task_Record* Register_Task(std::shared_ptr<Game_Task> task);
    // The task's record; null (logged with `operation`) for a task this manager
    // does not hold, such as one never registered (index -1).
    Task_Record* Find_Record(const Game_Task* task, const char* operation) const;
    void Run_Slice(Task_Record* record, int32_t thread_place, Fiber* thread_fiber);
    void Record_Timing(const Task_Timing_Record& timing);
    static void Worker_Main(Worker* worker);

    Worker workers[TASK_MANAGER_MAX_WORKERS];
    int32_t worker_count = 0;
    Task_Record records[TASK_MANAGER_MAX_TASKS];
    int32_t record_count = 0;
    const std::thread::id main_thread;
    Fiber* main_fiber = nullptr;
    bool converted_main_thread = false;  // the main fiber is ours to end
    std::unique_ptr<Task_Scheduler> scheduler;
    Pending_Wait pending[1 + TASK_MANAGER_MAX_WORKERS];  // the main thread's place first
    std::atomic<int32_t> profile_lock{0};
    Task_Timing_Buffer profile_buffers[2];
    Task_Timing_Buffer* profile_filling = &profile_buffers[0];
};
