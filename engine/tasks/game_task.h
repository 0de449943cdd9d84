#pragma once
// The base of every task the task manager runs. A task is owned
// through shared references; the manager that registers it holds one.
#include "engine/core/string_fixed.h"

#include <cstdint>
#include <memory>

class Task_Manager;

class Game_Task {
public:
    explicit Game_Task(const char* task_name, bool main_thread_only_ = false, int32_t stack_size_ = 0)
        : main_thread_only(main_thread_only_), stack_size(stack_size_) {
        name.Assign(task_name);
    }
    virtual ~Game_Task() = default;
    Game_Task(const Game_Task&) = delete;
    Game_Task& operator=(const Game_Task&) = delete;

    // The task's body; runs on the task's own fiber.
    virtual void Execute() = 0;

    bool main_thread_only;  // true: runs only on the main thread
    int32_t stack_size;     // commit size in bytes of the task's fiber stack; 0 means 32 KB
    String_Fixed<64> name;  // shown in the profiler and the stack growth message
    int32_t index = -1;     // place in the manager's record table; -1 while not registered
};

// A task as the others wait for it: its manager, the task and its shared owner.
struct Task_Ref {
    Task_Manager* manager = nullptr;
    Game_Task* task = nullptr;
    std::shared_ptr<Game_Task> handle;
};
