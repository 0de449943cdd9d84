// The last pass of every frame: the frame's debug vector lists over the picture
// and, while their tweaks are set, the level's render targets, the shadow map
// and the point lights on their own, shown in the screen's top-left corner.
#include "engine/core/view_matrix.h"
#include "engine/graphics/gl_api.h"
#include "engine/graphics/render_target.h"
#include "engine/graphics/vector_renderer.h"
#include "engine/reflection/tweaks_engine.h"
#include "engine/scene2d/node_tree_2d.h"
#include "engine/scene2d/quad_batch.h"
#include "engine/scene2d/sprite_database.h"
#include "engine/tasks/game_task.h"
#include "game/render/render_manager.h"
#include "game/render/render_passes.h"
#include "game/schema/enums_assets.h"
#include "game/sim/frame_output.h"

#include <glm/gtc/type_ptr.hpp>

namespace {

// Quad capacities of the 2D and 3D vector renderers, and the side in texels of the square target
// the point lights are drawn into.
enum { DEBUG_2D_QUADS = 1024, DEBUG_3D_QUADS = 16384, LIGHT_DEBUG_SIZE = 512 };

class Debug_Renderer final : public Game_Task {
public:
    // Each shader program comes from the services' find_program. Without a finder, an empty
    // Resource_Handle is passed.
    explicit Debug_Renderer(Render_Manager_Impl& manager_)
        : Game_Task("Debug_Renderer", true), manager(manager_), screen_size(manager_.services.resolution) {
        const auto find = [this](int32_t asset) {
            return manager.services.find_program ? manager.services.find_program(asset) : Resource_Handle();
        };
        vectors_2d = std::make_unique<Vector_Renderer>(find(Assets::shaders_flat_shader), DEBUG_2D_QUADS);
        vectors_3d = std::make_unique<Vector_Renderer>(find(Assets::shaders_flat_3d_camera_shader), DEBUG_3D_QUADS);
        tree = std::make_unique<Node_Tree_2D>();
        batch = std::make_unique<Quad_Batch>();
        targets = std::make_unique<Quad_Batch_Renderer>(find(Assets::shaders_sprite_shader));
        // Created once here and redrawn on every frame that the light view is on.
        light_debug.Create_RGBA8(glm::ivec2(LIGHT_DEBUG_SIZE, LIGHT_DEBUG_SIZE));
    }

    void Execute() override {
        // The screen is bound first. The debug vectors task is fetched before the wait, and its
        // lists are read only after the wait.
        manager.target_state->Bind_Screen();
        Debug_Vectors_Task& task_lists = manager.Debug_Vectors();
        manager.Wait(this, RENDER_TASK_DEBUG_VECTORS);
        const Simulator_Frame_Output* output = manager.output;
        // Without a frame output nothing is drawn, not even the targets.
        if (!output) return;
        const Camera_View& camera = output->camera_view;
        // The 3D lists use the camera's view-projection and the 2D lists use the screen matrix. In
        // each pair, the frame's own list draws before the task's list.
        vectors_3d->Render_3D(camera.view_projection, output->debug_vectors.primitives, output->debug_vectors.Size());
        vectors_3d->Render_3D(camera.view_projection, task_lists.world_vectors.primitives,
                              task_lists.world_vectors.Size());
        vectors_2d->Render(camera.screen, output->fine_debug_vectors.primitives, output->fine_debug_vectors.Size());
        vectors_2d->Render(camera.screen, task_lists.screen_vectors.primitives, task_lists.screen_vectors.Size());

        const Level_Lighting& level = *manager.level_lighting;
        // Holds references to the tweak flags, so their current values are read on every frame.
        const struct {
            const bool& shown;
            Level_Target target;
        } views[] = {
            {level_renderer__debug__render_lightmap_rt, LEVEL_TARGET_LIGHTMAP},
            {level_renderer__debug__render_diffuse_rt, LEVEL_TARGET_DIFFUSE},
            {level_renderer__debug__render_water_depth_rt, LEVEL_TARGET_WATER_DEPTH},
            {level_renderer__debug__render_ambient_shadows, LEVEL_TARGET_AMBIENT_SHADOW},
        };
        for (const auto& view : views)
            if (view.shown) Draw_Target(level.Get_Target(view.target), debug_renderer__rt_offset, debug_renderer__rt_scale);
        if (lighting__debug__debug_render_shadow_map) {
            // The shadow map is drawn only after the shadow renderer task is done, so it shows
            // this frame's map.
            manager.Wait(this, RENDER_TASK_SHADOW_RENDERER);
            Draw_Target(level.Get_Target(LEVEL_TARGET_SHADOW_MAP), debug_renderer__rt_offset, debug_renderer__rt_scale);
        }
        if (lighting__debug__light_debug_vis__enable) {
            manager.level_lighting->Wait_For_Lights(this);
            // The light target is cleared to opaque black before the lights draw into it, and the
            // screen is bound again before it is shown.
            manager.target_state->Bind_Target(light_debug, glm::vec4(0.0f, 0.0f, 0.0f, 1.0f));
            // The light generator puts every light at the origin with scale 1 in this mode.
            manager.level_lighting->Draw_Point_Lights(Make_View_Matrix_2D(glm::vec4(-0.5f, -0.5f, 0.5f, 0.5f), 0.0f, 1.0f));
            manager.target_state->Bind_Screen();
            // Shown at a fixed offset with the same scale as the other targets.
            Draw_Target(&light_debug, glm::vec2(0.0f, 266.0f), debug_renderer__rt_scale);
        }
    }

private:
    // The whole target as one opaque quad with its top-left corner at `offset`
    // screen pixels, `scale` pixels per texel. A missing or empty target shows nothing.
    void Draw_Target(const Render_Target* target, glm::vec2 offset, float scale) {
        // The negated comparisons also reject NaN sizes.
        if (!target || !target->Get_Target() || !(screen_size.x > 0.0f) || !(screen_size.y > 0.0f)) return;
        const Texture_Data& texture = target->Get_View();
        if (!(texture.width > 0.0f) || !(texture.height > 0.0f)) return;
        // The frame covers the whole texture, from its origin to its full width and height.
        const Sprite_Frame frame = Sprite_Frame::From_Rect(
            target->Get_Handle(), Rect2D{glm::vec2(0.0f), glm::vec2(texture.width, texture.height)}, glm::vec2(0.0f));
        Node_2D* node = tree->Alloc_Node(&frame, true);
        if (!node) return;
        node->x = offset.x;
        node->y = offset.y;
        node->scale_x = scale;
        node->scale_y = scale;
        node->blend_mode = bm_opaque;
        // The node is flattened into the batch, uploaded, drawn and freed within this call, so
        // each call draws only this one target.
        tree->Flatten(*batch, nullptr, true);
        // The view spans 0 to the screen size on both axes, so the offset and the scale are in
        // screen pixels.
        const glm::mat3 view =
            Make_View_Matrix_2D(glm::vec4(0.0f, 0.0f, screen_size.x, screen_size.y), 0.0f, -1.0f);
        targets->Upload(*batch, GL_STREAM_DRAW);
        targets->Draw(*batch, glm::value_ptr(view));
        tree->Free_Node(node, true);
    }

    Render_Manager_Impl& manager;
    glm::vec2 screen_size;  // the views assume the size the pass was built with
    std::unique_ptr<Vector_Renderer> vectors_2d;
    std::unique_ptr<Vector_Renderer> vectors_3d;
    std::unique_ptr<Node_Tree_2D> tree;
    std::unique_ptr<Quad_Batch> batch;
    std::unique_ptr<Quad_Batch_Renderer> targets;
    Render_Target light_debug;
};

}  // namespace

// Builds the pass; the caller holds it through the shared pointer.
std::shared_ptr<Game_Task> Create_Debug_Renderer(Render_Manager_Impl& manager) {
    return std::make_shared<Debug_Renderer>(manager);
}
