/*
 * Binds vertex layouts and uniform tables to the names a Shader_Program reports, and manages array
 * buffers that are written again each frame. A Vertex_Layout looks up attribute locations once in
 * Bind_Locations. Apply then points those locations at whatever array buffer is bound, and Disable
 * turns them off again. Uniform_Table::Bind walks the program's active uniforms and fills in the
 * entries whose names match. The stream buffer helpers run in the order create, then map and unmap
 * each frame, then delete, and all of them work on GL_ARRAY_BUFFER.
 */
#include "engine/graphics/vertex_input.h"

#include <cstring>

#include "engine/core/log.h"
#include "engine/graphics/gl_api.h"
#include "engine/graphics/shader_program.h"
#include "engine/reflection/tweaks_engine.h"

void Vertex_Layout::Bind_Locations(const Shader_Program& program, const Vertex_Attribute* table, int count) {
    if (count > VERTEX_LAYOUT_MAX_ATTRIBUTES) {
        Log_Message("Vertex_Layout: %d attributes, only the first %d are used", count,
                    int(VERTEX_LAYOUT_MAX_ATTRIBUTES));
        count = VERTEX_LAYOUT_MAX_ATTRIBUTES;
    }
    // A null table gives an empty layout even when count is positive, so Apply and Disable then do
    // nothing.
    if (!table || count < 0) count = 0;
    // The stride is taken from the first entry alone, so every entry of a table has to carry the
    // same value.
    stride = count > 0 ? table[0].stride : 0;
    attributes = table;
    attribute_count = count;
    location_count = 0;
    for (int i = 0; i < count; ++i) locations[location_count++] = program.Get_Attrib_Location(table[i].name);
}

void Vertex_Layout::Apply() const {
    const GL_Entry_Points& gl = GL_Get_Entry_Points();
    for (int i = 0; i < location_count; ++i) {
        // An attribute the program optimised away has no location to feed.
        if (locations[i] < 0) continue;
        const Vertex_Attribute& a = attributes[i];
        const GLuint location = GLuint(locations[i]);
        glEnableVertexAttribArray(location);
        // The offset is passed as a pointer value because it is a byte offset into the bound array
        // buffer, not a client address.
        glVertexAttribPointer(location, a.components, GLenum(a.type), a.normalised ? GL_TRUE : GL_FALSE, stride,
                              reinterpret_cast<const void*>(intptr_t(a.offset)));
        // A divisor of zero is left as it is, so per-vertex attributes never call the instancing
        // entry point.
        if (a.divisor != 0) gl.vertex_attrib_divisor(location, GLuint(a.divisor));
    }
}

void Vertex_Layout::Disable() const {
    for (int i = 0; i < location_count; ++i)
        if (locations[i] >= 0) glDisableVertexAttribArray(GLuint(locations[i]));
}

void Uniform_Table::Bind(const Shader_Program& program) {
    GLint active = 0;
    glGetProgramiv(program.program, GL_ACTIVE_UNIFORMS, &active);
    for (GLint index = 0; index < active; ++index) {
        char name[128] = {};
        GLsizei length = 0;
        GLint size = 0;
        GLenum type = 0;
        // Passing 127 leaves room for the terminator in the zeroed 128-byte buffer; longer names
        // come back cut short and will not match any entry.
        glGetActiveUniform(program.program, GLuint(index), 127, &length, &size, &type, name);
        // An array is reported as "name[0]" and listed in code by its bare name.
        if (size > 1 && length > 0 && name[length - 1] == ']') {
            char* bracket = strchr(name, '[');
            if (bracket) *bracket = 0;
        }
        Uniform_Entry* found = nullptr;
        // A linear search by name that skips null slots; the first matching entry wins.
        for (int i = 0; i < count && !found; ++i)
            if (entries[i] && strcmp(entries[i]->name, name) == 0) found = entries[i];
        if (!found) {
            Log_Message("Uniform '%s' was in shader, but not in code", name);
            continue;
        }
        found->type = int(type);
        found->location = glGetUniformLocation(program.program, name);
        found->size = size;
    }
}

uint32_t GL_Create_Stream_Buffer(int64_t bytes) {
    GLuint buffer = 0;
    glGenBuffers(1, &buffer);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    // The storage is allocated with no contents, and a size that is not positive becomes zero.
    GL_Buffer_Data(GL_ARRAY_BUFFER, GLsizeiptr(bytes > 0 ? bytes : 0), nullptr, GL_DYNAMIC_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    return buffer;
}

void* GL_Map_Stream_Buffer(uint32_t buffer, int64_t bytes) {
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    if (bytes <= 0) return nullptr;
    // Giving the buffer fresh storage lets the driver keep the old contents for draws that are
    // still in flight.
    if (engine__render_util__explicit_buffer_orphan)
        GL_Buffer_Data(GL_ARRAY_BUFFER, GLsizeiptr(bytes), nullptr, GL_STREAM_DRAW);
    return GL_Map_Buffer_Range(
        GL_ARRAY_BUFFER, 0, GLsizeiptr(bytes),
        GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_BUFFER_BIT | GL_MAP_FLUSH_EXPLICIT_BIT | GL_MAP_UNSYNCHRONIZED_BIT);
}

void GL_Unmap_Stream_Buffer(uint32_t buffer, int64_t written) {
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    // With an explicit-flush mapping, only the bytes flushed here are sure to reach the buffer.
    if (written > 0) GL_Get_Entry_Points().flush_mapped_buffer_range(GL_ARRAY_BUFFER, 0, GLsizeiptr(written));
    glUnmapBuffer(GL_ARRAY_BUFFER);
}

void GL_Delete_Stream_Buffer(uint32_t& buffer) {
    // Zeroing the caller's handle means a repeated call deletes nothing.
    if (buffer) glDeleteBuffers(1, &buffer);
    buffer = 0;
}
