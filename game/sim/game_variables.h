#pragma once
// The game variables: the first 63 statistics of a save slot, reachable by name
// (texts shown to the player embed them as tags "<name>") and by reset scope (the
// level transition puts some back to their starting values).
#include "engine/core/string_fixed.h"
#include "game/sim/persistent_status.h"

#include <cstdint>
#include <string>
#include <string_view>

enum Game_Variable_Kind : int32_t { GAME_VARIABLE_INT = 0, GAME_VARIABLE_FLOAT = 1, GAME_VARIABLE_BOOL = 2 };

// When a variable goes back to its starting value:
//   0 never (only a new slot starts it), 1 at a level transition other than a
//   completed level, 2 when entering or leaving the meta sequence, 3 at every
//   level transition.
enum Game_Variable_Scope : int32_t {
    VARIABLE_SCOPE_SLOT = 0,
    VARIABLE_SCOPE_NOT_COMPLETED = 1,
    VARIABLE_SCOPE_META_CHANGE = 2,
    VARIABLE_SCOPE_EVERY_TRANSITION = 3,
};

enum : int32_t { GAME_VARIABLE_COUNT = 63 };

struct Game_Variable_Row {
    const char* name;
    Game_Variable_Kind kind;
    void* (*field)(Game_Statistics& statistics);  // the variable's field in a record
};

struct Game_Variable_Reset_Row {
    Game_Variable_Scope scope;
    void (*reset)(Game_Statistics& statistics);  // stores the starting value
};

extern const Game_Variable_Row GAME_VARIABLE_TABLE[GAME_VARIABLE_COUNT];
extern const Game_Variable_Reset_Row (&GAME_VARIABLE_RESET_TABLE)[GAME_VARIABLE_COUNT];

// The row of the variable whose djb2 name hash is `hash`, or -1. The index is
// built on first use; a clash of two names' hashes is logged then.
int32_t Find_Game_Variable(uint32_t hash);

// Runs the reset of every variable of `scope` on `statistics`, in table order.
void Reset_Variables_Of_Scope(int32_t scope, Game_Statistics& statistics);

// Fills `output` for a tag that is no game variable (coin amounts, icons, key
// names); `context` is the caller's own.
struct Text_Tag_Fallback {
    void (*fill)(void* context, const char* name, String_Fixed<256>& output) = nullptr;
    void* context = nullptr;
};

// `text` with every "<name>" replaced: an int variable by "%d", a float by "%.2f",
// a flag by nothing, any other name by the fallback's text or, without one, by
// "ERROR ('name')". An unclosed "<" ends the text with "ERROR (unclosed tag)".
std::string Format_Text_Tags(const Game_Statistics& statistics, const Text_Tag_Fallback* fallback,
                             std::string_view text);
