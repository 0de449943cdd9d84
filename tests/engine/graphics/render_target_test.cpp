/*
 * Tests Render_Target against GL. Each format is created, cleared through its framebuffer and read
 * back as a texture. Re-creating a target swaps its GL names under the same Texture_Data view
 * without disturbing the framebuffer binding the caller had. Every Resource_Handle given out over
 * a target's life loses its data once the target is destroyed or goes out of scope.
 */
#include <gtest/gtest.h>

#include "engine/graphics/graphics.h"
#include "engine/graphics/render_target.h"
#include "gl_test_context.h"

namespace {

class Render_Target_Test : public GL_Test {};

TEST_F(Render_Target_Test, Drawn_Into_And_Read_Back) {
    struct Case {
        const char* name;
        // Pointer to the member function that makes the format; it is called on each fresh target
        // below.
        void (Render_Target::*create)(glm::ivec2);
        int expected[3];  // r, g, b read back after clearing to (0.2, 0.6, 1.0)
    };
    const Case cases[] = {
        {"RGBA8", &Render_Target::Create_RGBA8, {51, 153, 255}},
        {"R8", &Render_Target::Create_R8, {51, 0, 0}},
        {"RGB565", &Render_Target::Create_RGB565, {49, 153, 255}},
    };
    const GL_Entry_Points& gl = GL_Get_Entry_Points();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Render_Target target;
        (target.*c.create)({16, 8});
        const GL_Render_Target* t = target.Get_Target();
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->width, 16);
        EXPECT_EQ(t->height, 8);
        EXPECT_EQ(target.Get_View().name, t->texture);
        EXPECT_EQ(target.Get_View().width, 16.0f);
        EXPECT_EQ(target.Get_View().height, 8.0f);

        gl.bind_framebuffer(GL_FRAMEBUFFER, t->framebuffer);
        EXPECT_EQ(gl.check_framebuffer_status(GL_FRAMEBUFFER), GLenum(GL_FRAMEBUFFER_COMPLETE));
        glViewport(0, 0, 16, 8);
        Clear_Color_Buffer({0.2f, 0.6f, 1.0f, 1.0f});
        // Back to the default framebuffer; the next case binds its own.
        gl.bind_framebuffer(GL_FRAMEBUFFER, 0);

        // Sampled like any texture: read its texels.
        glBindTexture(GL_TEXTURE_2D, target.Get_View().name);
        std::vector<uint8_t> texels(16 * 8 * 3, 0);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glGetTexImage(GL_TEXTURE_2D, 0, GL_RGB, GL_UNSIGNED_BYTE, texels.data());
        // Offset of the last texel read back, at (15, 7).
        const size_t last = texels.size() - 3;
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(texels[last + size_t(k)], c.expected[k], 4) << k;
    }
}

TEST_F(Render_Target_Test, Recreate_Replaces_Names_And_Keeps_The_Binding) {
    const GL_Entry_Points& gl = GL_Get_Entry_Points();
    Render_Target outer;
    outer.Create_RGBA8({4, 4});
    // The outer framebuffer is bound first so the test can check that re-creating the inner target
    // leaves that binding in place.
    gl.bind_framebuffer(GL_FRAMEBUFFER, outer.Get_Target()->framebuffer);

    Render_Target target;
    target.Create(glm::ivec2(1024, 256), GL_NEAREST, GL_NEAREST, GL_REPEAT, GL_CLAMP_TO_EDGE, GL_RED,
                  GL_UNSIGNED_BYTE);
    const Texture_Data* view = &target.Get_View();
    const Resource_Handle old_handle = target.Get_Handle();
    ASSERT_NE(old_handle, nullptr);
    EXPECT_EQ(old_handle->data, view);
    // A fresh handle has id -1 and no dependencies.
    EXPECT_EQ(old_handle->id, -1);
    EXPECT_TRUE(old_handle->dependencies.empty());
    const GLuint old_texture = view->name;
    const GLuint old_framebuffer = target.Get_Target()->framebuffer;
    GLint min_filter = 0, wrap_s = 0;
    glBindTexture(GL_TEXTURE_2D, old_texture);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &min_filter);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &wrap_s);
    EXPECT_EQ(min_filter, GL_NEAREST);
    EXPECT_EQ(wrap_s, GL_REPEAT);

    target.Create_RGBA8({32, 32});
    // The view object keeps its address across Create; only its contents change.
    EXPECT_EQ(&target.Get_View(), view);
    EXPECT_NE(view->name, old_texture);
    EXPECT_EQ(view->width, 32.0f);
    // Create deletes the old texture rather than keeping it alive.
    EXPECT_FALSE(glIsTexture(old_texture));
    EXPECT_NE(target.Get_Target()->framebuffer, old_framebuffer);
    // The old handle still reaches the view, which names the new texture.
    EXPECT_NE(target.Get_Handle(), old_handle);
    EXPECT_EQ(target.Get_Handle()->data, view);
    EXPECT_EQ(static_cast<const Texture_Data*>(old_handle->data)->name, target.Get_View().name);

    GLint bound = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    // Create restored the binding it found.
    EXPECT_EQ(GLuint(bound), outer.Get_Target()->framebuffer);
    gl.bind_framebuffer(GL_FRAMEBUFFER, 0);
}

TEST_F(Render_Target_Test, Every_Handle_Sees_The_Target_End) {
    // Handles from before a re-create and the current one alike, whether the
    // target is destroyed explicitly or goes out of scope.
    for (const bool explicit_destroy : {false, true}) {
        SCOPED_TRACE(explicit_destroy ? "Destroy" : "destructor");
        Resource_Handle first, second, current;
        {
            Render_Target target;
            target.Create_R8({4, 4});
            first = target.Get_Handle();
            target.Create_RGBA8({8, 8});
            second = target.Get_Handle();
            target.Create_RGB565({16, 16});
            current = target.Get_Handle();
            for (const Resource_Handle& h : {first, second, current})
                EXPECT_EQ(static_cast<const Texture_Data*>(h->data)->width, 16.0f);
            if (explicit_destroy) {
                target.Destroy();
                EXPECT_EQ(target.Get_Target(), nullptr);
                EXPECT_EQ(target.Get_Handle(), nullptr);
            }
        }
        // However the target ended, all of its handles are cleared, not just the current one.
        for (const Resource_Handle& h : {first, second, current}) EXPECT_EQ(h->data, nullptr);
    }
}

}  // namespace
