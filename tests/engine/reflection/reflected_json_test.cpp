// The reflected JSON reader and writer on a small record that has one field of
// every shape: primitives, an enumeration, a vector type, a nested record and
// the three container kinds.
#include "engine/reflection/enum_registration.h"
#include "engine/reflection/field_types.h"
#include "engine/reflection/reflected_json.h"
#include "support/log_capture.h"

#include <gtest/gtest.h>
#include <glm/vec2.hpp>
#include <json/json.h>

#include <cmath>
#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The int32_t base matches the int32_t field that stores the enumeration in Sample.
enum Kind : int32_t { KIND_RED = 0, KIND_GREEN = 1, KIND_BLUE = 2 };

// The member initializers equal the registered defaults 7 and 1.0, so a fresh Part is entirely at
// its defaults; operator== lets vectors of Part be compared in assertions.
struct Part {
    int weight = 7;
    float scale = 1.0f;
    bool operator==(const Part& o) const { return weight == o.weight && scale == o.scale; }
};

// Fields registered with a default are written only when they differ from it; speed and size have
// none and so are written even at zero.
struct Sample {
    int count = 3;
    float speed = 0.0f;  // no default
    bool flag = false;
    std::string label = "abc";
    int32_t kind = KIND_GREEN;
    glm::ivec2 size = {0, 0};  // no default
    double precise = 0.5;
    int64_t big = 0;
    uint32_t small_u = 0;
    Part part;  // no default: written only when one of its fields differs
    Fixed_Array<int, 3> few;
    std::vector<int> list;
    std::vector<Part> parts;
    int pair[2] = {0, 0};
};

// SetUp registers the vector types for ivec2, the Kind names, then Part before Sample, whose part
// and parts fields refer to Part by hash.
struct Fixture : ::testing::Test {
    Type_Registry registry;
    Type_Descriptor* type = nullptr;

    void SetUp() override {
        Register_Vector_Types(registry);
        const Enum_Value_Def kinds[] = {{"red", KIND_RED}, {"green", KIND_GREEN}, {"blue", KIND_BLUE}};
        Register_Enum_Table(registry, "Kind", kinds, 3);
        const Field_Descriptor part_fields[] = {
            Field_With_Default(Field_Descriptor::Init_Int("weight", offsetof(Part, weight)), 7),
            Field_With_Default(Field_Descriptor::Init_Float("scale", offsetof(Part, scale)), 1.0f),
        };
        Register_Record<Part>(registry, "Part", part_fields, 2);
        const Field_Descriptor fields[] = {
            Field_With_Default(Field_Descriptor::Init_Int("count", offsetof(Sample, count)), 3),
            Field_Descriptor::Init_Float("speed", offsetof(Sample, speed)),
            Field_With_Default(Field_Descriptor::Init_Bool("flag", offsetof(Sample, flag)), false),
            Field_With_Default(Field_Descriptor::Init_String("label", offsetof(Sample, label)), std::string("abc")),
            Field_With_Default(Field_Descriptor::Init("kind", offsetof(Sample, kind), Djb2_Hash("Kind")),
                               int32_t(KIND_GREEN)),
            Field_Descriptor::Init_IVec2("size", offsetof(Sample, size)),
            Field_With_Default(Field_Descriptor::Init_Double("precise", offsetof(Sample, precise)), 0.5),
            Field_With_Default(Field_Descriptor::Init_Int64("big", offsetof(Sample, big)), int64_t(0)),
            Field_With_Default(Field_Descriptor::Init_UInt("small_u", offsetof(Sample, small_u)), 0u),
            Field_Descriptor::Init("part", offsetof(Sample, part), Djb2_Hash("Part")),
            Field_With_Adaptor(Field_Descriptor::Init_Int("few", offsetof(Sample, few)),
                               std::make_shared<Fixed_Array_Adaptor<int, 3>>()),
            Field_With_Adaptor(Field_Descriptor::Init_Int("list", offsetof(Sample, list)),
                               std::make_shared<Vector_Adaptor<int>>()),
            Field_With_Adaptor(Field_Descriptor::Init("parts", offsetof(Sample, parts), Djb2_Hash("Part")),
                               std::make_shared<Vector_Adaptor<Part>>()),
            Field_With_Adaptor(Field_Descriptor::Init_Int("pair", offsetof(Sample, pair)),
                               std::make_shared<Plain_Array_Adaptor<int, 2>>()),
        };
        // The field count is derived from the array size, here 14.
        type = Register_Record<Sample>(registry, "Sample", fields, int(sizeof fields / sizeof fields[0]));
    }

    // Returns whether reading changed anything in s; strict is on unless a test asks otherwise.
    bool Read(const std::string& text, Sample& s, bool strict = true) {
        return Deserialize_Instance_Json(text.data(), text.size(), type, &s, strict);
    }
    std::string Write(const Sample& s) { return Serialize_Instance_Json(type, &s); }
};

}  // namespace

// A record with every field at its default writes as JSON null, and reading null puts every
// defaulted field back to its default.
TEST_F(Fixture, AllDefaultsWriteNullAndNullReadsDefaults) {
    const Part part;
    EXPECT_EQ(Serialize_Instance_Json(registry.Find_Type(Djb2_Hash("Part")), &part), "null\n");
    Sample s;
    s.count = 9;
    s.label = "changed";
    s.kind = KIND_BLUE;
    // Reading returns true here because count, label and kind all change back.
    EXPECT_TRUE(Read("null", s));
    EXPECT_EQ(s.count, 3);
    EXPECT_EQ(s.label, "abc");
    EXPECT_EQ(s.kind, KIND_GREEN);
}

// Only fields that differ from their defaults appear in the text, and reading that text into a
// fresh Sample gives a value that writes to exactly the same text.
TEST_F(Fixture, WritesOnlyWhatDiffersAndReadsBackTheSameBytes) {
    Sample s;
    s.count = 4;
    s.speed = 0.1f;
    s.kind = KIND_RED;
    s.size = {3, -2};
    s.part.weight = 9;
    s.list = {1, 2};
    s.few.Push(5);
    s.parts.resize(2);
    s.parts[1].scale = 2.0f;
    const std::string text = Write(s);

    Json::Value root;
    ASSERT_TRUE(Json::Reader().parse(text, root));
    EXPECT_EQ(root["count"].asInt(), 4);
    EXPECT_EQ(root["kind"].asString(), "red");
    EXPECT_FALSE(root.isMember("label"));     // at its default
    EXPECT_FALSE(root.isMember("flag"));
    // Of the nested part only weight differs (9 against 7), so the object holds one member.
    EXPECT_EQ(root["part"].size(), 1u);        // only the changed member of the nested record
    // parts[0] is all defaults and is written as null to keep its position, while parts[1] carries
    // its changed scale.
    EXPECT_TRUE(root["parts"][0].isNull());    // an element with nothing to write stays null
    EXPECT_EQ(root["pair"].size(), 2u);        // a plain array is always written whole
    // The float is widened to double when written, so 0.1f appears as 0.1000000014901161 rather
    // than 0.1.
    EXPECT_NE(text.find("\"speed\" : 0.1000000014901161"), std::string::npos) << text;

    Sample back;
    Read(text, back);
    EXPECT_EQ(back.count, 4);
    EXPECT_EQ(back.speed, 0.1f);
    EXPECT_EQ(back.kind, KIND_RED);
    EXPECT_EQ(back.size, glm::ivec2(3, -2));
    EXPECT_EQ(back.part.weight, 9);
    EXPECT_EQ(back.list, (std::vector<int>{1, 2}));
    ASSERT_EQ(back.few.count, 1);
    EXPECT_EQ(back.few[0], 5);
    EXPECT_EQ(back.parts, s.parts);
    // Writing the value read back reproduces the original bytes, so nothing is lost or reordered
    // by the round trip.
    EXPECT_EQ(Write(back), text);
}

// The styled writer indents by three spaces, orders keys alphabetically, puts arrays of numbers on
// one line and writes an ivec2 as an object with x and y; speed has no default and so appears as
// 0.0.
TEST_F(Fixture, StyledTextLayout) {
    Sample s;
    s.size = {1, 2};
    s.list = {1, 2, 3};
    s.label = "say \"hi\"";
    EXPECT_EQ(Write(s),
              "{\n"
              "   \"label\" : \"say \\\"hi\\\"\",\n"
              "   \"list\" : [ 1, 2, 3 ],\n"
              "   \"pair\" : [ 0, 0 ],\n"
              "   \"size\" : {\n"
              "      \"x\" : 1,\n"
              "      \"y\" : 2\n"
              "   },\n"
              "   \"speed\" : 0.0\n"
              "}\n");
}

// A container with no elements and a nested record with nothing changed produce no member at all.
TEST_F(Fixture, EmptyContainersAndEmptyNestedRecordsAreLeftOut) {
    Sample s;
    s.speed = 1.0f;
    const std::string text = Write(s);
    EXPECT_EQ(text.find("list"), std::string::npos);
    EXPECT_EQ(text.find("few"), std::string::npos);
    EXPECT_EQ(text.find("\"part\""), std::string::npos);
    // A missing container member leaves the container as it was (it has no default).
    s.list = {8, 9};
    // The text has no list member, so the list keeps {8, 9}.
    Read("{}", s);
    EXPECT_EQ(s.list, (std::vector<int>{8, 9}));
}

namespace {

// Two levels of records without defaults of their own, and a list of the inner one.
struct Wrapper {
    // Wrapper has no default of its own; whether it is written depends only on its Part.
    Part part;
};
// tag has a default of 0, while inner and wrappers have none.
struct Holder {
    Wrapper inner;
    std::vector<Wrapper> wrappers;
    int tag = 0;
};

}  // namespace

// A record whose fields are all at their defaults writes nothing at any depth:
// no "{}" for the records that hold it, and null for it as a list element.
TEST_F(Fixture, AllDefaultRecordsWriteNothingAtEveryDepth) {
    // Wrapper is registered on the fixture's registry, which already knows Part.
    const Field_Descriptor wrapper_fields[] = {Field_Descriptor::Init("part", offsetof(Wrapper, part), Djb2_Hash("Part"))};
    Register_Record<Wrapper>(registry, "Wrapper", wrapper_fields, 1);
    const Field_Descriptor holder_fields[] = {
        Field_Descriptor::Init("inner", offsetof(Holder, inner), Djb2_Hash("Wrapper")),
        Field_With_Adaptor(Field_Descriptor::Init("wrappers", offsetof(Holder, wrappers), Djb2_Hash("Wrapper")),
                           std::make_shared<Vector_Adaptor<Wrapper>>()),
        Field_With_Default(Field_Descriptor::Init_Int("tag", offsetof(Holder, tag)), 0),
    };
    const Type_Descriptor* holder_type = Register_Record<Holder>(registry, "Holder", holder_fields, 3);

    Holder h;
    // With every field at its default at every depth, the whole Holder writes as null.
    EXPECT_EQ(Serialize_Instance_Json(holder_type, &h), "null\n");
    h.tag = 2;
    h.wrappers.resize(2);
    h.wrappers[1].part.scale = 3.0f;
    Json::Value written;
    // Write_Fields_Json fills a Json::Value directly, so the structure can be checked without
    // parsing text.
    Write_Fields_Json(holder_type, &h, written);
    EXPECT_FALSE(written.isMember("inner")) << Json_Write_Styled(written);
    ASSERT_EQ(written["wrappers"].size(), 2u);
    // The first wrapper is all defaults and stays null as a list element; the second writes only
    // part.scale.
    EXPECT_TRUE(written["wrappers"][0].isNull());
    EXPECT_EQ(written["wrappers"][1]["part"]["scale"].asFloat(), 3.0f);
    // Once inner.part.weight differs, the chain inner, part, weight is written, and no level in
    // between shows up as an empty object.
    h.inner.part.weight = 9;
    const std::string text = Serialize_Instance_Json(holder_type, &h);
    EXPECT_NE(text.find("\"weight\" : 9"), std::string::npos) << text;
    EXPECT_EQ(text.find("{}"), std::string::npos) << text;
}

namespace {

// Every new Preset starts with steps holding 1 and 2, so an empty list is not its starting state.
struct Preset {
    Fixed_Array<int, 4> steps;
    Preset() {
        steps.Push(1);
        steps.Push(2);
    }
};

}  // namespace

// Whether a new record starts with elements in a list is settled when the type is
// registered, not on a first write: descriptors are only read afterwards, from any
// thread. An emptied list that starts filled is written as [] to read back empty.
TEST_F(Fixture, ListsThatStartFilledAreKnownWhenRegistered) {
    const Field_Descriptor preset_fields[] = {
        Field_With_Adaptor(Field_Descriptor::Init_Int("steps", offsetof(Preset, steps)),
                           std::make_shared<Fixed_Array_Adaptor<int, 4>>()),
    };
    const Type_Descriptor* preset_type = Register_Record<Preset>(registry, "Preset", preset_fields, 1);
    // starts_filled is settled by Register_Record, while Sample's list starts empty and is not
    // marked.
    EXPECT_TRUE(preset_type->fields[0].starts_filled);
    EXPECT_FALSE(type->Find_Field(Djb2_Hash("list"))->starts_filled);

    Preset p;
    // Emptying a list that starts filled must be written as [], since leaving it out would read
    // back as 1 and 2 from the constructor.
    p.steps.Clear();
    const std::string text = Serialize_Instance_Json(preset_type, &p);
    EXPECT_NE(text.find("\"steps\" : []"), std::string::npos) << text;
    Preset back;
    Deserialize_Instance_Json(text.data(), text.size(), preset_type, &back, true);
    // back was constructed holding two steps; reading [] empties it.
    EXPECT_EQ(back.steps.count, 0);
}

// Read returns true only when a value actually changes: the same list twice reports nothing, and
// an unknown member is ignored.
TEST_F(Fixture, ReadingReportsChangesOnlyWhenSomethingChanged) {
    Sample s;
    s.list = {5, 5, 5, 5, 5};
    EXPECT_TRUE(Read("{\"list\": [1, 2, 3]}", s));
    EXPECT_EQ(s.list, (std::vector<int>{1, 2, 3}));
    EXPECT_FALSE(Read("{\"list\": [1, 2, 3]}", s));
    EXPECT_FALSE(Read("{\"list\": [1, 2, 3], \"unknown_member\": 4}", s));
    s.parts.resize(1);
    s.parts[0].weight = 1;
    // parts[0] had weight 1; null puts it back to weight 7, so the read reports a change.
    EXPECT_TRUE(Read("{\"list\": [1, 2, 3], \"parts\": [null]}", s));
    EXPECT_EQ(s.parts[0], Part());  // a null element reads back as its defaults
}

TEST_F(Fixture, TextThatDoesNotParse) {
    Sample s;
    s.count = 8;
    {
        Log_Capture log;
        // Empty text fails with a single log line from the reader.
        EXPECT_FALSE(Read("", s));
        const auto lines = log.Lines();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find("Deserialize_Instance_Json: Error!"), std::string::npos);
    }
    {
        Log_Capture log;
        bool failed = false;
        // A string left open cannot parse: strict reading sets failed, logs the parse error then
        // the reader error, and leaves count at 8.
        const std::string truncated = "{\"count\": 5, \"label\": \"x";
        EXPECT_FALSE(Deserialize_Instance_Json(truncated.data(), truncated.size(), type, &s, true, &failed));
        EXPECT_TRUE(failed);
        const auto lines = log.Lines();
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_NE(lines[0].find("Failed to parse JSON document!"), std::string::npos);
        EXPECT_NE(lines[1].find("Deserialize_Instance_Json: Error!"), std::string::npos);
        EXPECT_EQ(s.count, 8);  // untouched
    }
    {
        Log_Capture log;
        bool failed = true;
        // Lenient reading of broken text logs the parse error but does not set failed, going on
        // with whatever the parser produced.
        const std::string broken = "{\"count\": 5 \"label\": }";
        Deserialize_Instance_Json(broken.data(), broken.size(), type, &s, false, &failed);
        EXPECT_FALSE(failed);  // lenient: goes on with what parsed
        EXPECT_EQ(log.Count("Failed to parse JSON document!"), 1);
    }
    // A buffer read with its terminator parses like the text itself.
    const std::string with_zero = std::string("{\"count\": 6}") + '\0';
    EXPECT_TRUE(Read(with_zero, s));
    EXPECT_EQ(s.count, 6);
    // So does a file that starts with a UTF-8 byte-order mark.
    EXPECT_TRUE(Read("\xEF\xBB\xBF{\"count\": 7}", s));
    EXPECT_EQ(s.count, 7);
}

// Text nested deeper than the JSON library allows makes it throw; the reader
// catches that and calls the text unreadable, strict or not, touching nothing.
TEST_F(Fixture, TextNestedTooDeeplyIsUnreadableNotAnAbort) {
    // 20000 nested arrays exceed the JSON library's depth limit, which makes it throw during
    // parsing.
    const std::string deep = "{\"list\": " + std::string(20000, '[') + std::string(20000, ']') + "}";
    for (const bool strict : {true, false}) {
        Sample s;
        s.count = 8;
        s.list = {1};
        Log_Capture log;
        bool failed = false;
        EXPECT_FALSE(Deserialize_Instance_Json(deep.data(), deep.size(), type, &s, strict, &failed));
        EXPECT_TRUE(failed);
        EXPECT_EQ(log.Count("Failed to parse JSON document!"), 1);
        EXPECT_EQ(log.Count("Deserialize_Instance_Json: Error!"), 1);
        EXPECT_EQ(s.count, 8);
        EXPECT_EQ(s.list, std::vector<int>{1});
    }
    // Json_Parse_Text reports JSON_PARSE_UNREADABLE, resets root from an empty object to null and
    // fills errors.
    Json::Value root(Json::objectValue);
    std::string errors;
    EXPECT_EQ(Json_Parse_Text(deep.data(), deep.size(), root, &errors), JSON_PARSE_UNREADABLE);
    EXPECT_TRUE(root.isNull());
    EXPECT_FALSE(errors.empty());
}

// Each case gives a field JSON of the wrong kind or out of range; the reader logs one matching
// line and leaves every defaulted field at its fresh value.
TEST_F(Fixture, WrongKindsUnknownNamesAndLongArraysGetDefaultsAndALogLine) {
    struct Case {
        const char* json;
        const char* log_text;
    } cases[] = {
        {"{\"count\": \"seven\"}", "'count' (int) cannot be read from string"},
        {"{\"count\": [1]}", "'count' (int) cannot be read from array"},
        {"{\"count\": 1e20}", "'count' (int) cannot be read from real"},
        {"{\"small_u\": -1}", "'small_u' (uint) cannot be read from integer"},
        // A boolean or null is no number, and null no flag.
        {"{\"count\": true}", "'count' (int) cannot be read from boolean"},
        {"{\"count\": null}", "'count' (int) cannot be read from null"},
        {"{\"small_u\": false}", "'small_u' (uint) cannot be read from boolean"},
        {"{\"precise\": true}", "'precise' (double) cannot be read from boolean"},
        {"{\"big\": null}", "'big' (int64) cannot be read from null"},
        {"{\"flag\": null}", "'flag' (bool) cannot be read from null"},
        {"{\"flag\": {}}", "'flag' (bool) cannot be read from object"},
        {"{\"label\": 12}", "'label' (std::string) cannot be read from integer"},
        {"{\"precise\": \"half\"}", "'precise' (double) cannot be read from string"},
        {"{\"big\": \"x\"}", "'big' (int64) cannot be read from string"},
        {"{\"kind\": 2}", "'kind' (Kind) wants a value name, got integer"},
        {"{\"kind\": \"purple\"}", "'purple' is no value of Kind (field 'kind')"},
        {"{\"part\": 5}", "'part' (Part) wants an object, got integer"},
        {"{\"list\": {\"a\": 1}}", "field 'list' wants an array, got object; default used"},
        {"{\"list\": {}}", "field 'list' wants an array, got object; default used"},
        {"{\"list\": 5}", "field 'list' wants an array, got integer; default used"},
        {"{\"list\": \"1, 2\"}", "field 'list' wants an array, got string; default used"},
        {"{\"few\": true}", "field 'few' wants an array, got boolean; default used"},
        {"{\"few\": [1, 2, 3, 4, 5]}", "field 'few' holds at most 3 elements; 5 given"},
        {"{\"pair\": [1, 2, 3]}", "field 'pair' holds at most 2 elements; 3 given"},
    };
    for (const Case& c : cases) {
        // list is set to {4} so the last check can show that a wrong kind for the list leaves it
        // as it was.
        Sample s;
        s.part.weight = 1;
        s.list = {4};
        Log_Capture log;
        Read(c.json, s);
        EXPECT_EQ(log.Count(c.log_text), 1) << c.json;
        const Sample fresh{};
        EXPECT_EQ(s.count, fresh.count) << c.json;
        EXPECT_EQ(s.small_u, fresh.small_u) << c.json;
        EXPECT_EQ(s.flag, fresh.flag) << c.json;
        EXPECT_EQ(s.label, fresh.label) << c.json;
        EXPECT_EQ(s.precise, fresh.precise) << c.json;
        EXPECT_EQ(s.big, fresh.big) << c.json;
        EXPECT_EQ(s.kind, fresh.kind) << c.json;
        // Even the too-long arrays never push the fixed array past its capacity of 3.
        EXPECT_LE(s.few.count, 3);
        EXPECT_EQ(s.list, std::vector<int>{4}) << c.json;  // a list is never emptied by a wrong kind
    }
    // The long arrays keep what fits.
    Sample s;
    // Long arrays keep their leading elements: few gets 1, 2, 3 and pair gets 7, 8.
    Read("{\"few\": [1, 2, 3, 4, 5], \"pair\": [7, 8, 9]}", s);
    ASSERT_EQ(s.few.count, 3);
    EXPECT_EQ(s.few[2], 3);
    EXPECT_EQ(s.pair[0], 7);
    EXPECT_EQ(s.pair[1], 8);
}

// 42 names no Kind value, so the writer logs it and leaves the field out; reading that text leaves
// back.kind at KIND_GREEN.
TEST_F(Fixture, AValueWithoutANameIsLeftOutNotACrash) {
    Sample s;
    s.kind = 42;
    s.count = 5;
    Log_Capture log;
    const std::string text = Write(s);
    EXPECT_EQ(log.Count("Write_Fields_Json: 42 is no value of Kind; left out."), 1);
    EXPECT_EQ(text.find("kind"), std::string::npos);
    Sample back;
    Read(text, back);
    EXPECT_EQ(back.kind, KIND_GREEN);
}

TEST_F(Fixture, NumbersAcceptedAcrossJsonNumberKinds) {
    Sample s;
    // Numbers cross JSON kinds where the value fits: 4.0 into an int, 2 into a float, 1 into a
    // bool, and 9007199254740993 (2^53 + 1, which a double cannot hold exactly) into the int64
    // without rounding.
    Read("{\"count\": 4.0, \"speed\": 2, \"flag\": 1, \"precise\": 1, \"big\": 9007199254740993}", s);
    EXPECT_EQ(s.count, 4);
    EXPECT_EQ(s.speed, 2.0f);
    EXPECT_TRUE(s.flag);
    EXPECT_EQ(s.precise, 1.0);
    EXPECT_EQ(s.big, 9007199254740993LL);
}

// Reset_Instance_To_Defaults returns whether anything changed, resets only fields that have
// defaults and descends into nested records such as part.
TEST_F(Fixture, ResetPutsFieldsWithDefaultsBackAndRecursesIntoRecords) {
    Sample s;
    EXPECT_FALSE(Reset_Instance_To_Defaults(type, &s));
    s.count = 1;
    s.speed = 3.0f;  // no default: kept
    s.part.scale = 5.0f;
    s.list = {1};  // container without default: kept
    EXPECT_TRUE(Reset_Instance_To_Defaults(type, &s));
    EXPECT_EQ(s.count, 3);
    EXPECT_EQ(s.speed, 3.0f);
    EXPECT_EQ(s.part.scale, 1.0f);
    EXPECT_EQ(s.list.size(), 1u);
}

// The double field holds a NaN and the JSON holds NaN; since NaN never equals itself, each read
// reports a change, not just the first.
TEST_F(Fixture, NaNAlwaysCountsAsChanged) {
    Sample s;
    s.speed = NAN;
    // Reading the same member again still reports a change for a NaN written as null.
    Json::Value v(Json::objectValue);
    v["precise"] = std::nan("");
    EXPECT_TRUE(Read_Fields_Json(type, &s, v));
    EXPECT_TRUE(Read_Fields_Json(type, &s, v));
}

namespace {

// Part_Box adds a level of record without defaults between Outer and Part.
struct Part_Box {
    Part part;  // no default of its own
};

// named and unnamed_ok share the Some_Id enumeration and differ only in the omit flag.
struct Outer {
    Part_Box holder;
    int32_t named = 0;      // an id enumeration with NONE
    int32_t unnamed_ok = 0;  // the same, left out when it names nothing
    int x = 0;               // no default: always written
};

// Some_Id has the values 0 and 1 and a NONE value of -1.
struct Nesting_Fixture : ::testing::Test {
    Type_Registry registry;
    const Type_Descriptor* outer = nullptr;

    void SetUp() override {
        const Enum_Value_Def ids[] = {{"first", 0}, {"second", 1}, {"NONE", -1}};
        Register_Enum_Table(registry, "Some_Id", ids, 3);
        const Field_Descriptor part_fields[] = {
            Field_With_Default(Field_Descriptor::Init_Int("weight", offsetof(Part, weight)), 7),
            Field_With_Default(Field_Descriptor::Init_Float("scale", offsetof(Part, scale)), 1.0f),
        };
        Register_Record<Part>(registry, "Part", part_fields, 2);
        const Field_Descriptor holder_fields[] = {Field_Descriptor::Init("part", offsetof(Part_Box, part), Djb2_Hash("Part"))};
        Register_Record<Part_Box>(registry, "Part_Box", holder_fields, 1);
        const Field_Descriptor outer_fields[] = {
            Field_Descriptor::Init("holder", offsetof(Outer, holder), Djb2_Hash("Part_Box")),
            Field_Descriptor::Init("named", offsetof(Outer, named), Djb2_Hash("Some_Id")),
            Field_With_Flags(Field_Descriptor::Init("unnamed_ok", offsetof(Outer, unnamed_ok), Djb2_Hash("Some_Id")),
                             FIELD_FLAG_OMIT_UNNAMED),
            Field_Descriptor::Init_Int("x", offsetof(Outer, x)),
        };
        outer = Register_Record<Outer>(registry, "Outer", outer_fields, 4);
    }
};

}  // namespace

// A value without a name is written as "NONE" with a log line, unless the field carries
// FIELD_FLAG_OMIT_UNNAMED; then it is left out, and reading leaves such a field as it was.
TEST_F(Nesting_Fixture, AnUnnamedValueIsWrittenAsNoneUnlessTheFieldAsksToLeaveItOut) {
    Outer o;
    o.named = 43;
    o.unnamed_ok = 43;
    Log_Capture log;
    const std::string text = Serialize_Instance_Json(outer, &o);
    EXPECT_NE(text.find("\"named\" : \"NONE\""), std::string::npos) << text;
    EXPECT_EQ(text.find("unnamed_ok"), std::string::npos) << text;
    Outer back;
    back.unnamed_ok = 43;
    Deserialize_Instance_Json(text.data(), text.size(), outer, &back, true);
    // NONE reads back as -1, not as the 43 that was written out.
    EXPECT_EQ(back.named, -1);
    EXPECT_EQ(back.unnamed_ok, 43);  // no default: keeps what it was made with
    EXPECT_EQ(log.Count("Write_Fields_Json: 43 is no value of Some_Id; written as NONE."), 1);
}
