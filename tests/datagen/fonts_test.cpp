// The generated bitmap fonts, read the way the game reads them: each parses,
// fits its page, and has every character its languages' texts use, "?" for the
// rest and the icon glyphs.
#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "datagen/data_files.h"
#include "datagen/fonts/font_render.h"

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>

namespace {

// Selects which character set a font must cover. ascii is the debug font's set, which the coverage
// test fills with printable ASCII.
enum Script { latin, japanese, korean, chinese, ascii };

// Pairs a font's XML description path and its page picture path with the script whose characters
// it must hold.
struct Font_Case {
    const char* description;
    const char* page;
    Script script;
};

// Every font under test, each with a single page picture.
const Font_Case FONTS[] = {
    {"font\\font_hud_bar_numbers.bmfont.xml", "gfx\\font\\font_hud_bar_numbers.png", latin},
    {"font\\font_hud_chain_info.bmfont.xml", "gfx\\font\\font_hud_chain_info.png", latin},
    {"font\\font_hud_chain_numbers.bmfont.xml", "gfx\\font\\font_hud_chain_numbers.png", latin},
    {"font\\font_hud_small.bmfont.xml", "gfx\\font\\font_hud_small.png", latin},
    {"font\\font_hud_small_ja.bmfont.xml", "gfx\\font\\font_hud_small_ja.png", japanese},
    {"font\\font_hud_small_ko.bmfont.xml", "gfx\\font\\font_hud_small_ko.png", korean},
    {"font\\font_hud_small_zhs.bmfont.xml", "gfx\\font\\font_hud_small_zhs.png", chinese},
    {"font\\font_menu_large.bmfont.xml", "gfx\\font\\font_menu_large.png", latin},
    {"font\\font_menu_large_ja.bmfont.xml", "gfx\\font\\font_menu_large_ja.png", japanese},
    {"font\\font_menu_large_ko.bmfont.xml", "gfx\\font\\font_menu_large_ko.png", korean},
    {"font\\font_menu_large_zhs.bmfont.xml", "gfx\\font\\font_menu_large_zhs.png", chinese},
    {"font\\font_menu_small.bmfont.xml", "gfx\\font\\font_menu_small.png", latin},
    {"font\\font_menu_small_ja.bmfont.xml", "gfx\\font\\font_menu_small_ja.png", japanese},
    {"font\\font_menu_small_ko.bmfont.xml", "gfx\\font\\font_menu_small_ko.png", korean},
    {"font\\font_menu_small_zhs.bmfont.xml", "gfx\\font\\font_menu_small_zhs.png", chinese},
    {"font\\font_speech_1.bmfont.xml", "gfx\\font\\font_speech_1.png", latin},
    {"font\\font_speech_1_ja.bmfont.xml", "gfx\\font\\font_speech_1_ja.png", japanese},
    {"font\\font_speech_1_ko.bmfont.xml", "gfx\\font\\font_speech_1_ko.png", korean},
    {"font\\font_speech_1_zhs.bmfont.xml", "gfx\\font\\font_speech_1_zhs.png", chinese},
    {"font\\font_speech_boss.bmfont.xml", "gfx\\font\\font_speech_boss.png", latin},
    {"font\\font_speech_epic_ja.bmfont.xml", "gfx\\font\\font_speech_epic_ja.png", japanese},
    {"font\\font_speech_epic_ko.bmfont.xml", "gfx\\font\\font_speech_epic_ko.png", korean},
    {"font\\font_speech_epic_zhs.bmfont.xml", "gfx\\font\\font_speech_epic_zhs.png", chinese},
    {"font\\font_speech_god.bmfont.xml", "gfx\\font\\font_speech_god.png", latin},
    {"gfx_test\\font_debug.bmfont.xml", "gfx_test\\font_debug.png", ascii},
};

// A glyph's rectangle on its page and its advance, as the chars elements give them.
struct Glyph {
    int x, y, width, height, xadvance;
};

// Holds only the parts of a bmfont description the tests check. Kerning pairs are counted, not
// stored.
struct Parsed_Font {
    int size = 0;
    int line_height = 0;
    std::map<uint32_t, Glyph> glyphs;
    int kerning_count = 0;
};

// Same reading as the game's loader: the first element, its children by name.
bool Parse_Font(const std::string& text, Parsed_Font& font) {
    tinyxml2::XMLDocument document;
    if (document.Parse(text.data(), text.size()) != tinyxml2::XML_SUCCESS) return false;
    const tinyxml2::XMLElement* root = document.FirstChildElement();
    if (!root) return false;
    // Children are matched by name in any order. A repeated id keeps the last glyph read, and a
    // missing element leaves its fields at 0 or empty.
    for (const auto* e = root->FirstChildElement(); e; e = e->NextSiblingElement()) {
        std::string name = e->Name();
        if (name == "info") font.size = e->IntAttribute("size");
        if (name == "common") font.line_height = e->IntAttribute("lineHeight");
        if (name == "chars")
            for (const auto* c = e->FirstChildElement(); c; c = c->NextSiblingElement())
                font.glyphs[uint32_t(c->IntAttribute("id"))] = {c->IntAttribute("x"), c->IntAttribute("y"),
                                                                c->IntAttribute("width"), c->IntAttribute("height"),
                                                                c->IntAttribute("xadvance")};
        if (name == "kernings")
            for (const auto* k = e->FirstChildElement(); k; k = k->NextSiblingElement()) ++font.kerning_count;
    }
    return true;
}

// Decodes UTF-8 by its lead byte: 0xF0 and above takes three continuation bytes, 0xE0 takes two,
// 0xC0 takes one, and anything lower takes none. Code points below 32, the control characters, are
// not added.
void Add_Code_Points(std::set<uint32_t>& out, const char* text) {
    const auto* p = reinterpret_cast<const unsigned char*>(text);
    while (*p) {
        uint32_t c = *p++;
        int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
        // Keeps only the lead byte's payload bits. With two extra bytes the mask is 0x3F >> 2 =
        // 0x0F, so 0xE4 keeps 0x04.
        if (extra) c &= 0x3Fu >> extra;
        // Each continuation byte shifts in six bits, stopping early at the terminating zero. For
        // example, E4 B8 80 gives ((0x04 << 6 | 0x38) << 6) | 0x00 = 0x4E00.
        for (int i = 0; i < extra && *p; ++i) c = (c << 6) | (*p++ & 0x3F);
        if (c >= 32) out.insert(c);
    }
}

// Gathers the code points of an element's own text and then, recursively and in document order,
// those of every descendant element.
void Add_Element_Code_Points(std::set<uint32_t>& out, const tinyxml2::XMLElement* e) {
    if (e->GetText()) Add_Code_Points(out, e->GetText());
    for (const auto* child = e->FirstChildElement(); child; child = child->NextSiblingElement())
        Add_Element_Code_Points(out, child);
}

// What each script's fonts must draw: the texts of the languages that use them
// (simplified Chinese 3, Japanese 4, Korean 9, the others Latin) and every
// language's own name, shown in the language list whatever the font.
std::map<Script, std::set<uint32_t>> Code_Points_By_Script() {
    std::map<Script, std::set<uint32_t>> sets;
    std::string text = Read_Data_File("strings.l10n.xml");
    tinyxml2::XMLDocument document;
    // An unreadable or malformed strings file yields an empty map, which the coverage test's latin
    // check then reports.
    if (document.Parse(text.data(), text.size()) != tinyxml2::XML_SUCCESS) return sets;
    // language counts the root's children in document order, so the script indices above are
    // positions in the file.
    int language = 0;
    std::set<uint32_t> names;
    for (const auto* lang = document.RootElement()->FirstChildElement(); lang;
         lang = lang->NextSiblingElement(), ++language) {
        Script script = language == 3 ? chinese : language == 4 ? japanese : language == 9 ? korean : latin;
        Add_Element_Code_Points(sets[script], lang);
        // Only "s" children whose id is language_name feed the names set. Those names are then
        // added to all four scripts below.
        for (const auto* s = lang->FirstChildElement("s"); s; s = s->NextSiblingElement("s"))
            if (std::string(s->Attribute("id")) == "language_name") Add_Code_Points(names, s->GetText());
    }
    // ascii is left out because the debug font only needs printable ASCII, which the coverage test
    // adds itself.
    for (Script script : {latin, japanese, korean, chinese}) sets[script].insert(names.begin(), names.end());
    return sets;
}

TEST(Bitmap_Fonts, Each_Font_Parses_And_Its_Glyphs_Lie_On_Its_Page) {
    for (const Font_Case& c : FONTS) {
        SCOPED_TRACE(c.description);
        Parsed_Font font;
        ASSERT_TRUE(Parse_Font(Read_Data_File(c.description), font));
        EXPECT_GT(font.size, 0);
        EXPECT_GE(font.line_height, font.size);  // room for the line height changes the game applies
        std::string png = Read_Data_File(c.page);
        int width = 0, height = 0, channels = 0;
        ASSERT_TRUE(stbi_info_from_memory(reinterpret_cast<const stbi_uc*>(png.data()), int(png.size()), &width,
                                          &height, &channels));
        // Only the page header is read here; the pixels are not decoded.
        EXPECT_EQ(channels, 4);
        for (const auto& [code, g] : font.glyphs) {
            EXPECT_GE(g.x, 0) << code;
            EXPECT_GE(g.y, 0) << code;
            // A glyph may end exactly on the page's right or bottom edge, but not past it.
            EXPECT_LE(g.x + g.width, width) << code;
            EXPECT_LE(g.y + g.height, height) << code;
            EXPECT_GT(g.xadvance, 0) << code;
        }
    }
}

TEST(Bitmap_Fonts, Each_Font_Has_The_Fallback_Mark_Icons_And_Its_Texts_Characters) {
    std::map<Script, std::set<uint32_t>> needed = Code_Points_By_Script();
    ASSERT_FALSE(needed[latin].empty());
    // The debug font's set is printable ASCII, code points 32 through 126.
    for (uint32_t c = 32; c < 127; ++c) needed[ascii].insert(c);
    for (const Font_Case& c : FONTS) {
        SCOPED_TRACE(c.description);
        Parsed_Font font;
        ASSERT_TRUE(Parse_Font(Read_Data_File(c.description), font));
        EXPECT_TRUE(font.glyphs.count('?'));
        // Each of the seven icon code points must exist with a non-zero width. The ASSERT ends the
        // whole test at the first missing one, not just this font's checks.
        for (uint32_t icon = 0x2080; icon <= 0x2086; ++icon) {
            ASSERT_TRUE(font.glyphs.count(icon)) << std::hex << icon;
            EXPECT_GT(font.glyphs[icon].width, 0);
        }
        for (uint32_t code : needed[c.script]) EXPECT_TRUE(font.glyphs.count(code)) << "U+" << std::hex << code;
    }
}

TEST(Bitmap_Fonts, Glyph_Pixels_Are_Drawn_And_Latin_Fonts_Kern) {
    for (const Font_Case& c : FONTS) {
        SCOPED_TRACE(c.description);
        Parsed_Font font;
        ASSERT_TRUE(Parse_Font(Read_Data_File(c.description), font));
        std::string png = Read_Data_File(c.page);
        int width = 0, height = 0, channels = 0;
        stbi_uc* pixels = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(png.data()), int(png.size()),
                                                &width, &height, &channels, 4);
        ASSERT_NE(pixels, nullptr);
        // Uses the 'A' glyph as a sample: more than an eighth of its rectangle must have alpha
        // above 128. For example, a 10x16 glyph needs more than 20 such texels.
        const Glyph& a = font.glyphs['A'];
        int covered = 0;
        for (int y = a.y; y < a.y + a.height; ++y)
            for (int x = a.x; x < a.x + a.width; ++x) covered += pixels[(y * width + x) * 4 + 3] > 128;
        stbi_image_free(pixels);
        EXPECT_GT(covered, a.width * a.height / 8);
        // Only latin fonts are required to carry kerning pairs.
        if (c.script == latin) {
            EXPECT_GT(font.kerning_count, 0);
        }
    }
}

// The renderer itself, on small requests.
class Font_Renderer : public ::testing::Test {
protected:
    // Both faces load from fixed system font paths. If either is missing, the fatal failure here
    // means the test body does not run.
    void SetUp() override {
        sans = Load_Truetype_Face("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
        cjk = Load_Truetype_Face("/usr/share/fonts/truetype/wqy/wqy-microhei.ttc");
        ASSERT_NE(sans, nullptr);
        ASSERT_NE(cjk, nullptr);
    }
    void TearDown() override {
        Free_Truetype_Face(sans);
        Free_Truetype_Face(cjk);
    }
    Truetype_Face* sans = nullptr;
    Truetype_Face* cjk = nullptr;
};

// A character neither face draws would reach the player as "?": the build
// stops and names it instead of leaving it out.
TEST_F(Font_Renderer, A_Character_No_Face_Draws_Is_An_Error_That_Names_It) {
    // The first render has no fallback face, and the test expects the primary face to lack U+4E00.
    // The error must name both the request and the code point, and no XML may be produced.
    Font_Request request;
    request.name = "font_fixture";
    request.primary = sans;
    request.pixel_size = 20;
    request.code_points = {'?', 'A', 0x4E00};
    Rendered_Font font = Render_Font(request);
    EXPECT_NE(font.error.find("font_fixture"), std::string::npos) << font.error;
    EXPECT_NE(font.error.find("U+4E00"), std::string::npos) << font.error;
    EXPECT_TRUE(font.xml.empty());

    request.fallback = cjk;  // with a face that has it, the same request renders
    font = Render_Font(request);
    EXPECT_EQ(font.error, "");
    Parsed_Font parsed;
    // The XML from the second render must parse as the game reads it and contain the ideograph.
    ASSERT_TRUE(Parse_Font(font.xml, parsed));
    EXPECT_TRUE(parsed.glyphs.count(0x4E00));
}

// A CJK menu font grows with its translation: the Latin base set and 1,600
// ideographs at the large menu size are more than a 2048 x 2048 page holds.
TEST_F(Font_Renderer, A_Large_Ideograph_Set_Fits_One_Page) {
    Font_Request request;
    request.name = "font_fixture_large";
    request.primary = cjk;
    request.fallback = sans;
    request.pixel_size = 56;
    // Kerning is turned off, so only glyph placement on the page is exercised.
    request.kerning = false;
    // The request holds 95, then 224, then 1,600 code points, 1,919 glyphs in all.
    for (uint32_t c = 32; c < 127; ++c) request.code_points.push_back(c);
    for (uint32_t c = 0xA0; c < 0x180; ++c) request.code_points.push_back(c);
    for (uint32_t c = 0x4E00; c < 0x4E00 + 1600; ++c) request.code_points.push_back(c);
    Rendered_Font font = Render_Font(request);
    ASSERT_EQ(font.error, "");
    // The page area must exceed one 2048x2048 page while each side stays within 4096, so the
    // renderer must pick a single page larger than 2048.
    EXPECT_GT(font.width * font.height, 2048 * 2048);
    EXPECT_LE(font.width, 4096);
    EXPECT_LE(font.height, 4096);
    Parsed_Font parsed;
    ASSERT_TRUE(Parse_Font(font.xml, parsed));
    // The request has no repeated code points, so equal sizes mean each requested code point came
    // back as exactly one glyph.
    EXPECT_EQ(parsed.glyphs.size(), request.code_points.size());
    for (const auto& [code, g] : parsed.glyphs) {
        // Each glyph must fit on the page the renderer reported, which may be wider or taller than
        // 2048.
        EXPECT_LE(g.x + g.width, font.width) << code;
        EXPECT_LE(g.y + g.height, font.height) << code;
    }
}

}  // namespace
