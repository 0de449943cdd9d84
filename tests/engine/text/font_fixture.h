#pragma once
// A tiny bitmap font built in the test: every glyph 8 x 10 pixels on a 128 x 128
// texture, advances of 10 (space 5, the wide glyphs 20), line height 12, and
// the kerning pair A V of -3. The texture record is a stand-in unless a GL
// texture name is given.
#include <memory>

#include "engine/graphics/texture.h"
#include "engine/reflection/engine_data_types.h"
#include "engine/resources/resource_types.h"
#include "engine/text/text_font.h"

struct Font_Fixture {
    Texture_Data texture_record;
    BMFont::Font description;
    Resource_Handle texture = std::make_shared<Resource_Entry>();
    Resource_Handle font = std::make_shared<Resource_Entry>();
    std::unique_ptr<Text_Font> text_font;

    explicit Font_Fixture(uint32_t gl_texture = 7, bool with_question_mark = true, const char* name = "font_fixture") {
        texture_record.name = gl_texture;
        texture_record.width = 128.0f;
        texture_record.height = 128.0f;
        texture_record.channels = 4;
        texture->data = &texture_record;
        description.info.size = 12;
        description.common.lineHeight = 12;
        struct Glyph {
            int32_t id;
            int32_t advance;
        };
        const Glyph glyphs[] = {{'A', 10},    {'B', 10},    {'V', 10},    {'?', 10},     {' ', 5},
                                {0xFF0C, 20}, {0x00E9, 10}, {0x4E2D, 20}, {0x1F600, 10}};
        int32_t x = 0;
        for (const Glyph& g : glyphs) {
            if (g.id == '?' && !with_question_mark) continue;
            BMFont::Character c;
            c.id = g.id;
            c.x = x;
            c.y = 0;
            c.width = 8;
            c.height = 10;
            c.xoffset = 1;
            c.yoffset = 2;
            c.xadvance = g.advance;
            description.chars.push_back(c);
            x += 10;
        }
        description.kernings.push_back(BMFont::Kerning{'A', 'V', -3});
        font->data = &description;
        text_font = std::make_unique<Text_Font>(texture, font, name);
    }
    ~Font_Fixture() {
        text_font.reset();
        texture->data = nullptr;
        font->data = nullptr;
    }
};
