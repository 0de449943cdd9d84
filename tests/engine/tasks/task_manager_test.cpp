// Task manager and task groups, with the scheduler and task fibers behind them,
// seen through the manager's interface.
#include "task_test_util.h"

#include "engine/tasks/task_fiber.h"
#include "support/patience.h"

#include <gtest/gtest.h>
#include <sched.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <thread>

namespace {

// Calling Get here, during static initialisation, registers the sink before any test runs, so even
// the first manager's start-up lines are caught; the comma expression only gives the variable a
// value.
const bool g_log_captured = (Captured_Log::Get(), true);

// Uses the machine's own worker count when it is above two, otherwise 4, so this case always has
// more workers than the fixed 0, 1 and 2 cases. On two hardware threads, for example,
// Task_Thread_Count_For gives 1, so the result is 4.
int Many_Workers() {
    return Task_Thread_Count_For(int(std::thread::hardware_concurrency())) > 2
               ? Task_Thread_Count_For(int(std::thread::hardware_concurrency()))
               : 4;
}

TEST(Task_Thread_Count, Is_Hardware_Threads_Minus_One_At_Most_16) {
    // Workers are one fewer than hardware threads, never below 0 and never above 16: 17 gives 16,
    // and 18 and 64 are cut to 16 as well.
    const struct {
        int hardware;
        int workers;
    } cases[] = {{0, 0}, {1, 0}, {2, 1}, {8, 7}, {16, 15}, {17, 16}, {18, 16}, {64, 16}};
    for (const auto& c : cases) EXPECT_EQ(Task_Thread_Count_For(c.hardware), c.workers) << c.hardware;
}

// The processors this thread may run on, as the test sees them itself.
int Affinity_Count() {
    cpu_set_t mask;
    CPU_ZERO(&mask);
    // Pid 0 means the calling thread. A failed call gives 0, which the caller's ASSERT_GT then
    // rejects rather than comparing against a bogus count.
    return sched_getaffinity(0, sizeof(mask), &mask) == 0 ? CPU_COUNT(&mask) : 0;
}

TEST(Task_Manager, Logs_Its_Two_Start_Up_Lines_With_The_Default_Config) {
    // Drops anything logged earlier, so only the lines from this manager's creation and
    // destruction are counted.
    Captured_Log::Get().Take();
    const Task_Manager_Config config;
    { auto manager = Task_Manager_Impl::Create(config); }
    // Taken after the scope closes, so the manager has been created and destroyed, and only its
    // start-up lines are expected: two or three.
    std::vector<std::string> lines = Captured_Log::Get().Take();
    const int usable = Affinity_Count();
    const int machine = int(std::thread::hardware_concurrency());
    ASSERT_GT(usable, 0);
    // Under a narrower mask (taskset, a container) a line with both counts follows the first.
    ASSERT_EQ(lines.size(), usable == machine ? 2u : 3u);
    EXPECT_EQ(Log_Text(lines[0]), "Hardware thread count: " + std::to_string(usable));
    // The default config derives its count from the usable processors, not the machine's: 8 usable
    // gives 7 workers.
    EXPECT_EQ(config.task_thread_count, Task_Thread_Count_For(usable));
    // back(), not [1], because the extra line about a narrower mask may sit between the first and
    // the last.
    EXPECT_EQ(Log_Text(lines.back()),
              "Task_Manager_Impl: Initialized. config.task_thread_count == " + std::to_string(config.task_thread_count));
}

// Workers are for the processors the process may run on, not for every one the
// machine has: two allowed give one worker whatever the machine's size.
TEST(Task_Manager, Counts_Only_The_Processors_Its_Affinity_Mask_Allows) {
    cpu_set_t saved;
    CPU_ZERO(&saved);
    // The original mask is saved so it can be put back once the narrower one has been tried.
    ASSERT_EQ(sched_getaffinity(0, sizeof(saved), &saved), 0);
    if (CPU_COUNT(&saved) < 2) GTEST_SKIP() << "this thread may run on one processor only";
    cpu_set_t two;
    CPU_ZERO(&two);
    // Takes the first two allowed processors in index order; the loop stops as soon as two are
    // set.
    for (int cpu = 0, taken = 0; cpu < CPU_SETSIZE && taken < 2; ++cpu)
        if (CPU_ISSET(cpu, &saved)) {
            CPU_SET(cpu, &two);
            ++taken;
        }
    // Pid 0 narrows only this thread, which is the one that builds the config next.
    ASSERT_EQ(sched_setaffinity(0, sizeof(two), &two), 0);
    Captured_Log::Get().Take();
    // Building the default config is what reads the mask and logs, as the lines taken right after
    // it show; no manager is created.
    const Task_Manager_Config config;
    std::vector<std::string> lines = Captured_Log::Get().Take();
    // The full mask is restored before any assertion, because a failing ASSERT returns early and
    // would otherwise leave this thread narrowed for every later test.
    ASSERT_EQ(sched_setaffinity(0, sizeof(saved), &saved), 0);

    // Two usable processors give one worker, as in the table above.
    EXPECT_EQ(config.task_thread_count, 1);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(Log_Text(lines[0]), "Hardware thread count: 2");
    const int machine = int(std::thread::hardware_concurrency());
    // The second line, with both counts, appears only when the machine has more processors than
    // the mask allows.
    if (machine != 2) {
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(Log_Text(lines[1]),
                  "Hardware thread count: this process may run on 2 of the machine's " + std::to_string(machine));
    } else {
        EXPECT_EQ(lines.size(), 1u);
    }
}

TEST(Task_Manager, Never_Starts_More_Than_16_Workers) {
    Task_Manager_Config config;
    // An explicit count above the cap, to show the cap also holds when the count is set by hand
    // and not derived by Task_Thread_Count_For.
    config.task_thread_count = 40;
    auto manager = std::make_shared<Task_Manager_Impl>(config);
    EXPECT_EQ(manager->Worker_Count(), 16);
}

TEST(Task_Manager, Knows_Its_Main_Thread) {
    auto manager = Make_Manager(1);
    EXPECT_TRUE(manager->Is_Main_Thread());
    bool elsewhere = true;
    // The thread that made the manager is its main thread; a new std::thread is not. join() is
    // done before elsewhere is read.
    std::thread([&] { elsewhere = manager->Is_Main_Thread(); }).join();
    EXPECT_FALSE(elsewhere);
}

// A graph shaped like a simulation frame: a chain (dependencies, then waits in the
// middle of bodies), a fan-out, side tasks, joins and one main-thread-only task.
struct Frame_Graph {
    // 8 + 12 + 4 + 3 + 1 = 28 tasks. By index: chain 0–7, outputs 8–19, side 20–23, joins 24–26,
    // and 27, the last, which is the main-thread-only one.
    enum { CHAIN = 8, OUTPUTS = 12, SIDE = 4, JOINS = 3, COUNT = CHAIN + OUTPUTS + SIDE + JOINS + 1 };
    // Task `task` must not get past its start (dependency) or past its Wait (mid_body) until
    // `awaited` has ended.
    struct Edge {
        int task;
        int awaited;
        bool mid_body;
    };
    std::vector<std::shared_ptr<Game_Task>> tasks;
    std::vector<Edge> edges;
    std::atomic<int> sequence{0};
    // Stamps from the shared sequence counter. They are written by tasks on any thread and read
    // only after Run_Until_Done has returned.
    int start[COUNT] = {}, resumed[COUNT] = {}, end[COUNT] = {}, runs[COUNT] = {};
    bool main_thread_only_off_main = false;
    int group = -1;

    // Tasks come first, then edges, then the group, then dependencies. The bodies read `edges`
    // only when they run. Add_Dependency needs tasks the manager has registered, so it must come
    // after Create_Task_Group. The group is created unlaunched (false), so nothing runs before its
    // dependencies are in place.
    explicit Frame_Graph(Task_Manager* manager) {
        for (int i = 0; i < COUNT; ++i) {
            const bool main_only = i == COUNT - 1;
            char name[32];
            snprintf(name, sizeof name, "Frame_Task_%d", i);
            tasks.push_back(Make_Task(name, [this, manager, i](Function_Task& self) {
                start[i] = sequence++;
                // A task with several mid-body edges waits on them one after another, in edge
                // order.
                for (const Edge& e : edges) {
                    if (e.task == i && e.mid_body) manager->Wait(&self, tasks[e.awaited].get());
                }
                resumed[i] = sequence++;
                // Records a main-thread-only body that ran elsewhere; the test checks this flag at
                // the end.
                if (self.main_thread_only && !manager->Is_Main_Thread()) main_thread_only_off_main = true;
                ++runs[i];
                end[i] = sequence++;
            }, main_only));
        }
        // Chain task i follows i - 1. For i = 1..3 it is a dependency; for i = 4..7 (i >= CHAIN /
        // 2) it is a Wait inside the body.
        for (int i = 1; i < CHAIN; ++i) edges.push_back({i, i - 1, i >= CHAIN / 2});
        // Every output 8–19 depends on the chain's last task, 7.
        for (int i = 0; i < OUTPUTS; ++i) edges.push_back({CHAIN + i, CHAIN - 1, false});
        const int joins = CHAIN + OUTPUTS + SIDE;
        // The joins wait mid-body on the outputs, four each: output i goes to join 24 + i * 3 /
        // 12. So outputs 0–3 go to 24, and i = 5 gives 15 / 12 = 1, which is join 25.
        for (int i = 0; i < OUTPUTS; ++i) edges.push_back({joins + i * JOINS / OUTPUTS, CHAIN + i, true});
        // The side tasks have no dependency of their own, so they are ready at launch; only the
        // last join, 26, depends on them.
        for (int i = 0; i < SIDE; ++i) edges.push_back({joins + JOINS - 1, CHAIN + OUTPUTS + i, false});
        // The main-thread-only task 27 is the final join and depends on all three joins.
        for (int i = 0; i < JOINS; ++i) edges.push_back({COUNT - 1, joins + i, false});

        group = manager->Create_Task_Group(tasks.data(), unsigned(tasks.size()), false);
        for (const Edge& e : edges) {
            if (!e.mid_body) manager->Add_Dependency(tasks[e.task].get(), tasks[e.awaited].get());
        }
    }

    void Expect_Order(int frame) const {
        for (const Edge& e : edges) {
            // For a dependency the task must not have started; for a mid-body wait its body may
            // have started, but it must not have resumed before the awaited task ended.
            const int after = e.mid_body ? resumed[e.task] : start[e.task];
            EXPECT_LT(end[e.awaited], after) << "frame " << frame << ": task " << e.task << " ran before " << e.awaited
                                             << " was done";
        }
    }
};

// The parameter is the worker count; 0 leaves every task to the main thread.
class Task_Manager_Workers : public testing::TestWithParam<int> {};

TEST_P(Task_Manager_Workers, Complete_The_Frame_Graph_In_Dependency_Order) {
    auto manager = Make_Manager(GetParam());
    Frame_Graph graph(manager.get());
    ASSERT_GE(graph.group, 0);
    const int frames = 50;
    for (int frame = 0; frame < frames; ++frame) {
        // Each Restart and Run_Until_Done pair gives exactly one run of the group, which the runs
        // == frames check at the end confirms. Restart launches the group, and Run_Until_Done
        // finishes it before the stamps are read.
        manager->Run_Until_Done_And_Restart(graph.group);
        manager->Run_Until_Done(graph.group);
        graph.Expect_Order(frame);
    }
    // Each task must have run exactly once per frame: none skipped and none run twice.
    for (int i = 0; i < Frame_Graph::COUNT; ++i) EXPECT_EQ(graph.runs[i], frames) << "task " << i;
    EXPECT_FALSE(graph.main_thread_only_off_main);
}

INSTANTIATE_TEST_SUITE_P(Worker_Counts, Task_Manager_Workers, testing::Values(0, 1, 2, Many_Workers()));

TEST(Task_Manager, Main_Thread_Only_Tasks_Never_Run_On_A_Worker) {
    auto manager = Make_Manager(Many_Workers());
    const std::thread::id main_thread = std::this_thread::get_id();
    std::atomic<int> off_main{0}, main_runs{0}, other_runs{0};
    std::vector<std::shared_ptr<Game_Task>> tasks;
    for (int i = 0; i < 32; ++i) {
        // Even indices are main-thread-only, so 16 tasks of each kind; over 200 frames that gives
        // the 16 * 200 counts below.
        const bool main_only = i % 2 == 0;
        tasks.push_back(Make_Task(main_only ? "Main_Only" : "Anywhere", [&, main_only](Function_Task&) {
            if (main_only) {
                if (std::this_thread::get_id() != main_thread) ++off_main;
                ++main_runs;
            } else {
                ++other_runs;
            }
        }, main_only));
    }
    const int group = manager->Create_Task_Group(tasks.data(), unsigned(tasks.size()), false);
    for (int frame = 0; frame < 200; ++frame) {
        manager->Run_Until_Done_And_Restart(group);
        manager->Run_Until_Done(group);
    }
    EXPECT_EQ(off_main.load(), 0);
    EXPECT_EQ(main_runs.load(), 16 * 200);
    EXPECT_EQ(other_runs.load(), 16 * 200);
}

TEST(Task_Manager, A_Group_Of_Main_Thread_Only_Tasks_Waits_For_The_Main_Thread) {
    auto manager = Make_Manager(2);
    std::atomic<int> runs{0};
    std::vector<std::shared_ptr<Game_Task>> tasks;
    for (int i = 0; i < 4; ++i) tasks.push_back(Make_Task("Renderer", [&](Function_Task&) { ++runs; }, true));
    const int group = manager->Create_Task_Group(tasks.data(), unsigned(tasks.size()), true);
    // Launched at creation (true), but every task is main-thread-only. This pause gives the
    // workers time to take one wrongly; the main thread runs tasks only inside Run_Until_Done.
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_EQ(runs.load(), 0);
    EXPECT_FALSE(manager->Is_Done(tasks[0].get()));
    manager->Run_Until_Done(group);
    EXPECT_EQ(runs.load(), 4);
}

TEST(Task_Manager, A_Group_Relaunches_For_1000_Frames_Without_Leak_Or_Lost_Task) {
    auto manager = Make_Manager(3);
    // 40 tasks. i % 5 == 4 waits mid-body on i - 4; i % 10 == 9 is main-thread-only; i = 1, 6, 11,
    // … depend on i - 1.
    enum { TASKS = 40, FRAMES = 1000 };
    std::atomic<int> counts[TASKS] = {};
    std::vector<std::shared_ptr<Game_Task>> tasks;
    Task_Manager* m = manager.get();
    for (int i = 0; i < TASKS; ++i) {
        tasks.push_back(Make_Task("Counted", [&, i, m](Function_Task& self) {
            if (i % 5 == 4) m->Wait(&self, tasks[i - 4].get());
            ++counts[i];
        }, i % 10 == 9));
    }
    const int group = manager->Create_Task_Group(tasks.data(), TASKS, false);
    for (int i = 1; i < TASKS; i += 5) manager->Add_Dependency(tasks[i].get(), tasks[i - 1].get());

    // Empties the current buffer, so each swap in the loop returns exactly one frame's slices.
    manager->Swap_Profile_Buffers();
    for (int frame = 0; frame < FRAMES; ++frame) {
        manager->Run_Until_Done_And_Restart(group);
        manager->Run_Until_Done(group);
        const Task_Timing_Buffer* slices = manager->Swap_Profile_Buffers();
        int finished = 0;
        // A task that parks leaves waited slices and then exactly one unwaited slice when it ends,
        // so unwaited slices count completions. The expected 41 is one per task plus one more,
        // which matches the group having its own entry, as in the push order listed in a later
        // test.
        for (int s = 0; s < slices->count; ++s) finished += slices->entries[s].waited ? 0 : 1;
        ASSERT_EQ(finished, TASKS + 1) << "frame " << frame;
        for (int i = 0; i < TASKS; ++i) ASSERT_EQ(counts[i].load(), frame + 1) << "task " << i;
    }
    // One reference is the tasks vector's, the other the manager's; a count above 2 after 1000
    // relaunches would mean references piled up.
    for (const auto& task : tasks) EXPECT_EQ(task.use_count(), 2) << "the manager holds one reference";
    manager.reset();
    // Destroying the manager drops its references and sets each task's index back to -1.
    for (const auto& task : tasks) {
        EXPECT_EQ(task.use_count(), 1);
        EXPECT_EQ(task->index, -1);
    }
}

// Slices of one task, in the order recorded.
std::vector<Task_Timing_Record> Slices_Of(const Task_Timing_Buffer* buffer, const Game_Task& task) {
    std::vector<Task_Timing_Record> slices;
    for (int i = 0; i < buffer->count; ++i) {
        // Matches by the task's index, so it has to be called while the manager still holds the
        // task.
        if (buffer->entries[i].task == task.index) slices.push_back(buffer->entries[i]);
    }
    return slices;
}

TEST(Task_Manager, A_Task_That_Waits_Mid_Body_Resumes_And_Finishes) {
    // With no workers, the main thread runs A, then B during A's wait, then the rest of A, giving
    // steps 0, 1 and 2.
    auto manager = Make_Manager(0);
    int step = 0;
    int first_half = -1, second_half = -1, b_done_at = -1;
    std::shared_ptr<Game_Task> b = Make_Task("B", [&](Function_Task&) { b_done_at = step++; });
    Task_Manager* m = manager.get();
    std::shared_ptr<Game_Task> a = Make_Task("A", [&, m](Function_Task& self) {
        first_half = step++;
        m->Wait(&self, b.get());
        second_half = step++;
    });
    std::shared_ptr<Game_Task> members[] = {b, a};  // pushed B then A: A runs first
    // Clears the slices recorded so far, so the next swap holds only this group's.
    manager->Swap_Profile_Buffers();
    const int group = manager->Create_Task_Group(members, 2, true);
    manager->Run_Until_Done(group);
    EXPECT_EQ(first_half, 0);
    EXPECT_EQ(b_done_at, 1);
    EXPECT_EQ(second_half, 2);

    const Task_Timing_Buffer* buffer = manager->Swap_Profile_Buffers();
    const std::vector<Task_Timing_Record> slices = Slices_Of(buffer, *a);
    // The Wait splits A into two slices: the first ends at the park and is marked waited, the
    // second is the finishing one.
    ASSERT_EQ(slices.size(), 2u);
    EXPECT_TRUE(slices[0].waited);
    EXPECT_FALSE(slices[1].waited);
    EXPECT_EQ(slices[0].thread, TASK_TIMING_MAIN_THREAD);
    EXPECT_LE(slices[0].start, slices[0].end);
    EXPECT_LE(slices[0].end, slices[1].start);
}

TEST(Task_Manager, A_Waiting_Task_Resumes_On_Another_Thread) {
    // One worker. Blocker spins until released and so holds that worker, leaving A and B to the
    // main thread at first.
    auto manager = Make_Manager(1);
    Task_Manager* m = manager.get();
    std::atomic<bool> blocker_started{false}, release_blocker{false};
    bool before_wait_on_main = false, after_wait_on_main = true;
    std::shared_ptr<Game_Task> blocker = Make_Task("Blocker", [&](Function_Task&) {
        blocker_started = true;
        while (!release_blocker) std::this_thread::yield();
    });
    std::shared_ptr<Game_Task> b = Make_Task("B", [](Function_Task&) {});
    std::shared_ptr<Game_Task> a = Make_Task("A", [&, m](Function_Task& self) {
        // Asked through the manager: std::this_thread::get_id() is a const call the
        // compiler may keep across the wait.
        before_wait_on_main = m->Is_Main_Thread();
        m->Wait(&self, b.get());
        after_wait_on_main = m->Is_Main_Thread();
    });
    // Pushed: group, B, A, Blocker. The worker takes Blocker and holds it; the main
    // thread runs A (which parks on B) and B; the worker then takes A.
    std::shared_ptr<Game_Task> members[] = {b, a, blocker};
    const int group = manager->Create_Task_Group(members, 3, true);
    while (!blocker_started) std::this_thread::yield();
    // Run_Until_Done also takes a single task's index. It returns once B is done, with A parked on
    // B and still not done.
    manager->Run_Until_Done(b->index);
    // Releasing Blocker frees the worker. The main thread only yields and runs no tasks, so A's
    // second half can only resume on the worker.
    release_blocker = true;
    while (!manager->Is_Done(a.get())) std::this_thread::yield();
    // Finishes the group before the manager is destroyed.
    manager->Run_Until_Done(group);
    EXPECT_TRUE(before_wait_on_main);
    EXPECT_FALSE(after_wait_on_main);
}

TEST(Task_Manager, Run_Until_Done_On_A_Group_Never_Launched_Returns_At_Once) {
    auto manager = Make_Manager(0);
    int runs = 0;
    std::shared_ptr<Game_Task> task = Make_Task("Idle", [&](Function_Task&) { ++runs; });
    // Created unlaunched (false): the task counts as done, and Run_Until_Done returns without
    // running it.
    const int group = manager->Create_Task_Group(&task, 1, false);
    EXPECT_TRUE(manager->Is_Done(task.get()));
    manager->Run_Until_Done(group);
    EXPECT_EQ(runs, 0);
}

TEST(Task_Manager, A_Dependency_Done_Already_Costs_No_Switch) {
    auto manager = Make_Manager(0);
    std::shared_ptr<Game_Task> d = Make_Task("D", [](Function_Task&) {});
    std::shared_ptr<Game_Task> t = Make_Task("T", [](Function_Task&) {});
    // D is launched and run to the end first, so it is already done when T is made to depend on
    // it.
    const int first = manager->Create_Task_Group(&d, 1, true);
    manager->Run_Until_Done(first);
    const int second = manager->Create_Task_Group(&t, 1, false);
    manager->Add_Dependency(t.get(), d.get());
    manager->Swap_Profile_Buffers();
    manager->Run_Until_Done_And_Restart(second);
    manager->Run_Until_Done(second);
    const std::vector<Task_Timing_Record> slices = Slices_Of(manager->Swap_Profile_Buffers(), *t);
    ASSERT_EQ(slices.size(), 1u);
    // A single unwaited slice shows T never parked on the finished D.
    EXPECT_FALSE(slices[0].waited);
}

TEST(Task_Manager, Ready_Tasks_Run_Last_In_First_Out) {
    auto manager = Make_Manager(0);
    std::vector<std::string> order;
    std::shared_ptr<Game_Task> x = Make_Task("X", [&](Function_Task&) { order.push_back("X"); });
    std::shared_ptr<Game_Task> y = Make_Task("Y", [&](Function_Task&) { order.push_back("Y"); });
    std::shared_ptr<Game_Task> members[] = {x, y};
    // X is pushed before Y, so Y is popped first.
    manager->Run_Until_Done(manager->Create_Task_Group(members, 2, true));
    EXPECT_EQ(order, (std::vector<std::string>{"Y", "X"}));
}

TEST(Task_Manager, A_Launch_Wakes_A_Sleeping_Worker) {
    auto manager = Make_Manager(1);
    // Gives the worker time to find nothing ready and go to sleep before the launch.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    std::thread::id ran_on;
    std::shared_ptr<Game_Task> task = Make_Task("Woken", [&](Function_Task&) { ran_on = std::this_thread::get_id(); });
    const int group = manager->Create_Task_Group(&task, 1, true);
    // A deadline instead of an endless loop, so a worker that is never woken fails the test rather
    // than hanging it.
    const auto deadline = Test_Give_Up_Time();
    while (!manager->Is_Done(task.get()) && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
    ASSERT_TRUE(manager->Is_Done(task.get())) << "the main thread ran nothing; the worker must have";
    EXPECT_NE(ran_on, std::this_thread::get_id());
    // Completes the group before the manager goes out of scope.
    manager->Run_Until_Done(group);
}

TEST(Task_Manager, Records_At_Most_512_Slices_Between_Swaps) {
    auto manager = Make_Manager(0);
    std::vector<std::shared_ptr<Game_Task>> tasks;
    for (int i = 0; i < 100; ++i) tasks.push_back(Make_Task("Slice", [](Function_Task&) {}));
    const int group = manager->Create_Task_Group(tasks.data(), 100, false);
    manager->Swap_Profile_Buffers();
    // Six runs of 100 tasks each leave at least 600 slices, more than the 512 capacity.
    for (int frame = 0; frame < 6; ++frame) manager->Run_Until_Done_And_Restart(group);
    manager->Run_Until_Done(group);
    const Task_Timing_Buffer* full = manager->Swap_Profile_Buffers();
    EXPECT_EQ(full->count, TASK_TIMING_BUFFER_CAPACITY);
    // The first slice is on the main thread because there are no workers.
    EXPECT_EQ(full->entries[0].thread, TASK_TIMING_MAIN_THREAD);
    // The buffers alternate: the next swap gives the other one, now empty.
    const Task_Timing_Buffer* empty = manager->Swap_Profile_Buffers();
    EXPECT_NE(empty, full);
    EXPECT_EQ(empty->count, 0);
}

__attribute__((noinline)) void Use_Stack(size_t bytes) {
    // alloca in a noinline function puts the block on this call's stack frame. Writing one byte
    // every 256 through volatile makes the stores happen, so the memory is really touched.
    volatile char* block = static_cast<volatile char*>(__builtin_alloca(bytes));
    for (size_t i = 0; i < bytes; i += 256) block[i] = char(i);
}

TEST(Task_Manager, Logs_Stack_Growth_At_The_Next_Run_Once) {
    auto manager = Make_Manager(0);
    int run = 0;
    std::shared_ptr<Game_Task> deep = Make_Task("Deep_Task", [&](Function_Task&) {
        // Only the first run goes deep, so the growth logged at the second run comes from the
        // first.
        if (run++ == 0) Use_Stack(100 * 1024);
    });
    const int group = manager->Create_Task_Group(&deep, 1, false);
    std::vector<std::string> per_run[3];
    Captured_Log::Get().Take();
    for (int i = 0; i < 3; ++i) {
        manager->Run_Until_Done_And_Restart(group);
        manager->Run_Until_Done(group);
        per_run[i] = Captured_Log::Get().Take();
    }
    EXPECT_TRUE(per_run[0].empty()) << Log_Text(per_run[0].empty() ? "" : per_run[0][0]);
    // The growth is logged at the next run, as three lines, the middle one between two "---"
    // lines.
    ASSERT_EQ(per_run[1].size(), 3u);
    EXPECT_EQ(Log_Text(per_run[1][0]), "---");
    int from = 0, to = 0;
    ASSERT_EQ(sscanf(Log_Text(per_run[1][1]).c_str(), "Stack size for Deep_Task grew from %dkb to %dkb", &from, &to), 2);
    // The expected starting size is 32 KB, and the new size must cover the 100 KB used.
    EXPECT_EQ(from, 32);
    EXPECT_GE(to, 100);
    EXPECT_EQ(Log_Text(per_run[1][2]), "---");
    EXPECT_TRUE(per_run[2].empty());
}

TEST(Task_Manager, A_Task_Asking_For_More_Stack_Gets_It) {
    auto manager = Make_Manager(0);
    int committed = 0;
    std::shared_ptr<Game_Task> big = Make_Task("Big_Stack", [&](Function_Task&) {
        committed = Get_Committed_Stack_Size();
    }, false, 256 * 1024);
    Captured_Log::Get().Take();
    manager->Run_Until_Done(manager->Create_Task_Group(&big, 1, true));
    EXPECT_EQ(committed, 256 * 1024);
    // A stack of the size asked for from the start triggers no growth message.
    EXPECT_TRUE(Captured_Log::Get().Take().empty());
}

TEST(Task_Manager, Refuses_A_Group_That_Does_Not_Fit) {
    auto manager = Make_Manager(0);
    std::vector<std::shared_ptr<Game_Task>> tasks;
    for (int i = 0; i < 128; ++i) tasks.push_back(Make_Task("Too_Many", [](Function_Task&) {}));
    Captured_Log::Get().Take();
    // 128 tasks do not fit and are refused with one log line. 127 fit, and the group then gets
    // index 0.
    EXPECT_EQ(manager->Create_Task_Group(tasks.data(), 128, true), -1);
    EXPECT_EQ(Captured_Log::Get().Take().size(), 1u);
    const int group = manager->Create_Task_Group(tasks.data(), 127, true);
    EXPECT_EQ(group, 0);
    manager->Run_Until_Done(group);
    for (const auto& task : tasks) {
        // The loop skips a task without an index, which the manager does not hold.
        if (task->index >= 0) {
            EXPECT_TRUE(manager->Is_Done(task.get()));
        }
    }
}

// A task the manager never registered (index -1), or one of another manager, is a
// caller's slip: it is named in the log and taken as done, never looked up out of
// the record table.
TEST(Task_Manager, A_Task_It_Does_Not_Hold_Is_Logged_And_Taken_As_Done) {
    auto manager = Make_Manager(1);
    auto other = Make_Manager(0);
    auto stray = Make_Task("Stray_Task", [](Function_Task&) {});
    auto foreign = Make_Task("Foreign_Task", [](Function_Task&) {});
    // Foreign_Task is registered only with the other manager; the vector exists only for this
    // call.
    other->Create_Task_Group(std::vector<std::shared_ptr<Game_Task>>{foreign}.data(), 1, false);
    bool waited = false;
    auto waiter = Make_Task("Waiter", [&](Function_Task& self) {
        manager->Wait(&self, stray.get());
        manager->Wait(&self, foreign.get());
        waited = true;
    });
    Captured_Log::Get().Take();
    // The first of Stray_Task's three log lines; each call that meets it logs once.
    EXPECT_TRUE(manager->Is_Done(stray.get()));
    manager->Add_Dependency(waiter.get(), stray.get());  // the waiter is not registered either
    manager->Run_Until_Done(manager->Create_Task_Group(std::vector<std::shared_ptr<Game_Task>>{waiter}.data(), 1, true));
    EXPECT_TRUE(waited);
    const std::vector<std::string> lines = Captured_Log::Get().Take();
    int stray_lines = 0, foreign_lines = 0;
    for (const std::string& line : lines) {
        stray_lines += line.find("Stray_Task is not a task of this manager") != std::string::npos;
        foreign_lines += line.find("Foreign_Task is not a task of this manager") != std::string::npos;
    }
    EXPECT_EQ(stray_lines, 3);  // Is_Done, Add_Dependency, Wait
    EXPECT_EQ(foreign_lines, 1);
}

}  // namespace
