/*
 * Turns the simulation's components into per-frame lighting and sprite output. Visibility_Task
 * runs after render preparation and fills three spatial grids (shadow occluders, tinted sprites
 * and lights), plus capped lists of visible sprite and light ids, culling each entity with In_View
 * against the camera. Sprite_Lighting_Task and Lighting_Frame_Output_Task both wait for visibility
 * and read those grids. The first resets each visible sprite's tint to the ambient base and adds
 * every nearby light. The second writes Light_Instance records with their occluder segments, and
 * flares, into the frame output. Ambient_Shadow_Output_Task and Sprite_Processor emit the
 * remaining instance lists, and Sprite_Processor waits for sprite lighting before copying tints
 * out.
 */
#include "game/render/lighting_tasks.h"

#include "engine/core/log.h"
#include "engine/graphics/vector_list.h"
#include "engine/reflection/tweaks_engine.h"
#include "game/render/debug_shapes.h"
#include "game/render/level_look.h"
#include "game/sim/component_catalogue.h"
#include "game/sim/entity_manager.h"
#include "game/sim/frame_output.h"
#include "game/sim/game_simulation.h"
#include "game/sim/level_manager.h"
#include "game/sim/spine_output.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr float SQRT_2 = 1.41421356f;
constexpr float PI = 3.14159265358979f;

// OCCLUDER_CANDIDATE_CAPACITY bounds the ids gathered and sorted for one light;
// SPRITE_LIGHT_GATHER bounds how many sprites one light can tint.
enum { OCCLUDER_CANDIDATE_CAPACITY = 192, SPRITE_LIGHT_GATHER = 256 };

// A float cell bound clamped before it becomes an int: huge, infinite or
// undefined positions land on the grid's edges.
int32_t Cell_Bound(float value, int32_t low, int32_t high) {
    // std::clamp passes NaN through unchanged, so NaN is caught first. Otherwise values truncate
    // toward zero: 5.9 gives 5, -3.5 gives 0, and 70.2 with high 64 gives 64.
    if (std::isnan(value)) return low;
    return int32_t(std::clamp(value, float(low), float(high)));
}

// Assumes the simulation's output is set; callers check it first.
const Camera_View& View_Of(const Game_Simulation& simulation) { return simulation.output->camera_view; }

// Null when the visibility slot holds a task of another type; both lighting steps then return
// early.
Visibility_Task* Visibility_Of(const Game_Simulation& simulation) {
    return dynamic_cast<Visibility_Task*>(simulation.Task(SIM_TASK_VISIBILITY));
}

}  // namespace

// Projects the point onto the screen's two diagonal axes, with height moving it vertically. A
// world margin m along a diagonal shifts x - y by up to m * sqrt 2, hence the widened bounds. For
// example, aspect 1.78, kx 0.1 and margin 4 give an x bound of 1.78 + 0.566 = 2.346, before shrink
// tightens both bounds.
bool In_View(const Camera_View& view, const glm::vec3& p, float margin, float shrink) {
    const float kx = view.screen_factors[0], ky = view.screen_factors[1], kz = view.screen_factors[2];
    const float sx = (p.y - p.x - view.diagonal[0]) * kx;
    const float sy = (p.x + p.y - view.diagonal[1]) * ky + (p.z - view.target_z) * kz;
    return std::fabs(sx) <= view.aspect + SQRT_2 * margin * kx - shrink &&
           std::fabs(sy) <= 1.0f + SQRT_2 * margin * ky - shrink;
}

// Only the per-cell counts are zeroed; old ids stay in memory but are beyond every count, so they
// are never read.
void Spatial_Id_Grid::Clear() { std::memset(counts, 0, sizeof counts); }

void Spatial_Id_Grid::Insert(int32_t x, int32_t y, uint16_t id) {
    // Ids outside the grid are dropped without notice.
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    uint8_t& count = counts[x + y * width];
    // A cell holds at most SPATIAL_CELL_CAPACITY ids, and later ones are dropped, so crowded cells
    // lose entities.
    if (count >= SPATIAL_CELL_CAPACITY) return;
    ids[(x + y * width) * SPATIAL_CELL_CAPACITY + count++] = id;
}

// Inserts the id into every cell of the square of half-side radius around centre, so one entity
// can sit in many cells.
void Spatial_Id_Grid::Insert_Range(glm::vec2 centre, float radius, uint16_t id) {
    const Grid_Range range = Grid_Cell_Range(*this, centre, radius);
    for (int32_t y = range.y0; y < range.y1; ++y)
        for (int32_t x = range.x0; x < range.x1; ++x) Insert(x, y, id);
}

// Returns the half-open cell range [x0, x1) x [y0, y1). With width 64, c.x 10.3 and r 2, x0 = 8
// and x1 = ceil(12.3) = 13, covering cells 8 to 12. A centre left of the grid, c.x -5 with r 1,
// clamps to the single column 0.
Grid_Range Grid_Cell_Range(const Spatial_Id_Grid& grid, glm::vec2 c, float r) {
    Grid_Range range;
    range.x0 = std::min(Cell_Bound(c.x - r, 0, grid.width), grid.width - 1);
    range.x1 = Cell_Bound(std::ceil(c.x + r), 1, grid.width);
    range.y0 = std::min(Cell_Bound(c.y - r, 0, grid.height), grid.height - 1);
    range.y1 = Cell_Bound(std::ceil(c.y + r), 1, grid.height);
    return range;
}

int32_t Gather_Grid_Ids(const Spatial_Id_Grid& grid, glm::vec2 centre, float radius, uint16_t* out, int32_t capacity) {
    // One bit per entity index, so an id found in several cells is emitted once. The word is
    // chosen by id >> 6 and the bit by id & 63; id 130 sets bit 2 of word 2.
    uint64_t seen[ENTITY_CAPACITY / 64] = {};
    const Grid_Range range = Grid_Cell_Range(grid, centre, radius);
    int32_t count = 0;
    for (int32_t y = range.y0; y < range.y1; ++y)
        for (int32_t x = range.x0; x < range.x1; ++x) {
            const int32_t cell = x + y * grid.width;
            for (int32_t i = 0; i < grid.counts[cell]; ++i) {
                const uint16_t id = grid.ids[cell * SPATIAL_CELL_CAPACITY + i];
                uint64_t& word = seen[(id >> 6) & (ENTITY_CAPACITY / 64 - 1)];
                const uint64_t bit = uint64_t(1) << (id & 63);
                if (word & bit) continue;
                // Once capacity is reached the rest are dropped. Ids come out in row-major cell
                // order, not by distance.
                if (count >= capacity) return count;
                out[count++] = id;
                word |= bit;
            }
        }
    return count;
}

// ---- Visibility

Visibility_Task::Visibility_Task(Game_Simulation* owner_) : Game_Task("Visibility_Task"), owner(owner_) {}

void Visibility_Task::Execute() {
    // Visibility needs the frame's camera view, so it waits for render preparation.
    owner->Wait(this, SIM_TASK_RENDER_PREPARE);
    Run_Step();
}

void Visibility_Task::Run_Step() {
    Game_Simulation& simulation = *owner;
    if (!simulation.output) return;
    const Camera_View& view = View_Of(simulation);
    const bool everything = visibility__debug__disable_visibility_task_is_in_view;
    const float shrink = visibility__debug__shrink_culling_by;
    const auto& positions = simulation.components.Get<Component_Position>();

    // Occluders are culled with margin ro + the maximum light radius, so one outside the view but
    // within reach of a light near its edge is still found.
    occluders.Clear();
    const auto& shadows = simulation.components.Get<Component_Point_Light_Shadow>();
    for (uint32_t i = 0; i < shadows.Count(); ++i) {
        const float ro = shadows.Record_At(i).size;
        const Entity_Handle handle = shadows.Handle_At(i);
        const Component_Position* position = positions.Find_Component(handle);
        // The negated test also rejects a NaN size.
        if (!(ro > 0.01f) || !position) continue;
        if (!everything && !In_View(view, position->position, ro + lighting__point_light__max_radius, shrink)) continue;
        occluders.Insert_Range(glm::vec2(position->position), ro, uint16_t(Entity_Index(handle)));
    }

    sprites.Clear();
    visible_sprite_count = 0;
    const auto& tints = simulation.components.Get<Component_Sprite_Tint>();
    for (uint32_t i = 0; i < tints.Count(); ++i) {
        const Entity_Handle handle = tints.Handle_At(i);
        const Component_Position* position = positions.Find_Component(handle);
        if (!position) continue;
        const glm::vec3 p = position->position;
        if (!everything && !In_View(view, p, 4.0f, shrink)) continue;
        const uint16_t id = uint16_t(Entity_Index(handle));
        // A sprite goes into the single cell under it, clamped to the grid edges, while occluders
        // and lights cover every cell their radius touches.
        sprites.Insert(Cell_Bound(p.x, 0, SPATIAL_GRID_SIZE - 1), Cell_Bound(p.y, 0, SPATIAL_GRID_SIZE - 1), id);
        // Past VISIBLE_LIST_CAPACITY a sprite is still in the grid, so lights can find it, but it
        // misses the tint reset below.
        if (visible_sprite_count < VISIBLE_LIST_CAPACITY) visible_sprites[visible_sprite_count++] = id;
    }

    lights.Clear();
    visible_light_count = 0;
    const auto& light_records = simulation.components.Get<Component_Light>();
    for (uint32_t i = 0; i < light_records.Count(); ++i) {
        const float radius = light_records.Record_At(i).radius;
        const Entity_Handle handle = light_records.Handle_At(i);
        const Component_Position* position = positions.Find_Component(handle);
        // A NaN or near-zero radius is skipped.
        if (!(radius >= 0.001f) || !position) continue;
        if (!everything && !In_View(view, position->position, radius, shrink)) continue;
        const uint16_t id = uint16_t(Entity_Index(handle));
        lights.Insert_Range(glm::vec2(position->position), radius, id);
        if (visible_light_count < VISIBLE_LIST_CAPACITY) visible_lights[visible_light_count++] = id;
    }
}

std::shared_ptr<Game_Task> Visibility_Task::Create(Game_Simulation& simulation) {
    return std::make_shared<Visibility_Task>(&simulation);
}

// ---- Sprite lighting

Sprite_Lighting_Task::Sprite_Lighting_Task(Game_Simulation* owner_) : Game_Task("Sprite_Lighting_Task"), owner(owner_) {}

void Sprite_Lighting_Task::Execute() {
    // Reads the visibility grids and lists, so it runs after visibility.
    owner->Wait(this, SIM_TASK_VISIBILITY);
    Run_Step();
}

void Sprite_Lighting_Task::Run_Step() {
    Game_Simulation& simulation = *owner;
    const Visibility_Task* visibility = Visibility_Of(simulation);
    if (!visibility) return;
    const Level_Look_Processor* look = Find_Level_Look(simulation);
    const Ambient_Lighting_Config light = look ? look->current_lighting : Ambient_Lighting_Config{};
    // The directional light only counts when it points down. A direction z of -0.5 adds half its
    // colour, and any upward direction adds none.
    const float facing = std::max(0.0f, -light.directional_dir.z);
    const glm::vec3 base = light.ambient_color + facing * light.directional_color;

    auto& tints = simulation.components.Get<Component_Sprite_Tint>();
    const auto& positions = simulation.components.Get<Component_Position>();
    const auto& light_records = simulation.components.Get<Component_Light>();
    for (int32_t i = 0; i < visibility->visible_sprite_count; ++i) {
        Component_Sprite_Tint* tint = tints.Find_Component(Entity_Handle(visibility->visible_sprites[i]));
        // Every visible sprite is reset to the base before lights add to it, so light does not
        // build up across frames.
        if (tint) tint->colour = base + (tint->highlight ? light.highlighted_sprite_light_add : glm::vec3(0.0f));
    }
    const float self_shadow = lighting__sprite_lighting__self_shadow_factor;
    // The unit vector along the +x +y diagonal, the direction in which a sprite's lit side faces
    // away from the light.
    const glm::vec3 away(1.0f / SQRT_2, 1.0f / SQRT_2, 0.0f);
    uint16_t ids[SPRITE_LIGHT_GATHER];
    for (int32_t l = 0; l < visibility->visible_light_count; ++l) {
        const Entity_Handle handle = Entity_Handle(visibility->visible_lights[l]);
        const Component_Light* source = light_records.Find_Component(handle);
        const Component_Position* at = positions.Find_Component(handle);
        if (!source || !at || !source->illuminate_sprites) continue;
        const glm::vec3 c = at->position;
        const float r = source->radius;
        if (!(r > 0.0f)) continue;
        const int32_t count = Gather_Grid_Ids(visibility->sprites, glm::vec2(c), r, ids, SPRITE_LIGHT_GATHER);
        for (int32_t s = 0; s < count; ++s) {
            Component_Sprite_Tint* tint = tints.Find_Component(Entity_Handle(ids[s]));
            const Component_Position* sprite_at = positions.Find_Component(Entity_Handle(ids[s]));
            if (!tint || !sprite_at) continue;
            const glm::vec3 d = sprite_at->position - c;
            const float d2 = glm::dot(d, d);
            // Squared falloff: r 4 and distance 2 give d2 4, so 1 - 4/16 = 0.75 and a = 0.5625. At
            // r and beyond, a is 0.
            const float a = std::pow(std::max(0.0f, 1.0f - d2 / (r * r)), 2.0f);
            float k = 0.0f;
            // The cut grows with how far the sprite lies along `away` from the light. A sprite
            // straight along that diagonal with factor 0.5 gets half of a; a sprite on the light
            // itself gets no cut. Distance here is 3D, while the gather is 2D.
            if (d2 > 0.001f) k = a * self_shadow * std::max(0.0f, glm::dot(d / std::sqrt(d2), away));
            // The max keeps a self-shadow factor above 1 from darkening the tint.
            tint->colour += std::max(0.0f, a - k) * source->colour;
        }
    }
}

std::shared_ptr<Game_Task> Sprite_Lighting_Task::Create(Game_Simulation& simulation) {
    return std::make_shared<Sprite_Lighting_Task>(&simulation);
}

// ---- Lighting output

void Sort_By_Distance_Key(const float* squared_distances, int32_t count, int32_t* order) {
    // A stable least-significant-byte radix sort on 16-bit distance keys. It writes into order the
    // indices 0..count-1, nearest first. Count is clamped to the scratch arrays' size.
    uint16_t keys[OCCLUDER_CANDIDATE_CAPACITY];
    int32_t scratch[OCCLUDER_CANDIDATE_CAPACITY];
    count = std::clamp(count, 0, int32_t(OCCLUDER_CANDIDATE_CAPACITY));
    for (int32_t i = 0; i < count; ++i) {
        // Lights of radius over 16 have squared distances past the key's 16 bits:
        // they all sort as the farthest rather than wrap round to the nearest.
        const float key = squared_distances[i] / 256.0f * 65535.0f;
        keys[i] = uint16_t(std::isnan(key) ? 65535.0f : std::clamp(key, 0.0f, 65535.0f));
        order[i] = i;
    }
    int32_t* from = order;
    int32_t* to = scratch;
    // Low byte first, then high byte. Each pass is stable, so the low-byte order survives among
    // equal high bytes.
    for (int32_t shift = 0; shift < 16; shift += 8) {
        int32_t counters[256] = {};
        for (int32_t i = 0; i < count; ++i) ++counters[(keys[from[i]] >> shift) & 0xFF];
        int32_t total = 0;
        // Turns the bucket counts into each bucket's first output slot.
        for (int32_t& counter : counters) {
            const int32_t n = counter;
            counter = total;
            total += n;
        }
        for (int32_t i = 0; i < count; ++i) to[counters[(keys[from[i]] >> shift) & 0xFF]++] = from[i];
        std::swap(from, to);
    }
    // Two passes end in `order`.
}

// For each occluder within r of the light, builds a segment of length 2 * size through it,
// perpendicular to the light's direction. The segment is stored in light space scaled so that r
// maps to 0.5, appended after any existing occluders up to LIGHT_OCCLUDER_CAPACITY.
void Collect_Light_Occluders(const Game_Simulation& simulation, const Spatial_Id_Grid& grid, glm::vec2 c, float r,
                             Light_Instance& light, Vector_List* debug) {
    if (debug) {
        Vector_Primitive square{};
        square.kind = VECTOR_RECTANGLE;
        square.x0 = c.x - r;
        square.y0 = c.y - r;
        square.x1 = c.x + r;
        square.y1 = c.y + r;
        square.colour_a = square.colour_b = glm::vec4(1.0f);
        square.line_width = debug->line_width;
        debug->Add_Locked(square);
    }
    uint16_t ids[OCCLUDER_CANDIDATE_CAPACITY];
    // The grid gives the square around the light; the distance test below keeps the circle.
    const int32_t id_count = Gather_Grid_Ids(grid, c, r, ids, OCCLUDER_CANDIDATE_CAPACITY);
    const auto& shadows = simulation.components.Get<Component_Point_Light_Shadow>();
    const auto& positions = simulation.components.Get<Component_Position>();
    glm::vec2 kept_at[OCCLUDER_CANDIDATE_CAPACITY];
    float kept_radius[OCCLUDER_CANDIDATE_CAPACITY], kept_d2[OCCLUDER_CANDIDATE_CAPACITY];
    int32_t kept = 0;
    for (int32_t i = 0; i < id_count; ++i) {
        const Component_Point_Light_Shadow* shadow = shadows.Find_Component(Entity_Handle(ids[i]));
        const Component_Position* at = positions.Find_Component(Entity_Handle(ids[i]));
        if (!shadow || !at || !(shadow->size >= 0.0001f)) continue;
        const glm::vec2 q(at->position);
        const float d2 = glm::dot(q - c, q - c);
        // An occluder at the light's own position is skipped, since its direction would divide by
        // a zero distance.
        if (d2 < 0.001f || d2 > r * r) continue;
        kept_at[kept] = q;
        kept_radius[kept] = shadow->size;
        kept_d2[kept++] = d2;
    }
    int32_t order[OCCLUDER_CANDIDATE_CAPACITY];
    // The sort runs only when more candidates than slots survive. Otherwise, or with sorting off,
    // the first ones in grid order are kept.
    if (kept > LIGHT_OCCLUDER_CAPACITY && lighting__enable_overflowing_occluder_sorting)
        Sort_By_Distance_Key(kept_d2, kept, order);
    else
        for (int32_t i = 0; i < kept; ++i) order[i] = i;
    light.occluder_count = std::clamp(light.occluder_count, 0, int32_t(LIGHT_OCCLUDER_CAPACITY));
    for (int32_t k = 0; k < kept && light.occluder_count < LIGHT_OCCLUDER_CAPACITY; ++k) {
        const int32_t i = order[k];
        const glm::vec2 q = kept_at[i];
        const float d = std::sqrt(kept_d2[i]);
        // (v, u) is the unit direction rotated a quarter turn, times size. A light at (0,0) with
        // an occluder at (2,0) of size 0.5 gives v 0 and u -0.5, so a = (2,-0.5) and b = (2,0.5).
        const float v = (q.y - c.y) / d * kept_radius[i];
        const float u = -(q.x - c.x) / d * kept_radius[i];
        const glm::vec2 a(q.x + v, q.y + u), b(q.x - v, q.y - u);
        if (debug) Add_Debug_Line(*debug, a, b, glm::vec4(1.0f));
        // With r 4 the point (2,-0.5) becomes (0.25,-0.0625).
        const glm::vec2 la = (a - c) * 0.5f / r, lb = (b - c) * 0.5f / r;
        light.occluders[light.occluder_count++] = Light_Occluder{{la.x, la.y, lb.x, lb.y}};
    }
}

Lighting_Frame_Output_Task::Lighting_Frame_Output_Task(Game_Simulation* owner_)
    : Game_Task("Lighting_Frame_Output_Task"), owner(owner_) {}

void Lighting_Frame_Output_Task::Execute() {
    // Needs the visible light list and the occluder grid.
    owner->Wait(this, SIM_TASK_VISIBILITY);
    Run_Step();
}

void Lighting_Frame_Output_Task::Run_Step() {
    Game_Simulation& simulation = *owner;
    Simulator_Frame_Output* output = simulation.output;
    if (!output) return;
    // Both lists start empty each frame, even when visibility is missing.
    output->lights.Clear();
    output->flares.Clear();
    const Level_Look_Processor* look = Find_Level_Look(simulation);
    output->ambient_light = look ? look->current_lighting : Ambient_Lighting_Config{};
    const Visibility_Task* visibility = Visibility_Of(simulation);
    if (!visibility) return;
    const auto& positions = simulation.components.Get<Component_Position>();
    const auto& light_records = simulation.components.Get<Component_Light>();
    const glm::vec3 view_direction = output->camera_view.view_direction;
    Vector_List* debug = lighting__debug__enable_occluder_visualization ? &output->debug_vectors : nullptr;
    for (int32_t l = 0; l < visibility->visible_light_count; ++l) {
        const Entity_Handle handle = Entity_Handle(visibility->visible_lights[l]);
        const Component_Light* source = light_records.Find_Component(handle);
        const Component_Position* at = positions.Find_Component(handle);
        if (!source || !at) continue;
        const glm::vec3 p = at->position;
        // A point light needs a free slot and a positive radius. Flares below are handled whether
        // or not the light was added.
        if (output->lights.count < FRAME_OUTPUT_LIGHT_CAPACITY && source->radius > 0.0f) {
            const float ground = Level_Manager::Get_Terrain_Height(simulation, p.x, p.y);
            // Height above or below the terrain, as a fraction of the radius and capped at 1,
            // shrinks the light. Radius 4 at height 2 gives h 0.5 and cos(pi/4) = 0.707, so with
            // power 1 the radius becomes 2.83 and the colour is scaled by 0.707. At h 1 the factor
            // is 0, and the check below drops the light.
            const float h = std::min(std::fabs(ground - p.z) / source->radius, 1.0f);
            const float f = std::pow(std::clamp(std::cos(h * PI / 2.0f), 0.0f, 1.0f), lighting__point_light_z_pow_kludge);
            const float radius = source->radius * f;
            const glm::vec3 colour = source->colour * f;
            if (radius >= 0.01f && (colour.r != 0.0f || colour.g != 0.0f || colour.b != 0.0f)) {
                Light_Instance& light = output->lights.items[output->lights.count++];
                light.position = p;
                light.w = at->rotation;
                light.radius = radius;
                light.colour = colour;
                light.light_sprite_id = int16_t(source->light_sprite_id);
                light.pad = 0;
                light.occluder_count = 0;
                if (source->cast_shadows)
                    Collect_Light_Occluders(simulation, visibility->occluders, glm::vec2(p), radius, light, debug);
            }
        }
        // A flare uses the unscaled colour and is moved toward the camera by the tweak offset
        // along the view direction.
        if (source->flare_sprite_id != -1 && source->flare_scale >= 0.01f &&
            output->flares.count < FRAME_OUTPUT_FLARE_CAPACITY) {
            Flare_Instance flare{};
            flare.position = p - lighting__flare_push_towards_camera_offset * view_direction;
            flare.strength = source->flare_scale;
            flare.colour = source->colour;
            flare.flare_id = source->flare_sprite_id;
            output->flares.Push(flare);
        }
    }
}

std::shared_ptr<Game_Task> Lighting_Frame_Output_Task::Create(Game_Simulation& simulation) {
    return std::make_shared<Lighting_Frame_Output_Task>(&simulation);
}

// ---- Ambient shadows

Ambient_Shadow_Output_Task::Ambient_Shadow_Output_Task(Game_Simulation* owner_)
    : Game_Task("Ambient_Shadow_Output_Task"), owner(owner_) {}

void Ambient_Shadow_Output_Task::Execute() {
    // Needs only the camera view, not visibility.
    owner->Wait(this, SIM_TASK_RENDER_PREPARE);
    Run_Step();
}

void Ambient_Shadow_Output_Task::Run_Step() {
    Game_Simulation& simulation = *owner;
    Simulator_Frame_Output* output = simulation.output;
    if (!output) return;
    const Camera_View& view = output->camera_view;
    const auto& shadows = simulation.components.Get<Component_Ambient_Shadow>();
    const auto& positions = simulation.components.Get<Component_Position>();
    for (uint32_t i = 0; i < shadows.Count(); ++i) {
        // Stops at capacity, so later shadows are dropped for the frame.
        if (output->ambient_shadows.count >= FRAME_OUTPUT_AMBIENT_SHADOW_CAPACITY) break;
        const Component_Ambient_Shadow& shadow = shadows.Record_At(i);
        const Component_Position* at = positions.Find_Component(shadows.Handle_At(i));
        if (!at || !(shadow.scale > 0.0f) || !In_View(view, at->position, 1.0f)) continue;
        output->ambient_shadows.Push(Ambient_Shadow_Instance{shadow.shadow_id, at->position.x, at->position.y, shadow.scale});
    }
}

std::shared_ptr<Game_Task> Ambient_Shadow_Output_Task::Create(Game_Simulation& simulation) {
    return std::make_shared<Ambient_Shadow_Output_Task>(&simulation);
}

// ---- Sprites

Sprite_Processor::Sprite_Processor(Game_Simulation* owner_) : Game_Task("Sprite_Processor"), owner(owner_) {}

void Sprite_Processor::Execute() {
    // Flat sprites do not read tints, so they are written before waiting on animation and sprite
    // lighting.
    owner->Wait(this, SIM_TASK_RENDER_PREPARE);
    Output_Flat_Sprites();
    owner->Wait(this, SIM_TASK_SPRITE_ANIMATOR);
    owner->Wait(this, SIM_TASK_SPRITE_LIGHTING);
    Output_Sprite_Instances();
}

void Sprite_Processor::Output_Flat_Sprites() {
    Game_Simulation& simulation = *owner;
    Simulator_Frame_Output* output = simulation.output;
    if (!output) return;
    const Camera_View& view = output->camera_view;
    const auto& positions = simulation.components.Get<Component_Position>();

    const auto& grounds = simulation.components.Get<Component_Ground_Sprite>();
    for (uint32_t i = 0; i < grounds.Count() && output->ground_sprites.count < FRAME_OUTPUT_GROUND_SPRITE_CAPACITY; ++i) {
        const Component_Ground_Sprite& sprite = grounds.Record_At(i);
        const Component_Position* at = positions.Find_Component(grounds.Handle_At(i));
        // A sprite id of 0xFFFF means no sprite.
        if (!at || !sprite.flag || sprite.sprite_id == 0xFFFF || !In_View(view, at->position, 1.0f)) continue;
        Ground_Sprite_Instance out{};
        out.x = at->position.x;
        out.y = at->position.y;
        out.colour = glm::vec4(sprite.values[0], sprite.values[1], sprite.values[2], sprite.values[3]);
        out.scale_x = out.scale_y = sprite.values[4];
        out.rotation = at->rotation;
        out.sprite_id = int16_t(sprite.sprite_id);
        output->ground_sprites.Push(out);
    }

    const auto& circles = simulation.components.Get<Component_Splat_Circle>();
    for (uint32_t i = 0; i < circles.Count() && output->splat_circles.count < FRAME_OUTPUT_SPLAT_CIRCLE_CAPACITY; ++i) {
        const Component_Splat_Circle& circle = circles.Record_At(i);
        const Component_Position* at = positions.Find_Component(circles.Handle_At(i));
        if (!at || !(circle.radius > 0.0f)) continue;
        // widths[0] is the ring's full width and widths[1] the fraction of each half that fades.
        // Radius 3, width 1 and fade 0.4 give h 0.5 and radii 2.5, 2.7, 3.3 and 3.5: the inner
        // edge, the end of the inner fade, the start of the outer fade and the outer edge.
        const float h = circle.widths[0] / 2.0f, fade = circle.widths[1];
        // The margin covers the ring's outer edge.
        if (!In_View(view, at->position, circle.radius + h)) continue;
        Splat_Circle_Instance out{};
        out.x = at->position.x;
        out.y = at->position.y;
        out.colour = circle.colour;
        out.radii[0] = circle.radius - h;
        out.radii[1] = circle.radius - h + fade * h;
        out.radii[2] = circle.radius + h - fade * h;
        out.radii[3] = circle.radius + h;
        output->splat_circles.Push(out);
    }

    const auto& overlays = simulation.components.Get<Component_Overlay_Sprite>();
    for (uint32_t i = 0; i < overlays.Count() && output->overlay_sprites.count < FRAME_OUTPUT_OVERLAY_SPRITE_CAPACITY;
         ++i) {
        const Component_Overlay_Sprite& sprite = overlays.Record_At(i);
        const Component_Position* at = positions.Find_Component(overlays.Handle_At(i));
        if (!at || !sprite.flag || sprite.sprite_id == 0xFFFF || !In_View(view, at->position, 1.0f)) continue;
        Overlay_Sprite_Instance out{};
        out.position = at->position;
        out.colour = glm::vec4(sprite.values[0], sprite.values[1], sprite.values[2], sprite.values[3]);
        out.scale = sprite.values[4];
        out.rotation = at->rotation;
        out.sprite_id = int16_t(sprite.sprite_id);
        output->overlay_sprites.Push(out);
    }
}

void Sprite_Processor::Output_Sprite_Instances() {
    Game_Simulation& simulation = *owner;
    Simulator_Frame_Output* output = simulation.output;
    if (!output) return;
    const Camera_View& view = output->camera_view;
    const float shrink = visibility__debug__shrink_culling_by;
    const auto& positions = simulation.components.Get<Component_Position>();
    const auto& sprites = simulation.components.Get<Component_Sprite>();
    const auto& fades = simulation.components.Get<Component_Corpse>();
    const auto& winds = simulation.components.Get<Component_Wind_Sway>();
    const auto& tints = simulation.components.Get<Component_Sprite_Tint>();
    const auto& healths = simulation.components.Get<Component_Health>();
    const auto& shields = simulation.components.Get<Component_Shield>();
    for (uint32_t i = 0; i < sprites.Count(); ++i) {
        const Component_Sprite& sprite = sprites.Record_At(i);
        const Entity_Handle handle = sprites.Handle_At(i);
        const Component_Position* at = positions.Find_Component(handle);
        if (!at || !sprite.visible || sprite.sprite_id == 0xFFFF || !In_View(view, at->position, 4.0f, shrink)) continue;
        // The colour's w is passed on as ground_add, not as alpha.
        const glm::vec4 c = Compute_Sprite_Color(tints, healths, shields, handle);
        float alpha = sprite.value_a;
        // A corpse fades as it is removed and takes on the ground's colour as it darkens.
        float ground_multiply = 0.0f;
        if (const Component_Corpse* fade = fades.Find_Component(handle)) {
            alpha *= fade->fade;
            ground_multiply = fade->darken;
        }
        const Component_Wind_Sway* wind = winds.Find_Component(handle);
        Sprite_Instance* out = output->sprites.Append();
        if (!out) return;  // particles filled the list first
        *out = Sprite_Instance{};
        out->position = at->position;
        // The colour is premultiplied: tint (1, 0.8, 0.6) at alpha 0.5 gives (0.5, 0.4, 0.3, 0.5).
        out->colour = glm::vec4(glm::vec3(c) * alpha, alpha);
        out->ground_add = c.w;
        out->scale = glm::vec2(sprite.horizontal_scale, sprite.value_c);
        out->rotation = sprite.rotation;
        out->ground_multiply = ground_multiply;
        out->wind_factor = wind ? wind->strength : 0.0f;
        out->sprite_id = int16_t(sprite.sprite_id);
    }

    const auto& simple = simulation.components.Get<Component_Shield_Piece>();
    // Shield pieces are not culled by view, and they share the sprite list, so a full list drops
    // them along with the test sprites.
    for (uint32_t i = 0; i < simple.Count(); ++i) {
        const Component_Shield_Piece& sprite = simple.Record_At(i);
        const Component_Position* at = positions.Find_Component(simple.Handle_At(i));
        if (!at || !sprite.flag) continue;
        Sprite_Instance* out = output->sprites.Append();
        if (!out) return;
        *out = Sprite_Instance{};
        out->position = at->position;
        out->colour = glm::vec4(sprite.values[0], sprite.values[1], sprite.values[2], sprite.values[3]);
        out->scale = glm::vec2(1.0f);
        out->rotation = sprite.extra;
        out->sprite_id = int16_t(sprite.sprite_id);
    }

    if (debug__trimmed_sprite_test__show) {
        // The angle only advances while the test is shown.
        trimmed_test_angle += debug__trimmed_sprite_test__rotate_per_frame;
        // The test stands on the hero: without one there is nowhere to put it.
        const Entity_Handle hero = Level_Manager::Get_Hero_Handle(simulation);
        if (Entity_Is_None(hero) || !simulation.entities || !simulation.entities->Is_Valid(hero)) return;
        const glm::vec3 at = Level_Manager::Get_Hero_Position(simulation);
        for (const int16_t id : {int16_t(82), int16_t(81), int16_t(84), int16_t(83), int16_t(80)}) {
            Sprite_Instance* out = output->sprites.Append();
            if (!out) return;
            *out = Sprite_Instance{};
            out->position = at;
            out->colour = glm::vec4(1.0f);
            out->scale = glm::vec2(1.0f);
            out->rotation = trimmed_test_angle;
            out->sprite_id = id;
        }
    }
}

std::shared_ptr<Game_Task> Sprite_Processor::Create(Game_Simulation& simulation) {
    return std::make_shared<Sprite_Processor>(&simulation);
}
