#include "game/sim/generated_level.h"

#include "engine/core/hash.h"
#include "engine/core/log.h"
#include "game/sim/terrain.h"

Generated_Level::Generated_Level(int32_t width_, int32_t height_, int32_t seed_)
    : seed(seed_), width(width_), height(height_) {
    corner_heights.Resize(width + 1, height + 1, 0);
    terrain_cells.Resize(width, height, Terrain_Cell{});
    tile_stacks.Resize(width, height, Tile_Stack());
    Terrain_Build_Cells(corner_heights, nullptr, terrain_cells);
}

bool Generated_Level::Add_Named_Area(const char* name, const Rect2D& area) {
    if (named_areas.Full()) {
        Log_Message("Generated_Level::Add_Named_Area: all %d places are taken; '%s' left out",
                    int(LEVEL_NAMED_AREA_CAPACITY), name);
        return false;
    }
    named_areas.Push(Named_Area_Entry{area, Djb2_Hash(name)});
    return true;
}

bool Generated_Level::Get_Named_Area_Center(const char* name, glm::vec2* centre) const {
    const uint32_t hash = Djb2_Hash(name);
    for (const Named_Area_Entry& entry : named_areas) {
        if (entry.name_hash != hash) continue;
        *centre = entry.area.min + (entry.area.max - entry.area.min) * 0.5f;
        return true;
    }
    return false;
}
