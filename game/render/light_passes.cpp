// Point lights: one instanced disc per light into the lightmap, each shadowed by
// its own row of the shadow map, where every occluding segment around the light
// is drawn as a line in angle space keeping the nearest distance per texel.
#include "game/render/level_targets.h"

#include "engine/graphics/blend_mode.h"
#include "engine/graphics/gl_api.h"
#include "engine/graphics/shader_program.h"
#include "engine/reflection/tweaks_engine.h"
#include "engine/scene2d/sprite_database.h"
#include "engine/tasks/game_task.h"
#include "game/render/level_geometry.h"
#include "game/render/render_buffers.h"
#include "game/render/render_manager.h"
#include "game/schema/enums_assets.h"
#include "game/sim/frame_output.h"

#include <algorithm>

namespace {

const Vertex_Attribute SHADOW_LINE_LAYOUT[2] = {
    {"in_pos_raster", 0, GL_FLOAT, 2, false, 0, 16},
    {"in_pos_geometry", 8, GL_FLOAT, 2, false, 0, 16},
};

// Three fixed segments around the first row, to see the shadow map work.
const Light_Occluder DEBUG_SHADOW_SEGMENTS[3] = {
    {{0.25f, -0.25f, 0.25f, 0.25f}},
    {{0.5f, 0.0f, 0.0f, 0.5f}},
    {{-0.25f, 0.25f, -0.25f, -0.25f}},
};

float Shadow_Row_Clip_Y(int32_t row) { return (float(row) / 256.0f + 1.0f / 512.0f) * 2.0f - 1.0f; }

class Light_Generator final : public Game_Task {
public:
    explicit Light_Generator(Render_Manager_Impl& manager_) : Game_Task("Light_Generator"), manager(manager_) {
        // The lights' vertex array takes the static disc beside the instances.
        Light_Render_Resources& lights = *manager.lights;
        const Shader_Program* shader = Shader_Program_Of(lights.program);
        const Level_Targets* targets = Level_Targets_Of(manager);
        if (lights.vertex_array && shader && shader->Is_Valid() && targets) {
            GL_Bind_Vertex_Array(lights.vertex_array);
            glBindBuffer(GL_ARRAY_BUFFER, targets->light_mesh_buffer);
            Vertex_Layout layout;
            layout.Bind_Locations(*shader, LIGHT_MESH_LAYOUT, 3);
            layout.Apply();
            GL_Bind_Vertex_Array(0);
            glBindBuffer(GL_ARRAY_BUFFER, 0);
        }
    }

    void Execute() override {
        GL_Mapped_Buffer<Light_Instance_Vertex>& buffer = manager.lights->instances;
        const Simulator_Frame_Output* output = manager.output;
        const Sprite_Database* sprites = manager.sprite_database;
        int32_t count = 0;
        if (output && buffer.elements && sprites) {
            const int32_t light_count = std::clamp(output->lights.count, 0, int32_t(FRAME_OUTPUT_LIGHT_CAPACITY));
            const int32_t only = lighting__debug__light_debug_vis__light_index;
            for (int32_t j = 0; j < light_count && count < buffer.mapped_capacity; ++j) {
                if (only >= 0 && only != j) continue;
                const Light_Instance& light = output->lights.items[j];
                // A light whose sprite the database lacks is not drawn.
                const int32_t sprite = light.light_sprite_id;
                if (sprite < 0 || sprite >= sprites->uv_corners.count) continue;
                const float* uv = sprites->uv_corners[sprite].uv;
                Light_Instance_Vertex& v = buffer.elements[count++];
                const bool debug = lighting__debug__light_debug_vis__enable;
                v.position[0] = debug ? 0.0f : light.position.x;
                v.position[1] = debug ? 0.0f : light.position.y;
                v.shadow_map_v = float(j) / 256.0f + 1.0f / 512.0f;
                v.scale = debug ? 1.0f : light.radius * 2.0f;
                v.rotation = debug ? 1.0f : light.w;
                v.sprite_uv_rect[0] = uv[0];
                v.sprite_uv_rect[1] = uv[1];
                v.sprite_uv_rect[2] = uv[6] - uv[0];
                v.sprite_uv_rect[3] = uv[7] - uv[1];
                v.colour[0] = light.colour.r;
                v.colour[1] = light.colour.g;
                v.colour[2] = light.colour.b;
            }
        }
        buffer.count = count;
    }

    Render_Manager_Impl& manager;
};

class Shadow_Generator final : public Game_Task {
public:
    explicit Shadow_Generator(Render_Manager_Impl& manager_) : Game_Task("Shadow_Generator"), manager(manager_) {}

    void Execute() override {
        GL_Mapped_Buffer<Shadow_Line_Vertex>& buffer = manager.shadow_lines->lines;
        const Simulator_Frame_Output* output = manager.output;
        int32_t n = 0;
        bool full = false;
        if (output && buffer.elements) {
            const int32_t capacity = buffer.mapped_capacity;
            int32_t shift = 0;
            if (lighting__debug__include_debug_shadow_geometry) {
                n = Add_Shadow_Lines(DEBUG_SHADOW_SEGMENTS, 3, 0.0f, Shadow_Row_Clip_Y(0), buffer.elements, n,
                                     capacity, full);
                shift = 1;
            }
            const int32_t light_count = std::clamp(output->lights.count, 0, int32_t(FRAME_OUTPUT_LIGHT_CAPACITY));
            for (int32_t j = 0; j < light_count && !full; ++j) {
                const Light_Instance& light = output->lights.items[j];
                n = Add_Shadow_Lines(light.occluders, light.occluder_count, light.w, Shadow_Row_Clip_Y(j + shift),
                                     buffer.elements, n, capacity, full);
            }
        }
        buffer.count = n;
    }

    Render_Manager_Impl& manager;
};

class Shadow_Renderer final : public Game_Task {
public:
    explicit Shadow_Renderer(Render_Manager_Impl& manager_) : Game_Task("Shadow_Renderer", true), manager(manager_) {
        program = manager.services.find_program ? manager.services.find_program(Assets::shaders_shadow_map_shader)
                                                : Resource_Handle();
        vertex_array = Make_Vertex_Array(program, SHADOW_LINE_LAYOUT, 2, manager.shadow_lines->lines.Get_Buffer(), 0);
    }
    ~Shadow_Renderer() override { GL_Delete_Vertex_Array(vertex_array); }

    void Execute() override {
        manager.Wait(this, RENDER_TASK_SHADOW_GENERATOR);
        GL_Mapped_Buffer<Shadow_Line_Vertex>& lines = manager.shadow_lines->lines;
        lines.Unmap();
        // 1.0 everywhere: no occluder in any direction until a line says otherwise.
        const Render_Target* shadow_map = manager.level_lighting->Get_Target(LEVEL_TARGET_SHADOW_MAP);
        if (shadow_map) manager.target_state->Bind_Target(*shadow_map, glm::vec4(1.0f));
        const Shader_Program* shader = Shader_Program_Of(program);
        if (shadow_map && shader && shader->Is_Valid()) {
            shader->Use();
            // Each texel keeps the nearest occluder; the next blend mode set restores the add.
            GL_Get_Entry_Points().blend_equation(GL_MIN);
            glBlendFunc(GL_ONE, GL_ONE);
            GL_Bind_Vertex_Array(vertex_array);
            GL_Draw_Arrays(GL_LINES, 0, lines.count);
            GL_Bind_Vertex_Array(0);
        }
        lines.Mark_Drawn();
    }

    Render_Manager_Impl& manager;
    Resource_Handle program;
    uint32_t vertex_array = 0;
};

}  // namespace

void Level_Targets::Draw_Point_Lights(const glm::mat3& view) {
    Light_Render_Resources& lights = *manager.lights;
    lights.instances.Unmap();
    const Shader_Program* shader = Shader_Program_Of(lights.program);
    if (shader && shader->Is_Valid() && lights.instances.count > 0) {
        shader->Use();
        Set_Uniforms_View_2D(manager, lights.uniforms, view);
        Set_Blend_Mode(bm_alpha_premult);
        GL_Bind_Vertex_Array(lights.vertex_array);
        const uint32_t atlas = lights.light_sprite ? Texture_Name_Of(lights.light_sprite->texture) : 0u;
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, atlas);
        glUniform1i(lights.uniforms.Location(COMMON_UNIFORM_COUNT + 0), 0);
        glActiveTexture(GL_TEXTURE1);
        const GL_Render_Target* shadow_map = targets[LEVEL_TARGET_SHADOW_MAP].Get_Target();
        glBindTexture(GL_TEXTURE_2D, shadow_map ? shadow_map->texture : 0u);
        glUniform1i(lights.uniforms.Location(COMMON_UNIFORM_COUNT + 1), 1);
        glActiveTexture(GL_TEXTURE0);
        GL_Draw_Arrays_Instanced(GL_TRIANGLES, 0, POINT_LIGHT_MESH_VERTICES, lights.instances.count);
        GL_Bind_Vertex_Array(0);
    }
    lights.instances.Mark_Drawn();
}

std::shared_ptr<Game_Task> Create_Light_Generator(Render_Manager_Impl& manager) {
    return std::make_shared<Light_Generator>(manager);
}
std::shared_ptr<Game_Task> Create_Shadow_Generator(Render_Manager_Impl& manager) {
    return std::make_shared<Shadow_Generator>(manager);
}
std::shared_ptr<Game_Task> Create_Shadow_Renderer(Render_Manager_Impl& manager) {
    return std::make_shared<Shadow_Renderer>(manager);
}
