/*
 * Checks how the registered menu, speech balloon and touch control config types are described and
 * how they read, write, copy and empty themselves. Shared tables in the record_table_checks
 * helpers give the expected field count and the default text for each type. The descriptor's copy
 * and destroy hooks and the list adaptor's Resize work on an Instance's raw data, and the effects
 * are then read back through As<>. The window-size list gets the most attention: its 13 defaults,
 * its capacity of 64, how it grows, how it overflows, and whether an empty list survives a write
 * and read.
 */
#include "record_table_checks.h"

#include "game/schema/config_types_menus.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>

namespace {

using namespace Record_Table_Checks;

// Each entry pairs a registered type name with the number of fields it is expected to have; the
// nested Menu_Background_Effect_Params has 2, colorize_color and extra_brightness.
const Type_Count MENU_TYPES[] = {
    {"Menu_General_Config", 11},        {"Menu_General_Config::Menu_Background_Effect_Params", 2},
    {"Speech_Balloon_Style_Config", 7}, {"Touch_Control_Config", 4},
    {"Touch_Control_Layout_Config", 8},
};

// Columns are the owning type, field name, field type, default as text, an optional "low .. high"
// range, and a flag set on color fields. A nested record's default is its members' defaults in
// order, so bg_fx_params_ingame reads "0.33 2.96999979 3.135" from colorize_color followed by
// "0.03" from extra_brightness. List fields show "-".
const Field_Expect MENU_FIELDS[] = {
    {"Menu_General_Config", "default_font_color", "glm::vec4", "1 1 1 1", "", true},
    {"Menu_General_Config", "selector_color", "glm::vec4", "1 1 1 1", "", true},
    {"Menu_General_Config", "selector_opacity_range", "glm::vec2", "0.8 1"},
    {"Menu_General_Config", "bg_fx_params_ingame", "Menu_General_Config::Menu_Background_Effect_Params",
     "0.33 2.96999979 3.135 0.03"},
    {"Menu_General_Config", "supported_window_resolutions", "glm::ivec2", "-"},
    {"Menu_General_Config::Menu_Background_Effect_Params", "colorize_color", "glm::vec3", "0.33 2.96999979 3.135"},
    {"Menu_General_Config::Menu_Background_Effect_Params", "extra_brightness", "float", "0.03"},
    {"Speech_Balloon_Style_Config", "font", "Font_Assets::Font_Id", "font_speech_1"},
    {"Speech_Balloon_Style_Config", "sprite_id_9slice", "Sprite_Assets::Sprite_Id", "id_sb_default_9slice"},
    {"Speech_Balloon_Style_Config", "sprite_id_pointer", "Sprite_Assets::Sprite_Id", "id_sb_default_pointer"},
    {"Speech_Balloon_Style_Config", "max_text_width", "float", "0.3", "0.1 .. 1"},
    {"Speech_Balloon_Style_Config", "text_pos_offset", "glm::vec2", "0 0", "-0.01 -0.01 .. 0.01 0.01"},
    {"Speech_Balloon_Style_Config", "margin_size", "glm::vec2", "0 0", "0 0 .. 0.1 0.1"},
    {"Speech_Balloon_Style_Config", "pointer_align_left", "bool", "true"},
    {"Touch_Control_Config", "x_coord_mode", "Touch_Control_Config::X_Coord_Mode", "xmode_COUNT"},
    {"Touch_Control_Config", "touch_radius", "float", "-1"},
    {"Touch_Control_Layout_Config", "preset_name", "L10n::Id", "id_placeholder"},
    {"Touch_Control_Layout_Config", "button_pause_game", "Touch_Control_Config", "xmode_COUNT 0 0 -1 -1"},
};

// These are the 13 sizes a new Menu_General_Config holds, in the expected order. Index 3 is reused
// below as the value left in a slot past a copied count.
const glm::ivec2 DEFAULT_SIZES[] = {{800, 600},   {1024, 576},  {1024, 768}, {1152, 864},  {1280, 720},
                                    {1280, 960},  {1280, 1024}, {1600, 900}, {1600, 1200}, {1920, 1080},
                                    {2048, 1536}, {2560, 1440}, {3840, 2160}};

// Finds the list field by the hash of its name, not by its position. The field must be registered
// for the dereference to hold.
const Field_Descriptor& Sizes_Field() {
    return *Find("Menu_General_Config")->Find_Field(Djb2_Hash("supported_window_resolutions"));
}

TEST(Config_Types_Menus, TypesFieldsDefaultsAndRanges) {
    Expect_Part(MENU_TYPES, int(std::size(MENU_TYPES)));
    Expect_Fields(MENU_FIELDS, int(std::size(MENU_FIELDS)));
    // Only fields flagged as colors are returned, joined by spaces.
    EXPECT_EQ(Color_Fields("Menu_General_Config"),
              "default_font_color secondary_font_color tertiary_font_color default_bg_slab_color selector_color");
    // An empty result means the nested params hold no color field, even though one member is named
    // colorize_color.
    EXPECT_EQ(Color_Fields("Menu_General_Config::Menu_Background_Effect_Params"), "");
}

TEST(Config_Types_Menus, ANewMenuListsThirteenWindowSizesInOrder) {
    const Menu_General_Config menu;
    // ASSERT stops the test on a wrong count, so the loop never reads past the live entries.
    ASSERT_EQ(menu.supported_window_resolutions.count, 13);
    // Streaming i tags each failure with the index that differs.
    for (int i = 0; i < 13; ++i) EXPECT_EQ(menu.supported_window_resolutions[i], DEFAULT_SIZES[i]) << i;
    const Field_Descriptor& f = Sizes_Field();
    ASSERT_NE(f.adaptor, nullptr);
    EXPECT_TRUE(f.adaptor->Is_Resizable());
    // The list's fixed storage limit is 64, well above the 13 defaults; the overflow read below
    // depends on that limit.
    EXPECT_EQ(f.adaptor->Capacity(), 64);
}

TEST(Config_Types_Menus, CopyingTakesOnlyTheSourcesLiveSizes) {
    // Both instances start with the 13 default sizes.
    Instance source("Menu_General_Config"), target("Menu_General_Config");
    source.Read(R"({"selector_anim_speed": 3, "supported_window_resolutions": [
        {"x": 640, "y": 480}, {"x": 720, "y": 400}, {"x": 900, "y": 700}]})");
    // The type's copy hook carries over the source's live count and items. Slots past that count
    // in target are left as they were.
    source.Type()->copy(source.Data(), target.Data());
    const Menu_General_Config& t = target.As<Menu_General_Config>();
    ASSERT_EQ(t.supported_window_resolutions.count, 3);
    EXPECT_EQ(t.supported_window_resolutions[2], glm::ivec2(900, 700));
    EXPECT_EQ(t.supported_window_resolutions[3], DEFAULT_SIZES[3]);  // past the count: untouched
    EXPECT_EQ(t.selector_anim_speed, 3.0f);
    // Equal text shows that every field was carried over, not only the list.
    EXPECT_EQ(target.Json(), source.Json());
    // Onto itself a copy changes nothing.
    source.Type()->copy(source.Data(), source.Data());
    // A self copy with source and target aliased must not shrink or clear the list.
    EXPECT_EQ(source.As<Menu_General_Config>().supported_window_resolutions.count, 3);

    // destroy leaves the memory in place and empties the list; t still refers to target's storage,
    // so its count can be read afterwards.
    target.Type()->destroy(target.Data());
    EXPECT_EQ(t.supported_window_resolutions.count, 0);
}

TEST(Config_Types_Menus, TheSizeListGrowsWithZeroSizesAndNeverPastItsCapacity) {
    Instance menu("Menu_General_Config");
    const Field_Descriptor& f = Sizes_Field();
    // Adaptor calls take the field's address, which is the record base plus the field's offset.
    void* at = static_cast<char*>(menu.Data()) + f.offset;
    // Shrinking to 2 keeps the first two default sizes.
    f.adaptor->Resize(at, 2);
    // Growing back to 4 fills the new slots with zero sizes; it does not bring back the old
    // defaults 1024x768 and 1152x864.
    f.adaptor->Resize(at, 4);
    const Menu_General_Config& m = menu.As<Menu_General_Config>();
    EXPECT_EQ(m.supported_window_resolutions[1], glm::ivec2(1024, 576));
    EXPECT_EQ(m.supported_window_resolutions[2], glm::ivec2(0, 0));
    EXPECT_EQ(m.supported_window_resolutions[3], glm::ivec2(0, 0));

    std::string many = "{\"supported_window_resolutions\": [";
    // Builds 70 entries with x running from 1 to 70 and no y.
    for (int i = 0; i < 70; ++i) many += std::string(i ? ", " : "") + "{\"x\": " + std::to_string(i + 1) + "}";
    many += "], \"selector_anim_speed\": 2}";
    // Only the first 64 entries are kept, so entry 63 has x = 63 + 1 = 64. The key after the array
    // is still read, so the overflow does not cut parsing short.
    menu.Read(many.c_str());
    EXPECT_EQ(m.supported_window_resolutions.count, 64);
    EXPECT_EQ(m.supported_window_resolutions[63].x, 64);
    EXPECT_EQ(m.selector_anim_speed, 2.0f);
}

TEST(Config_Types_Menus, AnEmptiedSizeListIsWrittenAndStaysEmpty) {
    Instance menu("Menu_General_Config");
    // An explicit empty array sets the count to 0 instead of leaving the defaults.
    menu.Read(R"({"supported_window_resolutions": []})");
    EXPECT_EQ(menu.As<Menu_General_Config>().supported_window_resolutions.count, 0);
    Instance back("Menu_General_Config");
    // If the written text left out the empty list, back would keep its 13 defaults; a count of 0
    // shows the emptiness is written out.
    back.Read(menu.Json().c_str());
    EXPECT_EQ(back.As<Menu_General_Config>().supported_window_resolutions.count, 0);
}

TEST(Config_Types_Menus, TintAboveOneIsKeptExactly) {
    const Menu_General_Config menu;
    // The menu-screen params carry the same above-one tint as the ingame default text 2.96999979.
    EXPECT_EQ(menu.bg_fx_params_menu.colorize_color.y, 2.9699998f);
    Instance changed("Menu_General_Config");
    // The check below is exact, so components above 1 must not be clamped and the text must carry
    // enough digits to restore each float.
    changed.As<Menu_General_Config>().bg_fx_params_ingame.colorize_color = glm::vec3(4.25f, 2.9699998f, 1.1f);
    Instance back("Menu_General_Config");
    back.Read(changed.Json().c_str());
    EXPECT_EQ(back.As<Menu_General_Config>().bg_fx_params_ingame.colorize_color, glm::vec3(4.25f, 2.9699998f, 1.1f));
}

TEST(Config_Types_Menus, BalloonsAndTouchControlsMissingFromTheFileUseTheirDefaults) {
    Instance balloon("Speech_Balloon_Style_Config");
    // With an empty object every field keeps its constructor default, the same values listed in
    // MENU_FIELDS.
    balloon.Read("{}");
    const Speech_Balloon_Style_Config& b = balloon.As<Speech_Balloon_Style_Config>();
    EXPECT_EQ(b.font, Font_Assets::font_speech_1);
    EXPECT_EQ(b.sprite_id_9slice, Sprite_Assets::id_sb_default_9slice);
    EXPECT_EQ(b.sprite_id_pointer, Sprite_Assets::id_sb_default_pointer);
    EXPECT_TRUE(b.pointer_align_left);

    Instance layout("Touch_Control_Layout_Config");
    // Only two members of one nested control are given.
    layout.Read(R"({"button_action_rage": {"x_coord_mode": "xmode_offset_right", "touch_radius": 0.2}})");
    const Touch_Control_Layout_Config& l = layout.As<Touch_Control_Layout_Config>();
    EXPECT_EQ(l.button_action_rage.x_coord_mode, Touch_Control_X_Coord_Mode::xmode_offset_right);
    EXPECT_EQ(l.button_action_rage.touch_radius, 0.2f);
    // analog_radius was absent from the nested object and keeps -1.
    EXPECT_EQ(l.button_action_rage.analog_radius, -1.0f);
    // stick_move is never mentioned and keeps xmode_COUNT.
    EXPECT_EQ(l.stick_move.x_coord_mode, Touch_Control_X_Coord_Mode::xmode_COUNT);
    const std::string text = layout.Json();
    EXPECT_NE(text.find("button_action_rage"), std::string::npos);
    // Nested controls still at their defaults are left out of the written text; only the changed
    // one appears.
    EXPECT_EQ(text.find("stick_move"), std::string::npos);
}

}  // namespace
