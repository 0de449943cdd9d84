/*
 * Maps reflected values to and from jsoncpp trees, and reports whether reading changed anything.
 * Reading follows the type descriptor: records look up each field by name, containers are resized
 * when resizable and read element by element, enums match by name hash, and primitives are checked
 * by Accepts before conversion. Bad input is logged and falls back to the field's default. Writing
 * leaves out fields equal to their default and records that end up empty, so files hold only
 * edits. Parsing helpers wrap the jsoncpp reader, and Find_Unknown_Json_Members reports members
 * that no field claims.
 */
#include "engine/reflection/reflected_json.h"

#include "engine/core/log.h"

#include <json/json.h>

#include <cstring>
#include <exception>
#include <memory>

namespace {

const char* Kind_Name(const Json::Value& v) {
    switch (v.type()) {
        case Json::nullValue: return "null";
        case Json::intValue: return "integer";
        case Json::uintValue: return "unsigned integer";
        case Json::realValue: return "real";
        case Json::stringValue: return "string";
        case Json::booleanValue: return "boolean";
        case Json::arrayValue: return "array";
        case Json::objectValue: return "object";
    }
    return "unknown";
}

// Only a JSON number is a number: a boolean or null where one belongs is bad input,
// not 1 or 0.
bool Is_Number_Like(const Json::Value& v) {
    return v.type() == Json::intValue || v.type() == Json::uintValue || v.type() == Json::realValue;
}

// Only reals are range-checked here; integers are judged by the caller's own tests.
bool Real_In(const Json::Value& v, double lo, double hi) {
    if (v.type() != Json::realValue) return true;
    const double d = v.asDouble();
    return d >= lo && d <= hi;
}

// Whether `v` converts to the primitive `hash` without the JSON library refusing it.
bool Accepts(uint32_t hash, const Json::Value& v) {
    // Null reads as an empty string.
    if (hash == Type_Hash_String()) return v.isString() || v.isNull();
    // A bool accepts any number, and asBool turns nonzero into true.
    if (hash == Type_Hash_Bool()) return v.isBool() || Is_Number_Like(v);
    if (!Is_Number_Like(v)) return false;
    if (hash == Type_Hash_Float() || hash == Type_Hash_Double()) return true;
    if (hash == Type_Hash_Char() || hash == Type_Hash_Short() || hash == Type_Hash_Int())
        return v.isConvertibleTo(Json::intValue);
    if (hash == Type_Hash_UChar() || hash == Type_Hash_UShort() || hash == Type_Hash_UInt())
        return v.isConvertibleTo(Json::uintValue);
    if (hash == Type_Hash_Int64()) {
        if (v.type() == Json::uintValue) return v.isInt64();
        // The bounds are -2^63 and 2^63 - 1024, the largest double below 2^63, so asInt64 never
        // sees a real outside int64. A uint above the int64 range is refused.
        return Real_In(v, -9223372036854775808.0, 9223372036854774784.0);
    }
    if (hash == Type_Hash_UInt64()) {
        // A negative int is refused, and a nonnegative one always fits uint64.
        if (v.type() == Json::intValue) return v.asInt64() >= 0;
        return Real_In(v, 0.0, 18446744073709549568.0);
    }
    // Unknown hashes pass here, and Read_Primitive then stores nothing and reports no change.
    return true;
}

template <typename T>
bool Store(void* at, T value) {
    // The old bytes are read first so the result says whether the value differs; storing 5 over 5
    // returns false.
    T old;
    memcpy(&old, at, sizeof(T));
    memcpy(at, &value, sizeof(T));
    return !(old == value);  // IEEE: a NaN always counts as changed
}

bool Read_Primitive(uint32_t h, void* at, const Json::Value& v) {
    if (h == Type_Hash_Bool()) return Store<bool>(at, v.asBool());
    if (h == Type_Hash_Char()) return Store<char>(at, char(v.asInt()));
    if (h == Type_Hash_UChar()) return Store<unsigned char>(at, (unsigned char)(v.asUInt()));
    if (h == Type_Hash_Short()) return Store<int16_t>(at, int16_t(v.asInt()));
    if (h == Type_Hash_UShort()) return Store<uint16_t>(at, uint16_t(v.asUInt()));
    if (h == Type_Hash_Int()) return Store<int32_t>(at, v.asInt());
    if (h == Type_Hash_UInt()) return Store<uint32_t>(at, v.asUInt());
    if (h == Type_Hash_Float()) return Store<float>(at, v.asFloat());
    if (h == Type_Hash_Double()) return Store<double>(at, v.asDouble());
    if (h == Type_Hash_Int64()) return Store<int64_t>(at, int64_t(v.asInt64()));
    if (h == Type_Hash_UInt64()) return Store<uint64_t>(at, uint64_t(v.asUInt64()));
    if (h == Type_Hash_String()) {
        std::string& s = *static_cast<std::string*>(at);
        // Null clears the string, because Accepts has already refused every other non-string kind.
        const std::string text = v.isNull() ? std::string() : std::string(v.asCString());
        if (s == text) return false;
        s = text;
        return true;
    }
    return false;
}

bool Write_Primitive(uint32_t h, const void* at, Json::Value& json) {
    // Narrow integers widen to int or unsigned before assignment. An unknown hash leaves json
    // untouched and returns false.
    if (h == Type_Hash_Bool()) json = *static_cast<const bool*>(at);
    else if (h == Type_Hash_Char()) json = int(*static_cast<const char*>(at));
    else if (h == Type_Hash_UChar()) json = unsigned(*static_cast<const unsigned char*>(at));
    else if (h == Type_Hash_Short()) json = int(*static_cast<const int16_t*>(at));
    else if (h == Type_Hash_UShort()) json = unsigned(*static_cast<const uint16_t*>(at));
    else if (h == Type_Hash_Int()) json = *static_cast<const int32_t*>(at);
    else if (h == Type_Hash_UInt()) json = *static_cast<const uint32_t*>(at);
    else if (h == Type_Hash_Float()) json = double(*static_cast<const float*>(at));
    else if (h == Type_Hash_Double()) json = *static_cast<const double*>(at);
    else if (h == Type_Hash_Int64()) json = Json::Int64(*static_cast<const int64_t*>(at));
    else if (h == Type_Hash_UInt64()) json = Json::UInt64(*static_cast<const uint64_t*>(at));
    else if (h == Type_Hash_String()) json = *static_cast<const std::string*>(at);
    else return false;
    return true;
}

// Bad input for one value: the field's default when it has one, else the value stays.
bool Fall_Back(const Field_Options* options, void* at) {
    // No change is reported when there is no default or when the value already equals it.
    if (!options || !options->default_value || options->default_value->Equals(at)) return false;
    options->default_value->Get(at);
    return true;
}

bool Read_Value(const Type_Descriptor* type, void* at, const Json::Value& json, const Field_Options* options,
                const char* name);

bool Read_Container(const Field_Descriptor& f, void* at, const Json::Value& member) {
    if (!member.isArray() && !member.isNull()) {
        // A number, text or object is no list: the list keeps its default.
        Log_Message("Read_Fields_Json: field '%s' wants an array, got %s; default used.", f.name.C_Str(),
                    Kind_Name(member));
        return Fall_Back(&f.options, at);
    }
    bool changed = false;
    // Null is an empty list, so a resizable list reads null as zero elements.
    int n = member.isArray() ? int(member.size()) : 0;
    const int capacity = f.adaptor->Capacity();
    // A negative capacity means no limit; with capacity 4 and 6 given, the first 4 are kept.
    if (capacity >= 0 && n > capacity) {
        Log_Message("Read_Fields_Json: field '%s' holds at most %d elements; %d given, the rest dropped.",
                    f.name.C_Str(), capacity, n);
        n = capacity;
    }
    if (f.adaptor->Is_Resizable()) {
        if (f.adaptor->Count(at) != n) changed = true;
        f.adaptor->Resize(at, n);
    }
    // A fixed container is not resized, so only the first min(count, n) elements are read and the
    // rest keep their values.
    const int count = f.adaptor->Count(at) < n ? f.adaptor->Count(at) : n;
    for (int i = 0; i < count; ++i) {
        // Elements get no options, so a bad scalar element keeps its value instead of taking a
        // default.
        if (Read_Value(f.type, f.adaptor->Element(at, i), member[Json::ArrayIndex(i)], nullptr, f.name.C_Str()))
            changed = true;
    }
    return changed;
}

bool Read_Record(const Type_Descriptor* type, void* instance, const Json::Value& json) {
    bool changed = false;
    for (const Field_Descriptor& f : type->fields) {
        void* at = static_cast<char*>(instance) + f.offset;
        // A non-object value, including null, yields no members, so every field falls back to its
        // default.
        const Json::Value* member = json.isObject() ? json.find(f.name.C_Str(), f.name.C_Str() + strlen(f.name.C_Str()))
                                                    : nullptr;
        if (!member) {
            // A field missing from the JSON returns to its default, so a sparse file reads back as
            // the defaults plus the written edits.
            if (Fall_Back(&f.options, at)) changed = true;
            continue;
        }
        // Unresolved fields are checked only after the missing case, so they are logged only when
        // the file names them.
        if (!f.type) {
            Log_Message("Read_Fields_Json: field '%s' of '%s' has no registered type; skipped.", f.name.C_Str(),
                        type->name.C_Str());
            continue;
        }
        if (f.adaptor) {
            if (Read_Container(f, at, *member)) changed = true;
        } else if (Read_Value(f.type, at, *member, &f.options, f.name.C_Str())) {
            changed = true;
        }
    }
    return changed;
}

bool Read_Value(const Type_Descriptor* type, void* at, const Json::Value& json, const Field_Options* options,
                const char* name) {
    if (type->Has_Fields()) {
        if (!json.isObject() && !json.isNull()) {
            Log_Message("Read_Fields_Json: '%s' (%s) wants an object, got %s; default used.", name,
                        type->name.C_Str(), Kind_Name(json));
            // A record of the wrong kind has all its defaults restored, recursively, rather than
            // keeping its old values.
            return Reset_Instance_To_Defaults(type, at);
        }
        // Null reads as an empty object, so each field falls back to its default.
        return Read_Record(type, at, json);
    }
    if (type->Is_Enum()) {
        if (!json.isString()) {
            Log_Message("Read_Fields_Json: '%s' (%s) wants a value name, got %s; default used.", name,
                        type->name.C_Str(), Kind_Name(json));
            return Fall_Back(options, at);
        }
        // Value names are matched by their Djb2 hash against the enum's entries.
        const int32_t value = type->Enum_Value_From_Name_Hash(Djb2_Hash(json.asCString()));
        const int32_t none = type->Enum_Value_From_Name_Hash(HM_LAZY_HASH("NONE"));
        if (value == ENUM_NOT_FOUND && none != ENUM_NOT_FOUND) {
            // An id naming no instance must not become an index: it names none.
            Log_Message("Read_Fields_Json: '%s' is no value of %s (field '%s'); NONE used.", json.asCString(),
                        type->name.C_Str(), name);
            return Store<int32_t>(at, none);
        }
        if (value == ENUM_NOT_FOUND) {
            Log_Message("Read_Fields_Json: '%s' is no value of %s (field '%s'); default used.", json.asCString(),
                        type->name.C_Str(), name);
            return Fall_Back(options, at);
        }
        return Store<int32_t>(at, value);
    }
    if (!Accepts(type->name.hash, json)) {
        Log_Message("Read_Fields_Json: '%s' (%s) cannot be read from %s; default used.", name, type->name.C_Str(),
                    Kind_Name(json));
        return Fall_Back(options, at);
    }
    return Read_Primitive(type->name.hash, at, json);
}

void Write_Value(const Type_Descriptor* type, const void* at, Json::Value& json);

void Write_Record(const Type_Descriptor* type, const void* instance, Json::Value& json) {
    for (const Field_Descriptor& f : type->fields) {
        const void* at = static_cast<const char*>(instance) + f.offset;
        // Fields equal to their default are left out, and reading restores them through Fall_Back.
        if (f.options.default_value && f.options.default_value->Equals(at)) continue;
        if (!f.type) continue;
        if (f.adaptor) {
            void* mutable_at = const_cast<void*>(at);  // Element() hands out addresses only
            const int n = f.adaptor->Count(at);
            if (n <= 0) {
                // Left out, a list would read back as what construct puts in it.
                if (f.starts_filled) json[f.name.C_Str()] = Json::Value(Json::arrayValue);
                continue;
            }
            Json::Value& array = json[f.name.C_Str()];
            array = Json::Value(Json::arrayValue);
            for (int i = 0; i < n; ++i) {
                // Each element starts as null so that Write_Value can assign to it or build a
                // record in it.
                Json::Value& element = array.append(Json::Value());
                Write_Value(f.type, f.adaptor->Element(mutable_at, i), element);
            }
        } else {
            // With FIELD_FLAG_OMIT_UNNAMED, an enum holding a value with no entry is left out
            // silently, so a later read falls back to the default instead of NONE.
            if ((f.options.flags & FIELD_FLAG_OMIT_UNNAMED) && f.type->Is_Enum() &&
                !f.type->Find_Enum_Entry(*static_cast<const int32_t*>(at)))
                continue;
            Json::Value& member = json[f.name.C_Str()];
            Write_Value(f.type, at, member);
            // A nested record of which every field was left out writes nothing.
            if (member.isNull()) json.removeMember(f.name.C_Str());
        }
    }
}

void Write_Value(const Type_Descriptor* type, const void* at, Json::Value& json) {
    if (type->Has_Fields()) {
        Write_Record(type, at, json);
        // Asking for a member turns a null value into an object, so a record whose
        // members were all left out at any depth would otherwise stay as "{}".
        if (json.isObject() && json.empty()) json = Json::Value();
        return;
    }
    if (type->Is_Enum()) {
        const int32_t value = *static_cast<const int32_t*>(at);
        const Enum_Value* entry = type->Find_Enum_Entry(value);
        if (!entry) {
            const Enum_Value* none = type->Find_Enum_Entry(type->Enum_Value_From_Name_Hash(HM_LAZY_HASH("NONE")));
            if (none) {
                Log_Message("Write_Fields_Json: %d is no value of %s; written as NONE.", value, type->name.C_Str());
                json = none->name.C_Str();
                return;
            }
            // json stays null here, so Write_Record removes the member.
            Log_Message("Write_Fields_Json: %d is no value of %s; left out.", value, type->name.C_Str());
            return;
        }
        json = entry->name.C_Str();
        return;
    }
    Write_Primitive(type->name.hash, at, json);
}

}  // namespace

bool Read_Fields_Json(const Type_Descriptor* type, void* instance, const Json::Value& json) {
    // The type's name labels log messages for the top value. With no options, a bad top-level leaf
    // keeps its value.
    return Read_Value(type, instance, json, nullptr, type->name.C_Str());
}

void Write_Fields_Json(const Type_Descriptor* type, const void* instance, Json::Value& json) {
    Write_Value(type, instance, json);
}

bool Reset_Instance_To_Defaults(const Type_Descriptor* type, void* instance) {
    bool changed = false;
    // Fields with a default take it, and records without one recurse. Containers and leaves
    // without a default stay untouched.
    for (const Field_Descriptor& f : type->fields) {
        void* at = static_cast<char*>(instance) + f.offset;
        if (f.options.default_value) {
            if (!f.options.default_value->Equals(at)) {
                f.options.default_value->Get(at);
                changed = true;
            }
        } else if (!f.adaptor && f.type && f.type->Has_Fields()) {
            if (Reset_Instance_To_Defaults(f.type, at)) changed = true;
        }
    }
    return changed;
}

namespace {

struct Unknown_Member_Search {
    std::vector<std::string>& paths;
    int limit;
    int found = 0;

    void Note(const std::string& path) {
        // Paths past the limit are counted but not stored, so the result can exceed what was added
        // to paths; paths is never cleared.
        if (int(paths.size()) < limit) paths.push_back(path);
        ++found;
    }

    void Search(const Type_Descriptor* type, const Json::Value& json, const std::string& path) {
        if (!type || !type->Has_Fields() || !json.isObject()) return;
        for (const std::string& name : json.getMemberNames()) {
            // Paths join names with dots and indices, as in a.b[2].c.
            const std::string member_path = path.empty() ? name : path + "." + name;
            const Field_Descriptor* field = nullptr;
            for (const Field_Descriptor& f : type->fields)
                if (name == f.name.C_Str()) field = &f;
            if (!field) {
                Note(member_path);
                continue;
            }
            const Json::Value& member = json[name];
            // A container given a non-array is not searched, because Read_Container logs that
            // case.
            if (field->adaptor && member.isArray()) {
                for (Json::ArrayIndex i = 0; i < member.size(); ++i)
                    Search(field->type, member[i], member_path + "[" + std::to_string(i) + "]");
            } else if (!field->adaptor) {
                Search(field->type, member, member_path);
            }
        }
    }
};

}  // namespace

int Find_Unknown_Json_Members(const Type_Descriptor* type, const Json::Value& json, std::vector<std::string>& paths,
                              int limit) {
    Unknown_Member_Search search{paths, limit};
    search.Search(type, json, std::string());
    return search.found;
}

std::string Serialize_Instance_Json(const Type_Descriptor* type, const void* instance) {
    Json::Value root;
    Write_Fields_Json(type, instance, root);
    return Json_Write_Styled(root);
}

Json_Parse_Result Json_Parse_Text(const char* text, size_t length, Json::Value& root, std::string* errors) {
    root = Json::Value();
    if (errors) errors->clear();
    while (text && length > 0 && text[length - 1] == 0) --length;  // a read-with-terminator buffer
    // Skips a UTF-8 byte order mark.
    if (text && length >= 3 && memcmp(text, "\xEF\xBB\xBF", 3) == 0) {
        text += 3;
        length -= 3;
    }
    // Null or empty text is an empty document: root stays null and the result is OK.
    if (!text || length == 0) return JSON_PARSE_OK;
    Json::CharReaderBuilder builder;
    builder["collectComments"] = false;
    // Comments are accepted but dropped. With strictRoot off, any value, not only an object or
    // array, can be the root.
    builder["allowComments"] = true;
    builder["strictRoot"] = false;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    std::string message;
    try {
        if (reader->parse(text, text + length, &root, &message)) return JSON_PARSE_OK;
    } catch (const std::exception& e) {
        // The library throws when nesting passes its limit; the tree it was building is dropped.
        root = Json::Value();
        if (errors) *errors = e.what();
        return JSON_PARSE_UNREADABLE;
    } catch (...) {
        root = Json::Value();
        if (errors) *errors = "the JSON reader gave up";
        return JSON_PARSE_UNREADABLE;
    }
    if (errors) *errors = message;
    return JSON_PARSE_ERROR;
}

bool Deserialize_Instance_Json(const char* text, size_t length, const Type_Descriptor* type, void* instance,
                               bool strict, bool* parse_failed) {
    Json::Value root;
    bool failed = false;
    while (text && length > 0 && text[length - 1] == 0) --length;
    if (!text || length == 0) {
        failed = true;
    } else {
        std::string errors;
        const Json_Parse_Result parsed = Json_Parse_Text(text, length, root, &errors);
        if (parsed != JSON_PARSE_OK) {
            Log_Message("Failed to parse JSON document!");
            if (parsed == JSON_PARSE_UNREADABLE) Log_Message("Deserialize_Instance_Json: %s", errors.c_str());
            // A syntax error fails only in strict mode. Otherwise reading goes on with root as the
            // parser left it.
            if (strict || parsed == JSON_PARSE_UNREADABLE) failed = true;
        }
    }
    if (parse_failed) *parse_failed = failed;
    if (failed) {
        Log_Message("Deserialize_Instance_Json: Error!");
        return false;
    }
    // Returns whether any field changed. A failure also returns false, so parse_failed is what
    // tells the two cases apart.
    return Read_Fields_Json(type, instance, root);
}
