#include "engine/tasks/task_manager.h"

#include "engine/core/log.h"

#include <thread>

int32_t Task_Thread_Count_For(int hardware_threads) {
    const int count = hardware_threads - 1;
    if (count < 0) return 0;
    return count > TASK_MANAGER_MAX_WORKERS ? TASK_MANAGER_MAX_WORKERS : count;
}

int32_t Task_Thread_Count_Default() {
    const int hardware_threads = int(std::thread::hardware_concurrency());
    Log_Message("Hardware thread count: %d", hardware_threads);
    return Task_Thread_Count_For(hardware_threads);
}

void Task_Group::Execute() {
    for (uint32_t i = 0; i < member_count; ++i) owner->Wait(this, members[i]);
}
