/*
 * Copies the level manager's grids into the frame output for rendering, and draws the level's
 * debug overlays. Execute waits for the level manager task, fits the output arrays to the grid
 * sizes, lists the changed cells from the height and tile dirty masks, and counts a generation for
 * each step that changed a cell. The grids are copied only when the output block's generation
 * differs from the task's or an array was just reallocated. The debug functions add shapes to the
 * frame's debug vector list or change light records in place.
 */
#include "game/sim/level_frame_output.h"

#include "engine/core/log.h"
#include "engine/graphics/vector_list.h"
#include "game/sim/cell_mask.h"
#include "game/sim/frame_output.h"
#include "game/sim/game_simulation.h"
#include "game/sim/level_manager.h"
#include "game/sim/terrain.h"
#include "game/tweaks/tweaks_simulation.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Arrays sized for the level; reallocated only when a grid's size differs.
// True when it was (the new array holds nothing yet).
template <typename T>
bool Fit_Array(std::unique_ptr<T[]>& array, int32_t& width, int32_t& height, const Cell_Grid<T>& grid) {
    // Reuses the array when the size matches and either it exists or the grid is empty, in which
    // case no array is needed.
    if (width == grid.width && height == grid.height && (array || grid.Count() == 0)) return false;
    // The trailing () zero-fills the new elements; an empty grid leaves the pointer null.
    array.reset(grid.Count() > 0 ? new T[size_t(grid.Count())]() : nullptr);
    width = grid.width;
    height = grid.height;
    return true;
}

// Packs y into the high byte and x into the low byte: x 3, y 2 gives 2*256+3 = 515; x keeps only
// its low eight bits.
uint16_t Cell_Code(int32_t x, int32_t y) { return uint16_t((y << 8) | (x & 0xFF)); }

}  // namespace

Level_Frame_Output_Generator::Level_Frame_Output_Generator(Game_Simulation* owner_)
    : Game_Task("Level_Frame_Output_Generator"), owner(owner_) {}

std::shared_ptr<Game_Task> Level_Frame_Output_Generator::Create(Game_Simulation& simulation) {
    return std::make_shared<Level_Frame_Output_Generator>(&simulation);
}

void Level_Frame_Output_Generator::Execute() {
    Game_Simulation& simulation = *owner;
    // The dirty masks and grids are read below, so the level manager's step must have finished
    // first.
    simulation.Wait(this, SIM_TASK_LEVEL_MANAGER);
    const Level_Manager* level = simulation.level_manager;
    Simulator_Frame_Output* output = simulation.output;
    if (!level || !output) return;
    Level_Frame_Block& block = output->level;
    // The bitwise or keeps all three calls running, so every array is fitted even after the first
    // resize.
    bool resized = Fit_Array(block.corner_heights, block.corner_width, block.corner_height, level->corner_heights);
    resized |= Fit_Array(block.terrain_cells, block.cell_width, block.cell_height, level->terrain_cells);
    resized |= Fit_Array(block.tile_stacks, block.tile_width, block.tile_height, level->tile_stacks);

    block.height_dirty_cells.Clear();
    block.tile_dirty_cells.Clear();
    block.dirty_cells.Clear();
    const Terrain_Cell_Grid& cells = level->terrain_cells;
    for (int32_t y = 0; y < cells.height; ++y) {
        for (int32_t x = 0; x < cells.width; ++x) {
            // Most steps change no cell: the rest of an empty word is stepped over.
            if ((level->height_dirty.Bits_From(x, y) | level->tile_dirty.Bits_From(x, y)) == 0) {
                // Example: at x 35 with an empty word, x becomes 63 and the loop's increment moves
                // on to 64, the next word.
                x |= 31;
                continue;
            }
            const bool heights = level->height_dirty.Test(x, y), tiles = level->tile_dirty.Test(x, y);
            if (heights) block.height_dirty_cells.Push(Cell_Code(x, y));
            if (tiles) block.tile_dirty_cells.Push(Cell_Code(x, y));
            // A cell changed in both ways appears once in dirty_cells and once in each of the
            // other two lists.
            if (heights || tiles) block.dirty_cells.Push(Cell_Code(x, y));
        }
    }
    if (block.dirty_cells.count > 0) ++generation;
    // A buffer that held another level's grids (new arrays) takes this one's
    // whatever generation it last received.
    if (generation == block.generation && !resized) return;

    // Each buffer keeps the generation it last received, so a change reaches the
    // buffer of its own step and the other buffer one step later.
    if (level->corner_heights.Count() > 0)
        std::memcpy(block.corner_heights.get(), level->corner_heights.Data(), size_t(level->corner_heights.Count()));
    if (cells.Count() > 0)
        std::memcpy(block.terrain_cells.get(), cells.Data(), sizeof(Terrain_Cell) * size_t(cells.Count()));
    // Tile stacks are rebuilt element by element through Push, copying at most TILE_STACK_CAPACITY
    // tiles of each.
    for (int32_t i = 0; i < level->tile_stacks.Count(); ++i) {
        const Tile_Stack& from = level->tile_stacks.cells[size_t(i)];
        Tile_Stack& to = block.tile_stacks[size_t(i)];
        to = Tile_Stack();
        for (int32_t k = 0; k < std::min<int32_t>(from.count, TILE_STACK_CAPACITY); ++k) to.Push(from.tiles[k]);
    }
    // Recording the generation makes the next step skip the copy for this buffer until some cell
    // changes again.
    block.generation = generation;
    Log_Message("Level_Frame_Output_Generator: did copy (generation %d)", int(generation));
}

void Level_Debug_Draw_Mask(Game_Simulation& simulation, const Cell_Mask& mask) {
    if (!simulation.output) return;
    Vector_List& list = simulation.output->debug_vectors;
    // Walks every cell of the level size and tests it against the mask, one rectangle per set
    // cell.
    const glm::ivec2 size = Level_Manager::Get_Level_Size(simulation);
    const glm::vec4 colour(1.0f, 0.6f, 0.0f, 0.5f);
    for (int32_t y = 0; y < size.y; ++y) {
        for (int32_t x = 0; x < size.x; ++x) {
            if (!mask.Test(x, y)) continue;
            list.Add_Locked({VECTOR_RECTANGLE, float(x), float(y), float(x + 1), float(y + 1), colour, colour, 0.0f,
                             list.line_width, 1, {}});
        }
    }
}

void Level_Debug_Draw_Grass_Extent(Game_Simulation& simulation, glm::vec2 size) {
    if (!simulation.output || !std::isfinite(size.x) || !std::isfinite(size.y)) return;
    Vector_List& list = simulation.output->debug_vectors;
    const glm::vec4 white(1.0f);
    const float length = Diagonal_Projection(size);
    // Bands start at 0.01 and step by 0.31; for a diagonal length of 1 the bands 0.01, 0.32, 0.63
    // and 0.94 give four lines.
    for (int32_t i = 0;; ++i) {
        const float band = 0.01f + 0.31f * float(i);
        // The negated compare also stops the loop when length is NaN, and the capacity bound stops
        // it for a very long diagonal.
        if (!(band < length) || i >= VECTOR_LIST_CAPACITY) break;
        glm::vec2 a, b;
        Diagonal_Band_Corners(size, band, &a, &b);
        list.Add_Locked({VECTOR_LINE, a.x, a.y, b.x, b.y, white, white, 0.0f, list.line_width, 0, {}});
    }
}

void Level_Debug_Animate_Lights(Game_Simulation& simulation, float level_time) {
    Component_Pool_Of<Component_Light>& lights = simulation.components.Get<Component_Light>();
    Component_Pool_Of<Component_Position>& positions = simulation.components.Get<Component_Position>();
    const float range = level__debug__point_light_anim__range;
    // Sine of speed times level time scaled into 0 to range, then lifted by 1: with range 2 the
    // lights move between heights 1 and 3.
    const float z = (std::sin(level__debug__point_light_anim__speed * level_time) * range + range) * 0.5f + 1.0f;
    for (uint32_t i = 0; i < lights.Count(); ++i) {
        lights.Record_At(i).colour = level__debug__point_light_anim__color;
        // A light without a position record only takes the colour.
        if (Component_Position* position = positions.Find_Component(lights.Handle_At(i))) position->position.z = z;
    }
}
