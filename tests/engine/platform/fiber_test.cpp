// The fiber layer: switching, resuming on another thread, stack commit
// measurement, floating-point state per fiber, and the guard page.
#include "engine/platform/fiber.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cfenv>
#include <csignal>
#include <cstring>
#include <thread>

namespace {

// Shared by the test thread and the fiber: home is where the fiber returns, and rounds counts how
// many times it has been entered.
struct Ping_Pong {
    Fiber* home = nullptr;
    int rounds = 0;
};

void Ping_Pong_Routine(void* argument) {
    Ping_Pong* state = static_cast<Ping_Pong*>(argument);
    // The routine never returns; the fiber is only ever left by switching, so it is deleted while
    // suspended.
    for (;;) {
        ++state->rounds;
        Fiber_Switch(state->home);
    }
}

TEST(Fiber, Switches_To_A_New_Fiber_And_Back) {
    Fiber* home = Fiber_Convert_Thread();
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(Fiber_Current(), home);
    EXPECT_EQ(Fiber_Convert_Thread(), nullptr) << "a thread is converted only once";

    Ping_Pong state{home, 0};
    Fiber* fiber = Fiber_Create(0, 0, Ping_Pong_Routine, &state);
    ASSERT_NE(fiber, nullptr);
    EXPECT_EQ(state.rounds, 0) << "a fiber does not run before a switch to it";
    // Each switch runs exactly one loop pass on the fiber, which increments rounds and switches
    // home, so rounds tracks i.
    for (int i = 1; i <= 1000; ++i) {
        Fiber_Switch(fiber);
        ASSERT_EQ(state.rounds, i);
        ASSERT_EQ(Fiber_Current(), home);
    }
    Fiber_Delete(fiber);
    Fiber_Convert_To_Thread(home);
    EXPECT_EQ(Fiber_Current(), nullptr);
}

struct Migration {
    // Each thread sets this before switching in, so the fiber returns to the thread that resumed
    // it.
    Fiber* back = nullptr;  // the fiber of whichever thread switched in last
    std::thread::id first_thread;
    std::thread::id second_thread;
    int local_after_resume = 0;
};

// pthread_self is declared const, so the compiler may keep its value across a
// switch in one function; this asks again each time.
__attribute__((noipa)) std::thread::id Thread_Now() {
    return std::this_thread::get_id();
}

void Migration_Routine(void* argument) {
    Migration* state = static_cast<Migration*>(argument);
    int local = 41;  // lives on the fiber's stack across the move
    state->first_thread = Thread_Now();
    Fiber_Switch(state->back);
    state->second_thread = Thread_Now();
    // 41 + 1 = 42 proves the fiber's stack contents survived resuming on a different thread.
    state->local_after_resume = local + 1;
    for (;;) Fiber_Switch(state->back);
}

TEST(Fiber, A_Suspended_Fiber_Resumes_On_Another_Thread) {
    Migration state;
    Fiber* fiber = Fiber_Create(0, 0, Migration_Routine, &state);
    ASSERT_NE(fiber, nullptr);
    // Converts the calling thread, resumes the fiber once, then undoes the conversion so the
    // thread ends as a plain thread.
    auto run_once = [&] {
        Fiber* home = Fiber_Convert_Thread();
        state.back = home;
        Fiber_Switch(fiber);
        Fiber_Convert_To_Thread(home);
    };
    // Both threads live at once, so their ids differ.
    std::atomic<bool> first_done{false}, second_done{false};
    std::thread first([&] {
        run_once();
        first_done = true;
        while (!second_done) std::this_thread::yield();
    });
    while (!first_done) std::this_thread::yield();
    std::thread second([&] {
        run_once();
        second_done = true;
    });
    second.join();
    first.join();
    EXPECT_NE(state.first_thread, state.second_thread);
    EXPECT_EQ(state.local_after_resume, 42);
    Fiber_Delete(fiber);
}

struct Stack_Probe {
    Fiber* home = nullptr;
    size_t touch_bytes = 0;
    size_t committed = 0;
};

__attribute__((noinline)) void Touch_Stack(size_t bytes) {
    // volatile keeps the writes from being removed; one write per 512 bytes touches every page,
    // 400 writes for 200 KiB.
    volatile char* block = static_cast<volatile char*>(__builtin_alloca(bytes));
    for (size_t i = 0; i < bytes; i += 512) block[i] = char(i);
}

void Stack_Probe_Routine(void* argument) {
    Stack_Probe* probe = static_cast<Stack_Probe*>(argument);
    for (;;) {
        if (probe->touch_bytes) Touch_Stack(probe->touch_bytes);
        // Measured on the fiber itself, after any touching, and handed back through the probe.
        probe->committed = Fiber_Committed_Stack_Size();
        Fiber_Switch(probe->home);
    }
}

TEST(Fiber, Commits_The_Asked_Size_And_Grows_On_Demand) {
    Fiber* home = Fiber_Convert_Thread();
    Stack_Probe probe{home, 0, 0};
    Fiber* fiber = Fiber_Create(48 * 1024, 0, Stack_Probe_Routine, &probe);
    ASSERT_NE(fiber, nullptr);
    Fiber_Switch(fiber);
    // Before any growth the fiber has exactly the 48 KiB asked for as its first argument.
    EXPECT_EQ(probe.committed, size_t(48 * 1024));

    probe.touch_bytes = 200 * 1024;
    Fiber_Switch(fiber);
    EXPECT_GE(probe.committed, size_t(200 * 1024));
    // Growth stays within FIBER_DEFAULT_RESERVE_SIZE, which bounds a stack made with a reserve of
    // 0.
    EXPECT_LE(probe.committed, size_t(FIBER_DEFAULT_RESERVE_SIZE));

    EXPECT_GT(Fiber_Committed_Stack_Size(), size_t(0)) << "a thread's own stack is measured too";
    Fiber_Delete(fiber);
    Fiber_Convert_To_Thread(home);
}

struct Rounding {
    Fiber* home = nullptr;
    int seen = -1;
};

void Rounding_Routine(void* argument) {
    Rounding* state = static_cast<Rounding*>(argument);
    // Set once on first entry; every later resume reads the mode back on the fiber.
    fesetround(FE_DOWNWARD);
    for (;;) {
        Fiber_Switch(state->home);
        state->seen = fegetround();
    }
}

TEST(Fiber, Floating_Point_Rounding_Travels_With_The_Fiber) {
    Fiber* home = Fiber_Convert_Thread();
    Rounding state{home, -1};
    Fiber* fiber = Fiber_Create(0, 0, Rounding_Routine, &state);
    ASSERT_NE(fiber, nullptr);
    ASSERT_EQ(fegetround(), FE_TONEAREST);
    Fiber_Switch(fiber);
    // The home thread keeps round-to-nearest although the fiber switched to downward, so the mode
    // is held per fiber.
    EXPECT_EQ(fegetround(), FE_TONEAREST);
    Fiber_Switch(fiber);
    EXPECT_EQ(state.seen, FE_DOWNWARD);
    EXPECT_EQ(fegetround(), FE_TONEAREST);
    Fiber_Delete(fiber);
    Fiber_Convert_To_Thread(home);
}

volatile bool g_stop_recursion = false;

__attribute__((noinline)) int Recurse_Forever(int depth) {
    // The volatile flag is never set, but the compiler cannot prove that, so the recursion is
    // neither removed nor bounded.
    if (g_stop_recursion) return 0;
    volatile char frame[1024];
    frame[0] = char(depth);
    // The addition after the call stops a tail call, so every 1 KiB frame stays on the stack and
    // 64 KiB runs out after about 64 calls.
    return Recurse_Forever(depth + 1) + frame[0];
}

void Overflow_Routine(void*) {
    Recurse_Forever(0);
}

void Overflow_A_Fiber() {
    Fiber_Convert_Thread();
    // A 64 KiB reserve keeps the overflow quick; it must hit the guard page rather than memory
    // beyond.
    Fiber* fiber = Fiber_Create(0, 64 * 1024, Overflow_Routine, nullptr);
    if (fiber) Fiber_Switch(fiber);
}

TEST(Fiber_Death, An_Overflow_Faults_On_The_Guard_Page) {
    // The threadsafe style re-runs the test binary for the child, avoiding forking a process that
    // has other threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
#if defined(HM_ASAN) || defined(HM_TSAN)
    // Under a sanitizer the overflow is reported by its runtime, so the report text is matched
    // instead of the signal.
    EXPECT_DEATH(Overflow_A_Fiber(), "stack-overflow");
#else
    // Without a sanitizer, running into the guard page ends the child with SIGSEGV.
    EXPECT_EXIT(Overflow_A_Fiber(), testing::KilledBySignal(SIGSEGV), "");
#endif
}

}  // namespace
