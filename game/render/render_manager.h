#pragma once
// The render manager turns one finished frame output into a picture. It owns
// every pass of the game view, the vertex buffers they share, the screen-target
// state and one task group of 31 passes on the game instance's task manager.
//
// Every pass follows one pattern. A generator is a task that may run on any
// worker: it reads the frame output and writes vertices into the mapped memory
// of its buffers, and makes no GL call. A renderer runs on the main thread only
// (all GL calls happen there): it waits for its generators, unmaps their buffers,
// makes its target current, selects its program, sets its uniforms, sets a blend
// mode and draws, unless its disable tweak is set; the unmapping and the target
// happen even then. Renderers draw in a fixed chain whatever order their
// generators finish in:
//   lightmap (offscreen, with the shadows it waits for), background, level,
//   water, cutaway, sprites, trails, lightning, flares, overlay sprites, health
//   bars, HUD; the debug views come last, after all the others.
//
// Per drawn frame: Begin_Frame (main thread) maps the buffers and relaunches the
// group, the game instance runs the group until it is done.
#include "engine/graphics/vector_list.h"
#include "engine/graphics/vertex_input.h"
#include "engine/tasks/game_task.h"
#include "game/render/render_services.h"
#include "game/sim/render_manager.h"

#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <memory>

class Render_Target;
struct Camera_View;
class Task_Manager;
struct Task_Ref;
struct Simulator_Frame_Output;
struct Frame_Begin_Callbacks;
struct Light_Render_Resources;
struct Shadow_Line_Buffer;
struct Level_Render_Buffers;
struct Effect_Render_Buffers;
struct Sprite_Render_Resources;
class Level_Lighting;
struct Grass_Blade_List;

// The group's tasks, in creation order (the task array and the group's order).
enum Render_Task : int32_t {
    RENDER_TASK_LIGHT_GENERATOR,
    RENDER_TASK_SHADOW_GENERATOR,
    RENDER_TASK_SHADOW_RENDERER,
    RENDER_TASK_GROUND_SPLAT_GENERATOR,
    RENDER_TASK_SPRITE_VERTEX_GENERATOR,
    RENDER_TASK_SPRITE_VERTEX_RENDERER,
    RENDER_TASK_GRASS_GENERATOR,
    RENDER_TASK_LEVEL_SCREEN_RENDERER,
    RENDER_TASK_WATER_SCREEN_RENDERER,
    RENDER_TASK_LEVEL_GEOMETRY_GENERATOR,
    RENDER_TASK_WATER_GEOMETRY_GENERATOR,
    RENDER_TASK_LEVEL_DIFFUSE_RT_VERTEX_GENERATOR,
    RENDER_TASK_AMBIENT_SHADOW_GENERATOR,
    RENDER_TASK_HUD_RENDERER,
    RENDER_TASK_LEVEL_RT_RENDERER,
    RENDER_TASK_CUTAWAY_GEOMETRY_GENERATOR,
    RENDER_TASK_CUTAWAY_RENDERER,
    RENDER_TASK_FLARE_SPRITE_GENERATOR,
    RENDER_TASK_FLARE_SPRITE_RENDERER,
    RENDER_TASK_TRAIL_GENERATOR,
    RENDER_TASK_TRAIL_RENDERER,
    RENDER_TASK_LIGHTNING_GENERATOR,
    RENDER_TASK_LIGHTNING_RENDERER,
    RENDER_TASK_HEALTH_BAR_GENERATOR,
    RENDER_TASK_HEALTH_BAR_RENDERER,
    RENDER_TASK_BACKGROUND_RENDERER,
    RENDER_TASK_OVERLAY_SPRITE_VERTEX_GENERATOR,
    RENDER_TASK_OVERLAY_SPRITE_VERTEX_RENDERER,
    RENDER_TASK_CIRCLE_MESH_GENERATOR,
    RENDER_TASK_DEBUG_VECTORS,
    RENDER_TASK_DEBUG_RENDERER,
    RENDER_TASK_COUNT
};

enum { RENDER_TASK_ARRAY_CAPACITY = 128, RENDER_QUAD_INDEX_QUADS = 8192 };

// The seven uniforms every pass's table begins with, in this order; the setters
// address them by it.
enum Common_Uniform : int32_t {
    UNIFORM_VIEW_TRANSFORM_2D,
    UNIFORM_MTX_VIEW_PROJECT,
    UNIFORM_AMBIENT_COLOR,
    UNIFORM_DIRECTIONAL_DIR,
    UNIFORM_DIRECTIONAL_COLOR,
    UNIFORM_MAP_SIZE_MAX,
    UNIFORM_MAP_SIZE_CURRENT,
    COMMON_UNIFORM_COUNT
};

// A pass's uniform table: the common entries, then the pass's own.
struct Pass_Uniforms {
    Uniform_Entry entries[UNIFORM_TABLE_CAPACITY];
    Uniform_Table table;

    // Names beyond the table's 32 entries are left out (logged). Binds to the
    // program when it has one; entries it lacks keep location -1.
    void Init(const Resource_Handle& program, const char* const* own_names, int32_t own_count);
    int Location(int32_t index) const { return entries[index].location; }
};

// Where the renderers draw this frame: the screen (as the screen compositor
// says) or an offscreen target. The first renderer that binds the screen clears
// it to (0, 0, 0, 0), even when its drawing is switched off.
class Render_Target_State {
public:
    explicit Render_Target_State(const Render_Services& services);
    // At the start of every frame: nothing bound yet.
    void Reset();
    // The screen target; cleared when first bound in the frame, made current
    // again (without a clear) after an offscreen target.
    void Bind_Screen();
    // An offscreen target, bound and sized unless it is current; then cleared to
    // `clear_colour`, unless `clear` is false.
    void Bind_Target(const Render_Target& target, const glm::vec4& clear_colour, bool clear = true);

    bool screen_bound = false;
    int32_t current_framebuffer = -1;  // the offscreen framebuffer last bound this frame, -1 none

private:
    const Render_Services* services;
};

// The first pass of the debug views: empties its two lists each frame, which
// passes fill while the frame is drawn (the first in world units, drawn with the
// camera's view-projection; the second with its 2D view).
class Debug_Vectors_Task final : public Game_Task {
public:
    Debug_Vectors_Task() : Game_Task("Debug_Vectors") {}
    void Execute() override;

    Vector_List world_vectors{0.05f};
    Vector_List screen_vectors{0.01f};
};

class Render_Manager_Impl final : public Render_Manager {
public:
    Render_Manager_Impl(const Render_Services& services, Task_Manager& task_manager);
    // Finishes the group's launched run and unmaps what is still mapped before
    // anything goes; then releases everything in the reverse order of construction.
    ~Render_Manager_Impl() override;
    Render_Manager_Impl(const Render_Manager_Impl&) = delete;
    Render_Manager_Impl& operator=(const Render_Manager_Impl&) = delete;

    // Main thread, once for every drawn frame: waits for the group's previous run,
    // stores the output, resets the targets, maps every buffer, relaunches the group.
    void Begin_Frame(const Simulator_Frame_Output* output) override;
    int Get_Task_Group() const override { return group; }

    // Construction only: the task joins the array; its reference for the others.
    std::unique_ptr<Task_Ref> Add_Pass(std::shared_ptr<Game_Task> task);
    // `waiter` (the running task) waits until the pass has run this frame.
    void Wait(Game_Task* waiter, Render_Task pass) const;
    Game_Task* Task(Render_Task pass) const;
    Debug_Vectors_Task& Debug_Vectors() const;

    Render_Services services;
    const Sprite_Database* sprite_database = nullptr;
    Resource_Handle tile_set;
    Resource_Handle tweak_db;
    const Simulator_Frame_Output* output = nullptr;  // the frame being drawn
    std::shared_ptr<Frame_Begin_Callbacks> frame_begin_callbacks;
    std::unique_ptr<Render_Target_State> target_state;
    uint32_t quad_index_buffer = 0;  // 8192 quads (4i, 4i+1, 4i+2, 4i+1, 4i+2, 4i+3)
    std::unique_ptr<Level_Lighting> level_lighting;  // the level, light and circle passes' shared state
    std::unique_ptr<Light_Render_Resources> lights;
    std::unique_ptr<Shadow_Line_Buffer> shadow_lines;
    std::unique_ptr<Level_Render_Buffers> level_buffers;
    std::unique_ptr<Effect_Render_Buffers> effect_buffers;
    std::shared_ptr<Sprite_Render_Resources> sprites;
    std::unique_ptr<Grass_Blade_List> grass;  // the grass generator's blades of this frame
    std::unique_ptr<Task_Ref> tasks[RENDER_TASK_COUNT];
    Task_Manager& task_manager;
    int group = -1;
    std::shared_ptr<Game_Task> task_array[RENDER_TASK_ARRAY_CAPACITY];
    int32_t task_count = 0;

private:
    bool logged_missing_output = false;
};

// The common uniforms of the frame: the lighting (ambient colour, directional
// direction and colour) when the table has them, the level's size in cells and
// the largest level size (64 x 64).
void Set_Uniforms_Lighting(const Render_Manager_Impl& manager, const Pass_Uniforms& uniforms);
// The 2D view transform (one matrix, not transposed), then the lighting.
void Set_Uniforms_View_2D(const Render_Manager_Impl& manager, const Pass_Uniforms& uniforms, const glm::mat3& view);
// The view-projection (one matrix, not transposed), then the lighting.
void Set_Uniforms_View_Project(const Render_Manager_Impl& manager, const Pass_Uniforms& uniforms,
                               const glm::mat4& view_projection);

// A world point on the camera's screen, in view units:
// ((y - x - cx) kx, (x + y - cy) ky + (z - cz) kz).
glm::vec2 Project_To_Screen(const Camera_View& view, const glm::vec3& point);

// The texture name behind a handle, 0 while it has none.
uint32_t Texture_Name_Of(const Resource_Handle& texture);

std::unique_ptr<Render_Manager> Create_Render_Manager(const Render_Services& services, Task_Manager& task_manager);
