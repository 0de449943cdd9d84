#pragma once
// The CPU list of textured, coloured 2D quads that the node tree is flattened
// into, and the renderer that uploads and draws it: one draw call per run of
// quads sharing a texture and a blend mode. Main thread only for the renderer.
#include <cstdint>
#include <memory>

struct Resource_Entry;
using Resource_Handle = std::shared_ptr<Resource_Entry>;

struct Quad_Draw_Command {
    int32_t blend_mode = 0;
    uint32_t texture = 0;  // GL texture name
    int32_t quad_count = 0;
};

struct Quad_Vertex {
    float x, y, u, v, r, g, b, a;
};

enum { QUAD_BATCH_MAX_COMMANDS = 2048, QUAD_BATCH_MAX_QUADS = 2048, QUAD_BATCH_MAX_VERTICES = 8192 };

struct Quad_Batch {
    int32_t vertex_count = 0;
    Quad_Draw_Command commands[QUAD_BATCH_MAX_COMMANDS];
    int32_t command_count = 0;
    Quad_Vertex vertices[QUAD_BATCH_MAX_VERTICES];

    void Clear() {
        vertex_count = 0;
        command_count = 0;
    }
};

// Draws batches with a program that takes "in_pos", "in_uv", "in_color",
// "uni_view_transform_2d" and "uni_texture_diffuse".
class Quad_Batch_Renderer {
public:
    // `program`'s data is a Shader_Program. An empty or unprepared handle gives
    // a renderer that draws nothing (logged).
    explicit Quad_Batch_Renderer(const Resource_Handle& program);
    ~Quad_Batch_Renderer();
    Quad_Batch_Renderer(const Quad_Batch_Renderer&) = delete;
    Quad_Batch_Renderer& operator=(const Quad_Batch_Renderer&) = delete;

    // Sends the vertices; a batch without commands leaves the buffer as it was.
    void Upload(const Quad_Batch& batch, uint32_t usage);
    // Begin_Draw then Draw_Commands; nothing for a batch without commands.
    void Draw(const Quad_Batch& batch, const float view_matrix[9]);
    void Begin_Draw(const Quad_Batch& batch, const float view_matrix[9]);
    void Draw_Commands(const Quad_Batch& batch);

private:
    Resource_Handle program;
    uint32_t vertex_buffer = 0;
    uint32_t index_buffer = 0;
    uint32_t vertex_array = 0;
    int uniform_view = -1;
    int uniform_texture = -1;
    bool valid = false;
};
