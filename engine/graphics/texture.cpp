/*
 * Uploads Image pixels to GL textures: the channel count picks the GL format, which serves as both
 * internal and pixel format, and Create sets clamping and filtering before the upload.
 */
#include "engine/graphics/texture.h"

#include "engine/core/log.h"
#include "engine/graphics/gl_api.h"
#include "engine/graphics/image.h"

int Texture_Format_For_Channels(int channels) {
    switch (channels) {
        case 1: return GL_RED;
        case 2: return GL_RG;
        case 3: return GL_RGB;
        case 4: return GL_RGBA;
        default: return 0;
    }
}

Texture_Data Texture_Data::Create(const Image& image, bool mipmaps) {
    const glm::ivec2 size = image.Get_Size();
    const int channels = image.Get_Channels();
    GLuint name = 0;
    // A name is made even when nothing is uploaded, so the caller always has one to destroy.
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);

    const int format = Texture_Format_For_Channels(channels);
    const uint8_t* data = image.Get_Data();
    if (data && format && size.x > 0 && size.y > 0) {
        // Rows are tightly packed: a 1-, 2- or 3-channel row need not be a multiple
        // of 4 bytes, and GL's default alignment would read past the last row.
        GLint old_alignment = 4;
        glGetIntegerv(GL_UNPACK_ALIGNMENT, &old_alignment);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, format, size.x, size.y, 0, GLenum(format), GL_UNSIGNED_BYTE, data);
        // The previous alignment is restored so other uploads keep their own setting.
        glPixelStorei(GL_UNPACK_ALIGNMENT, old_alignment);
        // Mipmaps are built from level 0 only once it has pixels.
        if (mipmaps) GL_Get_Entry_Points().generate_mipmap(GL_TEXTURE_2D);
    } else if (data && !format) {
        Log_Message("Texture_Data::Create: no texture format for %d channels", channels);
    }
    return {name, float(size.x), float(size.y), channels};
}

Texture_Data Texture_Data::Create_From_File(const char* path, bool mipmaps) {
    // From_File returns an image even when reading or decoding fails, so the dereference holds and
    // the texture is then empty.
    const std::unique_ptr<Image> image = Image::From_File(path);
    return Create(*image, mipmaps);
}

void Texture_Data::Destroy(const Texture_Data& record) {
    const GLuint name = record.name;
    glDeleteTextures(1, &name);
}
