// Text appear effects on single glyph nodes: timing of the sweeps, the lone
// glyph under the wave, and the never-ending highlight pulse.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/scene2d/node_tree_2d.h"
#include "game/ui/text_appear_effect.h"

namespace {

// An 8 by 10 glyph, with every other field left at its default; unscaled and unrotated, its centre
// is at x 4.
Node_2D Glyph() {
    Node_2D g;
    g.width = 8.0f;
    g.height = 10.0f;
    return g;
}

// The quad turns about its top-left corner, the glyph's position.
float Centre_X(const Node_2D& g) {
    // Turns the half extents by the rotation about the top-left corner; at rotation 0 this is x
    // plus half the scaled width, so a glyph at scale 0.5 must sit at x 2 to keep its centre at 4.
    const float hw = g.scale_x * g.width * 0.5f;
    const float hh = g.scale_y * g.height * 0.5f;
    return g.x + hw * std::cos(g.rotation) - hh * std::sin(g.rotation);
}

TEST(Text_Appear_Effect_Test, Sweep_Timing) {
    struct Case {
        int32_t kind;
        float time;
        int32_t index;
        float alpha;
    };
    // Glyph 10 of 40 under a sweep is dark at 0.1 s, half in at 0.2 s and whole at 0.3 s; the slow
    // sweep moves the same glyph from 0.3 s to 1.5 s, half at 1.0 s.
    const Case cases[] = {
        {TEXT_EFFECT_SWEEP, 0.0f, 0, 0.0f},      {TEXT_EFFECT_SWEEP, 0.1f, 10, 0.0f},
        {TEXT_EFFECT_SWEEP, 0.2f, 10, 0.5f},     {TEXT_EFFECT_SWEEP, 0.3f, 10, 1.0f},
        {TEXT_EFFECT_SLOW_SWEEP, 0.3f, 10, 0.0f}, {TEXT_EFFECT_SLOW_SWEEP, 1.0f, 10, 0.5f},
        {TEXT_EFFECT_SLOW_SWEEP, 1.5f, 10, 1.0f}, {TEXT_EFFECT_FAST_IN, 0.1f, 30, 0.5f},
    };
    // Each case builds a fresh effect and advances it once from zero, so the case time is
    // absolute.
    for (const Case& c : cases) {
        auto effect = Create_Item_Appear_Effect(c.kind);
        ASSERT_NE(effect, nullptr);
        effect->Advance(c.time);
        Node_2D g = Glyph();
        effect->Apply(&g, c.index, 40);
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " time " << c.time << " glyph " << c.index);
        EXPECT_NEAR(g.a, c.alpha, 1e-4f);
        // In these cases the horizontal scale follows the alpha exactly.
        EXPECT_NEAR(g.scale_x, c.alpha, 1e-4f);
        EXPECT_NEAR(Centre_X(g), 4.0f, 1e-4f);  // the centre stays
    }
    // The none kind and an out-of-range kind both give no effect, so callers must check for null.
    EXPECT_EQ(Create_Item_Appear_Effect(TEXT_EFFECT_NONE), nullptr);
    EXPECT_EQ(Create_Item_Appear_Effect(-1), nullptr);
}

TEST(Text_Appear_Effect_Test, A_Lone_Glyph_Gets_No_Wave) {
    auto effect = Create_Item_Appear_Effect(TEXT_EFFECT_WAVE_IN);
    effect->Advance(0.1f);
    Node_2D g = Glyph();
    // A count of one is the wave's edge case: the glyph must still scale (0.5 at 0.1 s) and its x
    // must stay a number.
    effect->Apply(&g, 0, 1);
    EXPECT_NEAR(g.scale_x, 0.5f, 1e-4f);
    EXPECT_FALSE(std::isnan(g.x));
}

TEST(Text_Appear_Effect_Test, Highlight_Pulses_Forever) {
    auto effect = Create_Item_Appear_Effect(TEXT_EFFECT_HIGHLIGHT);
    struct Case {
        float time;
        float scale;
    };
    // The peak of 1.37 at 1 s comes back at 10 s, and the rest of 1.0 at 1.25 s comes back at
    // 10.25 s, so the pulse keeps repeating on one effect.
    const Case cases[] = {{1.0f, 1.37f}, {1.25f, 1.0f}, {10.0f, 1.37f}, {10.25f, 1.0f}};
    float now = 0.0f;
    for (const Case& c : cases) {
        // Advance takes the step since the previous case, so time accumulates on the same effect.
        effect->Advance(c.time - now);
        now = c.time;
        Node_2D g = Glyph();
        effect->Apply(&g, 0, 3);
        EXPECT_NEAR(g.scale_x, c.scale, 1e-3f) << c.time;
    }
}

}  // namespace
