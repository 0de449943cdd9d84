// The terrain tile set, read as the game reads it: every terrain can be painted
// at every corner mask, and the tile ids that code and configuration name
// directly show what they are named for.
#include <gtest/gtest.h>
#include <json/json.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "datagen/data_files.h"

namespace {

// Each name's index is the terrain type the tests use, so the set fixes which names count and
// their order; SetUp turns the terrain names of the JSON into these indexes.
const char* const TERRAIN_NAMES[20] = {"Grass 1", "Grass 2", "Grass 3", "Grass 4", "Grass Cosmos",
                                       "Grass Weaponsmith", "Grass Meta", "Grass Tech", "Sand", "Dirt",
                                       "Lake", "Wall Dirt", "Road", "Paving 1", "Paving 2",
                                       "Paving Wood", "Marble", "Corrupt", "Damaged Overlay", "Tech"};
// Index of "Lake" in the table.
constexpr int LAKE = 10;

// The corners of one tile as read from its four-entry "terrain" array, where -1 leaves a corner
// uncovered.
struct Tile_Info {
    int terrain = -1;  // terrain type of its last covered corner
    int mask = 0;      // bit k: corner k covered (top-left, top-right, bottom-left, bottom-right)
};

// SetUp parses the tile set once per test into two views: tiles maps a tile id to its terrain and
// mask; variants groups tile ids by terrain, then by mask.
class Terrain_Tile_Set : public ::testing::Test {
protected:
    void SetUp() override {
        std::string text = Read_Data_File("terrain\\tiles_default.terrain.json");
        Json::CharReaderBuilder builder;
        std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
        std::string errors;
        ASSERT_TRUE(reader->parse(text.data(), text.data() + text.size(), &root, &errors)) << errors;
        std::vector<int> types;
        for (const Json::Value& terrain : root["terrains"]) {
            // A name absent from the table gets 20, one past the last index, so its tiles land
            // where no test loops look.
            int type = 20;
            for (int t = 0; t < 20; ++t)
                if (terrain["name"].asString() == TERRAIN_NAMES[t]) type = t;
            types.push_back(type);
        }
        // Tile ids are JSON member names, i.e. strings, hence the std::stoi below.
        for (const std::string& id : root["tiles"].getMemberNames()) {
            const Json::Value& corners = root["tiles"][id]["terrain"];
            Tile_Info info;
            // Example: corners [-1, 3, -1, 3] set bits 1 and 3, mask 2 + 8 = 10, and the terrain
            // is the one at position 3 of "terrains".
            for (int k = 0; k < 4; ++k)
                if (corners[k].asInt() != -1) {
                    // Corner values are positions in the JSON "terrains" array, which types turns
                    // into table indexes.
                    info.terrain = types[size_t(corners[k].asInt())];
                    info.mask |= 1 << k;
                }
            tiles[std::stoi(id)] = info;
            variants[info.terrain][info.mask].push_back(std::stoi(id));
        }
    }
    Json::Value root;
    std::map<int, Tile_Info> tiles;
    std::map<int, std::map<int, std::vector<int>>> variants;
};

// Capacity is columns times rows of the sheet image; an id at or past it would have no picture.
TEST_F(Terrain_Tile_Set, Sheet_Is_32_Tiles_Wide_And_Holds_Every_Tile) {
    int tile_width = root["tilewidth"].asInt();
    ASSERT_GT(tile_width, 0);
    EXPECT_EQ(root["imagewidth"].asInt() / tile_width, 32);
    int capacity = (root["imagewidth"].asInt() / tile_width) * (root["imageheight"].asInt() / root["tileheight"].asInt());
    for (const auto& [id, info] : tiles) {
        EXPECT_LT(id, capacity);
        // Mask 0 means all four corners are -1, a tile with nothing to paint.
        EXPECT_NE(info.mask, 0) << id;
    }
}

TEST_F(Terrain_Tile_Set, Every_Terrain_Has_A_Tile_For_Every_Corner_Mask) {
    EXPECT_EQ(root["terrains"].size(), 20u);
    // Masks 1 to 15 are every non-empty corner set; each needs between one and four variants.
    for (int terrain = 0; terrain < 20; ++terrain)
        for (int mask = 1; mask < 16; ++mask) {
            size_t count = variants[terrain][mask].size();
            EXPECT_GE(count, 1u) << TERRAIN_NAMES[terrain] << " mask " << mask;
            EXPECT_LE(count, 4u) << TERRAIN_NAMES[terrain] << " mask " << mask;
        }
}

TEST_F(Terrain_Tile_Set, Named_Full_Tiles_Show_Their_Terrain) {
    // Pairs of tile id and terrain index; mask 15 is all four corners covered.
    const std::pair<int, int> FULL_TILES[] = {{33, 0}, {49, 1}, {145, 2}, {241, 3}, {54, 4},
                                              {150, 6}, {246, 5}, {342, 7}, {225, LAKE}};
    for (const auto& [tile, terrain] : FULL_TILES) {
        ASSERT_TRUE(tiles.count(tile)) << tile;
        EXPECT_EQ(tiles[tile].terrain, terrain) << tile;
        EXPECT_EQ(tiles[tile].mask, 15) << tile;
    }
}

// Shores pick fixed tiles by the corners next to water: each must be the lake
// tile covering exactly those corners.
TEST_F(Terrain_Tile_Set, Shore_Tiles_Are_Lake_Tiles_Of_Their_Shore_Corners) {
    // Pairs of mask and tile id; for example mask 3 is top-left plus top-right, tile 257.
    const std::pair<int, int> SHORE_TILES[] = {{1, 258},  {2, 256},  {4, 194},  {8, 192},  {3, 257},
                                               {5, 226},  {6, 260},  {9, 259},  {10, 224}, {12, 193},
                                               {7, 195},  {11, 196}, {13, 227}, {14, 228}, {15, 225}};
    for (const auto& [mask, tile] : SHORE_TILES) {
        ASSERT_TRUE(tiles.count(tile)) << tile;
        EXPECT_EQ(tiles[tile].terrain, LAKE) << tile;
        EXPECT_EQ(tiles[tile].mask, mask) << tile;
    }
}

}  // namespace
