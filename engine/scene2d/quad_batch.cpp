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

const Vertex_Attribute QUAD_BATCH_VERTEX_LAYOUT[] = {
    {"in_pos", int(offsetof(Quad_Vertex, x)), GL_FLOAT, 2, false, 0, int(sizeof(Quad_Vertex))},
    {"in_uv", int(offsetof(Quad_Vertex, u)), GL_FLOAT, 2, false, 0, int(sizeof(Quad_Vertex))},
    {"in_color", int(offsetof(Quad_Vertex, r)), GL_FLOAT, 4, false, 0, int(sizeof(Quad_Vertex))},
};

const Shader_Program* Program_Of(const Resource_Handle& handle) {
    return handle ? static_cast<const Shader_Program*>(handle->data) : nullptr;
}


}  // namespace

static_assert(sizeof(Quad_Vertex) == 32, "the vertex layout expects 32-byte vertices");

Quad_Batch_Renderer::Quad_Batch_Renderer(const Resource_Handle& program_) : program(program_) {
    const Shader_Program* shader = Program_Of(program);
    if (!shader || !shader->Is_Valid()) {
        Log_Message("Quad_Batch_Renderer: No shader program, nothing will be drawn.");
        return;
    }
    glGenBuffers(1, &vertex_buffer);
    glGenBuffers(1, &index_buffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, index_buffer);
    Create_Quad_Index_Buffer(index_buffer, QUAD_BATCH_MAX_QUADS);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ARRAY_BUFFER, vertex_buffer);
    glBufferData(GL_ARRAY_BUFFER, QUAD_BATCH_MAX_VERTICES * GLsizeiptr(sizeof(Quad_Vertex)), nullptr,
                 GL_DYNAMIC_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    uniform_view = shader->Get_Uniform_Location("uni_view_transform_2d");
    uniform_texture = shader->Get_Uniform_Location("uni_texture_diffuse");
    valid = true;
}

Quad_Batch_Renderer::~Quad_Batch_Renderer() {
    if (vertex_buffer) glDeleteBuffers(1, &vertex_buffer);
    if (index_buffer) glDeleteBuffers(1, &index_buffer);
}

void Quad_Batch_Renderer::Upload(const Quad_Batch& batch, uint32_t usage) {
    if (!valid || batch.command_count <= 0) return;
    glBindBuffer(GL_ARRAY_BUFFER, vertex_buffer);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(batch.vertex_count) * GLsizeiptr(sizeof(Quad_Vertex)), batch.vertices,
                 GLenum(usage));
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

void Quad_Batch_Renderer::Draw(const Quad_Batch& batch, const float view_matrix[9]) {
    if (batch.command_count <= 0) return;
    Begin_Draw(batch, view_matrix);
    Draw_Commands(batch);
}

void Quad_Batch_Renderer::Begin_Draw(const Quad_Batch& batch, const float view_matrix[9]) {
    if (!valid || batch.command_count <= 0) return;
    const Shader_Program* shader = Program_Of(program);
    if (!shader) return;
    shader->Use();
    glUniformMatrix3fv(uniform_view, 1, GL_FALSE, view_matrix);
    // No vertex array object in a 2.1 context: the buffers and the layout are
    // bound here instead, which is what recording one would replay.
    glBindBuffer(GL_ARRAY_BUFFER, vertex_buffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, index_buffer);
    Vertex_Layout layout;
    layout.Bind_Locations(*shader, QUAD_BATCH_VERTEX_LAYOUT, 3);
    layout.Apply();
    glActiveTexture(GL_TEXTURE0);
    glUniform1i(uniform_texture, 0);
}

void Quad_Batch_Renderer::Draw_Commands(const Quad_Batch& batch) {
    if (!valid || batch.command_count <= 0) return;
    const Shader_Program* shader = Program_Of(program);
    if (!shader) return;
    int32_t previous_blend = -1;
    int32_t first_quad = 0;
    for (int32_t i = 0; i < batch.command_count; ++i) {
        const Quad_Draw_Command& command = batch.commands[i];
        if (command.blend_mode != previous_blend) {
            Set_Blend_Mode(command.blend_mode);
            previous_blend = command.blend_mode;
        }
        glBindTexture(GL_TEXTURE_2D, command.texture);
        glDrawElements(GL_TRIANGLES, command.quad_count * 6, GL_UNSIGNED_SHORT,
                       reinterpret_cast<const void*>(intptr_t(first_quad) * 12));
        first_quad += command.quad_count;
    }
    Vertex_Layout layout;
    layout.Bind_Locations(*shader, QUAD_BATCH_VERTEX_LAYOUT, 3);
    layout.Disable();
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
}
