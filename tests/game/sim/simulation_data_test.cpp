// The simulation core's share of the game's configuration file: the first levels
// of the menu background and the meta sequence, and the time delays.
#include "game/schema/config_types_levels.h"
#include "game/schema/config_types_rules.h"
#include "game/sim/level_start.h"
#include "sim_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <tuple>

namespace {

std::string Read_Master_File() {
    std::ifstream in(std::string(HM_SOURCE_DIR_PATH) + "/data/master.tweak.json", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

struct Simulation_Data : testing::Test {
    // Declared before `tweaks`, so the text exists when the database is loaded from its c_str.
    const std::string text = Read_Master_File();
    Test_Tweak_DB tweaks{text.c_str()};
};

TEST_F(Simulation_Data, TheMenuAndMetaLevelsDifferInSeedAndBatching) {
    // Both lookups take the first level of their sequence, and either must exist in the master
    // file.
    const Level_Config* menu = Find_Level_Config(tweaks.db.get(), {Level_Sequence_Config_Id::menu, 0}, "test");
    const Level_Config* meta = Find_Level_Config(tweaks.db.get(), {Level_Sequence_Config_Id::meta, 0}, "test");
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(meta, nullptr);
    EXPECT_EQ(menu->level_goal, Level_Goal::none);  // the menu background never ends
    EXPECT_NE(menu->allow_multiple_sprite_batches, meta->allow_multiple_sprite_batches);
    // The two levels must differ in seed, and neither seed may be negative.
    EXPECT_NE(menu->static_seed, meta->static_seed);
    EXPECT_GE(menu->static_seed, 0);
    EXPECT_GE(meta->static_seed, 0);
}

TEST_F(Simulation_Data, TimeDelaysAreDistinctSlowdownsThatEnd) {
    std::set<std::tuple<float, float, float, float, float, float, float>> shapes;
    // The seven time-delay ids 0 to 6 are checked one by one: each must last some time, and every
    // envelope output must lie in 0 to 1.
    for (int32_t id = 0; id < 7; ++id) {
        const Time_Delay_Config& delay = *tweaks.db->Get_Time_Delay_Config(Time_Delay_Config_Id(id));
        const Envelope_Simple& e = delay.factor_envelope;
        SCOPED_TRACE(id);
        EXPECT_GT(delay.time, 0.0f);
        EXPECT_LE(e.in_p1, e.in_p2);
        float lowest = 1.0f;
        for (const float out : {e.out_p0, e.out_p1, e.out_p2, e.out_p3}) {
            EXPECT_GE(out, 0.0f);
            EXPECT_LE(out, 1.0f);
            lowest = std::min(lowest, out);
        }
        EXPECT_LT(lowest, 1.0f);  // each slows the game down at some point
        // Each delay's whole shape, its envelope points and duration, goes into a set, so a count
        // of 7 proves that no two delays are the same.
        shapes.insert({e.in_p1, e.in_p2, e.out_p0, e.out_p1, e.out_p2, e.out_p3, delay.time});
    }
    EXPECT_EQ(shapes.size(), 7u);
    const Time_Delay_Config& hit = *tweaks.db->Get_Time_Delay_Config(Time_Delay_Config_Id::hero_hit);
    EXPECT_FLOAT_EQ(hit.time, 0.25f);
    // The hero-hit slowdown dips to a factor of 0.1 at its lower middle point.
    EXPECT_FLOAT_EQ(std::min({hit.factor_envelope.out_p1, hit.factor_envelope.out_p2}), 0.1f);
    EXPECT_FLOAT_EQ(tweaks.db->Get_Time_Delay_Config(Time_Delay_Config_Id::boss_final_death)->time, 3.0f);
}

}  // namespace
