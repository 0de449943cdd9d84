// Sprite quads as every placer of atlas pictures computes them: the pivot lies
// on the position, a trimmed picture keeps its place inside its untrimmed size,
// and turning goes about the position.
#include <gtest/gtest.h>

#include "engine/reflection/engine_data_types.h"
#include "engine/scene2d/sprite_quad.h"

namespace {

TEST(Sprite_Quad, CornersAroundThePivotTrimmedAndTurned) {
    struct Case {
        const char* what;
        glm::vec2 size, trim_first, trim_last, pivot;
        float angle;
        float corners[8];  // top left, bottom left, top right, bottom right
    };
    const Case cases[] = {
        {"pivot at the foot", {4, 2}, {0, 0}, {0, 0}, {0.5f, 1.0f}, 0.0f, {8, 18, 8, 20, 12, 18, 12, 20}},
        {"trimmed", {4, 2}, {1, 0.5f}, {0.5f, 0}, {0, 0}, 0.0f, {11, 20.5f, 11, 22, 13.5f, 20.5f, 13.5f, 22}},
        {"a quarter turn", {4, 2}, {0, 0}, {0, 0}, {0, 0}, 1.57079633f, {10, 20, 8, 20, 10, 24, 8, 24}},
    };
    for (const Case& c : cases) {
        float corners[8];
        Compute_Sprite_Quad(glm::vec2(10.0f, 20.0f), c.angle, c.size, c.trim_first, c.trim_last, c.pivot, corners);
        for (int i = 0; i < 8; ++i) EXPECT_NEAR(corners[i], c.corners[i], 1e-4f) << c.what << " value " << i;
    }
}

TEST(Sprite_Quad, GeometryOfTrimmedAndUntrimmedRecords) {
    TexturePacker::Sprite_Frame untrimmed;
    untrimmed.frame = {5, 6, 30, 40};
    Sprite_Quad_Geometry g = Sprite_Quad_Geometry_Of(untrimmed, glm::vec2(2.0f, 0.5f));
    EXPECT_EQ(g.size, glm::vec2(60.0f, 20.0f));
    EXPECT_EQ(g.trim_first, glm::vec2(0.0f));
    EXPECT_EQ(g.trim_last, glm::vec2(0.0f));

    // A 30 x 40 picture cut from a 64 x 64 source at (10, 4).
    TexturePacker::Sprite_Frame trimmed = untrimmed;
    trimmed.trimmed = true;
    trimmed.sourceSize = {64, 64};
    trimmed.spriteSourceSize = {10, 4, 30, 40};
    g = Sprite_Quad_Geometry_Of(trimmed, glm::vec2(2.0f, 0.5f));
    EXPECT_EQ(g.size, glm::vec2(128.0f, 32.0f));
    EXPECT_EQ(g.trim_first, glm::vec2(20.0f, 2.0f));
    EXPECT_EQ(g.trim_last, glm::vec2(48.0f, 10.0f));
}

}  // namespace
