/*
 * Tests the damage configuration records: field counts, sampled defaults and ranges, round trips
 * and single-field writes for every type, and list handling in the audiovisual sets. An empty JSON
 * object leaves every list empty. Copy replaces the target's list entries with the source's,
 * destroy empties the lists, and a list read with more entries than its capacity is capped at that
 * capacity.
 */
#include "record_table_checks.h"

#include "game/schema/config_types_damage.h"

#include <gtest/gtest.h>

#include <iterator>

namespace {

using namespace Record_Table_Checks;

const Type_Count TYPES[] = {
    {"Damage_Audiovisual_Vs", 4},
    {"Damage_Action_Config", 14},
    {"Damage_Sensor_Config", 5},
    {"Damage_Audiovisual_Config", 6},
    {"Damage_Boost_Config", 2},
    {"Fire_Config", 8},
    {"Electricity_Attack_Config", 1},
};

// Enum defaults are given by enumerator name; the upper bound for angle_spacing is π written out
// as a float.
const Field_Expect FIELDS[] = {
    {"Damage_Action_Config", "damage_sensor_id", "Damage_Sensor_Config_Id", "NONE"},
    {"Damage_Action_Config", "area_damage_mode", "Area_Damage_Mode", "hit_one"},
    {"Damage_Action_Config", "damage_amount", "float", "0"},
    {"Damage_Action_Config", "push_amount", "float", "0", "0 .. 20"},
    {"Damage_Action_Config", "damage_type", "Damage_Type", "default_attack_level_1"},
    {"Damage_Action_Config", "kill_throw_prob", "float", "0", "0 .. 1"},
    {"Damage_Action_Config", "is_hero_melee", "bool", "false"},
    {"Damage_Sensor_Config", "type", "Sensor_Type::Id", "st_WEAPON"},
    {"Damage_Sensor_Config", "size", "float", "0.6", "0.01 .. 10"},
    {"Damage_Sensor_Config", "count", "int", "1", "1 .. 10"},
    {"Damage_Sensor_Config", "angle_spacing", "float", "0", "0 .. 3.1415927"},
    {"Damage_Audiovisual_Vs", "pfx", "Particle_Emission_Config_Id", "-"},
    {"Damage_Audiovisual_Vs", "audio", "Assets::Asset_Id", "-"},
    {"Damage_Audiovisual_Vs", "light", "Light_Effect_Config_Id", "-"},
    {"Damage_Audiovisual_Vs", "camera_shake", "Camera_Shake_Config_Id", "NONE"},
    {"Damage_Audiovisual_Config", "vs_generic_hit", "Damage_Audiovisual_Vs", "-"},
    {"Damage_Audiovisual_Config", "corpsification", "Damage_Audiovisual_Vs", "-"},
    {"Damage_Boost_Config", "push_multiplier", "float", "1"},
    {"Fire_Config", "spread_spawn_radius", "float", "0.51"},
    {"Fire_Config", "spread_message_delay_range", "glm::vec2", "1.5 2"},
    {"Fire_Config", "light_spawn_time_range", "glm::vec2", "0.5 10"},
    {"Fire_Config", "max_spread_generations", "int", "12"},
    {"Electricity_Attack_Config", "fx_lighting", "Lightning_Effect_Config_Id", "NONE"},
};

TEST(Config_Types_Damage, TypesFieldsDefaultsAndRanges) {
    Expect_Type_Counts(TYPES, int(std::size(TYPES)));
    Expect_Fields(FIELDS, int(std::size(FIELDS)));
    const Type_Descriptor* vs = Find("Damage_Audiovisual_Vs");
    // Each of the three lists holds at most 4 entries, which the capacity test at the end of the
    // file relies on.
    for (const char* list : {"pfx", "audio", "light"}) EXPECT_EQ(vs->Find_Field(Djb2_Hash(list))->adaptor->Capacity(), 4);
}

TEST(Config_Types_Damage, FieldsResolveAndWriteOnlyWhatChanged) {
    for (const Type_Count& t : TYPES) {
        Expect_Field_Types_Resolved(t.type);
        Expect_Default_Round_Trip(t.type);
        Expect_Each_Changed_Field_Writes_Alone(t.type);
    }
    Instance action("Damage_Action_Config");
    static_cast<Damage_Action_Config*>(action.Data())->damage_amount = 12.5f;
    // The exact styled text: only the changed field, a three-space indent and a trailing newline.
    EXPECT_EQ(action.Json(), "{\n   \"damage_amount\" : 12.5\n}\n");
}

TEST(Config_Types_Damage, AMissingAudiovisualRecordPlaysNothing) {
    Instance av("Damage_Audiovisual_Config");
    // Every audiovisual set must have empty lists and no camera shake after an empty object is
    // read.
    av.Read("{}");
    const Damage_Audiovisual_Config& c = *static_cast<const Damage_Audiovisual_Config*>(av.Data());
    for (const Damage_Audiovisual_Vs* vs : {&c.vs_generic_hit, &c.vs_generic_death, &c.vs_hero_no_damage, &c.vs_hero_hit,
                                            &c.vs_hero_death, &c.corpsification}) {
        EXPECT_EQ(vs->pfx.count + vs->audio.count + vs->light.count, 0);
        EXPECT_EQ(vs->camera_shake, Camera_Shake_Config_Id::NONE);
    }
}

TEST(Config_Types_Damage, AudiovisualSetsCopyLiveEntriesAndDestroyEmpties) {
    const Type_Descriptor* type = Find("Damage_Audiovisual_Config");
    Instance source("Damage_Audiovisual_Config"), target("Damage_Audiovisual_Config");
    // The source has one effect, one audio entry and a camera shake, while the target starts with
    // two lights.
    source.Read(R"({"vs_hero_hit": {"pfx": ["generic_explosion_small_fire"], "audio": ["asset_id_NONE"],
                    "camera_shake": "default_small_explo"}})");
    target.Read(R"({"vs_hero_hit": {"light": ["shop_purchase_generic", "shop_purchase_generic"]}})");
    // After the copy the target's two lights are gone, so copy replaces each list and does not
    // merge it.
    type->copy(source.Data(), target.Data());
    const Damage_Audiovisual_Config& t = *static_cast<const Damage_Audiovisual_Config*>(target.Data());
    EXPECT_EQ(t.vs_hero_hit.pfx.count, 1);
    EXPECT_EQ(t.vs_hero_hit.audio.count, 1);
    EXPECT_EQ(t.vs_hero_hit.light.count, 0);
    EXPECT_EQ(t.vs_hero_hit.camera_shake, Camera_Shake_Config_Id::default_small_explo);
    // Both instances must write identical JSON, which also checks the fields not sampled above.
    EXPECT_EQ(target.Json(), source.Json());
    type->destroy(target.Data());
    // t still refers to the target's storage, so the counts are checked after destroy emptied
    // them.
    EXPECT_EQ(t.vs_hero_hit.pfx.count, 0);
    EXPECT_EQ(t.vs_hero_hit.audio.count, 0);
    type->construct(target.Data());  // the instance's destructor destroys once more
}

TEST(Config_Types_Damage, AListLongerThanItsCapacityIsCut) {
    Instance vs("Damage_Audiovisual_Vs");
    // Five entries are read into a list with capacity 4.
    vs.Read(R"({"audio": ["asset_id_NONE", "asset_id_NONE", "asset_id_NONE", "asset_id_NONE", "asset_id_NONE"]})");
    EXPECT_EQ(static_cast<const Damage_Audiovisual_Vs*>(vs.Data())->audio.count, 4);
}

}  // namespace
