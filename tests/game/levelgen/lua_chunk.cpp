/*
 * Runs source text only (mode "t") under pcall and turns every result above the entry top into a
 * string; the stack is reset on both paths.
 */
#include "lua_chunk.h"

extern "C" {
#include <lauxlib.h>
#include <lua.h>
}

Lua_Chunk_Result Run_Lua_Chunk(lua_State* L, const std::string& code) {
    const int top = lua_gettop(L);
    Lua_Chunk_Result result;
    if (luaL_loadbufferx(L, code.data(), code.size(), "=test", "t") == LUA_OK &&
        lua_pcall(L, 0, LUA_MULTRET, 0) == LUA_OK) {
        result.ok = true;
        for (int i = top + 1; i <= lua_gettop(L); ++i) {
            // tolstring pushes a string; popping it at once keeps the result indices fixed.
            result.values.push_back(luaL_tolstring(L, i, nullptr));
            lua_pop(L, 1);
        }
    } else {
        const char* message = lua_tostring(L, -1);
        result.error = message ? message : "";
    }
    lua_settop(L, top);
    return result;
}
