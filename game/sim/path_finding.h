#pragma once
// How units find their way: one flow field per possible target cell of the
// level, computed lazily, at most one per step: the field last asked for, or else
// the next missing one, so that over time every field of the level exists. When
// the level's walkability changes, every field is dropped.
//
// Units ask from any task (Query_Direction, Steer). A field is written only while
// its computed bit is clear, and the bit is set and read under the lock, so a
// reader that finds the bit set reads a complete field.
//
// Every grid is allocated when the task is made; a step allocates nothing.
#include "engine/core/spin_lock.h"
#include "engine/tasks/game_task.h"
#include "game/sim/path_fields.h"

#include <glm/vec2.hpp>

#include <atomic>
#include <cstdint>
#include <memory>

class Game_Simulation;
struct Vector_List;

class Path_Finding final : public Game_Task {
public:
    // For a level of width x height cells (1 to 64 each). Any other size keeps no
    // path data: queries find no field and Steer answers the straight direction.
    // `owner` may be null for a field set that is driven by hand.
    Path_Finding(Game_Simulation* owner, int32_t width, int32_t height);

    // Waits for the level manager, drops or computes fields (Update_Fields), and
    // draws the debug views.
    void Execute() override;

    // Steer through the simulation's path finding task; straight towards the
    // target when it has none.
    static glm::vec2 Steer(const Game_Simulation& simulation, glm::vec2 from, glm::vec2 target);

    // Builds the task for the simulation's level (the level manager gives its
    // size) and hooks it into the simulation for Steer.
    static std::shared_ptr<Game_Task> Create(Game_Simulation& simulation);

    // The step's work on the fields: drops every field when the neighbour masks
    // were never built or walkability changed, then computes at most one missing
    // field. `blocked_mask` is the level's 64 x 64 bit set of blocked cells.
    void Update_Fields(const uint32_t* blocked_mask, bool walkability_changed);

    // The flow vector at `from` towards `target` (both clamped into the level) and
    // whether the target is far. False while the target's field is missing: the
    // vector is (0, 0), the flag true, and the field is asked for.
    bool Query_Direction(glm::ivec2 from, glm::ivec2 target, glm::vec2* flow, bool* long_path);

    // The unit direction to walk from `from` towards `target`, or (0, 0) when they
    // coincide or either is not finite. Short straight ways over walkable cells
    // go straight; otherwise the target's field leads, and a unit following a
    // straight corridor is pulled to the middle of its cells.
    glm::vec2 Steer(const uint32_t* walkable_mask, glm::vec2 from, glm::vec2 target);

    bool Has_Path_Data() const { return cell_count > 0; }
    bool Is_Computed(int32_t target) const;
    int32_t Computed_Count() const { return computed_count; }
    int32_t Requested_Target() const { return requested_target.load(std::memory_order_acquire); }
    int32_t Width() const { return width; }
    int32_t Height() const { return height; }
    // A field's data; complete only while Is_Computed(target).
    const uint8_t* Direction_Grid(int32_t target) const { return direction_grids.get() + size_t(target) * grid_bytes; }
    const uint8_t* Long_Mask(int32_t target) const {
        return long_masks.get() + size_t(target) * PATH_LONG_MASK_BYTES;
    }
    // Bytes of all direction grids and of all long-path masks.
    size_t Direction_Memory() const { return size_t(grid_bytes) * PATH_MAX_CELLS; }
    static size_t Long_Path_Memory() { return size_t(PATH_LONG_MASK_BYTES) * PATH_MAX_CELLS; }

    // The debug views: the field of `target` (lines along the flow, rectangles
    // over cells without a direction and small ones on far cells), and the cells
    // whose field exists.
    void Draw_Field(Vector_List& list, glm::ivec2 target) const;
    void Draw_Computed_Fields(Vector_List& list) const;

    Game_Simulation* owner;

private:
    void Invalidate(const uint32_t* blocked_mask);
    bool Is_Computed_Unlocked(int32_t target) const {
        return (computed[target >> 5] >> (target & 31)) & 1u;
    }
    glm::ivec2 Clamp_Cell(glm::ivec2 cell) const;

    int32_t width = 0;
    int32_t height = 0;
    int32_t cell_count = 0;  // 0 when the level has no path data
    int32_t grid_bytes = 0;
    std::atomic<int32_t> requested_target{0};
    int32_t computed_count = 0;
    bool masks_built = false;
    mutable Spin_Lock lock;  // guards the computed set and the reading of fields
    uint32_t computed[PATH_CELL_MASK_WORDS] = {};
    std::unique_ptr<uint8_t[]> neighbour_masks;
    std::unique_ptr<uint8_t[]> direction_grids;  // PATH_MAX_CELLS grids of grid_bytes
    std::unique_ptr<uint8_t[]> long_masks;       // PATH_MAX_CELLS masks of PATH_LONG_MASK_BYTES
    std::unique_ptr<Path_Heap> heap;
};
