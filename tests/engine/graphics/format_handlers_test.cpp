/*
 * Drives each format handler directly through Allocate_Buffer, Load, Prepare and Free, with asset
 * bytes built in memory rather than read from files. The texture handler's live count and byte
 * total are followed across Prepare and Free. Damaged PNG, XML and JSON input is checked to give
 * an empty or default object plus a log line, never a null result. The BMFont and JSON readers are
 * checked to take what the file holds, filling absent or unreadable fields with zero or defaults.
 */
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "engine/graphics/asset_data.h"
#include "engine/graphics/format_handlers.h"
#include "engine/graphics/image.h"
#include "engine/graphics/texture.h"
#include "engine/reflection/engine_data_types.h"
#include "gl_test_context.h"

namespace {

// Copies the bytes into a buffer the handler allocates and loads them under the path
// "test\\asset", which the log checks expect. The copy is skipped for empty input, where there is
// nothing to copy.
void* Load_Bytes(Resource_Handler& handler, const std::string& bytes, const int32_t* options = nullptr) {
    Resource_Buffer buffer = handler.Allocate_Buffer(int32_t(bytes.size()));
    if (!bytes.empty()) memcpy(buffer.data, bytes.data(), bytes.size());
    Resource_Description description;
    description.path = "test\\asset";
    description.options = options;
    return handler.Load(description, buffer);
}

// Sample i holds (i × 31 + 7) modulo 256, so neighbouring samples differ; for example, sample 9
// gives 286 − 256 = 30.
std::string Png_Bytes(int width, int height, int channels) {
    std::vector<uint8_t> samples(size_t(width * height * channels));
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = uint8_t(i * 31 + 7);
    const std::vector<uint8_t> png = Encode_Png(width, height, channels, samples.data());
    return std::string(png.begin(), png.end());
}

class Texture_Handler_Test : public GL_Test {};

// For each channel count, Prepare makes one GL texture of 5 × 3 × channels bytes (45 for three
// channels). Free must bring both counters back to 0 and delete the texture name.
TEST_F(Texture_Handler_Test, Counts_Live_Textures_And_Their_Bytes) {
    Texture_Data_Handler handler;
    for (const int channels : {1, 3, 4}) {
        SCOPED_TRACE(channels);
        void* loaded = Load_Bytes(handler, Png_Bytes(5, 3, channels));
        auto* texture = static_cast<Texture_Data*>(handler.Prepare(loaded, nullptr, 0));
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(texture->channels, channels);
        EXPECT_EQ(texture->width, 5.0f);
        EXPECT_TRUE(glIsTexture(texture->name));
        EXPECT_EQ(handler.Get_Texture_Count(), 1);
        EXPECT_EQ(handler.Get_Texture_Bytes(), 5 * 3 * channels);
        const GLuint name = texture->name;
        handler.Free(texture);
        EXPECT_EQ(handler.Get_Texture_Count(), 0);
        EXPECT_EQ(handler.Get_Texture_Bytes(), 0);
        EXPECT_FALSE(glIsTexture(name));
    }
}

// Half a PNG cannot decode. Load logs it once, and Prepare still returns a texture, of size 0 by 0
// and adding no bytes.
TEST_F(Texture_Handler_Test, A_Truncated_Png_Gives_An_Empty_Texture_And_A_Log_Line) {
    Texture_Data_Handler handler;
    const std::string png = Png_Bytes(8, 8, 4);
    Log_Capture log;
    void* loaded = Load_Bytes(handler, png.substr(0, png.size() / 2));
    EXPECT_EQ(log.Count("Texture_Data_Handler: Could not decode 'test\\asset'"), 1);
    auto* texture = static_cast<Texture_Data*>(handler.Prepare(loaded, nullptr, 0));
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->width, 0.0f);
    EXPECT_EQ(texture->height, 0.0f);
    EXPECT_EQ(handler.Get_Texture_Bytes(), 0);
    handler.Free(texture);
    EXPECT_EQ(handler.Get_Texture_Count(), 0);
}

// The first option decides the channels: 1 and 3 give one channel, while 0, −2 and no options give
// four. Prepare hands back the loaded image itself.
TEST(Image_Handler, First_Option_Chooses_One_Channel) {
    struct Case {
        std::vector<int32_t> options;
        int channels;
    };
    const Case cases[] = {{{1}, 1}, {{}, 4}, {{0}, 4}, {{-2}, 4}, {{3, 9}, 1}};
    const auto image_handler = Create_Image_Handler();
    Resource_Handler& handler = *image_handler;
    const std::string png = Png_Bytes(4, 2, 4);
    for (const Case& c : cases) {
        void* loaded = Load_Bytes(handler, png, c.options.empty() ? nullptr : c.options.data());
        void* data = handler.Prepare(loaded, nullptr, 0);
        EXPECT_EQ(data, loaded);
        auto* image = static_cast<Image*>(data);
        EXPECT_EQ(image->Get_Channels(), c.channels);
        EXPECT_EQ(image->Get_Size(), glm::ivec2(4, 2));
        handler.Free(data);
    }
    Log_Capture log;
    // Undecodable bytes still give an Image object, with null data, which Prepare and Free accept.
    void* junk = Load_Bytes(handler, "not an image");
    EXPECT_EQ(static_cast<Image*>(junk)->Get_Data(), nullptr);
    EXPECT_TRUE(log.Contains("Image_Handler: Could not decode"));
    handler.Free(handler.Prepare(junk, nullptr, 0));
}

// The text buffer holds one byte past its size, set to 0, so Load can use the buffer itself as a
// terminated C string without copying.
TEST(Text_And_Raw_Handlers, Keep_The_Loaded_Bytes) {
    const auto text_owner = Create_Text_Data_Handler();
    Resource_Handler& text_handler = *text_owner;
    const Resource_Buffer buffer = text_handler.Allocate_Buffer(10);
    EXPECT_EQ(buffer.size, 10);
    EXPECT_EQ(buffer.data[10], 0);
    Resource_Buffer used = buffer;
    memcpy(used.data, "0123456789", 10);
    void* loaded = text_handler.Load(Resource_Description{}, used);
    EXPECT_EQ(text_handler.Prepare(loaded, nullptr, 0), loaded);
    auto* text = static_cast<Text_Data*>(loaded);
    EXPECT_EQ(reinterpret_cast<uint8_t*>(text->text), buffer.data);  // no copy
    EXPECT_EQ(text->size, 10);
    EXPECT_STREQ(text->text, "0123456789");
    text_handler.Free(loaded);

    // A load without bytes still gives an empty C string.
    auto* empty = static_cast<Text_Data*>(text_handler.Load(Resource_Description{}, Resource_Buffer{}));
    ASSERT_NE(empty->text, nullptr);
    EXPECT_STREQ(empty->text, "");
    text_handler.Free(empty);

    const auto raw_owner = Create_Raw_Data_Handler();
    Resource_Handler& raw_handler = *raw_owner;
    // The length of 7 keeps the embedded zero bytes, and the raw size counts them.
    void* raw_loaded = Load_Bytes(raw_handler, std::string("RIFF\0\1\2", 7));
    EXPECT_EQ(raw_handler.Prepare(raw_loaded, nullptr, 0), raw_loaded);
    auto* raw = static_cast<Raw_Data*>(raw_loaded);
    EXPECT_EQ(raw->size, 7);
    EXPECT_EQ(raw->bytes[6], 2);
    raw_handler.Free(raw_loaded);
}

// Copies the font out before Free, so the returned value does not refer to the freed object.
BMFont::Font Read_Font(const std::string& xml) {
    const auto handler = Create_BMFont_Font_Handler();
    auto* loaded = static_cast<BMFont::Font*>(Load_Bytes(*handler, xml));
    BMFont::Font font = *loaded;
    handler->Free(handler->Prepare(loaded, nullptr, 0));
    return font;
}

// Padding takes up to four comma-separated numbers and spacing up to two. Missing ones become 0,
// an unreadable one ("x") becomes 0, spaces and minus signs are read, and any values beyond the
// limit are dropped.
TEST(BMFont_Handler, Reads_Info_And_Common) {
    struct Case {
        const char* info;
        int padding[4];
        int spacing[2];
    };
    const Case cases[] = {
        {R"(<info size="32" padding="1,2,3,4" spacing="5,6"/>)", {1, 2, 3, 4}, {5, 6}},
        {R"(<info size="32" padding="7"/>)", {7, 0, 0, 0}, {0, 0}},
        {R"(<info size="32" padding=" 8, -2,x,9,10" spacing="1,2,3"/>)", {8, -2, 0, 9}, {1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.info);
        const BMFont::Font font =
            Read_Font(std::string("<font>") + c.info + R"(<common lineHeight="40"/><pages/></font>)");
        EXPECT_EQ(font.info.size, 32);
        EXPECT_EQ(font.common.lineHeight, 40);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(font.info.padding[i], c.padding[i]) << i;
        for (int i = 0; i < 2; ++i) EXPECT_EQ(font.info.spacing[i], c.spacing[i]) << i;
    }
}

// Entries are taken as they appear, not as the count attributes say. A glyph element is read as a
// third character, an unreadable or missing number becomes 0, and an unknown element is skipped.
TEST(BMFont_Handler, Characters_And_Kernings_Follow_The_File_Whatever_The_Count) {
    const BMFont::Font font = Read_Font(R"(<?xml version="1.0"?>
<font>
  <chars count="2">
    <char id="65" x="1" y="2" width="3" height="4" xoffset="-1" yoffset="5" xadvance="6"/>
    <char id="66"/>
    <glyph id="67" xadvance="bad"/>
  </chars>
  <kernings count="2000000000">
    <kerning first="65" second="66" amount="-2"/>
    <kerning first="66" second="65"/>
  </kernings>
  <unknown count="-5"/>
</font>)");
    ASSERT_EQ(font.chars.size(), 3u);
    EXPECT_EQ(font.chars[0].id, 65);
    EXPECT_EQ(font.chars[0].xoffset, -1);
    EXPECT_EQ(font.chars[0].xadvance, 6);
    EXPECT_EQ(font.chars[1].id, 66);
    EXPECT_EQ(font.chars[1].width, 0);
    EXPECT_EQ(font.chars[2].id, 67);
    EXPECT_EQ(font.chars[2].xadvance, 0);
    ASSERT_EQ(font.kernings.size(), 2u);
    EXPECT_EQ(font.kernings[0].amount, -2);
    EXPECT_EQ(font.kernings[1].first, 66);
    EXPECT_EQ(font.kernings[1].amount, 0);
    // A count of two billion must not be used to reserve space.
    EXPECT_LT(font.kernings.capacity(), 100u);  // the damaged count reserved nothing huge

    const BMFont::Font negative = Read_Font(R"(<font><chars count="-7"><char id="1"/></chars></font>)");
    EXPECT_EQ(negative.chars.size(), 1u);
}

// Truncated XML, binary bytes, no bytes and a comment with no font element each give an empty font
// and exactly one log line.
TEST(BMFont_Handler, Unreadable_Bytes_Give_An_Empty_Font_And_A_Log_Line) {
    for (const std::string& bytes : {std::string("<font><info size=\"3\"></fon"), std::string("\x01\x02 binary"),
                                    std::string(), std::string("<!-- only a comment -->")}) {
        Log_Capture log;
        const BMFont::Font font = Read_Font(bytes);
        EXPECT_EQ(font.info.size, 0);
        EXPECT_TRUE(font.chars.empty());
        EXPECT_EQ(log.Count("BMFont_Font_Handler: Could not read font description 'test\\asset'"), 1);
    }
}

// A frame missing its fields still counts as a frame; only the first frame's values are checked.
TEST(Json_Handlers, Sprite_Layout_Reads_Frames) {
    const auto handler = Create_Sprite_Layout_Handler();
    void* loaded = Load_Bytes(*handler, R"({
        "frames": [
            {"filename": "hero_idle_0", "frame": {"x": 1, "y": 2, "w": 30, "h": 40}, "trimmed": true,
             "sourceSize": {"w": 32, "h": 48}, "pivot": {"x": 0.5, "y": 0.25}},
            {"filename": "hero_idle_1"}
        ],
        "meta": {"image": "sprites.png"}
    })");
    EXPECT_EQ(handler->Prepare(loaded, nullptr, 0), loaded);
    const auto* layout = static_cast<TexturePacker::Sprite_Layout*>(loaded);
    ASSERT_EQ(layout->frames.size(), 2u);
    EXPECT_EQ(layout->frames[0].filename, "hero_idle_0");
    EXPECT_EQ(layout->frames[0].frame.w, 30.0f);
    EXPECT_TRUE(layout->frames[0].trimmed);
    EXPECT_EQ(layout->frames[0].sourceSize.h, 48.0f);
    EXPECT_EQ(layout->frames[0].pivot.y, 0.25f);
    EXPECT_EQ(layout->meta.image, "sprites.png");
    handler->Free(loaded);
}

// Both texts end early: the first lacks its closing brace, and the second stops after a comma.
// Load still returns an object, and the last three log lines are a banner of 60 "!" characters,
// the message and the banner again.
TEST(Json_Handlers, A_Syntax_Error_Logs_Three_Lines_And_Gives_The_Default) {
    const std::string banner(60, '!');
    struct Case {
        std::unique_ptr<Resource_Handler> handler;
        const char* text;
    };
    Case cases[] = {
        {Create_Sprite_Layout_Handler(), R"({"frames": [{"filename": "a"}], "meta": {"image": "x.png"})"},
        {Create_Menu_Layout_Page_Handler(), R"({"layout_size": {"x": 3, "y": 4}, )"},
    };
    for (Case& c : cases) {
        Log_Capture log;
        void* loaded = Load_Bytes(*c.handler, c.text);
        ASSERT_NE(loaded, nullptr);
        const std::vector<std::string> lines = Messages(log);
        ASSERT_GE(lines.size(), 3u);
        const size_t n = lines.size();
        EXPECT_EQ(lines[n - 3], banner);
        EXPECT_EQ(lines[n - 2], "Failed to parse JSON data (type: (?\?\?)), failing. Default used.");
        EXPECT_EQ(lines[n - 1], banner);
        c.handler->Free(c.handler->Prepare(loaded, nullptr, 0));
    }
    // The defaults themselves.
    const auto sprites = Create_Sprite_Layout_Handler();
    auto* layout = static_cast<TexturePacker::Sprite_Layout*>(Load_Bytes(*sprites, "{ broken"));
    EXPECT_TRUE(layout->frames.empty());
    EXPECT_TRUE(layout->meta.image.empty());
    sprites->Free(layout);
    const auto pages = Create_Menu_Layout_Page_Handler();
    auto* page = static_cast<Menu_Layout::Page*>(Load_Bytes(*pages, "{ broken"));
    // The page default is a layout size of −1 by −1 with no items.
    EXPECT_EQ(page->layout_size, glm::vec2(-1.0f, -1.0f));
    EXPECT_TRUE(page->layout_items.empty());
    pages->Free(page);
}

TEST(Json_Handlers, Menu_Layout_And_Particle_Emitter_Records) {
    const auto pages = Create_Menu_Layout_Page_Handler();
    auto* page = static_cast<Menu_Layout::Page*>(Load_Bytes(
        *pages, R"({"layout_size": {"x": 1920, "y": 1080}, "layout_items": [{"id": "title", "layer": 2}]})"));
    EXPECT_EQ(page->layout_size, glm::vec2(1920.0f, 1080.0f));
    ASSERT_EQ(page->layout_items.size(), 1u);
    EXPECT_EQ(page->layout_items[0].id, "title");
    EXPECT_EQ(page->layout_items[0].layer, 2);
    pages->Free(page);

    const auto emitters = Create_Particle_Emitter_Def_Handler();
    // A key the record does not know is ignored, and its reserved bytes come back all zero.
    auto* def = static_cast<Particle_Emitter_Def*>(Load_Bytes(*emitters, R"({"anything": 1})"));
    ASSERT_NE(def, nullptr);
    for (uint8_t b : def->reserved) EXPECT_EQ(b, 0);
    emitters->Free(emitters->Prepare(def, nullptr, 0));
}

}  // namespace
