/*
 * Runs registered tasks on fibers. The main thread and each worker pop ready records from the
 * Task_Scheduler and switch into the task's fiber through Run_Slice, which regains control when
 * the task either finishes or calls Wait. A finished run is marked done, which readies its
 * waiters. A waiting run leaves its records in its thread's pending slot, and Run_Slice parks them
 * only once the fiber has left that thread. Records sit in a fixed table indexed by
 * Game_Task::index. Each slice is timed into one of two profile buffers that Swap_Profile_Buffers
 * exchanges under a spin lock.
 */
#include "engine/tasks/task_manager_impl.h"

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/platform/fiber.h"
#include "engine/tasks/task_fiber.h"

#include <system_error>

namespace {

// The profiling spin lock: a 32-bit flag taken by interlocked exchange, held for
// one append or one swap. A waiter spins on a plain read and, when the holder
// seems to have lost its processor, gives up its time slice.
class Spin_Lock_Guard {
public:
    // spins is never reset, so once 64 reads have failed, every later failed read yields instead
    // of pausing, even across retries of the exchange.
    explicit Spin_Lock_Guard(std::atomic<int32_t>& flag_) : flag(flag_) {
        int spins = 0;
        // The flag is taken only when the exchange returns 0; the acquire pairs with the
        // destructor's release store, so writes made under the lock are seen by the next holder.
        while (flag.exchange(1, std::memory_order_acquire) != 0) {
            while (flag.load(std::memory_order_relaxed) != 0) {
                if (++spins < 64) {
                    __builtin_ia32_pause();
                } else {
                    std::this_thread::yield();
                }
            }
        }
    }
    ~Spin_Lock_Guard() { flag.store(0, std::memory_order_release); }
    Spin_Lock_Guard(const Spin_Lock_Guard&) = delete;
    Spin_Lock_Guard& operator=(const Spin_Lock_Guard&) = delete;

private:
    std::atomic<int32_t>& flag;
};

}  // namespace

std::shared_ptr<Task_Manager> Task_Manager_Impl::Create(const Task_Manager_Config& config) {
    return std::make_shared<Task_Manager_Impl>(config);
}

Task_Manager_Impl::Task_Manager_Impl(const Task_Manager_Config& config) : main_thread(std::this_thread::get_id()) {
    // A thread already on a fiber keeps it; only a thread converted here is converted back at
    // destruction (converted_main_thread).
    main_fiber = Fiber_Current();
    if (!main_fiber) {
        main_fiber = Fiber_Convert_Thread();
        converted_main_thread = true;
    }
    scheduler = std::make_unique<Task_Scheduler>();

    // A negative count gives no workers, and the main thread then runs shared tasks too, since its
    // Pop takes them when its own stack is empty.
    int32_t wanted = config.task_thread_count;
    if (wanted < 0) wanted = 0;
    if (wanted > TASK_MANAGER_MAX_WORKERS) wanted = TASK_MANAGER_MAX_WORKERS;
    for (int32_t i = 0; i < wanted; ++i) {
        Worker& worker = workers[i];
        worker.index = i;
        worker.manager = this;
        try {
            worker.thread = std::thread(Worker_Main, &worker);
        } catch (const std::system_error&) {
            Log_Message("Task_Manager_Impl: Failed to start worker %d; running with %d workers.", i, i);
            break;
        }
        // worker_count rises only after a thread has started, so after a failed start the
        // destructor joins just the running ones.
        worker_count = i + 1;
    }
    Log_Message("Task_Manager_Impl: Initialized. config.task_thread_count == %d", config.task_thread_count);
}

Task_Manager_Impl::~Task_Manager_Impl() {
    for (int32_t i = 0; i < worker_count; ++i) workers[i].stop.store(true, std::memory_order_release);
    scheduler->Stop();
    for (int32_t i = worker_count - 1; i >= 0; --i) workers[i].thread.join();
    // The scheduler is freed only after every worker is joined, since workers block inside its
    // Pop.
    scheduler.reset();
    if (converted_main_thread) Fiber_Convert_To_Thread(main_fiber);
    // Indexes return to -1 before the references drop, so a task still held elsewhere reads as
    // unregistered and can be registered again.
    for (int32_t i = 0; i < record_count; ++i) records[i].task->index = -1;
    // A task that was ready or parked is dropped as it stands.
    for (int32_t i = record_count - 1; i >= 0; --i) {
        records[i].task.reset();
        records[i].fiber.reset();
    }
}

Task_Record* Task_Manager_Impl::Register_Task(std::shared_ptr<Game_Task> task) {
    // Needs record_count below TASK_MANAGER_MAX_TASKS, which Create_Task_Group checks before
    // calling. Any task with an index is refused.
    if (task->index != -1) {
        Log_Message("Task_Manager_Impl: %s is registered already; not added again.", task->name.C_Str());
        return nullptr;
    }
    Task_Record* record = &records[record_count];
    const int32_t commit = task->stack_size ? task->stack_size : TASK_DEFAULT_STACK_SIZE;
    record->fiber = std::make_shared<Task_Fiber>(this, record, commit);
    // record_count is not advanced, so the next registration reuses this slot.
    if (!record->fiber->fiber) {
        Log_Message("Task_Manager_Impl: No fiber stack for %s; task not registered.", task->name.C_Str());
        record->fiber.reset();
        return nullptr;
    }
    // A new record starts done: until its first launch, Is_Done is true and Run_Until_Done returns
    // at once.
    record->done.store(true, std::memory_order_release);
    record->dependency_count = 0;
    task->index = record_count;
    record->task = std::move(task);
    ++record_count;
    return record;
}

int Task_Manager_Impl::Create_Task_Group(const std::shared_ptr<Game_Task>* tasks, unsigned count, bool launch) {
    // The group takes one place besides its members: with 100 places taken, 27 members fit (100 +
    // 1 + 27 = 128) and 28 do not.
    if (count > TASK_GROUP_MAX_MEMBERS || record_count + 1 + int32_t(count) > TASK_MANAGER_MAX_TASKS) {
        Log_Message("Task_Manager_Impl: A group of %u tasks does not fit (%d of %d places taken); not created.",
                    count, record_count, int(TASK_MANAGER_MAX_TASKS));
        return -1;
    }
    std::shared_ptr<Task_Group> group = std::make_shared<Task_Group>(this);
    Task_Record* launch_list[TASK_GROUP_MAX_MEMBERS + 1];
    uint32_t launch_count = 0;
    Task_Record* group_record = Register_Task(group);
    if (!group_record) return -1;
    launch_list[launch_count++] = group_record;
    for (unsigned i = 0; i < count; ++i) {
        Task_Record* record = Register_Task(tasks[i]);
        // A refused member is left out of the group and the launch; the group is still made.
        if (!record) continue;
        group->members[group->member_count++] = tasks[i].get();
        launch_list[launch_count++] = record;
    }
    if (launch) scheduler->Push(launch_list, launch_count);
    return group->index;
}

Task_Record* Task_Manager_Impl::Find_Record(const Game_Task* task, const char* operation) const {
    const int32_t index = task ? task->index : -1;
    // The pointer check rejects a task of another manager whose index falls inside this table.
    if (index >= 0 && index < record_count && records[index].task.get() == task)
        return const_cast<Task_Record*>(&records[index]);
    Log_Message("Task_Manager_Impl::%s: %s is not a task of this manager; taken as done.", operation,
                task ? task->name.C_Str() : "(no task)");
    return nullptr;
}

void Task_Manager_Impl::Add_Dependency(Game_Task* task, Game_Task* dependency) {
    Task_Record* task_record = Find_Record(task, "Add_Dependency");
    Task_Record* dependency_record = Find_Record(dependency, "Add_Dependency");
    if (!task_record || !dependency_record) return;
    Task_Record& record = *task_record;
    if (record.dependency_count >= TASK_MAX_DEPENDENCIES) {
        Log_Message("Task_Manager_Impl: %s already has %d dependencies; %s not added.", task->name.C_Str(),
                    int(TASK_MAX_DEPENDENCIES), dependency->name.C_Str());
        return;
    }
    record.dependencies[record.dependency_count++] = dependency_record;
}

void Task_Manager_Impl::Record_Timing(const Task_Timing_Record& timing) {
    Spin_Lock_Guard lock(profile_lock);
    // Slices past 512 since the last swap are dropped without a log.
    if (profile_filling->count < TASK_TIMING_BUFFER_CAPACITY) profile_filling->entries[profile_filling->count++] = timing;
}

void Task_Manager_Impl::Run_Slice(Task_Record* record, int32_t thread_place, Fiber* thread_fiber) {
    Task_Fiber* task_fiber = record->fiber.get();
    Task_Timing_Record timing;
    timing.name = record->task->name;
    timing.task = record->task->index;
    // Worker indexes are below 16 and fit uint8_t; the main thread's -1 is stored as 255.
    timing.thread = thread_place == TASK_THREAD_MAIN ? uint8_t(TASK_TIMING_MAIN_THREAD) : uint8_t(thread_place);
    timing.start = Engine_Time();

    // Set before the switch: Task_Fiber_Main and Wait switch back to this return_fiber.
    task_fiber->return_fiber = thread_fiber;
    task_fiber->thread_place = thread_place;
    Fiber_Switch(task_fiber->fiber);

    timing.end = Engine_Time();
    timing.waited = !task_fiber->finished;
    Record_Timing(timing);

    if (!timing.waited) {
        scheduler->Mark_Done(record);
        return;
    }
    // Parking only now, with the fiber off this thread's stack, keeps another thread from resuming
    // it while it still runs here. The main thread (-1) uses slot 0 and worker i uses slot i + 1.
    Pending_Wait& wait = pending[thread_place + 1];
    scheduler->Park(wait.waiter, wait.awaited);
    wait = Pending_Wait{};
}

void Task_Manager_Impl::Run_Until_Done(int index) {
    if (index < 0 || index >= record_count) return;
    const Task_Record& target = records[index];
    // Pop never sleeps on the main thread, so an empty scheduler makes it yield and poll again.
    while (!target.done.load(std::memory_order_acquire)) {
        Task_Record* record = scheduler->Pop();
        if (record) {
            Run_Slice(record, TASK_THREAD_MAIN, main_fiber);
        } else {
            std::this_thread::yield();
        }
    }
}

void Task_Manager_Impl::Run_Until_Done_And_Restart(int group_index) {
    Run_Until_Done(group_index);
    if (group_index < 0 || group_index >= record_count) return;
    // Only a Task_Group is relaunched; for any other index only the wait happens.
    const Task_Group* group = dynamic_cast<const Task_Group*>(records[group_index].task.get());
    if (!group) return;
    Task_Record* launch_list[TASK_GROUP_MAX_MEMBERS + 1];
    uint32_t launch_count = 0;
    launch_list[launch_count++] = &records[group_index];
    for (uint32_t i = 0; i < group->member_count; ++i) launch_list[launch_count++] = &records[group->members[i]->index];
    scheduler->Push(launch_list, launch_count);
}

void Task_Manager_Impl::Wait(Game_Task* waiter, Game_Task* awaited) {
    Task_Record* awaited_record = Find_Record(awaited, "Wait");
    // An awaited task that is done, or not held, returns without leaving the fiber. A waiter that
    // is not held also returns at once, without waiting.
    if (!awaited_record || awaited_record->done.load(std::memory_order_acquire)) return;
    Task_Record* waiter_record = Find_Record(waiter, "Wait");
    if (!waiter_record) return;
    Task_Fiber* task_fiber = waiter_record->fiber.get();
    // Whichever Run_Slice resumes the fiber sets these afresh, so Wait returns on that thread.
    Fiber* back = task_fiber->return_fiber;
    task_fiber->return_fiber = nullptr;
    const int32_t place = task_fiber->thread_place;
    task_fiber->thread_place = TASK_THREAD_NONE;
    // Handed to the scheduler by this thread's Run_Slice once this fiber is out.
    pending[place + 1] = Pending_Wait{waiter_record, awaited_record};
    Fiber_Switch(back);
}

bool Task_Manager_Impl::Is_Done(const Game_Task* task) const {
    const Task_Record* record = Find_Record(task, "Is_Done");
    return !record || record->done.load(std::memory_order_acquire);
}

bool Task_Manager_Impl::Is_Main_Thread() const {
    return std::this_thread::get_id() == main_thread;
}

const Task_Timing_Buffer* Task_Manager_Impl::Swap_Profile_Buffers() {
    Spin_Lock_Guard lock(profile_lock);
    Task_Timing_Buffer* filled = profile_filling;
    // The buffer handed out is not written until the next swap makes it the filling one and zeroes
    // its count.
    profile_filling = filled == &profile_buffers[0] ? &profile_buffers[1] : &profile_buffers[0];
    profile_filling->count = 0;
    return filled;
}

void Task_Manager_Impl::Worker_Main(Worker* worker) {
    // The thread becomes a fiber so it can switch into task fibers; Pop blocks this worker until
    // work arrives and returns null only after Stop.
    worker->fiber = Fiber_Convert_Thread();
    Task_Manager_Impl* manager = worker->manager;
    while (!worker->stop.load(std::memory_order_acquire)) {
        Task_Record* record = manager->scheduler->Pop();
        if (record) manager->Run_Slice(record, worker->index, worker->fiber);
    }
    Fiber_Convert_To_Thread(worker->fiber);
}
