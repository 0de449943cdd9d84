/*
 * Works out which terrain each entity kind stamps under itself, then builds every cell's two tile
 * stacks. One is a ground stack of map-stamped tiles, painted terrain and the base fill tile; the
 * other is a full stack with entity footprints and shores above that ground. Paint_Terrain_Tiles
 * gathers shores and footprints from a Generated_Level and hands them to Paint_Tile_Layers. That
 * picks tiles per cell through Terrain_Pick_Tile_Stack and trims each composition with
 * Fit_Tile_Stack, using the full tiles from Find_Full_Tiles. The random stream is drawn in a fixed
 * cell and layer order, so the same inputs give the same picture.
 */
#include "game/levelgen/terrain_painting.h"

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "game/sim/terrain.h"
#include "game/schema/config_ids.h"
#include "game/schema/config_types_looks.h"
#include "game/schema/config_types_buildings.h"
#include "game/schema/config_types_shop.h"
#include "game/schema/config_types_units.h"
#include "game/schema/enums_entity_type.h"
#include "game/schema/enums_world.h"
#include "game/schema/tweak_db.h"
#include "game/sim/generated_level.h"
#include "game/sim/terrain_tile_set.h"

#include <algorithm>
#include <cmath>

namespace {

// Kinds whose footprint comes from a record table, by their first kind.
enum {
    // A kind minus the first kind of its range is the record id in that range's table; walls are
    // the closed range FIRST_WALL_KIND .. LAST_WALL_KIND.
    FIRST_BUILDING_KIND = Entity_Type::et_spirit_dispenser,
    FIRST_SPAWNER_KIND = Entity_Type::et_skeleton_crystal,
    FIRST_WALL_KIND = Entity_Type::et_wall_hard_rock,
    LAST_WALL_KIND = Entity_Type::et_wall_hedge_bolt,
    FIRST_TOWER_KIND = Entity_Type::et_enemy_tower_monstery_cannon,
};

// Passes a terrain through only when it is a tile terrain (0 up to the type count) or
// TERRAIN_NONE; any other record value is logged and stamps nothing.
int32_t Checked_Terrain(Terrain_Type::Id terrain, int32_t kind) {
    const int32_t t = int32_t(terrain);
    if ((t >= 0 && t < TERRAIN_TILE_TYPE_COUNT) || t == TERRAIN_NONE) return t;
    Log_Message("Terrain_Of_Entity_Kind: kind %d asks for terrain %d, which is no terrain type; it stamps none.", kind, t);
    return TERRAIN_NONE;
}

}  // namespace

// Tries the tables in a fixed order: props by the kind itself, then buildings, spawners, the
// wall-dirt kinds, towers, and shops last. The first id check that passes decides, so reordering
// the tests changes the answer for any kind two ranges could both claim. Kinds matched by none
// stamp TERRAIN_NONE.
int32_t Terrain_Of_Entity_Kind(const Tweak_DB& db, int32_t kind, int32_t shop_id) {
    if (Is_Valid_Prop_Entity_Config_Id(Prop_Entity_Config_Id(kind)))
        return Checked_Terrain(db.Get_Prop_Entity_Config(Prop_Entity_Config_Id(kind))->auto_bottom_terrain, kind);
    const auto building = Generic_Building_Config_Id(kind - FIRST_BUILDING_KIND);
    if (Is_Valid_Generic_Building_Config_Id(building))
        return Checked_Terrain(db.Get_Generic_Building_Config(building)->auto_bottom_terrain, kind);
    const auto spawner = Spawner_Config_Id(kind - FIRST_SPAWNER_KIND);
    if (Is_Valid_Spawner_Config_Id(spawner)) return Checked_Terrain(db.Get_Spawner_Config(spawner)->auto_bottom_terrain, kind);
    if ((kind >= FIRST_WALL_KIND && kind <= LAST_WALL_KIND) || kind == Entity_Type::et_portal_button_1 ||
        kind == Entity_Type::et_prisoner)
        return Terrain_Type::id_wall_dirt;
    const auto tower = Weapon_Tower_Config_Id(kind - FIRST_TOWER_KIND);
    if (Is_Valid_Weapon_Tower_Config_Id(tower))
        return Checked_Terrain(db.Get_Weapon_Tower_Config(tower)->auto_bottom_terrain, kind);
    if (kind == Entity_Type::et_shop) {
        if (!Is_Valid_Shop_Config_Id(Shop_Config_Id(shop_id))) {
            Log_Message("Terrain_Of_Entity_Kind: shop id %d names no shop; shop 0 gives the ground.", shop_id);
            shop_id = 0;
        }
        return Checked_Terrain(db.Get_Shop_Config(Shop_Config_Id(shop_id))->auto_bottom_terrain, kind);
    }
    return TERRAIN_NONE;
}

// Marks every tile id listed under the full corner mask of any terrain type; ids outside the set's
// tile range and entries past the variant capacity are ignored.
Full_Tiles Find_Full_Tiles(const Terrain_Tile_Set& tile_set) {
    Full_Tiles tiles;
    tiles.full.assign(size_t(std::max(tile_set.Tile_Count(), 0)), 0);
    for (int32_t type = 0; type < TERRAIN_TILE_TYPE_COUNT; ++type) {
        const Terrain_Tile_Variants& variants = tile_set.Get_Variants(type, TERRAIN_TILE_FULL_MASK);
        for (int32_t i = 0; i < std::min(variants.count, int32_t(TERRAIN_TILE_VARIANT_CAPACITY)); ++i)
            if (variants.tile_ids[i] >= 0 && size_t(variants.tile_ids[i]) < tiles.full.size())
                tiles.full[size_t(variants.tile_ids[i])] = 1;
    }
    return tiles;
}

// Tiles under a full tile are dropped only when the composition is too long. Example with 8 slots:
// 12 tiles with the first full one at index 5 keep indices 0..5 and return 6. With the first full
// one at index 10, count becomes 11, so indices 0..6 and 10 are kept and 4 are returned.
int32_t Fit_Tile_Stack(const Tile_Stack_Builder& built, const Full_Tiles& full_tiles, Tile_Stack& out) {
    out.Clear();
    int32_t count = built.count;
    if (count > TILE_STACK_CAPACITY)
        for (int32_t i = 0; i < count; ++i)
            if (full_tiles.Is_Full(built.tiles[i])) {
                count = i + 1;
                break;
            }
    if (count <= TILE_STACK_CAPACITY) {
        for (int32_t i = 0; i < count; ++i) out.Push(built.tiles[i]);
    } else {
        for (int32_t i = 0; i < TILE_STACK_CAPACITY - 1; ++i) out.Push(built.tiles[i]);
        out.Push(built.tiles[count - 1]);
    }
    return built.count - out.count;
}

void Paint_Tile_Layers(const Terrain_Tile_Set& tile_set, const Cell_Grid<uint8_t>& terrain_types,
                       const std::vector<Entity_Footprint>& entities, const Cell_Grid<Tile_Stack>& shore_stacks,
                       int32_t base_fill_tile, Random_Generator& stream, Cell_Grid<Tile_Stack>& ground_tile_stacks,
                       Cell_Grid<Tile_Stack>& tile_stacks) {
    const int32_t w = ground_tile_stacks.width, h = ground_tile_stacks.height;
    // Sized and emptied before the early return, so the output always has the level's size, even
    // for an empty level.
    tile_stacks = Cell_Grid<Tile_Stack>(w, h, Tile_Stack());
    if (w <= 0 || h <= 0) return;
    const bool shores = shore_stacks.width == w && shore_stacks.height == h;
    if (terrain_types.width != w || terrain_types.height != h)
        Log_Message("Paint_Terrain_Tiles: terrain types of %d x %d for a %d x %d level; none are painted.",
                    terrain_types.width, terrain_types.height, w, h);

    int32_t base = base_fill_tile;
    // A base of -1 means no tile at all goes under the ground.
    if (base < 0 || base >= tile_set.Tile_Count()) {
        base = Tile_Map_Index::grass_1_full < tile_set.Tile_Count() ? int32_t(Tile_Map_Index::grass_1_full) : -1;
        Log_Message("Paint_Terrain_Tiles: base fill tile %d is not in the tile set of %d tiles; using %d.",
                    base_fill_tile, tile_set.Tile_Count(), base);
    }

    // Ground types: the painted terrain, but not where a map stamped tiles nor
    // in the 2 x 2 cells around each entity.
    Cell_Grid<uint8_t> ground(w, h, TERRAIN_NONE);
    // Cells holding stamped map tiles are cleared next, so no painted ground is picked for them.
    if (terrain_types.width == w && terrain_types.height == h) ground = terrain_types;
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x)
            if (ground_tile_stacks.At(x, y).count > 0) ground.At(x, y) = TERRAIN_NONE;
    Cell_Grid<uint8_t> footprints(w, h, TERRAIN_NONE);
    int32_t outside = 0;
    for (const Entity_Footprint& entity : entities) {
        const glm::vec2 p = entity.position;
        // Written as a negated test so NaN positions also count as outside.
        if (!(p.x >= 0.0f && p.y >= 0.0f && p.x < float(w) && p.y < float(h))) {
            ++outside;
            continue;
        }
        // The cleared 2 x 2 block uses the rounded position and the footprint cell the truncated
        // one. At (3.6, 2.2), cells (3,1), (4,1), (3,2) and (4,2) lose their ground, and the
        // footprint lands on (3,2).
        const int32_t rx = int32_t(std::lround(p.x)), ry = int32_t(std::lround(p.y));
        for (int32_t dy = -1; dy <= 0; ++dy)
            for (int32_t dx = -1; dx <= 0; ++dx)
                ground.At(std::clamp(rx + dx, 0, w - 1), std::clamp(ry + dy, 0, h - 1)) = TERRAIN_NONE;
        if (entity.terrain != TERRAIN_NONE) footprints.At(int32_t(p.x), int32_t(p.y)) = uint8_t(entity.terrain);
    }
    if (outside > 0)
        Log_Message("Paint_Terrain_Tiles: %d entities stand outside the %d x %d level; their ground is left alone.",
                    outside, w, h);

    const Full_Tiles full_tiles = Find_Full_Tiles(tile_set);
    int32_t missing = 0, cut = 0;
    Tile_Stack picked;
    for (int32_t y = 0; y < h; ++y) {
        for (int32_t x = 0; x < w; ++x) {
            Tile_Stack_Builder top;
            // Footprint before ground within each cell; swapping the two picks would change every
            // later variant the stream gives.
            Terrain_Pick_Tile_Stack(tile_set, footprints, x, y, &stream, picked, &missing);
            top.Append(picked);

            Tile_Stack_Builder bottom;
            // The stamped tiles are copied out here, before Fit_Tile_Stack below replaces this
            // cell's ground stack with the finished ground.
            bottom.Append(ground_tile_stacks.At(x, y));
            Terrain_Pick_Tile_Stack(tile_set, ground, x, y, &stream, picked, &missing);
            bottom.Append(picked);
            if (base >= 0) bottom.Push(uint16_t(base));
            // cut counts stacks that lost tiles, not the tiles themselves.
            cut += Fit_Tile_Stack(bottom, full_tiles, ground_tile_stacks.At(x, y)) > 0 ? 1 : 0;

            if (shores) top.Append(shore_stacks.At(x, y));
            // Appends the ground just fitted, so the full stack repeats the trimmed ground under
            // footprints and shores.
            top.Append(ground_tile_stacks.At(x, y));
            cut += Fit_Tile_Stack(top, full_tiles, tile_stacks.At(x, y)) > 0 ? 1 : 0;
        }
    }
    if (missing > 0)
        Log_Message("Paint_Terrain_Tiles: the tile set has no tile for %d terrain picks; those corners show the ground "
                    "below.",
                    missing);
    if (cut > 0) Log_Message("Paint_Terrain_Tiles: %d stacks held more than %d tiles and were cut.", cut, int32_t(TILE_STACK_CAPACITY));
}

// Shores come from corner heights and terrain cells. Every spawn of the level and of each map
// instance becomes a footprint, its terrain looked up by kind.
void Paint_Terrain_Tiles(const Tweak_DB& db, const Level_Look_Config& look, const Terrain_Tile_Set& tile_set,
                         Random_Generator& stream, Generated_Level& level) {
    Tile_Stack_Grid shores(level.width, level.height, Tile_Stack());
    Add_Shore_Tiles(level.corner_heights, level.terrain_cells, shores);
    std::vector<Entity_Footprint> footprints;
    auto add = [&](const Spawn_Request& request) {
        // Only a shop reads its shop params; other kinds pass 0, which Terrain_Of_Entity_Kind does
        // not use for them.
        const int32_t shop = request.type == Entity_Type::et_shop ? int32_t(request.Get_Shop_Params().config) : 0;
        footprints.push_back({glm::vec2(request.position), Terrain_Of_Entity_Kind(db, request.type, shop)});
    };
    for (const Spawn_Request& request : level.spawns) add(request);
    for (const Level_Map_Instance& instance : level.map_instances)
        for (const Spawn_Request& request : instance.spawns) add(request);
    Paint_Tile_Layers(tile_set, level.terrain_types, footprints, shores, int32_t(look.base_fill_tile), stream,
                      level.ground_tile_stacks, level.tile_stacks);
}
