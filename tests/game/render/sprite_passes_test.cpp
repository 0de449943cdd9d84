// The world's sprite, skeleton-mesh, overlay and health-bar passes on a real
// context: what they skip, where they stop when the buffers are full, and the
// sort, cell range and bar rounding they rest on.
#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "engine/graphics/gl_api.h"
#include "engine/graphics/graphics.h"
#include "engine/graphics/render_target.h"
#include "game/render/render_passes.h"
#include "game/render/render_buffers.h"
#include "game/render/render_gl_fixture.h"
#include "game/render/sprite_passes.h"
#include "game/sim/camera_view.h"

namespace {

using render_test::Near_Colour;

// Each test fills `output` with items before Make_Manager, draws with Draw_Frame, then reads
// pixels back through Sample; Make_Manager is called again after anything it reads (lighting,
// resolution) changes, once the old manager is reset.
class Sprite_Pass_Test : public render_test::Render_GL_Fixture {
protected:
    // Open makes the 160 x 96 context; after a fatal failure there the return keeps the GL calls
    // below from running without one. The 1 x 1 white texture with nearest filtering is what
    // Add_Mesh gives meshes that name no texture of their own.
    void SetUp() override {
        Open(160, 96);
        if (HasFatalFailure()) return;
        glGenTextures(1, &second_texture);
        glBindTexture(GL_TEXTURE_2D, second_texture);
        const unsigned char white_texel[4] = {255, 255, 255, 255};
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white_texel);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    }
    // A name of 0 means SetUp never made the texture, so there is nothing to delete; the delete
    // runs before the fixture's own teardown.
    void TearDown() override {
        if (second_texture) glDeleteTextures(1, &second_texture);
        Render_GL_Fixture::TearDown();
    }

    // A sprite at screen point (sx, sy), pushed `depth` cells towards the viewer
    // along the screen's vertical (which keeps its place on the screen only
    // roughly: depth is for ordering items at one place).
    void Add_Sprite(int32_t id, float sx, float sy, glm::vec3 colour) {
        // Append returns null once the sprite buffer is full; a failed ASSERT here leaves only
        // this helper, not the calling test. The default assignment resets every field before the
        // few set below.
        Sprite_Instance* sprite = output->sprites.Append();
        ASSERT_NE(sprite, nullptr);
        *sprite = Sprite_Instance();
        // The sprite stands on the ground point that the camera shows at (sx, sy), so Sample at
        // the same point lands on it.
        sprite->position = Ground_Under_Screen_Point(output->camera_view, sx, sy);
        sprite->colour = glm::vec4(colour, 1.0f);
        sprite->scale = glm::vec2(1.0f);
        // Ids are cut to 16 bits here; the tests pass only ids that fit, up to 32767.
        sprite->sprite_id = int16_t(id);
    }
    // A square skeleton mesh of `vertex_count` vertices (the first four make the
    // square, the rest repeat its centre) at screen point (sx, sy).
    Spine_Output_Record* Add_Mesh(float sx, float sy, glm::vec3 colour, int32_t vertex_count = 4,
                                  uint32_t texture = 0) {
        // Push gives null when the mesh buffer is full, and the helper passes that on so callers
        // can assert on it.
        Spine_Output_Record* mesh = output->spine_instances.Push();
        if (!mesh) return nullptr;
        // A texture of 0 means the fixture's white texture.
        mesh->texture_name = int32_t(texture ? texture : second_texture);
        const float corners[4][2] = {{-20.0f, 20.0f}, {-20.0f, -20.0f}, {20.0f, 20.0f}, {20.0f, -20.0f}};
        // Every slot up to capacity is written, not just vertex_count of them, so a vertex_count
        // above 4 reads defined data: the extra vertices sit at the centre with UV (0.5, 0.5) and
        // add to the vertex total without drawing anything new.
        for (int32_t i = 0; i < SPINE_OUTPUT_VERTEX_CAPACITY; ++i)
            mesh->vertices[i] = Spine_Vertex{i < 4 ? corners[i][0] : 0.0f, i < 4 ? corners[i][1] : 0.0f, 0.5f, 0.5f,
                                             colour.r, colour.g, colour.b, 1.0f};
        // Two triangles sharing the edge from vertex 1 to vertex 2 cover the square whose corners
        // are at plus or minus 20.
        const uint16_t indices[6] = {0, 1, 2, 1, 2, 3};
        for (int i = 0; i < 6; ++i) mesh->indices[i] = indices[i];
        mesh->vertex_count = vertex_count;
        mesh->index_count = 6;
        mesh->position = Ground_Under_Screen_Point(output->camera_view, sx, sy);
        mesh->colour = glm::vec4(1.0f, 1.0f, 1.0f, 0.0f);
        return mesh;
    }
    // The pixel is read into `sampled`, so the returned pointer holds only until the next call.
    unsigned char* Sample(float sx, float sy) {
        const glm::ivec2 at = Pixel_Of(sx, sy, width, height);
        Pixel(at.x, at.y, sampled);
        return sampled;
    }

    uint32_t second_texture = 0;
    unsigned char sampled[4] = {};
};

// Four bad ids share the middle place: -1, the first id past the database (frames.count), the
// largest 16-bit id, and an id whose frame the atlas lacks. A black middle shows that each one was
// skipped, and the blue on the right shows the pass went on after them.
TEST_F(Sprite_Pass_Test, SpritesOutsideTheDatabaseOrWithoutAtlasRecordAreSkipped) {
    const glm::vec3 red(1, 0, 0), green(0, 1, 0), blue(0, 0, 1);
    Add_Sprite(render_test::DRAWN_SPRITE, -0.8f, 0.0f, red);
    // What the middle place gets: nothing of these.
    for (const int32_t id : {-1, int32_t(sprites->frames.count), 32767,
                             int32_t(Sprite_Assets::id_objects_rock_skull_3)})  // the atlas lacks its frame
        Add_Sprite(id, 0.0f, 0.0f, green);
    Add_Sprite(render_test::DRAWN_SPRITE, 0.8f, 0.0f, blue);
    Make_Manager();
    Draw_Frame();
    EXPECT_TRUE(Near_Colour(Sample(-0.8f, 0.0f), 1, 0, 0));
    EXPECT_TRUE(Near_Colour(Sample(0.0f, 0.0f), 0, 0, 0));
    EXPECT_TRUE(Near_Colour(Sample(0.8f, 0.0f), 0, 0, 1));
}

// A lightmap of two halves: red light on the cells x < 32, green on the rest
// (or the two colours given).
class Two_Colour_Lighting final : public Level_Lighting {
public:
    // The lightmap is a 2 x 1 RGBA8 target, one texel for each half. glClear ignores the viewport
    // but keeps to the scissor box, so each clear reaches only its own texel. Nearest filtering
    // then gives a lookup one half's colour whole, with no blend near the middle.
    explicit Two_Colour_Lighting(glm::vec4 low = glm::vec4(1, 0, 0, 1), glm::vec4 high = glm::vec4(0, 1, 0, 1)) {
        lightmap.Create_RGBA8(glm::ivec2(2, 1));
        glBindFramebuffer(GL_FRAMEBUFFER, lightmap.Get_Target()->framebuffer);
        glEnable(GL_SCISSOR_TEST);
        for (int half = 0; half < 2; ++half) {
            glViewport(half, 0, 1, 1);
            glScissor(half, 0, 1, 1);
            Clear_Color_Buffer(half == 0 ? low : high);
        }
        glDisable(GL_SCISSOR_TEST);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glBindTexture(GL_TEXTURE_2D, lightmap.Get_View().name);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    }
    // Only the lightmap exists here; any other target is answered with null.
    const Render_Target* Get_Target(Level_Target which) const override {
        return which == LEVEL_TARGET_LIGHTMAP ? &lightmap : nullptr;
    }
    void Wait_For_Lights(Game_Task*) override {}
    void Draw_Point_Lights(const glm::mat3&) override {}

    Render_Target lightmap;
};

TEST_F(Sprite_Pass_Test, GroundMultiplyTakesTheLightUnderTheSprite) {
    // Over the middle of a 64 x 64 level: the left of the screen lies on x > 32.
    output->level.cell_width = output->level.cell_height = 64;
    // The camera sits at the centre of a 64 x 64 level, so screen x = 0 falls near cell x = 32,
    // where the light changes colour.
    Make_Camera_View(output->camera_view, glm::vec3(32.0f, 32.0f, 0.0f), Aspect(), 64, 64);
    struct Case {
        float sx, sy;
        float multiply;
        glm::vec3 seen;
    };
    const Case cases[] = {
        {-1.2f, -0.5f, 1.0f, {0, 1, 0}},     // on green light
        {1.2f, -0.5f, 1.0f, {1, 0, 0}},      // on red light
        {-1.2f, 0.5f, 0.0f, {1, 1, 1}},      // takes none of it
        {1.2f, 0.5f, 0.5f, {1, 0.5f, 0.5f}}, // half of the red
    };
    for (const Case& c : cases) {
        // This checks the case table's premise: a point right of the screen's middle lies on
        // ground with x < 32, which is red light.
        ASSERT_EQ(Ground_Under_Screen_Point(output->camera_view, c.sx, c.sy).x < 32.0f, c.sx > 0.0f);
        Add_Sprite(render_test::DRAWN_SPRITE, c.sx, c.sy, glm::vec3(1.0f));
        // The multiply sets how much of the light tints the sprite: the white sprite on red light
        // at 0.5 comes out as (1, 0.5, 0.5), halfway between white and red.
        output->sprites.items[output->sprites.Size() - 1].ground_multiply = c.multiply;
    }
    Make_Manager();
    // The lighting is swapped in after Make_Manager and before the frame is drawn.
    manager->level_lighting = std::make_unique<Two_Colour_Lighting>();
    Draw_Frame();
    for (const Case& c : cases)
        EXPECT_TRUE(Near_Colour(Sample(c.sx, c.sy), c.seen.r, c.seen.g, c.seen.b)) << c.sx << ", " << c.sy;
}

TEST_F(Sprite_Pass_Test, AFlippedBladeSplitsAlongTheOtherDiagonal) {
    // Red at the top of A and the foot of B, black at the other two corners: the
    // quad's middle lies on the diagonal the split takes, red only along 0-3.
    output->camera_view.pixel_scale *= 12.0f;  // tall blades, easy to sample
    const glm::vec3 a = Ground_Under_Screen_Point(output->camera_view, -0.3f, 0.3f);
    const glm::vec3 b = Ground_Under_Screen_Point(output->camera_view, 0.3f, 0.3f);
    const int16_t styles[1] = {int16_t(render_test::DRAWN_SPRITE)};
    // middle_y lies half of 48 * pixel_scale from the feet's screen height, level with the middle
    // of the blade's quad.
    const float middle_y = 0.3f - 48.0f * output->camera_view.pixel_scale * 0.5f;
    for (const uint8_t flip : {0, 1}) {
        Grass_Blade blade{};
        blade.style = 0;
        for (int k = 0; k < 3; ++k) {
            blade.foot_a[k] = a[k];
            blade.foot_b[k] = b[k];
        }
        blade.colours[0] = glm::vec4(1, 0, 0, 1);
        blade.colours[1] = glm::vec4(0, 0, 0, 1);
        blade.colours[2] = glm::vec4(0, 0, 0, 1);
        blade.colours[3] = glm::vec4(1, 0, 0, 1);
        blade.flip = flip;
        Make_Manager();
        // The manager reads the blade and the style table through these pointers, so both must
        // outlive the frame drawn below.
        manager->grass->blades = &blade;
        manager->grass->count = 1;
        manager->grass->style_sprites = styles;
        manager->grass->style_count = 1;
        manager->grass->external = true;
        // Full light under the blade: only its own colours show.
        manager->level_lighting = std::make_unique<Two_Colour_Lighting>(glm::vec4(1.0f), glm::vec4(1.0f));
        Draw_Frame();
        const unsigned char* middle = Sample(0.0f, middle_y);
        if (flip)
            EXPECT_GT(int(middle[0]), 100) << "flipped";
        else
            EXPECT_LT(int(middle[0]), 40) << "not flipped";
        // Both halves are drawn either way: near corner 0 it is red.
        EXPECT_GT(int(Sample(-0.27f, middle_y - 0.1f)[0]), 100) << int(flip);
        // The manager is reset while `blade` is still in scope, because it holds a pointer to it.
        manager.reset();
    }
}

TEST_F(Sprite_Pass_Test, MalformedSkeletonMeshesAreSkipped) {
    struct Case {
        const char* what;
        float x;
        void (*spoil)(Spine_Output_Record&);
    };
    const Case cases[] = {
        {"sound", -1.2f, [](Spine_Output_Record&) {}},
        {"too many vertices", -0.6f, [](Spine_Output_Record& m) { m.vertex_count = SPINE_OUTPUT_VERTEX_CAPACITY + 1; }},
        {"too many indices", 0.0f, [](Spine_Output_Record& m) { m.index_count = SPINE_OUTPUT_INDEX_CAPACITY + 1; }},
        {"index past its vertices", 0.6f, [](Spine_Output_Record& m) { m.indices[5] = 4; }},
        {"negative counts", 1.2f, [](Spine_Output_Record& m) { m.vertex_count = m.index_count = -6; }},
    };
    for (const Case& c : cases) c.spoil(*Add_Mesh(c.x, 0.0f, glm::vec3(0, 1, 0)));
    Make_Manager();
    Draw_Frame();
    for (const Case& c : cases)
        EXPECT_TRUE(Near_Colour(Sample(c.x, 0.0f), 0, c.x == -1.2f ? 1.0f : 0.0f, 0)) << c.what;
}

TEST_F(Sprite_Pass_Test, WhenTheVerticesRunOutThePassStopsBeforeTheNearerItems) {
    // 8192 sprites far back take 32768 of the 36864 vertices; sixteen meshes of
    // 256 vertices take the rest; the seventeenth, nearest, does not fit.
    for (int i = 0; i < FRAME_OUTPUT_SPRITE_CAPACITY; ++i)
        Add_Sprite(render_test::DRAWN_SPRITE, -1.2f, -0.9f, glm::vec3(1, 0, 0));
    // The meshes' screen heights rise from -0.5 in steps of 0.01, between the sprites at -0.9 and
    // the last mesh at 0.6, so they come after the sprites and before that mesh in depth order.
    for (int i = 0; i < 16; ++i) ASSERT_NE(Add_Mesh(0.0f, -0.5f + 0.01f * float(i), glm::vec3(0, 1, 0), 256), nullptr);
    ASSERT_NE(Add_Mesh(0.8f, 0.6f, glm::vec3(0, 0, 1), 256), nullptr);
    Make_Manager();
    Draw_Frame();
    EXPECT_TRUE(Near_Colour(Sample(-1.2f, -0.9f), 1, 0, 0));
    EXPECT_TRUE(Near_Colour(Sample(0.0f, -0.45f), 0, 1, 0));
    // Black here means the seventeenth mesh was dropped whole, not drawn in part.
    EXPECT_TRUE(Near_Colour(Sample(0.8f, 0.6f), 0, 0, 0));
}

TEST_F(Sprite_Pass_Test, AfterOneHundredAndTwentyEightTextureRunsThePassStops) {
    // Alternating textures back to front: each item starts a run. 64 meshes and
    // 64 sprites fill the 128 runs; the nearest sprite would start the 129th.
    for (int i = 0; i < 64; ++i) {
        const float y = -0.9f + 0.02f * float(i);
        Add_Sprite(render_test::DRAWN_SPRITE, -0.8f, y, glm::vec3(1, 0, 0));
        // Each mesh sits 0.01 above its sprite and uses the fixture's white texture, not the
        // sprites' atlas texture, so in depth order the texture changes at every item.
        ASSERT_NE(Add_Mesh(-0.2f, y + 0.01f, glm::vec3(0, 1, 0)), nullptr);
    }
    Add_Sprite(render_test::DRAWN_SPRITE, 0.8f, 0.8f, glm::vec3(0, 0, 1));
    Make_Manager();
    // The draw counters are zeroed just before the frame.
    GL_Get_Draw_Counters() = GL_Draw_Counters();
    Draw_Frame();
    EXPECT_TRUE(Near_Colour(Sample(-0.8f, 0.0f), 1, 0, 0));
    EXPECT_TRUE(Near_Colour(Sample(-0.2f, 0.0f), 0, 1, 0));
    // Black at the nearest sprite shows the pass stopped at the 129th run instead of drawing it.
    EXPECT_TRUE(Near_Colour(Sample(0.8f, 0.8f), 0, 0, 0));
}

TEST_F(Sprite_Pass_Test, OneDrawCallPerTextureRunNotPerSprite) {
    for (int i = 0; i < 1000; ++i)
        Add_Sprite(render_test::DRAWN_SPRITE, -1.0f + 0.002f * float(i), 0.0f, glm::vec3(1, 1, 1));
    Make_Manager();
    Draw_Frame();  // the first frame builds what the passes keep
    // Zeroing the counters here leaves only the second frame's calls counted. With one texture run
    // this is a handful of calls, not one per sprite.
    GL_Get_Draw_Counters() = GL_Draw_Counters();
    Draw_Frame();
    EXPECT_LE(GL_Get_Draw_Counters().draw_calls, 10);
}

TEST_F(Sprite_Pass_Test, OverlaySpritesKeepTheirPlaceAndSkipBadIds) {
    const float xs[3] = {-0.8f, 0.0f, 0.8f};
    // The middle overlay has id -1. It must be skipped without moving or dropping the two valid
    // ones around it.
    const int16_t ids[3] = {int16_t(render_test::DRAWN_SPRITE), -1, int16_t(render_test::DRAWN_SPRITE)};
    for (int i = 0; i < 3; ++i) {
        Overlay_Sprite_Instance* overlay = output->overlay_sprites.Push();
        *overlay = Overlay_Sprite_Instance();
        overlay->position = Ground_Under_Screen_Point(output->camera_view, xs[i], 0.0f);
        overlay->colour = glm::vec4(0, 0, 1, 1);
        overlay->scale = 1.0f;
        overlay->sprite_id = ids[i];
    }
    Make_Manager();
    Draw_Frame();
    EXPECT_TRUE(Near_Colour(Sample(-0.8f, 0.0f), 0, 0, 1));
    EXPECT_TRUE(Near_Colour(Sample(0.0f, 0.0f), 0, 0, 0));
    EXPECT_TRUE(Near_Colour(Sample(0.8f, 0.0f), 0, 0, 1));
}

TEST_F(Sprite_Pass_Test, HealthBarFillsAreClampedAndAScreenWithoutHeightDrawsNone) {
    struct Case {
        float fill;
        float left, right;  // colour at the bar's left and right ends: 1 fill, 0 background
    };
    // Fills of -0.5, 0.5, 1 and 7 show clamping to the range 0 to 1: -0.5 draws only background,
    // and 7 draws like 1. The left and right samples at x of -0.4 and 0.4 tell half from full.
    const Case cases[] = {{-0.5f, 0, 0}, {0.5f, 1, 0}, {1.0f, 1, 1}, {7.0f, 1, 1}};
    const float ys[4] = {-0.6f, -0.2f, 0.2f, 0.6f};
    for (int i = 0; i < 4; ++i) {
        Health_Bar_Instance* bar = output->health_bars.Push();
        bar->position = Ground_Under_Screen_Point(output->camera_view, 0.0f, ys[i]);
        bar->size = glm::vec2(1.0f, 0.2f);
        bar->fill = cases[i].fill;
        bar->bar_colour = glm::vec3(0, 1, 0);
        bar->border_size = 0.02f;
        bar->background_colour = glm::vec3(0.5f, 0, 0);
    }
    Make_Manager();
    Draw_Frame();
    for (int i = 0; i < 4; ++i) {
        const Case& c = cases[i];
        EXPECT_TRUE(Near_Colour(Sample(-0.4f, ys[i]), c.left ? 0 : 0.5f, c.left, 0)) << c.fill;
        EXPECT_TRUE(Near_Colour(Sample(0.4f, ys[i]), c.right ? 0 : 0.5f, c.right, 0)) << c.fill;
    }
    manager.reset();
    // With a screen height of 0, no bar may be drawn. The manager is rebuilt so that it reads the
    // new resolution.
    services.resolution.y = 0.0f;
    Make_Manager();
    Draw_Frame();
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(Near_Colour(Sample(-0.4f, ys[i]), 0, 0, 0)) << "no height";
}

TEST_F(Sprite_Pass_Test, HealthBarLengthsAreWholePixelsOfTheScreen) {
    services.resolution = glm::vec2(1920.0f, 1080.0f);
    Health_Bar_Instance* bar = output->health_bars.Push();
    bar->position = glm::vec3(8.3f, 7.9f, 0.0f);
    bar->size = glm::vec2(0.1234f, 0.0217f);
    bar->fill = 0.37f;
    bar->bar_colour = glm::vec3(1.0f);
    bar->border_size = 0.0031f;
    bar->background_colour = glm::vec3(0.0f);
    Make_Manager();
    Draw_Frame();
    GL_Mapped_Buffer<Health_Bar_Vertex>& buffer = manager->effect_buffers->health_bars;
    // The bar is written as 8 vertices. Of these, 0, 1 and 2 give the outer quad's height and
    // width, 4 the inner corner after the border, and 6 the end of the fill.
    ASSERT_EQ(buffer.count, 8);
    Health_Bar_Vertex v[8];
    glBindBuffer(GL_ARRAY_BUFFER, buffer.Get_Buffer());
    glGetBufferSubData(GL_ARRAY_BUFFER, 0, sizeof v, v);
    // One pixel is 2 / 1080 and is used on both axes, so the positions are in units where the
    // screen's height spans 2.
    const float pixel = 2.0f / 1080.0f;
    // A length passes if it is within a hundredth of a whole number of pixels.
    auto whole = [pixel](float length) { return std::abs(length / pixel - std::round(length / pixel)) < 0.01f; };
    EXPECT_TRUE(whole(v[2].position[0] - v[0].position[0])) << "width";
    EXPECT_TRUE(whole(v[1].position[1] - v[0].position[1])) << "height";
    EXPECT_TRUE(whole(v[4].position[0] - v[0].position[0])) << "border";
    EXPECT_TRUE(whole(v[6].position[0] - v[4].position[0])) << "fill";
    // The 0.37 fill must still round to a length above zero.
    EXPECT_GT(v[6].position[0], v[4].position[0]);
}

TEST(Sprite_Sort, RadixSortOrdersByDepthAndKeepsTheOrderOfEquals) {
    // A fixed seed makes every run see the same keys.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> place(-40.0f, 100.0f);
    // The counts cover the empty and tiny cases, 255 and 256 around one byte's worth, and the full
    // key capacity.
    for (const int count : {0, 1, 2, 255, 256, 1000, int(SPRITE_KEY_CAPACITY)}) {
        std::vector<uint32_t> keys(static_cast<size_t>(count)), scratch(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i) {
            // Few distinct depths, so equal depths are common.
            const float x = std::round(place(random) / 8.0f) * 8.0f;
            // The kind cycles 0, 1, 2 while the index rises, so the high bits are not in order
            // among keys of equal depth.
            keys[size_t(i)] = Sprite_Sort_Key(x, 0.0f, uint32_t(i % 3), uint32_t(i));
        }
        std::vector<uint32_t> expected = keys;
        // Only the low 16 depth bits are compared, and the sort is stable. Equal depths must keep
        // their input order, which a sort over the whole key would break, since there the kind
        // would order them first.
        std::stable_sort(expected.begin(), expected.end(),
                         [](uint32_t a, uint32_t b) { return (a & 0xFFFFu) < (b & 0xFFFFu); });
        Radix_Sort_Sprite_Keys(keys.data(), scratch.data(), count);
        EXPECT_EQ(keys, expected) << count;
    }
}

TEST(Sprite_Sort, KeysPutFartherItemsFirstAndHoldTheirKindAndIndex) {
    // A lower key is drawn first. The depth bits of x = 1 come before those of x = 2.
    EXPECT_LT(Sprite_Sort_Key(1.0f, 1.0f, 0, 0) & 0xFFFFu, Sprite_Sort_Key(2.0f, 1.0f, 0, 0) & 0xFFFFu);
    // x = -500 gets the same depth bits as -32, and 900 the same as 160, so depths past those ends
    // share the end values.
    EXPECT_EQ(Sprite_Sort_Key(-500.0f, 0.0f, 0, 0) & 0xFFFFu, Sprite_Sort_Key(-32.0f, 0.0f, 0, 0) & 0xFFFFu);
    EXPECT_EQ(Sprite_Sort_Key(900.0f, 0.0f, 0, 0) & 0xFFFFu, Sprite_Sort_Key(160.0f, 0.0f, 0, 0) & 0xFFFFu);
    // The largest index must survive in the bits from 18 up, with the kind in bits 16 and 17.
    const uint32_t key = Sprite_Sort_Key(3.0f, 4.0f, SPRITE_ITEM_GRASS, SPRITE_KEY_CAPACITY - 1);
    EXPECT_EQ((key >> 16) & 3u, uint32_t(SPRITE_ITEM_GRASS));
    EXPECT_EQ(key >> 18, uint32_t(SPRITE_KEY_CAPACITY - 1));
}

TEST(View_Cell_Range, CoversTheViewWithinTheLevelAndIsEmptyForAnEmptyLevel) {
    Camera_View view;
    Init_Camera_View(view);
    // A 32 x 32 view is centred on cell (16, 16) at a 16:9 aspect.
    Make_Camera_View(view, glm::vec3(16.0f, 16.0f, 0.0f), 16.0f / 9.0f, 32, 32);
    struct Case {
        glm::ivec2 level;
        bool empty_x, empty_y;
    };
    const Case cases[] = {{{32, 32}, false, false}, {{64, 64}, false, false}, {{4, 4}, false, false},
                          {{0, 32}, true, false},   {{32, 0}, false, true},   {{0, 0}, true, true},
                          {{-5, 3}, true, false}};
    for (const Case& c : cases) {
        glm::ivec2 first, end;
        Get_View_Cell_Range(view, c.level, first, end);
        for (int axis = 0; axis < 2; ++axis) {
            const bool empty = axis == 0 ? c.empty_x : c.empty_y;
            if (empty) {
                EXPECT_EQ(first[axis], 0);
                EXPECT_EQ(end[axis], 0);
            } else {
                EXPECT_GE(first[axis], 0);
                EXPECT_LT(first[axis], end[axis]);
                EXPECT_LE(end[axis], c.level[axis]);
                // The camera's own cell is in view.
                if (c.level[axis] > 16) {
                    EXPECT_TRUE(first[axis] <= 16 && 16 < end[axis]);
                }
            }
        }
    }
}

}  // namespace
