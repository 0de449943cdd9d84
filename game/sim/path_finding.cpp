/*
 * A simulation task that keeps one flow field per target cell of the level and answers steering
 * questions from units. Execute waits for the level manager, then Update_Fields. That call
 * rebuilds the masks and drops every field when walkability changes, and otherwise fills at most
 * one target's preallocated slot per step. Any task may call Query_Direction or Steer. A missing
 * field answers (0, 0) and stores its target in the atomic requested_target, which the next step
 * tries first. Computed bits, read and set under the spin lock, separate finished fields from ones
 * being written.
 */
#include "game/sim/path_finding.h"

#include "engine/core/log.h"
#include "engine/graphics/vector_list.h"
#include "game/sim/frame_output.h"
#include "game/sim/game_simulation.h"
#include "game/sim/level_manager.h"
#include "game/tweaks/tweaks_simulation.h"

#include <algorithm>
#include <cmath>
#include <cstring>

// Caps how many computed targets one step scans past. After a longer run, the scan position is
// stored as the request, and the next step carries on from it.
enum { PATH_TARGET_SEARCH_LIMIT = 512 };

Path_Finding::Path_Finding(Game_Simulation* owner_, int32_t width_, int32_t height_)
    : Game_Task("Path_Finding", false, 65536), owner(owner_) {
    // On this path the sizes stay 0 and the buffers stay null, so Has_Path_Data is false and every
    // query returns early.
    if (width_ < 1 || height_ < 1 || width_ > PATH_MAX_LEVEL_SIZE || height_ > PATH_MAX_LEVEL_SIZE) {
        // A level of no cells would clamp every cell to -1, one past 64 would
        // overrun the long-path masks: such a level is played without fields.
        Log_Message("Path_Finding: level of %d x %d cells is outside 1 to %d a side; no path data, units walk straight",
                    width_, height_, int32_t(PATH_MAX_LEVEL_SIZE));
        return;
    }
    width = width_;
    height = height_;
    cell_count = width * height;
    grid_bytes = Path_Direction_Grid_Bytes(width, height);
    neighbour_masks = std::make_unique<uint8_t[]>(size_t(cell_count));
    // There are slots for all PATH_MAX_CELLS targets, though only the first cell_count are used.
    // For 64 x 64 a grid is 2048 bytes, 8 MiB in all, and the long masks take 512 bytes each, 2
    // MiB in all.
    direction_grids = std::make_unique<uint8_t[]>(Direction_Memory());
    std::memset(direction_grids.get(), 0xFF, Direction_Memory());
    long_masks = std::make_unique<uint8_t[]>(Long_Path_Memory());
    heap = std::make_unique<Path_Heap>();
    Log_Message("Path_Finding: using %dkb of memory for path finding data", int32_t(Direction_Memory() / 1024));
    Log_Message("Path_Finding: using %dkb of memory for long path data", int32_t(Long_Path_Memory() / 1024));
}

bool Path_Finding::Is_Computed(int32_t target) const {
    // Checked before the lock because Is_Computed_Unlocked indexes the bit array with target
    // directly.
    if (target < 0 || target >= cell_count) return false;
    Spin_Lock_Guard guard(lock);
    return Is_Computed_Unlocked(target);
}

void Path_Finding::Invalidate(const uint32_t* blocked_mask) {
    Log_Message("Path_Finding: path data invalidated, recalculating all paths");
    Path_Build_Neighbour_Masks(width, height, blocked_mask, neighbour_masks.get());
    masks_built = true;
    {
        Spin_Lock_Guard guard(lock);
        // Clearing under the lock waits out any reader in the middle of a field. From then on
        // readers treat every field as missing, while the old data stays in the slots until its
        // target is recomputed.
        std::memset(computed, 0, sizeof(computed));
    }
    requested_target.store(0, std::memory_order_release);
    computed_count = 0;
}

void Path_Finding::Update_Fields(const uint32_t* blocked_mask, bool walkability_changed) {
    if (!Has_Path_Data()) return;
    if (!masks_built || walkability_changed) Invalidate(blocked_mask);
    // Every field exists, so nothing is computed until the next invalidation.
    if (computed_count >= cell_count) return;

    // Only this task sets computed bits, so it reads them without the lock.
    const int32_t asked = requested_target.load(std::memory_order_acquire);
    int32_t target = asked;
    if (target < 0 || target >= cell_count) target = 0;
    // Walks forward from the asked target and wraps around. Example: 100 cells, 98 and 99
    // computed, 0 missing: target becomes 0.
    for (int32_t tries = 0; tries < PATH_TARGET_SEARCH_LIMIT && Is_Computed_Unlocked(target); ++tries) {
        target = (target + 1) % cell_count;
    }
    // A request that came in meanwhile is kept for the next step.
    int32_t expected = asked;
    requested_target.compare_exchange_strong(expected, target, std::memory_order_acq_rel);
    // True only when every try within PATH_TARGET_SEARCH_LIMIT found a computed field.
    if (Is_Computed_Unlocked(target)) return;

    // The target's bit is clear here, so readers ignore the slot while it is rewritten.
    Path_Compute_Flow_Field(width, height, {target % width, target / width}, neighbour_masks.get(), blocked_mask,
                            PATH_FAR_THRESHOLD, direction_grids.get() + size_t(target) * grid_bytes,
                            long_masks.get() + size_t(target) * PATH_LONG_MASK_BYTES, *heap);
    {
        Spin_Lock_Guard guard(lock);
        // Set only after the whole field is written, so a reader that sees the bit reads a
        // complete field.
        computed[target >> 5] |= 1u << (target & 31);
    }
    ++computed_count;
}

glm::ivec2 Path_Finding::Clamp_Cell(glm::ivec2 cell) const {
    // Requires a width and height of at least 1, which holds whenever Has_Path_Data is true.
    return {std::clamp(cell.x, 0, width - 1), std::clamp(cell.y, 0, height - 1)};
}

bool Path_Finding::Query_Direction(glm::ivec2 from, glm::ivec2 target, glm::vec2* flow, bool* long_path) {
    if (!Has_Path_Data()) {
        if (flow) *flow = {0.0f, 0.0f};
        if (long_path) *long_path = true;
        return false;
    }
    from = Clamp_Cell(from);
    target = Clamp_Cell(target);
    const int32_t t = target.x + width * target.y;

    {
        Spin_Lock_Guard guard(lock);
        // The field is read inside the lock, so Invalidate cannot clear the bit and let a
        // recompute start mid-read.
        if (Is_Computed_Unlocked(t)) {
            const uint8_t* grid = direction_grids.get() + size_t(t) * grid_bytes;
            const uint8_t direction = Path_Get_Direction(grid, width, from.x, from.y);
            // Direction 15 marks the target cell itself, or a cut-off cell with no reached
            // neighbour; both give no flow.
            if (flow) *flow = direction < PATH_DIRECTION_COUNT ? PATH_DIRECTION_TABLE[direction].flow : glm::vec2(0.0f);
            if (long_path) *long_path = Path_Long_Test(Long_Mask(t), from.x, from.y);
            return true;
        }
        // The latest asker replaces any earlier request.
        requested_target.exchange(t, std::memory_order_acq_rel);
    }
    if (flow) *flow = {0.0f, 0.0f};
    if (long_path) *long_path = true;
    return false;
}

namespace {
// The unit direction from one point to another and their distance; false, with
// (0, 0), when they (nearly) coincide or either is not finite.
bool Straight_Way(glm::vec2 from, glm::vec2 target, glm::vec2* direction, float* length) {
    *direction = {0.0f, 0.0f};
    *length = 0.0f;
    if (!std::isfinite(from.x) || !std::isfinite(from.y) || !std::isfinite(target.x) || !std::isfinite(target.y)) {
        return false;
    }
    const glm::vec2 way = target - from;
    const float length_squared = way.x * way.x + way.y * way.y;
    // Points closer than about 0.03 units count as coinciding.
    if (length_squared < 0.001f) return false;
    *length = std::sqrt(length_squared);
    *direction = way / *length;
    return true;
}
}  // namespace

glm::vec2 Path_Finding::Steer(const uint32_t* walkable_mask, glm::vec2 from, glm::vec2 target) {
    glm::vec2 straight;
    float length;
    if (!Straight_Way(from, target, &straight, &length)) return straight;
    if (length <= 1.0f || !Has_Path_Data()) return straight;

    if (length <= 3.0f) {
        // A short way over walkable ground needs no field.
        bool clear = true;
        // Three samples 0.9 units apart, clamped just inside the level so that int32_t truncation
        // lands on a valid cell. One unwalkable sample hands the way over to the field.
        for (const float s : {0.9f, 1.8f, 2.7f}) {
            const float x = std::clamp(from.x + straight.x * s, 0.0f, float(width) - 0.01f);
            const float y = std::clamp(from.y + straight.y * s, 0.0f, float(height) - 0.01f);
            if (!Path_Mask_Test(walkable_mask, int32_t(x), int32_t(y))) {
                clear = false;
                break;
            }
        }
        if (clear) return straight;
    }

    // Points far outside the level still name a cell: the query clamps.
    auto cell_of = [](float v) { return int32_t(std::clamp(v, -1.0f, float(PATH_MAX_LEVEL_SIZE))); };
    glm::vec2 flow;
    Query_Direction({cell_of(from.x), cell_of(from.y)}, {cell_of(target.x), cell_of(target.y)}, &flow, nullptr);
    // A missing field, or a cell without a direction, means walking straight.
    if (flow.x == 0.0f && flow.y == 0.0f) return straight;
    // A diagonal flow taken from the table already has unit length.
    if (flow.x != 0.0f && flow.y != 0.0f) return flow;
    // Along one axis: pull towards the middle of the cell on the other one.
    if (flow.x == 0.0f) {
        // Example: from.x = 3.8 while moving along y gives flow.x = 3.5 - 3.8 = -0.3. The
        // correction stays within 0.5, so the length below is at least 1 and never zero.
        flow.x += std::floor(from.x) + 0.5f - from.x;
    } else {
        flow.y += std::floor(from.y) + 0.5f - from.y;
    }
    return flow / std::sqrt(flow.x * flow.x + flow.y * flow.y);
}

void Path_Finding::Execute() {
    Game_Simulation& simulation = *owner;
    // The blocked mask and walkability flag read next are this step's only after the level manager
    // has run.
    simulation.Wait(this, SIM_TASK_LEVEL_MANAGER);
    Update_Fields(Level_Manager::Get_Blocked_Mask(simulation).words, Level_Manager::Get_Walkability_Changed(simulation));
    if (!Has_Path_Data() || !simulation.output) return;
    Vector_List& list = simulation.output->debug_vectors;
    if (pathing__debug__visualize_path_data) {
        glm::ivec2 cell = pathing__debug__visualize_path_cell;
        if (pathing__debug__visualize_path_use_player_position &&
            !Entity_Is_None(Level_Manager::Get_Hero_Handle(simulation))) {
            // Physics moves the hero while this task runs: read where the step began.
            const glm::vec3 hero = Level_Manager::Get_Hero_Position_At_Step_Start(simulation);
            cell = {int32_t(hero.x), int32_t(hero.y)};
        }
        // Keeps a tweaked or hero cell that lies outside the level on a real slot.
        cell = Clamp_Cell(cell);
        const int32_t target = cell.x + width * cell.y;
        // A field not computed yet is asked for, so the view shows it soon.
        if (!Is_Computed(target)) requested_target.store(target, std::memory_order_release);
        Draw_Field(list, cell);
    }
    if (pathing__debug__visualize_cache_spots) Draw_Computed_Fields(list);
}

glm::vec2 Path_Finding::Steer(const Game_Simulation& simulation, glm::vec2 from, glm::vec2 target) {
    if (simulation.path_finding)
        return simulation.path_finding->Steer(Level_Manager::Get_Walkable_Mask(simulation).words, from, target);
    // No task to ask: the straight way, as a level without path data answers.
    glm::vec2 straight;
    float length;
    Straight_Way(from, target, &straight, &length);
    return straight;
}

namespace {
// Translucent cell fills: the flag asks the renderer for a filled rectangle.
void Add_Rectangle(Vector_List& list, float x0, float y0, float x1, float y1, glm::vec4 colour) {
    list.Add_Locked({VECTOR_RECTANGLE, x0, y0, x1, y1, colour, colour, 0.0f, list.line_width, 1, {}});
}
}  // namespace

void Path_Finding::Draw_Field(Vector_List& list, glm::ivec2 target) const {
    // Only this task writes fields, and it draws between computations.
    const int32_t t = target.x + width * target.y;
    // While the target's bit is clear, the slot holds no field or an old one, and the view draws
    // it as it stands.
    const uint8_t* grid = Direction_Grid(t);
    const uint8_t* far = Long_Mask(t);
    const glm::vec4 flow_colour(1.0f, 0.0f, 1.0f, 1.0f);
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            const uint8_t direction = Path_Get_Direction(grid, width, x, y);
            if (direction < PATH_DIRECTION_COUNT) {
                const glm::vec2 centre(float(x) + 0.5f, float(y) + 0.5f);
                // Each line runs from the cell's centre half a cell along the flow, to the cell's
                // edge.
                const glm::vec2 tip = centre + 0.5f * PATH_DIRECTION_TABLE[direction].flow;
                list.Add_Locked({VECTOR_LINE, centre.x, centre.y, tip.x, tip.y, flow_colour, flow_colour, 0.0f,
                                 list.line_width, 0, {}});
            } else {
                Add_Rectangle(list, float(x), float(y), float(x + 1), float(y + 1), glm::vec4(1.0f, 0.0f, 0.0f, 0.2f));
            }
            if (Path_Long_Test(far, x, y)) {
                Add_Rectangle(list, float(x) + 0.4f, float(y) + 0.4f, float(x) + 0.6f, float(y) + 0.6f,
                              glm::vec4(1.0f, 0.0f, 0.0f, 0.6f));
            }
        }
    }
}

void Path_Finding::Draw_Computed_Fields(Vector_List& list) const {
    for (int32_t t = 0; t < cell_count; ++t) {
        // Reads bits without the lock, since only this task sets them.
        if (!Is_Computed_Unlocked(t)) continue;
        const float x = float(t % width), y = float(t / width);
        Add_Rectangle(list, x, y, x + 1.0f, y + 1.0f, glm::vec4(1.0f, 0.0f, 0.0f, 0.2f));
    }
}

std::shared_ptr<Game_Task> Path_Finding::Create(Game_Simulation& simulation) {
    const glm::ivec2 size = Level_Manager::Get_Level_Size(simulation);
    std::shared_ptr<Path_Finding> task = std::make_shared<Path_Finding>(&simulation, size.x, size.y);
    // The raw pointer lets the static Steer reach the task; the returned shared_ptr owns it. The
    // level size is fixed for the task's lifetime.
    simulation.path_finding = task.get();
    return task;
}
