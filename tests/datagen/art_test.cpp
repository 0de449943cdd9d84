// The generated pictures, read as the game reads them: every atlas layout
// parses through the reflected reader and holds every sprite and animation
// frame the sprite database asks of it, and every picture of the manifest
// decodes at the channel count its users expect.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "datagen/data_files.h"
#include "engine/core/hash.h"
#include "engine/reflection/engine_data_types.h"
#include "engine/reflection/reflected_json.h"
#include "engine/reflection/type_registry.h"
#include "game/assets/asset_manifest.h"
#include "game/assets/sprite_tables.h"

#include <stb/stb_image.h>

namespace {

// Holds a picture's size and the channel count stored in the file header, plus its pixels
// converted to the requested channel count.
struct Decoded {
    int width = 0, height = 0, own_channels = 0;
    std::vector<uint8_t> pixels;  // at the asked channel count
};

// Reads the header first so own_channels reflects the file itself, then decodes while converting
// to the requested channels. It returns a Decoded with width 0 and no pixels if either step fails.
// The pixel length is w*h*channels; for example, 64x64 at 4 channels gives 16384 bytes.
Decoded Decode(const std::string& bytes, int channels) {
    Decoded d;
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    int length = int(bytes.size());
    if (!stbi_info_from_memory(data, length, &d.width, &d.height, &d.own_channels)) return {};
    int w = 0, h = 0, n = 0;
    stbi_uc* pixels = stbi_load_from_memory(data, length, &w, &h, &n, channels);
    if (!pixels) return {};
    d.pixels.assign(pixels, pixels + size_t(w) * size_t(h) * size_t(channels));
    stbi_image_free(pixels);
    return d;
}

// One sprite atlas: its parsed layout, its frames indexed by filename, and the pixel size of its
// texture.
struct Atlas {
    TexturePacker::Sprite_Layout layout;
    // These pointers point into layout.frames, so that vector must not grow or be replaced once
    // the map has been filled.
    std::map<std::string, const TexturePacker::Sprite_Frame*> frames;
    int width = 0, height = 0;
};

class Generated_Art : public ::testing::Test {
protected:
    // Parses every atlas once for the whole suite. Each layout goes through the reflected JSON
    // reader, and each texture is decoded to learn its size.
    static void SetUpTestSuite() {
        // Allocated here and freed in TearDownTestSuite. There is one entry per atlas, indexed by
        // the same number the sprite tables store in their atlas field.
        atlases = new Atlas[SPRITE_ATLAS_COUNT];
        Type_Registry registry;
        Register_Engine_Data_Types(registry);
        // The registry is searched by the Djb2 hash of the qualified type name. A null result
        // stops the suite setup before any layout is read.
        const Type_Descriptor* type = registry.Find_Type(Djb2_Hash("TexturePacker::Sprite_Layout"));
        ASSERT_NE(type, nullptr);
        for (int a = 0; a < SPRITE_ATLAS_COUNT; ++a) {
            Atlas& atlas = atlases[a];
            std::string text = Read_Data_File(Get_Asset_Path(SPRITE_ATLAS_TABLE[a].layout_asset_id));
            // Preset to true, so the check below passes only if the reader sets it to false.
            bool failed = true;
            Deserialize_Instance_Json(text.data(), text.size(), type, &atlas.layout, true, &failed);
            EXPECT_FALSE(failed) << SPRITE_ATLAS_TABLE[a].layout_asset_name;
            for (const TexturePacker::Sprite_Frame& f : atlas.layout.frames) atlas.frames.emplace(f.filename, &f);
            // Decoded only for its width and height, which bound the frame rectangles in the first
            // test.
            Decoded picture = Decode(Read_Data_File(Get_Asset_Path(SPRITE_ATLAS_TABLE[a].texture_asset_id)), 4);
            atlas.width = picture.width;
            atlas.height = picture.height;
        }
    }
    static void TearDownTestSuite() {
        delete[] atlases;
        atlases = nullptr;
    }
    static Atlas* atlases;
};

Atlas* Generated_Art::atlases = nullptr;

TEST_F(Generated_Art, Every_Atlas_Frame_Lies_Inside_Its_Picture_And_Names_It) {
    for (int a = 0; a < SPRITE_ATLAS_COUNT; ++a) {
        const Atlas& atlas = atlases[a];
        SCOPED_TRACE(SPRITE_ATLAS_TABLE[a].layout_asset_name);
        // A width of 0 means the texture did not decode, and every bounds check below would
        // compare against zero.
        ASSERT_GT(atlas.width, 0);
        EXPECT_LE(atlas.width, 2048);
        EXPECT_LE(atlas.height, 2048);
        std::string picture_path = Get_Asset_Path(SPRITE_ATLAS_TABLE[a].texture_asset_id);
        // The layout's meta.image must equal the texture's file name, meaning the manifest path
        // after its last backslash.
        EXPECT_EQ(picture_path.substr(picture_path.find_last_of('\\') + 1), atlas.layout.meta.image);
        // The map keeps one frame per filename, so a map smaller than the frame list means some
        // name repeats.
        EXPECT_EQ(atlas.frames.size(), atlas.layout.frames.size()) << "frame names repeat";
        for (const TexturePacker::Sprite_Frame& f : atlas.layout.frames) {
            EXPECT_GT(f.frame.w, 0) << f.filename;
            EXPECT_GT(f.frame.h, 0) << f.filename;
            EXPECT_GE(f.frame.x, 0) << f.filename;
            EXPECT_GE(f.frame.y, 0) << f.filename;
            // Rectangles are compared as floats against the decoded texture size. A frame may end
            // exactly on the right or bottom edge.
            EXPECT_LE(f.frame.x + f.frame.w, float(atlas.width)) << f.filename;
            EXPECT_LE(f.frame.y + f.frame.h, float(atlas.height)) << f.filename;
            // A trimmed frame keeps its place inside the untrimmed source.
            EXPECT_LE(f.spriteSourceSize.x + f.spriteSourceSize.w, f.sourceSize.w) << f.filename;
            EXPECT_LE(f.spriteSourceSize.y + f.spriteSourceSize.h, f.sourceSize.h) << f.filename;
            // trimmed must be set exactly when the kept rectangle is narrower or shorter than the
            // untrimmed source.
            EXPECT_EQ(f.trimmed, f.spriteSourceSize.w != f.sourceSize.w || f.spriteSourceSize.h != f.sourceSize.h)
                << f.filename;
        }
        // No two frames share a pixel, but for the closing frame of a loop,
        // which is its first frame's rectangle again.
        const auto& all = atlas.layout.frames;
        // True when first ends in "_0" and other shares everything before that "0". For example,
        // with first "walk_0" and other "walk_8", cut is 4, the "_0" suffix matches, and both
        // begin with "walk_".
        auto closes = [](const std::string& first, const std::string& other) {
            const size_t cut = first.size() - 2;
            return first.compare(cut, 2, "_0") == 0 && other.compare(0, cut + 1, first, 0, cut + 1) == 0;
        };
        for (size_t i = 0; i < all.size(); ++i)
            for (size_t k = i + 1; k < all.size(); ++k) {
                const TexturePacker::Sprite_Rect &a = all[i].frame, &b = all[k].frame;
                // Two rectangles are apart when one ends at or before the other starts on either
                // axis, so frames that only touch at an edge count as apart.
                bool apart = a.x + a.w <= b.x || b.x + b.w <= a.x || a.y + a.h <= b.y || b.y + b.h <= a.y;
                const bool same = a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
                // Only identical rectangles with the "_0" pairing are excused. Pairs are tested in
                // list order with the earlier frame as first, so the "_0" frame must come before
                // its closing copy.
                if (same && closes(all[i].filename, all[k].filename)) continue;
                EXPECT_TRUE(apart) << all[i].filename << " overlaps " << all[k].filename;
            }
    }
}

TEST_F(Generated_Art, Every_Named_Sprite_Is_In_The_Atlas_The_Database_Opens_For_It) {
    // The frame must be in the atlas the row names, not merely in some atlas.
    for (const Sprite_Table_Row& row : SPRITE_TABLE)
        EXPECT_TRUE(atlases[int(row.atlas)].frames.count(row.frame_name)) << row.frame_name;
    // The debug sprites are there to show trimmed frames.
    const TexturePacker::Sprite_Frame* corner = atlases[int(Sprite_Atlas::game)].frames["debug_trimmed_lu"];
    ASSERT_NE(corner, nullptr);
    EXPECT_TRUE(corner->trimmed);
}

TEST_F(Generated_Art, Every_Animation_Has_Frames_Numbered_From_Zero_Without_Gaps) {
    for (const Sprite_Animation_Table_Row& row : SPRITE_ANIMATION_TABLE) {
        const Atlas& atlas = atlases[int(row.atlas)];
        std::string prefix = std::string(row.base_name) + "_";
        // Every frame named "<base>_<number>", in whichever atlas.
        std::set<int> numbers;
        for (int a = 0; a < SPRITE_ATLAS_COUNT; ++a)
            for (const auto& [name, frame] : atlases[a].frames) {
                // Names that start with the prefix but continue with anything other than digits,
                // such as "walk_idle", are not frames of this animation and are skipped.
                if (name.compare(0, prefix.size(), prefix) != 0) continue;
                std::string rest = name.substr(prefix.size());
                if (rest.empty() || rest.find_first_not_of("0123456789") != std::string::npos) continue;
                // A numbered frame found in any atlas other than the row's own fails here.
                EXPECT_EQ(a, int(row.atlas)) << name << " lies in another atlas";
                numbers.insert(std::stoi(rest));
            }
        ASSERT_GE(numbers.size(), 2u) << row.base_name;
        // The numbers run from 0 to n-1 with no gap exactly when the smallest is 0 and the largest
        // is count-1. For example, {0,1,2} passes, while {0,1,3} has a largest value of 3 against
        // a count of 3.
        EXPECT_EQ(*numbers.begin(), 0) << row.base_name;
        EXPECT_EQ(*numbers.rbegin(), int(numbers.size()) - 1) << row.base_name << " has a gap";
        EXPECT_TRUE(atlas.frames.count(prefix + "0")) << row.base_name;
    }
}

TEST(Generated_Pictures, Every_Png_Of_The_Manifest_Decodes_At_Its_Channel_Count) {
    int checked = 0;
    for (const Asset_Manifest_Entry& entry : Asset_Manifest) {
        if (!entry.path) continue;
        std::string path = entry.path;
        // Only paths ending in ".png" are checked. The length guard keeps the compare from
        // starting before the string.
        if (path.size() < 4 || path.compare(path.size() - 4, 4, ".png") != 0) continue;
        SCOPED_TRACE(path);
        std::string bytes = Read_Data_File(path);
        ASSERT_FALSE(bytes.empty());
        // Images read on the CPU ask for the count in their options; textures take the file's own.
        int wanted = entry.options ? entry.options[0] : 4;
        Decoded d = Decode(bytes, wanted);
        ASSERT_GT(d.width, 0);
        ASSERT_GT(d.height, 0);
        // Confirms the decoder converted to the wanted count; for example, a 64x64 picture read at
        // 1 channel must yield 4096 bytes.
        EXPECT_EQ(d.pixels.size(), size_t(d.width) * size_t(d.height) * size_t(wanted));
        if (entry.options) {
            EXPECT_EQ(d.own_channels, entry.options[0]) << "stored at the count it is read at";
        }
        ++checked;
    }
    EXPECT_EQ(checked, 68);  // every picture asset, the font pages included
}

// The tile sheet's meta texels: zero wherever grass may grow and props may
// stand (open ground and grass terrains), non-zero where other ground covers it.
TEST(Generated_Pictures, Tile_Meta_Image_Matches_The_Sheet) {
    // The sheet is read as RGBA for its alpha, and the meta image as one byte per texel. Both are
    // 2048x1024, so they share one pixel grid.
    Decoded sheet = Decode(Read_Data_File("gfx\\tiles\\tiles_default.png"), 4);
    Decoded meta = Decode(Read_Data_File("gfx\\tiles\\tiles_default_meta.png"), 1);
    ASSERT_EQ(sheet.width, 2048);
    ASSERT_EQ(sheet.height, 1024);
    ASSERT_EQ(meta.width, sheet.width);
    ASSERT_EQ(meta.height, sheet.height);
    // Tiles are 64x64 texels, 32 per row across the 2048-wide sheet. Tile 33 starts at x 64, y 64,
    // and tile 342 at x 1408, y 640.
    auto tile_meta = [&](int tile, bool& all_zero, bool& all_set) {
        all_zero = all_set = true;
        int x0 = tile % 32 * 64, y0 = tile / 32 * 64;
        for (int y = y0; y < y0 + 64; ++y)
            for (int x = x0; x < x0 + 64; ++x) {
                // The meta image has one channel, so texel (x, y) is byte y*2048+x.
                bool set = meta.pixels[size_t(y) * 2048 + size_t(x)] != 0;
                all_zero = all_zero && !set;
                all_set = all_set && set;
            }
    };
    struct Full_Tile {
        const char* terrain;
        int tile;
        bool blocks;
    };
    // Full tiles of some terrains (the "tile" each terrain names in the tile set).
    const Full_Tile FULL[] = {{"Grass 1", 33, false}, {"Grass Tech", 342, false}, {"Sand", 38, true},
                              {"Road", 59, true},     {"Lake", 225, true},        {"Tech", 321, true}};
    // A grass tile must be zero throughout and a blocking tile non-zero throughout. A tile that
    // mixes both values fails one of the two checks.
    for (const Full_Tile& t : FULL) {
        bool all_zero = false, all_set = false;
        tile_meta(t.tile, all_zero, all_set);
        EXPECT_EQ(all_zero, !t.blocks) << t.terrain;
        EXPECT_EQ(all_set, t.blocks) << t.terrain;
    }
    // Meta texels only where the sheet draws something.
    size_t stray = 0;
    // Meta texel i corresponds to sheet pixel i, whose alpha is byte i*4+3. A non-zero meta texel
    // under fully transparent sheet pixels counts as stray.
    for (size_t i = 0; i < meta.pixels.size(); ++i)
        if (meta.pixels[i] != 0 && sheet.pixels[i * 4 + 3] == 0) ++stray;
    EXPECT_EQ(stray, 0u);
}

}  // namespace
