#include "engine/tasks/task_manager.h"

#include "engine/core/log.h"

#include <sched.h>

#include <thread>

int32_t Task_Thread_Count_For(int hardware_threads) {
    const int count = hardware_threads - 1;
    if (count < 0) return 0;
    return count > TASK_MANAGER_MAX_WORKERS ? TASK_MANAGER_MAX_WORKERS : count;
}

int Usable_Hardware_Threads() {
    cpu_set_t mask;
    CPU_ZERO(&mask);
    if (sched_getaffinity(0, sizeof(mask), &mask) == 0) {
        const int count = CPU_COUNT(&mask);
        if (count > 0) return count;
    }
    // A mask wider than cpu_set_t (over 1024 processors) or none readable.
    return int(std::thread::hardware_concurrency());
}

int32_t Task_Thread_Count_Default() {
    // Workers beyond the processors we may run on (taskset, containers, CI
    // quotas) would only take turns on them.
    const int machine_threads = int(std::thread::hardware_concurrency());
    const int hardware_threads = Usable_Hardware_Threads();
    Log_Message("Hardware thread count: %d", hardware_threads);
    if (hardware_threads != machine_threads)
        Log_Message("Hardware thread count: this process may run on %d of the machine's %d", hardware_threads,
                    machine_threads);
    return Task_Thread_Count_For(hardware_threads);
}

void Task_Group::Execute() {
    for (uint32_t i = 0; i < member_count; ++i) owner->Wait(this, members[i]);
}
