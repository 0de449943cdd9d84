// The debug vector lists and their renderer: each kind of shape lands where it
// should in its colour, shapes with no segments draw nothing, the renderer's
// store stops at 16-bit indices, the list at its capacity, and colours pack to
// bytes as the shaders read them.
#include <cmath>

#include "engine/graphics/shader_program.h"
#include "engine/graphics/vector_list.h"
#include "engine/graphics/vector_renderer.h"
#include "engine/reflection/tweaks_engine.h"
#include "engine/resources/resource_types.h"
#include "gl_test_context.h"

namespace {

// Clip space straight through: the 2D view is the identity in these tests.
const char* const VERTEX =
    "attribute vec2 in_pos;\nattribute vec4 in_color;\nuniform mat3 uni_view_transform_2d;\nvarying vec4 v_color;\n"
    "void main() {\n  vec3 p = uni_view_transform_2d * vec3(in_pos, 1.0);\n  v_color = in_color;\n"
    "  gl_Position = vec4(p.xy, 0.0, 1.0);\n}\n";
// Writes the colour interpolated from in_color unchanged.
const char* const FRAGMENT = "varying vec4 v_color;\nvoid main() { gl_FragColor = v_color; }\n";

// Side of the square render target in pixels, also used by At.
constexpr int SIZE = 64;

class Vector_Renderer_Test : public GL_Test {
protected:
    void SetUp() override {
        GL_Test::SetUp();
        // If opening the window failed there is no context to draw into.
        if (HasFatalFailure()) return;
        Start_Drawing(SIZE);
        program.Build("", VERTEX, "", FRAGMENT);
        ASSERT_TRUE(program.Is_Valid());
        handle = std::make_shared<Resource_Entry>();
        // The renderer reaches the program through this handle, in the same form a resource
        // manager hands it over.
        handle->data = &program;
    }
    void TearDown() override {
        // Puts back the segment counts captured when the fixture was built, since one test sets
        // them to 0 and -3.
        engine__vector_renderer__circle_segment_rough_cnt = rough;
        engine__vector_renderer__circle_segment_smooth_cnt = smooth;
        // Cleared so the handle no longer points at the fixture's program.
        if (handle) handle->data = nullptr;
        GL_Test::TearDown();
    }
    void Clear() {
        // Transparent black, so untouched pixels read (0, 0, 0, 0) and any drawn alpha shows.
        glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    // The pixel under clip-space point (x, y).
    static Pixel At(float x, float y) {
        // Maps -1..1 to 0..SIZE, so x = 0.5 gives pixel 48; 1.0 itself would give 64, past the
        // edge, so the tests stay inside that.
        return Read_Pixel(int((x + 1.0f) * 0.5f * SIZE), int((y + 1.0f) * 0.5f * SIZE));
    }
    static Vector_Primitive Shape(int32_t kind, float x0, float y0, float x1, float y1, glm::vec4 colour,
                                  float radius, float width, uint8_t flag) {
        // The same colour fills both colour fields; the trailing braces zero the last member.
        return Vector_Primitive{kind, x0, y0, x1, y1, colour, colour, radius, width, flag, {}};
    }

    Shader_Program program;
    Resource_Handle handle;
    // Read when the fixture is built, before any test changes the tweaks, so TearDown can restore
    // them.
    const int32_t rough = engine__vector_renderer__circle_segment_rough_cnt;
    const int32_t smooth = engine__vector_renderer__circle_segment_smooth_cnt;
};

TEST_F(Vector_Renderer_Test, EachKindDrawsWhereItShouldInItsColour) {
    const glm::vec4 red(1, 0, 0, 1), green(0, 1, 0, 1), blue(0, 0, 1, 1), white(1, 1, 1, 1);
    struct Case {
        const char* what;
        Vector_Primitive shape;
        float x, y;  // a point it covers
        float empty_x, empty_y;  // a point inside it that it leaves (unused when both 9)
        Pixel colour;
    };
    // Sample points in clip space: the test expects the 0.1-wide line at y = -0.5 to cover (0,
    // -0.5) and the ring of radius 0.5 to cover (0, 0.5) but not its centre. The outlined
    // rectangle should cover its edge at x = 0.5 and not its middle. Flag 1 fills a rectangle and
    // 0 outlines it.
    const Case cases[] = {
        {"line", Shape(VECTOR_LINE, -0.8f, -0.5f, 0.8f, -0.5f, red, 0, 0.1f, 0), 0.0f, -0.5f, 9, 9, {255, 0, 0, 255}},
        {"cross", Shape(VECTOR_CROSS, 0.0f, 0.0f, 0.0f, 0.0f, green, 0.6f, 0.1f, 0), 0.1f, 0.1f, 0.2f, 0.0f,
         {0, 255, 0, 255}},
        {"circle", Shape(VECTOR_CIRCLE, -0.5f, 0.0f, 0.5f, 0.0f, blue, 0.6f, 0.1f, 0), 0.6f, 0.0f, 0.0f, 0.0f,
         {0, 0, 255, 255}},
        {"ring", Shape(VECTOR_RING, 0.0f, 0.0f, 0.0f, 0.0f, white, 0.5f, 0.2f, 0), 0.0f, 0.5f, 0.0f, 0.0f,
         {255, 255, 255, 255}},
        {"disc", Shape(VECTOR_DISC, 0.0f, 0.0f, 0.0f, 0.0f, red, 0.5f, 0.0f, 0), 0.0f, 0.0f, 9, 9, {255, 0, 0, 255}},
        {"filled rectangle", Shape(VECTOR_RECTANGLE, -0.5f, -0.5f, 0.5f, 0.5f, green, 0, 0.05f, 1), 0.0f, 0.0f, 9, 9,
         {0, 255, 0, 255}},
        {"outlined rectangle", Shape(VECTOR_RECTANGLE, -0.5f, -0.5f, 0.5f, 0.5f, blue, 0, 0.1f, 0), 0.5f, 0.0f, 0.0f,
         0.0f, {0, 0, 255, 255}},
    };
    // Room for 1024 quads, far more than any single shape here needs.
    Vector_Renderer renderer(handle, 1024);
    for (const Case& c : cases) {
        Clear();
        // The identity view leaves points in clip space.
        renderer.Render(glm::mat3(1.0f), &c.shape, 1);
        glFinish();
        // The tolerance of 8 per channel is wider than the default of 2.
        EXPECT_TRUE(Near(At(c.x, c.y), c.colour.r, c.colour.g, c.colour.b, c.colour.a, 8))
            << c.what << ": " << To_String(At(c.x, c.y));
        // 9 lies outside clip space and marks cases that have no inside point to check.
        if (c.empty_x != 9) {
            EXPECT_TRUE(Near(At(c.empty_x, c.empty_y), 0, 0, 0, 0)) << c.what << " inside";
        }
    }
}

TEST_F(Vector_Renderer_Test, AFilledRectangleShadesFromItsFirstColourToItsSecond) {
    Vector_Renderer renderer(handle, 16);
    // First colour red, second blue, filled because of flag 1, across the whole target.
    const Vector_Primitive shape{VECTOR_RECTANGLE, -1, -1, 1, 1, glm::vec4(1, 0, 0, 1), glm::vec4(0, 0, 1, 1),
                                 0, 0, 1, {}};
    Clear();
    renderer.Render(glm::mat3(1.0f), &shape, 1);
    glFinish();
    // Near the left and right edges the colour must be close to the first and the second colour.
    const Pixel left = At(-0.95f, 0.0f), right = At(0.95f, 0.0f);
    EXPECT_GT(left.r, 230);
    EXPECT_LT(left.b, 25);
    EXPECT_GT(right.b, 230);
    EXPECT_LT(right.r, 25);
}

TEST_F(Vector_Renderer_Test, RoundShapesWithoutSegmentsDrawNothing) {
    Vector_Renderer renderer(handle, 1024);
    const glm::vec4 white(1.0f);
    const Vector_Primitive shapes[] = {
        Shape(VECTOR_CIRCLE, 0, 0, 0, 0, white, 0.5f, 0.1f, 0),
        Shape(VECTOR_RING, 0, 0, 0, 0, white, 0.5f, 0.2f, 0),
        Shape(VECTOR_DISC, 0, 0, 0, 0, white, 0.5f, 0.0f, 0),
    };
    // Zero and a negative count both count as no segments.
    for (const int32_t segments : {0, -3}) {
        engine__vector_renderer__circle_segment_rough_cnt = segments;
        engine__vector_renderer__circle_segment_smooth_cnt = segments;
        // Build returns 4 vertices per quad, so 0 means no quads at all.
        EXPECT_EQ(renderer.Build(shapes, 3), 0) << segments;
        Clear();
        renderer.Render(glm::mat3(1.0f), shapes, 3);
        glFinish();
        EXPECT_TRUE(Near(At(0.5f, 0.0f), 0, 0, 0, 0)) << segments;
        EXPECT_TRUE(Near(At(0.0f, 0.0f), 0, 0, 0, 0)) << segments;
    }
}

TEST_F(Vector_Renderer_Test, TheStoreStopsAtSixteenBitIndices) {
    Log_Capture log;
    // 20000 quads are more than 16-bit indices can address, so the capacity is cut and one log
    // line says so.
    Vector_Renderer renderer(handle, 20000);
    EXPECT_EQ(renderer.Get_Quad_Capacity(), int32_t(VECTOR_RENDERER_MAX_QUADS));
    EXPECT_EQ(log.Count("Vector_Renderer: 20000 quads do not fit 16-bit indices, using 16384"), 1);
    std::vector<Vector_Primitive> shapes(20000, Shape(VECTOR_RECTANGLE, 0, 0, 0.01f, 0.01f, glm::vec4(1.0f), 0, 0, 1));
    // 16384 quads of 4 vertices each; the rest of the 20000 shapes are dropped.
    EXPECT_EQ(renderer.Build(shapes.data(), uint32_t(shapes.size())), 16384 * 4);
    // The last quad drawn is the 16384th shape's.
    shapes[16383] = Shape(VECTOR_RECTANGLE, -1, -1, 1, 1, glm::vec4(0, 1, 0, 1), 0, 0, 1);
    // Shape 16384, the first beyond the limit, would turn the target red if it were drawn.
    shapes[16384] = Shape(VECTOR_RECTANGLE, -1, -1, 1, 1, glm::vec4(1, 0, 0, 1), 0, 0, 1);
    Clear();
    renderer.Render(glm::mat3(1.0f), shapes.data(), uint32_t(shapes.size()));
    glFinish();
    // Green at (0.5, 0.5), away from the tiny rectangles at the origin, shows the limit falls
    // between these two shapes.
    EXPECT_TRUE(Near(At(0.5f, 0.5f), 0, 255, 0, 255)) << To_String(At(0.5f, 0.5f));
}

TEST_F(Vector_Renderer_Test, WithoutAProgramNothingIsDrawn) {
    Log_Capture log;
    // An empty handle: the constructor logs, and Render leaves the target as it was cleared.
    Vector_Renderer renderer(Resource_Handle(), 16);
    EXPECT_TRUE(log.Contains("Vector_Renderer: No shader program, nothing will be drawn."));
    const Vector_Primitive shape = Shape(VECTOR_RECTANGLE, -1, -1, 1, 1, glm::vec4(1.0f), 0, 0, 1);
    Clear();
    renderer.Render(glm::mat3(1.0f), &shape, 1);
    glFinish();
    EXPECT_TRUE(Near(At(0.0f, 0.0f), 0, 0, 0, 0));
}

TEST(Vector_List, TheFourThousandAndNinetySeventhPrimitiveIsRefused) {
    auto list = std::make_unique<Vector_List>(0.05f);
    Vector_Primitive primitive{};
    for (int i = 0; i < VECTOR_LIST_CAPACITY; ++i) {
        // Each primitive is tagged with its index so the last one stored can be told apart from
        // the refused one.
        primitive.kind = i;
        ASSERT_TRUE(list->Add_Locked(primitive));
    }
    // The primitive one past capacity is refused and replaces nothing.
    EXPECT_FALSE(list->Add_Locked(primitive));
    EXPECT_EQ(list->Size(), uint32_t(VECTOR_LIST_CAPACITY));
    EXPECT_EQ(list->primitives[VECTOR_LIST_CAPACITY - 1].kind, VECTOR_LIST_CAPACITY - 1);
    list->Clear();
    EXPECT_EQ(list->Size(), 0u);
}

TEST(Pack_Color_RGBA8, ChannelsRoundAndClampIntoBytesRedFirst) {
    struct Case {
        glm::vec4 colour;
        uint32_t packed;
    };
    // 0.5 * 255 = 127.5 rounds to 128, 0x80, in every byte; red is the low byte and alpha the top
    // one, so opaque red is 0xFF0000FF.
    const Case cases[] = {
        {glm::vec4(0.5f), 0x80808080u},
        {glm::vec4(1.0f, 0.0f, 0.0f, 1.0f), 0xFF0000FFu},
        {glm::vec4(0.0f, 0.0f, 1.0f, 0.0f), 0x00FF0000u},
        {glm::vec4(-1.0f, 2.0f, 0.25f, 1.0f), 0xFF40FF00u},
    };
    // Out-of-range channels clamp, so -1 gives 0 and 2 gives 255, while 0.25 * 255 = 63.75 rounds
    // to 64, 0x40, giving 0xFF40FF00.
    for (const Case& c : cases) EXPECT_EQ(Pack_Color_RGBA8(c.colour), c.packed) << std::hex << c.packed;
}

}  // namespace
