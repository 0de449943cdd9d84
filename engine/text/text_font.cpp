/*
 * Turns a loaded BMFont description into per-code maps of sprite frames, description indexes and
 * kerning amounts, leaving out any glyph or pair whose numbers no real texture could hold.
 * Font_Set maps each language's font group to the fonts it uses, along with per-slot extra scales
 * taken from tweaks. Text_Font reads its description through a resource handle, so Rebuild has to
 * run again whenever either of its assets reloads. Font_Set triggers that from On_Asset_Reloaded.
 */
#include "engine/text/text_font.h"

#include "engine/core/log.h"
#include "engine/reflection/engine_data_types.h"
#include "engine/reflection/tweaks_engine.h"
#include "engine/resources/asset_catalogue.h"
#include "engine/resources/resource_bundle.h"
#include "engine/resources/resource_types.h"

// A null name becomes an empty string. Rebuild runs at once, so the lookup maps are ready before
// the first call.
Text_Font::Text_Font(const Resource_Handle& texture_, const Resource_Handle& font_, const char* name_,
                     int32_t line_height_change_)
    : texture(texture_), font(font_), name(name_ ? name_ : ""), line_height_change(line_height_change_) {
    Rebuild();
}

namespace {

// A glyph's rectangle must lie on a texture: a description from outside may
// hold any number there, and the edges (position plus size) would overflow.
bool Glyph_Rect_Fits(const BMFont::Character& c) {
    // Both values are taken as 64-bit, so start plus size cannot wrap before the comparison.
    const auto fits = [](int64_t start, int64_t size) {
        return start >= 0 && size >= 0 && start + size <= TEXT_FONT_MAX_TEXTURE_SIDE;
    };
    return fits(c.x, c.width) && fits(c.y, c.height);
}

// The range is symmetric, so a negative offset is allowed down to -TEXT_FONT_MAX_PEN_MOVE.
bool Within_Pen_Move(int64_t value) { return value >= -TEXT_FONT_MAX_PEN_MOVE && value <= TEXT_FONT_MAX_PEN_MOVE; }

// Offsets and advance move the pen: a glyph drawn further off than a texture's
// side, or moving the pen on by more, is no glyph a font could mean, and would
// carry every later glyph of its line out of sight.
bool Glyph_Pen_Moves_Fit(const BMFont::Character& c) {
    return Within_Pen_Move(c.xoffset) && Within_Pen_Move(c.yoffset) && Within_Pen_Move(c.xadvance);
}

}  // namespace

void Text_Font::Rebuild() {
    // All three maps are cleared first, so a rebuild that finds no description leaves an empty
    // font instead of frames from the previous one.
    glyph_frames.clear();
    glyph_indexes.clear();
    kernings.clear();
    const BMFont::Font* description = Get_Font();
    if (!description) {
        Log_Message("Text_Font: No font description, the font has no glyphs.");
        return;
    }
    // One counter serves both glyph checks. Only the first refused glyph is logged in detail, and
    // a total follows only when more than one was refused.
    int32_t refused = 0;
    for (size_t j = 0; j < description->chars.size(); ++j) {
        const BMFont::Character& c = description->chars[j];
        if (!Glyph_Rect_Fits(c)) {
            if (refused++ == 0)
                Log_Message("Text_Font: %s: glyph %d at (%d, %d) sized %d x %d lies outside any texture; left out.",
                            name.c_str(), int(c.id), int(c.x), int(c.y), int(c.width), int(c.height));
            continue;
        }
        if (!Glyph_Pen_Moves_Fit(c)) {
            if (refused++ == 0)
                Log_Message("Text_Font: %s: glyph %d offset by (%d, %d) with advance %d moves the pen further than "
                            "any texture reaches (%d); left out.",
                            name.c_str(), int(c.id), int(c.xoffset), int(c.yoffset), int(c.xadvance),
                            int(TEXT_FONT_MAX_PEN_MOVE));
            continue;
        }
        // Codes are cut to 16 bits, so 0x1F600 is keyed as 0xF600, and a later glyph with the same
        // low bits replaces an earlier one.
        const uint16_t code = uint16_t(c.id);
        // The rectangle runs between corners (x, y) and (x + width, y + height), which
        // Glyph_Rect_Fits has kept within a texture.
        glyph_frames[code] = Sprite_Frame::From_Int_Rect(
            texture, Rect2DI{glm::ivec2(c.x, c.y), glm::ivec2(c.x + c.width, c.y + c.height)}, glm::vec2(0.0f));
        // The index into chars is stored rather than the character itself; Find_Char resolves it
        // against the current description.
        glyph_indexes[code] = int32_t(j);
    }
    if (refused > 1) Log_Message("Text_Font: %s: %d glyphs left out in all.", name.c_str(), int(refused));
    int32_t refused_pairs = 0;
    for (const BMFont::Kerning& k : description->kernings) {
        if (!Within_Pen_Move(k.amount)) {
            if (refused_pairs++ == 0)
                Log_Message("Text_Font: %s: kerning of %d before %d by %d moves the pen further than any texture "
                            "reaches (%d); left out.",
                            name.c_str(), int(k.first), int(k.second), int(k.amount), int(TEXT_FONT_MAX_PEN_MOVE));
            continue;
        }
        // The first code goes in the high 16 bits and the second in the low 16. For example, first
        // 65 and second 86 give 65 << 16 | 86 = 4259926.
        kernings[(uint32_t(uint16_t(k.first)) << 16) | uint16_t(k.second)] = k.amount;
    }
    if (refused_pairs > 1)
        Log_Message("Text_Font: %s: %d kerning pairs left out in all.", name.c_str(), int(refused_pairs));
    // Here an out-of-range line height is only logged; Get_Line_Height answers 0 for the same
    // value.
    const int64_t line_height = int64_t(description->common.lineHeight) + line_height_change;
    if (!Within_Pen_Move(line_height))
        Log_Message("Text_Font: %s: line height %lld is further than any texture reaches (%d); lines are laid out "
                    "on one another.",
                    name.c_str(), (long long)line_height, int(TEXT_FONT_MAX_PEN_MOVE));
}

// The description is fetched through the handle on every call and is null when the handle is
// empty.
const BMFont::Font* Text_Font::Get_Font() const {
    return font ? static_cast<const BMFont::Font*>(font->data) : nullptr;
}

// Returns the wanted pixel size divided by the size the font was made at: asking for 32 from a
// 16-sized font gives 2.0.
float Text_Font::Get_Scale(float pixel_size) const {
    const BMFont::Font* description = Get_Font();
    // A description without a size would divide by zero.
    if (!description || description->info.size == 0) return 1.0f;
    return pixel_size / float(description->info.size);
}

int32_t Text_Font::Get_Line_Height() const {
    const BMFont::Font* description = Get_Font();
    if (!description) return 0;
    const int64_t line_height = int64_t(description->common.lineHeight) + line_height_change;
    return Within_Pen_Move(line_height) ? int32_t(line_height) : 0;
}

// The stored index is checked against the description as it is now, which a reload can change
// before Rebuild runs again.
const BMFont::Character* Text_Font::Find_Char(uint32_t code_point) const {
    const auto found = glyph_indexes.find(uint16_t(code_point));
    const BMFont::Font* description = Get_Font();
    if (found == glyph_indexes.end() || !description || size_t(found->second) >= description->chars.size())
        return nullptr;
    return &description->chars[size_t(found->second)];
}

const Sprite_Frame* Text_Font::Find_Glyph_Frame(uint32_t code_point) const {
    const auto found = glyph_frames.find(uint16_t(code_point));
    return found == glyph_frames.end() ? nullptr : &found->second;
}

// Answers true only the first time a code is passed, so each missing character is reported once
// per font. The set is changed inside a const method.
bool Text_Font::First_Report_Of_Missing(uint32_t code_point) const {
    return reported_missing.insert(code_point).second;
}

// Uses the same key packing as Rebuild. A pair with no entry answers 0.
int32_t Text_Font::Get_Kerning(uint32_t first, uint32_t second) const {
    const auto found = kernings.find((uint32_t(uint16_t(first)) << 16) | uint16_t(second));
    return found == kernings.end() ? 0 : found->second;
}

// Only rows whose marker is above 0 pass their line_height_change to the font; the Font_Set
// constructor applies this rule.
const Font_Table_Row FONT_TABLE[FONT_COUNT] = {
    {"gfx_font_font_hud_bar_numbers_tex", "font_font_hud_bar_numbers_bmfont", 0, 0},
    {"gfx_font_font_hud_chain_info_tex", "font_font_hud_chain_info_bmfont", 0, 0},
    {"gfx_font_font_hud_chain_numbers_tex", "font_font_hud_chain_numbers_bmfont", 0, 0},
    {"gfx_font_font_hud_small_tex", "font_font_hud_small_bmfont", 0, 0},
    {"gfx_font_font_hud_small_ja_tex", "font_font_hud_small_ja_bmfont", 0, 0},
    {"gfx_font_font_hud_small_zhs_tex", "font_font_hud_small_zhs_bmfont", 0, 0},
    {"gfx_font_font_hud_small_ko_tex", "font_font_hud_small_ko_bmfont", 0, 0},
    {"gfx_font_font_menu_large_tex", "font_font_menu_large_bmfont", 0, 0},
    {"gfx_font_font_menu_large_ja_tex", "font_font_menu_large_ja_bmfont", 0, 0},
    {"gfx_font_font_menu_large_zhs_tex", "font_font_menu_large_zhs_bmfont", 0, 0},
    {"gfx_font_font_menu_large_ko_tex", "font_font_menu_large_ko_bmfont", 0, 0},
    {"gfx_font_font_menu_small_tex", "font_font_menu_small_bmfont", 0, 0},
    {"gfx_font_font_menu_small_ja_tex", "font_font_menu_small_ja_bmfont", 0, 0},
    {"gfx_font_font_menu_small_zhs_tex", "font_font_menu_small_zhs_bmfont", 0, 0},
    {"gfx_font_font_menu_small_ko_tex", "font_font_menu_small_ko_bmfont", 0, 0},
    {"gfx_font_font_speech_1_tex", "font_font_speech_1_bmfont", -4, 42},
    {"gfx_font_font_speech_1_ja_tex", "font_font_speech_1_ja_bmfont", 0, 0},
    {"gfx_font_font_speech_1_zhs_tex", "font_font_speech_1_zhs_bmfont", 0, 0},
    {"gfx_font_font_speech_1_ko_tex", "font_font_speech_1_ko_bmfont", 0, 0},
    {"gfx_font_font_speech_boss_tex", "font_font_speech_boss_bmfont", -2, 71},
    {"gfx_font_font_speech_god_tex", "font_font_speech_god_bmfont", -6, 58},
    {"gfx_font_font_speech_epic_ja_tex", "font_font_speech_epic_ja_bmfont", 0, 0},
    {"gfx_font_font_speech_epic_zhs_tex", "font_font_speech_epic_zhs_bmfont", 0, 0},
    {"gfx_font_font_speech_epic_ko_tex", "font_font_speech_epic_ko_bmfont", 0, 0},
};

// Groups 0 and 1 (German) share the Latin fonts; 2 schinese, 3 japanese, 4 koreana.
const int32_t FONT_SLOT_TABLE[FONT_GROUP_COUNT][FONT_SLOT_COUNT] = {
    {7, 11, 0, 1, 2, 3, 7, 15, 20, 19},
    {7, 11, 0, 1, 2, 3, 7, 15, 20, 19},
    {9, 13, 0, 1, 2, 5, 9, 17, 22, 22},
    {8, 12, 0, 1, 2, 4, 8, 16, 21, 21},
    {10, 14, 0, 1, 2, 6, 10, 18, 23, 23},
};

// Asset ids are looked up by name and kept, so On_Asset_Reloaded can match a reload to each font
// that uses the asset. The set starts on group 0.
Font_Set::Font_Set(const Resource_Bundle& bundle, const Asset_Catalogue& assets) {
    for (int i = 0; i < FONT_COUNT; ++i) {
        const Font_Table_Row& row = FONT_TABLE[i];
        texture_assets[i] = Find_Asset_Index(assets, row.texture_asset_name);
        description_assets[i] = Find_Asset_Index(assets, row.description_asset_name);
        const Resource_Handle texture = bundle.Get_Texture_Data(texture_assets[i]);
        const Resource_Handle font = bundle.Get_BMFont_Font(description_assets[i]);
        fonts[i] = std::make_shared<Text_Font>(texture, font, row.description_asset_name,
                                               row.marker > 0 ? row.line_height_change : 0);
    }
    Set_Language_Group(0);
}

// For fonts supplied directly, every asset id is -1, which On_Asset_Reloaded returns on early, so
// no reload ever rebuilds these fonts.
Font_Set::Font_Set(const std::shared_ptr<Text_Font> (&fonts_)[FONT_COUNT]) {
    for (int i = 0; i < FONT_COUNT; ++i) {
        fonts[i] = fonts_[i];
        texture_assets[i] = -1;
        description_assets[i] = -1;
    }
    Set_Language_Group(0);
}

void Font_Set::Set_Language_Group(int32_t group) {
    // Every slot is reset first, so an out-of-range group leaves all active fonts null with a
    // scale of 1.
    for (int i = 0; i < FONT_SLOT_COUNT; ++i) {
        active[i] = nullptr;
        scales[i] = 1.0f;
    }
    if (group < 0 || group >= FONT_GROUP_COUNT) return;
    // Each FONT_SLOT_TABLE row gives an index into fonts for every slot; for example, group 2's
    // first slot uses font 9.
    for (int i = 0; i < FONT_SLOT_COUNT; ++i) active[i] = fonts[FONT_SLOT_TABLE[group][i]].get();
    // Only the menu slots get an extra scale, read from the tweaks at the moment of this call.
    // Group 0 and any group not listed keep every scale at 1.
    switch (group) {
        case 1:
            scales[font_slot_menu] = font_assets__de__font_menu_extra_scale;
            break;
        case 2:
            scales[font_slot_menu] = font_assets__zhs__font_menu_extra_scale;
            scales[font_slot_menu_small] = font_assets__zhs__font_menu_small_extra_scale;
            break;
        case 3:
            scales[font_slot_menu] = font_assets__jp__font_menu_extra_scale;
            scales[font_slot_menu_small] = font_assets__jp__font_menu_small_extra_scale;
            break;
        case 4:
            scales[font_slot_menu] = font_assets__ko__font_menu_extra_scale;
            scales[font_slot_menu_small] = font_assets__ko__font_menu_small_extra_scale;
            break;
        default:
            break;
    }
}

// Rebuilds every font whose texture or description id matches, so an asset shared by several rows
// rebuilds each of those fonts.
void Font_Set::On_Asset_Reloaded(int32_t asset_id) {
    if (asset_id < 0) return;
    for (int i = 0; i < FONT_COUNT; ++i)
        if (fonts[i] && (asset_id == texture_assets[i] || asset_id == description_assets[i])) fonts[i]->Rebuild();
}
