#pragma once
// A framebuffer object with one colour texture: passes draw into it, then
// sample its view like any loaded texture. Its handle is a resource entry of
// its own (asset id -1) whose data is the view, so anything that takes a
// texture handle takes a render target. Main thread only.
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/graphics/texture.h"
#include "engine/resources/resource_types.h"

struct GL_Render_Target {
    int width = 0;
    int height = 0;
    uint32_t framebuffer = 0;
    uint32_t texture = 0;
};

class Render_Target {
public:
    Render_Target() = default;
    ~Render_Target();
    Render_Target(const Render_Target&) = delete;
    Render_Target& operator=(const Render_Target&) = delete;

    // (Re)creates the target in place: new GL names, the same view address, a new
    // handle. Handles taken before keep pointing at the view, which now names the
    // new texture. The framebuffer bound before the call is bound again afterwards.
    void Create(glm::ivec2 size, int min_filter, int mag_filter, int wrap_s, int wrap_t, int format,
                int pixel_type);
    // Linear filtering and clamped edges, with the named colour format.
    void Create_RGBA8(glm::ivec2 size);
    void Create_RGB565(glm::ivec2 size);
    void Create_R8(glm::ivec2 size);
    // Ends the target: every handle it ever gave out sees no data from now on.
    void Destroy();

    const GL_Render_Target* Get_Target() const { return target.get(); }
    const Texture_Data& Get_View() const { return view; }
    const Resource_Handle& Get_Handle() const { return handle; }

private:
    void Delete_GL_Target();

    std::unique_ptr<GL_Render_Target> target;
    Texture_Data view;
    Resource_Handle handle;
    // Entries of earlier creates that someone may still hold: they point at the
    // view too, and must learn when it goes.
    std::vector<std::weak_ptr<Resource_Entry>> earlier_handles;
};
