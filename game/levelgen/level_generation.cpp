/*
 * Builds a playable level from a level record and a seed. Generate_Level finds the record and
 * picks the seed, then Dispatch_Generator picks the single-map, maze or dungeon generator by the
 * record's method; each one stamps map templates, sets corner heights and leaves a wall grid in
 * the level's scratch. Generate_Level then runs the shared steps in a fixed order: walls, terrain
 * cells, free gameplay entities, map spawners, terrain tiles, decoration and the spawn fix-up. It
 * then drops the scratch and attaches the level script. A missing record, template or map command
 * yields a flat 2 x 2 level marked generation_failed rather than stopping, and Level_Picture
 * renders a finished level as text.
 */
#include "game/levelgen/level_generation.h"

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "game/levelgen/decoration.h"
#include "game/levelgen/dungeon_layout.h"
#include "game/levelgen/elevation.h"
#include "game/levelgen/gameplay_placement.h"
#include "game/levelgen/generation_random.h"
#include "game/levelgen/level_meta_data.h"
#include "game/levelgen/level_script.h"
#include "game/levelgen/terrain_painting.h"
#include "game/levelgen/tiled_map_stamping.h"
#include "game/levelgen/walls.h"
#include "game/schema/config_id_tables.h"
#include "game/schema/config_types_levels.h"
#include "game/schema/config_types_looks.h"
#include "game/schema/enums_entity_type.h"
#include "game/schema/level_id.h"
#include "game/schema/tweak_db.h"
#include "game/sim/level_start.h"
#include "game/sim/persistent_status.h"
#include "game/sim/terrain.h"
#include "game/sim/terrain_tile_set.h"
#include "game/tweaks/tweaks_simulation.h"

#include <glm/common.hpp>

#include <algorithm>
#include <cstdlib>
#include <string>

// Seed of the most recently generated level, -1 before any. When
// level_generation__lock_to_prev_seed is set, Generate_Level reuses it, so the same level can be
// produced again.
int32_t Level_Seed = -1;

namespace {

const char* const LEVEL_ENTRY_MAP = "Level Entry";
enum { FALLBACK_SIZE = 2 };

std::shared_ptr<Generated_Level> Fallback_Level() {
    return std::make_shared<Generated_Level>(FALLBACK_SIZE, FALLBACK_SIZE, 0);
}

std::shared_ptr<Generated_Level> Failed_Level(const char* why, const char* what) {
    Log_Message("Level_Config_Util::Generate_Level: %s '%s'; a flat %d x %d level stands in.", why, what,
                int32_t(FALLBACK_SIZE), int32_t(FALLBACK_SIZE));
    std::shared_ptr<Generated_Level> level = Fallback_Level();
    level->generation_failed = 1;
    return level;
}

// With no tile set, stamping is told the largest tile count a set can hold.
int32_t Tile_Count(const Level_Generation_Inputs& inputs) {
    return inputs.tile_set ? inputs.tile_set->Tile_Count() : int32_t(TERRAIN_TILE_SET_MAX_TILES);
}

// The map script of a template, or -1 (logged) when the template is unknown or built no map.
int32_t Template_Script(const char* name, glm::ivec2* size) {
    const Level_Meta_Data* row = Find_Level_Meta_Data(name);
    // A row whose map is 0 or less on either side counts as having built no map. The log tells
    // this case apart from a name with no row.
    if (!row || row->map_width <= 0 || row->map_height <= 0) {
        Log_Message("Level_Config_Util::Generate_Level: map template '%s' %s.", name,
                    row ? "built no map" : "is unknown");
        return -1;
    }
    // The size is optional. Stamp_Template passes null because its rectangle comes from the
    // layout, not from the template.
    if (size) *size = {row->map_width, row->map_height};
    return row->map_script;
}

bool Stamp_Template(const Level_Generation_Inputs& inputs, const char* name, const Map_Cell_Rect& rect,
                    int32_t command_index, Random_Generator& stream, Generated_Level& level) {
    // A bad template marks the whole level failed, but the caller goes on stamping its other maps.
    const int32_t script = Template_Script(name, nullptr);
    if (script < 0) {
        level.generation_failed = 1;
        return false;
    }
    return Apply_Tiled_Map(inputs.scripts, *inputs.db->registry, script, rect, command_index, stream, level,
                           Tile_Count(inputs));
}

// Heights are drawn from the level's own seed, not from a caller's stream, so this step does not
// shift the draws of later steps. The scratch's fixed areas and the given lake rectangles are
// handed on with the height range.
Corner_Heights Elevation_For(const Generated_Level& level, const Rect2DI* lakes, int32_t lake_count,
                             glm::ivec2 elevation_range) {
    Elevation_Params params;
    params.seed = level.seed;
    params.size = {level.width, level.height};
    params.fixed_areas = level.scratch->fixed_areas.items;
    params.fixed_count = level.scratch->fixed_areas.count;
    params.lake_areas = lakes;
    params.lake_count = lake_count;
    params.elevation_range = elevation_range;
    return Generate_Elevation(params);
}

const Level_Config& Fallback_Config() {
    // A default-built record for an id with no record. It is static so the returned reference
    // stays valid after the call.
    static const Level_Config config;
    return config;
}

}  // namespace

std::shared_ptr<Generated_Level> Generate_Single_Map_Level(const Level_Generation_Inputs& inputs,
                                                           const Level_Config& config, const Single_Map_Request& request) {
    glm::ivec2 size(0);
    const int32_t script = Template_Script(request.map_editor_id, &size);
    if (script < 0) return Failed_Level("the single map names no usable template", request.map_editor_id);
    // Each side is held to LEVEL_MAX_SIZE on its own, so an oversized template is cut and not
    // scaled.
    size = glm::min(size, glm::ivec2(LEVEL_MAX_SIZE));
    auto level = std::make_shared<Generated_Level>(size.x, size.y, request.seed);
    Random_Generator stream = Make_Level_Stream(request.seed);
    // The one map covers the whole level as command 0, and its lake areas in the scratch feed the
    // elevation below.
    Apply_Tiled_Map(inputs.scripts, *inputs.db->registry, script, {0, 0, size.x, size.y}, 0, stream, *level,
                    Tile_Count(inputs));
    const Generator_Scratch& scratch = *level->scratch;
    level->corner_heights = Elevation_For(*level, scratch.lake_areas.items, scratch.lake_areas.count,
                                          config.single_map_params.elevation_range);
    // Each generator leaves a wall grid of the level's size in the scratch; for a single map it is
    // all zero.
    level->scratch->wall_grid.Resize(size.x, size.y, 0);
    return level;
}

std::shared_ptr<Generated_Level> Generate_Dungeon_Level(const Level_Generation_Inputs& inputs, const Level_Config& config,
                                                        int32_t seed) {
    Random_Generator stream = Make_Level_Stream(seed);
    // The requested size is held to the dungeon's limits, and the change is logged so a record
    // asking too much shows up.
    const glm::ivec2 size = Clamp_Dungeon_Size(config.dungeon_params.map_size);
    if (size != config.dungeon_params.map_size)
        Log_Message("Generate_Level (dungeon): map_size (%d, %d) held to (%d, %d).", config.dungeon_params.map_size.x,
                    config.dungeon_params.map_size.y, size.x, size.y);
    const std::vector<Dungeon_Room_Plan> plans = Dungeon_Room_Plans(config);
    Dungeon_Request request;
    request.seed = seed;
    request.size = size;
    // Room sizes are passed in plan order, so layout room k belongs to plan k.
    for (const Dungeon_Room_Plan& plan : plans) request.room_sizes.push_back(plan.size);
    const Dungeon_Layout layout = Generate_Dungeon_Layout(request);
    Print_Dungeon(layout);

    auto level = std::make_shared<Generated_Level>(size.x, size.y, seed);
    // A layout that gave up still gets its entry room stamped below, but the level is marked
    // failed.
    if (layout.entry_only) level->generation_failed = 1;
    // Rooms are laid out in plan order; a layout that gave up holds the entry room alone.
    for (size_t k = 0; k < layout.rooms.size() && k < plans.size(); ++k) {
        // When the layout holds only the entry room, the last plan is used. This relies on the
        // entry plan being last in the plans.
        const Dungeon_Room_Plan& plan = layout.entry_only ? plans.back() : plans[k];
        const Rect2DI& room = layout.rooms[k];
        const char* name = plan.command_index < 0 ? LEVEL_ENTRY_MAP
                                                  : config.tiled_maps.items[plan.command_index].map_editor_id.c_str();
        Stamp_Template(inputs, name, {room.min.x, room.min.y, room.max.x, room.max.y}, plan.command_index, stream,
                       *level);
    }

    const Dungeon_Solid_Classes classes = Dungeon_Classify_Solid_Regions(layout);
    Cell_Mask_64 lowland;
    // Cells outside the large solid regions form the lowland mask that dungeon elevation works
    // from.
    for (int32_t y = 0; y < size.y; ++y)
        for (int32_t x = 0; x < size.x; ++x)
            if (!classes.large_solid.Get(x, y)) lowland.Set(x, y);
    const Generator_Scratch& scratch = *level->scratch;
    level->corner_heights = Generate_Dungeon_Elevation(scratch.fixed_areas.items, scratch.fixed_areas.count, lowland,
                                                       stream, size, config.dungeon_params.elevation_range);
    level->scratch->wall_grid = classes.wall_grid;
    return level;
}

std::shared_ptr<Generated_Level> Generate_Maze_Level(const Level_Generation_Inputs& inputs, const Level_Config& config,
                                                     const Maze_Layout_Params& params) {
    Log_Message("Generate_Level (maze): begin");
    Random_Generator stream = Make_Level_Stream(params.seed);
    const Level_Config::Maze_Params& maze_params = config.maze_params;
    // The captain map count goes into the plan, and the stream is shared, so the plan, the
    // carving, the map placement and the road painting all follow from one seed.
    const Maze_Plan plan = Maze_Make_Plan(params.seed, maze_params.maze_size, Count_Captain_Maps(*inputs.db, config),
                                          maze_params.max_lake_count, maze_params.extra_wall_mods,
                                          maze_params.extra_gate_adds, stream);
    const Maze maze = Maze_Carve(plan);
    Maze_Print(maze);

    // The plan is measured in blocks of MAZE_BLOCK_CELLS cells a side. A plan 4 blocks wide
    // therefore gives a level 4 * MAZE_BLOCK_CELLS cells wide.
    const glm::ivec2 size = plan.size * int32_t(MAZE_BLOCK_CELLS);
    auto level = std::make_shared<Generated_Level>(size.x, size.y, params.seed);

    std::vector<Maze_Map_Command> commands;
    for (int32_t i = 0; i < config.tiled_maps.count; ++i)
        commands.push_back({Count_Command_Captain_Groups(*inputs.db, config.tiled_maps.items[i]) > 0,
                            config.tiled_maps.items[i].map_spawn_count});
    Maze_Place_Maps(maze, commands.data(), int32_t(commands.size()), stream, [&](const Maze_Map_Placement& placed) {
        // Each placed map fills exactly one block, from its block corner to one block further on
        // each axis.
        const glm::ivec2 at = placed.cell * int32_t(MAZE_BLOCK_CELLS);
        const char* name = placed.command_index < 0 ? LEVEL_ENTRY_MAP
                                                    : config.tiled_maps.items[placed.command_index].map_editor_id.c_str();
        Stamp_Template(inputs, name, {at.x, at.y, at.x + MAZE_BLOCK_CELLS, at.y + MAZE_BLOCK_CELLS},
                       placed.command_index, stream, *level);
    });

    Maze_Level_Layout layout = Maze_To_Level(params, maze, size, stream);
    level->corner_heights = Elevation_For(*level, layout.water.items, layout.water.count, maze_params.elevation_range);
    const Level_Look_Config* look =
        Is_Valid_Level_Look_Config_Id(config.level_look) ? inputs.db->Get_Level_Look_Config(config.level_look) : nullptr;
    int32_t road = look ? int32_t(look->generated_road_terrain) : int32_t(Terrain_Type::id_road);
    // A look whose road terrain lies outside the terrain types falls back to plain road instead of
    // painting an invalid type.
    if (road < 0 || road >= TERRAIN_TILE_TYPE_COUNT) {
        Log_Message("Generate_Level (maze): road terrain %d is no terrain type; roads are plain road.", road);
        road = int32_t(Terrain_Type::id_road);
    }
    level->terrain_types = Maze_Paint_Roads(size, stream, road, maze);
    level->scratch->wall_grid = std::move(layout.wall_grid);
    return level;
}

std::shared_ptr<Generated_Level> Level_Config_Util::Dispatch_Generator(const Level_Generation_Inputs& inputs,
                                                                       const Level_Config& config, int32_t seed) {
    switch (config.method) {
    case Level_Generation_Method::gen_single_map: {
        // Only the first map command is used; any further commands are ignored by this method.
        if (config.tiled_maps.count <= 0) return Failed_Level("a single-map level has no map command", "");
        Single_Map_Request request;
        request.seed = seed;
        request.map_editor_id = config.tiled_maps.items[0].map_editor_id.c_str();
        return Generate_Single_Map_Level(inputs, config, request);
    }
    case Level_Generation_Method::gen_maze: return Generate_Maze_Level(inputs, config, Make_Maze_Layout_Params(seed));
    case Level_Generation_Method::gen_dungeon: return Generate_Dungeon_Level(inputs, config, seed);
    default: return Fallback_Level();
    }
}

std::shared_ptr<Generated_Level> Level_Config_Util::Generate_Level(const Level_Generation_Inputs& inputs,
                                                                   const Level_Id& id,
                                                                   const Game_Results_Persistent_Status& status) {
    const Level_Config* found = inputs.db ? Find_Level_Config(inputs.db, id, "Level_Config_Util::Generate_Level") : nullptr;
    if (!inputs.db) Log_Message("Level_Config_Util::Generate_Level: no configuration database.");
    const Level_Config& config = found ? *found : Fallback_Config();

    // A static seed of 0 or more is used as given, a negative one is replaced by std::rand(), and
    // the lock reuses the last seed. In each case the choice is stored back in Level_Seed.
    int32_t seed = config.static_seed;
    if (level_generation__lock_to_prev_seed)
        seed = Level_Seed;
    else if (seed < 0)
        seed = std::rand();
    Level_Seed = seed;
    Log_Message("Level_Config_Util::Generate_Level: generating level (idx %d) with seed %d", id.m_level_idx, seed);
    const Timer stopwatch;

    std::shared_ptr<Generated_Level> level =
        found ? Dispatch_Generator(inputs, config, seed) : Failed_Level("no level configuration for", "");
    level->level = id;
    // A fresh stream from the same seed drives the shared steps. Their draws therefore do not
    // depend on how many draws the chosen generator used.
    Random_Generator stream = Make_Level_Stream(seed);

    static const Level_Look_Config DEFAULT_LOOK;
    // The default look serves both a missing record (no log) and a record whose look id is invalid
    // (logged).
    const Level_Look_Config* look = &DEFAULT_LOOK;
    if (found && Is_Valid_Level_Look_Config_Id(config.level_look))
        look = inputs.db->Get_Level_Look_Config(config.level_look);
    else if (found)
        Log_Message("Level_Config_Util::Generate_Level: look %d does not exist; the default look is used.",
                    int32_t(config.level_look));
    static const Terrain_Tile_Set NO_TILES;
    // Without a tile set, an empty set stands in so the painting and decoration steps still run.
    const Terrain_Tile_Set& tile_set = inputs.tile_set ? *inputs.tile_set : NO_TILES;
    if (!inputs.tile_set) Log_Message("Level_Config_Util::Generate_Level: no terrain tile set; the ground gets no tiles.");

    Generate_Wall_Entities(*look, *level);
    Terrain_Build_Cells(level->corner_heights, nullptr, level->terrain_cells);
    const Level_Persistent_Status level_status = Find_Level_Persistent_Status(status, id);
    // A level id that names no level has no record to place or paint by.
    if (found) {
        // Free entities come first: they reserve fixed areas and add spawns before spawners,
        // terrain tiles and decoration are placed.
        Generate_Free_Gameplay_Entities(*inputs.db, config, id, status, level_status, stream, *level);
        Setup_Map_Spawners(config, stream, *level);
        Paint_Terrain_Tiles(*inputs.db, *look, tile_set, stream, *level);
        Generate_Decoration(*inputs.db, *look, tile_set, inputs.tile_meta_image, stream, *level);
    }
    Post_Fix_Level_Spawns(id, status, *level);
    // The scratch is only for generation; nothing after this point may read it.
    level->scratch.reset();
    if (found) Attach_Level_Script(*level, inputs.scripts, int32_t(config.level_script), stream, inputs.db);
    Log_Message("Level_Config_Util::Generate_Level: Done. (time elapsed: %f)", stopwatch.Elapsed());
    return level;
}

// One character per cell, one line per row; an empty level gives an empty string.
std::string Level_Picture(const Generated_Level& level) {
    std::string picture;
    if (level.width <= 0 || level.height <= 0) return picture;
    Cell_Grid<char> cells(level.width, level.height, '.');
    for (int32_t y = 0; y < level.height; ++y)
        for (int32_t x = 0; x < level.width; ++x) {
            // The digit is the highest of the cell's four corner heights, clamped to 0..9. A cell
            // whose dry corner mask is not all four bits (15) shows '~' instead. For example,
            // corners 2, 3, 5 and 1, all dry, show '5', and a corner of 12 shows '9'.
            const int32_t mask = Cell_Dry_Corner_Mask(level.corner_heights, x, y);
            int32_t top = level.corner_heights.At(x, y);
            top = std::max({top, int32_t(level.corner_heights.At(x + 1, y)), int32_t(level.corner_heights.At(x, y + 1)),
                            int32_t(level.corner_heights.At(x + 1, y + 1))});
            char c = char('0' + std::clamp(top, 0, 9));
            if (mask != 15) c = '~';
            cells.At(x, y) = c;
        }
    auto mark = [&](glm::vec2 p, char c) {
        // Negative positions are rejected before the int cast. Otherwise truncation toward zero
        // would put a point at x = -0.5 on column 0.
        if (p.x >= 0.0f && p.y >= 0.0f && cells.Inside(int32_t(p.x), int32_t(p.y))) cells.At(int32_t(p.x), int32_t(p.y)) = c;
    };
    for (const Spawn_Request& request : level.spawns) {
        // Gates are checked first, so a gate type inside the wall range still shows 'G'. Types
        // from et_wall_hard_rock to et_wall_hedge_bolt inclusive show '#', and any other spawn
        // shows 'o'.
        const bool gate = request.type == Entity_Type::et_wall_gate || request.type == Entity_Type::et_wall_castle_gate;
        const bool wall = request.type >= Entity_Type::et_wall_hard_rock && request.type <= Entity_Type::et_wall_hedge_bolt;
        mark(glm::vec2(request.position), gate ? 'G' : wall ? '#' : 'o');
    }
    // Marks are drawn in order: spawns, then enemy group placements 'E', then the centres of
    // Player Spawn areas 'P'. A later mark overwrites an earlier one on the same cell.
    for (const Level_Map_Instance& instance : level.map_instances)
        for (const Enemy_Group_Placement& placement : instance.group_placements) mark({placement.x, placement.y}, 'E');
    Named_Area_List spawn;
    level.Find_Named_Areas("Player Spawn", spawn);
    for (int32_t i = 0; i < spawn.count; ++i) {
        const Rect2D& a = spawn.entries[i].area;
        mark(a.min + (a.max - a.min) * 0.5f, 'P');
    }
    for (int32_t y = 0; y < level.height; ++y) {
        picture.append(&cells.At(0, y), size_t(level.width));
        picture.push_back('\n');
    }
    return picture;
}
