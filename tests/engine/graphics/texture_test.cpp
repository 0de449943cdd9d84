/*
 * Tests Texture_Data::Create and Destroy. Images decoded from in-memory PNGs of 1 to 4 channels
 * are uploaded and read back byte for byte. The filter, wrap and mipmap setup is read from the
 * bound texture. An image that failed to decode still yields a texture name, with zero size.
 */
#include <gtest/gtest.h>

#include "engine/graphics/image.h"
#include "engine/graphics/texture.h"
#include "gl_test_context.h"

namespace {

class Texture_Test : public GL_Test {};

// Odd widths make rows that are not a multiple of 4 bytes for 1 to 3 channels.
TEST_F(Texture_Test, Uploads_Every_Channel_Count_With_The_Right_Texels) {
    // GL format for reading back n channels, at index n - 1.
    const int formats[] = {GL_RED, GL_RG, GL_RGB, GL_RGBA};
    for (int channels = 1; channels <= 4; ++channels) {
        for (const glm::ivec2 size : {glm::ivec2(3, 3), glm::ivec2(5, 2), glm::ivec2(4, 4)}) {
            SCOPED_TRACE(testing::Message() << channels << " channels, " << size.x << " x " << size.y);
            std::vector<uint8_t> samples(size_t(size.x * size.y * channels));
            // i * 13 + 1 wraps modulo 256 in the cast; only equality is checked, so that is fine.
            for (size_t i = 0; i < samples.size(); ++i) samples[i] = uint8_t(i * 13 + 1);
            const std::vector<uint8_t> png = Encode_Png(size.x, size.y, channels, samples.data());
            const auto image = Image::From_Memory(png.data(), int(png.size()), -1);
            ASSERT_EQ(image->Get_Channels(), channels);

            const Texture_Data texture = Texture_Data::Create(*image, false);
            EXPECT_NE(texture.name, 0u);
            EXPECT_EQ(texture.width, float(size.x));
            EXPECT_EQ(texture.height, float(size.y));
            EXPECT_EQ(texture.channels, channels);

            // 16 spare bytes of 0xEE catch any write past the expected size.
            std::vector<uint8_t> back(samples.size() + 16, 0xEE);
            // Packed rows, so a 5-wide RGB image reads back as 15-byte rows, just like the
            // samples.
            glPixelStorei(GL_PACK_ALIGNMENT, 1);
            glGetTexImage(GL_TEXTURE_2D, 0, GLenum(formats[channels - 1]), GL_UNSIGNED_BYTE, back.data());
            EXPECT_EQ(std::vector<uint8_t>(back.begin(), back.begin() + long(samples.size())), samples);
            EXPECT_EQ(back[samples.size()], 0xEE);
            EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
            Texture_Data::Destroy(texture);
        }
    }
}

TEST_F(Texture_Test, Parameters_And_Mipmaps) {
    const auto image = Image::Solid({8, 8}, 0xFF336699u);
    for (const bool mipmaps : {false, true}) {
        const Texture_Data texture = Texture_Data::Create(*image, mipmaps);
        GLint bound = 0, min_filter = 0, wrap_s = 0, level3_width = 0;
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &min_filter);
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &wrap_s);
        // Mipmaps of 8 x 8 go down to a 1 x 1 level 3; without them level 3 does not exist and
        // reads as width 0.
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 3, GL_TEXTURE_WIDTH, &level3_width);
        // Create leaves the new texture bound, and the parameter queries above rely on that.
        EXPECT_EQ(GLuint(bound), texture.name);
        EXPECT_EQ(min_filter, mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
        EXPECT_EQ(wrap_s, GL_CLAMP_TO_EDGE);
        EXPECT_EQ(level3_width, mipmaps ? 1 : 0);
        Texture_Data::Destroy(texture);
        EXPECT_FALSE(glIsTexture(texture.name));
    }
}

TEST_F(Texture_Test, An_Image_Without_Data_Gives_An_Empty_Texture) {
    const uint8_t junk[] = {0x89, 'P', 'N', 'G'};
    const auto image = Image::From_Memory(junk, int(sizeof junk), -1);
    const Texture_Data texture = Texture_Data::Create(*image, true);
    // A name is still made although there is nothing to upload.
    EXPECT_NE(texture.name, 0u);
    EXPECT_EQ(texture.width, 0.0f);
    EXPECT_EQ(texture.height, 0.0f);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    Texture_Data::Destroy(texture);
}

}  // namespace
