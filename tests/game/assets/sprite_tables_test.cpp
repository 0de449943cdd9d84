// The sprite lists: enumerator values, value names and atlas frame names all
// come from one list, and the names the data set must provide follow one rule.
#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>

#include "game/assets/asset_manifest.h"
#include "game/assets/sprite_tables.h"

namespace {

// Builds the enumerator name a row must have: the prefix, then the name with every byte that is
// not a letter, digit or underscore turned into '_'. So boss/boss_2_bomb_packet gives
// id_boss_boss_2_bomb_packet, and attack_spikes-spawn gives list_id_attack_spikes_spawn. The cast
// keeps isalnum away from negative char values.
std::string Value_Name_From(const char* prefix, const char* name) {
    std::string out = prefix;
    for (const char* c = name; *c; ++c) out += std::isalnum(static_cast<unsigned char>(*c)) || *c == '_' ? *c : '_';
    return out;
}

// Enumerators are numbered from 0 in row order, each list separately, and both lists use -1 for
// NONE.
TEST(Sprite_Tables, Enumerators_Follow_The_Rows) {
    using namespace Sprite_Assets;
    struct Case {
        int32_t value;
        int32_t expected;
    };
    // Spot checks along both lists; list ids 190 and 193 are trail animations, matching the
    // consistency test's expectation that the trail atlas starts at 190.
    const Case cases[] = {
        {id_boss_boss_2_bomb_packet, 0},      {id_buildings_bird_bath_1, 11},
        {id_collectable_spirit, 79},          {id_images_main_witch_body, 256},
        {id_game_uniques_completion_marker, 559}, {id_direction_warning_1, 772},
        {id_flare_1, 776},                    {id_shadow_basic_building, 784},
        {id_lightning_animated_1, 790},       {id_hud_boss_bar_bg, 798},
        {id_sb_default_pointer, 838},         {id_NONE, -1},
        {list_id_attack_spikes_spawn, 0},     {list_id_bear_death, 1},
        {list_id_skellington_melee_robo_death, 124}, {list_id_trail_bw_animated, 190},
        {list_id_trail_sword_animated_gold, 193}, {list_id_NONE, -1},
    };
    for (const Case& c : cases) EXPECT_EQ(c.value, c.expected);
}

// Each sprite id maps to one row holding its frame name in the atlas and the atlas that holds it.
TEST(Sprite_Tables, Frame_Names_Of_Sprites) {
    struct Case {
        Sprite_Assets::Sprite_Id id;
        const char* frame;
        Sprite_Atlas atlas;
    };
    // Frame names keep the folder slash that the enumerator names replace with an underscore.
    const Case cases[] = {
        {Sprite_Assets::id_boss_boss_2_bomb_packet, "boss/boss_2_bomb_packet", Sprite_Atlas::game},
        {Sprite_Assets::id_images_main_hero_bear_axe, "images_main/hero_bear_axe", Sprite_Atlas::game},
        {Sprite_Assets::id_gift_gift_item_boost, "gift/gift_item_boost", Sprite_Atlas::game},
        {Sprite_Assets::id_grass_base_grass_10, "grass/base_grass_10", Sprite_Atlas::game},
        {Sprite_Assets::id_particle_arrow_pieces, "particle_arrow_pieces", Sprite_Atlas::game},
        {Sprite_Assets::id_weapons_vortex_center, "weapons/vortex_center", Sprite_Atlas::game},
        {Sprite_Assets::id_game_uniques_teddy, "game_uniques/teddy", Sprite_Atlas::uniques},
        {Sprite_Assets::id_images_uniques_weaponsmith_scarf, "images_uniques/weaponsmith_scarf", Sprite_Atlas::uniques},
        {Sprite_Assets::id_player_direction_1, "player_direction_1", Sprite_Atlas::ground_splat},
        {Sprite_Assets::id_point_light_test, "point_light_test", Sprite_Atlas::lights},
        {Sprite_Assets::id_shadow_tree_small, "shadow_tree_small", Sprite_Atlas::shadows},
        {Sprite_Assets::id_trail_white, "trail_white", Sprite_Atlas::trail},
        {Sprite_Assets::id_hud_rage_bg, "hud_rage_bg", Sprite_Atlas::ui},
        {Sprite_Assets::id_sb_default_pointer, "sb_default_pointer", Sprite_Atlas::ui},
    };
    for (const Case& c : cases) {
        const Sprite_Table_Row* row = Get_Sprite_Row(c.id);
        ASSERT_NE(row, nullptr);
        EXPECT_STREQ(row->frame_name, c.frame);
        // The row stores the atlas as a plain number, which is converted back to the enum for the
        // comparison.
        EXPECT_EQ(Sprite_Atlas(row->atlas), c.atlas) << c.frame;
    }
    // Lookups are checked at both ends: NONE (-1) and the first value past the table both give
    // null.
    EXPECT_EQ(Get_Sprite_Row(Sprite_Assets::id_NONE), nullptr);
    EXPECT_EQ(Get_Sprite_Row(Sprite_Assets::Sprite_Id(SPRITE_ID_COUNT)), nullptr);
}

// Animation rows hold a base name, which may contain a dash that the enumerator name turns into an
// underscore, together with their atlas.
TEST(Sprite_Tables, Base_Names_Of_Animations) {
    struct Case {
        Sprite_Assets::Sprite_List_Id id;
        const char* base;
        Sprite_Atlas atlas;
    };
    const Case cases[] = {
        {Sprite_Assets::list_id_attack_spikes_spawn, "attack_spikes-spawn", Sprite_Atlas::game},
        {Sprite_Assets::list_id_bear_hit_right, "bear-hit_right", Sprite_Atlas::game},
        {Sprite_Assets::list_id_butterfly_2_basic, "butterfly_2-basic", Sprite_Atlas::game},
        {Sprite_Assets::list_id_fire_loop_1, "fire-loop_1", Sprite_Atlas::game},
        {Sprite_Assets::list_id_particle_star, "particle_star", Sprite_Atlas::game},
        {Sprite_Assets::list_id_skellington_melee_death, "skellington_melee-death", Sprite_Atlas::game},
        {Sprite_Assets::list_id_skellington_melee_robo_death, "skellington_melee_robo-death", Sprite_Atlas::game},
        {Sprite_Assets::list_id_soldier_melee_rage_run_right, "soldier_melee_rage-run_right", Sprite_Atlas::game},
        {Sprite_Assets::list_id_spider_fire_death, "spider_fire-death", Sprite_Atlas::game},
        {Sprite_Assets::list_id_woodcutter_stun_right, "woodcutter-stun_right", Sprite_Atlas::game},
        {Sprite_Assets::list_id_trail_bw_animated, "trail_bw_animated", Sprite_Atlas::trail},
        {Sprite_Assets::list_id_trail_sword_animated_gold, "trail_sword_animated_gold", Sprite_Atlas::trail},
    };
    for (const Case& c : cases) {
        const Sprite_Animation_Table_Row* row = Get_Sprite_Animation_Row(c.id);
        ASSERT_NE(row, nullptr);
        EXPECT_STREQ(row->base_name, c.base);
        EXPECT_EQ(Sprite_Atlas(row->atlas), c.atlas) << c.base;
    }
    EXPECT_EQ(Get_Sprite_Animation_Row(Sprite_Assets::list_id_NONE), nullptr);
}

// Every value name is its frame name made safe, names are unique, and each
// atlas holds one unbroken run of values.
TEST(Sprite_Tables, Every_Row_Is_Consistent) {
    // The sets catch duplicates, because insert returns false in .second when the name is already
    // present.
    std::set<std::string> values, frames;
    int runs = 0;
    for (int i = 0; i < SPRITE_ID_COUNT; ++i) {
        const Sprite_Table_Row& row = SPRITE_TABLE[i];
        // Value names must follow exactly from frame names, so renaming a frame means renaming its
        // enumerator.
        EXPECT_EQ(Value_Name_From("id_", row.frame_name), row.value_name) << i;
        EXPECT_TRUE(values.insert(row.value_name).second) << row.value_name;
        EXPECT_TRUE(frames.insert(row.frame_name).second) << row.frame_name;
        // A run starts at row 0 and at each change of atlas.
        if (i == 0 || SPRITE_TABLE[i - 1].atlas != row.atlas) ++runs;
    }
    // A split atlas adds an extra run, so the count matches SPRITE_ATLAS_COUNT when each atlas
    // occupies one run.
    EXPECT_EQ(runs, SPRITE_ATLAS_COUNT);
    std::set<std::string> bases;
    for (int i = 0; i < SPRITE_LIST_ID_COUNT; ++i) {
        const Sprite_Animation_Table_Row& row = SPRITE_ANIMATION_TABLE[i];
        // Animation enumerators follow the same rule with list_id_ as prefix; only base names are
        // collected for repeats.
        EXPECT_EQ(Value_Name_From("list_id_", row.base_name), row.value_name) << i;
        EXPECT_TRUE(bases.insert(row.base_name).second) << row.base_name;
        // Rows 0 to 189 belong to the game atlas. Every row from 190 on, starting with
        // list_id_trail_bw_animated, belongs to trail.
        EXPECT_EQ(Sprite_Atlas(row.atlas), i < 190 ? Sprite_Atlas::game : Sprite_Atlas::trail) << row.base_name;
    }
}

// Each atlas names its texture and layout assets both by id string and by index, and
// Find_Asset_Index must map each string to that index.
TEST(Sprite_Tables, Atlas_Assets) {
    EXPECT_EQ(SPRITE_ATLAS_TABLE[int(Sprite_Atlas::game)].layout_asset_id, 272);
    // The ui atlas uses gfx_ui_ui_full_res_tex, whose tex suffix marks a Texture_Data record under
    // the manifest's naming rule.
    EXPECT_STREQ(SPRITE_ATLAS_TABLE[int(Sprite_Atlas::ui)].texture_asset_name, "gfx_ui_ui_full_res_tex");
    for (const Sprite_Atlas_Def& atlas : SPRITE_ATLAS_TABLE) {
        EXPECT_EQ(Find_Asset_Index(atlas.texture_asset_name), atlas.texture_asset_id);
        EXPECT_EQ(Find_Asset_Index(atlas.layout_asset_name), atlas.layout_asset_id);
    }
}

}  // namespace
