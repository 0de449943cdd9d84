/*
 * Runs the level as a simulation task. The constructor checks the generated level's size and
 * copies or rebuilds its corner-height and cell grids; Create publishes the task as
 * simulation.level_manager; Populate spawns everything once. Each Execute waits for the
 * time-control task, applies then clears the queued cell-kind and corner-height changes, refreshes
 * walkability, and rebuilds the dirty cells. It rebuilds the tile stacks only when kinds were
 * queued, and snaps entities and updates water only when heights moved. The dirty masks are wiped
 * at the start of every step but the first, so afterwards they hold that step's changes alone.
 */
#include "game/sim/level_manager.h"

#include "engine/core/log.h"
#include "game/schema/config_id_tables.h"
#include "game/schema/config_types_buildings.h"
#include "game/schema/config_types_units.h"
#include "game/schema/enums_entity_type.h"
#include "game/schema/enums_world.h"
#include "game/schema/tweak_db.h"
#include "game/sim/damage_area_spawns.h"
#include "game/sim/entity_factory.h"
#include "game/sim/entity_manager.h"
#include "game/sim/game_simulation.h"
#include "game/sim/generated_level.h"
#include "game/sim/level_frame_output.h"
#include "game/sim/physics_kinds.h"
#include "game/sim/spawn_queue.h"
#include "game/sim/terrain.h"
#include "game/sim/terrain_type_map.h"
#include "game/sim/time_control.h"
#include "game/sim/unit_groups.h"
#include "game/sim/water_regions.h"
#include "game/tweaks/tweaks_simulation.h"

#include <algorithm>
#include <cmath>

namespace {

// Handed to Game_Task together with the task's name; 128 * 1024 = 131072.
enum { LEVEL_MANAGER_STACK = 128 * 1024 };
// Turns atan2's angle into the hero's facing in Place_Hero: a direction of (-1, 0) gives atan2 =
// pi and a facing of pi / 2.
constexpr float HALF_PI = 1.5707964f;

// Named area whose centre is the hero's start; without it Populate falls back to the level's
// middle.
const char* const PLAYER_SPAWN = "Player Spawn";

}  // namespace

Level_Manager::Level_Manager(Game_Simulation* owner_)
    : Game_Task("Level_Manager", false, LEVEL_MANAGER_STACK), owner(owner_) {
    // Only a level from 1 to LEVEL_MAX_SIZE cells on both sides is kept. A missing or rejected one
    // leaves level null, and everything below then sizes itself to 0 x 0, though a rejected level
    // still supplies the random seed.
    const Generated_Level* generated = owner->parameters ? owner->parameters->generated_level.get() : nullptr;
    if (generated && generated->width >= 1 && generated->width <= LEVEL_MAX_SIZE && generated->height >= 1 &&
        generated->height <= LEVEL_MAX_SIZE) {
        level = generated;
    } else if (generated) {
        Log_Message("Level_Manager: a level of %dx%d cells is outside 1 to %d cells a side; it plays empty",
                    int(generated->width), int(generated->height), int(LEVEL_MAX_SIZE));
    } else {
        Log_Message("Level_Manager: no generated level; the level plays empty");
    }
    // With no level both are 0, so clamp_limits becomes (-0.01, -0.01); the clamping queries check
    // for a zero width before using it.
    const int32_t width = level ? level->width : 0, height = level ? level->height : 0;
    level_size = glm::ivec2(width, height);
    level_size_float = glm::vec2(float(width), float(height));
    // Keeps a clamped coordinate just under the edge so truncation lands on the last cell: a
    // 64-wide level clamps x to 63.99, which is cell 63.
    clamp_limits = level_size_float - glm::vec2(0.01f);
    // The level seed times 234, as a 32-bit product; 0 gives the generator's own default.
    random = Random_Generator(generated ? uint32_t(generated->seed) * 234u : 0u);
    // Everything counts as changed in the first step.
    height_dirty.Set_All();
    tile_dirty.Set_All();

    // Built even for an empty level, at 0 x 0, so Populate and Execute can call water and
    // terrain_types without a null check.
    tile_stacks.Resize(width, height, Tile_Stack());
    water = std::make_unique<Water_Regions>(width, height);
    // The type map keeps a pointer to tile_dirty; terrain_types is declared after tile_dirty, so
    // it is destroyed first.
    terrain_types = std::make_unique<Terrain_Type_Map>(level, width, height, &tile_dirty);
    if (!level) return;
    // Corners outnumber cells by one per side: 64 x 48 cells need 65 x 49 corner heights.
    const bool corners_fit = level->corner_heights.Same_Size(width + 1, height + 1);
    if (corners_fit) {
        corner_heights = level->corner_heights;
    } else {
        Log_Message("Level_Manager: the level's %dx%d corner heights do not fit %dx%d cells; the ground is flat",
                    int(level->corner_heights.width), int(level->corner_heights.height), int(width), int(height));
        // Every corner at 0, a flat ground.
        corner_heights.Resize(width + 1, height + 1, 0);
    }
    // Cells that do not belong to these corners are built from them.
    if (corners_fit && level->terrain_cells.Same_Size(width, height)) {
        // The level's own cells are copied only when its corners were kept too, so cells and
        // corners always come from one source.
        terrain_cells = level->terrain_cells;
    } else {
        terrain_cells.Resize(width, height, Terrain_Cell{});
        // No dirty mask is passed here, unlike Execute, which passes height_dirty.
        Terrain_Build_Cells(corner_heights, nullptr, terrain_cells);
    }
}

Level_Manager::~Level_Manager() = default;

std::shared_ptr<Game_Task> Level_Manager::Create(Game_Simulation& simulation) {
    // The raw pointer stored in the simulation stays valid only while this shared task lives;
    // every static query reaches the manager through it.
    std::shared_ptr<Level_Manager> task = std::make_shared<Level_Manager>(&simulation);
    simulation.level_manager = task.get();
    return task;
}

void Level_Manager::Populate() {
    // A second call returns at once, so spawns are never doubled.
    if (populated) return;
    populated = true;
    Game_Simulation& simulation = *owner;
    // The level's listed spawns come first, then each map instance's enemy groups, then the hero.
    if (level)
        for (const Spawn_Request& request : level->spawns) Create_Entity_Immediately(simulation, request);

    // Summed over all map instances and logged afterwards; with no level it stays 0 and is still
    // logged.
    int32_t enemies = 0;
    if (level)
        for (int32_t i = 0; i < int32_t(level->map_instances.size()); ++i) enemies += Spawn_Enemy_Armies(i);
    Log_Message("Level_Manager: Spawned %d enemy units into armies.", int(enemies));

    if (level) {
        glm::vec2 start;
        if (!level->Get_Named_Area_Center(PLAYER_SPAWN, &start)) {
            // Half the level's size: a 64 x 48 level starts the hero at (32, 24), where Place_Hero
            // then falls back to direction (-1, 0).
            start = level_size_float * 0.5f;
            Log_Message("Level_Manager: the level has no \"%s\"; the hero starts at its centre (%g, %g)", PLAYER_SPAWN,
                        double(start.x), double(start.y));
        }
        Place_Hero(start);
    }
    // Stacks and water run even without a level, on the 0 x 0 grids the constructor built.
    terrain_types->Rebuild_Tile_Stacks(simulation.tile_set, &random, tile_stacks);
    water->Update(simulation, terrain_cells);
    if (level) Fence_Level();
    // Reads the tile colliders and the water masks, so it runs after the spawns and water->Update.
    Update_Walkability();
    Log_Message("Level_Manager: after spawn, total %d entities live.", int(simulation.entities->Alive_Count()));
}

int32_t Level_Manager::Spawn_Enemy_Armies(int32_t instance_index) {
    Game_Simulation& simulation = *owner;
    // The caller keeps instance_index within map_instances; Populate loops over exactly that
    // range.
    const Level_Map_Instance& instance = level->map_instances[size_t(instance_index)];
    // One list of up to 64 group handles per army index 0 to 31, local to this instance, so equal
    // army numbers on different instances form separate armies.
    Fixed_Array<Entity_Handle, LEVEL_ARMY_GROUP_CAPACITY> armies[LEVEL_ARMY_COUNT];
    int32_t units = 0;
    for (const Enemy_Group_Placement& placement : instance.group_placements) {
        // Without a configuration or with an unknown group id the placement is skipped before any
        // entity is made.
        if (!simulation.configuration || !Is_Valid_Group_Spawn_Config_Id(placement.group)) {
            Log_Message("Level_Manager: map %d places group configuration %d, which is not known; skipped",
                        int(instance_index), int(placement.group));
            continue;
        }
        const Group_Spawn_Config& config = *simulation.configuration->Get_Group_Spawn_Config(placement.group);
        Spawn_Request request;
        request.type = Entity_Type::et_group_spawn;
        request.Place_On_Terrain(terrain_cells, glm::vec2(placement.x, placement.y));
        Group_Spawn_Params params;
        params.group = placement.group;
        // The group's owner is the config's default; only enemy-owned groups join an army below.
        params.owner = config.default_owner;
        request.Set_Group_Spawn_Params(params);
        const Entity_Handle group = Create_Entity_Immediately(simulation, request);
        if (Entity_Is_None(group)) continue;
        // Members count for every group created, whatever its owner.
        if (const Unit_Group* record = simulation.components.Get<Unit_Group>().Find_Component(group))
            units += int32_t(record->members.count);
        if (params.owner != Owner_Type::enemy) continue;
        // A bad army number or a full army still leaves the group spawned, only without an army.
        if (placement.army < 0 || placement.army >= LEVEL_ARMY_COUNT) {
            Log_Message("Level_Manager: a group of map %d names army %d, outside 0 to %d; it has no army", int(instance_index),
                        int(placement.army), int(LEVEL_ARMY_COUNT - 1));
        } else if (!armies[placement.army].Push(group)) {
            Log_Message("Level_Manager: army %d of map %d holds %d groups already; the next has no army", int(placement.army),
                        int(instance_index), int(LEVEL_ARMY_GROUP_CAPACITY));
        }
    }
    for (const auto& army : armies) {
        if (army.count == 0) continue;
        // One tracker entity per non-empty army; when no handle can be allocated the loop stops
        // and the remaining armies get none.
        const Entity_Handle tracker = simulation.spawn_queue->Allocate_Handle(*simulation.entities);
        if (Entity_Is_None(tracker)) break;
        simulation.components.Get<Group_Tracker>().Add_Component(tracker);
        if (Component_Enemy_Army_Tag* tag = simulation.components.Get<Component_Enemy_Army_Tag>().Add_Component(tracker))
            tag->value = 0;
        for (const Entity_Handle group : army) Group_Tracker_Add_Group(simulation, tracker, group);
    }
    // Units of this instance only; Populate sums them.
    return units;
}

void Level_Manager::Place_Hero(glm::vec2 point) {
    Game_Simulation& simulation = *owner;
    // Unit vector from the start point toward the level's middle. Within about 0.03 of the middle
    // (squared length below 0.001) it falls back to (-1, 0).
    glm::vec2 direction = level_size_float * 0.5f - point;
    const float length_squared = direction.x * direction.x + direction.y * direction.y;
    direction = length_squared < 0.001f ? glm::vec2(-1.0f, 0.0f) : direction / std::sqrt(length_squared);
    // The army gathers behind the hero, on the side away from the level's middle.
    const glm::vec2 anchor = point - direction * level__hero_army_initial_spawn_distance;

    // The tracker comes first: without a handle there is neither army anchor nor hero.
    const Entity_Handle tracker = simulation.spawn_queue->Allocate_Handle(*simulation.entities);
    if (Entity_Is_None(tracker)) return;
    simulation.components.Get<Group_Tracker>().Add_Component(tracker);
    if (Component_Hero_Army_Anchor* record =
            simulation.components.Get<Component_Hero_Army_Anchor>().Add_Component(tracker)) {
        record->anchor = anchor;
        record->direction = direction;
    }
    Spawn_Request request;
    request.type = Entity_Type::et_group_spawn;
    request.Place_On_Terrain(terrain_cells, point);
    Group_Spawn_Params params;
    params.group = Group_Spawn_Config_Id::hero_bear;
    // Facing is the direction's angle less a quarter turn: direction (0, 1) gives pi/2 - pi/2 = 0.
    params.facing_angle = std::atan2(direction.y, direction.x) - HALF_PI;
    params.owner = Owner_Type::player;
    request.Set_Group_Spawn_Params(params);
    const Entity_Handle group = Create_Entity_Immediately(simulation, request);
    if (Entity_Is_None(group)) return;
    // The group joins the tracker before its members are checked, so a memberless group stays
    // tracked.
    Group_Tracker_Add_Group(simulation, tracker, group);
    const Unit_Group* record = simulation.components.Get<Unit_Group>().Find_Component(group);
    if (!record || record->members.count == 0) {
        Log_Message("Level_Manager: the hero's group at (%g, %g) has no members; the level has no hero",
                    double(point.x), double(point.y));
        return;
    }
    // The hero is the group's first member; its position seeds last_hero_position so the queries
    // have a value before the first step.
    hero = record->members[0];
    if (const Component_Position* position = simulation.components.Get<Component_Position>().Find_Component(hero))
        last_hero_position = position->position;
}

void Level_Manager::Fence_Level() {
    const float width = level_size_float.x, height = level_size_float.y;
    // m is the longer side. For a 64 x 48 level m = 64 and the centres are (-64, 24), (128, 24),
    // (32, -64) and (32, 112), each m outside one edge; each collider is created with 2m, 128
    // here.
    const float m = std::max(width, height);
    const glm::vec2 centres[4] = {{-m, height * 0.5f}, {width + m, height * 0.5f}, {width * 0.5f, -m}, {width * 0.5f, height + m}};
    for (const glm::vec2& centre : centres) Create_Static_Collider_Immediately(*owner, centre, 2.0f * m, PHYSICS_KIND_FENCE);
}

void Level_Manager::Queue_Terrain_Type_Update(int32_t x, int32_t y, int32_t type) {
    // Cells run 0 to size - 1, so x = 64 on a 64-wide level is dropped here though
    // Queue_Cell_Update accepts corner 64.
    if (x < 0 || y < 0 || x >= level_size.x || y >= level_size.y) {
        // Report decides whether this drop is logged; the log's Count is printed with it.
        if (off_level_type_update_log.Report())
            Log_Message("Level_Manager::Queue_Terrain_Type_Update: cell (%d, %d) lies off the level; dropped (%u such)",
                        int(x), int(y), off_level_type_update_log.Count());
        return;
    }
    // Applied, in the order queued, at the start of the next Execute.
    type_updates.Push(Terrain_Type_Update{type, x, y});
}

void Level_Manager::Queue_Cell_Update(int32_t x, int32_t y, int32_t delta) {
    if (!Holds_Corner(x, y)) {
        if (off_level_height_update_log.Report())
            Log_Message("Level_Manager::Queue_Cell_Update: corner (%d, %d) lies off the level; dropped (%u such)", int(x),
                        int(y), off_level_height_update_log.Count());
        return;
    }
    // Deltas are kept as given; Execute applies each within 0 to 7 (LEVEL_QUEUED_HEIGHT_LOWEST to
    // LEVEL_QUEUED_HEIGHT_HIGHEST).
    height_updates.Push(Height_Update{delta, x, y});
}

bool Level_Manager::Update_Walkability() {
    // Rebuilt from scratch on each call, from every tile collider in the pool.
    Cell_Mask blockers;
    int32_t off_level = 0;
    const Component_Pool_Of<Component_Tile_Collider>& colliders = owner->components.Get<Component_Tile_Collider>();
    for (uint32_t i = 0; i < colliders.Count(); ++i) {
        const Component_Tile_Collider& collider = colliders.Record_At(i);
        if (collider.x < 0 || collider.y < 0 || collider.x >= level_size.x || collider.y >= level_size.y)
            ++off_level;
        else
            blockers.Set(collider.x, collider.y);
    }
    if (off_level && off_level_collider_log.Report())
        Log_Message("Level_Manager::Update_Walkability: %d tile colliders name cells off the level; they block nothing",
                    int(off_level));
    // A word (32 cells of a row) at a time; bits of cells off the level are left as they are.
    uint32_t changed = 0;
    // Limited to the mask's side so a level larger than the mask never indexes past it.
    const int32_t rows = std::min<int32_t>(level_size.y, CELL_MASK_SIDE);
    const int32_t columns = std::min<int32_t>(level_size.x, CELL_MASK_SIDE);
    for (int32_t y = 0; y < rows; ++y) {
        for (int32_t first = 0; first < columns; first += 32) {
            const int32_t in_word = std::min(columns - first, 32);
            // Bits for the cells of this word that lie on the level: a 40-wide level's second word
            // holds 8 cells, giving 0xFF.
            const uint32_t inside = in_word == 32 ? ~0u : (1u << in_word) - 1u;
            // With the 64-cell mask side, y = 3 and first = 32 give word (32 + 192) >> 5 = 7.
            const int32_t word = (first + CELL_MASK_SIDE * y) >> 5;
            const uint32_t can_walk = ~blockers.words[word] & water->mostly_dry.words[word];
            const uint32_t is_blocked = blockers.words[word] | water->wet.words[word];
            // A change in either mask, within the level, counts.
            changed |= ((walkable.words[word] ^ can_walk) | (blocked.words[word] ^ is_blocked)) & inside;
            walkable.words[word] = (walkable.words[word] & ~inside) | (can_walk & inside);
            blocked.words[word] = (blocked.words[word] & ~inside) | (is_blocked & inside);
        }
    }
    // Kept until the next call, for Get_Walkability_Changed.
    walkability_changed = changed != 0;
    return walkability_changed;
}

void Level_Manager::Snap_Entities_To_Ground() {
    Game_Simulation& simulation = *owner;
    Component_Pool_Of<Component_Ground_Snap>& snaps = simulation.components.Get<Component_Ground_Snap>();
    Component_Pool_Of<Component_Position>& positions = simulation.components.Get<Component_Position>();
    int32_t off_level = 0;
    // Goes by index over the snap pool; entities without a position are skipped.
    for (uint32_t i = 0; i < snaps.Count(); ++i) {
        const Entity_Handle entity = snaps.Handle_At(i);
        Component_Position* position = positions.Find_Component(entity);
        if (!position) continue;
        const glm::vec3 at = position->position;
        // Written as a negated test so NaN coordinates also count as off the level.
        if (!(at.x >= 0.0f && at.y >= 0.0f && at.x < level_size_float.x && at.y < level_size_float.y)) {
            ++off_level;
            continue;
        }
        // Only entities whose cell's heights changed this step move; Execute calls this only when
        // a queued height update changed something.
        if (!height_dirty.Test(int32_t(at.x), int32_t(at.y))) continue;
        const Component_Ground_Snap& snap = snaps.Record_At(i);
        // Never below 0: terrain height 1.5 with offset -2 gives z = 0.
        const float z = std::max(0.0f, Terrain_Get_Height(terrain_cells, glm::vec2(at.x, at.y)) + snap.height_offset);
        if (z == at.z) continue;
        position->position.z = z;
        // Drawn for every entity that moved, before the config lookup, so a missing config still
        // advances the generator.
        const float draw = random.Next_Float();
        const Ground_Snap_Config_Id id = Ground_Snap_Config_Id(snap.config);
        const Ground_Snap_Config* config = simulation.configuration && Is_Valid_Ground_Snap_Config_Id(id)
                                               ? simulation.configuration->Get_Ground_Snap_Config(id)
                                               : nullptr;
        if (!config) continue;
        // A probability of 0.25 fires for draws below 0.25; the earthquake area is centred on the
        // entity, with no source entity and no owner.
        if (config->lethal_damage_probability > draw)
            Spawn_Damage_Area(simulation, ENTITY_NONE, Owner_Type::none, Damage_Action_Config_Id::earthquake_damage,
                              glm::vec2(at.x, at.y), glm::vec2(0.0f));
        // Deletion goes through the spawn queue and does not depend on the damage roll.
        if (config->delete_entity) simulation.spawn_queue->Post_Destroy(entity);
    }
    if (off_level && off_level_snap_log.Report())
        Log_Message("Level_Manager::Snap_Entities_To_Ground: %d ground-snapping entities stand off the level; left as they are",
                    int(off_level));
}

void Level_Manager::Draw_Debug_Views() {
    Game_Simulation& simulation = *owner;
    if (level__debug__point_light_anim__enabled) Level_Debug_Animate_Lights(simulation, level_time);
    // The grass extent is drawn one cell short of the level's size on each axis.
    if (level__debug__visualize_grass_extent_test)
        Level_Debug_Draw_Grass_Extent(simulation, level_size_float - glm::vec2(1.0f));
    if (level__debug__visualize_dirty_grid) Level_Debug_Draw_Mask(simulation, height_dirty);
    if (level__debug__visualize_path_blocked) Level_Debug_Draw_Mask(simulation, blocked);
    if (level__debug__visualize_is_walkable) Level_Debug_Draw_Mask(simulation, walkable);
    if (level__debug__visualize_is_water) Level_Debug_Draw_Mask(simulation, water->wet);
}

void Level_Manager::Run_Elevation_Commands() {
    // One-shot debug commands: both flags are cleared on use, UP winning when both are set.
    if (!level__debug__elevation_UP_at_hero && !level__debug__elevation_DOWN_at_hero) return;
    const int32_t delta = level__debug__elevation_UP_at_hero ? 1 : -1;
    level__debug__elevation_UP_at_hero = false;
    level__debug__elevation_DOWN_at_hero = false;
    // With the height queue full the command is lost, its flags already cleared.
    if (height_updates.Full()) return;
    const glm::vec3 at = Get_Hero_Position(*owner);
    // The hero's position truncates to a corner: (10.7, 3.2) raises or lowers corner (10, 3), next
    // step.
    Queue_Cell_Update(int32_t(at.x), int32_t(at.y), delta);
}

void Level_Manager::Execute() {
    Game_Simulation& simulation = *owner;
    // The time-control task must finish first, since level_time reads its scaled step time.
    simulation.Wait(this, SIM_TASK_TIME_CONTROL);
    // The first step keeps the constructor's all-set masks so every cell and tile is built once.
    if (!first_step) {
        height_dirty.Clear_All();
        tile_dirty.Clear_All();
    }
    level_time += simulation.Time().scaled_dt;

    // Taken before the clear below; it decides whether the tile stacks are rebuilt.
    const int32_t type_count = type_updates.count;
    for (const Terrain_Type_Update& update : type_updates) terrain_types->Set_Type(update.x, update.y, update.type);
    int32_t heights_changed = 0;
    // Each update changes one corner within 0 to 7 and marks height_dirty; the summed results say
    // whether any height moved.
    for (const Height_Update& update : height_updates)
        heights_changed += Raise_Corner_In_Range(corner_heights, &height_dirty, nullptr, update.x, update.y, update.delta,
                                                 LEVEL_QUEUED_HEIGHT_LOWEST, LEVEL_QUEUED_HEIGHT_HIGHEST);
    // Cleared after applying, so changes queued later in this Execute, such as the elevation
    // commands, wait for the next step.
    type_updates.Clear();
    height_updates.Clear();

    // Flips cell (14, 12) between sand and grass each half second of level_time; set directly, so
    // it does not count in type_count.
    if (level__debug__terrain_change_test && level)
        terrain_types->Set_Type(14, 12, std::fmod(level_time, 1.0f) > 0.5f ? Terrain_Type::id_sand : Terrain_Type::id_grass_1);
    if (level__debug__remove_all_lakes) water->Remove_Lakes(simulation);
    Update_Walkability();
    if (type_count > 0) terrain_types->Rebuild_Tile_Stacks(simulation.tile_set, &random, tile_stacks);
    // Rebuilds the cells marked in height_dirty; on the first step that is all of them.
    Terrain_Build_Cells(corner_heights, &height_dirty, terrain_cells);
    // Snapping and water read the rebuilt cells, so they follow Terrain_Build_Cells, and run only
    // when a queued height actually changed.
    if (heights_changed > 0) {
        Snap_Entities_To_Ground();
        water->Update(simulation, terrain_cells);
    }
    Draw_Debug_Views();
    Run_Elevation_Commands();
    // Recorded last; if the hero is gone, the previous position stays.
    if (simulation.entities->Is_Valid(hero))
        if (const Component_Position* position = simulation.components.Get<Component_Position>().Find_Component(hero))
            last_hero_position = position->position;
    first_step = false;
}
