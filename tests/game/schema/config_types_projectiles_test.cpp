/*
 * Checks the projectile and missile barrage config types through shared table helpers. For every
 * type, field types must resolve, a default record must survive a round trip, and changing one
 * field must write only that field. Further tests pin two things: orbital fields are registered in
 * a different order from storage, and barrage spawn-group lists start empty, take group defaults
 * when they grow and are emptied by destroy.
 */
#include "record_table_checks.h"

#include "game/schema/config_types_projectiles.h"

#include <gtest/gtest.h>

#include <iterator>

namespace {

using namespace Record_Table_Checks;

// Spawn_Group has 4 fields, and all four are also checked in FIELDS.
const Type_Count TYPES[] = {
    {"Projectile_Air_Config", 15},
    {"Projectile_Beam_Config", 14},
    {"Projectile_Bullet_Config", 12},
    {"Projectile_Flame_Config", 6},
    {"Projectile_Ground_Config", 7},
    {"Projectile_Orbital_Config", 16},
    {"Missile_Barrage_Config::Spawn_Group", 4},
    {"Missile_Barrage_Config", 13},
};

// Envelope_Simple defaults are six numbers in one string. Entries with a "low .. high" range are
// bounded fields.
const Field_Expect FIELDS[] = {
    {"Projectile_Air_Config", "sprite_id", "Sprite_Assets::Sprite_Id", "id_projectile_arrow"},
    {"Projectile_Air_Config", "gravity", "float", "-20"},
    {"Projectile_Air_Config", "ground_hit_z_offset", "float", "0.1", "0 .. 0.5"},
    {"Projectile_Air_Config", "speed_xy", "float", "5.2", "0.5 .. 10"},
    {"Projectile_Air_Config", "launch_z_offset", "float", "0.25", "0 .. 2"},
    {"Projectile_Air_Config", "impact_audio", "Assets::Asset_Id", "audio_impact_arrow_generic_1_sfx"},
    {"Projectile_Air_Config", "impact_spawn_group", "Group_Spawn_Config_Id", "NONE"},
    {"Projectile_Beam_Config", "sprite_id", "Sprite_Assets::Sprite_Id", "id_NONE"},
    {"Projectile_Beam_Config", "light_color", "glm::vec3", "1 1 1", "", true},
    {"Projectile_Beam_Config", "light_radius", "Envelope_Simple", "0 1 0 2 2 0"},
    {"Projectile_Beam_Config", "trail_point_offset_range", "glm::vec2", "0.5 2"},
    {"Projectile_Bullet_Config", "bullet_spawn_cfg_id", "Bullet_Spawn_Config_Id", "NONE"},
    {"Projectile_Bullet_Config", "hit_audio", "Assets::Asset_Id", "audio_impact_generic_tiny_thud_1_sfx"},
    {"Projectile_Flame_Config", "fire_spam_interval", "float", "0.15"},
    {"Projectile_Ground_Config", "light_brightness", "Envelope_Simple", "0 1 0 1 0 0"},
    {"Projectile_Ground_Config", "light_color", "glm::vec3", "1 1 1", "", true},
    {"Projectile_Orbital_Config", "pos_z_offset", "float", "0.2"},
    {"Projectile_Orbital_Config", "light_pulse_speed_range", "glm::vec2", "5 10"},
    {"Projectile_Orbital_Config", "light_color", "glm::vec3", "1 1 1", "", true},
    {"Missile_Barrage_Config::Spawn_Group", "missile_count", "int", "3"},
    {"Missile_Barrage_Config::Spawn_Group", "main_direction_angle", "float", "0", "-3.1415927 .. 3.1415927"},
    {"Missile_Barrage_Config::Spawn_Group", "per_missile_offset_angle", "float", "0.1", "0 .. 6.2831855"},
    {"Missile_Barrage_Config::Spawn_Group", "launch_offset", "glm::vec3", "0 0 0"},
    {"Missile_Barrage_Config", "spawn_groups", "Missile_Barrage_Config::Spawn_Group", "-"},
    {"Missile_Barrage_Config", "speed_envelope", "Envelope_Simple", "0 1 0 5 5 0"},
    {"Missile_Barrage_Config", "turn_rate", "float", "8"},
};

TEST(Config_Types_Projectiles, TypesFieldsDefaultsAndRanges) {
    Expect_Type_Counts(TYPES, int(std::size(TYPES)));
    Expect_Fields(FIELDS, int(std::size(FIELDS)));
}

TEST(Config_Types_Projectiles, FieldsResolveAndWriteOnlyWhatChanged) {
    // Each type runs through all three generic checks, so a new type added to TYPES is covered
    // automatically.
    for (const Type_Count& t : TYPES) {
        Expect_Field_Types_Resolved(t.type);
        Expect_Default_Round_Trip(t.type);
        Expect_Each_Changed_Field_Writes_Alone(t.type);
    }
}

TEST(Config_Types_Projectiles, OrbitalRegistersItsHeightBeforeItsSprite) {
    const Type_Descriptor* t = Find("Projectile_Orbital_Config");
    // Registration order differs from storage: pos_z_offset is registered first, yet sprite_id
    // sits at offset 0.
    EXPECT_STREQ(t->fields[0].name.C_Str(), "pos_z_offset");
    EXPECT_STREQ(t->fields[1].name.C_Str(), "sprite_id");
    EXPECT_EQ(t->fields[1].offset, 0);
    Instance orbital("Projectile_Orbital_Config");
    // Keys given in the opposite order still land at the right offsets, because reading goes by
    // name.
    orbital.Read(R"({"sprite_id": "id_NONE", "pos_z_offset": 0.75})");
    const Projectile_Orbital_Config& o = *static_cast<const Projectile_Orbital_Config*>(orbital.Data());
    EXPECT_EQ(o.sprite_id, Sprite_Assets::id_NONE);
    EXPECT_EQ(o.pos_z_offset, 0.75f);
}

TEST(Config_Types_Projectiles, BarragesStartEmptyAndNewGroupsTakeGroupDefaults) {
    Instance barrage("Missile_Barrage_Config");
    Missile_Barrage_Config& b = *static_cast<Missile_Barrage_Config*>(barrage.Data());
    // A new barrage has no spawn groups.
    EXPECT_EQ(b.spawn_groups.count, 0);
    // Only missile_count is given; the other group fields take the Spawn_Group defaults of angle
    // 0, offset angle 0.1 and a zero launch offset.
    barrage.Read(R"({"spawn_groups": [{"missile_count": 5}], "impact_pfx": ["generic_explosion_small_fire"]})");
    ASSERT_EQ(b.spawn_groups.count, 1);
    EXPECT_EQ(b.spawn_groups.items[0].missile_count, 5);
    EXPECT_EQ(b.spawn_groups.items[0].main_direction_angle, 0.0f);
    EXPECT_EQ(b.spawn_groups.items[0].per_missile_offset_angle, 0.1f);
    EXPECT_EQ(b.spawn_groups.items[0].launch_offset, glm::vec3(0.0f));
    // destroy on the raw record empties every list field, here both spawn_groups and impact_pfx.
    barrage.Type()->destroy(&b);
    EXPECT_EQ(b.spawn_groups.count, 0);
    EXPECT_EQ(b.impact_pfx.count, 0);
}

}  // namespace
