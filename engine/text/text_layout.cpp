/*
 * Reads the text one code point at a time and puts a glyph node for each drawable character under
 * the current line node. Wrapping frees the glyphs read since the last break character and steps
 * the cursor back, so those characters are read again on a new line. Alignment then runs once,
 * from each line's width and the block's height. The Text_Tag functions append icon code points
 * and key names to a string.
 */
#include "engine/text/text_layout.h"

#include <algorithm>

#include "engine/core/fixed_array.h"
#include "engine/core/log.h"
#include "engine/reflection/engine_data_types.h"
#include "engine/scene2d/node_tree_2d.h"
#include "engine/text/l10n.h"
#include "engine/text/text_font.h"
#include "engine/text/utf8.h"

namespace {

// drop means that a wrap frees the break character itself rather than leaving it at the end of the
// line; only the first two rows set it.
struct Break_Row {
    uint32_t code_point;
    bool drop;
};

const Break_Row BREAK_TABLE[] = {
    {0x0020, true},  {0x3000, true},  {0x3001, false}, {0x3002, false}, {0xFF0C, false},
    {0xFF01, false}, {0xFF1A, false}, {0xFF1B, false}, {0xFF1F, false}, {0x2026, false},
};

// A line's pen takes at most one kerning and one advance per glyph (and one
// kerning more before the glyph limit stops it), a glyph sits one offset from
// the pen, and each line is one line height below the last; the font holds each
// of these to TEXT_FONT_MAX_PEN_MOVE, so no sum below leaves the int range.
static_assert(int64_t(TEXT_LAYOUT_MAX_GLYPHS + 1) * 2 * TEXT_FONT_MAX_PEN_MOVE + TEXT_FONT_MAX_PEN_MOVE <= INT32_MAX);
static_assert(int64_t(TEXT_LAYOUT_MAX_LINES + 1) * TEXT_FONT_MAX_PEN_MOVE + TEXT_FONT_MAX_PEN_MOVE <= INT32_MAX);

// width is the line's pen extent in font pixels; a wrap sets it back to the width recorded when
// the break character was read.
struct Layout_Line {
    Node_2D* node;
    int32_t width;
};

// The code point just before `position` in the text, 0 at its start.
uint32_t Preceding_Code_Point(const char* text, const char* position) {
    // Steps back to the lead byte and decodes forward, so the first code of the kerning pair is
    // the raw text character, even one drawn as '?'.
    if (position <= text) return 0;
    const char* cursor = position;
    Utf8_Step_Back(&cursor, text);
    return Utf8_Next(&cursor);
}

}  // namespace

bool Text_Is_Break_Character(uint32_t code_point, bool* drop) {
    for (const Break_Row& row : BREAK_TABLE) {
        if (row.code_point == code_point) {
            if (drop) *drop = row.drop;
            return true;
        }
    }
    return false;
}

Node_2D* Text_Layout(Node_Tree_2D& tree, const Text_Font& font, const char* text, int32_t horizontal,
                     int32_t vertical, int32_t blend_mode, float max_width, Glyph_Listener* listener) {
    Node_2D* root = tree.Alloc_Node(nullptr, true);
    if (!root || !text) return root;

    Fixed_Array<Layout_Line, TEXT_LAYOUT_MAX_LINES> lines;
    Fixed_Array<Node_2D*, TEXT_LAYOUT_MAX_GLYPHS> glyphs;
    const int32_t line_height = font.Get_Line_Height();
    int32_t pen_x = 0;
    int32_t pen_y = 0;
    // -1 until a break character is seen on the line. After that it counts the glyphs a wrap
    // frees: the break glyph itself when it drops, plus one for each glyph after it.
    int32_t break_count = -1;
    bool drop = false;
    int32_t width_at_break = 0;
    // The bottom of the lowest line that holds a glyph; empty lines after the last glyph do not
    // add to it.
    int32_t block_height = 0;

    // False when no further line can be made.
    auto start_line = [&]() -> bool {
        if (lines.Full()) {
            Log_Message("Text_Layout: More than %d lines, the rest of the text is left out.",
                        int(TEXT_LAYOUT_MAX_LINES));
            return false;
        }
        Node_2D* line = tree.Alloc_Node(nullptr, false);
        if (!line) return false;
        tree.Attach(root, line);
        if (lines.count > 0) {
            pen_x = 0;
            pen_y += line_height;
        }
        lines.Push(Layout_Line{line, 0});
        break_count = -1;
        width_at_break = 0;
        return true;
    };

    if (!start_line()) return root;
    const char* cursor = text;
    for (;;) {
        const char* start = cursor;
        const uint32_t read = Utf8_Next(&cursor);
        if (read == 0) break;
        // A CR makes no glyph and no advance; a LF starts a new line.
        if (read == 13) continue;
        if (read == 10) {
            if (!start_line()) break;
            continue;
        }
        uint32_t c = read;
        const BMFont::Character* glyph = font.Find_Char(c);
        if (!glyph) {
            c = '?';
            glyph = font.Find_Char(c);
            // Once per font and character: the same text is laid out again
            // whenever it changes, and a balloon may show it for many frames.
            if (font.First_Report_Of_Missing(read))
                Log_Message("Text_Layout: Font '%s' has no glyph for U+%04X, %s.", font.Get_Name(), unsigned(read),
                            glyph ? "drawn as '?'" : "left out");
            if (!glyph) continue;
        }
        if (start != text) pen_x += font.Get_Kerning(Preceding_Code_Point(text, start), c);

        if (glyphs.Full()) {
            Log_Message("Text_Layout: More than %d glyphs, the rest of the text is left out.",
                        int(TEXT_LAYOUT_MAX_GLYPHS));
            break;
        }
        Node_2D* node = tree.Alloc_Node(font.Find_Glyph_Frame(c), false);
        if (!node) break;
        node->x = float(glyph->xoffset + pen_x);
        node->y = float(glyph->yoffset + pen_y);
        node->blend_mode = uint8_t(blend_mode);
        Layout_Line& line = lines[lines.count - 1];
        tree.Attach(line.node, node);

        // Taken before this glyph updates the break state: the first break character on a line can
        // never wrap it, but a later one can wrap at itself.
        const bool had_break = break_count >= 0;
        bool drops = false;
        if (max_width > 0.0f && Text_Is_Break_Character(c, &drops)) {
            drop = drops;
            width_at_break = line.width;
            break_count = drop ? 1 : 0;
        } else if (break_count >= 0) {
            ++break_count;
        }
        pen_x += glyph->xadvance;
        glyphs.Push(node);

        // Trace with max width 100, advances of 30 and "ab cd": the space records width 60 and
        // count 1, and the pen reaches 90; 'c' makes the count 2 and the pen 120, so 'c' and the
        // space are freed and the width becomes 60. The cursor then steps back over 'c' only, and
        // 'c' starts the next line.
        if (had_break && float(pen_x) >= max_width) {
            for (int32_t k = 0; k < break_count && glyphs.count > 0; ++k) tree.Free_Node(glyphs[--glyphs.count], true);
            line.width = width_at_break;
            const int32_t back = drop ? break_count - 1 : break_count;
            for (int32_t k = 0; k < back; ++k) Utf8_Step_Back(&cursor, text);
            // When nothing is stepped back and the text ends here, no empty line is made.
            if (*cursor != 0 && !start_line()) break;
        }
        // Fetched again because the wrap may have started a new line, whose width and height are
        // counted from here on.
        Layout_Line& current = lines[lines.count - 1];
        current.width = std::max(current.width, pen_x);
        block_height = std::max(block_height, pen_y + line_height);
    }

    int32_t widest = 0;
    for (const Layout_Line& line : lines) widest = std::max(widest, line.width);
    // With no positive width, the lines stay unaligned and the listener is not called.
    if (widest == 0) return root;
    for (const Layout_Line& line : lines) {
        // h of -1, 0 or 1 gives 0, -w/2 or -w: a line of width 60, centred, sits at -30. Each line
        // uses its own width, while the block height is shared by all lines.
        line.node->x = -float(horizontal + 1) * 0.5f * float(line.width);
        line.node->y += -float(vertical + 1) * 0.5f * float(block_height);
    }
    if (listener)
        for (int32_t j = 0; j < glyphs.count; ++j) listener->On_Glyph(glyphs[j], j, glyphs.count);
    return root;
}

void Text_Block_Align(Node_2D* node, int32_t horizontal, int32_t vertical) {
    if (!node) return;
    const Rect2D bounds = node->Get_World_Bounds();
    node->x = -float(horizontal + 1) * 0.5f * (bounds.max.x - bounds.min.x);
    node->y = -float(vertical + 1) * 0.5f * (bounds.max.y - bounds.min.y);
}

namespace {

// Five bytes hold the longest form plus its zero; a value past U+10FFFF encodes to nothing.
void Append_Code_Point(uint32_t code_point, Text_Tag_String& out) {
    char bytes[5] = {};
    bytes[Utf8_Encode(code_point, bytes)] = 0;
    out.Append_Format("%s", bytes);
}

}  // namespace

void Text_Tag_Coin_Number(int32_t number, Text_Tag_String& out) {
    Append_Code_Point(0x2080, out);
    out.Append_Format("%d", number);
}

void Text_Tag_Resource_Icon(int32_t kind, Text_Tag_String& out) {
    uint32_t code = 0x2085;
    switch (kind) {
        case 1: code = 0x2084; break;
        case 2: code = 0x2081; break;
        case 3: code = 0x2082; break;
        case 4: code = 0x2083; break;
        default: break;
    }
    Append_Code_Point(code, out);
}

void Text_Tag_Controller_Button(int32_t button, Text_Tag_String& out) {
    // Button 0 gives U+2080, the same code as the coin icon.
    if (button >= 0 && button <= 5)
        Append_Code_Point(0x2080 + uint32_t(button), out);
    else
        out.Append_Format("<UNKNOWN BUTTON>");
}

void Text_Tag_Rage_Icon(Text_Tag_String& out) { Append_Code_Point(0x2086, out); }

void Text_Tag_Key_Name(int32_t key_code, const char* (*key_name)(int32_t), Text_Tag_String& out) {
    // The arrow keys, in key-code order left, right, up, down.
    static const int32_t ARROW_KEY_STRINGS[4] = {L10N_ID_KEYBOARD_KEY_LEFT, L10N_ID_KEYBOARD_KEY_RIGHT,
                                                 L10N_ID_KEYBOARD_KEY_UP, L10N_ID_KEYBOARD_KEY_DOWN};
    if (key_code >= 0 && key_code <= 3) {
        out.Append_Format("%s", L10n_Get_String(ARROW_KEY_STRINGS[key_code]));
        return;
    }
    const char* name = key_name ? key_name(key_code) : nullptr;
    String_Fixed<64> upper("%s", name ? name : "?");
    // Only ASCII a to z change; the bytes of multi-byte characters are 0x80 or more and stay as
    // they are, so "space" becomes "SPACE".
    for (char* p = upper.data; *p; ++p)
        if (*p >= 'a' && *p <= 'z') *p = char(*p - 'a' + 'A');
    out.Append_Format("%s", upper.C_Str());
}
