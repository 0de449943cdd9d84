/*
 * Resolves a table of GL entry points beyond 2.1, taking each from core GL when the driver has it
 * and from its extension otherwise. It also wraps the draw, buffer and vertex array calls the
 * renderer makes. GL_Resolve_Entry_Points fills the table, and GL_Get_Entry_Points resolves it on
 * first use when that has not happened. The wrappers read the table through GL_Get_Entry_Points
 * and skip any call whose entry point stayed null. The draw and upload wrappers also increment the
 * shared frame counters, which nothing here resets.
 */
#include "engine/graphics/gl_api.h"

#include "engine/core/log.h"

namespace {

GL_Entry_Points g_entry_points;
// Set after the first resolve even when entries are missing, so a later lookup never retries.
bool g_resolved = false;
GL_Draw_Counters g_counters;

template <typename F>
bool Pick(F& slot, F core, F extension, const char* name) {
    // Core is preferred over the extension; GLEW's names are pointers that stay null when the
    // driver lacks them.
    slot = core ? core : extension;
    if (!slot) Log_Message("GL_Resolve_Entry_Points: no %s in core GL or an extension", name);
    return slot != nullptr;
}

}  // namespace

bool GL_Resolve_Entry_Points() {
    GL_Entry_Points& e = g_entry_points;
    bool ok = true;
    // The &= does not short-circuit, so every Pick runs and each missing entry point is logged,
    // not only the first.
    ok &= Pick(e.gen_framebuffers, glGenFramebuffers, glGenFramebuffersEXT, "glGenFramebuffers");
    ok &= Pick(e.delete_framebuffers, glDeleteFramebuffers, glDeleteFramebuffersEXT, "glDeleteFramebuffers");
    ok &= Pick(e.bind_framebuffer, glBindFramebuffer, glBindFramebufferEXT, "glBindFramebuffer");
    ok &= Pick(e.framebuffer_texture_2d, glFramebufferTexture2D, glFramebufferTexture2DEXT, "glFramebufferTexture2D");
    ok &= Pick(e.check_framebuffer_status, glCheckFramebufferStatus, glCheckFramebufferStatusEXT,
               "glCheckFramebufferStatus");
    ok &= Pick(e.generate_mipmap, glGenerateMipmap, glGenerateMipmapEXT, "glGenerateMipmap");
    // ARB_map_buffer_range uses the core names.
    ok &= Pick(e.map_buffer_range, glMapBufferRange, PFNGLMAPBUFFERRANGEPROC(nullptr), "glMapBufferRange");
    ok &= Pick(e.flush_mapped_buffer_range, glFlushMappedBufferRange, PFNGLFLUSHMAPPEDBUFFERRANGEPROC(nullptr),
               "glFlushMappedBufferRange");
    ok &= Pick(e.vertex_attrib_divisor, glVertexAttribDivisor, glVertexAttribDivisorARB, "glVertexAttribDivisor");
    ok &= Pick(e.blend_func_separate, glBlendFuncSeparate, glBlendFuncSeparateEXT, "glBlendFuncSeparate");
    ok &= Pick(e.blend_equation, glBlendEquation, glBlendEquationEXT, "glBlendEquation");
    // ARB_vertex_array_object uses the core names.
    ok &= Pick(e.gen_vertex_arrays, glGenVertexArrays, PFNGLGENVERTEXARRAYSPROC(nullptr), "glGenVertexArrays");
    ok &= Pick(e.delete_vertex_arrays, glDeleteVertexArrays, PFNGLDELETEVERTEXARRAYSPROC(nullptr),
               "glDeleteVertexArrays");
    ok &= Pick(e.bind_vertex_array, glBindVertexArray, PFNGLBINDVERTEXARRAYPROC(nullptr), "glBindVertexArray");
    ok &= Pick(e.draw_arrays_instanced, glDrawArraysInstanced, glDrawArraysInstancedARB, "glDrawArraysInstanced");
    ok &= Pick(e.draw_elements_instanced, glDrawElementsInstanced, glDrawElementsInstancedARB,
               "glDrawElementsInstanced");
    g_resolved = true;
    return ok;
}

const GL_Entry_Points& GL_Get_Entry_Points() {
    if (!g_resolved) GL_Resolve_Entry_Points();
    return g_entry_points;
}

GL_Draw_Counters& GL_Get_Draw_Counters() { return g_counters; }

void GL_Draw_Elements(GLenum mode, GLsizei count, GLenum type, const void* offset) {
    ++g_counters.draw_calls;
    glDrawElements(mode, count, type, offset);
}

void GL_Draw_Elements_Instanced(GLenum mode, GLsizei count, GLenum type, const void* offset, GLsizei instances) {
    // Counted before the null check, so a draw skipped for a missing entry point still counts.
    ++g_counters.draw_calls;
    const GL_Entry_Points& gl = GL_Get_Entry_Points();
    if (gl.draw_elements_instanced) gl.draw_elements_instanced(mode, count, type, offset, instances);
}

void GL_Draw_Arrays_Instanced(GLenum mode, GLint first, GLsizei count, GLsizei instances) {
    ++g_counters.draw_calls;
    const GL_Entry_Points& gl = GL_Get_Entry_Points();
    if (gl.draw_arrays_instanced) gl.draw_arrays_instanced(mode, first, count, instances);
}

void GL_Draw_Arrays(GLenum mode, GLint first, GLsizei count) {
    ++g_counters.draw_calls;
    glDrawArrays(mode, first, count);
}

void GL_Buffer_Data(GLenum target, GLsizeiptr bytes, const void* data, GLenum usage) {
    ++g_counters.buffer_data_calls;
    glBufferData(target, bytes, data, usage);
}

void* GL_Map_Buffer_Range(GLenum target, GLintptr offset, GLsizeiptr bytes, GLbitfield access) {
    // Counted even when mapping is unavailable and null is returned.
    ++g_counters.buffer_maps;
    const GL_Entry_Points& gl = GL_Get_Entry_Points();
    return gl.map_buffer_range ? gl.map_buffer_range(target, offset, bytes, access) : nullptr;
}

void GL_Bind_Vertex_Array(GLuint vertex_array) {
    const GL_Entry_Points& gl = GL_Get_Entry_Points();
    if (gl.bind_vertex_array) gl.bind_vertex_array(vertex_array);
}

GLuint GL_Gen_Vertex_Array() {
    GLuint name = 0;
    const GL_Entry_Points& gl = GL_Get_Entry_Points();
    // Stays 0 when vertex arrays are unavailable; 0 is also the name that GL_Bind_Vertex_Array
    // takes to unbind.
    if (gl.gen_vertex_arrays) gl.gen_vertex_arrays(1, &name);
    return name;
}

void GL_Delete_Vertex_Array(GLuint& vertex_array) {
    const GL_Entry_Points& gl = GL_Get_Entry_Points();
    // Zeroing the caller's name makes a second delete a no-op, and name 0 is never passed to the
    // driver.
    if (vertex_array && gl.delete_vertex_arrays) gl.delete_vertex_arrays(1, &vertex_array);
    vertex_array = 0;
}
