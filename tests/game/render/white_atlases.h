#pragma once
// A sprite atlas source for tests and benchmarks that need sprites but no
// pictures: every atlas is one texture (a GL name the caller gives, drawn all
// white when it is a real white texture), and the game atlas lists the sprites
// given, each a 48 x 48 square at the texture's corner, centred on its place.
// One atlas may be given its own texture and layout instead (Use_Atlas).
#include "engine/graphics/texture.h"
#include "engine/reflection/engine_data_types.h"
#include "engine/resources/resource_types.h"
#include "engine/scene2d/sprite_database.h"
#include "game/assets/sprite_tables.h"

#include <memory>
#include <vector>

namespace render_test {

// Every atlas is the one white texture; the game atlas names the sprites given.
class White_Atlases : public Sprite_Atlas_Source {
public:
    White_Atlases(uint32_t texture_name, const std::vector<Sprite_Assets::Sprite_Id>& ids) {
        texture = Texture_Data{texture_name, 64.0f, 64.0f, 4};  // sampled all white
        texture_handle = std::make_shared<Resource_Entry>();
        texture_handle->data = &texture;
        for (int a = 0; a < SPRITE_ATLAS_COUNT; ++a) {
            layout_handles[a] = std::make_shared<Resource_Entry>();
            layout_handles[a]->data = &layouts[a];
        }
        for (const Sprite_Assets::Sprite_Id id : ids) {
            const Sprite_Table_Row* row = Get_Sprite_Row(id);
            if (!row) continue;
            TexturePacker::Sprite_Frame f;
            f.filename = row->frame_name;
            f.frame = {0.0f, 0.0f, 48.0f, 48.0f};
            f.pivot = glm::vec2(0.5f, 0.5f);
            layouts[row->atlas].frames.push_back(f);
        }
    }
    ~White_Atlases() override {
        texture_handle->data = nullptr;
        for (Resource_Handle& handle : layout_handles) handle->data = nullptr;
        if (own_handle) own_handle->data = nullptr;
    }

    // Atlas `atlas` drawn from `texture` (the caller's, kept alive by it) with
    // `layout`; before the sprite database is built.
    void Use_Atlas(int32_t atlas, const Texture_Data& texture, const TexturePacker::Sprite_Layout& layout) {
        layouts[atlas] = layout;
        own_texture = texture;
        own_texture_asset = SPRITE_ATLAS_TABLE[atlas].texture_asset_id;
        own_handle = std::make_shared<Resource_Entry>();
        own_handle->data = &own_texture;
    }

    Resource_Handle Get_Texture_Data(int32_t asset_id) const override {
        return own_handle && asset_id == own_texture_asset ? own_handle : texture_handle;
    }
    Resource_Handle Get_Sprite_Layout(int32_t asset_id) const override {
        for (int a = 0; a < SPRITE_ATLAS_COUNT; ++a)
            if (SPRITE_ATLAS_TABLE[a].layout_asset_id == asset_id) return layout_handles[a];
        return Resource_Handle();
    }

    Texture_Data texture;
    Resource_Handle texture_handle;
    TexturePacker::Sprite_Layout layouts[SPRITE_ATLAS_COUNT];
    Resource_Handle layout_handles[SPRITE_ATLAS_COUNT];
    Texture_Data own_texture;
    int32_t own_texture_asset = -1;
    Resource_Handle own_handle;
};

}  // namespace render_test
