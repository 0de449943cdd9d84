/*
 * Checks the vertex-input layer against a live GL context from GL_Test.
 * Vertex_Layout::Bind_Locations resolves each Vertex_Attribute row against a built Shader_Program,
 * and Uniform_Table::Bind fills each Uniform_Entry's location, size and type from the program. A
 * mapped stream buffer then feeds a draw through Apply, and Disable turns the arrays off again.
 * The tests also cover the per-instance divisor and whether mapping orphans the buffer's storage
 * while the explicit-orphan tweak is set.
 */
#include <cstring>

#include <gtest/gtest.h>

#include "engine/graphics/blend_mode.h"
#include "engine/graphics/graphics.h"
#include "engine/graphics/render_target.h"
#include "engine/graphics/shader_program.h"
#include "engine/graphics/vertex_input.h"
#include "engine/reflection/tweaks_engine.h"
#include "gl_test_context.h"

namespace {

class Vertex_Input_Test : public GL_Test {};

// Interleaved vertex with one stride of sizeof(Vertex); colour is four bytes that the table marks
// normalized, so 255 reaches the shader as 1.0 and 128 as 128/255.
struct Vertex {
    float x, y;
    uint8_t colour[4];
    float unused;
};

// a_unused is declared but never read in main, so the linker may drop it; the layout must then
// report -1 for its location rather than fail.
const char* const COLOUR_VERTEX =
    "attribute vec2 a_position;\n"
    "attribute vec4 a_colour;\n"
    "attribute float a_unused;\n"
    "varying vec4 v_colour;\n"
    "void main() { v_colour = a_colour; gl_Position = vec4(a_position, 0.0, 1.0); }\n";
// Only u_tints[3] is read, and u_not_listed is live in the shader but absent from the test's
// Uniform_Table, which is what makes Bind log the mismatch.
const char* const COLOUR_FRAGMENT =
    "varying vec4 v_colour;\n"
    "uniform vec4 u_tints[4];\n"
    "uniform float u_scale;\n"
    "uniform float u_not_listed;\n"
    "void main() { gl_FragColor = v_colour * u_tints[3] * u_scale + vec4(u_not_listed); }\n";

// Rows give name, offset, component type, count, normalized flag, a value the divisor test reads
// back as the instance divisor, and the stride the layout reports.
const Vertex_Attribute VERTEX_TABLE[] = {
    {"a_position", offsetof(Vertex, x), GL_FLOAT, 2, false, 0, sizeof(Vertex)},
    {"a_colour", offsetof(Vertex, colour), GL_UNSIGNED_BYTE, 4, true, 0, sizeof(Vertex)},
    {"a_unused", offsetof(Vertex, unused), GL_FLOAT, 1, false, 1, sizeof(Vertex)},
};

TEST_F(Vertex_Input_Test, Layout_Finds_Locations_And_Feeds_A_Mapped_Buffer) {
    // The triangle strip below spans all of clip space, so the sampled pixel at (8, 8) is covered
    // whatever its place in the target.
    Start_Drawing(16);
    Shader_Program program;
    program.Build("", COLOUR_VERTEX, "", COLOUR_FRAGMENT);
    ASSERT_TRUE(program.Is_Valid());

    Vertex_Layout layout;
    layout.Bind_Locations(program, VERTEX_TABLE, 3);
    EXPECT_EQ(layout.stride, int(sizeof(Vertex)));
    ASSERT_EQ(layout.location_count, 3);
    EXPECT_GE(layout.locations[0], 0);
    EXPECT_GE(layout.locations[1], 0);
    EXPECT_EQ(layout.locations[2], -1);  // optimised away

    // absent is preset to location 77 and size 5; the checks below show that an entry the program
    // does not have keeps those values untouched.
    Uniform_Entry tints{"u_tints", 0, -1, 0}, scale{"u_scale", 0, -1, 0}, absent{"u_absent", 0, 77, 5};
    Uniform_Table uniforms;
    uniforms.entries[0] = &tints;
    uniforms.entries[1] = &scale;
    uniforms.entries[2] = &absent;
    uniforms.count = 3;
    // The capture must exist before Bind so that it sees the line Bind logs for u_not_listed.
    Log_Capture log;
    uniforms.Bind(program);
    EXPECT_EQ(tints.size, 4);
    EXPECT_EQ(tints.type, GL_FLOAT_VEC4);
    EXPECT_EQ(tints.location, program.Get_Uniform_Location("u_tints"));
    EXPECT_GE(tints.location, 0);
    EXPECT_EQ(scale.size, 1);
    EXPECT_EQ(scale.type, GL_FLOAT);
    EXPECT_EQ(absent.location, 77);
    EXPECT_EQ(absent.size, 5);
    EXPECT_TRUE(log.Contains("Uniform 'u_not_listed' was in shader, but not in code"));

    // glUniform* writes to the program in use, so Use must come first.
    program.Use();
    const float white[16] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    // Four vec4 elements take 16 floats, so this sets all of u_tints, including index 3, which the
    // shader reads.
    glUniform4fv(tints.location, 4, white);
    glUniform1f(scale.location, 1.0f);
    // Zero makes vec4(u_not_listed) add nothing, so the fragment colour is v_colour * 1 * 1.
    glUniform1f(program.Get_Uniform_Location("u_not_listed"), 0.0f);

    // Capacity for 8 vertices, of which only the first 4 are mapped and written.
    uint32_t buffer = GL_Create_Stream_Buffer(8 * int64_t(sizeof(Vertex)));
    Vertex* v = static_cast<Vertex*>(GL_Map_Stream_Buffer(buffer, 4 * int64_t(sizeof(Vertex))));
    ASSERT_NE(v, nullptr);
    const float corners[4][2] = {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
    for (int i = 0; i < 4; ++i) v[i] = {corners[i][0], corners[i][1], {255, 128, 0, 255}, 0.0f};
    GL_Unmap_Stream_Buffer(buffer, 4 * int64_t(sizeof(Vertex)));

    Set_Blend_Mode(bm_opaque);
    Clear_Color_Buffer({0, 0, 0, 1});
    // glVertexAttribPointer records whichever buffer is bound to GL_ARRAY_BUFFER, so the bind has
    // to come before Apply.
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    layout.Apply();
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    // Expected 255, 128, 0, 255: the normalized bytes pass through unchanged because the blend
    // mode is opaque and the tints and scale are all 1.
    EXPECT_TRUE(Near(Read_Pixel(8, 8), 255, 128, 0, 255)) << To_String(Read_Pixel(8, 8));
    GLint enabled = 0;
    // The colour attribute is used as the witness that Apply enabled the array and Disable turned
    // it off.
    glGetVertexAttribiv(GLuint(layout.locations[1]), GL_VERTEX_ATTRIB_ARRAY_ENABLED, &enabled);
    EXPECT_EQ(enabled, 1);
    layout.Disable();
    glGetVertexAttribiv(GLuint(layout.locations[1]), GL_VERTEX_ATTRIB_ARRAY_ENABLED, &enabled);
    EXPECT_EQ(enabled, 0);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    GL_Delete_Stream_Buffer(buffer);
}

TEST_F(Vertex_Input_Test, Per_Instance_Attributes_Get_Their_Divisor) {
    const char* vertex = "attribute vec2 a_position;\nattribute float a_offset;\n"
                         "void main() { gl_Position = vec4(a_position.x + a_offset, a_position.y, 0.0, 1.0); }\n";
    const char* fragment = "void main() { gl_FragColor = vec4(1.0); }\n";
    // 12-byte stride: a vec2 at offset 0 and a float at offset 8; a_offset carries divisor 3.
    const Vertex_Attribute table[] = {
        {"a_position", 0, GL_FLOAT, 2, false, 0, 12},
        {"a_offset", 8, GL_FLOAT, 1, false, 3, 12},
    };
    Shader_Program program;
    program.Build("", vertex, "", fragment);
    ASSERT_TRUE(program.Is_Valid());
    Vertex_Layout layout;
    layout.Bind_Locations(program, table, 2);
    layout.Apply();
    GLint divisor = -1;
    glGetVertexAttribiv(GLuint(layout.locations[1]), GL_VERTEX_ATTRIB_ARRAY_DIVISOR, &divisor);
    EXPECT_EQ(divisor, 3);
    glGetVertexAttribiv(GLuint(layout.locations[0]), GL_VERTEX_ATTRIB_ARRAY_DIVISOR, &divisor);
    // An attribute whose row has divisor 0 must come back as 0, not keep another attribute's
    // setting.
    EXPECT_EQ(divisor, 0);
    layout.Disable();
}

// Orphaning re-specifies the storage at the mapped size; without it the buffer keeps its capacity.
TEST_F(Vertex_Input_Test, Mapping_Orphans_Only_While_The_Tweak_Is_On) {
    uint32_t buffer = GL_Create_Stream_Buffer(65536);
    for (const bool orphan : {true, false}) {
        engine__render_util__explicit_buffer_orphan = orphan;
        // The orphaning pass leaves the storage at 160 bytes, so it is grown back to 65536 before
        // the pass that must keep the capacity.
        if (!orphan) {  // give the buffer its full size back first
            glBindBuffer(GL_ARRAY_BUFFER, buffer);
            glBufferData(GL_ARRAY_BUFFER, 65536, nullptr, GL_DYNAMIC_DRAW);
        }
        uint8_t* bytes = static_cast<uint8_t*>(GL_Map_Stream_Buffer(buffer, 160));
        ASSERT_NE(bytes, nullptr);
        memset(bytes, 0x5A, 160);
        GL_Unmap_Stream_Buffer(buffer, 160);
        GLint size = 0;
        glGetBufferParameteriv(GL_ARRAY_BUFFER, GL_BUFFER_SIZE, &size);
        // With orphaning the storage is re-specified at the mapped 160 bytes; without it the 65536
        // capacity stays.
        EXPECT_EQ(size, orphan ? 160 : 65536);
        uint8_t back[160] = {};
        // The read back relies on the buffer still being bound to GL_ARRAY_BUFFER after the unmap.
        glGetBufferSubData(GL_ARRAY_BUFFER, 0, 160, back);
        EXPECT_EQ(back[0], 0x5A);
        EXPECT_EQ(back[159], 0x5A);
    }
    // Puts the global tweak back to true so that tests run afterwards see it on.
    engine__render_util__explicit_buffer_orphan = true;
    GL_Delete_Stream_Buffer(buffer);
    // The delete call resets the caller's handle to 0.
    EXPECT_EQ(buffer, 0u);
}

}  // namespace
