/*
 * Draws a Quad_Batch through one vertex buffer, one index buffer sized for QUAD_BATCH_MAX_QUADS
 * quads, and a vertex array recorded once in the constructor. The constructor creates these only
 * when the shader program is valid, and `valid` gates every later call. Upload copies the batch's
 * vertices, cut to whole quads within the buffer, into the vertex buffer. Draw_Commands then walks
 * the commands in order, each drawing its quad_count quads after those of earlier commands, so the
 * quads must lie in the vertex array in command order. Begin_Draw must run first, since it binds
 * the program, view matrix and vertex array those draws use.
 */
#include "engine/scene2d/quad_batch.h"

#include <cstddef>

#include "engine/core/log.h"
#include "engine/graphics/blend_mode.h"
#include "engine/graphics/gl_api.h"
#include "engine/graphics/graphics.h"
#include "engine/graphics/shader_program.h"
#include "engine/graphics/vertex_input.h"
#include "engine/resources/resource_types.h"

namespace {

// Three attributes interleaved in one 32-byte Quad_Vertex: position at byte 0, texture coordinates
// at byte 8 and colour at byte 16, each given the whole vertex size.
const Vertex_Attribute QUAD_BATCH_VERTEX_LAYOUT[] = {
    {"in_pos", int(offsetof(Quad_Vertex, x)), GL_FLOAT, 2, false, 0, int(sizeof(Quad_Vertex))},
    {"in_uv", int(offsetof(Quad_Vertex, u)), GL_FLOAT, 2, false, 0, int(sizeof(Quad_Vertex))},
    {"in_color", int(offsetof(Quad_Vertex, r)), GL_FLOAT, 4, false, 0, int(sizeof(Quad_Vertex))},
};

}  // namespace

// The attribute offsets and the byte size Upload computes both rest on eight tightly packed
// floats.
static_assert(sizeof(Quad_Vertex) == 32, "the vertex layout expects 32-byte vertices");

namespace {

// What the GL buffers can hold of a batch: its vertices up to the buffer's 8192,
// as whole quads; a negative count holds nothing.
int32_t Held_Quads(const Quad_Batch& batch) {
    int32_t vertices = batch.vertex_count;
    if (vertices < 0) vertices = 0;
    if (vertices > QUAD_BATCH_MAX_VERTICES) vertices = QUAD_BATCH_MAX_VERTICES;
    // Example: 8195 vertices clamp to 8192 and give 2048 quads; 10 vertices give 2, leaving out
    // the two stray vertices.
    return vertices / 4;
}

// Clamped to 0..QUAD_BATCH_MAX_COMMANDS so the command loop never reads past the array.
int32_t Command_Count(const Quad_Batch& batch) {
    if (batch.command_count < 0) return 0;
    return batch.command_count > QUAD_BATCH_MAX_COMMANDS ? int32_t(QUAD_BATCH_MAX_COMMANDS) : batch.command_count;
}

}  // namespace

Quad_Batch_Renderer::Quad_Batch_Renderer(const Resource_Handle& program_) : program(program_) {
    const Shader_Program* shader = Shader_Program_Of(program);
    if (!shader || !shader->Is_Valid()) {
        Log_Message("Quad_Batch_Renderer: No shader program, nothing will be drawn.");
        return;
    }
    glGenBuffers(1, &vertex_buffer);
    glGenBuffers(1, &index_buffer);
    // The index buffer covers the full quad capacity, so one buffer serves every batch size.
    Create_Quad_Index_Buffer(index_buffer, QUAD_BATCH_MAX_QUADS);
    glBindBuffer(GL_ARRAY_BUFFER, vertex_buffer);
    // Storage for all 8192 vertices is reserved with no data; each Upload replaces it with the
    // batch's own size.
    GL_Buffer_Data(GL_ARRAY_BUFFER, QUAD_BATCH_MAX_VERTICES * GLsizeiptr(sizeof(Quad_Vertex)), nullptr,
                   GL_DYNAMIC_DRAW);
    // The vertex array is recorded once: the buffer with its layout and the indices.
    Vertex_Layout layout;
    layout.Bind_Locations(*shader, QUAD_BATCH_VERTEX_LAYOUT, 3);
    vertex_array = GL_Gen_Vertex_Array();
    GL_Bind_Vertex_Array(vertex_array);
    glBindBuffer(GL_ARRAY_BUFFER, vertex_buffer);
    layout.Apply();
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, index_buffer);
    // The element buffer binding is stored in the vertex array, so the array is unbound first;
    // unbinding the element buffer while the array was still bound would clear that binding.
    GL_Bind_Vertex_Array(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    uniform_view = shader->Get_Uniform_Location("uni_view_transform_2d");
    uniform_texture = shader->Get_Uniform_Location("uni_texture_diffuse");
    valid = vertex_array != 0;
    if (!valid) Log_Message("Quad_Batch_Renderer: No vertex array, nothing will be drawn.");
}

Quad_Batch_Renderer::~Quad_Batch_Renderer() {
    GL_Delete_Vertex_Array(vertex_array);
    if (vertex_buffer) glDeleteBuffers(1, &vertex_buffer);
    if (index_buffer) glDeleteBuffers(1, &index_buffer);
}

void Quad_Batch_Renderer::Upload(const Quad_Batch& batch, uint32_t usage) {
    // An invalid renderer or a batch without commands leaves the previous vertex data in place.
    if (!valid || Command_Count(batch) <= 0) return;
    glBindBuffer(GL_ARRAY_BUFFER, vertex_buffer);
    // Only whole held quads are sent: for example, 10 vertices upload 2 quads, which is 256 bytes.
    GL_Buffer_Data(GL_ARRAY_BUFFER, GLsizeiptr(Held_Quads(batch)) * 4 * GLsizeiptr(sizeof(Quad_Vertex)),
                   batch.vertices, GLenum(usage));
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

void Quad_Batch_Renderer::Draw(const Quad_Batch& batch, const float view_matrix[9]) {
    if (Command_Count(batch) <= 0) return;
    Begin_Draw(batch, view_matrix);
    Draw_Commands(batch);
}

void Quad_Batch_Renderer::Begin_Draw(const Quad_Batch& batch, const float view_matrix[9]) {
    const Shader_Program* shader = Shader_Program_Of(program);
    // Binds nothing when invalid; Draw_Commands makes the same check and then draws nothing.
    if (!valid || !shader || Command_Count(batch) <= 0) return;
    shader->Use();
    glUniformMatrix3fv(uniform_view, 1, GL_FALSE, view_matrix);
    GL_Bind_Vertex_Array(vertex_array);
    glActiveTexture(GL_TEXTURE0);
    // The sampler reads texture unit 0, where each command binds its texture.
    glUniform1i(uniform_texture, 0);
}

void Quad_Batch_Renderer::Draw_Commands(const Quad_Batch& batch) {
    const int32_t commands = Command_Count(batch);
    if (!valid || commands <= 0) return;
    // Draw what the buffers hold: a command reaching past the uploaded quads is
    // cut there, and a negative count draws nothing.
    const int32_t held = Held_Quads(batch);
    // Starting at -1 makes the first command set its blend mode, unless that mode is itself -1.
    // Later commands change blend state only when the mode differs.
    int32_t previous_blend = -1;
    int32_t first_quad = 0;
    for (int32_t i = 0; i < commands; ++i) {
        const Quad_Draw_Command& command = batch.commands[i];
        if (command.blend_mode != previous_blend) {
            Set_Blend_Mode(command.blend_mode);
            previous_blend = command.blend_mode;
        }
        glBindTexture(GL_TEXTURE_2D, command.texture);
        int32_t quads = command.quad_count < 0 ? 0 : command.quad_count;
        // Example: 5 quads held, first_quad 3, quad_count 4 gives 2 quads; any later command then
        // gets 0.
        if (quads > held - first_quad) quads = held - first_quad > 0 ? held - first_quad : 0;
        GL_Draw_Elements(GL_TRIANGLES, quads * 6, GL_UNSIGNED_SHORT,
                         reinterpret_cast<const void*>(intptr_t(first_quad) * 12));
        first_quad += quads;
    }
    // Only the vertex array is unbound; the program, texture and blend state stay as the last
    // command left them.
    GL_Bind_Vertex_Array(0);
}
