/*
 * Builds the render manager. Its constructor creates the shared buffers, makes one pass per
 * Render_Task from a factory table, puts the passes in one task group and orders the screen
 * renderers and the debug renderer with dependencies. Each frame, Begin_Frame waits for the last
 * run, stores the frame output, resets the target state, runs the frame-begin callbacks and
 * relaunches the group. Passes reach shared state through the manager: Task and Wait find other
 * passes, Render_Target_State binds the screen or an offscreen target, and the Set_Uniforms
 * functions fill the common slots that Pass_Uniforms::Init lays out.
 */
#include "game/render/render_manager.h"

#include "engine/core/log.h"
#include "engine/graphics/gl_api.h"
#include "engine/graphics/graphics.h"
#include "engine/graphics/render_target.h"
#include "engine/graphics/shader_program.h"
#include "engine/graphics/texture.h"
#include "engine/scene2d/sprite_database.h"
#include "engine/tasks/task_manager.h"
#include "game/render/gl_mapped_buffer.h"
#include "game/render/render_buffers.h"
#include "game/render/render_passes.h"
#include "game/render/sprite_passes.h"
#include "game/sim/frame_output.h"

#include <glm/gtc/type_ptr.hpp>

namespace {

// Indexed by Render_Task: the group's tasks in creation order.
const Render_Pass_Factory PASS_FACTORIES[RENDER_TASK_COUNT] = {
    &Create_Light_Generator,
    &Create_Shadow_Generator,
    &Create_Shadow_Renderer,
    &Create_Ground_Splat_Generator,
    &Create_Sprite_Vertex_Generator,
    &Create_Sprite_Vertex_Renderer,
    &Create_Grass_Generator,
    &Create_Level_Screen_Renderer,
    &Create_Water_Screen_Renderer,
    &Create_Level_Geometry_Generator,
    &Create_Water_Geometry_Generator,
    &Create_Level_Diffuse_RT_Vertex_Generator,
    &Create_Ambient_Shadow_Generator,
    &Create_HUD_Renderer,
    &Create_Level_RT_Renderer,
    &Create_Cutaway_Geometry_Generator,
    &Create_Cutaway_Renderer,
    &Create_Flare_Sprite_Generator,
    &Create_Flare_Sprite_Renderer,
    &Create_Trail_Generator,
    &Create_Trail_Renderer,
    &Create_Lightning_Generator,
    &Create_Lightning_Renderer,
    &Create_Health_Bar_Generator,
    &Create_Health_Bar_Renderer,
    &Create_Background_Renderer,
    &Create_Overlay_Sprite_Vertex_Generator,
    &Create_Overlay_Sprite_Vertex_Renderer,
    &Create_Circle_Mesh_Generator,
    &Create_Debug_Vectors_Task,
    &Create_Debug_Renderer,
};

// The screen passes, each drawn after the one before it.
const Render_Task SCREEN_CHAIN[] = {
    RENDER_TASK_LEVEL_RT_RENDERER,       RENDER_TASK_BACKGROUND_RENDERER,
    RENDER_TASK_LEVEL_SCREEN_RENDERER,   RENDER_TASK_WATER_SCREEN_RENDERER,
    RENDER_TASK_CUTAWAY_RENDERER,        RENDER_TASK_SPRITE_VERTEX_RENDERER,
    RENDER_TASK_TRAIL_RENDERER,          RENDER_TASK_LIGHTNING_RENDERER,
    RENDER_TASK_FLARE_SPRITE_RENDERER,   RENDER_TASK_OVERLAY_SPRITE_VERTEX_RENDERER,
    RENDER_TASK_HEALTH_BAR_RENDERER,     RENDER_TASK_HUD_RENDERER,
};

// Indexed by Common_Uniform, so entry i is the name Pass_Uniforms puts in slot i of every table;
// reordering this list without the enum makes the setters write to the wrong uniforms.
const char* const COMMON_UNIFORM_NAMES[COMMON_UNIFORM_COUNT] = {
    "uni_view_transform_2d", "uni_mtx_view_project",   "uni_ambient_color",    "uni_directional_dir",
    "uni_directional_color", "uni_map_size_max",       "uni_map_size_current",
};

// The largest level, in cells: the map space of the level targets.
constexpr float MAP_SIZE_MAX = 64.0f;

}  // namespace

void Pass_Uniforms::Init(const Resource_Handle& program, const char* const* own_names, int32_t own_count) {
    // A negative own_count counts as none. With 7 common names and 30 own names the total is 37;
    // with a capacity of 32 it is cut to 32, and only own names 0 to 24 get entries.
    int32_t total = COMMON_UNIFORM_COUNT + (own_count > 0 ? own_count : 0);
    if (total > UNIFORM_TABLE_CAPACITY) {
        Log_Message("Pass_Uniforms: %d uniforms, room for %d; the rest are left out.", int(total),
                    int(UNIFORM_TABLE_CAPACITY));
        total = UNIFORM_TABLE_CAPACITY;
    }
    for (int32_t i = 0; i < total; ++i) {
        // Slots below COMMON_UNIFORM_COUNT take the common names, so a slot such as
        // UNIFORM_AMBIENT_COLOR is the same index in every pass; the rest index own_names from 0.
        const char* name = i < COMMON_UNIFORM_COUNT ? COMMON_UNIFORM_NAMES[i] : own_names[i - COMMON_UNIFORM_COUNT];
        // Each entry starts at location -1. It stays -1 when the program is absent or invalid,
        // because Bind is then skipped, and the setters' checks for >= 0 then skip it.
        entries[i] = Uniform_Entry{name, 0, -1, 0};
        table.entries[i] = &entries[i];
    }
    table.count = total;
    if (const Shader_Program* shader = Shader_Program_Of(program))
        if (shader->Is_Valid()) table.Bind(*shader);
}

Render_Target_State::Render_Target_State(const Render_Services& services_) : services(&services_) {}

void Render_Target_State::Reset() {
    screen_bound = false;
    current_framebuffer = -1;
}

void Render_Target_State::Bind_Screen() {
    // Nothing to do when the screen was already bound this frame and no offscreen target has been
    // bound since.
    if (screen_bound && current_framebuffer == -1) return;
    Render_Screen_Target screen;
    // When the screen compositor's callback is set, it supplies the framebuffer and size;
    // otherwise the size comes from the resolution and the framebuffer field keeps
    // Render_Screen_Target's default.
    if (services->screen_target) {
        screen = services->screen_target();
    } else {
        screen.width = int32_t(services->resolution.x);
        screen.height = int32_t(services->resolution.y);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(screen.framebuffer));
    glViewport(0, 0, screen.width, screen.height);
    // Marks no offscreen target as current, so the next Bind_Target rebinds even the framebuffer
    // it used last.
    current_framebuffer = -1;
    // Only the first bind of the frame clears: an offscreen view drawn between two
    // screen passes leaves the picture as it was.
    if (screen_bound) return;
    screen_bound = true;
    Clear_Color_Buffer(glm::vec4(0.0f));
}

void Render_Target_State::Bind_Target(const Render_Target& target, const glm::vec4& clear_colour, bool clear) {
    const GL_Render_Target* gl_target = target.Get_Target();
    if (!gl_target) return;
    // Rebinding and the viewport change are skipped when this framebuffer is already current, but
    // the clear below still runs, so binding the same target twice with clear set clears it twice.
    if (int32_t(gl_target->framebuffer) != current_framebuffer) {
        current_framebuffer = int32_t(gl_target->framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, gl_target->framebuffer);
        glViewport(0, 0, gl_target->width, gl_target->height);
    }
    if (clear) Clear_Color_Buffer(clear_colour);
}

void Debug_Vectors_Task::Execute() {
    // Entries from the previous frame are dropped here, so both lists start each frame empty.
    world_vectors.Clear();
    screen_vectors.Clear();
}

std::shared_ptr<Game_Task> Create_Debug_Vectors_Task(Render_Manager_Impl&) {
    return std::make_shared<Debug_Vectors_Task>();
}

glm::vec2 Project_To_Screen(const Camera_View& view, const glm::vec3& point) {
    const float* k = view.screen_factors;
    // Example: point (2, 5, 0), diagonal (1, 6), factors (0.5, 0.25, k2), target_z 0 gives x = (5
    // - 2 - 1) * 0.5 = 1 and y = (2 + 5 - 6) * 0.25 + 0 = 0.25.
    return glm::vec2((point.y - point.x - view.diagonal[0]) * k[0],
                     (point.x + point.y - view.diagonal[1]) * k[1] + (point.z - view.target_z) * k[2]);
}

uint32_t Texture_Name_Of(const Resource_Handle& texture) {
    const Texture_Data* data = Get_Texture(texture);
    // A handle with no texture data gives 0 instead of failing.
    return data ? data->name : 0u;
}

Render_Manager_Impl::Render_Manager_Impl(const Render_Services& services_, Task_Manager& task_manager_)
    : services(services_), task_manager(task_manager_) {
    sprite_database = services.sprite_database;
    tile_set = services.tile_set;
    tweak_db = services.tweak_db;

    frame_begin_callbacks = std::make_shared<Frame_Begin_Callbacks>();
    glGenBuffers(1, &quad_index_buffer);
    // One shared index buffer of 8192 quads, six indices each, lets quad passes draw four-vertex
    // quads as two triangles without building their own indices.
    Create_Quad_Index_Buffer(quad_index_buffer, RENDER_QUAD_INDEX_QUADS);

    level_lighting = Create_Level_Lighting(*this);
    target_state = std::make_unique<Render_Target_State>(services);

    // The order of the sets is the order in which their buffers are mapped.
    lights = std::make_unique<Light_Render_Resources>(*this);
    shadow_lines = std::make_unique<Shadow_Line_Buffer>(*this);
    level_buffers = std::make_unique<Level_Render_Buffers>(*this);
    effect_buffers = std::make_unique<Effect_Render_Buffers>(*this);
    sprites = Create_Sprite_Render_Resources(*this);
    grass = std::make_unique<Grass_Blade_List>();

    // Pass i comes from PASS_FACTORIES[i], so tasks[i] matches the Render_Task enum only while the
    // table keeps the enum's order.
    for (int32_t i = 0; i < RENDER_TASK_COUNT; ++i) tasks[i] = Add_Pass(PASS_FACTORIES[i](*this));

    group = task_manager.Create_Task_Group(task_array, uint32_t(task_count), false);
    // Without a group, the dependencies below are never added: the passes exist, but nothing runs
    // them.
    if (group < 0) {
        Log_Message("Render_Manager: No render group; nothing will be drawn.");
        return;
    }
    // Each screen renderer depends on the one before it in SCREEN_CHAIN, starting at index 1, so
    // the twelve renderers run in chain order whatever order their generators finish in.
    for (size_t i = 1; i < sizeof SCREEN_CHAIN / sizeof SCREEN_CHAIN[0]; ++i)
        task_manager.Add_Dependency(Task(SCREEN_CHAIN[i]), Task(SCREEN_CHAIN[i - 1]));
    Game_Task* debug = Task(RENDER_TASK_DEBUG_RENDERER);
    // The debug renderer depends on every other task in the array, which places it after all of
    // them; skipping itself avoids a self-dependency.
    for (int32_t i = 0; i < task_count; ++i)
        if (task_array[i].get() != debug) task_manager.Add_Dependency(debug, task_array[i].get());
}

Render_Manager_Impl::~Render_Manager_Impl() {
    // A launched run may still read the frame output and write the buffers.
    if (group >= 0) task_manager.Run_Until_Done(group);
    // Tasks are released before the buffers they write into: first the group's shared handles,
    // then the references, which also hold handles.
    for (int32_t i = task_count - 1; i >= 0; --i) task_array[i].reset();
    for (int32_t i = RENDER_TASK_COUNT - 1; i >= 0; --i) tasks[i].reset();
    // The buffers unmap what their renderers left mapped as they go.
    grass.reset();
    sprites.reset();
    effect_buffers.reset();
    level_buffers.reset();
    shadow_lines.reset();
    lights.reset();
    target_state.reset();
    level_lighting.reset();
    // Deleted only when glGenBuffers gave it a nonzero name.
    if (quad_index_buffer) glDeleteBuffers(1, &quad_index_buffer);
    frame_begin_callbacks.reset();
}

void Render_Manager_Impl::Begin_Frame(const Simulator_Frame_Output* output_) {
    // The buffers are mapped only once the previous run has let go of them.
    if (group >= 0) task_manager.Run_Until_Done(group);
    // A null output is logged only the first time. The group is not relaunched, so its tasks do
    // not run for that frame.
    if (!output_) {
        if (!logged_missing_output) Log_Message("Render_Manager: No frame output to draw; the frame is skipped.");
        logged_missing_output = true;
        return;
    }
    output = output_;
    // Resetting before any renderer runs lets the first Bind_Screen of the new frame clear again.
    target_state->Reset();
    frame_begin_callbacks->Run();
    // Relaunching last means every task sees the new output and the freshly mapped buffers.
    if (group >= 0) task_manager.Run_Until_Done_And_Restart(group);
}

std::unique_ptr<Task_Ref> Render_Manager_Impl::Add_Pass(std::shared_ptr<Game_Task> task) {
    // The reference keeps a raw pointer for lookups and a shared handle that keeps the task alive
    // even when the task never joins the array.
    auto ref = std::make_unique<Task_Ref>();
    ref->manager = &task_manager;
    ref->task = task.get();
    ref->handle = task;
    // Past RENDER_TASK_ARRAY_CAPACITY (128), the task is logged and left out of the group, but its
    // reference is still returned.
    if (task_count < RENDER_TASK_ARRAY_CAPACITY) {
        task_array[task_count++] = std::move(task);
    } else {
        Log_Message("Render_Manager: No room for pass '%s'.", ref->task ? ref->task->name.C_Str() : "");
    }
    return ref;
}

void Render_Manager_Impl::Wait(Game_Task* waiter, Render_Task pass) const {
    // A pass that has no task is not waited for.
    if (Game_Task* awaited = Task(pass)) task_manager.Wait(waiter, awaited);
}

// Null when the pass's reference was never made.
Game_Task* Render_Manager_Impl::Task(Render_Task pass) const { return tasks[pass] ? tasks[pass]->task : nullptr; }

Debug_Vectors_Task& Render_Manager_Impl::Debug_Vectors() const {
    // Relies on the task at RENDER_TASK_DEBUG_VECTORS being the one Create_Debug_Vectors_Task
    // made.
    return *static_cast<Debug_Vectors_Task*>(Task(RENDER_TASK_DEBUG_VECTORS));
}

void Set_Uniforms_Lighting(const Render_Manager_Impl& manager, const Pass_Uniforms& uniforms) {
    const Simulator_Frame_Output* output = manager.output;
    // Without a frame output, no lighting or size uniform is set.
    if (!output) return;
    // The ambient location alone gates all three light uniforms; GL ignores a location of -1, so a
    // program lacking the direction or the colour has that call dropped by GL itself.
    if (uniforms.Location(UNIFORM_AMBIENT_COLOR) >= 0) {
        const Ambient_Light_State& light = output->ambient_light;
        glUniform3fv(uniforms.Location(UNIFORM_AMBIENT_COLOR), 1, glm::value_ptr(light.ambient_color));
        glUniform3fv(uniforms.Location(UNIFORM_DIRECTIONAL_DIR), 1, glm::value_ptr(light.directional_dir));
        glUniform3fv(uniforms.Location(UNIFORM_DIRECTIONAL_COLOR), 1, glm::value_ptr(light.directional_color));
    }
    if (uniforms.Location(UNIFORM_MAP_SIZE_CURRENT) >= 0) {
        // Sent as floats: a 40 x 24 level gives (40.0, 24.0), next to the (64.0, 64.0) of
        // MAP_SIZE_MAX.
        const float size[2] = {float(output->level.cell_width), float(output->level.cell_height)};
        glUniform2fv(uniforms.Location(UNIFORM_MAP_SIZE_CURRENT), 1, size);
    }
    if (uniforms.Location(UNIFORM_MAP_SIZE_MAX) >= 0)
        glUniform2f(uniforms.Location(UNIFORM_MAP_SIZE_MAX), MAP_SIZE_MAX, MAP_SIZE_MAX);
}

void Set_Uniforms_View_2D(const Render_Manager_Impl& manager, const Pass_Uniforms& uniforms, const glm::mat3& view) {
    // Set without checking the location, since GL ignores -1; the pass's program must already be
    // current, as glUniform writes to the current program.
    glUniformMatrix3fv(uniforms.Location(UNIFORM_VIEW_TRANSFORM_2D), 1, GL_FALSE, glm::value_ptr(view));
    Set_Uniforms_Lighting(manager, uniforms);
}

void Set_Uniforms_View_Project(const Render_Manager_Impl& manager, const Pass_Uniforms& uniforms,
                               const glm::mat4& view_projection) {
    // The same rule as the 2D setter: no location check, and the program must be current.
    glUniformMatrix4fv(uniforms.Location(UNIFORM_MTX_VIEW_PROJECT), 1, GL_FALSE, glm::value_ptr(view_projection));
    Set_Uniforms_Lighting(manager, uniforms);
}

std::unique_ptr<Render_Manager> Create_Render_Manager(const Render_Services& services, Task_Manager& task_manager) {
    return std::make_unique<Render_Manager_Impl>(services, task_manager);
}
