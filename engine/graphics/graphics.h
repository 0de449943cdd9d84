#pragma once
// The thin layer over GL that the rest of the program draws with: default GL
// state, the frame clear and the buffer swap. The window and its context are
// made by the application shell; Graphics only uses them. Main thread only.
#include <cstdint>
#include <memory>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

struct GLFWwindow;

class Graphics {
public:
    // Takes the framebuffer size in pixels and the window whose context is current.
    static std::unique_ptr<Graphics> Create(glm::ivec2 resolution, GLFWwindow* window);

    virtual ~Graphics() = default;
    // Once per frame before the game draws: the optional debug flush, then the clear.
    virtual void Begin_Frame() = 0;
    virtual void Swap() = 0;
    // Takes effect at the next Begin_Frame.
    virtual void Set_Clear(bool enabled, const glm::vec4& colour) = 0;
    virtual glm::vec2 Get_Resolution() const = 0;
};

// Only the colour buffer is ever cleared: nothing draws with depth or stencil.
void Clear_Color_Buffer(const glm::vec4& colour);

// Fills `buffer` with the indices of `quad_count` quads (two triangles over each
// quad's four vertices) and returns the index count. 16-bit indices reach 16384
// quads; a larger count is cut to that (and logged).
int Create_Quad_Index_Buffer(uint32_t buffer, int quad_count);
enum { QUAD_INDEX_MAX_QUADS = 16384 };
