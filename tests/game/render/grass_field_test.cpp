// The grass blades of a level without GL: rows of points along the view's
// diagonal, the same blades from every full rebuild, rebuilds when the look
// changes, and the limits that keep a bad configuration from running away; and
// the developer views of one tile's meta texels and ground normals.
#include "game/render/grass_field.h"

#include "engine/core/log.h"
#include "engine/graphics/image.h"
#include "engine/graphics/vector_list.h"
#include "engine/scene2d/sprite_database.h"
#include "game/render/render_manager.h"
#include "game/sim/camera_view.h"
#include "game/sim/terrain.h"
#include "game/sim/terrain_tile_set.h"
#include "game/sim/terrain_types.h"
#include "game/sim/tile_stack.h"
#include "support/log_capture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

namespace {

// Each Make replaces the field, the cells and the view settings. The inputs point into the
// fixture's own cells and view, so they stay valid only while the fixture lives.
struct Grass_Fixture : testing::Test {
    std::vector<Terrain_Cell> cells;
    Camera_View view{};
    Grass_Inputs inputs;
    std::unique_ptr<Grass_Field> field;

    void SetUp() override { Make(0.5f, 8); }

    void Make(float spacing, int size) {
        // The third argument is the blade spacing that Spacing() reports; SetUp passes 0.5.
        field = std::make_unique<Grass_Field>(0.1f, 0.2f, spacing);
        Sprite_UV_Corners_Packed uv{};
        // One record per grass kind, with ids 100 + kind and the flag set on every even kind.
        for (int kind = 0; kind < GRASS_KIND_COUNT; ++kind) field->Add_Record(int16_t(100 + kind), uv, kind % 2 == 0, kind);
        // assign can move the storage, so inputs.cells is set again after every Make.
        cells.assign(size_t(size * size), Terrain_Cell{});
        for (Terrain_Cell& cell : cells) cell.dry_corners = 15;
        view.view_direction = glm::vec3(-0.5f, -0.5f, -0.7f);
        view.aspect = 1.5f;
        view.screen_factors[0] = view.screen_factors[1] = 0.1f;
        // The diagonal's second component follows the level size.
        view.diagonal[1] = float(size);
        inputs.width = inputs.height = inputs.cell_width = inputs.cell_height = size;
        inputs.cells = cells.data();
        inputs.view = &view;
    }
};

TEST_F(Grass_Fixture, ARowOfLength2Point3HoldsFourPointsTheFirstNearItsStart) {
    // A row that starts at x 1 and is 2.3 long. With spacing 0.5, the points sit at the first
    // offset, then +0.5, +1.0 and +1.5, so the fourth point is at most 0.525 + 1.5 = 2.025 from
    // the start.
    field->Build_Row(inputs, glm::vec2(1.0f, 1.0f), glm::vec2(1.0f + 2.3f, 1.0f));
    ASSERT_EQ(field->Point_Count(), 4);
    const float first = field->Point(0).x - 1.0f;
    EXPECT_GE(first, 0.275f - 1e-5f);
    EXPECT_LE(first, 0.525f + 1e-5f);
    EXPECT_NEAR(field->Point(1).x - field->Point(0).x, 0.5f, 1e-5f);
    // Every point id must stay below GRASS_POINT_ID_RANGE.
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
    // Going back to the default configuration is itself a change, and force_full makes this the
    // third full rebuild either way.
    inputs.config = Grass_Generator_Config{};
    inputs.force_full = true;
    field->Generate(inputs);
    ASSERT_EQ(field->Point_Count(), count);
    for (int i = 0; i < count; ++i)
        EXPECT_EQ(std::memcmp(&first[size_t(i)], &field->Blade(i), sizeof(Grass_Blade)), 0) << i;

    inputs.force_full = false;
    inputs.width = inputs.height = inputs.cell_width = inputs.cell_height = 6;
    field->Generate(inputs);
    // Four rebuilds: the first build, the brightness change, the forced rebuild, and now the
    // change of size.
    EXPECT_EQ(field->Full_Rebuilds(), 4) << "a level of another size is rebuilt whole";
}

TEST_F(Grass_Fixture, WithoutGrassNothingIsVisibleButTheBladesStay) {
    field->Generate(inputs);
    ASSERT_GT(field->Visible_Count(), 0);
    const int points = field->Point_Count();
    // no_grass clears the visible list but leaves the placed points as they were.
    inputs.no_grass = true;
    field->Generate(inputs);
    EXPECT_EQ(field->Visible_Count(), 0);
    EXPECT_EQ(field->Point_Count(), points);
    EXPECT_EQ(field->Visible().count, 0);
}

TEST_F(Grass_Fixture, UnderWaterAndAtTheBorderNoBladeGrows) {
    // Every corner of every cell is set to -1, so no cell has ground above 0 for a blade.
    for (Terrain_Cell& cell : cells)
        for (float& h : cell.corner_heights) h = -1.0f;
    field->Generate(inputs);
    ASSERT_GT(field->Point_Count(), 0);
    for (int i = 0; i < field->Point_Count(); ++i) EXPECT_FALSE(field->Has_Blade(i)) << i;
}

TEST_F(Grass_Fixture, BadSpacingsAreClampedAndTooManyPointsStopOnce) {
    Log_Capture log;
    // A 64 × 64 level at spacing 0 would need more points than GRASS_POINT_CAPACITY, so the field
    // must clamp its spacing, and filling stops at the capacity.
    Make(0.0f, 64);  // a blade of no width
    EXPECT_GT(field->Spacing(), 0.0f);
    inputs.config.depth_spacing = 0.0f;
    field->Generate(inputs);
    EXPECT_EQ(field->Point_Count(), GRASS_POINT_CAPACITY);
    // Each bad setting and the overflow are each logged exactly once, not once per row or per
    // point.
    EXPECT_EQ(log.Count("Grass_Generator: blade spacing 0 is unusable"), 1);
    EXPECT_EQ(log.Count("Grass_Generator: depth_spacing 0 is unusable"), 1);
    EXPECT_EQ(log.Count("Grass_Generator: the level takes more than 65536 grass points"), 1);
}

TEST(Grass_Noise, AnEmptyImageGivesTheMiddleAndASolidOneItsValue) {
    // Both a null image and an image of size zero give the middle value 0.5.
    EXPECT_FLOAT_EQ(Grass_Field::Sample_Noise(nullptr, 0.3f, 0.7f), 0.5f);
    const std::unique_ptr<Image> empty = Image::Solid(glm::ivec2(0, 0), 0);
    EXPECT_FLOAT_EQ(Grass_Field::Sample_Noise(empty.get(), 0.3f, 0.7f), 0.5f);
    const std::unique_ptr<Image> solid = Image::Solid(glm::ivec2(4, 4), 0xFF000040u);
    // A solid image gives its stored value, here 64/255, at any coordinates, including ones far
    // outside 0 to 1.
    EXPECT_NEAR(Grass_Field::Sample_Noise(solid.get(), 12.3f, -7.9f), 64.0f / 255.0f, 1e-5f);
}

// A 40 x 20 meta image of two tiles side by side. The left tile decides only
// in its top half (first channel 0: grass); the right one everywhere, with 200.
class Two_Tile_Meta final : public Image {
public:
    glm::ivec2 Get_Size() const override { return glm::ivec2(40, 20); }
    uint32_t Get_Pixel(glm::ivec2 p) const override {
        if (p.x < 20) return p.y < 10 ? 0xFF000000u : 0u;
        return 0xFF0000C8u;
    }
    int Get_Channels() const override { return 4; }
    const uint8_t* Get_Data() const override { return nullptr; }
    void Copy_Alpha(uint8_t*, int) const override {}
};

TEST_F(Grass_Fixture, TheMetaViewShowsTheTexelThatDecidesEachSampleOfItsTile) {
    Two_Tile_Meta meta;
    Terrain_Tile_Set set;
    Terrain_Tile_Uvs left{}, right{};
    // Corners 0 and 3 bound each tile: the left tile spans u 0 to 0.5 and the right tile spans u
    // 0.5 to 1, both over the full v range.
    left.corners[0] = glm::vec2(0.0f, 0.0f);
    left.corners[3] = glm::vec2(0.5f, 1.0f);
    right.corners[0] = glm::vec2(0.5f, 0.0f);
    right.corners[3] = glm::vec2(1.0f, 1.0f);
    set.tile_uvs = {left, right};
    std::vector<Tile_Stack> stacks(size_t(8 * 8));
    for (Tile_Stack& stack : stacks) {
        stack.Push(0);  // topmost
        stack.Push(1);
    }
    inputs.stacks = stacks.data();
    inputs.tile_set = &set;
    inputs.meta_image = &meta;
    const auto list = std::make_unique<Vector_List>(0.05f);
    // Tile (2, 3) is sampled GRASS_META_SAMPLES × GRASS_META_SAMPLES times. Each sample is a disc
    // of diameter 0.1, placed 0.05 × its index from the tile's corner.
    Grass_Field::Draw_Meta_Samples(inputs, glm::ivec2(2, 3), *list);
    ASSERT_EQ(list->count, uint32_t(GRASS_META_SAMPLES * GRASS_META_SAMPLES));
    for (uint32_t k = 0; k < list->count; ++k) {
        const Vector_Primitive& dot = list->primitives[k];
        const int i = int(k) % GRASS_META_SAMPLES, j = int(k) / GRASS_META_SAMPLES;
        SCOPED_TRACE(testing::Message() << "sample " << i << ", " << j);
        EXPECT_EQ(dot.kind, VECTOR_DISC);
        EXPECT_NEAR(dot.x0, 2.0f + 0.05f * float(i), 1e-5f);
        EXPECT_NEAR(dot.y0, 3.0f + 0.05f * float(j), 1e-5f);
        EXPECT_FLOAT_EQ(dot.radius * 2.0f, 0.1f);
        // The top tile decides its upper half; below it the bottom tile's 200 shows.
        const float grey = j < 10 ? 0.0f : 200.0f / 255.0f;
        EXPECT_EQ(dot.colour_a, glm::vec4(grey, grey, grey, 1.0f));
    }
}

TEST_F(Grass_Fixture, TheHeightViewDrawsEachSampleAlongTwiceItsGroundNormalOnTheScreen) {
    // Cell (1, 1) rises by a quarter along x; the rest is flat at 0.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            const int8_t rise = x == 1 && y == 1 ? 1 : 0;
            // Every cell is built flat except cell (1, 1), which gets rise values of 1 at 0.25, so
            // it climbs 0.25 across x.
            ASSERT_TRUE(Build_Terrain_Cell(0, rise, 0, rise, x, y, 0.25f, &cells[size_t(x + y * 8)]));
        }
    view.screen_factors[2] = 0.1f;
    // A height of 0.25·x has the gradient (0.25, 0, 0), so its normal points along (-0.25, 0, 1),
    // normalised.
    const glm::vec3 up(0.0f, 0.0f, 1.0f), slope = glm::normalize(glm::vec3(-0.25f, 0.0f, 1.0f));
    const struct {
        glm::ivec2 tile;
        glm::vec3 normal;
        float height_step;  // across the tile in x
    } tiles[] = {{{4, 4}, up, 0.0f}, {{1, 1}, slope, 0.25f}};
    for (const auto& tile : tiles) {
        SCOPED_TRACE(tile.tile.x);
        const auto list = std::make_unique<Vector_List>(0.01f);
        Grass_Field::Draw_Height_Samples(inputs, tile.tile, *list);
        ASSERT_EQ(list->count, uint32_t(GRASS_HEIGHT_SAMPLES * GRASS_HEIGHT_SAMPLES));
        for (uint32_t k = 0; k < list->count; ++k) {
            const Vector_Primitive& line = list->primitives[k];
            // The samples are 0.2 apart in x and in y, counted from the tile's corner.
            const float fx = 0.2f * float(int(k) % GRASS_HEIGHT_SAMPLES), fy = 0.2f * float(int(k) / GRASS_HEIGHT_SAMPLES);
            // The ground height follows the step: for example, fx 0.4 on tile (1, 1) gives z 0.1,
            // while the flat tile stays at 0.
            const glm::vec3 ground(float(tile.tile.x) + fx, float(tile.tile.y) + fy, tile.height_step * fx);
            // Each line runs from the projected ground point to the projection of that point moved
            // by twice the normal.
            const glm::vec2 a = Project_To_Screen(view, ground), b = Project_To_Screen(view, ground + 2.0f * tile.normal);
            EXPECT_EQ(line.kind, VECTOR_LINE);
            EXPECT_NEAR(line.x0, a.x, 1e-4f) << k;
            EXPECT_NEAR(line.y0, a.y, 1e-4f) << k;
            EXPECT_NEAR(line.x1, b.x, 1e-4f) << k;
            EXPECT_NEAR(line.y1, b.y, 1e-4f) << k;
        }
    }
}

}  // namespace
