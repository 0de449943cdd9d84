/*
 * Tests Tweak_DB loading, writing, snapshots and saving against a fixture whose SetUp registers
 * the engine data types, the Unit_Config_Id enumeration, a list element record, a seven-field
 * Test_Look and one plain layout under two type names, then gives the loader an id table for each
 * of those three table types. Each test loads text through Load, which hands the loader the text
 * and the fixture's path, and reaches instances by table number and id through Find_Instance. Many
 * tests then write the database back to text and load that again. SetUp must run before any Load,
 * because the loader only knows the types and ids it has been given.
 */
#include "game/schema/tweak_db.h"

#include "engine/core/fixed_array.h"
#include "engine/reflection/engine_data_types.h"
#include "engine/reflection/field_types.h"
#include "game/schema/config_ids.h"
#include "game/schema/field_builders.h"
#include "support/log_capture.h"

#include <gtest/gtest.h>
#include <glm/vec3.hpp>

#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// Element type of Test_Look::entries; both fields are registered without defaults.
struct Test_Probability {
    int32_t kind = 0;
    float probability = 1.0f;
};

// A small configuration record: a list that starts with entries, a record default,
// an id, floats with defaults 0 and 2.
struct Test_Look {
    // Default 3, so gamma's explicit "count": 3 in the round trip test is left out when written.
    int32_t count = 3;
    // Default 0, used to show that -0.0f counts as equal to it when writing and when checking for
    // edits.
    float scale = 0.0f;
    // Registered with the range 0 .. 10 on top of its default.
    float speed = 2.0f;
    // Registered with the colour flag; a partial object such as {"x": 0.25, "y": 0.1} leaves z at
    // its default 1.
    glm::vec3 tint{1.0f, 1.0f, 1.0f};
    // Written and read by value name; a name the enumeration lacks loads as NONE.
    Unit_Config_Id unit = Unit_Config_Id::hero_bear;
    // Registered as a record default, which is compared bit by bit rather than by value.
    Envelope_Simple envelope;
    // Capacity 4: a longer JSON array is cut to its first four entries and logged.
    Fixed_Array<Test_Probability, 4> entries;

    // Two entries pushed here make a new instance start with a filled list, so emptying it later
    // differs from the default and is written as [].
    Test_Look() {
        entries.Push({1, 8.0f});
        entries.Push({2, 2.0f});
    }
};

// Registered under two type names, giving two tables that share one layout and one default.
struct Test_Plain {
    int32_t value = 7;
};

// Ids 0, 1 and 2 name the three Test_Look instances; a key missing from this table, such as
// "delta", is logged as unknown.
const Config_Id_Entry LOOK_IDS[] = {{"alpha", 0}, {"beta", 1}, {"gamma", 2}};
const Config_Id_Entry PLAIN_IDS[] = {{"one", 0}};

// Table numbers in the order SetUp adds the id tables.
enum { HEALTH_TABLE = 0, HUD_TABLE = 1, LOOK_TABLE = 2 };

class Tweak_DB_Test : public ::testing::Test {
protected:
    void SetUp() override {
        Type_Registry& r = loader.Get_Type_Registry();
        Register_Engine_Data_Types(r);
        Register_Enum<Unit_Config_Id>(r);
        const Field_Descriptor probability[] = {
            Field_Descriptor::Init_Int("kind", offsetof(Test_Probability, kind)),
            Field_Descriptor::Init_Float("probability", offsetof(Test_Probability, probability))};
        Register_Record<Test_Probability>(r, "Test_Probability", probability, 2);

        // Each default is taken from this constructed instance, so the registered defaults and the
        // constructor agree.
        const Test_Look d;
        const Field_Descriptor look[] = {
            Field_With_Default(Field_Descriptor::Init_Int("count", offsetof(Test_Look, count)), d.count),
            Field_With_Default(Field_Descriptor::Init_Float("scale", offsetof(Test_Look, scale)), d.scale),
            Field_With_Range(Field_With_Default(Field_Descriptor::Init_Float("speed", offsetof(Test_Look, speed)), d.speed),
                             0.0f, 10.0f),
            Field_As_Color(Field_With_Default(Field_Descriptor::Init_Vec3("tint", offsetof(Test_Look, tint)), d.tint)),
            Field_With_Default(Field_Descriptor::Init("unit", offsetof(Test_Look, unit), Djb2_Hash("Unit_Config_Id")),
                               int32_t(d.unit)),
            Field_With_Record_Default(
                Field_Descriptor::Init("envelope", offsetof(Test_Look, envelope), Type_Hash_Envelope_Simple()),
                d.envelope),
            Field_With_Adaptor(Field_Descriptor::Init("entries", offsetof(Test_Look, entries), Djb2_Hash("Test_Probability")),
                               std::make_shared<Fixed_Array_Adaptor<Test_Probability, 4>>()),
        };
        // std::size(look) is 7, one descriptor per Test_Look field.
        Register_Record<Test_Look>(r, "Test_Look", look, int(std::size(look)));

        const Field_Descriptor plain[] = {
            Field_With_Default(Field_Descriptor::Init_Int("value", offsetof(Test_Plain, value)), 7)};
        // The same descriptor array serves both names; each gets its own table and its own "one"
        // instance.
        Register_Record<Test_Plain>(r, "Health_Bar_Test", plain, 1);
        Register_Record<Test_Plain>(r, "HUD_Bar_Test", plain, 1);

        // PLAIN_IDS holds one id, so each plain table has exactly one instance, id 0.
        loader.Add_Id_Table(Djb2_Hash("Health_Bar_Test"), PLAIN_IDS, 1);
        loader.Add_Id_Table(Djb2_Hash("HUD_Bar_Test"), PLAIN_IDS, 1);
        loader.Add_Id_Table(Djb2_Hash("Test_Look"), LOOK_IDS, 3);
    }

    // The path goes along with the text; the save test sets it to a temporary file before loading,
    // and Save then writes there.
    std::unique_ptr<Tweak_DB> Load(const std::string& text) const {
        return loader.Load(text.data(), text.size(), path.c_str());
    }
    // Find_Instance returns untyped storage; the cast is right only for LOOK_TABLE.
    static Test_Look* Look(const Tweak_DB& db, int id) { return static_cast<Test_Look*>(db.Find_Instance(LOOK_TABLE, id)); }
    static Test_Plain* Plain(const Tweak_DB& db, int table) {
        return static_cast<Test_Plain*>(db.Find_Instance(table, 0));
    }
    // Scale is not compared because tests change it; the envelope is compared by bytes, so -0.0f
    // would fail the check.
    static void Expect_Defaults(const Test_Look& look) {
        const Test_Look d;
        EXPECT_EQ(look.count, d.count);
        EXPECT_EQ(look.speed, d.speed);
        EXPECT_EQ(look.tint, d.tint);
        EXPECT_EQ(look.unit, d.unit);
        EXPECT_EQ(memcmp(&look.envelope, &d.envelope, sizeof d.envelope), 0);
        ASSERT_EQ(look.entries.count, 2);
        EXPECT_EQ(look.entries[0].probability, 8.0f);
    }

    Tweak_DB_Loader loader;
    std::string path = "tweak_db_test.json";
};

// An empty object, empty text, a null table and a null instance must each give three tables at
// their defaults with nothing counted as edited.
TEST_F(Tweak_DB_Test, EmptyObjectLoadsEveryInstanceAtItsDefaults) {
    for (const char* text : {"{}", "", "{\"Test_Look\": null}", "{\"Test_Look\": {\"beta\": null}}"}) {
        auto db = Load(text);
        ASSERT_EQ(db->table_count, 3) << text;
        ASSERT_EQ(db->tables[LOOK_TABLE].size(), 3u);
        for (int id = 0; id < 3; ++id) Expect_Defaults(*Look(*db, id));
        EXPECT_STREQ(db->tables[LOOK_TABLE][2].name, "gamma");
        EXPECT_EQ(Plain(*db, HUD_TABLE)->value, 7);
        EXPECT_FALSE(db->Is_Modified()) << text;
    }
}

// The text carries a // comment, so the reader must accept comments; a third entry giving only
// probability keeps kind 0.
TEST_F(Tweak_DB_Test, WriteThenReadGivesEqualRecordsAndIdenticalBytes) {
    const char* text = R"({
        // edited by hand
        "Test_Look": {
            "beta": {"count": 5, "tint": {"x": 0.25, "y": 0.1}, "unit": "unit_witch", "speed": 0.3,
                     "envelope": {"in_p1": 0.2, "out_p1": 0.7},
                     "entries": [{"kind": 4}, {"kind": 5, "probability": 0.1}, {"probability": 3}]},
            "gamma": {"count": 3}
        },
        "HUD_Bar_Test": {"one": {"value": 11}}
    })";
    auto first = Load(text);
    const Test_Look& beta = *Look(*first, 1);
    EXPECT_EQ(beta.count, 5);
    EXPECT_EQ(beta.tint, glm::vec3(0.25f, 0.1f, 1.0f));
    EXPECT_EQ(beta.unit, Unit_Config_Id::unit_witch);
    ASSERT_EQ(beta.entries.count, 3);
    EXPECT_EQ(beta.entries[2].kind, 0);

    // Writing the reloaded database must give the same bytes, and each instance must match memory
    // byte for byte.
    const std::string written = first->Write_Text();
    auto second = Load(written);
    EXPECT_EQ(second->Write_Text(), written);
    for (int id = 0; id < 3; ++id)
        EXPECT_EQ(memcmp(Look(*first, id), Look(*second, id), sizeof(Test_Look)), 0) << id;
    EXPECT_EQ(Plain(*second, HUD_TABLE)->value, 11);

    // Sorted at every level; a record all at its defaults is null; defaults are left out.
    const size_t hud = written.find("\"HUD_Bar_Test\""), health = written.find("\"Health_Bar_Test\""),
                 look = written.find("\"Test_Look\"");
    // Byte order: "HUD" sorts before "Health" because 'U' (0x55) is below 'e' (0x65), and both
    // sort before "Test_Look".
    EXPECT_LT(hud, health);
    EXPECT_LT(health, look);
    // The Health table was never edited, so its one instance is written as null.
    EXPECT_NE(written.find("\"one\" : null"), std::string::npos) << written;
    EXPECT_EQ(written.find("\"count\" : 3"), std::string::npos);
    const size_t beta_at = written.find("\"beta\"");
    // Keys within a record sort as well: "entries" before "envelope" because 't' is below 'v'
    // after the shared "en".
    EXPECT_LT(written.find("\"count\"", beta_at), written.find("\"entries\"", beta_at));
    EXPECT_LT(written.find("\"entries\"", beta_at), written.find("\"envelope\"", beta_at));
}

TEST_F(Tweak_DB_Test, DefaultsAreLeftOutByValueExceptInsideRecords) {
    auto db = Load("{}");
    Test_Look& beta = *Look(*db, 1);
    beta.scale = -0.0f;           // equals its default 0: left out
    beta.speed = std::nanf("");  // equals nothing: written
    beta.envelope.out_p1 = -0.0f;  // a record default compares bits: written
    const std::string text = db->Write_Text();
    EXPECT_EQ(text.find("\"scale\""), std::string::npos) << text;
    EXPECT_NE(text.find("\"speed\""), std::string::npos) << text;
    EXPECT_NE(text.find("\"envelope\""), std::string::npos) << text;
    auto back = Load(text);
    // Scale was left out, so it reads back as its default.
    EXPECT_EQ(Look(*back, 1)->scale, 0.0f);
    // The envelope was written with -0.0f, so the sign bit survives the reload.
    EXPECT_TRUE(std::signbit(Look(*back, 1)->envelope.out_p1));
}

// The snapshot is the state as loaded (count 9), not the registered default.
TEST_F(Tweak_DB_Test, SnapshotsTellEditsAndResetRestoresThem) {
    auto db = Load(R"({"Test_Look": {"beta": {"count": 9}}})");
    EXPECT_FALSE(db->Is_Modified());
    Look(*db, 1)->scale = -0.0f;  // the same number in other bits is no edit
    EXPECT_FALSE(db->Is_Modified());
    Look(*db, 1)->scale = 0.5f;
    EXPECT_TRUE(db->Is_Modified());
    EXPECT_TRUE(db->Is_Instance_Modified(LOOK_TABLE, 1));
    EXPECT_FALSE(db->Is_Instance_Modified(LOOK_TABLE, 0));
    Look(*db, 1)->count = 2;
    Look(*db, 1)->entries.count = 0;
    // The loaded state can be read out without touching the record.
    Test_Look loaded;
    // Get_Snapshot copies the loaded state into the given instance and returns false for an id the
    // table lacks, such as 99.
    ASSERT_TRUE(db->Get_Snapshot(LOOK_TABLE, 1, &loaded));
    EXPECT_EQ(loaded.count, 9);
    EXPECT_EQ(loaded.entries.count, 2);
    EXPECT_EQ(Look(*db, 1)->count, 2);
    EXPECT_FALSE(db->Get_Snapshot(LOOK_TABLE, 99, &loaded));
    // Reset copies the snapshot back bit for bit, so the -0.0f and the emptied list are both
    // undone.
    db->Reset_All_Values();
    EXPECT_FALSE(db->Is_Modified());
    EXPECT_FALSE(std::signbit(Look(*db, 1)->scale));
    EXPECT_EQ(Look(*db, 1)->count, 9);
    EXPECT_EQ(Look(*db, 1)->entries.count, 2);
}

// type_order lists table numbers sorted by type name bytes: HUD (1), Health (0), Test_Look (2).
TEST_F(Tweak_DB_Test, TablesAreListedByTypeNameInByteOrder) {
    auto db = Load("{}");
    ASSERT_EQ(db->type_order_count, 3);
    EXPECT_EQ(db->type_order[0], HUD_TABLE);
    EXPECT_EQ(db->type_order[1], HEALTH_TABLE);
    EXPECT_EQ(db->type_order[2], LOOK_TABLE);
}

// An unknown type, instance id, field or list element field is each logged once, and writing emits
// only registered fields, so none of them reappear.
TEST_F(Tweak_DB_Test, UnknownKeysAreLoggedOnceEachAndGoneAfterSave) {
    Log_Capture log;
    auto db = Load(R"({"Nope_Type": {}, "Test_Look": {"delta": {}, "alpha": {"bogus": 1, "entries": [{"odd": 1}]},
                       "beta": {"bogus": 2}}})");
    EXPECT_EQ(log.Count("Nope_Type"), 1);
    EXPECT_EQ(log.Count("'delta'"), 1);
    EXPECT_EQ(log.Count("'bogus'"), 1);
    EXPECT_EQ(log.Count("'odd'"), 1);
    const std::string text = db->Write_Text();
    for (const char* gone : {"Nope_Type", "delta", "bogus", "odd"}) EXPECT_EQ(text.find(gone), std::string::npos);
}

// An empty list differs from the two-entry default, so it is written as [] and reads back empty
// instead of refilled.
TEST_F(Tweak_DB_Test, AnEmptiedListSurvivesSaveAndReload) {
    auto db = Load("{}");
    Look(*db, 0)->entries.count = 0;
    const std::string text = db->Write_Text();
    EXPECT_NE(text.find("\"entries\" : []"), std::string::npos) << text;
    EXPECT_EQ(Look(*Load(text), 0)->entries.count, 0);
}

// Six entries go into capacity 4: kinds 1 to 4 are kept. An unknown name gives NONE, while the
// number 4 is not taken as a name, so beta keeps hero_bear.
TEST_F(Tweak_DB_Test, LongArraysAreCutAndUnknownIdsNameNone) {
    Log_Capture log;
    auto db = Load(R"({"Test_Look": {"alpha": {"unit": "no_such_unit",
        "entries": [{"kind": 1}, {"kind": 2}, {"kind": 3}, {"kind": 4}, {"kind": 5}, {"kind": 6}]},
        "beta": {"unit": 4}}})");
    EXPECT_EQ(Look(*db, 0)->entries.count, 4);
    EXPECT_EQ(Look(*db, 0)->entries[3].kind, 4);
    EXPECT_TRUE(log.Contains("'entries'"));
    EXPECT_EQ(Look(*db, 0)->unit, Unit_Config_Id::NONE);
    EXPECT_TRUE(log.Contains("no_such_unit"));
    EXPECT_EQ(Look(*db, 1)->unit, Unit_Config_Id::hero_bear);  // a number is no name: default kept
    EXPECT_NE(db->Write_Text().find("\"unit\" : \"NONE\""), std::string::npos);
}

// A value with no name in the enumeration is written as "NONE" and so reads back as NONE.
TEST_F(Tweak_DB_Test, AnIdWithoutNameIsWrittenAsNone) {
    auto db = Load("{}");
    Look(*db, 2)->unit = Unit_Config_Id(2147483647);
    EXPECT_EQ(Look(*Load(db->Write_Text()), 2)->unit, Unit_Config_Id::NONE);
}

// The text stops inside beta's key: the HUD value and alpha's count read before that point are
// kept, and beta stays at its defaults.
TEST_F(Tweak_DB_Test, BrokenTextKeepsWhatCameBeforeTheBreak) {
    auto db = Load(R"({"HUD_Bar_Test": {"one": {"value": 3}}, "Test_Look": {"alpha": {"count": 9}, "beta": {"cou)");
    EXPECT_EQ(Plain(*db, HUD_TABLE)->value, 3);
    EXPECT_EQ(Look(*db, 0)->count, 9);
    Expect_Defaults(*Look(*db, 1));
    EXPECT_EQ(Plain(*db, HEALTH_TABLE)->value, 7);
}

// A file nested deeper than the JSON library allows makes it throw: the load
// catches that, calls the file unreadable and gives every instance its defaults.
// A byte-order mark at the start is skipped, not taken for garbage.
TEST_F(Tweak_DB_Test, UnreadableTextGivesDefaultsAndAByteOrderMarkIsSkipped) {
    {
        Log_Capture log;
        const std::string deep = R"({"HUD_Bar_Test": {"one": {"value": 3}}, "x": )" + std::string(100000, '[');
        auto db = Load(deep);
        EXPECT_EQ(Plain(*db, HUD_TABLE)->value, 7);
        for (int id = 0; id < 3; ++id) Expect_Defaults(*Look(*db, id));
        // The unreadable file is reported once, not once per table.
        EXPECT_EQ(log.Count("cannot be read"), 1);
    }
    // The three bytes of a UTF-8 byte-order mark come before the object and must not stop the
    // read.
    auto db = Load("\xEF\xBB\xBF" R"({"HUD_Bar_Test": {"one": {"value": 3}}})");
    EXPECT_EQ(Plain(*db, HUD_TABLE)->value, 3);
}

// A table given as a number and an instance given as an array both fall back to defaults; a
// top-level array still yields every table.
TEST_F(Tweak_DB_Test, WrongKindsFallBackToDefaults) {
    Log_Capture log;
    auto db = Load(R"({"Test_Look": 5, "HUD_Bar_Test": {"one": [1, 2]}})");
    Expect_Defaults(*Look(*db, 0));
    EXPECT_EQ(Plain(*db, HUD_TABLE)->value, 7);
    EXPECT_TRUE(log.Contains("Test_Look"));
    auto not_object = Load("[1, 2]");
    EXPECT_EQ(not_object->tables[LOOK_TABLE].size(), 3u);
}

TEST_F(Tweak_DB_Test, SaveReplacesTheFileWholeOrReportsFailure) {
    // mkdtemp replaces the XXXXXX with a unique name and creates the folder, so parallel runs do
    // not share files.
    char folder_template[] = "/tmp/hm_tweak_db_XXXXXX";
    ASSERT_NE(mkdtemp(folder_template), nullptr);
    const std::string folder = folder_template;
    path = folder + "/master.tweak.json";
    {
        // An existing file with other content, which Save must replace as a whole.
        std::ofstream(path) << "old";
    }
    auto db = Load(R"({"HUD_Bar_Test": {"one": {"value": 12}}})");
    ASSERT_TRUE(db->Save());
    std::stringstream saved;
    saved << std::ifstream(path).rdbuf();
    EXPECT_EQ(saved.str(), db->Write_Text());

    Log_Capture log;
    // The parent of this path is a regular file, so nothing can be created there.
    db->path = folder + "/master.tweak.json/inside_a_file.json";  // cannot be created
    EXPECT_FALSE(db->Save());
    EXPECT_TRUE(log.Contains("Tweak_DB::Save"));
    std::stringstream kept;
    kept << std::ifstream(path).rdbuf();
    // A failed save leaves the earlier saved file unchanged.
    EXPECT_EQ(kept.str(), saved.str());
    // The file goes first, because removing a folder only succeeds once it is empty.
    std::remove(path.c_str());
    std::remove(folder.c_str());
}

}  // namespace
