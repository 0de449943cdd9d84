/*
 * Creates the graphics object for an open GLFW window and sets the fixed GL state it draws with.
 * Two helpers are added: one clears the colour buffer and one fills a quad index buffer. Create
 * resolves the GL entry points, sets the viewport to the given resolution and, of the capabilities
 * it touches, leaves only blending enabled. Begin_Frame then clears the frame while clearing is
 * on, and Swap presents it through GLFW.
 */
#include "engine/graphics/graphics.h"

#include <vector>

#include "engine/core/log.h"
#include "engine/graphics/gl_api.h"
#include "engine/reflection/tweaks_engine.h"

#include <GLFW/glfw3.h>

namespace {

class Graphics_Impl final : public Graphics {
public:
    Graphics_Impl(glm::ivec2 resolution_, GLFWwindow* window_) : resolution(resolution_), window(window_) {}

    void Begin_Frame() override {
        // With this debug tweak set, the frame waits until all earlier GL work has finished before
        // it starts drawing.
        if (debug__force_graphics_flush_before_render) {
            glFlush();
            glFinish();
        }
        if (clear_enabled) Clear_Color_Buffer(clear_colour);
    }

    void Swap() override { glfwSwapBuffers(window); }

    void Set_Clear(bool enabled, const glm::vec4& colour) override {
        clear_enabled = enabled;
        clear_colour = colour;
    }

    glm::vec2 Get_Resolution() const override { return glm::vec2(resolution); }

private:
    // Fixed at creation; nothing here updates it, so Get_Resolution keeps returning the size the
    // object was created with.
    glm::ivec2 resolution;
    GLFWwindow* window;
    bool clear_enabled = true;
    glm::vec4 clear_colour{0.0f, 0.0f, 0.0f, 1.0f};
};

}  // namespace

std::unique_ptr<Graphics> Graphics::Create(glm::ivec2 resolution, GLFWwindow* window) {
    auto graphics = std::make_unique<Graphics_Impl>(resolution, window);
    Log_Message("Graphics: Resolution (%d, %d)", resolution.x, resolution.y);
    // The result is ignored; missing entry points stay null and the wrappers skip them.
    GL_Resolve_Entry_Points();
    glViewport(0, 0, resolution.x, resolution.y);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DITHER);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_ALPHA_TEST);
    glEnable(GL_BLEND);
    return graphics;
}

void Clear_Color_Buffer(const glm::vec4& colour) {
    glClearColor(colour.r, colour.g, colour.b, colour.a);
    glClear(GL_COLOR_BUFFER_BIT);
}

int Create_Quad_Index_Buffer(uint32_t buffer, int quad_count) {
    // The count is clamped to the range 0 to QUAD_INDEX_MAX_QUADS, and the clamped count is what
    // the function returns the index count for.
    if (quad_count > QUAD_INDEX_MAX_QUADS) {
        Log_Message("Create_Quad_Index_Buffer: %d quads do not fit 16-bit indices, using %d", quad_count,
                    int(QUAD_INDEX_MAX_QUADS));
        quad_count = QUAD_INDEX_MAX_QUADS;
    }
    if (quad_count < 0) quad_count = 0;
    std::vector<uint16_t> indices(size_t(quad_count) * 6u);
    for (int i = 0; i < quad_count; ++i) {
        // Worked: quad 2 uses vertices 8 to 11 and gets the indices 8, 9, 10 and 9, 10, 11, two
        // triangles that share the edge from 9 to 10.
        const uint16_t v = uint16_t(4 * i);
        uint16_t* out = &indices[size_t(i) * 6u];
        out[0] = v;
        out[1] = uint16_t(v + 1);
        out[2] = uint16_t(v + 2);
        out[3] = uint16_t(v + 1);
        out[4] = uint16_t(v + 2);
        out[5] = uint16_t(v + 3);
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffer);
    // Uploaded with glBufferData directly rather than GL_Buffer_Data, so this upload is not
    // counted in the draw counters.
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(uint16_t)), indices.data(),
                 GL_STATIC_DRAW);
    // Leaves the element buffer binding at 0; the return value is the index count, so 3 quads give
    // 18.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    return quad_count * 6;
}
