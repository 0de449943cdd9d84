// Decoration: weighted picks from a look's entity lists.
#include <gtest/gtest.h>

#include "engine/core/random.h"
#include "game/levelgen/decoration.h"
#include "game/schema/enums_entity_type.h"
#include "support/log_capture.h"

#include <cmath>

#include <map>
#include <string>
#include <vector>

namespace {

// Copies the brace list into the fixed list of capacity 8; every call in this file passes at most
// three entries.
Fixed_Array<Level_Look_Config_Entity_Probability, 8> List(std::vector<Level_Look_Config_Entity_Probability> entries) {
    Fixed_Array<Level_Look_Config_Entity_Probability, 8> list;
    for (const auto& e : entries) list.Push(e);
    return list;
}

}  // namespace

// The weights sum to 20, so 20000 picks should give about 20000 × 8/20 = 8000 rocks, 8000 bushes
// and 20000 × 4/20 = 4000 mushrooms; the tolerances of 400 and 300 leave room for chance.
TEST(Weighted_Entity_List, Picks_Follow_The_Weights) {
    const Weighted_Entity_List list(
        List({{Entity_Type::et_rock, 8.0f}, {Entity_Type::et_bush, 8.0f}, {Entity_Type::et_mushroom, 4.0f}}));
    // A fixed seed keeps the counts the same from run to run, so the tolerances are checked
    // against one known draw sequence.
    Random_Generator stream(17u);
    std::map<int32_t, int32_t> counts;
    for (int i = 0; i < 20000; ++i) ++counts[list.Pick(stream)];
    // Exactly three distinct keys means no pick returned -1 or any kind outside the list.
    EXPECT_EQ(counts.size(), size_t(3));
    EXPECT_NEAR(counts[Entity_Type::et_rock], 8000, 400);
    EXPECT_NEAR(counts[Entity_Type::et_bush], 8000, 400);
    EXPECT_NEAR(counts[Entity_Type::et_mushroom], 4000, 300);
}

// In each case, -1 in the allowed list stands for a pick that chose nothing.
TEST(Weighted_Entity_List, Lists_That_Cannot_Pick_Pick_Nothing_But_Still_Draw) {
    struct Case {
        const char* name;
        std::vector<Level_Look_Config_Entity_Probability> entries;
        std::vector<int32_t> allowed;
    };
    // In the negative case the -5 weight counts as zero, so the total is 1 and only the bush can
    // be chosen.
    const Case CASES[] = {
        {"an empty list", {}, {-1}},
        {"weights that sum to zero", {{Entity_Type::et_rock, 0.0f}, {Entity_Type::et_bush, 0.0f}}, {-1}},
        {"negative weights count as zero", {{Entity_Type::et_rock, -5.0f}, {Entity_Type::et_bush, 1.0f}}, {Entity_Type::et_bush}},
        {"a single entry is always taken", {{Entity_Type::et_grave, 0.25f}}, {Entity_Type::et_grave}},
        {"an entry of weight zero is never taken", {{Entity_Type::et_rock, 0.0f}, {Entity_Type::et_bones, 2.0f}},
         {Entity_Type::et_bones}},
    };
    for (const Case& c : CASES) {
        const Weighted_Entity_List list(List(c.entries));
        // Both generators start from the same seed, and the reference advances once per pick;
        // equal states afterwards show that Pick takes exactly one draw even when it returns -1,
        // so later draws from a shared stream do not shift with the list's contents.
        Random_Generator stream(5u), reference(5u);
        for (int i = 0; i < 500; ++i) {
            const int32_t kind = list.Pick(stream);
            reference.Next();
            ASSERT_NE(std::find(c.allowed.begin(), c.allowed.end(), kind), c.allowed.end()) << c.name << " picked " << kind;
        }
        EXPECT_EQ(stream.state, reference.state) << c.name << ": one draw per pick";
    }
}

namespace {

// Builds a look from three entry lists and always sets the water filler to the water lily, which
// the water test relies on.
Level_Look_Config Look(std::vector<Level_Look_Config_Entity_Probability> fillers,
                       std::vector<Level_Look_Config_Entity_Probability> walls,
                       std::vector<Level_Look_Config_Entity_Probability> lights) {
    Level_Look_Config look;
    look.filler_entities = List(fillers);
    look.wall_entities = List(walls);
    look.light_entities = List(lights);
    look.water_filler_entity = Entity_Type::et_water_lily;
    return look;
}

// Nothing but what a test switches on.
Level_Decoration_Config Quiet() {
    // Only the five per-tile chances are zeroed; the other fields, such as light spacing and wall
    // distance, keep their defaults unless a test sets them.
    Level_Decoration_Config deco;
    deco.filler_prop_per_tile_probability = 0.0f;
    deco.water_filler_prop_per_tile_probability = 0.0f;
    deco.butterfly_per_tile_probability = 0.0f;
    deco.per_tile_spawn_probability_at_wall = 0.0f;
    deco.per_tile_spawn_probability_at_max_distance = 0.0f;
    return deco;
}

// Corner heights are 21 × 21 for 20 × 20 cells because each cell reads the four corners at x..x+1
// and y..y+1; height 1 is dry land and wall value 0 is open ground.
struct Level_Fixture {
    Cell_Grid<int8_t> heights{21, 21, 1};
    Cell_Grid<uint8_t> walls{20, 20, 0};
    std::vector<glm::vec2> occupied;
    std::vector<Rect2DI> fixed;
    Cell_Mask_64 refuse;
    int32_t spawn_count = 0;

    // The ground only points at the fixture's members, so they must outlive the call; a fresh
    // stream per call means the same seed repeats the same decoration.
    std::vector<Decoration_Spawn> Decorate(const Level_Look_Config& look, const Level_Decoration_Config& deco, uint32_t seed = 3) {
        Decoration_Ground ground;
        ground.size = {20, 20};
        ground.occupied = &occupied;
        ground.fixed_areas = fixed.data();
        ground.fixed_count = int32_t(fixed.size());
        ground.corner_heights = &heights;
        ground.wall_grid = &walls;
        ground.tiles_refuse = &refuse;
        // The current spawn count is copied in, and the budget test uses it to start close to the
        // limit.
        ground.spawn_count = spawn_count;
        Random_Generator stream(seed);
        std::vector<Decoration_Spawn> out;
        Decorate_Level(look, deco, ground, stream, out);
        return out;
    }
};

// Truncation equals flooring here because every spawn position is inside the 20 × 20 level, so it
// is non-negative.
glm::ivec2 Cell_Of(const Decoration_Spawn& s) { return {int32_t(s.position.x), int32_t(s.position.y)}; }

// Pieces of open ground (no wall, no decoration, no water with more than one
// wet corner) joined through cell sides.
int32_t Open_Regions(const Cell_Grid<uint8_t>& walls, const std::vector<Decoration_Spawn>& out,
                     const Cell_Grid<int8_t>* heights = nullptr) {
    // The grid marks cells that no path may enter; decorations are added to it below, and cells
    // are marked again as the flood fill visits them.
    Cell_Grid<uint8_t> closed(walls.width, walls.height, 0);
    for (int32_t y = 0; y < walls.height; ++y)
        for (int32_t x = 0; x < walls.width; ++x) {
            int32_t wet = 0;
            // k = 0..3 gives the corner offsets (0,0), (1,0), (0,1), (1,1) through k & 1 and k >>
            // 1; a negative height counts as wet, and without heights no cell is wet.
            for (int32_t k = 0; heights && k < 4; ++k) wet += heights->At(x + (k & 1), y + (k >> 1)) < 0;
            // Only wall value 1 closes a cell, so gates (value 2) count as open ground, and a cell
            // touching just one wet corner stays open.
            closed.At(x, y) = walls.At(x, y) == 1 || wet > 1;
        }
    // Each decoration closes its cell, whatever its kind.
    for (const Decoration_Spawn& s : out) closed.At(Cell_Of(s).x, Cell_Of(s).y) = 1;
    int32_t regions = 0;
    for (int32_t y = 0; y < walls.height; ++y)
        for (int32_t x = 0; x < walls.width; ++x) {
            // Each still-open cell reached by the row scan starts a new region; the fill below
            // closes everything joined to it, so the region is counted only once.
            if (closed.At(x, y)) continue;
            ++regions;
            std::vector<glm::ivec2> todo = {{x, y}};
            // Cells are closed when pushed rather than when popped, so no cell enters the stack
            // twice.
            closed.At(x, y) = 1;
            while (!todo.empty()) {
                const glm::ivec2 c = todo.back();
                todo.pop_back();
                for (const glm::ivec2 d : {glm::ivec2(1, 0), glm::ivec2(-1, 0), glm::ivec2(0, 1), glm::ivec2(0, -1)}) {
                    const glm::ivec2 n = c + d;
                    if (!closed.Inside(n.x, n.y) || closed.At(n.x, n.y)) continue;
                    closed.At(n.x, n.y) = 1;
                    todo.push_back(n);
                }
            }
        }
    return regions;
}

// With one entry per list, each pick's kind is fixed: fillers are rocks, wall props are medium
// trees and lights are yellow lanterns.
const Level_Look_Config TREES_AND_LAMPS =
    Look({{Entity_Type::et_rock, 1.0f}}, {{Entity_Type::et_tree_medium, 1.0f}}, {{Entity_Type::et_lantern_yellow, 1.0f}});

}  // namespace

// Steps run between side-sharing cells: from the wall at (4,4) to (6,5) is 2 + 1 = 3.
TEST(Decoration_Walls, Distance_Counts_Steps_To_The_Nearest_Wall_Or_Edge) {
    Cell_Grid<uint8_t> walls(30, 9, 0);
    walls.At(4, 4) = 1;
    walls.At(20, 4) = 2;  // gates do not count
    const Cell_Grid<uint8_t> d = Wall_Distance_Grid(walls);
    EXPECT_EQ(d.At(4, 4), 0);
    EXPECT_EQ(d.At(5, 4), 1);
    EXPECT_EQ(d.At(6, 5), 3);
    // The level edge counts as a wall one step beyond the border cells, so column 0 is at distance
    // 1.
    EXPECT_EQ(d.At(0, 4), 1) << "beside the edge";
    // For (20,4) in a grid 9 high, the top edge is 4 + 1 = 5 steps away and the bottom edge 9 - 4
    // = 5 steps away; the gate two columns away does not count.
    EXPECT_EQ(d.At(20, 4), 5) << "the edge, not the gate";
    Cell_Grid<uint8_t> open(40, 40, 0);
    // The middle of a 40 × 40 grid is 21 steps from any edge, past the ten-step cap.
    EXPECT_EQ(Wall_Distance_Grid(open).At(20, 20), WALL_DISTANCE_FAR) << "beyond ten steps";
}

TEST(Decoration_Walls, Props_Grow_Sparser_Away_From_Walls_And_Lights_Keep_Their_Spacing) {
    Level_Fixture level;
    // A full-height wall in column 10 splits the level into two halves.
    for (int32_t y = 0; y < 20; ++y) level.walls.At(10, y) = 1;
    Level_Decoration_Config deco = Quiet();
    // The chance is 1 beside a wall and 0 at max_wall_distance 3, so the tests below can require
    // pieces beside walls and forbid them three steps in.
    deco.per_tile_spawn_probability_at_wall = 1.0f;
    deco.per_tile_spawn_probability_at_max_distance = 0.0f;
    deco.max_wall_distance = 3;
    deco.optimal_light_spacing = 4.0f;
    // Turning off skipped and extra lights leaves only the spacing rule deciding where lanterns
    // go.
    deco.light_skip_probability = 0.0f;
    deco.light_extra_add_probability = 0.0f;
    const std::vector<Decoration_Spawn> out = level.Decorate(TREES_AND_LAMPS, deco);
    Cell_Grid<uint8_t> seen(20, 20, 0);
    int32_t lights = 0;
    for (const Decoration_Spawn& s : out) {
        const glm::ivec2 c = Cell_Of(s);
        seen.At(c.x, c.y) = 1;
        lights += s.kind == Entity_Type::et_lantern_yellow ? 1 : 0;
        EXPECT_TRUE(s.kind == Entity_Type::et_lantern_yellow || s.kind == Entity_Type::et_tree_medium);
    }
    // Every cell beside the wall, or beside the level edge, gets a piece where
    // the scan meets it before the cells further in; on the far sides a piece
    // two steps in may already stand beside it, and then it is left out only
    // where it would cut a way (shown below); none three steps away.
    int32_t far_side = 0;
    for (int32_t y = 0; y < 20; ++y) {
        // Row 0 is checked in every column except 10, which is the wall itself.
        EXPECT_TRUE(seen.At(11, y) && seen.At(0, y) && (y == 10 || seen.At(y, 0))) << y;
        // Column 9, column 19 and row 19 lie beside a wall or edge but come later in the scan, so
        // the test only asks that more than ten of them hold a piece.
        far_side += seen.At(9, y) + seen.At(19, y) + (y != 10 && seen.At(y, 19));
    }
    EXPECT_GT(far_side, 10);
    EXPECT_EQ(Open_Regions(level.walls, out), 2) << "the wall splits the level in two, the props nothing more";
    // (7,10) and (13,10) are three steps from the wall, and (16,10) is four steps from the right
    // edge, so the zero far-end chance leaves all three empty.
    EXPECT_FALSE(seen.At(7, 10) || seen.At(13, 10) || seen.At(16, 10));
    // One light per spacing square, the rest trees.
    EXPECT_GT(lights, 4);
    EXPECT_LT(lights, 30);

    // A look without lights keeps every piece a prop.
    const Level_Look_Config no_lights = Look({{Entity_Type::et_rock, 1.0f}}, {{Entity_Type::et_tree_dead, 1.0f}}, {});
    // With an empty light list, every piece is drawn from the wall list, so each one is a dead
    // tree.
    for (const Decoration_Spawn& s : level.Decorate(no_lights, deco)) EXPECT_EQ(s.kind, Entity_Type::et_tree_dead);
}

TEST(Decoration_Walls, Props_Never_Close_A_Two_Cell_Corridor_Along_The_Edge) {
    // Two rooms joined only by a corridor two cells wide along the top edge:
    // every corridor cell lies beside the edge or the block under it.
    Level_Fixture level;
    // The block fills columns 6..13 from row 2 down, so the only way between the left and right
    // rooms is rows 0 and 1 above it.
    for (int32_t y = 2; y < 20; ++y)
        for (int32_t x = 6; x < 14; ++x) level.walls.At(x, y) = 1;
    const Level_Look_Config unbreakable =
        Look({{Entity_Type::et_bones, 1.0f}}, {{Entity_Type::et_rock, 1.0f}, {Entity_Type::et_graveyard_statue, 1.0f}}, {});
    const struct {
        float at_wall, fillers;
    } CASES[] = {{1.0f, 0.0f}, {0.6f, 0.0f}, {0.6f, 0.2f}};
    for (const auto& c : CASES)
        for (uint32_t seed = 1; seed <= 20; ++seed) {
            Level_Decoration_Config deco = Quiet();
            deco.per_tile_spawn_probability_at_wall = c.at_wall;
            deco.filler_prop_per_tile_probability = c.fillers;
            // At distance 2 every corridor cell is still offered a prop, so the corridor is where
            // a prop could block the way.
            deco.max_wall_distance = 2;
            const std::vector<Decoration_Spawn> out = level.Decorate(unbreakable, deco, seed);
            int32_t in_corridor = 0;
            // The corridor should get props in one of its two lanes but not both.
            for (const Decoration_Spawn& s : out) in_corridor += Cell_Of(s).x >= 6 && Cell_Of(s).x < 14 && Cell_Of(s).y < 2;
            EXPECT_GT(in_corridor, 0) << "seed " << seed << ": the corridor keeps props in one lane";
            // Fillers come first and count as props: where they leave the way
            // open, the props along the walls go round them.
            std::vector<Decoration_Spawn> fillers;
            for (const Decoration_Spawn& s : out)
                if (s.kind == Entity_Type::et_bones) fillers.push_back(s);
            // Seeds where the fillers alone already split the level are skipped, since wall props
            // can only avoid cutting a way that is still open.
            if (Open_Regions(level.walls, fillers) != 1) continue;
            EXPECT_EQ(Open_Regions(level.walls, out), 1) << "seed " << seed << " at wall " << c.at_wall << " fillers " << c.fillers;
        }
}

TEST(Decoration_Walls, Props_Never_Close_A_Neck_Of_Land_Between_Waters) {
    // Two shores joined by a neck of dry land two cells wide (rows 9 and 10)
    // across water no hero can wade; every dry cell is offered a prop.
    Level_Fixture level;
    // Cells in rows 0..7 and 12..19 of columns 6..13 have all four corners wet; rows 8 and 11 have
    // two wet corners, so only rows 9 and 10 form the dry neck.
    for (int32_t y = 0; y <= 20; ++y)
        for (int32_t x = 6; x <= 14; ++x)
            if (y <= 8 || y >= 12) level.heights.At(x, y) = -1;
    Level_Decoration_Config deco = Quiet();
    deco.per_tile_spawn_probability_at_wall = 1.0f;
    deco.per_tile_spawn_probability_at_max_distance = 1.0f;
    // Without fillers or lights, every piece is a wall prop, so the way-cutting check alone must
    // keep the neck open.
    const Level_Look_Config unbreakable = Look({}, {{Entity_Type::et_rock, 1.0f}}, {});
    for (uint32_t seed = 1; seed <= 10; ++seed) {
        const std::vector<Decoration_Spawn> out = level.Decorate(unbreakable, deco, seed);
        EXPECT_FALSE(out.empty());
        // Passing the heights makes Open_Regions close the water cells, as they close the way for
        // a hero.
        EXPECT_EQ(Open_Regions(level.walls, out, &level.heights), 1) << "seed " << seed;
    }
}

TEST(Decoration_Walls, A_Prop_Cuts_A_Way_When_The_Open_Ring_Round_It_Falls_Apart) {
    // '#' wall, 'o' a prop, 'g' a gate, '.' open ground, '*' the cell asked about.
    const struct {
        const char* what;
        std::vector<const char*> rows;
        bool cuts;
    } CASES[] = {
        {"open field", {"...", ".*.", "..."}, false},
        {"beside a straight wall", {"###", ".*.", "..."}, false},
        {"across a corridor one cell wide", {"###", ".*.", "###"}, true},
        {"the lane left in a corridor two cells wide", {"o..", "o*.", "###"}, false},
        {"across the second lane of a corridor", {".o.", ".*.", "###"}, true},
        {"the end of a dead end", {"###", "#*.", "###"}, false},
        {"between diagonal pockets", {".##", "#*#", "##."}, true},
        {"the level edge is closed", {".*.", "###"}, true},
        {"a corner of the level", {"*.", ".."}, false},
        {"a gate is a way", {"#g#", "#*#", "#.#"}, true},
        {"walled in all round", {"###", "#*#", "###"}, false},
    };
    for (const auto& c : CASES) {
        // The grid size comes from the first row's length and the number of rows; the rows in each
        // case have equal lengths.
        const glm::ivec2 size(int32_t(std::string(c.rows[0]).size()), int32_t(c.rows.size()));
        Cell_Grid<uint8_t> walls(size.x, size.y, 0);
        Cell_Mask_64 propped;
        glm::ivec2 cell(-1);
        for (int32_t y = 0; y < size.y; ++y)
            for (int32_t x = 0; x < size.x; ++x) {
                // Cells outside the small grid count as closed, as the "level edge is closed" case
                // expects.
                const char ch = c.rows[size_t(y)][x];
                if (ch == '#') walls.At(x, y) = 1;
                // A gate takes wall value 2, so the cell is not open ground yet still counts as a
                // way, as the gate case expects.
                if (ch == 'g') walls.At(x, y) = 2;
                if (ch == 'o') propped.Set(x, y);
                if (ch == '*') cell = {x, y};
            }
        EXPECT_EQ(Prop_Would_Cut_A_Way(walls, propped, size, cell), c.cuts) << c.what;
    }
}

TEST(Decoration, Claimed_Cells_Get_Nothing_More_And_Butterflies_Stay_In_The_Middle) {
    Level_Fixture level;
    // The occupied point (3.5, 3.5) lies in cell (3,3), and the fixed area 10..14 covers cell
    // (12,12).
    level.occupied = {{3.5f, 3.5f}};
    level.fixed = {{{10, 10}, {14, 14}}};
    level.refuse.Set(6, 6);
    // The corner at (8,8) is shared by cells (7,7), (8,7), (7,8) and (8,8), so all four count as
    // touching water.
    level.heights.At(8, 8) = -1;  // cells (7..8, 7..8) touch water
    Level_Decoration_Config fill_all = Quiet();
    // With every chance set to 1, fillers come first and claim each free cell, so no wall prop,
    // light or butterfly finds room.
    fill_all.filler_prop_per_tile_probability = 1.0f;
    fill_all.per_tile_spawn_probability_at_wall = 1.0f;
    fill_all.per_tile_spawn_probability_at_max_distance = 1.0f;
    fill_all.butterfly_per_tile_probability = 1.0f;
    const std::vector<Decoration_Spawn> out = level.Decorate(TREES_AND_LAMPS, fill_all);
    Cell_Grid<uint8_t> count(20, 20, 0);
    for (const Decoration_Spawn& s : out) {
        EXPECT_EQ(s.kind, Entity_Type::et_rock) << "fillers took every free cell first";
        ++count.At(Cell_Of(s).x, Cell_Of(s).y);
    }
    for (const glm::ivec2 c : {glm::ivec2(3, 3), glm::ivec2(12, 12), glm::ivec2(6, 6), glm::ivec2(7, 7), glm::ivec2(8, 8)})
        EXPECT_EQ(count.At(c.x, c.y), 0) << c.x << "," << c.y;
    // The free corner cell gets exactly one piece, so a claimed cell is not decorated twice.
    EXPECT_EQ(count.At(0, 0), 1);

    Level_Decoration_Config butterflies = Quiet();
    butterflies.butterfly_per_tile_probability = 1.0f;
    butterflies.butterflies_per_tile_min = 5;  // bounds in either order
    // With min 5 and max 2, the bounds are taken as the range 2..5, whichever order they come in.
    butterflies.butterflies_per_tile_max = 2;
    const std::vector<Decoration_Spawn> flying = level.Decorate(TREES_AND_LAMPS, butterflies);
    Cell_Grid<uint8_t> per_cell(20, 20, 0);
    for (const Decoration_Spawn& s : flying) {
        EXPECT_EQ(s.kind, Entity_Type::et_butterfly);
        const float fx = s.position.x - std::floor(s.position.x), fy = s.position.y - std::floor(s.position.y);
        // Each butterfly stays within the middle half of its cell, between a quarter and three
        // quarters along each axis.
        EXPECT_TRUE(fx >= 0.25f && fx <= 0.75f && fy >= 0.25f && fy <= 0.75f);
        ++per_cell.At(Cell_Of(s).x, Cell_Of(s).y);
    }
    for (uint8_t n : per_cell.cells) EXPECT_TRUE(n == 0 || (n >= 2 && n <= 5));
}

TEST(Decoration, Water_Fillers_Only_On_Shallow_Water) {
    Level_Fixture level;
    for (int32_t y = 2; y <= 6; ++y)
        for (int32_t x = 2; x <= 6; ++x) level.heights.At(x, y) = -1;  // shallow
    for (int32_t y = 12; y <= 16; ++y)
        for (int32_t x = 12; x <= 16; ++x) level.heights.At(x, y) = -3;  // deep
    Level_Decoration_Config deco = Quiet();
    deco.water_filler_prop_per_tile_probability = 1.0f;
    const std::vector<Decoration_Spawn> out = level.Decorate(TREES_AND_LAMPS, deco);
    ASSERT_FALSE(out.empty());
    for (const Decoration_Spawn& s : out) {
        EXPECT_EQ(s.kind, Entity_Type::et_water_lily);
        const glm::ivec2 c = Cell_Of(s);
        EXPECT_TRUE(c.x >= 1 && c.x <= 6 && c.y >= 1 && c.y <= 6) << c.x << "," << c.y;
    }
    Level_Look_Config dry_look = TREES_AND_LAMPS;
    dry_look.water_filler_entity = Entity_Type::et_NONE;
    // When the look has no water filler entity, nothing is placed even though the chance is 1.
    EXPECT_TRUE(level.Decorate(dry_look, deco).empty());
}

TEST(Decoration, Empty_Lists_Place_Nothing_And_The_Budget_Stops_Further_Decoration) {
    Level_Fixture level;
    Level_Decoration_Config deco = Quiet();
    deco.filler_prop_per_tile_probability = 1.0f;
    deco.per_tile_spawn_probability_at_wall = 1.0f;
    // Chances of 1 place nothing when every entity list is empty.
    EXPECT_TRUE(level.Decorate(Look({}, {}, {}), deco).empty());

    // Starting 10 below the budget leaves room for exactly 10 spawns, and the log should report
    // the cut only once.
    level.spawn_count = LEVEL_DECORATION_SPAWN_BUDGET - 10;
    Log_Capture log;
    EXPECT_EQ(level.Decorate(TREES_AND_LAMPS, deco).size(), size_t(10));
    EXPECT_EQ(log.Count("further decoration is left out"), 1);
}

TEST(Decoration, A_Seed_Decorates_The_Same_Way) {
    Level_Fixture level;
    for (int32_t y = 0; y < 12; ++y) level.walls.At(7, y) = 1;
    const Level_Decoration_Config deco;
    // The default config is used for both calls with seed 9, and the two results must match in the
    // same order, not just as sets.
    const std::vector<Decoration_Spawn> a = level.Decorate(TREES_AND_LAMPS, deco, 9), b = level.Decorate(TREES_AND_LAMPS, deco, 9);
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].kind, b[i].kind);
        EXPECT_EQ(a[i].position, b[i].position);
    }
}
