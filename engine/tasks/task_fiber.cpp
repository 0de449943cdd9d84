#include "engine/tasks/task_fiber.h"

#include "engine/core/log.h"
#include "engine/platform/fiber.h"
#include "engine/tasks/task_scheduler.h"

namespace {

// The routine of every task fiber: one pass of the loop is one run of the task.
// It never returns; after a run it switches back and waits for the next launch.
void Task_Fiber_Main(void* argument) {
    Task_Fiber* self = static_cast<Task_Fiber*>(argument);
    Task_Record* record = self->record;
    Game_Task* task = record->task.get();
    for (;;) {
        const int32_t committed = Get_Committed_Stack_Size();
        if (committed != self->recorded_stack_size) {
            Log_Message("---");
            Log_Message("Stack size for %s grew from %dkb to %dkb", task->name.C_Str(),
                        self->recorded_stack_size / 1024, committed / 1024);
            Log_Message("---");
            self->recorded_stack_size = committed;
        }
        self->finished = false;
        for (uint32_t i = 0; i < record->dependency_count; ++i) {
            self->manager->Wait(task, record->dependencies[i]->task.get());
        }
        task->Execute();

        Fiber* back = self->return_fiber;
        self->finished = true;
        self->return_fiber = nullptr;
        self->thread_place = TASK_THREAD_NONE;
        Fiber_Switch(back);
    }
}

}  // namespace

Task_Fiber::Task_Fiber(Task_Manager* manager_, Task_Record* record_, int32_t commit_size)
    : record(record_), recorded_stack_size(commit_size), manager(manager_) {
    fiber = Fiber_Create(size_t(commit_size), 0, Task_Fiber_Main, this);
}

Task_Fiber::~Task_Fiber() {
    Fiber_Delete(fiber);
}

int32_t Get_Committed_Stack_Size() {
    return int32_t(Fiber_Committed_Stack_Size());
}
