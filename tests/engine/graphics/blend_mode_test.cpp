/*
 * Checks Set_Blend_Mode by drawing one half-transparent quad over a known background colour and
 * reading one pixel back, then checks that the blend equation returns to addition after
 * subtractive. Each case starts from an opaque clear, so a mode's result never depends on the case
 * before it, except where that is the point.
 */
#include <gtest/gtest.h>

#include "engine/graphics/blend_mode.h"
#include "engine/graphics/graphics.h"
#include "engine/graphics/render_target.h"
#include "engine/graphics/shader_program.h"
#include "gl_test_context.h"

namespace {

class Blend_Mode_Test : public GL_Test {};

// Background (100, 150, 200, 255); source colour (1.0, 0.5, 0.0, 0.5).
TEST_F(Blend_Mode_Test, Each_Mode_Gives_The_Expected_Pixel) {
    // One blend mode and the pixel it should leave, as 0 to 255 values in red, green, blue, alpha
    // order.
    struct Case {
        int mode;
        float expected[4];
    };
    // Worked example for bm_alpha: red is 255 × 0.5 + 100 × 0.5 = 177.5, and alpha is 255 × 0.5 ×
    // 0.5 + 255 × 0.5 = 191.25. For bm_subtractive, green is 150 − 127.5 × 0.5 = 86.25, and red,
    // 100 − 127.5, stops at 0.
    const Case cases[] = {
        {bm_opaque, {255, 127.5f, 0, 127.5f}},
        {bm_alpha, {177.5f, 138.75f, 100, 191.25f}},
        {bm_alpha_premult, {255, 202.5f, 100, 255}},
        {bm_additive, {227.5f, 213.75f, 200, 255}},
        {bm_subtractive, {0, 86.25f, 200, 191.25f}},
        {bm_menu_item_alpha_kludge, {177.5f, 138.75f, 100, 255}},
        {99, {0, 86.25f, 200, 191.25f}},  // unknown: the previous (subtractive) mode stays
    };
    Start_Drawing(8);
    Shader_Program program;
    program.Build("", FLAT_VERTEX_SOURCE, "", FLAT_FRAGMENT_SOURCE);
    ASSERT_TRUE(program.Is_Valid());
    program.Use();
    // An identity view matrix leaves the quad's −1 to 1 corners as they are, so the quad covers
    // the pixel that is read.
    const float identity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    glUniformMatrix3fv(program.Get_Uniform_Location("u_view"), 1, GL_FALSE, identity);
    glUniform4f(program.Get_Uniform_Location("u_colour"), 1.0f, 0.5f, 0.0f, 0.5f);

    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode);
        // The clear happens under opaque mode, so each case starts from the same background.
        Set_Blend_Mode(bm_opaque);
        Clear_Color_Buffer({100 / 255.0f, 150 / 255.0f, 200 / 255.0f, 1.0f});
        // An unknown mode leaves the previous mode in place. Setting subtractive first makes that
        // kept mode visible in the pixel.
        if (c.mode == 99) Set_Blend_Mode(bm_subtractive);
        Set_Blend_Mode(c.mode);
        Draw_Quad(program.Get_Attrib_Location("a_position"), -1, -1, 1, 1);
        const Pixel p = Read_Pixel(4, 4);
        const uint8_t got[4] = {p.r, p.g, p.b, p.a};
        // The tolerance of 2 absorbs rounding of half values such as 127.5 to a byte.
        for (int k = 0; k < 4; ++k) EXPECT_NEAR(got[k], c.expected[k], 2.0f) << "channel " << k;
    }
}

// Subtractive switches the equation to reverse subtract. Any later mode must set it back to add,
// or every later blend would subtract.
TEST_F(Blend_Mode_Test, Equation_Returns_To_Add_After_Subtractive) {
    GLint equation = 0;
    Set_Blend_Mode(bm_subtractive);
    glGetIntegerv(GL_BLEND_EQUATION_RGB, &equation);
    EXPECT_EQ(equation, GL_FUNC_REVERSE_SUBTRACT);
    Set_Blend_Mode(bm_alpha);
    glGetIntegerv(GL_BLEND_EQUATION_RGB, &equation);
    EXPECT_EQ(equation, GL_FUNC_ADD);
}

}  // namespace
