/*
 * Builds a map from its script, centres it in the cells reserved for it, and writes it into a
 * generated level. Tiles go into the level's ground stacks, placed above what earlier maps left in
 * each cell. Entities become spawn requests in a new map instance, with their payload records
 * looked up by name through the type registry. Group areas become placements at their centres,
 * numbered by the army area over them. Fixed, lake, wall and gate areas are clipped to level cells
 * in the scratch, and named areas go to the level by name hash. Every loss is counted in
 * Stamp_Losses and logged once at the end of each map.
 */
#include "game/levelgen/tiled_map_stamping.h"

#include "engine/core/hash.h"
#include "engine/core/log.h"
#include "engine/reflection/type_registry.h"
#include "game/levelgen/tiled_map.h"
#include "game/schema/enums_entity_type.h"

#include <glm/common.hpp>

#include <algorithm>
#include <cstdlib>

namespace {

// Army areas from index 31 onward would be numbered above this, so they are counted as too high
// and give army 0.
enum { ARMY_NUMBER_MAX = 31 };

// Closed intervals: a rectangle ending at x 5 and one starting at x 5 overlap.
bool Overlaps(const Rect2D& a, const Rect2D& b) {
    // Touching edges count.
    return a.min.x <= b.max.x && b.min.x <= a.max.x && a.min.y <= b.max.y && b.min.y <= a.max.y;
}

// The 1-based number of the first army area over `area`; 0 for none, and for
// numbers no army can have.
int32_t Army_Of(const Tiled_Map& map, const Rect2D& area, int32_t* too_high) {
    // List order decides, and the first overlap ends the search. If army area index 31 (number 32)
    // overlaps first, the result is 0 even when a later, lower-numbered area also overlaps.
    for (size_t i = 0; i < map.army_areas.size(); ++i) {
        if (!Overlaps(map.army_areas[i], area)) continue;
        const int32_t army = int32_t(i) + 1;
        if (army <= ARMY_NUMBER_MAX) return army;
        ++*too_high;
        return 0;
    }
    return 0;
}

glm::vec2 Center(const Rect2D& r) { return r.min + (r.max - r.min) * 0.5f; }

// Map rectangle to level cells: each corner truncated toward zero, moved by
// the origin, then clipped to the level. False when nothing of it is left.
bool To_Level_Cells(const Rect2D& r, glm::ivec2 origin, glm::ivec2 size, Rect2DI* out) {
    // Example: min (2.7, -0.5), max (5.2, 3.9), origin (10, 4) gives min (12, 4) and max (15, 7)
    // before clipping. A rectangle from x 2.2 to 2.9 truncates to 2..2 and is refused as empty.
    Rect2DI cells{glm::ivec2(int32_t(r.min.x), int32_t(r.min.y)) + origin,
                  glm::ivec2(int32_t(r.max.x), int32_t(r.max.y)) + origin};
    cells.min = glm::max(cells.min, glm::ivec2(0));
    cells.max = glm::min(cells.max, size);
    *out = cells;
    return cells.min.x < cells.max.x && cells.min.y < cells.max.y;
}

// Counts of what a map lost, logged once per map.
struct Stamp_Losses {
    // Tiled cells that fell outside the level; empty cells are not counted.
    int32_t tiles = 0;
    // Entities whose level position lies outside the level.
    int32_t outside = 0;
    // Entities whose name matched no record of their kind.
    int32_t unnamed = 0;
    // Pushes refused by a full tile stack, fixed array or named-area table.
    int32_t full = 0;
    // Group places whose army area number passed ARMY_NUMBER_MAX.
    int32_t army = 0;
};

// Fixed_Array::Push answers false when full, so a drop is counted here instead of being logged
// each time.
template <typename T, int N>
void Push_Counted(Fixed_Array<T, N>& list, const T& value, Stamp_Losses& losses) {
    if (!list.Push(value)) ++losses.full;
}

// Relies on every wall kind lying between these two values in Entity_Type's declaration order.
bool Is_Wall_Kind(int32_t kind) { return kind >= Entity_Type::et_wall_hard_rock && kind <= Entity_Type::et_wall_hedge_bolt; }

}  // namespace

glm::ivec2 Map_Origin_In_Rect(const Map_Cell_Rect& rect, glm::ivec2 map_size) {
    // Example: x0 10, x1 30 and a 16-wide map give (20 - 16) / 2 + 10 = 12. A 25-wide map gives -5
    // / 2 = -2, then 8.
    return {((rect.x1 - rect.x0) - map_size.x) / 2 + rect.x0, ((rect.y1 - rect.y0) - map_size.y) / 2 + rect.y0};
}

// The type lookup runs before the null check, and a null name still gives ENUM_NOT_FOUND.
int32_t Find_Config_Id_By_Name(const Type_Registry& registry, const char* type_name, const char* name) {
    const Type_Descriptor* type = registry.Find_Type(Djb2_Hash(type_name));
    if (!type || !name) return ENUM_NOT_FOUND;
    return type->Enum_Value_From_Name_Hash(Djb2_Hash(name));
}

bool Set_Map_Entity_Payload(const Type_Registry& registry, int32_t kind, const char* name, Spawn_Request& request) {
    // Walls always succeed, whatever their name.
    if (Is_Wall_Kind(kind)) {
        // Map walls work their shape out when they are made.
        request.Set_Wall_Params(Wall_Params{});
        return true;
    }
    const char* type_name = nullptr;
    switch (kind) {
    case Entity_Type::et_portal_button_1: type_name = "Portal_Button_Config_Id"; break;
    case Entity_Type::et_portal_quest_marker:
    case Entity_Type::et_portal_master_quest:
    case Entity_Type::et_portal_quest_weaponsmith: type_name = "Level_Sequence_Config_Id"; break;
    case Entity_Type::et_memory_stone:
    case Entity_Type::et_memory_trigger: type_name = "Memory_Stone_Config_Id"; break;
    case Entity_Type::et_shop: type_name = "Shop_Config_Id"; break;
    case Entity_Type::et_sign: type_name = "L10n::Id"; break;
    case Entity_Type::et_particle_emitter: type_name = "Particle_Emission_Config_Id"; break;
    // atoi turns a non-numeric or empty name into 0, so a marker is never refused.
    case Entity_Type::et_completion_marker: {
        Completion_Marker_Params marker;
        marker.number = std::atoi(name ? name : "");
        request.Set_Completion_Marker_Params(marker);
        return true;
    }
    // Kinds outside the table ignore their name and are always accepted.
    default: return true;  // no payload
    }
    const int32_t id = Find_Config_Id_By_Name(registry, type_name, name);
    // The records are read by id without a check: a name that names nothing
    // must not become an entity.
    if (id == ENUM_NOT_FOUND) return false;
    // Covers the same kinds as the first switch, now turning the found id into that kind's
    // parameters.
    switch (kind) {
    case Entity_Type::et_portal_button_1: request.Set_Portal_Button_Params({Portal_Button_Config_Id(id)}); break;
    case Entity_Type::et_portal_quest_marker: request.Set_Portal_Quest_Marker_Params({Level_Sequence_Config_Id(id)}); break;
    case Entity_Type::et_portal_master_quest: request.Set_Portal_Master_Quest_Params({Level_Sequence_Config_Id(id)}); break;
    case Entity_Type::et_portal_quest_weaponsmith:
        request.Set_Portal_Quest_Weaponsmith_Params({Level_Sequence_Config_Id(id)});
        break;
    case Entity_Type::et_memory_stone: request.Set_Memory_Stone_Params({Memory_Stone_Config_Id(id)}); break;
    case Entity_Type::et_memory_trigger: request.Set_Memory_Trigger_Params({Memory_Stone_Config_Id(id)}); break;
    case Entity_Type::et_shop: request.Set_Shop_Params({Shop_Config_Id(id)}); break;
    case Entity_Type::et_sign: request.Set_Sign_Params({L10n::Id(id)}); break;
    case Entity_Type::et_particle_emitter: {
        Particle_Emitter_Params emitter;
        emitter.config = Particle_Emission_Config_Id(id);
        request.Set_Particle_Emitter_Params(emitter);
        break;
    }
    default: break;
    }
    return true;
}

void Stamp_Tiled_Map(const Type_Registry& registry, const Tiled_Map& map, glm::ivec2 origin, int32_t command_index,
                     Generated_Level& level) {
    const glm::ivec2 size(level.width, level.height);
    Stamp_Losses lost;

    // Tiles: the map's tiles lie on top of whatever earlier maps left there.
    for (int32_t y = 0; y < map.height; ++y)
        for (int32_t x = 0; x < map.width; ++x) {
            // Map stacks are row-major over map.width.
            const Tile_Stack& tiles = map.tile_stacks[size_t(y) * size_t(map.width) + size_t(x)];
            const int32_t lx = origin.x + x, ly = origin.y + y;
            if (!level.ground_tile_stacks.Inside(lx, ly)) {
                lost.tiles += tiles.count > 0 ? 1 : 0;
                continue;
            }
            Tile_Stack& stack = level.ground_tile_stacks.At(lx, ly);
            // A fresh stack takes the map's tiles first, then the cell's older ones. Example: 3
            // map tiles over 7 older ones keep 5 of the older ones, and 2 count as full.
            Tile_Stack stamped;
            for (int32_t i = 0; i < tiles.count; ++i) stamped.Push(tiles.tiles[i]);
            for (int32_t i = 0; i < stack.count; ++i)
                if (!stamped.Push(stack.tiles[i])) ++lost.full;
            stack = stamped;
        }

    // An instance is made even for a map with no entities. It is tagged with the command that
    // placed it.
    level.map_instances.emplace_back();
    Level_Map_Instance& instance = level.map_instances.back();
    instance.command_index = command_index;

    const glm::vec2 offset(origin);
    for (const Tiled_Map::Entity_Spawn& entity : map.entity_spawns) {
        const glm::vec2 at = entity.pos + offset;
        // Written as a negation so NaN positions fail too. The far edges are exclusive.
        if (!(at.x >= 0.0f && at.y >= 0.0f && at.x < float(size.x) && at.y < float(size.y))) {
            ++lost.outside;
            continue;
        }
        Spawn_Request request;
        request.type = int32_t(entity.entity_id);
        request.position = glm::vec3(at, 0.0f);
        // Each unresolved name is logged on its own and the entity is skipped.
        if (!Set_Map_Entity_Payload(registry, request.type, entity.name.c_str(), request)) {
            Log_Message("Stamp_Tiled_Map: entity %d at (%g, %g) names '%s', which is no record of its kind; left out.",
                        request.type, double(at.x), double(at.y), entity.name.c_str());
            ++lost.unnamed;
            continue;
        }
        instance.spawns.push_back(request);
    }

    for (const Tiled_Map::Group_Spawn& group : map.group_spawns) {
        // Centres are moved into level coordinates but not clipped; only a full list drops them.
        const glm::vec2 place = Center(group.area) + offset;
        Push_Counted(instance.group_placements,
                     Enemy_Group_Placement{place.x, place.y, Army_Of(map, group.area, &lost.army), group.spawn_group_id},
                     lost);
    }
    for (const Rect2D& area : map.enemy_spawn_areas) {
        const glm::vec2 place = Center(area) + offset;
        Push_Counted(instance.group_candidates, Enemy_Group_Candidate{place.x, place.y, Army_Of(map, area, &lost.army)},
                     lost);
    }

    // The level must already have its scratch, since this dereferences it without a check.
    Generator_Scratch& scratch = *level.scratch;
    Rect2DI cells;
    // Areas with nothing left inside the level are skipped without being counted.
    for (const Rect2D& area : map.fixed_areas)
        if (To_Level_Cells(area, origin, size, &cells)) Push_Counted(scratch.fixed_areas, cells, lost);
    for (const Rect2D& area : map.lake_areas)
        if (To_Level_Cells(area, origin, size, &cells)) Push_Counted(scratch.lake_areas, cells, lost);
    for (const Tiled_Map::Wall_Area& area : map.wall_areas)
        if (To_Level_Cells(area.area, origin, size, &cells))
            Push_Counted(scratch.wall_areas, Wall_Area{cells, int32_t(area.wall_entity_id)}, lost);
    for (const Tiled_Map::Wall_Area& area : map.gate_areas)
        if (To_Level_Cells(area.area, origin, size, &cells))
            Push_Counted(scratch.gate_areas, Wall_Area{cells, int32_t(area.wall_entity_id)}, lost);

    for (const Tiled_Map::Named_Area& named : map.named_areas) {
        // Named areas stay in float coordinates and are neither clipped nor checked for lying
        // inside the level.
        const Rect2D moved{named.area.min + offset, named.area.max + offset};
        if (!level.Add_Named_Area_Hash(Djb2_Hash(named.name.c_str()), moved)) ++lost.full;
    }

    // All counts are reported here, once per map, after every part has been written.
    if (lost.tiles || lost.outside)
        Log_Message("Stamp_Tiled_Map: map of command %d at (%d, %d) reaches outside the %d x %d level; %d tiled cells "
                    "and %d entities left out.",
                    command_index, origin.x, origin.y, size.x, size.y, lost.tiles, lost.outside);
    if (lost.full)
        Log_Message("Stamp_Tiled_Map: map of command %d found %d full places (tiles past 8 a cell, areas past 256, "
                    "names past 64); those are left out.",
                    command_index, lost.full);
    if (lost.army)
        Log_Message("Stamp_Tiled_Map: map of command %d has %d group areas under an army area past %d; they join no "
                    "army.",
                    command_index, lost.army, int32_t(ARMY_NUMBER_MAX));
}

bool Apply_Tiled_Map(const Resource_Bundle* script_source, const Type_Registry& registry, int32_t map_asset,
                     const Map_Cell_Rect& rect, int32_t command_index, Random_Generator& random, Generated_Level& level,
                     int32_t tile_count) {
    // The failed shared script is not asked for, so a common.lua failure looks like any other map
    // failure.
    const std::shared_ptr<Tiled_Map> map = Load_Tiled_Map(script_source, map_asset, random, tile_count);
    if (!map) {
        Log_Message("ERROR: Tiled map failed to generate. Ignoring.");
        // The level is marked failed, but generation goes on, and the caller decides what to do
        // with the false.
        level.generation_failed = 1;
        return false;
    }
    // The origin comes from the built map's own size, so the same rectangle centres maps of any
    // size.
    Stamp_Tiled_Map(registry, *map, Map_Origin_In_Rect(rect, {map->width, map->height}), command_index, level);
    return true;
}
