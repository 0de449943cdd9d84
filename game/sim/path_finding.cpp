#include "game/sim/path_finding.h"

#include "engine/core/log.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <thread>

enum { PATH_TARGET_SEARCH_LIMIT = 512 };

Path_Finding::Path_Finding(int32_t width_, int32_t height_) {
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
    direction_grids = std::make_unique<uint8_t[]>(Direction_Memory());
    std::memset(direction_grids.get(), 0xFF, Direction_Memory());
    long_masks = std::make_unique<uint8_t[]>(Long_Path_Memory());
    heap = std::make_unique<Path_Heap>();
    Log_Message("Path_Finding: using %dkb of memory for path finding data", int32_t(Direction_Memory() / 1024));
    Log_Message("Path_Finding: using %dkb of memory for long path data", int32_t(Long_Path_Memory() / 1024));
}

void Path_Finding::Lock() const {
    while (lock.exchange(1, std::memory_order_acquire) != 0) {
        while (lock.load(std::memory_order_relaxed) != 0) std::this_thread::yield();
    }
}

void Path_Finding::Unlock() const { lock.store(0, std::memory_order_release); }

bool Path_Finding::Is_Computed(int32_t target) const {
    if (target < 0 || target >= cell_count) return false;
    Lock();
    const bool result = Is_Computed_Unlocked(target);
    Unlock();
    return result;
}

void Path_Finding::Invalidate(const uint32_t* blocked_mask) {
    Log_Message("Path_Finding: path data invalidated, recalculating all paths");
    Path_Build_Neighbour_Masks(width, height, blocked_mask, neighbour_masks.get());
    masks_built = true;
    Lock();
    std::memset(computed, 0, sizeof(computed));
    Unlock();
    requested_target.store(0, std::memory_order_release);
    computed_count = 0;
}

void Path_Finding::Update_Fields(const uint32_t* blocked_mask, bool walkability_changed) {
    if (!Has_Path_Data()) return;
    if (!masks_built || walkability_changed) Invalidate(blocked_mask);
    if (computed_count >= cell_count) return;

    // Only this task sets computed bits, so it reads them without the lock.
    const int32_t asked = requested_target.load(std::memory_order_acquire);
    int32_t target = asked;
    if (target < 0 || target >= cell_count) target = 0;
    for (int32_t tries = 0; tries < PATH_TARGET_SEARCH_LIMIT && Is_Computed_Unlocked(target); ++tries) {
        target = (target + 1) % cell_count;
    }
    // A request that came in meanwhile is kept for the next step.
    int32_t expected = asked;
    requested_target.compare_exchange_strong(expected, target, std::memory_order_acq_rel);
    if (Is_Computed_Unlocked(target)) return;

    Path_Compute_Flow_Field(width, height, {target % width, target / width}, neighbour_masks.get(), blocked_mask,
                            PATH_FAR_THRESHOLD, direction_grids.get() + size_t(target) * grid_bytes,
                            long_masks.get() + size_t(target) * PATH_LONG_MASK_BYTES, *heap);
    Lock();
    computed[target >> 5] |= 1u << (target & 31);
    Unlock();
    ++computed_count;
}

glm::ivec2 Path_Finding::Clamp_Cell(glm::ivec2 cell) const {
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

    Lock();
    if (Is_Computed_Unlocked(t)) {
        const uint8_t* grid = direction_grids.get() + size_t(t) * grid_bytes;
        const uint8_t direction = Path_Get_Direction(grid, width, from.x, from.y);
        if (flow) *flow = direction < PATH_DIRECTION_COUNT ? PATH_DIRECTION_TABLE[direction].flow : glm::vec2(0.0f);
        if (long_path) *long_path = Path_Long_Test(long_masks.get() + size_t(t) * PATH_LONG_MASK_BYTES, from.x, from.y);
        Unlock();
        return true;
    }
    requested_target.exchange(t, std::memory_order_acq_rel);
    Unlock();
    if (flow) *flow = {0.0f, 0.0f};
    if (long_path) *long_path = true;
    return false;
}

glm::vec2 Path_Finding::Steer(const uint32_t* walkable_mask, glm::vec2 from, glm::vec2 target) {
    if (!std::isfinite(from.x) || !std::isfinite(from.y) || !std::isfinite(target.x) || !std::isfinite(target.y)) {
        return {0.0f, 0.0f};
    }
    const glm::vec2 way = target - from;
    const float length_squared = way.x * way.x + way.y * way.y;
    if (length_squared < 0.001f) return {0.0f, 0.0f};
    const float length = std::sqrt(length_squared);
    const glm::vec2 straight = way / length;
    if (length <= 1.0f || !Has_Path_Data()) return straight;

    if (length <= 3.0f) {
        // A short way over walkable ground needs no field.
        bool clear = true;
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
    if (flow.x == 0.0f && flow.y == 0.0f) return straight;
    if (flow.x != 0.0f && flow.y != 0.0f) return flow;
    // Along one axis: pull towards the middle of the cell on the other one.
    if (flow.x == 0.0f) {
        flow.x += std::floor(from.x) + 0.5f - from.x;
    } else {
        flow.y += std::floor(from.y) + 0.5f - from.y;
    }
    return flow / std::sqrt(flow.x * flow.x + flow.y * flow.y);
}
