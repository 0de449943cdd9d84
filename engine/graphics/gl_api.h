#pragma once
// The GL entry points past 2.1 that the renderer calls. The window asks for a
// 2.1 context, so each one is taken from core GL when the driver gives a newer
// context and from the ARB or EXT extension that carries it otherwise. Only
// .cpp files include this header (it pulls in GLEW).
#include <GL/glew.h>

#include <cstdint>

struct GL_Entry_Points {
    PFNGLGENFRAMEBUFFERSPROC gen_framebuffers;
    PFNGLDELETEFRAMEBUFFERSPROC delete_framebuffers;
    PFNGLBINDFRAMEBUFFERPROC bind_framebuffer;
    PFNGLFRAMEBUFFERTEXTURE2DPROC framebuffer_texture_2d;
    PFNGLCHECKFRAMEBUFFERSTATUSPROC check_framebuffer_status;
    PFNGLGENERATEMIPMAPPROC generate_mipmap;
    PFNGLMAPBUFFERRANGEPROC map_buffer_range;
    PFNGLFLUSHMAPPEDBUFFERRANGEPROC flush_mapped_buffer_range;
    PFNGLVERTEXATTRIBDIVISORPROC vertex_attrib_divisor;
    PFNGLBLENDFUNCSEPARATEPROC blend_func_separate;
    PFNGLBLENDEQUATIONPROC blend_equation;
    PFNGLGENVERTEXARRAYSPROC gen_vertex_arrays;
    PFNGLDELETEVERTEXARRAYSPROC delete_vertex_arrays;
    PFNGLBINDVERTEXARRAYPROC bind_vertex_array;
    PFNGLDRAWARRAYSINSTANCEDPROC draw_arrays_instanced;
    PFNGLDRAWELEMENTSINSTANCEDPROC draw_elements_instanced;
};

// Fills the table from the current context (GLEW must be initialised). Logs
// every entry point that neither core GL nor an extension offers and returns
// false when one is missing; the missing ones stay null.
bool GL_Resolve_Entry_Points();

// The table, resolved on first use when nobody resolved it yet.
const GL_Entry_Points& GL_Get_Entry_Points();

// What the frame asked of the driver: every draw call and every buffer upload
// (a mapping or a glBufferData with data or to orphan) of the passes goes
// through the calls below, which count them here. Main thread only.
struct GL_Draw_Counters {
    int64_t draw_calls = 0;
    int64_t buffer_maps = 0;
    int64_t buffer_data_calls = 0;
};
GL_Draw_Counters& GL_Get_Draw_Counters();

void GL_Draw_Elements(GLenum mode, GLsizei count, GLenum type, const void* offset);
void GL_Draw_Elements_Instanced(GLenum mode, GLsizei count, GLenum type, const void* offset, GLsizei instances);
void GL_Draw_Arrays(GLenum mode, GLint first, GLsizei count);
void GL_Draw_Arrays_Instanced(GLenum mode, GLint first, GLsizei count, GLsizei instances);
void GL_Buffer_Data(GLenum target, GLsizeiptr bytes, const void* data, GLenum usage);
// Null when the driver refuses.
void* GL_Map_Buffer_Range(GLenum target, GLintptr offset, GLsizeiptr bytes, GLbitfield access);
// 0 unbinds.
void GL_Bind_Vertex_Array(GLuint vertex_array);
GLuint GL_Gen_Vertex_Array();
void GL_Delete_Vertex_Array(GLuint& vertex_array);
