// The level's ground: the tiles painted once into the diffuse target, the cell
// triangles cached per cell, the lightmap pass that lights them (with the point
// lights and ground decals on top), then on the screen the backdrop, the lit
// ground, the water over the wet triangles and the cut-away walls along the
// level's right and bottom edges.
#include "game/render/level_targets.h"

#include "engine/core/log.h"
#include "engine/core/view_matrix.h"
#include "engine/graphics/blend_mode.h"
#include "engine/graphics/gl_api.h"
#include "engine/graphics/graphics.h"
#include "engine/graphics/shader_program.h"
#include "engine/graphics/texture.h"
#include "engine/reflection/tweaks_engine.h"
#include "engine/scene2d/sprite_database.h"
#include "engine/tasks/game_task.h"
#include "game/render/level_geometry.h"
#include "game/render/quality_preset.h"
#include "game/render/render_buffers.h"
#include "game/render/render_manager.h"
#include "game/schema/enums_assets.h"
#include "game/sim/frame_output.h"
#include "game/sim/terrain_tile_set.h"
#include "game/tweaks/tweaks_simulation.h"

#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <memory>

namespace {

// Each layout entry names a shader attribute and gives its byte offset, GL type, component count
// and normalised flag. The trailing number equals the vertex size the offsets imply: here two
// pairs of unsigned shorts, 8 bytes.
const Vertex_Attribute TILE_VERTEX_LAYOUT[2] = {
    {"in_pos", 0, GL_UNSIGNED_SHORT, 2, false, 0, 8},
    {"in_uv_tile", 4, GL_UNSIGNED_SHORT, 2, true, 0, 8},
};
// The lightmap vertex is two unsigned shorts (4 bytes) plus three floats (12 bytes), 16 in all, so
// the normal starts at byte 4.
const Vertex_Attribute LIGHTMAP_VERTEX_LAYOUT[2] = {
    {"in_pos", 0, GL_UNSIGNED_SHORT, 2, false, 0, 16},
    {"in_normal", 4, GL_FLOAT, 3, false, 0, 16},
};
const Vertex_Attribute AMBIENT_SHADOW_VERTEX_LAYOUT[3] = {
    {"in_pos", 0, GL_FLOAT, 2, false, 0, 16},
    {"in_uv", 8, GL_UNSIGNED_SHORT, 2, true, 0, 16},
    {"in_alpha", 12, GL_FLOAT, 1, false, 0, 16},
};
const Vertex_Attribute POSITION_VERTEX_LAYOUT[1] = {{"in_pos_and_is_culled", 0, GL_FLOAT, 4, false, 0, 16}};
const Vertex_Attribute WATER_VERTEX_LAYOUT[1] = {{"in_pos_and_depth", 0, GL_FLOAT, 4, false, 0, 16}};
// 16 bytes of vec4 followed by one float give the 20-byte cutaway ground vertex.
const Vertex_Attribute CUTAWAY_GROUND_LAYOUT[2] = {
    {"in_pos_and_depth_from_surface", 0, GL_FLOAT, 4, false, 0, 20},
    {"in_texturing_axis", 16, GL_FLOAT, 1, false, 0, 20},
};
const Vertex_Attribute CUTAWAY_WATER_LAYOUT[1] = {{"in_pos", 0, GL_FLOAT, 3, false, 0, 16}};
const Vertex_Attribute BACKGROUND_LAYOUT[1] = {{"in_pos", 0, GL_FLOAT, 2, false, 0, 8}};

// When the manager has no lookup service, these return an empty handle; Use_Program then yields
// null and the pass skips its draw instead of failing.
Resource_Handle Program(const Render_Manager_Impl& manager, int32_t asset) {
    return manager.services.find_program ? manager.services.find_program(asset) : Resource_Handle();
}
Resource_Handle Texture(const Render_Manager_Impl& manager, int32_t asset) {
    return manager.services.find_texture ? manager.services.find_texture(asset) : Resource_Handle();
}

// The program, ready to draw with, or null.
const Shader_Program* Use_Program(const Resource_Handle& program) {
    const Shader_Program* shader = Shader_Program_Of(program);
    // Callers test the result and skip their draw, so a shader that failed to load costs one
    // missing pass, not a GL error.
    if (!shader || !shader->Is_Valid()) return nullptr;
    shader->Use();
    return shader;
}

// Active unit 0 is restored afterwards, so later bare glBindTexture calls (as in the water
// renderer's constructor) always act on unit 0. A location of -1, a uniform the shader does not
// use, skips the sampler setup.
void Bind_Texture_Unit(int32_t unit, uint32_t texture, int location) {
    glActiveTexture(GLenum(GL_TEXTURE0 + unit));
    glBindTexture(GL_TEXTURE_2D, texture);
    if (location >= 0) glUniform1i(location, unit);
    glActiveTexture(GL_TEXTURE0);
}

// 0 when the target or its GL object is missing, which binds no texture to the unit.
uint32_t Target_Texture(const Render_Target* target) {
    return target && target->Get_Target() ? target->Get_Target()->texture : 0u;
}

// The unmap-then-mark pair every pass does after drawing, used where a buffer is let go of without
// being drawn.
template <typename T>
void Finish_Buffer(GL_Mapped_Buffer<T>& buffer) {
    buffer.Unmap();
    buffer.Mark_Drawn();
}

const Terrain_Tile_Set* Tile_Set_Of(const Render_Manager_Impl& manager) {
    return manager.tile_set ? static_cast<const Terrain_Tile_Set*>(manager.tile_set->data) : nullptr;
}

// A whole-target clear of a target just made, so nothing undefined is ever sampled.
void Clear_Target(const Render_Target& target, const glm::vec4& colour) {
    const GL_Render_Target* gl = target.Get_Target();
    if (!gl) return;
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_FRAMEBUFFER, gl->framebuffer);
    glViewport(0, 0, gl->width, gl->height);
    Clear_Color_Buffer(colour);
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previous));
}

}  // namespace

// The map view always spans 0 to 64 cells on both axes, so cell (10, 20) lands at 10/64 of the
// target's width and 20/64 of its height whatever the level's size.
glm::mat3 Level_Map_View() {
    return Make_View_Matrix_2D(glm::vec4(0.0f, 0.0f, float(LEVEL_MAP_CELLS), float(LEVEL_MAP_CELLS)), 0.0f, 1.0f);
}

Level_Targets::Level_Targets(Render_Manager_Impl& manager_) : manager(manager_) {
    const Quality_Preset& preset = Get_Quality_Preset();
    const int32_t own_size = manager.services.level_target_size;
    // A positive size from the services overrides the quality preset for both sizes; half is at
    // least 1, so a size of 1 gives 1, not 0.
    const glm::ivec2 full(own_size > 0 ? own_size : preset.render_target_size);
    const glm::ivec2 half(own_size > 0 ? std::max(own_size / 2, 1) : preset.half_size);
    // The targets are created before the clears below, which need their GL objects.
    targets[LEVEL_TARGET_DIFFUSE].Create_RGBA8(full);
    targets[LEVEL_TARGET_LIGHTMAP].Create_RGBA8(full);
    targets[LEVEL_TARGET_AMBIENT_SHADOW].Create_R8(half);
    targets[LEVEL_TARGET_WATER_DEPTH].Create_R8(glm::ivec2(WATER_DEPTH_TARGET_SIZE));
    targets[LEVEL_TARGET_SHADOW_MAP].Create(glm::ivec2(SHADOW_MAP_WIDTH, SHADOW_MAP_HEIGHT), GL_NEAREST, GL_NEAREST,
                                            GL_REPEAT, GL_CLAMP_TO_EDGE, GL_RED, GL_UNSIGNED_BYTE);
    // The diffuse target is painted cell by cell and never cleared again: texels
    // of cells not painted yet show black, not whatever the driver left there.
    Clear_Target(targets[LEVEL_TARGET_DIFFUSE], glm::vec4(0.0f, 0.0f, 0.0f, 1.0f));
    // The lightmap starts at zero and the shadow map at one, so sampling either before its first
    // pass reads defined values.
    Clear_Target(targets[LEVEL_TARGET_LIGHTMAP], glm::vec4(0.0f));
    Clear_Target(targets[LEVEL_TARGET_SHADOW_MAP], glm::vec4(1.0f));

    Light_Mesh_Vertex light_mesh[POINT_LIGHT_MESH_VERTICES];
    // The two static meshes are built on the stack, uploaded once with GL_STATIC_DRAW, and their
    // buffers are kept until the destructor.
    Build_Point_Light_Mesh(light_mesh);
    glGenBuffers(1, &light_mesh_buffer);
    glBindBuffer(GL_ARRAY_BUFFER, light_mesh_buffer);
    GL_Buffer_Data(GL_ARRAY_BUFFER, sizeof light_mesh, light_mesh, GL_STATIC_DRAW);

    Circle_Mesh_Vertex circle_mesh[CIRCLE_MESH_VERTICES];
    Build_Circle_Mesh(circle_mesh);
    glGenBuffers(1, &circle_mesh_buffer);
    glBindBuffer(GL_ARRAY_BUFFER, circle_mesh_buffer);
    GL_Buffer_Data(GL_ARRAY_BUFFER, sizeof circle_mesh, circle_mesh, GL_STATIC_DRAW);
    // The array buffer is left unbound after both uploads.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    circle_program = Program(manager, Assets::shaders_vector_circle_mesh_shader);
    circle_uniforms.Init(circle_program, nullptr, 0);
}

Level_Targets::~Level_Targets() {
    if (light_mesh_buffer) glDeleteBuffers(1, &light_mesh_buffer);
    if (circle_mesh_buffer) glDeleteBuffers(1, &circle_mesh_buffer);
}

const Render_Target* Level_Targets::Get_Target(Level_Target which) const {
    // Any value outside the target enumeration gives null rather than an out-of-range element.
    return which >= 0 && which < LEVEL_TARGET_COUNT ? &targets[which] : nullptr;
}

void Level_Targets::Wait_For_Lights(Game_Task* waiter) {
    // Both the light generator and the shadow renderer must finish before point lights may be
    // drawn.
    manager.Wait(waiter, RENDER_TASK_LIGHT_GENERATOR);
    manager.Wait(waiter, RENDER_TASK_SHADOW_RENDERER);
}

Level_Targets* Level_Targets_Of(const Render_Manager_Impl& manager) {
    // null when the manager's lighting is another Level_Lighting type; the lightmap renderer uses
    // that to skip its drawing.
    return dynamic_cast<Level_Targets*>(manager.level_lighting.get());
}

std::unique_ptr<Level_Lighting> Create_Level_Lighting(Render_Manager_Impl& manager) {
    return std::make_unique<Level_Targets>(manager);
}

namespace {

// The level target the manager's lighting keeps, or null.
const Render_Target* Level_Target_Of(const Render_Manager_Impl& manager, Level_Target which) {
    return manager.level_lighting ? manager.level_lighting->Get_Target(which) : nullptr;
}

// Makes a level target current (cleared unless `clear` is false); false when there is none.
bool Bind_Level_Target(Render_Manager_Impl& manager, Level_Target which, const glm::vec4& colour, bool clear = true) {
    const Render_Target* target = Level_Target_Of(manager, which);
    if (!target) return false;
    manager.target_state->Bind_Target(*target, colour, clear);
    return true;
}

// ---- Generators

class Level_Diffuse_RT_Vertex_Generator final : public Game_Task {
public:
    // Keeps the painted-cell bitmap across frames: dirty tile cells lose their bit so they are
    // repainted, and each frame paints only the visible cells that are still unpainted.
    explicit Level_Diffuse_RT_Vertex_Generator(Render_Manager_Impl& manager_)
        : Game_Task("Level_Diffuse_RT_Vertex_Generator"), manager(manager_) {}

    void Execute() override {
        const Simulator_Frame_Output* output = manager.output;
        GL_Mapped_Buffer<Level_Tile_Vertex>& buffer = manager.level_buffers->diffuse;
        if (!output) return;
        const Level_Frame_Block& level = output->level;
        int32_t x = 0, y = 0;
        // Dirty entries are decoded against the tile grid, not the height grid; entries outside
        // the level or the 64 x 64 map are ignored.
        for (int32_t i = 0; i < level.tile_dirty_cells.count; ++i)
            if (Decode_Changed_Cell(level.tile_dirty_cells.items[i], level.tile_width, level.tile_height, x, y))
                painted.Clear(x, y);
        if (level_renderer__debug__force_refresh_diffuse_rt) {
            // While the tweak is on the whole map is repainted every 12th frame.
            static int32_t refresh_counter = 0;
            if (refresh_counter++ > 10) {
                painted.Clear_All();
                refresh_counter = 0;
            }
        }
        const Cell_Rect rect = Visible_Cell_Rect(output->camera_view, level.tile_width, level.tile_height);
        // Without a mapped buffer nothing is painted this frame; cells that did not fit in the
        // capacity keep their bit clear and are tried again next frame.
        buffer.count = buffer.elements ? Paint_Diffuse_Cells(painted, rect, level.tile_stacks.get(), level.tile_width,
                                                              level.tile_height, Tile_Set_Of(manager),
                                                              buffer.elements, buffer.mapped_capacity)
                                       : 0;
    }

    Render_Manager_Impl& manager;
    Painted_Cells painted;
};

class Level_Geometry_Generator final : public Game_Task {
public:
    // The cache holds one entry per map cell (64 x 64) and persists across frames, so only cells
    // reported dirty are rebuilt.
    explicit Level_Geometry_Generator(Render_Manager_Impl& manager_)
        : Game_Task("Level_Geometry_Generator"), manager(manager_), cache(std::make_unique<Level_Cell_Geometry[]>(LEVEL_CELL_CAPACITY)) {}

    void Execute() override {
        const Simulator_Frame_Output* output = manager.output;
        Level_Render_Buffers& buffers = *manager.level_buffers;
        if (!output) return;
        const Level_Frame_Block& level = output->level;
        const int32_t width = level.cell_width, height = level.cell_height;
        int32_t x = 0, y = 0;
        if (level.terrain_cells)
            for (int32_t i = 0; i < level.height_dirty_cells.count; ++i)
                if (Decode_Changed_Cell(level.height_dirty_cells.items[i], width, height, x, y))
                    Build_Level_Cell_Geometry(level.terrain_cells[size_t(x + y * width)], x, y, cache[size_t(x + y * width)]);
        const Cell_Rect rect = Visible_Cell_Rect(output->camera_view, width, height);
        // The smaller of the two capacities keeps both parallel copies in bounds. Example: room
        // 100 fits 16 cells (96 vertices); the 17th fails the test, and so does every later cell.
        const int32_t room = std::min(buffers.positions.mapped_capacity, buffers.lightmap.mapped_capacity);
        int32_t count = 0;
        for (y = rect.y0; y < rect.y1; ++y)
            for (x = rect.x0; x < rect.x1 && count + 6 <= room; ++x) {
                const Level_Cell_Geometry& cell = cache[size_t(x + y * width)];
                std::copy(cell.positions, cell.positions + 6, buffers.positions.elements + count);
                std::copy(cell.lightmap, cell.lightmap + 6, buffers.lightmap.elements + count);
                count += 6;
            }
        // Both buffers get the same count because the screen and lightmap passes draw matching
        // vertices.
        buffers.positions.count = count;
        buffers.lightmap.count = count;
    }

    Render_Manager_Impl& manager;
    std::unique_ptr<Level_Cell_Geometry[]> cache;
};

class Water_Geometry_Generator final : public Game_Task {
public:
    // Six vertices per map cell in the cache and one byte of triangle bits per cell, both kept
    // across frames.
    explicit Water_Geometry_Generator(Render_Manager_Impl& manager_)
        : Game_Task("Water_Geometry_Generator"),
          manager(manager_),
          cache(std::make_unique<Water_Vertex[]>(size_t(LEVEL_CELL_CAPACITY) * 6)),
          wet(std::make_unique<uint8_t[]>(LEVEL_CELL_CAPACITY)) {}

    void Execute() override {
        const Simulator_Frame_Output* output = manager.output;
        GL_Mapped_Buffer<Water_Vertex>& buffer = manager.level_buffers->water;
        if (!output) return;
        const Level_Frame_Block& level = output->level;
        const int32_t width = level.cell_width, height = level.cell_height;
        int32_t x = 0, y = 0;
        if (level.terrain_cells)
            for (int32_t i = 0; i < level.height_dirty_cells.count; ++i)
                if (Decode_Changed_Cell(level.height_dirty_cells.items[i], width, height, x, y)) {
                    const size_t cell = size_t(x + y * width);
                    // Only the two low bits of the returned mask are kept; a dry triangle's cached
                    // vertices are left stale but never copied, because its bit is clear.
                    wet[cell] = uint8_t(Build_Water_Cell(level.terrain_cells[cell], x, y, &cache[cell * 6]));
                }
        const Cell_Rect rect = Visible_Cell_Rect(output->camera_view, width, height);
        int32_t count = 0;
        for (y = rect.y0; y < rect.y1; ++y)
            for (x = rect.x0; x < rect.x1; ++x) {
                const size_t cell = size_t(x + y * width);
                for (int32_t t = 0; t < 2; ++t)
                    if ((wet[cell] >> t) & 1u && count + 3 <= buffer.mapped_capacity) {
                        std::copy(&cache[cell * 6 + 3 * size_t(t)], &cache[cell * 6 + 3 * size_t(t)] + 3,
                                  buffer.elements + count);
                        count += 3;
                    }
            }
        buffer.count = count;
    }

    Render_Manager_Impl& manager;
    std::unique_ptr<Water_Vertex[]> cache;
    std::unique_ptr<uint8_t[]> wet;  // bit t: triangle t of the cell is water
};

class Cutaway_Geometry_Generator final : public Game_Task {
public:
    explicit Cutaway_Geometry_Generator(Render_Manager_Impl& manager_)
        : Game_Task("Cutaway_Geometry_Generator"), manager(manager_), strips(std::make_unique<Cutaway_Strips>()) {}

    void Execute() override {
        const Simulator_Frame_Output* output = manager.output;
        Level_Render_Buffers& buffers = *manager.level_buffers;
        if (!output) return;
        const Level_Frame_Block& level = output->level;
        const int32_t cw = level.corner_width, ch = level.corner_height;
        int32_t x = 0, y = 0;
        // Cells are one fewer than corners on each axis, e.g. a 33 x 33 corner grid gives 32 x 32
        // cells; only cells on the last column or row change the strips.
        for (int32_t i = 0; i < level.height_dirty_cells.count; ++i)
            if (Decode_Changed_Cell(level.height_dirty_cells.items[i], cw - 1, ch - 1, x, y))
                Cutaway_Update_Cell(*strips, level.corner_heights.get(), cw, ch, x, y, tile_geometry__height_stepping);
        // The whole strip is copied every frame; a grid that does not fit gives 0 and an empty
        // draw.
        int32_t count = Cutaway_Vertex_Count(cw, ch);
        count = std::min({count, buffers.cutaway_ground.mapped_capacity, buffers.cutaway_water.mapped_capacity});
        std::copy(strips->ground, strips->ground + count, buffers.cutaway_ground.elements);
        std::copy(strips->water, strips->water + count, buffers.cutaway_water.elements);
        buffers.cutaway_ground.count = count;
        buffers.cutaway_water.count = count;
    }

    Render_Manager_Impl& manager;
    std::unique_ptr<Cutaway_Strips> strips;
};

// ---- Renderers

// A draw of one vertex source with one program and its uniform table.
struct Sub_Pass {
    Resource_Handle program;
    Pass_Uniforms uniforms;
    uint32_t vertex_array = 0;

    void Init(const Render_Manager_Impl& manager, int32_t program_asset, const char* const* own, int32_t own_count,
              const Vertex_Attribute* layout, int32_t attribute_count, uint32_t buffer, uint32_t index_buffer) {
        program = Program(manager, program_asset);
        uniforms.Init(program, own, own_count);
        vertex_array = Make_Vertex_Array(program, layout, attribute_count, buffer, index_buffer);
    }
    // The vertex array is deleted with the pass; program and textures are handles the pass does
    // not delete.
    ~Sub_Pass() { GL_Delete_Vertex_Array(vertex_array); }
    int Own(int32_t index) const { return uniforms.Location(COMMON_UNIFORM_COUNT + index); }
};

class Level_RT_Renderer final : public Game_Task {
public:
    explicit Level_RT_Renderer(Render_Manager_Impl& manager_)
        : Game_Task("Lightmap_Renderer", true, 65536), manager(manager_) {
        Level_Render_Buffers& buffers = *manager.level_buffers;
        const char* const diffuse_own[] = {"uni_texture_tile_map"};
        // Diffuse and ambient draw quads through the shared quad index buffer; the lightmap and
        // depth passes draw plain triangle lists.
        diffuse.Init(manager, Assets::shaders_level_to_diffuse_rt_shader, diffuse_own, 1, TILE_VERTEX_LAYOUT, 2,
                     buffers.diffuse.Get_Buffer(), manager.quad_index_buffer);
        const char* const shadow_own[] = {"diffuse_texture"};
        ambient.Init(manager, Assets::shaders_ambient_shadow_shader, shadow_own, 1, AMBIENT_SHADOW_VERTEX_LAYOUT, 3,
                     buffers.ambient_shadows.Get_Buffer(), manager.quad_index_buffer);
        const char* const lightmap_own[] = {"uni_texture_diffuse_rt", "uni_texture_shadows", "uni_shadow_mul"};
        lightmap.Init(manager, Assets::shaders_level_to_lightmap_shader, lightmap_own, 3, LIGHTMAP_VERTEX_LAYOUT, 2,
                      buffers.lightmap.Get_Buffer(), 0);
        depth.Init(manager, Assets::shaders_water_depth_shader, nullptr, 0, POSITION_VERTEX_LAYOUT, 1,
                   buffers.positions.Get_Buffer(), 0);
        tile_texture = Texture(manager, Assets::gfx_tiles_tiles_default_tex);
    }

    void Execute() override {
        Level_Render_Buffers& buffers = *manager.level_buffers;
        const Simulator_Frame_Output* output = manager.output;
        const glm::mat3 map_view = Level_Map_View();
        // Lighting of another kind (a test's fixed lightmap) is not drawn into:
        // the buffers are only let go of for the frame.
        if (!Level_Targets_Of(manager)) {
            Release_Buffers();
            return;
        }

        // 1. New tile quads into the diffuse target, which keeps everything else.
        manager.Wait(this, RENDER_TASK_LEVEL_DIFFUSE_RT_VERTEX_GENERATOR);
        // Unmapped before drawing and marked drawn even when nothing is drawn, so the buffer is
        // handed back every frame.
        buffers.diffuse.Unmap();
        // clear is false: cells painted on earlier frames must stay, since the generator paints
        // only new ones.
        if (buffers.diffuse.count > 0 && Bind_Level_Target(manager, LEVEL_TARGET_DIFFUSE, glm::vec4(0.0f), false) &&
            Use_Program(diffuse.program)) {
            Set_Uniforms_View_2D(manager, diffuse.uniforms, map_view);
            Set_Blend_Mode(bm_alpha_premult);
            GL_Bind_Vertex_Array(diffuse.vertex_array);
            Bind_Texture_Unit(0, Texture_Name_Of(tile_texture), diffuse.Own(0));
            // Four vertices per quad become six indices, e.g. 40 vertices give 10 quads and 60
            // indices; a remainder under 4 is dropped.
            GL_Draw_Elements(GL_TRIANGLES, buffers.diffuse.count / 4 * 6, GL_UNSIGNED_SHORT, nullptr);
            GL_Bind_Vertex_Array(0);
        }
        buffers.diffuse.Mark_Drawn();

        // 2. Blob shadows. Only the level's own part of the map is ever sampled:
        // the per-frame targets are cleared and drawn there alone.
        manager.Wait(this, RENDER_TASK_AMBIENT_SHADOW_GENERATOR);
        // The scissor is set before the bind because the bind clears the target, and the clear
        // should touch only the level's part of the map.
        Scissor_To_Level(LEVEL_TARGET_AMBIENT_SHADOW);
        const bool ambient_bound = Bind_Level_Target(manager, LEVEL_TARGET_AMBIENT_SHADOW, glm::vec4(0.0f));
        buffers.ambient_shadows.Unmap();
        if (ambient_bound && Use_Program(ambient.program)) {
            Set_Uniforms_View_2D(manager, ambient.uniforms, map_view);
            Set_Blend_Mode(bm_alpha_premult);
            GL_Bind_Vertex_Array(ambient.vertex_array);
            Bind_Texture_Unit(0, Texture_Name_Of(buffers.ambient_shadow_texture), ambient.Own(0));
            GL_Draw_Elements(GL_TRIANGLES, buffers.ambient_shadows.count / 4 * 6, GL_UNSIGNED_SHORT, nullptr);
            GL_Bind_Vertex_Array(0);
        }
        buffers.ambient_shadows.Mark_Drawn();
        // Scissoring is switched off so it cannot clip the passes that follow.
        glDisable(GL_SCISSOR_TEST);

        // 3. The ground and the lights must be ready.
        manager.Wait(this, RENDER_TASK_LEVEL_GEOMETRY_GENERATOR);
        // The lightmap vertex buffer is read only after the geometry task finishes, and the point
        // lights only after both light tasks finish.
        manager.level_lighting->Wait_For_Lights(this);

        // 4. The lit ground.
        Scissor_To_Level(LEVEL_TARGET_LIGHTMAP);
        const bool lightmap_bound = Bind_Level_Target(manager, LEVEL_TARGET_LIGHTMAP, glm::vec4(0.0f));
        buffers.lightmap.Unmap();
        if (lightmap_bound && Use_Program(lightmap.program)) {
            Set_Blend_Mode(bm_opaque);
            Set_Uniforms_View_2D(manager, lightmap.uniforms, map_view);
            // Without output the strength is 0, so ambient shadows have no effect on the lightmap.
            glUniform1f(lightmap.Own(2), output ? output->ambient_light.ambient_shadow_strength : 0.0f);
            Bind_Texture_Unit(0, Target_Texture(Level_Target_Of(manager, LEVEL_TARGET_DIFFUSE)), lightmap.Own(0));
            Bind_Texture_Unit(1, Target_Texture(Level_Target_Of(manager, LEVEL_TARGET_AMBIENT_SHADOW)), lightmap.Own(1));
            GL_Bind_Vertex_Array(lightmap.vertex_array);
            GL_Draw_Arrays(GL_TRIANGLES, 0, buffers.lightmap.count);
            GL_Bind_Vertex_Array(0);
        }
        buffers.lightmap.Mark_Drawn();

        // 5. and 6. Point lights, then decals and splat rings on top.
        if (lightmap_bound) manager.level_lighting->Draw_Point_Lights(map_view);
        manager.Wait(this, RENDER_TASK_GROUND_SPLAT_GENERATOR);
        Draw_Ground_Sprites(manager, map_view, lightmap_bound);
        glDisable(GL_SCISSOR_TEST);

        // 7. The ground's heights as the camera sees them, for the water.
        const bool depth_bound = Bind_Level_Target(manager, LEVEL_TARGET_WATER_DEPTH, glm::vec4(0.0f));
        // Only unmapped, not marked drawn: the screen renderer draws the same buffer afterwards
        // and marks it.
        buffers.positions.Unmap();
        if (output && depth_bound && Use_Program(depth.program)) {
            Set_Blend_Mode(bm_opaque);
            Set_Uniforms_View_Project(manager, depth.uniforms, output->camera_view.view_projection);
            GL_Bind_Vertex_Array(depth.vertex_array);
            GL_Draw_Arrays(GL_TRIANGLES, 0, buffers.positions.count);
            GL_Bind_Vertex_Array(0);
        }
        // The level screen pass draws the same vertices after this.
    }

    // The scissor over the level's cells (and one texel more) of a map-sized target.
    void Scissor_To_Level(Level_Target which) {
        const Render_Target* target = Level_Target_Of(manager, which);
        const GL_Render_Target* gl = target ? target->Get_Target() : nullptr;
        if (!gl || !manager.output) return;
        const float w = std::clamp(float(manager.output->level.cell_width), 0.0f, float(LEVEL_MAP_CELLS));
        const float h = std::clamp(float(manager.output->level.cell_height), 0.0f, float(LEVEL_MAP_CELLS));
        glEnable(GL_SCISSOR_TEST);
        glScissor(0, 0, std::min(gl->width, int(std::ceil(w / float(LEVEL_MAP_CELLS) * float(gl->width))) + 1),
                  std::min(gl->height, int(std::ceil(h / float(LEVEL_MAP_CELLS) * float(gl->height))) + 1));
    }

    // Waits for each producer before finishing its buffer, so nothing is let go of while still
    // being written, in the order Execute uses them.
    void Release_Buffers() {
        Level_Render_Buffers& buffers = *manager.level_buffers;
        manager.Wait(this, RENDER_TASK_LEVEL_DIFFUSE_RT_VERTEX_GENERATOR);
        Finish_Buffer(buffers.diffuse);
        manager.Wait(this, RENDER_TASK_AMBIENT_SHADOW_GENERATOR);
        Finish_Buffer(buffers.ambient_shadows);
        manager.Wait(this, RENDER_TASK_LEVEL_GEOMETRY_GENERATOR);
        Finish_Buffer(buffers.lightmap);
        // The light instances are the light generator's to write, whichever
        // lighting draws them: wait for it before letting the buffer go.
        manager.Wait(this, RENDER_TASK_LIGHT_GENERATOR);
        manager.level_lighting->Wait_For_Lights(this);
        Finish_Buffer(manager.lights->instances);
        manager.Wait(this, RENDER_TASK_GROUND_SPLAT_GENERATOR);
        // Called with an identity view and false, as Execute does when the lightmap is not bound.
        Draw_Ground_Sprites(manager, glm::mat3(1.0f), false);
        // As in Execute, positions are only unmapped, since the screen renderer still marks them
        // drawn.
        buffers.positions.Unmap();
    }

    Render_Manager_Impl& manager;
    Sub_Pass diffuse, ambient, lightmap, depth;
    Resource_Handle tile_texture;
};

class Level_Screen_Renderer final : public Game_Task {
public:
    explicit Level_Screen_Renderer(Render_Manager_Impl& manager_)
        : Game_Task("Level_Screen_Renderer", true), manager(manager_) {
        const char* const own[] = {"uni_texture_level_lightmap"};
        pass.Init(manager, Assets::shaders_level_to_screen_shader, own, 1, POSITION_VERTEX_LAYOUT, 1,
                  manager.level_buffers->positions.Get_Buffer(), 0);
    }

    void Execute() override {
        manager.Wait(this, RENDER_TASK_LEVEL_GEOMETRY_GENERATOR);
        manager.target_state->Bind_Screen();
        GL_Mapped_Buffer<Level_Position_Vertex>& positions = manager.level_buffers->positions;
        // The buffer is unmapped and marked drawn even when the tweak turns off the draw, so the
        // buffer cycle continues.
        positions.Unmap();
        if (manager.output && Use_Program(pass.program)) {
            Set_Blend_Mode(bm_opaque);
            Set_Uniforms_View_Project(manager, pass.uniforms, manager.output->camera_view.view_projection);
            Bind_Texture_Unit(0, Target_Texture(Level_Target_Of(manager, LEVEL_TARGET_LIGHTMAP)), pass.Own(0));
            GL_Bind_Vertex_Array(pass.vertex_array);
            if (level_renderer__render_to_screen) GL_Draw_Arrays(GL_TRIANGLES, 0, positions.count);
            GL_Bind_Vertex_Array(0);
        }
        positions.Mark_Drawn();
    }

    Render_Manager_Impl& manager;
    Sub_Pass pass;
};

// The gradient texture's row as a texture coordinate; a texture with no rows
// (missing, or not loaded yet) reads the middle.
float Gradient_Row_V(int32_t row, const Resource_Handle& gradient) {
    const Texture_Data* data = Get_Texture(gradient);
    if (!data || !(data->height > 0.0f)) return 0.5f;
    // Samples the centre of the row's texels, e.g. row 2 of an 8-row texture gives 2.5 / 8 =
    // 0.3125.
    return (float(row) + 0.5f) / data->height;
}

// The sun's direction for the water's highlights: a zero vector would divide by
// zero in the shader, so it falls back to straight down.
glm::vec3 Sun_Direction(const glm::vec3& direction) {
    const float length = glm::length(direction);
    // The negated comparison also sends a NaN length to the fallback.
    if (!(length > 1e-6f) || !std::isfinite(length)) return glm::vec3(0.0f, 0.0f, 1.0f);
    return direction / length;
}

class Water_Screen_Renderer final : public Game_Task {
public:
    explicit Water_Screen_Renderer(Render_Manager_Impl& manager_)
        : Game_Task("Water_Screen_Renderer", true), manager(manager_) {
        const char* const own[] = {"uni_camera_look_at",     "uni_camera_dir",          "uni_sun_light_dir",
                                   "uni_offsets_foam",       "uni_offsets_normals",     "uni_effect_params_vert",
                                   "uni_effect_params_frag", "uni_texture_water_depth", "uni_texture_level_lightmap",
                                   "uni_texture_normal_map", "uni_texture_depth_gradient", "uni_texture_foam"};
        pass.Init(manager, Assets::shaders_water_shader, own, 12, WATER_VERTEX_LAYOUT, 1,
                  manager.level_buffers->water.Get_Buffer(), 0);
        foam = Texture(manager, Assets::gfx_game_water_foam_1_tex);
        normals = Texture(manager, Assets::gfx_game_water_normal_map_1_tex);
        gradient = Texture(manager, Assets::gfx_game_water_depth_gradient_1_tex);
        // Foam and normal textures are set to repeat once here, since their offsets scroll past 1;
        // a missing texture (name 0) is skipped.
        for (const Resource_Handle* texture : {&foam, &normals}) {
            const uint32_t name = Texture_Name_Of(*texture);
            if (!name) continue;
            glBindTexture(GL_TEXTURE_2D, name);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
        }
        glBindTexture(GL_TEXTURE_2D, 0);
    }

    void Execute() override {
        manager.Wait(this, RENDER_TASK_WATER_GEOMETRY_GENERATOR);
        manager.target_state->Bind_Screen();
        GL_Mapped_Buffer<Water_Vertex>& water = manager.level_buffers->water;
        water.Unmap();
        if (manager.output && Use_Program(pass.program)) {
            const Simulator_Frame_Output& output = *manager.output;
            const Water_Values& values = output.level_look.water;
            const Water_Rendering_Config& w = values.config;
            Set_Blend_Mode(bm_alpha_premult);
            Set_Uniforms_View_Project(manager, pass.uniforms, output.camera_view.view_projection);
            if (pass.Own(0) >= 0) glUniform3fv(pass.Own(0), 1, glm::value_ptr(output.camera_view.target));
            if (pass.Own(1) >= 0) glUniform3fv(pass.Own(1), 1, glm::value_ptr(output.camera_view.view_direction));
            if (pass.Own(2) >= 0) {
                const glm::vec3 sun = Sun_Direction(values.sun_direction);
                glUniform3fv(pass.Own(2), 1, glm::value_ptr(sun));
            }
            if (pass.Own(3) >= 0) glUniform4fv(pass.Own(3), 1, glm::value_ptr(values.foam_offsets));
            glUniform4fv(pass.Own(4), 1, glm::value_ptr(values.normal_offsets));
            glUniform4f(pass.Own(5), w.specular_eye_distance, w.foam_scale, w.normal_scale_1, w.normal_scale_2);
            // Twelve floats are packed as three vec4 uniforms; the last slot is padding, and the
            // eleventh is the gradient row as a texture coordinate.
            const float frag[12] = {w.depth_gradient_scaler,     w.fake_refraction_distance, w.fake_refraction_ripple,
                                    w.specular_pow,              w.specular_factor,          w.max_foam_depth,
                                    w.foam_strength,             w.shore_fade_depth,         w.water_gradient_brightness,
                                    w.water_bottom_brightness,   Gradient_Row_V(w.water_depth_gradient_texture_row, gradient),
                                    0.0f};
            glUniform4fv(pass.Own(6), 3, frag);
            Bind_Texture_Unit(0, Target_Texture(Level_Target_Of(manager, LEVEL_TARGET_WATER_DEPTH)), pass.Own(7));
            Bind_Texture_Unit(1, Target_Texture(Level_Target_Of(manager, LEVEL_TARGET_LIGHTMAP)), pass.Own(8));
            Bind_Texture_Unit(2, Texture_Name_Of(normals), pass.Own(9));
            Bind_Texture_Unit(3, Texture_Name_Of(gradient), pass.Own(10));
            // Foam is bound to unit 4 only when the shader uses its sampler.
            if (pass.Own(11) >= 0) Bind_Texture_Unit(4, Texture_Name_Of(foam), pass.Own(11));
            GL_Bind_Vertex_Array(pass.vertex_array);
            if (!renderer__disable_water) GL_Draw_Arrays(GL_TRIANGLES, 0, water.count);
            GL_Bind_Vertex_Array(0);
        }
        water.Mark_Drawn();
    }

    Render_Manager_Impl& manager;
    Sub_Pass pass;
    Resource_Handle foam, normals, gradient;
};

class Background_Renderer final : public Game_Task {
public:
    explicit Background_Renderer(Render_Manager_Impl& manager_)
        : Game_Task("Background_Renderer", true), manager(manager_) {
        glGenBuffers(1, &buffer);
        const char* const own[] = {"uni_global_time", "uni_effect_params"};
        pass.Init(manager, Assets::shaders_background_gradient_shader, own, 2, BACKGROUND_LAYOUT, 1, buffer, 0);
    }
    ~Background_Renderer() override {
        if (buffer) glDeleteBuffers(1, &buffer);
    }

    void Execute() override {
        const Simulator_Frame_Output* output = manager.output;
        if (!output) return;
        // Returns before binding the screen when there is no frame output.
        const int32_t width = output->level.cell_width, height = output->level.cell_height;
        // The mesh follows the level's size: a level of another size (or the first
        // frames before the level's grid arrived) builds it again.
        if (vertex_count == 0 || background_renderer__force_regeneration || width != mesh_width ||
            height != mesh_height)
            Build_Mesh(width, height);
        manager.target_state->Bind_Screen();
        if (!Use_Program(pass.program)) return;
        Set_Blend_Mode(bm_opaque);
        Set_Uniforms_View_Project(manager, pass.uniforms, output->camera_view.view_projection);
        const Background_Values& values = output->level_look.background;
        const Background_Rendering_Config& b = values.config;
        // Twenty floats are sent as five vec4 uniforms, matching the count 5 below.
        const float params[20] = {
            b.star_blink_speed, b.star_brightness_factor, b.border_cutaway_drop_adjust, b.border_falloff_rate,
            b.border_cutaway_extra_smoothing_distance, b.border_cutaway_extra_brightness,
            b.border_plasma_input_strength, b.border_plasma_input_pow,
            b.border_color_factors.x, b.border_color_factors.y, b.border_color_factors.z, b.plasma_animation_speed,
            b.gradient_color_a.x, b.gradient_color_a.y, b.gradient_color_a.z, b.gradient_interpolation_displace_strength,
            b.gradient_color_b.x, b.gradient_color_b.y, b.gradient_color_b.z, b.gradient_plasma_strength,
        };
        glUniform4fv(pass.Own(1), 5, params);
        if (pass.Own(0) >= 0) glUniform1f(pass.Own(0), values.time);
        GL_Bind_Vertex_Array(pass.vertex_array);
        GL_Draw_Arrays(GL_TRIANGLES, 0, vertex_count);
        GL_Bind_Vertex_Array(0);
    }

    void Build_Mesh(int32_t width, int32_t height) {
        float mesh[2 * BACKGROUND_MESH_CAPACITY];
        vertex_count = Build_Background_Mesh(float(width), float(height), background_renderer__dropdown_cutaway_adjust,
                                             background_renderer__top_side_down_adjust,
                                             background_renderer__draw_only_specified_triangle, mesh);
        glBindBuffer(GL_ARRAY_BUFFER, buffer);
        // Each vertex is an x, y float pair, 8 bytes, so the upload is vertex_count * 8 bytes of
        // the built mesh.
        GL_Buffer_Data(GL_ARRAY_BUFFER, GLsizeiptr(vertex_count) * 8, mesh, GL_STATIC_DRAW);
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        mesh_width = width;
        mesh_height = height;
    }

    Render_Manager_Impl& manager;
    uint32_t buffer = 0;
    Sub_Pass pass;
    int32_t vertex_count = 0;
    // -1 never matches a level's size, so the first frame with output always builds the mesh.
    int32_t mesh_width = -1, mesh_height = -1;
};

class Cutaway_Renderer final : public Game_Task {
public:
    explicit Cutaway_Renderer(Render_Manager_Impl& manager_) : Game_Task("Cutaway_Renderer", true), manager(manager_) {
        Level_Render_Buffers& buffers = *manager.level_buffers;
        const char* const ground_own[] = {"uni_texture_level_lightmap", "uni_texture_base",
                                          "uni_texture_grass_overhang", "uni_texture_roots_overhang",
                                          "uni_base_texture_params",    "uni_grass_texture_params",
                                          "uni_roots_texture_params"};
        ground.Init(manager, Assets::shaders_cutaway_ground_shader, ground_own, 7, CUTAWAY_GROUND_LAYOUT, 2,
                    buffers.cutaway_ground.Get_Buffer(), 0);
        const char* const water_own[] = {"uni_texture_level_lightmap", "uni_texture_water_depth",
                                         "uni_texture_depth_gradient", "uni_effect_params_frag"};
        water.Init(manager, Assets::shaders_cutaway_water_shader, water_own, 4, CUTAWAY_WATER_LAYOUT, 1,
                   buffers.cutaway_water.Get_Buffer(), 0);
        base = Texture(manager, Assets::gfx_game_cutaway_base_1_tex);
        grass = Texture(manager, Assets::gfx_game_cutaway_grass_overhang_1_tex);
        roots = Texture(manager, Assets::gfx_game_cutaway_roots_overhang_1_tex);
        gradient = Texture(manager, Assets::gfx_game_water_depth_gradient_1_tex);
    }

    void Execute() override {
        manager.Wait(this, RENDER_TASK_CUTAWAY_GEOMETRY_GENERATOR);
        manager.target_state->Bind_Screen();
        Level_Render_Buffers& buffers = *manager.level_buffers;
        const Render_Target* lightmap = Level_Target_Of(manager, LEVEL_TARGET_LIGHTMAP);
        buffers.cutaway_ground.Unmap();
        buffers.cutaway_water.Unmap();
        const Simulator_Frame_Output* output = manager.output;
        if (output && Use_Program(ground.program)) {
            Set_Blend_Mode(bm_alpha_premult);
            Set_Uniforms_View_Project(manager, ground.uniforms, output->camera_view.view_projection);
            const Resource_Handle* textures[3] = {&base, &grass, &roots};
            for (int32_t i = 0; i < 3; ++i) {
                const Texture_Data* data = Get_Texture(*textures[i]);
                // Each texture's width and height (0 when missing) are sent with a fixed 64 as
                // third component, in the order base, grass, roots.
                glUniform3f(ground.Own(4 + i), data ? data->width : 0.0f, data ? data->height : 0.0f, 64.0f);
            }
            // Units 0 to 2 hold the repeating overhang and base textures and unit 3 the lightmap;
            // each sampler is told its unit through Own.
            Bind_Repeating(0, grass, ground.Own(2));
            Bind_Repeating(1, roots, ground.Own(3));
            Bind_Repeating(2, base, ground.Own(1));
            Bind_Texture_Unit(3, Target_Texture(lightmap), ground.Own(0));
            GL_Bind_Vertex_Array(ground.vertex_array);
            if (!renderer__disable_cutaway_ground) GL_Draw_Arrays(GL_TRIANGLE_STRIP, 0, buffers.cutaway_ground.count);
            GL_Bind_Vertex_Array(0);
        }
        if (output && Use_Program(water.program)) {
            const Water_Values& values = output->level_look.water;
            const Water_Rendering_Config& w = values.config;
            Set_Blend_Mode(bm_alpha_premult);
            Set_Uniforms_View_Project(manager, water.uniforms, output->camera_view.view_projection);
            // The blur step is divided by the lightmap's view width and height, which fall back to
            // 1 when there is no lightmap or a size is not positive; e.g. a step of 2 over a width
            // of 1024 gives about 0.00195.
            const float width = lightmap && lightmap->Get_View().width > 0.0f ? lightmap->Get_View().width : 1.0f;
            const float height = lightmap && lightmap->Get_View().height > 0.0f ? lightmap->Get_View().height : 1.0f;
            const float frag[12] = {w.depth_gradient_scaler,
                                    w.water_gradient_brightness,
                                    w.water_bottom_brightness,
                                    w.cutaway_brightness_factor,
                                    w.cutaway_blur_step_pixels / width,
                                    w.cutaway_blur_step_pixels / height,
                                    w.cutaway_final_alpha,
                                    values.cutaway_wave,
                                    Gradient_Row_V(w.water_depth_gradient_texture_row, gradient),
                                    0.0f, 0.0f, 0.0f};
            glUniform4fv(water.Own(3), 3, frag);
            Bind_Texture_Unit(0, Target_Texture(lightmap), water.Own(0));
            Bind_Texture_Unit(1, Target_Texture(Level_Target_Of(manager, LEVEL_TARGET_WATER_DEPTH)), water.Own(1));
            Bind_Texture_Unit(2, Texture_Name_Of(gradient), water.Own(2));
            GL_Bind_Vertex_Array(water.vertex_array);
            if (!renderer__disable_cutaway_water) GL_Draw_Arrays(GL_TRIANGLE_STRIP, 0, buffers.cutaway_water.count);
            GL_Bind_Vertex_Array(0);
        }
        buffers.cutaway_ground.Mark_Drawn();
        buffers.cutaway_water.Mark_Drawn();
    }

    // Only S is set to repeat; T keeps whatever wrap the texture had. The unit is activated again
    // because Bind_Texture_Unit leaves unit 0 active.
    static void Bind_Repeating(int32_t unit, const Resource_Handle& texture, int location) {
        Bind_Texture_Unit(unit, Texture_Name_Of(texture), location);
        glActiveTexture(GLenum(GL_TEXTURE0 + unit));
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
        glActiveTexture(GL_TEXTURE0);
    }

    Render_Manager_Impl& manager;
    Sub_Pass ground, water;
    Resource_Handle base, grass, roots, gradient;
};

}  // namespace

// Each task keeps a reference to the manager, which must outlive the shared task it creates.
std::shared_ptr<Game_Task> Create_Level_Diffuse_RT_Vertex_Generator(Render_Manager_Impl& manager) {
    return std::make_shared<Level_Diffuse_RT_Vertex_Generator>(manager);
}
std::shared_ptr<Game_Task> Create_Level_Geometry_Generator(Render_Manager_Impl& manager) {
    return std::make_shared<Level_Geometry_Generator>(manager);
}
std::shared_ptr<Game_Task> Create_Water_Geometry_Generator(Render_Manager_Impl& manager) {
    return std::make_shared<Water_Geometry_Generator>(manager);
}
std::shared_ptr<Game_Task> Create_Cutaway_Geometry_Generator(Render_Manager_Impl& manager) {
    return std::make_shared<Cutaway_Geometry_Generator>(manager);
}
std::shared_ptr<Game_Task> Create_Level_RT_Renderer(Render_Manager_Impl& manager) {
    return std::make_shared<Level_RT_Renderer>(manager);
}
std::shared_ptr<Game_Task> Create_Level_Screen_Renderer(Render_Manager_Impl& manager) {
    return std::make_shared<Level_Screen_Renderer>(manager);
}
std::shared_ptr<Game_Task> Create_Water_Screen_Renderer(Render_Manager_Impl& manager) {
    return std::make_shared<Water_Screen_Renderer>(manager);
}
std::shared_ptr<Game_Task> Create_Background_Renderer(Render_Manager_Impl& manager) {
    return std::make_shared<Background_Renderer>(manager);
}
std::shared_ptr<Game_Task> Create_Cutaway_Renderer(Render_Manager_Impl& manager) {
    return std::make_shared<Cutaway_Renderer>(manager);
}
