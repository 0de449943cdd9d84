/*
 * Tests Shader_Program directly. It checks building from a define line and a source per shader,
 * looking up attributes and uniforms, and how shader text is put together. It also checks what
 * compile and link failures log, and that a built program draws through the view matrix. That last
 * test draws with Draw_Quad into the 64 x 64 render target from Start_Drawing and checks pixels
 * inside and around the quad.
 */
#include <cmath>
#include <cstring>

#include <gtest/gtest.h>

#include "engine/core/view_matrix.h"
#include "engine/graphics/blend_mode.h"
#include "engine/graphics/graphics.h"
#include "engine/graphics/render_target.h"
#include "engine/graphics/shader_program.h"
#include "gl_test_context.h"

namespace {

class Shader_Program_Test : public GL_Test {};

TEST_F(Shader_Program_Test, Builds_And_Finds_Attributes_And_Uniforms) {
    Shader_Program program;
    program.Build("#define QUALITY_MIN", FLAT_VERTEX_SOURCE, "#define QUALITY_MIN", FLAT_FRAGMENT_SOURCE);
    ASSERT_TRUE(program.Is_Valid());
    EXPECT_NE(program.vertex_shader, 0u);
    EXPECT_NE(program.fragment_shader, 0u);
    EXPECT_GE(program.Get_Attrib_Location("a_position"), 0);
    EXPECT_GE(program.Get_Uniform_Location("u_view"), 0);
    EXPECT_GE(program.Get_Uniform_Location("u_colour"), 0);
    // Names that are not in the program give -1.
    EXPECT_EQ(program.Get_Attrib_Location("a_missing"), -1);
    EXPECT_EQ(program.Get_Uniform_Location("u_missing"), -1);
    program.Use();
    GLint current = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &current);
    EXPECT_EQ(GLuint(current), program.program);
}

TEST_F(Shader_Program_Test, Text_Starts_With_Version_Define_And_Empty_Line) {
    static Shader_Text text;
    Compose_Shader_Text(text, "#define QUALITY_MIN", "void main() {}");
    // Version line, platform define and an empty line come first, then the define line and the
    // source, each joined by one newline.
    EXPECT_STREQ(text.C_Str(), "#version 120\n#define PLATFORM_WINDOWS\n\n#define QUALITY_MIN\nvoid main() {}");
}

TEST_F(Shader_Program_Test, Compile_Error_Logs_Numbered_Source_And_Driver_Message) {
    const char* bad_fragment = "uniform vec4 u_colour;\nvoid main() { gl_FragColor = no_such_name; }\n";
    Log_Capture log;
    Shader_Program program;
    program.Build("#define QUALITY_MIN", FLAT_VERTEX_SOURCE, "#define QUALITY_MIN", bad_fragment);
    EXPECT_FALSE(program.Is_Valid());
    EXPECT_NE(program.vertex_shader, 0u);
    // The vertex shader compiled and is kept; the failed fragment shader leaves 0.
    EXPECT_EQ(program.fragment_shader, 0u);

    const std::vector<std::string> lines = Messages(log);
    ASSERT_GE(lines.size(), 9u);
    const std::vector<std::string> expected = {
        "Error compiling shader:",
        "1#version 120",
        "2#define PLATFORM_WINDOWS",
        "3",
        "4#define QUALITY_MIN",
        "5uniform vec4 u_colour;",
        "6void main() { gl_FragColor = no_such_name; }",
        "7",
        "",
    };
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(lines[i], expected[i]) << i;
    // Driver wording varies, so only the prefix is checked.
    EXPECT_EQ(lines[expected.size()].rfind("GLSL Error: ", 0), 0u);
    EXPECT_TRUE(log.Contains("no_such_name"));
}

TEST_F(Shader_Program_Test, Both_Shaders_Are_Compiled_Even_When_The_First_Fails) {
    Log_Capture log;
    Shader_Program program;
    program.Build("", "void main() { oops }", "", "void main() { oops }");
    EXPECT_FALSE(program.Is_Valid());
    // Two messages show the fragment shader was still compiled after the vertex shader failed.
    EXPECT_EQ(log.Count("Error compiling shader:"), 2);
}

TEST_F(Shader_Program_Test, Link_Error_Logs_And_Leaves_No_Program) {
    const char* vertex = "void main() { gl_Position = vec4(0.0); }\n";
    // Reading a varying that the vertex shader never writes passes compilation but fails linking.
    const char* fragment = "varying vec4 v_never_written;\nvoid main() { gl_FragColor = v_never_written; }\n";
    Log_Capture log;
    Shader_Program program;
    program.Build("", vertex, "", fragment);
    EXPECT_FALSE(program.Is_Valid());
    EXPECT_TRUE(log.Contains("Error linking GLSL programs:"));
    EXPECT_TRUE(log.Contains("GLSL Error: "));
}

// A quad given in view coordinates lands where the 2D view matrix puts it.
TEST_F(Shader_Program_Test, Quad_Lands_Where_The_View_Matrix_Puts_It) {
    struct Case {
        float angle;
        glm::ivec2 inside;
        glm::ivec2 outside[4];
    };
    // View (0, 0)-(100, 100) on 64 x 64 pixels; the quad covers (25, 50)-(50, 75).
    const Case cases[] = {
        {0.0f, {24, 40}, {{12, 40}, {36, 40}, {24, 28}, {24, 52}}},
        // A quarter turn: (x, y) around the centre goes to (-y, x).
        {float(M_PI / 2), {24, 24}, {{12, 24}, {36, 24}, {24, 12}, {24, 36}}},
    };
    // With view (0, 0)-(100, 100) over 64 pixels, x 25..50 maps to pixels 16..32 and y 50..75 to
    // 32..48, so (24, 40) is the quad's centre and each outside point lies 12 pixels from it, 4
    // past an edge. A quarter turn around (50, 50) moves the centre (37.5, 62.5) to (37.5, 37.5),
    // which is pixel (24, 24).
    Start_Drawing(64);
    Shader_Program program;
    program.Build("", FLAT_VERTEX_SOURCE, "", FLAT_FRAGMENT_SOURCE);
    ASSERT_TRUE(program.Is_Valid());
    program.Use();
    // Opaque blending writes u_colour as it is, so pixels can be compared with exact values.
    Set_Blend_Mode(bm_opaque);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "angle " << c.angle);
        // Cleared for each case so that the previous angle's quad cannot spoil the outside checks.
        Clear_Color_Buffer({0, 0, 0, 1});
        const glm::mat3 view = Make_View_Matrix_2D({0, 0, 100, 100}, c.angle, 1.0f);
        // GL_FALSE because glm already stores matrices column-major, as GL expects.
        glUniformMatrix3fv(program.Get_Uniform_Location("u_view"), 1, GL_FALSE, &view[0][0]);
        glUniform4f(program.Get_Uniform_Location("u_colour"), 0.0f, 1.0f, 0.0f, 1.0f);
        Draw_Quad(program.Get_Attrib_Location("a_position"), 25, 50, 50, 75);
        EXPECT_TRUE(Near(Read_Pixel(c.inside.x, c.inside.y), 0, 255, 0, 255))
            << To_String(Read_Pixel(c.inside.x, c.inside.y));
        for (const glm::ivec2 p : c.outside)
            EXPECT_TRUE(Near(Read_Pixel(p.x, p.y), 0, 0, 0, 255)) << p.x << ", " << p.y;
    }
}

}  // namespace
