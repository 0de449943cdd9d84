/*
 * Places a level's free gameplay entities and sorts out the spawns of its stamped maps, all from
 * one random stream. Free entities take random cells clear of spawns, water, the border and fixed
 * areas, and they prefer cells away from painted ground, the player spawn and entities placed
 * before them. Shops, prisoners and spirit dispensers also reserve a fixed area.
 * Setup_Map_Spawners pairs each map's enemy groups with its spawn areas and turns generic spawner
 * placeholders into spawner kinds. Post_Fix_Level_Spawns then moves every map spawn into the level
 * list, puts each on the terrain and drops the story spawns that progress rules out.
 */
#include "game/levelgen/gameplay_placement.h"

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "game/levelgen/mt19937_shuffle.h"
#include "game/schema/config_types_levels.h"
#include "game/schema/enums_entity_type.h"
#include "game/schema/level_id.h"
#include "game/schema/tweak_db.h"
#include "game/sim/persistent_status.h"
#include "game/sim/progress_queries.h"
#include "game/sim/terrain.h"

#include <glm/common.hpp>

#include <algorithm>

namespace {

constexpr glm::ivec2 SIDES[4] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};

// A cell is wet when any of its four corners inside the grid is below 0. With no heights given, no
// cell is wet.
bool Cell_Wet(const Cell_Grid<int8_t>* heights, int32_t x, int32_t y) {
    if (!heights) return false;
    const glm::ivec2 corners[4] = {{x, y}, {x + 1, y}, {x, y + 1}, {x + 1, y + 1}};
    for (const glm::ivec2& c : corners)
        if (heights->Inside(c.x, c.y) && heights->At(c.x, c.y) < 0) return true;
    return false;
}

void Set_Rect(Cell_Mask_64& mask, glm::ivec2 lo, glm::ivec2 hi) {
    for (int32_t y = lo.y; y < hi.y; ++y)
        for (int32_t x = lo.x; x < hi.x; ++x) mask.Set(x, y);
}

// The placement state: free cells, cells kept clear, and where things went.
struct Free_Cells {
    glm::ivec2 size;
    // Cells that are never chosen.
    Cell_Mask_64 blocked;
    // Cells that are chosen only when every free cell is among them.
    Cell_Mask_64 keep_clear;

    // Prefers a free cell outside the kept-clear cells; (-1, -1) when none is free.
    glm::ivec2 Find(Random_Generator& stream) const {
        std::vector<glm::ivec2> free, clear;
        for (int32_t y = 0; y < size.y; ++y)
            for (int32_t x = 0; x < size.x; ++x) {
                if (blocked.Get(x, y)) continue;
                free.push_back({x, y});
                if (!keep_clear.Get(x, y)) clear.push_back({x, y});
            }
        // Kept-clear cells are used only when no free cell lies outside them, and the stream is
        // not drawn when nothing is free.
        const std::vector<glm::ivec2>& from = clear.empty() ? free : clear;
        if (from.empty()) return {-1, -1};
        return from[stream.Next_Below(uint32_t(from.size()))];
    }
};

// The float is drawn first, for every entity, so the stream advances the same whatever the
// probability. Each placed entity then marks a square of up to 13 x 13 as kept clear, steering
// later entities elsewhere.
void Place_Free_Entity(Free_Cells& cells, int32_t kind, float probability, bool reserve, int32_t param,
                       std::vector<Rect2DI>& fixed_areas, Random_Generator& stream, std::vector<Placed_Entity>& out) {
    if (probability < stream.Next_Float()) return;
    const glm::ivec2 cell = cells.Find(stream);
    if (cell.x < 0) {
        Log_Message("WARNING: Generate_Free_Gameplay_Entities: Failed to place entity %d!", kind);
        return;
    }
    if (reserve) {
        // A reserved entity blocks and registers the clipped 3 x 3 square around its cell. In a
        // large level, cell (0, 5) reserves {(0, 4), (2, 7)}.
        const Rect2DI area = {glm::max(cell - 1, glm::ivec2(0)), glm::min(cell + 2, cells.size)};
        fixed_areas.push_back(area);
        Set_Rect(cells.blocked, area.min, area.max);
    }
    Set_Rect(cells.keep_clear, glm::max(cell - 6, glm::ivec2(0)), glm::min(cell + 7, cells.size));
    out.push_back({kind, {float(cell.x) + 0.5f, float(cell.y) + 0.5f, 0.0f}, param});
}

// always gives 1, default_sp gives the default passed in, and anything else gives 0.
float Probability_Of(Spawn_Probability p, float by_default) {
    return p == Spawn_Probability::always ? 1.0f : p == Spawn_Probability::default_sp ? by_default : 0.0f;
}

}  // namespace

// Reads from a copy, so cells set here do not spread any further. For example, the single cell (3,
// 3) becomes a plus of five cells, clipped to size.
void Dilate_Cell_Mask(Cell_Mask_64& mask, glm::ivec2 size) {
    const Cell_Mask_64 before = mask;
    for (int32_t y = 0; y < size.y; ++y)
        for (int32_t x = 0; x < size.x; ++x)
            if (before.Get(x, y))
                for (const glm::ivec2& d : SIDES)
                    if (x + d.x >= 0 && y + d.y >= 0 && x + d.x < size.x && y + d.y < size.y) mask.Set(x + d.x, y + d.y);
}

// Blocked cells start as spawn points (truncated to their cell) and wet cells, which are then
// grown by one. The border ring and the fixed areas are added after that and are not grown.
// Kept-clear cells are the painted cells and those within KEEP_CLEAR_OF_PLAYER_SPAWN of the spawn
// centre, grown by one. Entities are placed in a fixed order, so earlier ones get first pick.
void Generate_Free_Gameplay_Entities(const Free_Entity_Ground& ground, const Free_Entity_Rules& rules,
                                     std::vector<Rect2DI>& fixed_areas, Random_Generator& stream,
                                     std::vector<Placed_Entity>& out) {
    Free_Cells cells;
    cells.size = glm::clamp(ground.size, glm::ivec2(0), glm::ivec2(LEVEL_MAX_CELLS));
    const glm::ivec2 size = cells.size;
    if (ground.occupied)
        for (const glm::vec2& p : *ground.occupied)
            if (p.x >= 0.0f && p.y >= 0.0f) cells.blocked.Set(int32_t(p.x), int32_t(p.y));
    for (int32_t y = 0; y < size.y; ++y)
        for (int32_t x = 0; x < size.x; ++x)
            if (Cell_Wet(ground.corner_heights, x, y)) cells.blocked.Set(x, y);
    Dilate_Cell_Mask(cells.blocked, size);
    for (int32_t x = 0; x < size.x; ++x) {
        cells.blocked.Set(x, 0);
        cells.blocked.Set(x, size.y - 1);
    }
    for (int32_t y = 0; y < size.y; ++y) {
        cells.blocked.Set(0, y);
        cells.blocked.Set(size.x - 1, y);
    }
    for (const Rect2DI& area : fixed_areas) Set_Rect(cells.blocked, glm::max(area.min, glm::ivec2(0)), glm::min(area.max, size));

    for (int32_t y = 0; y < size.y; ++y)
        for (int32_t x = 0; x < size.x; ++x) {
            bool keep = ground.painted && ground.painted->Get(x, y);
            // The distance runs from the cell centre to the spawn centre and is compared squared.
            if (ground.player_spawn) {
                const glm::vec2 d = glm::vec2(float(x) + 0.5f, float(y) + 0.5f) - *ground.player_spawn;
                keep |= d.x * d.x + d.y * d.y < float(KEEP_CLEAR_OF_PLAYER_SPAWN * KEEP_CLEAR_OF_PLAYER_SPAWN);
            }
            if (keep) cells.keep_clear.Set(x, y);
        }
    Dilate_Cell_Mask(cells.keep_clear, size);

    const int32_t prisoner = int32_t(rules.prisoner_id);
    // Only an unsaved prisoner with an id of 0 .. 3 is placed; it is always placed and carries its
    // id.
    if (!rules.prisoner_saved && prisoner >= 0 && prisoner <= 3)
        Place_Free_Entity(cells, Entity_Type::et_prisoner, 1.0f, true, prisoner, fixed_areas, stream, out);
    // Any setting other than none places the shop, and likewise the golem and dispenser below,
    // with probability 1. The chest's default, by contrast, is 0.62.
    Place_Free_Entity(cells, Entity_Type::et_shop, rules.spawn_healing != Spawn_Probability::none ? 1.0f : 0.0f, true, 0,
                      fixed_areas, stream, out);
    Place_Free_Entity(cells, Entity_Type::et_loot_chest, Probability_Of(rules.spawn_chest, 0.62f), false, 0, fixed_areas,
                      stream, out);
    Place_Free_Entity(cells, Entity_Type::et_golem_statue, rules.spawn_golem != Spawn_Probability::none ? 1.0f : 0.0f,
                      false, 0, fixed_areas, stream, out);
    Place_Free_Entity(cells, Entity_Type::et_spirit_dispenser,
                      rules.spawn_spirit_dispenser != Spawn_Probability::none ? 1.0f : 0.0f, true, 0, fixed_areas, stream,
                      out);
    // The escaper comes only while none has been caught: always on a sequence's last level, and
    // otherwise with probability 0.66.
    const bool escaper = rules.spawn_escaper && rules.escapers_caught < 1;
    Place_Free_Entity(cells, Entity_Type::et_unit_escaper, escaper ? (rules.last_level_of_sequence ? 1.0f : 0.66f) : 0.0f,
                      false, 0, fixed_areas, stream, out);
}

// Invalid group ids are logged and left out. Each round removes one random candidate and one
// random group by swapping in the last entry, using two draws, until either list runs out. Past
// ENEMY_GROUP_PLACEMENT_CAPACITY placements, a pair is still used up but is only logged. Unused
// candidates are discarded, so 3 candidates and 2 groups give 2 placements and lose 1 candidate.
void Pair_Enemy_Groups(const Group_Spawn_Config_Id* groups, int32_t group_count,
                       std::vector<Enemy_Group_Candidate>& candidates, Random_Generator& stream,
                       std::vector<Enemy_Group_Placement>& placements, const char* map_name) {
    std::vector<Group_Spawn_Config_Id> left;
    for (int32_t i = 0; i < group_count; ++i) {
        if (Is_Valid_Group_Spawn_Config_Id(groups[i]))
            left.push_back(groups[i]);
        else
            Log_Message("Place_Enemy_Groups: map \"%s\" names group %d, which is no group; left out.", map_name,
                        int32_t(groups[i]));
    }
    while (!left.empty() && !candidates.empty()) {
        const uint32_t c = stream.Next_Below(uint32_t(candidates.size()));
        const Enemy_Group_Candidate candidate = candidates[c];
        candidates[c] = candidates.back();
        candidates.pop_back();
        const uint32_t g = stream.Next_Below(uint32_t(left.size()));
        const Group_Spawn_Config_Id group = left[g];
        left[g] = left.back();
        left.pop_back();
        if (int32_t(placements.size()) >= ENEMY_GROUP_PLACEMENT_CAPACITY) {
            Log_Message("Place_Enemy_Groups: map \"%s\" already holds %d groups; group %d left out.", map_name,
                        int32_t(ENEMY_GROUP_PLACEMENT_CAPACITY), int32_t(group));
            continue;
        }
        placements.push_back({candidate.x, candidate.y, candidate.army, group});
    }
    if (!left.empty())
        Log_Message("Place_Enemy_Groups: map \"%s\" has no spawn area left for %d of its groups; they are left out.",
                    map_name, int32_t(left.size()));
    candidates.clear();
}

// Spawner kinds follow et_skeleton_crystal in id order, so id 2 gives et_skeleton_crystal + 2.
// Invalid ids give -1.
int32_t Spawner_Entity_Kind(int32_t spawner_id) {
    return Is_Valid_Spawner_Config_Id(Spawner_Config_Id(spawner_id)) ? Entity_Type::et_skeleton_crystal + spawner_id : -1;
}

// Placeholder positions are shuffled with an Mt19937 seeded by one stream draw, and each in turn
// takes a random remaining id, so no id is used twice. Leftover placeholders become -1, like those
// given an unknown id. For example, 3 placeholders and 2 ids leave one placeholder at -1, and no
// ids leave them all at -1.
void Assign_Map_Spawners(std::vector<int32_t>& kinds, const Spawner_Config_Id* ids, int32_t id_count,
                         Random_Generator& stream) {
    std::vector<int32_t> placeholders;
    for (size_t i = 0; i < kinds.size(); ++i)
        if (kinds[i] == Entity_Type::et_spawner_generic) placeholders.push_back(int32_t(i));
    Mt19937 generator(stream.Next());
    Mt19937_Shuffle(placeholders.data(), int32_t(placeholders.size()), generator);
    std::vector<Spawner_Config_Id> left(ids, ids + std::max(id_count, 0));
    int32_t unknown = 0;
    for (const int32_t index : placeholders) {
        if (left.empty()) break;
        const uint32_t k = stream.Next_Below(uint32_t(left.size()));
        const int32_t kind = Spawner_Entity_Kind(int32_t(left[k]));
        left[k] = left.back();
        left.pop_back();
        kinds[size_t(index)] = kind;
        unknown += kind == -1 ? 1 : 0;
    }
    if (unknown > 0) Log_Message("Setup_Map_Spawners: %d spawner ids name no spawner; their places stay empty.", unknown);
    for (int32_t& kind : kinds)
        if (kind == Entity_Type::et_spawner_generic) kind = -1;
}

// Returns a pointer into the static table, or null for a level with no row.
const Moolama_Appearance* Find_Moolama_Appearance(Meta_Level_Id level) {
    // The shown flags of dialogue groups moolama_step_1 .. moolama_step_4.
    static const Moolama_Appearance TABLE[] = {
        {Meta_Level_Id::hub_1, 55},
        {Meta_Level_Id::weaponsmith, 56},
        {Meta_Level_Id::hub_3, 57},
        {Meta_Level_Id::world_4, 58},
    };
    for (const Moolama_Appearance& row : TABLE)
        if (row.level == level) return &row;
    return nullptr;
}

// The meta god stays until the master quests are done, and the final boss portal appears only
// after. The shady bird always stays at the game ending. After boss 4 it stays only in the three
// hubs; before that, only on levels world_1 .. world_4 by enum order. The moolama stays at the
// game ending, on unlisted levels, or where it was not yet met. Every other kind stays.
bool Keep_Level_Spawn(int32_t kind, int32_t level_index, const Story_Progress& progress) {
    const Meta_Level_Id level = Meta_Level_Id(level_index);
    switch (kind) {
    case Entity_Type::et_story_meta_god:
        return !progress.master_quests_completed;
    case Entity_Type::et_story_moolama:
        // Where no appearance is listed nothing says it was met: it stays.
        return level == Meta_Level_Id::game_ending || !Find_Moolama_Appearance(level) || !progress.moolama_met_here;
    case Entity_Type::et_story_shady_bird:
        if (level == Meta_Level_Id::game_ending) return true;
        if (progress.boss_4_completed)
            return level == Meta_Level_Id::hub_1 || level == Meta_Level_Id::hub_2 || level == Meta_Level_Id::hub_3;
        return level >= Meta_Level_Id::world_1 && level <= Meta_Level_Id::world_4;
    case Entity_Type::et_portal_final_boss:
        return progress.master_quests_completed;
    default:
        return true;
    }
}

// ---- The pipeline's steps over a generated level

namespace {

// Collects the level spawns first, then each map instance's, as 2D points.
void Collect_Spawn_Points(const Generated_Level& level, std::vector<glm::vec2>& points) {
    for (const Spawn_Request& request : level.spawns) points.push_back(glm::vec2(request.position));
    for (const Level_Map_Instance& instance : level.map_instances)
        for (const Spawn_Request& request : instance.spawns) points.push_back(glm::vec2(request.position));
}

// Null for -1, the entry map, and for any index past the commands.
const Tiled_Map_Command* Command_Of(const Level_Config& config, int32_t command_index) {
    if (command_index < 0 || command_index >= config.tiled_maps.count) return nullptr;
    return &config.tiled_maps.items[command_index];
}

}  // namespace

// Painted cells are those with ground tiles or a terrain type. The spawn centre comes from the
// first "Player Spawn" area; with none, no cell is kept clear for it. Each placed entity is then
// turned into a spawn request carrying its kind's params.
void Generate_Free_Gameplay_Entities(const Tweak_DB& db, const Level_Config& config, const Level_Id& id,
                                     const Game_Results_Persistent_Status& status,
                                     const Level_Persistent_Status& level_status, Random_Generator& stream,
                                     Generated_Level& level) {
    std::vector<glm::vec2> occupied;
    Collect_Spawn_Points(level, occupied);
    Cell_Mask_64 painted;
    for (int32_t y = 0; y < std::min(level.height, int32_t(LEVEL_MAX_CELLS)); ++y)
        for (int32_t x = 0; x < std::min(level.width, int32_t(LEVEL_MAX_CELLS)); ++x)
            if (level.ground_tile_stacks.At(x, y).count > 0 || level.terrain_types.At(x, y) != TERRAIN_TYPE_NONE)
                painted.Set(x, y);
    Named_Area_List spawn_areas;
    level.Find_Named_Areas("Player Spawn", spawn_areas);
    glm::vec2 spawn_centre(0.0f);
    if (spawn_areas.count > 0) {
        const Rect2D& area = spawn_areas.entries[0].area;
        spawn_centre = area.min + (area.max - area.min) * 0.5f;
    }
    Free_Entity_Ground ground;
    ground.size = {level.width, level.height};
    ground.occupied = &occupied;
    ground.corner_heights = &level.corner_heights;
    ground.painted = &painted;
    ground.player_spawn = spawn_areas.count > 0 ? &spawn_centre : nullptr;

    Free_Entity_Rules rules;
    rules.prisoner_id = config.prisoner_id;
    rules.prisoner_saved = level_status.prisoner_saved != 0;
    rules.spawn_healing = config.spawn_healing;
    rules.spawn_chest = config.spawn_chest;
    rules.spawn_golem = config.spawn_golem;
    rules.spawn_spirit_dispenser = config.spawn_spirit_dispenser;
    rules.spawn_escaper = config.spawn_escaper;
    rules.escapers_caught = status.game_statistics.quest_escaper_caught;
    const Level_Sequence_Config* sequence =
        Is_Valid_Level_Sequence_Config_Id(id.m_sequence_id) ? db.Get_Level_Sequence_Config(id.m_sequence_id) : nullptr;
    // True only when a valid sequence lists this level's index last.
    rules.last_level_of_sequence = sequence && id.m_level_idx == int32_t(sequence->levels.size()) - 1;

    Generator_Scratch& scratch = *level.scratch;
    std::vector<Rect2DI> fixed(scratch.fixed_areas.begin(), scratch.fixed_areas.end());
    std::vector<Placed_Entity> placed;
    Generate_Free_Gameplay_Entities(ground, rules, fixed, stream, placed);
    // Starting at the scratch's old count pushes back only the areas reserved by the placement
    // above.
    for (size_t i = size_t(scratch.fixed_areas.count); i < fixed.size(); ++i)
        if (!scratch.fixed_areas.Push(fixed[i]))
            Log_Message("Generate_Free_Gameplay_Entities: all %d fixed areas are taken; a reserved place is left out.",
                        int32_t(GENERATOR_AREA_CAPACITY));

    for (const Placed_Entity& entity : placed) {
        Spawn_Request request;
        request.type = entity.kind;
        request.position = entity.position;
        if (entity.kind == Entity_Type::et_prisoner) request.Set_Prisoner_Params({entity.param});
        if (entity.kind == Entity_Type::et_shop) request.Set_Shop_Params({Shop_Config_Id(entity.param)});
        if (entity.kind == Entity_Type::et_unit_escaper) request.Set_Unit_Params({0.0f, Owner_Type(3), 0, 1});
        level.spawns.push_back(request);
    }
}

// For each instance, existing placements are copied first, so new pairs are appended after them.
// The candidate list is emptied whatever the outcome, and the placements are rewritten in order.
void Place_Enemy_Groups(const Level_Config& config, Random_Generator& stream, Generated_Level& level) {
    for (Level_Map_Instance& instance : level.map_instances) {
        if (instance.group_candidates.count == 0) continue;
        const Tiled_Map_Command* command = Command_Of(config, instance.command_index);
        if (!command) {
            // The entry map and maps of commands the level no longer has name no groups.
            instance.group_candidates.Clear();
            continue;
        }
        std::vector<Enemy_Group_Candidate> candidates(instance.group_candidates.begin(), instance.group_candidates.end());
        instance.group_candidates.Clear();
        std::vector<Enemy_Group_Placement> placements(instance.group_placements.begin(), instance.group_placements.end());
        Pair_Enemy_Groups(command->spawn_groups.data(), int32_t(command->spawn_groups.size()), candidates, stream,
                          placements, command->map_editor_id.c_str());
        instance.group_placements.Clear();
        for (const Enemy_Group_Placement& placement : placements) instance.group_placements.Push(placement);
    }
}

// Groups are paired first. For each map instance except the entry map, the spawn types feed
// Assign_Map_Spawners; spawns whose kind comes back as -1 are removed, and the rest take the new
// kind. An instance whose command is gone gets no ids, so all of its placeholders are removed.
void Setup_Map_Spawners(const Level_Config& config, Random_Generator& stream, Generated_Level& level) {
    Place_Enemy_Groups(config, stream, level);
    for (Level_Map_Instance& instance : level.map_instances) {
        if (instance.command_index == -1) continue;
        const Tiled_Map_Command* command = Command_Of(config, instance.command_index);
        std::vector<int32_t> kinds;
        for (const Spawn_Request& request : instance.spawns) kinds.push_back(request.type);
        Assign_Map_Spawners(kinds, command ? command->spawner_ids.data() : nullptr,
                            command ? int32_t(command->spawner_ids.size()) : 0, stream);
        std::vector<Spawn_Request> kept;
        for (size_t i = 0; i < kinds.size(); ++i) {
            if (kinds[i] == -1) continue;
            kept.push_back(instance.spawns[i]);
            kept.back().type = kinds[i];
        }
        instance.spawns = std::move(kept);
    }
}

// Moves every map instance's spawns into the level list and empties the instances, so a later
// Setup_Map_Spawners would find nothing. Each spawn is then passed to Place_On_Terrain at its 2D
// position before the story rules filter the list by the level index.
void Post_Fix_Level_Spawns(const Level_Id& id, const Game_Results_Persistent_Status& status, Generated_Level& level) {
    for (Level_Map_Instance& instance : level.map_instances) {
        level.spawns.insert(level.spawns.end(), instance.spawns.begin(), instance.spawns.end());
        instance.spawns.clear();
    }
    for (Spawn_Request& request : level.spawns) request.Place_On_Terrain(level.terrain_cells, glm::vec2(request.position));

    // The levels of the meta sequence are numbered by their meta level.
    const Meta_Level_Id meta_level = Meta_Level_Id(id.m_level_idx);
    Story_Progress progress;
    progress.master_quests_completed = Are_Master_Quests_Completed(status);
    progress.boss_4_completed = Is_Boss_4_Completed(status);
    // Only levels listed in the table read a dialogue flag, with the index checked against
    // DIALOGUE_GROUP_COUNT. Elsewhere, moolama_met_here keeps its starting value.
    if (const Moolama_Appearance* appearance = Find_Moolama_Appearance(meta_level))
        if (appearance->dialogue_group >= 0 && appearance->dialogue_group < DIALOGUE_GROUP_COUNT)
            progress.moolama_met_here = status.game_statistics.Dialogue_Shown_Flags()[appearance->dialogue_group];
    Drop_Ruled_Out_Spawns(level.spawns, [](const Spawn_Request& request) { return request.type; }, id.m_level_idx,
                          progress);
    Log_Message("Post_Fix_Level_Spawns: end: total entities %d", int32_t(level.spawns.size()));
}
