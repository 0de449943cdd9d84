// The scheduler on its own: ready stacks, the wait list and stopping.
#include "engine/tasks/task_scheduler.h"

#include "task_test_util.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

// Four records holding empty tasks; with main_only_first set, item 0 is main-thread-only.
struct Records {
    Task_Record items[4];
    explicit Records(bool main_only_first = false) {
        for (int i = 0; i < 4; ++i) {
            items[i].task = Make_Task("Record", [](Function_Task&) {}, main_only_first && i == 0);
        }
    }
};

TEST(Task_Scheduler, Park_On_A_Finished_Task_Makes_The_Waiter_Ready_At_Once) {
    Task_Scheduler scheduler;
    Records r;
    Task_Record* launch[] = {&r.items[0], &r.items[1]};
    scheduler.Push(launch, 2);
    EXPECT_FALSE(r.items[0].done.load());
    // Popped in reverse push order: 1, then 0.
    EXPECT_EQ(scheduler.Pop(), &r.items[1]);
    EXPECT_EQ(scheduler.Pop(), &r.items[0]);
    scheduler.Mark_Done(&r.items[1]);

    // Parking on a task that is already done, or on nullptr, puts the waiter straight back on the
    // ready stack.
    scheduler.Park(&r.items[0], &r.items[1]);
    EXPECT_EQ(scheduler.Pop(), &r.items[0]);
    scheduler.Park(&r.items[0], nullptr);
    EXPECT_EQ(scheduler.Pop(), &r.items[0]);
    EXPECT_EQ(scheduler.Pop(), nullptr) << "the main thread never sleeps";
}

TEST(Task_Scheduler, One_Mark_Done_Releases_Every_Waiter) {
    Task_Scheduler scheduler;
    Records r;
    Task_Record* launch[] = {&r.items[0], &r.items[1], &r.items[2], &r.items[3]};
    scheduler.Push(launch, 4);
    for (int i = 0; i < 4; ++i) ASSERT_NE(scheduler.Pop(), nullptr);
    // 1 and 2 wait on 0, and 3 waits on 2; nothing is ready, and on the main thread Pop returns
    // nullptr.
    scheduler.Park(&r.items[1], &r.items[0]);
    scheduler.Park(&r.items[3], &r.items[2]);
    scheduler.Park(&r.items[2], &r.items[0]);
    EXPECT_EQ(scheduler.Pop(), nullptr);

    scheduler.Mark_Done(&r.items[0]);
    EXPECT_TRUE(r.items[0].done.load());
    Task_Record* first = scheduler.Pop();
    Task_Record* second = scheduler.Pop();
    EXPECT_EQ(scheduler.Pop(), nullptr) << "the task waiting for another stays parked";
    // The release order of two waiters on the same task is not fixed, so either order passes.
    EXPECT_TRUE((first == &r.items[1] && second == &r.items[2]) || (first == &r.items[2] && second == &r.items[1]));
    scheduler.Mark_Done(&r.items[2]);
    EXPECT_EQ(scheduler.Pop(), &r.items[3]);
}

TEST(Task_Scheduler, The_Main_Thread_Takes_Its_Own_Stack_First_And_Workers_Never_Do) {
    Task_Scheduler scheduler;
    Records r(true);
    Task_Record* launch[] = {&r.items[0], &r.items[1]};
    scheduler.Push(launch, 2);
    Task_Record* on_worker = nullptr;
    std::thread worker([&] { on_worker = scheduler.Pop(); });
    worker.join();
    // The worker skips the main-thread-only item 0 and takes item 1.
    EXPECT_EQ(on_worker, &r.items[1]);
    // Item 1 is pushed again, and the main thread still gets item 0 first.
    scheduler.Push(launch + 1, 1);
    EXPECT_EQ(scheduler.Pop(), &r.items[0]);
    EXPECT_EQ(scheduler.Pop(), &r.items[1]);
}

TEST(Task_Scheduler, Stop_Wakes_A_Sleeping_Worker_With_Nothing) {
    Task_Scheduler scheduler;
    std::atomic<bool> returned{false};
    // A non-null start value, so a nullptr from Pop can be told apart from no assignment at all.
    Task_Record* got = reinterpret_cast<Task_Record*>(1);
    std::thread worker([&] {
        got = scheduler.Pop();
        returned = true;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_FALSE(returned.load()) << "a worker sleeps while nothing is ready";
    scheduler.Stop();
    worker.join();
    EXPECT_EQ(got, nullptr);
    // After Stop, Pop returns nullptr on the main thread too.
    EXPECT_EQ(scheduler.Pop(), nullptr);
}

}  // namespace
