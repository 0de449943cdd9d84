// One frame of a typical level through the whole render chain to glFinish, at
// 1280 x 720: about 600 units' worth of items (1400 sprites over 6 atlases, 16
// skeleton meshes, 64 overlay sprites, 40 health bars, a 300-quad HUD, 200
// debug primitives). Counters per frame: draw calls, buffer uploads (maps and
// glBufferData) and heap allocations after the first frame. References from the
// same run: the same frame with a draw call per sprite, and the sprite keys
// sorted with std::stable_sort. Needs a display: run under xvfb-run.
#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <GL/glew.h>
#include <benchmark/benchmark.h>

#include "bench/harness/heap_count.h"
#include "bench_gl.h"
#include "engine/core/files.h"
#include "engine/graphics/gl_api.h"
#include "engine/graphics/render_target.h"
#include "engine/graphics/shader_program.h"
#include "engine/graphics/texture.h"
#include "engine/reflection/engine_data_types.h"
#include "engine/reflection/tweaks_engine.h"
#include "engine/resources/resource_types.h"
#include "engine/scene2d/sprite_database.h"
#include "engine/tasks/task_manager_impl.h"
#include "game/assets/sprite_tables.h"
#include "game/render/render_fixture.h"
#include "game/render/render_manager.h"
#include "game/render/render_services.h"
#include "game/render/sprite_passes.h"
#include "game/schema/enums_assets.h"
#include "game/sim/frame_output.h"
#include "ratio_reporter.h"

namespace {

constexpr int SCREEN_WIDTH = 1280, SCREEN_HEIGHT = 720;
constexpr int ATLASES = 6, SPRITES = 1400, MESHES = 16, OVERLAYS = 64, BARS = 40, HUD_QUADS = 300,
              DEBUG_PRIMITIVES = 200;

// Fills a square texture of `size` pixels with one shade in every channel, alpha included. It
// leaves that texture bound to GL_TEXTURE_2D on the active unit. The byte count is computed in
// size_t: a 256 texture takes 256 * 256 * 4 = 262144 bytes.
uint32_t Make_Texture(int size, unsigned char shade) {
    uint32_t name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    const std::vector<unsigned char> pixels(size_t(size) * size * 4, shade);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, size, size, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // Only level 0 is uploaded, so both filters are set to GL_LINEAR. OpenGL's default minifying
    // filter expects mipmaps, and without them the texture would be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    return name;
}

// The whole file is copied into the string before its buffer is freed, so the returned text owns
// its bytes.
std::string Read_Text(const std::string& path) {
    File_Buffer buffer = Read_Whole_File(path.c_str(), false);
    std::string text(reinterpret_cast<const char*>(buffer.begin), buffer.Size());
    Free_File_Buffer(buffer);
    return text;
}

// Each atlas its own texture; up to 24 sprites of each of the first six atlases
// are 64 x 64 pictures standing on their foot.
class Bench_Atlases : public Sprite_Atlas_Source {
public:
    // Atlas a gets a 256-pixel texture of shade 128 + 16a, so atlas 0 is 128 and atlas 5 is 208.
    // The resource handles hold raw pointers into this object's arrays, so it must outlive every
    // use of them.
    Bench_Atlases() {
        for (int a = 0; a < SPRITE_ATLAS_COUNT; ++a) {
            textures[a] = Texture_Data{Make_Texture(256, uint8_t(128 + a * 16)), 256.0f, 256.0f, 4};
            texture_handles[a] = std::make_shared<Resource_Entry>();
            texture_handles[a]->data = &textures[a];
            layout_handles[a] = std::make_shared<Resource_Entry>();
            layout_handles[a]->data = &layouts[a];
        }
        // Each sprite id in the table is kept only if its atlas is one of the first ATLASES and
        // that atlas has fewer than 24 so far. The frame pushed to layouts[a] and the id pushed to
        // ids[a] stay at the same index.
        for (int id = 0; id < SPRITE_ID_COUNT; ++id) {
            const Sprite_Table_Row& row = SPRITE_TABLE[id];
            // The bound on row.atlas is tested before ids is indexed, because ids has only ATLASES
            // entries while the other arrays have SPRITE_ATLAS_COUNT.
            if (row.atlas >= ATLASES || ids[row.atlas].size() >= 24) continue;
            TexturePacker::Sprite_Frame f;
            f.filename = row.frame_name;
            f.frame = {0.0f, 0.0f, 64.0f, 64.0f};
            f.pivot = glm::vec2(0.5f, 1.0f);
            layouts[row.atlas].frames.push_back(f);
            ids[row.atlas].push_back(int16_t(id));
        }
    }
    // The data pointers are cleared, so any copy of a handle that outlives this object sees null
    // rather than a pointer into freed members.
    ~Bench_Atlases() override {
        for (int a = 0; a < SPRITE_ATLAS_COUNT; ++a) {
            glDeleteTextures(1, &textures[a].name);
            texture_handles[a]->data = layout_handles[a]->data = nullptr;
        }
    }
    // Searches the atlas table linearly for the asset id. An id that no atlas names gives an empty
    // handle; Get_Sprite_Layout below does the same.
    Resource_Handle Get_Texture_Data(int32_t asset_id) const override {
        for (int a = 0; a < SPRITE_ATLAS_COUNT; ++a)
            if (SPRITE_ATLAS_TABLE[a].texture_asset_id == asset_id) return texture_handles[a];
        return Resource_Handle();
    }
    Resource_Handle Get_Sprite_Layout(int32_t asset_id) const override {
        for (int a = 0; a < SPRITE_ATLAS_COUNT; ++a)
            if (SPRITE_ATLAS_TABLE[a].layout_asset_id == asset_id) return layout_handles[a];
        return Resource_Handle();
    }

    // ids[a] lists, in frame order, the sprite ids that received a frame in atlas a, at most 24 of
    // them.
    std::vector<int16_t> ids[ATLASES];
    // These arrays are what the handles point at; their addresses are fixed because the object
    // sits behind a unique_ptr.
    Texture_Data textures[SPRITE_ATLAS_COUNT];
    Resource_Handle texture_handles[SPRITE_ATLAS_COUNT];
    TexturePacker::Sprite_Layout layouts[SPRITE_ATLAS_COUNT];
    Resource_Handle layout_handles[SPRITE_ATLAS_COUNT];
};

// Everything one benchmark needs, made once for the program.
struct Render_Scene {
    // Builds five shader programs, then the atlases, sprite database, textures, screen target,
    // task manager and frame output. It fills the frame and wires the services, and creates the
    // manager last because it takes both the services and the task manager.
    Render_Scene() {
        const std::string folder = std::string(HM_SOURCE_DIR_PATH) + "/data/shaders/";
        // Both the vertex and the fragment stage get this same prefix: the QUALITY_MAX define
        // followed by common.vert.
        const std::string prefix = "#define QUALITY_MAX\n" + Read_Text(folder + "common.vert");
        const struct {
            int32_t id;
            const char* vertex;
            const char* fragment;
        } sources[] = {
            {Assets::shaders_mega_sprite_shader, "mega_sprite.vert", "mega_sprite.frag"},
            {Assets::shaders_overlay_sprite_shader, "overlay_sprite.vert", "overlay_sprite.frag"},
            {Assets::shaders_flat_shader, "flat.vert", "flat.frag"},
            {Assets::shaders_flat_3d_camera_shader, "flat_3d_camera.vert", "flat.frag"},
            {Assets::shaders_sprite_shader, "sprite.vert", "sprite.frag"},
        };
        // program_ids, program_handles and programs stay parallel: index i of each describes one
        // program, and find_program scans the ids to reach the handle.
        for (const auto& source : sources) {
            auto program = std::make_unique<Shader_Program>();
            program->Build(prefix.c_str(), Read_Text(folder + source.vertex).c_str(), prefix.c_str(),
                           Read_Text(folder + source.fragment).c_str());
            // The handle keeps a raw pointer to the program. Moving the unique_ptr into the vector
            // does not move the Shader_Program itself, so the pointer stays valid.
            Resource_Handle handle = std::make_shared<Resource_Entry>();
            handle->data = program.get();
            program_ids.push_back(source.id);
            program_handles.push_back(handle);
            programs.push_back(std::move(program));
        }
        // The atlases must exist first, because the sprite database is given a reference to them.
        atlases = std::make_unique<Bench_Atlases>();
        sprites = std::make_unique<Sprite_Database>(GAME_SPRITE_CATALOGUE, *atlases);
        // The 4-pixel white texture serves as the HUD quads' texture and as the lightmap in
        // Call_Per_Sprite.
        white = Make_Texture(4, 255);
        mesh_textures[0] = Make_Texture(256, 200);
        mesh_textures[1] = Make_Texture(256, 180);
        screen.Create_RGBA8(glm::ivec2(SCREEN_WIDTH, SCREEN_HEIGHT));
        tasks = Task_Manager_Impl::Create(Task_Manager_Config());
        output = std::make_unique<Simulator_Frame_Output>();
        Fill();

        services.resolution = glm::vec2(float(SCREEN_WIDTH), float(SCREEN_HEIGHT));
        services.sprite_database = sprites.get();
        services.find_program = [this](int32_t id) {
            for (size_t i = 0; i < program_ids.size(); ++i)
                if (program_ids[i] == id) return program_handles[i];
            return Resource_Handle();
        };
        // The framebuffer name is read once here; without a target the lambda reports 0.
        const uint32_t framebuffer = screen.Get_Target() ? screen.Get_Target()->framebuffer : 0u;
        services.screen_target = [framebuffer] { return Render_Screen_Target{framebuffer, SCREEN_WIDTH, SCREEN_HEIGHT}; };
        // The lambdas stored in services capture this, so the scene must never move. Get_Scene
        // makes it once with new and never frees it.
        manager = std::make_unique<Render_Manager_Impl>(services, *tasks);
    }

    // A typical frame: sprites mostly of the game atlas, a few of the five others,
    // spread over the visible ground.
    void Fill() {
        // A fixed seed makes every run draw the same frame.
        std::mt19937 random(12);
        std::uniform_real_distribution<float> unit(0.0f, 1.0f);
        output->level.cell_width = output->level.cell_height = 32;
        Make_Camera_View(output->camera_view, glm::vec3(16.0f, 16.0f, 0.0f), float(SCREEN_WIDTH) / SCREEN_HEIGHT, 32,
                         32);
        const Camera_View& view = output->camera_view;
        // Picks a screen point with x in [-1.6, 1.6) and y in [-0.9, 0.9) and returns the ground
        // under it. Each call draws two numbers, so the order of calls below shapes the whole
        // frame.
        auto ground = [&] { return Ground_Under_Screen_Point(view, unit(random) * 3.2f - 1.6f, unit(random) * 1.8f - 0.9f); };
        for (int i = 0; i < SPRITES; ++i) {
            Sprite_Instance* sprite = output->sprites.Append();
            *sprite = Sprite_Instance();
            sprite->position = ground();
            sprite->colour = glm::vec4(1.0f);
            sprite->scale = glm::vec2(1.0f);
            // Alternate sprites get ground_multiply 1 and 0.
            sprite->ground_multiply = i % 2 ? 1.0f : 0.0f;
            // 97% of sprites use atlas 0. The rest use 1 + int(u * 5) % 5, which gives atlases 1
            // to 5; for example u = 0.5 gives 1 + 2 = 3. The second number is drawn only on that
            // branch.
            const int atlas = unit(random) < 0.97f ? 0 : 1 + int(unit(random) * (ATLASES - 1)) % (ATLASES - 1);
            // An atlas that received no sprites falls back to atlas 0's ids.
            const std::vector<int16_t>& ids = atlases->ids[atlas].empty() ? atlases->ids[0] : atlases->ids[atlas];
            // The % guards against u * size rounding up to size in float. With 24 ids, u = 0.5
            // picks index 12.
            sprite->sprite_id = ids[size_t(unit(random) * float(ids.size())) % ids.size()];
        }
        // Each mesh is an 8 x 8 vertex grid 10 units apart across (x from -40 to 30) and 12 units
        // apart down, with uv running from 0 to 1.
        for (int m = 0; m < MESHES; ++m) {
            Spine_Output_Record* mesh = output->spine_instances.Push();
            mesh->texture_name = int32_t(mesh_textures[m % 2]);
            mesh->vertex_count = 64;
            for (int v = 0; v < 64; ++v)
                mesh->vertices[v] = Spine_Vertex{float(v % 8) * 10.0f - 40.0f, float(v / 8) * 12.0f, float(v % 8) / 7.0f,
                                                 float(v / 8) / 7.0f, 1.0f, 1.0f, 1.0f, 1.0f};
            mesh->index_count = 0;
            // Of the 49 grid quads, the 96-index cap admits 16, at 6 indices each. These are rows
            // 0 and 1 and the first two quads of row 2. Quad q at column x and row y starts at
            // vertex a = 8y + x.
            for (int q = 0; q < 49 && mesh->index_count + 6 <= 96; ++q) {
                const int x = q % 7, y = q / 7, a = y * 8 + x;
                const int quad[6] = {a, a + 8, a + 1, a + 8, a + 1, a + 9};
                for (int k = 0; k < 6; ++k) mesh->indices[mesh->index_count++] = uint16_t(quad[k]);
            }
            mesh->position = ground();
            mesh->colour = glm::vec4(1.0f, 1.0f, 1.0f, 0.0f);
        }
        for (int i = 0; i < OVERLAYS; ++i) {
            Overlay_Sprite_Instance* overlay = output->overlay_sprites.Push();
            *overlay = Overlay_Sprite_Instance();
            overlay->position = ground();
            overlay->colour = glm::vec4(0.8f);
            overlay->scale = 0.5f;
            // Overlays cycle through atlas 0's ids in order.
            overlay->sprite_id = atlases->ids[0][size_t(i) % atlases->ids[0].size()];
        }
        for (int i = 0; i < BARS; ++i) {
            Health_Bar_Instance* bar = output->health_bars.Push();
            bar->position = ground();
            bar->size = glm::vec2(0.08f, 0.015f);
            bar->fill = unit(random);
            bar->bar_colour = glm::vec3(0.2f, 0.9f, 0.2f);
            bar->border_size = 0.003f;
            bar->background_colour = glm::vec3(0.1f);
        }
        Quad_Batch& hud = output->hud_draw_list;
        // The quads form 10 rows of 30, each 0.1 wide and 0.04 high, stepping 0.11 across and 0.05
        // down. A quad extends the last command when it has the same texture, so from an empty
        // batch all 300 share one command.
        for (int q = 0; q < HUD_QUADS; ++q) {
            const float x = -1.7f + float(q % 30) * 0.11f, y = -0.95f + float(q / 30) * 0.05f;
            if (hud.command_count > 0 && hud.commands[hud.command_count - 1].texture == white)
                ++hud.commands[hud.command_count - 1].quad_count;
            else
                hud.commands[hud.command_count++] = Quad_Draw_Command{0, white, 1};
            // Corner c sits at x + 0.1(c / 2) and y + 0.04(c % 2), with uv (c / 2, c % 2); that
            // makes 4 vertices per quad and 1200 in all.
            for (int corner = 0; corner < 4; ++corner)
                hud.vertices[hud.vertex_count++] = Quad_Vertex{x + 0.1f * float(corner / 2), y + 0.04f * float(corner % 2),
                                                               float(corner / 2), float(corner % 2), 1, 1, 1, 0.5f};
        }
        // Odd i go to debug_vectors at the ground point with half-size 0.3. Even i go to
        // fine_debug_vectors at two freshly drawn screen coordinates with half-size 0.02. ground()
        // is called for every i either way. i % 4 == 1 gives a circle and the rest rectangles.
        for (int i = 0; i < DEBUG_PRIMITIVES; ++i) {
            const glm::vec3 at = ground();
            const glm::vec4 colour(1.0f, 0.5f, 0.0f, 1.0f);
            Vector_List& list = i % 2 ? output->debug_vectors : output->fine_debug_vectors;
            const float s = i % 2 ? 0.3f : 0.02f;
            const float x = i % 2 ? at.x : unit(random) * 3.0f - 1.5f, y = i % 2 ? at.y : unit(random) * 1.8f - 0.9f;
            list.Add_Locked({int32_t(i % 4 == 1 ? VECTOR_CIRCLE : VECTOR_RECTANGLE), x - s, y - s, x + s, y + s, colour,
                             colour, s, list.line_width, uint8_t(i % 3 == 0), {}});
        }
    }

    // glFinish waits for the GPU, so a timed frame includes the GPU's work, not only its
    // submission.
    void Draw_Frame() {
        manager->Begin_Frame(output.get());
        tasks->Run_Until_Done(manager->Get_Task_Group());
        glFinish();
    }

    std::vector<int32_t> program_ids;
    std::vector<Resource_Handle> program_handles;
    std::vector<std::unique_ptr<Shader_Program>> programs;
    std::unique_ptr<Bench_Atlases> atlases;
    std::unique_ptr<Sprite_Database> sprites;
    uint32_t white = 0;
    uint32_t mesh_textures[2] = {};
    Render_Target screen;
    std::shared_ptr<Task_Manager> tasks;
    std::unique_ptr<Simulator_Frame_Output> output;
    Render_Services services;
    std::unique_ptr<Render_Manager_Impl> manager;
};

// Made on the first call and never deleted, so its GL objects live until exit. A failed context is
// cached as null and not retried.
Render_Scene* Get_Scene() {
    static Render_Scene* scene = Bench_Make_GL_Context() ? new Render_Scene() : nullptr;
    return scene;
}

// The naive way to draw the sprites: each its own upload, texture bind and
// draw call, with the same lit sprite program and vertex record as the pass.
class Call_Per_Sprite {
public:
    // Uses the same program as the pass. A location of -1 means the program lacks that input, and
    // the draw then skips it.
    explicit Call_Per_Sprite(Render_Scene& scene_) : scene(scene_) {
        program = Shader_Program_Of(scene.services.find_program(Assets::shaders_mega_sprite_shader));
        glGenBuffers(1, &vertices);
        for (int a = 0; a < 5; ++a) attributes[a] = program->Get_Attrib_Location(ATTRIBUTE_NAMES[a]);
        view = program->Get_Uniform_Location("uni_view_transform_2d");
        diffuse = program->Get_Uniform_Location("uni_texture_diffuse");
        lightmap = program->Get_Uniform_Location("uni_texture_level_lightmap");
    }
    ~Call_Per_Sprite() { glDeleteBuffers(1, &vertices); }
    void Draw() {
        const Simulator_Frame_Output& output = *scene.output;
        glBindFramebuffer(GL_FRAMEBUFFER, scene.screen.Get_Target()->framebuffer);
        program->Use();
        glUniformMatrix3fv(view, 1, GL_FALSE, &output.camera_view.screen[0][0]);
        glUniform1i(diffuse, 0);
        glUniform1i(lightmap, 1);
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, scene.white);
        glActiveTexture(GL_TEXTURE0);
        glBindBuffer(GL_ARRAY_BUFFER, vertices);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, scene.manager->quad_index_buffer);
        for (const int a : attributes)
            if (a >= 0) glEnableVertexAttribArray(GLuint(a));
        // Every quad is 64 frame pixels scaled by the camera's pixel_scale.
        const float size = 64.0f * output.camera_view.pixel_scale;
        for (uint32_t i = 0; i < output.sprites.Size(); ++i) {
            const Sprite_Instance& sprite = output.sprites.items[i];
            const Sprite_Frame* frame = scene.sprites->Get_Frame(sprite.sprite_id);
            const Texture_Data* atlas = frame ? Get_Texture(frame->texture) : nullptr;
            // A sprite with no frame is drawn with texture 0.
            glBindTexture(GL_TEXTURE_2D, atlas ? atlas->name : 0u);
            const glm::vec2 at = Project_To_Screen(output.camera_view, sprite.position);
            Sprite_Vertex quad[4];
            // Corners with c / 2 of 0 and 1 sit half a size left and right of the point. c % 2 of
            // 0 lies a full size above, and 1 lies on the point, so the sprite stands on its foot.
            // As normalised shorts, 16383 reads as 16383 / 65535, about 0.25, which covers 64 of
            // the atlas's 256 pixels.
            for (int c = 0; c < 4; ++c) {
                quad[c] = Sprite_Vertex{{at.x + size * (float(c / 2) - 0.5f), at.y - size * float(1 - c % 2)},
                                        {uint16_t(c / 2 * 16383), uint16_t(c % 2 * 16383)},
                                        {sprite.position.x / 64.0f, sprite.position.y / 64.0f},
                                        {1, 1, 1, 1},
                                        {0.0f, sprite.ground_multiply, 0.0f}};
            }
            // One upload of four vertices per sprite.
            GL_Buffer_Data(GL_ARRAY_BUFFER, sizeof quad, quad, GL_STREAM_DRAW);
            const struct {
                GLint size;
                GLenum type;
                GLboolean normalised;
                size_t offset;
            } layout[5] = {{2, GL_FLOAT, GL_FALSE, offsetof(Sprite_Vertex, position)},
                           {2, GL_UNSIGNED_SHORT, GL_TRUE, offsetof(Sprite_Vertex, uv_diffuse)},
                           {2, GL_FLOAT, GL_FALSE, offsetof(Sprite_Vertex, uv_ground)},
                           {4, GL_FLOAT, GL_FALSE, offsetof(Sprite_Vertex, colour)},
                           {3, GL_FLOAT, GL_FALSE, offsetof(Sprite_Vertex, ground_add_mul_and_wind)}};
            // The pointers are set again after every upload, in the order of ATTRIBUTE_NAMES.
            for (int a = 0; a < 5; ++a)
                if (attributes[a] >= 0)
                    glVertexAttribPointer(GLuint(attributes[a]), layout[a].size, layout[a].type, layout[a].normalised,
                                          GLsizei(sizeof(Sprite_Vertex)), reinterpret_cast<const void*>(layout[a].offset));
            GL_Draw_Elements(GL_TRIANGLES, 6, GL_UNSIGNED_SHORT, nullptr);
        }
        // The arrays are disabled and the buffers unbound, so the manager's next frame does not
        // inherit this draw's state.
        for (const int a : attributes)
            if (a >= 0) glDisableVertexAttribArray(GLuint(a));
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    }

private:
    static constexpr const char* ATTRIBUTE_NAMES[5] = {"in_pos", "in_uv_diffuse", "in_uv_ground", "in_color",
                                                       "in_ground_add_mul_and_wind_factor"};
    Render_Scene& scene;
    const Shader_Program* program = nullptr;
    uint32_t vertices = 0;
    int attributes[5] = {-1, -1, -1, -1, -1};
    int view = -1, diffuse = -1, lightmap = -1;
};

// Per frame: draw calls, uploads, and the heap allocations made while frames ran.
void Report_Frame(benchmark::State& state, const GL_Draw_Counters& before, long long allocations) {
    const GL_Draw_Counters& after = GL_Get_Draw_Counters();
    const double frames = double(state.iterations());
    state.counters["draw_calls"] = double(after.draw_calls - before.draw_calls) / frames;
    state.counters["uploads"] =
        double(after.buffer_maps - before.buffer_maps + after.buffer_data_calls - before.buffer_data_calls) / frames;
    state.counters["allocations"] = double(allocations) / frames;
}

void BM_Render_Frame(benchmark::State& state) {
    Render_Scene* scene = Get_Scene();
    if (!scene) {
        state.SkipWithError("no GL context (no display?)");
        return;
    }
    // This frame runs before the counters are read, so its one-time creation is left out of every
    // per-frame figure.
    scene->Draw_Frame();  // the first frame makes what the passes keep
    const GL_Draw_Counters before = GL_Get_Draw_Counters();
    long long allocations = 0;
    for (auto _ : state) {
        // Only allocations made while a frame runs are counted; the loop's own bookkeeping is not.
        const long long start = (long long)Heap_Allocation_Count();
        scene->Draw_Frame();
        allocations += (long long)Heap_Allocation_Count() - start;
    }
    Report_Frame(state, before, allocations);
}
// The frame ends in glFinish, so wall time is measured. This gives the "/real_time" names that
// Render_Ratios looks up.
BENCHMARK(BM_Render_Frame)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Render_Frame_Call_Per_Sprite(benchmark::State& state) {
    Render_Scene* scene = Get_Scene();
    if (!scene) {
        state.SkipWithError("no GL context (no display?)");
        return;
    }
    Call_Per_Sprite naive(*scene);
    // Raised for this loop only and lowered after it, so the other benchmarks run with it false.
    renderer__disable_mega_sprites = true;
    const GL_Draw_Counters before = GL_Get_Draw_Counters();
    long long allocations = 0;
    for (auto _ : state) {
        const long long start = (long long)Heap_Allocation_Count();
        // The same steps as Draw_Frame, with the naive draw placed before glFinish so that its GPU
        // work is timed too.
        scene->manager->Begin_Frame(scene->output.get());
        scene->tasks->Run_Until_Done(scene->manager->Get_Task_Group());
        naive.Draw();
        glFinish();
        allocations += (long long)Heap_Allocation_Count() - start;
    }
    renderer__disable_mega_sprites = false;
    Report_Frame(state, before, allocations);
}
BENCHMARK(BM_Render_Frame_Call_Per_Sprite)->Unit(benchmark::kMillisecond)->UseRealTime();

// Every key a frame can hold, at few distinct depths so that equal keys abound.
std::vector<uint32_t> Sort_Keys() {
    // Fixed seed 5. The third argument cycles through 0, 1 and 2, and the fourth is the key's own
    // index.
    std::mt19937 random(5);
    std::uniform_real_distribution<float> place(0.0f, 64.0f);
    std::vector<uint32_t> keys(SPRITE_KEY_CAPACITY);
    for (size_t i = 0; i < keys.size(); ++i)
        keys[i] = Sprite_Sort_Key(place(random), place(random), uint32_t(i % 3), uint32_t(i));
    return keys;
}

void BM_Sort_Keys_Radix(benchmark::State& state) {
    const std::vector<uint32_t> source = Sort_Keys();
    std::vector<uint32_t> keys(source.size()), scratch(source.size());
    for (auto _ : state) {
        // Every iteration sorts the same unsorted copy. Assigning into the presized vector needs
        // no new buffer, and the stable_sort benchmark times the same copy.
        keys = source;
        Radix_Sort_Sprite_Keys(keys.data(), scratch.data(), int32_t(keys.size()));
        benchmark::DoNotOptimize(keys.data());
    }
    // Counting one item per key gives a per-key rate.
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(source.size()));
}
BENCHMARK(BM_Sort_Keys_Radix);

void BM_Sort_Keys_Stable_Sort(benchmark::State& state) {
    const std::vector<uint32_t> source = Sort_Keys();
    std::vector<uint32_t> keys(source.size());
    for (auto _ : state) {
        keys = source;
        // Orders by the low 16 bits only; keys equal there keep their input order.
        std::stable_sort(keys.begin(), keys.end(), [](uint32_t a, uint32_t b) { return (a & 0xFFFFu) < (b & 0xFFFFu); });
        benchmark::DoNotOptimize(keys.data());
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(source.size()));
}
BENCHMARK(BM_Sort_Keys_Stable_Sort);

// The frame ratio is per frame. The sort ratio divides by SPRITE_KEY_CAPACITY, so its printed
// times are per key.
std::vector<Bench_Ratio> Render_Ratios() {
    return {
        {"typical frame vs a draw call per sprite (time; see draw_calls)", "BM_Render_Frame/real_time",
         "BM_Render_Frame_Call_Per_Sprite/real_time", 1},
        {"12352 sprite keys: radix sort vs std::stable_sort", "BM_Sort_Keys_Radix", "BM_Sort_Keys_Stable_Sort",
         double(SPRITE_KEY_CAPACITY)},
    };
}

}  // namespace

// Runs the benchmarks the command line selects, then prints the two ratios.
int main(int argc, char** argv) { return Run_Benchmarks_With_Ratios(argc, argv, Render_Ratios()); }
