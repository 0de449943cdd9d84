#pragma once
// The GL entry points past 2.1 that the renderer calls. The window asks for a
// 2.1 context, so each one is taken from core GL when the driver gives a newer
// context and from the ARB or EXT extension that carries it otherwise. Only
// .cpp files include this header (it pulls in GLEW).
#include <GL/glew.h>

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
};

// Fills the table from the current context (GLEW must be initialised). Logs
// every entry point that neither core GL nor an extension offers and returns
// false when one is missing; the missing ones stay null.
bool GL_Resolve_Entry_Points();

// The table, resolved on first use when nobody resolved it yet.
const GL_Entry_Points& GL_Get_Entry_Points();
