/*
 * Checks the flow-field path finding at two levels. The low-level tests draw a level as text rows
 * into blocked and walkable bit masks. They build per-cell neighbour masks, compute one target's
 * direction field with a heap, and compare the costs of walking that field against a separate
 * relaxation with the same step costs and corner rule. The Path_Finding tests drive the class the
 * way the game step does: each Update_Fields call computes one more field, taking a requested
 * target before the others, and a walkability change drops every field. Query_Direction and Steer,
 * which may run on other threads, are expected to see only finished fields.
 */
#include "game/sim/path_finding.h"

#include "engine/core/random.h"
#include "support/log_capture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

// A level drawn row by row, y growing downwards: '#' blocked (and not walkable),
// '~' blocked but walkable (one wet corner), anything else open.
struct Level {
    int32_t width = 0;
    int32_t height = 0;
    // Bit masks written through Path_Mask_Set and read through Path_Mask_Test. Both start zeroed,
    // so cells outside the drawn rows stay open in blocked and closed in walkable.
    uint32_t blocked[PATH_CELL_MASK_WORDS] = {};
    uint32_t walkable[PATH_CELL_MASK_WORDS] = {};

    // Width comes from the first row, so every row must be at least that long. '~' sets both bits:
    // a cell the flow field treats as blocked while the walkable mask handed to Steer still counts
    // it as open.
    explicit Level(const std::vector<std::string>& rows) : width(int32_t(rows[0].size())), height(int32_t(rows.size())) {
        for (int32_t y = 0; y < height; ++y) {
            for (int32_t x = 0; x < width; ++x) {
                const char c = rows[size_t(y)][size_t(x)];
                Path_Mask_Set(blocked, x, y, c == '#' || c == '~');
                Path_Mask_Set(walkable, x, y, c != '#');
            }
        }
    }
    // An open level of the given size: every cell is walkable and none is blocked.
    Level(int32_t width_, int32_t height_) : width(width_), height(height_) {
        for (int32_t y = 0; y < height; ++y) {
            for (int32_t x = 0; x < width; ++x) Path_Mask_Set(walkable, x, y, true);
        }
    }
    bool Blocked(int32_t x, int32_t y) const { return Path_Mask_Test(blocked, x, y); }
};

// Runs the two low-level passes in the order they need. Neighbour masks come first, from the
// blocked bits; then the flow field toward one target fills one direction per cell and the
// long-path bits, using PATH_FAR_THRESHOLD.
struct Field {
    std::vector<uint8_t> directions;
    // A fixed size from PATH_LONG_MASK_BYTES, not scaled to this level.
    std::vector<uint8_t> long_mask = std::vector<uint8_t>(PATH_LONG_MASK_BYTES);
    std::unique_ptr<Path_Heap> heap = std::make_unique<Path_Heap>();
    int32_t width = 0;

    Field(const Level& level, glm::ivec2 target) : directions(size_t(Path_Direction_Grid_Bytes(level.width, level.height))), width(level.width) {
        // One neighbour byte per cell, width * height bytes in all.
        std::vector<uint8_t> masks(size_t(level.width * level.height));
        Path_Build_Neighbour_Masks(level.width, level.height, level.blocked, masks.data());
        Path_Compute_Flow_Field(level.width, level.height, target, masks.data(), level.blocked, PATH_FAR_THRESHOLD,
                                directions.data(), long_mask.data(), *heap);
    }
    uint8_t Direction(int32_t x, int32_t y) const { return Path_Get_Direction(directions.data(), width, x, y); }
    bool Long(int32_t x, int32_t y) const { return Path_Long_Test(long_mask.data(), x, y); }
};

// Shortest costs to the target by plain relaxation, written apart from the game's
// own masks and heap: straight 5, diagonal 7, no diagonal past a blocked cell.
std::vector<int> Reference_Costs(const Level& level, glm::ivec2 target) {
    // Sweeps every cell until a full pass changes nothing, so the costs settle whatever the sweep
    // order. 1 << 30 marks unreached cells, and those are skipped, so a step is never added to it.
    const int n = level.width * level.height;
    std::vector<int> cost(size_t(n), 1 << 30);
    cost[size_t(target.x + level.width * target.y)] = 0;
    auto open = [&](int x, int y) { return x >= 0 && y >= 0 && x < level.width && y < level.height && !level.Blocked(x, y); };
    for (bool changed = true; changed;) {
        changed = false;
        for (int y = 0; y < level.height; ++y) {
            for (int x = 0; x < level.width; ++x) {
                const int here = cost[size_t(x + level.width * y)];
                if (here >= (1 << 30)) continue;
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        if ((dx == 0 && dy == 0) || !open(x + dx, y + dy)) continue;
                        // A diagonal needs both cells beside it open, the same corner rule the
                        // neighbour masks keep. A diagonal costs 7, cheaper than the two straight
                        // steps of 5 it replaces.
                        if (dx != 0 && dy != 0 && (!open(x + dx, y) || !open(x, y + dy))) continue;
                        int& there = cost[size_t(x + dx + level.width * (y + dy))];
                        const int step = (dx != 0 && dy != 0) ? 7 : 5;
                        if (here + step < there) {
                            there = here + step;
                            changed = true;
                        }
                    }
                }
            }
        }
    }
    return cost;
}

// For each direction, the step walks back against the offset, the flow vector has unit length, and
// the opposite direction's offset is the negated offset.
TEST(Path_Fields, DirectionTableLeadsBackAlongEachOffset) {
    for (int d = 0; d < PATH_DIRECTION_COUNT; ++d) {
        const glm::ivec2 offset = PATH_DIRECTION_OFFSETS[d];
        EXPECT_EQ(PATH_DIRECTION_TABLE[d].step, -offset);
        EXPECT_NEAR(std::hypot(PATH_DIRECTION_TABLE[d].flow.x, PATH_DIRECTION_TABLE[d].flow.y), 1.0f, 1e-6f);
        EXPECT_EQ(PATH_DIRECTION_OFFSETS[PATH_OPPOSITE_DIRECTION[d]], -offset);
    }
}

TEST(Path_Fields, HeapPopsInKeyOrderAndBreaksTiesToTheRight) {
    auto heap = std::make_unique<Path_Heap>();
    heap->Clear();
    for (uint16_t cell = 0; cell < 4; ++cell) heap->Push(cell, 7);
    // Equal keys: the last entry moved to the root stays there, and sifting down
    // takes the right child unless the left one is strictly smaller.
    std::vector<int> order;
    while (!heap->Empty()) order.push_back(heap->Pop_Min());
    // Traced: 0 is popped and 3 moves to the root, where it stays. Then 3 is popped and 2 moves
    // up, then 2, then 1.
    EXPECT_EQ(order, (std::vector<int>{0, 3, 2, 1}));

    Random_Generator random(77);
    heap->Clear();
    for (uint16_t cell = 0; cell < 500; ++cell) heap->Push(cell, 0xFFFF);
    // All 500 cells start at the top key and then take 800 random lowerings below 1000, so some
    // cells are lowered more than once.
    for (int i = 0; i < 800; ++i) {
        const uint16_t cell = uint16_t(random.Next_Below(500));
        heap->Decrease_Key(cell, uint16_t(random.Next_Below(1000)));
    }
    heap->Decrease_Key(42, 0xFFFF);  // not lower: no change
    uint32_t previous = 0;
    int popped = 0;
    // Keys must never fall from one pop to the next. A popped cell keeps its key readable but is
    // no longer in the heap.
    while (!heap->Empty()) {
        const uint16_t cell = heap->Pop_Min();
        EXPECT_GE(heap->Key(cell), previous);
        EXPECT_FALSE(heap->Contains(cell));
        previous = heap->Key(cell);
        ++popped;
    }
    EXPECT_EQ(popped, 500);
}

// Read from these cases, bit 0 is left, 1 right, 2 up and 3 down; bits 4 to 7 are the diagonals
// up-left, up-right, down-left and down-right. A diagonal bit is set only when both straight cells
// beside it are open.
TEST(Path_Fields, NeighbourMasksNeverCutACorner) {
    const Level level({
        "....",
        ".#..",
        "....",
    });
    std::vector<uint8_t> masks(12);
    Path_Build_Neighbour_Masks(level.width, level.height, level.blocked, masks.data());
    auto bits = [](std::initializer_list<int> directions) {
        uint8_t m = 0;
        for (int d : directions) m |= uint8_t(1u << d);
        return m;
    };
    struct Case {
        int x, y;
        uint8_t mask;
    };
    const Case cases[] = {
        {0, 0, bits({1, 3})},                 // corner of the level; the diagonal grazes the block
        {3, 0, bits({0, 3, 6})},              // (2, 1) is open beside it
        {0, 1, bits({2, 3})},                 // the block is its right neighbour
        {2, 1, bits({1, 2, 3, 5, 7})},        // both left diagonals graze the block
        {1, 2, bits({0, 1})},                 // below the block
        {3, 2, bits({0, 2, 4})},
    };
    // Masks are indexed x + width * y, with width 4 here.
    for (const Case& c : cases) EXPECT_EQ(masks[size_t(c.x + 4 * c.y)], c.mask) << c.x << "," << c.y;
}

TEST(Path_Fields, FieldsFollowShortestWaysWithoutSqueezingBetweenBlocks) {
    Random_Generator random(9);
    // Six random 30 x 24 levels, with about 28 in 100 cells blocked, each get a random target.
    // From every reachable open cell, the test walks the field, adding 5 per straight step and 7
    // per diagonal step, and needs exactly the reference cost.
    for (int round = 0; round < 6; ++round) {
        std::vector<std::string> rows(24, std::string(30, '.'));
        for (std::string& row : rows) {
            for (char& c : row) c = random.Next_Below(100) < 28 ? '#' : '.';
        }
        const Level level(rows);
        const glm::ivec2 target{int(random.Next_Below(30)), int(random.Next_Below(24))};
        const Field field(level, target);
        const std::vector<int> expected = Reference_Costs(level, target);
        for (int y = 0; y < level.height; ++y) {
            for (int x = 0; x < level.width; ++x) {
                // Blocked cells, and cells the reference never reaches, have no cost to compare.
                if (level.Blocked(x, y) || expected[size_t(x + level.width * y)] >= (1 << 30)) continue;
                if (glm::ivec2(x, y) == target) {
                    EXPECT_EQ(field.Direction(x, y), PATH_NO_DIRECTION);
                    continue;
                }
                // Walk the field to the target, adding up what the steps cost.
                int cost = 0;
                glm::ivec2 at{x, y};
                // The 2000-step cap ends a walk caught in a loop, which then shows up as a wrong
                // cost.
                for (int steps = 0; at != target && steps < 2000; ++steps) {
                    const uint8_t d = field.Direction(at.x, at.y);
                    ASSERT_LT(d, PATH_DIRECTION_COUNT);
                    const glm::ivec2 step = PATH_DIRECTION_TABLE[d].step;
                    if (step.x != 0 && step.y != 0) {
                        ASSERT_FALSE(level.Blocked(at.x + step.x, at.y) || level.Blocked(at.x, at.y + step.y))
                            << "a diagonal step past a blocked cell at " << at.x << "," << at.y;
                    }
                    cost += (step.x != 0 && step.y != 0) ? 7 : 5;
                    at += step;
                }
                EXPECT_EQ(cost, expected[size_t(x + level.width * y)]) << "from " << x << "," << y;
                // The long bit is set exactly when the cost is at least 80, sixteen straight steps
                // of 5.
                EXPECT_EQ(field.Long(x, y), cost >= 80) << x << "," << y;
            }
        }
    }
}

// Among ways of equal cost the field keeps the one the heap's order reaches
// first, so units walk the same ways in every run and recorded runs replay:
// the fields of a scattered 64 x 64 level, ties and long bits included, are
// pinned by their hash.
TEST(Path_Fields, EqualWaysAreChosenTheSameWayInEveryBuild) {
    Random_Generator random(31);
    std::vector<std::string> rows(PATH_MAX_LEVEL_SIZE, std::string(PATH_MAX_LEVEL_SIZE, '.'));
    for (std::string& row : rows) {
        for (char& c : row) c = random.Next_Below(100) < 20 ? '#' : '.';
    }
    const Level level(rows);
    // Folds each byte in by xor then multiply over 64 bits, so both the bytes and their order
    // count.
    uint64_t hash = 1469598103934665603ull;
    auto fold = [&](const std::vector<uint8_t>& bytes) {
        for (const uint8_t b : bytes) hash = (hash ^ b) * 1099511628211ull;
    };
    // Four targets: the two opposite corners and two inner cells, each field hashed with its long
    // mask.
    for (const glm::ivec2 target : {glm::ivec2(0, 0), glm::ivec2(31, 40), glm::ivec2(63, 63), glm::ivec2(10, 55)}) {
        const Field field(level, target);
        fold(field.directions);
        fold(field.long_mask);
    }
    // A change to any direction, tie choice or long bit would almost surely change this value.
    EXPECT_EQ(hash, 0x93e3e26f677a6443ull);
}

TEST(Path_Fields, FarCellsAreFlaggedFromSixteenStraightSteps) {
    // A 20 x 1 level toward (0, 0): cell 15 costs 75, below the threshold, and cell 16 costs 80,
    // the first that reaches it.
    const Level level(20, 1);
    const Field field(level, {0, 0});
    EXPECT_FALSE(field.Long(0, 0));
    EXPECT_FALSE(field.Long(15, 0));
    EXPECT_TRUE(field.Long(16, 0));
    EXPECT_TRUE(field.Long(19, 0));
    EXPECT_EQ(field.Direction(15, 0), 1);  // reached from its left: walks left
}

// With the target on a blocked cell, each of its eight open neighbours points straight into it,
// and none is long.
TEST(Path_Fields, ATargetOnABlockedCellStillGetsAField) {
    const Level level({
        "...",
        ".#.",
        "...",
    });
    const Field field(level, {1, 1});
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 3; ++x) {
            if (x == 1 && y == 1) continue;
            const uint8_t d = field.Direction(x, y);
            ASSERT_LT(d, PATH_DIRECTION_COUNT);
            EXPECT_EQ(glm::ivec2(x, y) + PATH_DIRECTION_TABLE[d].step, glm::ivec2(1, 1)) << x << "," << y;
            EXPECT_FALSE(field.Long(x, y));
        }
    }
}

TEST(Path_Fields, UnitsOnBlockedCellsAreLedToTheNearestReachableCell) {
    const Level level({
        "........",
        ".###....",
        ".###....",
        ".###....",
        "........",
        "......##",
        "......#.",
    });
    // The target is the top-right corner; blocked cells get directions too, chosen per the cases
    // below.
    const Field field(level, {7, 0});
    struct Case {
        int x, y;
        glm::ivec2 to;  // the cell its direction leads to, or (-1, -1) for none
    };
    const Case cases[] = {
        {1, 1, {2, 0}},    // the block's corner: up, the neighbour nearest the target
        {3, 2, {4, 1}},    // the block's right edge: up and right, nearer than straight right
        {2, 2, {-1, -1}},  // the block's middle: every neighbour is blocked
        {7, 6, {-1, -1}},  // walled off, its neighbours unreached too
        {6, 6, {5, 5}},    // a wall cell next to open ground leads there
    };
    for (const Case& c : cases) {
        const uint8_t d = field.Direction(c.x, c.y);
        if (c.to.x < 0) {
            EXPECT_EQ(d, PATH_NO_DIRECTION) << c.x << "," << c.y;
            continue;
        }
        ASSERT_LT(d, PATH_DIRECTION_COUNT) << c.x << "," << c.y;
        EXPECT_EQ(glm::ivec2(c.x, c.y) + PATH_DIRECTION_TABLE[d].step, c.to) << c.x << "," << c.y;
    }
}

TEST(Path_Finding, AMissingFieldIsAskedForAndExistsAfterTheNextStep) {
    const Level level(10, 8);
    Path_Finding paths(nullptr, level.width, level.height);
    paths.Update_Fields(level.blocked, false);  // first step: masks built, field 0 computed
    EXPECT_TRUE(paths.Is_Computed(0));

    glm::vec2 flow{9, 9};
    bool long_path = false;
    // The field for (5, 4) is not there yet. The query fails, zeroes the flow, reports a long path
    // and records the target as cell 5 + 10 * 4 = 45.
    EXPECT_FALSE(paths.Query_Direction({0, 0}, {5, 4}, &flow, &long_path));
    EXPECT_EQ(flow, glm::vec2(0, 0));
    EXPECT_TRUE(long_path);
    EXPECT_EQ(paths.Requested_Target(), 5 + 10 * 4);

    // The next step computes the requested field rather than the next one in turn. From (0, 0)
    // over open ground, the way to (5, 4) starts diagonally, at (0.7071, 0.7071).
    paths.Update_Fields(level.blocked, false);
    EXPECT_TRUE(paths.Query_Direction({0, 0}, {5, 4}, &flow, &long_path));
    EXPECT_NEAR(flow.x, 0.70710677f, 1e-6f);
    EXPECT_NEAR(flow.y, 0.70710677f, 1e-6f);
    EXPECT_FALSE(long_path);
    EXPECT_EQ(paths.Computed_Count(), 2);

    // Cells outside the level are clamped in.
    EXPECT_TRUE(paths.Query_Direction({-5, -5}, {5, 4}, &flow, nullptr));
    // Both output pointers may be null; the return value alone tells whether the field exists.
    EXPECT_TRUE(paths.Query_Direction({0, 0}, {5, 4}, nullptr, nullptr));
}

TEST(Path_Finding, WithNothingAskedEveryFieldFillsInOnePerStep) {
    // A 6 x 5 level has 30 targets. With no requests, each step adds one field, and once all 30
    // exist a further step adds none.
    const Level level(6, 5);
    Path_Finding paths(nullptr, level.width, level.height);
    for (int step = 0; step < 30; ++step) {
        paths.Update_Fields(level.blocked, false);
        EXPECT_EQ(paths.Computed_Count(), step + 1);
    }
    for (int t = 0; t < 30; ++t) EXPECT_TRUE(paths.Is_Computed(t)) << t;
    paths.Update_Fields(level.blocked, false);
    EXPECT_EQ(paths.Computed_Count(), 30);
}

TEST(Path_Finding, AWalkabilityChangeDropsEveryFieldOnce) {
    // The first step logs one invalidation, and 64 steps fill all fields of the 8 x 8 level.
    // Blocking (3, 3) and flagging the change logs again and drops every field. The same step
    // recomputes only field 0, so queries toward the other 63 targets all fail.
    Level level(8, 8);
    Path_Finding paths(nullptr, level.width, level.height);
    Log_Capture log;
    for (int step = 0; step < 64; ++step) paths.Update_Fields(level.blocked, false);
    EXPECT_EQ(log.Count("Path_Finding: path data invalidated, recalculating all paths"), 1);
    EXPECT_TRUE(paths.Query_Direction({0, 0}, {7, 7}, nullptr, nullptr));

    Path_Mask_Set(level.blocked, 3, 3, true);
    paths.Update_Fields(level.blocked, true);
    EXPECT_EQ(log.Count("path data invalidated"), 2);
    EXPECT_EQ(paths.Computed_Count(), 1);  // field 0, computed in the same step
    int answered = 0;
    for (int t = 1; t < 64; ++t) answered += paths.Query_Direction({0, 0}, {t % 8, t / 8}, nullptr, nullptr) ? 1 : 0;
    EXPECT_EQ(answered, 0);
}

TEST(Path_Finding, SteerGoesStraightWhereItCanAndFollowsTheFieldElsewhere) {
    const Level level({
        "..........",
        "..........",
        "....#.....",
        "....#.....",
        "....#.....",
        "..........",
    });
    Path_Finding paths(nullptr, level.width, level.height);
    paths.Update_Fields(level.blocked, false);
    // The target recorded before any Steer call, to show which calls ask for a field.
    const int32_t untouched = paths.Requested_Target();

    // A start and goal in the same cell give no direction.
    EXPECT_EQ(paths.Steer(level.walkable, {2.5f, 2.5f}, {2.51f, 2.51f}), glm::vec2(0, 0));
    // From (2.5, 0.5) to (3.3, 0.5) is 0.8 apart in a straight line, so Steer goes straight.
    const glm::vec2 short_way = paths.Steer(level.walkable, {2.5f, 0.5f}, {3.3f, 0.5f});
    EXPECT_EQ(short_way, glm::vec2(1, 0));
    // 2.5 cells over open ground: straight, and no field is asked for.
    const glm::vec2 open_way = paths.Steer(level.walkable, {5.5f, 0.5f}, {8.0f, 0.5f});
    EXPECT_EQ(open_way, glm::vec2(1, 0));
    EXPECT_EQ(paths.Requested_Target(), untouched);

    // Through the wall: the field of (6, 3) is asked for; until it exists, straight.
    const glm::vec2 blocked_way = paths.Steer(level.walkable, {3.5f, 3.5f}, {6.0f, 3.5f});
    EXPECT_EQ(blocked_way, glm::vec2(1, 0));
    EXPECT_EQ(paths.Requested_Target(), 6 + 10 * 3);
    paths.Update_Fields(level.blocked, false);
    const glm::vec2 around = paths.Steer(level.walkable, {3.5f, 3.5f}, {6.0f, 3.5f});
    EXPECT_NEAR(std::hypot(around.x, around.y), 1.0f, 1e-5f);
    EXPECT_NE(around.y, 0.0f) << "the wall is walked round";
}

TEST(Path_Finding, SteerPullsUnitsToTheMiddleOfAStraightCorridor) {
    // A one-cell corridor along y = 1, walled above and below.
    const Level level({
        "##########",
        "..........",
        "##########",
    });
    Path_Finding paths(nullptr, level.width, level.height);
    paths.Update_Fields(level.blocked, false);
    // Asks for the field toward (9, 1); the following step computes it.
    paths.Query_Direction({0, 1}, {9, 1}, nullptr, nullptr);
    paths.Update_Fields(level.blocked, false);
    // Off the corridor's middle line by 0.3: the way east bends back to y = 1.5.
    const glm::vec2 direction = paths.Steer(level.walkable, {1.5f, 1.2f}, {9.5f, 1.5f});
    // The unit's 0.3 offset from the middle line is added to the y of the eastward direction, and
    // the sum is normalised: (1, 0.3) / 1.044.
    const glm::vec2 expected = glm::vec2(1.0f, 0.3f) / std::hypot(1.0f, 0.3f);
    EXPECT_NEAR(direction.x, expected.x, 1e-5f);
    EXPECT_NEAR(direction.y, expected.y, 1e-5f);
}

// Sizes that are zero, negative or above 64 on a side leave the object without path data. It logs
// the size once and reports no memory, queries fail with a zero flow, and Steer heads straight for
// the goal, here (0, 1) from (1, 1) to (1, 11).
TEST(Path_Finding, LevelsWithoutPathDataSteerStraight) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const Level open(64, 64);
    struct Case {
        int32_t width, height;
    };
    const Case cases[] = {{0, 0}, {0, 10}, {65, 10}, {10, 65}, {-3, 4}};
    for (const Case& c : cases) {
        Log_Capture log;
        Path_Finding paths(nullptr, c.width, c.height);
        EXPECT_EQ(log.Count("Path_Finding: level of"), 1);
        EXPECT_EQ(log.Count("memory for path"), 0);
        EXPECT_FALSE(paths.Has_Path_Data());
        paths.Update_Fields(open.blocked, true);
        glm::vec2 flow{1, 1};
        bool long_path = false;
        EXPECT_FALSE(paths.Query_Direction({3, 3}, {9, 9}, &flow, &long_path));
        EXPECT_EQ(flow, glm::vec2(0, 0));
        EXPECT_EQ(paths.Steer(open.walkable, {1, 1}, {1, 11}), glm::vec2(0, 1));
    }
    Path_Finding paths(nullptr, open.width, open.height);
    // Non-finite start or goal positions give a zero direction, whichever side they are on.
    for (const glm::vec2 bad : {glm::vec2(nan, 1), glm::vec2(1, inf), glm::vec2(-inf, nan)}) {
        EXPECT_EQ(paths.Steer(open.walkable, bad, {5, 5}), glm::vec2(0, 0));
        EXPECT_EQ(paths.Steer(open.walkable, {5, 5}, bad), glm::vec2(0, 0));
    }
    // Far outside the level: the cells are clamped, nothing is read out of range.
    const glm::vec2 far = paths.Steer(open.walkable, {-1e10f, 5}, {1e10f, 5});
    EXPECT_EQ(far, glm::vec2(1, 0));
}

TEST(Path_Finding, LogsTheMemoryItKeeps) {
    // The memory figures are pinned for a 64 x 64 and a 5 x 3 level. 8192 kb over the 4096 targets
    // of 64 x 64 comes to 2 kb per field.
    Log_Capture log;
    Path_Finding paths(nullptr, 64, 64);
    EXPECT_EQ(log.Count("Path_Finding: using 8192kb of memory for path finding data"), 1);
    EXPECT_EQ(log.Count("Path_Finding: using 2048kb of memory for long path data"), 1);
    Path_Finding small(nullptr, 5, 3);
    EXPECT_EQ(log.Count("Path_Finding: using 36kb of memory for path finding data"), 1);
}

// Units ask from several tasks while the step computes fields and drops them.
TEST(Path_Finding, QueriesFromOtherThreadsSeeWholeFieldsOnly) {
    Level open_level(32, 32);
    Level walled(32, 32);
    // The walled level has a wall down column 16 from y = 4 to 27, so ways across must go round
    // its ends.
    for (int y = 4; y < 28; ++y) Path_Mask_Set(walled.blocked, 16, y, true);
    Path_Finding paths(nullptr, 32, 32);

    std::atomic<bool> done{false};
    std::atomic<int> answered{0};
    std::vector<std::thread> askers;
    for (int t = 0; t < 3; ++t) {
        // Each asker, seeded apart, queries random pairs until done is set. Any answered query
        // must give a unit vector unless start and target are the same cell, which a partly
        // written or dropped field would break.
        askers.emplace_back([&, t] {
            Random_Generator random(uint32_t(100 + t));
            while (!done.load(std::memory_order_acquire)) {
                const glm::ivec2 from{int(random.Next_Below(32)), int(random.Next_Below(32))};
                const glm::ivec2 to{int(random.Next_Below(32)), int(random.Next_Below(32))};
                glm::vec2 flow;
                bool long_path;
                if (paths.Query_Direction(from, to, &flow, &long_path)) {
                    const float length = std::hypot(flow.x, flow.y);
                    // A whole field has a direction everywhere but at its target.
                    EXPECT_TRUE(std::fabs(length - 1.0f) < 1e-5f || from == to) << from.x << "," << from.y;
                    answered.fetch_add(1, std::memory_order_relaxed);
                }
                // Steer runs here only alongside the step; its result is not checked.
                paths.Steer(open_level.walkable, {from.x + 0.5f, from.y + 0.5f}, {to.x + 0.5f, to.y + 0.5f});
            }
        });
    }
    // Only this thread calls Update_Fields, 600 times. It switches between the open and the walled
    // blocked mask in blocks of 150 steps and flags a change on every 150th step.
    for (int step = 0; step < 600; ++step) {
        const bool change = step % 150 == 149;
        paths.Update_Fields((step / 150) % 2 ? walled.blocked : open_level.blocked, change);
    }
    // The release store pairs with the askers' acquire loads, so they stop after the last step.
    done.store(true, std::memory_order_release);
    for (std::thread& asker : askers) asker.join();
    // At least one query must have found a finished field, or the checks above never ran.
    EXPECT_GT(answered.load(), 0);
}

}  // namespace
