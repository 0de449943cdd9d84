// The world's small health bars: a background rectangle with a coloured fill
// inset by a border, lengths rounded to whole screen pixels so that bars stay
// crisp at any zoom (positions are not rounded).
#include <algorithm>
#include <cmath>

#include "engine/graphics/blend_mode.h"
#include "engine/graphics/gl_api.h"
#include "engine/graphics/shader_program.h"
#include "engine/tasks/game_task.h"
#include "game/render/render_buffers.h"
#include "game/render/render_manager.h"
#include "game/render/render_passes.h"
#include "game/schema/enums_assets.h"
#include "game/sim/frame_output.h"

namespace {

// One vertex is 24 bytes: two position floats at offset 0 and four colour floats at offset 8.
const Vertex_Attribute HEALTH_BAR_LAYOUT[] = {
    {"in_pos", 0, GL_FLOAT, 2, false, 0, 24},
    {"in_color", 8, GL_FLOAT, 4, false, 0, 24},
};

// Writes eight vertices per bar in screen space, the background quad and then the fill quad, each
// in the order left-bottom, left-top, right-bottom, right-top.
class Health_Bar_Generator final : public Game_Task {
public:
    explicit Health_Bar_Generator(Render_Manager_Impl& manager_) : Game_Task("Health_Bar_Generator"), manager(manager_) {}

    void Execute() override {
        const Simulator_Frame_Output* output = manager.output;
        GL_Mapped_Buffer<Health_Bar_Vertex>& buffer = manager.effect_buffers->health_bars;
        const float height = manager.services.resolution.y;
        // A screen without height has no pixels to round lengths to.
        if (!output || !(height > 0.0f)) return;
        // A length rounded to whole pixels, halves away from zero (one pixel is 2 / H).
        auto snap = [height](float v) { return std::round(v * height * 0.5f) * 2.0f / height; };
        const int32_t count = std::clamp(output->health_bars.count, 0, int32_t(FRAME_OUTPUT_HEALTH_BAR_CAPACITY));
        int32_t written = 0;
        // A bar is written only when all eight of its vertices fit in the mapped buffer.
        for (int32_t i = 0; i < count && written + 8 <= buffer.mapped_capacity; ++i) {
            const Health_Bar_Instance& bar = output->health_bars.items[i];
            // At a height of 720, a width of 0.0104 is 3.744 pixels, rounds to 4 and comes back as
            // 8 / 720, about 0.0111.
            const float b = snap(bar.border_size), w = snap(bar.size.x), h = snap(bar.size.y);
            // The bar is centred on its projected position, which is not snapped.
            const glm::vec2 at = Project_To_Screen(output->camera_view, bar.position);
            const float left = at.x - w * 0.5f, bottom = at.y - h * 0.5f;
            const float right = left + w, top = bottom + h;
            Health_Bar_Vertex* v = buffer.elements + written;
            const glm::vec4 background(bar.background_colour, 1.0f);
            Write(v[0], left, bottom, background);
            Write(v[1], left, top, background);
            Write(v[2], right, bottom, background);
            Write(v[3], right, top, background);
            // Clamping fill keeps the fill quad inside the inner width, and the max with zero
            // below keeps it from turning inside out when the border is wider than half the bar.
            const float fill = std::clamp(bar.fill, 0.0f, 1.0f);
            const float inner_left = left + b, inner_bottom = bottom + b, inner_top = top - b;
            // With w 0.1, a border of 0.01 and fill 0.5 the inner width is 0.08 and the fill 0.04
            // before snapping.
            const float fill_width = std::max(0.0f, snap((right - b - inner_left) * fill));
            const glm::vec4 colour(bar.bar_colour, 1.0f);
            Write(v[4], inner_left, inner_bottom, colour);
            Write(v[5], inner_left, inner_top, colour);
            Write(v[6], inner_left + fill_width, inner_bottom, colour);
            Write(v[7], inner_left + fill_width, inner_top, colour);
            written += 8;
        }
        buffer.count = written;
    }

private:
    static void Write(Health_Bar_Vertex& v, float x, float y, const glm::vec4& colour) {
        v.position[0] = x;
        v.position[1] = y;
        for (int c = 0; c < 4; ++c) v.colour[c] = colour[c];
    }

    Render_Manager_Impl& manager;
};

// Draws the generated bars straight to the screen with the flat shader, using the shared quad
// index buffer over the health bar vertex buffer.
class Health_Bar_Renderer final : public Game_Task {
public:
    explicit Health_Bar_Renderer(Render_Manager_Impl& manager_)
        : Game_Task("Health_Bar_Renderer", true), manager(manager_) {
        if (manager.services.find_program) program = manager.services.find_program(Assets::shaders_flat_shader);
        const char* const own[] = {"uni_texture_diffuse"};
        uniforms.Init(program, own, 1);
        vertex_array = Make_Vertex_Array(program, HEALTH_BAR_LAYOUT, 2, manager.effect_buffers->health_bars.Get_Buffer(),
                                         manager.quad_index_buffer);
    }
    ~Health_Bar_Renderer() override { GL_Delete_Vertex_Array(vertex_array); }

    void Execute() override {
        // The buffer may only be unmapped once the generator has finished writing it.
        manager.Wait(this, RENDER_TASK_HEALTH_BAR_GENERATOR);
        GL_Mapped_Buffer<Health_Bar_Vertex>& buffer = manager.effect_buffers->health_bars;
        buffer.Unmap();
        manager.target_state->Bind_Screen();
        const Shader_Program* shader = Shader_Program_Of(program);
        if (shader && shader->Is_Valid() && manager.output && buffer.count > 0) {
            shader->Use();
            Set_Uniforms_View_2D(manager, uniforms, manager.output->camera_view.screen);
            Set_Blend_Mode(bm_opaque);
            GL_Bind_Vertex_Array(vertex_array);
            // Eight vertices make two quads of six indices each: three bars are 24 vertices and 36
            // indices.
            GL_Draw_Elements(GL_TRIANGLES, buffer.count / 4 * 6, GL_UNSIGNED_SHORT, nullptr);
            GL_Bind_Vertex_Array(0);
        }
        // Marked drawn every frame, even when nothing was drawn.
        buffer.Mark_Drawn();
    }

private:
    Render_Manager_Impl& manager;
    Resource_Handle program;
    Pass_Uniforms uniforms;
    uint32_t vertex_array = 0;
};

}  // namespace

std::shared_ptr<Game_Task> Create_Health_Bar_Generator(Render_Manager_Impl& manager) {
    return std::make_shared<Health_Bar_Generator>(manager);
}

std::shared_ptr<Game_Task> Create_Health_Bar_Renderer(Render_Manager_Impl& manager) {
    return std::make_shared<Health_Bar_Renderer>(manager);
}
