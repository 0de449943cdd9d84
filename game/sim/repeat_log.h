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
