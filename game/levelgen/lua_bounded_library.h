#pragma once
// Library functions that work inside C, where the budget hook of lua_heap.h
// never fires, held to bounded work. The sandbox puts guarded forms in place
// of every function of the string, table and utf8 libraries and of load,
// collectgarbage and setmetatable (the string methods are the same functions).
// Each first checks the run's budget (Lua_Check_Budget), so a loop of slow
// calls stops at the next call once the time is up; some also look at their
// arguments:
//   string.find, match, gmatch, gsub: a call whose worst-case matching work
//       (Pattern_Work_Bound) is over LUA_PATTERN_WORK_LIMIT is refused before any
//       matching, with an error naming the function, the pattern and the
//       subject's length. Everything else runs the standard matcher unchanged.
//   string.rep: an empty result comes back at once, whatever the count.
//   table.move, insert, remove: at most LUA_TABLE_SHIFT_LIMIT elements moved
//       by one call (a __len metamethod can claim any length).
//   setmetatable: a metatable with a __gc field is refused, since finalizers
//       run with the hook switched off, and again when the state closes.
// Otherwise the standard function runs, within the same call: results and
// error messages are the standard ones.
#include <cstddef>
#include <cstdint>

struct lua_State;

// At most a few tenths of a second of matching on a desktop processor; the
// largest shipped use (a 64 x 64 map picture cut into rows) stays below it.
constexpr double LUA_PATTERN_WORK_LIMIT = 1.0e8;
enum : int64_t { LUA_TABLE_SHIFT_LIMIT = int64_t(1) << 22 };

enum Pattern_Call : int32_t { PATTERN_FIND, PATTERN_MATCH, PATTERN_GMATCH, PATTERN_GSUB };

// An upper bound on the single-character tests the standard matcher makes for
// one whole call (every start position; for gmatch the whole iteration) on
// this subject, the part from which matching starts. Each repetition item can
// take at most the longest run of subject characters of its class, so the
// bound follows the subject: "%s*" costs little on text with short gaps. A
// malformed pattern is bounded up to the point where matching raises its error.
double Pattern_Work_Bound(Pattern_Call call, const char* subject, size_t subject_length, const char* pattern,
                          size_t pattern_length);

// Whether a byte belongs to a single-character class of a pattern ("a", ".",
// "%d", "[^%s,]"), as the standard matcher decides it. `cls` is the whole
// class text; a malformed class matches nothing.
bool Pattern_Class_Matches(unsigned char c, const char* cls, size_t cls_length);

// Puts the guarded functions in place; the base, string, table and utf8
// libraries must be open. Raises a Lua error when out of memory (run it
// protected). The budget checks act in states made by Lua_State_Owner only.
void Lua_Bound_Library_Functions(lua_State* L);
