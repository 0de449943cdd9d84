/*
 * Keeps images in memory behind the Image interface. Owned_Image holds either a buffer stb_image
 * decoded or, for Solid, a vector it filled itself, and Get_Data returns whichever is present.
 * Decode asks stb for the size and channel count before decoding, so bad or empty input still
 * yields an object, 0 x 0 without data.
 */
#include "engine/graphics/image.h"

#include <cstring>
#include <vector>

#include <stb/stb_image.h>

#include "engine/core/files.h"

namespace {

class Owned_Image final : public Image {
public:
    std::vector<uint8_t> owned;
    // Allocated by stb_image and so released with stbi_image_free, never with delete.
    uint8_t* decoded = nullptr;
    int width = 0;
    int height = 0;
    int channels = 0;

    ~Owned_Image() override {
        if (decoded) stbi_image_free(decoded);
    }

    glm::ivec2 Get_Size() const override { return {width, height}; }
    int Get_Channels() const override { return channels; }
    const uint8_t* Get_Data() const override { return decoded ? decoded : (owned.empty() ? nullptr : owned.data()); }

    uint32_t Get_Pixel(glm::ivec2 p) const override {
        const uint8_t* data = Get_Data();
        if (!data) return 0;
        // Rows are tightly packed: pixel (x, y) starts (y * width + x) * channels bytes in, so p
        // must lie inside the image.
        const uint8_t* pixel = data + (size_t(p.y) * size_t(width) + size_t(p.x)) * size_t(channels);
        uint32_t value = 0;
        // Sample c goes to byte c, so a 3-channel pixel 10, 20, 30 reads as 0x001E140A.
        for (int c = 0; c < channels; ++c) value |= uint32_t(pixel[c]) << (8 * c);
        return value;
    }

    void Copy_Alpha(uint8_t* destination, int count) const override {
        const uint8_t* data = Get_Data();
        if (!data || count <= 0) return;
        const int pixels = width * height;
        if (count > pixels) count = pixels;
        // Without an alpha sample (1 or 3 channels) every pixel is opaque.
        const bool has_alpha = channels == 2 || channels == 4;
        // The alpha sample is the last one of each pixel.
        for (int i = 0; i < count; ++i)
            destination[i] = has_alpha ? data[size_t(i) * size_t(channels) + size_t(channels - 1)] : 255;
    }
};

std::unique_ptr<Image> Decode(const uint8_t* bytes, int length, int channels) {
    auto image = std::make_unique<Owned_Image>();
    int width = 0, height = 0, file_channels = 0;
    const bool known = bytes && length > 0 && stbi_info_from_memory(bytes, length, &width, &height, &file_channels);
    // An explicit count is passed to stb, which converts the pixels to it; -1 takes the count
    // stbi_info reported.
    const int wanted = channels < 0 ? (known ? file_channels : 0) : channels;
    image->channels = wanted;
    if (!known || wanted > 4) return image;  // 0 x 0, no data
    int w = 0, h = 0, n = 0;
    image->decoded = stbi_load_from_memory(bytes, length, &w, &h, &n, wanted);
    if (image->decoded) {
        image->width = w;
        image->height = h;
        // Asking stb for 0 channels means the file's own count.
        if (wanted == 0) image->channels = n;
    } else if (channels < 0) {
        // With the file's own count requested, a failed decode also leaves channels at 0; an
        // explicit request keeps its count.
        image->channels = 0;
    }
    return image;
}

}  // namespace

std::unique_ptr<Image> Image::From_File(const char* path) {
    File_Buffer file = Read_Whole_File(path, false);
    std::unique_ptr<Image> image = Decode(file.begin, int(file.Size()), -1);
    // stb decoded into its own allocation, so the file buffer can go before the image is returned.
    Free_File_Buffer(file);
    return image;
}

std::unique_ptr<Image> Image::From_Memory(const uint8_t* bytes, int length, int channels) {
    return Decode(bytes, length, channels);
}

std::unique_ptr<Image> Image::Solid(glm::ivec2 size, uint32_t colour) {
    auto image = std::make_unique<Owned_Image>();
    if (size.x <= 0 || size.y <= 0) return image;
    image->width = size.x;
    image->height = size.y;
    image->channels = 4;
    image->owned.resize(size_t(size.x) * size_t(size.y) * 4u);
    for (size_t i = 0; i < image->owned.size(); i += 4) memcpy(&image->owned[i], &colour, 4);
    return image;
}

std::unique_ptr<Image> Image_View::Create(glm::ivec2 size, const uint8_t* pixels) {
    // new rather than make_unique, because the constructor is private.
    return std::unique_ptr<Image>(new Image_View(size, pixels));
}
