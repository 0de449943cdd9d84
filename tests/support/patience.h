#pragma once
// How long a test waits for work on other threads (the loader, the audio mixer,
// task workers, a child program) before it calls that work stuck. Generous on
// purpose: under a sanitizer, with the suite running many programs at once on a
// shared machine, the work can take many times longer than alone. A test that
// passes never waits this long, and ctest's own timeout stops a hang (600 s;
// 2400 s for the thread-sanitizer suite, see scripts/test).
#include <chrono>

#if defined(HM_TSAN)
// The thread sanitizer slows every instrumented thread of a whole game by five
// to fifteen times; a game run that takes a minute alone can take ten.
constexpr double TEST_PATIENCE_SECONDS = 1200.0;
#else
constexpr double TEST_PATIENCE_SECONDS = 300.0;
#endif

// The moment a wait that starts now gives up.
inline std::chrono::steady_clock::time_point Test_Give_Up_Time() {
    return std::chrono::steady_clock::now() + std::chrono::seconds(int(TEST_PATIENCE_SECONDS));
}
