// Building level map templates through the game's Lua environment against a
// bare Lua state that runs the same scripts and only walks the result with
// lua_next. The game's side adds the sandbox, its own heap with caps, the
// enumeration globals of the run's registry (the bare state gets the same
// ones), reading the result into the reflected Tiled types and building the
// runtime map. Run from the build folder: the scripts are the loose data set.
//
//   BM_Load_Tiled_Map_Largest / BM_Bare_Lua_Largest      the 64 x 64 template
//   BM_Prepare_All_Level_Meta_Data / BM_Bare_Lua_All      all 92 templates
//   BM_Environment_Setup                                  the fixed cost of one run
#include "engine/core/files.h"
#include "engine/core/random.h"
#include "engine/core/string_fixed.h"
#include "engine/reflection/type_registry.h"
#include "game/assets/asset_manifest.h"
#include "game/levelgen/level_meta_data.h"
#include "game/levelgen/lua_script_environment.h"
#include "game/levelgen/tiled_map.h"
#include "game/schema/enums_assets.h"

#include <benchmark/benchmark.h>

extern "C" {
#include <lauxlib.h>
#include <lua.h>
#include <lualib.h>
}

#include <string>

namespace {

std::string Loose_Path(int32_t asset) {
    std::string path = Get_Asset_Path(asset);
    for (char& c : path)
        if (c == '\\') c = '/';
    return path;
}

std::string Read_Text(int32_t asset) {
    File_Buffer buffer = Read_Whole_File(Loose_Path(asset).c_str(), false);
    std::string text(reinterpret_cast<const char*>(buffer.begin), buffer.Size());
    Free_File_Buffer(buffer);
    return text;
}

int Bare_Get_External_Script(lua_State* L) {
    const int32_t asset = Find_Asset_Index(luaL_checkstring(L, 1));
    const std::string text = asset >= 0 ? Read_Text(asset) : std::string();
    lua_pushlstring(L, text.data(), text.size());
    return 1;
}

int Bare_Random_Game_Float(lua_State* L) {
    auto* random = static_cast<Random_Generator*>(lua_touserdata(L, lua_upvalueindex(1)));
    lua_pushnumber(L, random->Next_Float());
    return 1;
}

double Walk(lua_State* L, int index) {
    double sum = 0.0;
    lua_pushnil(L);
    while (lua_next(L, index)) {
        if (lua_type(L, -1) == LUA_TTABLE) sum += Walk(L, lua_gettop(L));
        else if (lua_type(L, -1) == LUA_TNUMBER) sum += lua_tonumber(L, -1);
        lua_pop(L, 1);
    }
    return sum;
}

// The same scripts, the same globals, the result only walked.
double Bare_Build(int32_t map_asset, const Type_Registry& registry) {
    Random_Generator random(Random_Generator::ZERO_SEED_STATE);
    lua_State* L = luaL_newstate();
    luaL_openlibs(L);
    lua_register(L, "get_external_script", Bare_Get_External_Script);
    lua_pushlightuserdata(L, &random);
    lua_pushcclosure(L, Bare_Random_Game_Float, 1);
    lua_setglobal(L, "random_game_float");
    for (int i = 0; i < registry.count; ++i)
        for (const Enum_Value& value : registry.types[i]->enum_values) {
            lua_pushnumber(L, lua_Number(value.value));
            String_Fixed<128> name("CPP_%s", value.name.C_Str());
            lua_setglobal(L, name.C_Str());
        }
    double sum = 0.0;
    for (int32_t script : {int32_t(Assets::scripts_common_lua), int32_t(Assets::scripts_level_generator_lua)}) {
        const std::string text = Read_Text(script);
        if (luaL_loadbufferx(L, text.data(), text.size(), "=script", "t") != LUA_OK || lua_pcall(L, 0, 0, 0) != LUA_OK)
            lua_pop(L, 1);
    }
    lua_getglobal(L, "load_tiled_level");
    lua_pushstring(L, Get_Asset_Id_String(map_asset));
    if (lua_pcall(L, 1, 1, 0) == LUA_OK && lua_type(L, -1) == LUA_TTABLE) sum = Walk(L, lua_gettop(L));
    lua_close(L);
    return sum;
}

const Type_Registry& Tiled_Registry() {
    static Type_Registry* registry = [] {
        auto* r = new Type_Registry;
        Register_Tiled_Types(*r);
        return r;
    }();
    return *registry;
}

void BM_Load_Tiled_Map_Largest(benchmark::State& state) {
    for (auto _ : state) {
        Random_Generator random(Random_Generator::ZERO_SEED_STATE);
        auto map = Load_Tiled_Map(nullptr, Assets::scripts_maps_solo_master_battlefields_3_lua, random);
        if (!map) state.SkipWithError("no map: run from the build folder");
        benchmark::DoNotOptimize(map);
    }
}
BENCHMARK(BM_Load_Tiled_Map_Largest)->Unit(benchmark::kMillisecond);

void BM_Bare_Lua_Largest(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(Bare_Build(Assets::scripts_maps_solo_master_battlefields_3_lua, Tiled_Registry()));
}
BENCHMARK(BM_Bare_Lua_Largest)->Unit(benchmark::kMillisecond);

void BM_Prepare_All_Level_Meta_Data(benchmark::State& state) {
    for (auto _ : state) Prepare_All_Level_Meta_Data(nullptr);
}
BENCHMARK(BM_Prepare_All_Level_Meta_Data)->Unit(benchmark::kMillisecond);

void BM_Bare_Lua_All(benchmark::State& state) {
    for (auto _ : state)
        for (const Level_Map_Template& row : Level_Map_Template_Table)
            benchmark::DoNotOptimize(Bare_Build(row.map_script, Tiled_Registry()));
}
BENCHMARK(BM_Bare_Lua_All)->Unit(benchmark::kMillisecond);

void BM_Environment_Setup(benchmark::State& state) {
    for (auto _ : state) {
        Random_Generator random(Random_Generator::ZERO_SEED_STATE);
        Lua_Script_Environment environment(nullptr, random);
        Type_Registry registry;
        Register_Tiled_Types(registry);
        Lua_Export_Enums(environment.Get_State(), "CPP_", registry);
        benchmark::DoNotOptimize(environment.Run_Script(Assets::scripts_common_lua));
    }
}
BENCHMARK(BM_Environment_Setup)->Unit(benchmark::kMicrosecond);

}  // namespace
