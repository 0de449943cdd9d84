#pragma once
// Runs a chunk of Lua source (named "test") in a state, protected, and gives
// back what it returned; the state's stack is left as it was.
#include <string>
#include <vector>

struct lua_State;

struct Lua_Chunk_Result {
    bool ok = false;
    std::vector<std::string> values;  // every returned value through tostring
    std::string error;                // the error message when not ok ("" when it is no string)
};

Lua_Chunk_Result Run_Lua_Chunk(lua_State* L, const std::string& code);
