// Ground-level decoration in map units: soft blob shadows under units and props
// (drawn into the ambient shadow target), decals lying on the ground and splat
// rings (drawn into the lightmap after the point lights), and the soft rings the
// HUD puts on the ground, all rings instanced over one static mesh.
#include "game/render/level_targets.h"

#include "engine/graphics/blend_mode.h"
#include "engine/graphics/gl_api.h"
#include "engine/graphics/shader_program.h"
#include "engine/reflection/tweaks_engine.h"
#include "engine/resources/resource_types.h"
#include "engine/scene2d/sprite_database.h"
#include "engine/scene2d/sprite_quad.h"
#include "engine/tasks/game_task.h"
#include "game/render/config_counts.h"
#include "game/render/level_geometry.h"
#include "game/render/render_buffers.h"
#include "game/render/render_manager.h"
#include "game/schema/config_types_lighting.h"
#include "game/schema/tweak_db.h"
#include "game/sim/frame_output.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

// A sprite the database holds with its atlas record; null otherwise.
const TexturePacker::Sprite_Frame* Sprite_Record(const Sprite_Database* sprites, int32_t id) {
    // Every table is checked so that callers may index frames, uv_corners and uv_corners_packed by
    // the same id afterwards; a negative id, such as the -1 used below for a missing config, also
    // gives null.
    if (!sprites || id < 0 || id >= sprites->frames.count || id >= sprites->frame_sources.count ||
        id >= sprites->uv_corners.count || id >= sprites->uv_corners_packed.count)
        return nullptr;
    return sprites->frame_sources[id];
}

// Null when the manager holds no tweak database resource.
const Tweak_DB* Tweak_DB_Of(const Render_Manager_Impl& manager) {
    return manager.tweak_db ? static_cast<const Tweak_DB*>(manager.tweak_db->data) : nullptr;
}

// Turns each ambient shadow in the frame output into one four-vertex quad in the mapped shadow
// buffer, with the shadow's radius on every vertex.
class Ambient_Shadow_Generator final : public Game_Task {
public:
    explicit Ambient_Shadow_Generator(Render_Manager_Impl& manager_)
        : Game_Task("Ambient_Shadow_Generator"), manager(manager_) {}

    void Execute() override {
        GL_Mapped_Buffer<Ambient_Shadow_Vertex>& buffer = manager.level_buffers->ambient_shadows;
        const Simulator_Frame_Output* output = manager.output;
        const Tweak_DB* db = Tweak_DB_Of(manager);
        // The count starts at zero and is always stored, so a frame without output, tweaks or a
        // mapped buffer leaves no stale shadows to draw.
        int32_t count = 0;
        if (output && db && buffer.elements) {
            // Source pixels per map unit; a setting of 0 or below would blow the
            // shadows up to nothing or everything, so the usual 32 stands in.
            const float pixels_per_tile = lighting__ambient_shadow__input_pixels_per_tile > 0.0f
                                              ? lighting__ambient_shadow__input_pixels_per_tile
                                              : 32.0f;
            const int32_t shadow_count = std::clamp(output->ambient_shadows.count, 0,
                                                    int32_t(FRAME_OUTPUT_AMBIENT_SHADOW_CAPACITY));
            // A shadow is written only while its whole quad fits: with 10 mapped vertices two
            // shadows take 8, and the third, which would need 12, ends the loop.
            for (int32_t i = 0; i < shadow_count && count + 4 <= buffer.mapped_capacity; ++i) {
                const Ambient_Shadow_Instance& shadow = output->ambient_shadows.items[i];
                // Kinds outside the config table, configs without a usable sprite and sprites the
                // database lacks are skipped rather than drawn.
                if (!Config_Id_In_Range(shadow.kind, Ambient_Shadow_Config_Count)) continue;
                const Ambient_Shadow_Config* config = db->Get_Ambient_Shadow_Config(Ambient_Shadow_Config_Id(shadow.kind));
                const int32_t sprite = config ? int32_t(config->shadow_sprite_id) : -1;
                const TexturePacker::Sprite_Frame* record = Sprite_Record(manager.sprite_database, sprite);
                if (!record) continue;
                const Sprite_Frame& frame = manager.sprite_database->frames[sprite];
                const Sprite_Quad_Geometry g =
                    Sprite_Quad_Geometry_Of(*record, glm::vec2(config->draw_scale / pixels_per_tile));
                float corners[8];
                // Shadows are never rotated; the pivot comes from the sprite's frame.
                Compute_Sprite_Quad(glm::vec2(shadow.x, shadow.y), 0.0f, g.size, g.trim_first, g.trim_last,
                                    glm::vec2(frame.pivot_x, frame.pivot_y), corners);
                // Shadows use the packed 16-bit UV corners, while the ground sprites below use the
                // float ones.
                const uint16_t* uv = manager.sprite_database->uv_corners_packed[sprite].uv;
                for (int32_t k = 0; k < 4; ++k)
                    buffer.elements[count++] = Ambient_Shadow_Vertex{
                        {corners[2 * k], corners[2 * k + 1]}, {uv[2 * k], uv[2 * k + 1]}, shadow.radius};
            }
        }
        buffer.count = count;
    }

    Render_Manager_Impl& manager;
};

// Fills the ground sprite batch and the splat circle instances that Draw_Ground_Sprites later
// draws.
class Ground_Splat_Generator final : public Game_Task {
public:
    explicit Ground_Splat_Generator(Render_Manager_Impl& manager_)
        : Game_Task("Ground_Splat_Generator"), manager(manager_) {}

    void Execute() override {
        const Simulator_Frame_Output* output = manager.output;
        Level_Render_Buffers& buffers = *manager.level_buffers;
        // Without output neither buffer is written this frame.
        if (!output) return;
        Build_Sprites(*output, buffers.ground_sprites);
        GL_Mapped_Buffer<Circle_Instance>& circles = buffers.splat_circles;
        // The count is kept within both the frame output's capacity and the mapped buffer, and a
        // negative count becomes zero.
        const int32_t count = std::min(std::clamp(output->splat_circles.count, 0,
                                                  int32_t(FRAME_OUTPUT_SPLAT_CIRCLE_CAPACITY)),
                                       circles.mapped_capacity);
        for (int32_t i = 0; i < count; ++i) circles.elements[i] = To_Circle_Instance(output->splat_circles.items[i]);
        circles.count = count;
    }

    // Appends one quad per valid ground sprite and merges runs of sprites with the same texture
    // into one draw command of 6 indices per quad; the batch is emptied only by
    // Draw_Ground_Sprites.
    void Build_Sprites(const Simulator_Frame_Output& output, Ground_Sprite_Batch& batch) {
        const Sprite_Database* sprites = manager.sprite_database;
        const int32_t count = std::clamp(output.ground_sprites.count, 0, int32_t(FRAME_OUTPUT_GROUND_SPRITE_CAPACITY));
        for (int32_t i = 0; i < count; ++i) {
            const Ground_Sprite_Instance& sprite = output.ground_sprites.items[i];
            const TexturePacker::Sprite_Frame* record = Sprite_Record(sprites, sprite.sprite_id);
            if (!record) continue;
            // Running out of vertex space ends the whole pass rather than skipping one sprite; an
            // invalid sprite id above is skipped instead.
            if (batch.vertex_count + 4 > batch.vertices.mapped_capacity) break;
            const Sprite_Frame& frame = sprites->frames[sprite.sprite_id];
            const uint32_t texture = Texture_Name_Of(frame.texture);
            const bool same = batch.command_count > 0 && batch.commands[batch.command_count - 1].texture == texture;
            // A sprite that can extend the last command still fits when the command table is full;
            // only one that needs a new texture stops the pass.
            if (!same && batch.command_count >= GROUND_SPRITE_COMMAND_CAPACITY) break;
            const Sprite_Quad_Geometry g =
                Sprite_Quad_Geometry_Of(*record, glm::vec2(sprite.scale_x / 32.0f, sprite.scale_y / 32.0f));
            float corners[8];
            Compute_Sprite_Quad(glm::vec2(sprite.x, sprite.y), sprite.rotation, g.size, g.trim_first, g.trim_last,
                                glm::vec2(frame.pivot_x, frame.pivot_y), corners);
            // For textures A, A, B in that order the commands become {A, 12} and {B, 6}.
            if (same)
                batch.commands[batch.command_count - 1].index_count += 6;
            else
                batch.commands[batch.command_count++] = Ground_Sprite_Command{texture, 6};
            const float* uv = sprites->uv_corners[sprite.sprite_id].uv;
            for (int32_t k = 0; k < 4; ++k)
                batch.vertices.elements[batch.vertex_count++] =
                    Ground_Sprite_Vertex{corners[2 * k], corners[2 * k + 1], uv[2 * k], uv[2 * k + 1],
                                         sprite.colour.r, sprite.colour.g, sprite.colour.b, sprite.colour.a};
        }
    }

    Render_Manager_Impl& manager;
};

// Copies the frame's circle meshes into the effect circle buffer, which the HUD renderer waits for
// and draws on the screen.
class Circle_Mesh_Generator final : public Game_Task {
public:
    explicit Circle_Mesh_Generator(Render_Manager_Impl& manager_)
        : Game_Task("Circle_Mesh_Generator"), manager(manager_) {}

    void Execute() override {
        const Simulator_Frame_Output* output = manager.output;
        GL_Mapped_Buffer<Circle_Instance>& circles = manager.effect_buffers->circles;
        if (!output) return;
        const int32_t count = std::min(std::clamp(output->circle_meshes.count, 0,
                                                  int32_t(FRAME_OUTPUT_CIRCLE_MESH_CAPACITY)),
                                       circles.mapped_capacity);
        for (int32_t i = 0; i < count; ++i) circles.elements[i] = To_Circle_Instance(output->circle_meshes.items[i]);
        circles.count = count;
    }

    Render_Manager_Impl& manager;
};

}  // namespace

// Position, the four radii and the colour are copied over unchanged; both circle generators use
// it.
Circle_Instance To_Circle_Instance(const Splat_Circle_Instance& circle) {
    return Circle_Instance{{circle.x, circle.y},
                           {circle.radii[0], circle.radii[1], circle.radii[2], circle.radii[3]},
                           {circle.colour.r, circle.colour.g, circle.colour.b, circle.colour.a}};
}

// Unmaps and draws the ground sprite batch and then the splat circles with the given view; when
// draw is false both are still unmapped and marked drawn, and the batch is emptied, so the next
// frame starts from zero.
void Draw_Ground_Sprites(Render_Manager_Impl& manager, const glm::mat3& view, bool draw) {
    Level_Render_Buffers& buffers = *manager.level_buffers;
    Ground_Sprite_Batch& batch = buffers.ground_sprites;
    batch.vertices.Unmap(batch.vertex_count);
    const Shader_Program* shader = Shader_Program_Of(buffers.ground_sprite_program);
    if (draw && shader && shader->Is_Valid() && batch.command_count > 0) {
        shader->Use();
        Set_Uniforms_View_2D(manager, buffers.ground_sprite_uniforms, view);
        GL_Bind_Vertex_Array(batch.vertex_array);
        glActiveTexture(GL_TEXTURE0);
        // The diffuse sampler, the first uniform after the common ones, reads texture unit 0.
        glUniform1i(buffers.ground_sprite_uniforms.Location(COMMON_UNIFORM_COUNT), 0);
        Set_Blend_Mode(bm_alpha_premult);
        // bound starts at -1, which no 32-bit texture name can equal, so the first command always
        // binds its texture.
        int64_t bound = -1, first_index = 0;
        for (int32_t i = 0; i < batch.command_count; ++i) {
            const Ground_Sprite_Command& command = batch.commands[i];
            if (int64_t(command.texture) != bound) {
                glBindTexture(GL_TEXTURE_2D, command.texture);
                bound = int64_t(command.texture);
            }
            // The offset is in bytes at 2 per 16-bit index: commands {A, 12} and {B, 6} draw from
            // bytes 0 and 24.
            GL_Draw_Elements(GL_TRIANGLES, command.index_count, GL_UNSIGNED_SHORT,
                             reinterpret_cast<const void*>(intptr_t(first_index * 2)));
            first_index += command.index_count;
        }
        GL_Bind_Vertex_Array(0);
    }
    batch.vertices.Mark_Drawn();
    // The counts are reset here, not in Build_Sprites, so everything appended before this call is
    // drawn once.
    batch.command_count = 0;
    batch.vertex_count = 0;

    buffers.splat_circles.Unmap();
    if (draw) Draw_Circle_Meshes(manager, buffers.splat_circle_vertex_array, view, buffers.splat_circles.count);
    buffers.splat_circles.Mark_Drawn();
}

// Builds a vertex array that reads three per-instance attributes from instance_buffer and the two
// per-vertex attributes of the static circle mesh; it returns 0 without level targets, and the
// array without the mesh attributes when the circle shader is not valid.
uint32_t Circle_Mesh_Build_Vertex_Array(Render_Manager_Impl& manager, uint32_t instance_buffer) {
    const Level_Targets* targets = Level_Targets_Of(manager);
    if (!targets) return 0;
    const uint32_t vertex_array =
        Make_Vertex_Array(targets->circle_program, CIRCLE_INSTANCE_LAYOUT, 3, instance_buffer, manager.quad_index_buffer);
    const Shader_Program* shader = Shader_Program_Of(targets->circle_program);
    if (vertex_array && shader && shader->Is_Valid()) {
        GL_Bind_Vertex_Array(vertex_array);
        glBindBuffer(GL_ARRAY_BUFFER, targets->circle_mesh_buffer);
        Vertex_Layout layout;
        layout.Bind_Locations(*shader, CIRCLE_MESH_LAYOUT, 2);
        layout.Apply();
        GL_Bind_Vertex_Array(0);
        glBindBuffer(GL_ARRAY_BUFFER, 0);
    }
    return vertex_array;
}

// One instanced triangle strip over the whole circle mesh per instance; a negative count draws
// nothing, and an invalid shader or a zero vertex array returns before any state changes.
void Draw_Circle_Meshes(Render_Manager_Impl& manager, uint32_t vertex_array, const glm::mat3& view,
                        int32_t instance_count) {
    Level_Targets* targets = Level_Targets_Of(manager);
    const Shader_Program* shader = targets ? Shader_Program_Of(targets->circle_program) : nullptr;
    if (!shader || !shader->Is_Valid() || !vertex_array) return;
    shader->Use();
    Set_Uniforms_View_2D(manager, targets->circle_uniforms, view);
    Set_Blend_Mode(bm_alpha_premult);
    GL_Bind_Vertex_Array(vertex_array);
    GL_Draw_Elements_Instanced(GL_TRIANGLE_STRIP, CIRCLE_MESH_INDICES, GL_UNSIGNED_SHORT, nullptr,
                               std::max(instance_count, 0));
    GL_Bind_Vertex_Array(0);
}

std::shared_ptr<Game_Task> Create_Ambient_Shadow_Generator(Render_Manager_Impl& manager) {
    return std::make_shared<Ambient_Shadow_Generator>(manager);
}
std::shared_ptr<Game_Task> Create_Ground_Splat_Generator(Render_Manager_Impl& manager) {
    return std::make_shared<Ground_Splat_Generator>(manager);
}
std::shared_ptr<Game_Task> Create_Circle_Mesh_Generator(Render_Manager_Impl& manager) {
    return std::make_shared<Circle_Mesh_Generator>(manager);
}
