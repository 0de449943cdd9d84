/*
 * Checks the reflected record types from the type registry: field counts, field types, defaults,
 * ranges, colour flags and JSON round trips. Types are found by name through a single registry
 * that is built once. Values are made in raw storage through each type's construct, copy and
 * destroy functions, which the Instance class wraps. Leaf values are turned into space-separated
 * words by a walk over the fields in storage order, and Match_Value runs the same walk to compare
 * a value with expected text. Range bounds are found by clamping the most extreme float and int
 * values, and round trips pair Instance::Json with Instance::Read.
 */
#include "record_table_checks.h"

#include "engine/core/hash.h"
#include "engine/core/string_fixed.h"
#include "engine/reflection/engine_data_types.h"
#include "engine/reflection/reflected_json.h"
#include "game/schema/config_registration.h"

#include <gtest/gtest.h>
#include <json/json.h>

#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <vector>

namespace Record_Table_Checks {

namespace {

// Scratch storage for one value of a registered type, aligned for any member.
struct Scratch {
    // The element count is size / 8 + 1 doubles, which always covers size bytes. A 12-byte type
    // gets 2 doubles (16 bytes). A size of 0 or less gets 1 double. The doubles start at zero, so
    // leaves that no fill touches read as zero.
    std::vector<double> words;
    explicit Scratch(int32_t size) : words(size_t(size > 0 ? size : 1) / sizeof(double) + 1, 0.0) {}
    void* Data() { return words.data(); }
};

// Recurses through fields in declaration order, expanding containers through their adaptor's Count
// and Element, and joins the leaves with single spaces. Enum leaves print their entry name, or the
// number when no entry holds the value. Float, int and bool leaves print as numbers or true/false.
// Any other leaf, including std::string, prints "?".
std::string Value_Text(const Type_Descriptor* type, const void* at) {
    if (!type) return "?";
    if (type->Has_Fields()) {
        std::string text;
        for (const Field_Descriptor& f : type->fields) {
            const void* member = static_cast<const char*>(at) + f.offset;
            const int n = f.adaptor ? f.adaptor->Count(member) : 1;
            for (int i = 0; i < n; ++i) {
                const void* element =
                    f.adaptor ? f.adaptor->Element(const_cast<void*>(member), i) : member;  // address only
                if (!text.empty()) text += ' ';
                text += Value_Text(f.type, element);
            }
        }
        return text;
    }
    if (type->Is_Enum()) {
        const int32_t value = *static_cast<const int32_t*>(at);
        const Enum_Value* entry = type->Find_Enum_Entry(value);
        return entry ? entry->name.C_Str() : String_Fixed<32>("%d", value).C_Str();
    }
    const uint32_t h = type->name.hash;
    if (h == Type_Hash_Float()) return String_Fixed<32>("%g", double(*static_cast<const float*>(at))).C_Str();
    if (h == Type_Hash_Int()) return String_Fixed<32>("%d", *static_cast<const int32_t*>(at)).C_Str();
    if (h == Type_Hash_Bool()) return *static_cast<const bool*>(at) ? "true" : "false";
    return "?";
}

// Writes the lowest or highest value of every float and int leaf.
void Fill_Extreme(const Type_Descriptor* type, void* at, bool low) {
    // Enum, bool and string leaves are left as they are, so in zeroed Scratch storage they stay
    // zero.
    if (type->Has_Fields()) {
        for (const Field_Descriptor& f : type->fields) Fill_Extreme(f.type, static_cast<char*>(at) + f.offset, low);
        return;
    }
    // Infinities for float and INT_MIN/INT_MAX for int are the extremes that a range Clamp pulls
    // back to its bounds. With a 0..10 float range, -inf clamps to 0 and +inf to 10.
    if (type->name.hash == Type_Hash_Float()) *static_cast<float*>(at) = low ? -INFINITY : INFINITY;
    if (type->name.hash == Type_Hash_Int()) *static_cast<int32_t*>(at) = low ? INT_MIN : INT_MAX;
}

// Changes the value to a different valid one; false when the type has no leaf it can change.
bool Change_Value(const Type_Descriptor* type, void* at) {
    // Only the first changeable direct field is changed. Container fields are skipped, so a type
    // whose only leaves sit in containers reports false.
    if (type->Has_Fields()) {
        for (const Field_Descriptor& f : type->fields)
            if (!f.adaptor && Change_Value(f.type, static_cast<char*>(at) + f.offset)) return true;
        return false;
    }
    if (type->Is_Enum()) {
        int32_t& value = *static_cast<int32_t*>(at);
        // Takes the first entry whose value differs from the current one. An enum with a single
        // entry cannot change.
        for (const Enum_Value& e : type->enum_values) {
            if (e.value != value) {
                value = e.value;
                return true;
            }
        }
        return false;
    }
    const uint32_t h = type->name.hash;
    if (h == Type_Hash_Float())
        *static_cast<float*>(at) += 1.5f;
    else if (h == Type_Hash_Int())
        *static_cast<int32_t*>(at) += 1;
    else if (h == Type_Hash_Bool())
        *static_cast<bool*>(at) = !*static_cast<bool*>(at);
    else if (h == Djb2_Hash("std::string"))
        *static_cast<std::string*>(at) += "x";
    else
        return false;
    return true;
}

bool Is_String(const Field_Descriptor& f) { return f.type_hash == Djb2_Hash("std::string"); }

std::vector<std::string> Words(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    std::string word;
    while (in >> word) out.push_back(word);
    return out;
}

// Compares the value with the next words, leaf by leaf in storage order; on a
// mismatch says where in `why`.
bool Match_Value(const Type_Descriptor* type, const void* at, const std::vector<std::string>& words, size_t& next,
                 std::string& why) {
    // A field whose type did not resolve fails the match rather than being skipped.
    if (!type) {
        why = "unresolved type";
        return false;
    }
    if (type->Has_Fields()) {
        for (const Field_Descriptor& f : type->fields) {
            const void* member = static_cast<const char*>(at) + f.offset;
            const int n = f.adaptor ? f.adaptor->Count(member) : 1;
            for (int i = 0; i < n; ++i) {
                const void* element =
                    f.adaptor ? f.adaptor->Element(const_cast<void*>(member), i) : member;  // address only
                if (!Match_Value(f.type, element, words, next, why)) return false;
            }
        }
        return true;
    }
    // Running out of words before leaves is a mismatch. Extra words are caught by the caller
    // checking that next reached the end.
    if (next >= words.size()) {
        why = "fewer words than values";
        return false;
    }
    const std::string& word = words[next];
    const std::string at_word = " at word " + std::to_string(next) + " '" + word + "'";
    // next advances before the leaf is compared, but at_word already holds the index of the word
    // being compared, so the message points at the right word.
    ++next;
    if (type->Is_Enum()) {
        const int32_t value = *static_cast<const int32_t*>(at);
        const Enum_Value* entry = type->Find_Enum_Entry(value);
        const std::string name = entry ? entry->name.C_Str() : std::to_string(value);
        // The name must match the word, and the word's hash must map back to the same value. A
        // value with no entry is printed as its number, which a name lookup would not return.
        if (name == word && type->Enum_Value_From_Name_Hash(Djb2_Hash(word.c_str())) == value) return true;
        why = "holds " + name + at_word;
        return false;
    }
    const uint32_t h = type->name.hash;
    char* end = nullptr;
    if (h == Type_Hash_Float()) {
        const float held = *static_cast<const float*>(at);
        const float wanted = float(strtod(word.c_str(), &end));
        // end must reach the terminating NUL, so trailing text such as "1.5f" fails. Comparison is
        // exact after rounding to float, and the sign bit must agree, so "0" does not match -0.0.
        if (*end == 0 && held == wanted && std::signbit(held) == std::signbit(wanted)) return true;
        why = std::string("holds ") + String_Fixed<48>("%.9g", double(held)).C_Str() + at_word;
        return false;
    }
    if (h == Type_Hash_Int()) {
        const int32_t held = *static_cast<const int32_t*>(at);
        const long wanted = strtol(word.c_str(), &end, 10);
        // The comparison is done in long, so a number beyond int32 range cannot wrap into a false
        // match.
        if (*end == 0 && long(held) == wanted) return true;
        why = "holds " + std::to_string(held) + at_word;
        return false;
    }
    if (h == Type_Hash_Bool()) {
        const char* held = *static_cast<const bool*>(at) ? "true" : "false";
        if (word == held) return true;
        why = std::string("holds ") + held + at_word;
        return false;
    }
    // Strings and other leaf types cannot be compared as words. Callers compare string defaults
    // directly instead.
    why = "cannot compare a value of " + std::string(type->name.C_Str());
    return false;
}

// The value at `at` is the whole text, word for word.
void Expect_Value_Matches(const Type_Descriptor* type, const void* at, const std::string& text) {
    const std::vector<std::string> words = Words(text);
    size_t next = 0;
    std::string why;
    // For a struct of int and bool, "3 true" matches. "3" fails with fewer words than values, and
    // "3 true x" passes the match but fails the word count check.
    EXPECT_TRUE(Match_Value(type, at, words, next, why)) << "'" << text << "': " << why;
    EXPECT_EQ(next, words.size()) << "'" << text << "': more words than values";
}

Json::Value Parse(const std::string& text) {
    Json::Value v;
    Json::CharReaderBuilder b;
    std::string errors;
    std::unique_ptr<Json::CharReader> r(b.newCharReader());
    // A parse failure is reported as a test failure. The value is still returned, so the caller
    // goes on with whatever was read.
    EXPECT_TRUE(r->parse(text.data(), text.data() + text.size(), &v, &errors)) << errors;
    return v;
}

}  // namespace

const Type_Registry& Registry() {
    // Built on the first call and kept for the whole process, so every check in the run shares one
    // set of registered types. Function-local static initialisation runs only once, even when
    // called from several threads.
    static const Type_Registry* registry = [] {
        auto* r = new Type_Registry;
        Register_Engine_Data_Types(*r);
        Register_All_Config_Types(*r);
        return r;
    }();
    return *registry;
}

const Type_Descriptor* Find(const char* type_name) {
    return Registry().Find_Type(Djb2_Hash(type_name));
}

std::string Default_Text(const Field_Descriptor& f) {
    // "-" stands for no default, the same text that Expect_Fields reads as no default.
    if (!f.options.default_value || !f.type) return "-";
    // Strings are read into a std::string because Value_Text cannot print them.
    if (Is_String(f)) {
        std::string text;
        f.options.default_value->Get(&text);
        return text;
    }
    Scratch value(f.type->size);
    f.options.default_value->Get(value.Data());
    return Value_Text(f.type, value.Data());
}

std::string Range_Text(const Field_Descriptor& f) {
    // An empty result means no range, matching the empty range_text that Expect_Fields expects for
    // unranged fields.
    if (!f.options.range || !f.type) return "";
    Scratch lo(f.type->size), hi(f.type->size);
    Fill_Extreme(f.type, lo.Data(), true);
    Fill_Extreme(f.type, hi.Data(), false);
    f.options.range->Clamp(lo.Data());
    f.options.range->Clamp(hi.Data());
    // The result takes the "lo .. hi" form that Expect_Fields splits on " .. ".
    return Value_Text(f.type, lo.Data()) + " .. " + Value_Text(f.type, hi.Data());
}

void Expect_Type_Counts(const Type_Count* types, int count) {
    for (int i = 0; i < count; ++i) {
        const Type_Descriptor* type = Find(types[i].type);
        ASSERT_NE(type, nullptr) << types[i].type;
        EXPECT_EQ(type->Count_Fields(), types[i].fields) << types[i].type;
        // All three lifecycle functions must be set, because Instance calls construct and destroy
        // and the round-trip check calls copy.
        EXPECT_TRUE(type->construct && type->destroy && type->copy) << types[i].type;
    }
}

// Counts are checked for every type first, so a missing type is reported before the per-type
// checks call Find on it again.
void Expect_Part(const Type_Count* types, int count) {
    Expect_Type_Counts(types, count);
    for (int i = 0; i < count; ++i) {
        Expect_Field_Types_Resolved(types[i].type);
        Expect_Defaults_Round_Trip(types[i].type);
    }
}

void Expect_Fields(const Field_Expect* fields, int count) {
    for (int i = 0; i < count; ++i) {
        const Field_Expect& e = fields[i];
        SCOPED_TRACE(std::string(e.type) + "." + e.field);
        const Type_Descriptor* type = Find(e.type);
        ASSERT_NE(type, nullptr);
        const Field_Descriptor* f = type->Find_Field(Djb2_Hash(e.field));
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->type_hash, Djb2_Hash(e.field_type));
        ASSERT_NE(f->type, nullptr);
        // "-" in the expected row means the field must have no default. Any other text requires
        // one.
        if (strcmp(e.default_text, "-") == 0) {
            EXPECT_EQ(f->options.default_value, nullptr);
        } else if (!f->options.default_value) {
            ADD_FAILURE() << "no default";
        } else if (Is_String(*f)) {
            std::string text;
            f->options.default_value->Get(&text);
            EXPECT_EQ(text, e.default_text);
        } else {
            Scratch value(f->type->size);
            f->options.default_value->Get(value.Data());
            Expect_Value_Matches(f->type, value.Data(), e.default_text);
        }
        const std::string range = e.range_text;
        // The range text is split at " .. ": dots + 4 skips the separator, so "0 .. 10" gives "0"
        // and "10".
        const size_t dots = range.find(" .. ");
        if (range.empty()) {
            EXPECT_EQ(f->options.range, nullptr);
        } else if (!f->options.range || dots == std::string::npos) {
            ADD_FAILURE() << "no range, or range text without \" .. \": " << range;
        } else {
            Scratch lo(f->type->size), hi(f->type->size);
            Fill_Extreme(f->type, lo.Data(), true);
            Fill_Extreme(f->type, hi.Data(), false);
            f->options.range->Clamp(lo.Data());
            f->options.range->Clamp(hi.Data());
            Expect_Value_Matches(f->type, lo.Data(), range.substr(0, dots));
            Expect_Value_Matches(f->type, hi.Data(), range.substr(dots + 4));
        }
        // The flags must be exactly the colour flag or zero, so any other flag on a field fails
        // here.
        EXPECT_EQ(f->options.flags, e.color ? int32_t(FIELD_FLAG_COLOR) : 0);
    }
}

void Expect_Field_Types_Resolved(const char* type_name) {
    const Type_Descriptor* type = Find(type_name);
    ASSERT_NE(type, nullptr) << type_name;
    for (const Field_Descriptor& f : type->fields) {
        EXPECT_NE(f.type, nullptr) << type_name << "." << f.name.C_Str();
        if (f.type) {
            // A resolved type must be the one the field declares, not just any type.
            EXPECT_EQ(f.type->name.hash, f.type_hash) << type_name << "." << f.name.C_Str();
        }
    }
}

void Expect_Defaults_Round_Trip(const char* type_name) {
    SCOPED_TRACE(type_name);
    Instance made(type_name);
    const Type_Descriptor* type = made.Type();
    ASSERT_NE(type, nullptr);
    for (const Field_Descriptor& f : type->fields) {
        // construct must leave every defaulted field equal to its default.
        if (f.options.default_value) {
            EXPECT_TRUE(f.options.default_value->Equals(static_cast<char*>(made.Data()) + f.offset)) << f.name.C_Str();
        }
    }
    const std::string text = made.Json();
    Instance read(type_name);
    read.Read(text.c_str());
    // Written text read into a fresh instance must give identical bytes, padding included, and
    // identical text.
    EXPECT_EQ(memcmp(made.Data(), read.Data(), size_t(type->size)), 0);
    EXPECT_EQ(read.Json(), text);

    // Each defaulted field, once changed, is written and read back in its place.
    for (const Field_Descriptor& f : type->fields) {
        if (!f.options.default_value || !f.type) continue;
        Instance changed(type_name);
        // Fields that Change_Value cannot alter are skipped here, unlike
        // Expect_Each_Changed_Field_Writes_Alone, which requires every defaulted field to change.
        if (!Change_Value(f.type, static_cast<char*>(changed.Data()) + f.offset)) continue;
        const std::string changed_text = changed.Json();
        // A changed value must appear under its field name in the JSON.
        EXPECT_NE(changed_text.find(std::string("\"") + f.name.C_Str() + "\""), std::string::npos) << f.name.C_Str();
        Instance back(type_name);
        back.Read(changed_text.c_str());
        EXPECT_EQ(memcmp(changed.Data(), back.Data(), size_t(type->size)), 0) << f.name.C_Str();
        Instance copy(type_name);
        // The copy must carry the change, so it writes the same JSON.
        type->copy(changed.Data(), copy.Data());
        EXPECT_EQ(copy.Json(), changed_text) << f.name.C_Str();
    }
}

void Expect_Default_Round_Trip(const char* type_name, const char* expected_json) {
    Instance fresh(type_name), edited(type_name);
    ASSERT_NE(fresh.Type(), nullptr) << type_name;
    EXPECT_EQ(fresh.Json(), expected_json) << type_name;
    for (const Field_Descriptor& f : edited.Type()->fields)
        if (f.options.default_value && f.type) Change_Value(f.type, static_cast<char*>(edited.Data()) + f.offset);
    edited.Read(fresh.Json().c_str());
    EXPECT_EQ(edited.Json(), expected_json) << type_name;
    for (const Field_Descriptor& f : edited.Type()->fields) {
        if (!f.options.default_value) continue;
        EXPECT_TRUE(f.options.default_value->Equals(static_cast<char*>(edited.Data()) + f.offset))
            << type_name << "." << f.name.C_Str();
    }
}

void Expect_Each_Changed_Field_Writes_Alone(const char* type_name) {
    const Type_Descriptor* type = Find(type_name);
    ASSERT_NE(type, nullptr) << type_name;
    // Fields that are written even at their defaults set the baseline member count.
    const Json::Value base = Parse(Instance(type_name).Json());  // lists that start filled are written
    for (const Field_Descriptor& f : type->fields) {
        if (!f.options.default_value) continue;
        const std::string where = std::string(type_name) + "." + f.name.C_Str();
        ASSERT_NE(f.type, nullptr) << where;
        Instance one(type_name);
        ASSERT_TRUE(Change_Value(f.type, static_cast<char*>(one.Data()) + f.offset)) << where;
        const Json::Value written = Parse(one.Json());
        // Changing one field must add exactly one member. With a baseline of 2 members, the
        // changed record must write 3.
        ASSERT_EQ(written.size(), base.size() + 1) << where << "\n" << one.Json();
        EXPECT_TRUE(written.isMember(f.name.C_Str())) << where;
        Instance back(type_name);
        back.Read(one.Json().c_str());
        EXPECT_EQ(back.Json(), one.Json()) << where;
    }
}

// Returns the space-separated names of colour-flagged fields, "" when there are none, and "?" when
// the type is unknown.
std::string Color_Fields(const char* type_name) {
    const Type_Descriptor* type = Find(type_name);
    if (!type) return "?";
    std::string names;
    for (const Field_Descriptor& f : type->fields) {
        if (!(f.options.flags & FIELD_FLAG_COLOR)) continue;
        if (!names.empty()) names += ' ';
        names += f.name.C_Str();
    }
    return names;
}

// An unknown type leaves storage empty and type null, and the destructor then does nothing.
Instance::Instance(const char* type_name) : type(Find(type_name)) {
    if (!type) return;
    storage.reset(new char[size_t(type->size)]);
    // Every instance starts from the same byte pattern, so padding bytes that construct never
    // writes still compare equal in the memcmp checks between instances.
    memset(storage.get(), 0xA5, size_t(type->size));  // construct must write every field
    type->construct(storage.get());
}

Instance::~Instance() {
    if (type && storage) type->destroy(storage.get());
}

std::string Instance::Json() const {
    // A default-constructed Json::Value is null, and the writer fills it only with the members it
    // writes.
    Json::Value json;  // a record at its defaults writes null
    Write_Fields_Json(type, storage.get(), json);
    return Json_Write_Styled(json);
}

void Instance::Read(const char* json) {
    // The text goes through Parse, so malformed JSON shows up as a test failure before the fields
    // are read.
    Read_Fields_Json(type, storage.get(), Parse(json));
}

}  // namespace Record_Table_Checks
