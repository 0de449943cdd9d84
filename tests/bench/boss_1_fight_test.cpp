// Boss 1 in a level run with the game's own data and the whole gameplay, its
// sky kept full of meteorites.
#include "bench/harness/boss_1_scene.h"
#include "bench/harness/sim_harness.h"
#include "support/log_capture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

enum { STEPS = 600, REPORT_STEPS = 60 };

// Every step tops the sky up to 128 meteorites, and every ribbon a meteorite
// would trail is taken: some 7,600 meteorites a second are refused, each of
// them once a line of its own. The first
// is logged in full, the rest are counted and told once a second, so ten
// seconds of it make a few dozen lines, not tens of thousands.
TEST(Boss_1_Fight, MeteoritesRefusedForAFullStoreAreLoggedOnceAndThenCounted) {
    Log_Capture log;
    {
        Sim_Harness harness(Boss_1_Scenario("boss 1, sky full", 5));
        for (int32_t step = 0; step < STEPS; ++step) {
            harness.Step();
            harness.Finish_Step();
            Hold_Boss_1(harness.Simulation());
        }
        // The harness runs no ribbon task, so no trail ever fades: the ribbons of
        // the first meteorites hold every ribbon record for good.
        EXPECT_EQ(harness.Simulation().components.Get<Component_Ribbon>().Count(),
                  uint32_t(Component_Pool_Of<Component_Ribbon>::CAPACITY));
    }
    const std::string counted = " more not built since the last report: they need a record of Component_Ribbon";
    long refused = 0;
    int reports = 0;
    for (const std::string& line : log.Lines()) {
        const size_t at = line.find(counted);
        if (at == std::string::npos) continue;
        ++reports;
        refused += std::strtol(line.c_str() + line.rfind(' ', at - 1) + 1, nullptr, 10);
    }
    EXPECT_EQ(log.Count("needs a record of Component_Ribbon, whose storage is full; not built"), 1);
    EXPECT_GE(reports, STEPS / REPORT_STEPS - 1) << "a report a second";
    EXPECT_LE(reports, STEPS / REPORT_STEPS + 1) << "a report a second, and one as the level ends";
    EXPECT_GT(refused, 50000) << "the sky stayed full";
    EXPECT_LT(log.Lines().size(), 60u);
}

}  // namespace
