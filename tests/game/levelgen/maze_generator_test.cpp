// The maze level: the plan (entry, captains, lakes that keep the maze whole),
// the carving with captains last, main paths, extra passages and gates, the
// printed picture, which maps go where, and the conversion into walls, gates,
// water and roads.
#include <gtest/gtest.h>

#include "engine/core/random.h"
#include "game/levelgen/generation_random.h"
#include "game/levelgen/level_meta_data.h"
#include "game/levelgen/maze_generator.h"
#include "game/schema/config_types_levels.h"
#include "game/schema/enums_world.h"
#include "support/log_capture.h"

#include <string>
#include <vector>

namespace {

// A maze made by hand: every cell walled on all four sides (but no lake) except
// the cells listed as lakes; open sides are added by the test.
Maze Walled_Maze(glm::ivec2 size, glm::ivec2 entry, std::vector<glm::ivec2> lakes = {}) {
    Maze maze;
    maze.size = size;
    // Each cell starts with all four side bits set (0x0F), and the outside value is 1, so every
    // side, including sides to the border, reads as a wall until the code opens it.
    maze.walls = Maze_Edges(size.x, size.y, 0x0F, 1);
    // Gates start with no bits and an outside value of 0, so no side carries a gate until one is
    // set.
    maze.gates = Maze_Edges(size.x, size.y, 0, 0);
    maze.flags = Cell_Grid<uint8_t>(size.x, size.y, 0);
    // Distances stay 0 here rather than being measured from the entry, so only the code that reads
    // walls, gates and flags sees a meaningful state in these hand-made mazes.
    maze.distances = Cell_Grid<uint8_t>(size.x, size.y, 0);
    // A lake cell gets every bit of its wall byte set (255), where a plain walled cell holds 0x0F;
    // the tests below count on this byte reading as a lake.
    for (const glm::ivec2& lake : lakes) maze.walls.bits.At(lake.x, lake.y) = 255;
    maze.flags.At(entry.x, entry.y) = MAZE_FLAG_ENTRY;
    return maze;
}

// A shore strip count of 0 means Maze_To_Level adds no water along the level border, so the
// conversion tests can expect exact water counts (0, 2 and 1).
Maze_Layout_Params Steady_Params() {
    Maze_Layout_Params params;
    params.shore_strip_count = 0;
    return params;
}

// Counts each side between two cells once by looking only right and down from every cell. A
// perfect maze over n open cells has n - 1 such sides; for example, three open cells in a 2 x 2
// with one lake give 2.
int32_t Open_Edges(const Maze& maze) {
    int32_t open = 0;
    for (int32_t y = 0; y < maze.size.y; ++y)
        for (int32_t x = 0; x < maze.size.x; ++x) {
            // The bounds checks keep border sides out of the count, since those face the outside
            // value and not a neighbour.
            if (x + 1 < maze.size.x && !maze.walls.Get({x, y}, {x + 1, y})) ++open;
            if (y + 1 < maze.size.y && !maze.walls.Get({x, y}, {x, y + 1})) ++open;
        }
    return open;
}

std::string Picture(const Maze& maze) {
    // The largest picture drawn here, for 3 x 3, is seven lines of seven characters plus six
    // newlines (55 characters), well inside the buffer.
    char text[1024];
    Maze_Picture(maze, text, int32_t(sizeof(text)));
    return text;
}

}  // namespace

TEST(Maze_Edges, Both_Halves_Of_A_Side_Change_Together) {
    Maze_Edges edges(3, 2, 0, 1);
    // Set writes the bit on both cells, so reading from either side gives the same answer.
    edges.Set({1, 0}, {2, 0}, true);
    EXPECT_EQ(edges.Get({1, 0}, {2, 0}), 1);
    EXPECT_EQ(edges.Get({2, 0}, {1, 0}), 1);
    EXPECT_EQ(edges.bits.At(1, 0), 2);  // towards (1, 0)
    EXPECT_EQ(edges.bits.At(2, 0), 1);  // towards (-1, 0)
    // A step up from (1, 1) to (1, 0) sets bit 4 on the lower cell and bit 8 on the upper one,
    // which keeps its earlier bit 2, giving 10.
    edges.Set({1, 1}, {1, 0}, true);
    EXPECT_EQ(edges.bits.At(1, 1), 4);
    EXPECT_EQ(edges.bits.At(1, 0), 2 | 8);
    // Clearing from one cell also clears the half stored on the other cell.
    edges.Set({1, 0}, {2, 0}, false);
    EXPECT_EQ(edges.Get({2, 0}, {1, 0}), 0);
    // The outside answers the outside value; cells that are no neighbours change nothing.
    EXPECT_EQ(edges.Get({0, 0}, {-1, 0}), 1);
    // (3, 1) lies outside a width of 3, so the outside value 1 comes back even though no bit was
    // set.
    EXPECT_EQ(edges.Get({2, 1}, {3, 1}), 1);
    // (0, 0) and (2, 1) are not adjacent, so Set ignores them and both bytes stay 0.
    edges.Set({0, 0}, {2, 1}, true);
    EXPECT_EQ(edges.bits.At(0, 0), 0);
    EXPECT_EQ(edges.bits.At(2, 1), 0);
}

TEST(Maze_Plan, Lakes_Must_Leave_Every_Other_Cell_Reachable) {
    struct Case {
        const char* name;
        glm::ivec2 size, entry;
        std::vector<glm::ivec2> lakes;
        bool connected;
    };
    // A plan is connected when every cell that is not a lake can still be reached from the entry.
    // With three lakes in a 2 x 2, only the entry is left, so the last case counts as connected.
    const Case CASES[] = {
        {"no lakes", {3, 3}, {0, 0}, {}, true},
        {"a lake in a corner", {2, 2}, {0, 0}, {{1, 1}}, true},
        {"two lakes cut off the far corner", {2, 2}, {0, 0}, {{1, 0}, {0, 1}}, false},
        {"a wall of lakes across the maze", {3, 3}, {0, 0}, {{0, 1}, {1, 1}, {2, 1}}, false},
        {"a lake ring around the centre leaves the ring's inside cut off", {3, 3}, {0, 0},
         {{1, 0}, {0, 1}, {2, 1}, {1, 2}}, false},
        {"everything but the entry is lake", {2, 2}, {1, 1}, {{0, 0}, {1, 0}, {0, 1}}, true},
    };
    // The case name is streamed with each check, so a failure names the layout.
    for (const Case& c : CASES)
        EXPECT_EQ(Maze_Lakes_Keep_Connected(c.size, c.entry, c.lakes.data(), int32_t(c.lakes.size())), c.connected)
            << c.name;
}

TEST(Maze_Plan, Entry_Captains_And_Lakes_Are_Distinct_And_Keep_The_Maze_Whole) {
    for (int32_t seed = 0; seed < 200; ++seed) {
        Random_Generator stream = Make_Level_Stream(seed);
        // A 2 x 2 has four cells. The entry and the one captain take two of them, so at most two
        // of the three requested lakes fit. If the captain is diagonal to the entry, two lakes in
        // the other cells would cut it off, as in the second case above.
        const Maze_Plan plan = Maze_Make_Plan(seed, {2, 2}, 1, 3, 0, 0, stream);
        ASSERT_EQ(plan.captains.count, 1);
        EXPECT_NE(plan.captains[0], plan.entry);
        EXPECT_LE(plan.lakes.count, 2) << seed;
        for (const glm::ivec2& lake : plan.lakes) {
            EXPECT_NE(lake, plan.entry);
            EXPECT_NE(lake, plan.captains[0]);
        }
        // The plan's own lakes are run through the same connectivity rule checked above.
        EXPECT_TRUE(Maze_Lakes_Keep_Connected(plan.size, plan.entry, plan.lakes.items, plan.lakes.count)) << seed;
    }
}

TEST(Maze_Plan, Sizes_Captains_And_Extra_Counts_Are_Held_To_What_Fits) {
    struct Case {
        glm::ivec2 size;
        int32_t captains, walls;
        glm::ivec2 planned_size;
        int32_t planned_captains, planned_walls;
        const char* line;
    };
    // Sizes are held between 1 and 5 on each axis, so (8, 12) becomes (5, 5) and (0, 3) becomes
    // (1, 3). The captain limit differs by size (8 for 3 x 3, 16 for 5 x 5, 0 for 1 x 1). Extra
    // walls are held between 0 and 100, and a negative captain count ends at 0.
    const Case CASES[] = {
        {{8, 12}, 0, 0, {5, 5}, 0, 0, "maze size (8, 12) held to (5, 5)"},
        {{0, 3}, 0, 0, {1, 3}, 0, 0, "maze size (0, 3) held to (1, 3)"},
        {{3, 3}, 20, 0, {3, 3}, 8, 0, "20 captain maps but room for 8"},
        {{5, 5}, 30, 0, {5, 5}, 16, 0, "30 captain maps but room for 16"},
        {{1, 1}, 1, 0, {1, 1}, 0, 0, "1 captain maps but room for 0"},
        {{2, 2}, 0, 100000, {2, 2}, 0, 100, "extra walls 100000 and gates 0 held to 100 and 0"},
        {{2, 2}, -4, -2, {2, 2}, 0, 0, "extra walls -2 and gates 0 held to 0 and 0"},
    };
    for (const Case& c : CASES) {
        // Every case uses seed 9, so only the requested counts differ between cases.
        Random_Generator stream = Make_Level_Stream(9);
        // The capture is created before planning, so it collects the warning the plan logs when it
        // holds a value back.
        Log_Capture log;
        const Maze_Plan plan = Maze_Make_Plan(9, c.size, c.captains, 0, c.walls, 0, stream);
        EXPECT_EQ(plan.size, c.planned_size) << c.line;
        EXPECT_EQ(plan.captains.count, c.planned_captains) << c.line;
        EXPECT_EQ(plan.extra_wall_mods, c.planned_walls) << c.line;
        EXPECT_TRUE(log.Contains(c.line)) << c.line;
    }
}

TEST(Maze_Carve, A_One_Cell_Maze_Is_Its_Entry_Alone) {
    Random_Generator stream = Make_Level_Stream(4);
    // With a single cell, the entry has to be (0, 0), and the requested counts of 0 leave nothing
    // else to place.
    const Maze_Plan plan = Maze_Make_Plan(4, {1, 1}, 0, 0, 0, 0, stream);
    const Maze maze = Maze_Carve(plan);
    EXPECT_EQ(plan.entry, glm::ivec2(0, 0));
    EXPECT_FALSE(maze.Is_Lake({0, 0}));
    EXPECT_EQ(Picture(maze), "+-+\n|a|\n+-+");
    Level_Config level;
    level.method = Level_Generation_Method::gen_maze;
    level.maze_params.maze_size = {1, 1};
    // A 1 x 1 maze gives a 12 x 12 map, matching the level sizes passed below: 24 x 12 for 2 x 1,
    // 24 x 24 for 2 x 2 and 36 x 36 for 3 x 3.
    EXPECT_EQ(Get_Level_Map_Size(level), glm::ivec2(12, 12));
}

TEST(Maze_Carve, Without_Extras_The_Maze_Is_Perfect_With_Main_Paths_To_The_Captains) {
    for (int32_t seed = 0; seed < 200; ++seed) {
        // Over 200 seeds, seed % 5 and (seed / 5) % 5 run through all 25 sizes from 1 x 1 to 5 x 5
        // eight times each. The captain count (0 to 2) and lake count (0 to 3) vary with the seed
        // as well.
        const glm::ivec2 size(1 + seed % 5, 1 + (seed / 5) % 5);
        Random_Generator stream = Make_Level_Stream(seed);
        const Maze_Plan plan = Maze_Make_Plan(seed, size, seed % 3, seed % 4, 0, 0, stream);
        const Maze maze = Maze_Carve(plan);
        const int32_t cells = size.x * size.y - plan.lakes.count;
        // A spanning tree over the cells that are no lakes: one side fewer than cells, all reached.
        EXPECT_EQ(Open_Edges(maze), cells - 1) << seed;
        int32_t reached = 0, lakes = 0;
        for (int32_t y = 0; y < size.y; ++y)
            for (int32_t x = 0; x < size.x; ++x) {
                lakes += maze.Is_Lake({x, y}) ? 1 : 0;
                // A distance of 255 marks a cell the carving never reached, so every cell that is
                // not a lake must hold some other value.
                reached += maze.distances.At(x, y) != 255 ? 1 : 0;
            }
        EXPECT_EQ(lakes, plan.lakes.count) << seed;
        EXPECT_EQ(reached, cells) << seed;
        EXPECT_EQ(maze.flags.At(plan.entry.x, plan.entry.y) & MAZE_FLAG_ENTRY, MAZE_FLAG_ENTRY);
        // Main path: from every captain, each flagged step comes one closer to the entry.
        for (const glm::ivec2& captain : plan.captains) {
            EXPECT_TRUE(maze.flags.At(captain.x, captain.y) & MAZE_FLAG_CAPTAIN);
            glm::ivec2 cell = captain;
            // The guard only bounds the walk. On a 5 x 5 maze, a path to the entry has fewer than
            // 25 steps.
            for (int32_t guard = 0; cell != plan.entry && guard < 64; ++guard) {
                ASSERT_TRUE(maze.flags.At(cell.x, cell.y) & MAZE_FLAG_MAIN_PATH) << seed;
                const glm::ivec2 sides[4] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
                bool stepped = false;
                for (const glm::ivec2& d : sides) {
                    const glm::ivec2 n = cell + d;
                    if (maze.Inside(n) && !maze.walls.Get(cell, n) &&
                        maze.distances.At(n.x, n.y) + 1 == maze.distances.At(cell.x, cell.y)) {
                        cell = n;
                        stepped = true;
                        break;
                    }
                }
                ASSERT_TRUE(stepped) << seed;
            }
            EXPECT_TRUE(maze.flags.At(plan.entry.x, plan.entry.y) & MAZE_FLAG_MAIN_PATH);
        }
        // With no captains, no cell is flagged as main path, not even the entry.
        if (plan.captains.count == 0) {
            for (uint8_t f : maze.flags.cells) EXPECT_FALSE(f & MAZE_FLAG_MAIN_PATH) << seed;
        }
    }
}

TEST(Maze_Carve, A_Captain_Cell_Is_Entered_Only_When_Nothing_Else_Is_Left) {
    // Entry top-left, captain top-right: the carving must go down first and
    // reach the captain last, from below, whatever the stream draws.
    for (int32_t seed = 0; seed < 20; ++seed) {
        // The plan is filled by hand with no lakes or extras, so only the carving order decides
        // the shape.
        Maze_Plan plan;
        plan.seed = seed;
        plan.size = {2, 2};
        plan.entry = {0, 0};
        plan.captains.Push({1, 0});
        const Maze maze = Maze_Carve(plan);
        // Reaching the captain last forces the route (0, 0), (0, 1), (1, 1), (1, 0). The direct
        // side between entry and captain therefore stays walled, and the captain sits 3 steps
        // away.
        EXPECT_TRUE(maze.walls.Get({0, 0}, {1, 0})) << seed;
        EXPECT_FALSE(maze.walls.Get({1, 0}, {1, 1})) << seed;
        EXPECT_EQ(maze.distances.At(1, 0), 3) << seed;
        EXPECT_EQ(Picture(maze), "+-+-+\n|a|b|\n+ + +\n|1 2|\n+-+-+") << seed;
    }
}

TEST(Maze_Carve, Extra_Passages_And_Gates_Only_Change_Sides_Between_Cells) {
    for (int32_t seed = 0; seed < 100; ++seed) {
        Random_Generator stream = Make_Level_Stream(seed);
        // The request is a 4 x 3 maze with one captain, one lake, three extra passages and two
        // gates.
        const Maze_Plan plan = Maze_Make_Plan(seed, {4, 3}, 1, 1, 3, 2, stream);
        const Maze maze = Maze_Carve(plan);
        // A spanning tree over the open cells has cells - 1 open sides. The three extra passages
        // can add at most three more.
        const int32_t tree = 4 * 3 - plan.lakes.count - 1;
        EXPECT_GE(Open_Edges(maze), tree) << seed;
        EXPECT_LE(Open_Edges(maze), tree + 3) << seed;
        for (int32_t y = 0; y < 3; ++y)
            for (int32_t x = 0; x < 4; ++x) {
                const glm::ivec2 cell(x, y);
                // Checking only right and down visits each side between two cells exactly once.
                const glm::ivec2 sides[2] = {{1, 0}, {0, 1}};
                for (const glm::ivec2& d : sides) {
                    if (!maze.Inside(cell + d) || !maze.gates.Get(cell, cell + d)) continue;
                    EXPECT_FALSE(maze.walls.Get(cell, cell + d)) << "a gate stands in an open side, seed " << seed;
                    // A gate stands only in an open side, and neither of its cells is a lake.
                    EXPECT_FALSE(maze.Is_Lake(cell) || maze.Is_Lake(cell + d)) << seed;
                }
            }
    }
}

TEST(Maze_Print, Logs_The_Picture_Row_By_Row) {
    Random_Generator stream = Make_Level_Stream(12);
    const Maze_Plan plan = Maze_Make_Plan(12, {2, 2}, 0, 0, 0, 0, stream);
    const Maze maze = Maze_Carve(plan);
    const std::string picture = Picture(maze);
    std::vector<std::string> lines;
    size_t start = 0;
    // Splits on each newline; the last line has no newline after it and is added after the loop.
    for (size_t end; (end = picture.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(picture.substr(start, end - start));
    lines.push_back(picture.substr(start));
    // A 2 x 2 picture has 2 * 2 + 1 = 5 lines of 5 characters: corner and side rows between the
    // cell rows.
    ASSERT_EQ(lines.size(), size_t(5));
    EXPECT_EQ(lines[0], "+-+-+");
    EXPECT_EQ(lines[4], "+-+-+");
    for (size_t i = 1; i < 5; ++i) EXPECT_EQ(lines[i].size(), size_t(5));
    Log_Capture log;
    Maze_Print(maze);
    // The log line carries a header naming the size, then the picture exactly as Maze_Picture
    // draws it.
    EXPECT_TRUE(log.Contains("Maze result (2x2):\n" + picture));
}

TEST(Maze_Maps, Entry_Map_First_Then_Captain_And_Plain_Cells_Until_They_Run_Out) {
    // A 3 x 2 maze with the entry at (0, 0), a lake at (2, 1) and a captain at (1, 0). This leaves
    // (2, 0), (0, 1) and (1, 1) as the only plain cells.
    Maze maze = Walled_Maze({3, 2}, {0, 0}, {{2, 1}});
    maze.flags.At(1, 0) |= MAZE_FLAG_CAPTAIN;
    // Command 0 asks for two captain cells, command 1 for one plain cell, and command 2 for five
    // plain cells.
    const Maze_Map_Command commands[] = {{true, 2}, {false, 1}, {false, 5}};
    Random_Generator stream(3u);
    Log_Capture log;
    const std::vector<Maze_Map_Placement> placed = Maze_Place_Maps(maze, commands, 3, stream);
    // Entry; one captain cell for two copies; plain cells (2, 0), (0, 1), (1, 1): one, then two of five.
    ASSERT_EQ(placed.size(), size_t(1 + 1 + 1 + 2));
    // The entry's placement comes first and is marked with command index -1, since no command
    // asked for it.
    EXPECT_EQ(placed[0].command_index, -1);
    EXPECT_EQ(placed[0].cell, glm::ivec2(0, 0));
    EXPECT_EQ(placed[1].command_index, 0);
    EXPECT_EQ(placed[1].cell, glm::ivec2(1, 0));
    EXPECT_EQ(placed[2].command_index, 1);
    // Command 1 takes one of the three plain cells, leaving two for command 2. Its other three
    // copies are logged as left out.
    EXPECT_EQ(placed[3].command_index, 2);
    EXPECT_EQ(placed[4].command_index, 2);
    for (size_t i = 2; i < placed.size(); ++i) {
        EXPECT_NE(placed[i].cell, glm::ivec2(2, 1)) << "no map goes into a lake";
        for (size_t j = i + 1; j < placed.size(); ++j) EXPECT_NE(placed[i].cell, placed[j].cell);
    }
    EXPECT_TRUE(log.Contains("no captain cell left for map command 0; 1 of its copies are left out"));
    EXPECT_TRUE(log.Contains("no plain cell left for map command 2; 3 of its copies are left out"));
}

TEST(Maze_To_Level, Wall_Lines_Follow_Walls_And_Gates_Open_In_The_Middle) {
    struct Case {
        const char* name;
        bool wall, gate;
    };
    const Case CASES[] = {{"a wall", true, false}, {"an open side with a gate", false, true}, {"an open side", false, false}};
    for (const Case& c : CASES) {
        for (int32_t seed = 0; seed < 20; ++seed) {
            // A 2 x 1 maze in a 24 x 12 level. The one side between the cells falls at x = 12, and
            // its line covers tiles 11 and 12.
            Maze maze = Walled_Maze({2, 1}, {0, 0});
            maze.walls.Set({0, 0}, {1, 0}, c.wall);
            maze.gates.Set({0, 0}, {1, 0}, c.gate);
            // Twenty different streams show the outcome does not depend on the draws.
            Random_Generator stream(uint32_t(seed + 1));
            const Maze_Level_Layout layout = Maze_To_Level(Steady_Params(), maze, {24, 12}, stream);
            EXPECT_EQ(layout.water.count, 0);
            for (int32_t y = 0; y < 12; ++y) {
                int32_t line = 0, gate = 0;
                for (int32_t x = 0; x < 24; ++x) {
                    const uint8_t v = layout.wall_grid.At(x, y);
                    if (x != 11 && x != 12) {
                        // Every tile off the middle line is 0, including the level border, though
                        // the maze's outer sides are walled.
                        EXPECT_EQ(v, 0) << c.name << " seed " << seed << " at " << x << "," << y;
                        continue;
                    }
                    line += v != 0 ? 1 : 0;
                    gate += v == 2 ? 1 : 0;
                }
                // Rows 4 to 7 are the middle four of the twelve. A gate (value 2) appears there
                // and nowhere else.
                const bool in_gate = y >= 4 && y < 8;
                // A line (or a bump) in every row where a side stands, none where it is open.
                EXPECT_EQ(line > 0, c.wall || c.gate) << c.name << " row " << y;
                EXPECT_EQ(gate > 0, c.gate && in_gate) << c.name << " row " << y << " seed " << seed;
            }
        }
    }
}

TEST(Maze_To_Level, Lakes_Get_Water_Channels_And_Rocks) {
    // Lake top-left of a 2 x 2 maze; the side between (1, 0) and (1, 1) is
    // walled: the channel from the lake runs along it to the level border and
    // takes the place of its wall line.
    Maze maze = Walled_Maze({2, 2}, {1, 1}, {{0, 0}});
    maze.walls.Set({0, 1}, {1, 1}, false);
    Random_Generator stream(5u);
    const Maze_Level_Layout layout = Maze_To_Level(Steady_Params(), maze, {24, 24}, stream);
    ASSERT_EQ(layout.water.count, 2);
    // The lake cell covers tiles 0 to 11; its water reaches 13, past the cell's edge.
    EXPECT_EQ(layout.water[0].min, glm::ivec2(0, 0));
    EXPECT_EQ(layout.water[0].max, glm::ivec2(13, 13));
    // The channel runs along rows 11 and 12, astride the line y = 12 between the maze rows. It
    // runs from inside the lake at x = 6 out to the border at 24.
    EXPECT_EQ(layout.water[1].min, glm::ivec2(6, 11));
    EXPECT_EQ(layout.water[1].max, glm::ivec2(24, 13));
    EXPECT_TRUE(layout.channels.Get({1, 0}, {1, 1}));
    // Where the channel runs, no wall line is drawn over it.
    for (int32_t x = 12; x < 24; ++x)
        for (int32_t y = 10; y < 14; ++y) EXPECT_EQ(layout.wall_grid.At(x, y), 0) << x << "," << y;

    // A lake in the middle of a 3 x 3 maze whose other sides are open with
    // gates: no wall for a channel to follow, but gate lines meet the lake's
    // corners, and rock lines run from there towards its centre.
    Maze gated = Walled_Maze({3, 3}, {0, 0}, {{1, 1}});
    for (int32_t y = 0; y < 3; ++y)
        for (int32_t x = 0; x < 3; ++x) {
            const glm::ivec2 sides[2] = {{1, 0}, {0, 1}};
            for (const glm::ivec2& d : sides) {
                const glm::ivec2 a(x, y), b = a + d;
                // Every side between two cells that are not the lake is opened and gated; sides
                // touching the lake stay walled.
                if (!gated.Inside(b) || gated.Is_Lake(a) || gated.Is_Lake(b)) continue;
                gated.walls.Set(a, b, false);
                gated.gates.Set(a, b, true);
            }
        }
    Random_Generator other(6u);
    const Maze_Level_Layout rocky = Maze_To_Level(Steady_Params(), gated, {36, 36}, other);
    ASSERT_EQ(rocky.water.count, 1);
    // The centre cell covers tiles 12 to 23; its water spans 11 to 25, one tile more on each side.
    EXPECT_EQ(rocky.water[0].min, glm::ivec2(11, 11));
    EXPECT_EQ(rocky.water[0].max, glm::ivec2(25, 25));
    for (int32_t k = 0; k < 5; ++k) {
        // Both diagonals start at the lake cell's own corners, (12, 12) and (23, 23), and step
        // five tiles towards the centre.
        EXPECT_EQ(rocky.wall_grid.At(12 + k, 12 + k), 1) << "top-left rock line at " << k;
        EXPECT_EQ(rocky.wall_grid.At(23 - k, 23 - k), 1) << "bottom-right rock line at " << k;
    }
}

TEST(Maze_To_Level, Shore_Strips_Lie_On_The_Level_Border) {
    for (int32_t seed = 0; seed < 50; ++seed) {
        // The parameters come from the seed alone: 2 to 6 shore strips and bump spacing of 6 to 8.
        const Maze_Layout_Params params = Make_Maze_Layout_Params(seed);
        EXPECT_GE(params.shore_strip_count, 2);
        EXPECT_LE(params.shore_strip_count, 6);
        EXPECT_GE(params.bump_min_spacing, 6);
        EXPECT_LE(params.bump_min_spacing, 8);
        // A maze with no lakes, so all water in the layout can only come from shore strips.
        Maze maze = Walled_Maze({2, 2}, {0, 0});
        Random_Generator stream = Make_Level_Stream(seed);
        const Maze_Level_Layout layout = Maze_To_Level(params, maze, {24, 24}, stream);
        EXPECT_LE(layout.water.count, params.shore_strip_count);
        for (const Rect2DI& strip : layout.water) {
            const glm::ivec2 extent = strip.max - strip.min;
            // Each strip is one tile thick and touches the border, with either min at 0 or max at
            // the level's 24, and is longer than 3 tiles.
            EXPECT_TRUE((extent.x == 1 && (strip.min.x == 0 || strip.max.x == 24)) ||
                        (extent.y == 1 && (strip.min.y == 0 || strip.max.y == 24)))
                << seed;
            EXPECT_GT(std::max(extent.x, extent.y), 3) << seed;
        }
    }
}

TEST(Maze_Roads, Segments_By_The_Open_Sides_Of_Each_Cell) {
    struct Case {
        const char* name;
        std::vector<glm::ivec2> open;  // neighbours of the centre cell (1, 1) with an open side
        int32_t segments;
    };
    const Case CASES[] = {
        {"one side: to the centre", {{0, 1}}, 1},
        {"two in line: straight through", {{0, 1}, {2, 1}}, 1},
        {"two at a corner: through a bend", {{0, 1}, {1, 0}}, 2},
        {"three: the straight pair and a branch", {{0, 1}, {2, 1}, {1, 2}}, 2},
        {"four: both straight pairs", {{0, 1}, {2, 1}, {1, 0}, {1, 2}}, 2},
    };
    for (const Case& c : CASES) {
        // The centre cell (1, 1) is also the entry. Opening sides only around it means every other
        // cell has at most one open side.
        Maze maze = Walled_Maze({3, 3}, {1, 1});
        for (const glm::ivec2& n : c.open) maze.walls.Set({1, 1}, n, false);
        Maze_Road_Segment segments[16];
        const int32_t count = Maze_Road_Segments(maze, segments, 16);
        // The neighbours each add one segment from their open side to their centre.
        EXPECT_EQ(count, c.segments + int32_t(c.open.size())) << c.name;
    }
    // A corner bends halfway between the centre and the middle of its two side points.
    Maze corner = Walled_Maze({2, 2}, {0, 0});
    corner.walls.Set({1, 1}, {0, 1}, false);
    corner.walls.Set({1, 1}, {1, 0}, false);
    Maze_Road_Segment bend[4];
    ASSERT_EQ(Maze_Road_Segments(corner, bend, 4), 4);
    // Its open west and north sides meet the cell edge at (12, 18) and (18, 12). The midpoint of
    // those is (15, 15), and halfway from there to the centre (18, 18) is the bend point (16.5,
    // 16.5).
    EXPECT_EQ(bend[2].from, glm::vec2(12.0f, 18.0f));
    EXPECT_EQ(bend[2].to, glm::vec2(16.5f, 16.5f));
    EXPECT_EQ(bend[3].from, glm::vec2(16.5f, 16.5f));
    EXPECT_EQ(bend[3].to, glm::vec2(18.0f, 12.0f));
    // A gate closes a side for roads.
    Maze gated = Walled_Maze({2, 1}, {0, 0});
    gated.walls.Set({0, 0}, {1, 0}, false);
    gated.gates.Set({0, 0}, {1, 0}, true);
    // Both cells have only the gated side open, so no cell yields a segment.
    EXPECT_EQ(Maze_Road_Segments(gated, bend, 4), 0);
}

TEST(Maze_Roads, Roads_Are_Painted_Along_Passages_Only) {
    Maze maze = Walled_Maze({2, 1}, {0, 0});
    maze.walls.Set({0, 0}, {1, 0}, false);
    Random_Generator stream(21u);
    // One open passage in a 24 x 12 level, painted with sand as the road terrain.
    const Cell_Grid<uint8_t> types = Maze_Paint_Roads({24, 12}, stream, Terrain_Type::id_sand, maze);
    int32_t road = 0;
    for (int32_t y = 0; y < 12; ++y)
        for (int32_t x = 0; x < 24; ++x) {
            const uint8_t t = types.At(x, y);
            // Only two values appear: 21 and the road terrain. Every tile not holding 21 counts as
            // road.
            EXPECT_TRUE(t == 21 || t == Terrain_Type::id_sand);
            if (t != 21) {
                ++road;
                // Road tiles stay in rows 5 to 7, around the passage's middle line at y = 6.
                EXPECT_GE(y, 5) << x;
                EXPECT_LE(y, 7) << x;
            }
        }
    // The road spans the passage from one cell to the other, at least 12 tiles.
    EXPECT_GE(road, 12);

    // The stream is re-seeded with 21 so the same draws come again and only the terrain value
    // differs.
    Random_Generator again(21u);
    Log_Capture log;
    const Cell_Grid<uint8_t> fallback = Maze_Paint_Roads({24, 12}, again, 99, maze);
    EXPECT_TRUE(log.Contains("road terrain 99 is no terrain type"));
    for (int32_t x = 0; x < 24; ++x)
        for (int32_t y = 0; y < 12; ++y)
            EXPECT_EQ(fallback.At(x, y) == 21, types.At(x, y) == 21) << "the same roads, painted as road";
}

TEST(Maze_To_Level, A_Seed_Converts_The_Same_Way) {
    Random_Generator plan_stream = Make_Level_Stream(31);
    const Maze_Plan plan = Maze_Make_Plan(31, {3, 3}, 1, 2, 2, 2, plan_stream);
    const Maze maze = Maze_Carve(plan);
    const Maze_Layout_Params params = Make_Maze_Layout_Params(31);
    // Both copies start from the stream state left after planning.
    Random_Generator a = plan_stream, b = plan_stream;
    const Maze_Level_Layout one = Maze_To_Level(params, maze, {36, 36}, a);
    const Maze_Level_Layout two = Maze_To_Level(params, maze, {36, 36}, b);
    EXPECT_EQ(one.wall_grid.cells, two.wall_grid.cells);
    EXPECT_EQ(one.water.count, two.water.count);
    // Equal stream states show both conversions took the same number of draws, not just produced
    // equal results.
    EXPECT_EQ(a.state, b.state);
}

TEST(Maze_Print, A_Seed_Gives_The_Same_Picture) {
    // Pinned: a change here changes every maze level of the game.
    Random_Generator stream = Make_Level_Stream(7);
    // A 3 x 3 maze with one captain, one lake, one extra passage and one gate. The exact picture
    // below fixes every draw of the plan and the carving for seed 7.
    const Maze_Plan plan = Maze_Make_Plan(7, {3, 3}, 1, 1, 1, 1, stream);
    // Lake top right, captain at the end of the passage down the left side, the
    // extra passage from the entry opened after the distances were taken.
    EXPECT_EQ(Picture(Maze_Carve(plan)),
              "+-+-+-+\n"
              "|1 a|#|\n"
              "+ + +-+\n"
              "|2|5 6|\n"
              "+ + + +\n"
              "|3 b|7|\n"
              "+-+-+-+");
}
