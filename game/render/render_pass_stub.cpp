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

// The lightmap is one white texel, painted once: every lightmap lookup gives
// full light.
class Level_Lighting_Stub final : public Level_Lighting {
public:
    explicit Level_Lighting_Stub(Render_Manager_Impl& manager_) : manager(manager_) {
        lightmap.Create_RGBA8(glm::ivec2(1, 1));
        if (const GL_Render_Target* target = lightmap.Get_Target()) {
            glBindFramebuffer(GL_FRAMEBUFFER, target->framebuffer);
            glViewport(0, 0, 1, 1);
            Clear_Color_Buffer(glm::vec4(1.0f));
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
        }
    }
    const Render_Target* Get_Target(Level_Target which) const override {
        return which == LEVEL_TARGET_LIGHTMAP ? &lightmap : nullptr;
    }
    void Wait_For_Lights(Game_Task* waiter) override {
        manager.Wait(waiter, RENDER_TASK_LIGHT_GENERATOR);
        manager.Wait(waiter, RENDER_TASK_SHADOW_RENDERER);
    }
    void Draw_Point_Lights(const glm::mat3&) override {}

    Render_Manager_Impl& manager;
    Render_Target lightmap;
};

// A pass that waits for what it waits for, then runs its frame step (unmapping,
// binding), and draws nothing.
class Stand_In_Pass final : public Game_Task {
public:
    Stand_In_Pass(Render_Manager_Impl& manager_, const char* name, bool renderer, int32_t stack,
                  std::initializer_list<Render_Task> waits_, std::function<void(Render_Manager_Impl&, Game_Task*)> step_)
        : Game_Task(name, renderer, stack), manager(manager_), step(std::move(step_)) {
        for (const Render_Task wait : waits_)
            if (wait_count < 8) waits[wait_count++] = wait;
    }
    void Execute() override {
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
    return std::make_shared<Stand_In_Pass>(manager, name, false, 0, std::initializer_list<Render_Task>{}, nullptr);
}

std::shared_ptr<Game_Task> Renderer(Render_Manager_Impl& manager, const char* name,
                                    std::initializer_list<Render_Task> waits,
                                    std::function<void(Render_Manager_Impl&, Game_Task*)> step, int32_t stack = 0) {
    return std::make_shared<Stand_In_Pass>(manager, name, true, stack, waits, std::move(step));
}

template <typename T>
void Unmap_Drawn(GL_Mapped_Buffer<T>& buffer) {
    buffer.Unmap();
    buffer.Mark_Drawn();
}

}  // namespace

std::unique_ptr<Level_Lighting> Create_Level_Lighting(Render_Manager_Impl& manager) {
    return std::make_unique<Level_Lighting_Stub>(manager);
}

uint32_t Circle_Mesh_Build_Vertex_Array(Render_Manager_Impl& manager, uint32_t instance_buffer) {
    const Resource_Handle program = manager.services.find_program
                                        ? manager.services.find_program(Assets::shaders_vector_circle_mesh_shader)
                                        : Resource_Handle();
    return Make_Vertex_Array(program, CIRCLE_INSTANCE_LAYOUT, 3, instance_buffer, manager.quad_index_buffer);
}

void Draw_Circle_Meshes(Render_Manager_Impl&, uint32_t, const glm::mat3&, int32_t) {}

std::shared_ptr<Game_Task> Create_Light_Generator(Render_Manager_Impl& m) { return Generator(m, "Light_Generator"); }
std::shared_ptr<Game_Task> Create_Shadow_Generator(Render_Manager_Impl& m) { return Generator(m, "Shadow_Generator"); }
std::shared_ptr<Game_Task> Create_Ground_Splat_Generator(Render_Manager_Impl& m) {
    return Generator(m, "Ground_Splat_Generator");
}
std::shared_ptr<Game_Task> Create_Level_Geometry_Generator(Render_Manager_Impl& m) {
    return Generator(m, "Level_Geometry_Generator");
}
std::shared_ptr<Game_Task> Create_Water_Geometry_Generator(Render_Manager_Impl& m) {
    return Generator(m, "Water_Geometry_Generator");
}
std::shared_ptr<Game_Task> Create_Level_Diffuse_RT_Vertex_Generator(Render_Manager_Impl& m) {
    return Generator(m, "Level_Diffuse_RT_Vertex_Generator");
}
std::shared_ptr<Game_Task> Create_Ambient_Shadow_Generator(Render_Manager_Impl& m) {
    return Generator(m, "Ambient_Shadow_Generator");
}
std::shared_ptr<Game_Task> Create_Cutaway_Geometry_Generator(Render_Manager_Impl& m) {
    return Generator(m, "Cutaway_Geometry_Generator");
}
std::shared_ptr<Game_Task> Create_Circle_Mesh_Generator(Render_Manager_Impl& m) {
    return Generator(m, "Circle_Mesh_Generator");
}

std::shared_ptr<Game_Task> Create_Grass_Generator(Render_Manager_Impl& m) {
    // Its debug points go to the debug task's list, which it first waits for.
    return std::make_shared<Stand_In_Pass>(m, "Grass_Generator", false, 0, std::initializer_list<Render_Task>{},
                                           [](Render_Manager_Impl& manager, Game_Task* self) {
                                               if (grass_generator__debug__vis_grass_points)
                                                   manager.Wait(self, RENDER_TASK_DEBUG_VECTORS);
                                           });
}

std::shared_ptr<Game_Task> Create_Shadow_Renderer(Render_Manager_Impl& m) {
    return Renderer(m, "Shadow_Renderer", {RENDER_TASK_SHADOW_GENERATOR},
                    [](Render_Manager_Impl& manager, Game_Task*) { Unmap_Drawn(manager.shadow_lines->lines); });
}

std::shared_ptr<Game_Task> Create_Level_RT_Renderer(Render_Manager_Impl& m) {
    return Renderer(
        m, "Lightmap_Renderer",
        {RENDER_TASK_LEVEL_DIFFUSE_RT_VERTEX_GENERATOR, RENDER_TASK_AMBIENT_SHADOW_GENERATOR,
         RENDER_TASK_LEVEL_GEOMETRY_GENERATOR, RENDER_TASK_LIGHT_GENERATOR, RENDER_TASK_SHADOW_RENDERER,
         RENDER_TASK_GROUND_SPLAT_GENERATOR},
        [](Render_Manager_Impl& manager, Game_Task*) {
            Level_Render_Buffers& level = *manager.level_buffers;
            Unmap_Drawn(level.diffuse);
            Unmap_Drawn(level.ambient_shadows);
            Unmap_Drawn(level.lightmap);
            Unmap_Drawn(manager.lights->instances);
            Unmap_Drawn(level.ground_sprites.vertices);
            level.ground_sprites.command_count = 0;
            level.ground_sprites.vertex_count = 0;
            Unmap_Drawn(level.splat_circles);
            // The level screen pass draws these after it.
            level.positions.Unmap();
            // Made current as the real pass will; what it holds is kept.
            const Render_Target* lightmap = manager.level_lighting->Get_Target(LEVEL_TARGET_LIGHTMAP);
            if (lightmap) manager.target_state->Bind_Target(*lightmap, glm::vec4(1.0f), false);
        },
        65536);
}

std::shared_ptr<Game_Task> Create_Level_Screen_Renderer(Render_Manager_Impl& m) {
    return Renderer(m, "Level_Screen_Renderer", {RENDER_TASK_LEVEL_GEOMETRY_GENERATOR}, [](Render_Manager_Impl& manager, Game_Task*) {
        Unmap_Drawn(manager.level_buffers->positions);
        manager.target_state->Bind_Screen();
    });
}

std::shared_ptr<Game_Task> Create_Water_Screen_Renderer(Render_Manager_Impl& m) {
    return Renderer(m, "Water_Screen_Renderer", {RENDER_TASK_WATER_GEOMETRY_GENERATOR}, [](Render_Manager_Impl& manager, Game_Task*) {
        manager.target_state->Bind_Screen();
        Unmap_Drawn(manager.level_buffers->water);
    });
}

std::shared_ptr<Game_Task> Create_Cutaway_Renderer(Render_Manager_Impl& m) {
    return Renderer(m, "Cutaway_Renderer", {RENDER_TASK_CUTAWAY_GEOMETRY_GENERATOR}, [](Render_Manager_Impl& manager, Game_Task*) {
        manager.target_state->Bind_Screen();
        Unmap_Drawn(manager.level_buffers->cutaway_ground);
        Unmap_Drawn(manager.level_buffers->cutaway_water);
    });
}

std::shared_ptr<Game_Task> Create_Background_Renderer(Render_Manager_Impl& m) {
    return Renderer(m, "Background_Renderer", {},
                    [](Render_Manager_Impl& manager, Game_Task*) { manager.target_state->Bind_Screen(); });
}
