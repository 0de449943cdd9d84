// The glowing effects of the world after the sprites: every trail strip of the
// frame (ribbons, swipes, light columns and tiny trails) in one triangle strip,
// then every lightning bolt in one, then the lens flares as one batch of quads.
// Each adds light (premultiplied colours of alpha 0).
#include "engine/graphics/blend_mode.h"
#include "engine/graphics/gl_api.h"
#include "engine/graphics/shader_program.h"
#include "engine/reflection/tweaks_engine.h"
#include "engine/resources/resource_types.h"
#include "engine/scene2d/sprite_database.h"
#include "engine/tasks/game_task.h"
#include "game/assets/sprite_tables.h"
#include "game/render/effect_geometry.h"
#include "game/render/render_buffers.h"
#include "game/render/render_manager.h"
#include "game/render/render_passes.h"
#include "game/render/sprite_passes.h"
#include "game/schema/config_id_tables.h"
#include "game/schema/config_types_effects.h"
#include "game/schema/enums_assets.h"
#include "game/schema/tweak_db.h"
#include "game/sim/frame_output.h"

#include <algorithm>
#include <memory>

namespace {

// The offsets and the final value follow the Trail_Vertex bytes: 12 for position, 8 for uv and 16
// for colour, 36 in all.
const Vertex_Attribute TRAIL_LAYOUT[] = {
    {"in_pos", 0, GL_FLOAT, 3, false, 0, 36},
    {"in_uv", 12, GL_FLOAT, 2, false, 0, 36},
    {"in_color", 20, GL_FLOAT, 4, false, 0, 36},
};
// Fade uvs are unsigned shorts and colour is bytes, both read normalized to 0..1; 12 + 4 + 8 + 4 =
// 28 bytes.
const Vertex_Attribute LIGHTNING_LAYOUT[] = {
    {"in_pos", 0, GL_FLOAT, 3, false, 0, 28},
    {"in_uv_fade", 12, GL_UNSIGNED_SHORT, 2, true, 0, 28},
    {"in_uv_animation", 16, GL_FLOAT, 2, false, 0, 28},
    {"in_color", 24, GL_UNSIGNED_BYTE, 4, true, 0, 28},
};
// Screen positions, normalized unsigned-short uvs and rgb floats: 8 + 4 + 12 = 24 bytes.
const Vertex_Attribute FLARE_LAYOUT[] = {
    {"in_pos", 0, GL_FLOAT, 2, false, 0, 24},
    {"in_uv", 8, GL_UNSIGNED_SHORT, 2, true, 0, 24},
    {"in_color", 12, GL_FLOAT, 3, false, 0, 24},
};
// The layouts above and the geometry writers both depend on these sizes.
static_assert(sizeof(Trail_Vertex) == 36 && sizeof(Lightning_Vertex) == 28 && sizeof(Flare_Vertex) == 24);
static_assert(sizeof(Trail_Point) == sizeof(Trail_Vertex), "trail records copy straight into the strip");

// Null when the manager has no tweak database; the lightning and tiny-trail generators then build
// nothing.
const Tweak_DB* Configuration_Of(const Render_Manager_Impl& manager) {
    return manager.tweak_db ? static_cast<const Tweak_DB*>(manager.tweak_db->data) : nullptr;
}

// An empty handle when no program lookup service is set.
Resource_Handle Program_Of(const Render_Manager_Impl& manager, int32_t asset) {
    return manager.services.find_program ? manager.services.find_program(asset) : Resource_Handle();
}

// GL name of the atlas texture holding the given sprite, or 0 without a database or frame. Each
// renderer binds only this one texture, so the uvs its generator writes must lie in that atlas.
uint32_t Atlas_Texture_Of(const Render_Manager_Impl& manager, int32_t sprite) {
    const Sprite_Frame* frame = manager.sprite_database ? manager.sprite_database->Get_Frame(sprite) : nullptr;
    return frame ? Texture_Name_Of(frame->texture) : 0u;
}

// One strip (or quad) renderer: waits for its generator, unmaps, binds the
// screen, and draws its buffer with one atlas texture and the premultiplied blend.
template <typename Vertex>
class Effect_Renderer : public Game_Task {
public:
    // The program, texture uniform and vertex array are set up once. Only indexed renderers attach
    // the manager's shared quad index buffer.
    Effect_Renderer(Render_Manager_Impl& manager_, const char* name, Render_Task generator_, int32_t program_asset,
                    const char* texture_uniform, const Vertex_Attribute* layout, int32_t attribute_count,
                    GL_Mapped_Buffer<Vertex>& buffer_, int32_t atlas_sprite_, bool indexed_)
        : Game_Task(name, true), manager(manager_), generator(generator_), buffer(buffer_),
          atlas_sprite(atlas_sprite_), indexed(indexed_) {
        program = Program_Of(manager, program_asset);
        uniforms.Init(program, &texture_uniform, 1);
        vertex_array = Make_Vertex_Array(program, layout, attribute_count, buffer.Get_Buffer(),
                                         indexed ? manager.quad_index_buffer : 0u);
    }
    // The renderer owns its vertex array and deletes it with itself.
    ~Effect_Renderer() override { GL_Delete_Vertex_Array(vertex_array); }

    void Execute() override {
        // Waits until the generator has filled this frame's buffer before touching it.
        manager.Wait(this, generator);
        // Unmapped before GL reads from the buffer, whether or not anything is drawn.
        buffer.Unmap();
        manager.target_state->Bind_Screen();
        const Shader_Program* shader = Shader_Program_Of(program);
        // Nothing is drawn with a missing or invalid shader, no frame output, an empty buffer or
        // flares switched off. The buffer is still marked drawn at the end on every path.
        if (shader && shader->Is_Valid() && manager.output && buffer.count > 0 && !Switched_Off()) {
            shader->Use();
            // Flare quads are already in screen pixels and take the 2D screen view; strips are in
            // world space and take the view-projection.
            if (indexed)
                Set_Uniforms_View_2D(manager, uniforms, manager.output->camera_view.screen);
            else
                Set_Uniforms_View_Project(manager, uniforms, manager.output->camera_view.view_projection);
            Set_Blend_Mode(bm_alpha_premult);
            GL_Bind_Vertex_Array(vertex_array);
            glActiveTexture(GL_TEXTURE0);
            glBindTexture(GL_TEXTURE_2D, Atlas_Texture_Of(manager, atlas_sprite));
            // The single extra uniform name given to Init sits after the common ones, and it is
            // pointed at texture unit 0.
            glUniform1i(uniforms.Location(COMMON_UNIFORM_COUNT), 0);
            // Each 4-vertex quad takes 6 indices, e.g. 40 vertices -> 10 quads -> 60 indices; the
            // integer division leaves out any partial quad.
            if (indexed)
                GL_Draw_Elements(GL_TRIANGLES, buffer.count / 4 * 6, GL_UNSIGNED_SHORT, nullptr);
            else
                GL_Draw_Arrays(GL_TRIANGLE_STRIP, 0, buffer.count);
            GL_Bind_Vertex_Array(0);
        }
        buffer.Mark_Drawn();
    }

private:
    // Only the indexed renderer, the flare one, obeys renderer__disable_flares.
    bool Switched_Off() const { return indexed && renderer__disable_flares; }

    Render_Manager_Impl& manager;
    // Task id that Execute waits on before reading the buffer.
    Render_Task generator;
    GL_Mapped_Buffer<Vertex>& buffer;
    int32_t atlas_sprite;
    bool indexed;  // quads over the shared index buffer, in the 2D view
    Resource_Handle program;
    Pass_Uniforms uniforms;
    uint32_t vertex_array = 0;
};

class Trail_Generator final : public Game_Task {
public:
    // The histories live on the heap for the task's lifetime, carrying tiny trails from frame to
    // frame.
    explicit Trail_Generator(Render_Manager_Impl& manager_)
        : Game_Task("Trail_Generator"), manager(manager_), histories(std::make_unique<Tiny_Trail_Histories>()) {}

    void Execute() override {
        GL_Mapped_Buffer<Trail_Vertex>& buffer = manager.effect_buffers->trails;
        const Simulator_Frame_Output* output = manager.output;
        int32_t written = 0;
        if (output && buffer.elements && manager.sprite_database) {
            // Trail records go first from vertex 0, and tiny trails append after them.
            written = Write_Trail_Strips(*output, *manager.sprite_database, buffer.elements, buffer.mapped_capacity, 0);
            const Tweak_DB* configuration = Configuration_Of(manager);
            Drawable_Sprite tiny;
            // Without configuration or the tiny trail sprite, the histories are neither fed nor
            // aged that frame.
            if (configuration && Find_Drawable_Sprite(manager.sprite_database, Sprite_Assets::id_trail_tiny_trail, tiny)) {
                histories->Gather(*output);
                // Gather comes before Age, so new points arrive at age 0 and already carry one
                // step_dt when Build runs.
                histories->Age(output->step_dt, *configuration);
                written = histories->Build(*configuration, output->camera_view, *tiny.frame, buffer.elements,
                                           buffer.mapped_capacity, written);
            }
        }
        // Set even when nothing was built, so the renderer sees this frame's count.
        buffer.count = written;
    }

private:
    Render_Manager_Impl& manager;
    std::unique_ptr<Tiny_Trail_Histories> histories;
};

class Lightning_Generator final : public Game_Task {
public:
    explicit Lightning_Generator(Render_Manager_Impl& manager_) : Game_Task("Lightning_Generator"), manager(manager_) {
        // The fade coordinates are looked up once when the task is made, and are zeros if the
        // database or frame is missing.
        fade = Make_Lightning_Fade_Uvs(manager.sprite_database
                                           ? manager.sprite_database->Get_Frame(Sprite_Assets::id_lightning_fade)
                                           : nullptr);
    }

    void Execute() override {
        GL_Mapped_Buffer<Lightning_Vertex>& buffer = manager.effect_buffers->lightning;
        const Simulator_Frame_Output* output = manager.output;
        const Tweak_DB* configuration = Configuration_Of(manager);
        int32_t written = 0;
        if (output && buffer.elements && configuration && manager.sprite_database) {
            const uint32_t count = output->lightning.Size();
            for (uint32_t i = 0; i < count; ++i) {
                const Lightning_Instance& bolt = output->lightning.items[i];
                // Bolts with an invalid config id or an animation sprite that cannot be drawn are
                // skipped; the rest append their strips in turn.
                if (!Is_Valid_Lightning_Config_Id(Lightning_Config_Id(bolt.config))) continue;
                const Lightning_Config& config = *configuration->Get_Lightning_Config(Lightning_Config_Id(bolt.config));
                Drawable_Sprite animation;
                if (!Find_Drawable_Sprite(manager.sprite_database, config.animation_sprite_id, animation)) continue;
                written = Build_Lightning_Bolt(bolt, config, output->camera_view, *animation.frame, fade,
                                               buffer.elements, buffer.mapped_capacity, written);
            }
        }
        buffer.count = written;
    }

private:
    Render_Manager_Impl& manager;
    Lightning_Fade_Uvs fade;
};

class Flare_Sprite_Generator final : public Game_Task {
public:
    explicit Flare_Sprite_Generator(Render_Manager_Impl& manager_)
        : Game_Task("Flare_Sprite_Generator"), manager(manager_) {}

    void Execute() override {
        GL_Mapped_Buffer<Flare_Vertex>& buffer = manager.effect_buffers->flares;
        // The count is 0 when the output, mapped memory or sprite database is missing.
        buffer.count = manager.output && buffer.elements && manager.sprite_database
                           ? Write_Flare_Quads(*manager.output, *manager.sprite_database, buffer.elements,
                                               buffer.mapped_capacity)
                           : 0;
    }

private:
    Render_Manager_Impl& manager;
};

}  // namespace

std::shared_ptr<Game_Task> Create_Trail_Generator(Render_Manager_Impl& manager) {
    return std::make_shared<Trail_Generator>(manager);
}

std::shared_ptr<Game_Task> Create_Trail_Renderer(Render_Manager_Impl& manager) {
    // Each renderer names its generator's task to wait on, and the attribute count passed matches
    // its layout array's length.
    return std::make_shared<Effect_Renderer<Trail_Vertex>>(
        manager, "Trail_Renderer", RENDER_TASK_TRAIL_GENERATOR, Assets::shaders_trail_shader, "uni_texture_diffuse",
        TRAIL_LAYOUT, 3, manager.effect_buffers->trails, Sprite_Assets::id_trail_debug, false);
}

std::shared_ptr<Game_Task> Create_Lightning_Generator(Render_Manager_Impl& manager) {
    return std::make_shared<Lightning_Generator>(manager);
}

std::shared_ptr<Game_Task> Create_Lightning_Renderer(Render_Manager_Impl& manager) {
    return std::make_shared<Effect_Renderer<Lightning_Vertex>>(
        manager, "Lightning_Renderer", RENDER_TASK_LIGHTNING_GENERATOR, Assets::shaders_lightning_shader,
        "uni_texture", LIGHTNING_LAYOUT, 4, manager.effect_buffers->lightning, Sprite_Assets::id_trail_debug, false);
}

std::shared_ptr<Game_Task> Create_Flare_Sprite_Generator(Render_Manager_Impl& manager) {
    return std::make_shared<Flare_Sprite_Generator>(manager);
}

std::shared_ptr<Game_Task> Create_Flare_Sprite_Renderer(Render_Manager_Impl& manager) {
    return std::make_shared<Effect_Renderer<Flare_Vertex>>(
        manager, "Flare_Sprite_Renderer", RENDER_TASK_FLARE_SPRITE_GENERATOR, Assets::shaders_flare_sprite_shader,
        "uni_diffuse_texture", FLARE_LAYOUT, 3, manager.effect_buffers->flares, Sprite_Assets::id_flare_1, true);
}
