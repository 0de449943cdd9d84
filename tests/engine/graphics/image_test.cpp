/*
 * Tests Image decoding, pixel lookup, solid fills, alpha copying and non-owning views, without
 * drawing anything. Inputs are PNGs made in memory by Encode_Png from known samples, so each
 * decoded value can be compared with the bytes that went in. Failing inputs check that a decode
 * error gives an image with no data and zero size, rather than no image at all.
 */
#include <cstring>

#include <gtest/gtest.h>

#include "engine/graphics/image.h"
#include "gl_test_context.h"

namespace {

// 3 x 2 RGBA pixels with distinct samples.
std::vector<uint8_t> Rgba_Samples() {
    std::vector<uint8_t> s(3 * 2 * 4);
    // Values 10, 17, ... 171 for the 24 samples: all distinct and below 256, so none wrap.
    for (size_t i = 0; i < s.size(); ++i) s[i] = uint8_t(10 + i * 7);
    return s;
}

TEST(Image, Decodes_With_Requested_Or_Own_Channel_Count) {
    struct Case {
        int file_channels;
        int requested;
        int expected;
    };
    // A request of -1 keeps the file's channel count; any other request is what the image reports,
    // whether that drops channels or adds them.
    const Case cases[] = {{4, -1, 4}, {3, -1, 3}, {1, -1, 1}, {4, 1, 1}, {3, 4, 4}, {4, 2, 2}};
    for (const Case& c : cases) {
        std::vector<uint8_t> samples(3 * 2 * size_t(c.file_channels), 77);
        const std::vector<uint8_t> png = Encode_Png(3, 2, c.file_channels, samples.data());
        const auto image = Image::From_Memory(png.data(), int(png.size()), c.requested);
        SCOPED_TRACE(testing::Message() << "file " << c.file_channels << " requested " << c.requested);
        EXPECT_EQ(image->Get_Channels(), c.expected);
        EXPECT_EQ(image->Get_Size(), glm::ivec2(3, 2));
        ASSERT_NE(image->Get_Data(), nullptr);
    }
}

TEST(Image, Pixels_Of_Four_One_And_Three_Channel_Images) {
    const std::vector<uint8_t> samples = Rgba_Samples();
    const std::vector<uint8_t> png = Encode_Png(3, 2, 4, samples.data());
    const auto rgba = Image::From_Memory(png.data(), int(png.size()), 4);
    uint32_t word = 0;
    // Pixel (2, 1) of a 3-wide image starts at byte (1 * 3 + 2) * 4 = 20; memcpy takes its four
    // bytes in memory order, which is how Get_Pixel returns them.
    memcpy(&word, &samples[(1 * 3 + 2) * 4], 4);
    EXPECT_EQ(rgba->Get_Pixel({2, 1}), word);

    // One channel: stb's luminance of the pixel.
    const auto grey = Image::From_Memory(png.data(), int(png.size()), 1);
    // Grey pixel (2, 1) is the single byte at index 1 * 3 + 2 = 5.
    EXPECT_EQ(grey->Get_Pixel({2, 1}), uint32_t(grey->Get_Data()[1 * 3 + 2]));

    // Three channels: the pixel's own samples, not the byte at the pixel index.
    const auto rgb = Image::From_Memory(png.data(), int(png.size()), 3);
    const uint8_t* p = &samples[(1 * 3 + 2) * 4];
    // Red lands in the low byte, green next and blue above it, with the top byte zero.
    EXPECT_EQ(rgb->Get_Pixel({2, 1}), uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16);
}

TEST(Image, Undecodable_Bytes_Give_An_Empty_Image) {
    const std::vector<uint8_t> samples = Rgba_Samples();
    const std::vector<uint8_t> png = Encode_Png(3, 2, 4, samples.data());
    const uint8_t junk[] = {1, 2, 3, 4, 5};
    struct Case {
        const uint8_t* bytes;
        int length;
        int requested;
        int expected_channels;
    };
    const Case cases[] = {
        {png.data(), int(png.size()) / 2, -1, 0},  // truncated PNG
        {png.data(), int(png.size()) / 2, 4, 4},
        {junk, int(sizeof junk), -1, 0},
        {nullptr, 0, 1, 1},
    };
    for (const Case& c : cases) {
        const auto image = Image::From_Memory(c.bytes, c.length, c.requested);
        EXPECT_EQ(image->Get_Data(), nullptr);
        EXPECT_EQ(image->Get_Size(), glm::ivec2(0, 0));
        EXPECT_EQ(image->Get_Channels(), c.expected_channels);
        uint8_t alpha[4] = {9, 9, 9, 9};
        // An empty image copies nothing, so the 9s stay.
        image->Copy_Alpha(alpha, 4);
        EXPECT_EQ(alpha[0], 9);
    }
    const auto missing = Image::From_File("no/such/file.png");
    EXPECT_EQ(missing->Get_Data(), nullptr);
    EXPECT_EQ(missing->Get_Channels(), 0);
}

TEST(Image, Solid_Fills_Every_Pixel_In_Memory_Order) {
    for (const uint32_t colour : {0u, 0xFF00FF80u, 0x12345678u, 0xFFFFFFFFu}) {
        const auto image = Image::Solid({2, 2}, colour);
        EXPECT_EQ(image->Get_Channels(), 4);
        EXPECT_EQ(image->Get_Pixel({1, 1}), colour);
        // Byte 0 is the colour's low byte and byte 15, the last pixel's fourth, is its top byte;
        // 0x12345678 tells the two ends apart.
        EXPECT_EQ(image->Get_Data()[0], uint8_t(colour & 0xFF));
        EXPECT_EQ(image->Get_Data()[15], uint8_t(colour >> 24));
    }
}

TEST(Image, Copy_Alpha_Stays_Inside_The_Pixels) {
    const std::vector<uint8_t> samples = Rgba_Samples();
    // Only the first 16 samples are used, so the alphas are samples 3, 7, 11 and 15: 31, 59, 87
    // and 115.
    const std::vector<uint8_t> png = Encode_Png(2, 2, 4, samples.data());
    const auto image = Image::From_Memory(png.data(), int(png.size()), 4);
    uint8_t alpha[8] = {};
    image->Copy_Alpha(alpha, 8);  // asks for more than the 4 pixels
    for (int i = 0; i < 4; ++i) EXPECT_EQ(alpha[i], samples[size_t(i) * 4 + 3]);
    // The fifth slot is untouched because the copy stops at the 2 x 2 = 4 pixels.
    EXPECT_EQ(alpha[4], 0);

    // Without alpha samples every pixel is opaque.
    const auto grey = Image::From_Memory(png.data(), int(png.size()), 1);
    uint8_t grey_alpha[4] = {};
    grey->Copy_Alpha(grey_alpha, 4);
    for (uint8_t a : grey_alpha) EXPECT_EQ(a, 255);
}

TEST(Image, View_Neither_Copies_Nor_Reads) {
    uint8_t pixels[16] = {1, 2, 3, 4};
    const auto view = Image_View::Create({2, 2}, pixels);
    EXPECT_EQ(view->Get_Data(), pixels);
    EXPECT_EQ(view->Get_Channels(), 4);
    EXPECT_EQ(view->Get_Size(), glm::ivec2(2, 2));
    // This is zero although the first pixel's bytes are 1, 2, 3, 4, so Get_Pixel does not read a
    // view's memory.
    EXPECT_EQ(view->Get_Pixel({0, 0}), 0u);
}

}  // namespace
