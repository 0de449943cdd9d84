#pragma once
// One run of Lua scripts for level generation: a fresh Lua state on its own
// heap (lua_heap.h), the game's two functions for scripts, and nothing left
// behind when the run ends.
//
// Scripts run in a sandbox: only the base, table, string, math, utf8 and
// coroutine libraries; `load` takes source text only (never compiled chunks);
// `dofile` and `loadfile` are gone; `os` holds only an `execute` that refuses;
// `debug` holds only a `debug` that logs and returns (it never waits on
// standard input); `print` writes to the game log. Memory, instructions and
// time are capped per run (lua_heap.h), and the library functions that loop in
// C, out of the cap's sight, are bounded (lua_bounded_library.h).
//
// Functions offered to scripts:
//   get_external_script(name)  the text of the script whose asset id string is
//                              `name` ("scripts_maps_fight_camp_lua"); "" for
//                              anything else
//   random_game_float()        the next float of the caller's generator, in [0, 1)
#include "engine/core/files.h"
#include "engine/core/fixed_array.h"
#include "game/levelgen/lua_heap.h"

#include <cstdint>

struct lua_State;
struct Random_Generator;
struct Type_Registry;
class Resource_Bundle;

enum { LUA_LOADED_FILE_CAPACITY = 128, LUA_EXPORTED_ENUM_CAPACITY = 128 };

struct Lua_Script_Limits {
    int64_t byte_limit = LUA_HEAP_DEFAULT_BYTE_LIMIT;
    int64_t instruction_limit = LUA_DEFAULT_INSTRUCTION_LIMIT;
    double time_limit_seconds = LUA_DEFAULT_TIME_LIMIT_SECONDS;
};

class Lua_Script_Environment {
public:
    // `script_source`: the bundle holding the scripts (load group 400), or null to
    // read every script from its loose file. `random` must outlive the environment.
    Lua_Script_Environment(const Resource_Bundle* script_source, Random_Generator& random,
                           const Lua_Script_Limits& limits = Lua_Script_Limits());
    ~Lua_Script_Environment();
    Lua_Script_Environment(const Lua_Script_Environment&) = delete;
    Lua_Script_Environment& operator=(const Lua_Script_Environment&) = delete;

    // False when the state or its libraries could not be set up (logged); then
    // every Run_Script fails.
    bool Is_Ready() const { return ready; }
    lua_State* Get_State() const { return owner.Get(); }
    const Lua_Heap& Get_Heap() const { return owner.Heap(); }

    // The NUL-terminated text of a script asset; null, logged, when the asset is
    // not a script, is not held by the bundle or its file cannot be read.
    const char* Get_Script_Text(int32_t asset);
    // Loads and runs a script; true when it ran without error. Its globals stay
    // for the scripts run after it.
    bool Run_Script(int32_t asset);

    // The two functions behind the script globals.
    const char* Get_External_Script(const char* name);
    float Random_Game_Float();

private:
    bool Open_Sandbox();

    const Resource_Bundle* script_source;
    Random_Generator& random;
    Lua_State_Owner owner;
    Fixed_Array<File_Buffer, LUA_LOADED_FILE_CAPACITY> loaded_files;
    bool ready = false;
};

// The float a script gets for one output of the generator: output x 2^-32 in
// single precision, with the few outputs that round up to 1.0 held just below it.
float Script_Unit_Float(uint32_t output);

// Runs fn under lua_pcall with `data` as its one argument (a light userdata);
// false on a Lua error, logged as "<what>: <message>".
bool Lua_Protected_Call(lua_State* L, int (*fn)(lua_State*), void* data, const char* what);

// Defines every value of every enumeration of the registry (at most 128
// enumerations) as a global number named prefix + value name, a float with an
// integral value. False (logged) when Lua ran out of memory.
bool Lua_Export_Enums(lua_State* L, const char* prefix, const Type_Registry& registry);
