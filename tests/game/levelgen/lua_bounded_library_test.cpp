// The library functions that loop inside C, where the budget hook never fires:
// calls with no sane bound on their work are refused with an error that names
// them, and every other call answers exactly as the standard library does.
#include <gtest/gtest.h>

#include "engine/core/random.h"
#include "game/levelgen/lua_bounded_library.h"
#include "game/levelgen/lua_script_environment.h"
#include "lua_chunk.h"

extern "C" {
#include <lauxlib.h>
#include <lua.h>
#include <lualib.h>
}

#include <string>

namespace {

// The chunk's results through tostring, joined by "|"; or "error: " and the message.
std::string Answer(lua_State* L, const std::string& code) {
    // Every case in a test runs in the same state, so this relies on Run_Lua_Chunk putting the
    // stack back; a case that left values behind would otherwise show up in the answers of the
    // cases after it.
    const Lua_Chunk_Result r = Run_Lua_Chunk(L, code);
    if (!r.ok) return "error: " + r.error;
    std::string answer;
    // The separator goes before every value but the first: results "1" and "3" give "1|3", while a
    // chunk that returns nothing gives "" and one that returns nil gives "nil".
    for (size_t i = 0; i < r.values.size(); ++i) answer += (i ? "|" : "") + r.values[i];
    return answer;
}

// Members are built in declaration order, so the generator seeded with 7 exists before the
// environment that is handed it; gtest builds a fresh fixture, and so a fresh pair, for each test.
class Lua_Bounded_Library : public ::testing::Test {
protected:
    Random_Generator random{7u};
    Lua_Script_Environment environment{nullptr, random};
};

// Each of these runs for minutes or for ever with the standard functions.
TEST_F(Lua_Bounded_Library, Calls_With_No_Bound_On_Their_Work_Are_Refused_By_Name) {
    // The chunk is loaded under the name "=test", so a message raised on its first line begins
    // "test:1:", which is why every refusal below starts "error: test:1:".
    struct Case {
        const char* code;
        const char* answer;  // the start of the answer
    };
    // Not every entry is a refusal: repeating the empty string 1e15 times is expected to answer
    // "[]". The second __gc entry shows that a metatable is refused at setmetatable when its __gc
    // field is already present, even as true, before any function is put there.
    const Case CASES[] = {
        // Backtracking over nested repetitions.
        {"return string.find(string.rep('a', 25), string.rep('a*', 25) .. 'b')",
         "error: test:1: string.find: pattern 'a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*...' is too costly on a 25-byte "
         "string, refused"},
        {"return (string.rep('a', 25)):match(string.rep('a*', 25) .. 'b')", "error: test:1: string.match: pattern"},
        {"for w in string.rep('a', 40):gmatch(string.rep('a-', 20) .. 'b') do end", "error: test:1: string.gmatch: pattern"},
        {"return string.gsub(string.rep('a', 40), string.rep('a?', 40) .. 'b', '')", "error: test:1: string.gsub: pattern"},
        // Quadratic scans of long strings.
        {"return string.find(string.rep('(', 1 << 16), '%b()')", "error: test:1: string.find: pattern '%b()' is too costly"},
        {"return string.find(string.rep('a', 1 << 22), string.rep('a', 1 << 21) .. 'b', 1, true)",
         "error: test:1: string.find: pattern 'aaaa"},
        // Loops in C over counts that no memory holds.
        {"return '[' .. string.rep('', 1e15) .. ']'", "[]"},
        {"table.move({}, 1, 1e15, 1, {})", "error: test:1: table.move: more than 4194304 elements"},
        {"local t = setmetatable({}, {__len = function() return 1e15 end}) table.insert(t, 1, 'x')",
         "error: test:1: table.insert: more than 4194304 elements"},
        {"local t = setmetatable({}, {__len = function() return 1e15 end}) table.remove(t, 1)",
         "error: test:1: table.remove: more than 4194304 elements"},
        // Finalizers run with the hook switched off, and again when the state closes.
        {"setmetatable({}, {__gc = function() while true do end end}) collectgarbage()",
         "error: test:1: setmetatable: finalizers (__gc) are not offered to scripts"},
        {"local mt = {__gc = true} setmetatable({}, mt) mt.__gc = function() while true do end end",
         "error: test:1: setmetatable: finalizers"},
    };
    for (const Case& c : CASES) {
        SCOPED_TRACE(c.code);
        const std::string answer = Answer(environment.Get_State(), c.code);
        // rfind searching back from position 0 can only report a match at 0, so the check passes
        // exactly when the answer begins with the expected text; the full answer is printed when
        // it does not.
        EXPECT_EQ(answer.rfind(c.answer, 0), 0u) << answer;
    }
}

TEST_F(Lua_Bounded_Library, Every_Other_Call_Answers_As_The_Standard_Library_Does) {
    // The calls cover the argument handling as well as the matching: negative and out-of-range
    // starts, empty patterns, plain finds, numbers as subjects, malformed patterns and wrong
    // argument types. The error cases must give the same message text, word for word.
    const char* const CALLS[] = {
        "return string.find('hello world', 'o w')",
        "return string.find('hello world', 'o', 6)",
        "return string.find('hello world', 'l', -3)",
        "return string.find('hello', 'l', -100)",
        "return string.find('hello', '', 10)",
        "return string.find('hello', '', 6)",
        "return string.find('a.b', '.', 1, true)",
        "return string.find('a+b', '+', 2, true)",
        "return string.find(12345, 34)",
        "return string.find('key = value', '(%w+)%s*=%s*(%w+)')",
        "return string.find('THE (quick) fox', '%f[%a]%a+', 5)",
        "return string.match('  ' .. string.rep('word ', 2000) .. '  ', '^%s*(.-)%s*$'):len()",
        "return string.match('2024-05-01', '(%d+)-(%d+)-(%d+)')",
        "return string.match('hello', '()ll()')",
        "return string.match('x = [[a]] y', '%b[]')",
        "return string.match('abcabc', '(abc)%1')",
        "return string.match('a,b;c', '[^,;]+$')",
        "return string.match(']x', '[]]')",
        "return string.match('^^a', '^^(.)')",
        "return string.match('a\\0b', '%z')",
        "return string.match('hello', '.-l', 2)",
        "local t = {} for k, v in ('a=1, b=2'):gmatch('(%w+)=(%w+)') do t[#t + 1] = k .. v end return table.concat(t, ',')",
        "local n = 0 for w in ('^a^a'):gmatch('^a') do n = n + 1 end return n",
        "local t = {} for w in ('abc'):gmatch('') do t[#t + 1] = '.' end return #t",
        "return string.gsub('hello world', 'o', '0')",
        "return string.gsub('hello world', 'o', '0', 1)",
        "return string.gsub('hello world', '(%w+)', '<%1>')",
        "return string.gsub('hello', '', '-')",
        "return string.gsub('abc', '%w', {a = 1, b = true})",
        "return string.gsub('abc', '%w', function(c) return c:upper() .. '.' end)",
        "return string.gsub('hello world', '^h', 'H')",
        "return string.gsub('line  \\n', '%s+$', '')",
        "return string.gsub('abc', '%w', '%2')",
        "return string.gsub('abc', '%w', true)",
        "return string.find('a', '%')",
        "return string.find('a', '[a')",
        "return string.find('a', '%b')",
        "return string.find('a', '%f')",
        "return string.find(nil, 'a')",
        "return ('x'):find({})",
        "return string.match('x', 'x', 1.5)",
        "return string.rep('ab', 3, ',')",
        "return string.rep('', 5)",
        "return string.rep('x', 0), string.rep('x', -1)",
        "return string.rep('x', 2.5)",
        "return string.rep()",
        "return table.concat(table.move({1, 2, 3}, 1, 3, 2), ',')",
        "return table.concat(table.move({1, 2, 3}, 1, 0, 2), ',')",
        "return table.move({1, 2, 3}, 1, 'x', 2)",
        "local t = {1, 2, 3} table.insert(t, 1, 0) return table.concat(t, ',')",
        "local t = {1, 2, 3} table.insert(t, 4) return table.concat(t, ',')",
        "return table.insert({1}, 5, 0)",
        "return table.insert({}, 1, 2, 3)",
        "local t = {1, 2, 3} return table.remove(t, 1), table.concat(t, ',')",
        "local t = {1, 2, 3} return table.remove(t), table.remove(t, nil), table.concat(t, ',')",
        "return table.remove({1, 2}, 7)",
        "local t = setmetatable({1, 2, 3}, {__len = function() return 3 end}) table.insert(t, 1, 0) return t[1], t[4]",
        "return setmetatable({}, {__index = {a = 1}}).a",
        "return getmetatable(setmetatable({}, nil))",
        "return setmetatable(1, {})",
        "return getmetatable(setmetatable({}, {__metatable = 'locked'}))",
        "return setmetatable(setmetatable({}, {__metatable = 'x'}), {})",
    };
    // A reference state with the libraries as luaL_openlibs gives them, outside any sandbox or
    // budget; it answers what each call should give.
    lua_State* standard = luaL_newstate();
    ASSERT_NE(standard, nullptr);
    luaL_openlibs(standard);
    for (const char* code : CALLS) {
        SCOPED_TRACE(code);
        // Both states go through Answer, so values and error messages are compared as the same
        // joined strings, chunk name included.
        const std::string expected = Answer(standard, code);
        EXPECT_EQ(Answer(environment.Get_State(), code), expected);
    }
    // Reached even when an expectation fails, since EXPECT does not return; only the ASSERT above
    // can leave before it, and then there is no state to close.
    lua_close(standard);
}

// A library call can take long within one instruction: each checks the run's
// time itself (print for each of its arguments), so a loop of slow calls stops
// at its next call, not only when the hook next counts a thousand instructions.
TEST(Lua_Bounded_Library_Budget, Library_Calls_Stop_A_Run_Over_Its_Time) {
    // Calls from the string, table, utf8 and base libraries. Each must check the time on its own,
    // since these chunks run too few instructions for the hook to count.
    const char* const CALLS[] = {
        "return string.upper('x')", "return string.find('a', 'a')", "return table.concat({})",
        "return utf8.len('x')",     "return load('return 1')",      "return collectgarbage('count')",
        "print('x')",
    };
    for (const char* code : CALLS) {
        SCOPED_TRACE(code);
        Random_Generator random(3u);
        Lua_Script_Limits limits;
        // 2^50 instructions cannot be reached, so only the time budget can end the run.
        limits.instruction_limit = int64_t(1) << 50;
        limits.time_limit_seconds = -1.0;  // spent before the first call
        // A fresh environment per call: a run over its time budget stays over, so one shared
        // environment would fail every call after the first for that reason alone, and the test
        // could not tell which call checked the time.
        Lua_Script_Environment environment(nullptr, random, limits);
        const std::string answer = Answer(environment.Get_State(), code);
        EXPECT_EQ(answer.rfind("error: ", 0), 0u) << answer;
        // The limit is written with one decimal, so -1.0 seconds shows as "-1.0 s" in the message.
        EXPECT_NE(answer.find("script stopped after -1.0 s, its time budget"), std::string::npos) << answer;
    }
}

// The bound reads how far each repetition can run in the subject, so it must
// take a character into a class exactly when the matcher does.
TEST(Lua_Pattern_Bound, Classes_Take_The_Characters_The_Matcher_Takes) {
    // Besides the plain classes, the list holds the bracket forms whose reading is easy to get
    // wrong: a leading ] taken literally, a dash at either end taken literally, an empty range
    // like z-a, escaped ] and -, and a range of bytes above 127.
    const char* const CLASSES[] = {
        ".",    "a",     "%a",    "%A",     "%c",    "%d",     "%D",     "%g",      "%l",     "%p",      "%s",
        "%S",   "%u",    "%w",    "%W",     "%x",    "%z",     "%Z",     "%%",      "%.",     "%]",      "[abc]",
        "[^abc]", "[a-f]", "[%a_]", "[^%s,]", "[]]",   "[^]]",   "[%]]",   "[a-]",    "[-a]",   "[%w-z]",  "[z-a]",
        "[a%-z]", "[\x80-\xff]", "[^%z]", "[%%]",  "[.]",   "[^%d%s]", "[+-]", "[%-%]]",
    };
    lua_State* standard = luaL_newstate();
    ASSERT_NE(standard, nullptr);
    luaL_openlibs(standard);
    for (const char* cls : CLASSES) {
        SCOPED_TRACE(cls);
        // All 256 byte values, zero included, since %z and %Z are in the list.
        for (int c = 0; c < 256; ++c) {
            lua_getglobal(standard, "string");
            lua_getfield(standard, -1, "find");
            // lua_pushlstring with length 1 makes byte 0 a one-byte string; a C string would stop
            // at it and push an empty one.
            const char byte = char(c);
            lua_pushlstring(standard, &byte, 1);
            // Anchored at both ends, so string.find finds something only when the one byte matches
            // the class on its own, which is the per-character question the bound asks.
            lua_pushstring(standard, (std::string("^") + cls + "$").c_str());
            ASSERT_EQ(lua_pcall(standard, 2, 1, 0), LUA_OK) << lua_tostring(standard, -1);
            const bool matcher = !lua_isnil(standard, -1);
            // Pops the result and the string table fetched by lua_getglobal; pcall already took
            // the function and its two arguments.
            lua_pop(standard, 2);
            // The byte is passed as unsigned char, so 200 stays 200 rather than becoming negative
            // as a plain char might; the class goes with its length from strlen.
            EXPECT_EQ(Pattern_Class_Matches(static_cast<unsigned char>(c), cls, strlen(cls)), matcher) << c;
        }
    }
    lua_close(standard);
}

}  // namespace
