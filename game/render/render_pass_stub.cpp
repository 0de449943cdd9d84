/*
 * Builds the flare, trail and lightning passes as Stand_In_Pass tasks that wait for the passes
 * they list, then run an optional frame step. The generators wait for nothing and have no step.
 * Each renderer waits for its generator, unmaps its effect buffer, marks it drawn and binds the
 * screen, so the screen chain still advances and the first renderer to bind clears the screen.
 */
#include "game/render/render_pass_stub.h"

#include "engine/graphics/gl_api.h"
#include "engine/graphics/graphics.h"
#include "engine/graphics/render_target.h"
#include "engine/reflection/tweaks_engine.h"
#include "engine/tasks/game_task.h"
#include "game/render/render_buffers.h"
#include "game/render/render_manager.h"
#include "game/schema/enums_assets.h"

#include <functional>
#include <initializer_list>

namespace {

// A pass that waits for what it waits for, then runs its frame step (unmapping,
// binding), and draws nothing.
class Stand_In_Pass final : public Game_Task {
public:
    Stand_In_Pass(Render_Manager_Impl& manager_, const char* name, bool renderer, int32_t stack,
                  std::initializer_list<Render_Task> waits_, std::function<void(Render_Manager_Impl&, Game_Task*)> step_)
        : Game_Task(name, renderer, stack), manager(manager_), step(std::move(step_)) {
        // At most eight waits are kept; any after the eighth are dropped.
        for (const Render_Task wait : waits_)
            if (wait_count < 8) waits[wait_count++] = wait;
    }
    void Execute() override {
        // The waits run in list order before the step, so the step runs only after its generators
        // are done.
        for (int32_t i = 0; i < wait_count; ++i) manager.Wait(this, waits[i]);
        if (step) step(manager, this);
    }

private:
    Render_Manager_Impl& manager;
    Render_Task waits[8] = {};
    int32_t wait_count = 0;
    std::function<void(Render_Manager_Impl&, Game_Task*)> step;
};

std::shared_ptr<Game_Task> Generator(Render_Manager_Impl& manager, const char* name) {
    // Not a renderer, with default stack, no waits and no step, so Execute returns at once.
    return std::make_shared<Stand_In_Pass>(manager, name, false, 0, std::initializer_list<Render_Task>{}, nullptr);
}

std::shared_ptr<Game_Task> Renderer(Render_Manager_Impl& manager, const char* name,
                                    std::initializer_list<Render_Task> waits,
                                    std::function<void(Render_Manager_Impl&, Game_Task*)> step, int32_t stack = 0) {
    // The true flag marks a renderer, which runs on the main thread, where the step's GL calls
    // belong.
    return std::make_shared<Stand_In_Pass>(manager, name, true, stack, waits, std::move(step));
}

template <typename T>
void Unmap_Drawn(GL_Mapped_Buffer<T>& buffer) {
    // Unmapped even though nothing is drawn from it, so the next frame's mapping finds it
    // released; then it is marked as drawn.
    buffer.Unmap();
    buffer.Mark_Drawn();
}

}  // namespace

std::shared_ptr<Game_Task> Create_Flare_Sprite_Generator(Render_Manager_Impl& m) {
    return Generator(m, "Flare_Sprite_Generator");
}
std::shared_ptr<Game_Task> Create_Trail_Generator(Render_Manager_Impl& m) { return Generator(m, "Trail_Generator"); }
std::shared_ptr<Game_Task> Create_Lightning_Generator(Render_Manager_Impl& m) {
    return Generator(m, "Lightning_Generator");
}

std::shared_ptr<Game_Task> Create_Flare_Sprite_Renderer(Render_Manager_Impl& m) {
    return Renderer(m, "Flare_Sprite_Renderer", {RENDER_TASK_FLARE_SPRITE_GENERATOR}, [](Render_Manager_Impl& manager, Game_Task*) {
        Unmap_Drawn(manager.effect_buffers->flares);
        // Binding the screen keeps the target bookkeeping a drawing renderer would do, including
        // the clear if this renderer is the first to bind the screen in the frame.
        manager.target_state->Bind_Screen();
    });
}

std::shared_ptr<Game_Task> Create_Trail_Renderer(Render_Manager_Impl& m) {
    return Renderer(m, "Trail_Renderer", {RENDER_TASK_TRAIL_GENERATOR}, [](Render_Manager_Impl& manager, Game_Task*) {
        // The same frame step as the flare renderer, applied to the trail buffer.
        Unmap_Drawn(manager.effect_buffers->trails);
        manager.target_state->Bind_Screen();
    });
}

std::shared_ptr<Game_Task> Create_Lightning_Renderer(Render_Manager_Impl& m) {
    return Renderer(m, "Lightning_Renderer", {RENDER_TASK_LIGHTNING_GENERATOR}, [](Render_Manager_Impl& manager, Game_Task*) {
        // The same frame step again, applied to the lightning buffer.
        Unmap_Drawn(manager.effect_buffers->lightning);
        manager.target_state->Bind_Screen();
    });
}
