/*
 * Computes the signed corner heights of a level over one random stream: a flat grid, lakes dug
 * into it, hills raised from simplex noise, and fixed areas levelled last. After the lake water is
 * set, every height change is a Flood_Fill_Corner_Step. Each step moves one corner by one level
 * and drags its 4-neighbours along, and it is undone in full when the drag reaches a forbidden
 * corner. The forbidden bits grow from step to step, and one Corner_Changes buffer serves every
 * step as both work list and undo list. Generate_Dungeon_Elevation does the same over the caller's
 * stream, sinking every corner outside the lowland instead of digging lake shapes.
 */
#include "game/levelgen/elevation.h"

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "game/levelgen/generation_random.h"
#include "game/tweaks/tweaks_simulation.h"

#include <glm/common.hpp>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

constexpr glm::ivec2 SHORE_NEIGHBOURS[4] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};

// True when adding delta would leave the int8 range; a saturated corner is left unchanged rather
// than wrapped.
bool Saturated(int8_t level, int32_t delta) { return (delta < 0 && level == -128) || (delta > 0 && level == 127); }

// This is exact because a step lists each changed corner once and changed it by exactly delta;
// each entry is packed as y << 8 | x.
void Undo(Corner_Heights& heights, const Corner_Changes& changes, int32_t delta) {
    for (int32_t i = 0; i < changes.count; ++i) {
        int8_t& level = heights.At(changes.corners[i] & 0xFF, changes.corners[i] >> 8);
        level = int8_t(level - delta);
    }
}

// Corner grids are at most 65 x 65: a larger level gets no elevation beyond it.
bool Grid_Fits(const Corner_Heights& heights) {
    // The changes arrays hold ELEVATION_CORNER_CAPACITY entries, so a grid larger than this is
    // never stepped.
    return heights.width <= LEVEL_MAX_CORNERS && heights.height <= LEVEL_MAX_CORNERS;
}

// Each side is held to 0 .. LEVEL_MAX_CELLS and gets one more corner than cells. For example, a
// size of (-3, 10) is logged and gives a 1 x 11 grid, with every corner at 0.
Corner_Heights Flat_Corners(glm::ivec2 size) {
    const glm::ivec2 cells = glm::clamp(size, glm::ivec2(0), glm::ivec2(LEVEL_MAX_CELLS));
    if (cells != size)
        Log_Message("Generate_Elevation: level size (%d, %d) held to (%d, %d).", size.x, size.y, cells.x, cells.y);
    return Corner_Heights(cells.x + 1, cells.y + 1, 0);
}

float Mod_289(float x) { return x - std::floor(x * (1.0f / 289.0f)) * 289.0f; }
float Permute(float x) { return Mod_289(((x * 34.0f) + 1.0f) * x); }
float Fract(float x) { return x - std::floor(x); }

}  // namespace

// The change list grows while it is read. Example on a flat grid with delta +1: a first step lifts
// only the start to 1. A second step lifts it to 2, two above its neighbours, so each of them
// rises to 1, while their own neighbours, one below them, stay at 0.
bool Flood_Fill_Corner_Step(Corner_Heights& heights, glm::ivec2 corner, int32_t delta, const Corner_Bits* forbidden,
                            Corner_Changes& changes) {
    changes.count = 0;
    // These cases report success with count 0. Callers read count 0 as no progress, which is what
    // ends Set_Corner_Height at -128 or 127.
    if (!heights.Inside(corner.x, corner.y) || !Grid_Fits(heights)) return true;
    int8_t* levels = heights.cells.data();
    const int32_t width = heights.width, height = heights.height;
    const int32_t start = corner.y * width + corner.x;
    if (Saturated(levels[start], delta)) return true;
    if (forbidden && forbidden->Get(corner.x, corner.y)) return false;
    // Bumping the generation unmarks every corner at once. When the counter wraps to 0, all stamps
    // are reset, so no stamp left from an old generation can match a new one.
    if (++changes.generation == 0) {
        for (uint32_t& stamp : changes.stamps) stamp = 0;
        changes.generation = 1;
    }
    const uint32_t generation = changes.generation;
    changes.stamps[start] = generation;
    levels[start] = int8_t(levels[start] + delta);
    changes.corners[changes.count++] = uint16_t(corner.y << 8 | corner.x);
    // The change list is the work list: every corner enters it once.
    for (int32_t next = 0; next < changes.count; ++next) {
        const int32_t x = changes.corners[next] & 0xFF, y = changes.corners[next] >> 8;
        const int32_t index = y * width + x;
        const int32_t level = levels[index];
        auto visit = [&](int32_t nx, int32_t ny, int32_t n) {
            const int32_t other = levels[n];
            // While the one-level rule held before the step, a neighbour two away lies on the side
            // the corner moved away from, so adding delta brings it back to one apart. Once
            // stamped, a neighbour is not judged again in this step, even when it was saturated.
            if ((other - level < 2 && level - other < 2) || changes.stamps[n] == generation) return true;
            changes.stamps[n] = generation;
            if (Saturated(int8_t(other), delta)) return true;
            if (forbidden && forbidden->Get(nx, ny)) return false;
            levels[n] = int8_t(other + delta);
            changes.corners[changes.count++] = uint16_t(ny << 8 | nx);
            return true;
        };
        // Neighbours left, right, up, down.
        if ((x > 0 && !visit(x - 1, y, index - 1)) || (x + 1 < width && !visit(x + 1, y, index + 1)) ||
            (y > 0 && !visit(x, y - 1, index - width)) || (y + 1 < height && !visit(x, y + 1, index + width))) {
            Undo(heights, changes, delta);
            return false;
        }
    }
    return true;
}

// Lifting a corner from 0 to 3 takes three steps. If the third step is refused, the corner stays
// at 2 and false comes back.
bool Set_Corner_Height(Corner_Heights& heights, const Corner_Bits& forbidden, glm::ivec2 corner, int32_t target,
                       Corner_Changes& work) {
    if (!heights.Inside(corner.x, corner.y)) return false;
    while (heights.At(corner.x, corner.y) != target) {
        const int32_t delta = heights.At(corner.x, corner.y) < target ? 1 : -1;
        if (!Flood_Fill_Corner_Step(heights, corner, delta, &forbidden, work) || work.count == 0) return false;
    }
    return true;
}

// Coordinates are corners, clamped to 0 .. size inclusive. With size (32, 32), {(-2, 5), (4, 40)}
// becomes {(0, 5), (4, 32)} and counts as clipped. {(33, 0), (40, 8)} is dropped, as are inverted
// areas and any area past the capacity.
std::vector<Rect2DI> Clip_Level_Areas(const Rect2DI* areas, int32_t count, glm::ivec2 size, const char* what) {
    std::vector<Rect2DI> clipped;
    int32_t dropped = 0, cut = 0;
    for (int32_t i = 0; i < count; ++i) {
        const Rect2DI& area = areas[i];
        if (area.max.x < area.min.x || area.max.y < area.min.y || area.min.x > size.x || area.min.y > size.y ||
            area.max.x < 0 || area.max.y < 0) {
            ++dropped;
            continue;
        }
        if (int32_t(clipped.size()) >= ELEVATION_AREA_CAPACITY) {
            ++dropped;
            continue;
        }
        const Rect2DI inside = {glm::clamp(area.min, glm::ivec2(0), size), glm::clamp(area.max, glm::ivec2(0), size)};
        if (inside.min != area.min || inside.max != area.max) ++cut;
        clipped.push_back(inside);
    }
    if (dropped || cut)
        Log_Message("Generate_Elevation: %d %s outside the %d x %d level or past %d dropped, %d clipped.", dropped, what,
                    size.x, size.y, int32_t(ELEVATION_AREA_CAPACITY), cut);
    return clipped;
}

// Each side that is not on the border is pulled in by one corner. For example, lake {(4, 4), (10,
// 8)} in a 33 x 33 corner grid fills x 5 .. 9 and y 5 .. 7.
Corner_Bits Lake_Shape(const Rect2DI& lake, glm::ivec2 corner_size, Random_Generator& stream) {
    Corner_Bits mask;
    const int32_t W = corner_size.x, H = corner_size.y;
    const int32_t xs = lake.min.x == 0 ? 0 : lake.min.x + 1;
    const int32_t xe = lake.max.x == W - 1 ? lake.max.x : lake.max.x - 1;
    const int32_t ys = lake.min.y == 0 ? 0 : lake.min.y + 1;
    const int32_t ye = lake.max.y == H - 1 ? lake.max.y : lake.max.y - 1;
    for (int32_t y = ys; y <= ye; ++y)
        for (int32_t x = xs; x <= xe; ++x) mask.Set(x, y);

    const int32_t w = lake.max.x - lake.min.x, h = lake.max.y - lake.min.y;
    // With w 6 and h 4 this gives 2 - 1 = 1. A width or height of 3 or less gives 0, which leaves
    // the plain rectangle.
    const int32_t erosion = std::max((w / 2 <= h / 2 - 1 ? w / 2 : h / 2) - 1, 0);
    if (erosion <= 0) return mask;
    // Sides: top, bottom, left, right; each with its edge line, the direction
    // along it and the direction inwards.
    struct Side {
        bool on_border;
        glm::ivec2 start, along, inwards;
        int32_t length;
    };
    const Side sides[4] = {
        {lake.min.y == 0, {xs, ys}, {1, 0}, {0, 1}, xe - xs + 1},
        {lake.max.y == H - 1, {xs, ye}, {1, 0}, {0, -1}, xe - xs + 1},
        {lake.min.x == 0, {xs, ys}, {0, 1}, {1, 0}, ye - ys + 1},
        {lake.max.x == W - 1, {xe, ys}, {0, 1}, {-1, 0}, ye - ys + 1},
    };
    const double slope = generator__elevation__lake_erosion__slope_factor;
    const float change_probability = generator__elevation__lake_erosion__shore_random_change_probability;
    // The profile s is 0 at both ends of a side and 1 at its middle, so the cuts are deepest at
    // the ends, rounding the lake's corners. With erosion 3, a slope factor of 1 and a side of 5
    // corners, the cuts before the wiggle are 3, 1, 1, 1, 3.
    for (const Side& side : sides) {
        if (side.on_border || side.length <= 0) continue;
        const int32_t n = side.length;
        // wiggle flips between -1 and 0, never on two neighbouring columns, and the float is drawn
        // only when a flip is allowed. As a result, depth is d or d - 1.
        int32_t wiggle = int32_t(stream.Next() & 1u) - 1;
        int32_t last_change = -100;
        for (int32_t k = 0; k < n; ++k) {
            // A side of one corner has no profile to follow: it takes the full depth.
            const double s = n > 1 ? std::clamp(std::sin(double(k) / double(n - 1) * M_PI), 0.0, 1.0) : 0.0;
            const int32_t d = std::max(int32_t(std::lround(double(erosion) * (1.0 - s) * slope)), 1);
            if (last_change < k - 1 && stream.Next_Float() < change_probability) {
                wiggle = wiggle == 0 ? -1 : 0;
                last_change = k;
            }
            const int32_t depth = n > 1 ? std::min(std::max(d + wiggle, 0), d) : d;
            for (int32_t j = 0; j < depth; ++j) {
                const glm::ivec2 c = side.start + side.along * k + side.inwards * j;
                mask.Reset(c.x, c.y);
            }
        }
    }
    return mask;
}

// Both draws are taken in every round. A corner that was lowered stays in the list and may be
// drawn again; any other corner is removed by swapping in the last entry.
void Lower_Corners(Corner_Heights& heights, const Corner_Bits& forbidden, std::vector<glm::ivec2>& corners,
                   int32_t floor, float skip_probability, Random_Generator& stream, Corner_Changes& work) {
    while (!corners.empty()) {
        const uint32_t index = stream.Next_Below(uint32_t(corners.size()));
        const float u = stream.Next_Float();
        const glm::ivec2 c = corners[index];
        const bool lowered = heights.At(c.x, c.y) > floor && u >= skip_probability &&
                             Flood_Fill_Corner_Step(heights, c, -1, &forbidden, work) && work.count > 0;
        if (!lowered) {
            corners[index] = corners.back();
            corners.pop_back();
        }
    }
}

// Water is set straight to -1, which keeps the one-level rule on a flat grid. Corners still at 0
// beside water become forbidden shores, so a water corner next to a shore cannot go below -1
// without dragging the shore. Bottoms deepen towards LAKE_BOTTOM_LEVEL only further in. The water
// joins the forbidden bits only after the lowering, so its own corners can still be dragged, while
// hills and levelled areas stay out of the lakes afterwards.
void Dig_Lakes(Random_Generator& stream, const Rect2DI* lakes, int32_t lake_count, Corner_Heights& heights,
               Corner_Bits& forbidden) {
    if (lake_count <= 0) return;
    const glm::ivec2 corner_size(heights.width, heights.height);
    Corner_Bits water;
    for (int32_t i = 0; i < lake_count; ++i) {
        const Corner_Bits shape = Lake_Shape(lakes[i], corner_size, stream);
        for (size_t w = 0; w < sizeof(water.words) / sizeof(water.words[0]); ++w) water.words[w] |= shape.words[w];
    }
    std::vector<glm::ivec2> bottom;
    for (int32_t y = 0; y < heights.height; ++y)
        for (int32_t x = 0; x < heights.width; ++x)
            if (water.Get(x, y)) {
                heights.At(x, y) = -1;
                bottom.push_back({x, y});
            }
    for (int32_t y = 0; y < heights.height; ++y) {
        for (int32_t x = 0; x < heights.width; ++x) {
            if (heights.At(x, y) != 0) continue;
            for (const glm::ivec2& d : SHORE_NEIGHBOURS) {
                const int32_t nx = std::clamp(x + d.x, 0, heights.width - 1);
                const int32_t ny = std::clamp(y + d.y, 0, heights.height - 1);
                if (heights.At(nx, ny) < 0) {
                    forbidden.Set(x, y);
                    break;
                }
            }
        }
    }
    std::unique_ptr<Corner_Changes> work = std::make_unique<Corner_Changes>();
    Lower_Corners(heights, forbidden, bottom, LAKE_BOTTOM_LEVEL,
                  generator__elevation__lake_bottom__random_pull_down_skip_probability, stream, *work);
    for (size_t w = 0; w < sizeof(water.words) / sizeof(water.words[0]); ++w) forbidden.words[w] |= water.words[w];
}

// Skews the point onto a triangular lattice and hashes the three corners of its triangle to
// gradients. It then sums each gradient dotted with the point's offset from that corner, weighted
// by (0.5 - r^2)^4 and zero beyond r^2 = 0.5, and scales the sum by 130.
float Simplex_Noise_2D(float vx, float vy) {
    const float cx = 0.211324865405187f;   // (3 - sqrt 3) / 6
    const float cy = 0.366025403784439f;   // (sqrt 3 - 1) / 2
    const float cz = -0.577350269189626f;  // -1 + 2 cx
    const float cw = 0.024390243902439f;   // 1 / 41
    // The corner of the skewed cell and the point's offsets from its three corners.
    float ix = std::floor(vx + (vx * cy + vy * cy));
    float iy = std::floor(vy + (vx * cy + vy * cy));
    const float unskew = ix * cx + iy * cx;
    const float x0x = (vx - ix) + unskew, x0y = (vy - iy) + unskew;
    const float i1x = x0x > x0y ? 1.0f : 0.0f, i1y = x0x > x0y ? 0.0f : 1.0f;
    const float x1x = x0x + cx - i1x, x1y = x0y + cx - i1y;
    const float x2x = x0x + cz, x2y = x0y + cz;
    ix = Mod_289(ix);
    iy = Mod_289(iy);
    const float p[3] = {Permute(Permute(iy + 0.0f) + ix + 0.0f), Permute(Permute(iy + i1y) + ix + i1x),
                        Permute(Permute(iy + 1.0f) + ix + 1.0f)};
    float m[3] = {std::max(0.5f - (x0x * x0x + x0y * x0y), 0.0f), std::max(0.5f - (x1x * x1x + x1y * x1y), 0.0f),
                  std::max(0.5f - (x2x * x2x + x2y * x2y), 0.0f)};
    const float ox_[3] = {x0x, x1x, x2x}, oy_[3] = {x0y, x1y, x2y};
    float total = 0.0f;
    for (int32_t k = 0; k < 3; ++k) {
        m[k] = m[k] * m[k];
        m[k] = m[k] * m[k];
        // Gradients from 41 points on a line, folded onto a diamond.
        const float x = 2.0f * Fract(p[k] * cw) - 1.0f;
        const float h = std::fabs(x) - 0.5f;
        const float a0 = x - std::floor(x + 0.5f);
        m[k] *= 1.79284291400159f - 0.85373472095314f * (a0 * a0 + h * h);
        total += m[k] * (a0 * ox_[k] + h * oy_[k]);
    }
    return 130.0f * total;
}

// Coordinates are scaled so that the level spans 1.25 noise units on each axis. For range (1, 6),
// a noise of 0 wants 3.5, which rounds to 4, and targets are held to 1 .. HILL_TOP_LEVEL. A later
// corner's drag can move an earlier corner, so the final levels are not exactly the targets.
void Raise_Hills(const Corner_Bits& forbidden, glm::ivec2 elevation_range, Random_Generator& stream,
                 Corner_Heights& heights, Corner_Changes& work) {
    // Returning here also skips the two offset draws, which shifts the draws of the levelling that
    // follows.
    if (generator__elevation__debug__no_hills) return;
    const float oy = stream.Next_Float() * 10.0f;
    const float ox = stream.Next_Float() * 10.0f;
    const float sx = float(std::max(heights.width - 1, 1)), sy = float(std::max(heights.height - 1, 1));
    const float lo = float(elevation_range.x), hi = float(elevation_range.y);
    // The noise draws nothing, so each corner's wish can be taken as its turn comes.
    for (int32_t y = 0; y < heights.height; ++y)
        for (int32_t x = 0; x < heights.width; ++x) {
            if (forbidden.Get(x, y)) continue;
            const float n = Simplex_Noise_2D(float(x) / sx / 0.8f + ox, float(y) / sy / 0.8f + oy);
            const float b = std::clamp((n + 1.0f) * 0.5f, 0.0f, 1.0f);
            const float wanted = b * (hi - lo) + lo;
            const int32_t target = std::min(std::max(int32_t(std::lround(wanted)), 1), int32_t(HILL_TOP_LEVEL));
            Set_Corner_Height(heights, forbidden, {x, y}, target, work);
        }
}

// Each round draws one area and levels its corners (max inclusive) at the centre corner's current
// height. It then forbids those corners, so later steps that would drag them are refused. For
// example, {(2, 2), (6, 4)} has its centre at (4, 3). Corners whose step is refused keep the level
// they reached.
void Flatten_Fixed_Areas(std::vector<Rect2DI> areas, Corner_Bits& forbidden, Random_Generator& stream,
                         Corner_Heights& heights, Corner_Changes& work) {
    while (!areas.empty()) {
        const uint32_t index = stream.Next_Below(uint32_t(areas.size()));
        const Rect2DI area = areas[index];
        const glm::ivec2 centre = area.min + (area.max - area.min) / 2;
        if (heights.Inside(centre.x, centre.y)) {
            const int32_t target = heights.At(centre.x, centre.y);
            for (int32_t y = area.min.y; y <= area.max.y; ++y)
                for (int32_t x = area.min.x; x <= area.max.x; ++x) Set_Corner_Height(heights, forbidden, {x, y}, target, work);
            for (int32_t y = area.min.y; y <= area.max.y; ++y)
                for (int32_t x = area.min.x; x <= area.max.x; ++x) forbidden.Set(x, y);
        }
        areas[index] = areas.back();
        areas.pop_back();
    }
}

void Add_Test_Lakes(int32_t w, int32_t h, std::vector<Rect2DI>& lakes) {
    const Rect2DI test[] = {
        {{0, 0}, {6, 4}},          {{w - 6, 0}, {w, 5}},      {{0, h - 7}, {4, h}},     {{w - 9, h - 7}, {w, h}},
        {{20, 0}, {30, 5}},        {{0, 14}, {5, 22}},        {{20, h - 5}, {30, h}},   {{w - 6, 34}, {w, 42}},
        {{10, 1}, {15, 5}},        {{10, 10}, {22, 22}},      {{40, 40}, {42, 42}},     {{45, 45}, {48, 48}},
        {{30, 10}, {33, 22}},      {{10, 30}, {22, 33}},      {{10, 30}, {22, 33}},     {{48, 3}, {58, 12}},
    };
    lakes.insert(lakes.end(), std::begin(test), std::end(test));
}

void Add_Test_Plains(std::vector<Rect2DI>& plains) {
    plains.push_back({{48, 25}, {53, 32}});
    plains.push_back({{52, 15}, {53, 16}});
}

// Lakes come first so that water and shores are forbidden before hills rise. Hills come before
// levelling, so each fixed area takes the hill height at its centre. Negative counts give no
// areas.
Corner_Heights Generate_Elevation(const Elevation_Params& params) {
    Random_Generator stream = Make_Level_Stream(params.seed);
    Corner_Heights heights = Flat_Corners(params.size);
    const glm::ivec2 size(heights.width - 1, heights.height - 1);

    std::vector<Rect2DI> lakes(params.lake_areas, params.lake_areas + std::max(params.lake_count, 0));
    if (generator__elevation__debug__add_test_lakes) Add_Test_Lakes(size.x, size.y, lakes);
    lakes = Clip_Level_Areas(lakes.data(), int32_t(lakes.size()), size, "lake areas");
    std::vector<Rect2DI> fixed(params.fixed_areas, params.fixed_areas + std::max(params.fixed_count, 0));
    if (generator__elevation__debug__add_test_plains) Add_Test_Plains(fixed);
    fixed = Clip_Level_Areas(fixed.data(), int32_t(fixed.size()), size, "fixed areas");

    Corner_Bits forbidden;
    std::unique_ptr<Corner_Changes> work = std::make_unique<Corner_Changes>();
    Dig_Lakes(stream, lakes.data(), int32_t(lakes.size()), heights, forbidden);
    Raise_Hills(forbidden, params.elevation_range, stream, heights, *work);
    Flatten_Fixed_Areas(std::move(fixed), forbidden, stream, heights, *work);
    return heights;
}

// Sunk corners are those belonging to no lowland cell. They are lowered with the lowland
// forbidden, so a sunk corner beside lowland goes no lower than -1. Hills then rise only on the
// lowland, and a lowland corner beside a sunk one at -1 cannot rise, so it stays at 0 as a shore.
// Levelled areas are added to sunk_mask.
Corner_Heights Generate_Dungeon_Elevation(const Rect2DI* fixed_areas, int32_t fixed_count, const Cell_Mask_64& lowland,
                                          Random_Generator& stream, glm::ivec2 size, glm::ivec2 elevation_range) {
    Corner_Heights heights = Flat_Corners(size);
    const glm::ivec2 cells(heights.width - 1, heights.height - 1);
    Corner_Bits lowland_corners;
    for (int32_t y = 0; y < cells.y; ++y)
        for (int32_t x = 0; x < cells.x; ++x)
            if (lowland.Get(x, y)) {
                lowland_corners.Set(x, y);
                lowland_corners.Set(x + 1, y);
                lowland_corners.Set(x, y + 1);
                lowland_corners.Set(x + 1, y + 1);
            }
    std::vector<glm::ivec2> sunk;
    Corner_Bits sunk_mask;
    for (int32_t y = 0; y < heights.height; ++y)
        for (int32_t x = 0; x < heights.width; ++x)
            if (!lowland_corners.Get(x, y)) {
                sunk.push_back({x, y});
                sunk_mask.Set(x, y);
            }
    std::unique_ptr<Corner_Changes> work = std::make_unique<Corner_Changes>();
    Lower_Corners(heights, lowland_corners, sunk, LAKE_BOTTOM_LEVEL, 0.01f, stream, *work);
    Raise_Hills(sunk_mask, elevation_range, stream, heights, *work);
    Flatten_Fixed_Areas(Clip_Level_Areas(fixed_areas, fixed_count, cells, "fixed areas"), sunk_mask, stream, heights,
                        *work);
    return heights;
}
