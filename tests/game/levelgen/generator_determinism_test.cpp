// The generators over many seeds: a seed gives the same layout, walls, water,
// roads and heights every time (twice in this process, and as pinned from
// another run), neighbouring corners stay within one level, and every maze
// block and dungeon room can be walked to from the entry.
#include <gtest/gtest.h>

#include "engine/core/random.h"
#include "game/levelgen/dungeon_layout.h"
#include "game/levelgen/elevation.h"
#include "game/levelgen/generation_random.h"
#include "game/levelgen/maze_generator.h"
#include "level_checks.h"
#include "support/log_capture.h"

#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

// Cells a unit can cross: no wall (gates open) and every corner dry.
Cell_Grid<uint8_t> Walkable(const Cell_Grid<uint8_t>& walls, const Corner_Heights& heights) {
    Cell_Grid<uint8_t> walkable(walls.width, walls.height, 0);
    // Wall value 1 is the only one that blocks. Cell (x,y) reads corners x to x+1 by y to y+1, so
    // the heights grid must be one wider and taller than the walls grid.
    for (int32_t y = 0; y < walls.height; ++y)
        for (int32_t x = 0; x < walls.width; ++x)
            walkable.At(x, y) = walls.At(x, y) != 1 && heights.At(x, y) >= 0 && heights.At(x + 1, y) >= 0 &&
                                heights.At(x, y + 1) >= 0 && heights.At(x + 1, y + 1) >= 0;
    return walkable;
}

// hash covers every generated grid, steepest is the Steepest_Step result, and unreachable_blocks
// counts dry blocks whose centre cell is not reached from the entry.
struct Maze_Result {
    uint64_t hash;
    int32_t steepest;
    int32_t unreachable_blocks;
};

Maze_Result Run_Maze(int32_t seed, glm::ivec2 size) {
    // One stream feeds the plan, the layout and the roads in that order, so moving a call changes
    // every later draw and the hash.
    Random_Generator stream = Make_Level_Stream(seed);
    const Maze_Plan plan = Maze_Make_Plan(seed, size, 2, 2, 2, 2, stream);
    const Maze maze = Maze_Carve(plan);
    // Each maze block is 12 cells a side: a plan 3 blocks wide gives 36 cells, and block (x,y) has
    // its centre at (12x+6, 12y+6).
    const glm::ivec2 level = plan.size * 12;
    const Maze_Level_Layout layout = Maze_To_Level(Make_Maze_Layout_Params(seed), maze, level, stream);
    const Cell_Grid<uint8_t> roads = Maze_Paint_Roads(level, stream, 12, maze);
    Elevation_Params params;
    params.seed = seed;
    params.size = level;
    // The layout's water rectangles become the lake areas, so the heights depend on the layout
    // too.
    params.lake_areas = layout.water.items;
    params.lake_count = layout.water.count;
    const Corner_Heights heights = Generate_Elevation(params);

    Fnv_Hash hash;
    hash.Grid(layout.wall_grid);
    hash.Bytes(layout.water.items, sizeof(Rect2DI) * size_t(layout.water.count));
    hash.Grid(roads);
    hash.Grid(heights);
    hash.Grid(maze.walls.bits);
    hash.Grid(maze.gates.bits);

    // The fill starts at the centre of the entry block. Lake blocks are skipped below because
    // their centres may be under water.
    const Cell_Grid<uint8_t> reached = Reached_From(Walkable(layout.wall_grid, heights), plan.entry * 12 + 6);
    int32_t unreachable = 0;
    for (int32_t y = 0; y < plan.size.y; ++y)
        for (int32_t x = 0; x < plan.size.x; ++x)
            if (!maze.Is_Lake({x, y}) && !reached.At(x * 12 + 6, y * 12 + 6)) ++unreachable;
    return {hash.value, Steepest_Step(heights), unreachable};
}

struct Dungeon_Result {
    uint64_t hash;
    int32_t steepest;
    int32_t unreachable_rooms;
};

Dungeon_Result Run_Dungeon(int32_t seed, int32_t side) {
    Dungeon_Request request;
    request.seed = seed;
    request.size = {side, side};
    request.room_sizes = {{11, 11}, {9, 9}, {11, 11}, {9, 9}};
    // The 63 side gets five more rooms placed before the four others, so its last room is still
    // one of the four.
    if (side > 40) request.room_sizes.insert(request.room_sizes.begin(), {{17, 17}, {11, 11}, {11, 11}, {9, 9}, {9, 9}});
    const Dungeon_Layout layout = Generate_Dungeon_Layout(request);
    const Dungeon_Solid_Classes classes = Dungeon_Classify_Solid_Regions(layout);
    // Cells outside the large solid regions form the lowland, so those regions sink as the rock
    // does in the elevation tests.
    Cell_Mask_64 lowland;
    for (int32_t y = 0; y < side; ++y)
        for (int32_t x = 0; x < side; ++x)
            if (!classes.large_solid.Get(x, y)) lowland.Set(x, y);
    Random_Generator stream = Make_Level_Stream(seed);
    // The last room, shrunk by one on each side, is held level. For a room from (10,10) to (20,20)
    // that is (11,11) to (19,19), and the walk starts at (14,14).
    const Rect2DI fixed = {layout.rooms.back().min + 1, layout.rooms.back().max - 1};
    const Corner_Heights heights = Generate_Dungeon_Elevation(&fixed, 1, lowland, stream, {side, side}, {2, 7});

    Fnv_Hash hash;
    hash.Grid(layout.regions);
    hash.Grid(classes.wall_grid);
    hash.Grid(heights);

    const Cell_Grid<uint8_t> reached = Reached_From(Walkable(classes.wall_grid, heights), layout.rooms.back().min + 4);
    int32_t unreachable = 0;
    for (const Rect2DI& room : layout.rooms) {
        const glm::ivec2 centre = (room.min + room.max) / 2;
        // A room counts as reached when its centre cell, the integer mean of its corners, is
        // reached.
        if (!reached.At(centre.x, centre.y)) ++unreachable;
    }
    return {hash.value, Steepest_Step(heights), unreachable};
}

uint64_t Run_Single_Map(int32_t seed) {
    // The second lake runs to x = 64 and y = 0, so it touches two borders of the 64 by 64 level,
    // while the fixed area sits in the middle.
    const Rect2DI lakes[] = {{{4, 40}, {20, 58}}, {{44, 0}, {64, 12}}};
    const Rect2DI fixed[] = {{{26, 26}, {38, 38}}};
    Elevation_Params params;
    params.seed = seed;
    params.size = {64, 64};
    params.lake_areas = lakes;
    params.lake_count = 2;
    params.fixed_areas = fixed;
    params.fixed_count = 1;
    const Corner_Heights heights = Generate_Elevation(params);
    EXPECT_LE(Steepest_Step(heights), 1) << seed;
    Fnv_Hash hash;
    hash.Grid(heights);
    return hash.value;
}

}  // namespace

TEST(Generator_Determinism, Mazes_Repeat_Keep_Slopes_And_Reach_Every_Block) {
    for (const glm::ivec2 size : {glm::ivec2(3, 3), glm::ivec2(5, 5)}) {
        for (int32_t seed = 0; seed < 200; ++seed) {
            // Both runs happen in one process and must give the same hash; the ASSERT stops the
            // loop at the first difference.
            const Maze_Result a = Run_Maze(seed, size), b = Run_Maze(seed, size);
            ASSERT_EQ(a.hash, b.hash) << size.x << " seed " << seed;
            EXPECT_LE(a.steepest, 1) << size.x << " seed " << seed;
            EXPECT_EQ(a.unreachable_blocks, 0) << size.x << " seed " << seed;
        }
    }
}

TEST(Generator_Determinism, Dungeons_Repeat_Keep_Slopes_And_Reach_Every_Room) {
    // Log_Capture holds the log lines the dungeon runs write.
    Log_Capture quiet;
    for (const int32_t side : {31, 63}) {
        for (int32_t seed = 0; seed < 200; ++seed) {
            const Dungeon_Result a = Run_Dungeon(seed, side), b = Run_Dungeon(seed, side);
            ASSERT_EQ(a.hash, b.hash) << side << " seed " << seed;
            EXPECT_LE(a.steepest, 1) << side << " seed " << seed;
            EXPECT_EQ(a.unreachable_rooms, 0) << side << " seed " << seed;
        }
    }
}

TEST(Generator_Determinism, Single_Map_Heights_Repeat) {
    for (int32_t seed = 0; seed < 200; ++seed) ASSERT_EQ(Run_Single_Map(seed), Run_Single_Map(seed)) << seed;
}

TEST(Generator_Determinism, Pinned_Results_Of_A_Few_Seeds) {
    // Computed once and kept: a change of any draw, step or rule shows here.
    struct Case {
        const char* kind;
        int32_t seed;
        uint64_t hash;
    };
    Log_Capture quiet;
    const Case CASES[] = {
        {"maze 3", 1, 0x07d33952331d4a74ull},       {"maze 3", 1234, 0x9e1d94aa9b4911b7ull},
        {"maze 5", 7, 0x595bc15d7feb0236ull},       {"maze 5", -5, 0x003ddd3934b48e26ull},
        {"dungeon 31", 1, 0xfedd55a17067a36bull},   {"dungeon 31", 99, 0x9445dc1523c73e7cull},
        {"dungeon 63", 7, 0xec42eb7fcba0beccull},   {"single map", 0, 0x88d6131eddd5956aull},
        {"single map", 4711, 0x470f09392b015fc3ull},
    };
    for (const Case& c : CASES) {
        const std::string kind = c.kind;
        // Any kind not named earlier in the chain runs the single map.
        const uint64_t hash = kind == "maze 3"       ? Run_Maze(c.seed, {3, 3}).hash
                              : kind == "maze 5"     ? Run_Maze(c.seed, {5, 5}).hash
                              : kind == "dungeon 31" ? Run_Dungeon(c.seed, 31).hash
                              : kind == "dungeon 63" ? Run_Dungeon(c.seed, 63).hash
                                                     : Run_Single_Map(c.seed);
        // On a mismatch, the actual hash prints in hex in the same form as the table.
        EXPECT_EQ(hash, c.hash) << c.kind << " seed " << c.seed << ": 0x" << std::hex << hash;
    }
}
