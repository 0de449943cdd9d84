// The Lua environment of level generation: the sandbox scripts run in, the caps
// on a run, the game's two functions, the enumeration globals, print and the
// script failures, and the heap under it all.
#include <gtest/gtest.h>

#include "engine/core/random.h"
#include "engine/reflection/enum_registration.h"
#include "engine/reflection/field_types.h"
#include "engine/reflection/type_registry.h"
#include "game/assets/asset_manifest.h"
#include "game/levelgen/lua_heap.h"
#include "game/levelgen/lua_script_environment.h"
#include "game/levelgen/tiled_map.h"
#include "game/schema/enums_assets.h"
#include "lua_chunk.h"
#include "script_folder.h"
#include "support/log_capture.h"
#include "support/temp_folder.h"

extern "C" {
#include <lauxlib.h>
#include <lua.h>
#include <lualib.h>
}

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace {

struct Run_Result {
    bool ok;
    std::string value;  // the returned value through tostring, or the error message
};

// Runs a chunk in the environment's state and gives back its first result.
Run_Result Run_Lua(Lua_Script_Environment& environment, const std::string& code) {
    const Lua_Chunk_Result r = Run_Lua_Chunk(environment.Get_State(), code);
    if (!r.ok) return {false, r.error};
    // A chunk that returns nothing reads as "nil", the same as one that returns nil, since only
    // the first value is kept.
    return {true, r.values.empty() ? "nil" : r.values[0]};
}

class Lua_Environment : public ::testing::Test {
protected:
    // Seed 1234 also starts the twin generators in the random_game_float test, which compare
    // against this fixture's stream.
    Random_Generator random{1234u};
    Lua_Script_Environment environment{nullptr, random};
};

TEST_F(Lua_Environment, Scripts_Get_Only_The_Sandboxed_Libraries) {
    // The sandbox keeps exactly one name in os and one in debug, execute and debug. The tests
    // below show what each does instead: one refuses, the other logs.
    ASSERT_TRUE(environment.Is_Ready());
    // Each line must hold in the sandbox.
    const char* const HOLDS[] = {
        "return io == nil",
        "return package == nil and require == nil",
        "return dofile == nil and loadfile == nil",
        "local names = {} for k in pairs(os) do names[#names + 1] = k end return #names == 1 and os.execute ~= nil",
        "local names = {} for k in pairs(debug) do names[#names + 1] = k end return #names == 1 and debug.debug ~= nil",
        "return string.format('%d', 3) == '3' and math.floor(2.5) == 2 and table.concat({1, 2}) == '12'",
        "return utf8.char(72) == 'H' and coroutine.wrap(function() coroutine.yield(1) end)() == 1",
        "return load('return x', 'chunk', 't', {x = 5})() == 5",
        "return load('return 1 + 1')() == 2",
    };
    // A line that is false answers "false" and one that errors answers its message, so both fail
    // with the code printed beside them.
    for (const char* code : HOLDS) {
        const Run_Result r = Run_Lua(environment, code);
        EXPECT_TRUE(r.ok) << code << ": " << r.value;
        EXPECT_EQ(r.value, "true") << code;
    }
}

TEST_F(Lua_Environment, Compiled_Chunks_Are_Refused_In_Every_Mode) {
    // string.dump output is refused by load whether the mode is left to its default, set to binary
    // only or set to both.
    for (const char* code : {"return load(string.dump(function() return 1 end)) == nil",
                             "return load(string.dump(function() return 1 end), 'x', 'b') == nil",
                             "return load(string.dump(function() return 1 end), 'x', 'bt') == nil"}) {
        const Run_Result r = Run_Lua(environment, code);
        EXPECT_TRUE(r.ok) << r.value;
        EXPECT_EQ(r.value, "true") << code;
    }
    // A script file that is a compiled chunk does not run either.
    Script_Folder folder;
    lua_State* L = environment.Get_State();
    // Compiles a small chunk in the environment's own state only to get its bytes. lua_dump hands
    // them to the writer in pieces, each appended, and a writer result of 0 lets the dump go on.
    luaL_loadstring(L, "return 1");
    std::string bytes;
    lua_dump(L, [](lua_State*, const void* p, size_t n, void* out) {
        static_cast<std::string*>(out)->append(static_cast<const char*>(p), n);
        return 0;
    }, &bytes, 0);
    lua_pop(L, 1);
    // Written where the scripts_common_lua asset is read from, so Run_Script meets these binary
    // bytes in place of source text.
    folder.Write("scripts\\common.lua", bytes);
    Log_Capture log;
    EXPECT_FALSE(environment.Run_Script(Assets::scripts_common_lua));
    EXPECT_TRUE(log.Contains("Lua luaL_loadstring() error, failing."));
}

TEST_F(Lua_Environment, Os_Execute_Refuses_And_Runs_Nothing) {
    // In a folder of the test's own: two suites running at once must not share it.
    const Temp_Folder folder;
    const std::string marker = folder.File("os_execute_marker");
    // touch would create the marker if the command ran at all.
    const Run_Result r = Run_Lua(environment, "os.execute('touch " + marker + "')");
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.value.find("os_execute removed and should not be used!"), std::string::npos) << r.value;
    // Checked as well as the error, since a call that ran the command and then raised would also
    // fail the run.
    EXPECT_FALSE(std::filesystem::exists(marker));
}

// debug.debug once read commands from standard input and would wait for ever;
// now it logs and returns, and what waits on standard input stays there.
TEST_F(Lua_Environment, Debug_Debug_Logs_And_Leaves_Standard_Input_Alone) {
    char path[] = "/tmp/hm_lua_stdin_XXXXXX";
    const int file = mkstemp(path);
    ASSERT_GE(file, 0);
    // Two lines a reader of standard input would take: a command that raises, and "cont", which
    // ends the standard debug.debug loop.
    const std::string waiting = "error('read from stdin')\ncont\n";
    ASSERT_EQ(write(file, waiting.data(), waiting.size()), ssize_t(waiting.size()));
    // Back to the start, so the bytes are there to be read from fd 0.
    lseek(file, 0, SEEK_SET);
    const int saved = dup(0);
    // Saves the real standard input, then makes fd 0 share this file's open description, offset
    // included; whatever debug.debug read would move that offset.
    dup2(file, 0);

    Log_Capture log;
    const Run_Result r = Run_Lua(environment, "debug.debug() return 'after'");
    char buffer[64] = {};
    // Reads what is left at the shared offset: all of waiting when nothing read it, less when the
    // run did.
    const ssize_t read_back = read(0, buffer, sizeof(buffer) - 1);

    // Standard input is put back and the file removed before any check, so a failing expectation
    // leaves neither behind.
    dup2(saved, 0);
    close(saved);
    close(file);
    std::remove(path);
    EXPECT_TRUE(r.ok) << r.value;
    EXPECT_EQ(r.value, "after");
    EXPECT_TRUE(log.Contains("LUA ERROR:lua_debug> "));
    EXPECT_EQ(std::string(buffer, size_t(read_back > 0 ? read_back : 0)), waiting);
}

TEST_F(Lua_Environment, Print_Writes_Each_Value_And_A_Tab_Between_Them_To_The_Log) {
    Log_Capture log;
    ASSERT_TRUE(Run_Lua(environment, "print('first', 2)").ok);
    std::vector<std::string> lines;
    for (const std::string& line : log.Lines())
        if (line.find("LUA: ") != std::string::npos) lines.push_back(line.substr(line.find("LUA: ")));
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "LUA: first\n");
    EXPECT_EQ(lines[1], "LUA: \t\n");
    EXPECT_EQ(lines[2], "LUA: 2\n");

    // print converts its values through the global tostring, so a replacement that returns nil
    // makes print raise instead of writing.
    const Run_Result r = Run_Lua(environment, "tostring = function() return nil end print(1)");
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.value.find("'tostring' must return a string to 'print'"), std::string::npos);
}

TEST(Lua_Environment_Caps, A_Run_Is_Held_To_Its_Memory_Instructions_And_Time) {
    struct Case {
        const char* code;
        const char* message;
        bool stays_over;  // a run over its instruction or time budget runs nothing more
    };
    const Case CASES[] = {
        {"local t = {} for i = 1, 1e9 do t[i] = i end", "not enough memory", false},
        {"local s = string.rep('x', 1 << 30)", "not enough memory", false},
        {"while true do end", "million instructions", true},
        {"local function f() return f() end f()", "million instructions", true},
        // The script's own protected calls catch the budget's error; it comes again.
        {"while true do pcall(function() while true do end end) end", "million instructions", true},
        {"while true do xpcall(function() while true do end end, function(m) return m end) end",
         "million instructions", true},
        {"while true do coroutine.resume(coroutine.create(function() while true do end end)) end",
         "million instructions", true},
        {"local co = coroutine.wrap(function() while true do pcall(coroutine.yield) end end) "
         "while true do pcall(co) end",
         "million instructions", true},
        // Few instructions, each of them slow: the time budget ends it.
        {"while true do pcall(string.rep, 'x', 1 << 20) end", "its time budget", true},
    };
    for (const Case& c : CASES) {
        SCOPED_TRACE(c.code);
        Random_Generator random(1u);
        Lua_Script_Limits limits;
        // 4 MiB: both memory cases need far more, a table of up to a billion entries and a string
        // of 1 << 30 bytes, so the allocation is refused and Lua raises "not enough memory".
        limits.byte_limit = 4 << 20;
        // Each case meets one budget: the other is out of its reach, however
        // loaded the machine.
        const bool timed = strstr(c.message, "time") != nullptr;
        limits.instruction_limit = timed ? int64_t(1) << 50 : 2'000'000;
        limits.time_limit_seconds = timed ? 0.5 : 3600.0;
        Lua_Script_Environment environment(nullptr, random, limits);
        const Run_Result r = Run_Lua(environment, c.code);
        EXPECT_FALSE(r.ok);
        EXPECT_NE(r.value.find(c.message), std::string::npos) << r.value;
        // A refused allocation never shows in the peak: the heap stays at or below its limit even
        // while a script asks for more.
        EXPECT_LE(environment.Get_Heap().peak_bytes, limits.byte_limit);
        // A memory failure leaves the environment able to run the next chunk; after an instruction
        // or time overrun the next chunk fails with the same message.
        const Run_Result after = Run_Lua(environment, "return 'still here'");
        if (c.stays_over) {
            EXPECT_FALSE(after.ok) << after.value;
            EXPECT_NE(after.value.find(c.message), std::string::npos) << after.value;
        } else {
            EXPECT_EQ(after.value, "still here");
        }
    }
}

// Time the thread spends waiting (for a processor on a busy machine; here
// asleep) is not the script's: only processor time counts against the time
// budget, so a good script is not stopped on a loaded machine, and a busy one
// still is.
TEST(Lua_Environment_Caps, Only_Processor_Time_Counts_Against_The_Time_Budget) {
    Random_Generator random(1u);
    Lua_Script_Limits limits;
    limits.instruction_limit = int64_t(1) << 50;
    // 0.2 s of processor time; the instruction limit is out of reach, so only time can stop a run.
    limits.time_limit_seconds = 0.2;
    Lua_Script_Environment environment(nullptr, random, limits);
    // A C function that sleeps 300 ms: longer than the whole budget in wall time, while using
    // almost no processor time.
    lua_register(environment.Get_State(), "wait_a_while", [](lua_State*) {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        return 0;
    });
    // Each wait alone is longer than the budget; the work after each is a few
    // hundred budget checks.
    const Run_Result waited =
        Run_Lua(environment, "for n = 1, 3 do wait_a_while() local x = 0 for i = 1, 100000 do x = x + i end end "
                             "return 'done'");
    // Three waits, 0.9 s of wall time, four and a half times the budget, and still the run
    // finishes.
    EXPECT_TRUE(waited.ok) << waited.value;
    EXPECT_EQ(waited.value, "done");
    // The same environment still stops a loop that does use the processor, so the budget is not
    // just switched off.
    const Run_Result busy = Run_Lua(environment, "while true do end");
    EXPECT_FALSE(busy.ok);
    EXPECT_NE(busy.value.find("its time budget"), std::string::npos) << busy.value;
}

TEST_F(Lua_Environment, Random_Game_Float_Draws_From_The_Callers_Stream) {
    // twin and other start from the same seed as the fixture's random: other drives a second
    // environment, and twin gives the outputs to predict.
    Random_Generator twin(1234u);
    Random_Generator other(1234u);
    Lua_Script_Environment second(nullptr, other);
    const std::string code = "local v = {} for i = 1, 8 do v[i] = random_game_float() math.random() end "
                             "return table.concat(v, ',')";
    // Each chunk calls math.random between draws; equal answers in both environments, and equal to
    // twin below, show the stream sees only random_game_float.
    const Run_Result a = Run_Lua(environment, code), b = Run_Lua(second, code);
    ASSERT_TRUE(a.ok) << a.value;
    EXPECT_EQ(a.value, b.value);  // Lua's own math.random does not disturb the stream
    std::string expected;
    for (int i = 0; i < 8; ++i) {
        if (i) expected += ",";
        lua_State* L = environment.Get_State();
        // Pushed as a Lua number and read back with lua_tostring, so the text is formatted as
        // table.concat formats the numbers in the chunk.
        lua_pushnumber(L, lua_Number(Script_Unit_Float(twin.Next())));
        expected += lua_tostring(L, -1);
        lua_pop(L, 1);
    }
    EXPECT_EQ(a.value, expected);
}

TEST(Lua_Environment_Random, Floats_Stay_Below_One) {
    // 0 and 0xFFFFFFFF are the ends of the output range; the others lie in between and near the
    // top, where the float must still stay below 1.
    const uint32_t OUTPUTS[] = {0u, 1u, 0x80000000u, 0xFFFFFF7Fu, 0xFFFFFF80u, 0xFFFFFFFFu};
    for (uint32_t output : OUTPUTS) {
        const float value = Script_Unit_Float(output);
        EXPECT_GE(value, 0.0f) << output;
        EXPECT_LT(value, 1.0f) << output;
    }
    // 0x80000000 is half of 2^32, and it maps to exactly 0.5.
    EXPECT_EQ(Script_Unit_Float(0x80000000u), 0.5f);
}

TEST_F(Lua_Environment, Get_External_Script_Answers_Asset_Ids_Of_Scripts_Only) {
    Script_Folder folder;
    folder.Write("scripts\\maps\\fight_camp.lua", "return 'camp'");
    Log_Capture log;
    // Only the asset id form answers the text. The path with backslashes, an unknown id and an
    // asset that is not a script answer "", and the last also logs "is not a script".
    EXPECT_EQ(Run_Lua(environment, "return get_external_script('scripts_maps_fight_camp_lua')").value, "return 'camp'");
    EXPECT_EQ(Run_Lua(environment, "return get_external_script('scripts\\\\maps\\\\fight_camp.lua')").value, "");
    EXPECT_EQ(Run_Lua(environment, "return get_external_script('no_such_asset')").value, "");
    EXPECT_EQ(Run_Lua(environment, "return get_external_script('terrain_tiles_default_terrain')").value, "");
    EXPECT_TRUE(log.Contains("is not a script"));
    // An id with no file written in the folder answers "" and logs "could not read".
    EXPECT_EQ(Run_Lua(environment, "return get_external_script('scripts_maps_fight_camp_towers_lua')").value, "");
    EXPECT_TRUE(log.Contains("could not read"));
}

TEST_F(Lua_Environment, Loose_Files_Of_One_Run_Stop_At_Their_Capacity) {
    Script_Folder folder;
    folder.Write("scripts\\maps\\fight_camp.lua", "return 'camp'");
    Log_Capture log;
    // 130 reads of the same file: n equals the capacity, so a file read again counts against it
    // like a new one, and reads past it answer "".
    const Run_Result r = Run_Lua(environment, "local n = 0 for i = 1, 130 do "
                                          "if get_external_script('scripts_maps_fight_camp_lua') ~= '' then n = n + 1 end "
                                          "end return n");
    EXPECT_EQ(r.value, std::to_string(LUA_LOADED_FILE_CAPACITY));
    EXPECT_TRUE(log.Contains("script files in one run"));
}

TEST_F(Lua_Environment, Enumerations_Become_Float_Globals_With_The_Prefix) {
    Type_Registry registry;
    Register_Tiled_Types(registry);
    // The enumerations of the Tiled types go out with the prefix CPP_ before each value name.
    ASSERT_TRUE(Lua_Export_Enums(environment.Get_State(), "CPP_", registry));
    // Values are Lua floats even when whole, so math.type says float and tostring adds ".0";
    // negative values keep their sign, as -1.0 below.
    EXPECT_EQ(Run_Lua(environment, "return math.type(CPP_et_shop) .. ' ' .. CPP_et_shop").value, "float 185.0");
    EXPECT_EQ(Run_Lua(environment, "return CPP_hero_bear").value, "0.0");
    EXPECT_EQ(Run_Lua(environment, "return CPP_et_NONE").value, "-1.0");
}

TEST(Lua_Environment_Enums, At_Most_128_Enumerations_Are_Exported) {
    Type_Registry registry;
    std::vector<std::string> names;
    for (int i = 0; i < 130; ++i) names.push_back("E" + std::to_string(i));
    // 130 enumerations of one value each, value i named "v" followed by i, so the name shows where
    // the export stopped.
    for (int i = 0; i < 130; ++i) {
        const std::string value = "v" + std::to_string(i);
        const Enum_Value_Def row = {value.c_str(), i};
        Register_Enum_Table(registry, names[size_t(i)].c_str(), &row, 1);
    }
    Random_Generator random(1u);
    Lua_Script_Environment environment(nullptr, random);
    Log_Capture log;
    // The export still succeeds past the limit; it logs and keeps the first 128, so v127 is a
    // global and v128 is not.
    ASSERT_TRUE(Lua_Export_Enums(environment.Get_State(), "X_", registry));
    EXPECT_TRUE(log.Contains("more than 128 enumerations"));
    EXPECT_EQ(Run_Lua(environment, "return X_v127").value, "127.0");
    EXPECT_EQ(Run_Lua(environment, "return X_v128").value, "nil");
}

TEST_F(Lua_Environment, A_Failing_Script_Is_Logged_By_Name) {
    Script_Folder folder;
    struct Case {
        const char* text;  // null: no file at all
        const char* line;
    };
    const Case CASES[] = {
        {"this is not lua", "Lua luaL_loadstring() error, failing."},
        {"error('broken on purpose')", "broken on purpose"},
        {nullptr, "the script has no text"},
    };
    for (const Case& c : CASES) {
        SCOPED_TRACE(c.line);
        // Removed before each case, so the case with no text finds no file at all; removing a file
        // that is not there is not an error.
        std::filesystem::remove(folder.Path() + "/scripts/common.lua");
        if (c.text) folder.Write("scripts\\common.lua", c.text);
        Log_Capture log;
        EXPECT_FALSE(environment.Run_Script(Assets::scripts_common_lua));
        EXPECT_TRUE(log.Contains(c.line));
        EXPECT_TRUE(log.Contains("ERROR: Script error running 'scripts_common_lua'."));
    }
    Log_Capture log;
    // An asset that is not a script, an id below the range and one at its end are all refused.
    EXPECT_FALSE(environment.Run_Script(Assets::gfx_black_tex));
    EXPECT_TRUE(log.Contains("is not a script"));
    EXPECT_FALSE(environment.Run_Script(-1));
    EXPECT_FALSE(environment.Run_Script(ASSET_COUNT));
}

TEST_F(Lua_Environment, A_Script_Leaves_Its_Globals_To_The_Next) {
    Script_Folder folder;
    folder.Write("scripts\\common.lua", "shared_value = 41");
    folder.Write("scripts\\level_generator.lua", "shared_value = shared_value + 1");
    // Both scripts run in one state: the second reads the 41 the first left, so shared_value
    // becomes 42.
    ASSERT_TRUE(environment.Run_Script(Assets::scripts_common_lua));
    ASSERT_TRUE(environment.Run_Script(Assets::scripts_level_generator_lua));
    EXPECT_EQ(Run_Lua(environment, "return shared_value").value, "42");
}

TEST(Lua_Heap, Counts_Bytes_Keeps_Its_Peak_And_Closes_At_Once) {
    Lua_State_Owner owner;
    lua_State* L = owner.Get();
    ASSERT_NE(L, nullptr);
    luaL_openlibs(L);
    const int64_t at_start = owner.Heap().bytes_in_use;
    EXPECT_GT(at_start, 0);
    luaL_dostring(L, "big = string.rep('x', 1 << 20)");
    const int64_t with_big = owner.Heap().bytes_in_use;
    // The 1 MiB string alone adds at least 1 << 20 bytes to what is in use.
    EXPECT_GT(with_big, at_start + (1 << 20) - 1);
    luaL_dostring(L, "big = nil collectgarbage()");
    EXPECT_LT(owner.Heap().bytes_in_use, with_big);
    EXPECT_GE(owner.Heap().peak_bytes, with_big);
    const int64_t peak = owner.Heap().peak_bytes;
    // Close releases the state and leaves the heap's counters readable, the peak as it was.
    owner.Close();
    EXPECT_EQ(owner.Get(), nullptr);
    EXPECT_EQ(owner.Heap().peak_bytes, peak);
    owner.Close();  // twice is harmless
}

// Small and large blocks grow and shrink across the size classes without
// losing their bytes.
TEST(Lua_Heap, Reallocation_Keeps_The_Bytes_Across_Classes) {
    Lua_Heap heap;
    // Each step crosses a size boundary up or down: 16 to 17, 256 to 257, 32768 to 32769, then
    // shrinking 100000 to 40 and 70000 to 3.
    const size_t SIZES[] = {8, 16, 17, 256, 257, 600, 4096, 32768, 32769, 100000, 40, 70000, 3};
    void* block = nullptr;
    size_t size = 0;
    for (size_t next : SIZES) {
        void* grown = Lua_Heap_Alloc(&heap, block, size, next);
        ASSERT_NE(grown, nullptr) << next;
        // The first min(old, new) bytes must survive each step; every byte i was written as i * 7
        // mod 256 on the step before.
        for (size_t i = 0; i < std::min(size, next); ++i)
            ASSERT_EQ(static_cast<unsigned char*>(grown)[i], static_cast<unsigned char>(i * 7)) << next;
        for (size_t i = 0; i < next; ++i) static_cast<unsigned char*>(grown)[i] = static_cast<unsigned char>(i * 7);
        block = grown;
        size = next;
        // The count is the requested size exactly, not a rounded-up class size.
        EXPECT_EQ(heap.bytes_in_use, int64_t(size));
    }
    Lua_Heap_Alloc(&heap, block, size, 0);
    EXPECT_EQ(heap.bytes_in_use, 0);
    EXPECT_EQ(heap.peak_bytes, 100000);
    Lua_Heap_Release(heap);
}

}  // namespace
