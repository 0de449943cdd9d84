/*
 * Builds the frame's sprite geometry on worker tasks and draws it on render tasks, in two
 * pipelines that share `Sprite_Render_Resources` through the manager. Sprite_Vertex_Generator
 * turns sprite instances, spine meshes and grass blades into depth keys, radix-sorts them back to
 * front and writes quads and meshes into the mapped vertex and index buffers, merging consecutive
 * items of one texture into batches. Sprite_Vertex_Renderer waits for that generator, unmaps the
 * buffers, draws the batches with the level lightmap bound, then resets the counts the generator
 * fills next frame. The overlay pair does the same for overlay sprites, unsorted and over the
 * manager's shared quad indices.
 */
#include "game/render/sprite_passes.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/core/log.h"
#include "engine/graphics/blend_mode.h"
#include "engine/graphics/gl_api.h"
#include "engine/graphics/render_target.h"
#include "engine/graphics/shader_program.h"
#include "engine/reflection/engine_data_types.h"
#include "engine/reflection/tweaks_engine.h"
#include "engine/scene2d/sprite_database.h"
#include "engine/scene2d/sprite_quad.h"
#include "engine/tasks/game_task.h"
#include "game/render/render_buffers.h"
#include "game/render/render_passes.h"
#include "game/schema/enums_assets.h"
#include "game/sim/frame_output.h"

// The attribute tables below and the memory log spell out these strides as literals, so a change
// to either vertex struct must pass this check first.
static_assert(sizeof(Sprite_Vertex) == 48 && sizeof(Overlay_Vertex) == 32, "the sprite layouts give these sizes");

namespace {

// Positions and colours are floats; the diffuse UVs are normalized unsigned shorts, so 65535 reads
// as 1.0 in the shader, which is the range Pack_Unit and the packed atlas corners write.
const Vertex_Attribute SPRITE_VERTEX_LAYOUT[] = {
    {"in_pos", int(offsetof(Sprite_Vertex, position)), GL_FLOAT, 2, false, 0, 48},
    {"in_uv_diffuse", int(offsetof(Sprite_Vertex, uv_diffuse)), GL_UNSIGNED_SHORT, 2, true, 0, 48},
    {"in_uv_ground", int(offsetof(Sprite_Vertex, uv_ground)), GL_FLOAT, 2, false, 0, 48},
    {"in_color", int(offsetof(Sprite_Vertex, colour)), GL_FLOAT, 4, false, 0, 48},
    {"in_ground_add_mul_and_wind_factor", int(offsetof(Sprite_Vertex, ground_add_mul_and_wind)), GL_FLOAT, 3, false,
     0, 48},
};

// Overlay positions keep a third component because the overlay renderer projects them with the
// full view-projection rather than the 2D view.
const Vertex_Attribute OVERLAY_VERTEX_LAYOUT[] = {
    {"in_pos", int(offsetof(Overlay_Vertex, position)), GL_FLOAT, 3, false, 0, 32},
    {"in_uv", int(offsetof(Overlay_Vertex, uv)), GL_UNSIGNED_SHORT, 2, true, 0, 32},
    {"in_color", int(offsetof(Overlay_Vertex, colour)), GL_FLOAT, 4, false, 0, 32},
};

// Maps 0..1 onto the normalized 16-bit range with rounding and clamping: 0.5 gives round(32767.5)
// = 32768, while -0.2 gives 0 and 1.3 gives 65535.
uint16_t Pack_Unit(float value) {
    const float scaled = std::round(value * 65535.0f);
    return scaled <= 0.0f ? 0 : (scaled >= 65535.0f ? 65535 : uint16_t(scaled));
}

// A sprite of the database that can be drawn: in the table, with an atlas record.
struct Drawable_Sprite {
    const Sprite_Frame* frame = nullptr;
    // The atlas record whose size and trims Sprite_Quad_Geometry_Of turns into the quad's extent.
    const TexturePacker::Sprite_Frame* record = nullptr;
    // Four packed corner UVs, read pair by pair in the same corner order as the quad's positions.
    const Sprite_UV_Corners_Packed* uv = nullptr;
    // The GL texture name of the frame's atlas; batching compares these names to decide when a new
    // batch starts.
    uint32_t texture = 0;
};

// The id must lie inside all three parallel tables and have an atlas record; on a false return
// `out` may already be partly filled and must not be used.
bool Find_Drawable_Sprite(const Sprite_Database* database, int32_t id, Drawable_Sprite& out) {
    if (!database || id < 0 || id >= database->frames.count || id >= database->frame_sources.count ||
        id >= database->uv_corners_packed.count)
        return false;
    out.record = database->frame_sources[id];
    if (!out.record) return false;
    out.frame = &database->frames[id];
    out.uv = &database->uv_corners_packed[id];
    out.texture = Texture_Name_Of(out.frame->texture);
    return out.texture != 0;  // an atlas not (yet) on the GPU draws nothing
}

// The batches in order over the bound vertex array, each texture bound once per
// change, on texture unit 0.
void Draw_Sprite_Batches(const Sprite_Batch* batches, int32_t count) {
    // Starts at -1, which no uint32_t name widened to int64 can equal, so the first batch always
    // binds its texture, even name 0.
    int64_t bound = -1;
    int64_t first_index = 0;
    for (int32_t i = 0; i < count; ++i) {
        const Sprite_Batch& batch = batches[i];
        if (int64_t(batch.texture) != bound) {
            glBindTexture(GL_TEXTURE_2D, batch.texture);
            bound = int64_t(batch.texture);
        }
        // Batches sit back to back in the index buffer, so each starts where the previous one
        // ended; the offset is in bytes, two per 16-bit index.
        GL_Draw_Elements(GL_TRIANGLES, batch.index_count, GL_UNSIGNED_SHORT,
                         reinterpret_cast<const void*>(intptr_t(first_index * 2)));
        first_index += batch.index_count;
    }
}

}  // namespace

// Packs a 16-bit depth from x + y, a 2-bit item kind and the item's index from bit 18 up. Example:
// x + y = 0 gives (0 + 32) / 192 * 65535 = 10922.5, truncated to depth 10922; the clamp keeps
// every sum inside 34..65500, so the depth never spills into the kind bits.
uint32_t Sprite_Sort_Key(float x, float y, uint32_t kind, uint32_t index) {
    const float along = std::clamp(x + y, -31.9f, 159.9f);
    const uint32_t depth = uint32_t((along + 32.0f) / 192.0f * 65535.0f);
    return (depth & 0xFFFFu) | ((kind & 3u) << 16) | (index << 18);
}

// Least-significant-digit radix sort over the low 16 bits only, one byte per pass; the kind and
// index bits ride along unsorted, and because each pass is stable, items of equal depth keep the
// order in which they were added.
void Radix_Sort_Sprite_Keys(uint32_t* keys, uint32_t* scratch, int32_t count) {
    uint32_t* from = keys;
    uint32_t* to = scratch;
    for (int shift = 0; shift < 16; shift += 8) {
        // Counts each byte value, then the loop below turns the counts into starting offsets by an
        // exclusive prefix sum: counts 3, 0, 2 become offsets 0, 3, 3.
        int32_t counters[256] = {};
        for (int32_t i = 0; i < count; ++i) ++counters[(from[i] >> shift) & 0xFFu];
        int32_t total = 0;
        for (int32_t& counter : counters) {
            const int32_t n = counter;
            counter = total;
            total += n;
        }
        // Scatters each key to its bucket's next free slot, then swaps the roles of the two arrays
        // for the next pass.
        for (int32_t i = 0; i < count; ++i) to[counters[(from[i] >> shift) & 0xFFu]++] = from[i];
        std::swap(from, to);
    }
    // Two passes end where they started: in `keys`.
}

Sprite_Render_Resources::Sprite_Render_Resources(Render_Manager_Impl& manager) {
    Frame_Begin_Callbacks& callbacks = *manager.frame_begin_callbacks;
    // Each buffer is created against the frame-begin callbacks, which are called to remap it each
    // frame; the generators write only up to each buffer's mapped_capacity.
    vertices.Create(callbacks, SPRITE_VERTEX_CAPACITY);
    indices.Create(callbacks, SPRITE_INDEX_CAPACITY);
    overlay_vertices.Create(callbacks, OVERLAY_VERTEX_CAPACITY);
    // Without a program lookup both program handles stay empty and the renderers later skip
    // drawing when Shader_Program_Of yields no valid shader.
    if (manager.services.find_program) {
        sprite_program = manager.services.find_program(Assets::shaders_mega_sprite_shader);
        overlay_program = manager.services.find_program(Assets::shaders_overlay_sprite_shader);
    }
    // The attribute counts 5 and 3 passed here are the lengths of the two layout tables; adding an
    // attribute means changing both.
    sprite_vertex_array = Make_Vertex_Array(sprite_program, SPRITE_VERTEX_LAYOUT, 5, vertices.Get_Buffer(),
                                            indices.Get_Buffer());
    Log_Message("Sprite_Render_Resources: Total mem allocated for main geometry batches: %dkb",
                int((int64_t(SPRITE_VERTEX_CAPACITY) * 48 + int64_t(SPRITE_INDEX_CAPACITY) * 2) / 1024));
    // The overlay writes no indices of its own: its batches count six indices per sprite into the
    // manager's shared quad index buffer.
    overlay_vertex_array = Make_Vertex_Array(overlay_program, OVERLAY_VERTEX_LAYOUT, 3,
                                             overlay_vertices.Get_Buffer(), manager.quad_index_buffer);
}

Sprite_Render_Resources::~Sprite_Render_Resources() {
    GL_Delete_Vertex_Array(sprite_vertex_array);
    GL_Delete_Vertex_Array(overlay_vertex_array);
}

std::shared_ptr<Sprite_Render_Resources> Create_Sprite_Render_Resources(Render_Manager_Impl& manager) {
    return std::make_shared<Sprite_Render_Resources>(manager);
}

namespace {

enum Emit_Result { EMIT_DONE, EMIT_SKIPPED, EMIT_FULL };

class Sprite_Vertex_Generator final : public Game_Task {
public:
    explicit Sprite_Vertex_Generator(Render_Manager_Impl& manager_)
        : Game_Task("Sprite_Vertex_Generator", false, 131072),
          manager(manager_),
          keys(std::make_unique<uint32_t[]>(SPRITE_KEY_CAPACITY)),
          scratch(std::make_unique<uint32_t[]>(SPRITE_KEY_CAPACITY)) {}

    // Runs the whole sort-and-emit pass once per frame; the renderer's reset of the counts is what
    // makes each frame start from empty buffers.
    void Execute() override {
        if (sprite_vertex_generator__debug__disable) return;
        const Simulator_Frame_Output* output = manager.output;
        Sprite_Render_Resources& r = *manager.sprites;
        if (!output) return;

        // Keys are added in a fixed order, sprite instances, then spine meshes, then grass, so
        // stable sorting breaks depth ties in that order.
        int32_t count = 0;
        const uint32_t sprite_count = output->sprites.Size();
        for (uint32_t i = 0; i < sprite_count; ++i) {
            const glm::vec3& p = output->sprites.items[i].position;
            keys[count++] = Sprite_Sort_Key(p.x, p.y, SPRITE_ITEM_INSTANCE, i);
        }
        // Spine and grass counts are clamped to their capacities before being indexed; sprite
        // instances take the container's own Size().
        const int32_t spine_count = std::clamp(output->spine_instances.count, 0, int32_t(FRAME_OUTPUT_SPINE_CAPACITY));
        for (int32_t i = 0; i < spine_count; ++i) {
            const glm::vec3& p = output->spine_instances.items[i].position;
            keys[count++] = Sprite_Sort_Key(p.x, p.y, SPRITE_ITEM_SPINE, uint32_t(i));
        }
        // The grass list is filled by the grass generator task, so it is read only after this wait
        // returns.
        manager.Wait(this, RENDER_TASK_GRASS_GENERATOR);
        const Grass_Blade_List& grass = *manager.grass;
        const int32_t blade_count = grass.blades ? std::clamp(grass.count, 0, int32_t(GRASS_BLADE_CAPACITY)) : 0;
        for (int32_t i = 0; i < blade_count; ++i)
            keys[count++] = Sprite_Sort_Key(grass.blades[i].foot_a[0], grass.blades[i].foot_a[1], SPRITE_ITEM_GRASS,
                                            uint32_t(i));
        // After sorting, smaller depth keys, those with lower x + y, come first and are emitted
        // first.
        Radix_Sort_Sprite_Keys(keys.get(), scratch.get(), count);

        // The Emit helpers read the camera through this pointer, so it must be set before the loop
        // below.
        view = &output->camera_view;
        for (int32_t k = 0; k < count; ++k) {
            // Decodes what Sprite_Sort_Key packed: the index from bit 18 up and the kind from bits
            // 16 and 17; any kind other than instance or spine is taken as grass.
            const uint32_t index = keys[k] >> 18;
            Emit_Result result = EMIT_SKIPPED;
            switch ((keys[k] >> 16) & 3u) {
                case SPRITE_ITEM_INSTANCE: result = Emit_Instance(r, output->sprites.items[index]); break;
                case SPRITE_ITEM_SPINE: result = Emit_Spine(r, output->spine_instances.items[index]); break;
                default: result = Emit_Blade(r, grass, grass.blades[index]); break;
            }
            // Back to front: what does not fit is the nearest, and stays undrawn.
            if (result == EMIT_FULL) break;
        }
    }

private:
    // Room for the item in both buffers and, when its texture starts a batch, in
    // the batch list.
    static bool Fits(const Sprite_Render_Resources& r, int32_t vertex_count, int32_t index_count, uint32_t texture) {
        if (r.vertex_count + vertex_count > r.vertices.mapped_capacity) return false;
        if (r.index_count + index_count > r.indices.mapped_capacity) return false;
        // A new batch is needed only when the texture differs from the open batch's; after a reset
        // current_texture is -1, which matches no texture, so the first item always needs a free
        // batch slot.
        return int64_t(texture) == r.current_texture || r.batch_count < SPRITE_BATCH_CAPACITY;
    }
    static void Commit(Sprite_Render_Resources& r, int32_t vertex_count, int32_t index_count, uint32_t texture) {
        // Extends the open batch when the texture repeats, else opens a new one; counts advance
        // only here, after the item's vertices and indices are written.
        if (int64_t(texture) == r.current_texture && r.batch_count > 0) {
            r.batches[r.batch_count - 1].index_count += index_count;
        } else {
            r.batches[r.batch_count++] = Sprite_Batch{texture, index_count};
            r.current_texture = int64_t(texture);
        }
        r.vertex_count += vertex_count;
        r.index_count += index_count;
    }
    static void Write_Quad_Indices(Sprite_Render_Resources& r, bool flip) {
        // Indices are relative to the vertices not yet committed, so this must run before Commit
        // advances vertex_count.
        const uint16_t v = uint16_t(r.vertex_count);
        static const uint16_t NORMAL[6] = {0, 1, 2, 1, 2, 3};
        // NORMAL splits the quad into triangles 0-1-2 and 1-2-3 along the 1-2 diagonal; FLIPPED
        // gives 1-0-3 and 0-3-2, splitting it along 0-3 instead.
        static const uint16_t FLIPPED[6] = {1, 0, 3, 0, 3, 2};
        const uint16_t* order = flip ? FLIPPED : NORMAL;
        for (int i = 0; i < 6; ++i) r.indices.elements[r.index_count + i] = uint16_t(v + order[i]);
    }

    Emit_Result Emit_Instance(Sprite_Render_Resources& r, const Sprite_Instance& sprite) {
        Drawable_Sprite d;
        if (!Find_Drawable_Sprite(manager.sprite_database, sprite.sprite_id, d)) return EMIT_SKIPPED;
        // A sprite whose id has no drawable atlas entry is skipped and the pass moves on; only
        // running out of room ends it.
        if (!Fits(r, 4, 6, d.texture)) return EMIT_FULL;
        const float l = view->pixel_scale;
        const glm::vec2 at = Project_To_Screen(*view, sprite.position);
        const Sprite_Quad_Geometry g = Sprite_Quad_Geometry_Of(*d.record, sprite.scale * l);
        float corners[8];
        Compute_Sprite_Quad(at, sprite.rotation, g.size, g.trim_first, g.trim_last,
                            glm::vec2(d.frame->pivot_x, d.frame->pivot_y), corners);
        // Ground UVs are computed only for sprites that use the ground or sway in wind; others get
        // 0,0. For example, a position x of 32 gives u = 32 / 64 = 0.5.
        const bool on_ground = sprite.ground_multiply != 0.0f || sprite.wind_factor > 0.0f;
        const float ground_u = on_ground ? sprite.position.x / 64.0f : 0.0f;
        const float ground_v = on_ground ? sprite.position.y / 64.0f : 0.0f;
        Sprite_Vertex* out = r.vertices.elements + r.vertex_count;
        for (int i = 0; i < 4; ++i) {
            Sprite_Vertex& v = out[i];
            v.position[0] = corners[2 * i];
            v.position[1] = corners[2 * i + 1];
            v.uv_diffuse[0] = d.uv->uv[2 * i];
            v.uv_diffuse[1] = d.uv->uv[2 * i + 1];
            v.uv_ground[0] = ground_u;
            v.uv_ground[1] = ground_v;
            v.colour[0] = sprite.colour.r;
            v.colour[1] = sprite.colour.g;
            v.colour[2] = sprite.colour.b;
            v.colour[3] = sprite.colour.a;
            v.ground_add_mul_and_wind[0] = sprite.ground_add;
            v.ground_add_mul_and_wind[1] = sprite.ground_multiply;
            v.ground_add_mul_and_wind[2] = (i == 0 || i == 2) ? sprite.wind_factor : 0.0f;  // the top edge sways
        }
        Write_Quad_Indices(r, false);
        Commit(r, 4, 6, d.texture);
        return EMIT_DONE;
    }

    Emit_Result Emit_Spine(Sprite_Render_Resources& r, const Spine_Output_Record& mesh) {
        const int32_t vertex_count = mesh.vertex_count, index_count = mesh.index_count;
        // Malformed meshes, empty, over the per-mesh limits, or with an index past their own
        // vertices, are skipped here before the room check, so they never end the pass as full.
        if (vertex_count <= 0 || vertex_count > SPRITE_SPINE_VERTEX_LIMIT || index_count <= 0 ||
            index_count > SPRITE_SPINE_INDEX_LIMIT)
            return EMIT_SKIPPED;
        for (int32_t i = 0; i < index_count; ++i)
            if (mesh.indices[i] >= vertex_count) return EMIT_SKIPPED;
        // Spine meshes carry their own texture name and bypass the sprite database, so they can
        // batch with other items of the same texture.
        const uint32_t texture = uint32_t(mesh.texture_name);
        if (!Fits(r, vertex_count, index_count, texture)) return EMIT_FULL;
        const float l = view->pixel_scale;
        const glm::vec2 at = Project_To_Screen(*view, mesh.position);
        Sprite_Vertex* out = r.vertices.elements + r.vertex_count;
        for (int32_t i = 0; i < vertex_count; ++i) {
            const Spine_Vertex& in = mesh.vertices[i];
            Sprite_Vertex& v = out[i];
            v.position[0] = at.x + in.x * l;
            v.position[1] = at.y - in.y * l;  // mesh space has y up
            v.uv_diffuse[0] = Pack_Unit(in.u);
            v.uv_diffuse[1] = Pack_Unit(in.v);
            v.uv_ground[0] = v.uv_ground[1] = 0.0f;
            v.colour[0] = mesh.colour.r * in.r;
            v.colour[1] = mesh.colour.g * in.g;
            v.colour[2] = mesh.colour.b * in.b;
            // Vertex alpha is not tinted; the mesh colour's alpha goes into the ground-add slot
            // instead.
            v.colour[3] = in.a;
            v.ground_add_mul_and_wind[0] = mesh.colour.a;  // the flash's glow
            v.ground_add_mul_and_wind[1] = 0.0f;
            v.ground_add_mul_and_wind[2] = 0.0f;
        }
        // Mesh indices are offset by the vertex count before Commit, so they point at this mesh's
        // vertices within the shared buffer.
        for (int32_t i = 0; i < index_count; ++i)
            r.indices.elements[r.index_count + i] = uint16_t(r.vertex_count + mesh.indices[i]);
        Commit(r, vertex_count, index_count, texture);
        return EMIT_DONE;
    }

    Emit_Result Emit_Blade(Sprite_Render_Resources& r, const Grass_Blade_List& grass, const Grass_Blade& blade) {
        // The blade's style must index the style list; the style then names the sprite whose atlas
        // picture is drawn.
        if (!grass.style_sprites || blade.style < 0 || blade.style >= grass.style_count) return EMIT_SKIPPED;
        Drawable_Sprite d;
        if (!Find_Drawable_Sprite(manager.sprite_database, grass.style_sprites[blade.style], d)) return EMIT_SKIPPED;
        if (!Fits(r, 4, 6, d.texture)) return EMIT_FULL;
        const glm::vec2 a = Project_To_Screen(*view, glm::vec3(blade.foot_a[0], blade.foot_a[1], blade.foot_a[2]));
        const glm::vec2 b = Project_To_Screen(*view, glm::vec3(blade.foot_b[0], blade.foot_b[1], blade.foot_b[2]));
        // Blade height is the frame's height in atlas pixels scaled by the camera's pixel scale,
        // so a blade's top sits that far above each foot point on screen.
        const float h = d.frame->height * view->pixel_scale;
        // A per-style UV override replaces the sprite's own corners, letting one sprite be drawn
        // in another orientation.
        const Sprite_UV_Corners_Packed* uv = grass.style_uvs ? &grass.style_uvs[blade.style] : d.uv;
        // The corner order, top A, foot A, top B, foot B, matches Grass_Blade's colours and the
        // quad index patterns; screen y grows downward, so the top is at y - h.
        const glm::vec2 corners[4] = {glm::vec2(a.x, a.y - h), a, glm::vec2(b.x, b.y - h), b};
        Sprite_Vertex* out = r.vertices.elements + r.vertex_count;
        for (int i = 0; i < 4; ++i) {
            Sprite_Vertex& v = out[i];
            // Corners 0 and 1 stand on foot A and take its lightmap coordinates; corners 2 and 3
            // take foot B's.
            const float* ground = i < 2 ? blade.ground_a : blade.ground_b;
            v.position[0] = corners[i].x;
            v.position[1] = corners[i].y;
            v.uv_diffuse[0] = uv->uv[2 * i];
            v.uv_diffuse[1] = uv->uv[2 * i + 1];
            v.uv_ground[0] = ground[0];
            v.uv_ground[1] = ground[1];
            for (int c = 0; c < 4; ++c) v.colour[c] = blade.colours[i][c];
            v.ground_add_mul_and_wind[0] = 0.0f;
            // Blades are always fully ground-multiplied with no add, and sway with full wind on
            // their two top corners.
            v.ground_add_mul_and_wind[1] = 1.0f;
            v.ground_add_mul_and_wind[2] = (i == 0 || i == 2) ? 1.0f : 0.0f;
        }
        Write_Quad_Indices(r, blade.flip != 0);
        Commit(r, 4, 6, d.texture);
        return EMIT_DONE;
    }

    Render_Manager_Impl& manager;
    const Camera_View* view = nullptr;
    std::unique_ptr<uint32_t[]> keys;
    std::unique_ptr<uint32_t[]> scratch;
};

class Sprite_Vertex_Renderer final : public Game_Task {
public:
    explicit Sprite_Vertex_Renderer(Render_Manager_Impl& manager_)
        : Game_Task("Sprite_Vertex_Renderer", true), manager(manager_) {
        const char* const own[] = {"uni_texture_diffuse", "uni_texture_level_lightmap", "uni_wind_phase",
                                   "uni_wind_phase_scale", "uni_wind_vtx_scale"};
        uniforms.Init(manager.sprites->sprite_program, own, 5);
    }

    void Execute() override {
        // Waits for the level render-target pass before sampling the lightmap, then for this
        // frame's sprite geometry.
        manager.Wait(this, RENDER_TASK_LEVEL_RT_RENDERER);
        manager.Wait(this, RENDER_TASK_SPRITE_VERTEX_GENERATOR);
        Sprite_Render_Resources& r = *manager.sprites;
        // Unmapping with the filled counts publishes exactly what the generator wrote before any
        // draw reads the buffers.
        r.vertices.Unmap(r.vertex_count);
        r.indices.Unmap(r.index_count);
        manager.target_state->Bind_Screen();
        const Shader_Program* shader = Shader_Program_Of(r.sprite_program);
        if (shader && shader->Is_Valid() && manager.output) {
            const Simulator_Frame_Output& output = *manager.output;
            shader->Use();
            // The own uniforms follow COMMON_UNIFORM_COUNT in the order listed in the constructor:
            // diffuse, lightmap, then three wind entries.
            Set_Uniforms_View_2D(manager, uniforms, output.camera_view.screen);
            // Each of the level look's three wind vectors goes to the matching uniform, from
            // offset 2 up.
            for (int w = 0; w < 3; ++w) {
                const glm::vec3 wind = output.level_look.Wind(w);
                glUniform3f(uniforms.Location(COMMON_UNIFORM_COUNT + 2 + w), wind.x, wind.y, wind.z);
            }
            GL_Bind_Vertex_Array(r.sprite_vertex_array);
            const Render_Target* lightmap = manager.level_lighting->Get_Target(LEVEL_TARGET_LIGHTMAP);
            // The lightmap goes on unit 1 and unit 0 is made active again afterwards, because
            // Draw_Sprite_Batches binds each batch's atlas on the active unit.
            glActiveTexture(GL_TEXTURE1);
            glBindTexture(GL_TEXTURE_2D, lightmap ? lightmap->Get_View().name : 0u);
            glUniform1i(uniforms.Location(COMMON_UNIFORM_COUNT + 1), 1);
            glActiveTexture(GL_TEXTURE0);
            glUniform1i(uniforms.Location(COMMON_UNIFORM_COUNT + 0), 0);
            // With the debug switch set, nothing is drawn, but the frame's geometry is still
            // discarded by the reset below.
            if (!renderer__disable_mega_sprites) {
                Set_Blend_Mode(bm_alpha_premult);
                Draw_Sprite_Batches(r.batches, r.batch_count);
            }
            GL_Bind_Vertex_Array(0);
        }
        // The buffers are released and the counts cleared even when the shader was invalid, so
        // undrawn geometry never carries into the next frame.
        r.vertices.Mark_Drawn();
        r.indices.Mark_Drawn();
        r.vertex_count = 0;
        r.index_count = 0;
        // Resetting to -1 forces the next frame's first item to open a new batch instead of
        // extending a stale one.
        r.current_texture = -1;
        r.batch_count = 0;
    }

private:
    Render_Manager_Impl& manager;
    Pass_Uniforms uniforms;
};

}  // namespace

// The four factories below fit Render_Pass_Factory and give the manager shared ownership of each
// new pass.
std::shared_ptr<Game_Task> Create_Sprite_Vertex_Generator(Render_Manager_Impl& manager) {
    return std::make_shared<Sprite_Vertex_Generator>(manager);
}

std::shared_ptr<Game_Task> Create_Sprite_Vertex_Renderer(Render_Manager_Impl& manager) {
    return std::make_shared<Sprite_Vertex_Renderer>(manager);
}

namespace {

class Overlay_Sprite_Vertex_Generator final : public Game_Task {
public:
    explicit Overlay_Sprite_Vertex_Generator(Render_Manager_Impl& manager_)
        : Game_Task("Overlay_Sprite_Vertex_Generator"), manager(manager_) {}

    void Execute() override {
        const Simulator_Frame_Output* output = manager.output;
        if (!output) return;
        Sprite_Render_Resources& r = *manager.sprites;
        // Overlay sprites add at most one batch each, so clamping the count to the batch capacity
        // also keeps the batch list from overflowing.
        const int32_t count = std::clamp(output->overlay_sprites.count, 0, int32_t(OVERLAY_BATCH_CAPACITY));
        for (int32_t i = 0; i < count; ++i) {
            const Overlay_Sprite_Instance& sprite = output->overlay_sprites.items[i];
            Drawable_Sprite d;
            // Undrawable sprites are skipped; the loop stops only when the vertex buffer has no
            // room for another quad.
            if (!Find_Drawable_Sprite(manager.sprite_database, sprite.sprite_id, d)) continue;
            // Overlays are drawn in the order the simulation emitted them; there is no depth sort.
            if (r.overlay_vertex_count + 4 > r.overlay_vertices.mapped_capacity) break;
            // One atlas pixel is 1/32 cell at scale 1.
            const Sprite_Quad_Geometry g = Sprite_Quad_Geometry_Of(*d.record, glm::vec2(sprite.scale / 32.0f));
            float corners[8];
            Compute_Sprite_Quad(glm::vec2(sprite.position.x, sprite.position.y), sprite.rotation, g.size,
                                g.trim_first, g.trim_last, glm::vec2(d.frame->pivot_x, d.frame->pivot_y), corners);
            // Consecutive sprites on one atlas share a batch; each sprite adds six indices from
            // the shared quad index buffer.
            if (r.overlay_batch_count > 0 && r.overlay_batches[r.overlay_batch_count - 1].texture == d.texture)
                r.overlay_batches[r.overlay_batch_count - 1].index_count += 6;
            else
                r.overlay_batches[r.overlay_batch_count++] = Sprite_Batch{d.texture, 6};
            Overlay_Vertex* out = r.overlay_vertices.elements + r.overlay_vertex_count;
            for (int k = 0; k < 4; ++k) {
                Overlay_Vertex& v = out[k];
                v.position[0] = corners[2 * k];
                v.position[1] = corners[2 * k + 1];
                // Depth is carried per vertex, so the view-projection places overlays in depth as
                // well as on screen.
                v.position[2] = sprite.position.z;
                v.uv[0] = d.uv->uv[2 * k];
                v.uv[1] = d.uv->uv[2 * k + 1];
                v.colour[0] = sprite.colour.r;
                v.colour[1] = sprite.colour.g;
                v.colour[2] = sprite.colour.b;
                v.colour[3] = sprite.colour.a;
            }
            r.overlay_vertex_count += 4;
        }
    }

private:
    Render_Manager_Impl& manager;
};

class Overlay_Sprite_Vertex_Renderer final : public Game_Task {
public:
    explicit Overlay_Sprite_Vertex_Renderer(Render_Manager_Impl& manager_)
        : Game_Task("Overlay_Sprite_Vertex_Renderer ", true), manager(manager_) {
        const char* const own[] = {"uni_texture_diffuse"};
        uniforms.Init(manager.sprites->overlay_program, own, 1);
    }

    void Execute() override {
        // Waits only for its own generator; it needs no level targets.
        manager.Wait(this, RENDER_TASK_OVERLAY_SPRITE_VERTEX_GENERATOR);
        Sprite_Render_Resources& r = *manager.sprites;
        r.overlay_vertices.Unmap(r.overlay_vertex_count);
        manager.target_state->Bind_Screen();
        const Shader_Program* shader = Shader_Program_Of(r.overlay_program);
        if (shader && shader->Is_Valid() && manager.output) {
            shader->Use();
            // Unlike the sprite pass, overlays use the camera's full view-projection rather than
            // its 2D screen view.
            Set_Uniforms_View_Project(manager, uniforms, manager.output->camera_view.view_projection);
            GL_Bind_Vertex_Array(r.overlay_vertex_array);
            glActiveTexture(GL_TEXTURE0);
            glUniform1i(uniforms.Location(COMMON_UNIFORM_COUNT), 0);
            Set_Blend_Mode(bm_alpha_premult);
            Draw_Sprite_Batches(r.overlay_batches, r.overlay_batch_count);
            GL_Bind_Vertex_Array(0);
        }
        // Clearing the counts after every frame, drawn or not, lets the generator start next frame
        // at the start of the freshly mapped buffer.
        r.overlay_vertices.Mark_Drawn();
        r.overlay_batch_count = 0;
        r.overlay_vertex_count = 0;
    }

private:
    Render_Manager_Impl& manager;
    Pass_Uniforms uniforms;
};

}  // namespace

std::shared_ptr<Game_Task> Create_Overlay_Sprite_Vertex_Generator(Render_Manager_Impl& manager) {
    return std::make_shared<Overlay_Sprite_Vertex_Generator>(manager);
}

std::shared_ptr<Game_Task> Create_Overlay_Sprite_Vertex_Renderer(Render_Manager_Impl& manager) {
    return std::make_shared<Overlay_Sprite_Vertex_Renderer>(manager);
}
