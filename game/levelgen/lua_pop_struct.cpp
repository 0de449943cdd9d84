/*
 * Walks a Lua value against a type descriptor, writing each recognised field at its offset in the
 * destination and raising a Lua error on anything it refuses. Lua_Pop_Struct pushes a copy of the
 * value and passes its absolute index to Pop_Value. Pop_Value sends tables of record types to
 * Pop_Record and converts single values itself; Pop_Record sends fields that have an adaptor to
 * Pop_List, and both call back into Pop_Value for each element or field. One Pop_Path, shared
 * through the recursion, holds the tables on the current path for the depth cap and the
 * self-reference check. Lua_Read_Struct runs the same walk under lua_pcall and turns an error into
 * a log line and false.
 */
#include "game/levelgen/lua_pop_struct.h"

#include "engine/core/hash.h"
#include "engine/core/log.h"
#include "engine/reflection/type_registry.h"

extern "C" {
#include <lauxlib.h>
#include <lua.h>
}

#include <cstdint>
#include <string>

namespace {

// The tables on the way from the root to the value being read.
struct Pop_Path {
    // Pop_Record checks the depth before storing, so at most LUA_POP_STRUCT_MAX_DEPTH entries are
    // ever written.
    const void* tables[LUA_POP_STRUCT_MAX_DEPTH];
    int depth = 0;
};

void Pop_Value(lua_State* L, int index, const Type_Descriptor* type, void* out, Pop_Path& path);

int32_t To_Int32(lua_State* L, int index, const char* what) {
    int is_integer = 0;
    // The flag is set only for a value with an exact integer value, so 3 and 3.0 pass while 3.5,
    // nil or a table is refused.
    const lua_Integer value = lua_tointegerx(L, index, &is_integer);
    if (!is_integer)
        luaL_error(L, "%s needs an integer, not a %s", what, luaL_typename(L, index));
    // 2147483648 passes the integer test but is refused here instead of being wrapped by the cast.
    if (value < INT32_MIN || value > INT32_MAX) luaL_error(L, "%s: %I does not fit 32 bits", what, value);
    return int32_t(value);
}

void Pop_List(lua_State* L, int index, const Field_Descriptor& field, void* at, Pop_Path& path) {
    if (lua_type(L, index) != LUA_TTABLE)
        luaL_error(L, "field '%s' needs a list, not a %s", field.name.C_Str(), luaL_typename(L, index));
    // lua_rawlen ignores any __len metamethod; n is both the new length and the upper bound every
    // key is checked against.
    const lua_Integer n = lua_Integer(lua_rawlen(L, index));
    const int capacity = field.adaptor->Capacity();
    // A negative capacity means the adaptor sets no bound; the INT32_MAX test keeps the int casts
    // below from truncating.
    if ((capacity >= 0 && n > capacity) || n > INT32_MAX)
        luaL_error(L, "field '%s' holds at most %d elements, not %I", field.name.C_Str(), capacity, n);
    // Resizing before the walk makes slots 0..n-1 exist when Element is asked for them; a
    // fixed-capacity field keeps its other elements unchanged.
    if (field.adaptor->Is_Resizable()) field.adaptor->Resize(at, int(n));
    lua_pushnil(L);
    while (lua_next(L, index)) {
        int is_integer = 0;
        const lua_Integer k = lua_type(L, -2) == LUA_TNUMBER ? lua_tointegerx(L, -2, &is_integer) : 0;
        if (!is_integer || k < 1 || k > n)
            luaL_error(L, "list '%s' has a key outside 1..%I", field.name.C_Str(), n);
        // Key k goes to the zero-based slot k - 1; the value's absolute index stays valid while
        // the nested read pushes more.
        Pop_Value(L, lua_gettop(L), field.type, field.adaptor->Element(at, int(k - 1)), path);
        lua_pop(L, 1);
    }
}

void Pop_Record(lua_State* L, int index, const Type_Descriptor* type, void* out, Pop_Path& path) {
    // Identity is by pointer and only along the current path, so one table reached through two
    // sibling fields is read twice, not refused.
    const void* table = lua_topointer(L, index);
    for (int i = 0; i < path.depth; ++i)
        if (path.tables[i] == table) luaL_error(L, "a '%s' table holds itself", type->name.C_Str());
    if (path.depth >= LUA_POP_STRUCT_MAX_DEPTH)
        luaL_error(L, "tables nested deeper than %d", int(LUA_POP_STRUCT_MAX_DEPTH));
    path.tables[path.depth++] = table;
    // Each level holds a key and a value while the nested read pushes its own, so room is checked
    // at every level.
    luaL_checkstack(L, 4, "Lua_Pop_Struct");
    lua_pushnil(L);
    while (lua_next(L, index)) {
        // Only strings name fields; lua_tostring on a number key would break lua_next.
        if (lua_type(L, -2) != LUA_TSTRING)
            luaL_error(L, "a '%s' table has a %s key, not a field name", type->name.C_Str(), luaL_typename(L, -2));
        // A key that matches no field, or a field without a type, is skipped.
        const Field_Descriptor* field = type->Find_Field(Djb2_Hash(lua_tostring(L, -2)));
        if (field && field->type) {
            void* at = static_cast<char*>(out) + field->offset;
            if (field->adaptor) Pop_List(L, lua_gettop(L), *field, at, path);
            else Pop_Value(L, lua_gettop(L), field->type, at, path);
        }
        lua_pop(L, 1);
    }
    --path.depth;
}

void Pop_Value(lua_State* L, int index, const Type_Descriptor* type, void* out, Pop_Path& path) {
    const int lua_kind = lua_type(L, index);
    // A record type given a non-table value matches no branch and reaches the log line at the end,
    // leaving the destination unchanged.
    if (type->Has_Fields()) {
        if (lua_kind == LUA_TTABLE) {
            Pop_Record(L, index, type, out, path);
            return;
        }
    } else if (lua_kind == LUA_TTABLE) {
        luaL_error(L, "a table where a '%s' is expected", type->name.C_Str());
    } else if (!type->enum_values.empty()) {
        const int32_t value = To_Int32(L, index, type->name.C_Str());
        if (!type->Find_Enum_Entry(value)) luaL_error(L, "%d is not a value of '%s'", int(value), type->name.C_Str());
        *static_cast<int32_t*>(out) = value;
        return;
    } else if (type->name.hash == Type_Hash_Float()) {
        int is_number = 0;
        const lua_Number value = lua_tonumberx(L, index, &is_number);
        if (!is_number) luaL_error(L, "float needs a number, not a %s", luaL_typename(L, index));
        *static_cast<float*>(out) = float(value);
        return;
    } else if (type->name.hash == Type_Hash_Int()) {
        *static_cast<int32_t*>(out) = To_Int32(L, index, "int");
        return;
    } else if (type->name.hash == Type_Hash_Bool()) {
        *static_cast<uint8_t*>(out) = lua_toboolean(L, index) ? 1 : 0;
        return;
    } else if (type->name.hash == Type_Hash_String()) {
        if (lua_kind != LUA_TSTRING && lua_kind != LUA_TNUMBER)
            luaL_error(L, "std::string needs a string, not a %s", luaL_typename(L, index));
        size_t length = 0;
        const char* text = lua_tolstring(L, index, &length);  // a number becomes its text in this stack slot only
        static_cast<std::string*>(out)->assign(text, length);
        return;
    }
    Log_Message("Lua_Pop_Struct: Did not identify type 'cpp: %s, lua:%s' (just needs more reflection code).",
                type->name.C_Str(), lua_typename(L, lua_kind));
}

struct Read_Request {
    const Type_Descriptor* type;
    void* out;
};

int Read_Protected(lua_State* L) {
    const auto& request = *static_cast<const Read_Request*>(lua_touserdata(L, 2));
    Lua_Pop_Struct(L, 1, request.type, request.out);
    return 0;
}

}  // namespace

void Lua_Pop_Struct(lua_State* L, int index, const Type_Descriptor* type, void* out) {
    if (!type) luaL_error(L, "no type to read into");
    luaL_checkstack(L, 2, "Lua_Pop_Struct");
    // The copy on top gives Pop_Value an absolute index, so a relative index passed by the caller
    // still names the right value.
    lua_pushvalue(L, index);
    Pop_Path path;
    Pop_Value(L, lua_gettop(L), type, out, path);
    lua_pop(L, 1);
}

bool Lua_Read_Struct(lua_State* L, int index, const Type_Descriptor* type, void* out) {
    if (!L) return false;
    // Made absolute before the pushes below: an index of -1 would otherwise name the pushed
    // request instead of the value.
    index = lua_absindex(L, index);
    Read_Request request{type, out};
    lua_pushcfunction(L, Read_Protected);
    lua_pushvalue(L, index);
    lua_pushlightuserdata(L, &request);
    // With no message handler, the error object alone is left on top; it is logged and popped, so
    // the stack ends as it began.
    if (lua_pcall(L, 2, 0, 0) == LUA_OK) return true;
    const char* message = lua_tostring(L, -1);
    Log_Message("Lua_Pop_Struct: %s", message ? message : "(error object is not a string)");
    lua_pop(L, 1);
    return false;
}
