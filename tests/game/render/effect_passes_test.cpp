// The trail, lightning and flare passes: the strips and quads they build from a
// frame output (what they join, skip and clamp, how tiny trails keep and lose
// their points, how a bolt's shape follows its seed and its light its phase),
// and the pixels each pass draws on a real context.
#include "game/render/effect_geometry.h"

#include "engine/core/random.h"
#include "engine/reflection/tweaks_engine.h"
#include "game/render/render_buffers.h"
#include "game/render/render_gl_fixture.h"
#include "game/schema/config_types_effects.h"
#include "game/sim/sim_test_support.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

using render_test::Near_Colour;

// Bolt look 0 is wide and straight enough to see, without branches or drift.
const char* const EFFECT_TWEAKS = R"({
  "Lightning_Config": {"boss_3_generator": {"trunk_width": 0.6, "branching_count_range": {"x": 0, "y": 0},
                                            "anim_dist_range": {"x": 0, "y": 0}, "offset_per_unit_range": {"x": 0, "y": 0},
                                            "color": {"x": 1, "y": 1, "z": 1, "w": 1}}},
  "Tiny_Trail_Config": {"boss_3_epic_beam": {"point_lifetime": 0.5, "width": 0.2,
                                             "color_new": {"x": 1, "y": 1, "z": 1, "w": 1},
                                             "color_old": {"x": 1, "y": 1, "z": 1, "w": 1}}}
})";

const std::vector<Sprite_Assets::Sprite_Id> EFFECT_SPRITES = {
    Sprite_Assets::id_trail_debug,   Sprite_Assets::id_trail_tiny_trail, Sprite_Assets::id_lightning_fade,
    Sprite_Assets::id_lightning_animated_1, Sprite_Assets::id_flare_1,   Sprite_Assets::id_trail_glowy_ribbon,
};

class Effect_Pass_Test : public render_test::Render_GL_Fixture {
protected:
    void SetUp() override {
        // Opening the context can fail with a fatal assertion, so the fixture returns before it
        // builds programs on a context that does not exist.
        Open(160, 96);
        if (HasFatalFailure()) return;
        Build_Program(Assets::shaders_trail_shader, "trail.vert", "trail.frag");
        Build_Program(Assets::shaders_lightning_shader, "lightning.vert", "lightning.frag");
        Build_Program(Assets::shaders_flare_sprite_shader, "flare_sprite.vert", "flare_sprite.frag");
        if (HasFatalFailure()) return;
        // The sprite database reads its frames from these atlases, so the atlases are built first,
        // from EFFECT_SPRITES only; any other sprite, like the rock used below, has no frame.
        atlases = std::make_unique<render_test::White_Atlases>(white, EFFECT_SPRITES);
        sprites = std::make_unique<Sprite_Database>(GAME_SPRITE_CATALOGUE, *atlases);
        services.sprite_database = sprites.get();
        // The resource entry borrows the test database's pointer rather than owning it, and the
        // services find the tweaks through this shared handle.
        tweak_handle->data = tweaks.db.get();
        services.tweak_db = tweak_handle;
    }
    void TearDown() override {
        // Detach the borrowed pointer before the base teardown runs, so the shared entry no longer
        // refers to the test database.
        tweak_handle->data = nullptr;
        Render_GL_Fixture::TearDown();
    }

    const Camera_View& View() const { return output->camera_view; }
    glm::vec3 Ground(float sx, float sy) const { return Ground_Under_Screen_Point(View(), sx, sy); }
    // The bolt look from EFFECT_TWEAKS: trunk width 0.6, no branches, no drift and no offset;
    // tests copy it and change fields on the copy.
    const Lightning_Config& Look() const { return *tweaks.db->Get_Lightning_Config(Lightning_Config_Id::boss_3_generator); }
    // The two ends sit on the ground under screen x -0.6 and 0.6 on the centre line, and the
    // middle point sits halfway between them; seed 7 is the default, so two calls with the same
    // phase give the same record.
    Lightning_Instance Bolt(float phase, uint32_t seed = 7) const {
        const glm::vec3 a = Ground(-0.6f, 0.0f), b = Ground(0.6f, 0.0f);
        return Lightning_Instance{int32_t(Lightning_Config_Id::boss_3_generator), a, (a + b) * 0.5f, b, phase, seed};
    }
    // Builds into a 2048-vertex buffer, then trims the buffer to the vertex count the builder
    // returns.
    std::vector<Lightning_Vertex> Build(const Lightning_Instance& bolt, const Lightning_Config& look) const {
        std::vector<Lightning_Vertex> out(2048);
        const Sprite_Frame& animation = *sprites->Get_Frame(Sprite_Assets::id_lightning_animated_1);
        const int32_t n = Build_Lightning_Bolt(bolt, look, View(), animation,
                                               Make_Lightning_Fade_Uvs(sprites->Get_Frame(Sprite_Assets::id_lightning_fade)),
                                               out.data(), int32_t(out.size()), 0);
        out.resize(size_t(n));
        return out;
    }
    // Reads the whole default framebuffer as RGBA bytes, width × height × 4 of them.
    std::vector<unsigned char> Frame_Pixels() const {
        std::vector<unsigned char> pixels(size_t(width * height * 4));
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        return pixels;
    }
    // Counts the pixels whose R+G+B sum is over 30, so faint values do not count as light:
    // (10,10,10) sums to exactly 30 and is not lit, while (11,10,10) is.
    static int32_t Lit(const std::vector<unsigned char>& pixels) {
        int32_t lit = 0;
        for (size_t i = 0; i < pixels.size(); i += 4) lit += (pixels[i] + pixels[i + 1] + pixels[i + 2]) > 30 ? 1 : 0;
        return lit;
    }
    // Returns a pointer into the fixture's one sampled buffer, so each call overwrites the result
    // of the previous call.
    unsigned char* Sample(float sx, float sy) {
        const glm::ivec2 at = Pixel_Of(sx, sy, width, height);
        Pixel(at.x, at.y, sampled);
        return sampled;
    }

    Test_Tweak_DB tweaks{EFFECT_TWEAKS};
    Resource_Handle tweak_handle = std::make_shared<Resource_Entry>();
    unsigned char sampled[4] = {};
};

TEST_F(Effect_Pass_Test, TrailRecordsAreJoinedMappedIntoTheirSpriteAndSkippedWhenTheyCannot) {
    // Writes no more than TRAIL_POINT_CAPACITY points, even when point_count claims more. Points
    // alternate between u 0 and u 1 at v 0.5, and every component of point k's position is k.
    auto add = [this](int16_t sprite, int32_t points) {
        Trail_Instance* trail = output->Append_Trail();
        trail->sprite_id = sprite;
        trail->point_count = points;
        for (int32_t k = 0; k < std::min(points, int32_t(TRAIL_POINT_CAPACITY)); ++k)
            trail->points[k] = Trail_Point{glm::vec3(float(k)), glm::vec2(k % 2, 0.5f), glm::vec4(1.0f)};
    };
    add(int16_t(Sprite_Assets::id_trail_glowy_ribbon), 4);
    add(int16_t(Sprite_Assets::id_trail_glowy_ribbon), 0);   // nothing to draw
    add(int16_t(Sprite_Assets::id_objects_rock_square_1), 4);  // not in the atlas
    add(int16_t(Sprite_Assets::id_trail_glowy_ribbon), 70);  // past the record: held to 64
    std::vector<Trail_Vertex> out(200);
    const int32_t n = Write_Trail_Strips(*output, *sprites, out.data(), int32_t(out.size()), 0);
    // Each drawn trail adds its points plus its first and last vertex repeated: 4+2 for the first
    // record and 64+2 for the clamped one. The zero-point record and the rock record add nothing.
    ASSERT_EQ(n, (4 + 2) + (64 + 2));
    const Sprite_Frame& frame = *sprites->Get_Frame(Sprite_Assets::id_trail_glowy_ribbon);
    EXPECT_EQ(std::memcmp(&out[0], &out[1], sizeof(Trail_Vertex)), 0);  // the strip's first vertex, twice
    EXPECT_EQ(std::memcmp(&out[4], &out[5], sizeof(Trail_Vertex)), 0);  // and its last
    // out[2] is the strip's second point (k=1, uv (1, 0.5)) mapped into the frame: u 1 lands on
    // u_max, and v 0.5 lands halfway between v_min and v_max.
    EXPECT_FLOAT_EQ(out[2].uv[0], frame.u_max);
    EXPECT_FLOAT_EQ(out[2].uv[1], (frame.v_min + frame.v_max) * 0.5f);

    // A strip that does not fit the room left is skipped whole; a shorter one after it still goes in.
    output->trails.Clear();
    add(int16_t(Sprite_Assets::id_trail_glowy_ribbon), 10);
    add(int16_t(Sprite_Assets::id_trail_glowy_ribbon), 2);
    // With room for 8, the 10-point trail needs 12 and is dropped whole; the 2-point trail needs 4
    // and fits, so 4 vertices are written.
    EXPECT_EQ(Write_Trail_Strips(*output, *sprites, out.data(), 8, 0), 4);
}

TEST_F(Effect_Pass_Test, TinyTrailsFadeAtBothEndsAgeOutAndStartAfreshForANewEntity) {
    Tiny_Trail_Histories histories;
    const Tweak_DB& db = *tweaks.db;
    const Sprite_Frame& frame = *sprites->Get_Frame(Sprite_Assets::id_trail_tiny_trail);
    std::vector<Trail_Vertex> out(4096);
    auto add_points = [this](Entity_Handle entity, int32_t count,
                             int32_t config = int32_t(Tiny_Trail_Config_Id::boss_3_epic_beam)) {
        for (int32_t k = 0; k < count; ++k)
            output->tiny_trail_points.Push(Tiny_Trail_Point{config, entity, glm::vec3(float(k) * 0.5f, 4.0f, 0.0f)});
    };
    // Rebuilds a fresh history for a single entity with the fade tweak held for this scope. It
    // then takes the red of every second vertex, starting at index 1 and stopping before the last;
    // that gives one value per point, so 2 points give 2 values and 7 give 7.
    auto colours = [&](int32_t fade_points, int32_t points) {
        Tweak_Scope<int32_t> scope(trail__tiny__fade_points, fade_points);
        Tiny_Trail_Histories fresh;
        output->tiny_trail_points.Clear();
        add_points(Make_Entity_Handle(5, 1), points);
        fresh.Gather(*output);
        const int32_t n = fresh.Build(db, View(), frame, out.data(), int32_t(out.size()), 0);
        std::vector<float> reds;
        for (int32_t v = 1; v + 1 < n; v += 2) reds.push_back(out[size_t(v)].colour[0]);
        return reds;
    };
    // Two points with three fade points: both ends dark. Seven reach full colour in the middle.
    EXPECT_EQ(colours(3, 2), (std::vector<float>{0.0f, 0.0f}));
    // With seven points and three fade points, the middle point (index 3) is past the fade from
    // both ends, while index 2 is still inside it.
    const std::vector<float> seven = colours(3, 7);
    ASSERT_EQ(seven.size(), 7u);
    EXPECT_FLOAT_EQ(seven[3], 1.0f);
    EXPECT_LT(seven[2], 1.0f);
    // No fade points at all: no fade.
    EXPECT_EQ(colours(0, 2), (std::vector<float>{1.0f, 1.0f}));

    // Points outside the entity range or of an unknown configuration are dropped.
    output->tiny_trail_points.Clear();
    // The first point is dropped for its entity; the next two are dropped because 9999 and -1 are
    // not Tiny_Trail_Config ids.
    output->tiny_trail_points.Push(Tiny_Trail_Point{0, Entity_Handle(ENTITY_NONE), glm::vec3(1.0f)});
    output->tiny_trail_points.Push(Tiny_Trail_Point{9999, Make_Entity_Handle(7, 1), glm::vec3(1.0f)});
    output->tiny_trail_points.Push(Tiny_Trail_Point{-1, Make_Entity_Handle(8, 1), glm::vec3(1.0f)});
    histories.Gather(*output);
    EXPECT_EQ(histories.Count(), 0);

    // A trail keeps at most 16 points, shrinks from its old end once its entity stops, and goes.
    output->tiny_trail_points.Clear();
    // Twenty points for one entity, but the history holds 16.
    add_points(Make_Entity_Handle(9, 1), 20);
    histories.Gather(*output);
    ASSERT_EQ(histories.Count(), 1);
    EXPECT_EQ(histories.At(0).Size(), 16);
    // An empty gather adds nothing, and aging by 0.6 outlasts the 0.5 point_lifetime from
    // EFFECT_TWEAKS, so every point goes, then the trail, then the slot for index 9.
    output->tiny_trail_points.Clear();
    histories.Gather(*output);
    histories.Age(0.6f, db);
    EXPECT_EQ(histories.Count(), 0);
    EXPECT_EQ(histories.Slot_Of(9), -1);

    // The index reused by a new entity starts a new trail.
    output->tiny_trail_points.Clear();
    add_points(Make_Entity_Handle(9, 1), 3);
    histories.Gather(*output);
    output->tiny_trail_points.Clear();
    // Same index 9 with generation 2 instead of 1: the 3-point history is replaced by one that
    // holds only the new point.
    add_points(Make_Entity_Handle(9, 2), 1);
    histories.Gather(*output);
    ASSERT_EQ(histories.Count(), 1);
    EXPECT_EQ(histories.At(0).Size(), 1);
    EXPECT_EQ(histories.At(0).entity, Make_Entity_Handle(9, 2));

    // A 129th entity gets no trail.
    output->tiny_trail_points.Clear();
    // TINY_TRAIL_HISTORY_CAPACITY + 1 entities, from index 100 on, with one point each; the last
    // of them finds no free slot.
    for (uint32_t e = 100; e < 100 + TINY_TRAIL_HISTORY_CAPACITY + 1; ++e) add_points(Make_Entity_Handle(e, 1), 1);
    histories.Gather(*output);
    EXPECT_EQ(histories.Count(), TINY_TRAIL_HISTORY_CAPACITY);
}

TEST_F(Effect_Pass_Test, SubdivisionStopsAtItsLimitAndOnALineThatHasShrunkAway) {
    Lightning_Config look = Look();
    // The offset is shared by every row below; each row sets its own length limit.
    look.point_interval_length_limit = 0.25f;
    look.offset_per_unit_range = glm::vec2(0.0f, 0.2f);
    struct Row {
        const char* what;
        glm::vec3 a, b, c;
        float limit;
        int32_t fewest, most;
    };
    // Each row gives the fewest and the most points allowed after subdividing a three-point line.
    const Row rows[] = {
        {"one point three times: not split", glm::vec3(2.0f), glm::vec3(2.0f), glm::vec3(2.0f), 0.25f, 3, 3},
        {"shorter than twice the limit", {0, 0, 0}, {0.2f, 0, 0}, {0.4f, 0, 0}, 0.25f, 3, 3},
        {"long: split up to 65 points", {0, 0, 0}, {5, 0, 0}, {10, 0, 0}, 0.25f, 33, 65},
        {"no limit: shrinks to one point and stops", glm::vec3(2.0f), glm::vec3(2.0f), glm::vec3(2.0f), -1.0f, 0, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        look.point_interval_length_limit = row.limit;
        Lightning_Polyline line;
        line.points[0] = row.a;
        line.points[1] = row.b;
        line.points[2] = row.c;
        line.count = 3;
        // A fixed seed for each row, so the random offsets of a row repeat on every run.
        Random_Generator random(3);
        Lightning_Subdivide(line, look, random);
        EXPECT_GE(line.count, row.fewest);
        EXPECT_LE(line.count, row.most);
    }
    // The axis directions include ±z and a unit diagonal; each result must be unit length and at
    // right angles to its input.
    for (const glm::vec3 d : {glm::vec3(1, 0, 0), glm::vec3(0, 0, 1), glm::vec3(0, 0, -1), glm::vec3(0.6f, 0.8f, 0)}) {
        const glm::vec3 n = Lightning_Perpendicular(d);
        EXPECT_NEAR(glm::length(n), 1.0f, 1e-5f);
        EXPECT_NEAR(glm::dot(n, d), 0.0f, 1e-5f);
    }
}

TEST_F(Effect_Pass_Test, ABoltIsAFunctionOfItsRecordAndItsLightOfItsPhase) {
    Lightning_Config look = Look();
    look.branching_count_range = glm::ivec2(2, 4);
    look.offset_per_unit_range = glm::vec2(0.0f, 0.2f);
    look.anim_dist_range = glm::vec2(0.0f, 0.1f);
    // Branches, offsets and animation are all switched on, yet two builds of the same record must
    // match byte for byte, so the output follows the record alone.
    const std::vector<Lightning_Vertex> a = Build(Bolt(0.3f), look), b = Build(Bolt(0.3f), look);
    ASSERT_FALSE(a.empty());
    ASSERT_EQ(a.size(), b.size());
    EXPECT_EQ(std::memcmp(a.data(), b.data(), a.size() * sizeof(Lightning_Vertex)), 0);
    const std::vector<Lightning_Vertex> other = Build(Bolt(0.3f, 8), look);
    // Changing only the seed from 7 to 8 must change either the vertex count or the bytes.
    EXPECT_TRUE(other.size() != a.size() || std::memcmp(a.data(), other.data(), a.size() * sizeof(Lightning_Vertex)) != 0);

    // A straight bolt without branches: its brightness by phase (full phase 0.5, growing at 0.5 alpha).
    look = Look();
    struct Row {
        float phase;
        int32_t brightest, darkest;  // colour bytes over its points
    };
    // At 0.75 every point is 128 and at 1.0 every point is dark. At 0.25 and 0.0 the bolt is still
    // growing, so some points are at 128 and some at 0.
    const Row rows[] = {{0.75f, 128, 128}, {1.0f, 0, 0}, {0.25f, 128, 0}, {0.0f, 128, 0}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.phase);
        const std::vector<Lightning_Vertex> bolt = Build(Bolt(row.phase), look);
        ASSERT_GE(bolt.size(), 8u);
        int32_t brightest = 0, darkest = 255;
        for (size_t v = 1; v + 1 < bolt.size(); ++v) {
            brightest = std::max(brightest, int32_t(bolt[v].colour[0]));
            darkest = std::min(darkest, int32_t(bolt[v].colour[0]));
            EXPECT_EQ(bolt[v].colour[3], 0);  // adds light
        }
        EXPECT_EQ(brightest, row.brightest);
        EXPECT_EQ(darkest, row.darkest);
    }
    // One point three times has nowhere to grow, and its path of one point sits at 0.
    const glm::vec3 p = Ground(0.0f, 0.0f);
    // All three points are the same ground point, so the bolt has zero length.
    const std::vector<Lightning_Vertex> point = Build(Lightning_Instance{int32_t(Lightning_Config_Id::boss_3_generator), p, p, p, 0.8f, 5}, look);
    ASSERT_EQ(point.size(), 8u);
    // Even a bolt of zero length must give finite positions; no NaN may reach the vertices.
    for (const Lightning_Vertex& v : point) EXPECT_FALSE(std::isnan(v.position[0]));
}

TEST_F(Effect_Pass_Test, AFlareCentresOnItsLightByItsPivotAndScalesWithTheView) {
    const glm::vec3 light = Ground(0.0f, 0.0f);
    output->flares.Push(Flare_Instance{light, 2.0f, glm::vec3(1.0f), int32_t(Sprite_Assets::id_flare_1)});
    // The rock sprite has no frame in the white atlases.
    output->flares.Push(Flare_Instance{light, 2.0f, glm::vec3(1.0f), int32_t(Sprite_Assets::id_objects_rock_square_1)});
    std::vector<Flare_Vertex> out(16);
    ASSERT_EQ(Write_Flare_Quads(*output, *sprites, out.data(), 16), 4);  // the unknown sprite is skipped
    // The side of the quad grows with the flare's size of 2.0 and with the view's pixel_scale.
    // With the default pivot, corner 0 sits at minus half a side and corner 3 at plus half a side,
    // so the quad is centred on the light.
    const float size = 48.0f * 2.0f * View().pixel_scale;
    EXPECT_NEAR(out[0].position[0], -size * 0.5f, 1e-5f);
    EXPECT_NEAR(out[0].position[1], -size * 0.5f, 1e-5f);
    EXPECT_NEAR(out[3].position[0], size * 0.5f, 1e-5f);
    EXPECT_NEAR(out[3].position[1], size * 0.5f, 1e-5f);

    // This changes the database's own frame in place, so later builds in this test see the new
    // pivot.
    Sprite_Frame& frame = sprites->frames.items[Sprite_Assets::id_flare_1];
    frame.pivot_x = frame.pivot_y = 0.0f;  // the lower-left corner on the light
    output->camera_view.pixel_scale *= 2.0f;  // zoomed in twice
    ASSERT_EQ(Write_Flare_Quads(*output, *sprites, out.data(), 16), 4);
    EXPECT_NEAR(out[0].position[0], 0.0f, 1e-5f);
    // Doubling pixel_scale doubles the side, and with the corner pivot, corner 3 lands at 2 ×
    // size.
    EXPECT_NEAR(out[3].position[0], 2.0f * size, 1e-5f);
}

TEST_F(Effect_Pass_Test, EachPassDrawsItsLightWhereItBelongs) {
    Make_Manager();
    // A trail quad over the middle of the screen, orange.
    Trail_Instance* trail = output->Append_Trail();
    trail->sprite_id = int16_t(Sprite_Assets::id_trail_glowy_ribbon);
    // Strip order (-,-), (-,+), (+,-), (+,+), with uv (k/2, k%2), so u follows screen x and v
    // follows screen y.
    const float corners[4][2] = {{-0.3f, -0.3f}, {-0.3f, 0.3f}, {0.3f, -0.3f}, {0.3f, 0.3f}};
    for (int k = 0; k < 4; ++k)
        trail->points[k] = Trail_Point{Ground(corners[k][0], corners[k][1]), glm::vec2(k / 2, k % 2),
                                       glm::vec4(1.0f, 0.5f, 0.0f, 0.0f)};
    trail->point_count = 4;
    Draw_Frame();
    EXPECT_TRUE(Near_Colour(Sample(0.0f, 0.0f), 1.0f, 0.5f, 0.0f));
    // A point outside the quad stays black.
    EXPECT_TRUE(Near_Colour(Sample(0.9f, 0.8f), 0.0f, 0.0f, 0.0f));

    // A bolt across the screen: the same record draws the same pixels; at its end, none.
    output->trails.Clear();
    *output->lightning.Append() = Bolt(0.75f);
    Draw_Frame();
    const std::vector<unsigned char> first = Frame_Pixels();
    EXPECT_GT(Lit(first), 20);
    EXPECT_GT(int(Sample(0.0f, 0.0f)[0]), 60);
    // A second draw of the unchanged record must give the same frame, pixel for pixel.
    Draw_Frame();
    EXPECT_EQ(first, Frame_Pixels());
    output->lightning.items[0].phase = 1.0f;
    Draw_Frame();
    EXPECT_EQ(Lit(Frame_Pixels()), 0);
    // A look id that does not exist drops the bolt before it reaches the effect buffer.
    output->lightning.items[0].config = 999;  // no such look: skipped
    Draw_Frame();
    EXPECT_EQ(manager->effect_buffers->lightning.count, 0);

    // A flare centred on its light; switched off, its quad is built but not drawn.
    output->lightning.Clear();
    output->flares.Push(Flare_Instance{Ground(0.0f, 0.0f), 4.0f, glm::vec3(0.0f, 1.0f, 0.0f),
                                       int32_t(Sprite_Assets::id_flare_1)});
    Draw_Frame();
    // Half the quad's side is 48 × 4 × pixel_scale / 2. Samples at 0.8 of that in all four
    // directions fall inside the quad; samples at 1.3 fall outside it.
    const float half = 48.0f * 4.0f * View().pixel_scale * 0.5f;
    EXPECT_TRUE(Near_Colour(Sample(0.0f, 0.0f), 0.0f, 1.0f, 0.0f));
    EXPECT_TRUE(Near_Colour(Sample(-half * 0.8f, 0.0f), 0.0f, 1.0f, 0.0f));
    EXPECT_TRUE(Near_Colour(Sample(half * 0.8f, 0.0f), 0.0f, 1.0f, 0.0f));
    EXPECT_TRUE(Near_Colour(Sample(0.0f, -half * 0.8f), 0.0f, 1.0f, 0.0f));
    EXPECT_TRUE(Near_Colour(Sample(0.0f, half * 0.8f), 0.0f, 1.0f, 0.0f));
    EXPECT_TRUE(Near_Colour(Sample(half * 1.3f, 0.0f), 0.0f, 0.0f, 0.0f));
    EXPECT_TRUE(Near_Colour(Sample(-half * 1.3f, 0.0f), 0.0f, 0.0f, 0.0f));
    // Tweak_Scope holds the flag only until the end of the test.
    Tweak_Scope<bool> off(renderer__disable_flares, true);
    Draw_Frame();
    // Four vertices are still written; only the drawing is switched off.
    EXPECT_EQ(manager->effect_buffers->flares.count, 4);
    EXPECT_EQ(Lit(Frame_Pixels()), 0);
}

TEST_F(Effect_Pass_Test, ABoltIsAsBrightWhereverItsFadeSpriteSitsInTheAtlas) {
    // The fade is read from the fade sprite itself, so moving the sprite in the
    // atlas (here to the texture's far corner) leaves the bolt's light as it was.
    *output->lightning.Append() = Bolt(0.75f);
    Make_Manager();
    Draw_Frame();
    const std::vector<unsigned char> near_corner = Frame_Pixels();
    // Drop the manager before moving the fade frame, and make a new one afterwards, so the moved
    // UVs are what the new manager sees.
    manager.reset();
    Sprite_Frame& fade = sprites->frames.items[Sprite_Assets::id_lightning_fade];
    // Moves the fade frame to the quarter of the texture where u and v both run from 0.75 to 1.
    fade.u_min = fade.v_min = 0.75f;
    fade.u_max = fade.v_max = 1.0f;
    Make_Manager();
    Draw_Frame();
    EXPECT_GT(Lit(near_corner), 20);
    EXPECT_EQ(near_corner, Frame_Pixels());
}

}  // namespace
