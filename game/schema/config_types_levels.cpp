/*
 * Registers level, level sequence and world records through row tables, and supplies the pieces a
 * row table cannot express. Level_Config::tiled_maps is a fixed-capacity array with a live count,
 * exposed to the registry as a resizable list by a custom adaptor. The equality functions compare
 * records member by member: strings and vectors by value, and the generation parameter blocks
 * bitwise. Level_Sequence_Snapshot keeps a full copy of a sequence so it can later restore it or
 * compare it against the live one.
 */
#include "game/schema/config_types_levels.h"

#include <cstring>

namespace {

// The live commands of a level's map command array as a list.
class Tiled_Map_Command_Array_Adaptor final : public Container_Adaptor {
public:
    // Count reports only the live commands, not CAPACITY.
    int Count(const void* field) const override { return static_cast<const Tiled_Map_Command_Array*>(field)->count; }
    // Delegates to the array's Resize, which clamps n into 0 to CAPACITY.
    void Resize(void* field, int n) const override { static_cast<Tiled_Map_Command_Array*>(field)->Resize(n); }
    // Indexes items directly with no check, so i must be below the current count.
    void* Element(void* field, int i) const override { return &static_cast<Tiled_Map_Command_Array*>(field)->items[i]; }
    bool Is_Resizable() const override { return true; }
    // The list can never grow past the array's fixed CAPACITY.
    int Capacity() const override { return Tiled_Map_Command_Array::CAPACITY; }
};

// A plain function, so its address fits the Make_Row_Adaptor pointer type in the tiled_maps row.
std::shared_ptr<Container_Adaptor> Make_Tiled_Map_Command_Array_Adaptor() {
    return std::make_shared<Tiled_Map_Command_Array_Adaptor>();
}

// Compares all four members. The two id vectors compare by size and then element by element, in
// order.
bool Tiled_Map_Command_Equals(const Tiled_Map_Command& a, const Tiled_Map_Command& b) {
    return a.map_editor_id == b.map_editor_id && a.map_spawn_count == b.map_spawn_count &&
           a.spawn_groups == b.spawn_groups && a.spawner_ids == b.spawner_ids;
}

// memcmp compares every byte, padding included, so callers compare only flat blocks built the same
// way.
template <typename T>
bool Same_Bits(const T& a, const T& b) {
    return memcmp(&a, &b, sizeof(T)) == 0;
}

// The two id lists have no default maker, and each gets a Vector_Adaptor so the registry can treat
// it as a list.
const Config_Row TILED_MAP_COMMAND_ROWS[] = {
    {"map_editor_id", offsetof(Tiled_Map_Command, map_editor_id), "std::string", Row_Default<std::string>},
    {"map_spawn_count", offsetof(Tiled_Map_Command, map_spawn_count), "int", Row_Default<int32_t>},
    {"spawn_groups", offsetof(Tiled_Map_Command, spawn_groups), "Group_Spawn_Config_Id", nullptr, Row_Adaptor<Vector_Adaptor<Group_Spawn_Config_Id>>},
    {"spawner_ids", offsetof(Tiled_Map_Command, spawner_ids), "Spawner_Config_Id", nullptr, Row_Adaptor<Vector_Adaptor<Spawner_Config_Id>>},
};

// Five rows. maze_size and elevation_range are integer pairs, and the rest are ints.
const Config_Row LEVEL_CONFIG_MAZE_PARAMS_ROWS[] = {
    {"maze_size", offsetof(Level_Config_Maze_Params, maze_size), "glm::ivec2", Row_Default<glm::ivec2>},
    {"max_lake_count", offsetof(Level_Config_Maze_Params, max_lake_count), "int", Row_Default<int32_t>},
    {"extra_wall_mods", offsetof(Level_Config_Maze_Params, extra_wall_mods), "int", Row_Default<int32_t>},
    {"extra_gate_adds", offsetof(Level_Config_Maze_Params, extra_gate_adds), "int", Row_Default<int32_t>},
    {"elevation_range", offsetof(Level_Config_Maze_Params, elevation_range), "glm::ivec2", Row_Default<glm::ivec2>},
};

// Two integer-pair rows, no ranges.
const Config_Row LEVEL_CONFIG_DUNGEON_PARAMS_ROWS[] = {
    {"map_size", offsetof(Level_Config_Dungeon_Params, map_size), "glm::ivec2", Row_Default<glm::ivec2>},
    {"elevation_range", offsetof(Level_Config_Dungeon_Params, elevation_range), "glm::ivec2", Row_Default<glm::ivec2>},
};

// A single row, so this block is a registered type with one field.
const Config_Row LEVEL_CONFIG_SINGLE_MAP_PARAMS_ROWS[] = {
    {"elevation_range", offsetof(Level_Config_Single_Map_Params, elevation_range), "glm::ivec2", Row_Default<glm::ivec2>},
};

// Enumerations and ids are registered through their 32-bit value. The "Level_Config::Maze_Params"
// style names in the last three rows match the names used at registration below, which is how
// these fields find their types. tiled_maps has no default and relies on the custom adaptor.
const Config_Row LEVEL_CONFIG_ROWS[] = {
    {"developer_notes", offsetof(Level_Config, developer_notes), "std::string", Row_Default<std::string>},
    {"allow_multiple_sprite_batches", offsetof(Level_Config, allow_multiple_sprite_batches), "bool", Row_Default<bool>},
    {"is_debug_only", offsetof(Level_Config, is_debug_only), "bool", Row_Default<bool>},
    {"static_seed", offsetof(Level_Config, static_seed), "int", Row_Default<int32_t>},
    {"level_goal", offsetof(Level_Config, level_goal), "Level_Goal", Row_Default<int32_t>},
    {"level_look", offsetof(Level_Config, level_look), "Level_Look_Config_Id", Row_Default<int32_t>},
    {"display_name_override", offsetof(Level_Config, display_name_override), "L10n::Id", Row_Default<int32_t>},
    {"music_track_override", offsetof(Level_Config, music_track_override), "Music_Track", Row_Default<int32_t>},
    {"highlight_final_goal_entity", offsetof(Level_Config, highlight_final_goal_entity), "bool", Row_Default<bool>},
    {"spawn_escaper", offsetof(Level_Config, spawn_escaper), "bool", Row_Default<bool>},
    {"no_minions", offsetof(Level_Config, no_minions), "bool", Row_Default<bool>},
    {"spawn_healing", offsetof(Level_Config, spawn_healing), "Spawn_Probability", Row_Default<int32_t>},
    {"spawn_chest", offsetof(Level_Config, spawn_chest), "Spawn_Probability", Row_Default<int32_t>},
    {"spawn_spirit_dispenser", offsetof(Level_Config, spawn_spirit_dispenser), "Spawn_Probability", Row_Default<int32_t>},
    {"spawn_golem", offsetof(Level_Config, spawn_golem), "Spawn_Probability", Row_Default<int32_t>},
    {"prisoner_id", offsetof(Level_Config, prisoner_id), "Minion_Id", Row_Default<int32_t>},
    {"level_script", offsetof(Level_Config, level_script), "Assets::Asset_Id", Row_Default<int32_t>},
    {"tiled_maps", offsetof(Level_Config, tiled_maps), "Tiled_Map_Command", nullptr, Make_Tiled_Map_Command_Array_Adaptor},
    {"method", offsetof(Level_Config, method), "Level_Config::Generation_Method", Row_Default<int32_t>},
    {"maze_params", offsetof(Level_Config, maze_params), "Level_Config::Maze_Params", Row_Record_Default<Level_Config_Maze_Params>},
    {"dungeon_params", offsetof(Level_Config, dungeon_params), "Level_Config::Dungeon_Params", Row_Record_Default<Level_Config_Dungeon_Params>},
    {"single_map_params", offsetof(Level_Config, single_map_params), "Level_Config::Single_Map_Params", Row_Record_Default<Level_Config_Single_Map_Params>},
};

// levels is a vector of Level_Config. It is typed by the name "Level_Config", the name used in the
// Level_Config registration below.
const Config_Row LEVEL_SEQUENCE_CONFIG_ROWS[] = {
    {"display_name", offsetof(Level_Sequence_Config, display_name), "L10n::Id", Row_Default<int32_t>},
    {"world_config_id", offsetof(Level_Sequence_Config, world_config_id), "World_Config_Id", Row_Default<int32_t>},
    {"music_track", offsetof(Level_Sequence_Config, music_track), "Music_Track", Row_Default<int32_t>},
    {"completion_reward", offsetof(Level_Sequence_Config, completion_reward), "int", Row_Default<int32_t>},
    {"do_default_quest_complete_fx", offsetof(Level_Sequence_Config, do_default_quest_complete_fx), "bool", Row_Default<bool>},
    {"is_quest_world", offsetof(Level_Sequence_Config, is_quest_world), "bool", Row_Default<bool>},
    {"levels", offsetof(Level_Sequence_Config, levels), "Level_Config", nullptr, Row_Adaptor<Vector_Adaptor<Level_Config>>},
};

// Seven scalar rows: one enum, five ints and one bool.
const Config_Row WORLD_CONFIG_ROWS[] = {
    {"game_mode", offsetof(World_Config, game_mode), "Game_Mode", Row_Default<int32_t>},
    {"healing_cost", offsetof(World_Config, healing_cost), "int", Row_Default<int32_t>},
    {"loot_amount_treasure_chest", offsetof(World_Config, loot_amount_treasure_chest), "int", Row_Default<int32_t>},
    {"loot_amount_escaper", offsetof(World_Config, loot_amount_escaper), "int", Row_Default<int32_t>},
    {"quest_bonus_enabled", offsetof(World_Config, quest_bonus_enabled), "bool", Row_Default<bool>},
    {"quest_bonus_guaranteed", offsetof(World_Config, quest_bonus_guaranteed), "int", Row_Default<int32_t>},
    {"quest_bonus_per_task", offsetof(World_Config, quest_bonus_per_task), "int", Row_Default<int32_t>},
};

}  // namespace

template <>
void Register_Config_Type<Tiled_Map_Command>(Type_Registry& registry) {
    // The name "Tiled_Map_Command" is the type_name used by the tiled_maps row, so the element
    // type resolves through this registration.
    Register_Config_Row_Type<Tiled_Map_Command>(registry, "Tiled_Map_Command", TILED_MAP_COMMAND_ROWS);
}

template <>
void Register_Config_Type<Level_Config_Maze_Params>(Type_Registry& registry) {
    // The registered name includes "Level_Config::" although the struct is
    // Level_Config_Maze_Params. The parameter block rows must use this exact text.
    Register_Config_Row_Type<Level_Config_Maze_Params>(registry, "Level_Config::Maze_Params", LEVEL_CONFIG_MAZE_PARAMS_ROWS);
}

template <>
void Register_Config_Type<Level_Config_Dungeon_Params>(Type_Registry& registry) {
    Register_Config_Row_Type<Level_Config_Dungeon_Params>(registry, "Level_Config::Dungeon_Params", LEVEL_CONFIG_DUNGEON_PARAMS_ROWS);
}

template <>
void Register_Config_Type<Level_Config_Single_Map_Params>(Type_Registry& registry) {
    Register_Config_Row_Type<Level_Config_Single_Map_Params>(registry, "Level_Config::Single_Map_Params", LEVEL_CONFIG_SINGLE_MAP_PARAMS_ROWS);
}

template <>
void Register_Config_Type<Level_Config>(Type_Registry& registry) {
    // Registers Level_Config under the name that the levels row of Level_Sequence_Config looks up.
    Register_Config_Row_Type<Level_Config>(registry, "Level_Config", LEVEL_CONFIG_ROWS);
}

template <>
void Register_Config_Type<Level_Sequence_Config>(Type_Registry& registry) {
    Register_Config_Row_Type<Level_Sequence_Config>(registry, "Level_Sequence_Config", LEVEL_SEQUENCE_CONFIG_ROWS);
}

template <>
void Register_Config_Type<World_Config>(Type_Registry& registry) {
    Register_Config_Row_Type<World_Config>(registry, "World_Config", WORLD_CONFIG_ROWS);
}

// Without the self check, Resize(0) would empty source before anything is copied, leaving the
// array cleared.
void Tiled_Map_Command_Array::Assign(const Tiled_Map_Command_Array& source) {
    if (&source == this) return;
    Resize(0);
    // Copies at most CAPACITY commands. count rises with each copied item, so a source longer than
    // CAPACITY is cut short at that size.
    for (int i = 0; i < source.count && i < CAPACITY; ++i) items[count++] = source.items[i];
}

void Tiled_Map_Command_Array::Resize(int n) {
    // Out-of-range sizes are clamped. For example, Resize(-3) empties the array and
    // Resize(CAPACITY + 5) fills it to CAPACITY.
    if (n < 0) n = 0;
    if (n > CAPACITY) n = CAPACITY;
    // Emptied slots give back their texts and lists; new ones start as default commands.
    while (count > n) items[--count] = Tiled_Map_Command();
    while (count < n) items[count++] = Tiled_Map_Command();
}

// Checks the notes string first, then every scalar, then the tiled map commands. The three
// parameter blocks are compared bitwise last, all three whatever the method.
bool Level_Config_Equals(const Level_Config& a, const Level_Config& b) {
    if (a.developer_notes != b.developer_notes) return false;
    if (a.allow_multiple_sprite_batches != b.allow_multiple_sprite_batches || a.is_debug_only != b.is_debug_only ||
        a.static_seed != b.static_seed || a.level_goal != b.level_goal || a.level_look != b.level_look ||
        a.display_name_override != b.display_name_override || a.music_track_override != b.music_track_override ||
        a.highlight_final_goal_entity != b.highlight_final_goal_entity || a.spawn_escaper != b.spawn_escaper ||
        a.no_minions != b.no_minions || a.spawn_healing != b.spawn_healing || a.spawn_chest != b.spawn_chest ||
        a.spawn_spirit_dispenser != b.spawn_spirit_dispenser || a.spawn_golem != b.spawn_golem ||
        a.prisoner_id != b.prisoner_id || a.level_script != b.level_script)
        return false;
    // Equal counts must be checked first so the loop below indexes only live items of both arrays.
    if (a.tiled_maps.count != b.tiled_maps.count) return false;
    for (int i = 0; i < a.tiled_maps.count; ++i)
        if (!Tiled_Map_Command_Equals(a.tiled_maps.items[i], b.tiled_maps.items[i])) return false;
    return a.method == b.method && Same_Bits(a.maze_params, b.maze_params) &&
           Same_Bits(a.dungeon_params, b.dungeon_params) && Same_Bits(a.single_map_params, b.single_map_params);
}

bool Level_Sequence_Config_Equals(const Level_Sequence_Config& a, const Level_Sequence_Config& b) {
    // The size check on levels is folded in here, so the loop below can index b.levels with the
    // same index as a.levels.
    if (a.display_name != b.display_name || a.world_config_id != b.world_config_id || a.music_track != b.music_track ||
        a.completion_reward != b.completion_reward ||
        a.do_default_quest_complete_fx != b.do_default_quest_complete_fx || a.is_quest_world != b.is_quest_world ||
        a.levels.size() != b.levels.size())
        return false;
    for (size_t i = 0; i < a.levels.size(); ++i)
        if (!Level_Config_Equals(a.levels[i], b.levels[i])) return false;
    return true;
}

// Writes the stored copy over the target record. Restoring into the snapshot's own copy is
// skipped.
void Level_Sequence_Snapshot::Get(void* target) const {
    Level_Sequence_Config& sequence = *static_cast<Level_Sequence_Config*>(target);
    if (&sequence != &copy) sequence = copy;
}

// Compares through Level_Sequence_Config_Equals, so two sequences with equal members count as
// equal even if they are different objects.
bool Level_Sequence_Snapshot::Equals(const void* target) const {
    return Level_Sequence_Config_Equals(copy, *static_cast<const Level_Sequence_Config*>(target));
}

// Copies the whole sequence, its levels included, into a snapshot held by unique_ptr, unlike the
// shared_ptr holders that row defaults return.
std::unique_ptr<Value_Holder> Make_Level_Sequence_Snapshot(const void* instance) {
    return std::make_unique<Level_Sequence_Snapshot>(*static_cast<const Level_Sequence_Config*>(instance));
}

