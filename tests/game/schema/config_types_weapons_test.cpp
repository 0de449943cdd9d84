/*
 * Checks the weapon record types of the configuration schema against fixed expectations, and how
 * those records read, write and copy. The TYPES and FIELDS tables feed the shared helpers from
 * record_table_checks.h. The second test also loops over TYPES, so each listed type gets the
 * resolution, changed-field and default round-trip checks. Hero_Primary_Weapon_Config is
 * round-tripped against explicit JSON because its combo is always written. The last two tests
 * build an Instance and work its data directly: the combo's fixed-size adaptor, and the type's
 * copy and destroy functions on the shoot_pfx list.
 */
#include "record_table_checks.h"

#include "game/schema/config_types_weapons.h"

#include <gtest/gtest.h>

#include <iterator>

namespace {

using namespace Record_Table_Checks;

// Each row pairs a type name with a count that Expect_Type_Counts checks. The second test also
// loops over this table, so any type added here gets the per-type checks there too.
const Type_Count TYPES[] = {
    {"Weapon_Config", 12},
    {"Bullet_Spawn_Config", 5},
    {"Hero_Primary_Weapon_Config::Quick_Attack", 10},
    {"Hero_Primary_Weapon_Config", 2},
    {"Hero_Secondary_Weapon_Config", 13},
};

// Each row gives a type, a field, the field's type name and its default text, then optionally an
// edit range written "lo .. hi". On the two hud colour vec3 rows, an empty string fills the range
// slot so that the trailing true can follow it.
const Field_Expect FIELDS[] = {
    {"Weapon_Config", "damage_config_id", "Damage_Action_Config_Id", "NONE"},
    {"Weapon_Config", "reload_time", "float", "0.5", "0 .. 5"},
    {"Weapon_Config", "bullet_spawn_time", "float", "0.15", "0 .. 1"},
    {"Weapon_Config", "burst_firing_count", "int", "1", "1 .. 10"},
    {"Weapon_Config", "shoot_pfx", "Particle_Emission_Config_Id", "-"},
    {"Weapon_Config", "shoot_audio", "Assets::Asset_Id", "asset_id_NONE"},
    {"Bullet_Spawn_Config", "launch_angle", "float", "0.4", "0 .. 1.5707964"},
    {"Bullet_Spawn_Config", "shooter_velocity_factor", "float", "0", "0 .. 1"},
    {"Bullet_Spawn_Config", "spawn_offset_z", "float", "0.5"},
    {"Hero_Primary_Weapon_Config::Quick_Attack", "camera_kick_id", "Camera_Kick_Config_Id", "NONE"},
    {"Hero_Primary_Weapon_Config::Quick_Attack", "swipe_fx_id_down", "Swipe_Animation_Config_Id", "NONE"},
    {"Hero_Primary_Weapon_Config::Quick_Attack", "splat_fx", "Ground_Splat_Circle_Effect_Config_Id", "NONE"},
    {"Hero_Primary_Weapon_Config", "weapon_skin", "Spine_Assets::Skin_Id", "skin_id_hero_bear_axe_basic"},
    {"Hero_Primary_Weapon_Config", "quick_attack_combo", "Hero_Primary_Weapon_Config::Quick_Attack", "-"},
    {"Hero_Secondary_Weapon_Config", "bullet_count", "int", "1"},
    {"Hero_Secondary_Weapon_Config", "skin_pickup_object", "Spine_Assets::Skin_Id", "skin_id_weapon_pickup_gun_placeholder"},
    {"Hero_Secondary_Weapon_Config", "hud_sprite", "Sprite_Assets::Sprite_Id", "id_hud_weapon_icon_placeholder"},
    {"Hero_Secondary_Weapon_Config", "hud_bar_color", "glm::vec3", "1 1 1", "", true},
    {"Hero_Secondary_Weapon_Config", "hud_font_color", "glm::vec3", "1 1 1", "", true},
};

// std::size gives each table's row count, which is cast to int because the helpers take an int
// length.
TEST(Config_Types_Weapons, TypesFieldsDefaultsAndRanges) {
    Expect_Type_Counts(TYPES, int(std::size(TYPES)));
    Expect_Fields(FIELDS, int(std::size(FIELDS)));
}

// A fixed combo always writes its three hits, each empty at its defaults.
const char* const PRIMARY_DEFAULT_JSON = "{\n   \"quick_attack_combo\" : [ null, null, null ]\n}\n";

TEST(Config_Types_Weapons, FieldsResolveAndWriteOnlyWhatChanged) {
    // Each type gets three checks here, except that the default round trip for
    // Hero_Primary_Weapon_Config is left out of the loop.
    for (const Type_Count& t : TYPES) {
        Expect_Field_Types_Resolved(t.type);
        Expect_Each_Changed_Field_Writes_Alone(t.type);
        if (strcmp(t.type, "Hero_Primary_Weapon_Config") != 0) Expect_Default_Round_Trip(t.type);
    }
    // The primary weapon's default round trip runs once, against PRIMARY_DEFAULT_JSON instead of
    // the generic expectation.
    Expect_Default_Round_Trip("Hero_Primary_Weapon_Config", PRIMARY_DEFAULT_JSON);
}

// Checks that the combo field's adaptor reports a fixed capacity of 3 and that a resize request
// does not change its count.
TEST(Config_Types_Weapons, TheComboAlwaysHasThreeHits) {
    Instance weapon("Hero_Primary_Weapon_Config");
    const Field_Descriptor* combo = weapon.Type()->Find_Field(Djb2_Hash("quick_attack_combo"));
    Hero_Primary_Weapon_Config& w = *static_cast<Hero_Primary_Weapon_Config*>(weapon.Data());
    EXPECT_FALSE(combo->adaptor->Is_Resizable());
    EXPECT_EQ(combo->adaptor->Capacity(), 3);
    // Asking for 1 element leaves the count at 3, because the adaptor is not resizable.
    combo->adaptor->Resize(&w.quick_attack_combo, 1);
    EXPECT_EQ(combo->adaptor->Count(&w.quick_attack_combo), 3);

    // The JSON array has four entries but only three slots. The third entry is an empty object,
    // and the test checks only indices 0 to 2.
    weapon.Read(R"({"quick_attack_combo": [{"fx_offset_dist": 1.5}, {"weapon_id": "NONE", "fx_offset_dist": 2},
                   {}, {"fx_offset_dist": 9}]})");
    EXPECT_EQ(w.quick_attack_combo[0].fx_offset_dist, 1.5f);
    EXPECT_EQ(w.quick_attack_combo[1].fx_offset_dist, 2.0f);
    // The empty object {} leaves fx_offset_dist at 0, the value checked here.
    EXPECT_EQ(w.quick_attack_combo[2].fx_offset_dist, 0.0f);
    // A second read gives only two entries: index 0 becomes 4, and index 2 is then checked to
    // still hold weapon_id NONE.
    weapon.Read(R"({"quick_attack_combo": [{"fx_offset_dist": 4}, {}]})");
    EXPECT_EQ(w.quick_attack_combo[0].fx_offset_dist, 4.0f);
    EXPECT_EQ(w.quick_attack_combo[2].weapon_id, Weapon_Config_Id::NONE);
}

// Reads two shoot_pfx names from JSON, then checks the count after a self-copy, a copy into a
// default-constructed Weapon_Config, and destroy.
TEST(Config_Types_Weapons, WeaponCopiesOntoThemselvesKeepTheirEffects) {
    const Type_Descriptor* type = Find("Weapon_Config");
    Instance weapon("Weapon_Config");
    weapon.Read(R"({"shoot_pfx": ["generic_explosion_small_fire", "generic_explosion_small_fire"]})");
    Weapon_Config& w = *static_cast<Weapon_Config*>(weapon.Data());
    // Copying w onto itself must keep both shoot_pfx entries, so copy has to survive source and
    // destination being the same object.
    type->copy(&w, &w);
    EXPECT_EQ(w.shoot_pfx.count, 2);
    Weapon_Config other;
    type->copy(&w, &other);
    EXPECT_EQ(other.shoot_pfx.count, 2);
    // After destroy, shoot_pfx.count reads 0 on the same storage.
    type->destroy(&w);
    EXPECT_EQ(w.shoot_pfx.count, 0);
}

}  // namespace
