// The level scripts of the data set run the way level generation runs them:
// common.lua, base.lua and a level script give generate_level_script's waves.
// (The map scripts are checked through the game's own Lua environment, in
// tests/game/levelgen.)
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "datagen/data_files.h"

extern "C" {
#include <lauxlib.h>
#include <lua.h>
#include <lualib.h>
}

namespace {

namespace fs = std::filesystem;

// Collects the stems of the .lua files in a data scripts folder, sorted so the scripts run in a
// fixed order. "base" is matched by its stem.
std::vector<std::string> Script_Names(const char* folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(Data_Path(std::string("scripts\\") + folder)))
        if (entry.path().extension() == ".lua") names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

class Lua_State {
public:
    // Each state opens the standard libraries and defines the CPP_ constants the scripts read as
    // integer globals.
    Lua_State() : L(luaL_newstate()) {
        luaL_openlibs(L);
        static const std::pair<const char*, int> CONSTANTS[] = {
            {"CPP_type_sequential", 0}, {"CPP_type_parallel", 1}, {"CPP_wait_type_time", 0},
            {"CPP_wait_combiner_all", 0}, {"CPP_pos_type_positioned", 0}};
        for (const auto& [name, value] : CONSTANTS) {
            lua_pushinteger(L, value);
            lua_setglobal(L, name);
        }
    }
    ~Lua_State() { lua_close(L); }
    // Loads and runs one data file in this state. On a load or runtime error, the message on top
    // of the stack is copied into error and popped, which keeps the stack balanced.
    bool Run(const std::string& manifest_path, std::string& error) {
        std::string text = Read_Data_File(manifest_path);
        if (luaL_loadbuffer(L, text.data(), text.size(), manifest_path.c_str()) != LUA_OK ||
            lua_pcall(L, 0, 0, 0) != LUA_OK) {
            error = lua_tostring(L, -1);
            lua_pop(L, 1);
            return false;
        }
        return true;
    }
    lua_State* L;
};

// Reads an integer field of the table at index. A missing or non-numeric field reads as 0.
int Field_Int(lua_State* L, int index, const char* name) {
    lua_getfield(L, index, name);
    int value = int(lua_tointeger(L, -1));
    lua_pop(L, 1);
    return value;
}

TEST(Lua_Scripts, Every_Level_Script_Returns_Valid_Waves) {
    std::vector<std::string> scripts = Script_Names("level_scripts");
    // The count of fifteen includes base.lua, which runs ahead of each level script and is skipped
    // as a script of its own.
    EXPECT_EQ(scripts.size(), 15u);
    for (const std::string& script : scripts) {
        if (script == "base") continue;
        SCOPED_TRACE(script);
        // Each script gets a fresh state, so globals set by one level script cannot leak into the
        // next.
        Lua_State lua;
        std::string error;
        ASSERT_TRUE(lua.Run("scripts\\common.lua", error)) << error;
        ASSERT_TRUE(lua.Run("scripts\\level_scripts\\base.lua", error)) << error;
        ASSERT_TRUE(lua.Run("scripts\\level_scripts\\" + script + ".lua", error)) << error;
        lua_State* L = lua.L;
        lua_getglobal(L, "generate_level_script");
        // generate_level_script takes no arguments, and its single result, the level table, stays
        // on the stack.
        ASSERT_EQ(lua_pcall(L, 0, 1, 0), LUA_OK) << lua_tostring(L, -1);
        lua_getfield(L, -1, "wave_sequence");
        ASSERT_TRUE(lua_istable(L, -1));
        int count = int(luaL_len(L, -1));
        ASSERT_GE(count, 1);  // an empty sequence is refused
        for (int i = 1; i <= count; ++i) {
            // Pushes wave i. It is popped after its id is read, so the sequence table stays at -1.
            lua_geti(L, -1, i);
            int wave_id = Field_Int(L, -1, "wave_id");
            EXPECT_GE(wave_id, 0);
            EXPECT_LE(wave_id, 1023);
            lua_pop(L, 1);
        }
    }
}

}  // namespace
