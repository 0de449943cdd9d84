#pragma once
// The level's ground: a height field on a square grid. Each corner point carries
// a small signed height (below 0 is under water); each cell is cut into two
// triangles along one diagonal, and the ground is the triangle mesh through the
// corner points. Plain functions over grids their callers own: the cells built
// from the heights, height and slope queries, raising and lowering a corner
// without making cliffs, and the tile stacks a cell is drawn with.
//
// Any simulation task may read the level manager's grids through these; only
// the level manager's step (and level generation, before the level plays)
// changes them.
#include "game/sim/cell_mask.h"
#include "game/sim/terrain_tile_set.h"
#include "game/sim/terrain_types.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <cstddef>
#include <cstdint>

struct Random_Generator;
struct Terrain_Tile_Set;

enum {
    TERRAIN_SHAPE_COUNT = 19,
    TERRAIN_SHAPE_CODE_COUNT = 81,  // 3^4 relative corner heights of 0, 1 or 2
    TERRAIN_TYPE_NONE = 21,         // Terrain_Type::id_NONE
    TERRAIN_TILE_TYPE_TOP = TERRAIN_TILE_TYPE_COUNT - 1,  // the highest type that has tiles
    RAISE_CORNER_STACK_CAPACITY = 256,
};

// For each split diagonal d and triangle t: the triangle's three corners, the two
// corners of the diagonal, the triangle's third corner (off the diagonal) and the
// cell's fourth corner (outside the triangle).
struct Terrain_Triangle_Row {
    uint8_t triangle[3];
    uint8_t diagonal[2];
    uint8_t third;
    uint8_t fourth;
};
extern const Terrain_Triangle_Row TERRAIN_TRIANGLE_TABLE[2][2];
// The 19 cell shapes: heights of corners 0 to 3 above the cell's lowest corner.
extern const uint8_t TERRAIN_SHAPE_PATTERNS[TERRAIN_SHAPE_COUNT][4];

// Normals and slopes of both triangles of every shape, and the lookup from a
// shape code (r0 + 3 r1 + 9 r2 + 27 r3) to its shape; codes of no shape give 0.
// Built once, on first use, with the height step of that moment.
struct Tile_Shape_Table {
    struct Triangle {
        glm::vec3 normal;  // unit length, pointing up
        float slope;       // radians from the horizontal
    };
    uint8_t lookup[TERRAIN_SHAPE_CODE_COUNT];
    Triangle triangles[TERRAIN_SHAPE_COUNT][2];

    static const Tile_Shape_Table& Get();
};

const Terrain_Triangle_Row& Terrain_Corner_Table_Row(int32_t diagonal, int32_t triangle);

// Fills one cell from its four corner heights. False when the corners lie more
// than two steps apart: no shape fits, and the cell takes shape 0 (flat-shaped
// normals) while its heights stay true.
bool Build_Terrain_Cell(int8_t c0, int8_t c1, int8_t c2, int8_t c3, int32_t x, int32_t y, float height_step,
                        Terrain_Cell* cell);
// Rebuilds every cell of `cells` (or only those set in `mask`) from the corner
// heights, with the current height step. A cell grid that does not fit the
// corner grid (one corner more each way) is left alone, logged.
void Terrain_Build_Cells(const Corner_Height_Grid& heights, const Cell_Mask* mask, Terrain_Cell_Grid& cells);

// The ground height at a point; points off the grid answer for the nearest
// border cell. An empty grid or a point that is not finite answers 0.
float Terrain_Get_Height(const Terrain_Cell_Grid& cells, glm::vec2 point);
// Height, slope (radians) and unit normal at a point; each output may be null.
// Returns the height.
float Terrain_Sample(const Terrain_Cell_Grid& cells, glm::vec2 point, float* height, float* slope, glm::vec3* normal);
glm::vec3 Terrain_Get_Triangle_Normal(const Terrain_Cell& cell, int32_t triangle);

// How many height queries since the program started met an empty grid, and how
// many a point that is not finite. Each kind is logged its 1st, 2nd, 4th, ... time.
struct Terrain_Query_Faults {
    uint32_t empty_grid;
    uint32_t non_finite;
};
Terrain_Query_Faults Terrain_Get_Query_Faults();

// Changes one corner by `delta`, saturating at -128 and 127; a corner already at
// the end it moves towards stays. Marks the four cells around the corner in
// `cell_mask` and the corner in `corner_mask` (either may be null). False when
// nothing changed or the corner lies off the grid.
bool Apply_Corner_Delta(Corner_Height_Grid& heights, Cell_Mask* cell_mask, Corner_Mask* corner_mask, int32_t x,
                        int32_t y, int32_t delta);
// Changes a corner and drags along every neighbour that would otherwise stand
// two or more steps from it, so ground whose neighbouring corners differ by at
// most 1 keeps that after a change of 1 or -1 (except where heights saturate).
void Raise_Corner(Corner_Height_Grid& heights, Cell_Mask* cell_mask, Corner_Mask* corner_mask, int32_t x, int32_t y,
                  int32_t delta);
// Raise_Corner only when the corner's own new height lies in [lowest, highest];
// the corners it drags along are not held to the range. True when it ran.
bool Raise_Corner_In_Range(Corner_Height_Grid& heights, Cell_Mask* cell_mask, Corner_Mask* corner_mask, int32_t x,
                           int32_t y, int32_t delta, int32_t lowest, int32_t highest);

// The corners of cell (x, y) touched by cells of `type` (bit k = corner k).
uint8_t Terrain_Corner_Type_Mask(const Terrain_Type_Grid& types, int32_t x, int32_t y, int32_t type);

// What went wrong while tile stacks were built; the callers that build many
// cells log one line for the lot.
enum Tile_Stack_Problem : uint32_t {
    TILE_PROBLEM_NONE = 0,
    TILE_PROBLEM_NO_VARIANT = 1,  // the tile set has no tile for a type and corner mask
    TILE_PROBLEM_BAD_TILE = 2,    // a tile id outside the tile set
    TILE_PROBLEM_FULL = 4,        // more than 8 tiles for one cell
    TILE_PROBLEM_OFF_GRID = 8,    // a cell outside the grids
};
// The problems as words for a log line.
void Describe_Tile_Stack_Problems(uint32_t problems, char* text, size_t capacity);

// The tile stack of cell (x, y) from the terrain types around it, into `out`:
// from type 19 down to 0, each type touching the cell adds one tile for its
// corner mask (a random variant when `random` is given, else the first), and a
// tile covering the whole cell ends the stack. Returns the problems met
// (Tile_Stack_Problem bits); types the set has no tile for are also counted in
// *missing when given.
uint32_t Terrain_Pick_Tile_Stack(const Terrain_Tile_Set& set, const Terrain_Type_Grid& types, int32_t x, int32_t y,
                                 Random_Generator* random, Tile_Stack& out, int32_t* missing = nullptr);

// Looks at one pixel of the tile set's image under a point of a tile; non-zero
// stops the visit.
class Tile_Pixel_Visitor {
public:
    virtual ~Tile_Pixel_Visitor() = default;
    virtual int32_t Visit(glm::vec2 pixel) = 0;
};
// Visits the tiles of the point's cell in stack order, each at the point's place
// inside the tile's picture; the first non-zero result, or 0. Points off the
// grid are clamped to it; tiles outside the set are passed over.
int32_t Tile_Stack_Visit_UVs(const Terrain_Tile_Set& set, Tile_Pixel_Visitor& visitor, const Tile_Stack_Grid& stacks,
                             glm::vec2 point);
// True when no visit returned non-zero.
bool Tile_Stack_Visit_All(const Terrain_Tile_Set& set, Tile_Pixel_Visitor& visitor, const Tile_Stack_Grid& stacks,
                          glm::vec2 point);
// Visits four points inside cell (x, y); true when at least `threshold` of them
// see no non-zero visit. False for a cell off the grid.
bool Tile_Stack_Count_Around(const Terrain_Tile_Set& set, Tile_Pixel_Visitor& visitor, const Tile_Stack_Grid& stacks,
                             int32_t x, int32_t y, int32_t threshold);

// Appends the water's edge tiles to the stacks of cells at the water line.
// Returns the problems met (Tile_Stack_Problem bits).
uint32_t Add_Shore_Tiles(const Corner_Height_Grid& heights, const Terrain_Cell_Grid& cells, Tile_Stack_Grid& stacks);
// The tile id of a cell's shore by its wet and shore corner masks; -1 for none.
int32_t Shore_Tile_For(uint8_t wet_mask, uint8_t shore_mask);

// Distance along the screen's diagonal: (x + y) / sqrt 2.
float Diagonal_Projection(glm::vec2 point);
// Two points on the line x + y = s sqrt 2: where the vertical line through the
// point (or else the x axis) and the horizontal line through it (or else the y
// axis) meet it, each the one nearer to the line's middle (k, k).
void Diagonal_Band_Corners(glm::vec2 point, float s, glm::vec2* first, glm::vec2* second);
