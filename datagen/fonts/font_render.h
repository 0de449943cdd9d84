#pragma once
// Renders one bitmap font: glyphs from a TrueType face (with a second face for
// characters the first lacks) and the icon glyphs U+2080..U+2086, packed into
// one page of up to 4096 x 4096, described as BMFont XML. A requested character
// that neither face draws is an error: the game would show "?" in its place.
#include <cstdint>
#include <string>
#include <vector>

struct Truetype_Face;  // a loaded font file

// Null when the file cannot be read or holds no usable font.
Truetype_Face* Load_Truetype_Face(const char* path);
void Free_Truetype_Face(Truetype_Face* face);

struct Font_Request {
    std::string name;          // "font_menu_small"; the page file is name + ".png"
    const Truetype_Face* primary = nullptr;
    const Truetype_Face* fallback = nullptr;  // may be null
    int pixel_size = 32;       // em size in pixels, the description's info size
    std::vector<uint32_t> code_points;  // sorted, unique
    bool kerning = true;
};

struct Rendered_Font {
    std::string xml;
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;  // white, alpha premultiplied
    std::string error;          // empty on success
};

Rendered_Font Render_Font(const Font_Request& request);
