/*
 * Keeps one process-wide table with a row per map template. Prepare_Level_Meta_Data rebuilds the
 * table by running each template's script through Load_Tiled_Map from a zero seed state, recording
 * the map size, the enemy spawn area count and the generic spawner count, and then indexing every
 * row by a hash of its display name. Get_Level_Map_Size reads that index for single-map levels, so
 * a preparation must come first or those levels plan 0 x 0. The title and count queries read only
 * the configuration and the tweak database.
 */
#include "game/levelgen/level_meta_data.h"

#include "engine/core/clock.h"
#include "engine/core/hash.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "game/assets/asset_manifest.h"
#include "game/levelgen/tiled_map.h"
#include "game/schema/config_types_levels.h"
#include "game/schema/config_types_units.h"
#include "game/schema/enums_assets.h"
#include "game/schema/tweak_db.h"

#include <algorithm>
#include <unordered_map>

using namespace Assets;

// Display names are the keys that Get_Level_Map_Size matches against a map command's
// map_editor_id, so renaming an entry here changes which levels find a row.
const Level_Map_Template Level_Map_Template_Table[LEVEL_MAP_TEMPLATE_COUNT] = {
    {"Fight: Generic (small)", scripts_maps_fight_generic_small_lua},
    {"Fight: Generic", scripts_maps_fight_generic_lua},
    {"Fight: Generic (large)", scripts_maps_fight_generic_large_lua},
    {"Fight: Simple (targetters)", scripts_maps_fight_simple_targetter_towers_lua},
    {"Fight: Camp", scripts_maps_fight_camp_lua},
    {"Fight: Camp with towers", scripts_maps_fight_camp_towers_lua},
    {"Fight: Graveyard", scripts_maps_fight_graveyard_lua},
    {"Fight: Graveyard (small)", scripts_maps_fight_graveyard_small_lua},
    {"Fight: Fortress simple", scripts_maps_fight_fortress_lua},
    {"Fight: Fortress spawners", scripts_maps_fight_fortress_spawners_lua},
    {"Fight: Fortress with towers", scripts_maps_fight_fortress_towers_lua},
    {"Fight: Fortress (magn + spawn)", scripts_maps_fight_fortress_magnetic_towers_and_spawners_lua},
    {"Fight: Fortress with King", scripts_maps_fight_fortress_king_lua},
    {"Fight: Fortress metallic", scripts_maps_fight_fortress_metal_lua},
    {"Fight: Monstery simple (small)", scripts_maps_fight_monstery_basic_small_lua},
    {"Fight: Monstery simple", scripts_maps_fight_monstery_basic_lua},
    {"Fight: Monstery cannon solo", scripts_maps_fight_monstery_cannon_solo_lua},
    {"Fight: Monstery cannons", scripts_maps_fight_monstery_cannons_lua},
    {"Fight: Tower solo", scripts_maps_fight_tower_basic_solo_lua},
    {"Fight: Tower fortress solo", scripts_maps_fight_tower_fortress_solo_lua},
    {"Fight: Tower magnetic solo", scripts_maps_fight_tower_magnetic_solo_lua},
    {"Fight: Tower targetter solo", scripts_maps_fight_tower_targetter_solo_lua},
    {"Spawners: Solo", scripts_maps_spawners_solo_lua},
    {"Spawners: Generic", scripts_maps_spawners_generic_lua},
    {"Spawners: Graveyard (small)", scripts_maps_spawners_graveyard_small_lua},
    {"Spawners: Corrupt", scripts_maps_spawners_corrupt_lua},
    {"Spawners: Monstery", scripts_maps_spawners_monstery_lua},
    {"Spawners: Monstery with towers", scripts_maps_spawners_monstery_with_towers_lua},
    {"Solo: Tutorial", scripts_maps_solo_tutorial_1_lua},
    {"Solo: Quest 1-1-1", scripts_maps_solo_tutorial_2_lua},
    {"Solo: Fortress (tiny 1)", scripts_maps_solo_fortress_tiny_1_lua},
    {"Solo: Fortress (tiny 2)", scripts_maps_solo_fortress_tiny_2_lua},
    {"Solo: Fortress (small)", scripts_maps_solo_fortress_small_lua},
    {"Solo: Fortress (large)", scripts_maps_solo_fortress_large_lua},
    {"Solo: Cemetery", scripts_maps_solo_cemetery_lua},
    {"Solo: Monstery Captains A", scripts_maps_solo_monstery_captains_a_lua},
    {"Solo: Monstery Captains B", scripts_maps_solo_monstery_captains_b_lua},
    {"Solo: Desert Battle A", scripts_maps_solo_desert_battle_a_lua},
    {"Solo: Desert Battle B", scripts_maps_solo_desert_battle_b_lua},
    {"Solo: Desert Battle C", scripts_maps_solo_desert_battle_c_lua},
    {"Solo: Robot Battle A", scripts_maps_solo_robot_battle_a_lua},
    {"Solo: Robot Battle B", scripts_maps_solo_robot_battle_b_lua},
    {"Solo: Robot Battle C", scripts_maps_solo_robot_battle_c_lua},
    {"Solo: Master Quest - Castle 1", scripts_maps_solo_master_castle_1_lua},
    {"Solo: Master Quest - Castle 2", scripts_maps_solo_master_castle_2_lua},
    {"Solo: Master Quest - Castle 3", scripts_maps_solo_master_castle_3_lua},
    {"Solo: Master Quest - Castle 4", scripts_maps_solo_master_castle_4_lua},
    {"Solo: Master Quest - Castle 5", scripts_maps_solo_master_castle_5_lua},
    {"Solo: Master Quest - Asteroids 1", scripts_maps_solo_master_asteroids_1_lua},
    {"Solo: Master Quest - Battlefields 1", scripts_maps_solo_master_battlefields_1_lua},
    {"Solo: Master Quest - Battlefields 2", scripts_maps_solo_master_battlefields_2_lua},
    {"Solo: Master Quest - Battlefields 3", scripts_maps_solo_master_battlefields_3_lua},
    {"Solo: Meta Intro", scripts_maps_solo_meta_intro_lua},
    {"Solo: Meta World 1", scripts_maps_solo_meta_world_1_lua},
    {"Solo: Meta World 2", scripts_maps_solo_meta_world_2_lua},
    {"Solo: Meta World 3", scripts_maps_solo_meta_world_3_lua},
    {"Solo: Meta World 4", scripts_maps_solo_meta_world_4_lua},
    {"Solo: Meta Hub 1", scripts_maps_solo_meta_hub_1_lua},
    {"Solo: Meta Hub 2", scripts_maps_solo_meta_hub_2_lua},
    {"Solo: Meta Hub 3", scripts_maps_solo_meta_hub_3_lua},
    {"Solo: Meta Frogys Lair", scripts_maps_solo_meta_story_frog_lair_1_lua},
    {"Solo: Meta Storage Room", scripts_maps_solo_meta_storage_room_lua},
    {"Solo: Meta Weaponsmith", scripts_maps_solo_meta_weaponsmith_lua},
    {"Solo: Meta Cosmos Chamber", scripts_maps_solo_meta_cosmos_chamber_lua},
    {"Solo: Meta Death Room", scripts_maps_solo_meta_death_lua},
    {"Solo: Meta Assembly Corridor", scripts_maps_solo_meta_assembly_corridor_lua},
    {"Solo: Meta End", scripts_maps_solo_meta_end_lua},
    {"Solo: Meta End Secret", scripts_maps_solo_meta_end_secret_lua},
    {"Weaponsmith: Spirit Blast", scripts_maps_solo_weaponsmith_spirit_blast_lua},
    {"Weaponsmith: Machine Gun", scripts_maps_solo_weaponsmith_machine_gun_lua},
    {"Weaponsmith: Mines", scripts_maps_solo_weaponsmith_mines_lua},
    {"Weaponsmith: Grenade", scripts_maps_solo_weaponsmith_grenade_lua},
    {"Weaponsmith: Vortex", scripts_maps_solo_weaponsmith_vortex_lua},
    {"Weaponsmith: Flamethrower", scripts_maps_solo_weaponsmith_flamethrower_lua},
    {"Weaponsmith: Orbital", scripts_maps_solo_weaponsmith_orbital_lua},
    {"Weaponsmith: Candy Gun", scripts_maps_solo_weaponsmith_candy_gun_lua},
    {"Weaponsmith: Sheepinator", scripts_maps_solo_weaponsmith_sheepinator_lua},
    {"Solo: Menu Background", scripts_maps_solo_menu_background_lua},
    {"Boss: 1", scripts_maps_boss_1_arena_lua},
    {"Boss: 2", scripts_maps_boss_2_arena_lua},
    {"Boss: 3", scripts_maps_boss_3_arena_lua},
    {"Boss: 4", scripts_maps_boss_4_arena_lua},
    {"Boss: 5", scripts_maps_boss_5_arena_lua},
    {"Boss: 6", scripts_maps_boss_6_arena_lua},
    {"Boss: Sheeeeeeeepo!", scripts_maps_boss_sheep_arena_lua},
    {"Boss: mystery 1", scripts_maps_boss_1_mystery_lua},
    {"Boss: mystery 2", scripts_maps_boss_2_mystery_lua},
    {"Boss: mystery 3", scripts_maps_boss_3_mystery_lua},
    {"Boss: mystery 4", scripts_maps_boss_4_mystery_lua},
    {"Debug Tile", scripts_maps_debug_tile_lua},
    {"Debug Shopping (solo)", scripts_maps_debug_shopping_lua},
    {"Level Entry", scripts_maps_level_entry_generic_lua},
};

namespace {

// Rows live from program start to exit; a rebuild empties and refills them in place.
struct Level_Meta_Data_Table {
    // A fixed array, so row pointers held by the index and by views stay put across rebuilds; only
    // their contents are overwritten.
    Level_Meta_Data rows[LEVEL_META_DATA_CAPACITY];
    int32_t count = 0;
    // Keyed by the Djb2 hash of the display name, not the name itself; when two names give one
    // key, the row indexed later wins.
    std::unordered_map<uint32_t, const Level_Meta_Data*> by_name;
};

// The function-local static is constructed on first use, which is whichever of the table functions
// runs first.
Level_Meta_Data_Table& Meta_Data() {
    static Level_Meta_Data_Table table;
    return table;
}

// Ids are indices into the database table, so only 0 .. size - 1 are valid.
bool Has_Instance(const Tweak_DB& db, int table, int32_t id) { return id >= 0 && size_t(id) < db.tables[table].size(); }

// Both the group id and its unit id are checked before either record is read, so an id outside its
// table counts as not a captain.
bool Is_Captain_Group(const Tweak_DB& db, Group_Spawn_Config_Id group) {
    if (!Has_Instance(db, CONFIG_TABLE_Group_Spawn_Config, int32_t(group))) return false;
    const Unit_Config_Id unit = db.Get_Group_Spawn_Config(group)->unit_type;
    return Has_Instance(db, CONFIG_TABLE_Unit_Config, int32_t(unit)) && db.Get_Unit_Config(unit)->is_captain;
}

}  // namespace

int32_t Prepare_All_Level_Meta_Data(const Resource_Bundle* script_bundle) {
    return Prepare_Level_Meta_Data(script_bundle, Level_Map_Template_Table, LEVEL_MAP_TEMPLATE_COUNT);
}

int32_t Prepare_Level_Meta_Data(const Resource_Bundle* script_bundle, const Level_Map_Template* templates,
                                int32_t template_count) {
    Level_Meta_Data_Table& table = Meta_Data();
    // Count and index are reset first: rows left over from a longer earlier run are no longer
    // reported, and the index holds no pointers to rows about to be rewritten.
    table.count = 0;
    table.by_name.clear();
    const Timer timer;
    // Clamping keeps table.count++ inside the 256-row array.
    if (template_count > LEVEL_META_DATA_CAPACITY) {
        Log_Message("Prepare_All_Level_Meta_Data: %d templates; the rows hold the first %d.", int(template_count),
                    int(LEVEL_META_DATA_CAPACITY));
        template_count = LEVEL_META_DATA_CAPACITY;
    }
    // Stays -1 until Load_Tiled_Map writes the id of a failed shared script through the pointer it
    // is given.
    int32_t failed_shared_script = -1;
    for (int32_t t = 0; t < template_count; ++t) {
        const Level_Map_Template& entry = templates[t];
        // Every template still gets a row with its name and script even when it is skipped below,
        // so row i always belongs to template i; the reset gives skipped rows 0 x 0 and zero
        // counts instead of values from the last rebuild.
        Level_Meta_Data& row = table.rows[table.count++];
        row = Level_Meta_Data();
        row.display_name = entry.display_name;
        row.map_script = entry.map_script;
        // The same scripts with the same seed fail the same way for every
        // template; a script caught in an endless loop would cost its whole
        // budget again for each one.
        if (failed_shared_script >= 0) continue;
        // A fresh generator for each template makes each measured map independent of the templates
        // before it.
        Random_Generator random(Random_Generator::ZERO_SEED_STATE);
        const std::shared_ptr<Tiled_Map> map =
            Load_Tiled_Map(script_bundle, entry.map_script, random, TERRAIN_TILE_SET_MAX_TILES, &failed_shared_script);
        // Once set, the check at the top of the loop skips every later template. For example, a
        // failure at t = 0 among 92 templates logs that 91 were not tried.
        if (failed_shared_script >= 0) {
            const char* id = Get_Asset_Id_String(failed_shared_script);
            Log_Message("Prepare_All_Level_Meta_Data: '%s', which every template runs, failed; no template can be "
                        "built, the %d after '%s' are not tried.",
                        id ? id : "?", int(template_count - t - 1), entry.display_name);
            continue;
        }
        // Only reached when no shared script failed, so the failure belongs to this template
        // alone.
        if (!map) {
            Log_Message("Prepare_All_Level_Meta_Data: template '%s' gave no map; it plans 0 x 0 cells.",
                        entry.display_name);
            continue;
        }
        row.map_width = map->width;
        row.map_height = map->height;
        row.enemy_spawn_area_count = int32_t(map->enemy_spawn_areas.size());
        // Only entity spawns of kind et_spawner_generic count; other entity spawns are ignored.
        row.spawner_count = int32_t(std::count_if(map->entity_spawns.begin(), map->entity_spawns.end(), [](const auto& e) {
            return e.entity_id == Entity_Type::et_spawner_generic;
        }));
    }
    // Indexing runs in row order, so a later row with the same key replaces the earlier one.
    for (int32_t i = 0; i < table.count; ++i) table.by_name[Djb2_Hash(table.rows[i].display_name)] = &table.rows[i];
    Log_Message("Prepare_All_Level_Meta_Data: Done. (time elapsed: %f)", timer.Elapsed());
    return failed_shared_script;
}

// A null name gives null; matching compares hashes only.
const Level_Meta_Data* Find_Level_Meta_Data(const char* display_name) {
    if (!display_name) return nullptr;
    const Level_Meta_Data_Table& table = Meta_Data();
    const auto found = table.by_name.find(Djb2_Hash(display_name));
    return found == table.by_name.end() ? nullptr : found->second;
}

// The view points into the static rows: its count is 0 before the first preparation, and a rebuild
// changes what it shows.
Level_Meta_Data_View Get_All_Level_Meta_Data() {
    const Level_Meta_Data_Table& table = Meta_Data();
    return {table.rows, table.count};
}

// For example, (7, 0) becomes (5, 1).
glm::ivec2 Clamp_Maze_Size(glm::ivec2 maze_size) {
    return glm::ivec2(std::clamp(maze_size.x, 1, int(MAZE_MAX_SIDE)), std::clamp(maze_size.y, 1, int(MAZE_MAX_SIDE)));
}

// For example, (3, 100) becomes (5, 64).
glm::ivec2 Clamp_Dungeon_Size(glm::ivec2 map_size) {
    return glm::ivec2(std::clamp(map_size.x, int(DUNGEON_MIN_SIDE), int(DUNGEON_MAX_SIDE)),
                      std::clamp(map_size.y, int(DUNGEON_MIN_SIDE), int(DUNGEON_MAX_SIDE)));
}

// A single map takes its size from the prepared row of its template; a maze is its clamped size
// times 12, so (3, 2) gives (36, 24); a dungeon is its clamped size. Any other method gives (0, 0)
// without a log.
glm::ivec2 Get_Level_Map_Size(const Level_Config& level) {
    switch (level.method) {
    case Level_Generation_Method::gen_single_map: {
        // Only the first map command's template decides the size.
        if (level.tiled_maps.count <= 0) {
            Log_Message("Get_Level_Map_Size: a single-map level without a map command plans no map.");
            return {0, 0};
        }
        const std::string& name = level.tiled_maps.items[0].map_editor_id;
        const Level_Meta_Data* row = Find_Level_Meta_Data(name.c_str());
        if (!row) {
            Log_Message("Get_Level_Map_Size: no map template is named '%s'.", name.c_str());
            return {0, 0};
        }
        return {row->map_width, row->map_height};
    }
    case Level_Generation_Method::gen_maze:
        return Clamp_Maze_Size(level.maze_params.maze_size) * int(MAZE_BLOCK_CELLS);
    case Level_Generation_Method::gen_dungeon:
        return Clamp_Dungeon_Size(level.dungeon_params.map_size);
    default:
        return {0, 0};
    }
}

// The sequence id is checked before the index, so neither lookup reads outside its table.
Level_Display_Name Get_Level_Display_Name(const Tweak_DB& db, Level_Sequence_Config_Id sequence, int32_t level_index) {
    Level_Display_Name name;
    if (!Has_Instance(db, CONFIG_TABLE_Level_Sequence_Config, int32_t(sequence))) {
        Log_Message("Get_Level_Display_Name: %d is not a level sequence.", int(sequence));
        return name;
    }
    const Level_Sequence_Config& config = *db.Get_Level_Sequence_Config(sequence);
    if (level_index < 0 || size_t(level_index) >= config.levels.size()) {
        Log_Message("Get_Level_Display_Name: sequence %d has no level %d.", int(sequence), int(level_index));
        return name;
    }
    const Level_Config& level = config.levels[size_t(level_index)];
    // An override replaces the whole title and leaves the suffix empty.
    if (level.display_name_override != L10n::Id::id_NONE) {
        name.title = level.display_name_override;
        return name;
    }
    name.title = config.display_name;
    // For example, index 2 in a sequence of 5 levels gives "3/5".
    name.suffix.Format("%d/%d", int(level_index) + 1, int(config.levels.size()));
    return name;
}

// For example, a command with 3 spawn groups and a map_spawn_count of 2 adds 6.
int32_t Count_Level_Enemy_Groups(const Level_Config& level) {
    int32_t count = 0;
    for (int32_t i = 0; i < level.tiled_maps.count; ++i)
        count += int32_t(level.tiled_maps.items[i].spawn_groups.size()) * level.tiled_maps.items[i].map_spawn_count;
    return count;
}

// Counts entries of spawner_ids, weighted the same way as the enemy groups.
int32_t Count_Level_Spawners(const Level_Config& level) {
    int32_t count = 0;
    for (int32_t i = 0; i < level.tiled_maps.count; ++i)
        count += int32_t(level.tiled_maps.items[i].spawner_ids.size()) * level.tiled_maps.items[i].map_spawn_count;
    return count;
}

// Each captain entry counts, repeats included. For example, groups {captain, melee, captain} with
// a map_spawn_count of 2 give 2 * 2 = 4.
int32_t Count_Command_Captain_Groups(const Tweak_DB& db, const Tiled_Map_Command& command) {
    int32_t captains = 0;
    for (Group_Spawn_Config_Id group : command.spawn_groups)
        if (Is_Captain_Group(db, group)) ++captains;
    return captains * command.map_spawn_count;
}

int32_t Count_Level_Captain_Groups(const Tweak_DB& db, const Level_Config& level) {
    int32_t count = 0;
    for (int32_t i = 0; i < level.tiled_maps.count; ++i) count += Count_Command_Captain_Groups(db, level.tiled_maps.items[i]);
    return count;
}

// Counts maps, not groups: a command with 3 captain groups and a map_spawn_count of 2 adds 2.
int32_t Count_Captain_Maps(const Tweak_DB& db, const Level_Config& level) {
    int32_t count = 0;
    for (int32_t i = 0; i < level.tiled_maps.count; ++i)
        if (Count_Command_Captain_Groups(db, level.tiled_maps.items[i]) > 0) count += level.tiled_maps.items[i].map_spawn_count;
    return count;
}

// Only prisoner ids 0 .. 3 count; negative ids and ids above 3 do not.
int32_t Count_Levels_With_Prisoner(const Level_Sequence_Config& sequence) {
    int32_t count = 0;
    for (const Level_Config& level : sequence.levels)
        if (int32_t(level.prisoner_id) >= 0 && int32_t(level.prisoner_id) <= 3) ++count;
    return count;
}
