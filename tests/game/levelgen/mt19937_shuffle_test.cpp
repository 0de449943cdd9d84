// The Mersenne Twister and shuffle that dungeon rooms and map spawners are
// placed with: the twister's outputs, the draw rule that takes the place of
// the library's distributions, and a pinned shuffle, so a seed lays out the
// same level on every build.
#include <gtest/gtest.h>

#include "game/levelgen/mt19937_shuffle.h"

#include <algorithm>
#include <numeric>
#include <random>
#include <vector>

TEST(Mt19937, Outputs_Match_The_Standard_Twister) {
    Mt19937 fresh;
    EXPECT_EQ(fresh.Next(), 3499211612u);  // the first output of the default seed 5489
    for (uint32_t seed : {0u, 1u, 5489u, 42389656u, 0xFFFFFFFFu}) {
        Mt19937 ours(seed);
        std::mt19937 reference(seed);
        for (int i = 0; i < 2000; ++i) ASSERT_EQ(ours.Next(), reference()) << "seed " << seed << " output " << i;
    }
    Mt19937 long_run(5489u);
    uint32_t last = 0;
    for (int i = 0; i < 10000; ++i) last = long_run.Next();
    EXPECT_EQ(last, 4123659995u);  // the 10000th output, fixed by the standard
}

TEST(Mt19937, A_Draw_Skips_Outputs_Of_The_Uneven_Top_Range) {
    // Below 3e9 an output r is kept only while r / k is below 0xFFFFFFFF / k = 1,
    // that is r < 3e9: about three draws in ten are skipped.
    const uint32_t k = 3000000000u;
    Mt19937 drawn(7u), raw(7u);
    int skipped = 0;
    for (int i = 0; i < 200; ++i) {
        const uint32_t value = Mt19937_Below(drawn, k);
        uint32_t r = raw.Next();
        while (r >= k) {
            r = raw.Next();
            ++skipped;
        }
        ASSERT_EQ(value, r) << "draw " << i;
    }
    EXPECT_GT(skipped, 20);
    // Powers of two divide 2^32: every output is used.
    Mt19937 power(9u), plain(9u);
    for (int i = 0; i < 100; ++i) ASSERT_EQ(Mt19937_Below(power, 64u), plain.Next() % 64u);
    Mt19937 one(3u);
    EXPECT_EQ(Mt19937_Below(one, 1u), 0u);
}

TEST(Mt19937_Shuffle, Is_A_Pinned_Permutation_Of_The_Seed) {
    std::vector<int> items(12);
    std::iota(items.begin(), items.end(), 0);
    Mt19937 generator(2024u);
    Mt19937_Shuffle(items.data(), int32_t(items.size()), generator);
    EXPECT_EQ(items, (std::vector<int>{10, 0, 2, 9, 3, 11, 7, 1, 8, 5, 4, 6}));

    std::vector<int> sorted = items;
    std::sort(sorted.begin(), sorted.end());
    for (int i = 0; i < 12; ++i) EXPECT_EQ(sorted[i], i);

    // Lists of none or one element draw nothing.
    Mt19937 idle(2024u), untouched(2024u);
    int single = 5;
    Mt19937_Shuffle(&single, 1, idle);
    Mt19937_Shuffle(&single, 0, idle);
    EXPECT_EQ(idle.Next(), untouched.Next());
}

TEST(Mt19937_Shuffle, Every_Order_Of_Three_Comes_Up_Evenly) {
    int counts[6] = {};
    Mt19937 generator(99u);
    for (int run = 0; run < 6000; ++run) {
        int items[3] = {0, 1, 2};
        Mt19937_Shuffle(items, 3, generator);
        const int order[6][3] = {{0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {1, 2, 0}, {2, 0, 1}, {2, 1, 0}};
        for (int o = 0; o < 6; ++o)
            if (std::equal(items, items + 3, order[o])) ++counts[o];
    }
    for (int count : counts) EXPECT_NEAR(count, 1000, 150);
}
