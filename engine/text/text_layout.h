#pragma once
// Lays a UTF-8 text out as glyph nodes of a 2D node tree: one line node per
// line under a block root, one glyph node per character, with kerning, line
// breaks, word wrapping and alignment. Positions are in font pixels, y down.
#include <cstdint>

#include "engine/core/string_fixed.h"

struct Node_2D;
class Node_Tree_2D;
class Text_Font;

class Glyph_Listener {
public:
    virtual ~Glyph_Listener() = default;
    // Once per laid-out glyph, in order, after the layout.
    virtual void On_Glyph(Node_2D* glyph, int32_t index, int32_t count) = 0;
};

enum { TEXT_LAYOUT_MAX_LINES = 128, TEXT_LAYOUT_MAX_GLYPHS = 4096 };

// Returns the block's root (the tree root's last child); null only when the tree
// has no free node. `horizontal`/`vertical`: -1 left/top, 0 centre, 1
// right/bottom. A maximum width of 0 or less never wraps. A character the font
// lacks is drawn as "?", or skipped when "?" is missing too, and logged once
// per font and character. Past the line or glyph limit, or when the tree runs
// out of nodes, the rest of the text is left out (logged).
Node_2D* Text_Layout(Node_Tree_2D& tree, const Text_Font& font, const char* text, int32_t horizontal,
                     int32_t vertical, int32_t blend_mode, float max_width, Glyph_Listener* listener);

// Places a laid-out block by its bounds: x = -(h + 1) / 2 * width, same for y.
void Text_Block_Align(Node_2D* node, int32_t horizontal, int32_t vertical);

// Where a line may break, and whether the break character is dropped there.
bool Text_Is_Break_Character(uint32_t code_point, bool* drop);

// Icon glyphs (U+2080 to U+2086) and key names appended to a text.
using Text_Tag_String = String_Fixed<256>;
void Text_Tag_Coin_Number(int32_t number, Text_Tag_String& out);
void Text_Tag_Resource_Icon(int32_t kind, Text_Tag_String& out);
void Text_Tag_Controller_Button(int32_t button, Text_Tag_String& out);
void Text_Tag_Rage_Icon(Text_Tag_String& out);
// Arrow keys (codes 0 to 3) by their localised names; any other key by
// `key_name` (the keyboard's name of the key, null for "?"), upper-cased.
void Text_Tag_Key_Name(int32_t key_code, const char* (*key_name)(int32_t), Text_Tag_String& out);
