#include "engine/core/clock.h"

#include <atomic>
#include <ctime>

double Clock_Now_Seconds() {
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

double Clock_Thread_Seconds() {
    timespec ts;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

Timer::Timer() : start(Clock_Now_Seconds()), last(start) {}

double Timer::Delta() {
    const double now = Clock_Now_Seconds();
    const double d = now - last;
    last = now;
    return d;
}

double Timer::Elapsed() const {
    return Clock_Now_Seconds() - start;
}

// The engine clock is only a start time; replacing it is one atomic store, so a
// reader on another thread never sees a destroyed timer.
static std::atomic<double> g_engine_clock_start{Clock_Now_Seconds()};

void Start_Engine_Clock() {
    g_engine_clock_start.store(Clock_Now_Seconds(), std::memory_order_release);
}

double Engine_Time() {
    return Clock_Now_Seconds() - g_engine_clock_start.load(std::memory_order_acquire);
}
