/*
 * Checks the unit, spawn, targetting, storyteller and hero config types. Generic helpers cover
 * field counts, defaults, ranges, round trips and single-field writes. Group_Targetting_Config's
 * default holds one sensor entry, so it gets its own expected default text, and its fields are
 * registered in an order that differs from their storage order. The remaining tests show that
 * sensor lists grow with element defaults and are cut to capacity, that an emptied list survives a
 * write and read, and how copy and destroy treat the live count.
 */
#include "record_table_checks.h"

#include "game/schema/config_types_units.h"

#include <gtest/gtest.h>

#include <iterator>

namespace {

using namespace Record_Table_Checks;

// Unit_Detect_Sensor_Params has 1 field, sensor_type_detect. The targetting record has 4 fields,
// which are named below.
const Type_Count TYPES[] = {
    {"Unit_Detect_Sensor_Params", 1},
    {"Unit_Config", 21},
    {"Group_Spawn_Config", 9},
    {"Group_Targetting_Config::Targetting_Params_Sensor", 2},
    {"Group_Targetting_Config", 4},
    {"Spawner_Config", 25},
    {"Storyteller_Config", 5},
    {"Hero_Config", 2},
    {"Hero_Formation_Config", 8},
};

// touch_detect_sensors is a list of Unit_Detect_Sensor_Params, so its default shows "-".
const Field_Expect FIELDS[] = {
    {"Unit_Config", "animation_state_machine_id", "Animation_SM", "sm_soldier_melee"},
    {"Unit_Config", "gameplay_category", "Unit_Gameplay_Category", "melee"},
    {"Unit_Config", "collider_type", "Collider_Type", "ct_grunt"},
    {"Unit_Config", "move_collider_size", "float", "0.4", "0.01 .. 0.6"},
    {"Unit_Config", "touch_detect_sensors", "Unit_Detect_Sensor_Params", "-"},
    {"Unit_Config", "basic_move_speed", "float", "2.2", "0.5 .. 10"},
    {"Unit_Config", "push_force_multiplier", "float", "1", "0.1 .. 2"},
    {"Unit_Config", "corpse_damage", "Damage_Action_Config_Id", "NONE"},
    {"Unit_Detect_Sensor_Params", "sensor_type_detect", "Sensor_Type::Id", "st_DETECT_OPPONENT_UNITS"},
    {"Group_Spawn_Config", "default_owner", "Owner_Type", "enemy"},
    {"Group_Spawn_Config", "pos_generator", "Position_Generator::Generator_Id", "grid"},
    {"Group_Spawn_Config", "unit_count", "int", "16", "1 .. 32"},
    {"Group_Targetting_Config", "max_unit_distance", "float", "6"},
    {"Group_Targetting_Config::Targetting_Params_Sensor", "sensor_size", "float", "6"},
    {"Spawner_Config", "sprite", "Sprite_Assets::Sprite_Id", "id_buildings_spawner_skele_crystal_1"},
    {"Spawner_Config", "auto_bottom_terrain", "Terrain_Type::Id", "id_NONE"},
    {"Spawner_Config", "max_alive_spawned_units", "int", "32", "1 .. 128"},
    {"Spawner_Config", "spirit_reward", "int", "3"},
    {"Storyteller_Config", "speech_balloon_offset", "glm::vec3", "0 0 0"},
    {"Storyteller_Config", "speech_sound", "Assets::Asset_Id", "asset_id_NONE"},
    {"Hero_Config", "health_absolute_max", "float", "200"},
    {"Hero_Formation_Config", "side_row_spacing", "glm::vec2", "8 2"},
    {"Hero_Formation_Config", "secondary_row_max_formations", "int", "3"},
};

// The default sensor list holds one entry at the element defaults, and that entry writes as null
// inside the array; the record's default text therefore is not the generic one.
const char* const TARGETTING_DEFAULT_JSON = "{\n   \"sensor_targetting\" : [ null ]\n}\n";

TEST(Config_Types_Units, TypesFieldsDefaultsAndRanges) {
    Expect_Type_Counts(TYPES, int(std::size(TYPES)));
    Expect_Fields(FIELDS, int(std::size(FIELDS)));
}

TEST(Config_Types_Units, FieldsResolveAndWriteOnlyWhatChanged) {
    for (const Type_Count& t : TYPES) {
        Expect_Field_Types_Resolved(t.type);
        Expect_Each_Changed_Field_Writes_Alone(t.type);
        // Only the targetting record skips the generic round trip; it is checked against its own
        // expected text after the loop.
        if (strcmp(t.type, "Group_Targetting_Config") != 0) Expect_Default_Round_Trip(t.type);
    }
    Expect_Default_Round_Trip("Group_Targetting_Config", TARGETTING_DEFAULT_JSON);
}

TEST(Config_Types_Units, RegistrationOrderIsNotMemberOrderForTargetting) {
    const Type_Descriptor* t = Find("Group_Targetting_Config");
    // This is the registration order; in storage, max_unit_distance comes after
    // enable_attacker_tracking.
    const char* const order[] = {"max_interactors_per_target", "max_unit_distance", "enable_attacker_tracking",
                                 "sensor_targetting"};
    for (int i = 0; i < 4; ++i) EXPECT_STREQ(t->fields[size_t(i)].name.C_Str(), order[i]);
    // Descriptor offsets must equal the real member offsets, whatever order the fields were
    // registered in.
    EXPECT_EQ(t->fields[1].offset, int32_t(offsetof(Group_Targetting_Config, max_unit_distance)));
    EXPECT_GT(t->fields[1].offset, t->fields[2].offset);
}

TEST(Config_Types_Units, ListsStartAsGivenAndGrowWithElementDefaults) {
    Instance targetting("Group_Targetting_Config");
    Group_Targetting_Config& g = *static_cast<Group_Targetting_Config*>(targetting.Data());
    // The default list starts with one entry, not empty.
    ASSERT_EQ(g.sensor_targetting.count, 1);
    EXPECT_EQ(g.sensor_targetting.items[0].sensor_type, Sensor_Type::st_DETECT_OPPONENT_UNITS);
    EXPECT_EQ(g.sensor_targetting.items[0].sensor_size, 6.0f);
    const Field_Descriptor* sensors = targetting.Type()->Find_Field(Djb2_Hash("sensor_targetting"));
    // Resize takes the list's address directly. New slots get the element defaults (type
    // st_DETECT_OPPONENT_UNITS, size 6), not zeros.
    sensors->adaptor->Resize(&g.sensor_targetting, 3);
    EXPECT_EQ(g.sensor_targetting.items[2].sensor_type, Sensor_Type::st_DETECT_OPPONENT_UNITS);
    EXPECT_EQ(g.sensor_targetting.items[2].sensor_size, 6.0f);

    Instance unit("Unit_Config");
    Unit_Config& u = *static_cast<Unit_Config*>(unit.Data());
    EXPECT_EQ(u.touch_detect_sensors.count, 0);
    // The text has five entries, but the list holds 4, so the fifth is dropped. An empty object
    // gives an entry with the element default.
    unit.Read(R"({"touch_detect_sensors": [{}, {"sensor_type_detect": "st_WEAPON"}, {}, {}, {}]})");
    ASSERT_EQ(u.touch_detect_sensors.count, 4);  // cut to capacity
    EXPECT_EQ(u.touch_detect_sensors.items[0].sensor_type_detect, Sensor_Type::st_DETECT_OPPONENT_UNITS);
    EXPECT_EQ(u.touch_detect_sensors.items[1].sensor_type_detect, Sensor_Type::st_WEAPON);
}

TEST(Config_Types_Units, AnEmptiedTargettingListSurvivesTheFile) {
    Instance saved("Group_Targetting_Config");
    // The count is set to 0 directly, without going through the adaptor.
    static_cast<Group_Targetting_Config*>(saved.Data())->sensor_targetting.count = 0;
    Instance loaded("Group_Targetting_Config");
    // If the empty list were not written, loaded would keep its one default entry.
    loaded.Read(saved.Json().c_str());
    EXPECT_EQ(static_cast<const Group_Targetting_Config*>(loaded.Data())->sensor_targetting.count, 0);
}

TEST(Config_Types_Units, CopyAndDestroyOfAUnit) {
    const Type_Descriptor* type = Find("Unit_Config");
    Unit_Config source, target;
    source.touch_detect_sensors.count = 2;
    source.touch_detect_sensors.items[1].sensor_type_detect = Sensor_Type::st_WEAPON;
    target.touch_detect_sensors.count = 4;
    target.touch_detect_sensors.items[3].sensor_type_detect = Sensor_Type::st_base_prop;
    source.full_health = 250.0f;
    // The copy takes full_health and only the source's two live sensors.
    type->copy(&source, &target);
    EXPECT_EQ(target.full_health, 250.0f);
    ASSERT_EQ(target.touch_detect_sensors.count, 2);
    EXPECT_EQ(target.touch_detect_sensors.items[1].sensor_type_detect, Sensor_Type::st_WEAPON);
    EXPECT_EQ(target.touch_detect_sensors.items[3].sensor_type_detect, Sensor_Type::st_base_prop);  // past the count
    // A self copy keeps the count at 2.
    type->copy(&target, &target);
    EXPECT_EQ(target.touch_detect_sensors.count, 2);
    // destroy empties the sensor list in place.
    type->destroy(&target);
    EXPECT_EQ(target.touch_detect_sensors.count, 0);
}

}  // namespace
