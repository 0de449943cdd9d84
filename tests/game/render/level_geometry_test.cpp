// The vertex work of the level passes without GL: per-cell ground, water and
// cut-away caches, the tile quads painted into the diffuse target, the backdrop's
// triangles, a light's shadow lines and the two static meshes.
#include "game/render/level_geometry.h"

#include "game/sim/camera_view.h"
#include "game/sim/frame_output.h"
#include "game/sim/terrain_tile_set.h"
#include "game/sim/terrain_types.h"
#include "game/sim/tile_stack.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace {

// Builds a cell from four corner heights. A corner counts as dry when its height is zero or more,
// which sets bit k of dry_corners, so Cell(-1, -1, 0, -1) gets dry_corners 4 and Cell(0, 0, 0, 0)
// gets 15.
Terrain_Cell Cell(float h0, float h1, float h2, float h3, uint8_t flags = 0) {
    Terrain_Cell cell{};
    const float h[4] = {h0, h1, h2, h3};
    for (int k = 0; k < 4; ++k) {
        cell.corner_heights[k] = h[k];
        if (h[k] >= 0.0f) cell.dry_corners |= uint8_t(1u << k);
    }
    cell.flags = flags;
    return cell;
}

// Each case lists the corner behind each of the six vertices. The default split gives triangles
// 0-1-2 and 2-1-3, and the 0-3 split gives 0-1-3 and 0-3-2. The culled value is 1 only in the case
// whose four corners all lie below zero.
TEST(Level_Geometry, ACellsTrianglesFollowItsDiagonalAndAreCulledOnlyWhenAllUnderWater) {
    const struct {
        Terrain_Cell cell;
        uint8_t corners[6];
        float culled;
    } cases[] = {
        {Cell(0, 0, 0, 0, 0), {0, 1, 2, 2, 1, 3}, 0.0f},
        {Cell(0, 0, 0, 0, TERRAIN_CELL_SPLIT_0_3), {0, 1, 3, 0, 3, 2}, 0.0f},
        {Cell(-1, -1, -1, -1), {0, 1, 2, 2, 1, 3}, 1.0f},
        {Cell(-1, -1, 0, -1), {0, 1, 2, 2, 1, 3}, 0.0f},  // one corner at the water line keeps it
    };
    for (const auto& c : cases) {
        Level_Cell_Geometry g;
        Build_Level_Cell_Geometry(c.cell, 5, 7, g);
        for (int i = 0; i < 6; ++i) {
            // Corner bit 0 steps in x and bit 1 steps in y, so corner 3 of the cell at (5, 7) sits
            // at (6, 8), both in the float position and in the lightmap's integer position.
            const int k = c.corners[i];
            EXPECT_EQ(g.corners[i], k) << i;
            EXPECT_EQ(g.positions[i].pos_and_is_culled[0], float(5 + (k & 1)));
            EXPECT_EQ(g.positions[i].pos_and_is_culled[1], float(7 + (k >> 1)));
            EXPECT_EQ(g.positions[i].pos_and_is_culled[2], c.cell.corner_heights[k]);
            EXPECT_EQ(g.positions[i].pos_and_is_culled[3], c.culled);
            EXPECT_EQ(g.lightmap[i].position[0], 5 + (k & 1));
            EXPECT_EQ(g.lightmap[i].position[1], 7 + (k >> 1));
        }
    }
}

// Every tile's four uv corners hold t * 1000 + k in both components, so a painted vertex's uv
// names its tile and its corner. Each stack is filled with tiles 0 up to tiles_per_cell - 1.
struct Tile_Fixture {
    Terrain_Tile_Set set;
    std::vector<Tile_Stack> stacks;
    int width = 0, height = 0;

    Tile_Fixture(int w, int h, int tiles_per_cell) : width(w), height(h) {
        set.tile_uvs_fixed.resize(4);
        for (uint16_t t = 0; t < 4; ++t)
            for (int k = 0; k < 4; ++k) set.tile_uvs_fixed[t].corners[k][0] = set.tile_uvs_fixed[t].corners[k][1] = uint16_t(t * 1000 + k);
        stacks.resize(size_t(w * h));
        for (Tile_Stack& stack : stacks)
            for (int i = 0; i < tiles_per_cell; ++i) stack.Push(uint16_t(i));
    }
    // The output is refilled with zeroed vertices up to capacity before each call. The return is
    // the count of vertices written, four per painted tile.
    int32_t Paint(Painted_Cells& painted, Cell_Rect rect, std::vector<Level_Tile_Vertex>& out, int capacity = 4096) {
        out.assign(size_t(capacity), Level_Tile_Vertex{});
        return Paint_Diffuse_Cells(painted, rect, stacks.data(), width, height, &set, out.data(), capacity);
    }
};

TEST(Level_Geometry, ACellsTilesArePaintedBottomFirstOnceUntilItChanges) {
    Tile_Fixture tiles(4, 4, 3);
    Painted_Cells painted;
    std::vector<Level_Tile_Vertex> out;
    // The rectangle is half open, so {1, 2, 2, 3} covers only the cell (1, 2), and its three tiles
    // of four vertices give 12.
    ASSERT_EQ(tiles.Paint(painted, Cell_Rect{1, 2, 2, 3}, out), 12);
    // Stack (0, 1, 2) topmost first: tile 2 first, tile 0 last; corner k at its cell corner.
    for (int t = 0; t < 3; ++t)
        for (int k = 0; k < 4; ++k) {
            const Level_Tile_Vertex& v = out[size_t(4 * t + k)];
            // Vertex group t holds tile 2 - t, so tile 2 comes first; corner k lands on its cell
            // corner by the same bit rule as the triangles.
            EXPECT_EQ(v.uv[0], (2 - t) * 1000 + k);
            EXPECT_EQ(v.position[0], 1 + (k & 1));
            EXPECT_EQ(v.position[1], 2 + (k >> 1));
        }
    EXPECT_EQ(tiles.Paint(painted, Cell_Rect{1, 2, 2, 3}, out), 0) << "painted cells are not drawn again";
    // The 4 x 4 grid has 16 cells and one is already painted, so 15 cells of 3 tiles give 180
    // vertices.
    EXPECT_EQ(tiles.Paint(painted, Cell_Rect{0, 0, 4, 4}, out), 15 * 12) << "cells first seen now";
    // Clearing one cell's painted mark is what makes it drawn again, while every other cell stays
    // marked.
    painted.Clear(1, 2);
    EXPECT_EQ(tiles.Paint(painted, Cell_Rect{0, 0, 4, 4}, out), 12) << "only the changed cell";
}

TEST(Level_Geometry, AFullDiffuseBufferLeavesTheRestForTheNextFrame) {
    Tile_Fixture tiles(40, 30, 1);  // 1200 single-tile cells
    Painted_Cells painted;
    std::vector<Level_Tile_Vertex> out;
    const Cell_Rect rect{0, 0, 40, 28};  // 1120 visible
    // The 1120 visible cells need 4480 vertices. The first call fills all 4096, which is 1024
    // cells; the second paints the 96 cells left, 384 vertices; the third finds every cell
    // painted.
    EXPECT_EQ(tiles.Paint(painted, rect, out), 4096);
    EXPECT_EQ(tiles.Paint(painted, rect, out), 4 * 96);
    EXPECT_EQ(tiles.Paint(painted, rect, out), 0);
}

TEST(Level_Geometry, TilesPastTheSetAndOverfullStacksAreNotPainted) {
    Tile_Fixture tiles(2, 1, 0);
    tiles.stacks[0].tiles[0] = 9;  // the set has 4 tiles
    tiles.stacks[0].tiles[1] = 1;
    tiles.stacks[0].count = 2;
    tiles.stacks[1].count = 200;   // a broken count: at most 8 are read
    Painted_Cells painted;
    std::vector<Level_Tile_Vertex> out;
    // Cell 0 keeps only tile 1, since tile 9 is skipped, giving 4 vertices. Cell 1 is read for 8
    // tiles despite its count of 200, giving 32.
    EXPECT_EQ(tiles.Paint(painted, Cell_Rect{0, 0, 1, 1}, out), 4);
    EXPECT_EQ(tiles.Paint(painted, Cell_Rect{1, 0, 2, 1}, out), 32);
    // Without a tile set nothing is drawn and the cells count as painted.
    Painted_Cells fresh;
    out.assign(64, Level_Tile_Vertex{});
    // With a null tile set the call writes no vertices but still marks both cells, which the Test
    // calls below check.
    EXPECT_EQ(Paint_Diffuse_Cells(fresh, Cell_Rect{0, 0, 2, 1}, tiles.stacks.data(), 2, 1, nullptr, out.data(), 64), 0);
    EXPECT_TRUE(fresh.Test(0, 0) && fresh.Test(1, 0));
}

TEST(Level_Geometry, TheVisibleRectangleAndChangedCellsStayInsideTheLevelAndTheMap) {
    Camera_View view{};
    const struct {
        int range[4];
        int width, height;
        Cell_Rect want;
    } cases[] = {
        {{2, 3, 10, 12}, 16, 16, {2, 3, 11, 13}},
        {{-5, -5, 100, 100}, 16, 8, {0, 0, 16, 8}},
        {{-1, -1, -1, -1}, 16, 16, {0, 0, 0, 0}},        // a camera not placed yet
        {{0, 0, 200, 200}, 100, 100, {0, 0, 64, 40}},    // a grid past the map keeps what the caches hold
        {{0, 0, 10, 10}, 0, 0, {0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        for (int i = 0; i < 4; ++i) view.cell_range[i] = c.range[i];
        // The camera's cell_range is inclusive and the returned rectangle is half open, so range
        // {2, 3, 10, 12} becomes {2, 3, 11, 13}. Ranges are clamped to the level, and on a 100 x
        // 100 level to 64 x 40. A range of -1 or a level of no size gives an empty rectangle.
        const Cell_Rect r = Visible_Cell_Rect(view, c.width, c.height);
        EXPECT_EQ(r.x0, c.want.x0);
        EXPECT_EQ(r.y0, c.want.y0);
        EXPECT_EQ(r.x1, c.want.x1) << c.width;
        EXPECT_EQ(r.y1, c.want.y1) << c.height;
        // The rectangle's last cell, indexed by the level's own width, stays within
        // LEVEL_CELL_CAPACITY in every case.
        EXPECT_LE(r.x1 - 1 + (r.y1 - 1) * c.width, LEVEL_CELL_CAPACITY);
    }
    int x = 0, y = 0;
    // A changed-cell code keeps x in its low byte and y in its high byte. Decoding fails for x 16
    // on a 16-wide level, for y 200, and for x 70 on a 100-wide level, which is past the 64
    // columns the rectangle case above is clamped to.
    EXPECT_TRUE(Decode_Changed_Cell(uint16_t(5 | (7 << 8)), 16, 16, x, y));
    EXPECT_EQ(x, 5);
    EXPECT_EQ(y, 7);
    EXPECT_FALSE(Decode_Changed_Cell(uint16_t(16 | (0 << 8)), 16, 16, x, y));
    EXPECT_FALSE(Decode_Changed_Cell(uint16_t(0 | (200 << 8)), 16, 16, x, y));
    EXPECT_FALSE(Decode_Changed_Cell(uint16_t(70 | (1 << 8)), 100, 100, x, y));
}

TEST(Level_Geometry, WaterCoversTheTrianglesWithACornerBelowZero) {
    // The return is a mask of the triangles under water, bit 0 for the first triangle and bit 1
    // for the second. Corner 1 lies in both triangles of the default split, so it gives 3.
    Water_Vertex v[6] = {};
    // Corner 1 lies in both triangles of diagonal 0.
    EXPECT_EQ(Build_Water_Cell(Cell(0.5f, -0.5f, 0.5f, 0.5f), 3, 4, v), 3u);
    // Vertex 1 is corner 1 of the first triangle, at x 3 + 1 = 4. Its fourth component holds the
    // corner's height of -0.5, and the surface is placed at -0.0001 rather than at zero.
    EXPECT_FLOAT_EQ(v[1].pos_and_depth[3], -0.5f);
    EXPECT_FLOAT_EQ(v[1].pos_and_depth[0], 4.0f);
    EXPECT_FLOAT_EQ(v[1].pos_and_depth[2], -0.0001f);
    // An all-dry cell gives an empty mask.
    EXPECT_EQ(Build_Water_Cell(Cell(0, 0, 0, 0), 0, 0, v), 0u);
    // Split along 0-3: corner 1 is only in the first triangle.
    EXPECT_EQ(Build_Water_Cell(Cell(0.5f, -0.5f, 0.5f, 0.5f, TERRAIN_CELL_SPLIT_0_3), 0, 0, v), 1u);
    // With the 0-3 split, corner 1 lies only in the first triangle (mask 1) and corner 2 only in
    // the second (mask 2).
    EXPECT_EQ(Build_Water_Cell(Cell(0.5f, 0.5f, -0.25f, 0.5f, TERRAIN_CELL_SPLIT_0_3), 0, 0, v), 2u);
}

TEST(Level_Geometry, TheBackdropFollowsTheLevelSizeAndTheChosenTriangle) {
    float mesh[2 * BACKGROUND_MESH_CAPACITY];
    // With -1 every triangle is built: 21 vertices make seven triangles of three two-float points,
    // so triangle n starts at float 6n.
    ASSERT_EQ(Build_Background_Mesh(40, 30, 4.4f, 0.2f, -1, mesh), 21);
    const float top[6] = {-63.8f, 0.2f, 104.2f, 0.2f, 20.2f, -63.8f};
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(mesh[i], top[i], 1e-4f);
    EXPECT_NEAR(mesh[24], 43.1113f, 1e-3f);  // triangle 4 starts below the right edge
    EXPECT_NEAR(mesh[25], 3.1113f, 1e-3f);
    EXPECT_EQ(Build_Background_Mesh(40, 30, 4.4f, 0.2f, 7, mesh), 21) << "out of range keeps all";
    float all[2 * BACKGROUND_MESH_CAPACITY];
    Build_Background_Mesh(40, 30, 4.4f, 0.2f, -1, all);
    // Choosing triangle 6 writes only its three vertices, and they match floats 36 to 41 of the
    // full mesh.
    ASSERT_EQ(Build_Background_Mesh(40, 30, 4.4f, 0.2f, 6, mesh), 3);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(mesh[i], all[36 + i]);
}

TEST(Level_Geometry, CutawayStripsChangeOnlyForEdgeCells) {
    // The counts fit 2 x (w + h) + 2: 41 and 31 give 146, and 65 and 65 give 262. A 66 x 66 grid
    // and a grid one corner wide both give 0.
    EXPECT_EQ(Cutaway_Vertex_Count(41, 31), 146);
    EXPECT_EQ(Cutaway_Vertex_Count(65, 65), 262);
    EXPECT_EQ(Cutaway_Vertex_Count(66, 66), 0) << "a grid past the strips' room";
    EXPECT_EQ(Cutaway_Vertex_Count(1, 5), 0);

    // A 5 x 4 corner grid holds 4 x 3 cells. Every corner is 1 except the bottom-right one at -2.
    const int cw = 5, ch = 4;
    std::vector<int8_t> corners(size_t(cw * ch), 1);
    corners[size_t(4 + 3 * cw)] = -2;  // the bottom-right corner under water
    Cutaway_Strips strips{};
    Cutaway_Strips untouched = strips;
    // Cell (1, 1) touches neither the right edge nor the bottom edge, so no byte of the strips
    // changes.
    Cutaway_Update_Cell(strips, corners.data(), cw, ch, 1, 1, 0.5f);  // inside
    EXPECT_EQ(std::memcmp(&strips, &untouched, sizeof strips), 0);

    Cutaway_Update_Cell(strips, corners.data(), cw, ch, 3, 2, 0.5f);  // the bottom-right cell
    // The right wall keeps one pair of vertices per corner row at index 2y, so row 3 is at 6 and
    // 7.
    const Cutaway_Ground_Vertex& top = strips.ground[2 * 3];
    const Cutaway_Ground_Vertex& bottom = strips.ground[2 * 3 + 1];
    // The corner's -2 times the 0.5 scale puts the top at -1 with depth 0; the bottom sits at -4,
    // which is 3 below that surface.
    EXPECT_FLOAT_EQ(top.pos_and_depth_from_surface[2], -1.0f);
    EXPECT_FLOAT_EQ(top.pos_and_depth_from_surface[3], 0.0f);
    EXPECT_FLOAT_EQ(bottom.pos_and_depth_from_surface[2], -4.0f);
    EXPECT_FLOAT_EQ(bottom.pos_and_depth_from_surface[3], 3.0f);
    // The right wall textures along axis 1 and the bottom wall along axis 0.
    EXPECT_FLOAT_EQ(top.texturing_axis, 1.0f);
    // The water wall runs from the surface at 0 down to the corner's -1.
    EXPECT_FLOAT_EQ(strips.water[2 * 3].position[2], 0.0f);
    EXPECT_FLOAT_EQ(strips.water[2 * 3 + 1].position[2], -1.0f);
    EXPECT_EQ(std::memcmp(&strips.ground[2 * ch], &strips.ground[2 * ch - 1], sizeof(Cutaway_Ground_Vertex)), 0)
        << "the joint repeats the right wall's last vertex";
    // Bottom-wall pairs follow the right wall's 2 x ch vertices and the two joint vertices, one
    // pair per corner column at 2 x ch + 2 + 2x. So column 3 is at 16, and column 4, at x 4, is at
    // 18.
    const int bottom_first = 2 * (ch + 3) + 2;
    EXPECT_FLOAT_EQ(strips.ground[bottom_first].texturing_axis, 0.0f);
    EXPECT_FLOAT_EQ(strips.ground[bottom_first + 2].pos_and_depth_from_surface[0], 4.0f);
    EXPECT_FLOAT_EQ(strips.water[bottom_first + 1].position[2], 0.0f) << "a dry corner has a water wall of no height";
    // The other joint only from the bottom-left cell.
    EXPECT_EQ(strips.ground[2 * ch + 1].texturing_axis, 0.0f);
    // Cell (0, 2) touches the bottom edge at column 0, so it writes the joint's second vertex as a
    // copy of column 0's first bottom vertex.
    Cutaway_Update_Cell(strips, corners.data(), cw, ch, 0, 2, 0.5f);
    EXPECT_EQ(std::memcmp(&strips.ground[2 * ch + 1], &strips.ground[2 * ch + 2], sizeof(Cutaway_Ground_Vertex)), 0);
    // Off the grid or without corners: nothing.
    untouched = strips;
    // Column 7 is off the 4-cell-wide grid.
    Cutaway_Update_Cell(strips, corners.data(), cw, ch, 7, 2, 0.5f);
    Cutaway_Update_Cell(strips, nullptr, cw, ch, 3, 2, 0.5f);
    EXPECT_EQ(std::memcmp(&strips, &untouched, sizeof strips), 0);
}

// Returns an occluder segment between two points at radius 0.3, at the given angles in degrees.
Light_Occluder Segment_At_Angles(float from_degrees, float to_degrees) {
    const float a = from_degrees * 3.14159265f / 180.0f, b = to_degrees * 3.14159265f / 180.0f;
    return Light_Occluder{{0.3f * std::cos(a), 0.3f * std::sin(a), 0.3f * std::cos(b), 0.3f * std::sin(b)}};
}

TEST(Level_Geometry, ShadowLinesSitAtTheirAnglesAndSplitAcrossTheSeam) {
    Shadow_Line_Vertex out[16];
    bool full = false;
    // Angles map to values[0] as degrees over 180, so 170 becomes 0.9444. The segment across the
    // ±180 seam splits into two lines of two vertices, one from 170 to 190 and one from -190 to
    // -170, and values[1] carries the 0.5 passed in.
    const Light_Occluder across = Segment_At_Angles(170, -170);
    ASSERT_EQ(Add_Shadow_Lines(&across, 1, 0.0f, 0.5f, out, 0, 16, full), 4);
    const float want[4] = {0.9444f, 1.0556f, -1.0556f, -0.9444f};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(out[i].values[0], want[i], 1e-3f) << i;
        EXPECT_FLOAT_EQ(out[i].values[1], 0.5f);
    }
    const Light_Occluder ahead = Segment_At_Angles(-10, 10);
    // From -10 to 10 degrees nothing crosses the seam, so one line of 2 vertices sits at ±0.0556.
    ASSERT_EQ(Add_Shadow_Lines(&ahead, 1, 0.0f, 0.0f, out, 0, 16, full), 2);
    EXPECT_NEAR(out[0].values[0], -0.0556f, 1e-3f);
    EXPECT_NEAR(out[1].values[0], 0.0556f, 1e-3f);
    // The light's rotation is the angle origin.
    const Light_Occluder side = Segment_At_Angles(80, 100);
    // A light turned by 90 degrees sees the 80-to-100 segment at -10 to 10.
    ASSERT_EQ(Add_Shadow_Lines(&side, 1, 3.14159265f / 2.0f, 0.0f, out, 0, 16, full), 2);
    EXPECT_NEAR(out[0].values[0], -0.0556f, 1e-3f);
    EXPECT_FALSE(full);
}

TEST(Level_Geometry, ShadowLinesStopAtTheBuffersEndForEveryLaterLight) {
    std::vector<Light_Occluder> segments(64, Segment_At_Angles(170, -170));
    std::vector<Shadow_Line_Vertex> out(64);
    bool full = false;
    // Each seam-crossing segment needs 4 vertices; with room for 64, the call stops at 60 and sets
    // full.
    const int n = Add_Shadow_Lines(segments.data(), 200, 0.0f, 0.0f, out.data(), 0, 64, full);  // count clamped to 64
    EXPECT_TRUE(full);
    EXPECT_LE(n, 64);
    EXPECT_EQ(n, 60);
    // Once full is set, a later light's call writes nothing and returns the start offset it was
    // given.
    EXPECT_EQ(Add_Shadow_Lines(segments.data(), 1, 0.0f, 0.0f, out.data(), n, 64, full), n);
}

TEST(Level_Geometry, ThePointLightDiscHasItsRimAtHalfDepth) {
    Light_Mesh_Vertex mesh[POINT_LIGHT_MESH_VERTICES];
    // The disc has 64 segments of three vertices each, 192 in all.
    Build_Point_Light_Mesh(mesh);
    // Segment 0: centre, rim at angle 0, rim at 2 pi / 64.
    EXPECT_EQ(mesh[0].position[0], 0);
    // The centre's uv is the middle value, 32768, and its angle is the middle of segment 0's span.
    // Rim vertices take depth 32768, half the range, while the centre takes 0.
    EXPECT_EQ(mesh[0].uv[0], 32768);
    EXPECT_EQ(mesh[0].angle_and_depth[0], 512);  // round(0.5 / 64 x 65535) = 511.99
    EXPECT_EQ(mesh[0].angle_and_depth[1], 0);
    EXPECT_EQ(mesh[1].position[0], -16384);  // round(-0.5 x 32767) = -16383.5, away from zero
    EXPECT_EQ(mesh[1].position[1], 0);
    EXPECT_EQ(mesh[1].uv[0], 0);
    EXPECT_EQ(mesh[1].uv[1], 32768);
    EXPECT_EQ(mesh[1].angle_and_depth[0], 0);
    EXPECT_EQ(mesh[1].angle_and_depth[1], 32768);
    // The last rim vertex closes the turn at angle 65535.
    EXPECT_EQ(mesh[191].angle_and_depth[0], 65535);
    // Each segment's last rim vertex sits where the next segment's first rim vertex does, and the
    // last segment wraps to segment 0.
    for (int i = 0; i < 64; ++i) EXPECT_EQ(mesh[3 * i + 2].position[0], mesh[(3 * i + 4) % 192].position[0]);
}

TEST(Level_Geometry, TheRingMeshNamesFourDistancesWithSoftEdges) {
    Circle_Mesh_Vertex mesh[CIRCLE_MESH_VERTICES];
    // The mesh has 32 segments of three rings, each ring a quad of four vertices, so 12 vertices
    // per segment.
    Build_Circle_Mesh(mesh);
    // The inner ring fades in toward its outer edge, the middle ring is opaque, and the outer ring
    // fades out.
    const int transparency[3][4] = {{0, 0, 1, 1}, {1, 1, 1, 1}, {1, 1, 0, 0}};
    for (int s = 0; s < 32; ++s)
        for (int r = 0; r < 3; ++r)
            for (int v = 0; v < 4; ++v) {
                const Circle_Mesh_Vertex& m = mesh[s * 12 + r * 4 + v];
                EXPECT_EQ(m.transparency_and_distance_index[0], transparency[r][v]);
                // A ring's first two vertices take distance index r and its last two take r + 1,
                // so rings 0, 1 and 2 span indices 0 to 3.
                EXPECT_EQ(m.transparency_and_distance_index[1], v < 2 ? r : r + 1);
            }
    EXPECT_EQ(mesh[0].direction[0], 32767);
    EXPECT_EQ(mesh[0].direction[1], 0);
    EXPECT_EQ(mesh[12 * 8].direction[0], 0);  // segment 8 starts a quarter round
    EXPECT_EQ(mesh[12 * 8].direction[1], 32767);
}

}  // namespace
