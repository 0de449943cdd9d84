// A laid-out line of text drawn through the sprite batch puts ink exactly where
// the layout placed its glyphs; the per-frame lists free what they made.
#include <gtest/gtest.h>

#include <GL/glew.h>

#include <memory>
#include <vector>

#include "engine/graphics/gl_api.h"
#include "engine/graphics/shader_program.h"
#include "engine/text/font_fixture.h"
#include "engine/text/text_layout.h"
#include "game/ui/sprite_batch_2d.h"
#include "support/gl/gl_window_test.h"

namespace {

const char* const VERTEX_SOURCE = R"(
attribute vec2 in_pos;
attribute vec2 in_uv;
attribute vec4 in_color;
uniform mat3 uni_view_transform_2d;
varying vec2 v_uv;
varying vec4 v_color;
void main() {
    vec3 p = uni_view_transform_2d * vec3(in_pos, 1.0);
    gl_Position = vec4(p.xy, 0.0, 1.0);
    v_uv = in_uv;
    v_color = in_color;
})";

const char* const FRAGMENT_SOURCE = R"(
uniform sampler2D uni_texture_diffuse;
varying vec2 v_uv;
varying vec4 v_color;
void main() { gl_FragColor = texture2D(uni_texture_diffuse, v_uv) * v_color; })";

class Sprite_Batch_GL_Test : public GL_Window_Test {
protected:
    void SetUp() override {
        Open_Window(64, 64);
        if (HasFatalFailure()) return;
        glViewport(0, 0, 64, 64);
        glEnable(GL_BLEND);
    }
};

// Ink at a pixel given in view coordinates (y down).
bool Ink_At(int x, int y) {
    unsigned char p[4] = {};
    glReadPixels(x, 63 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
    return p[0] > 200 && p[1] > 200 && p[2] > 200;
}

TEST_F(Sprite_Batch_GL_Test, Text_Ink_Where_The_Layout_Puts_It) {
    // An all-white glyph texture: every glyph quad is solid ink.
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    const std::vector<unsigned char> white(128 * 128 * 4, 255);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 128, 128, 0, GL_RGBA, GL_UNSIGNED_BYTE, white.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    auto program = std::make_unique<Shader_Program>();
    program->Build("", VERTEX_SOURCE, "", FRAGMENT_SOURCE);
    ASSERT_TRUE(program->Is_Valid());
    Resource_Handle program_handle = std::make_shared<Resource_Entry>();
    program_handle->data = program.get();

    {
        Font_Fixture font(texture);
        auto sprites = std::make_unique<Sprite_Batch_2D>(program_handle);
        auto context = std::make_unique<Menu_Draw_Context>(&sprites->tree);
        Frame_Node_Lists& lists = context->Get_Node_Lists(0);
        // Line height 12 in view units is the font's own size: scale 1.
        Node_2D* text = lists.Add_Text_Node(*font.text_font, "A B", 12.0f, -1, -1, bm_alpha_premult, 0.0f, nullptr);
        ASSERT_NE(text, nullptr);
        EXPECT_FLOAT_EQ(text->scale_x, 1.0f);
        text->x = 8.0f;
        text->y = 20.0f;
        sprites->Update_Transforms(nullptr, true);
        EXPECT_EQ(sprites->batch.command_count, 1);  // one font, one blend mode: one draw

        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        sprites->Draw_View(Rect2D{glm::vec2(0.0f), glm::vec2(64.0f)});
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));

        // Glyph quads (8 x 10) at x 9..17 (A), 19..27 (space), 24..32 (B); y 22..32.
        const Rect2D a_bounds = text->Get_World_Bounds();
        EXPECT_FLOAT_EQ(a_bounds.min.x, 9.0f);
        EXPECT_FLOAT_EQ(a_bounds.max.x, 32.0f);
        struct Probe {
            int x, y;
            bool ink;
        };
        const Probe probes[] = {{13, 27, true}, {28, 27, true}, {10, 23, true}, {16, 31, true},
                                {8, 27, false}, {34, 27, false}, {13, 20, false}, {13, 34, false}};
        for (const Probe& p : probes) EXPECT_EQ(Ink_At(p.x, p.y), p.ink) << p.x << ", " << p.y;

        // Next frame: the lists free the glyphs with their block; an empty batch draws nothing.
        lists.Clear();
        EXPECT_EQ(sprites->tree.Get_Node_Count(), 1);
        sprites->Update_Transforms(nullptr, true);
        EXPECT_EQ(sprites->batch.command_count, 0);
        sprites->Draw_View(Rect2D{glm::vec2(0.0f), glm::vec2(64.0f)});
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
        context.reset();
        sprites->Delete();
    }
    program_handle->data = nullptr;
    program.reset();
    glDeleteTextures(1, &texture);
}

TEST(Frame_Node_Lists_Test, Wrapping_Off_Whatever_The_Scale) {
    Font_Fixture font;
    auto tree = std::make_unique<Node_Tree_2D>();
    Frame_Node_Lists lists;
    lists.Init(tree.get());
    // Line height 24: scale 2; width 0 means one line however long.
    Node_2D* text = lists.Add_Text_Node(*font.text_font, "A B A B A B", 24.0f, -1, -1, bm_alpha, 0.0f, nullptr);
    EXPECT_FLOAT_EQ(text->scale_y, 2.0f);
    EXPECT_EQ(tree->Get_Next_Sibling(tree->Get_First_Child(text)), nullptr);
    // Width 30 view units is 15 font pixels at scale 2: "A B" wraps.
    Node_2D* wrapped = lists.Add_Text_Node(*font.text_font, "A B", 24.0f, -1, -1, bm_alpha, 30.0f, nullptr);
    EXPECT_NE(tree->Get_Next_Sibling(tree->Get_First_Child(wrapped)), nullptr);
    Node_2D* sprite = lists.Add_Sprite_Node(*font.text_font->Find_Glyph_Frame('A'));
    EXPECT_EQ(tree->Get_Parent(sprite), tree->Get_Root());
    lists.Clear();
    EXPECT_EQ(tree->Get_Node_Count(), 1);
}

}  // namespace
