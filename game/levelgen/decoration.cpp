/*
 * Turns a generated level into scenery spawns. Generate_Decoration gathers every spawn position of
 * the level and its maps, marks cells whose tiles refuse decoration and loads the decoration
 * record. It hands these to Decorate_Level as a Decoration_Ground and appends the results to the
 * level's spawns. Decorate_Level builds two masks, free (may take decoration) and closed (blocks a
 * way). It then runs fillers, wall props and lights, butterflies and water fillers in that order
 * on one stream, so each pass depends on the draws before it. Decoration_Output holds the spawn
 * budget that all passes share.
 */
#include "game/levelgen/decoration.h"

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "game/levelgen/generation_random.h"
#include "game/schema/config_id_tables.h"
#include "game/schema/enums_entity_type.h"
#include "game/schema/tweak_db.h"
#include "game/sim/generated_level.h"
#include "game/sim/meta_image_visitor.h"

#include <glm/common.hpp>

#include <cmath>

#include <algorithm>

// The count is clamped to 0..8 and negative weights count as zero. A sum that is not above zero,
// NaN included, leaves entries empty. Weights 1, 0, 3 give running sums 0.25, 0.25, 1.0; the
// zero-weight entry shares its predecessor's sum and so is never picked.
Weighted_Entity_List::Weighted_Entity_List(const Fixed_Array<Level_Look_Config_Entity_Probability, 8>& list) {
    const int32_t count = std::clamp(list.count, 0, 8);
    double sum = 0.0;
    for (int32_t i = 0; i < count; ++i) sum += std::max(double(list.items[i].probability), 0.0);
    if (!(sum > 0.0)) return;
    double running = 0.0;
    for (int32_t i = 0; i < count; ++i) {
        running += std::max(double(list.items[i].probability), 0.0);
        entries.Push({int32_t(list.items[i].entity_type), float(running / sum)});
    }
}

int32_t Weighted_Entity_List::Pick(Random_Generator& stream) const {
    const float u = stream.Next_Float();
    if (entries.count == 0) return -1;
    // With running sums 0.25 and 1.0, a draw of 0.1 picks the first kind and 0.6 the second.
    for (const Entry& entry : entries)
        if (entry.running_sum > u) return entry.kind;
    return entries.items[entries.count - 1].kind;
}

namespace {

// Room starts at the budget less the level's existing spawns and may start at or below zero, in
// which case nothing is added. A negative kind is dropped without using room. The first refused
// spawn is logged once through told; later ones are dropped silently.
struct Decoration_Output {
    std::vector<Decoration_Spawn>& out;
    int32_t room;
    bool told = false;

    void Add(int32_t kind, glm::vec3 position) {
        if (kind < 0) return;
        if (room <= 0) {
            if (!told)
                Log_Message("Decorate_Level: the level holds %d spawns; further decoration is left out.",
                            int32_t(LEVEL_DECORATION_SPAWN_BUDGET));
            told = true;
            return;
        }
        --room;
        out.push_back({kind, position});
    }
};

// Counts the corners (x, y) to (x + 1, y + 1) of cell (x, y) whose height is below zero, skipping
// corners outside the height grid. lowest starts at 0, so it reports the deepest negative corner,
// or 0 when none is below zero. A null grid counts as no water.
int32_t Wet_Corners(const Cell_Grid<int8_t>* heights, int32_t x, int32_t y, int32_t* lowest) {
    int32_t wet = 0;
    if (lowest) *lowest = 0;
    if (!heights) return 0;
    const glm::ivec2 corners[4] = {{x, y}, {x + 1, y}, {x, y + 1}, {x + 1, y + 1}};
    for (const glm::ivec2& c : corners) {
        if (!heights->Inside(c.x, c.y)) continue;
        const int32_t level = heights->At(c.x, c.y);
        if (level < 0) ++wet;
        if (lowest) *lowest = std::min(*lowest, level);
    }
    return wet;
}

// A wall-side prop accepted by the first pass of Place_Wall_Props_And_Lights, its kind already
// drawn, waiting for the light pass.
struct Wall_Candidate {
    int32_t kind;
    glm::ivec2 cell;
};

}  // namespace

bool Prop_Would_Cut_A_Way(const Cell_Grid<uint8_t>& walls, const Cell_Mask_64& closed, glm::ivec2 size, glm::ivec2 cell) {
    static const glm::ivec2 RING[8] = {{-1, -1}, {0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}};
    bool open[8];
    for (int32_t i = 0; i < 8; ++i) {
        const glm::ivec2 c = cell + RING[i];
        const bool inside = c.x >= 0 && c.y >= 0 && c.x < size.x && c.y < size.y;
        open[i] = inside && walls.At(c.x, c.y) != 1 && !closed.Get(c.x, c.y);
    }
    // A run starts at each open cell whose predecessor on the ring, (i + 7) % 8, is closed. A cell
    // in a one-wide corridor running left to right has only (1, 0) and (-1, 0) open: that is two
    // runs, so the result is true. A fully open ring has no start and gives false.
    int32_t runs = 0;
    for (int32_t i = 0; i < 8; ++i)
        if (open[i] && !open[(i + 7) % 8]) ++runs;
    return runs > 1;
}

namespace {

// The first pass walks the cells and draws whether a free cell beside a wall gets a prop, with
// odds set by its wall distance. It refuses props that would cut a way and marks accepted cells as
// neither free nor passable, so later candidates see them. The second pass takes the candidates in
// random order and turns some into lights, spaced by a coverage count.
void Place_Wall_Props_And_Lights(const Level_Look_Config& look, const Level_Decoration_Config& deco,
                                 const Decoration_Ground& ground, Cell_Mask_64& free, Cell_Mask_64& closed,
                                 Random_Generator& stream, Decoration_Output& out) {
    const glm::ivec2 size = ground.size;
    Cell_Grid<uint8_t> walls(size.x, size.y, 0);
    // A missing wall grid, or one of another size, leaves no walls; the distance grid then counts
    // only the level edge, so border cells still get distance 1.
    if (ground.wall_grid && ground.wall_grid->width == size.x && ground.wall_grid->height == size.y)
        walls = *ground.wall_grid;
    const Cell_Grid<uint8_t> distance = Wall_Distance_Grid(walls);
    const Weighted_Entity_List wall_entities(look.wall_entities), light_entities(look.light_entities);

    std::vector<Wall_Candidate> candidates;
    const float at_wall = deco.per_tile_spawn_probability_at_wall;
    const float at_far = deco.per_tile_spawn_probability_at_max_distance;
    for (int32_t y = 0; y < size.y; ++y)
        for (int32_t x = 0; x < size.x; ++x) {
            const int32_t d = distance.At(x, y);
            if (!free.Get(x, y) || d <= 0) continue;
            // The odds run linearly from the wall value at distance 1 to the far value at
            // max_wall_distance and stay there beyond it, far cells (100) included. With 0.5 at
            // the wall, 0.1 far and a maximum of 3, distance 2 gives t = 0.5 and p = 0.3. A
            // maximum of 1 keeps the wall value and avoids a division by zero.
            float p = at_wall;
            if (deco.max_wall_distance != 1) {
                const float t = std::clamp(float(d - 1) / float(deco.max_wall_distance - 1), 0.0f, 1.0f);
                p = at_wall + (at_far - at_wall) * t;
            }
            if (stream.Next_Float() <= p) {
                // The pick is drawn first either way, so the stream runs on as
                // before wherever no prop is refused.
                const int32_t kind = wall_entities.Pick(stream);
                if (Prop_Would_Cut_A_Way(walls, closed, size, {x, y})) continue;
                free.Reset(x, y);
                closed.Set(x, y);
                candidates.push_back({kind, {x, y}});
            }
        }

    Cell_Grid<int32_t> coverage(size.x, size.y, 0);
    const float spacing = deco.optimal_light_spacing;
    while (!candidates.empty()) {
        // Swap-and-pop: the candidate is taken at random and the last one fills its slot, so the
        // order is not kept but each candidate is taken once.
        const uint32_t index = stream.Next_Below(uint32_t(candidates.size()));
        const Wall_Candidate candidate = candidates[index];
        candidates[index] = candidates.back();
        candidates.pop_back();
        const glm::vec3 position(float(candidate.cell.x) + 0.5f, float(candidate.cell.y) + 0.5f, 0.0f);
        // A cell already covered by an earlier light becomes a plain prop unless the extra-add
        // draw succeeds. That draw is made only for covered cells.
        if (coverage.At(candidate.cell.x, candidate.cell.y) > 0 && stream.Next_Float() >= deco.light_extra_add_probability) {
            out.Add(candidate.kind, position);
            continue;
        }
        // This light covers the cells whose centres lie within its spacing on both axes.
        const int32_t x0 = std::max(int32_t(std::floor(position.x - spacing)), 0);
        const int32_t x1 = std::min(int32_t(std::ceil(position.x + spacing)), size.x - 1);
        const int32_t y0 = std::max(int32_t(std::floor(position.y - spacing)), 0);
        const int32_t y1 = std::min(int32_t(std::ceil(position.y + spacing)), size.y - 1);
        for (int32_t y = y0; y <= y1; ++y)
            for (int32_t x = x0; x <= x1; ++x)
                if (std::fabs(float(x) + 0.5f - position.x) < spacing && std::fabs(float(y) + 0.5f - position.y) < spacing)
                    ++coverage.At(x, y);
        // The skip draw is made for every light that gets this far, even when the light list is
        // empty. A skipped light has already added to the coverage.
        if (stream.Next_Float() < deco.light_skip_probability || light_entities.entries.count == 0)
            out.Add(candidate.kind, position);
        else
            out.Add(light_entities.Pick(stream), position);
    }
}

}  // namespace

// Each of the ten passes reads a snapshot, so a far cell takes one more than its nearest non-far
// side as it stood before the pass, and known distances grow one step per pass. A wall at x = 0
// gives x = 1 the distance 1 in pass 0 and x = 2 the distance 2 in pass 1. Cells once set are
// never changed, and gates (2) start far like open ground.
Cell_Grid<uint8_t> Wall_Distance_Grid(const Cell_Grid<uint8_t>& wall_grid) {
    Cell_Grid<uint8_t> distance(wall_grid.width, wall_grid.height, WALL_DISTANCE_FAR);
    for (int32_t y = 0; y < wall_grid.height; ++y)
        for (int32_t x = 0; x < wall_grid.width; ++x)
            if (wall_grid.At(x, y) == 1) distance.At(x, y) = 0;
    for (int32_t pass = 0; pass < 10; ++pass) {
        const Cell_Grid<uint8_t> before = distance;
        for (int32_t y = 0; y < before.height; ++y)
            for (int32_t x = 0; x < before.width; ++x) {
                if (before.At(x, y) != WALL_DISTANCE_FAR) continue;
                int32_t nearest = WALL_DISTANCE_FAR;
                const glm::ivec2 sides[4] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
                for (const glm::ivec2& d : sides) {
                    const int32_t nx = x + d.x, ny = y + d.y;
                    nearest = std::min(nearest, before.Inside(nx, ny) ? int32_t(before.At(nx, ny)) : 0);
                }
                if (nearest != WALL_DISTANCE_FAR) distance.At(x, y) = uint8_t(nearest + 1);
            }
    }
    return distance;
}

// Size is clamped to 0..LEVEL_MAX_CELLS, and held carries that size into the wall pass so both
// passes agree. The masks are complete before the first draw. Deep water is closed, while spawns,
// fixed areas, any wet corner and refused tiles only take cells out of free.
void Decorate_Level(const Level_Look_Config& look, const Level_Decoration_Config& deco, const Decoration_Ground& ground,
                    Random_Generator& stream, std::vector<Decoration_Spawn>& out) {
    const glm::ivec2 size = glm::clamp(ground.size, glm::ivec2(0), glm::ivec2(LEVEL_MAX_CELLS));
    Decoration_Ground held = ground;
    held.size = size;
    Decoration_Output output{out, LEVEL_DECORATION_SPAWN_BUDGET - std::max(ground.spawn_count, 0)};

    // Props must not cut a way (Prop_Would_Cut_A_Way): water with more than
    // one wet corner, which the hero cannot wade, closes a way as a prop does.
    Cell_Mask_64 free, closed;
    for (int32_t y = 0; y < size.y; ++y)
        for (int32_t x = 0; x < size.x; ++x) {
            free.Set(x, y);
            if (Wet_Corners(ground.corner_heights, x, y, nullptr) > 1) closed.Set(x, y);
        }
    // Each spawn takes the cell its position truncates into; positions with a negative coordinate
    // are skipped.
    if (ground.occupied)
        for (const glm::vec2& p : *ground.occupied)
            if (p.x >= 0.0f && p.y >= 0.0f) free.Reset(int32_t(p.x), int32_t(p.y));
    // Fixed areas are half-open, so their max row and column stay free, and they are clipped to
    // the grid.
    for (int32_t i = 0; i < ground.fixed_count; ++i) {
        const Rect2DI& a = ground.fixed_areas[i];
        for (int32_t y = std::max(a.min.y, 0); y < std::min(a.max.y, size.y); ++y)
            for (int32_t x = std::max(a.min.x, 0); x < std::min(a.max.x, size.x); ++x) free.Reset(x, y);
    }
    for (int32_t y = 0; y < size.y; ++y)
        for (int32_t x = 0; x < size.x; ++x)
            if (Wet_Corners(ground.corner_heights, x, y, nullptr) > 0 || (ground.tiles_refuse && ground.tiles_refuse->Get(x, y)))
                free.Reset(x, y);

    // Filler props.
    const Weighted_Entity_List fillers(look.filler_entities);
    for (int32_t y = 0; y < size.y; ++y)
        for (int32_t x = 0; x < size.x; ++x) {
            // Cells that are not free make no draw. A free cell draws the chance, then dy, then
            // dx, then the kind, so reordering these moves every later placement. Offsets in
            // 0.25..0.75 keep the prop in the middle half of its cell. A filler is not checked for
            // cutting a way but closes its cell, so wall props are checked against it.
            if (!free.Get(x, y) || stream.Next_Float() > deco.filler_prop_per_tile_probability) continue;
            const float dy = stream.Next_Float() * 0.5f + 0.25f;
            const float dx = stream.Next_Float() * 0.5f + 0.25f;
            const int32_t kind = fillers.Pick(stream);
            if (kind == -1) continue;
            output.Add(kind, {float(x) + dx, float(y) + dy, 0.0f});
            free.Reset(x, y);
            closed.Set(x, y);
        }

    Place_Wall_Props_And_Lights(look, deco, held, free, closed, stream, output);

    // Butterflies; they leave their cell free.
    for (int32_t y = 0; y < size.y; ++y)
        for (int32_t x = 0; x < size.x; ++x) {
            // Cells taken by fillers or wall props get no butterflies, and each butterfly draws
            // its own two offsets.
            if (!free.Get(x, y) || stream.Next_Float() > deco.butterfly_per_tile_probability) continue;
            const int32_t n = Next_In_Range(stream, deco.butterflies_per_tile_min, deco.butterflies_per_tile_max);
            for (int32_t i = 0; i < n; ++i) {
                const float dy = stream.Next_Float() * 0.5f + 0.25f;
                const float dx = stream.Next_Float() * 0.5f + 0.25f;
                output.Add(Entity_Type::et_butterfly, {float(x) + dx, float(y) + dy, 0.0f});
            }
        }

    // Water fillers on shallow water: two or more wet corners, none deeper than level -2.
    for (int32_t y = 0; y < size.y; ++y)
        for (int32_t x = 0; x < size.x; ++x) {
            int32_t lowest = 0;
            // This pass ignores free and closed: any cell with two or more wet corners and none
            // below -2 draws, even when the look has no water filler (-1).
            if (Wet_Corners(ground.corner_heights, x, y, &lowest) < 2 || lowest < -2) continue;
            if (stream.Next_Float() <= deco.water_filler_prop_per_tile_probability && look.water_filler_entity != -1)
                output.Add(look.water_filler_entity, {float(x) + 0.5f, float(y) + 0.5f, 0.0f});
        }
}

// Spawn positions are copied before any decoration is appended, so decoration avoids only what the
// level held already. The ground's pointers refer to these locals and to level, and all of them
// outlive the Decorate_Level call.
void Generate_Decoration(const Tweak_DB& db, const Level_Look_Config& look, const Terrain_Tile_Set& tile_set,
                         const Image* meta_image, Random_Generator& stream, Generated_Level& level) {
    const Generator_Scratch& scratch = *level.scratch;
    std::vector<glm::vec2> occupied;
    int32_t spawn_count = int32_t(level.spawns.size());
    for (const Spawn_Request& request : level.spawns) occupied.push_back(glm::vec2(request.position));
    for (const Level_Map_Instance& instance : level.map_instances) {
        spawn_count += int32_t(instance.spawns.size());
        for (const Spawn_Request& request : instance.spawns) occupied.push_back(glm::vec2(request.position));
    }

    Cell_Mask_64 refuse;
    if (meta_image) {
        Meta_Image_Visitor visitor(*meta_image);
        // Refusal is sampled only over cells inside both the level and LEVEL_MAX_CELLS. A zero
        // result from Tile_Stack_Count_Around with 4 samples refuses the cell.
        for (int32_t y = 0; y < std::min(level.height, int32_t(LEVEL_MAX_CELLS)); ++y)
            for (int32_t x = 0; x < std::min(level.width, int32_t(LEVEL_MAX_CELLS)); ++x)
                if (!Tile_Stack_Count_Around(tile_set, visitor, level.tile_stacks, x, y, 4)) refuse.Set(x, y);
    } else {
        Log_Message("Generate_Decoration: no tile meta image; decoration may stand on every tile.");
    }

    Level_Decoration_Config deco;
    if (Is_Valid_Level_Decoration_Config_Id(look.deco_cfg))
        deco = *db.Get_Level_Decoration_Config(look.deco_cfg);
    else
        Log_Message("Generate_Decoration: decoration record %d does not exist; the default one is used.",
                    int32_t(look.deco_cfg));

    Decoration_Ground ground;
    ground.size = {level.width, level.height};
    ground.occupied = &occupied;
    ground.fixed_areas = scratch.fixed_areas.items;
    ground.fixed_count = scratch.fixed_areas.count;
    ground.corner_heights = &level.corner_heights;
    ground.wall_grid = &scratch.wall_grid;
    ground.tiles_refuse = &refuse;
    ground.spawn_count = spawn_count;
    std::vector<Decoration_Spawn> placed;
    Decorate_Level(look, deco, ground, stream, placed);
    for (const Decoration_Spawn& spawn : placed) {
        Spawn_Request request;
        request.type = spawn.kind;
        request.position = spawn.position;
        level.spawns.push_back(request);
    }
}
