/*
 * Tests the building and prop configuration records: field counts, sampled defaults and value
 * ranges, JSON round trips, field registration order, and how copy and destroy treat list fields
 * and a member that is not registered. A fresh Prop_Entity_Config writes non-empty JSON because
 * its sprite_options list starts with one entry, so it is round-tripped against its own expected
 * text.
 */
#include "record_table_checks.h"

#include "game/schema/config_types_buildings.h"

#include <gtest/gtest.h>

#include <iterator>

namespace {

using namespace Record_Table_Checks;

const Type_Count TYPES[] = {
    {"Generic_Building_Config", 8},
    {"Prop_Entity_Config", 18},
    {"Prop_Light_Config", 13},
    {"Wall_Config", 4},
    {"Ground_Snap_Config", 2},
    {"Weapon_Tower_Config", 10},
};

// Rows with a fifth column give the expected range as "min .. max" text, for example 0.5 to 10 for
// the light radius; rows ending in true mark colour fields.
const Field_Expect FIELDS[] = {
    {"Generic_Building_Config", "sprite_id", "Sprite_Assets::Sprite_Id", "id_buildings_placeholder_1"},
    {"Generic_Building_Config", "sensor_type_base", "Sensor_Type::Id", "st_base_enemy_building"},
    {"Prop_Entity_Config", "sprite_options", "Sprite_Assets::Sprite_Id", "-"},
    {"Prop_Entity_Config", "collider_size", "float", "0", "0 .. 0.3"},
    {"Prop_Entity_Config", "sensor_type_base", "Sensor_Type::Id", "st_NONE"},
    {"Prop_Entity_Config", "sensor_size_override", "float", "0", "0 .. 0.5"},
    {"Prop_Entity_Config", "full_health", "int", "0"},
    {"Prop_Entity_Config", "damage_resist_level", "int", "0", "0 .. 3"},
    {"Prop_Entity_Config", "death_replacement_entity", "Entity_Type::Id", "et_NONE"},
    {"Prop_Entity_Config", "idle_particle_emitters", "Particle_Emission_Config_Id", "-"},
    {"Prop_Light_Config", "light_sprite_id", "Sprite_Assets::Sprite_Id", "id_point_light_ground_tiny"},
    {"Prop_Light_Config", "color", "glm::vec3", "0.7 0.7 0.35", "", true},
    {"Prop_Light_Config", "radius", "float", "3", "0.5 .. 10"},
    {"Prop_Light_Config", "flare_sprite_id", "Sprite_Assets::Sprite_Id", "id_flare_1"},
    {"Prop_Light_Config", "flare_scale", "float", "3", "0.1 .. 10"},
    {"Wall_Config", "damage_resist_level", "int", "0", "0 .. 3"},
    {"Ground_Snap_Config", "lethal_damage_probability", "float", "0", "0 .. 1"},
    {"Weapon_Tower_Config", "sprite", "Sprite_Assets::Sprite_Id", "id_buildings_skeleton_cannon_tower"},
    {"Weapon_Tower_Config", "full_health", "float", "50"},
    {"Weapon_Tower_Config", "enemy_detect_sensor_size", "float", "10", "0.5 .. 20"},
    {"Weapon_Tower_Config", "show_activation_area_fx", "bool", "true"},
};

// The styled writer's output for a fresh Prop_Entity_Config: only sprite_options appears, with its
// one starting id and a three-space indent.
const char* const PROP_DEFAULT_JSON = "{\n   \"sprite_options\" : [ \"id_objects_rock_1\" ]\n}\n";

TEST(Config_Types_Buildings, TypesFieldsDefaultsAndRanges) {
    Expect_Type_Counts(TYPES, int(std::size(TYPES)));
    Expect_Fields(FIELDS, int(std::size(FIELDS)));
    const Type_Descriptor* prop = Find("Prop_Entity_Config");
    // The list limits are 64 sprite options and 2 shoot effects. activation_sound is not
    // registered, so looking it up must return nullptr.
    EXPECT_EQ(prop->Find_Field(Djb2_Hash("sprite_options"))->adaptor->Capacity(), 64);
    const Type_Descriptor* tower = Find("Weapon_Tower_Config");
    EXPECT_EQ(tower->Find_Field(Djb2_Hash("shoot_pfx"))->adaptor->Capacity(), 2);
    EXPECT_EQ(tower->Find_Field(Djb2_Hash("activation_sound")), nullptr);
}

TEST(Config_Types_Buildings, FieldsResolveAndWriteOnlyWhatChanged) {
    for (const Type_Count& t : TYPES) {
        Expect_Field_Types_Resolved(t.type);
        Expect_Each_Changed_Field_Writes_Alone(t.type);
        // Prop_Entity_Config is skipped inside the loop because a fresh one writes
        // PROP_DEFAULT_JSON; it is checked with that text after the loop.
        if (strcmp(t.type, "Prop_Entity_Config") != 0) Expect_Default_Round_Trip(t.type);
    }
    Expect_Default_Round_Trip("Prop_Entity_Config", PROP_DEFAULT_JSON);
}

TEST(Config_Types_Buildings, PropLightRegistersGroundSnappingAfterRadius) {
    const Type_Descriptor* t = Find("Prop_Light_Config");
    // Index 3 in registration order is ground_snapping, yet its byte offset is larger than that of
    // index 6. Code that walks fields by index must not assume the offsets rise.
    EXPECT_STREQ(t->fields[3].name.C_Str(), "ground_snapping");
    EXPECT_EQ(t->fields[3].offset, int32_t(offsetof(Prop_Light_Config, ground_snapping)));
    EXPECT_GT(t->fields[3].offset, t->fields[6].offset);  // stored after illuminate_sprites
}

TEST(Config_Types_Buildings, PropHealthIsAnIntegerAndIdListsGrowWithIdZero) {
    Instance prop("Prop_Entity_Config");
    prop.Read(R"({"full_health": 50, "idle_particle_emitters": ["generic_explosion_small_fire"]})");
    // Reading other fields leaves sprite_options with its single constructed entry.
    Prop_Entity_Config& p = *static_cast<Prop_Entity_Config*>(prop.Data());
    EXPECT_EQ(p.full_health, 50);
    ASSERT_EQ(p.sprite_options.count, 1);
    EXPECT_EQ(p.sprite_options.items[0], Sprite_Assets::id_objects_rock_1);
    const Field_Descriptor* pfx = prop.Type()->Find_Field(Djb2_Hash("idle_particle_emitters"));
    // Growing the list through its adaptor fills the new slots with id 0; index 2 is the last of
    // the three.
    pfx->adaptor->Resize(&p.idle_particle_emitters, 3);
    EXPECT_EQ(int32_t(p.idle_particle_emitters.items[2]), 0);
}

// activation_sound is not registered, yet copy still carries the source's value across. Copying a
// record onto itself keeps the list count, and destroy empties the lists.
TEST(Config_Types_Buildings, TowersKeepTheirUnreflectedSoundThroughCopies) {
    const Type_Descriptor* type = Find("Weapon_Tower_Config");
    Weapon_Tower_Config source, target;
    EXPECT_EQ(source.activation_sound, Assets::Asset_Id::audio_turret_skellington_activate_sfx);
    source.shoot_pfx.count = 2;
    source.activation_sound = Assets::Asset_Id::asset_id_NONE;
    type->copy(&source, &target);
    EXPECT_EQ(target.shoot_pfx.count, 2);
    EXPECT_EQ(target.activation_sound, Assets::Asset_Id::asset_id_NONE);
    // Source and target are the same object here, and the list count must survive the copy.
    type->copy(&target, &target);
    EXPECT_EQ(target.shoot_pfx.count, 2);
    type->destroy(&target);
    EXPECT_EQ(target.shoot_pfx.count, 0);
}

}  // namespace
