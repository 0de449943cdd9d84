#pragma once
// What a game instance is started with: the level to play (a level sequence and
// an index into its levels), the generated level, and the progress it starts from.
#include "game/schema/enums_config_ids_level.h"
#include "game/schema/level_id.h"
#include "game/sim/persistent_status.h"

#include <cstdint>
#include <memory>

struct Generated_Level;
struct Level_Config;
struct Tweak_DB;

// The game mode of the level's world; only the menu background changes what the
// game instance itself does.
enum Game_Mode_Kind : int32_t { GAME_MODE_BASIC = 0, GAME_MODE_WEAPONSMITH_CHALLENGE = 1, GAME_MODE_MENU_BG = 2 };

enum { GAME_MODE_NONE = 3, LEVEL_GOAL_NONE_SET = 3 };

// One game as the level start hands it to the game screen, the game instance
// and the simulation. A default record belongs to no mode, no level, no goal
// and no save slot. Copies share the generated level and copy only the used
// entries of the progress lists.
struct Level_Start_Params {
    int32_t game_mode = GAME_MODE_NONE;
    Level_Id level;  // {NONE, 0}
    int32_t level_goal = LEVEL_GOAL_NONE_SET;  // Level_Goal of the level: kill_captains 0, script_done 1, none 2
    std::shared_ptr<Generated_Level> generated_level;
    Game_Results_Persistent_Status game_status{};  // unused list entries zeroed: copies stay alike
    int32_t save_slot_index = -1;  // -1: the game belongs to no slot

    Level_Start_Params() { Game_Results_Persistent_Status::Init(game_status); }
    Level_Start_Params(const Level_Start_Params& other) { *this = other; }
    Level_Start_Params& operator=(const Level_Start_Params& other) {
        if (&other == this) return *this;
        game_mode = other.game_mode;
        level = other.level;
        level_goal = other.level_goal;
        generated_level = other.generated_level;
        Game_Results_Persistent_Status::Assign(game_status, other.game_status);
        save_slot_index = other.save_slot_index;
        return *this;
    }
    ~Level_Start_Params() { Game_Results_Persistent_Status::Clear_Lists(game_status); }
};

// The level's configuration, or null (logged) when the database is missing, the
// sequence is unknown, or the index lies outside the sequence's levels.
const Level_Config* Find_Level_Config(const Tweak_DB* database, const Level_Id& level, const char* caller);
