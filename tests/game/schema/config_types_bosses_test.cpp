/*
 * Tests the boss configuration records: how many fields each type registers, sampled field types
 * and defaults, colour flags, and how the fixed-length stage and shield arrays behave in JSON.
 * Each table row names a type with its field count, or a field with its declared type and default
 * text. The tests pass whole tables to the shared checks from record_table_checks.h. The later
 * tests build an Instance of a registered type, feed JSON text through Read, and inspect either
 * the typed record through As or the text that Json returns.
 */
#include "record_table_checks.h"

#include "game/schema/config_types_bosses.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>

namespace {

using namespace Record_Table_Checks;

// Expected registered field counts per boss type and nested record; a registration that gains or
// loses a field fails against this table.
const Type_Count BOSS_1_TO_4_TYPES[] = {
    {"Boss_1_Config", 2},
    {"Boss_2_Config", 4},
    {"Boss_2_Config::Stage_Config", 11},
    {"Boss_2_Config::Tentacle_Config", 12},
    {"Boss_3_Config", 4},
    {"Boss_3_Config::Stage_Config", 10},
    {"Boss_4_Config", 6},
    {"Boss_4_Config::Stage_Config", 16},
};
const Type_Count BOSS_5_AND_SHEEP_TYPES[] = {
    {"Boss_5_Config", 16},
    {"Boss_5_Config::Stage_Config", 29},
    {"Boss_Sheep_Config", 4},
    {"Boss_Sheep_Config::Stage_Config", 11},
};
const Type_Count BOSS_6_TYPES[] = {
    {"Boss_6_Config", 50},
    {"Boss_6_Config::Shield_Config", 5},
    {"Boss_6_Config::Stage_Config", 3},
};

// Each row gives the owner type, the field, the declared type name and the default as text; vector
// defaults list their components separated by spaces, so "0.4 1.5" is a glm::vec2 with x 0.4 and y
// 1.5.
const Field_Expect BOSS_1_TO_4_FIELDS[] = {
    {"Boss_1_Config", "move_collider_size", "float", "3"},
    {"Boss_1_Config", "full_health", "float", "1000"},
    {"Boss_2_Config", "full_health", "float", "2000"},
    {"Boss_2_Config", "stage_config", "Boss_2_Config::Stage_Config", "-"},
    {"Boss_2_Config::Stage_Config", "stomp_in_between_wait_range", "glm::vec2", "0.4 1.5"},
    {"Boss_2_Config::Stage_Config", "bombard_max_live_groups", "int", "64"},
    {"Boss_2_Config::Tentacle_Config", "idle_path", "glm::vec2", "-"},
    {"Boss_2_Config::Tentacle_Config", "death_path_random_range", "float", "-"},
    {"Boss_2_Config::Tentacle_Config", "wobble_parts_per_sin_range", "glm::vec2", "6.5 9.3"},
    {"Boss_2_Config::Tentacle_Config", "extra_rotation_speed_range", "glm::vec2", "0.1 0.3"},
    {"Boss_3_Config", "generator_health", "float", "100"},
    {"Boss_3_Config", "stage_config", "Boss_3_Config::Stage_Config", "-"},
    {"Boss_3_Config::Stage_Config", "escalate_health", "float", "0.85"},
    {"Boss_3_Config::Stage_Config", "shoot_beam_rotation_speed_max", "float", "0.27"},
    {"Boss_4_Config", "fly_up_time", "float", "0.75"},
    {"Boss_4_Config::Stage_Config", "boost_per_beam", "int", "5"},
    {"Boss_4_Config::Stage_Config", "boost_move_speed", "float", "28"},
    {"Boss_4_Config::Stage_Config", "shield_generator_respawn_interval", "float", "36"},
};
// Rows sample the largest records, including a zero default and a negative one, so the check sees
// signs and zeros and not only positive values.
const Field_Expect BOSS_5_AND_SHEEP_FIELDS[] = {
    {"Boss_5_Config", "full_health", "float", "2200"},
    {"Boss_5_Config", "shooter_gravity", "float", "-20"},
    {"Boss_5_Config", "generator_stun_range", "float", "4.6"},
    {"Boss_5_Config::Stage_Config", "escalate_health", "float", "0.8"},
    {"Boss_5_Config::Stage_Config", "s2_spirit_respawn_interval", "float", "0"},
    {"Boss_5_Config::Stage_Config", "max_live_meteorites", "int", "128"},
    {"Boss_5_Config::Stage_Config", "shooter_rotation_per_shot", "float", "0.5"},
    {"Boss_Sheep_Config", "jump_height", "float", "6"},
    {"Boss_Sheep_Config", "stage_config", "Boss_Sheep_Config::Stage_Config", "-"},
    {"Boss_Sheep_Config::Stage_Config", "jump_count", "int", "3"},
    {"Boss_Sheep_Config::Stage_Config", "bullet_interval", "float", "0.25"},
};
// Rows ending in true are the colour fields, and they must match what Color_Fields reports in the
// Boss 6 test, in the same order.
const Field_Expect BOSS_6_FIELDS[] = {
    {"Boss_6_Config", "base_collider_size", "float", "1.5"},
    {"Boss_6_Config", "shield_main_rot_speed", "glm::vec3", "1 2 0.5"},
    {"Boss_6_Config", "shield_damaged_color", "glm::vec4", "1 1 1 1", "", true},
    {"Boss_6_Config", "attack_2_rotation_speed_beams", "float", "-0.05"},
    {"Boss_6_Config", "attack_3_meteorite_radius_steps", "glm::vec4", "7.5 8.5 9.5 10.5"},
    {"Boss_6_Config", "attack_4_bullets_circle_n_repeat", "int", "5"},
    {"Boss_6_Config", "shield_config", "Boss_6_Config::Shield_Config", "-"},
    {"Boss_6_Config::Shield_Config", "color_base", "glm::vec4", "1 0.1 0.1 1", "", true},
    {"Boss_6_Config::Shield_Config", "color_fx_line", "glm::vec4", "0 0 0 1", "", true},
    {"Boss_6_Config::Shield_Config", "scanline_width", "float", "0.25"},
    {"Boss_6_Config::Stage_Config", "shield_health", "float", "200"},
};

// Takes the table length from the array type, so a caller cannot pass a count that disagrees with
// the table. It then expects Range_Text to be empty for every field of each listed type, not only
// the sampled ones.
template <size_t N>
void Expect_Part(const Type_Count (&types)[N]) {
    Expect_Part(types, int(N));
    for (const Type_Count& t : types) {
        // The field name is streamed on failure, so the report says which field produced range
        // text.
        for (const Field_Descriptor& f : Find(t.type)->fields) EXPECT_EQ(Range_Text(f), "") << f.name.C_Str();
    }
}

TEST(Config_Types_Bosses, Bosses1To4TypesFieldsAndDefaults) {
    Expect_Part(BOSS_1_TO_4_TYPES);
    Expect_Fields(BOSS_1_TO_4_FIELDS, int(std::size(BOSS_1_TO_4_FIELDS)));
}

TEST(Config_Types_Bosses, Boss5AndSheepTypesFieldsAndDefaults) {
    Expect_Part(BOSS_5_AND_SHEEP_TYPES);
    Expect_Fields(BOSS_5_AND_SHEEP_FIELDS, int(std::size(BOSS_5_AND_SHEEP_FIELDS)));
}

TEST(Config_Types_Bosses, Boss6TypesFieldsAndDefaults) {
    Expect_Part(BOSS_6_TYPES);
    Expect_Fields(BOSS_6_FIELDS, int(std::size(BOSS_6_FIELDS)));
    // Names come back space-separated in registration order, so Boss_6_Config must have exactly
    // one colour field and Shield_Config exactly two, in this order.
    EXPECT_EQ(Color_Fields("Boss_6_Config"), "shield_damaged_color");
    EXPECT_EQ(Color_Fields("Boss_6_Config::Shield_Config"), "color_base color_fx_line");
}

// One fixed-length array field and the element count it must report at all times.
struct Stage_Array_Case {
    const char* type;
    const char* field;
    int length;
};

// For each fixed array, the count must stay at its declared length through a shrink, an empty JSON
// list and a write. Code that relies on every stage being present depends on this.
TEST(Config_Types_Bosses, StageAndShieldArraysAlwaysHoldTheirFullLength) {
    const Stage_Array_Case cases[] = {
        {"Boss_2_Config", "stage_config", 3},     {"Boss_3_Config", "stage_config", 4},
        {"Boss_4_Config", "stage_config", 3},     {"Boss_5_Config", "stage_config", 3},
        {"Boss_6_Config", "stage_config", 4},     {"Boss_6_Config", "shield_config", 2},
        {"Boss_Sheep_Config", "stage_config", 3},
    };
    for (const Stage_Array_Case& c : cases) {
        // One loop covers seven cases, so the trace labels each failure with its type and field.
        SCOPED_TRACE(std::string(c.type) + "." + c.field);
        Instance boss(c.type);
        const Field_Descriptor* f = boss.Type()->Find_Field(Djb2_Hash(c.field));
        ASSERT_NE(f, nullptr);
        ASSERT_NE(f->adaptor, nullptr);
        // The adaptor works on the field itself, so it is given the instance base address plus the
        // registered byte offset.
        void* at = static_cast<char*>(boss.Data()) + f->offset;
        EXPECT_FALSE(f->adaptor->Is_Resizable());
        EXPECT_EQ(f->adaptor->Capacity(), c.length);
        // An attempt to shrink to zero; a fixed array ignores it, so Boss_2 stages still count 3
        // afterwards.
        f->adaptor->Resize(at, 0);
        EXPECT_EQ(f->adaptor->Count(at), c.length);
        // An empty list in the file changes nothing, and the writer keeps every element.
        boss.Read((std::string("{\"") + c.field + "\": []}").c_str());
        EXPECT_EQ(f->adaptor->Count(at), c.length);
        const std::string text = boss.Json();
        // The pattern needs a space on both sides of the colon, which is the form the styled
        // writer produces.
        const size_t begin = text.find(std::string("\"") + c.field + "\" : [");
        ASSERT_NE(begin, std::string::npos) << text;
        // The slice ends at the first closing bracket after the name; the elements are written as
        // null and contain no brackets, so that bracket closes this list.
        const std::string list = text.substr(begin, text.find(']', begin) - begin);
        int elements = 0;
        // Each element is written as null, so counting the nulls gives the number of elements
        // written; the search restarts one character past each match.
        for (size_t p = list.find("null"); p != std::string::npos; p = list.find("null", p + 1)) ++elements;
        EXPECT_EQ(elements, c.length) << text;
    }
}

// A default-constructed record must have the stage defaults in every element of each array, not
// only in the first.
TEST(Config_Types_Bosses, EveryStageStartsWithTheStageDefaults) {
    const Boss_6_Config boss6;
    for (const Boss_6_Config::Stage_Config& s : boss6.stage_config) {
        EXPECT_EQ(s.escalate_health, 0.8f);
        EXPECT_EQ(s.shield_health, 200.0f);
        EXPECT_EQ(s.vulnerable_time, 5.0f);
    }
    for (const Boss_6_Config::Shield_Config& s : boss6.shield_config) EXPECT_EQ(s.radius, 3.0f);
    const Boss_4_Config boss4;
    for (const Boss_4_Config::Stage_Config& s : boss4.stage_config) EXPECT_EQ(s.escalate_health, 0.85f);
}

// A single stage record in the file changes only the fields it names. Stage 0's move_speed_max,
// stages 1 and 2 in full, and top-level fields such as eye_stage_health all keep their defaults.
TEST(Config_Types_Bosses, AFileWithFewerStagesLeavesTheRestAtTheirDefaults) {
    Instance boss("Boss_5_Config");
    boss.Read(R"({"full_health": 10, "stage_config": [{"escalate_health": 0.5, "max_live_meteorites": 4}]})");
    const Boss_5_Config& b = boss.As<Boss_5_Config>();
    EXPECT_EQ(b.full_health, 10.0f);
    EXPECT_EQ(b.eye_stage_health, 320.0f);
    EXPECT_EQ(b.stage_config[0].escalate_health, 0.5f);
    EXPECT_EQ(b.stage_config[0].max_live_meteorites, 4);
    EXPECT_EQ(b.stage_config[0].move_speed_max, 1.85f);
    EXPECT_EQ(b.stage_config[1].escalate_health, 0.8f);
    EXPECT_EQ(b.stage_config[2].max_live_meteorites, 128);
}

TEST(Config_Types_Bosses, SurplusStagesInTheFileAreNotStoredPastTheArray) {
    // A fourth stage record would land on the tentacle record right after the array.
    Instance boss("Boss_2_Config");
    // Four stage records go into a three-element array; the third one sets stomp_repeats to 7 and
    // the fourth must be dropped.
    boss.Read(R"({"stage_config": [{}, {}, {"stomp_repeats": 7}, {"idle_walk_time_min": 99}]})");
    const Boss_2_Config& b = boss.As<Boss_2_Config>();
    EXPECT_EQ(b.stage_config[2].stomp_repeats, 7);
    EXPECT_EQ(b.tentacle_config.max_per_part_sprite_2d_rot, 0.1f);
    const Boss_2_Config::Tentacle_Config fresh;
    // Comparing the whole tentacle record byte for byte with a fresh one catches a stray write to
    // any of its fields, not only the one sampled just above.
    EXPECT_EQ(memcmp(&b.tentacle_config, &fresh, sizeof(fresh)), 0);
}

// A one-point idle_path replaces only point 0, and points 1 to 4 keep their defaults. A two-number
// death_path_random_range sets indices 0 and 1, and index 2, absent from the file, must read 0.
TEST(Config_Types_Bosses, TentaclePathsKeepFivePointsAndAShortPathChangesOnlyItsFirstPoints) {
    Instance boss("Boss_2_Config");
    boss.Read(R"({"tentacle_config": {"idle_path": [{"x": 9, "y": 8}], "death_path_random_range": [1, 2]}})");
    const Boss_2_Config::Tentacle_Config& t = boss.As<Boss_2_Config>().tentacle_config;
    EXPECT_EQ(t.idle_path[0], glm::vec2(9.0f, 8.0f));
    EXPECT_EQ(t.idle_path[1], glm::vec2(1.5f, 0.8f));
    EXPECT_EQ(t.idle_path[4], glm::vec2(2.0f, 2.2f));
    EXPECT_EQ(t.idle_path_option_b[0], glm::vec2(0.0f, 0.0f));
    EXPECT_EQ(t.death_path_random_range[1], 2.0f);
    EXPECT_EQ(t.death_path_random_range[2], 0.0f);
    // The whole tentacle record is its own default: it is written once any part differs.
    EXPECT_NE(boss.Json().find("\"tentacle_config\""), std::string::npos);
    // A fresh instance leaves tentacle_config out of its JSON entirely.
    EXPECT_EQ(Instance("Boss_2_Config").Json().find("\"tentacle_config\""), std::string::npos);
}

// No range applies to escalate_health, so a negative value, zero and 7.5 are each stored as read.
TEST(Config_Types_Bosses, EscalateHealthTakesAnyValue) {
    Instance boss("Boss_Sheep_Config");
    boss.Read(R"({"stage_config": [{"escalate_health": -3}, {"escalate_health": 0}, {"escalate_health": 7.5}]})");
    const Boss_Sheep_Config& b = boss.As<Boss_Sheep_Config>();
    EXPECT_EQ(b.stage_config[0].escalate_health, -3.0f);
    EXPECT_EQ(b.stage_config[1].escalate_health, 0.0f);
    EXPECT_EQ(b.stage_config[2].escalate_health, 7.5f);
}

}  // namespace
