// The dungeon's floor plan: rooms on the odd grid, corridors, joining the
// regions through single cells, dead ends, the bounded attempts and the rock
// that becomes walls or lakes.
#include <gtest/gtest.h>

#include "engine/core/random.h"
#include "game/levelgen/dungeon_layout.h"
#include "game/levelgen/level_meta_data.h"
#include "game/schema/config_types_levels.h"
#include "level_checks.h"
#include "support/log_capture.h"

#include <set>
#include <string>
#include <vector>

namespace {

// '.' solid, '1' to '9' rooms, 'a' to 'z' corridor mazes 100 and up.
Dungeon_Layout From_Picture(const std::vector<std::string>& rows) {
    // '.' maps to 0, digits to rooms 1..9, and letters to 100 for 'a' up to 125 for 'z'; the c <=
    // '9' test works because letters come after digits in ASCII.
    Dungeon_Layout layout;
    layout.regions = Cell_Grid<uint16_t>(int32_t(rows[0].size()), int32_t(rows.size()), 0);
    for (int32_t y = 0; y < layout.regions.height; ++y)
        for (int32_t x = 0; x < layout.regions.width; ++x) {
            const char c = rows[size_t(y)][size_t(x)];
            layout.regions.At(x, y) = c == '.' ? 0 : c <= '9' ? uint16_t(c - '0') : uint16_t(100 + c - 'a');
        }
    return layout;
}

// Every non-zero id becomes 'x', so the expected pictures compare only open against solid, not
// which region a cell belongs to.
std::vector<std::string> Open_Picture(const Dungeon_Layout& layout) {
    std::vector<std::string> rows;
    for (int32_t y = 0; y < layout.regions.height; ++y) {
        std::string row;
        for (int32_t x = 0; x < layout.regions.width; ++x) row += layout.regions.At(x, y) ? 'x' : '.';
        rows.push_back(row);
    }
    return rows;
}

// Every open cell reachable from the first one.
bool Open_Cells_Connected(const Cell_Grid<uint16_t>& regions) {
    // The first open cell in row-major order seeds the reach; if every open cell is reached, there
    // is one network.
    glm::ivec2 first(-1, -1);
    int32_t open = 0;
    for (int32_t y = 0; y < regions.height; ++y)
        for (int32_t x = 0; x < regions.width; ++x)
            if (regions.At(x, y)) {
                if (first.x < 0) first = {x, y};
                ++open;
            }
    int32_t reached = 0;
    for (uint8_t r : Reached_From(regions, first).cells) reached += r;
    return reached == open;
}

}  // namespace

TEST(Dungeon_Rooms, Map_Sizes_Become_Odd_Room_Sizes) {
    // Even sizes round up to the next odd number (12 becomes 13, 64 becomes 65), and odd sizes,
    // including 1, stay as they are.
    EXPECT_EQ(Dungeon_Room_Size(12, 9), glm::ivec2(13, 9));
    EXPECT_EQ(Dungeon_Room_Size(9, 9), glm::ivec2(9, 9));
    EXPECT_EQ(Dungeon_Room_Size(64, 1), glm::ivec2(65, 1));
    const std::vector<glm::ivec2> odd = Dungeon_Odd_Cells({6, 5});
    // Odd cells run row by row: x = 1, 3, 5 within a width of 6, then y = 1, 3 within a height of
    // 5.
    EXPECT_EQ(odd, (std::vector<glm::ivec2>{{1, 1}, {3, 1}, {5, 1}, {1, 3}, {3, 3}, {5, 3}}));
}

TEST(Dungeon_Rooms, Plans_Follow_The_Commands_Then_The_Entry) {
    // Meta data is prepared before planning, because the plans below look up templates by their
    // map_editor_id names.
    Prepare_All_Level_Meta_Data(nullptr);
    Level_Config level;
    level.method = Level_Generation_Method::gen_dungeon;
    level.tiled_maps.Resize(4);
    level.tiled_maps.items[0].map_editor_id = "Level Entry";
    level.tiled_maps.items[0].map_spawn_count = 2;
    level.tiled_maps.items[1].map_editor_id = "No Such Room";
    level.tiled_maps.items[2].map_editor_id = "Level Entry";
    level.tiled_maps.items[2].map_spawn_count = -3;
    level.tiled_maps.items[3].map_editor_id = "Level Entry";
    level.tiled_maps.items[3].map_spawn_count = 500;
    Log_Capture log;
    const std::vector<Dungeon_Room_Plan> plans = Dungeon_Room_Plans(level);
    // Command 0 gives 2 plans, the unknown map gives none, -3 is held to 0 and 500 to 32, and a
    // final entry plan is added: 2 + 32 + 1 = 35.
    ASSERT_EQ(plans.size(), size_t(2 + 32 + 1));
    EXPECT_EQ(plans[0].command_index, 0);
    EXPECT_EQ(plans[1].command_index, 0);
    EXPECT_EQ(plans[2].command_index, 3);
    // The final plan carries index -1 because it comes from no command, and it has the 9 × 9 entry
    // size.
    EXPECT_EQ(plans.back().command_index, -1);
    EXPECT_EQ(plans.back().size, glm::ivec2(9, 9));
    EXPECT_TRUE(log.Contains("map \"No Such Room\" of command 1 is no known template"));
    EXPECT_TRUE(log.Contains("map_spawn_count -3 of command 2 held to 0"));
    EXPECT_TRUE(log.Contains("map_spawn_count 500 of command 3 held to 32"));
}

TEST(Dungeon_Layout, Rooms_Keep_Apart_And_Every_Open_Cell_Joins_One_Network) {
    for (int32_t seed = 0; seed < 60; ++seed) {
        Dungeon_Request request;
        request.seed = seed;
        // Odd seeds use a 31 × 31 dungeon and even seeds a 41 × 27 one.
        request.size = seed % 2 ? glm::ivec2(31, 31) : glm::ivec2(41, 27);
        request.room_sizes = {{7, 5}, {5, 5}, {3, 7}, {9, 9}};
        Log_Capture quiet;
        const Dungeon_Layout layout = Generate_Dungeon_Layout(request);
        ASSERT_FALSE(layout.entry_only) << seed;
        ASSERT_EQ(layout.rooms.size(), size_t(4));
        for (size_t i = 0; i < layout.rooms.size(); ++i) {
            const Rect2DI& a = layout.rooms[i];
            EXPECT_EQ(a.max - a.min, request.room_sizes[i]);
            EXPECT_EQ(a.min.x % 2, 1);
            EXPECT_EQ(a.min.y % 2, 1);
            for (size_t j = i + 1; j < layout.rooms.size(); ++j) {
                const Rect2DI& b = layout.rooms[j];
                // Rooms span min up to max - 1 (as the loop below reads them), so a strict < means
                // at least one solid cell lies between two rooms.
                const bool apart = a.max.x < b.min.x || b.max.x < a.min.x || a.max.y < b.min.y || b.max.y < a.min.y;
                EXPECT_TRUE(apart) << "seed " << seed << " rooms " << i << " and " << j;
            }
            // Rooms of at least 3 x 3 are never pruned as dead ends.
            for (int32_t y = a.min.y; y < a.max.y; ++y)
                for (int32_t x = a.min.x; x < a.max.x; ++x) EXPECT_NE(layout.regions.At(x, y), 0) << seed;
        }
        EXPECT_TRUE(Open_Cells_Connected(layout.regions)) << seed;
        // After pruning no open cell is a dead end.
        for (int32_t y = 0; y < layout.regions.height; ++y)
            for (int32_t x = 0; x < layout.regions.width; ++x) {
                if (!layout.regions.At(x, y)) continue;
                int32_t closed = 0;
                const glm::ivec2 sides[4] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
                for (const glm::ivec2& d : sides)
                    if (!layout.regions.Inside(x + d.x, y + d.y) || !layout.regions.At(x + d.x, y + d.y)) ++closed;
                EXPECT_LT(closed, 3) << "seed " << seed << " cell " << x << "," << y;
            }
    }
}

TEST(Dungeon_Layout, A_Seed_Lays_Out_The_Same_Plan) {
    Dungeon_Request request;
    request.seed = 77;
    request.room_sizes = {{5, 5}, {9, 9}};
    Log_Capture quiet;
    const Dungeon_Layout a = Generate_Dungeon_Layout(request), b = Generate_Dungeon_Layout(request);
    EXPECT_EQ(a.regions.cells, b.regions.cells);
    request.seed = 78;
    // The seeds 77 and 78 give different plans; no claim is made about other seed pairs.
    EXPECT_NE(Generate_Dungeon_Layout(request).regions.cells, a.regions.cells);
}

TEST(Dungeon_Layout, Rooms_That_Never_Fit_Stop_After_A_Thousand_Attempts) {
    struct Case {
        const char* name;
        glm::ivec2 size;
        std::vector<glm::ivec2> rooms;
        size_t rooms_placed;
    };
    const Case CASES[] = {
        {"a room wider than the dungeon, entry fits", {9, 9}, {{11, 3}, {3, 3}}, 1},
        {"too many rooms, entry fits", {9, 9}, {{5, 5}, {5, 5}, {5, 5}, {3, 3}}, 1},
        {"not even the entry fits", {7, 7}, {{3, 3}, {9, 9}}, 0},
    };
    for (const Case& c : CASES) {
        Dungeon_Request request;
        request.seed = 5;
        request.size = c.size;
        request.room_sizes = c.rooms;
        Log_Capture log;
        const Dungeon_Layout layout = Generate_Dungeon_Layout(request);
        // Every case uses up the whole attempt count before falling back to the entry room alone.
        EXPECT_EQ(layout.attempts, DUNGEON_MAX_ATTEMPTS) << c.name;
        EXPECT_TRUE(layout.entry_only) << c.name;
        ASSERT_EQ(layout.rooms.size(), c.rooms_placed) << c.name;
        if (c.rooms_placed) {
            // The entry room is the last requested size, so when only one room is placed it must
            // match rooms.back().
            EXPECT_EQ(layout.rooms[0].max - layout.rooms[0].min, c.rooms.back()) << c.name;
        }
        EXPECT_TRUE(log.Contains("WARNING: too 1000 tries to generate the dungeon map!!!")) << c.name;
        // The warning is framed by two banner lines of 74 '#' characters.
        EXPECT_EQ(log.Count(std::string(74, '#')), 2) << c.name;
        EXPECT_TRUE(log.Contains("laying out the entry room alone")) << c.name;
    }
}

TEST(Dungeon_Layout, Sizes_Are_Held_To_Five_Through_Sixty_Four) {
    Dungeon_Request request;
    // The width of 3 rises to 5 and the height of 100 falls to 64.
    request.size = {3, 100};
    request.room_sizes = {{3, 3}};
    Log_Capture quiet;
    const Dungeon_Layout layout = Generate_Dungeon_Layout(request);
    EXPECT_EQ(layout.regions.width, 5);
    EXPECT_EQ(layout.regions.height, 64);
}

TEST(Dungeon_Layout, Corridor_Ids_Stay_Clear_Of_More_Than_A_Hundred_Rooms) {
    // Were room 100 and the first corridor maze to share an id, joining the
    // regions would take them for one and could leave either cut off.
    for (int32_t seed = 0; seed < 4; ++seed) {
        Dungeon_Request request;
        request.seed = seed;
        request.size = {64, 64};
        // 110 rooms take ids up to 110, which overlap the range from 100 where corridor maze ids
        // begin.
        request.room_sizes.assign(110, glm::ivec2(3, 3));
        Log_Capture quiet;
        const Dungeon_Layout layout = Generate_Dungeon_Layout(request);
        ASSERT_EQ(layout.rooms.size(), size_t(110)) << seed;
        EXPECT_TRUE(Open_Cells_Connected(layout.regions)) << seed;
    }
}

TEST(Dungeon_Regions, Two_Regions_Join_Through_Exactly_One_Cell) {
    Dungeon_Layout layout = From_Picture({
        "111.222",
        "111.222",
        "111.222",
    });
    Random_Generator stream(11u);
    // The return value counts the cells opened between regions; column 3 is the only rock between
    // regions 1 and 2.
    EXPECT_EQ(Dungeon_Connect_Regions(stream, layout), 1);
    int32_t opened = 0;
    for (int32_t y = 0; y < 3; ++y) opened += layout.regions.At(3, y) ? 1 : 0;
    EXPECT_EQ(opened, 1);
    std::set<uint16_t> ids(layout.regions.cells.begin(), layout.regions.cells.end());
    // After joining, region 2 and the opened cell carry id 1, so only 0 and 1 remain.
    EXPECT_EQ(ids, (std::set<uint16_t>{0, 1}));
}

TEST(Dungeon_Regions, Connectors_Join_Every_Region_Once) {
    // Rooms 1 to 4 and the mazes a and b make six regions.
    Dungeon_Layout layout = From_Picture({
        "11.a.22",
        "11.a.22",
        ".......",
        "33.b.44",
    });
    Random_Generator stream(4u);
    // Six regions, each joined once: five openings.
    EXPECT_EQ(Dungeon_Connect_Regions(stream, layout), 5);
    EXPECT_TRUE(Open_Cells_Connected(layout.regions));
}

TEST(Dungeon_Regions, Dead_Ends_Are_Filled_Back_Until_None_Remain) {
    struct Case {
        const char* name;
        std::vector<std::string> before, after;
    };
    const Case CASES[] = {
        {"a 1 x 1 room at the end of a corridor goes with it",
         {"......", ".aaaa1", ".a....", ".aaa..", "......"},
         {"......", "......", "......", "......", "......"}},
        {"a loop stays",
         {".....", ".aaa.", ".a.a.", ".aaa.", "....."},
         {".....", ".xxx.", ".x.x.", ".xxx.", "....."}},
        {"a stub off a room goes, the room stays",
         {".......", ".111aa.", ".111...", ".111...", "......."},
         {".......", ".xxx...", ".xxx...", ".xxx...", "......."}},
        {"a corridor between two rooms stays",
         {"........", ".11aa22.", ".11..22.", "........"},
         {"........", ".xxxxxx.", ".xx..xx.", "........"}},
    };
    for (const Case& c : CASES) {
        Dungeon_Layout layout = From_Picture(c.before);
        // Filling goes on until no dead end is left, so a whole corridor with a 1 × 1 room at its
        // end disappears; loops and rooms at least 3 × 3 stay.
        Dungeon_Remove_Dead_Ends(layout);
        EXPECT_EQ(Open_Picture(layout), c.after) << c.name;
    }
}

TEST(Dungeon_Regions, Corridors_Fill_The_Rock_Between_Rooms) {
    Dungeon_Layout layout = From_Picture({
        ".........",
        ".111.....",
        ".111.....",
        ".111.....",
        ".........",
        ".........",
        ".........",
    });
    Random_Generator stream(8u);
    // Mazes are numbered from 100, and the returned next id is above 100, so at least one maze was
    // carved.
    const int32_t next = Dungeon_Carve_Corridors(stream, layout, 100);
    EXPECT_GT(next, 100);
    // Every odd cell clear of the room and its border now belongs to a maze.
    for (const glm::ivec2& c : Dungeon_Odd_Cells({9, 7}))
        if (c.x > 4 || c.y > 4) {
            EXPECT_GE(layout.regions.At(c.x, c.y), 100) << c.x << "," << c.y;
        }
    // Mazes keep a wall of rock beside the room.
    for (int32_t y = 1; y <= 3; ++y) EXPECT_EQ(layout.regions.At(4, y), 0) << y;
}

TEST(Dungeon_Solids, Thin_Rock_Opens_Small_Rock_Walls_Large_Rock_Sinks) {
    // x open, . solid. The 1-wide rock between corridors erodes away; the
    // 3 x 3 block keeps a 2 x 2 core (small: walls); the 7 x 6 block is large.
    const Dungeon_Layout layout = From_Picture({
        "aaaaaaaaaaaaaaa",
        "a.a...aa.......",
        "a.a...aa.......",
        "a.a...aa.......",
        "aaaaaaaa.......",
        "aaaaaaaa.......",
        "aaaaaaaa.......",
        "aaaaaaaaaaaaaaa",
    });
    const Dungeon_Solid_Classes classes = Dungeon_Classify_Solid_Regions(layout);
    EXPECT_EQ(classes.small_regions, 1);
    EXPECT_EQ(classes.large_regions, 1);
    for (int32_t y = 1; y <= 3; ++y) EXPECT_EQ(classes.wall_grid.At(1, y), 0) << "thin rock erodes";
    int32_t walls = 0;
    for (uint8_t v : classes.wall_grid.cells) walls += v;
    EXPECT_GT(walls, 0);
    // Between 1 and 9 wall cells are expected, up to the 3 × 3 size of the small block.
    EXPECT_LE(walls, 9);
    // (11,3) lies inside the large block; (4,2) is in the small block and (0,0) is open, so
    // neither is large solid.
    EXPECT_TRUE(classes.large_solid.Get(11, 3));
    EXPECT_FALSE(classes.large_solid.Get(4, 2));
    EXPECT_FALSE(classes.large_solid.Get(0, 0));
}

TEST(Dungeon_Print, One_Line_Per_Row) {
    const Dungeon_Layout layout = From_Picture({"1.a", "..1"});
    Log_Capture log;
    Print_Dungeon(layout);
    const std::vector<std::string> lines = log.Lines();
    // The output has a header line followed by one line per row, with 'x' for any open cell, room
    // or corridor.
    ASSERT_EQ(lines.size(), size_t(3));
    EXPECT_NE(lines[0].find("Print_Dungeon: size (3, 2)"), std::string::npos);
    EXPECT_NE(lines[1].find(": x.x"), std::string::npos);
    EXPECT_NE(lines[2].find(": ..x"), std::string::npos);
}
