/*
 * Renders one bitmap font from a request. Each code point becomes a Glyph, either a supersampled
 * icon shape or a coverage bitmap from the primary face, with the fallback face tried second. A
 * character neither face draws, or a font without '?', ends the run with an error string and no
 * page. Otherwise the glyphs are packed with gutters onto the smallest listed page that holds them
 * all. They are then copied into a white, premultiplied RGBA buffer and described in BMFont XML,
 * with kerning pairs taken from the primary face.
 */
#include "datagen/fonts/font_render.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "datagen/common/datagen_common.h"

// The packer first: stb_truetype brings a simpler one of its own otherwise.
#define STB_RECT_PACK_IMPLEMENTATION
#include <stb/stb_rect_pack.h>
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

// Keeps the font file bytes beside the parsed info. stbtt_InitFont keeps a pointer into bytes
// rather than a copy, so the vector must not be resized or freed while info is in use.
struct Truetype_Face {
    std::vector<uint8_t> bytes;
    stbtt_fontinfo info;
};

// Takes the first font of the file: face 0 of a .ttc collection, or offset 0 of a plain font file.
// An unreadable or empty file leaves offset at -1, and a failed init also returns null, so callers
// get either a usable face or nothing.
Truetype_Face* Load_Truetype_Face(const char* path) {
    auto* face = new Truetype_Face();
    int offset = -1;
    if (Read_File_Bytes(path, face->bytes) && !face->bytes.empty())
        offset = stbtt_GetFontOffsetForIndex(face->bytes.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&face->info, face->bytes.data(), offset)) {
        delete face;
        return nullptr;
    }
    return face;
}

void Free_Truetype_Face(Truetype_Face* face) { delete face; }

namespace {

// Code points drawn by Make_Icon instead of a face; Inside_Icon has a shape for each of the seven
// codes in this inclusive range.
constexpr uint32_t FIRST_ICON = 0x2080;
constexpr uint32_t LAST_ICON = 0x2086;
// Each glyph keeps this many empty texels around it so filtering never
// reaches a neighbour.
constexpr int GUTTER = 1;

// One glyph in BMFont terms: xoffset and yoffset place the bitmap relative to the pen and the line
// top, and x and y are its texel position on the page once Pack succeeds.
struct Glyph {
    uint32_t code = 0;
    int width = 0, height = 0;
    int xoffset = 0, yoffset = 0, xadvance = 0;
    int x = 0, y = 0;
    std::vector<uint8_t> alpha;  // width * height coverage
};

// Icon shapes in [-1, 1]^2, y down. Coins, buttons and resources read as
// distinct silhouettes at small sizes; colour comes from the text.
bool Inside_Icon(uint32_t code, float x, float y) {
    // r is the distance from the centre. The coin is a disc of radius 0.95 with a groove cut
    // between 0.58 and 0.72, and the ring keeps only the band from 0.6 to 0.95. The triangle's
    // half-width grows from 0 at y = -0.95 to about 0.96 at its base, y = 0.8.
    float r = std::sqrt(x * x + y * y);
    switch (code) {
        case 0x2080: return r < 0.95f && !(r > 0.58f && r < 0.72f);      // coin
        case 0x2081: return std::fabs(x) + std::fabs(y) < 0.95f;           // diamond
        case 0x2082: return std::fabs(x) < 0.78f && std::fabs(y) < 0.78f;  // block
        case 0x2083: return y < 0.8f && std::fabs(x) < (y + 0.95f) * 0.55f; // triangle
        case 0x2084: return (std::fabs(x) < 0.3f && std::fabs(y) < 0.9f) ||
                            (std::fabs(y) < 0.3f && std::fabs(x) < 0.9f);  // cross
        case 0x2085: return r < 0.95f && r > 0.6f;                          // ring
        case 0x2086: {                                                      // star
            // The radius limit swings between 0.42 and 0.95 five times per turn, as k falls to 0
            // and rises back to 1 in each fifth of the circle. The +100.5 keeps the fmod argument
            // positive for every angle atan2 can give and sets the phase: a point straight above
            // the centre (y = -1) gets k = 0, the inner radius.
            float angle = std::atan2(y, x) + 1.5707964f;
            float k = std::fabs(std::fmod(angle * 5.0f / 6.2831855f + 100.5f, 1.0f) - 0.5f) * 2.0f;
            return r < 0.42f + 0.53f * k;
        }
        default: return false;
    }
}

Glyph Make_Icon(uint32_t code, int ascent_px, int baseline) {
    Glyph glyph;
    glyph.code = code;
    // The icon is a square 90% of the given ascent, at least 4 texels wide. With baseline 20: side
    // 18 and yoffset 20 - 18 + 1 = 3, so its bottom sits 1 texel below the baseline, and xadvance
    // 20 leaves a texel on each side.
    int side = std::max(4, int(std::lround(ascent_px * 0.9)));
    glyph.width = glyph.height = side;
    glyph.xoffset = 1;
    glyph.yoffset = baseline - side + std::max(1, side / 10);
    glyph.xadvance = side + 2;
    glyph.alpha.assign(size_t(side * side), 0);
    // 4 x 4 samples per texel give antialiased coverage. Each sample maps to the middle of its
    // sub-cell in [-1, 1], so 8 hits of 16 store 8 * 255 / 16 = 127.
    constexpr int SAMPLES = 4;
    for (int py = 0; py < side; ++py)
        for (int px = 0; px < side; ++px) {
            int hits = 0;
            for (int sy = 0; sy < SAMPLES; ++sy)
                for (int sx = 0; sx < SAMPLES; ++sx) {
                    float x = ((px + (sx + 0.5f) / SAMPLES) / side) * 2.0f - 1.0f;
                    float y = ((py + (sy + 0.5f) / SAMPLES) / side) * 2.0f - 1.0f;
                    hits += Inside_Icon(code, x, y) ? 1 : 0;
                }
            glyph.alpha[size_t(py * side + px)] = uint8_t(hits * 255 / (SAMPLES * SAMPLES));
        }
    return glyph;
}

bool Render_Glyph(const Truetype_Face* face, int pixel_size, int baseline, uint32_t code, Glyph& glyph) {
    // Glyph index 0 is the face's missing glyph, so false here sends the caller on to the fallback
    // face. Empty glyphs such as the space still return true, carrying only an advance.
    int index = stbtt_FindGlyphIndex(&face->info, int(code));
    if (index == 0) return false;
    float scale = stbtt_ScaleForMappingEmToPixels(&face->info, float(pixel_size));
    int advance = 0, left_bearing = 0;
    stbtt_GetGlyphHMetrics(&face->info, index, &advance, &left_bearing);
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    // The box is in pixels with y growing down from the baseline, so y0 is negative for ink above
    // it. A glyph whose top is 19 px above a baseline of 26 gets yoffset 26 - 19 = 7 from the line
    // top.
    stbtt_GetGlyphBitmapBox(&face->info, index, scale, scale, &x0, &y0, &x1, &y1);
    glyph.code = code;
    glyph.xadvance = int(std::lround(advance * scale));
    glyph.width = std::max(0, x1 - x0);
    glyph.height = std::max(0, y1 - y0);
    glyph.xoffset = glyph.width > 0 ? x0 : 0;
    glyph.yoffset = glyph.height > 0 ? baseline + y0 : 0;
    // The bitmap is stored tightly, stride equal to width, which is the layout Render_Font reads
    // alpha back in.
    glyph.alpha.assign(size_t(glyph.width * glyph.height), 0);
    if (glyph.width > 0 && glyph.height > 0)
        stbtt_MakeGlyphBitmap(&face->info, glyph.alpha.data(), glyph.width, glyph.height, glyph.width,
                              scale, scale, index);
    return true;
}

bool Pack(std::vector<Glyph>& glyphs, int width, int height) {
    // Each rectangle is the glyph plus GUTTER on every side, so a 10 x 12 glyph takes 12 x 14 and
    // its texels start one in from the rectangle's corner. Empty glyphs get 0 x 0 rectangles and
    // keep position 0, 0; none of their texels are drawn.
    std::vector<stbrp_rect> rects(glyphs.size());
    for (size_t i = 0; i < glyphs.size(); ++i) {
        rects[i].id = int(i);
        rects[i].w = glyphs[i].width > 0 ? glyphs[i].width + 2 * GUTTER : 0;
        rects[i].h = glyphs[i].height > 0 ? glyphs[i].height + 2 * GUTTER : 0;
    }
    stbrp_context context;
    // One node per page column, the count stb_rect_pack asks for to pack at full quality.
    std::vector<stbrp_node> nodes(static_cast<size_t>(width));
    stbrp_init_target(&context, width, height, nodes.data(), int(nodes.size()));
    // Fails when any rectangle does not fit. Every call packs all glyphs afresh, so a failed try
    // on a small page leaves nothing the next size depends on.
    if (!stbrp_pack_rects(&context, rects.data(), int(rects.size()))) return false;
    for (const stbrp_rect& rect : rects) {
        glyphs[size_t(rect.id)].x = rect.w > 0 ? rect.x + GUTTER : 0;
        glyphs[size_t(rect.id)].y = rect.h > 0 ? rect.y + GUTTER : 0;
    }
    return true;
}

void Append(std::string& out, const char* format, ...) __attribute__((format(printf, 2, 3)));
// Formats into a fixed 512-byte line, so each call appends at most 511 characters.
void Append(std::string& out, const char* format, ...) {
    char line[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof(line), format, args);
    va_end(args);
    out += line;
}

}  // namespace

Rendered_Font Render_Font(const Font_Request& request) {
    Rendered_Font result;
    const stbtt_fontinfo& primary = request.primary->info;
    // Scale and vertical metrics come from the primary face only, even for glyphs drawn by the
    // fallback. Example: an ascent of 1900 units in a 2048-unit em at 32 px gives scale 0.015625
    // and baseline lround(29.7) = 30.
    float scale = stbtt_ScaleForMappingEmToPixels(&primary, float(request.pixel_size));
    int ascent = 0, descent = 0, line_gap = 0;
    stbtt_GetFontVMetrics(&primary, &ascent, &descent, &line_gap);
    int baseline = int(std::lround(ascent * scale));
    int line_height = int(std::lround((ascent - descent + line_gap) * scale));

    std::vector<Glyph> glyphs;
    bool has_question_mark = false;
    std::string missing;
    int missing_count = 0;
    // Glyphs keep the order of code_points, and that order carries through to the chars list of
    // the XML.
    for (uint32_t code : request.code_points) {
        Glyph glyph;
        if (code >= FIRST_ICON && code <= LAST_ICON) {
            // Icons take their size from the baseline, which is passed both as the ascent and as
            // the baseline.
            glyph = Make_Icon(code, baseline, baseline);
        } else if (!Render_Glyph(request.primary, request.pixel_size, baseline, code, glyph) &&
                   !(request.fallback &&
                     Render_Glyph(request.fallback, request.pixel_size, baseline, code, glyph))) {
            // A text would show "?" here: name the first few so the string can be fixed.
            if (missing_count++ < 8) Append(missing, " U+%04X", code);
            continue;
        }
        has_question_mark |= code == '?';
        glyphs.push_back(std::move(glyph));
    }
    // Every missing code is counted, but only the first 8 are named: 10 missing codes give the
    // count 10, eight codes and " ...".
    if (missing_count > 0) {
        result.error = request.name + ": no face draws " + std::to_string(missing_count) + " character(s):" +
                       missing + (missing_count > 8 ? " ..." : "");
        return result;
    }
    // The game draws '?' for characters a font lacks, so a font without it is refused even when
    // every requested character was found.
    if (!has_question_mark) {
        result.error = request.name + ": no glyph for '?'";
        return result;
    }

    // The large CJK fonts carry a thousand characters and more, and grow with
    // every translation: they get the largest pages.
    static const int sizes[][2] = {{128, 128},   {256, 128},   {256, 256},   {512, 256},
                                   {512, 512},   {1024, 512},  {1024, 1024}, {2048, 1024},
                                   {2048, 2048}, {4096, 2048}, {4096, 4096}};
    // Sizes are tried from the smallest up, each step doubling one side. The first page that holds
    // every glyph wins, and the glyphs keep the positions from that pack.
    for (const auto& size : sizes) {
        if (Pack(glyphs, size[0], size[1])) {
            result.width = size[0];
            result.height = size[1];
            break;
        }
    }
    if (result.width == 0) {
        result.error = request.name + ": glyphs do not fit on a 4096x4096 page";
        return result;
    }

    // The page starts zeroed, so gutters and unused space stay fully transparent. Each texel
    // repeats the coverage in all four channels, which is white with premultiplied alpha.
    result.rgba.assign(size_t(result.width * result.height * 4), 0);
    for (const Glyph& glyph : glyphs)
        for (int y = 0; y < glyph.height; ++y)
            for (int x = 0; x < glyph.width; ++x) {
                uint8_t a = glyph.alpha[size_t(y * glyph.width + x)];
                uint8_t* texel = &result.rgba[size_t(((glyph.y + y) * result.width + glyph.x + x) * 4)];
                texel[0] = texel[1] = texel[2] = texel[3] = a;
            }

    std::string& xml = result.xml;
    xml += "<?xml version=\"1.0\"?>\n<font>\n";
    // spacing records the two gutter texels between neighbouring glyphs; chnl 15 marks that each
    // glyph uses all four channels.
    Append(xml,
           "  <info face=\"%s\" size=\"%d\" bold=\"0\" italic=\"0\" charset=\"\" unicode=\"1\" "
           "stretchH=\"100\" smooth=\"1\" aa=\"1\" padding=\"0,0,0,0\" spacing=\"%d,%d\" outline=\"0\"/>\n",
           request.name.c_str(), request.pixel_size, 2 * GUTTER, 2 * GUTTER);
    Append(xml,
           "  <common lineHeight=\"%d\" base=\"%d\" scaleW=\"%d\" scaleH=\"%d\" pages=\"1\" packed=\"0\" "
           "alphaChnl=\"0\" redChnl=\"0\" greenChnl=\"0\" blueChnl=\"0\"/>\n",
           line_height, baseline, result.width, result.height);
    Append(xml, "  <pages>\n    <page id=\"0\" file=\"%s.png\"/>\n  </pages>\n", request.name.c_str());
    Append(xml, "  <chars count=\"%d\">\n", int(glyphs.size()));
    for (const Glyph& g : glyphs)
        Append(xml,
               "    <char id=\"%u\" x=\"%d\" y=\"%d\" width=\"%d\" height=\"%d\" xoffset=\"%d\" "
               "yoffset=\"%d\" xadvance=\"%d\" page=\"0\" chnl=\"15\"/>\n",
               g.code, g.x, g.y, g.width, g.height, g.xoffset, g.yoffset, g.xadvance);
    xml += "  </chars>\n";

    // Kerning lines are collected first because the kernings count attribute must come before
    // them. Only ordered pairs of printable ASCII (33 to 126) are tried, against the primary
    // face's table, and amounts that round to 0 px are dropped. For example, -40 units at scale
    // 0.015625 is -0.625, which becomes -1.
    std::string kernings;
    int kerning_count = 0;
    if (request.kerning) {
        for (const Glyph& a : glyphs) {
            if (a.code < 33 || a.code > 126) continue;
            for (const Glyph& b : glyphs) {
                if (b.code < 33 || b.code > 126) continue;
                int amount = int(std::lround(
                    stbtt_GetCodepointKernAdvance(&primary, int(a.code), int(b.code)) * scale));
                if (amount == 0) continue;
                Append(kernings, "    <kerning first=\"%u\" second=\"%u\" amount=\"%d\"/>\n", a.code,
                       b.code, amount);
                ++kerning_count;
            }
        }
    }
    Append(xml, "  <kernings count=\"%d\">\n", kerning_count);
    xml += kernings;
    xml += "  </kernings>\n</font>\n";
    return result;
}
