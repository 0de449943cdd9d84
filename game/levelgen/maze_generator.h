#pragma once
// The maze level: a small maze of up to 5 x 5 cells laid over the level, each
// maze cell a block of 12 x 12 level cells. The plan picks the entry, the cells
// of the captains' maps and the lakes; the carving makes a perfect maze that
// enters captain cells last, so captains wait at the ends of passages; a few
// extra passages and gates follow. The conversion turns the maze into wobbling
// rock walls with gates, lakes with shore water and channels, and roads along
// the passages.
//
// Two streams, both started from the seed: the main stream (plan, map cells,
// conversion, roads) and the carving stream (carving, extra walls and gates).
#include "engine/core/fixed_array.h"
#include "engine/reflection/engine_data_types.h"
#include "game/sim/cell_grid.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <functional>
#include <vector>

struct Random_Generator;

enum {
    MAZE_CAPTAIN_CAPACITY = 16,
    MAZE_LAKE_CAPACITY = 32,
    MAZE_WATER_CAPACITY = 256,
    MAZE_SEGMENT_CAPACITY = 256,
    MAZE_EXTRA_EDIT_ATTEMPTS = 20,
    MAZE_MAX_EXTRA_EDITS = 100,
    MAZE_MAX_COPIES_PER_MAP = 32,
};

struct Maze_Layout_Params {
    int32_t seed = 0;
    int32_t border_width = 1;
    int32_t lake_margin = 1;
    int32_t shore_strip_count = 2;
    int32_t gate_width = 4;
    int32_t bump_min_spacing = 6;
    float bump_probability = 0.08f;
    float step_probability = 0.3f;
};

// The parameters the level pipeline gives every maze: two draws of a stream
// started from the seed pick the shore strips and the bump spacing.
Maze_Layout_Params Make_Maze_Layout_Params(int32_t seed);

struct Maze_Plan {
    int32_t seed = 0;
    glm::ivec2 size{2, 2};
    glm::ivec2 entry{-1, -1};
    Fixed_Array<glm::ivec2, MAZE_CAPTAIN_CAPACITY> captains;
    Fixed_Array<glm::ivec2, MAZE_LAKE_CAPACITY> lakes;
    int32_t extra_gate_adds = 0;
    int32_t extra_wall_mods = 0;
};

// One bit per side of every maze cell: bit 0 towards (-1, 0), bit 1 (1, 0),
// bit 2 (0, -1), bit 3 (0, 1).
struct Maze_Edges {
    int32_t width = 0;
    int32_t height = 0;
    Cell_Grid<uint8_t> bits;
    uint8_t outside = 0;

    Maze_Edges() = default;
    Maze_Edges(int32_t w, int32_t h, uint8_t fill, uint8_t outside_value);
    bool Inside(glm::ivec2 cell) const { return bits.Inside(cell.x, cell.y); }
    // Both halves of the side between neighbours a and b; other pairs are ignored.
    void Set(glm::ivec2 a, glm::ivec2 b, bool value);
    // The bit from a towards b; the outside value when either cell lies outside.
    uint8_t Get(glm::ivec2 a, glm::ivec2 b) const;
};

enum : uint8_t { MAZE_FLAG_MAIN_PATH = 1, MAZE_FLAG_ENTRY = 2, MAZE_FLAG_CAPTAIN = 4 };

struct Maze {
    glm::ivec2 size{0, 0};
    Maze_Edges walls;  // 255 everywhere at first, outside counts as wall
    Maze_Edges gates;  // 0 everywhere at first
    Cell_Grid<uint8_t> flags;
    Cell_Grid<uint8_t> distances;  // steps from the entry; 255 on lakes

    bool Inside(glm::ivec2 cell) const { return flags.Inside(cell.x, cell.y); }
    // A cell the carving never reached. The entry of a one-cell maze has no
    // side to open and is still no lake.
    bool Is_Lake(glm::ivec2 cell) const;
};

// Draws the entry, up to `captain_maps` captain cells (at most 16, and no more
// than cells remain, logged) and up to `max_lake_count` lakes that keep the
// maze connected, from the main stream. The size is held to 1 .. 5 per side.
Maze_Plan Maze_Make_Plan(int32_t seed, glm::ivec2 maze_size, int32_t captain_maps, int32_t max_lake_count,
                         int32_t extra_wall_mods, int32_t extra_gate_adds, Random_Generator& main_stream);
// True when every cell that is no lake can be reached from the entry.
bool Maze_Lakes_Keep_Connected(glm::ivec2 size, glm::ivec2 entry, const glm::ivec2* lakes, int32_t lake_count);

// Carves the maze with the carving stream, flags entry, captains and main
// paths, then opens the extra passages and gates.
Maze Maze_Carve(const Maze_Plan& plan);
void Maze_Mark_Main_Paths(const Maze_Plan& plan, Maze& maze);
void Maze_Extra_Walls_And_Gates(const Maze_Plan& plan, Random_Generator& carving_stream, Maze& maze);
// The picture of the maze, as Maze_Print logs it.
void Maze_Picture(const Maze& maze, char* out, int32_t capacity);
// Logs "Maze result (WxH):" and the picture.
void Maze_Print(const Maze& maze);

// Which map goes into which maze cell: "Level Entry" (command -1) into the
// entry, then each command's copies into cells drawn from the captain cells
// (commands with captain groups) or the plain cells.
struct Maze_Map_Command {
    bool has_captains = false;
    int32_t copies = 1;
};
struct Maze_Map_Placement {
    int32_t command_index = -1;
    glm::ivec2 cell{0, 0};
};
// A command whose list has no cell left is skipped, logged. `on_placed`, when
// given, is called for each placement as soon as its cell is drawn (the map
// stamping draws from the same stream before the next cell is drawn).
std::vector<Maze_Map_Placement> Maze_Place_Maps(const Maze& maze, const Maze_Map_Command* commands,
                                                int32_t command_count, Random_Generator& main_stream,
                                                const std::function<void(const Maze_Map_Placement&)>& on_placed = {});

struct Maze_Level_Layout {
    Cell_Grid<uint8_t> wall_grid;  // 0 open, 1 wall, 2 gate
    Fixed_Array<Rect2DI, MAZE_WATER_CAPACITY> water;
    Maze_Edges channels;  // maze sides whose wall line became water
};

Maze_Level_Layout Maze_To_Level(const Maze_Layout_Params& params, const Maze& maze, glm::ivec2 level_size,
                                Random_Generator& main_stream);
// Terrain types of the level: 21 (none) except the roads along the passages.
Cell_Grid<uint8_t> Maze_Paint_Roads(glm::ivec2 level_size, Random_Generator& main_stream, int32_t road_terrain,
                                    const Maze& maze);

struct Maze_Road_Segment {
    glm::vec2 from;
    glm::vec2 to;
};
// The road pieces of every maze cell, before their ends are jittered.
int32_t Maze_Road_Segments(const Maze& maze, Maze_Road_Segment* out, int32_t capacity);
