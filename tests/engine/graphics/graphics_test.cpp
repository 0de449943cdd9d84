/*
 * Tests Graphics creation, frame clearing and the shared quad index buffer against a real GL
 * context from GL_Test. Creation is checked through the resolution log line, the enabled GL
 * capabilities and the viewport. Clearing is checked by reading a render target back after each
 * Begin_Frame. The index buffer is checked by reading its contents and byte size back from GL.
 */
#include <gtest/gtest.h>

#include "engine/graphics/graphics.h"
#include "engine/graphics/render_target.h"
#include "engine/reflection/tweaks_engine.h"
#include "gl_test_context.h"

namespace {

class Graphics_Test : public GL_Test {};

TEST_F(Graphics_Test, Create_Logs_Resolution_And_Sets_Default_State) {
    Log_Capture log;
    const auto graphics = Graphics::Create({1920, 1080}, window);
    EXPECT_TRUE(log.Contains("Graphics: Resolution (1920, 1080)"));
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    for (const GLenum off : {GL_DEPTH_TEST, GL_CULL_FACE, GL_STENCIL_TEST, GL_SCISSOR_TEST, GL_DITHER})
        EXPECT_FALSE(glIsEnabled(off)) << off;
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], 1920);
    EXPECT_EQ(viewport[3], 1080);

    const auto small = Graphics::Create({1280, 720}, window);
    // A second Graphics on the same window reports its own resolution.
    EXPECT_EQ(small->Get_Resolution(), glm::vec2(1280.0f, 720.0f));
}

// Begin_Frame clears whatever framebuffer is bound; a render target stands in
// for the hidden window's back buffer.
TEST_F(Graphics_Test, Begin_Frame_Clears_Until_Clearing_Is_Switched_Off) {
    Start_Drawing(8);

    graphics->Begin_Frame();  // default colour: opaque black
    EXPECT_TRUE(Near(Read_Pixel(3, 3), 0, 0, 0, 255));

    graphics->Set_Clear(true, {1.0f, 0.0f, 0.0f, 1.0f});
    graphics->Begin_Frame();
    EXPECT_TRUE(Near(Read_Pixel(3, 3), 255, 0, 0, 255));

    // With clearing off, the new green must not reach the target, so the red left by the previous
    // frame stays.
    graphics->Set_Clear(false, {0.0f, 1.0f, 0.0f, 1.0f});
    // Raised for this one call only and lowered right after, so the tweak does not carry into
    // later tests.
    debug__force_graphics_flush_before_render = true;
    graphics->Begin_Frame();
    debug__force_graphics_flush_before_render = false;
    EXPECT_TRUE(Near(Read_Pixel(3, 3), 255, 0, 0, 255));
    graphics->Swap();
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(Graphics_Test, Quad_Index_Buffer_Holds_Two_Triangles_Per_Quad) {
    GLuint buffer = 0;
    glGenBuffers(1, &buffer);
    struct Case {
        int quads;
        int expected_count;
    };
    // The last case asks for one quad more than the maximum and must be cut down to it.
    const Case cases[] = {{2, 12}, {0, 0}, {QUAD_INDEX_MAX_QUADS, QUAD_INDEX_MAX_QUADS * 6},
                          {QUAD_INDEX_MAX_QUADS + 1, QUAD_INDEX_MAX_QUADS * 6}};
    for (const Case& c : cases) {
        // Every case fills the same buffer, so the size check also shows that each call replaces
        // what was there; for example, 0 quads after 2 gives 0 bytes, not 24.
        EXPECT_EQ(Create_Quad_Index_Buffer(buffer, c.quads), c.expected_count);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffer);
        GLint size = 0;
        glGetBufferParameteriv(GL_ELEMENT_ARRAY_BUFFER, GL_BUFFER_SIZE, &size);
        EXPECT_EQ(size, c.expected_count * 2);
        if (c.quads == 2) {
            uint16_t indices[12] = {};
            glGetBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, sizeof indices, indices);
            // Quad q uses vertices 4q to 4q+3 as the triangles (4q, 4q+1, 4q+2) and (4q+1, 4q+2,
            // 4q+3).
            const uint16_t expected[12] = {0, 1, 2, 1, 2, 3, 4, 5, 6, 5, 6, 7};
            for (int i = 0; i < 12; ++i) EXPECT_EQ(indices[i], expected[i]);
        }
        if (c.expected_count == QUAD_INDEX_MAX_QUADS * 6) {
            uint16_t last = 0;
            // The final index for n quads is 4n - 1; at the maximum it must be 65535, the largest
            // 16-bit value, which puts the maximum at 16384 quads.
            glGetBufferSubData(GL_ELEMENT_ARRAY_BUFFER, (c.expected_count - 1) * 2, 2, &last);
            EXPECT_EQ(last, 65535);
        }
        GLint bound = -1;
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
        glGetIntegerv(GL_ELEMENT_ARRAY_BUFFER_BINDING, &bound);
        EXPECT_EQ(bound, 0);
    }
    glDeleteBuffers(1, &buffer);
}

}  // namespace
