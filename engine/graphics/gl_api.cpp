#include "engine/graphics/gl_api.h"

#include "engine/core/log.h"

namespace {

GL_Entry_Points g_entry_points;
bool g_resolved = false;

template <typename F>
bool Pick(F& slot, F core, F extension, const char* name) {
    slot = core ? core : extension;
    if (!slot) Log_Message("GL_Resolve_Entry_Points: no %s in core GL or an extension", name);
    return slot != nullptr;
}

}  // namespace

bool GL_Resolve_Entry_Points() {
    GL_Entry_Points& e = g_entry_points;
    bool ok = true;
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
    g_resolved = true;
    return ok;
}

const GL_Entry_Points& GL_Get_Entry_Points() {
    if (!g_resolved) GL_Resolve_Entry_Points();
    return g_entry_points;
}
