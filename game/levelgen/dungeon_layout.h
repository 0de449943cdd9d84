#pragma once
// The dungeon's floor plan: a room for every map the level asks for, placed on
// odd cells so that two rooms always keep a row of rock between them, corridor
// mazes grown through the rock left over, every room and maze joined into one
// network through single opened cells, and dead ends filled in again. What
// stays rock becomes wall pieces where it is thin and lakes where it is large.
//
// The layout draws only from its own stream (state {seed, 0}) and the Mersenne
// Twisters it seeds from that stream, so a seed gives the same plan everywhere.
#include "engine/reflection/engine_data_types.h"
#include "game/levelgen/cell_grid_local.h"
#include "game/levelgen/grid_bits.h"
#include "game/levelgen/mt19937_shuffle.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <vector>

struct Level_Config;
struct Random_Generator;

enum {
    DUNGEON_MAX_ATTEMPTS = 1000,
    DUNGEON_WARN_ATTEMPTS = 100,
    DUNGEON_FIRST_CORRIDOR_ID = 100,
    DUNGEON_MAX_COPIES_PER_MAP = 32,
    DUNGEON_REGION_CELL_CAPACITY = 4096,
};

struct Dungeon_Request {
    int32_t seed = 0;
    glm::ivec2 size{31, 31};
    std::vector<glm::ivec2> room_sizes;  // the "Level Entry" room last
};

struct Dungeon_Layout {
    // 0 solid; rooms 1, 2, 3, ... in placement order; corridor mazes from 100 up
    // (above the room ids when there are more rooms than that).
    Cell_Grid<uint16_t> regions;
    std::vector<Rect2DI> rooms;  // min inclusive, max exclusive
    int32_t attempts = 0;
    // The rooms never fitted: the layout holds the "Level Entry" room alone (or
    // no room at all when even that one does not fit).
    bool entry_only = false;
};

// Cells of one piece of rock left between rooms and corridors.
struct Solid_Region {
    Rect2DI bounds{};  // max exclusive
    struct Cell {
        uint8_t x, y;
    };
    Cell cells[DUNGEON_REGION_CELL_CAPACITY];
    int32_t count = 0;
};

struct Dungeon_Solid_Classes {
    Cell_Grid<uint8_t> wall_grid;  // 1 on the cells of small rock pieces
    Cell_Mask_64 large_solid;      // the cells of large rock pieces, sunk into lakes
    int32_t small_regions = 0;
    int32_t large_regions = 0;
};

// A room of the dungeon and the map that fills it; command -1 is "Level Entry".
struct Dungeon_Room_Plan {
    glm::ivec2 size{0, 0};
    int32_t command_index = -1;
};

// The rooms of a level in stamping order: every command's map (size made odd)
// map_spawn_count times (held to 0 .. 32), then "Level Entry". Commands whose
// template is unknown or built no map are skipped, logged.
std::vector<Dungeon_Room_Plan> Dungeon_Room_Plans(const Level_Config& level);
// A map's size made odd on each side, so rooms stay on the odd grid.
glm::ivec2 Dungeon_Room_Size(int32_t map_width, int32_t map_height);

// Places the rooms (starting over from an empty grid until they all fit, at
// most 1000 times), carves, joins and prunes the corridors. Logs a warning when
// more than 100 attempts were needed; after 1000 it logs and lays out the last
// room alone, with entry_only set.
Dungeon_Layout Generate_Dungeon_Layout(const Dungeon_Request& request);
// "Print_Dungeon: size (w, h)", then one line per row: "x" open, "." solid.
void Print_Dungeon(const Dungeon_Layout& layout);

// The layout steps, in the order Generate_Dungeon_Layout runs them.
std::vector<glm::ivec2> Dungeon_Odd_Cells(glm::ivec2 size);
bool Dungeon_Place_Rooms(const std::vector<glm::ivec2>& room_sizes, Random_Generator& layout_stream,
                         Dungeon_Layout& layout);
// Shuffles the candidates in place; the first one where a room of `size` fits
// inside the grid on solid cells, or the zero rectangle.
Rect2DI Dungeon_Find_Room_Spot(std::vector<glm::ivec2>& candidates, Mt19937& generator,
                               const Cell_Grid<uint16_t>& regions, glm::ivec2 size);
// Returns the id after the last maze carved.
int32_t Dungeon_Carve_Corridors(Random_Generator& layout_stream, Dungeon_Layout& layout, int32_t first_id);
// Returns the number of connectors opened.
int32_t Dungeon_Connect_Regions(Random_Generator& layout_stream, Dungeon_Layout& layout);
// Returns the number of cells filled in.
int32_t Dungeon_Remove_Dead_Ends(Dungeon_Layout& layout);

Dungeon_Solid_Classes Dungeon_Classify_Solid_Regions(const Dungeon_Layout& layout);
// Floods the cells equal to the start cell's value (4-neighbours) that are not
// yet visited, marking them visited.
void Dungeon_Flood_Region(const Cell_Grid<uint8_t>& grid, glm::ivec2 start, Cell_Mask_64& visited,
                          Solid_Region& region);
