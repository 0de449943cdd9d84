// Every line the game shows in a speech balloon or on a button tip page, in
// every language, laid out the way the game lays it out: with the generated font
// its style names for the language, wrapped at the style's width. A word (or a
// run of CJK text without a break) wider than that would stick out of its frame.
#include "shipped_data.h"

#include "engine/graphics/format_handlers.h"
#include "engine/graphics/texture.h"
#include "engine/reflection/engine_data_types.h"
#include "engine/resources/resource_types.h"
#include "engine/scene2d/node_tree_2d.h"
#include "engine/text/localization.h"
#include "engine/text/text_font.h"
#include "engine/text/text_layout.h"
#include "game/assets/asset_manifest.h"
#include "game/schema/config_id_tables.h"
#include "game/schema/config_ids.h"
#include "game/schema/config_types_menus.h"

#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

using Style = Speech_Balloon_Style_Config_Id;

// Which balloon shows a text, by the start of its string or group id; the first
// row that matches decides. Storytellers speak in their own style, bosses in
// theirs, shops and signs in the shop's and the sign's.
struct Style_Rule {
    const char* id_start;
    Style style;  // NONE: the tip page's text
};
// The tip page's text: the menu's small font, 48 units high and wrapped at 1120
// (the layout's "menu_tip_content").
const float TIP_LINE_HEIGHT = 48.0f;
const float TIP_WIDTH = 1120.0f;

const Style_Rule STYLE_RULES[] = {
    {"menu_tip_title", Style(-2)},       {"menu_tip_keyboard_arrow_keys", Style(-2)},
    {"menu_tip_", Style::NONE},
    {"meta_god_", Style::god},           {"god_", Style::god_hologram},
    {"shady_bird_", Style::crow},        {"crow_", Style::crow},
    {"frogsy_", Style::basic},           {"moolama_", Style::basic},
    {"taxman_", Style::basic},           {"weaponsmith_", Style::basic},
    {"prisoner_", Style::basic},         {"shop_", Style::shop},
    {"sign_", Style::sign},              {"tutorial_sign_", Style::sign},
    {"boss_1_", Style::boss_1},          {"boss_2_", Style::boss_2},
    {"boss_3_", Style::boss_3},          {"boss_4_", Style::boss_4},
    {"boss_5_", Style::boss_5},          {"boss_6_", Style::boss_6},
    {"boss_sheep_", Style::boss_sheep},  {"boss_director_", Style::boss_director},
};

const Style_Rule* Find_Rule(const std::string& id) {
    for (const Style_Rule& rule : STYLE_RULES)
        if (id.rfind(rule.id_start, 0) == 0) return int32_t(rule.style) == -2 ? nullptr : &rule;
    return nullptr;
}

std::string Read_Build_File(const char* manifest_path) {
    std::string path = manifest_path ? manifest_path : "";
    for (char& c : path)
        if (c == '\\') c = '/';
    std::ifstream in(std::string(HM_BUILD_DIR_PATH) + "/" + path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The 24 generated fonts as the game makes them; their pages are never uploaded.
struct Generated_Fonts {
    std::unique_ptr<Resource_Handler> handler = Create_BMFont_Font_Handler();
    Texture_Data page;
    std::vector<void*> loaded;
    std::vector<Resource_Handle> handles;
    std::shared_ptr<Text_Font> fonts[FONT_COUNT];

    Generated_Fonts() {
        // A page size of its own gives every glyph its own texture corners.
        page.width = page.height = 4096.0f;
        Resource_Handle texture = std::make_shared<Resource_Entry>();
        texture->data = &page;
        handles.push_back(texture);
        for (int i = 0; i < FONT_COUNT; ++i) {
            const int32_t asset = Find_Asset_Index(FONT_TABLE[i].description_asset_name);
            const std::string bytes = Read_Build_File(Get_Asset_Path(asset));
            if (bytes.empty()) continue;
            Resource_Buffer buffer = handler->Allocate_Buffer(int32_t(bytes.size()));
            memcpy(buffer.data, bytes.data(), bytes.size());
            void* font = handler->Prepare(handler->Load(Resource_Description(), buffer), nullptr, 0);
            if (!font) continue;
            loaded.push_back(font);
            Resource_Handle description = std::make_shared<Resource_Entry>();
            description->data = font;
            handles.push_back(description);
            fonts[i] = std::make_shared<Text_Font>(texture, description, FONT_TABLE[i].description_asset_name,
                                                   FONT_TABLE[i].marker > 0 ? FONT_TABLE[i].line_height_change : 0);
        }
    }
    ~Generated_Fonts() {
        for (std::shared_ptr<Text_Font>& font : fonts) font.reset();
        for (Resource_Handle& handle : handles) handle->data = nullptr;
        for (void* font : loaded) handler->Free(font);
    }
};

// A tag stands for a number or a key name when the game shows the line.
std::string Fill_Tags(const char* text) {
    std::string out;
    for (const char* p = text; *p; ++p) {
        const char* end = *p == '<' ? strchr(p, '>') : nullptr;
        if (!end) {
            out += *p;
            continue;
        }
        out += "9999";
        p = end;
    }
    return out;
}

struct Balloon_Text {
    std::string where;  // "de shady_bird_intro[2]"
    int32_t language;
    std::string text;
    Style style;
};

std::vector<Balloon_Text> Balloon_Texts() {
    std::vector<Balloon_Text> texts;
    tinyxml2::XMLDocument strings;
    std::ifstream in(std::string(HM_SOURCE_DIR_PATH) + "/data/strings.l10n.xml", std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (strings.Parse(bytes.data(), bytes.size()) != tinyxml2::XML_SUCCESS || !strings.RootElement()) return texts;
    int32_t language = 0;
    for (const tinyxml2::XMLElement* lang = strings.RootElement()->FirstChildElement(); lang;
         lang = lang->NextSiblingElement(), ++language) {
        const std::string language_name = lang->Attribute("name") ? lang->Attribute("name") : "?";
        for (const tinyxml2::XMLElement* e = lang->FirstChildElement(); e; e = e->NextSiblingElement()) {
            const std::string id = e->Attribute("id") ? e->Attribute("id") : "";
            const Style_Rule* rule = Find_Rule(id);
            if (!rule) continue;
            if (strcmp(e->Name(), "s") == 0) {
                if (e->GetText()) texts.push_back({language_name + " " + id, language, Fill_Tags(e->GetText()), rule->style});
                continue;
            }
            int line = 0;
            for (const tinyxml2::XMLElement* t = e->FirstChildElement(); t; t = t->NextSiblingElement(), ++line)
                if (t->GetText())
                    texts.push_back({language_name + " " + id + "[" + std::to_string(line) + "]", language,
                                     Fill_Tags(t->GetText()), rule->style});
        }
    }
    return texts;
}

// A closing mark that overflows a line hangs past its end, as the layout places
// it, and the balloon's frame grows to hold it: the widest line is measured
// without it.
const uint32_t HANGING_MARKS[] = {0x3001, 0x3002, 0xFF0C, 0xFF01, 0xFF1A, 0xFF1B, 0xFF1F, 0x2026};

bool Is_Glyph_Of(const Node_2D& node, const Sprite_Frame* frame) {
    return frame && node.u0 == frame->u_min && node.v0 == frame->v_min && node.u1 == frame->u_max &&
           node.v1 == frame->v_max;
}

float Line_Width(Node_Tree_2D& tree, Node_2D* block, const Text_Font& font) {
    float left = 0.0f, right = 0.0f;
    bool any = false;
    for (Node_2D* line = tree.Get_First_Child(block); line; line = tree.Get_Next_Sibling(line)) {
        Node_2D* last = nullptr;
        for (Node_2D* glyph = tree.Get_First_Child(line); glyph; glyph = tree.Get_Next_Sibling(glyph)) last = glyph;
        for (Node_2D* glyph = tree.Get_First_Child(line); glyph; glyph = tree.Get_Next_Sibling(glyph)) {
            bool hangs = false;
            if (glyph == last)
                for (const uint32_t mark : HANGING_MARKS) hangs = hangs || Is_Glyph_Of(*glyph, font.Find_Glyph_Frame(mark));
            if (hangs) continue;
            const Rect2D box = tree.Get_World_Bounds(glyph);
            left = any ? std::min(left, box.min.x) : box.min.x;
            right = any ? std::max(right, box.max.x) : box.max.x;
            any = true;
        }
    }
    return any ? right - left : 0.0f;
}

TEST(Balloon_Text_Fit, EveryBalloonAndTipLineFitsItsWidthInEveryLanguage) {
    const Tweak_DB& db = *Get_Shipped_Data().db;
    Generated_Fonts fonts;
    for (int i = 0; i < FONT_COUNT; ++i) ASSERT_NE(fonts.fonts[i], nullptr) << FONT_TABLE[i].description_asset_name;
    const std::vector<Balloon_Text> texts = Balloon_Texts();
    ASSERT_GT(texts.size(), 1000u);

    int checked = 0;
    Node_Tree_2D tree;
    for (const Balloon_Text& text : texts) {
        const bool tip = text.style == Style::NONE;
        const Speech_Balloon_Style_Config* style = tip ? nullptr : db.Get_Speech_Balloon_Style_Config(text.style);
        const int32_t slot = tip ? int32_t(font_slot_menu_small) : int32_t(style->font);
        ASSERT_TRUE(slot >= 0 && slot < FONT_SLOT_COUNT) << text.where;
        const int32_t group = L10n_Font_Group_Of_Language(text.language);
        const Text_Font& font = *fonts.fonts[FONT_SLOT_TABLE[group][slot]];
        // In the font's own pixels, as the layout measures.
        const float limit = tip ? TIP_WIDTH / font.Get_Scale(TIP_LINE_HEIGHT) : style->max_text_width * 768.0f;
        Node_2D* block = Text_Layout(tree, font, text.text.c_str(), -1, 0, 0, limit, nullptr);
        ASSERT_NE(block, nullptr) << text.where;
        const float width = Line_Width(tree, block, font);
        EXPECT_LE(width, limit + 0.5f) << text.where << " is " << width << " px wide in a line of " << limit
                                       << ": \"" << text.text << "\"";
        tree.Free_Node(block, true);
        ++checked;
    }
    RecordProperty("lines", checked);
}

// Boss 5's intro is five lines, each its own balloon: all five of every
// language go through the measure above in the boss's style.
TEST(Balloon_Text_Fit, BossFiveIntroLinesAreAllMeasuredInTheBossStyle) {
    int lines = 0;
    for (const Balloon_Text& text : Balloon_Texts())
        if (text.where.find(" boss_5_intro_shout[") != std::string::npos) {
            EXPECT_EQ(text.style, Style::boss_5) << text.where;
            ++lines;
        }
    EXPECT_EQ(lines, 5 * 10);
}

}  // namespace
