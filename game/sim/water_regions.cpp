/*
 * Rebuilds the level's water from terrain corner heights. Update strips and destroys the old lake
 * entities, marks each cell wet or mostly dry by how many of its four corners are dry, and
 * flood-fills connected wet cells into numbered lakes. It then cuts each lake into row runs of
 * quads and spawns one physics entity holding those quads as polygons. Label_Lakes must run before
 * Collect_Quads, which reads the labels. The quad buffer and fill stack are reused for each lake,
 * so lakes are built one at a time.
 */
#include "game/sim/water_regions.h"

#include "engine/core/log.h"
#include "game/sim/game_simulation.h"
#include "game/sim/physics_kinds.h"
#include "game/sim/spawn_queue.h"

#include <algorithm>
#include <bit>

// Both buffers are allocated once and reused by every Update; labels take the level's size, which
// Update compares the terrain grid against.
Water_Regions::Water_Regions(int32_t width, int32_t height)
    : quads(std::make_unique<Lake_Quad[]>(WATER_LAKE_QUAD_CAPACITY)),
      fill_stack(std::make_unique<uint16_t[]>(WATER_FILL_STACK_CAPACITY)) {
    labels.Resize(width, height, -1);
}

Water_Regions::~Water_Regions() = default;

void Water_Regions::Remove_Lakes(Game_Simulation& simulation) {
    for (const Entity_Handle lake : lake_entities) simulation.spawn_queue->Post_Destroy(lake);
    // The handles are forgotten at once, though the entities live until the flush, so the list has
    // room for the new lakes.
    lake_entities.Clear();
}

void Water_Regions::Label_Lakes() {
    // Lakes are numbered in scan order, row by row from y 0, so lake 0 is the one holding the
    // first wet cell met.
    std::fill(labels.cells.begin(), labels.cells.end(), -1);
    lake_count = 0;
    Cell_Mask visited;
    const int32_t width = labels.width, height = labels.height;
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            if (!wet.Test(x, y) || labels.At(x, y) >= 0) continue;
            const int32_t lake = lake_count++;
            // A cell is marked when pushed, so none is pushed twice and 4096
            // places always suffice.
            int32_t count = 0;
            fill_stack[count++] = uint16_t(x + CELL_MASK_SIDE * y);
            visited.Set(x, y);
            while (count > 0) {
                const int32_t cell = fill_stack[--count];
                const int32_t cx = cell % CELL_MASK_SIDE, cy = cell / CELL_MASK_SIDE;
                labels.At(cx, cy) = lake;
                // Only the four edge neighbours join a lake, so wet cells touching at a corner
                // alone become separate lakes.
                const int32_t around[4][2] = {{cx - 1, cy}, {cx, cy + 1}, {cx + 1, cy}, {cx, cy - 1}};
                for (const auto& n : around) {
                    if (!labels.Contains(n[0], n[1]) || visited.Test(n[0], n[1]) || !wet.Test(n[0], n[1])) continue;
                    visited.Set(n[0], n[1]);
                    fill_stack[count++] = uint16_t(n[0] + CELL_MASK_SIDE * n[1]);
                }
            }
        }
    }
}

int32_t Water_Regions::Collect_Quads(int32_t lake, const Terrain_Cell_Grid& cells, Lake_Quad* out,
                                     int32_t* wanted) const {
    int32_t count = 0, needed = 0;
    // Every closed run raises needed even when out is full, so *wanted gives the lake's true quad
    // count while only the first 1024 are written. A run from x 2 to 4 in row 3 spans x 2 to 5 and
    // y 3 to 4.
    const auto close = [&](int32_t start, int32_t end, int32_t y) {
        ++needed;
        if (count >= WATER_LAKE_QUAD_CAPACITY) return;
        Lake_Quad& quad = out[count++];
        quad.points[0] = glm::vec2(float(start), float(y));
        quad.points[1] = glm::vec2(float(start), float(y + 1));
        quad.points[2] = glm::vec2(float(end + 1), float(y));
        quad.points[3] = glm::vec2(float(end + 1), float(y + 1));
        // Dry-corner masks of the run's ends: where a single corner is wet, the
        // quad leans over to cover just that corner.
        const uint8_t first = cells.At(start, y).dry_corners & 15, last = cells.At(end, y).dry_corners & 15;
        if (first == 7) quad.points[0].x += 1.0f;
        if (first == 13) quad.points[1].x += 1.0f;
        if (last == 11) quad.points[2].x -= 1.0f;
        if (last == 14) quad.points[3].x -= 1.0f;
    };
    for (int32_t y = 0; y < labels.height; ++y) {
        bool open = false;
        int32_t start = 0, end = 0;
        for (int32_t x = 0; x < labels.width; ++x) {
            if (labels.At(x, y) == lake) {
                if (!open) {
                    open = true;
                    start = x;
                }
                end = x;
                // Both right-hand corners dry: the water ends inside this cell.
                if ((cells.At(x, y).dry_corners & 0x0A) == 0x0A) {
                    // If the next cell belongs to the same lake, it opens a fresh run, so one row
                    // can yield several quads.
                    close(start, end, y);
                    open = false;
                }
            } else if (open) {
                close(start, end, y);
                open = false;
            }
        }
        if (open) close(start, end, y);
    }
    if (wanted) *wanted = needed;
    return count;
}

Entity_Handle Water_Regions::Spawn_Lake(Game_Simulation& simulation, const Lake_Quad* lake_quads, int32_t count) {
    // The centre is the mean of all corners, four per quad, so count must be above 0; Update stops
    // before calling with 0. One quad (2,3),(2,4),(5,3),(5,4) gives centre (3.5,3.5) and vertices
    // from (-1.5,-0.5) to (1.5,0.5).
    glm::vec2 centre(0.0f);
    for (int32_t q = 0; q < count; ++q)
        for (const glm::vec2& point : lake_quads[q].points) centre += point;
    centre /= float(count * 4);
    const Entity_Handle lake = simulation.spawn_queue->Allocate_Handle(*simulation.entities);
    if (Entity_Is_None(lake)) return ENTITY_NONE;
    Component_Manager& components = simulation.components;
    // Each Add_Component may yield null; the entity is still returned, with only the components
    // that could be added.
    if (Component_Position* position = components.Get<Component_Position>().Add_Component(lake))
        position->position = glm::vec3(centre, 0.0f);
    if (Component_Physics_Body* body = components.Get<Component_Physics_Body>().Add_Component(lake)) {
        body->kind_and_shape = Physics_Kind_And_Shape(PHYSICS_KIND_LAKE, PHYSICS_SHAPE_POLYGONS);
        body->size = 1.0f;
    }
    if (Component_Physics_Polygons* shapes = components.Get<Component_Physics_Polygons>().Add_Component(lake)) {
        shapes->polygons.Reset(count);
        Physics_Polygon* polygon = shapes->polygons.begin();
        for (int32_t q = 0; q < count; ++q, ++polygon) {
            polygon->vertex_count = 4;
            for (int32_t k = 0; k < 4; ++k) polygon->vertices[k] = lake_quads[q].points[k] - centre;
        }
    }
    return lake;
}

void Water_Regions::Update(Game_Simulation& simulation, const Terrain_Cell_Grid& cells) {
    // The old lakes go at the next flush, but the new ones are built now: their
    // polygons go at once, so the new lakes have the records the old ones held.
    // A body is made from its polygons once, and the old bodies go with their
    // entities before the physics steps again.
    Component_Pool_Of<Component_Physics_Polygons>& polygons = simulation.components.Get<Component_Physics_Polygons>();
    for (const Entity_Handle lake : lake_entities)
        if (simulation.entities->Is_Valid(lake)) polygons.Remove_Component_If_Present(lake);
    Remove_Lakes(simulation);
    wet.Clear_All();
    mostly_dry.Clear_All();
    // Mismatched sizes leave both masks clear and every label -1, so the level has no water and no
    // lakes.
    if (!cells.Same_Size(labels.width, labels.height)) {
        Log_Message("Water_Regions::Update: %dx%d terrain cells for a level of %dx%d; the level has no water",
                    int(cells.width), int(cells.height), int(labels.width), int(labels.height));
        std::fill(labels.cells.begin(), labels.cells.end(), -1);
        lake_count = 0;
        return;
    }
    for (int32_t y = 0; y < cells.height; ++y) {
        for (int32_t x = 0; x < cells.width; ++x) {
            // Wet corners are four minus the dry bits. Dry mask 15 gives 0 wet: not wet, mostly
            // dry. Three dry bits give 1 wet: wet and mostly dry. Two give 2 wet: wet only.
            const int32_t wet_corners = 4 - std::popcount(uint32_t(cells.At(x, y).dry_corners & 15));
            wet.Put(x, y, wet_corners > 0);
            mostly_dry.Put(x, y, wet_corners <= 1);
        }
    }
    Label_Lakes();

    // Lakes beyond what the physics polygon records hold (or the lake list) get
    // no body; their water still counts for walkability.
    const uint32_t polygon_room = Component_Pool_Of<Component_Physics_Polygons>::CAPACITY - polygons.Count();
    const int32_t bodies = std::min<int32_t>(std::min<int32_t>(lake_count, WATER_LAKE_CAPACITY), int32_t(polygon_room));
    if (bodies < lake_count)
        Log_Message("Water_Regions::Update: %d lakes, room for %d lake bodies; the others keep units out only by "
                    "walkability",
                    int(lake_count), int(bodies));
    for (int32_t lake = 0; lake < bodies; ++lake) {
        int32_t wanted = 0;
        const int32_t count = Collect_Quads(lake, cells, quads.get(), &wanted);
        if (wanted > count)
            Log_Message("Water_Regions::Update: lake %d needs %d quads, a lake holds %d; its body leaves the rest open",
                        int(lake), int(wanted), int(WATER_LAKE_QUAD_CAPACITY));
        // Either break ends building for every later lake as well; those lakes keep their labels
        // but get no entity.
        if (count == 0) break;
        const Entity_Handle entity = Spawn_Lake(simulation, quads.get(), count);
        if (Entity_Is_None(entity)) break;
        lake_entities.Push(entity);
    }
}
