// The font set over real font descriptions, loaded by the resource manager from
// loose files and reloaded when one changes on disk.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/graphics/format_handlers.h"
#include "engine/reflection/engine_data_types.h"
#include "game/assets/asset_manifest.h"
#include "engine/resources/resource_bundle.h"
#include "engine/resources/resource_loader.h"
#include "engine/resources/resource_manager.h"
#include "engine/text/text_font.h"
#include "support/resource_waits.h"
#include "support/temp_folder.h"

namespace {

std::string Font_Xml(int line_height, const std::vector<int>& chars) {
    std::string xml = "<font><info size=\"32\"/><common lineHeight=\"" + std::to_string(line_height) + "\"/><chars>";
    for (const int id : chars) xml += "<char id=\"" + std::to_string(id) + "\" xadvance=\"10\"/>";
    return xml + "</chars></font>";
}

std::string Description_Path(int font) {
    return Loose_File_Path(Get_Asset_Path(Find_Asset_Index(FONT_TABLE[font].description_asset_name)));
}

struct Font_Files : testing::Test {
    Temp_Folder folder;
    std::filesystem::path previous = std::filesystem::current_path();
    std::unique_ptr<Resource_Manager> manager;
    std::shared_ptr<Resource_Bundle> bundle;

    Font_Files() {
        std::filesystem::current_path(folder.Path());
        std::vector<Resource_Bundle_Row> rows;
        for (int font = 0; font < FONT_COUNT; ++font) {
            folder.Write(Description_Path(font), Font_Xml(40, {'A'}));
            const int32_t id = Find_Asset_Index(FONT_TABLE[font].description_asset_name);
            rows.push_back({Get_Asset_Description(Asset_Manifest[id]), id});
        }
        manager = Resource_Manager::Create("no_such_archive.zip", true);
        Register_Format_Handlers(*manager);
        bundle = Resource_Bundle::Create(rows.data(), int32_t(rows.size()));
        Load_Bundle_Now(*manager, *bundle);
    }
    ~Font_Files() override {
        bundle.reset();
        manager.reset();
        std::filesystem::current_path(previous);
    }
};

TEST_F(Font_Files, Line_Height_Changes_Belong_To_The_Font_Not_To_The_Shared_Description) {
    ASSERT_TRUE(bundle->Is_Loaded());
    struct Row {
        int font;
        int line_height;
    };
    const Row rows[] = {{15, 36}, {19, 38}, {20, 34}, {0, 40}, {16, 40}};
    // A second set over the same descriptions (a language change, a restart of
    // the game object) must not move the lines again.
    Font_Set first(*bundle, GAME_ASSET_CATALOGUE);
    Font_Set second(*bundle, GAME_ASSET_CATALOGUE);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.font);
        EXPECT_EQ(first.fonts[row.font]->Get_Line_Height(), row.line_height);
        EXPECT_EQ(second.fonts[row.font]->Get_Line_Height(), row.line_height);
        EXPECT_EQ(first.fonts[row.font]->Get_Font()->common.lineHeight, 40);
    }

    // The speech font's description changes on disk: the reloaded one keeps the
    // font's change, and the font finds the glyphs it now has.
    bool reloaded = false;
    const int32_t speech = Find_Asset_Index(FONT_TABLE[15].description_asset_name);
    manager->Set_On_Reloaded([&](int32_t asset_id) {
        first.On_Asset_Reloaded(asset_id);
        reloaded = reloaded || asset_id == speech;
    });
    folder.Write(Description_Path(15), Font_Xml(50, {'A', 'B'}));
    ASSERT_TRUE(Touch_Until_Reloaded(*manager, folder, Description_Path(15), [&] { return reloaded; }));
    EXPECT_EQ(first.fonts[15]->Get_Line_Height(), 46);
    EXPECT_NE(first.fonts[15]->Find_Char('B'), nullptr);
    EXPECT_NE(first.fonts[15]->Find_Glyph_Frame('B'), nullptr);
    EXPECT_EQ(first.fonts[19]->Get_Line_Height(), 38);
}

}  // namespace
