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

struct Level_Start_Params {
    int32_t mode = GAME_MODE_BASIC;
    Level_Id level;
    int32_t level_goal = 3;  // Level_Goal of the level: kill_captains 0, script_done 1, none 2
    std::shared_ptr<Generated_Level> generated_level;
    Game_Results_Persistent_Status status;
    int32_t save_slot = 0;
};

// The level's configuration, or null (logged) when the database is missing, the
// sequence is unknown, or the index lies outside the sequence's levels.
const Level_Config* Find_Level_Config(const Tweak_DB* database, const Level_Id& level, const char* caller);
