/*
 * Builds and drives the sandboxed Lua state of one level-generation run. The constructor makes the
 * state through Lua_State_Owner and then, under protection, opens the chosen standard libraries,
 * replaces or removes the unsafe globals and adds the two game closures. Those closures find the
 * environment through a light-userdata upvalue. Run_Script takes a script's text from the bundle
 * or from a loose file kept loaded until destruction, compiles it as text only and runs it under
 * lua_pcall, logging any failure with a banner naming the asset.
 */
#include "game/levelgen/lua_script_environment.h"

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/string_fixed.h"
#include "engine/graphics/asset_data.h"
#include "engine/reflection/type_registry.h"
#include "engine/resources/resource_bundle.h"
#include "game/assets/asset_manifest.h"
#include "game/levelgen/lua_bounded_library.h"

extern "C" {
#include <lauxlib.h>
#include <lua.h>
#include <lualib.h>
}

#include <cstring>
#include <string>

namespace {

Lua_Script_Environment& Environment_Of(lua_State* L) {
    // Every closure made in Open_Sandbox_Libraries carries the environment as a light userdata in
    // upvalue 1, so the environment must outlive any call into the state.
    return *static_cast<Lua_Script_Environment*>(lua_touserdata(L, lua_upvalueindex(1)));
}

int Lua_Get_External_Script(lua_State* L) {
    const char* name = luaL_checkstring(L, 1);
    const char* text = Environment_Of(L).Get_External_Script(name);
    lua_pushstring(L, text ? text : "");
    return 1;
}

int Lua_Random_Game_Float(lua_State* L) {
    lua_pushnumber(L, lua_Number(Environment_Of(L).Random_Game_Float()));
    return 1;
}

// Every argument through tostring, one log line each, a line with a single tab
// between two arguments. A call can hold up to a million arguments: the run's
// budget is checked for each.
int Lua_Print(lua_State* L) {
    const int n = lua_gettop(L);
    // tostring is fetched once into slot n + 1; each round copies it and one argument, and the
    // call consumes only the copies.
    lua_getglobal(L, "tostring");
    for (int i = 1; i <= n; ++i) {
        Lua_Check_Budget(L);
        lua_pushvalue(L, -1);
        lua_pushvalue(L, i);
        lua_call(L, 1, 1);
        const char* s = lua_tostring(L, -1);
        // lua_tostring gives null for anything but a string or number, as when the global tostring
        // has been replaced by a function returning a table.
        if (!s) return luaL_error(L, "'tostring' must return a string to 'print'");
        if (i > 1) Log_Message("LUA: %s", "\t");
        Log_Message("LUA: %s", s);
        lua_pop(L, 1);
    }
    return 0;
}

// Always raises, so a call to os.execute fails like any other Lua error, which a script's pcall
// can catch.
int Lua_Os_Execute(lua_State* L) { return luaL_error(L, "os_execute removed and should not be used!"); }

// An interactive prompt would wait on standard input for ever; scripts only get a log line.
int Lua_Debug_Debug(lua_State*) {
    Log_Message("LUA ERROR:%s", "lua_debug> ");
    Log_Message("LUA ERROR:%s", "debug.debug has no console here; the script goes on.");
    return 0;
}

// load with the mode forced to text: compiled chunks are never accepted.
int Lua_Load_Text_Only(lua_State* L) {
    const int n = lua_gettop(L);
    // Upvalue 1 is the original load; the caller's third argument, the mode, is dropped and "t" is
    // passed in its place.
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_pushvalue(L, 1);
    if (n >= 2) lua_pushvalue(L, 2);
    else lua_pushnil(L);
    lua_pushliteral(L, "t");
    if (n >= 4) lua_pushvalue(L, 4);  // an explicit environment, even nil
    // The results land above the caller's n arguments, so their count is gettop - n: load("return
    // 1") with n = 1 leaves one function, and a syntax error leaves nil and a message, which is
    // two.
    lua_call(L, n >= 4 ? 4 : 3, LUA_MULTRET);
    return lua_gettop(L) - n;
}

int Open_Sandbox_Libraries(lua_State* L) {
    // The one argument Lua_Protected_Call passes, here the Lua_Script_Environment.
    auto* environment = lua_touserdata(L, 1);
    static const luaL_Reg LIBRARIES[] = {{"_G", luaopen_base},          {LUA_TABLIBNAME, luaopen_table},
                                         {LUA_STRLIBNAME, luaopen_string}, {LUA_MATHLIBNAME, luaopen_math},
                                         {LUA_UTF8LIBNAME, luaopen_utf8},  {LUA_COLIBNAME, luaopen_coroutine}};
    for (const luaL_Reg& library : LIBRARIES) {
        // glb = 1 also sets each library as a global; the module copy left on the stack is popped.
        luaL_requiref(L, library.name, library.func, 1);
        lua_pop(L, 1);
    }
    Lua_Bound_Library_Functions(L);
    lua_pushnil(L);
    lua_setglobal(L, "dofile");
    lua_pushnil(L);
    lua_setglobal(L, "loadfile");
    // The original load is taken as the wrapper's upvalue before the global is replaced, so
    // scripts cannot reach it by name.
    lua_getglobal(L, "load");
    lua_pushcclosure(L, Lua_Load_Text_Only, 1);
    lua_setglobal(L, "load");
    lua_pushcfunction(L, Lua_Print);
    lua_setglobal(L, "print");

    // os and debug are never opened as libraries, so these fresh one-field tables are all that
    // scripts find under those names.
    lua_createtable(L, 0, 1);
    lua_pushcfunction(L, Lua_Os_Execute);
    lua_setfield(L, -2, "execute");
    lua_setglobal(L, "os");
    lua_createtable(L, 0, 1);
    lua_pushcfunction(L, Lua_Debug_Debug);
    lua_setfield(L, -2, "debug");
    lua_setglobal(L, "debug");

    lua_pushlightuserdata(L, environment);
    lua_pushcclosure(L, Lua_Get_External_Script, 1);
    lua_setglobal(L, "get_external_script");
    lua_pushlightuserdata(L, environment);
    lua_pushcclosure(L, Lua_Random_Game_Float, 1);
    lua_setglobal(L, "random_game_float");
    return 0;
}

struct Export_Request {
    const char* prefix;
    const Type_Registry* registry;
};

int Export_Enums(lua_State* L) {
    const auto& request = *static_cast<const Export_Request*>(lua_touserdata(L, 1));
    const Type_Descriptor* types[LUA_EXPORTED_ENUM_CAPACITY];
    int count = 0;
    for (int i = 0; i < request.registry->count; ++i) {
        const Type_Descriptor* type = request.registry->types[i];
        if (!type || type->enum_values.empty()) continue;
        // Null registry entries and types without enumeration values are skipped before this test;
        // gathering stops at capacity with one log line.
        if (count == LUA_EXPORTED_ENUM_CAPACITY) {
            Log_Message("Lua_Export_Enums: more than %d enumerations; '%s' and the rest are left out.",
                        int(LUA_EXPORTED_ENUM_CAPACITY), type->name.C_Str());
            break;
        }
        types[count++] = type;
    }
    for (int t = 0; t < count; ++t)
        for (const Enum_Value& value : types[t]->enum_values) {
            // Pushed as lua_Number: with prefix "E_", a value named Grass becomes the global
            // E_Grass, and a later enumeration holding a value with the same name overwrites it.
            lua_pushnumber(L, lua_Number(value.value));
            String_Fixed<128> name("%s%s", request.prefix, value.name.C_Str());
            lua_setglobal(L, name.C_Str());
        }
    return 0;
}

// Logs the message, then the banner naming the script.
void Log_Script_Failure(const char* message, int32_t asset) {
    Log_Message("%s", message ? message : "(error object is not a string)");
    Log_Message("ERROR: !!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!");
    const char* id = Get_Asset_Id_String(asset);
    Log_Message("ERROR: Script error running '%s'.", id ? id : "(not an asset)");
    Log_Message("ERROR: !!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!");
}

}  // namespace

bool Lua_Protected_Call(lua_State* L, int (*fn)(lua_State*), void* data, const char* what) {
    if (!L) return false;
    lua_pushcfunction(L, fn);
    lua_pushlightuserdata(L, data);
    // No message handler, so the logged message carries no traceback; popping it restores the
    // stack.
    if (lua_pcall(L, 1, 0, 0) == LUA_OK) return true;
    const char* message = lua_tostring(L, -1);
    Log_Message("%s: %s", what, message ? message : "(error object is not a string)");
    lua_pop(L, 1);
    return false;
}

bool Lua_Export_Enums(lua_State* L, const char* prefix, const Type_Registry& registry) {
    Export_Request request{prefix, &registry};
    return Lua_Protected_Call(L, Export_Enums, &request, "Lua_Export_Enums");
}

Lua_Script_Environment::Lua_Script_Environment(const Resource_Bundle* script_source_, Random_Generator& random_,
                                               const Lua_Script_Limits& limits)
    : script_source(script_source_),
      random(random_),
      owner(limits.byte_limit, limits.instruction_limit, limits.time_limit_seconds) {
    // Short-circuit: the sandbox is opened only when a state exists, and either failure leaves
    // ready false.
    ready = owner.Get() && Open_Sandbox();
}

Lua_Script_Environment::~Lua_Script_Environment() {
    // Buffers are freed newest first; text pointers handed out by Get_Script_Text are invalid from
    // here on.
    for (int i = loaded_files.count - 1; i >= 0; --i) Free_File_Buffer(loaded_files[i]);
    loaded_files.Clear();
    owner.Close();
}

bool Lua_Script_Environment::Open_Sandbox() {
    return Lua_Protected_Call(owner.Get(), Open_Sandbox_Libraries, this, "Lua_Script_Environment");
}

const char* Lua_Script_Environment::Get_Script_Text(int32_t asset) {
    const char* id = Get_Asset_Id_String(asset);
    if (!id) {
        Log_Message("Lua_Script_Environment: %d is not an asset.", int(asset));
        return nullptr;
    }
    if (Asset_Manifest[asset].type_id != Type_Id_Text_Data()) {
        Log_Message("Lua_Script_Environment: '%s' is not a script.", id);
        return nullptr;
    }
    if (script_source) {
        const Resource_Handle handle = script_source->Get_Text_Data(asset);
        const auto* data = handle ? static_cast<const Text_Data*>(handle->data) : nullptr;
        if (!data || !data->text) {
            Log_Message("Lua_Script_Environment: the script bundle holds no text for '%s'.", id);
            return nullptr;
        }
        return data->text;  // the bundle keeps it loaded
    }
    // The slot count is checked before reading, so a file is never read and then dropped for lack
    // of room.
    if (loaded_files.Full()) {
        Log_Message("Lua_Script_Environment: more than %d script files in one run; '%s' is not read.",
                    int(LUA_LOADED_FILE_CAPACITY), id);
        return nullptr;
    }
    std::string path = Get_Asset_Path(asset);
    // Backslashes become forward slashes, so a\b.lua is read as a/b.lua.
    for (char& c : path)
        if (c == '\\') c = '/';
    File_Buffer buffer = Read_Whole_File(path.c_str(), true);
    if (!buffer.begin) {
        Log_Message("Lua_Script_Environment: could not read '%s'.", path.c_str());
        return nullptr;
    }
    // The buffer is kept until the destructor, so the returned text stays valid for the rest of
    // the run.
    loaded_files.Push(buffer);
    return reinterpret_cast<const char*>(buffer.begin);
}

bool Lua_Script_Environment::Run_Script(int32_t asset) {
    lua_State* L = owner.Get();
    if (!ready) {
        Log_Message("Lua_Script_Environment: no Lua state; '%s' is not run.",
                    Get_Asset_Id_String(asset) ? Get_Asset_Id_String(asset) : "(not an asset)");
        return false;
    }
    const char* text = Get_Script_Text(asset);
    if (!text) {
        Log_Script_Failure("the script has no text", asset);
        return false;
    }
    // Lua shows a chunk name that starts with '=' as given, so error messages name the asset id
    // without a "[string ...]" wrapper.
    String_Fixed<256> chunk_name("=%s", Get_Asset_Id_String(asset));
    // strlen stops at the first NUL; mode "t" refuses a precompiled chunk.
    if (luaL_loadbufferx(L, text, strlen(text), chunk_name.C_Str(), "t") != LUA_OK) {
        Log_Message("Lua luaL_loadstring() error, failing.");
        Log_Script_Failure(lua_tostring(L, -1), asset);
        lua_pop(L, 1);
        return false;
    }
    if (lua_pcall(L, 0, 0, 0) != LUA_OK) {
        Log_Script_Failure(lua_tostring(L, -1), asset);
        lua_pop(L, 1);
        return false;
    }
    return true;
}

const char* Lua_Script_Environment::Get_External_Script(const char* name) {
    const int32_t asset = Find_Asset_Index(name);
    // The id hashes alike; the name must be the id itself.
    if (asset < 0 || strcmp(Get_Asset_Id_String(asset), name) != 0) return "";
    const char* text = Get_Script_Text(asset);
    return text ? text : "";
}

float Script_Unit_Float(uint32_t output) {
    // The constant is 2^-32, so an output of 2^31 gives exactly 0.5. float(output) rounds first:
    // with the default rounding, the 128 outputs from 4294967168 up become 2^32 and give 1.0,
    // which the next line replaces with the largest float below 1.
    const float value = float(output) * 2.3283064365386963e-10f;
    return value < 1.0f ? value : 0x1.fffffep-1f;
}

float Lua_Script_Environment::Random_Game_Float() { return Script_Unit_Float(random.Next()); }
