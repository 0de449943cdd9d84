/*
 * Checks the shop, loot, power-up, star system and memory stone config types. Generic helpers
 * cover field counts, defaults, ranges, round trips and single-field writes. Further tests show
 * that registration order is not storage order, that the item_costs list holds up to 16 costs,
 * that copy carries over only the source's live ids, that destroy empties lists in place, and that
 * planets added from the text take the Planet_Params defaults.
 */
#include "record_table_checks.h"

#include "game/schema/config_types_shop.h"

#include <gtest/gtest.h>

#include <iterator>

namespace {

using namespace Record_Table_Checks;

// Planet_Params has 7 fields and the star system that holds them has 4.
const Type_Count TYPES[] = {
    {"Shop_Config", 16},
    {"Loot_Config", 19},
    {"Power_Up_Config", 10},
    {"Meta_Star_System_Config::Planet_Params", 7},
    {"Meta_Star_System_Config", 4},
    {"Memory_Stone_Config", 4},
};

// The list fields item_costs, sprite_ids and light_ids show "-" as their default. The tint and
// background color fields carry the color flag.
const Field_Expect FIELDS[] = {
    {"Shop_Config", "sprite_id", "Sprite_Assets::Sprite_Id", "id_buildings_placeholder_2"},
    {"Shop_Config", "explode_on_buy", "bool", "false"},
    {"Shop_Config", "purchase_light_effect", "Light_Effect_Config_Id", "shop_purchase_generic"},
    {"Shop_Config", "purchase_camera_shake", "Camera_Shake_Config_Id", "default_small_explo"},
    {"Shop_Config", "purchase_sound", "Assets::Asset_Id", "audio_shop_buy_generic_sfx"},
    {"Shop_Config", "text_closed", "L10n::Id", "id_shop_generic_closed_generic"},
    {"Shop_Config", "text_out_of_stock", "L10n::Id", "id_shop_generic_out_of_stock"},
    {"Shop_Config", "item_costs", "int", "-"},
    {"Loot_Config", "sprite_ids", "Sprite_Assets::Sprite_Id", "-"},
    {"Loot_Config", "light_ids", "Prop_Light_Config_Id", "-"},
    {"Loot_Config", "value", "int", "10"},
    {"Loot_Config", "drop_height", "float", "0.4"},
    {"Loot_Config", "sfx_collect", "Assets::Asset_Id", "audio_loot_collect_sfx"},
    {"Loot_Config", "epic_ground_hit_shockwave", "Particle_Shockwave_Config_Id", "NONE"},
    {"Power_Up_Config", "hud_sprite", "Sprite_Assets::Sprite_Id", "id_hud_gift_icon_shield"},
    {"Power_Up_Config", "player_tint_color", "glm::vec3", "1 1 1", "", true},
    {"Power_Up_Config", "status_font_color", "glm::vec3", "1 1 1", "", true},
    {"Power_Up_Config", "lifetime", "float", "12"},
    {"Meta_Star_System_Config", "star_sprite", "Sprite_Assets::Sprite_Id", "id_game_uniques_cosmic_star_1"},
    {"Meta_Star_System_Config", "z_offset", "float", "1"},
    {"Meta_Star_System_Config::Planet_Params", "sprite", "Sprite_Assets::Sprite_Id", "id_game_uniques_cosmic_planet_1"},
    {"Meta_Star_System_Config::Planet_Params", "light_color", "glm::vec3", "0.7 0.7 0.35", "", true},
    {"Memory_Stone_Config", "asset_bundle_id", "int", "-1"},
    {"Memory_Stone_Config", "bg_color", "glm::vec4", "1 1 1 1", "", true},
    {"Memory_Stone_Config", "image_title", "L10n::Id", "id_placeholder"},
};

TEST(Config_Types_Shop, TypesFieldsDefaultsAndRanges) {
    Expect_Type_Counts(TYPES, int(std::size(TYPES)));
    Expect_Fields(FIELDS, int(std::size(FIELDS)));
    const Type_Descriptor* shop = Find("Shop_Config");
    // item_costs holds at most 16 costs.
    EXPECT_EQ(shop->Find_Field(Djb2_Hash("item_costs"))->adaptor->Capacity(), 16);
    // explode_on_buy is registered third but stored after the texts
    EXPECT_STREQ(shop->fields[2].name.C_Str(), "explode_on_buy");
    // Registration index and storage offset are independent, so offsets must always come from the
    // descriptor and never from the field order.
    EXPECT_GT(shop->fields[2].offset, shop->fields[14].offset);
}

TEST(Config_Types_Shop, FieldsResolveAndWriteOnlyWhatChanged) {
    for (const Type_Count& t : TYPES) {
        Expect_Field_Types_Resolved(t.type);
        Expect_Default_Round_Trip(t.type);
        Expect_Each_Changed_Field_Writes_Alone(t.type);
    }
}

TEST(Config_Types_Shop, LootCopiesTakeTheSourcesLiveIdsAndShopsEmptyOnDestroy) {
    const Type_Descriptor* loot = Find("Loot_Config");
    // Plain structs are used instead of Instance, since the copy hook works on any two records of
    // the type.
    Loot_Config source, target;
    // Before the copy, target holds 10 ids (20..29) and source holds 3 ids (1..3).
    for (int i = 0; i < 10; ++i) target.sprite_ids.items[target.sprite_ids.count++] = Sprite_Assets::Sprite_Id(i + 20);
    for (int i = 0; i < 3; ++i) source.sprite_ids.items[source.sprite_ids.count++] = Sprite_Assets::Sprite_Id(i + 1);
    // After the copy, target's count is 3 and items 0..2 are 1, 2, 3; the count does not stay at
    // 10.
    loot->copy(&source, &target);
    ASSERT_EQ(target.sprite_ids.count, 3);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(int32_t(target.sprite_ids.items[i]), i + 1);

    const Type_Descriptor* shop = Find("Shop_Config");
    Instance s("Shop_Config");
    s.Read(R"({"item_costs": [100, 200, 300]})");
    EXPECT_EQ(static_cast<const Shop_Config*>(s.Data())->item_costs.count, 3);
    // destroy through the descriptor empties the list in place, and the instance's storage stays
    // readable.
    shop->destroy(s.Data());
    EXPECT_EQ(static_cast<const Shop_Config*>(s.Data())->item_costs.count, 0);
}

TEST(Config_Types_Shop, NewPlanetsTakeThePlanetDefaults) {
    Instance star("Meta_Star_System_Config");
    Meta_Star_System_Config& s = *static_cast<Meta_Star_System_Config*>(star.Data());
    EXPECT_EQ(s.planets.count, 0);
    // {} adds a planet with every Planet_Params default; the second planet overrides only
    // rotation_time.
    star.Read(R"({"planets": [{}, {"rotation_time": 9}]})");
    ASSERT_EQ(s.planets.count, 2);
    // rotation_radius 2, rotation_time 5 and the light color 0.7 0.7 0.35 are the planet defaults.
    EXPECT_EQ(s.planets.items[0].rotation_radius, 2.0f);
    EXPECT_EQ(s.planets.items[0].rotation_time, 5.0f);
    EXPECT_EQ(s.planets.items[0].light_color, glm::vec3(0.7f, 0.7f, 0.35f));
    EXPECT_EQ(s.planets.items[1].rotation_time, 9.0f);
}

}  // namespace
