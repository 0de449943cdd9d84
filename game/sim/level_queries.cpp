// The level manager's queries: how the rest of the simulation asks about the
// hero, the ground, blocked cells and free cells, and asks for ground changes.
#include "engine/core/log.h"
#include "engine/graphics/image.h"
#include "game/sim/entity_manager.h"
#include "game/sim/game_simulation.h"
#include "game/sim/level_manager.h"
#include "game/sim/meta_image_visitor.h"
#include "game/sim/repeat_log.h"
#include "game/sim/terrain.h"
#include "game/sim/water_regions.h"
#include "game/tweaks/tweaks_hero.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float TWO_PI = 6.2831855f;
// Eight tries per cell search; hero cells and distances are clamped to 128 cells; 1 is the
// threshold passed to Tile_Stack_Count_Around.
enum { RANDOM_CELL_TRIES = 8, FURTHEST_CELL = 128, GROUND_DAMAGE_THRESHOLD = 1 };

// One log for every simulation in the process, unlike the manager's per-level logs.
Repeat_Log bad_distance_log;

// Null until Create has run; every query checks.
const Level_Manager* Level_Of(const Game_Simulation& simulation) { return simulation.level_manager; }

// Built once on first use, so the reference handed out lives as long as the program.
const Cell_Mask& Empty_Mask() {
    static const Cell_Mask mask;
    return mask;
}

}  // namespace

glm::vec3 Level_Manager::Get_Hero_Position(const Game_Simulation& simulation) {
    const Level_Manager* level = Level_Of(simulation);
    if (!level) return glm::vec3(0.0f);
    // The live position while the hero entity is valid and has one; otherwise the last position
    // Execute recorded.
    if (simulation.entities && simulation.entities->Is_Valid(level->hero))
        if (const Component_Position* position = simulation.components.Get<Component_Position>().Find_Component(level->hero))
            return position->position;
    return level->last_hero_position;
}

glm::vec3 Level_Manager::Get_Hero_Position_At_Step_Start(const Game_Simulation& simulation) {
    const Level_Manager* level = Level_Of(simulation);
    return level ? level->last_hero_position : glm::vec3(0.0f);
}

Entity_Handle Level_Manager::Get_Hero_Handle(const Game_Simulation& simulation) {
    const Level_Manager* level = Level_Of(simulation);
    return level ? level->hero : ENTITY_NONE;
}

float Level_Manager::Get_Terrain_Height(const Game_Simulation& simulation, float x, float y) {
    const Level_Manager* level = Level_Of(simulation);
    return level ? Terrain_Get_Height(level->terrain_cells, glm::vec2(x, y)) : 0.0f;
}

float Level_Manager::Get_Ground_Height(const Game_Simulation& simulation, float x, float y) {
    // Negative terrain reads as 0: -1.5 becomes 0.
    return std::max(0.0f, Get_Terrain_Height(simulation, x, y));
}

// Raises the four corners of cell (x, y) by 1 each; corners off the level are dropped one by one,
// so the ones that fit still rise.
void Level_Manager::Queue_Cell_Update_2x2(Game_Simulation& simulation, int32_t x, int32_t y) {
    Level_Manager* level = simulation.level_manager;
    if (!level) return;
    level->Queue_Cell_Update(x, y, 1);
    level->Queue_Cell_Update(x + 1, y, 1);
    level->Queue_Cell_Update(x, y + 1, 1);
    level->Queue_Cell_Update(x + 1, y + 1, 1);
}

glm::ivec2 Level_Manager::Random_Cell_Around_Hero(const Game_Simulation& simulation, Random_Generator& random,
                                                  int32_t mode, float distance_a, float distance_b) {
    const glm::ivec2 none(-1, -1);
    const Level_Manager* level = Level_Of(simulation);
    // No manager, no entity manager, a dead hero or a hero without finite x and y all give (-1,
    // -1).
    if (!level || !simulation.entities || !simulation.entities->Is_Valid(level->hero)) return none;
    const Component_Position* position = simulation.components.Get<Component_Position>().Find_Component(level->hero);
    if (!position || !std::isfinite(position->position.x) || !std::isfinite(position->position.y)) return none;
    if (!std::isfinite(distance_a) || !std::isfinite(distance_b)) {
        if (bad_distance_log.Report())
            Log_Message("Level_Manager::Random_Cell_Around_Hero: distances %g and %g are not numbers; no cell (%u such)",
                        double(distance_a), double(distance_b), bad_distance_log.Count());
        return none;
    }
    // The distances may come in either order: (10, 4) gives lowest 4 and span 6.
    const float lowest = std::min(distance_a, distance_b);
    const float span = std::max(distance_a, distance_b) - lowest;
    // Clamped before the cast so a far-off hero still converts to a defined int.
    const int32_t hx = int32_t(std::clamp(position->position.x, -1.0f, float(FURTHEST_CELL)));
    const int32_t hy = int32_t(std::clamp(position->position.y, -1.0f, float(FURTHEST_CELL)));
    for (int32_t attempt = 0; attempt < RANDOM_CELL_TRIES; ++attempt) {
        const float angle = random.Next_Float() * TWO_PI;
        // Whole cells; a distance past any level's size points outside all the same.
        const float distance = std::clamp(std::trunc(lowest + span * random.Next_Float()), -float(FURTHEST_CELL),
                                          float(FURTHEST_CELL));
        // Angle 0 points along +y: distance 7 from hero cell (10, 3) gives (10, 10). Offsets
        // truncate toward zero.
        const glm::ivec2 cell(hx + int32_t(-distance * std::sin(angle)), hy + int32_t(distance * std::cos(angle)));
        // Off-level cells, and wet or blocked ones for their modes, spend a try; any other mode
        // value accepts every on-level cell.
        if (cell.x < 0 || cell.y < 0 || cell.x >= level->level_size.x || cell.y >= level->level_size.y) continue;
        if (mode == LEVEL_CELL_DRY && level->water->wet.Test(cell.x, cell.y)) continue;
        if (mode == LEVEL_CELL_UNBLOCKED && level->blocked.Test(cell.x, cell.y)) continue;
        return cell;
    }
    return none;
}

glm::ivec2 Level_Manager::Random_Gift_Cell(const Game_Simulation& simulation, Random_Generator& random) {
    return Random_Cell_Around_Hero(simulation, random, LEVEL_CELL_UNBLOCKED, gift__spawn__hero_distance_min,
                                   gift__spawn__hero_distance_max);
}

bool Level_Manager::Is_Blocked(const Game_Simulation& simulation, float x, float y) {
    const Level_Manager* level = Level_Of(simulation);
    // NaN gives false; infinities are clamped like any other value.
    if (!level || level->level_size.x == 0 || std::isnan(x) || std::isnan(y)) return false;
    // x = 70 on a 64-wide level clamps to 63.99, cell 63; negative x reads cell 0.
    const float cx = std::clamp(x, 0.0f, level->clamp_limits.x), cy = std::clamp(y, 0.0f, level->clamp_limits.y);
    return level->blocked.Test(int32_t(cx), int32_t(cy));
}

void Level_Manager::Damage_Ground_In_Radius(Game_Simulation& simulation, float x, float y, float radius) {
    Level_Manager* level = simulation.level_manager;
    if (!level || level->level_size.x == 0) return;
    if (!simulation.tile_set || !simulation.tile_meta_image) {
        if (level->no_tile_image_log.Report())
            Log_Message("Level_Manager::Damage_Ground_In_Radius: no tile set or tile meta image; the ground takes no "
                        "damage (%u such hits)",
                        level->no_tile_image_log.Count());
        return;
    }
    // Checked after the tile-set log, so bad inputs return silently.
    if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(radius) || radius < 0.0f) return;
    const glm::vec2 limit = level->clamp_limits;
    // The circle's clamped bounding box: point (10.5, 3.2) with radius 0.5 scans x 10 to 11 and y
    // 2 to 3.
    const int32_t x0 = int32_t(std::clamp(x - radius, 0.0f, limit.x)), x1 = int32_t(std::clamp(x + radius, 0.0f, limit.x));
    const int32_t y0 = int32_t(std::clamp(y - radius, 0.0f, limit.y)), y1 = int32_t(std::clamp(y + radius, 0.0f, limit.y));
    Meta_Image_Visitor visitor(*simulation.tile_meta_image);
    for (int32_t cy = y0; cy <= y1; ++cy) {
        for (int32_t cx = x0; cx <= x1; ++cx) {
            // Distance from the point to the cell's square; 0 inside it.
            const float dx = std::max({float(cx) - x, 0.0f, x - float(cx + 1)});
            const float dy = std::max({float(cy) - y, 0.0f, y - float(cy + 1)});
            // Continuing the example, cell (11, 3) is 0.5 away and kept; cell (11, 2) is about
            // 0.54 away (dx 0.5, dy 0.2) and skipped.
            if (std::sqrt(dx * dx + dy * dy) > radius) continue;
            if (!Tile_Stack_Count_Around(*simulation.tile_set, visitor, level->tile_stacks, cx, cy,
                                         GROUND_DAMAGE_THRESHOLD))
                continue;
            // Queued, so the damage shows next step; a full queue drops it.
            level->Queue_Terrain_Type_Update(cx, cy, TERRAIN_TYPE_DAMAGED_OVERLAY);
        }
    }
}

glm::ivec2 Level_Manager::Get_Level_Size(const Game_Simulation& simulation) {
    const Level_Manager* level = Level_Of(simulation);
    return level ? level->level_size : glm::ivec2(0, 0);
}

const Cell_Mask& Level_Manager::Get_Blocked_Mask(const Game_Simulation& simulation) {
    const Level_Manager* level = Level_Of(simulation);
    return level ? level->blocked : Empty_Mask();
}

const Cell_Mask& Level_Manager::Get_Walkable_Mask(const Game_Simulation& simulation) {
    const Level_Manager* level = Level_Of(simulation);
    return level ? level->walkable : Empty_Mask();
}

// Reflects the manager's latest Update_Walkability, run in Populate and each Execute.
bool Level_Manager::Get_Walkability_Changed(const Game_Simulation& simulation) {
    const Level_Manager* level = Level_Of(simulation);
    return level && level->walkability_changed;
}
