#pragma once
// Draws a Vector_List's primitives as coloured triangles: every shape becomes
// quads in a CPU store, which is uploaded and drawn with one call over a static
// quad index buffer. The program must take "in_pos" and "in_color" and transform
// with "uni_view_transform_2d" (Render) or "uni_mtx_view_project" (Render_3D).
// Main thread only.
#include "engine/graphics/vector_list.h"

#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <memory>

struct Resource_Entry;
using Resource_Handle = std::shared_ptr<Resource_Entry>;

// Each component clamped to [0, 1], times 255, rounded; r in the low byte, then g, b, a.
uint32_t Pack_Color_RGBA8(const glm::vec4& colour);

struct Vector_Vertex {
    float x, y;
    uint32_t colour;  // Pack_Color_RGBA8
};

// 16-bit indices reach 16384 quads.
enum { VECTOR_RENDERER_MAX_QUADS = 16384 };

class Vector_Renderer {
public:
    // `program`'s data is a Shader_Program; `quad_capacity` is cut to [0, 16384]
    // (logged). An empty or unbuilt program gives a renderer that draws nothing.
    Vector_Renderer(const Resource_Handle& program, int32_t quad_capacity);
    ~Vector_Renderer();
    Vector_Renderer(const Vector_Renderer&) = delete;
    Vector_Renderer& operator=(const Vector_Renderer&) = delete;

    // Builds the primitives' quads and, when there are any, draws them under the
    // 2D view matrix. The list is left as it is: its owner empties it.
    void Render(const glm::mat3& view, const Vector_Primitive* primitives, uint32_t count);
    void Render_3D(const glm::mat4& view_projection, const Vector_Primitive* primitives, uint32_t count);

    // The quads of the primitives into the CPU store, as Render makes them;
    // returns the vertex count (four per quad; a shape cut at the capacity may
    // leave a partial quad, which is not drawn).
    int32_t Build(const Vector_Primitive* primitives, uint32_t count);
    const Vector_Vertex* Get_Vertices() const { return vertices.get(); }
    int32_t Get_Quad_Capacity() const { return quad_capacity; }

private:
    void Add_Vertex(float x, float y, uint32_t colour);
    void Add_Line(float ax, float ay, float bx, float by, float width, uint32_t colour);
    void Add_Rings(float cx, float cy, const float* radii, const uint32_t* colours, int32_t ring_count,
                   int32_t segments);
    void Add_Primitive(const Vector_Primitive& primitive);
    void Draw();

    Resource_Handle program;
    int attribute_position = -1;
    int attribute_colour = -1;
    int uniform_view_projection = -1;
    int uniform_view = -1;
    std::unique_ptr<Vector_Vertex[]> vertices;
    int32_t quad_capacity = 0;
    int32_t vertex_count = 0;
    uint32_t vertex_buffer = 0;
    uint32_t index_buffer = 0;
    bool valid = false;
};
