// Writes the game's bitmap fonts (descriptions under font\, pages under
// gfx\font\) and the debug font of the test pictures. Each font covers the
// characters that the strings of its languages use, plus a base set, the
// line-break characters and the icon glyphs, so a later translation only needs
// a rebuild; a character that no face draws stops the build with its code.
#include <tinyxml2.h>

#include <algorithm>
#include <atomic>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "datagen/common/datagen_common.h"
#include "datagen/fonts/font_render.h"

namespace {

enum Script { latin, japanese, korean, chinese, debug_ascii, script_count };

enum Face_Id { sans, sans_bold, sans_mono, serif_bold, cjk, face_count };

const char* const FACE_FILES[face_count] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSerif-Bold.ttf",
    "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
};

struct Font_Def {
    const char* name;
    Face_Id face;
    int pixel_size;
    Script script;
};

// Sizes by role: HUD numbers read at a glance, menu titles large, speech
// balloons compact, the bosses and the god loud.
const Font_Def FONTS[] = {
    {"font_hud_bar_numbers", sans_bold, 28, latin},
    {"font_hud_chain_info", sans_bold, 20, latin},
    {"font_hud_chain_numbers", sans_bold, 52, latin},
    {"font_hud_small", sans_bold, 22, latin},
    {"font_hud_small_ja", cjk, 22, japanese},
    {"font_hud_small_ko", cjk, 22, korean},
    {"font_hud_small_zhs", cjk, 22, chinese},
    {"font_menu_large", sans_bold, 56, latin},
    {"font_menu_large_ja", cjk, 56, japanese},
    {"font_menu_large_ko", cjk, 56, korean},
    {"font_menu_large_zhs", cjk, 56, chinese},
    {"font_menu_small", sans, 34, latin},
    {"font_menu_small_ja", cjk, 34, japanese},
    {"font_menu_small_ko", cjk, 34, korean},
    {"font_menu_small_zhs", cjk, 34, chinese},
    {"font_speech_1", sans, 26, latin},
    {"font_speech_1_ja", cjk, 26, japanese},
    {"font_speech_1_ko", cjk, 26, korean},
    {"font_speech_1_zhs", cjk, 26, chinese},
    {"font_speech_boss", serif_bold, 34, latin},
    {"font_speech_epic_ja", cjk, 38, japanese},
    {"font_speech_epic_ko", cjk, 38, korean},
    {"font_speech_epic_zhs", cjk, 38, chinese},
    {"font_speech_god", serif_bold, 40, latin},
    {"font_debug", sans_mono, 16, debug_ascii},
};

// Language index -> the fonts that show it (simplified Chinese 3, Japanese 4,
// Korean 9; the rest use the Latin fonts).
Script Script_Of_Language(int language) {
    switch (language) {
        case 3: return chinese;
        case 4: return japanese;
        case 9: return korean;
        default: return latin;
    }
}

void Add_Utf8(std::set<uint32_t>& out, const char* text) {
    const auto* p = reinterpret_cast<const unsigned char*>(text);
    while (*p) {
        uint32_t c = *p;
        int extra = 0;
        if (c >= 0xF0) { c &= 0x07; extra = 3; }
        else if (c >= 0xE0) { c &= 0x0F; extra = 2; }
        else if (c >= 0xC0) { c &= 0x1F; extra = 1; }
        ++p;
        for (int i = 0; i < extra && (*p & 0xC0) == 0x80; ++i, ++p) c = (c << 6) | (*p & 0x3F);
        if (c >= 32 && c != 0x7F) out.insert(c);
    }
}

void Add_Element_Text(std::set<uint32_t>& out, const tinyxml2::XMLElement* element) {
    if (element->GetText()) Add_Utf8(out, element->GetText());
    for (const auto* child = element->FirstChildElement(); child; child = child->NextSiblingElement())
        Add_Element_Text(out, child);
}

void Add_Range(std::set<uint32_t>& out, uint32_t first, uint32_t last) {
    for (uint32_t c = first; c <= last; ++c) out.insert(c);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: datagen_fonts <data dir> <source dir>\n");
        return 2;
    }
    Datagen_Output out("datagen_fonts", argv[1]);

    std::set<uint32_t> sets[script_count];
    std::set<uint32_t> common;
    Add_Range(common, 32, 126);
    Add_Range(common, 0xA0, 0x17F);  // Western and Central European letters
    for (uint32_t c : {0x2013u, 0x2014u, 0x2018u, 0x2019u, 0x201Cu, 0x201Du, 0x2022u, 0x2026u, 0x20ACu,
                       0x3000u, 0x3001u, 0x3002u, 0xFF01u, 0xFF0Cu, 0xFF1Au, 0xFF1Bu, 0xFF1Fu})
        common.insert(c);
    Add_Range(common, 0x2080, 0x2086);  // icon glyphs
    for (int s = latin; s < debug_ascii; ++s) sets[s] = common;
    Add_Range(sets[debug_ascii], 32, 126);
    Add_Range(sets[debug_ascii], 0x2080, 0x2086);

    std::string strings_path = std::string(argv[2]) + "/data/strings.l10n.xml";
    tinyxml2::XMLDocument strings;
    if (strings.LoadFile(strings_path.c_str()) != tinyxml2::XML_SUCCESS || !strings.RootElement()) {
        out.Fail("cannot read %s", strings_path.c_str());
        return out.Finish();
    }
    int language = 0;
    for (const auto* lang = strings.RootElement()->FirstChildElement(); lang;
         lang = lang->NextSiblingElement(), ++language) {
        Add_Element_Text(sets[Script_Of_Language(language)], lang);
        // The language list shows every language's own name in the current font.
        for (const auto* s = lang->FirstChildElement("s"); s; s = s->NextSiblingElement("s")) {
            const char* id = s->Attribute("id");
            if (id && std::string(id) == "language_name" && s->GetText())
                for (int t = latin; t < debug_ascii; ++t) Add_Utf8(sets[t], s->GetText());
        }
    }

    Truetype_Face* faces[face_count] = {};
    for (int f = 0; f < face_count; ++f) {
        faces[f] = Load_Truetype_Face(FACE_FILES[f]);
        if (!faces[f]) {
            out.Fail("cannot load %s (scripts/install-deps installs it)", FACE_FILES[f]);
            return out.Finish();
        }
    }

    constexpr size_t font_count = sizeof(FONTS) / sizeof(FONTS[0]);
    std::vector<Rendered_Font> rendered(font_count);
    std::atomic<size_t> next{0};
    auto worker = [&]() {
        for (size_t i = next++; i < font_count; i = next++) {
            const Font_Def& def = FONTS[i];
            Font_Request request;
            request.name = def.name;
            request.primary = faces[def.face];
            // Latin fonts borrow the few CJK characters of the language names;
            // CJK fonts take Latin letters their face lacks from DejaVu.
            request.fallback = def.face == cjk ? faces[sans] : faces[cjk];
            request.pixel_size = def.pixel_size;
            request.code_points.assign(sets[def.script].begin(), sets[def.script].end());
            request.kerning = def.face != cjk;
            rendered[i] = Render_Font(request);
        }
    };
    unsigned thread_count = std::max(1u, std::min(4u, std::thread::hardware_concurrency()));
    std::vector<std::thread> threads;
    for (unsigned t = 0; t < thread_count; ++t) threads.emplace_back(worker);
    for (std::thread& thread : threads) thread.join();

    for (size_t i = 0; i < font_count; ++i) {
        const Rendered_Font& font = rendered[i];
        if (!font.error.empty()) {
            out.Fail("%s", font.error.c_str());
            continue;
        }
        std::string name = FONTS[i].name;
        bool is_debug = FONTS[i].script == debug_ascii;
        out.Write((is_debug ? "gfx_test\\" : "font\\") + name + ".bmfont.xml", font.xml);
        out.Write_Png((is_debug ? "gfx_test\\" : "gfx\\font\\") + name + ".png", font.width, font.height, 4,
                      font.rgba.data());
    }
    for (Truetype_Face* face : faces) Free_Truetype_Face(face);
    return out.Finish();
}
