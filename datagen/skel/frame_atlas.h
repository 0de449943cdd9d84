#pragma once
// An atlas for checking skeletons without the atlas pictures: one region per
// frame of the sprite tables whose name starts with the prefix, each 32 x 32
// on a 1024 x 1024 page. The generator checks its files over it, and so do the
// data-set tests.
#include <cstring>
#include <vector>

#include "engine/skeletal/skeleton_data.h"
#include "game/assets/sprite_tables.h"

struct Frame_Atlas {
    Atlas atlas;
    Atlas_Page page;
    std::vector<Atlas_Region> regions;

    explicit Frame_Atlas(const char* prefix) {
        page.atlas = &atlas;
        page.width = 1024;
        page.height = 1024;
        atlas.pages = &page;
        for (const Sprite_Table_Row& row : SPRITE_TABLE)
            if (std::strncmp(row.frame_name, prefix, std::strlen(prefix)) == 0) {
                Atlas_Region region;
                region.name = row.frame_name;
                region.width = region.height = 32;
                region.u2 = region.v2 = 1.0f / 32.0f;
                region.page = &page;
                regions.push_back(region);
            }
        for (size_t i = 0; i + 1 < regions.size(); ++i) regions[i].next = &regions[i + 1];
        atlas.regions = regions.empty() ? nullptr : &regions[0];
    }
    Frame_Atlas(const Frame_Atlas&) = delete;
    Frame_Atlas& operator=(const Frame_Atlas&) = delete;
};
