/*
 * Holds ready tasks on two stacks under one mutex: one only the main thread takes, and one that
 * any thread takes. It also keeps a list of waiters parked on unfinished tasks. Push, Park and
 * Mark_Done ready records and wake at most as many sleeping workers as they readied shared
 * records. Atomic copies of the counts let threads look for work without the lock.
 */
#include "engine/tasks/task_scheduler.h"

#include "engine/core/clock.h"

Task_Scheduler::Task_Scheduler() : main_thread(std::this_thread::get_id()) {}

// Every hold of the mutex is a few stores, so a thread that finds it taken tries
// again for a moment before it lets the mutex put it to sleep.
std::unique_lock<std::mutex> Task_Scheduler::Lock() {
    for (int i = 0; i < 128; ++i) {
        if (mutex.try_lock()) return std::unique_lock<std::mutex>(mutex, std::adopt_lock);
        __builtin_ia32_pause();
    }
    return std::unique_lock<std::mutex>(mutex);
}

// The caller holds the lock and has seen shared_count above zero; the last record readied is taken
// first.
Task_Record* Task_Scheduler::Take_Shared() {
    --shared_count;
    shared_ready.store(shared_count, std::memory_order_relaxed);
    return shared_stack[shared_count];
}

void Task_Scheduler::Spin_For_Work() const {
    // The clock is read once per 64 pauses. The loop returns as soon as shared work appears,
    // without claiming it.
    const double until = Clock_Now_Seconds() + TASK_WORKER_SPIN_SECONDS;
    for (;;) {
        for (int i = 0; i < 64; ++i) {
            if (shared_ready.load(std::memory_order_relaxed) > 0) return;
            __builtin_ia32_pause();
        }
        if (Clock_Now_Seconds() > until) return;
    }
}

Task_Record* Task_Scheduler::Pop() {
    const bool on_main_thread = std::this_thread::get_id() == main_thread;
    // Unlocked peek: the polling main thread leaves the mutex to the workers.
    if (on_main_thread && main_ready.load(std::memory_order_relaxed) == 0 &&
        shared_ready.load(std::memory_order_relaxed) == 0) {
        return nullptr;  // the polling main thread leaves the mutex to the workers
    }
    std::unique_lock<std::mutex> lock = Lock();
    if (on_main_thread) {
        if (stopped) return nullptr;
        if (main_count > 0) {
            --main_count;
            main_ready.store(main_count, std::memory_order_relaxed);
            return main_stack[main_count];
        }
        if (shared_count > 0) return Take_Shared();
        return nullptr;
    }
    bool spun = false;
    while (!stopped) {
        if (shared_count > 0) return Take_Shared();
        // A worker that finds nothing spins once without the mutex, then sleeps, and may spin
        // again after each wake.
        if (!spun) {
            spun = true;
            lock.unlock();
            Spin_For_Work();
            lock.lock();
            continue;
        }
        ++sleeping;
        wake.wait(lock);
        --sleeping;
        spun = false;
    }
    return nullptr;
}

bool Task_Scheduler::Make_Ready(Task_Record* record) {
    // Returns whether a worker can take the record; main-thread records wake no one, since the
    // main thread polls.
    if (record->task->main_thread_only) {
        main_stack[main_count++] = record;
        main_ready.store(main_count, std::memory_order_relaxed);
        return false;
    }
    shared_stack[shared_count++] = record;
    shared_ready.store(shared_count, std::memory_order_relaxed);
    return true;
}

// One wake per record a worker can take, but no more than there are sleepers; the
// signals go out after the mutex is released, so a woken worker finds it free.
uint32_t Task_Scheduler::Wakes_For(uint32_t shared_records) const {
    // With 5 shared records and 2 sleepers, 2 are woken.
    return shared_records < sleeping ? shared_records : sleeping;
}

void Task_Scheduler::Wake(uint32_t count) {
    for (uint32_t i = 0; i < count; ++i) wake.notify_one();
}

void Task_Scheduler::Push(Task_Record* const* records, uint32_t count) {
    uint32_t wakes = 0;
    {
        const std::unique_lock<std::mutex> lock = Lock();
        uint32_t shared = 0;
        for (uint32_t i = 0; i < count; ++i) {
            // Cleared under the lock before the record can be popped, so waits from then on see it
            // unfinished.
            records[i]->done.store(false, std::memory_order_release);
            shared += Make_Ready(records[i]) ? 1 : 0;
        }
        wakes = Wakes_For(shared);
    }
    Wake(wakes);
}

void Task_Scheduler::Park(Task_Record* waiter, Task_Record* awaited) {
    uint32_t wakes = 0;
    {
        const std::unique_lock<std::mutex> lock = Lock();
        // This check and Mark_Done's scan share the mutex, so a waiter is readied here or found by
        // Mark_Done, never lost.
        if (awaited && !awaited->done.load(std::memory_order_acquire)) {
            wait_list[wait_count++] = Wait_Pair{waiter, awaited};
            return;
        }
        wakes = Wakes_For(Make_Ready(waiter) ? 1 : 0);
    }
    Wake(wakes);
}

void Task_Scheduler::Mark_Done(Task_Record* record) {
    uint32_t wakes = 0;
    {
        const std::unique_lock<std::mutex> lock = Lock();
        record->done.store(true, std::memory_order_release);
        uint32_t shared = 0;
        for (uint32_t i = 0; i < wait_count;) {
            if (wait_list[i].awaited == record) {
                shared += Make_Ready(wait_list[i].waiter) ? 1 : 0;
                // The last pair moves into this slot and i stays, so the moved pair is checked
                // too; order is not kept.
                wait_list[i] = wait_list[--wait_count];
            } else {
                ++i;
            }
        }
        wakes = Wakes_For(shared);
    }
    Wake(wakes);
}

void Task_Scheduler::Stop() {
    {
        const std::unique_lock<std::mutex> lock = Lock();
        stopped = true;
    }
    // Wakes every sleeper; a spinning worker sees stopped when it relocks.
    wake.notify_all();
}
