// Engine core: fixed strings, the name hash, random numbers, clocks, the view matrix.
#include "engine/core/clock.h"
#include "engine/core/fixed_array.h"
#include "engine/core/hash.h"
#include "engine/core/random.h"
#include "engine/core/string_fixed.h"
#include "engine/core/view_matrix.h"
#include "support/log_capture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <thread>

TEST(Djb2_Hash, KnownValues) {
    struct Case {
        const char* text;
        uint32_t hash;
    } cases[] = {
        {"", 5381u},
        {"a", 177670u},
        {"abc", 193485963u},
        {"\xE9", 5381u * 33u + 233u},  // bytes above 127 count as unsigned
    };
    for (const Case& c : cases) EXPECT_EQ(Djb2_Hash(c.text), c.hash) << c.text;
    static_assert(Djb2_Hash("a") == 177670u, "hash usable at compile time");
}

TEST(Djb2_Hash, LazyIdIsTheSameFromManyThreads) {
    uint32_t seen[8] = {};
    std::thread threads[8];
    for (int i = 0; i < 8; ++i) threads[i] = std::thread([&seen, i] { seen[i] = HM_LAZY_HASH("Texture_Data"); });
    for (std::thread& t : threads) t.join();
    for (uint32_t h : seen) EXPECT_EQ(h, Djb2_Hash("Texture_Data"));
}

TEST(String_Fixed, FormattingCutsAndLogsOnlyWhenItMustCut) {
    struct Case {
        int length;  // of the formatted text, into a capacity of 64
        int kept;
        int truncation_lines;
    } cases[] = {{10, 10, 0}, {63, 63, 0}, {64, 63, 1}, {70, 63, 1}};
    for (const Case& c : cases) {
        const std::string text(size_t(c.length), 'x');
        Log_Capture log;
        String_Fixed<64> s("%s", text.c_str());
        EXPECT_EQ(s.Length(), c.kept) << c.length;
        EXPECT_EQ(s.data[63 < c.kept ? 63 : c.kept], 0);
        EXPECT_EQ(log.Count("String_Fixed::Format: Truncation!"), c.truncation_lines) << c.length;
    }
}

TEST(String_Fixed, AppendFormat) {
    String_Fixed<16> s("%d", 12);
    s.Append_Format("-%s", "ab");
    EXPECT_STREQ(s.C_Str(), "12-ab");

    String_Fixed<8> full("%s", "1234567");
    {
        Log_Capture log;
        full.Append_Format("%s", "");
        EXPECT_EQ(log.Count("Truncation!"), 0);  // nothing to append, nothing cut
    }
    Log_Capture log;
    full.Append_Format("%s", "z");
    EXPECT_STREQ(full.C_Str(), "1234567");
    EXPECT_EQ(log.Count("String_Fixed::Format: Truncation!"), 1);
}

TEST(Random_Generator, SequencesFromKnownSeeds) {
    struct Case {
        uint32_t seed;
        uint32_t outputs[4];
    } cases[] = {
        {0, {0xc8edaca8u, 0xb335303eu, 0xf0438d41u, 0x70375cecu}},
        {42389656u, {0xc8edaca8u, 0xb335303eu, 0xf0438d41u, 0x70375cecu}},  // the zero seed's stand-in
        {1, {0x896cdd1du, 0xc713b0c5u, 0xd18f6ef2u, 0x28579090u}},
        {12345, {0xc9efb5e4u, 0x3c73507bu, 0x64d267d7u, 0x03062c47u}},
    };
    for (const Case& c : cases) {
        Random_Generator gen(c.seed);
        for (uint32_t expected : c.outputs) EXPECT_EQ(gen.Next(), expected) << "seed " << c.seed;
    }
}

TEST(Random_Generator, CopiesContinueTheSameSequence) {
    Random_Generator a(99);
    a.Next();
    Random_Generator b = a;
    for (int i = 0; i < 10; ++i) EXPECT_EQ(a.Next(), b.Next());
    Random_Generator parent(7), same_parent(7);
    Random_Generator child = parent.Make_Child();
    EXPECT_EQ(child.Next(), Random_Generator(same_parent.Next()).Next());
}

TEST(Random_Generator, FloatRangeAndChoice) {
    // Force chosen outputs by searching states is impractical; test the conversion ends directly.
    Random_Generator gen(5);
    for (int i = 0; i < 1000; ++i) {
        const float f = gen.Next_Float();
        EXPECT_GE(f, 0.0f);
        EXPECT_LE(f, 1.0f);
        EXPECT_LT(gen.Next_Below(7), 7u);
    }
    EXPECT_EQ(float(0xFFFFFFFFu) * 2.3283064365386963e-10f, 1.0f);
    EXPECT_EQ(float(0xFFFFFF80u) * 2.3283064365386963e-10f, 1.0f);
    Random_Generator x(11), y(11);
    EXPECT_EQ(x.Range(3.0f, -1.0f), y.Range(-1.0f, 3.0f));
}

// A pick from an empty list answers 0 (no division by zero) and still steps, so
// what the generator hands out next does not depend on the list's size.
TEST(Random_Generator, ChoiceFromNothingIsZeroAndStillSteps) {
    Random_Generator empty(21), one(21);
    EXPECT_EQ(empty.Next_Below(0), 0u);
    EXPECT_EQ(one.Next_Below(1), 0u);
    EXPECT_EQ(empty.Next(), one.Next());
}

TEST(Random_Table, FixedAndInsideTheOpenInterval) {
    const Random_Table_View table = Get_Random_Table();
    ASSERT_EQ(table.count, 8192);
    double sum = 0;
    for (int i = 0; i < table.count; ++i) {
        EXPECT_GT(table.values[i], 0.0f);
        EXPECT_LT(table.values[i], 1.0f);
        sum += table.values[i];
    }
    EXPECT_NEAR(sum / table.count, 0.5, 0.02);
}

TEST(Random_Disc_Points, PointsInDiscAndStartWraps) {
    Random_Disc_Points a(64, 8192), b(64, 0);
    for (unsigned i = 0; i < a.Count(); ++i) {
        const glm::vec2 p = a.Point(i);
        EXPECT_LE(p.x * p.x + p.y * p.y, 1.0f);
        EXPECT_EQ(p, b.Point(i));  // a start of 8192 begins at position 0
    }
    // A start of 8191 pairs table[8191] with table[0].
    const Random_Table_View t = Get_Random_Table();
    const float x = 2 * t.values[8191] - 1, y = 2 * t.values[0] - 1;
    Random_Disc_Points c(1, 8191);
    if (x * x + y * y <= 1.0f) {
        EXPECT_EQ(c.Point(0), glm::vec2(x, y));
    }

    // Directions are unit vectors, handed out in order, cycling.
    Random_Disc_Points d(3, 17);
    for (int round = 0; round < 2; ++round) {
        for (unsigned i = 0; i < 3; ++i) {
            const glm::vec2 dir = d.Next_Direction();
            EXPECT_NEAR(std::sqrt(dir.x * dir.x + dir.y * dir.y), 1.0f, 1e-5f);
            const glm::vec2 p = d.Point(i);
            EXPECT_NEAR(dir.x * p.y - dir.y * p.x, 0.0f, 1e-5f);  // same direction as the stored point
        }
    }
}

TEST(Timer, DeltaAndElapsedAreIndependent) {
    Timer t;
    const double first = t.Delta();
    const double second = t.Delta();
    EXPECT_GE(first, 0.0);
    EXPECT_GE(second, 0.0);
    EXPECT_LT(second, 0.1);
    const double e1 = t.Elapsed();
    t.Delta();
    EXPECT_GE(t.Elapsed(), e1);
}

TEST(Engine_Time, RestartsNearZero) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    Start_Engine_Clock();
    const double t = Engine_Time();
    EXPECT_GE(t, 0.0);
    EXPECT_LT(t, 0.005);
}

TEST(View_Matrix, MapsTheRectangleToDeviceCoordinates) {
    struct Case {
        glm::vec4 rect;
        float angle, aspect;
        glm::vec2 point, expected;
    } cases[] = {
        {{0, 0, 2, 2}, 0, 1, {0, 0}, {-1, -1}},
        {{0, 0, 2, 2}, 0, 1, {2, 2}, {1, 1}},
        {{0, 0, 4, 2}, 0, 0.5f, {4, 2}, {1, 0.5f}},
        {{0, 0, 2, 2}, float(M_PI / 2), 1, {2, 1}, {0, 1}},
    };
    for (const Case& c : cases) {
        const glm::vec3 r = Make_View_Matrix_2D(c.rect, c.angle, c.aspect) * glm::vec3(c.point, 1.0f);
        EXPECT_NEAR(r.x, c.expected.x, 1e-6f);
        EXPECT_NEAR(r.y, c.expected.y, 1e-6f);
    }
}

TEST(Fixed_Array, PushRemoveClear) {
    Fixed_Array<int, 3> a;
    EXPECT_TRUE(a.Push(1));
    EXPECT_TRUE(a.Push(2));
    EXPECT_TRUE(a.Push(3));
    EXPECT_FALSE(a.Push(4));
    a.Remove_Swap(0);
    EXPECT_EQ(a.count, 2);
    EXPECT_EQ(a[0], 3);
    a.Clear();
    EXPECT_EQ(a.count, 0);
}

// A copy takes the source's live elements and count, and nothing past the count:
// the target's slots beyond it keep whatever they held.
TEST(Fixed_Array, CopiesOnlyTheLiveElements) {
    Fixed_Array<int, 4> source = {7, 8};
    source.items[2] = 99;  // past the count: nobody's data
    Fixed_Array<int, 4> target = {1, 2, 3, 4};
    target = source;
    EXPECT_EQ(target.count, 2);
    EXPECT_EQ(target[0], 7);
    EXPECT_EQ(target[1], 8);
    EXPECT_EQ(target.items[2], 3);
    EXPECT_EQ(target.items[3], 4);
    target = target;  // onto itself: unchanged
    EXPECT_EQ(target.count, 2);
    const Fixed_Array<int, 4> made(source);
    EXPECT_EQ(made.count, 2);
    EXPECT_EQ(made[1], 8);
    const Fixed_Array<int, 2> cut = {1, 2, 3};  // more than fit: the first ones
    EXPECT_EQ(cut.count, 2);
}
