#pragma once
// For faults that a query may meet in every frame (a point that is not a number,
// a level without its tile image): the 1st, 2nd, 4th, 8th, ... occurrence is
// worth a log line, so a repeating fault shows without flooding the log.
#include <atomic>
#include <cstdint>

struct Repeat_Log {
    std::atomic<uint32_t> count{0};

    // True when this occurrence should be logged.
    bool Report() {
        const uint32_t n = count.fetch_add(1, std::memory_order_relaxed) + 1;
        return (n & (n - 1)) == 0;
    }
    uint32_t Count() const { return count.load(std::memory_order_relaxed); }
};

// For refusals that come by the thousand once a fixed store is full (the entity
// table, a record storage): the first of a run is worth a full line, the rest
// only a count, which the store's owner reports now and then. A report that finds
// nothing counted ends the run, so the next refusal is told in full again.
struct Refusal_Log {
    std::atomic<uint32_t> counted{0};
    std::atomic<bool> running{false};

    // True when this refusal opens a run and should be logged in full; otherwise
    // it is counted.
    bool Refuse() {
        if (!running.exchange(true, std::memory_order_relaxed)) return true;
        counted.fetch_add(1, std::memory_order_relaxed);
        return false;
    }
    // The refusals counted since the last call; none ends the run.
    uint32_t Take_Count() {
        const uint32_t n = counted.exchange(0, std::memory_order_relaxed);
        if (n == 0) running.store(false, std::memory_order_relaxed);
        return n;
    }
};

// The refusals of one full store: its own, and the entity factory's for
// entities it did not build for want of room in that store.
struct Store_Refusals {
    Refusal_Log own;
    Refusal_Log builds;
};
