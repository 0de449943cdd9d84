#pragma once
// The live state of the level being played, as a simulation task. It copies the
// generated level's grids, spawns the level's entities, the enemy armies and the
// hero with its army, builds the tile stacks, reads the water and fences the
// level in. Each step it applies the queued ground changes (corner heights, cell
// kinds), keeps the dirty-cell masks that tell the level renderers what changed
// and the walkability masks that path finding and gameplay read, puts entities
// back on the ground where it moved, and runs the level debug commands.
//
// Everything else reaches it through the simulation (simulation.level_manager)
// and the queries below, from tasks that run after it in the step. Queued
// changes take effect in its next step.
#include "engine/core/fixed_array.h"
#include "engine/core/random.h"
#include "engine/tasks/game_task.h"
#include "game/sim/cell_mask.h"
#include "game/sim/entity_handle.h"
#include "game/sim/repeat_log.h"
#include "game/sim/terrain_types.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <memory>

class Game_Simulation;
class Terrain_Type_Map;
class Water_Regions;
struct Generated_Level;

enum {
    LEVEL_TYPE_UPDATE_CAPACITY = 128,
    LEVEL_HEIGHT_UPDATE_CAPACITY = 1024,
    LEVEL_ARMY_COUNT = 32,
    LEVEL_ARMY_GROUP_CAPACITY = 64,
    LEVEL_QUEUED_HEIGHT_LOWEST = 0,
    LEVEL_QUEUED_HEIGHT_HIGHEST = 7,
    TERRAIN_TYPE_DAMAGED_OVERLAY = 18,  // Terrain_Type::id_damaged_overlay
    DAMAGE_ACTION_EARTHQUAKE = 59,      // Damage_Action_Config_Id::earthquake_damage
};

// Where a random cell near the hero may lie.
enum Level_Cell_Mode : int32_t {
    LEVEL_CELL_ANY = 0,
    LEVEL_CELL_DRY = 1,        // no water in the cell
    LEVEL_CELL_UNBLOCKED = 2,  // open for paths
};

struct Terrain_Type_Update {
    int32_t type;
    int32_t x, y;  // cell
};
struct Height_Update {
    int32_t delta;
    int32_t x, y;  // corner point
};

class Level_Manager : public Game_Task {
public:
    // Copies the level's grids (a level outside 1 to 64 cells a side plays
    // empty, logged); spawns nothing yet.
    explicit Level_Manager(Game_Simulation* owner);
    ~Level_Manager() override;

    // Builds the task and hooks it into the simulation; the simulation's Build
    // calls Populate once every task is registered.
    static std::shared_ptr<Game_Task> Create(Game_Simulation& simulation);
    // Spawns the level's entities, the armies and the hero, builds the tile
    // stacks, the water and the fence, and the walkability. Once; logs the
    // enemy units spawned and the entities alive after.
    void Populate();

    void Execute() override;
    // Both lists drop entries when full; cells and corners off the level are
    // dropped with a log line.
    virtual void Queue_Terrain_Type_Update(int32_t x, int32_t y, int32_t type);
    virtual void Queue_Cell_Update(int32_t x, int32_t y, int32_t delta);
    // Whether a height change at corner (x, y) is kept: the corners run from 0
    // to the level's size on each side.
    bool Holds_Corner(int32_t x, int32_t y) const {
        return x >= 0 && y >= 0 && x <= level_size.x && y <= level_size.y && level_size.x != 0;
    }

    // Rebuilds both walkability masks from the water and the tile colliders; true
    // when a bit changed (also kept in walkability_changed).
    bool Update_Walkability();
    // Entities with a ground snap whose cell's heights changed this step follow the
    // ground; the lethal ones may shake it (a damage area) or go.
    void Snap_Entities_To_Ground();
    // True when the heights of cell (x, y) changed this step.
    bool Is_Height_Dirty(int32_t x, int32_t y) const { return height_dirty.Test(x, y); }

    // ---- Queries, from any task that runs after the level manager in a step.
    // Without a level manager each answers as for an empty level.
    // The hero's position; once the hero is gone, the last one known.
    static glm::vec3 Get_Hero_Position(const Game_Simulation& simulation);
    // Where the level manager saw the hero at this step's start: for tasks that
    // run beside physics, which moves the live position while they read.
    static glm::vec3 Get_Hero_Position_At_Step_Start(const Game_Simulation& simulation);
    static Entity_Handle Get_Hero_Handle(const Game_Simulation& simulation);
    // Never below the water line.
    static float Get_Ground_Height(const Game_Simulation& simulation, float x, float y);
    // The ground itself, under water too.
    static float Get_Terrain_Height(const Game_Simulation& simulation, float x, float y);
    static void Queue_Cell_Update_2x2(Game_Simulation& simulation, int32_t x, int32_t y);
    // A cell up to 8 tries away from the hero (Level_Cell_Mode); (-1, -1) when
    // every try fails or there is no hero.
    static glm::ivec2 Random_Cell_Around_Hero(const Game_Simulation& simulation, Random_Generator& random, int32_t mode,
                                              float distance_a, float distance_b);
    static glm::ivec2 Random_Gift_Cell(const Game_Simulation& simulation, Random_Generator& random);
    // The point is clamped into the level.
    static bool Is_Blocked(const Game_Simulation& simulation, float x, float y);
    // Queues the damaged-ground kind for the cells round the point whose tiles
    // take it. Needs the tile set and its meta image (else nothing, logged).
    static void Damage_Ground_In_Radius(Game_Simulation& simulation, float x, float y, float radius);
    // Width and height in cells; (0, 0) without a level.
    static glm::ivec2 Get_Level_Size(const Game_Simulation& simulation);
    // The 64 x 64 masks path finding reads; all clear without a level.
    static const Cell_Mask& Get_Blocked_Mask(const Game_Simulation& simulation);
    static const Cell_Mask& Get_Walkable_Mask(const Game_Simulation& simulation);
    static bool Get_Walkability_Changed(const Game_Simulation& simulation);

    Game_Simulation* owner;
    const Generated_Level* level = nullptr;  // null for an empty level
    Corner_Height_Grid corner_heights;
    Tile_Stack_Grid tile_stacks;
    Terrain_Cell_Grid terrain_cells;
    std::unique_ptr<Water_Regions> water;
    Cell_Mask blocked;   // a blocker stands on it or a corner is under water
    Cell_Mask walkable;  // no blocker and at most one corner under water
    bool walkability_changed = false;
    glm::vec2 level_size_float{0.0f, 0.0f};
    glm::vec2 clamp_limits{0.0f, 0.0f};  // width - 0.01, height - 0.01
    glm::ivec2 level_size{0, 0};
    Entity_Handle hero = ENTITY_NONE;
    glm::vec3 last_hero_position{0.0f, 0.0f, 0.0f};
    Cell_Mask height_dirty;  // cells whose heights changed this step
    Cell_Mask tile_dirty;    // cells whose tiles must be rebuilt this step
    float level_time = 0.0f;
    std::unique_ptr<Terrain_Type_Map> terrain_types;
    Random_Generator random;
    Fixed_Array<Terrain_Type_Update, LEVEL_TYPE_UPDATE_CAPACITY> type_updates;
    Fixed_Array<Height_Update, LEVEL_HEIGHT_UPDATE_CAPACITY> height_updates;

private:
    int32_t Spawn_Enemy_Armies(int32_t instance_index);
    void Place_Hero(glm::vec2 point);
    void Fence_Level();
    void Draw_Debug_Views();
    void Run_Elevation_Commands();

    bool populated = false;
    bool first_step = true;  // the first step keeps construction's all-dirty masks
    // Faults that may come back every step. Each level counts its own, so the
    // first of them on a new level is always logged.
    Repeat_Log off_level_type_update_log;
    Repeat_Log off_level_height_update_log;
    Repeat_Log off_level_collider_log;
    Repeat_Log off_level_snap_log;
    Repeat_Log no_tile_image_log;
};
