// A sprite layout changes on disk while the game runs: the real resource
// manager reloads it from its loose file, and the database built from it takes
// the new records instead of keeping pointers into the freed ones.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/graphics/format_handlers.h"
#include "engine/reflection/engine_data_types.h"
#include "engine/resources/resource_bundle.h"
#include "engine/resources/resource_loader.h"
#include "engine/resources/resource_manager.h"
#include "engine/scene2d/sprite_database.h"
#include "game/assets/asset_manifest.h"
#include "support/resource_waits.h"
#include "support/temp_folder.h"

namespace {

struct Frame_Rect {
    const char* name;
    int x, w;
};

std::string Layout_Json(const std::vector<Frame_Rect>& frames) {
    std::string json = "{\"frames\": [";
    for (size_t i = 0; i < frames.size(); ++i) {
        const Frame_Rect& f = frames[i];
        json += std::string(i ? ", " : "") + "{\"filename\": \"" + f.name + "\", \"frame\": {\"x\": " +
                std::to_string(f.x) + ", \"y\": 0, \"w\": " + std::to_string(f.w) + ", \"h\": 8}}";
    }
    return json + "]}";
}

TEST(Sprite_Database_Reload, A_Reloaded_Layout_Rebuilds_The_Frames_From_The_New_Records) {
    Temp_Folder folder;
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(folder.Path());
    const int32_t layout_id = Find_Asset_Index("gfx_game_game_sprites_full_res_sprite_layout");
    const int32_t texture_id = Find_Asset_Index("gfx_game_game_sprites_full_res_tex");
    const std::string layout_path = Loose_File_Path(Get_Asset_Path(layout_id));
    folder.Write(layout_path, Layout_Json({{"a", 0, 16}, {"b", 16, 16}, {"walk_0", 32, 8}, {"walk_1", 40, 8}}));

    const Sprite_Atlas_Def atlas = {"gfx_game_game_sprites_full_res_tex", "gfx_game_game_sprites_full_res_sprite_layout",
                                    texture_id, layout_id};
    const Sprite_Table_Row sprites[] = {{"id_a", "a", 0}, {"id_b", "b", 0}};
    const Sprite_Animation_Table_Row animations[] = {{"list_id_walk", "walk", 0}};
    const Sprite_Catalogue catalogue = {&atlas, 1, sprites, 2, animations, 1};
    {
        auto manager = Resource_Manager::Create("no_such_archive.zip", true);
        Register_Format_Handlers(*manager);
        const Resource_Bundle_Row rows[] = {{Get_Asset_Description(Asset_Manifest[layout_id]), layout_id}};
        auto bundle = Resource_Bundle::Create(rows, 1);
        ASSERT_TRUE(Load_Bundle_Now(*manager, *bundle));

        Sprite_Database db(catalogue, *bundle);
        ASSERT_EQ(db.frames.count, 4);
        EXPECT_EQ(db.frame_sources[0]->filename, "a");
        EXPECT_EQ(db.animations[0].count, 2);

        bool reloaded = false;
        manager->Set_On_Reloaded([&](int32_t asset_id) {
            const bool rebuilt = db.On_Asset_Reloaded(*bundle, asset_id);
            reloaded = reloaded || (asset_id == layout_id && rebuilt);
        });
        // Frame a moves and shrinks, b goes, the walk gains a frame.
        folder.Write(layout_path, Layout_Json({{"walk_2", 24, 8}, {"a", 64, 4}, {"walk_0", 32, 8}, {"walk_1", 40, 8}}));
        ASSERT_TRUE(Touch_Until_Reloaded(*manager, folder, layout_path, [&] { return reloaded; }));
        // The first frame's record is read as the render passes read it.
        EXPECT_EQ(db.frame_sources[0]->filename, "a");

        const auto* layout = static_cast<const TexturePacker::Sprite_Layout*>(bundle->Get_Sprite_Layout(layout_id)->data);
        ASSERT_NE(layout, nullptr);
        ASSERT_EQ(db.frames.count, 5);
        // Every record the database points at is one of the layout that is loaded now.
        for (const TexturePacker::Sprite_Frame* source : db.frame_sources) {
            if (!source) continue;
            EXPECT_GE(source, layout->frames.data());
            EXPECT_LT(source, layout->frames.data() + layout->frames.size());
        }
        EXPECT_FLOAT_EQ(db.frames[0].width, 4.0f);
        EXPECT_EQ(db.frame_sources[1], nullptr);  // b keeps its slot with a placeholder
        EXPECT_EQ(db.animations[0].count, 3);
        EXPECT_EQ(db.frame_sources[db.animations[0].first + 2]->filename, "walk_2");
        // An asset the database was not built from changes nothing.
        EXPECT_FALSE(db.On_Asset_Reloaded(*bundle, Find_Asset_Index("gfx_ui_ui_full_res_sprite_layout")));
    }
    std::filesystem::current_path(previous);
}

}  // namespace
