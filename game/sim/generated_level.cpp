/*
 * Builds an empty level's grids and keeps its named areas, which are rectangles looked up by the
 * djb2 hash of their name. Add_Named_Area hashes the name and stores the entry. The lookups hash
 * the asked name again and scan the stored entries in insertion order, so every area of a repeated
 * name is kept and the first one answers the single lookups.
 */
#include "game/sim/generated_level.h"

#include "engine/core/hash.h"
#include "engine/core/log.h"
#include "game/sim/terrain.h"

#include <algorithm>

Generated_Level::Generated_Level(int32_t width_, int32_t height_, int32_t seed_)
    : seed(seed_), width(width_), height(height_) {
    corner_heights.Resize(width + 1, height + 1, 0);
    terrain_cells.Resize(width, height, Terrain_Cell{});
    tile_stacks.Resize(width, height, Tile_Stack());
    ground_tile_stacks.Resize(width, height, Tile_Stack());
    terrain_types.Resize(width, height, uint8_t(TERRAIN_TYPE_NONE));
    // The cells are derived from the corners zeroed just above, so this call has to follow the
    // resizes.
    Terrain_Build_Cells(corner_heights, nullptr, terrain_cells);
    scratch = std::make_unique<Generator_Scratch>();
    scratch->wall_grid.Resize(width, height, 0);
}

Generated_Level::~Generated_Level() = default;

bool Generated_Level::Add_Named_Area(const char* name, const Rect2D& area) {
    if (Add_Named_Area_Hash(Djb2_Hash(name), area)) return true;
    Log_Message("Generated_Level::Add_Named_Area: all %d places are taken; '%s' left out",
                int(LEVEL_NAMED_AREA_CAPACITY), name);
    return false;
}

bool Generated_Level::Add_Named_Area_Hash(uint32_t name_hash, const Rect2D& area) {
    return named_areas.Push(Named_Area_Entry{area, name_hash});
}

uint32_t Generated_Level::Find_Named_Areas(const char* name, Named_Area_List& out) const {
    const uint32_t hash = Djb2_Hash(name);
    out.count = 0;
    for (const Named_Area_Entry& entry : named_areas)
        if (entry.name_hash == hash && out.count < LEVEL_NAMED_AREA_CAPACITY) out.entries[out.count++] = entry;
    return hash;
}

bool Generated_Level::Get_Named_Area(const char* name, Rect2D* area) const {
    const uint32_t hash = Djb2_Hash(name);
    for (const Named_Area_Entry& entry : named_areas) {
        if (entry.name_hash != hash) continue;
        *area = entry.area;
        return true;
    }
    // Callers ask only for names their level's maps define; a level that lacks
    // one answers its middle cell, so a boss or the hero still has a place.
    const glm::vec2 middle(float(width / 2), float(height / 2));
    *area = Rect2D{middle, middle + glm::vec2(1.0f)};
    // exchange sets the flag and returns its old value in one step, so only the first miss on this
    // level object logs, even with callers on several threads.
    if (!missing_area_logged.exchange(true))
        Log_Message("Generated_Level: the level has no area named '%s'; its centre stands in.", name);
    return false;
}

bool Generated_Level::Get_Named_Area_Center(const char* name, glm::vec2* centre) const {
    Rect2D area;
    const bool found = Get_Named_Area(name, &area);
    *centre = area.min + (area.max - area.min) * 0.5f;
    return found;
}

int32_t Generated_Level::Get_Named_Area_Centers(const char* name, std::span<glm::vec2> points) const {
    const int32_t room = int32_t(std::min<size_t>(points.size(), LEVEL_NAMED_AREA_CENTERS_CAPACITY));
    const uint32_t hash = Djb2_Hash(name);
    int32_t count = 0;
    for (const Named_Area_Entry& entry : named_areas) {
        if (entry.name_hash != hash) continue;
        // With a span of 3 and five matching areas, three centres are written and 3 is returned.
        if (count >= room) break;
        points[size_t(count++)] = entry.area.min + (entry.area.max - entry.area.min) * 0.5f;
    }
    return count;
}
