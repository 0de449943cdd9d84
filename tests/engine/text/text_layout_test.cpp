// Text layout: where each glyph lands for wrapping, line breaks, kerning,
// alignment, multi-byte characters and glyphs the font lacks (logged once).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene2d/node_tree_2d.h"
#include "engine/text/text_layout.h"
#include "font_fixture.h"
#include "support/log_capture.h"

namespace {

struct Placed_Glyph {
    int line;
    float x;
    float y;
};

std::vector<Placed_Glyph> Placed_Glyphs(Node_Tree_2D& tree, Node_2D* root) {
    std::vector<Placed_Glyph> out;
    int line = 0;
    for (Node_2D* l = tree.Get_First_Child(root); l; l = tree.Get_Next_Sibling(l), ++line)
        for (Node_2D* g = tree.Get_First_Child(l); g; g = tree.Get_Next_Sibling(g)) {
            const Node_2D world = tree.Get_World_Node(g);
            out.push_back({line, world.x, world.y});
        }
    return out;
}

struct Layout_Case {
    const char* name;
    const char* text;
    float max_width;
    int32_t horizontal;
    int32_t vertical;
    std::vector<Placed_Glyph> expected;
};

// Glyphs sit at (pen x + 1, pen y + 2); advances 10, space 5, wide 20; lines 12 apart.
const Layout_Case k_cases[] = {
    {"two letters", "AB", 0.0f, -1, -1, {{0, 1, 2}, {0, 11, 2}}},
    {"carriage return has no glyph", "A\r\nB", 0.0f, -1, -1, {{0, 1, 2}, {1, 1, 14}}},
    {"wrap drops the space", "A B", 15.0f, -1, -1, {{0, 1, 2}, {1, 1, 14}}},
    {"no wrapping without a width", "A B", -1.0f, -1, -1, {{0, 1, 2}, {0, 11, 2}, {0, 16, 2}}},
    {"long word stays on its line", "ABBB", 15.0f, -1, -1, {{0, 1, 2}, {0, 11, 2}, {0, 21, 2}, {0, 31, 2}}},
    {"fullwidth comma stays at the line end", "A\xEF\xBC\x8C" "B", 25.0f, -1, -1,
     {{0, 1, 2}, {0, 11, 2}, {1, 1, 14}}},
    {"kerning pair shifts the second", "AV", 0.0f, -1, -1, {{0, 1, 2}, {0, 8, 2}}},
    {"unlisted pair is not shifted", "VA", 0.0f, -1, -1, {{0, 1, 2}, {0, 11, 2}}},
    {"centred and bottom aligned", "AB", 0.0f, 0, 1, {{0, -9, -10}, {0, 1, -10}}},
    {"each line centred on its own", "AB\nA", 0.0f, 0, -1, {{0, -9, 2}, {0, 1, 2}, {1, -4, 14}}},
    {"right aligned", "AB", 0.0f, 1, -1, {{0, -19, 2}, {0, -9, 2}}},
    {"two and three byte characters", "\xC3\xA9\xE4\xB8\xAD" "B", 0.0f, -1, -1,
     {{0, 1, 2}, {0, 11, 2}, {0, 31, 2}}},
    {"missing glyph drawn as question mark", "AxB", 0.0f, -1, -1, {{0, 1, 2}, {0, 11, 2}, {0, 21, 2}}},
    {"sequence cut by the end", "A\xC3", 0.0f, -1, -1, {{0, 1, 2}}},
};

TEST(Text_Layout, Glyph_Placement) {
    Font_Fixture font;
    for (const Layout_Case& c : k_cases) {
        SCOPED_TRACE(c.name);
        auto tree = std::make_unique<Node_Tree_2D>();
        Node_2D* root = Text_Layout(*tree, *font.text_font, c.text, c.horizontal, c.vertical, bm_alpha_premult,
                                    c.max_width, nullptr);
        ASSERT_NE(root, nullptr);
        const std::vector<Placed_Glyph> placed = Placed_Glyphs(*tree, root);
        ASSERT_EQ(placed.size(), c.expected.size());
        for (size_t i = 0; i < placed.size(); ++i) {
            EXPECT_EQ(placed[i].line, c.expected[i].line) << "glyph " << i;
            EXPECT_FLOAT_EQ(placed[i].x, c.expected[i].x) << "glyph " << i;
            EXPECT_FLOAT_EQ(placed[i].y, c.expected[i].y) << "glyph " << i;
        }
        // Only the block's nodes remain besides the tree root; freeing it frees them all.
        tree->Free_Node(root, true);
        EXPECT_EQ(tree->Get_Node_Count(), 1);
    }
}

TEST(Text_Layout, Glyph_Nodes_Carry_Frame_And_Blend_Mode) {
    Font_Fixture font;
    auto tree = std::make_unique<Node_Tree_2D>();
    Node_2D* root = Text_Layout(*tree, *font.text_font, "Ax", -1, -1, bm_additive, 0.0f, nullptr);
    Node_2D* line = tree->Get_First_Child(root);
    Node_2D* a = tree->Get_First_Child(line);
    Node_2D* question = tree->Get_Next_Sibling(a);
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(a->blend_mode, bm_additive);
    EXPECT_FLOAT_EQ(a->width, 8.0f);
    EXPECT_FLOAT_EQ(a->u0, 0.0f);
    EXPECT_FLOAT_EQ(a->u1, 8.0f / 128.0f);
    EXPECT_FLOAT_EQ(question->u0, font.text_font->Find_Glyph_Frame('?')->u_min);
}

TEST(Text_Layout, Character_Skipped_When_Font_Lacks_Question_Mark) {
    Font_Fixture font(7, false);
    auto tree = std::make_unique<Node_Tree_2D>();
    Node_2D* root = Text_Layout(*tree, *font.text_font, "AxB", -1, -1, bm_alpha, 0.0f, nullptr);
    const std::vector<Placed_Glyph> placed = Placed_Glyphs(*tree, root);
    ASSERT_EQ(placed.size(), 2u);
    EXPECT_FLOAT_EQ(placed[1].x, 11.0f);
}

// A missing glyph is a fault in the data set, worth one line: not one per
// layout, since a balloon lays its text out again and again.
TEST(Text_Layout, Missing_Glyph_Logged_Once_Per_Font_And_Character) {
    Font_Fixture latin(7, true, "font_latin");
    Font_Fixture other(7, true, "font_other");
    Font_Fixture no_mark(7, false, "font_no_mark");
    auto tree = std::make_unique<Node_Tree_2D>();
    Log_Capture log;
    auto lay_out = [&](const Font_Fixture& font, const char* text) {
        tree->Free_Node(Text_Layout(*tree, *font.text_font, text, -1, -1, bm_alpha, 0.0f, nullptr), true);
    };
    for (int round = 0; round < 3; ++round) {
        lay_out(latin, "AxBx\xE3\x81\x82");  // x twice, and a kana
        lay_out(other, "x");
        lay_out(no_mark, "x");
    }
    EXPECT_EQ(log.Count("Text_Layout: Font 'font_latin' has no glyph for U+0078, drawn as '?'."), 1);
    EXPECT_EQ(log.Count("Text_Layout: Font 'font_latin' has no glyph for U+3042, drawn as '?'."), 1);
    EXPECT_EQ(log.Count("Text_Layout: Font 'font_other' has no glyph for U+0078, drawn as '?'."), 1);
    EXPECT_EQ(log.Count("Text_Layout: Font 'font_no_mark' has no glyph for U+0078, left out."), 1);
    EXPECT_EQ(log.Count("has no glyph"), 4);
}

struct Counting_Listener : Glyph_Listener {
    std::vector<int32_t> indexes;
    int32_t count = -1;
    void On_Glyph(Node_2D*, int32_t index, int32_t glyph_count) override {
        indexes.push_back(index);
        count = glyph_count;
    }
};

TEST(Text_Layout, Listener_Once_Per_Glyph_Unless_Nothing_Has_Width) {
    Font_Fixture font;
    auto tree = std::make_unique<Node_Tree_2D>();
    Counting_Listener listener;
    Text_Layout(*tree, *font.text_font, "A B", -1, -1, bm_alpha, 15.0f, &listener);
    EXPECT_EQ(listener.indexes, (std::vector<int32_t>{0, 1}));
    EXPECT_EQ(listener.count, 2);

    Counting_Listener none;
    Text_Layout(*tree, *font.text_font, "\n\n", 0, 0, bm_alpha, 0.0f, &none);
    EXPECT_TRUE(none.indexes.empty());
    // A null text gives an empty block.
    Node_2D* empty = Text_Layout(*tree, *font.text_font, nullptr, 0, 0, bm_alpha, 0.0f, nullptr);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(tree->Get_First_Child(empty), nullptr);
}

TEST(Text_Layout, Out_Of_Nodes_Leaves_The_Rest_Out) {
    Font_Fixture font;
    auto tree = std::make_unique<Node_Tree_2D>();
    for (int i = 0; i < NODE_TREE_CAPACITY - 6; ++i) ASSERT_NE(tree->Alloc_Node(nullptr, false), nullptr);
    // Block root, line and three glyphs fit; the rest is refused, not a crash.
    Node_2D* root = Text_Layout(*tree, *font.text_font, "ABABAB", -1, -1, bm_alpha, 0.0f, nullptr);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(Placed_Glyphs(*tree, root).size(), 3u);
    EXPECT_EQ(Text_Layout(*tree, *font.text_font, "A", -1, -1, bm_alpha, 0.0f, nullptr), nullptr);
}

TEST(Text_Layout, Block_Align_Uses_Bounds) {
    Font_Fixture font;
    auto tree = std::make_unique<Node_Tree_2D>();
    Node_2D* root = Text_Layout(*tree, *font.text_font, "AB", -1, -1, bm_alpha, 0.0f, nullptr);
    // Glyph quads span x 1 .. 19 and y 2 .. 12.
    Text_Block_Align(root, 0, 1);
    EXPECT_FLOAT_EQ(root->x, -9.0f);
    EXPECT_FLOAT_EQ(root->y, -10.0f);
}

}  // namespace

namespace {

// A font description from outside may place a glyph anywhere: one that lies off
// every texture (or whose edge, position plus size, passes the int range) is left
// out and logged, and the text shows '?' in its place.
TEST(Text_Font, A_Glyph_Off_Any_Texture_Is_Left_Out_And_Logged) {
    struct Case {
        const char* name;
        int32_t x, y, width, height;
        bool kept;
    };
    const Case cases[] = {
        {"edge past the int range across", 2147483000, 0, 1000, 10, false},
        {"edge past the int range down", 0, 2147483000, 8, 1000, false},
        {"both at the int limit", 2147483647, 2147483647, 2147483647, 2147483647, false},
        {"negative position", -8, 0, 8, 10, false},
        {"negative size", 0, 0, -8, 10, false},
        {"past the largest texture", 65536 - 7, 0, 8, 10, false},
        {"at the far edge of the largest texture", 65536 - 8, 65536 - 10, 8, 10, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Font_Fixture font(7, true, "font_far");
        for (BMFont::Character& glyph : font.description.chars) {
            if (glyph.id != 'B') continue;
            glyph.x = c.x;
            glyph.y = c.y;
            glyph.width = c.width;
            glyph.height = c.height;
        }
        Log_Capture log;
        font.text_font->Rebuild();
        EXPECT_EQ(font.text_font->Find_Glyph_Frame('B') != nullptr, c.kept);
        EXPECT_EQ(font.text_font->Find_Char('B') != nullptr, c.kept);
        EXPECT_NE(font.text_font->Find_Glyph_Frame('A'), nullptr);  // the rest stands
        EXPECT_EQ(log.Count("Text_Font: font_far: glyph 66 at "), c.kept ? 0 : 1);
        EXPECT_EQ(log.Count("lies outside any texture; left out."), c.kept ? 0 : 1);
        auto tree = std::make_unique<Node_Tree_2D>();
        Node_2D* root = Text_Layout(*tree, *font.text_font, "AB", -1, -1, bm_alpha, 0.0f, nullptr);
        EXPECT_EQ(Placed_Glyphs(*tree, root).size(), 2u);  // 'B' or the '?' in its place
    }
}

// Offsets, advances and kerning amounts move the pen. A glyph or pair that moves
// it further than a texture's side, either way, would carry the whole centred
// line (a title) out of sight and overflow the line's sums: it is left out and
// logged as a glyph off any texture is, and the text shows '?' for the glyph.
TEST(Text_Font, A_Glyph_Or_Pair_Moving_The_Pen_Past_Any_Texture_Is_Left_Out_And_Logged) {
    struct Case {
        const char* name;
        int32_t xoffset, yoffset, xadvance;  // of 'B'
        int32_t kerning;                     // of the pair A B; 0: not listed
        const char* logged;                  // null when everything is kept
        Placed_Glyph a, b;                   // "AB" centred, the top at 0
    };
    // 'A', then a glyph offset by (1, 2) with advance 10: the fixture's own 'B',
    // or the '?' that stands in for a 'B' left out.
    const Placed_Glyph PLAIN_A{0, -9, 2}, PLAIN_B{0, 1, 2};
    const char* const GLYPH_LINE = "Text_Font: font_far: glyph 66 offset by (";
    const char* const PAIR_LINE = "Text_Font: font_far: kerning of 65 before 66 by ";
    const Case cases[] = {
        {"a sane glyph", -3, 15, 0, 0, nullptr, {0, -4, 2}, {0, 2, 15}},
        {"a sane pair", 1, 2, 10, -2, nullptr, {0, -8, 2}, {0, 0, 2}},
        {"at the bound either way", 65536, -65536, 65536, 0, nullptr, {0, -32772, 2}, {0, 32773, -65536}},
        {"huge xoffset", 2147483000, 2, 10, 0, GLYPH_LINE, PLAIN_A, PLAIN_B},
        {"huge negative xoffset", -2147483000, 2, 10, 0, GLYPH_LINE, PLAIN_A, PLAIN_B},
        {"huge xadvance", 1, 2, 2147483000, 0, GLYPH_LINE, PLAIN_A, PLAIN_B},
        {"the most negative xadvance", 1, 2, INT32_MIN, 0, GLYPH_LINE, PLAIN_A, PLAIN_B},
        {"xadvance just past the bound", 1, 2, 65537, 0, GLYPH_LINE, PLAIN_A, PLAIN_B},
        {"huge yoffset", 1, 2147483000, 10, 0, GLYPH_LINE, PLAIN_A, PLAIN_B},
        {"huge negative yoffset", 1, -2147483000, 10, 0, GLYPH_LINE, PLAIN_A, PLAIN_B},
        // The pair goes; both glyphs stand, unshifted.
        {"huge kerning", 1, 2, 10, 2147483000, PAIR_LINE, PLAIN_A, PLAIN_B},
        {"huge negative kerning", 1, 2, 10, -2147483000, PAIR_LINE, PLAIN_A, PLAIN_B},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Font_Fixture font(7, true, "font_far");
        for (BMFont::Character& glyph : font.description.chars) {
            if (glyph.id != 'B') continue;
            glyph.xoffset = c.xoffset;
            glyph.yoffset = c.yoffset;
            glyph.xadvance = c.xadvance;
        }
        if (c.kerning != 0) font.description.kernings.push_back(BMFont::Kerning{'A', 'B', c.kerning});
        Log_Capture log;
        font.text_font->Rebuild();
        const bool glyph_kept = c.logged != GLYPH_LINE;
        EXPECT_EQ(font.text_font->Find_Char('B') != nullptr, glyph_kept);
        EXPECT_EQ(font.text_font->Find_Glyph_Frame('B') != nullptr, glyph_kept);
        EXPECT_EQ(font.text_font->Get_Kerning('A', 'V'), -3);  // the rest stands
        EXPECT_EQ(log.Count("Text_Font: "), c.logged ? 1 : 0) << testing::PrintToString(log.Lines());
        if (c.logged) {
            EXPECT_EQ(log.Count(c.logged), 1) << testing::PrintToString(log.Lines());
            EXPECT_EQ(log.Count("moves the pen further than any texture reaches (65536); left out."), 1);
        }
        auto tree = std::make_unique<Node_Tree_2D>();
        Node_2D* root = Text_Layout(*tree, *font.text_font, "AB", 0, -1, bm_alpha, 0.0f, nullptr);
        const std::vector<Placed_Glyph> placed = Placed_Glyphs(*tree, root);
        ASSERT_EQ(placed.size(), 2u);
        EXPECT_FLOAT_EQ(placed[0].x, c.a.x);
        EXPECT_FLOAT_EQ(placed[0].y, c.a.y);
        EXPECT_FLOAT_EQ(placed[1].x, c.b.x);
        EXPECT_FLOAT_EQ(placed[1].y, c.b.y);
    }
}

// The line height moves the pen down once a line: one beyond a texture's side
// counts as none (logged), so 128 lines of it cannot overflow the block's height.
TEST(Text_Font, A_Line_Height_Past_Any_Texture_Counts_As_None) {
    struct Case {
        const char* name;
        int32_t line_height;
        float second_line_y;  // of "A\nA", the top at 0: the glyph sits 2 below its line
        bool logged;
    };
    const Case cases[] = {
        {"the fixture's own", 12, 14, false},
        {"at the bound", 65536, 65538, false},
        {"huge", 2147483000, 2, true},
        {"huge negative", -2147483000, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Font_Fixture font(7, true, "font_tall");
        font.description.common.lineHeight = c.line_height;
        Log_Capture log;
        font.text_font->Rebuild();
        EXPECT_EQ(log.Count("Text_Font: font_tall: line height "), c.logged ? 1 : 0)
            << testing::PrintToString(log.Lines());
        EXPECT_EQ(font.text_font->Get_Line_Height(), c.logged ? 0 : c.line_height);
        auto tree = std::make_unique<Node_Tree_2D>();
        Node_2D* root = Text_Layout(*tree, *font.text_font, "A\nA", -1, -1, bm_alpha, 0.0f, nullptr);
        const std::vector<Placed_Glyph> placed = Placed_Glyphs(*tree, root);
        ASSERT_EQ(placed.size(), 2u);
        EXPECT_FLOAT_EQ(placed[1].y, c.second_line_y);
    }
}

}  // namespace
