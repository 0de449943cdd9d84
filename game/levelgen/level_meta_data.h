#pragma once
// Level map templates and what is known of them without running their scripts
// again: every Tiled map a level can use is a template, a display name and the
// map script that builds it. Prepare_All_Level_Meta_Data builds each template's
// map once with a fixed seed and keeps its size and its enemy spawn areas and
// spawner placeholders, so generators and the level editor can plan with them.
// Also the level queries built on the configuration and these rows: the planned
// map size of a level, its title, and the statistics counts.
//
// Main thread only, except Count_Levels_With_Prisoner, which reads only the
// configuration and may be asked from any thread.
#include "engine/core/string_fixed.h"
#include "game/schema/enums_config_ids_level.h"
#include "game/schema/enums_l10n.h"

#include <glm/vec2.hpp>

#include <cstdint>

struct Level_Config;
struct Level_Sequence_Config;
struct Tiled_Map_Command;
struct Tweak_DB;
class Resource_Bundle;

enum { LEVEL_MAP_TEMPLATE_COUNT = 92, LEVEL_META_DATA_CAPACITY = 256 };

struct Level_Map_Template {
    const char* display_name;
    int32_t map_script;  // asset id of the map script
};

// The 92 templates in their fixed order.
extern const Level_Map_Template Level_Map_Template_Table[LEVEL_MAP_TEMPLATE_COUNT];

struct Level_Meta_Data {
    const char* display_name = "";
    int32_t map_script = -1;
    int32_t map_width = 0;  // 0 x 0: the template's script gave no map
    int32_t map_height = 0;
    int32_t enemy_spawn_area_count = 0;
    int32_t spawner_count = 0;  // entity spawns of kind et_spawner_generic
};

struct Level_Meta_Data_View {
    const Level_Meta_Data* rows;
    int32_t count;
};

// Rebuilds every row, in template order, from the maps the scripts of
// `script_bundle` make (null: the loose script files). A template whose script
// gives no map keeps a 0 x 0 row, logged. A script that every template runs
// first (common.lua, level_generator.lua) and that fails, fails once: it is
// logged, the templates after it are not tried and keep 0 x 0 rows, and its
// asset is returned (-1 when none failed). Logs
// "Prepare_All_Level_Meta_Data: Done. (time elapsed: %f)".
int32_t Prepare_All_Level_Meta_Data(const Resource_Bundle* script_bundle);
// The same over another template table (the level editor's and the tests'); at
// most 256 rows are kept.
int32_t Prepare_Level_Meta_Data(const Resource_Bundle* script_bundle, const Level_Map_Template* templates,
                                int32_t template_count);
// The row of a display name (the later of two rows with one name); null when none.
const Level_Meta_Data* Find_Level_Meta_Data(const char* display_name);
Level_Meta_Data_View Get_All_Level_Meta_Data();

// Mazes are at most this many maze cells a side, each cell a block of 12 x 12 level cells.
enum { MAZE_MAX_SIDE = 5, MAZE_BLOCK_CELLS = 12 };
// The maze size the maze generator builds: each side held to 1 .. 5.
glm::ivec2 Clamp_Maze_Size(glm::ivec2 maze_size);
// The dungeon size the dungeon generator builds: each side held to 5 .. 64
// (its cell masks are 64 wide).
enum { DUNGEON_MIN_SIDE = 5, DUNGEON_MAX_SIDE = 64 };
glm::ivec2 Clamp_Dungeon_Size(glm::ivec2 map_size);

// The size in cells a level is generated at; (0, 0), logged, when the level names
// no usable template.
glm::ivec2 Get_Level_Map_Size(const Level_Config& level);

struct Level_Display_Name {
    L10n::Id title = L10n::Id::id_NONE;
    String_Fixed<8> suffix;  // "3/5", or empty
};
// The title of a level: the sequence's name with "<index + 1>/<levels>", or the
// level's own name. A sequence or index that names no level gives {id_NONE, ""},
// logged.
Level_Display_Name Get_Level_Display_Name(const Tweak_DB& db, Level_Sequence_Config_Id sequence, int32_t level_index);

// Statistics over a level's map commands, each weighted by its map_spawn_count. A
// captain group is a spawn group whose unit is a captain.
int32_t Count_Level_Enemy_Groups(const Level_Config& level);
int32_t Count_Level_Spawners(const Level_Config& level);
int32_t Count_Level_Captain_Groups(const Tweak_DB& db, const Level_Config& level);
int32_t Count_Command_Captain_Groups(const Tweak_DB& db, const Tiled_Map_Command& command);
int32_t Count_Captain_Maps(const Tweak_DB& db, const Level_Config& level);
// Levels whose prisoner is one of the four minions.
int32_t Count_Levels_With_Prisoner(const Level_Sequence_Config& sequence);
