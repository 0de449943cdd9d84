#pragma once
// A picture in main memory: width x height pixels of 1 to 4 tightly packed
// 8-bit samples, rows top to bottom. Decoded from an encoded file, filled with
// one colour, or a view over pixels somebody else owns.
#include <cstdint>
#include <memory>

#include <glm/vec2.hpp>

class Image {
public:
    virtual ~Image() = default;
    virtual glm::ivec2 Get_Size() const = 0;
    // 4 channels: the pixel's 32-bit word (first channel in the lowest byte).
    // Fewer channels: the pixel's samples packed the same way (1 channel: its byte).
    virtual uint32_t Get_Pixel(glm::ivec2 position) const = 0;
    virtual int Get_Channels() const = 0;
    // Null when decoding failed.
    virtual const uint8_t* Get_Data() const = 0;
    // Writes the alpha of the first `count` pixels (clamped to the pixel count).
    virtual void Copy_Alpha(uint8_t* destination, int count) const = 0;

    // Each returns a new image owned by the caller. Undecodable bytes or an
    // unreadable file give an image of 0 x 0 without data; nothing is logged here.
    static std::unique_ptr<Image> From_File(const char* path);
    // channels < 0 keeps the file's own channel count.
    static std::unique_ptr<Image> From_Memory(const uint8_t* bytes, int length, int channels);
    // Every pixel is `colour` in memory order (its lowest byte is the first channel); 4 channels.
    static std::unique_ptr<Image> Solid(glm::ivec2 size, uint32_t colour);
};

// Four-channel pixels owned by the caller; never copied, never freed.
class Image_View : public Image {
public:
    static std::unique_ptr<Image> Create(glm::ivec2 size, const uint8_t* pixels);

    glm::ivec2 Get_Size() const override { return size; }
    uint32_t Get_Pixel(glm::ivec2) const override { return 0; }
    int Get_Channels() const override { return 4; }
    const uint8_t* Get_Data() const override { return data; }
    void Copy_Alpha(uint8_t*, int) const override {}

private:
    Image_View(glm::ivec2 size_, const uint8_t* data_) : size(size_), data(data_) {}
    glm::ivec2 size;
    const uint8_t* data;
};
