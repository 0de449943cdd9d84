#pragma once
// Moves any registered instance to and from JSON, guided only by its type's
// descriptor. Records are objects keyed by field name, enumerations their value
// names, containers arrays. Fields equal to their defaults, empty containers and
// empty nested records are left out when written; missing members read back as
// the field's default.
//
// Bad input never crashes and never stores garbage: a member of the wrong JSON
// kind, an unknown enumeration name or an array longer than a fixed-capacity
// field is logged and answered with the field's default (or its current value
// when it has none), the array cut to capacity.
#include "engine/reflection/type_registry.h"

#include <string>
#include <vector>

namespace Json {
class Value;
}

enum Json_Parse_Result {
    JSON_PARSE_OK,
    JSON_PARSE_ERROR,       // a syntax error: `root` holds what was read before it
    JSON_PARSE_UNREADABLE,  // the parser gave up (nested too deeply): `root` is null
};

// The one reader of JSON text that comes from outside the program (settings, the
// configuration database, sound configuration, assets). It skips a UTF-8
// byte-order mark and trailing zero bytes, accepts comments, and never throws:
// whatever the parser refuses is answered with a result and, in `errors`, its
// message.
Json_Parse_Result Json_Parse_Text(const char* text, size_t length, Json::Value& root, std::string* errors = nullptr);

std::string Serialize_Instance_Json(const Type_Descriptor* type, const void* instance);

// Returns true when any stored value changed. An empty text fails quietly except
// for "Deserialize_Instance_Json: Error!"; text that does not parse logs
// "Failed to parse JSON document!" and, in strict mode, fails without touching
// the instance. In lenient mode reading goes on with what the parser produced,
// unless the parser gave up on the text altogether.
bool Deserialize_Instance_Json(const char* text, size_t length, const Type_Descriptor* type, void* instance,
                               bool strict, bool* parse_failed = nullptr);

bool Read_Fields_Json(const Type_Descriptor* type, void* instance, const Json::Value& json);
void Write_Fields_Json(const Type_Descriptor* type, const void* instance, Json::Value& json);
bool Reset_Instance_To_Defaults(const Type_Descriptor* type, void* instance);

// The members of `json` that name no field of `type`, at any depth (nested records
// and the elements of container fields), which a read would pass over: their
// paths ("a.b[2].c") go to `paths`, at most `limit` of them. Returns how many
// there are in all.
int Find_Unknown_Json_Members(const Type_Descriptor* type, const Json::Value& json, std::vector<std::string>& paths,
                              int limit);

// The text form every reflected file uses: members on their own lines, three-space
// indents, reals with 16 significant digits, a line break at the end.
std::string Json_Write_Styled(const Json::Value& value);
