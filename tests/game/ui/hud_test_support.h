/*
 * Supplies the pieces the HUD tests build on. UI_Atlas answers the sprite database's requests for
 * the UI texture and layout, and ASCII_Font turns a generated BMFont description into a Font_Set
 * that holds one face in every slot. HUD_Fixture registers the config types, loads the test
 * database and wires configuration, sprites and fonts into a HUD_Model. After that, Build makes
 * the display and Step updates it. Text_Of reads a block's characters back from its glyph nodes,
 * and Tweak_Scope restores a tweak when its scope ends.
 */
#pragma once
// The HUD over made-up art: a UI atlas whose HUD sprites have known sizes and
// places, a font with every printable ASCII glyph (glyph c sits at x = (c - 32)
// * 10 of a 1024-wide texture, so a glyph node tells its character), and a
// configuration database of the test's own. No simulation: the test writes the
// HUD_State and steps the display.
#include <cstring>
#include <memory>
#include <string>

#include "engine/core/random.h"
#include "engine/graphics/texture.h"
#include "engine/resources/resource_types.h"
#include "engine/scene2d/node_tree_2d.h"
#include "engine/scene2d/sprite_database.h"
#include "engine/text/text_font.h"
#include "game/assets/sprite_tables.h"
#include "game/schema/config_id_tables.h"
#include "game/schema/config_registration.h"
#include "game/schema/tweak_db.h"
#include "game/sim/frame_output.h"
#include "game/ui/hud_display.h"
#include "game/ui/hud_model.h"

namespace hud_test {

// The UI atlas: each named frame with its size, one row per frame.
class UI_Atlas final : public Sprite_Atlas_Source {
public:
    UI_Atlas() {
        // The resource entries point at these members, not at copies, so the atlas must outlive
        // every handle it gives out.
        texture.width = texture.height = 1024.0f;
        texture.channels = 4;
        texture_handle = std::make_shared<Resource_Entry>();
        texture_handle->data = &texture;
        layout_handle = std::make_shared<Resource_Entry>();
        layout_handle->data = &layout;
        struct Row {
            const char* name;
            float w, h;
        };
        const Row rows[] = {
            {"hud_health_bar_bg", 100, 20},        {"hud_health_bar_top", 100, 20},
            {"hud_health_bar_shielded_top", 100, 20}, {"hud_spirit_bar_bg", 100, 16},
            {"hud_spirit_bar_top", 100, 16},       {"hud_boss_bar_bg", 100, 24},
            {"hud_boss_bar_top", 100, 24},         {"hud_loot_bg", 60, 30},
            {"hud_main_icon_bg", 64, 64},          {"hud_rage_bg", 40, 40},
            {"hud_rage_lit", 40, 40},              {"hud_rage_glow", 48, 48},
            {"hud_icon_timed_bar", 10, 40},        {"hud_icon_timed_interior", 30, 40},
            {"hud_gift_icon_speedup", 24, 24},     {"hud_gift_icon_ball_of_doom", 24, 24},
            {"hud_icon_soldier", 24, 24},          {"hud_weapon_icon_machinegun", 24, 24},
            {"hud_weapon_icon_placeholder", 24, 24}, {"hud_large_text_background", 200, 20},
            {"hud_particle_star", 8, 8},           {"hud_touch_icon_hit", 16, 16},
            {"sb_default_9slice", 30, 30},         {"sb_default_pointer", 12, 12},
        };
        // The frames are stacked down the left edge of the texture: each one sits below the
        // previous, so the second frame starts at y = 20.
        float y = 0.0f;
        for (const Row& row : rows) {
            TexturePacker::Sprite_Frame frame;
            frame.filename = row.name;
            frame.frame = {0.0f, y, row.w, row.h};
            frame.pivot = {0.5f, 0.5f};
            layout.frames.push_back(frame);
            y += row.h;
        }
    }
    // The entries' data is cleared so that handles still held elsewhere no longer point into this
    // destroyed atlas.
    ~UI_Atlas() override { texture_handle->data = layout_handle->data = nullptr; }
    Resource_Handle Get_Texture_Data(int32_t asset_id) const override {
        // Only the UI atlas's asset ids are answered, and any other id gets a null handle.
        return asset_id == SPRITE_ATLAS_TABLE[int(Sprite_Atlas::ui)].texture_asset_id ? texture_handle : nullptr;
    }
    Resource_Handle Get_Sprite_Layout(int32_t asset_id) const override {
        return asset_id == SPRITE_ATLAS_TABLE[int(Sprite_Atlas::ui)].layout_asset_id ? layout_handle : nullptr;
    }

private:
    Texture_Data texture;
    TexturePacker::Sprite_Layout layout;
    Resource_Handle texture_handle, layout_handle;
};

struct ASCII_Font {
    ASCII_Font() {
        texture_record.name = 5;
        texture_record.width = 1024.0f;
        texture_record.height = 16.0f;
        texture_record.channels = 4;
        texture->data = &texture_record;
        description.info.size = 12;
        description.common.lineHeight = 12;
        // There are 95 glyphs, from space (32) to '~' (126). 'A' (65) sits at x = 33 * 10 = 330,
        // is 8 pixels wide and advances 10.
        for (int32_t c = 32; c < 127; ++c) {
            BMFont::Character glyph;
            glyph.id = c;
            glyph.x = (c - 32) * 10;
            glyph.y = 0;
            glyph.width = 8;
            glyph.height = 10;
            glyph.xadvance = 10;
            description.chars.push_back(glyph);
        }
        font->data = &description;
        std::shared_ptr<Text_Font> face = std::make_shared<Text_Font>(texture, font, "hud_test_font");
        std::shared_ptr<Text_Font> all[FONT_COUNT];
        // The same face goes into every one of the FONT_COUNT slots, so any font the HUD asks for
        // lays out text the same way.
        for (auto& f : all) f = face;
        set = std::make_unique<Font_Set>(all);
    }
    ~ASCII_Font() {
        // The font set is released before the entries' data is cleared, so the faces are gone
        // before their data pointers are emptied.
        set.reset();
        texture->data = nullptr;
        font->data = nullptr;
    }
    Texture_Data texture_record;
    BMFont::Font description;
    Resource_Handle texture = std::make_shared<Resource_Entry>();
    Resource_Handle font = std::make_shared<Resource_Entry>();
    std::unique_ptr<Font_Set> set;
};

// The text a laid-out block shows, read back from its glyphs' places.
inline std::string Text_Of(Node_Tree_2D& tree, Node_2D* block) {
    std::string text;
    if (!block) return text;
    for (Node_2D* line = tree.Get_First_Child(block); line; line = tree.Get_Next_Sibling(line))
        for (Node_2D* glyph = tree.Get_First_Child(line); glyph; glyph = tree.Get_Next_Sibling(glyph))
            text += char(32 + int(glyph->u0 * 1024.0f / 10.0f + 0.5f));
    return text;
}

inline std::unique_ptr<Tweak_DB> Load_Database(Tweak_DB_Loader& loader, const char* json) {
    return loader.Load(json, std::strlen(json), "hud.tweak.json");
}

// A HUD of a 1152 x 576 display (aspect 2) built over the test art.
struct HUD_Fixture {
    explicit HUD_Fixture(const char* json = "{}") : loader(Create_Tweak_DB_Loader()) {
        // The data types and id tables are registered before the JSON is loaded.
        Register_Engine_Data_Types(loader->Get_Type_Registry());
        Register_All_Config_Types(loader->Get_Type_Registry());
        Register_Config_Id_Tables(*loader);
        database = Load_Database(*loader, json);
        sprites = std::make_unique<Sprite_Database>(GAME_SPRITE_CATALOGUE, atlas);
        model = std::make_unique<HUD_Model>(glm::vec2(1152.0f, 576.0f));
        model->configuration = database.get();
        model->sprites = sprites.get();
        model->fonts = fonts.set.get();
    }
    ~HUD_Fixture() {
        // The display is released before the model because it was built over that model.
        display.reset();
        model.reset();
    }
    HUD_Display& Build(const HUD_Level_Title& title = HUD_Level_Title()) {
        display = std::make_unique<HUD_Display>(*model, &random, title);
        return *display;
    }
    void Step(float dt = 1.0f / 60.0f) {
        // The rings are cleared before each update, so they hold only this step's rings.
        rings.Clear();
        display->Update(dt, rings);
    }
    HUD_State& State() { return model->state; }
    const Sprite_Frame& Frame(int32_t sprite) const { return *sprites->Get_Frame(sprite); }
    // The width in art pixels that the set's three pieces show together.
    float Shown_Pixels(const HUD_Bar::Piece_Set& set) const {
        float width = 0.0f;
        for (const Node_2D* piece : set.pieces)
            if (piece && piece->visible) width += piece->width * piece->scale_x / model->unit_scale;
        return width;
    }

    std::unique_ptr<Tweak_DB_Loader> loader;
    std::unique_ptr<Tweak_DB> database;
    UI_Atlas atlas;
    ASCII_Font fonts;
    std::unique_ptr<Sprite_Database> sprites;
    std::unique_ptr<HUD_Model> model;
    Random_Generator random{7};
    std::unique_ptr<HUD_Display> display;
    HUD_Ring_List rings;
};

// Sets a tweak for one scope and puts the old value back.
template <typename T>
struct Tweak_Scope {
    // The old value is saved on entry and written back by the destructor. Because only a reference
    // to the tweak is held, the tweak must outlive the scope.
    Tweak_Scope(T& value_, T setting) : value(value_), saved(value_) { value = setting; }
    ~Tweak_Scope() { value = saved; }
    T& value;
    T saved;
};

}  // namespace hud_test
