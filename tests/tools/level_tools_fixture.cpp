/*
 * Builds the configuration database that every level-tool test starts from. SetUpTestSuite
 * registers the three map templates once per suite. Each SetUp then loads a fresh database from
 * FILE_TEXT and edits it in place: it marks two spawn groups as the player's, fills sequences
 * FIXTURE_SINGLE and FIXTURE_SEVEN, and points the level editor at level 0 of FIXTURE_SEVEN.
 * TearDown clears both clipboards and the debug jump and restart flags so that no test carries
 * them into the next. Sequence and Seven return references into the database owned by db, which
 * stay valid only until the next SetUp.
 */
#include "level_tools_fixture.h"

#include "engine/reflection/tweaks_engine.h"
#include "game/levelgen/level_meta_data.h"
#include "game/schema/config_registration.h"
#include "game/schema/config_types_levels.h"
#include "game/schema/config_types_units.h"
#include "game/schema/enums_assets.h"
#include "tools/level_editor.h"
#include "tools/tweak_editor.h"

#include <cstring>
#include <string>

namespace {

// Units, weapons and damage as loaded (the tools compare with this state).
const char FILE_TEXT[] = R"({
  "Unit_Config": {"hero_bear": {"full_health": 300}, "unit_peasant_melee": {"full_health": 25, "default_weapon": "hero_axe_basic_quick"},
                  "unit_soldier_melee": {"full_health": 100, "default_weapon": "hero_axe_basic_quick_last"}},
  "Weapon_Config": {"hero_axe_basic_quick": {"damage_config_id": "hero_axe_basic_quick_1", "reload_time": 0.5},
                    "hero_axe_basic_quick_last": {"damage_config_id": "hero_axe_basic_quick_last", "reload_time": 0}},
  "Damage_Action_Config": {"hero_axe_basic_quick_1": {"damage_amount": 10}, "hero_axe_basic_quick_last": {"damage_amount": 40},
                           "hero_bear_boost_push": {"damage_amount": 5}, "hero_bear_boost_end": {"damage_amount": 15}}
})";

// The count 3 passed in SetUpTestSuite must match the number of entries here; "Broken" takes -1 in
// place of an asset.
const Level_Map_Template TEMPLATES[] = {
    {"Fight", Assets::scripts_maps_spawners_monstery_lua},  // 10 x 10, 4 group areas, 3 spawners
    {"Level Entry", Assets::scripts_maps_level_entry_generic_lua},
    {"Broken", -1},  // its script gives no map: 0 x 0, no slots
};

// Returns a command with no spawner or group ids; callers add those afterwards.
Tiled_Map_Command Command(const char* name, int32_t count) {
    Tiled_Map_Command command;
    command.map_editor_id = name;
    command.map_spawn_count = count;
    return command;
}

// After the resize, count - 1 is the new slot: with 0 commands the array grows to 1 and items[0]
// is written.
void Add(Level_Config& level, const Tiled_Map_Command& command) {
    level.tiled_maps.Resize(level.tiled_maps.count + 1);
    level.tiled_maps.items[level.tiled_maps.count - 1] = command;
}

}  // namespace

// Runs once before the first SetUp of the suite, so the templates outlive every per-test database.
void Level_Tools_Test::SetUpTestSuite() { Prepare_Level_Meta_Data(nullptr, TEMPLATES, 3); }

void Level_Tools_Test::SetUp() {
    loader = Create_Game_Tweak_DB_Loader();
    // A new loader and database for each test, so one test's edits never reach another.
    db = loader->Load(FILE_TEXT, strlen(FILE_TEXT), "master.tweak.json");
    // The first two spawn groups are the player's own.
    db->Get_Group_Spawn_Config(Group_Spawn_Config_Id(0))->default_owner = Owner_Type::player;
    db->Get_Group_Spawn_Config(Group_Spawn_Config_Id(1))->default_owner = Owner_Type::player;

    // FIXTURE_EMPTY is not touched here and keeps no levels.
    Sequence(FIXTURE_SINGLE).levels.resize(1);
    std::vector<Level_Config>& levels = Sequence(FIXTURE_SEVEN).levels;
    levels.resize(7);
    // Each level gets distinct notes ("notes 0" to "notes 6") until some are overwritten below.
    for (size_t i = 0; i < levels.size(); ++i) levels[i].developer_notes = "notes " + std::to_string(i);

    Level_Config& single = levels[LEVEL_SINGLE_MAP];
    single.method = Level_Generation_Method::gen_single_map;
    // 1504 characters, the last four being " end".
    single.developer_notes = std::string(1500, 'n') + " end";
    Tiled_Map_Command fight = Command("Fight", 1);
    // Spawner 3 appears twice.
    fight.spawner_ids = {Spawner_Config_Id(3), Spawner_Config_Id(1), Spawner_Config_Id(3)};
    Add(single, fight);

    levels[LEVEL_UNKNOWN_MAP].method = Level_Generation_Method::gen_single_map;
    // "Gone Map" matches none of the three template names.
    Add(levels[LEVEL_UNKNOWN_MAP], Command("Gone Map", 1));

    Level_Config& maze = levels[LEVEL_MAZE];
    maze.method = Level_Generation_Method::gen_maze;
    maze.maze_params.maze_size = {3, 3};
    maze.maze_params.max_lake_count = 2;
    Add(maze, Command("Fight", 2));

    Level_Config& dungeon = levels[LEVEL_DUNGEON];
    dungeon.method = Level_Generation_Method::gen_dungeon;
    dungeon.dungeon_params.map_size = {31, 31};
    Tiled_Map_Command broken = Command("Broken", 1);
    broken.spawner_ids = {Spawner_Config_Id(2)};
    // The "Broken" template has no slots, yet the command holds one spawner and two group ids.
    broken.spawn_groups = {Group_Spawn_Config_Id(5), Group_Spawn_Config_Id(6)};
    Add(dungeon, broken);

    Level_Config& full = levels[LEVEL_FULL];
    full.method = Level_Generation_Method::gen_dungeon;
    // Fills the array exactly to CAPACITY (32).
    for (int i = 0; i < Tiled_Map_Command_Array::CAPACITY; ++i) Add(full, Command("Fight", 1));

    // gen_COUNT lies past the last real method.
    levels[LEVEL_NO_METHOD].method = Level_Generation_Method::gen_COUNT;
    levels[LEVEL_EMPTY_SINGLE].method = Level_Generation_Method::gen_single_map;

    Level_Editor_State& state = Get_Level_Editor_State();
    state.selected_sequence = FIXTURE_SEVEN;
    state.selected_level = 0;
    tools__level_editor__group_spacing = 5;
}

void Level_Tools_Test::TearDown() {
    Level_Clipboard_Clear();
    Tweak_Clipboard_Clear();
    debug__jump_to_this_level_seq = -1;
    debug__jump_to_this_level_idx = -1;
    debug__restart_level = false;
}

Level_Sequence_Config& Level_Tools_Test::Sequence(int32_t id) {
    // Dereferenced without a check, so the id must name a sequence that the loaded database holds.
    return *db->Get_Level_Sequence_Config(Level_Sequence_Config_Id(id));
}

// The index is used unchecked and must lie in 0..6.
Level_Config& Level_Tools_Test::Seven(int32_t index) { return Sequence(FIXTURE_SEVEN).levels[size_t(index)]; }
