#pragma once
// A lock for a few instructions' worth of work shared by tasks on several
// threads (appending to a list). The holder must not wait for a task inside.
#include <atomic>
#include <thread>

class Spin_Lock {
public:
    void Lock() {
        while (flag.test_and_set(std::memory_order_acquire)) {
            while (flag.test(std::memory_order_relaxed)) std::this_thread::yield();
        }
    }
    void Unlock() { flag.clear(std::memory_order_release); }

private:
    std::atomic_flag flag = ATOMIC_FLAG_INIT;
};

class Spin_Lock_Guard {
public:
    explicit Spin_Lock_Guard(Spin_Lock& lock_) : lock(lock_) { lock.Lock(); }
    ~Spin_Lock_Guard() { lock.Unlock(); }
    Spin_Lock_Guard(const Spin_Lock_Guard&) = delete;
    Spin_Lock_Guard& operator=(const Spin_Lock_Guard&) = delete;

private:
    Spin_Lock& lock;
};
