// The skeleton set: the two atlases converted from the sprite atlases, the
// 32 skeletons read from the data set's files over them, and what happens when
// an atlas or a file is missing or damaged.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>

#include "engine/graphics/asset_data.h"
#include "engine/graphics/texture.h"
#include "engine/reflection/engine_data_types.h"
#include "engine/resources/resource_bundle.h"
#include "engine/resources/resource_types.h"
#include "game/assets/asset_manifest.h"
#include "game/assets/sprite_tables.h"
#include "game/schema/enums_assets.h"
#include "game/schema/value_enums.h"
#include "game/sim/spine_skeleton_instance.h"
#include "game/sim/spine_skeleton_set.h"
#include "support/log_capture.h"

namespace {

// The main load group as far as the set reads it: the two atlases (their
// layouts list every sprite table frame of the atlas, plus whatever a test
// adds) and the skeleton files, read from the generated data set.
class Test_Bundle final : public Resource_Bundle {
public:
    // Sets up both 1024 x 512 textures, then places each sprite table frame of the game and
    // uniques atlases in a 32-pixel grid, then reads each skeleton file into files; all of this is
    // plain storage until Publish makes handles for it.
    Test_Bundle() {
        for (int a = 0; a < 2; ++a) {
            textures[a].name = 10 + a;
            textures[a].width = 1024.0f;
            textures[a].height = 512.0f;
            textures[a].channels = 4;
        }
        int placed = 0;
        for (const Sprite_Table_Row& row : SPRITE_TABLE) {
            // Atlas 0 takes the game frames and atlas 1 the uniques frames; frames of any other
            // atlas are skipped and take no grid place.
            const int a = row.atlas == uint8_t(Sprite_Atlas::game) ? 0 : row.atlas == uint8_t(Sprite_Atlas::uniques) ? 1 : -1;
            if (a < 0) continue;
            // The grid is 32 cells wide and wraps after 16 rows, so place 33 lands at (32, 32) and
            // place 512 lands back on (0, 0); every frame is 30 x 30.
            Add_Frame(a, row.frame_name, float(placed % 32 * 32), float(placed / 32 % 16 * 32), 30, 30);
            ++placed;
        }
        layouts[0].meta.image = "game_sprites_full_res.png";
        layouts[1].meta.image = "game_sprites_uniques_full_res.png";
        // Each asset id in the inclusive range from the berserker to the witch skeleton is read,
        // keyed by its id.
        for (int32_t asset = Assets::spine_berserker_skel; asset <= Assets::spine_witch_skel; ++asset) {
            std::string path = Get_Asset_Path(asset);
            // Backslashes become slashes so the path can be joined to the build folder path.
            for (char& c : path)
                if (c == '\\') c = '/';
            // The generated data set lives in the build folder, wherever the
            // test program is started from.
            const std::string full = std::string(HM_BUILD_DIR_PATH) + "/" + path;
            std::ifstream in(full, std::ios::binary);
            // A missing file fails the test but does not stop the loop: the stream yields nothing,
            // so that asset gets an empty string.
            if (!in) ADD_FAILURE() << "the data set has no " << full << " (build the datagen_skel_run target)";
            std::stringstream bytes;
            bytes << in.rdbuf();
            files[asset] = bytes.str();
        }
    }
    // Handles given out may outlive the bundle, so their data is cleared rather than left pointing
    // at this bundle's members.
    ~Test_Bundle() override {
        for (auto& [id, handle] : handles) handle->data = nullptr;
    }

    void Add_Frame(int atlas, const std::string& name, float x, float y, float w, float h) {
        TexturePacker::Sprite_Frame frame;
        frame.filename = name;
        frame.frame = {x, y, w, h};
        // The source size is 2 wider and 4 taller than the frame: a 64 x 32 frame gives a 66 x 36
        // original size on its region.
        frame.spriteSourceSize = {0, 0, w + 2, h + 4};
        layouts[atlas].frames.push_back(frame);
    }
    // Makes every handle; call once the test has changed what it wants.
    void Publish() {
        const int32_t texture_ids[2] = {Assets::gfx_game_game_sprites_full_res_tex,
                                        Assets::gfx_game_game_sprites_uniques_full_res_tex};
        const int32_t layout_ids[2] = {Assets::gfx_game_game_sprites_full_res_sprite_layout,
                                       Assets::gfx_game_game_sprites_uniques_full_res_sprite_layout};
        for (int a = 0; a < 2; ++a) {
            // With texture_loaded false the texture handle exists but holds nothing, which the set
            // treats as a texture not loaded; layouts are always published.
            Entry(texture_ids[a])->data = texture_loaded ? &textures[a] : nullptr;
            Entry(layout_ids[a])->data = &layouts[a];
        }
        // Each raw record points into the string held in files, so files must not change after
        // Publish or the pointer no longer matches.
        for (auto& [asset, bytes] : files) {
            raw[asset] = {reinterpret_cast<uint8_t*>(bytes.data()), int32_t(bytes.size()), nullptr};
            Entry(asset)->data = &raw[asset];
        }
    }

    // The loader calls do nothing: everything is published up front and Is_Loaded always reports
    // true.
    void Request_All(Resource_Manager&) override {}
    bool Is_Loaded() const override { return true; }
    void Release_All() override {}
    std::shared_ptr<Resource_Provider> Get_Provider() const override { return nullptr; }
    Resource_Type_Id Get_Type(int32_t) const override { return 0; }
    const char* Get_Path(int32_t asset_id) const override { return Get_Asset_Path(asset_id); }
    // Only assets given a handle by Publish count as present; an erased file therefore is not
    // contained.
    bool Contains(int32_t asset_id) const override { return handles.count(asset_id) == 1; }
    // The type is ignored; an asset Publish never saw gives a null handle.
    Resource_Handle Get(Resource_Type_Id, int32_t asset_id) const override {
        const auto found = handles.find(asset_id);
        return found == handles.end() ? nullptr : found->second;
    }

    Texture_Data textures[2];
    TexturePacker::Sprite_Layout layouts[2];
    std::map<int32_t, std::string> files;
    bool texture_loaded = true;

private:
    // Creates a handle on first use and reuses it afterwards, so publishing again updates the same
    // handle objects.
    Resource_Handle& Entry(int32_t asset) {
        Resource_Handle& handle = handles[asset];
        if (!handle) handle = std::make_shared<Resource_Entry>();
        return handle;
    }
    std::map<int32_t, Resource_Handle> handles;
    std::map<int32_t, Raw_Data> raw;
};

int Count_With_Prefix(const TexturePacker::Sprite_Layout& layout, const char* prefix) {
    int count = 0;
    // rfind from position 0 matches only at the start, so this counts frames whose name begins
    // with the prefix.
    for (const auto& frame : layout.frames) count += frame.filename.rfind(prefix, 0) == 0;
    return count;
}

TEST(Spine_Skeleton_Set, Reads_Every_Skeleton_Over_Its_Converted_Atlas) {
    auto bundle = std::make_unique<Test_Bundle>();
    // One frame per atlas outside its skeleton prefix, so both atlases have something to filter.
    bundle->Add_Frame(0, "objects/not_a_skeleton_part", 0, 0, 8, 8);
    bundle->Add_Frame(1, "particles/neither", 0, 0, 8, 8);
    bundle->Publish();
    Log_Capture log;
    std::unique_ptr<Spine_Skeleton_Set> set = Spine_Skeleton_Set::Create(*bundle);
    ASSERT_NE(set, nullptr);
    EXPECT_FALSE(log.Contains("ERROR loading skeleton")) << "every generated file reads";
    EXPECT_FALSE(log.Contains("has no animation"));

    // Uniques first, then the main atlas; each line's counts cover its layout.
    const int main_count = Count_With_Prefix(bundle->layouts[0], "images_main/");
    const int unique_count = Count_With_Prefix(bundle->layouts[1], "images_uniques/");
    ASSERT_GT(main_count, 0);
    // The main atlas holds at most 256 regions, so the counts below only match if every prefixed
    // frame fits.
    ASSERT_LE(main_count, 256);
    const std::vector<std::string> lines = log.Lines();
    std::vector<std::string> atlas_lines;
    for (const std::string& line : lines)
        if (line.find("Spine_Atlas::Prepare: Atlas converted") != std::string::npos) atlas_lines.push_back(line);
    ASSERT_EQ(atlas_lines.size(), 2u);
    // For example, a uniques layout of 40 frames with 30 prefixed would have to log "(30 added, 10
    // filtered)".
    EXPECT_NE(atlas_lines[0].find("(" + std::to_string(unique_count) + " added, " +
                                  std::to_string(int(bundle->layouts[1].frames.size()) - unique_count) + " filtered)"),
              std::string::npos)
        << atlas_lines[0];
    EXPECT_NE(atlas_lines[1].find("(" + std::to_string(main_count) + " added, " +
                                  std::to_string(int(bundle->layouts[0].frames.size()) - main_count) + " filtered)"),
              std::string::npos)
        << atlas_lines[1];
    EXPECT_EQ(set->Get_Atlas(0).region_count, main_count);
    EXPECT_EQ(set->Get_Atlas(1).region_count, unique_count);
    EXPECT_STREQ(set->Get_Atlas(1).page.name, "game_sprites_uniques_full_res.png");

    // Every row must read, resolve every animation it lists and give an instance.
    for (int32_t row = 0; row < SPINE_SKELETON_COUNT; ++row) {
        const Spine_Skeleton_Record* record = set->Get_Record(row);
        ASSERT_NE(record, nullptr);
        ASSERT_NE(record->data, nullptr) << row;
        for (int32_t i = 0; i < record->animation_count; ++i) EXPECT_NE(record->animations[i], nullptr) << row;
        EXPECT_NE(set->Create_Instance(row), nullptr) << row;
    }
    // Skins by id: the hero wears its own, not the king's shield.
    EXPECT_NE(set->Get_Record(0)->skins[Spine_Assets::skin_id_hero_bear_gun_sheep_loaded], nullptr);
    EXPECT_EQ(set->Get_Record(0)->skins[Spine_Assets::skin_id_skellington_king_shield_visible], nullptr);
    EXPECT_NE(set->Get_Record(15)->skins[Spine_Assets::skin_id_skellington_king_shield_visible], nullptr);
    EXPECT_NE(set->Get_Record(16)->skins[Spine_Assets::skin_id_skellington_emperor_shield_visible], nullptr);
}

TEST(Spine_Atlas, Regions_Take_Their_Frame_Rectangles_On_The_Page) {
    Test_Bundle bundle;
    // Only the probes remain, so region indices follow the order of the Add_Frame calls.
    bundle.layouts[0].frames.clear();
    bundle.Add_Frame(0, "images_main/probe", 0, 0, 64, 32);
    bundle.Add_Frame(0, "images_main/second", 512, 256, 128, 64);
    // "images_mainly/" differs from "images_main/" at the slash, so it is filtered rather than
    // added.
    bundle.Add_Frame(0, "images_mainly/not_quite", 0, 0, 4, 4);
    bundle.Publish();
    Spine_Atlas atlas;
    atlas.Prepare(bundle, Assets::gfx_game_game_sprites_full_res_tex, Assets::gfx_game_game_sprites_full_res_sprite_layout,
                  "images_main/");
    ASSERT_EQ(atlas.region_count, 2);
    EXPECT_EQ(atlas.filtered_count, 1);
    const Atlas_Region& probe = atlas.regions[0];
    EXPECT_STREQ(probe.name, "images_main/probe");
    // Texture coordinates divide by the page size: 64 / 1024 and 32 / 512 both give 0.0625.
    EXPECT_FLOAT_EQ(probe.u, 0.0f);
    EXPECT_FLOAT_EQ(probe.v, 0.0f);
    EXPECT_FLOAT_EQ(probe.u2, 0.0625f);
    EXPECT_FLOAT_EQ(probe.v2, 0.0625f);
    // The original size comes from the source size, 64 + 2 and 32 + 4.
    EXPECT_EQ(probe.original_width, 66);
    EXPECT_EQ(probe.original_height, 36);
    EXPECT_EQ(probe.page, &atlas.page);
    // Regions are chained in order and the last link is null.
    EXPECT_EQ(probe.next, &atlas.regions[1]);
    EXPECT_EQ(atlas.regions[1].next, nullptr);
    // The second frame starts at 512 / 1024 = 0.5 and ends at (256 + 64) / 512 = 0.625.
    EXPECT_FLOAT_EQ(atlas.regions[1].u, 0.5f);
    EXPECT_FLOAT_EQ(atlas.regions[1].v2, 0.625f);
    EXPECT_EQ(atlas.page.width, 1024);
    EXPECT_EQ(atlas.page.height, 512);
    EXPECT_EQ(atlas.atlas.regions, &atlas.regions[0]);
    // The page's texture is the handle's current record.
    const auto* handle = static_cast<const Resource_Handle*>(atlas.page.renderer_object);
    EXPECT_EQ((*handle)->data, &bundle.textures[0]);
}

TEST(Spine_Atlas, Too_Many_Frames_Or_No_Texture_Are_Logged) {
    Log_Capture log;
    {
        Test_Bundle bundle;
        // The 300 frames come on top of the sprite table's uniques frames; only 256 regions are
        // kept, and the chain stops at the last one.
        for (int i = 0; i < 300; ++i) bundle.Add_Frame(1, "images_uniques/many_" + std::to_string(i), 0, 0, 4, 4);
        bundle.Publish();
        Spine_Atlas atlas;
        atlas.Prepare(bundle, Assets::gfx_game_game_sprites_uniques_full_res_tex,
                      Assets::gfx_game_game_sprites_uniques_full_res_sprite_layout, "images_uniques/");
        EXPECT_EQ(atlas.region_count, 256);
        EXPECT_EQ(atlas.regions[255].next, nullptr);
        EXPECT_TRUE(log.Contains("frames of 'images_uniques/' left out; the atlas holds 256"));
    }
    {
        Test_Bundle bundle;
        // With no texture the atlas keeps no regions and its region list stays null.
        bundle.texture_loaded = false;
        bundle.Publish();
        Spine_Atlas atlas;
        atlas.Prepare(bundle, Assets::gfx_game_game_sprites_full_res_tex,
                      Assets::gfx_game_game_sprites_full_res_sprite_layout, "images_main/");
        EXPECT_EQ(atlas.region_count, 0);
        EXPECT_EQ(atlas.atlas.regions, nullptr);
        EXPECT_TRUE(log.Contains("The texture or layout of 'images_main/' is not loaded"));
    }
}

TEST(Spine_Skeleton_Set, A_Damaged_File_Or_A_Bad_Row_Gives_No_Instance) {
    Test_Bundle bundle;
    // The file cut to 40 bytes still has a handle but fails to read; the erased one gets no handle
    // at all.
    bundle.files[Assets::spine_golem_skel].resize(40);  // cut short
    bundle.files.erase(Assets::spine_witch_skel);       // not there at all
    bundle.Publish();
    Log_Capture log;
    std::unique_ptr<Spine_Skeleton_Set> set = Spine_Skeleton_Set::Create(bundle);
    ASSERT_NE(set, nullptr);
    // Both the cut file and the absent one log a read error.
    EXPECT_EQ(log.Count("ERROR loading skeleton (binary)"), 2);
    struct Case {
        int32_t row;
        const char* log_text;
    } const cases[] = {
        {19, "Skeleton row 19 was not read"},
        {18, "Skeleton row 18 was not read"},
        {-1, "No skeleton row -1"},
        {32, "No skeleton row 32"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(set->Create_Instance(c.row), nullptr) << c.row;
        EXPECT_TRUE(log.Contains(c.log_text)) << c.log_text;
    }
    // A row that was not read stays in the set with no data and no animations.
    EXPECT_EQ(set->Get_Record(19)->data, nullptr);
    EXPECT_EQ(set->Get_Record(19)->animations[0], nullptr);
    // One bad file leaves the other rows readable.
    EXPECT_NE(set->Create_Instance(17), nullptr) << "the others read";
}

TEST(Spine_Skeleton_Set, Without_The_Atlas_Texture_No_Skeleton_Finds_Its_Pictures) {
    Test_Bundle bundle;
    bundle.texture_loaded = false;
    bundle.Publish();
    Log_Capture log;
    std::unique_ptr<Spine_Skeleton_Set> set = Spine_Skeleton_Set::Create(bundle);
    // Each of the two atlases logs once that its texture is missing.
    EXPECT_EQ(log.Count("is not loaded; the atlas stays empty"), 2);
    // With both atlases empty no skeleton finds its pictures, so every file logs a read error.
    EXPECT_EQ(log.Count("ERROR loading skeleton (binary)"), SPINE_SKELETON_COUNT);
    EXPECT_EQ(set->Create_Instance(0), nullptr);
}

}  // namespace
