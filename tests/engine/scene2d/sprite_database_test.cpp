// Sprite ids resolve to frames of their atlas; animations take their numbered
// frames in order; a frame an atlas lacks keeps its slot.
#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "engine/graphics/texture.h"
#include "engine/resources/resource_types.h"
#include "engine/scene2d/sprite_database.h"
#include "game/assets/sprite_tables.h"
#include "support/log_capture.h"

namespace {

// An atlas source held in memory: each atlas gets a 1024 by 512 texture named 100 plus its index
// and a layout, both reached through handles found by the asset ids in SPRITE_ATLAS_TABLE.
class Test_Atlases : public Sprite_Atlas_Source {
public:
    Test_Atlases() {
        for (int a = 0; a < SPRITE_ATLAS_COUNT; ++a) {
            textures[a].name = 100 + a;
            textures[a].width = 1024.0f;
            textures[a].height = 512.0f;
            texture_handles[a] = std::make_shared<Resource_Entry>();
            texture_handles[a]->data = &textures[a];
            layout_handles[a] = std::make_shared<Resource_Entry>();
            layout_handles[a]->data = &layouts[a];
        }
    }
    // Frames built by the database keep these handles, so their data is cleared before the records
    // it points at go.
    ~Test_Atlases() override {
        for (int a = 0; a < SPRITE_ATLAS_COUNT; ++a) texture_handles[a]->data = layout_handles[a]->data = nullptr;
    }
    void Add(Sprite_Atlas atlas, const char* name, float x, float y, float w, float h, glm::vec2 pivot) {
        TexturePacker::Sprite_Frame f;
        f.filename = name;
        f.frame = {x, y, w, h};
        f.pivot = pivot;
        // Frames are appended in call order, so a repeated name lands after the first one.
        layouts[int(atlas)].frames.push_back(f);
    }
    Resource_Handle Get_Texture_Data(int32_t asset_id) const override { return Find(texture_handles, asset_id, true); }
    Resource_Handle Get_Sprite_Layout(int32_t asset_id) const override { return Find(layout_handles, asset_id, false); }

    Texture_Data textures[SPRITE_ATLAS_COUNT];
    TexturePacker::Sprite_Layout layouts[SPRITE_ATLAS_COUNT];
    Resource_Handle texture_handles[SPRITE_ATLAS_COUNT];
    Resource_Handle layout_handles[SPRITE_ATLAS_COUNT];

private:
    // A linear scan of the atlas table; an id no atlas uses gives an empty handle.
    static Resource_Handle Find(const Resource_Handle (&handles)[SPRITE_ATLAS_COUNT], int32_t id, bool texture) {
        for (int a = 0; a < SPRITE_ATLAS_COUNT; ++a)
            if ((texture ? SPRITE_ATLAS_TABLE[a].texture_asset_id : SPRITE_ATLAS_TABLE[a].layout_asset_id) == id)
                return handles[a];
        return Resource_Handle();
    }
};

TEST(Sprite_Database_Test, Ids_Resolve_To_Their_Atlas_Frames) {
    auto atlases = std::make_unique<Test_Atlases>();
    atlases->Add(Sprite_Atlas::game, "boss/boss_2_bomb_packet", 64, 0, 64, 32, glm::vec2(0.25f, 0.75f));
    atlases->Add(Sprite_Atlas::game, "boss/boss_2_bomb_packet", 0, 0, 1, 1, glm::vec2(0.0f));  // first one wins
    atlases->Add(Sprite_Atlas::ui, "sb_default_pointer", 0, 256, 512, 256, glm::vec2(0.5f));
    atlases->Add(Sprite_Atlas::uniques, "images_uniques/taxman_body", 10, 10, 20, 20, glm::vec2(0.5f));
    // Animation frames, deliberately out of order in the layout, with a gap after 5.
    for (int n : {3, 0, 5, 1, 7, 2, 4})
        atlases->Add(Sprite_Atlas::game, (std::string("bear-hit_right_") + std::to_string(n)).c_str(), float(n * 8),
                     0, 8, 8, glm::vec2(0.0f));
    atlases->Add(Sprite_Atlas::trail, "trail_sword_animated_gold_0", 0, 0, 8, 8, glm::vec2(0.0f));

    Log_Capture log;
    auto db = std::make_unique<Sprite_Database>(GAME_SPRITE_CATALOGUE, *atlases);

    // Every sprite keeps its slot even though most frames are missing here.
    EXPECT_EQ(db->frames.count, SPRITE_ID_COUNT + 6 + 1);
    // Missing frames are logged by name; this one is in the catalogue but was not added above.
    EXPECT_TRUE(log.Contains("Sprite_Database: Frame 'boss/boss_2_tentacle_end' missing"));

    const Sprite_Frame* bomb = db->Get_Frame(Sprite_Assets::id_boss_boss_2_bomb_packet);
    ASSERT_NE(bomb, nullptr);
    EXPECT_EQ(bomb->texture, atlases->texture_handles[int(Sprite_Atlas::game)]);
    EXPECT_FLOAT_EQ(bomb->width, 64.0f);
    EXPECT_FLOAT_EQ(bomb->height, 32.0f);
    // Worked: x 64 and width 64 on a 1024-wide texture give u from 64 / 1024 = 0.0625 to 128 /
    // 1024 = 0.125, and height 32 of 512 gives v_max 0.0625.
    EXPECT_FLOAT_EQ(bomb->u_min, 0.0625f);
    EXPECT_FLOAT_EQ(bomb->v_min, 0.0f);
    EXPECT_FLOAT_EQ(bomb->u_max, 0.125f);
    EXPECT_FLOAT_EQ(bomb->v_max, 0.0625f);
    EXPECT_FLOAT_EQ(bomb->pivot_x, 0.25f);
    // The packed corners hold the same values times 65536, so 0.0625 becomes 4096 and 0.125
    // becomes 8192.
    EXPECT_EQ(db->uv_corners_packed[0].uv[0], 4096);
    EXPECT_EQ(db->uv_corners_packed[0].uv[4], 8192);
    EXPECT_FLOAT_EQ(db->uv_corners[0].uv[3], 0.0625f);  // (u_min, v_max)
    EXPECT_EQ(db->frame_sources[0]->filename, "boss/boss_2_bomb_packet");

    const Sprite_Frame* pointer = db->Get_Frame(Sprite_Assets::id_sb_default_pointer);
    EXPECT_EQ(pointer->texture, atlases->texture_handles[int(Sprite_Atlas::ui)]);
    // The pointer starts at y 256 of 512, so v_min is 0.5.
    EXPECT_FLOAT_EQ(pointer->v_min, 0.5f);
    EXPECT_EQ(db->Get_Frame(Sprite_Assets::id_images_uniques_taxman_body)->texture,
              atlases->texture_handles[int(Sprite_Atlas::uniques)]);
    // A placeholder: empty, on its atlas's texture, with no source record.
    const Sprite_Frame* missing = db->Get_Frame(Sprite_Assets::id_hud_rage_bg);
    EXPECT_FLOAT_EQ(missing->width, 0.0f);
    EXPECT_EQ(db->frame_sources[Sprite_Assets::id_hud_rage_bg], nullptr);
    // id_NONE has no frame at all, unlike a missing frame, which still has a slot.
    EXPECT_EQ(db->Get_Frame(Sprite_Assets::id_NONE), nullptr);

    // Animations: in order, stopping at the first gap; pivot always the centre.
    const Sprite_Animation* hit = db->Get_Animation(Sprite_Assets::list_id_bear_hit_right);
    ASSERT_NE(hit, nullptr);
    // Animation frames follow the SPRITE_ID_COUNT sprite slots. The bear run takes frames 0 to 5
    // and stops at the missing 6, so 7 is left out.
    EXPECT_EQ(hit->first, SPRITE_ID_COUNT);
    EXPECT_EQ(hit->count, 6);
    for (int n = 0; n < hit->count; ++n) {
        EXPECT_EQ(db->frame_sources[hit->first + n]->filename, "bear-hit_right_" + std::to_string(n));
        // The layout gave these frames pivot 0, yet each reads 0.5.
        EXPECT_FLOAT_EQ(db->frames[hit->first + n].pivot_x, 0.5f);
    }
    const Sprite_Animation* absent = db->Get_Animation(Sprite_Assets::list_id_attack_spikes_spawn);
    // An animation with no frames still gets a first index, here SPRITE_ID_COUNT, with count 0.
    EXPECT_EQ(absent->count, 0);
    EXPECT_EQ(absent->first, SPRITE_ID_COUNT);
    const Sprite_Animation* gold = db->Get_Animation(Sprite_Assets::list_id_trail_sword_animated_gold);
    // The gold trail frame comes right after the six bear frames, which is the + 6 + 1 in the
    // frame count above.
    EXPECT_EQ(gold->first, SPRITE_ID_COUNT + 6);
    EXPECT_EQ(gold->count, 1);
    EXPECT_EQ(db->frames[gold->first].texture, atlases->texture_handles[int(Sprite_Atlas::trail)]);
}

}  // namespace
