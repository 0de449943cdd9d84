/*
 * Manages one framebuffer object and its colour texture. Create builds the new GL objects first,
 * then deletes the old ones and hands out a fresh resource entry pointing at the member view.
 * Destroy clears the data of that entry and of every earlier one still alive, then deletes the GL
 * objects.
 */
#include "engine/graphics/render_target.h"

#include "engine/graphics/gl_api.h"

Render_Target::~Render_Target() {
    // Handles that outlive the target see no data rather than a freed view.
    Destroy();
}

void Render_Target::Create(glm::ivec2 size, int min_filter, int mag_filter, int wrap_s, int wrap_t, int format,
                           int pixel_type) {
    const GL_Entry_Points& gl = GL_Get_Entry_Points();
    auto made = std::make_unique<GL_Render_Target>();
    made->width = size.x;
    made->height = size.y;

    // Saved so that creating a target in the middle of a pass does not change where later draws
    // go.
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    gl.gen_framebuffers(1, &made->framebuffer);
    gl.bind_framebuffer(GL_FRAMEBUFFER, made->framebuffer);
    glGenTextures(1, &made->texture);
    glBindTexture(GL_TEXTURE_2D, made->texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min_filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag_filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap_s);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap_t);
    // No pixels are uploaded: the texture's contents are undefined until a pass draws into it.
    // format serves as both the internal and the pixel format.
    glTexImage2D(GL_TEXTURE_2D, 0, format, size.x, size.y, 0, GLenum(format), GLenum(pixel_type), nullptr);
    gl.framebuffer_texture_2d(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, made->texture, 0);
    glBindTexture(GL_TEXTURE_2D, 0);
    gl.bind_framebuffer(GL_FRAMEBUFFER, GLuint(previous));

    // The old GL objects go only after the new ones exist, so view keeps its address and earlier
    // handles see the new texture name.
    Delete_GL_Target();
    target = std::move(made);
    view.name = target->texture;
    view.width = float(size.x);
    view.height = float(size.y);

    // Pruning expired entries keeps the list from growing over many re-creates.
    std::erase_if(earlier_handles, [](const std::weak_ptr<Resource_Entry>& e) { return e.expired(); });
    if (handle) earlier_handles.push_back(handle);
    Resource_Handle entry = std::make_shared<Resource_Entry>();
    entry->data = &view;
    entry->id = -1;
    handle = std::move(entry);
}

void Render_Target::Create_RGBA8(glm::ivec2 size) {
    Create(size, GL_LINEAR, GL_LINEAR, GL_CLAMP_TO_EDGE, GL_CLAMP_TO_EDGE, GL_RGBA, GL_UNSIGNED_BYTE);
}

void Render_Target::Create_RGB565(glm::ivec2 size) {
    Create(size, GL_LINEAR, GL_LINEAR, GL_CLAMP_TO_EDGE, GL_CLAMP_TO_EDGE, GL_RGB, GL_UNSIGNED_SHORT_5_6_5);
}

void Render_Target::Create_R8(glm::ivec2 size) {
    Create(size, GL_LINEAR, GL_LINEAR, GL_CLAMP_TO_EDGE, GL_CLAMP_TO_EDGE, GL_RED, GL_UNSIGNED_BYTE);
}

void Render_Target::Destroy() {
    for (const std::weak_ptr<Resource_Entry>& earlier : earlier_handles)
        if (const Resource_Handle entry = earlier.lock()) entry->data = nullptr;
    earlier_handles.clear();
    if (handle) handle->data = nullptr;
    handle.reset();
    Delete_GL_Target();
}

void Render_Target::Delete_GL_Target() {
    if (!target) return;
    glDeleteTextures(1, &target->texture);
    GL_Get_Entry_Points().delete_framebuffers(1, &target->framebuffer);
    target.reset();
    // Resets the view so no deleted texture name stays visible through it.
    view = Texture_Data{};
}
