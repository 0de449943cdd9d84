#pragma once
// How long a test waits for work on other threads (the loader, the audio mixer,
// task workers, a child program) before it calls that work stuck. Generous on
// purpose: under a sanitizer, with the suite running many programs at once on a
// shared machine, the work can take many times longer than alone. A test that
// passes never waits this long, and ctest's own timeout (600 s) stops a hang.
#include <chrono>

constexpr double TEST_PATIENCE_SECONDS = 300.0;

// The moment a wait that starts now gives up.
inline std::chrono::steady_clock::time_point Test_Give_Up_Time() {
    return std::chrono::steady_clock::now() + std::chrono::seconds(int(TEST_PATIENCE_SECONDS));
}
