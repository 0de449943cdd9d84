/*
 * Shared helpers for the configuration record tests, built on one registry that holds the engine
 * data types and every configuration type. Config_Instance allocates raw storage of the type's
 * size, fills it with a known byte, and then runs the type's construct, so a field that construct
 * leaves unset reads as a wrong value. Json and Read go through the reflected JSON writer and
 * reader. Expect_Fields compares a field's declared type, default, range and flags against table
 * text. The round-trip and changed-field checks alter fields with Change_Field and compare the
 * JSON that results.
 */
#include "config_types_checks.h"

#include "engine/reflection/engine_data_types.h"
#include "engine/reflection/reflected_json.h"
#include "game/schema/config_registration.h"

#include <gtest/gtest.h>
#include <glm/glm.hpp>
#include <json/json.h>

#include <cstdlib>
#include <cstring>
#include <sstream>
#include <vector>

namespace {

// Reads floats separated by whitespace until the first token that is not a number, so "1 2 0.5"
// gives three values and empty text gives none.
std::vector<float> Numbers(const char* text) {
    std::vector<float> out;
    std::istringstream in(text);
    float v;
    while (in >> v) out.push_back(v);
    return out;
}

// Compares the declared type hash, so this works even when the field's resolved type is null.
bool Is(const Field_Descriptor& f, const char* type_name) { return f.type_hash == Djb2_Hash(type_name); }

// 'i' or 'f' for each 32-bit word of a value of `type`, in storage order.
void Word_Kinds(const Type_Descriptor* type, std::string& kinds) {
    // An unresolved type adds no words, so the size comparison in Expect_Default then fails for
    // that field.
    if (!type) return;
    if (type->Has_Fields()) {
        // Fields are visited in order and nested records are flattened. Every leaf counts as one
        // 4-byte word, so this matches the held bytes only for records made of such leaves in
        // field order.
        for (const Field_Descriptor& f : type->fields) Word_Kinds(f.type, kinds);
        return;
    }
    // Any leaf type other than float, including bool or an enum, is counted as an int word.
    kinds += type->name.hash == Djb2_Hash("float") ? 'f' : 'i';
}

// Checks the held default against the text (see Config_Field_Expect).
void Expect_Default(const Config_Field_Expect& e, const Field_Descriptor& f) {
    const std::string where = std::string(e.type) + "." + e.field;
    // "-" requires the field to have no default value object at all.
    if (strcmp(e.default_text, "-") == 0) {
        EXPECT_EQ(f.options.default_value, nullptr) << where;
        return;
    }
    ASSERT_NE(f.options.default_value, nullptr) << where;
    if (Is(f, "std::string")) {
        std::string text;
        f.options.default_value->Get(&text);
        EXPECT_EQ(text, e.default_text) << where;
        return;
    }
    // A zeroed, 16-byte-aligned buffer of up to 16 words receives a copy of the default, and its
    // first word is then read as an int.
    alignas(16) unsigned char held[64] = {};
    f.options.default_value->Get(held);
    int32_t as_int;
    memcpy(&as_int, held, 4);
    if (f.type && f.type->Is_Enum()) {
        // The default's enumerator name is hashed and mapped to its value, so "st_WEAPON" must
        // match the stored integer.
        EXPECT_EQ(as_int, f.type->Enum_Value_From_Name_Hash(Djb2_Hash(e.default_text))) << where;
        return;
    }
    if (Is(f, "bool")) {
        // Only the first byte is compared; any text other than "true" is expected to be false.
        EXPECT_EQ(held[0] != 0, strcmp(e.default_text, "true") == 0) << where;
        return;
    }
    if (Is(f, "int")) {
        EXPECT_EQ(as_int, atoi(e.default_text)) << where;
        return;
    }
    // Numbers, vectors and flat records: one number per 32-bit word, int or float by the leaf's type.
    const std::vector<float> expected = Numbers(e.default_text);
    std::string kinds;
    Word_Kinds(f.type, kinds);
    // The number of words must equal the number of numbers given; a glm::vec4 default such as "1 1
    // 1 1" needs four.
    ASSERT_EQ(kinds.size(), expected.size()) << where;
    for (size_t i = 0; i < expected.size(); ++i) {
        if (kinds[i] == 'i') {
            int32_t v;
            memcpy(&v, held + 4 * i, 4);
            // Int words are compared with the parsed float truncated to an int, so "64" checks as
            // 64.
            EXPECT_EQ(v, int32_t(expected[i])) << where << "[" << i << "]";
        } else {
            float v;
            memcpy(&v, held + 4 * i, 4);
            EXPECT_EQ(v, expected[i]) << where << "[" << i << "]";
        }
    }
}

void Expect_Range(const Config_Field_Expect& e, const Field_Descriptor& f) {
    const std::string where = std::string(e.type) + "." + e.field;
    if (!e.has_range) {
        EXPECT_EQ(f.options.range, nullptr) << where;
        return;
    }
    ASSERT_NE(f.options.range, nullptr) << where;
    if (Is(f, "int")) {
        // Clamping extreme values reads the bounds back: the low value rises to the minimum and
        // the high value falls to the maximum, so a range 0 .. 3 gives 0 and 3. Bounds beyond
        // these extremes would not be seen.
        int32_t low = -1000000, high = 1000000;
        f.options.range->Clamp(&low);
        f.options.range->Clamp(&high);
        EXPECT_EQ(low, int32_t(e.range_min)) << where;
        EXPECT_EQ(high, int32_t(e.range_max)) << where;
    } else {
        float low = -1e9f, high = 1e9f;
        f.options.range->Clamp(&low);
        f.options.range->Clamp(&high);
        EXPECT_EQ(low, e.range_min) << where;
        EXPECT_EQ(high, e.range_max) << where;
    }
}

// Puts a value different from the default into the field.
bool Change_Field(const Field_Descriptor& f, void* at) {
    if (!f.type) return false;
    if (f.type->Is_Enum()) {
        int32_t v;
        memcpy(&v, at, 4);
        // Takes the first enumerator whose value differs from the current one.
        for (const Enum_Value& e : f.type->enum_values)
            if (e.value != v) {
                memcpy(at, &e.value, 4);
                return true;
            }
        return false;
    }
    if (Is(f, "bool")) {
        *static_cast<bool*>(at) = !*static_cast<bool*>(at);
        return true;
    }
    if (Is(f, "int")) {
        *static_cast<int32_t*>(at) += 7;
        return true;
    }
    if (Is(f, "std::string")) {
        *static_cast<std::string*>(at) += "x";
        return true;
    }
    if (Is(f, "glm::ivec2")) {
        // Only the second component changes, so the first stays at its default.
        static_cast<int32_t*>(at)[1] += 3;
        return true;
    }
    if (Is(f, "float") || Is(f, "glm::vec2") || Is(f, "glm::vec3") || Is(f, "glm::vec4") || Is(f, "Envelope_Simple")) {
        // Adds 0.5 to a float itself, or to component 1 of a vector or Envelope_Simple, so a
        // default of 3 becomes 3.5.
        static_cast<float*>(at)[Is(f, "float") ? 0 : 1] += 0.5f;
        return true;
    }
    if (f.type->Has_Fields()) {  // a flat parameter record: change its first field
        bool changed = false;
        for (const Field_Descriptor& inner : f.type->fields)
            if (!changed) changed = Change_Field(inner, static_cast<char*>(at) + inner.offset);
        return changed;
    }
    return false;
}

Json::Value Parse(const std::string& text) {
    Json::Value v;
    Json::CharReaderBuilder b;
    std::string errors;
    std::unique_ptr<Json::CharReader> r(b.newCharReader());
    // A parse failure is reported with the reader's error text; the value is returned in any case.
    EXPECT_TRUE(r->parse(text.data(), text.data() + text.size(), &v, &errors)) << errors;
    return v;
}

}  // namespace

const Type_Registry& Config_Test_Registry() {
    // A function-local static runs the lambda once, on first use; the registry is never freed and
    // lasts until the program ends.
    static const Type_Registry* registry = [] {
        auto* r = new Type_Registry();
        Register_Engine_Data_Types(*r);
        Register_All_Config_Types(*r);
        return r;
    }();
    return *registry;
}

const Type_Descriptor* Config_Test_Type(const char* name) { return Config_Test_Registry().Find_Type(Djb2_Hash(name)); }

Config_Instance::Config_Instance(const char* type_name) : type(Config_Test_Type(type_name)) {
    if (!type) return;
    storage.reset(new char[size_t(type->size) + 16]);
    // Only the type's size is filled, while the allocation has 16 extra bytes.
    memset(storage.get(), 0xA5, size_t(type->size));  // construct must write every field
    type->construct(storage.get());
}

Config_Instance::~Config_Instance() {
    // An unknown type name leaves type null, and nothing is constructed or destroyed.
    if (type) type->destroy(storage.get());
}

// The checks built on this expect only fields that differ from their defaults, or lists that start
// filled, to appear in the output.
std::string Config_Instance::Json() const {
    Json::Value json(Json::objectValue);
    Write_Fields_Json(type, storage.get(), json);
    return Json_Write_Styled(json);
}

void Config_Instance::Read(const char* json) { Read_Fields_Json(type, storage.get(), Parse(json)); }

void Expect_Type_Counts(const Config_Type_Count* types, int count) {
    for (int i = 0; i < count; ++i) {
        const Type_Descriptor* t = Config_Test_Type(types[i].type);
        ASSERT_NE(t, nullptr) << types[i].type;
        EXPECT_EQ(t->Count_Fields(), types[i].fields) << types[i].type;
        // All three lifecycle functions must be present; copy and destroy are called directly by
        // the record tests.
        EXPECT_TRUE(t->construct && t->destroy && t->copy) << types[i].type;
    }
}

void Expect_Fields(const Config_Field_Expect* fields, int count) {
    for (int i = 0; i < count; ++i) {
        const Config_Field_Expect& e = fields[i];
        const Type_Descriptor* t = Config_Test_Type(e.type);
        ASSERT_NE(t, nullptr) << e.type;
        const Field_Descriptor* f = t->Find_Field(Djb2_Hash(e.field));
        ASSERT_NE(f, nullptr) << e.type << "." << e.field;
        EXPECT_EQ(f->type_hash, Djb2_Hash(e.field_type)) << e.type << "." << e.field;
        Expect_Default(e, *f);
        Expect_Range(e, *f);
        // Flags must be exactly FIELD_FLAG_COLOR on colour fields and zero elsewhere, so any other
        // flag bit fails.
        EXPECT_EQ(f->options.flags, e.color ? int32_t(FIELD_FLAG_COLOR) : 0) << e.type << "." << e.field;
    }
}

void Expect_Field_Types_Resolved(const char* type) {
    const Type_Descriptor* t = Config_Test_Type(type);
    ASSERT_NE(t, nullptr) << type;
    for (const Field_Descriptor& f : t->fields) EXPECT_NE(f.type, nullptr) << type << "." << f.name.C_Str();
}

void Expect_Default_Round_Trip(const char* type, const char* expected_json) {
    Config_Instance fresh(type), edited(type);
    ASSERT_NE(fresh.Type(), nullptr) << type;
    EXPECT_EQ(fresh.Json(), expected_json) << type;
    for (const Field_Descriptor& f : edited.Type()->fields)
        if (f.options.default_value) Change_Field(f, static_cast<char*>(edited.Data()) + f.offset);
    // The fresh text omits defaulted fields, so this passes only if Read resets each field missing
    // from the JSON to its default instead of keeping the changed value.
    edited.Read(fresh.Json().c_str());
    EXPECT_EQ(edited.Json(), expected_json) << type;
    for (const Field_Descriptor& f : edited.Type()->fields) {
        if (!f.options.default_value) continue;
        EXPECT_TRUE(f.options.default_value->Equals(static_cast<char*>(edited.Data()) + f.offset))
            << type << "." << f.name.C_Str();
    }
}

void Expect_Each_Changed_Field_Writes_Alone(const char* type) {
    const Type_Descriptor* t = Config_Test_Type(type);
    ASSERT_NE(t, nullptr) << type;
    // The base member count includes lists that start filled, so each single change must add
    // exactly one member.
    const Json::Value base = Parse(Config_Instance(type).Json());  // lists that start filled are written
    for (const Field_Descriptor& f : t->fields) {
        if (!f.options.default_value) continue;
        Config_Instance one(type);
        // A defaulted field that Change_Field cannot alter stops the check for this type.
        ASSERT_TRUE(Change_Field(f, static_cast<char*>(one.Data()) + f.offset)) << type << "." << f.name.C_Str();
        const Json::Value written = Parse(one.Json());
        ASSERT_EQ(written.size(), base.size() + 1) << type << "." << f.name.C_Str() << "\n" << one.Json();
        EXPECT_TRUE(written.isMember(f.name.C_Str())) << type << "." << f.name.C_Str();
        Config_Instance back(type);
        back.Read(one.Json().c_str());
        // Reading the written text into a fresh instance must reproduce the same text.
        EXPECT_EQ(back.Json(), one.Json()) << type << "." << f.name.C_Str();
    }
}
