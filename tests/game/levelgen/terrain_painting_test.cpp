// The level's ground tiles: which terrain an entity stamps under itself, how
// the layers compose into a cell's stack and how a stack longer than 8 tiles
// is cut, and the painting of ground, footprints and base fill from a small
// tile set.
#include <gtest/gtest.h>

#include "engine/core/random.h"
#include "engine/reflection/engine_data_types.h"
#include "game/levelgen/terrain_painting.h"
#include "game/schema/config_id_tables.h"
#include "game/schema/config_registration.h"
#include "game/schema/enums_entity_type.h"
#include "game/schema/enums_world.h"
#include "game/schema/tweak_db.h"
#include "game/sim/terrain_tile_set.h"
#include "support/log_capture.h"
#include "test_database.h"

#include <memory>
#include <string>
#include <vector>

namespace {


// GRASS, SAND, DIRT, WALL_DIRT and ROAD are terrain indices into the set's variants. BASE is a
// tile id passed as the base fill, and tile 10 is also the first full grass variant below.
enum { GRASS = 0, SAND = 8, DIRT = 9, WALL_DIRT = 11, ROAD = 12, BASE = 10 };

// A 16 x 16 sheet. Grass: two full variants (10, 11). Dirt, wall dirt and
// road: one tile for every corner mask (100, 160, 130 plus the mask), dirt
// with a second full variant 116. Sand has no tiles at all.
std::unique_ptr<Terrain_Tile_Set> Small_Tile_Set() {
    auto set = std::make_unique<Terrain_Tile_Set>();
    set->image_width = set->image_height = 1024;
    set->tile_width = set->tile_height = 64;
    set->stride_x = set->stride_y = 64;
    // With a 1024-pixel sheet and a 64-pixel stride there are 16 columns and 16 rows, 256 tiles in
    // all; the bad-input test quotes that count.
    set->columns = set->rows = 16;
    set->Build_Tile_Uvs();
    // Mask 15 is the slot with every corner covered; each entry is a list of tile ids followed by
    // its count.
    set->variants[GRASS][15] = {{10, 11}, 2};
    const int32_t firsts[][2] = {{DIRT, 100}, {WALL_DIRT, 160}, {ROAD, 130}};
    // Each mask from 1 to 15 gets one tile, id = first + mask; for example, road with mask 5 is
    // tile 135.
    for (const auto& f : firsts)
        for (int32_t mask = 1; mask < 16; ++mask) set->variants[f[0]][mask] = {{f[1] + mask}, 1};
    // Replaces dirt's mask-15 entry. 115 is the 100 + 15 tile the loop put there, and 116 is a
    // second full variant.
    set->variants[DIRT][15] = {{115, 116}, 2};
    return set;
}

// Copies only the live entries, tiles[0] first. In these tests index 0 is the top of the stack and
// the base fill comes last.
std::vector<int> Tiles(const Tile_Stack& stack) { return std::vector<int>(stack.tiles, stack.tiles + stack.count); }

// Pushes in the order given, so the first id becomes tiles[0].
Tile_Stack Stack(std::vector<int> tiles) {
    Tile_Stack stack;
    for (int t : tiles) stack.Push(uint16_t(t));
    return stack;
}

// ground is the grid the painter fills; composed is where footprints and shores show up in these
// tests.
struct Painted {
    Cell_Grid<Tile_Stack> ground, composed;
};

Painted Paint(const Terrain_Tile_Set& set, const Cell_Grid<uint8_t>& types, const std::vector<Entity_Footprint>& entities,
              Random_Generator& stream, int32_t base = BASE, Cell_Grid<Tile_Stack> stamped = {},
              const Cell_Grid<Tile_Stack>& shores = {}) {
    Painted out;
    // A default stamped grid has width 0, so painting starts from empty stacks the size of the
    // types grid; otherwise it starts from the stamped stacks.
    out.ground = stamped.width ? stamped : Cell_Grid<Tile_Stack>(types.width, types.height, Tile_Stack());
    Paint_Tile_Layers(set, types, entities, shores, base, stream, out.ground, out.composed);
    return out;
}

}  // namespace

TEST(Terrain_Of_Entity_Kind, Each_Kind_Stamps_The_Terrain_Of_Its_Record) {
    // Only these config kinds carry an auto_bottom_terrain here, yet the wall, portal button and
    // prisoner cases still expect id_wall_dirt.
    const auto db = Load_Test_Database(R"({
        "Prop_Entity_Config": {"grave": {"auto_bottom_terrain": "id_dirt"}},
        "Generic_Building_Config": {"golem_statue": {"auto_bottom_terrain": "id_marble"}},
        "Spawner_Config": {"spider_nest": {"auto_bottom_terrain": "id_corrupt"}},
        "Weapon_Tower_Config": {"enemy_tower_electricity": {"auto_bottom_terrain": "id_tech"}},
        "Shop_Config": {"shop_healing": {"auto_bottom_terrain": "id_paving_1"},
                        "shop_orbital": {"auto_bottom_terrain": "id_paving_wood"}}})");
    struct Case {
        const char* name;
        // shop is the shop id passed with the kind; in these cases only et_shop rows set it, with
        // 0 and 10 naming the two shop records.
        int32_t kind, shop, terrain;
    };
    const Case CASES[] = {
        {"a grave on dirt", Entity_Type::et_grave, 0, Terrain_Type::id_dirt},
        {"a prop without ground", Entity_Type::et_rock, 0, TERRAIN_NONE},
        {"the golem statue", Entity_Type::et_golem_statue, 0, Terrain_Type::id_marble},
        {"a spider nest spawner", Entity_Type::et_spider_nest, 0, Terrain_Type::id_corrupt},
        {"a tower", Entity_Type::et_enemy_tower_electricity, 0, Terrain_Type::id_tech},
        {"a hard rock wall", Entity_Type::et_wall_hard_rock, 0, Terrain_Type::id_wall_dirt},
        {"a hedge wall", Entity_Type::et_wall_hedge_bolt, 0, Terrain_Type::id_wall_dirt},
        {"the first portal button", Entity_Type::et_portal_button_1, 0, Terrain_Type::id_wall_dirt},
        {"the prisoner", Entity_Type::et_prisoner, 0, Terrain_Type::id_wall_dirt},
        {"the healing shop", Entity_Type::et_shop, 0, Terrain_Type::id_paving_1},
        {"the orbital shop", Entity_Type::et_shop, 10, Terrain_Type::id_paving_wood},
        {"the hero stamps nothing", Entity_Type::et_hero_bear, 0, TERRAIN_NONE},
        {"a butterfly stamps nothing", Entity_Type::et_butterfly, 0, TERRAIN_NONE},
        {"no kind at all", -1, 0, TERRAIN_NONE},
    };
    // Kind -1 names no entity and gives TERRAIN_NONE, as the hero and the butterfly do.
    for (const Case& c : CASES) EXPECT_EQ(Terrain_Of_Entity_Kind(*db, c.kind, c.shop), c.terrain) << c.name;

    // Shop ids 29 and -4 give the same terrain as id 0, and each writes one line naming the shop
    // id.
    Log_Capture log;
    EXPECT_EQ(Terrain_Of_Entity_Kind(*db, Entity_Type::et_shop, 29), Terrain_Type::id_paving_1);
    EXPECT_EQ(Terrain_Of_Entity_Kind(*db, Entity_Type::et_shop, -4), Terrain_Type::id_paving_1);
    EXPECT_EQ(log.Count("shop id"), 2);
}

TEST(Tile_Stacks, A_Composition_Longer_Than_Eight_Is_Cut_Below_Its_First_Full_Tile_Then_To_Top_And_Bottom) {
    const auto set = Small_Tile_Set();
    // 10 and 116 come from mask-15 lists and count as full. 101, a mask-1 dirt tile, does not, and
    // 9999 lies past the 256 tiles.
    const Full_Tiles full = Find_Full_Tiles(*set);
    EXPECT_TRUE(full.Is_Full(10));
    EXPECT_TRUE(full.Is_Full(116));
    EXPECT_FALSE(full.Is_Full(101));
    EXPECT_FALSE(full.Is_Full(9999));
    struct Case {
        const char* name;
        std::vector<int> built, kept;
    };
    // Stacks of up to eight pass through unchanged. Past eight, everything below the first full
    // tile goes: ten tiles with 10 at index 3 keep four and drop six. With no full tile, the top
    // seven and the bottom one stay.
    const Case CASES[] = {
        {"short stacks stay as they are", {101, 10, 102}, {101, 10, 102}},
        {"eight stay, full tiles and all", {101, 102, 10, 103, 104, 105, 106, 107}, {101, 102, 10, 103, 104, 105, 106, 107}},
        {"too long: nothing under the first full tile", {101, 102, 103, 10, 104, 105, 106, 107, 108, 109}, {101, 102, 103, 10}},
        {"too long without a full tile: top seven and the bottom", {101, 102, 103, 104, 105, 106, 107, 108, 109, 110},
         {101, 102, 103, 104, 105, 106, 107, 110}},
        {"too long with the full tile last: top seven and it", {101, 102, 103, 104, 105, 106, 107, 108, 109, 11},
         {101, 102, 103, 104, 105, 106, 107, 11}},
    };
    for (const Case& c : CASES) {
        Tile_Stack_Builder built;
        for (int t : c.built) built.Push(uint16_t(t));
        Tile_Stack out;
        // The return value is the number of tiles dropped; for example, 10 built and 8 kept gives
        // 2.
        EXPECT_EQ(Fit_Tile_Stack(built, full, out), int32_t(c.built.size() - c.kept.size())) << c.name;
        EXPECT_EQ(Tiles(out), c.kept) << c.name;
    }
}

TEST(Tile_Painting, Bare_Ground_Is_The_Base_Fill_Alone) {
    const auto set = Small_Tile_Set();
    Random_Generator stream(1u), untouched(1u);
    // Cells of TERRAIN_NONE get only the base fill, in ground and in composed alike.
    const Painted painted = Paint(*set, Cell_Grid<uint8_t>(3, 3, TERRAIN_NONE), {}, stream);
    for (const Tile_Stack& stack : painted.composed.cells) EXPECT_EQ(Tiles(stack), std::vector<int>{BASE});
    for (const Tile_Stack& stack : painted.ground.cells) EXPECT_EQ(Tiles(stack), std::vector<int>{BASE});
    // An unchanged state shows that no random draw happens when no tile has to be picked.
    EXPECT_EQ(stream.state, untouched.state) << "nothing was picked, nothing drawn";
}

TEST(Tile_Painting, Stamped_Tiles_Stay_Above_The_Base_Fill_And_Keep_Painted_Terrain_Out) {
    const auto set = Small_Tile_Set();
    Cell_Grid<uint8_t> types(5, 5, TERRAIN_NONE);
    types.At(2, 2) = ROAD;
    Cell_Grid<Tile_Stack> stamped(5, 5, Tile_Stack());
    stamped.At(2, 2) = Stack({200, 201});
    Random_Generator stream(2u);
    const Painted painted = Paint(*set, types, {}, stream, BASE, stamped);
    // The stamped tiles stay on top with the base fill under them, and the cell's road type adds
    // no road tile.
    EXPECT_EQ(Tiles(painted.ground.At(2, 2)), (std::vector<int>{200, 201, BASE}));
    EXPECT_EQ(Tiles(painted.composed.At(2, 2)), (std::vector<int>{200, 201, BASE}));
    EXPECT_EQ(Tiles(painted.composed.At(1, 2)), std::vector<int>{BASE}) << "no road reaches the neighbours either";
}

TEST(Tile_Painting, Entities_Clear_The_Ground_Around_Them_And_Stamp_Their_Footprint) {
    const auto set = Small_Tile_Set();
    // Dirt covers every cell, so cells away from the entity paint a full dirt tile, 115 or 116.
    const Cell_Grid<uint8_t> types(16, 16, DIRT);
    Random_Generator stream(3u);
    // One wall-dirt footprint at (10.4, 7.6), inside cell (10, 7).
    const Painted painted = Paint(*set, types, {{{10.4f, 7.6f}, WALL_DIRT}}, stream);
    auto has_full_dirt = [&](int x, int y) {
        const std::vector<int> t = Tiles(painted.ground.At(x, y));
        return std::find(t.begin(), t.end(), 115) != t.end() || std::find(t.begin(), t.end(), 116) != t.end();
    };
    // The four cells that meet at grid point (10, 8), the corner nearest the entity, lose their
    // full dirt. Cells beyond them, such as (8, 7) and (10, 6), keep it.
    for (const glm::ivec2 c : {glm::ivec2(9, 7), glm::ivec2(9, 8), glm::ivec2(10, 7), glm::ivec2(10, 8)})
        EXPECT_FALSE(has_full_dirt(c.x, c.y)) << c.x << "," << c.y;
    for (const glm::ivec2 c : {glm::ivec2(8, 7), glm::ivec2(11, 8), glm::ivec2(10, 6), glm::ivec2(3, 3)})
        EXPECT_TRUE(has_full_dirt(c.x, c.y)) << c.x << "," << c.y;
    // The footprint: a full wall-dirt tile on the entity's cell, its edges on the neighbours.
    EXPECT_EQ(painted.composed.At(10, 7).tiles[0], 160 + 15);
    // The neighbours get partial wall-dirt tiles: mask 5 at (11, 7) and mask 3 at (10, 8), which
    // are tiles 165 and 163.
    EXPECT_EQ(painted.composed.At(11, 7).tiles[0], 160 + 5);
    EXPECT_EQ(painted.composed.At(10, 8).tiles[0], 160 + 3);
    EXPECT_EQ(Tiles(painted.composed.At(3, 3)).size(), size_t(2)) << "full dirt, then the base fill";
}

TEST(Tile_Painting, A_Seed_Picks_The_Same_Variants_One_Draw_Per_Picked_Tile) {
    const auto set = Small_Tile_Set();
    // Grass everywhere with one dirt footprint, so cells pick from both the grass lists and the
    // dirt lists.
    const Cell_Grid<uint8_t> types(12, 12, GRASS);
    const std::vector<Entity_Footprint> entities = {{{4.5f, 4.5f}, DIRT}};
    // a and b share seed 9 and must give the same layout; c uses seed 10 and must differ in at
    // least one cell.
    Random_Generator a(9u), b(9u), c(10u);
    const Painted one = Paint(*set, types, entities, a), two = Paint(*set, types, entities, b), other = Paint(*set, types, entities, c);
    int32_t picked = 0;
    bool differs = false;
    for (size_t i = 0; i < one.composed.cells.size(); ++i) {
        EXPECT_EQ(Tiles(one.composed.cells[i]), Tiles(two.composed.cells[i]));
        differs |= Tiles(one.composed.cells[i]) != Tiles(other.composed.cells[i]);
        picked += one.composed.cells[i].count - 1;  // all but the base fill were picked
    }
    EXPECT_TRUE(differs);
    Random_Generator stepped(9u);
    // A fresh seed-9 generator stepped once per tile above the base fill must land on a's state,
    // which shows one draw per picked tile.
    for (int32_t i = 0; i < picked; ++i) stepped.Next();
    EXPECT_EQ(a.state, stepped.state);
}

TEST(Tile_Painting, Bad_Inputs_Paint_What_They_Can_And_Say_What_They_Left_Out) {
    const auto set = Small_Tile_Set();
    struct Case {
        const char* name;
        Cell_Grid<uint8_t> types;
        std::vector<Entity_Footprint> entities;
        int32_t base;
        const char* line;
        std::vector<int> centre;
    };
    // Each case writes its line and still paints the rest. Sand has no tiles, so all 16 cells of
    // the 4 x 4 grid miss. Tile 999 is past the 256 ids, so 33 is used. x = -3 and x = 4.0 both
    // fall outside a level 4 wide. A 3 x 3 types grid does not match the 4 x 4 ground.
    const Case CASES[] = {
        {"a terrain without tiles paints nothing", Cell_Grid<uint8_t>(4, 4, SAND), {}, BASE,
         "the tile set has no tile for 16 terrain picks", {BASE}},
        {"a base fill outside the tile set falls back to grass", Cell_Grid<uint8_t>(4, 4, TERRAIN_NONE), {}, 999,
         "base fill tile 999 is not in the tile set of 256 tiles; using 33", {33}},
        {"entities outside the level leave the ground alone", Cell_Grid<uint8_t>(4, 4, TERRAIN_NONE),
         {{{-3.0f, 1.0f}, WALL_DIRT}, {{4.0f, 2.0f}, WALL_DIRT}}, BASE, "2 entities stand outside the 4 x 4 level", {BASE}},
        {"terrain types of the wrong size are left out", Cell_Grid<uint8_t>(3, 3, DIRT), {}, BASE,
         "terrain types of 3 x 3 for a 4 x 4 level", {BASE}},
    };
    for (const Case& c : CASES) {
        Random_Generator stream(4u);
        Painted painted;
        // The level size comes from this 4 x 4 ground grid, not from the types grid, so the
        // mismatched case still paints 16 cells.
        painted.ground = Cell_Grid<Tile_Stack>(4, 4, Tile_Stack());
        Log_Capture log;
        Paint_Tile_Layers(*set, c.types, c.entities, {}, c.base, stream, painted.ground, painted.composed);
        EXPECT_TRUE(log.Contains(c.line)) << c.name;
        EXPECT_EQ(Tiles(painted.composed.At(2, 2)), c.centre) << c.name;
    }
}

TEST(Tile_Painting, Footprints_And_Shores_Lie_Above_The_Ground) {
    const auto set = Small_Tile_Set();
    Cell_Grid<Tile_Stack> shores(3, 3, Tile_Stack());
    shores.At(1, 1) = Stack({225});
    Random_Generator stream(6u);
    // 3 x 3 dirt with a wall-dirt footprint and a shore stack both on the centre cell (1, 1).
    const Painted painted = Paint(*set, Cell_Grid<uint8_t>(3, 3, DIRT), {{{1.5f, 1.5f}, WALL_DIRT}}, stream, BASE, {}, shores);
    const std::vector<int> centre = Tiles(painted.composed.At(1, 1));
    ASSERT_GE(centre.size(), size_t(3));
    // The footprint's full wall-dirt tile 175 comes first and the shore tile next, then the
    // ground, with the base fill at the bottom.
    EXPECT_EQ(centre[0], 175);
    EXPECT_EQ(centre[1], 225);
    EXPECT_EQ(centre.back(), BASE);
}
