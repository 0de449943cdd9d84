#pragma once
// The gameplay entities a level starts with beyond its maps and walls: the
// optional prisoner, shop, chest, golem statue, spirit dispenser and escaper on
// random free cells; the pairing of each map's enemy groups with its spawn
// areas; the spawner placeholders of each map made into spawners; and which
// story characters and portals the player's progress keeps.
#include "engine/reflection/engine_data_types.h"
#include "game/sim/cell_grid.h"
#include "game/sim/generated_level.h"
#include "game/levelgen/grid_bits.h"
#include "game/schema/config_id_tables.h"
#include "game/schema/enums_world.h"
#include "game/schema/value_enums.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <vector>

struct Random_Generator;

enum {
    KEEP_CLEAR_OF_PLAYER_SPAWN = 10,  // cells
    ENEMY_GROUP_PLACEMENT_CAPACITY = 256,
};

// An entity placed by these steps; `param` is its payload's number (the
// prisoner's minion, the shop's id), 0 for the others.
struct Placed_Entity {
    int32_t kind = -1;
    glm::vec3 position{0.0f, 0.0f, 0.0f};
    int32_t param = 0;
};

// What the free entities must keep clear of.
struct Free_Entity_Ground {
    glm::ivec2 size{0, 0};                              // at most 64 x 64 cells
    const std::vector<glm::vec2>* occupied = nullptr;   // every spawn of the level and its maps
    const Cell_Grid<int8_t>* corner_heights = nullptr;
    const Cell_Mask_64* painted = nullptr;              // cells with stamped tiles or painted terrain
    const glm::vec2* player_spawn = nullptr;            // centre of "Player Spawn"; null when the level has none
};

// Which free entities the level asks for, from its record, its status and the
// player's progress.
struct Free_Entity_Rules {
    Minion_Id prisoner_id = Minion_Id::NONE;
    bool prisoner_saved = false;
    Spawn_Probability spawn_healing = Spawn_Probability::none;
    Spawn_Probability spawn_chest = Spawn_Probability::none;
    Spawn_Probability spawn_golem = Spawn_Probability::none;
    Spawn_Probability spawn_spirit_dispenser = Spawn_Probability::none;
    bool spawn_escaper = false;
    int32_t escapers_caught = 0;  // the player's quest_escaper_caught
    bool last_level_of_sequence = false;
};

// Places prisoner, shop, chest, golem statue, spirit dispenser and escaper in
// this order, each on a random free cell (away from "Player Spawn", stamped
// ground and each other while there is room). The prisoner, shop and dispenser
// reserve their 3 x 3 cells as fixed areas. A kind that finds no cell logs
// "WARNING: Generate_Free_Gameplay_Entities: Failed to place entity %d!".
void Generate_Free_Gameplay_Entities(const Free_Entity_Ground& ground, const Free_Entity_Rules& rules,
                                     std::vector<Rect2DI>& fixed_areas, Random_Generator& stream,
                                     std::vector<Placed_Entity>& out);
// Every set cell also sets its four neighbours (inside `size`).
void Dilate_Cell_Mask(Cell_Mask_64& mask, glm::ivec2 size);

// Pairs each group of a map command with one of the map's spawn areas, both
// drawn at random and used once; the candidates are used up. Group ids that
// name no group, groups left when the areas run out and placements past 256
// are dropped, logged under `map_name`.
void Pair_Enemy_Groups(const Group_Spawn_Config_Id* groups, int32_t group_count,
                       std::vector<Enemy_Group_Candidate>& candidates, Random_Generator& stream,
                       std::vector<Enemy_Group_Placement>& placements, const char* map_name);

// The entity kind of a spawner record (kind 130 + id), -1 for no spawner.
int32_t Spawner_Entity_Kind(int32_t spawner_id);
// Turns a map's spawner placeholders (et_spawner_generic) into spawners of the
// command's ids, in shuffled order, each id used once. Placeholders left over,
// or given an id that names no spawner, become -1: the caller removes them.
void Assign_Map_Spawners(std::vector<int32_t>& kinds, const Spawner_Config_Id* ids, int32_t id_count,
                         Random_Generator& stream);

// The Moolama stands on four meta levels, one dialogue each; meeting it there
// sets that dialogue's shown flag.
struct Moolama_Appearance {
    Meta_Level_Id level;
    int32_t dialogue_group;  // Dialogue_Group_Id; its shown flag marks the meeting
};
// Null on the levels where the Moolama does not appear.
const Moolama_Appearance* Find_Moolama_Appearance(Meta_Level_Id level);

// What the player's progress says about the story characters and portals.
struct Story_Progress {
    bool master_quests_completed = false;
    bool boss_4_completed = false;
    bool moolama_met_here = false;  // the shown flag of this level's Moolama appearance
};
// Whether a spawn of `kind` stays on the level whose index, read as a meta
// level, is `level_index`.
bool Keep_Level_Spawn(int32_t kind, int32_t level_index, const Story_Progress& progress);

// Drops the spawns Keep_Level_Spawn rules out, each replaced by the last one
// (which is then looked at in its place).
template <typename Spawn, typename Kind_Of>
void Drop_Ruled_Out_Spawns(std::vector<Spawn>& spawns, Kind_Of kind_of, int32_t level_index, const Story_Progress& progress) {
    for (size_t i = 0; i < spawns.size();) {
        if (Keep_Level_Spawn(kind_of(spawns[i]), level_index, progress)) {
            ++i;
            continue;
        }
        spawns[i] = spawns.back();
        spawns.pop_back();
    }
}

// ---- The pipeline's steps over a generated level

struct Level_Config;
struct Level_Id;
struct Level_Persistent_Status;
struct Game_Results_Persistent_Status;
struct Tweak_DB;

// The level's optional entities (see above), with its record, the player's
// progress and this level's status; appended to the level's spawns, reserved
// cells added to the scratch's fixed areas.
void Generate_Free_Gameplay_Entities(const Tweak_DB& db, const Level_Config& config, const Level_Id& id,
                                     const Game_Results_Persistent_Status& status,
                                     const Level_Persistent_Status& level_status, Random_Generator& stream,
                                     Generated_Level& level);
// Pairs every map's group candidates with its command's spawn groups. The
// level entry's map (command -1) has no command: its candidates stay unused.
void Place_Enemy_Groups(const Level_Config& config, Random_Generator& stream, Generated_Level& level);
// Place_Enemy_Groups, then turns each command map's spawner placeholders into
// the command's spawners; placeholders left over are removed.
void Setup_Map_Spawners(const Level_Config& config, Random_Generator& stream, Generated_Level& level);
// Moves every map's entities into the level's spawns, puts every spawn on the
// ground and drops the story characters and portals the player's progress
// rules out; logs "Post_Fix_Level_Spawns: end: total entities %d".
void Post_Fix_Level_Spawns(const Level_Id& id, const Game_Results_Persistent_Status& status, Generated_Level& level);
