// The grass blades of a level without GL: rows of points along the view's
// diagonal, the same blades from every full rebuild, rebuilds when the look
// changes, and the limits that keep a bad configuration from running away.
#include "game/render/grass_field.h"

#include "engine/core/log.h"
#include "engine/graphics/image.h"
#include "engine/scene2d/sprite_database.h"
#include "game/sim/camera_view.h"
#include "game/sim/terrain_types.h"
#include "support/log_capture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

namespace {

struct Grass_Fixture : testing::Test {
    std::vector<Terrain_Cell> cells;
    Camera_View view{};
    Grass_Inputs inputs;
    std::unique_ptr<Grass_Field> field;

    void SetUp() override { Make(0.5f, 8); }

    void Make(float spacing, int size) {
        field = std::make_unique<Grass_Field>(0.1f, 0.2f, spacing);
        Sprite_UV_Corners_Packed uv{};
        for (int kind = 0; kind < GRASS_KIND_COUNT; ++kind) field->Add_Record(int16_t(100 + kind), uv, kind % 2 == 0, kind);
        cells.assign(size_t(size * size), Terrain_Cell{});
        for (Terrain_Cell& cell : cells) cell.dry_corners = 15;
        view.view_direction = glm::vec3(-0.5f, -0.5f, -0.7f);
        view.aspect = 1.5f;
        view.screen_factors[0] = view.screen_factors[1] = 0.1f;
        view.diagonal[1] = float(size);
        inputs.width = inputs.height = inputs.cell_width = inputs.cell_height = size;
        inputs.cells = cells.data();
        inputs.view = &view;
    }
};

TEST_F(Grass_Fixture, ARowOfLength2Point3HoldsFourPointsTheFirstNearItsStart) {
    field->Build_Row(inputs, glm::vec2(1.0f, 1.0f), glm::vec2(1.0f + 2.3f, 1.0f));
    ASSERT_EQ(field->Point_Count(), 4);
    const float first = field->Point(0).x - 1.0f;
    EXPECT_GE(first, 0.275f - 1e-5f);
    EXPECT_LE(first, 0.525f + 1e-5f);
    EXPECT_NEAR(field->Point(1).x - field->Point(0).x, 0.5f, 1e-5f);
    for (int i = 0; i < 4; ++i) EXPECT_LT(field->Point(i).id, GRASS_POINT_ID_RANGE);
}

TEST_F(Grass_Fixture, FullRebuildsGiveTheSameBladesAndAChangedLookRebuilds) {
    field->Generate(inputs);
    const int count = field->Point_Count();
    ASSERT_GT(count, 0);
    std::vector<Grass_Blade> first(count);
    for (int i = 0; i < count; ++i) first[size_t(i)] = field->Blade(i);
    EXPECT_EQ(field->Full_Rebuilds(), 1);

    field->Generate(inputs);
    EXPECT_EQ(field->Full_Rebuilds(), 1) << "nothing changed";

    inputs.config.noise_texture_brightness_range = glm::vec2(0.5f, 1.5f);
    field->Generate(inputs);
    EXPECT_EQ(field->Full_Rebuilds(), 2) << "the brightness range alone rebuilds";
    inputs.config = Grass_Generator_Config{};
    inputs.force_full = true;
    field->Generate(inputs);
    ASSERT_EQ(field->Point_Count(), count);
    for (int i = 0; i < count; ++i)
        EXPECT_EQ(std::memcmp(&first[size_t(i)], &field->Blade(i), sizeof(Grass_Blade)), 0) << i;

    inputs.force_full = false;
    inputs.width = inputs.height = inputs.cell_width = inputs.cell_height = 6;
    field->Generate(inputs);
    EXPECT_EQ(field->Full_Rebuilds(), 4) << "a level of another size is rebuilt whole";
}

TEST_F(Grass_Fixture, WithoutGrassNothingIsVisibleButTheBladesStay) {
    field->Generate(inputs);
    ASSERT_GT(field->Visible_Count(), 0);
    const int points = field->Point_Count();
    inputs.no_grass = true;
    field->Generate(inputs);
    EXPECT_EQ(field->Visible_Count(), 0);
    EXPECT_EQ(field->Point_Count(), points);
    EXPECT_EQ(field->Visible().count, 0);
}

TEST_F(Grass_Fixture, UnderWaterAndAtTheBorderNoBladeGrows) {
    for (Terrain_Cell& cell : cells)
        for (float& h : cell.corner_heights) h = -1.0f;
    field->Generate(inputs);
    ASSERT_GT(field->Point_Count(), 0);
    for (int i = 0; i < field->Point_Count(); ++i) EXPECT_FALSE(field->Has_Blade(i)) << i;
}

TEST_F(Grass_Fixture, BadSpacingsAreClampedAndTooManyPointsStopOnce) {
    Log_Capture log;
    Make(0.0f, 64);  // a blade of no width
    EXPECT_GT(field->Spacing(), 0.0f);
    inputs.config.depth_spacing = 0.0f;
    field->Generate(inputs);
    EXPECT_EQ(field->Point_Count(), GRASS_POINT_CAPACITY);
    EXPECT_EQ(log.Count("Grass_Generator: blade spacing 0 is unusable"), 1);
    EXPECT_EQ(log.Count("Grass_Generator: depth_spacing 0 is unusable"), 1);
    EXPECT_EQ(log.Count("Grass_Generator: the level takes more than 65536 grass points"), 1);
}

TEST(Grass_Noise, AnEmptyImageGivesTheMiddleAndASolidOneItsValue) {
    EXPECT_FLOAT_EQ(Grass_Field::Sample_Noise(nullptr, 0.3f, 0.7f), 0.5f);
    const std::unique_ptr<Image> empty = Image::Solid(glm::ivec2(0, 0), 0);
    EXPECT_FLOAT_EQ(Grass_Field::Sample_Noise(empty.get(), 0.3f, 0.7f), 0.5f);
    const std::unique_ptr<Image> solid = Image::Solid(glm::ivec2(4, 4), 0xFF000040u);
    EXPECT_NEAR(Grass_Field::Sample_Noise(solid.get(), 12.3f, -7.9f), 64.0f / 255.0f, 1e-5f);
}

}  // namespace
