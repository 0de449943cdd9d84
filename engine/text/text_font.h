#pragma once
// Bitmap fonts: a Text_Font turns one BMFont description and its glyph texture
// into glyph frames and lookup tables; the Font_Set holds the game's 24 fonts
// and maps the ten font slots to them by the language's font group.
// Codes are the low 16 bits of character ids and code points. Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/scene2d/sprite_database.h"

namespace BMFont {
struct Character;
struct Font;
}  // namespace BMFont
struct Asset_Catalogue;
class Resource_Bundle;

// No texture a GL driver takes is larger than this on a side: a glyph's
// rectangle lies within it.
constexpr int32_t TEXT_FONT_MAX_TEXTURE_SIDE = 65536;
// How far one glyph's offsets, its advance, a kerning amount or the line height
// may move the pen, either way: no glyph a font means is drawn further off, or
// moves on further, than a texture's side. A glyph or pair beyond it is left
// out and a line height beyond it counts as none (logged), so the layout's sums
// stay far inside the int range.
constexpr int32_t TEXT_FONT_MAX_PEN_MOVE = TEXT_FONT_MAX_TEXTURE_SIDE;

class Text_Font {
public:
    // The texture's data is a Texture_Data, the font's a BMFont::Font; `name`
    // names the font in log lines (the description's asset name).
    // `line_height_change` is added to the description's line height wherever
    // this font lays out text; the shared description itself is never changed.
    Text_Font(const Resource_Handle& texture, const Resource_Handle& font, const char* name = "",
              int32_t line_height_change = 0);
    virtual ~Text_Font() = default;
    // pixel size / the description's info.size (1 when the size is missing).
    virtual float Get_Scale(float pixel_size) const;
    // The description's common.lineHeight plus this font's change; 0 without one
    // or when that is beyond TEXT_FONT_MAX_PEN_MOVE.
    virtual int32_t Get_Line_Height() const;
    // Builds the glyph and kerning tables again from the current texture and
    // description, after a hot reload replaced either.
    void Rebuild();

    // Null when the font has no glyph for the code.
    const BMFont::Character* Find_Char(uint32_t code_point) const;
    const Sprite_Frame* Find_Glyph_Frame(uint32_t code_point) const;
    // 0 when the pair is not listed.
    int32_t Get_Kerning(uint32_t first, uint32_t second) const;
    const BMFont::Font* Get_Font() const;
    const char* Get_Name() const { return name.c_str(); }

    // True the first time a code point the font lacks is reported, false ever
    // after: a text that keeps showing "?" is logged once, not every frame.
    bool First_Report_Of_Missing(uint32_t code_point) const;

private:
    std::unordered_map<uint16_t, Sprite_Frame> glyph_frames;
    std::unordered_map<uint16_t, int32_t> glyph_indexes;
    std::unordered_map<uint32_t, int32_t> kernings;
    Resource_Handle texture;
    Resource_Handle font;
    std::string name;
    int32_t line_height_change = 0;
    mutable std::unordered_set<uint32_t> reported_missing;
};

// The ten logical font slots, in the order of Font_Assets::Font_Id.
enum Font_Slot : int32_t {
    font_slot_menu,
    font_slot_menu_small,
    font_slot_hud_bar_numbers,
    font_slot_hud_chain_info,
    font_slot_hud_chain_numbers,
    font_slot_hud_small,
    font_slot_hud_large,
    font_slot_speech_1,
    font_slot_speech_god,
    font_slot_speech_boss,
};
enum { FONT_SLOT_COUNT = 10, FONT_COUNT = 24, FONT_GROUP_COUNT = 5 };

struct Font_Table_Row {
    const char* texture_asset_name;
    const char* description_asset_name;
    int32_t line_height_change;
    int32_t marker;  // the change applies only where this is positive
};
extern const Font_Table_Row FONT_TABLE[FONT_COUNT];
// Font number of each slot per font group.
extern const int32_t FONT_SLOT_TABLE[FONT_GROUP_COUNT][FONT_SLOT_COUNT];

class Font_Set {
public:
    // Loads the 24 fonts from the boot bundle, finding their assets by name in
    // the catalogue, then takes font group 0.
    Font_Set(const Resource_Bundle& bundle, const Asset_Catalogue& assets);
    // Fonts given directly (null entries stay null); then font group 0.
    explicit Font_Set(const std::shared_ptr<Text_Font> (&fonts_)[FONT_COUNT]);

    // Every slot null and every scale 1, then the group's fonts and scales; a
    // group outside 0 to 4 leaves every slot null.
    void Set_Language_Group(int32_t group);
    // After the resource manager reloaded `asset_id`: the fonts made from it
    // rebuild their tables.
    void On_Asset_Reloaded(int32_t asset_id);

    Text_Font* active[FONT_SLOT_COUNT] = {};
    float scales[FONT_SLOT_COUNT] = {};
    std::shared_ptr<Text_Font> fonts[FONT_COUNT];
    // The texture and description asset of each font; -1 for fonts given directly.
    int32_t texture_assets[FONT_COUNT];
    int32_t description_assets[FONT_COUNT];
};
