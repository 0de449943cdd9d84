/*
 * Checks Collision_Find_Pairs, which turns a list of colliders into pairs of overlapping ids. It
 * runs in a plain sweep form and a sliced form, and the global tweak
 * collision__detection__sliced_sort_and_sweep picks between them. The Broad_Phase helper numbers
 * colliders by list position, sets the tweak for one call and reads the flat pair list back as
 * (id, id) pairs, so every expected pair names list indices. Cases cover the exact shape tests,
 * the category filter of Sensor_Interaction_Matrix, broken and far-off colliders, report order,
 * full slices and a full pair list, with the brute-force All_Pairs as the reference. The last two
 * tests check the default interaction matrix and how owners and sensor types resolve to
 * categories.
 */
#include "game/sim/collision_broad_phase.h"

#include "engine/core/random.h"
#include "game/sim/sensor_categories.h"
#include "game/tweaks/tweaks_simulation.h"
#include "support/log_capture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <set>
#include <utility>
#include <vector>

namespace {

using Pair = std::pair<int, int>;

// Every category interacts with every other, so only shapes and places decide.
Sensor_Interaction_Matrix All_Interact() {
    // With all 32 bits set, every category from 0 to 31 is active and meets every other; the
    // category test below expects categories of 32 and above to stay out even so.
    Sensor_Interaction_Matrix matrix;
    matrix.active_mask = 0xFFFFFFFFu;
    for (uint32_t& row : matrix.symmetric) row = 0xFFFFFFFFu;
    for (uint32_t& row : matrix.directed) row = 0xFFFFFFFFu;
    return matrix;
}

// The trailing 0 fills the id, which Run overwrites with the collider's list position.
Collider Circle(float x, float y, float r, uint8_t category = 1) { return {x, y, r, COLLIDER_CIRCLE, category, 0}; }
Collider Square(float x, float y, float r, uint8_t category = 1) { return {x, y, r, COLLIDER_SQUARE, category, 0}; }

// Keeps the buffers and the pair list alive across calls, so state held in them, such as the pair
// list's filled flag, carries from one Run to the next.
struct Broad_Phase {
    std::unique_ptr<Broad_Phase_Buffers> buffers = std::make_unique<Broad_Phase_Buffers>();
    std::unique_ptr<Collision_Pair_List> pairs = std::make_unique<Collision_Pair_List>();

    std::vector<Pair> Run(std::vector<Collider> colliders, bool sliced,
                          const Sensor_Interaction_Matrix& matrix = All_Interact()) {
        // Ids become list positions, so a reported pair can be compared with indices into the
        // caller's vector; ids are 16-bit, so this numbering holds for up to 65536 colliders.
        for (size_t i = 0; i < colliders.size(); ++i) colliders[i].id = uint16_t(i);
        // The variant is a global tweak: it is set only for this call and put back afterwards, so
        // later runs and other tests see the value it had before.
        const bool saved = collision__detection__sliced_sort_and_sweep;
        collision__detection__sliced_sort_and_sweep = sliced;
        Collision_Find_Pairs(*buffers, matrix, {colliders.data(), int32_t(colliders.size())}, *pairs);
        collision__detection__sliced_sort_and_sweep = saved;
        std::vector<Pair> result;
        // The list holds ids flat, two per pair, and count counts values, so the loop steps by
        // two; the i + 1 guard keeps a stray last value from being read alone.
        for (int32_t i = 0; i + 1 < pairs->count; i += 2) result.push_back({pairs->values[i], pairs->values[i + 1]});
        return result;
    }
};

// Puts each pair in a set as (smaller, larger), so order within and between pairs stops mattering;
// a pair reported twice collapses here, which is why callers also compare sizes.
std::set<Pair> Unordered(const std::vector<Pair>& pairs) {
    std::set<Pair> result;
    for (const Pair& p : pairs) result.insert({std::min(p.first, p.second), std::max(p.first, p.second)});
    return result;
}

// The answer by testing every pair, with the same filter and exact test.
std::set<Pair> All_Pairs(const std::vector<Collider>& colliders, const Sensor_Interaction_Matrix& matrix) {
    // Tries each unordered pair once, with i below j, in quadratic time; the category filter reads
    // only the row of the earlier collider's category.
    std::set<Pair> result;
    for (size_t i = 0; i < colliders.size(); ++i) {
        for (size_t j = i + 1; j < colliders.size(); ++j) {
            const Collider& a = colliders[i];
            const Collider& b = colliders[j];
            if (!Collider_Is_Active(matrix, a) || !Collider_Is_Active(matrix, b)) continue;
            if (!((matrix.symmetric[a.category] >> b.category) & 1u)) continue;
            if (Colliders_Overlap(a, b)) result.insert({int(i), int(j)});
        }
    }
    return result;
}

// Each case runs through both variants, which must agree with the exact overlap test: shapes that
// only touch, such as radius-1 circles 2 apart, do not pair, and two squares never pair with each
// other even when they overlap.
TEST(Collision_Broad_Phase, ShapesPairAsTheExactTestSays) {
    struct Case {
        const char* what;
        Collider a, b;
        bool pair;
    };
    const Case cases[] = {
        {"overlapping circles", Circle(5, 5, 1), Circle(6.5f, 5, 1), true},
        {"touching circles", Circle(5, 5, 1), Circle(7, 5, 1), false},
        {"circles apart", Circle(5, 5, 1), Circle(8, 5, 1), false},
        {"overlapping squares", Square(5, 5, 1), Square(5.5f, 5, 1), false},
        {"square over a circle", Square(5, 5, 1), Circle(6.5f, 5, 1), true},
        {"circle over a square", Circle(6.5f, 5, 1), Square(5, 5, 1), true},
        {"circle touching a square's side", Square(5, 5, 1), Circle(7, 5, 1), false},
        {"circle near a square's corner, outside it", Square(5, 5, 1), Circle(6.8f, 6.8f, 1), false},
        {"circle over a square's corner", Square(5, 5, 1), Circle(6.5f, 6.5f, 1), true},
    };
    Broad_Phase phase;
    for (const Case& c : cases) {
        for (const bool sliced : {false, true}) {
            EXPECT_EQ(phase.Run({c.a, c.b}, sliced).size(), c.pair ? 1u : 0u) << c.what << (sliced ? " (sliced)" : "");
        }
    }
}

TEST(Collision_Broad_Phase, OtherShapesPairOnlyAsASquareLaterInTheSweepThanItsCircle) {
    // The shape value 2 is no shape of its own: met after a circle it is taken
    // for a square, met first it pairs with nothing.
    Broad_Phase phase;
    const Collider odd = {5, 5, 1, 2, 1, 0};
    // The circle spans x 3 to 5 and so starts left of the odd shape's 4, which makes the odd shape
    // the later one.
    EXPECT_EQ(phase.Run({Circle(4.0f, 5, 1), odd}, false).size(), 1u);  // the circle starts further left
    // This circle starts at 5.5, right of 4, so the odd shape is met first and nothing pairs even
    // though they overlap.
    EXPECT_EQ(phase.Run({Circle(6.5f, 5, 1), odd}, false).size(), 0u);  // the odd shape comes first
}

TEST(Collision_Broad_Phase, CategoriesTakePartOnlyWhenActiveAndTheirRowsMeet) {
    Sensor_Interaction_Matrix matrix = All_Interact();
    // Category 7 leaves the active mask and rows 3 and 4 are cut to hold only each other; every
    // other row stays full.
    matrix.active_mask &= ~(1u << 7);
    matrix.symmetric[3] = 1u << 4;
    matrix.symmetric[4] = 1u << 3;
    struct Case {
        const char* what;
        uint8_t a, b;
        bool pair;
    };
    const Case cases[] = {
        {"rows meet", 3, 4, true},
        {"rows meet, other order", 4, 3, true},
        {"row of 3 lacks 5", 3, 5, false},
        {"inactive category, rows full", 7, 1, false},
        {"inactive category with itself", 7, 7, false},
        {"category 32", 32, 1, false},
        {"category 255", 255, 1, false},
    };
    Broad_Phase phase;
    for (const Case& c : cases) {
        for (const bool sliced : {false, true}) {
            // Category a always sits on the left at x 5. For 3 against 5, row 5 still holds 3, so
            // the missing bit in row 3 alone keeps them apart. Categories 32 and 255 cannot be a
            // bit of a 32-bit row and are dropped though every row is full.
            EXPECT_EQ(phase.Run({Circle(5, 5, 1, c.a), Circle(5.5f, 5, 1, c.b)}, sliced, matrix).size(),
                      c.pair ? 1u : 0u)
                << c.what << (sliced ? " (sliced)" : "");
        }
    }
}

TEST(Collision_Broad_Phase, BrokenCollidersAreLeftOut) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    Broad_Phase phase;
    for (const bool sliced : {false, true}) {
        // Colliders 0 to 3 sit at or around (5, 5) and would overlap 4 and 5 if taken; a NaN in x,
        // y or size, or an infinite size, removes them, leaving only {4, 5}.
        const std::vector<Pair> pairs = phase.Run(
            {Circle(nan, 5, 1), Circle(5, nan, 1), Circle(5, 5, nan), Circle(5, 5, inf), Circle(5, 5, 1), Circle(5.5f, 5, 1)},
            sliced);
        EXPECT_EQ(Unordered(pairs), (std::set<Pair>{{4, 5}})) << (sliced ? "sliced" : "plain");
    }
}

TEST(Collision_Broad_Phase, CollidersPastTheQuantisedRangeStillMeet) {
    // Beyond x = 128 the 16-bit sweep coordinate would wrap round to the far end
    // and the sweep would stop before reaching the neighbour.
    EXPECT_EQ(Collision_Quantise_X(-128.0f), 0);
    EXPECT_EQ(Collision_Quantise_X(128.0f), 65535);
    EXPECT_EQ(Collision_Quantise_X(300.0f), 65535);
    EXPECT_EQ(Collision_Quantise_X(-300.0f), 0);
    Broad_Phase phase;
    for (const bool sliced : {false, true}) {
        // Spans 126.5 to 128.5 and 127.7 to 128.7 straddle the clamp point; the centres are 0.7
        // apart against radii summing to 1.5.
        EXPECT_EQ(phase.Run({Circle(127.5f, 5, 1), Circle(128.2f, 5, 0.5f)}, sliced).size(), 1u);
        EXPECT_EQ(phase.Run({Circle(-128.2f, 5, 0.5f), Circle(-127.5f, 5, 1)}, sliced).size(), 1u);
        // Both held at the end of the range, but far apart: still no pair.
        EXPECT_EQ(phase.Run({Circle(200, 5, 1), Circle(300, 5, 1)}, sliced).size(), 0u);
    }
}

TEST(Collision_Broad_Phase, PairOrderOfEachVariant) {
    // Listed right to left: the plain sweep reports the leftmost collider first
    // and keeps the ids as found; the sliced one sorts by larger id, then smaller.
    const std::vector<Collider> colliders = {Circle(9, 5, 1), Circle(8, 5, 1), Circle(7, 5, 1), Circle(6, 5, 1)};
    Broad_Phase phase;
    EXPECT_EQ(phase.Run(colliders, false), (std::vector<Pair>{{3, 2}, {2, 1}, {1, 0}}));
    EXPECT_EQ(phase.Run(colliders, true), (std::vector<Pair>{{0, 1}, {1, 2}, {2, 3}}));
}

TEST(Collision_Broad_Phase, APairMetInSeveralSlicesIsReportedOnce) {
    // Both span slices 3 to 5 and overlap in each of them.
    Broad_Phase phase;
    // y 4.5 with radius 1.4 covers 3.1 to 5.9, so each circle lands in three slices and the sliced
    // variant must drop the two repeats.
    EXPECT_EQ(phase.Run({Circle(10, 4.5f, 1.4f), Circle(10.5f, 4.5f, 1.4f)}, true), (std::vector<Pair>{{0, 1}}));
}

TEST(Collision_Broad_Phase, CollidersOffTheSlicedRowsUseTheEdgeSlices) {
    Broad_Phase phase;
    // y -20 lies below the sliced rows and y 90 above them; such colliders go into the first or
    // last slice instead of being lost.
    const std::vector<Pair> below = phase.Run({Circle(5, -20, 1), Circle(5.5f, -20, 1)}, true);
    const std::vector<Pair> above = phase.Run({Circle(5, 90, 1), Circle(5.5f, 90, 1)}, true);
    EXPECT_EQ(below.size(), 1u);
    EXPECT_EQ(above.size(), 1u);
}

TEST(Collision_Broad_Phase, BothVariantsFindWhatTestingEveryPairFinds) {
    // A fixed seed makes every round the same from run to run.
    Random_Generator random(1234);
    Broad_Phase phase;
    Sensor_Interaction_Matrix matrix = Sensor_Interaction_Matrix_Default();
    for (int round = 0; round < 12; ++round) {
        std::vector<Collider> colliders;
        const int count = 50 + int(random.Next_Below(700));
        for (int i = 0; i < count; ++i) {
            Collider c;
            c.x = random.Range(-4.0f, 68.0f);
            c.y = random.Range(-4.0f, 68.0f);
            // Every third round allows sizes up to 4, crowding the area with large colliders; the
            // other rounds keep sizes up to 1.2.
            c.size = random.Range(0.05f, round % 3 == 0 ? 4.0f : 1.2f);
            // Only shape values 0 and 1 occur, so the odd-shape rule above never comes into play
            // here.
            c.shape = uint8_t(random.Next_Below(2));
            c.category = uint8_t(random.Next_Below(34));  // some beyond 31
            c.id = uint16_t(i);
            colliders.push_back(c);
        }
        // The default matrix is used, so the filter runs on real rows with inactive and one-way
        // categories rather than the all-true ones.
        const std::set<Pair> expected = All_Pairs(colliders, matrix);
        const std::vector<Pair> plain = phase.Run(colliders, false, matrix);
        const std::vector<Pair> sliced = phase.Run(colliders, true, matrix);
        // The pair list holds 4096 pairs, as the full-list test shows; staying below that makes
        // any missing pair a real miss rather than a dropped one.
        ASSERT_LT(expected.size(), 4096u);
        EXPECT_EQ(Unordered(plain), expected) << "round " << round;
        // Unordered would hide a pair reported twice, so the sizes are compared too.
        EXPECT_EQ(plain.size(), expected.size()) << "the plain sweep reports each pair once";
        EXPECT_EQ(std::set<Pair>(sliced.begin(), sliced.end()), expected) << "round " << round;
        EXPECT_EQ(sliced.size(), expected.size());
        // Sliced pairs are (smaller, larger), and the list must come out ordered by the larger id,
        // then the smaller.
        EXPECT_TRUE(std::is_sorted(sliced.begin(), sliced.end(), [](const Pair& a, const Pair& b) {
            return std::make_pair(a.second, a.first) < std::make_pair(b.second, b.first);
        }));
    }
}

TEST(Collision_Broad_Phase, ThePlainSweepTakesEveryCollider) {
    // 8000 colliders with no neighbours, then one overlapping pair at the end of
    // the list and at the right of the level.
    std::vector<Collider> colliders;
    // A grid 100 wide, spaced 1.2, with radius 0.1, so no two of these circles meet; it spans x
    // -60 to 58.8.
    for (int i = 0; i < 8000; ++i) colliders.push_back(Circle(float(i % 100) * 1.2f - 60.0f, float(i / 100) * 1.2f - 40.0f, 0.1f));
    colliders.push_back(Circle(100, 5, 1));
    colliders.push_back(Circle(100.5f, 5, 1));
    Broad_Phase phase;
    // The pair lies at x 100, past every grid circle, so it is found only if the sweep runs over
    // all 8002 colliders.
    EXPECT_EQ(phase.Run(colliders, false), (std::vector<Pair>{{8000, 8001}}));
}

TEST(Collision_Broad_Phase, AFullSliceDropsTheRestOfItWithOneLogLine) {
    std::vector<Collider> colliders;
    // 2100 circles at y 10.5, 0.05 apart with radius 0.01, none touching, all in slice 10 together
    // with the first extra pair.
    for (int i = 0; i < 2100; ++i) colliders.push_back(Circle(float(i) * 0.05f - 50.0f, 10.5f, 0.01f));
    colliders.push_back(Circle(40, 10.5f, 0.4f));
    colliders.push_back(Circle(40.5f, 10.5f, 0.4f));
    colliders.push_back(Circle(40, 20.5f, 0.4f));
    colliders.push_back(Circle(40.5f, 20.5f, 0.4f));
    Broad_Phase phase;
    Log_Capture log;
    const std::vector<Pair> pairs = phase.Run(colliders, true);
    // Slice 10 is given 2102 colliders but holds 2048; the overflow is reported by a single line.
    EXPECT_EQ(log.Count("Slice_Sort_And_Sweep: slice 10 holds 2048 colliders"), 1);
    // The late pair of the full slice is lost; other slices are whole.
    EXPECT_EQ(pairs, (std::vector<Pair>{{2102, 2103}}));
}

TEST(Collision_Broad_Phase, AFullPairListStopsTheSearch) {
    // 200 circles on one spot: 19900 pairs, far more than the list holds.
    std::vector<Collider> colliders;
    // 19900 is 200 times 199 over 2, since each of the 200 circles overlaps every other.
    for (int i = 0; i < 200; ++i) colliders.push_back(Circle(10, 10.5f, 0.3f));
    Broad_Phase phase;
    {
        Log_Capture log;
        // The plain sweep stops at 4096 pairs and sets filled, but writes no line with that
        // message.
        EXPECT_EQ(phase.Run(colliders, false).size(), 4096u);
        EXPECT_TRUE(phase.pairs->filled);
        EXPECT_EQ(log.Count("Collision pair vector full"), 0);
    }
    Log_Capture log;
    const std::vector<Pair> sliced = phase.Run(colliders, true);
    // The sliced search logs the full list once and keeps the 4096 pairs it has, all distinct.
    EXPECT_EQ(log.Count("Slice_Sort_And_Sweep: Collision pair vector full, ignoring some collisions!"), 1);
    EXPECT_EQ(sliced.size(), 4096u);
    EXPECT_TRUE(phase.pairs->filled);
    EXPECT_EQ(std::set<Pair>(sliced.begin(), sliced.end()).size(), sliced.size());
    // One calm search clears filled again: the flag reflects only the latest search.
    phase.Run({Circle(1, 1, 1), Circle(1.5f, 1, 1)}, true);
    EXPECT_FALSE(phase.pairs->filled);
}

TEST(Collision_Broad_Phase, AFullPairListEveryStepIsLoggedOnceAndThenCounted) {
    std::vector<Collider> crowd;
    for (int i = 0; i < 200; ++i) crowd.push_back(Circle(10, 10.5f, 0.3f));
    const std::vector<Collider> calm = {Circle(1, 1, 1), Circle(1.5f, 1, 1)};
    const char* const FULL = "Slice_Sort_And_Sweep: Collision pair vector full, ignoring some collisions!";
    const char* const COUNTED = "Slice_Sort_And_Sweep: Collision pair vector full 59 more times since the last report";
    Broad_Phase phase;
    Log_Capture log;
    // The 59 in COUNTED and the 60th search below put COLLISION_FULL_REPORT_SEARCHES at 60: of
    // searches 1 to 59, only the first writes the full message and the rest are only counted.
    for (int step = 1; step < COLLISION_FULL_REPORT_SEARCHES; ++step) phase.Run(crowd, true);
    EXPECT_EQ(log.Count(FULL), 1);
    EXPECT_EQ(log.Count("more times since the last report"), 0);
    phase.Run(crowd, true);  // the 60th search reports the 59 after the first
    EXPECT_EQ(log.Count(FULL), 1);
    EXPECT_EQ(log.Count(COUNTED), 1);
    // A stretch of calm steps ends the run: the next full list is told in full again.
    for (int step = 0; step < COLLISION_FULL_REPORT_SEARCHES; ++step) phase.Run(calm, true);
    EXPECT_EQ(log.Count("more times since the last report"), 1);
    phase.Run(crowd, true);
    // The first full list after the calm stretch is written out in full again, a second FULL line.
    EXPECT_EQ(log.Count(FULL), 2);
}

TEST(Sensor_Categories, TheMatrixFollowsThePairTable) {
    const Sensor_Interaction_Matrix& matrix = Sensor_Interaction_Matrix_Default();
    uint32_t expected_active = 0;
    // Each table entry sets the detected category's bit in the detector's directed row and the
    // detector's bit in the detected category's symmetric row, and marks both categories active.
    for (const Sensor_Interaction_Pair& pair : SENSOR_INTERACTION_PAIRS) {
        expected_active |= (1u << pair.detector) | (1u << pair.detected);
        EXPECT_TRUE((matrix.directed[pair.detector] >> pair.detected) & 1u);
        EXPECT_TRUE((matrix.symmetric[pair.detected] >> pair.detector) & 1u);
    }
    EXPECT_EQ(matrix.active_mask, expected_active);
    EXPECT_EQ(matrix.active_mask, 0x01FFFFFFu) << "0 to 24 take part; 25 and 26 never do";
    int directed_bits = 0;
    for (const uint32_t row : matrix.directed) directed_bits += __builtin_popcount(row);
    // One directed bit per entry, so the table holds no repeated detector and detected pair.
    EXPECT_EQ(directed_bits, SENSOR_INTERACTION_PAIR_COUNT);
    // A weapon of the hero sees enemies, an enemy does not see the hero's weapon.
    EXPECT_TRUE((matrix.directed[15] >> 1) & 1u);
    EXPECT_FALSE((matrix.directed[1] >> 15) & 1u);
    EXPECT_TRUE((matrix.symmetric[1] >> 15) & 1u);
}

TEST(Sensor_Categories, RolesResolveByOwner) {
    struct Case {
        Owner_Type owner;
        uint8_t base, units, buildings, weapon;
    };
    const Case cases[] = {
        {Owner_Type::player, 0, 10, 11, 16},
        {Owner_Type::enemy, 1, 12, 25, 17},
        {Owner_Type::environment, 3, 14, 25, 18},
        {Owner_Type::neutral, 4, 26, 26, 26},
        {Owner_Type::none, 4, 26, 26, 26},  // no side: the neutral row
    };
    // Categories 25 and 26 lie outside the default active mask, so the building detectors of enemy
    // and environment owners, and every opponent detector and weapon of a neutral or ownerless
    // side, resolve to categories that never pair; the hero weapon 15 and base prop 6 do not
    // depend on the owner.
    for (const Case& c : cases) {
        EXPECT_EQ(Sensor_Kind_Table_Get(c.owner), c.base);
        EXPECT_EQ(Sensor_Resolve_Category(c.owner, Sensor_Type::st_DETECT_OPPONENT_UNITS), c.units);
        EXPECT_EQ(Sensor_Resolve_Category(c.owner, Sensor_Type::st_DETECT_OPPONENT_BUILDINGS), c.buildings);
        EXPECT_EQ(Sensor_Resolve_Category(c.owner, Sensor_Type::st_WEAPON), c.weapon);
        EXPECT_EQ(Sensor_Resolve_Category(c.owner, Sensor_Type::st_detector_WEAPON_HERO), 15);
        EXPECT_EQ(Sensor_Resolve_Category(c.owner, Sensor_Type::st_base_prop), 6);
    }
    // An unknown name reads as 2147483647; it must not wrap into a real category.
    EXPECT_GE(Sensor_Resolve_Category(Owner_Type::enemy, Sensor_Type::Id(2147483647)), 32);
    // 257 cut to eight bits would be 1, a real category; the result must stay at 32 or above,
    // which the collision filter leaves out.
    EXPECT_GE(Sensor_Resolve_Category(Owner_Type::enemy, Sensor_Type::Id(257)), 32);
}

}  // namespace
