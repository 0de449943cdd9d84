// The last link of the screen chain: the speech balloons, the ring indicators
// over them, and the HUD over everything. The balloons and the HUD are built by
// the simulation into the frame output's two 2D batches; this pass only uploads
// and draws them.
#include "engine/graphics/gl_api.h"
#include "engine/reflection/tweaks_engine.h"
#include "engine/scene2d/quad_batch.h"
#include "engine/tasks/game_task.h"
#include "game/render/render_buffers.h"
#include "game/render/render_manager.h"
#include "game/render/render_passes.h"
#include "game/schema/enums_assets.h"
#include "game/sim/frame_output.h"

#include <glm/gtc/type_ptr.hpp>

namespace {

class HUD_Renderer final : public Game_Task {
public:
    explicit HUD_Renderer(Render_Manager_Impl& manager_) : Game_Task("HUD_Renderer", true), manager(manager_) {
        const Resource_Handle program =
            manager.services.find_program ? manager.services.find_program(Assets::shaders_sprite_shader) : Resource_Handle();
        hud = std::make_unique<Quad_Batch_Renderer>(program);
        speech_balloons = std::make_unique<Quad_Batch_Renderer>(program);
    }

    void Execute() override {
        const Simulator_Frame_Output* output = manager.output;
        const float* view = output ? glm::value_ptr(output->camera_view.screen) : nullptr;
        if (!renderer__disable_speech_balloons && output) {
            manager.target_state->Bind_Screen();
            speech_balloons->Upload(output->speech_balloon_draw_list, GL_STREAM_DRAW);
            speech_balloons->Draw(output->speech_balloon_draw_list, view);
        }
        manager.Wait(this, RENDER_TASK_CIRCLE_MESH_GENERATOR);
        manager.target_state->Bind_Screen();
        GL_Mapped_Buffer<Circle_Instance>& circles = manager.effect_buffers->circles;
        circles.Unmap();
        if (output)
            Draw_Circle_Meshes(manager, manager.effect_buffers->circle_vertex_array, output->camera_view.screen,
                               circles.count);
        circles.Mark_Drawn();
        if (!renderer__disable_hud && output) {
            manager.target_state->Bind_Screen();
            hud->Upload(output->hud_draw_list, GL_STREAM_DRAW);
            hud->Draw(output->hud_draw_list, view);
        }
    }

private:
    Render_Manager_Impl& manager;
    std::unique_ptr<Quad_Batch_Renderer> hud;
    std::unique_ptr<Quad_Batch_Renderer> speech_balloons;
};

}  // namespace

std::shared_ptr<Game_Task> Create_HUD_Renderer(Render_Manager_Impl& manager) {
    return std::make_shared<HUD_Renderer>(manager);
}
