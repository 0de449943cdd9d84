// Wall pieces: the shape a wall gets from its neighbours, walls in water, the
// kinds the maps' wall and gate areas ask for, and areas or kinds that do not fit.
#include <gtest/gtest.h>

#include "game/levelgen/walls.h"
#include "game/schema/enums_entity_type.h"
#include "support/log_capture.h"

#include <string>
#include <vector>

namespace {

// '#' wall, 'g' gate, '.' open; every corner dry.
Cell_Grid<uint8_t> Grid(const std::vector<std::string>& rows) {
    // Cells start at 0, meaning open. '?' sets 7, a value that is neither wall (1) nor gate (2),
    // for the test of stray blocked cells.
    Cell_Grid<uint8_t> grid(int32_t(rows[0].size()), int32_t(rows.size()), 0);
    for (int32_t y = 0; y < grid.height; ++y)
        for (int32_t x = 0; x < grid.width; ++x) {
            const char c = rows[size_t(y)][size_t(x)];
            grid.At(x, y) = c == '#' ? 1 : c == 'g' ? 2 : c == '?' ? 7 : 0;
        }
    return grid;
}

// Heights are kept per cell corner, hence one more in each direction. All 0 counts as dry, and the
// tests mark a corner wet by setting it to -1.
Cell_Grid<int8_t> Dry(const Cell_Grid<uint8_t>& grid) { return Cell_Grid<int8_t>(grid.width + 1, grid.height + 1, 0); }

const Wall_Piece* Piece_At(const std::vector<Wall_Piece>& pieces, int32_t x, int32_t y) {
    for (const Wall_Piece& p : pieces)
        if (p.position.x == float(x) + 0.5f && p.position.y == float(y) + 0.5f) return &p;
    return nullptr;
}

}  // namespace

// Neighbours are the four side cells holding a wall or a gate. vertical is 255 for a lone piece, 1
// when the neighbours lie only above or below, and 0 in the other cases shown. corner is 1 only
// for the above-and-right bend.
TEST(Wall_Pieces, Each_Wall_Takes_Its_Shape_From_Its_Neighbours) {
    struct Case {
        const char* name;
        std::vector<std::string> grid;
        int32_t neighbours, vertical, corner;
    };
    // The piece asked about always sits at (1, 1).
    const Case CASES[] = {
        {"alone", {"...", ".#.", "..."}, 0, 255, 0},
        {"left and right", {"...", "###", "..."}, 2, 0, 0},
        {"above and right", {".#.", ".##", "..."}, 2, 0, 1},
        {"above and below", {".#.", ".#.", ".#."}, 2, 1, 0},
        {"below only", {"...", ".#.", ".#."}, 1, 1, 0},
        {"left only", {"...", "##.", "..."}, 1, 0, 0},
        {"a tee", {".#.", "###", "..."}, 3, 0, 0},
        {"a cross", {".#.", "###", ".#."}, 4, 0, 0},
        {"beside a gate", {"...", "g#.", "..."}, 1, 0, 0},
    };
    for (const Case& c : CASES) {
        Cell_Grid<uint8_t> grid = Grid(c.grid);
        // No wall or gate areas are passed (null with count 0), so every '#' takes the given
        // et_wall_castle kind.
        const std::vector<Wall_Piece> pieces = Collect_Wall_Pieces(Entity_Type::et_wall_castle, Dry(grid), grid, nullptr, 0, nullptr, 0);
        const Wall_Piece* piece = Piece_At(pieces, 1, 1);
        ASSERT_NE(piece, nullptr) << c.name;
        EXPECT_EQ(piece->kind, Entity_Type::et_wall_castle) << c.name;
        EXPECT_EQ(piece->params.neighbour_count, c.neighbours) << c.name;
        EXPECT_EQ(piece->params.vertical, c.vertical) << c.name;
        EXPECT_EQ(piece->params.corner, c.corner) << c.name;
        EXPECT_EQ(piece->params.partly_under_water, 0) << c.name;
        EXPECT_EQ(piece->position.z, 0.0f);
    }
}

// For the wall at cell (1, 1), the corners are (1, 1), (2, 1), (1, 2) and (2, 2) of the height
// grid. One wet corner still stands and is flagged partly_under_water; two or more remove the
// piece.
TEST(Wall_Pieces, Walls_Need_Three_Dry_Corners_And_Say_When_They_Stand_In_Water) {
    struct Case {
        const char* name;
        std::vector<glm::ivec2> wet;  // corners of cell (1, 1) under water
        bool stands, partly;
    };
    const Case CASES[] = {
        {"dry", {}, true, false},
        {"one wet corner", {{2, 2}}, true, true},
        {"two wet corners", {{1, 1}, {2, 1}}, false, false},
        {"all wet", {{1, 1}, {2, 1}, {1, 2}, {2, 2}}, false, false},
    };
    for (const Case& c : CASES) {
        Cell_Grid<uint8_t> grid = Grid({"...", ".#.", "..."});
        Cell_Grid<int8_t> heights = Dry(grid);
        for (const glm::ivec2& w : c.wet) heights.At(w.x, w.y) = -1;
        const std::vector<Wall_Piece> pieces = Collect_Wall_Pieces(Entity_Type::et_wall_hard_rock, heights, grid, nullptr, 0, nullptr, 0);
        ASSERT_EQ(pieces.size(), size_t(c.stands ? 1 : 0)) << c.name;
        // Collect_Wall_Pieces writes back into the grid, so a wall that cannot stand is also
        // cleared to 0 there.
        EXPECT_EQ(grid.At(1, 1), c.stands ? 1 : 0) << c.name;
        if (c.stands) {
            EXPECT_EQ(pieces[0].params.partly_under_water, c.partly ? 1 : 0) << c.name;
        }
    }
}

// Area rectangles cover cells from min up to but not including max, so row 0 gets six pieces and
// row 2 gets two, eight in all. An id of -1 takes the look's kind: et_wall_wooden for walls and
// et_wall_gate for gates. The gate at (1, 0) overrides the earlier wall area there.
TEST(Wall_Pieces, Map_Areas_Choose_Walls_And_Gates_And_Later_Areas_Win) {
    Cell_Grid<uint8_t> grid(6, 3, 0);
    const Wall_Area walls[] = {{{{0, 0}, {3, 1}}, -1}, {{{3, 0}, {6, 1}}, Entity_Type::et_wall_hedge}};
    const Wall_Area gates[] = {{{{1, 0}, {2, 1}}, -1}, {{{4, 2}, {6, 3}}, Entity_Type::et_wall_castle_gate}};
    const std::vector<Wall_Piece> pieces =
        Collect_Wall_Pieces(Entity_Type::et_wall_wooden, Dry(grid), grid, walls, 2, gates, 2);
    ASSERT_EQ(pieces.size(), size_t(8));
    EXPECT_EQ(Piece_At(pieces, 0, 0)->kind, Entity_Type::et_wall_wooden);
    EXPECT_EQ(Piece_At(pieces, 1, 0)->kind, Entity_Type::et_wall_gate);
    // A gate also marks its cell with 2 in the grid.
    EXPECT_EQ(grid.At(1, 0), 2);
    EXPECT_EQ(Piece_At(pieces, 5, 0)->kind, Entity_Type::et_wall_hedge);
    EXPECT_EQ(Piece_At(pieces, 4, 2)->kind, Entity_Type::et_wall_castle_gate);
    // Its one neighbour is the other gate cell at (5, 2).
    EXPECT_EQ(Piece_At(pieces, 4, 2)->params.neighbour_count, 1);
    // Rows first.
    EXPECT_EQ(pieces.front().position, glm::vec3(0.5f, 0.5f, 0.0f));
    EXPECT_EQ(pieces.back().position, glm::vec3(5.5f, 2.5f, 0.0f));
}

// et_butterfly is no wall kind, so every piece falls back to hard rock. The wall area from (-2, 1)
// to (1, 9) is clipped to cells (0, 1) and (0, 2), and the '?' cell is logged and cleared rather
// than built.
TEST(Wall_Pieces, Areas_Kinds_And_Values_That_Do_Not_Fit_Are_Held_In_And_Logged) {
    Cell_Grid<uint8_t> grid = Grid({"?..", "...", "..#"});
    const Wall_Area walls[] = {{{{-2, 1}, {1, 9}}, -1}};
    Log_Capture log;
    const std::vector<Wall_Piece> pieces =
        Collect_Wall_Pieces(Entity_Type::et_butterfly, Dry(grid), grid, walls, 1, nullptr, 0);
    EXPECT_TRUE(log.Contains("the look's wall kind 228 is no wall; walls are hard rock"));
    EXPECT_TRUE(log.Contains("1 wall and gate areas reach outside the 3 x 3 level; clipped"));
    EXPECT_TRUE(log.Contains("1 blocked cells are neither wall nor gate"));
    ASSERT_EQ(pieces.size(), size_t(3));  // (0, 1), (0, 2), (2, 2)
    for (const Wall_Piece& p : pieces) {
        EXPECT_EQ(p.kind, Entity_Type::et_wall_hard_rock);
        EXPECT_NE(p.kind, 235);
    }
    EXPECT_EQ(grid.At(0, 0), 0);
}
