#pragma once
// A GL texture made from an image: the data of a "Texture_Data" resource and
// the view of a render target's colour texture. Main thread only.
#include <cstdint>

class Image;

struct Texture_Data {
    uint32_t name = 0;  // GL texture name
    float width = 0.0f;
    float height = 0.0f;
    int channels = 0;

    // Clamped to the edge, linear filtering (trilinear with mipmaps). 1, 2, 3 and
    // 4 channels upload as red, red-green, RGB and RGBA; an image without data,
    // or of another channel count, gives a texture name without contents. The
    // texture is left bound.
    static Texture_Data Create(const Image& image, bool mipmaps);
    static Texture_Data Create_From_File(const char* path, bool mipmaps);
    static void Destroy(const Texture_Data& record);
};

// The GL pixel format of a channel count (GL_RED .. GL_RGBA), 0 when there is none.
int Texture_Format_For_Channels(int channels);
