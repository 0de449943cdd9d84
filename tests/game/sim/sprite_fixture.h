#pragma once
// A sprite atlas made in memory for the sprite animator tests: animations of
// known lengths named as the game's sprite tables name them.
#include <memory>
#include <string>

#include "engine/graphics/texture.h"
#include "engine/resources/resource_types.h"
#include "engine/scene2d/sprite_database.h"
#include "game/assets/sprite_tables.h"

// The game atlas with a few animations of known lengths; everything else is missing.
class Test_Sprite_Atlas final : public Sprite_Atlas_Source {
public:
    Test_Sprite_Atlas() {
        texture.width = texture.height = 1024.0f;
        texture.channels = 4;
        texture_handle = std::make_shared<Resource_Entry>();
        texture_handle->data = &texture;
        layout_handle = std::make_shared<Resource_Entry>();
        layout_handle->data = &layout;
    }
    ~Test_Sprite_Atlas() override { texture_handle->data = layout_handle->data = nullptr; }

    // Frames base_0 .. base_(count-1) in a row; `close` makes the last one the
    // first's rectangle again.
    void Add(const char* base, int count, bool close) {
        for (int i = 0; i < count; ++i) {
            TexturePacker::Sprite_Frame frame;
            frame.filename = std::string(base) + "_" + std::to_string(i);
            const int shown = close && i == count - 1 ? 0 : i;
            frame.frame = {float(shown * 16), float(rows * 16), 16, 16};
            layout.frames.push_back(frame);
        }
        ++rows;
    }
    Resource_Handle Get_Texture_Data(int32_t asset_id) const override {
        return asset_id == SPRITE_ATLAS_TABLE[int(Sprite_Atlas::game)].texture_asset_id ? texture_handle : nullptr;
    }
    Resource_Handle Get_Sprite_Layout(int32_t asset_id) const override {
        return asset_id == SPRITE_ATLAS_TABLE[int(Sprite_Atlas::game)].layout_asset_id ? layout_handle : nullptr;
    }

private:
    Texture_Data texture;
    TexturePacker::Sprite_Layout layout;
    Resource_Handle texture_handle, layout_handle;
    int rows = 0;
};
