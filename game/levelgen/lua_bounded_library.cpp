#include "game/levelgen/lua_bounded_library.h"

#include "game/levelgen/lua_heap.h"

extern "C" {
#include <lauxlib.h>
#include <lua.h>
#include <lualib.h>
}

#include <cctype>
#include <cstring>
#include <initializer_list>

namespace {

// Products of lengths overflow quickly; anything this large is refused anyway.
constexpr double SATURATED = 1.0e30;

double Times(double a, double b) {
    const double product = a * b;
    return product > SATURATED ? SATURATED : product;
}

// The end of the single-character class starting at p (one past it), or null
// when it is malformed: a '%' at the end, or a '[' without its ']'. The first
// character of a set, after an optional '^', is taken even when it is ']'.
const char* Class_End(const char* p, const char* end) {
    const char c = *p++;
    if (c == '%') return p < end ? p + 1 : nullptr;
    if (c != '[') return p;
    if (p < end && *p == '^') ++p;
    do {
        if (p >= end) return nullptr;
        if (*p++ == '%' && p < end) ++p;
    } while (p >= end || *p != ']');
    return p + 1;
}

// "%a", "%d" and the rest by their letter, the upper-case letter for the
// complement; any other character after '%' stands for itself. These follow
// the C library's character classes, as the matcher does.
bool Class_Letter_Matches(int c, int letter) {
    bool matches;
    switch (std::tolower(letter)) {
    case 'a': matches = std::isalpha(c); break;
    case 'c': matches = std::iscntrl(c); break;
    case 'd': matches = std::isdigit(c); break;
    case 'g': matches = std::isgraph(c); break;
    case 'l': matches = std::islower(c); break;
    case 'p': matches = std::ispunct(c); break;
    case 's': matches = std::isspace(c); break;
    case 'u': matches = std::isupper(c); break;
    case 'w': matches = std::isalnum(c); break;
    case 'x': matches = std::isxdigit(c); break;
    case 'z': matches = c == 0; break;  // kept by the library for old scripts
    default: return letter == c;
    }
    return std::isupper(letter) ? !matches : matches;
}

// A set "[...]" from its '[' to its closing ']' (`close`).
bool Set_Matches(int c, const char* p, const char* close) {
    bool inside = true;
    ++p;
    if (*p == '^') {
        inside = false;
        ++p;
    }
    // The first character counts even when it is ']': it was taken as a member.
    for (; p < close; ++p) {
        if (*p == '%' && p + 1 < close) {
            ++p;
            if (Class_Letter_Matches(c, static_cast<unsigned char>(*p))) return inside;
        } else if (p + 2 < close && p[1] == '-') {
            if (static_cast<unsigned char>(p[0]) <= c && c <= static_cast<unsigned char>(p[2])) return inside;
            p += 2;
        } else if (static_cast<unsigned char>(*p) == c) {
            return inside;
        }
    }
    return !inside;
}

bool Class_Matches(int c, const char* cls, const char* cls_end) {
    switch (*cls) {
    case '.': return true;
    case '%': return Class_Letter_Matches(c, static_cast<unsigned char>(cls[1]));
    case '[': return Set_Matches(c, cls, cls_end - 1);
    default: return static_cast<unsigned char>(*cls) == c;
    }
}

size_t Longest_Run(const char* subject, size_t n, const char* cls, const char* cls_end) {
    if (*cls == '.') return n;
    size_t longest = 0, run = 0;
    for (size_t i = 0; i < n; ++i) {
        if (Class_Matches(static_cast<unsigned char>(subject[i]), cls, cls_end)) {
            if (++run > longest) longest = run;
        } else {
            run = 0;
        }
    }
    return longest;
}

// Scanning the subject for run lengths is itself work: past this many class
// tests a repetition item is taken to run over the whole subject.
constexpr double SCAN_LIMIT = LUA_PATTERN_WORK_LIMIT / 4;

}  // namespace

bool Pattern_Class_Matches(unsigned char c, const char* cls, size_t cls_length) {
    if (!cls || cls_length == 0) return false;
    const char* end = Class_End(cls, cls + cls_length);
    return end == cls + cls_length && Class_Matches(c, cls, end);
}

// The matcher walks the pattern item by item. A plain item tests one character
// and goes on; "?" tries on with and without it; "*", "+" and "-" try on from
// every length of the run they can take. So the ways through the pattern from
// one start multiply by (run + 1) at each repetition, and each way tests each
// later item once. "%b" and back-references scan up to the rest of the subject.
double Pattern_Work_Bound(Pattern_Call call, const char* subject, size_t n, const char* pattern, size_t m) {
    const char* p = pattern;
    const char* const end = pattern + m;
    // gmatch takes '^' as a plain character.
    bool anchored = false;
    if (call != PATTERN_GMATCH && p < end && *p == '^') {
        anchored = true;
        ++p;
    }
    const double whole = double(n) + 1.0;
    double ways = 1.0, work = 0.0, scanned = 0.0;
    size_t shortest_match = 0;
    while (p < end) {
        double cost = 1.0;
        const char* cls = nullptr;
        const char* cls_end = nullptr;
        char repeat = 0;
        if (*p == '(') {
            p += (p + 1 < end && p[1] == ')') ? 2 : 1;
        } else if (*p == ')' || (*p == '$' && p + 1 == end)) {
            ++p;
        } else if (*p == '%' && p + 1 < end && p[1] == 'b') {
            if (p + 3 >= end) break;  // the matcher raises its error here
            p += 4;
            cost = whole;
            shortest_match += 2;
        } else if (*p == '%' && p + 1 < end && p[1] == 'f') {
            p += 2;
            const char* set_end = (p < end && *p == '[') ? Class_End(p, end) : nullptr;
            if (!set_end) break;
            cost = double(set_end - p);
            p = set_end;
        } else if (*p == '%' && p + 1 < end && std::isdigit(static_cast<unsigned char>(p[1]))) {
            p += 2;
            cost = whole;
        } else {
            cls = p;
            cls_end = Class_End(p, end);
            if (!cls_end) break;
            if (*cls == '[') cost = double(cls_end - cls);
            p = cls_end;
            if (p < end && (*p == '*' || *p == '+' || *p == '-' || *p == '?')) repeat = *p++;
            if (repeat == 0 || repeat == '+') ++shortest_match;
        }
        if (repeat == '*' || repeat == '+' || repeat == '-') {
            double run = double(n);
            if (scanned + double(n) * cost <= SCAN_LIMIT) {
                scanned += double(n) * cost;
                run = double(Longest_Run(subject, n, cls, cls_end));
            }
            work += Times(Times(ways, run + 1.0), cost);
            ways = Times(ways, run + 1.0);
        } else {
            work += Times(ways, cost);
            if (repeat == '?') ways = Times(ways, 2.0);
        }
        if (work >= SATURATED) return SATURATED;
    }
    work += ways;
    double starts = anchored ? 1.0 : whole;
    // gmatch and gsub try a start again after an empty match there.
    if ((call == PATTERN_GMATCH || call == PATTERN_GSUB) && shortest_match == 0) starts *= 2.0;
    return Times(starts, work);
}

namespace {

lua_CFunction Standard_Function(lua_State* L) { return lua_tocfunction(L, lua_upvalueindex(1)); }

// A guard looks at a call's arguments before the standard function runs: it
// raises an error to refuse the call, returns the number of results when it
// answers the call itself, or -1 to let the standard function run.
using Guard = int (*)(lua_State*);

int No_Guard(lua_State*) { return -1; }

// The run's budget first, so that a loop of slow calls is stopped at the next
// call, not only after the hook's next instruction count; then the guard; then
// the standard function, within this same call (its argument errors name the
// function as the script called it).
template <Guard GUARD>
int Guarded(lua_State* L) {
    Lua_Check_Budget(L);
    const int answered = GUARD(L);
    return answered >= 0 ? answered : Standard_Function(L)(L);
}

const char* const PATTERN_CALL_NAMES[] = {"string.find", "string.match", "string.gmatch", "string.gsub"};

int Refuse_Pattern(lua_State* L, Pattern_Call call, const char* pattern, size_t m, size_t n) {
    constexpr size_t SHOWN = 40;
    char shown[SHOWN + 4] = {};
    memcpy(shown, pattern, m < SHOWN ? m : SHOWN);
    if (m > SHOWN) memcpy(shown + SHOWN, "...", 3);
    return luaL_error(L, "%s: pattern '%s' is too costly on a %I-byte string, refused", PATTERN_CALL_NAMES[call],
                      shown, lua_Integer(n));
}

template <Pattern_Call CALL>
int Pattern_Guard(lua_State* L) {
    size_t n = 0, m = 0;
    const char* subject = luaL_checklstring(L, 1, &n);
    const char* pattern = luaL_checklstring(L, 2, &m);
    size_t from = 0;
    if (CALL == PATTERN_FIND || CALL == PATTERN_MATCH) {
        // The start as the library reads it: negative counts from the end.
        const lua_Integer init = luaL_optinteger(L, 3, 1);
        lua_Integer start = init;
        if (init < 0) start = (size_t(0) - size_t(init) > n) ? 0 : lua_Integer(n) + init + 1;
        if (start < 1) start = 1;
        if (start > lua_Integer(n) + 1) return -1;  // no match, no work
        from = size_t(start - 1);
    }
    const bool plain = CALL == PATTERN_FIND && lua_toboolean(L, 4);
    const double work = plain ? Times(double(n - from) + 1.0, double(m) + 1.0)
                              : Pattern_Work_Bound(CALL, subject + from, n - from, pattern, m);
    if (work > LUA_PATTERN_WORK_LIMIT) return Refuse_Pattern(L, CALL, pattern, m, n - from);
    return -1;
}

// The standard function copies nothing a count of times when the piece is empty.
int Rep_Guard(lua_State* L) {
    size_t length = 0, separator_length = 0;
    luaL_checklstring(L, 1, &length);
    const lua_Integer count = luaL_checkinteger(L, 2);
    luaL_optlstring(L, 3, "", &separator_length);
    if (count > 0 && length + separator_length == 0) {
        lua_pushliteral(L, "");
        return 1;
    }
    return -1;
}

// Elements between first and last inclusive, as an unsigned count (0 when none).
lua_Unsigned Span(lua_Integer first, lua_Integer last) {
    return last < first ? 0 : lua_Unsigned(last) - lua_Unsigned(first) + 1;
}

int Refuse_Shift(lua_State* L, const char* name) {
    return luaL_error(L, "%s: more than %I elements to move in one call, refused", name,
                      lua_Integer(LUA_TABLE_SHIFT_LIMIT));
}

int Move_Guard(lua_State* L) {
    const lua_Integer first = luaL_checkinteger(L, 2);
    const lua_Integer last = luaL_checkinteger(L, 3);
    if (Span(first, last) > lua_Unsigned(LUA_TABLE_SHIFT_LIMIT)) return Refuse_Shift(L, "table.move");
    return -1;
}

// Only a __len metamethod can claim a length beyond what memory holds; it is
// asked here and again by the standard function.
bool Claims_Long_Shift(lua_State* L, lua_Integer position) {
    if (luaL_getmetafield(L, 1, "__len") == LUA_TNIL) return false;
    lua_pop(L, 1);
    const lua_Integer length = luaL_len(L, 1);
    return Span(position, length) > lua_Unsigned(LUA_TABLE_SHIFT_LIMIT);
}

int Insert_Guard(lua_State* L) {
    if (lua_gettop(L) == 3 && Claims_Long_Shift(L, luaL_checkinteger(L, 2))) return Refuse_Shift(L, "table.insert");
    return -1;
}

int Remove_Guard(lua_State* L) {
    if (!lua_isnoneornil(L, 2) && Claims_Long_Shift(L, luaL_checkinteger(L, 2))) return Refuse_Shift(L, "table.remove");
    return -1;
}

int Setmetatable_Guard(lua_State* L) {
    if (lua_type(L, 2) == LUA_TTABLE) {
        lua_pushliteral(L, "__gc");
        const bool finalizer = lua_rawget(L, 2) != LUA_TNIL;
        lua_pop(L, 1);
        if (finalizer) return luaL_error(L, "setmetatable: finalizers (__gc) are not offered to scripts");
    }
    return -1;
}

struct Guarded_Function {
    const char* library;  // null: the base library
    const char* name;
    lua_CFunction guarded;
};

const Guarded_Function SPECIAL_GUARDS[] = {
    {LUA_STRLIBNAME, "find", Guarded<Pattern_Guard<PATTERN_FIND>>},
    {LUA_STRLIBNAME, "match", Guarded<Pattern_Guard<PATTERN_MATCH>>},
    {LUA_STRLIBNAME, "gmatch", Guarded<Pattern_Guard<PATTERN_GMATCH>>},
    {LUA_STRLIBNAME, "gsub", Guarded<Pattern_Guard<PATTERN_GSUB>>},
    {LUA_STRLIBNAME, "rep", Guarded<Rep_Guard>},
    {LUA_TABLIBNAME, "move", Guarded<Move_Guard>},
    {LUA_TABLIBNAME, "insert", Guarded<Insert_Guard>},
    {LUA_TABLIBNAME, "remove", Guarded<Remove_Guard>},
    {nullptr, "setmetatable", Guarded<Setmetatable_Guard>},
    // Base functions whose one call can take long: parsing a large chunk, a
    // full collection of a large heap.
    {nullptr, "load", Guarded<No_Guard>},
    {nullptr, "collectgarbage", Guarded<No_Guard>},
};

lua_CFunction Guard_Of(const char* library, const char* name) {
    for (const Guarded_Function& f : SPECIAL_GUARDS)
        if (((!f.library && !library) || (f.library && library && strcmp(f.library, library) == 0)) &&
            strcmp(f.name, name) == 0)
            return f.guarded;
    return library ? Guarded<No_Guard> : nullptr;
}

// Every C function of the library table at the top of the stack (of the base
// library, only those named above) in its guarded form.
void Guard_Library(lua_State* L, const char* library) {
    lua_pushnil(L);
    while (lua_next(L, -2)) {
        const lua_CFunction guarded = (lua_type(L, -2) == LUA_TSTRING && lua_iscfunction(L, -1))
                                          ? Guard_Of(library, lua_tostring(L, -2))
                                          : nullptr;
        if (!guarded) {
            lua_pop(L, 1);
            continue;
        }
        lua_pushcclosure(L, guarded, 1);  // the standard function becomes its upvalue
        lua_pushvalue(L, -2);
        lua_insert(L, -2);
        lua_rawset(L, -4);  // an existing field: the traversal goes on
    }
}

}  // namespace

void Lua_Bound_Library_Functions(lua_State* L) {
    for (const char* library : {LUA_STRLIBNAME, LUA_TABLIBNAME, LUA_UTF8LIBNAME}) {
        lua_getglobal(L, library);
        if (lua_istable(L, -1)) Guard_Library(L, library);
        lua_pop(L, 1);
    }
    lua_pushglobaltable(L);
    Guard_Library(L, nullptr);
    lua_pop(L, 1);
}
