#pragma once
// Level sequences, levels with their generator parameters and Tiled map
// commands, and the economy of a world.
#include "engine/core/fixed_array.h"
#include "game/schema/config_ids.h"
#include "game/schema/config_types_field_rows.h"
#include "game/schema/enums_assets.h"
#include "game/schema/enums_config_ids_level.h"
#include "game/schema/enums_gameplay.h"
#include "game/schema/enums_l10n.h"
#include "game/schema/enums_world.h"
#include "game/schema/value_enums.h"

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

struct Tiled_Map_Command {
    std::string map_editor_id;
    int32_t map_spawn_count = 1;
    std::vector<Group_Spawn_Config_Id> spawn_groups;
    std::vector<Spawner_Config_Id> spawner_ids;
};

struct Level_Config_Maze_Params {
    glm::ivec2 maze_size = {2, 2};
    int32_t max_lake_count = 0;
    int32_t extra_wall_mods = 0;
    int32_t extra_gate_adds = 0;
    glm::ivec2 elevation_range = {1, 6};
};

struct Level_Config_Dungeon_Params {
    glm::ivec2 map_size = {31, 31};
    glm::ivec2 elevation_range = {2, 7};
};

struct Level_Config_Single_Map_Params {
    glm::ivec2 elevation_range = {1, 6};
};

// Up to 32 map commands and their count. Slots past the count hold empty
// commands; copies and comparisons only look at the live ones.
struct Tiled_Map_Command_Array {
    enum { CAPACITY = 32 };
    Tiled_Map_Command items[CAPACITY];
    int32_t count = 0;

    Tiled_Map_Command_Array() = default;
    Tiled_Map_Command_Array(const Tiled_Map_Command_Array& source) { Assign(source); }
    Tiled_Map_Command_Array& operator=(const Tiled_Map_Command_Array& source) {
        Assign(source);
        return *this;
    }
    // Empties this array from the last command down, then copies the source's live
    // commands in order. Assigning an array to itself changes nothing.
    void Assign(const Tiled_Map_Command_Array& source);
    // Grows with default commands or empties commands from the end; held to 0 .. CAPACITY.
    void Resize(int n);
};

struct Level_Config {
    using Maze_Params = Level_Config_Maze_Params;
    using Dungeon_Params = Level_Config_Dungeon_Params;
    using Single_Map_Params = Level_Config_Single_Map_Params;
    using Generation_Method = Level_Generation_Method;

    std::string developer_notes;
    bool allow_multiple_sprite_batches = false;
    bool is_debug_only = false;
    int32_t static_seed = -1;
    Level_Goal level_goal = Level_Goal::kill_captains;
    Level_Look_Config_Id level_look = Level_Look_Config_Id::NONE;
    L10n::Id display_name_override = L10n::Id::id_NONE;
    Music_Track music_track_override = Music_Track::COUNT;
    bool highlight_final_goal_entity = true;
    bool spawn_escaper = false;
    bool no_minions = false;
    Spawn_Probability spawn_healing = Spawn_Probability::default_sp;
    Spawn_Probability spawn_chest = Spawn_Probability::default_sp;
    Spawn_Probability spawn_spirit_dispenser = Spawn_Probability::none;
    Spawn_Probability spawn_golem = Spawn_Probability::none;
    Minion_Id prisoner_id = Minion_Id::NONE;
    Assets::Asset_Id level_script = Assets::Asset_Id::asset_id_NONE;
    Tiled_Map_Command_Array tiled_maps;
    Generation_Method method = Level_Generation_Method::gen_COUNT;
    Level_Config_Maze_Params maze_params;
    Level_Config_Dungeon_Params dungeon_params;
    Level_Config_Single_Map_Params single_map_params;
};

struct Level_Sequence_Config {
    L10n::Id display_name = L10n::Id::id_placeholder;
    World_Config_Id world_config_id = World_Config_Id::NONE;
    Music_Track music_track = Music_Track::music_overworld;
    int32_t completion_reward = 0;
    bool do_default_quest_complete_fx = true;
    bool is_quest_world = true;
    std::vector<Level_Config> levels;
};

struct World_Config {
    Game_Mode game_mode = Game_Mode::basic;
    int32_t healing_cost = 1000;
    int32_t loot_amount_treasure_chest = 250;
    int32_t loot_amount_escaper = 500;
    bool quest_bonus_enabled = true;
    int32_t quest_bonus_guaranteed = 100;
    int32_t quest_bonus_per_task = 200;
};

template <>
void Register_Config_Type<Tiled_Map_Command>(Type_Registry& registry);
template <>
void Register_Config_Type<Level_Config_Maze_Params>(Type_Registry& registry);
template <>
void Register_Config_Type<Level_Config_Dungeon_Params>(Type_Registry& registry);
template <>
void Register_Config_Type<Level_Config_Single_Map_Params>(Type_Registry& registry);
template <>
void Register_Config_Type<Level_Config>(Type_Registry& registry);
template <>
void Register_Config_Type<Level_Sequence_Config>(Type_Registry& registry);
template <>
void Register_Config_Type<World_Config>(Type_Registry& registry);

// Deep comparison: texts, every scalar, the live map commands with their lists, and
// the generator parameters bit for bit.
bool Level_Config_Equals(const Level_Config& a, const Level_Config& b);
bool Level_Sequence_Config_Equals(const Level_Sequence_Config& a, const Level_Sequence_Config& b);

// The load snapshot of a level sequence: a deep copy that restores and compares the
// whole sequence, levels included.
class Level_Sequence_Snapshot final : public Value_Holder {
public:
    explicit Level_Sequence_Snapshot(const Level_Sequence_Config& source) : copy(source) {}
    void Get(void* target) const override;
    bool Equals(const void* target) const override;

private:
    Level_Sequence_Config copy;
};

// The clone callback of Level_Sequence_Config.
std::unique_ptr<Value_Holder> Make_Level_Sequence_Snapshot(const void* instance);
