/*
 * Turns Vector_Primitive lists into coloured quads and draws them with one indexed call. Render
 * and Render_3D run Build, which empties the CPU vertex array and lets Add_Primitive expand each
 * primitive into groups of four vertices, then set their matrix uniform; Draw uploads the
 * vertices, draws them and resets the count.
 */
#include "engine/graphics/vector_renderer.h"

#include <cmath>
#include <cstddef>

#include "engine/core/log.h"
#include "engine/graphics/blend_mode.h"
#include "engine/graphics/gl_api.h"
#include "engine/graphics/graphics.h"
#include "engine/graphics/shader_program.h"
#include "engine/reflection/tweaks_engine.h"
#include "engine/resources/resource_types.h"

#include <glm/gtc/type_ptr.hpp>

namespace {

constexpr float TWO_PI = 6.28318530717958647692f;

// Clamps to 0..1 and rounds to the nearest of 256 steps: 0.5 gives lround(127.5) = 128.
uint32_t Channel(float value) {
    const float clamped = value < 0.0f ? 0.0f : (value > 1.0f ? 1.0f : value);
    return uint32_t(std::lround(clamped * 255.0f));
}

}  // namespace

// The 48 bytes per quad used to size both buffers is four of these vertices.
static_assert(sizeof(Vector_Vertex) == 12, "the vector vertex is two floats and four bytes");

uint32_t Pack_Color_RGBA8(const glm::vec4& colour) {
    // Red goes to the lowest byte and alpha to the highest; Draw reads the word as four normalized
    // unsigned bytes.
    return Channel(colour.r) | (Channel(colour.g) << 8) | (Channel(colour.b) << 16) | (Channel(colour.a) << 24);
}

Vector_Renderer::Vector_Renderer(const Resource_Handle& program_, int32_t quad_capacity_) : program(program_) {
    // The capacity is cut into 0 .. VECTOR_RENDERER_MAX_QUADS so that every vertex index fits 16
    // bits.
    if (quad_capacity_ > VECTOR_RENDERER_MAX_QUADS || quad_capacity_ < 0) {
        const int32_t cut = quad_capacity_ < 0 ? 0 : int32_t(VECTOR_RENDERER_MAX_QUADS);
        Log_Message("Vector_Renderer: %d quads do not fit 16-bit indices, using %d", quad_capacity_, cut);
        quad_capacity_ = cut;
    }
    quad_capacity = quad_capacity_;
    vertices = std::make_unique<Vector_Vertex[]>(size_t(quad_capacity) * 4u);
    Log_Message("Vector_Renderer::Vector_Renderer: vertex buffer size: %dkb (total cpu+gpu is 2x)",
                int(int64_t(quad_capacity) * 48 / 1024));
    const Shader_Program* shader = Shader_Program_Of(program);
    if (!shader || !shader->Is_Valid()) {
        Log_Message("Vector_Renderer: No shader program, nothing will be drawn.");
        // Without a usable program no GL buffers are made and valid is never set here, so both
        // render calls draw nothing; the vertex array is still allocated.
        return;
    }
    glGenBuffers(1, &vertex_buffer);
    glGenBuffers(1, &index_buffer);
    attribute_position = shader->Get_Attrib_Location("in_pos");
    attribute_colour = shader->Get_Attrib_Location("in_color");
    uniform_view_projection = shader->Get_Uniform_Location("uni_mtx_view_project");
    uniform_view = shader->Get_Uniform_Location("uni_view_transform_2d");
    Create_Quad_Index_Buffer(index_buffer, quad_capacity);
    glBindBuffer(GL_ARRAY_BUFFER, vertex_buffer);
    GL_Buffer_Data(GL_ARRAY_BUFFER, GLsizeiptr(quad_capacity) * 48, nullptr, GL_DYNAMIC_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    valid = true;
}

Vector_Renderer::~Vector_Renderer() {
    if (vertex_buffer) glDeleteBuffers(1, &vertex_buffer);
    if (index_buffer) glDeleteBuffers(1, &index_buffer);
}

void Vector_Renderer::Add_Vertex(float x, float y, uint32_t colour) {
    if (vertex_count >= quad_capacity * 4) return;
    vertices[size_t(vertex_count++)] = Vector_Vertex{x, y, colour};
}

void Vector_Renderer::Add_Line(float ax, float ay, float bx, float by, float width, uint32_t colour) {
    if (vertex_count >= quad_capacity * 4) return;
    const float dx = bx - ax, dy = by - ay;
    // A zero-length line has no direction, so it adds nothing.
    if (dx == 0.0f && dy == 0.0f) return;
    // s is one over the length, so (nx, ny) is the half-width offset across the line. Example:
    // (0,0) to (10,0) with width 2 gives nx = 0, ny = 1 and corners (0,1), (0,-1), (10,1),
    // (10,-1).
    const float s = 1.0f / std::sqrt(dx * dx + dy * dy);
    const float h = width * 0.5f;
    const float nx = s * dy * h, ny = s * dx * h;
    Add_Vertex(ax - nx, ay + ny, colour);
    Add_Vertex(ax + nx, ay - ny, colour);
    Add_Vertex(bx - nx, by + ny, colour);
    Add_Vertex(bx + nx, by - ny, colour);
}

// For each of the equal angle steps and each pair of neighbouring radii, adds one quad whose inner
// edge takes colours[j - 1] and outer edge colours[j], so colour blends between radii; a call adds
// segments * (ring_count - 1) quads.
void Vector_Renderer::Add_Rings(float cx, float cy, const float* radii, const uint32_t* colours, int32_t ring_count,
                                int32_t segments) {
    if (segments <= 0) return;
    float previous_x = 1.0f, previous_y = 0.0f;
    for (int32_t i = 1; i <= segments; ++i) {
        const float t = float(i) * TWO_PI / float(segments);
        const float next_x = std::cos(t), next_y = std::sin(t);
        for (int32_t j = 1; j < ring_count; ++j) {
            const float r0 = radii[j - 1], r1 = radii[j];
            Add_Vertex(cx + previous_x * r0, cy + previous_y * r0, colours[j - 1]);
            Add_Vertex(cx + next_x * r0, cy + next_y * r0, colours[j - 1]);
            Add_Vertex(cx + previous_x * r1, cy + previous_y * r1, colours[j]);
            Add_Vertex(cx + next_x * r1, cy + next_y * r1, colours[j]);
        }
        previous_x = next_x;
        previous_y = next_y;
    }
}

void Vector_Renderer::Add_Primitive(const Vector_Primitive& p) {
    const uint32_t colour = Pack_Color_RGBA8(p.colour_a);
    const float cx = (p.x0 + p.x1) * 0.5f, cy = (p.y0 + p.y1) * 0.5f;
    switch (p.kind) {
        case VECTOR_LINE: Add_Line(p.x0, p.y0, p.x1, p.y1, p.line_width, colour); break;
        case VECTOR_CROSS: {
            // Each diagonal spans radius along both axes, centred on the first point.
            const float h = p.radius * 0.5f;
            Add_Line(p.x0 - h, p.y0 - h, p.x0 + h, p.y0 + h, p.line_width, colour);
            Add_Line(p.x0 - h, p.y0 + h, p.x0 + h, p.y0 - h, p.line_width, colour);
            break;
        }
        case VECTOR_CIRCLE: {
            // A rough circle is n separate line quads between points n equal angles apart; n of 0
            // or less adds nothing.
            const int32_t n = engine__vector_renderer__circle_segment_rough_cnt;
            for (int32_t i = 1; i <= n; ++i) {
                const float a0 = float(i - 1) * TWO_PI / float(n), a1 = float(i) * TWO_PI / float(n);
                Add_Line(cx + std::cos(a0) * p.radius, cy + std::sin(a0) * p.radius, cx + std::cos(a1) * p.radius,
                         cy + std::sin(a1) * p.radius, p.line_width, colour);
            }
            break;
        }
        case VECTOR_RING: {
            const float w = p.line_width;
            // Four radii make three bands: a solid one line_width wide around radius, with a fade
            // to zero alpha a quarter width wide inside and outside. Example: radius 10, width 2
            // gives 8.5, 9, 11, 11.5.
            const float radii[4] = {p.radius - w * 0.5f - w * 0.25f, p.radius - w * 0.5f, p.radius + w * 0.5f,
                                    p.radius + w * 0.5f + w * 0.25f};
            const uint32_t clear = Pack_Color_RGBA8(glm::vec4(p.colour_a.r, p.colour_a.g, p.colour_a.b, 0.0f));
            const uint32_t colours[4] = {clear, colour, colour, clear};
            Add_Rings(cx, cy, radii, colours, 4, engine__vector_renderer__circle_segment_smooth_cnt);
            break;
        }
        case VECTOR_DISC: {
            // The inner band runs from the centre, where its quads collapse to triangles, and the
            // outer 5 per cent fades to zero alpha.
            const float radii[3] = {0.0f, p.radius * 0.95f, p.radius};
            const uint32_t clear = Pack_Color_RGBA8(glm::vec4(p.colour_a.r, p.colour_a.g, p.colour_a.b, 0.0f));
            const uint32_t colours[3] = {colour, colour, clear};
            Add_Rings(cx, cy, radii, colours, 3, engine__vector_renderer__circle_segment_smooth_cnt);
            break;
        }
        case VECTOR_RECTANGLE:
            // Same vertex order as Add_Line: both x0 corners first in colour_a, then both x1
            // corners in colour_b, so the fill blends horizontally.
            if (p.flag) {
                const uint32_t colour_2 = Pack_Color_RGBA8(p.colour_b);
                Add_Vertex(p.x0, p.y0, colour);
                Add_Vertex(p.x0, p.y1, colour);
                Add_Vertex(p.x1, p.y0, colour_2);
                Add_Vertex(p.x1, p.y1, colour_2);
            } else {
                Add_Line(p.x0, p.y0, p.x1, p.y0, p.line_width, colour);
                Add_Line(p.x0, p.y0, p.x0, p.y1, p.line_width, colour);
                Add_Line(p.x1, p.y1, p.x0, p.y1, p.line_width, colour);
                Add_Line(p.x1, p.y1, p.x1, p.y0, p.line_width, colour);
            }
            break;
        default: break;  // unknown kinds are skipped
    }
}

int32_t Vector_Renderer::Build(const Vector_Primitive* primitives, uint32_t count) {
    // Each build starts from an empty array and stops taking primitives once the array is full.
    vertex_count = 0;
    if (!primitives) return 0;
    for (uint32_t i = 0; i < count && vertex_count < quad_capacity * 4; ++i) Add_Primitive(primitives[i]);
    return vertex_count;
}

void Vector_Renderer::Render(const glm::mat3& view, const Vector_Primitive* primitives, uint32_t count) {
    const Shader_Program* shader = Shader_Program_Of(program);
    // An empty build, a missing program or an invalid renderer all skip the GL calls; the vertex
    // count is still reset.
    if (!valid || !shader || Build(primitives, count) / 4 == 0) {
        vertex_count = 0;
        return;
    }
    shader->Use();
    // Only the 2D view matrix is set; the view-projection uniform keeps whatever was last loaded
    // into the program.
    glUniformMatrix3fv(uniform_view, 1, GL_FALSE, glm::value_ptr(view));
    Draw();
}

void Vector_Renderer::Render_3D(const glm::mat4& view_projection, const Vector_Primitive* primitives,
                                uint32_t count) {
    const Shader_Program* shader = Shader_Program_Of(program);
    if (!valid || !shader || Build(primitives, count) / 4 == 0) {
        vertex_count = 0;
        return;
    }
    shader->Use();
    glUniformMatrix4fv(uniform_view_projection, 1, GL_FALSE, glm::value_ptr(view_projection));
    Draw();
}

void Vector_Renderer::Draw() {
    const int32_t quads = vertex_count / 4;
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, index_buffer);
    glBindBuffer(GL_ARRAY_BUFFER, vertex_buffer);
    // The store is respecified with only this call's vertices, so its size follows the vertex
    // count.
    GL_Buffer_Data(GL_ARRAY_BUFFER, GLsizeiptr(quads) * 4 * GLsizeiptr(sizeof(Vector_Vertex)), vertices.get(),
                   GL_STREAM_DRAW);
    // An attribute the shader lacks has location -1 and is skipped.
    if (attribute_position >= 0) {
        glEnableVertexAttribArray(GLuint(attribute_position));
        glVertexAttribPointer(GLuint(attribute_position), 2, GL_FLOAT, GL_FALSE, GLsizei(sizeof(Vector_Vertex)),
                              reinterpret_cast<const void*>(offsetof(Vector_Vertex, x)));
    }
    if (attribute_colour >= 0) {
        glEnableVertexAttribArray(GLuint(attribute_colour));
        glVertexAttribPointer(GLuint(attribute_colour), 4, GL_UNSIGNED_BYTE, GL_TRUE, GLsizei(sizeof(Vector_Vertex)),
                              reinterpret_cast<const void*>(offsetof(Vector_Vertex, colour)));
    }
    Set_Blend_Mode(bm_alpha);
    GL_Draw_Elements(GL_TRIANGLES, quads * 6, GL_UNSIGNED_SHORT, nullptr);
    // Buffers and attribute arrays are unbound and disabled again so later draws do not inherit
    // this renderer's bindings.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    if (attribute_position >= 0) glDisableVertexAttribArray(GLuint(attribute_position));
    if (attribute_colour >= 0) glDisableVertexAttribArray(GLuint(attribute_colour));
    vertex_count = 0;
}
