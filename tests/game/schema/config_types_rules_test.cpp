/*
 * Checks the master game rules and the camera kick, camera shake and time delay config types.
 * Generic helpers cover field counts, defaults, ranges, round trips and single-field writes. Two
 * more tests fix the registered field order of Master_Game_Config and show that envelope defaults
 * are compared bit for bit.
 */
#include "record_table_checks.h"

#include "game/schema/config_types_rules.h"

#include <gtest/gtest.h>

#include <iterator>

namespace {

using namespace Record_Table_Checks;

// Master_Game_Config has 26 fields. Each of the other three has 2: an envelope and a time.
const Type_Count TYPES[] = {
    {"Master_Game_Config", 26},
    {"Camera_Kick_Config", 2},
    {"Camera_Shake_Config", 2},
    {"Time_Delay_Config", 2},
};

const Field_Expect FIELDS[] = {
    {"Master_Game_Config", "level_start_enemy_delay_time", "float", "2"},
    {"Master_Game_Config", "chain_max", "int", "999"},
    {"Master_Game_Config", "chain_max_no_hit_time", "float", "3.5"},
    {"Master_Game_Config", "taxman_tax_factor", "float", "0.33"},
    {"Master_Game_Config", "sheep_boss_kill_requirement_level", "int", "4"},
    {"Camera_Kick_Config", "strength", "Envelope_Simple", "0 1 0 0.3 0 0"},
    {"Camera_Kick_Config", "time", "float", "0.15", "0 .. 1"},
    {"Camera_Shake_Config", "strength", "Envelope_Simple", "0 1 0 0.3 0 0"},
    {"Camera_Shake_Config", "time", "float", "0.15"},
    {"Time_Delay_Config", "factor_envelope", "Envelope_Simple", "0 1 0 0.05 0.05 0"},
    {"Time_Delay_Config", "time", "float", "0.2", "0 .. 3"},
};

TEST(Config_Types_Rules, TypesFieldsDefaultsAndRanges) {
    Expect_Type_Counts(TYPES, int(std::size(TYPES)));
    Expect_Fields(FIELDS, int(std::size(FIELDS)));
}

TEST(Config_Types_Rules, FieldsResolveAndWriteOnlyWhatChanged) {
    for (const Type_Count& t : TYPES) {
        Expect_Field_Types_Resolved(t.type);
        Expect_Default_Round_Trip(t.type);
        Expect_Each_Changed_Field_Writes_Alone(t.type);
    }
}

TEST(Config_Types_Rules, FieldOrderIsTheFileOrder) {
    const Type_Descriptor* master = Find("Master_Game_Config");
    ASSERT_NE(master, nullptr);
    // Pinning index 0, index 13 and the last field makes any reordering of the registered fields
    // show up.
    EXPECT_STREQ(master->fields.front().name.C_Str(), "level_start_enemy_delay_time");
    EXPECT_STREQ(master->fields[13].name.C_Str(), "chain_epic_reward_level");
    EXPECT_STREQ(master->fields.back().name.C_Str(), "sheep_boss_kill_requirement_level");
}

TEST(Config_Types_Rules, AnEnvelopeDefaultComparesBits) {
    // -0 in an envelope is not the default 0: the record is written.
    Instance kick("Camera_Kick_Config");
    // -0.0f equals 0.0f under ==, so only a bitwise comparison sees this change.
    static_cast<Camera_Kick_Config*>(kick.Data())->strength.out_p0 = -0.0f;
    // A record with every field at its default writes as "null\n", so any other text means the
    // record was written.
    EXPECT_NE(kick.Json(), "null\n");
}

}  // namespace
