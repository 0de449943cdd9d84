#pragma once
// Reads a Lua value into an instance of a reflected type, field by field.
//
// A record is a table keyed by field names; keys that name no field are skipped
// and fields the table does not mention keep their values. A list field is a
// table with the keys 1 .. n. Numbers go into "int", "float" and enumeration
// fields, booleans into "bool", strings into "std::string". Engine records are
// tables of their fields: a glm::vec2 is {x = .., y = ..}, a Rect2D is
// {min = {..}, max = {..}}.
//
// Data that would not fit is refused: a key that is not a string, list keys
// outside 1 .. n, a list longer than a fixed-capacity field, tables nested deeper
// than 32 or holding themselves, integers beyond 32 bits, enumeration values
// outside their enumeration, a table where a single value is expected. A value
// of a type the reader does not know is logged and left unchanged.
struct lua_State;
struct Type_Descriptor;

enum { LUA_POP_STRUCT_MAX_DEPTH = 32 };

// Raises a Lua error when it refuses the value: call it only under protection.
// The destination may then be partly written.
void Lua_Pop_Struct(lua_State* L, int index, const Type_Descriptor* type, void* out);

// The protected form: false, with the log line "Lua_Pop_Struct: <why>", when the
// value is refused; the caller treats the destination as invalid.
bool Lua_Read_Struct(lua_State* L, int index, const Type_Descriptor* type, void* out);
