// The simulation side of the lighting without a running game: the view test
// with a margin, the coarse id grids and what a light gathers from them, the
// nearest-first order of occluders, and the blends of the level's look.
#include "game/render/level_look.h"
#include "game/render/lighting_tasks.h"
#include "game/schema/config_registration.h"
#include "game/schema/enums_config_ids_lighting.h"
#include "game/schema/tweak_db.h"
#include "game/sim/camera_view.h"
#include "game/sim/generated_level.h"
#include "game/sim/level_start.h"
#include "spawn_test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>
#include <vector>

namespace {

// A view of the screen projection alone: x - y across, x + y down, 1 unit a screen unit.
Camera_View Simple_View() {
    Camera_View view{};
    view.aspect = 1.5f;
    view.screen_factors[0] = 0.1f;
    view.screen_factors[1] = 0.1f;
    view.screen_factors[2] = 0.0f;
    view.diagonal[0] = 0.0f;   // y - x at the centre
    view.diagonal[1] = 20.0f;  // x + y at the centre
    return view;
}

TEST(In_View, TheMarginWidensTheScreenAndTheShrinkNarrowsIt) {
    const Camera_View view = Simple_View();
    // sy = (x + y - 20) 0.1: the bottom edge at x + y = 30.
    const struct {
        glm::vec3 at;
        float margin, shrink;
        bool seen;
    } cases[] = {
        {{10, 10, 0}, 0, 0, true},
        {{15, 15, 0}, 0, 0, true},       // on the edge
        {{16, 16, 0}, 0, 0, false},
        {{16, 16, 0}, 1.5f, 0, true},    // within sqrt 2 x 1.5 x 0.1 = 0.21 of it
        {{17, 17, 0}, 1.0f, 0, false},
        {{10, 10, 0}, 0, 0.5f, true},
        {{14, 14, 0}, 0, 0.5f, false},
        {{2, 18, 0}, 0, 0, false},       // sx = 1.6 past the aspect
        {{2, 18, 0}, 1.0f, 0, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(In_View(view, c.at, c.margin, c.shrink), c.seen) << c.at.x << ", " << c.at.y << " m " << c.margin;
}

TEST(Spatial_Id_Grid, RangesStayOnTheGridWhateverThePosition) {
    Spatial_Id_Grid grid;
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    const struct {
        glm::vec2 c;
        float r;
        Grid_Range want;
    } cases[] = {
        {{10.5f, 10.5f}, 1.0f, {9, 9, 12, 12}},
        {{-5.0f, -5.0f}, 1.0f, {0, 0, 1, 1}},
        {{70.0f, 3.0f}, 1.0f, {63, 2, 64, 4}},
        {{1e30f, -1e30f}, 2.0f, {63, 0, 64, 1}},
        {{nan, 5.0f}, 1.0f, {0, 4, 1, 6}},
        {{5.0f, 5.0f}, inf, {0, 0, 64, 64}},
    };
    for (const auto& c : cases) {
        const Grid_Range r = Grid_Cell_Range(grid, c.c, c.r);
        EXPECT_EQ(r.x0, c.want.x0) << c.c.x;
        EXPECT_EQ(r.y0, c.want.y0) << c.c.y;
        EXPECT_EQ(r.x1, c.want.x1) << c.c.x;
        EXPECT_EQ(r.y1, c.want.y1) << c.c.y;
    }
}

TEST(Spatial_Id_Grid, AGatherListsEachIdOnceInCellOrderUpToItsCapacity) {
    Spatial_Id_Grid grid;
    grid.Clear();
    grid.Insert_Range({5.5f, 5.5f}, 1.2f, 7);  // a 4 x 4 block of cells
    grid.Insert(5, 5, 3);
    grid.Insert(4, 4, 9);
    for (uint16_t id = 100; id < 110; ++id) grid.Insert(6, 6, id);  // only 7 more fit beside id 7
    uint16_t out[64];
    const int n = Gather_Grid_Ids(grid, {5.5f, 5.5f}, 1.0f, out, 64);
    const std::vector<uint16_t> got(out, out + n);
    const std::vector<uint16_t> want = {7, 9, 3, 100, 101, 102, 103, 104, 105, 106};
    EXPECT_EQ(got, want);
    EXPECT_EQ(Gather_Grid_Ids(grid, {5.5f, 5.5f}, 1.0f, out, 2), 2);
    EXPECT_EQ(Gather_Grid_Ids(grid, {40.0f, 40.0f}, 1.0f, out, 64), 0);
}

TEST(Occluder_Order, NearestFirstStableAndFarKeysDoNotWrap) {
    // Squared distances: a light of radius over 16 reaches keys past 16 bits.
    // 270 would wrap to a small key and sort before 100.
    const float d2[] = {9.0f, 1.0f, 270.0f, 1.0f, 0.5f, 100.0f};
    int32_t order[6];
    Sort_By_Distance_Key(d2, 6, order);
    const std::vector<int32_t> got(order, order + 6), want = {4, 1, 3, 0, 5, 2};
    EXPECT_EQ(got, want);
}

std::string Read_Master_File() {
    std::ifstream in(std::string(HM_SOURCE_DIR_PATH) + "/data/master.tweak.json", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

struct Look_Blend : testing::Test {
    const std::string text = Read_Master_File();
    std::unique_ptr<Tweak_DB_Loader> loader = Create_Game_Tweak_DB_Loader();
    std::unique_ptr<Tweak_DB> db = loader->Load(text.data(), text.size(), "master.tweak.json");
    const int32_t day = int32_t(Ambient_Lighting_Config_Id::day), night = int32_t(Ambient_Lighting_Config_Id::night);
};

TEST_F(Look_Blend, ABlendReachesTheMidpointHalfwayAndTheTargetAfterItsTime) {
    Blended_Config<Ambient_Lighting_Config> lighting;
    lighting.Reset(db.get(), day);
    lighting.Set(db.get(), night, 2.0f);
    const Ambient_Lighting_Config& a = Lighting_Config_Of(db.get(), day);
    const Ambient_Lighting_Config& b = Lighting_Config_Of(db.get(), night);
    EXPECT_FLOAT_EQ(lighting.Evaluate(db.get()).ambient_color.b, a.ambient_color.b);
    lighting.Advance(1.0f);
    EXPECT_NEAR(lighting.Evaluate(db.get()).ambient_color.b, (a.ambient_color.b + b.ambient_color.b) / 2, 1e-6f);
    EXPECT_NEAR(lighting.Evaluate(db.get()).directional_dir.x, (a.directional_dir.x + b.directional_dir.x) / 2, 1e-6f);
    lighting.Advance(1.5f);
    EXPECT_EQ(lighting.duration, 0.0f);
    EXPECT_EQ(lighting.Evaluate(db.get()).ambient_color, b.ambient_color);
    // A new blend mid-way starts from the value reached.
    lighting.Set(db.get(), day, 4.0f);
    lighting.Advance(1.0f);
    lighting.Set(db.get(), night, 0.0f);
    EXPECT_EQ(lighting.Evaluate(db.get()).ambient_color, b.ambient_color) << "time 0 switches at once";
}

TEST_F(Look_Blend, IdsOutsideTheirTablesGiveTheNeutralLook) {
    for (const int32_t id : {-1, 32, 1000000})
        EXPECT_EQ(Lighting_Config_Of(db.get(), id).ambient_color, Ambient_Lighting_Config{}.ambient_color) << id;
    EXPECT_EQ(Water_Config_Of(db.get(), 8).foam_scale, Water_Rendering_Config{}.foam_scale);
    EXPECT_EQ(Wind_Config_Of(nullptr, 0).grass_wind_speed, Wind_Config{}.grass_wind_speed);
    Blended_Config<Background_Rendering_Config> background;
    background.Set(db.get(), -1, 1.0f);
    EXPECT_EQ(background.Evaluate(db.get()).star_blink_speed, Background_Rendering_Config{}.star_blink_speed);
}

// A level whose generation failed is lit by the warning look from its first
// frame; a level that came out whole keeps its own look's lighting.
TEST_F(Look_Blend, AFailedGenerationIsLitByTheWarningLookFromTheStart) {
    const int32_t warning = int32_t(Ambient_Lighting_Config_Id::debug_script_fail);
    const Ambient_Lighting_Config& fail = Lighting_Config_Of(db.get(), warning);
    for (const uint8_t failed : {uint8_t(0), uint8_t(1)}) {
        SCOPED_TRACE(int(failed));
        Spawn_World world;
        world.sim->configuration = db.get();
        world.sim->parameters->level = Level_Id{Level_Sequence_Config_Id::menu, 0};
        world.sim->parameters->generated_level->generation_failed = failed;
        Level_Look_Processor look(*world.sim);
        if (failed) {
            EXPECT_EQ(look.lighting.config_id, warning);
            EXPECT_EQ(look.lighting.duration, 0.0f) << "no blend into it";
            EXPECT_EQ(look.current_lighting.ambient_color, fail.ambient_color);
        } else {
            EXPECT_NE(look.lighting.config_id, warning);
            EXPECT_NE(look.current_lighting.ambient_color, fail.ambient_color);
        }
    }
}

}  // namespace
