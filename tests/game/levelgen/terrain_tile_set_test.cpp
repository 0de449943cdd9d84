// The terrain tile set resource: sheet geometry, texture coordinates, variants
// by terrain and corner mask, the handler's steps, and files that are not
// tile sets the game can use.
#include <gtest/gtest.h>

#include "game/levelgen/terrain_tile_set_handler.h"
#include "support/log_capture.h"

#include <json/json.h>

#include <cstring>
#include <memory>
#include <sstream>
#include <string>

namespace {

// Parses the text with jsoncpp and takes ownership of the raw set that the handler's Build
// returns.
std::unique_ptr<Terrain_Tile_Set> Build(const std::string& json) {
    Json::Value root;
    std::istringstream(json) >> root;
    return std::unique_ptr<Terrain_Tile_Set>(Terrain_Tile_Set_Handler::Build(root));
}

// A 1024 x 1024 sheet of 64 x 64 tiles with the first four terrains, plus `tiles`.
std::string Sheet(const std::string& tiles, const std::string& extra = "") {
    // extra is spliced into the terrains array after the four grass entries, so it must start with
    // a comma. tiles becomes the body of the tiles object.
    return R"({"imagewidth": 1024, "imageheight": 1024, "tilewidth": 64, "tileheight": 64, "margin": 0,
               "spacing": 0, "tilecount": 256, "terrains": [{"name": "Grass 1"}, {"name": "Grass 2"},
               {"name": "Grass 3"}, {"name": "Grass 4"})" +
           extra + R"(], "tiles": {)" + tiles + "}}";
}

TEST(Terrain_Tile_Set, Sheet_Geometry_And_Texture_Coordinates) {
    const auto set = Build(Sheet(""));
    EXPECT_EQ(set->columns, 16);
    EXPECT_EQ(set->rows, 16);
    ASSERT_EQ(set->Tile_Count(), 256);
    // Tile 17 is row 1, column 1 of a 16-wide grid. Its top-left corner 0 is 64 / 1024 = 0.0625 on
    // both axes, corner 3 at the bottom right is 0.125, and corner 1 is the top right.
    const Terrain_Tile_Uvs& uvs = set->tile_uvs[17];
    EXPECT_FLOAT_EQ(uvs.corners[0].x, 0.0625f);
    EXPECT_FLOAT_EQ(uvs.corners[0].y, 0.0625f);
    EXPECT_FLOAT_EQ(uvs.corners[3].x, 0.125f);
    EXPECT_FLOAT_EQ(uvs.corners[3].y, 0.125f);
    EXPECT_FLOAT_EQ(uvs.corners[1].x, 0.125f);
    EXPECT_FLOAT_EQ(uvs.corners[1].y, 0.0625f);
    EXPECT_EQ(set->tile_uvs_fixed[17].corners[0][0], 4096);  // 0.0625 * 65535, rounded
    // Tile 255's bottom-right corner is 1.0, which maps to 65535.
    EXPECT_EQ(set->tile_uvs_fixed[255].corners[3][1], 65535);

    // Margin and spacing move every tile and shrink the grid.
    const auto spaced = Build(R"({"imagewidth": 100, "imageheight": 50, "tilewidth": 30, "tileheight": 20,
                                  "margin": 2, "spacing": 4, "terrains": [], "tiles": {}})");
    // The stride is tile width plus spacing, 30 + 4.
    EXPECT_EQ(spaced->stride_x, 34);
    EXPECT_EQ(spaced->columns, 2);  // (4 + 100 - 4) / 34
    EXPECT_EQ(spaced->rows, 2);     // (4 + 50 - 4) / 24
    // Tile 1 starts at the margin plus one stride, 2 + 34 = 36 pixels of a 100-pixel sheet.
    EXPECT_FLOAT_EQ(spaced->tile_uvs[1].corners[0].x, 36.0f / 100.0f);
}

TEST(Terrain_Tile_Set, Tiles_Are_Listed_By_Terrain_And_Corner_Mask) {
    // Corner i sets bit i of the mask. Tile 5 covers corners 0, 1 and 3 with terrain 3, so its
    // mask is 1 + 2 + 8 = 11.
    const auto set = Build(Sheet(R"("5": {"terrain": [3, 3, -1, 3]}, "6": {"terrain": [0, 0, 0, 0]},
                                    "7": {"terrain": [0, 0, 0, 0]}, "8": {"terrain": [-1, 2, -1, 1]})"));
    const Terrain_Tile_Variants& corner = set->Get_Variants(3, 11);
    ASSERT_EQ(corner.count, 1);
    EXPECT_EQ(corner.tile_ids[0], 5);
    const Terrain_Tile_Variants& full = set->Get_Variants(0, 15);
    ASSERT_EQ(full.count, 2);  // two variants of one picture, the picker chooses
    EXPECT_EQ(full.tile_ids[1], 7);
    // The last covered corner names the terrain; the mask has every covered corner.
    EXPECT_EQ(set->Get_Variants(1, 10).count, 1);
    // Terrain -1, terrain 20 and mask 16 are out of range and give an empty list.
    EXPECT_EQ(set->Get_Variants(-1, 3).count, 0);
    EXPECT_EQ(set->Get_Variants(20, 3).count, 0);
    EXPECT_EQ(set->Get_Variants(0, 16).count, 0);
}

TEST(Terrain_Tile_Set, Entries_That_Do_Not_Fit_Are_Skipped_With_A_Line) {
    struct Case {
        const char* tiles;
        const char* extra_terrains;
        const char* line;
    };
    // Each entry is left out with its line: it covers no corner, names a terrain the set lacks or
    // gives a non-number, has a short or non-list corner entry, or has a key that is no tile id
    // from 0 to 255. The last two cases add a terrain the game does not know and a fifth variant
    // for one slot.
    const Case CASES[] = {
        {R"("3": {"terrain": [-1, -1, -1, -1]})", "", "covers no corner"},
        {R"("3": {"terrain": [0, 0, 7, 0]})", "", "names a terrain the set does not have"},
        {R"("3": {"terrain": [0, "x", 0, 0]})", "", "names a terrain the set does not have"},
        {R"("3": {"terrain": [0, 0, 0]})", "", "list of four corner terrains"},
        {R"("3": 5)", "", "list of four corner terrains"},
        {R"("abc": {"terrain": [0, 0, 0, 0]})", "", "is not a tile of the"},
        {R"("-1": {"terrain": [0, 0, 0, 0]})", "", "is not a tile of the"},
        {R"("256": {"terrain": [0, 0, 0, 0]})", "", "is not a tile of the"},
        {R"("3": {"terrain": [4, 4, 4, 4]})", R"(, {"name": "Lava"})", "is not a terrain of the game"},
        {R"("1": {"terrain": [0, 0, 0, 0]}, "2": {"terrain": [0, 0, 0, 0]}, "3": {"terrain": [0, 0, 0, 0]},
            "4": {"terrain": [0, 0, 0, 0]}, "5": {"terrain": [0, 0, 0, 0]})",
         "", "a variant too many"},
    };
    for (const Case& c : CASES) {
        SCOPED_TRACE(c.line);
        Log_Capture log;
        const auto set = Build(Sheet(c.tiles, c.extra_terrains));
        EXPECT_TRUE(log.Contains(c.line));
        int listed = 0;
        for (int t = 0; t < TERRAIN_TILE_TYPE_COUNT; ++t)
            for (int m = 0; m < TERRAIN_TILE_MASK_COUNT; ++m) listed += set->Get_Variants(t, m).count;
        // At most four variants stay: only the five-tile case has valid entries, and its fifth is
        // refused.
        EXPECT_LE(listed, 4);
    }
}

TEST(Terrain_Tile_Set, Files_That_Are_No_Usable_Tile_Set_Give_An_Empty_Set) {
    // Not an object, a zero or missing tile size, a size given as text, a negative spacing, a
    // margin that is an object, and a sheet of a million by a million one-pixel tiles.
    const char* const FILES[] = {
        "[1, 2, 3]",
        R"({"imagewidth": 1024, "imageheight": 1024, "tilewidth": 0, "tileheight": 64})",
        R"({"imagewidth": 1024, "imageheight": 1024, "tilewidth": 64})",
        R"({"imagewidth": "wide", "imageheight": 1024, "tilewidth": 64, "tileheight": 64})",
        R"({"imagewidth": 1024, "imageheight": 1024, "tilewidth": 64, "tileheight": 64, "spacing": -70})",
        R"({"imagewidth": 1024, "imageheight": 1024, "tilewidth": 64, "tileheight": 64, "margin": {}})",
        R"({"imagewidth": 1000000, "imageheight": 1000000, "tilewidth": 1, "tileheight": 1})",
    };
    for (const char* file : FILES) {
        SCOPED_TRACE(file);
        Log_Capture log;
        const auto set = Build(file);
        EXPECT_EQ(set->Tile_Count(), 0);
        EXPECT_TRUE(log.Contains("sizes are missing or unusable"));
    }
}

TEST(Terrain_Tile_Set, The_Handler_Reads_Text_Buffers_And_Refuses_Broken_Json) {
    Terrain_Tile_Set_Handler handler;
    const std::string text = Sheet(R"("6": {"terrain": [0, 0, 0, 0]})");
    // The buffer holds one byte more than asked for, and that byte is zero, as checked below.
    Resource_Buffer buffer = handler.Allocate_Buffer(int32_t(text.size()));
    ASSERT_NE(buffer.data, nullptr);
    memcpy(buffer.data, text.data(), text.size());
    EXPECT_EQ(buffer.data[text.size()], 0);
    Resource_Description description;
    description.path = "terrain\\tiles_default.terrain.json";
    void* loaded = handler.Load(description, buffer);
    // Prepare hands back the same object that Load made, and Free releases it.
    void* prepared = handler.Prepare(loaded, nullptr, 0);
    ASSERT_EQ(prepared, loaded);
    EXPECT_EQ(static_cast<Terrain_Tile_Set*>(prepared)->Get_Variants(0, 15).count, 1);
    handler.Free(prepared);

    // A truncated document and 5000 nested brackets both fail to parse, yet Load still returns an
    // empty set rather than null and writes a line.
    for (const std::string& broken : {std::string("{\"imagewidth\": "), std::string(5000, '[')}) {
        Log_Capture log;
        Resource_Buffer bad = handler.Allocate_Buffer(int32_t(broken.size()));
        memcpy(bad.data, broken.data(), broken.size());
        void* empty = handler.Load(description, bad);
        ASSERT_NE(empty, nullptr);
        EXPECT_EQ(static_cast<Terrain_Tile_Set*>(empty)->Tile_Count(), 0);
        EXPECT_TRUE(log.Contains("is not valid JSON"));
        handler.Free(empty);
    }
}

}  // namespace
