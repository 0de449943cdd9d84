// The Lua scripts of the data set run the way level generation runs them:
// common.lua and level_generator.lua build every map through load_tiled_level,
// common.lua, base.lua and a level script give generate_level_script's waves.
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

std::vector<std::string> Script_Names(const char* folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(Data_Path(std::string("scripts\\") + folder)))
        if (entry.path().extension() == ".lua") names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

// get_external_script by asset id string: "scripts_maps_<name>_lua" -> its text.
int Get_External_Script(lua_State* L) {
    std::string id = luaL_checkstring(L, 1);
    const std::string prefix = "scripts_maps_", suffix = "_lua";
    std::string text;
    if (id.size() > prefix.size() + suffix.size() && id.compare(0, prefix.size(), prefix) == 0)
        text = Read_Data_File("scripts\\maps\\" + id.substr(prefix.size(), id.size() - prefix.size() - suffix.size()) +
                              ".lua");
    lua_pushstring(L, text.c_str());
    return 1;
}

int Random_Game_Float(lua_State* L) {
    lua_pushnumber(L, 0.5);
    return 1;
}

class Lua_State {
public:
    Lua_State() : L(luaL_newstate()) {
        luaL_openlibs(L);
        lua_register(L, "get_external_script", Get_External_Script);
        lua_register(L, "random_game_float", Random_Game_Float);
        static const std::pair<const char*, int> CONSTANTS[] = {
            {"CPP_type_sequential", 0}, {"CPP_type_parallel", 1}, {"CPP_wait_type_time", 0},
            {"CPP_wait_combiner_all", 0}, {"CPP_pos_type_positioned", 0}};
        for (const auto& [name, value] : CONSTANTS) {
            lua_pushinteger(L, value);
            lua_setglobal(L, name);
        }
    }
    ~Lua_State() { lua_close(L); }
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

int Field_Int(lua_State* L, int index, const char* name) {
    lua_getfield(L, index, name);
    int value = int(lua_tointeger(L, -1));
    lua_pop(L, 1);
    return value;
}

TEST(Lua_Scripts, Every_Map_Builds_A_Map_With_A_Player_Spawn) {
    std::vector<std::string> maps = Script_Names("maps");
    EXPECT_EQ(maps.size(), 92u);
    for (const std::string& map : maps) {
        SCOPED_TRACE(map);
        Lua_State lua;
        std::string error;
        ASSERT_TRUE(lua.Run("scripts\\common.lua", error)) << error;
        ASSERT_TRUE(lua.Run("scripts\\level_generator.lua", error)) << error;
        lua_State* L = lua.L;
        lua_getglobal(L, "load_tiled_level");
        lua_pushstring(L, ("scripts_maps_" + map + "_lua").c_str());
        ASSERT_EQ(lua_pcall(L, 1, 1, 0), LUA_OK) << lua_tostring(L, -1);
        ASSERT_TRUE(lua_istable(L, -1));
        lua_getfield(L, -1, "tiled_map");
        ASSERT_TRUE(lua_istable(L, -1));
        int width = Field_Int(L, -1, "width"), height = Field_Int(L, -1, "height");
        EXPECT_GT(width, 0);
        EXPECT_LE(width, 64);
        EXPECT_GT(height, 0);
        EXPECT_LE(height, 64);
        lua_getfield(L, -1, "layers");
        lua_geti(L, -1, 1);
        lua_getfield(L, -1, "data");
        EXPECT_EQ(int(luaL_len(L, -1)), width * height);
        lua_pop(L, 1);
        lua_getfield(L, -1, "named_area");
        lua_geti(L, -1, 1);
        lua_getfield(L, -1, "name");
        EXPECT_STREQ(lua_tostring(L, -1), "Player Spawn");
    }
}

TEST(Lua_Scripts, Every_Level_Script_Returns_Valid_Waves) {
    std::vector<std::string> scripts = Script_Names("level_scripts");
    EXPECT_EQ(scripts.size(), 15u);
    for (const std::string& script : scripts) {
        if (script == "base") continue;
        SCOPED_TRACE(script);
        Lua_State lua;
        std::string error;
        ASSERT_TRUE(lua.Run("scripts\\common.lua", error)) << error;
        ASSERT_TRUE(lua.Run("scripts\\level_scripts\\base.lua", error)) << error;
        ASSERT_TRUE(lua.Run("scripts\\level_scripts\\" + script + ".lua", error)) << error;
        lua_State* L = lua.L;
        lua_getglobal(L, "generate_level_script");
        ASSERT_EQ(lua_pcall(L, 0, 1, 0), LUA_OK) << lua_tostring(L, -1);
        lua_getfield(L, -1, "wave_sequence");
        ASSERT_TRUE(lua_istable(L, -1));
        int count = int(luaL_len(L, -1));
        ASSERT_GE(count, 1);  // an empty sequence is refused
        for (int i = 1; i <= count; ++i) {
            lua_geti(L, -1, i);
            int wave_id = Field_Int(L, -1, "wave_id");
            EXPECT_GE(wave_id, 0);
            EXPECT_LE(wave_id, 1023);
            lua_pop(L, 1);
        }
    }
}

}  // namespace
