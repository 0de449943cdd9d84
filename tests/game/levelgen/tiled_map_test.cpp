// Tiled maps: building the runtime map from a script's result (tile stacks,
// area lists, what is refused and what is dropped), and loading a map through
// the generator scripts with their failures.
#include <gtest/gtest.h>

#include "engine/core/random.h"
#include "game/levelgen/tiled_map.h"
#include "game/schema/enums_assets.h"
#include "script_folder.h"
#include "support/log_capture.h"

#include <cmath>
#include <limits>
#include <string>

namespace {

using namespace Entity_Type;

// Builds a rectangle from its min corner (x0, y0) and its max corner (x1, y1), the same min and
// max pair the scripts give as area.
Rect2D Rect(float x0, float y0, float x1, float y1) { return Rect2D{{x0, y0}, {x1, y1}}; }

// Build treats a layer as a tile layer by its type string "tilelayer". Here data holds one tile id
// per cell, and id i of the layer feeds tile_stacks[i]. Every other field keeps its default.
Tiled_Layer Tile_Layer(std::vector<int32_t> data) {
    Tiled_Layer layer;
    layer.type = "tilelayer";
    layer.data = std::move(data);
    return layer;
}

// A 2 x 1 map with one tile set starting at id 1.
Script_Result Small_Result() {
    // Width times height is 2 cells, so each tile layer given to this map needs exactly two ids.
    // With firstgid 1, an id N becomes tile N - 1 in the stacks.
    Script_Result result;
    result.tiled_map.width = 2;
    result.tiled_map.height = 1;
    Tiled_Tileset set;
    set.firstgid = 1;
    result.tiled_map.tilesets.push_back(set);
    return result;
}

// Cell 0 gets ids 5 and 9 from the first two layers, which become tiles 4 and 8. Cell 1 gets only
// 3 from the last layer, giving tile 2. The zeros add nothing to either stack.
TEST(Tiled_Map_Build, Later_Tile_Layers_Lie_On_Top) {
    Script_Result result = Small_Result();
    result.tiled_map.layers = {Tile_Layer({5, 0}), Tile_Layer({9, 0}), Tile_Layer({0, 3})};
    Tiled_Map map;
    ASSERT_TRUE(Tiled_Map::Build(result, map));
    EXPECT_EQ(map.width, 2);
    ASSERT_EQ(map.tile_stacks[0].count, 2);
    EXPECT_EQ(map.tile_stacks[0].tiles[0], 8);  // the later layer's tile first
    EXPECT_EQ(map.tile_stacks[0].tiles[1], 4);
    ASSERT_EQ(map.tile_stacks[1].count, 1);
    EXPECT_EQ(map.tile_stacks[1].tiles[0], 2);
}

// With firstgid 10, id 10 maps to tile 0 and is the only tile kept. 0 is an empty cell, and both 9
// (below the first id) and the negative -4 leave cell 1 with an empty stack.
TEST(Tiled_Map_Build, Empty_Cells_And_Ids_Below_The_First_Give_No_Tile) {
    Script_Result result = Small_Result();
    result.tiled_map.tilesets[0].firstgid = 10;
    result.tiled_map.layers = {Tile_Layer({0, 9}), Tile_Layer({10, -4})};
    Tiled_Map map;
    ASSERT_TRUE(Tiled_Map::Build(result, map));
    ASSERT_EQ(map.tile_stacks[0].count, 1);
    EXPECT_EQ(map.tile_stacks[0].tiles[0], 0);
    EXPECT_EQ(map.tile_stacks[1].count, 0);
}

// The tile layer between the two object layers must not stop the second layer's lists from being
// appended after the first layer's.
TEST(Tiled_Map_Build, Object_Layers_Join_Their_Lists_In_Layer_Order) {
    Script_Result result = Small_Result();
    Tiled_Layer first, second;
    first.named_area = {{Rect(0, 0, 1, 1), "Player Spawn"}};
    second.named_area = {{Rect(1, 0, 2, 1), "Loot Box Spawn"}};
    first.lake_area.push_back({Rect(0, 0, 1, 1)});
    second.enemy_spawn_generic.push_back({Rect(1, 0, 2, 1)});
    // A wall area of kind et_NONE is kept, unlike an entity spawn of that kind in the drop test
    // below.
    first.wall_area.push_back({Rect(0, 0, 1, 1), et_NONE});
    second.gate_area.push_back({Rect(1, 0, 2, 1), et_wall_castle_gate});
    Tiled_Map::Group_Spawn group;
    group.area = Rect(0, 0, 2, 1);
    group.spawn_group_id = Group_Spawn_Config_Id::tier_1_skellington_king;
    second.group_spawn_area.push_back(group);
    result.tiled_map.layers = {first, Tile_Layer({1, 1}), second};
    Tiled_Map map;
    ASSERT_TRUE(Tiled_Map::Build(result, map));
    ASSERT_EQ(map.named_areas.size(), 2u);
    EXPECT_EQ(map.named_areas[0].name, "Player Spawn");
    EXPECT_EQ(map.named_areas[1].name, "Loot Box Spawn");
    EXPECT_EQ(map.lake_areas.size(), 1u);
    EXPECT_EQ(map.enemy_spawn_areas.size(), 1u);
    ASSERT_EQ(map.wall_areas.size(), 1u);
    EXPECT_EQ(map.wall_areas[0].wall_entity_id, et_NONE);  // the level look's wall kind
    ASSERT_EQ(map.gate_areas.size(), 1u);
    EXPECT_EQ(map.group_spawns.size(), 1u);
}

// Each case must make Build return false, log its reason and leave no tile stacks. The cases are a
// zero, negative or over-64 side, a tile layer with 8 ids for 3 x 3 = 9 cells, and a tile layer
// with no tile set.
TEST(Tiled_Map_Build, Maps_That_Cannot_Be_Used_Are_Refused) {
    struct Case {
        int32_t width, height;
        size_t data_size;
        bool tile_set;
        const char* line;
    };
    const Case CASES[] = {
        {0, 5, 0, true, "is refused"},
        {65, 1, 65, true, "is refused"},
        {64, 0, 0, true, "is refused"},
        {-3, -3, 9, true, "is refused"},
        {3, 3, 8, true, "holds 8 ids for 9 cells"},
        {3, 3, 9, false, "no tile set"},
    };
    for (const Case& c : CASES) {
        SCOPED_TRACE(c.line);
        Script_Result result;
        result.tiled_map.width = c.width;
        result.tiled_map.height = c.height;
        if (c.tile_set) result.tiled_map.tilesets.push_back(Tiled_Tileset{"set", 1, 64, 64, {}});
        result.tiled_map.layers.push_back(Tile_Layer(std::vector<int32_t>(c.data_size, 1)));
        Log_Capture log;
        Tiled_Map map;
        EXPECT_FALSE(Tiled_Map::Build(result, map));
        EXPECT_TRUE(log.Contains(c.line));
        // A refused build leaves tile_stacks empty rather than partly filled.
        EXPECT_TRUE(map.tile_stacks.empty());
    }
    // The largest map is fine, and an object layer needs no tile set.
    Script_Result result;
    result.tiled_map.width = 64;
    result.tiled_map.height = 64;
    // A default Tiled_Layer lacks the "tilelayer" type, so it counts as an object layer. That lets
    // 64 x 64, the largest accepted side, pass with no tile set at all.
    result.tiled_map.layers.push_back(Tiled_Layer());
    Tiled_Map map;
    EXPECT_TRUE(Tiled_Map::Build(result, map));
}

TEST(Tiled_Map_Build, Tiles_And_Entries_That_Do_Not_Fit_Are_Dropped) {
    Script_Result result = Small_Result();
    // Ten layers put ids 1 to 10 into cell 0, two more than the stack holds. Cell 1 gets 65537
    // from every layer, which is tile 65536, one past the 65536-tile set the log names when Build
    // gets no tile count.
    for (int i = 0; i < 10; ++i) result.tiled_map.layers.push_back(Tile_Layer({i + 1, 65536 + 1}));
    Tiled_Layer objects;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Of these four group spawns only hero_bear over a finite area is kept. -2 and 66 are no valid
    // group, and the NaN corner leaves the last one with no finite place.
    objects.group_spawn_area = {{Rect(0, 0, 1, 1), Group_Spawn_Config_Id(-2)},
                                {Rect(0, 0, 1, 1), Group_Spawn_Config_Id(66)},
                                {Rect(0, 0, 1, 1), Group_Spawn_Config_Id::hero_bear},
                                {Rect(nan, 0, 1, 1), Group_Spawn_Config_Id::hero_bear}};
    // Only the named shop is kept. et_NONE, 235 and 500 are logged as unknown kinds, and the
    // infinite y drops the fourth spawn for its place.
    objects.entity_spawn = {{"", {0.5f, 0.5f}, et_NONE},
                            {"", {0.5f, 0.5f}, Entity_Type::Id(235)},
                            {"", {0.5f, 0.5f}, Entity_Type::Id(500)},
                            {"", {0.5f, std::numeric_limits<float>::infinity()}, et_shop},
                            {"shop_healing", {0.5f, 0.5f}, et_shop}};
    // Walls of kind et_shop or Id(141), and the gate of Id(154), are each logged as no wall, three
    // lines in all. One wall and one gate remain.
    objects.wall_area = {{Rect(0, 0, 1, 1), et_shop}, {Rect(0, 0, 1, 1), et_wall_hedge_bolt},
                         {Rect(0, 0, 1, 1), Entity_Type::Id(141)}};
    objects.gate_area = {{Rect(0, 0, 1, 1), et_wall_gate}, {Rect(0, 0, 1, 1), Entity_Type::Id(154)}};
    objects.named_area = {{Rect(0, nan, 1, 1), "Bad"}, {Rect(0, 0, 1, 1), "Good"}};
    result.tiled_map.layers.push_back(objects);
    Log_Capture log;
    Tiled_Map map;
    ASSERT_TRUE(Tiled_Map::Build(result, map));
    // Eight tiles per cell, the topmost eight; ids beyond 16 bits none.
    ASSERT_EQ(map.tile_stacks[0].count, TILE_STACK_CAPACITY);
    EXPECT_EQ(map.tile_stacks[0].tiles[0], 7);
    EXPECT_EQ(map.tile_stacks[1].count, 0);
    EXPECT_TRUE(log.Contains("tile ids of no tile of the 65536-tile set are dropped"));
    EXPECT_TRUE(log.Contains("tiles beyond 8 per cell are dropped"));
    ASSERT_EQ(map.group_spawns.size(), 1u);
    EXPECT_EQ(log.Count("without a valid enemy group"), 2);
    ASSERT_EQ(map.entity_spawns.size(), 1u);
    EXPECT_EQ(map.entity_spawns[0].name, "shop_healing");
    EXPECT_EQ(log.Count("of unknown kind"), 3);
    ASSERT_EQ(map.wall_areas.size(), 1u);
    EXPECT_EQ(map.wall_areas[0].wall_entity_id, et_wall_hedge_bolt);
    ASSERT_EQ(map.gate_areas.size(), 1u);
    EXPECT_EQ(log.Count("which is no wall"), 3);
    ASSERT_EQ(map.named_areas.size(), 1u);
    EXPECT_EQ(map.named_areas[0].name, "Good");
    // The count is at least three because the NaN group area, the infinite spawn position and the
    // NaN named area each have no finite place.
    EXPECT_GE(log.Count("no finite place"), 3);
}

// With the tile set at hand, ids past its last tile are dropped too.
TEST(Tiled_Map_Build, Tile_Ids_Past_The_Tile_Set_Are_Dropped) {
    Script_Result result = Small_Result();
    result.tiled_map.layers = {Tile_Layer({4, 5})};
    Log_Capture log;
    Tiled_Map map;
    // The third argument is the tile count of the set. Id 4 becomes tile 3, the last of four
    // tiles, and stays. Id 5 becomes tile 4, is dropped, and is counted in the log.
    ASSERT_TRUE(Tiled_Map::Build(result, map, 4));
    ASSERT_EQ(map.tile_stacks[0].count, 1);
    EXPECT_EQ(map.tile_stacks[0].tiles[0], 3);
    EXPECT_EQ(map.tile_stacks[1].count, 0);
    EXPECT_TRUE(log.Contains("1 tile ids of no tile of the 4-tile set are dropped"));
}

// --- Loading through the generator scripts ------------------------------------------

const char* const GENERATOR = "function load_tiled_level(name) return make(name) end";

// Each test writes scripts\level_generator.lua and common.lua into a script folder. The
// generator's load_tiled_level only forwards its name to a make function from common.lua, so the
// cases vary that function.
class Load_Tiled_Map_Test : public ::testing::Test {
protected:
    void Write_Common(const std::string& make) { folder.Write("scripts\\common.lua", make); }
    // A fresh generator per call, seeded the same way, gives the same draws, which the repeat
    // check below relies on. The first argument is always nullptr and the asset is always the
    // fight camp map.
    std::shared_ptr<Tiled_Map> Load(uint32_t seed = 7) {
        Random_Generator random(seed);
        return Load_Tiled_Map(nullptr, Assets::scripts_maps_fight_camp_lua, random);
    }
    Script_Folder folder;
};

// The script puts a draw from the generator passed to Load_Tiled_Map into cell 1. It reads enum
// values from CPP_ prefixed globals. Its wall area names no entity_id and ends up as et_NONE.
TEST_F(Load_Tiled_Map_Test, A_Script_Result_Becomes_A_Map) {
    folder.Write("scripts\\level_generator.lua", GENERATOR);
    Write_Common(R"(
        function make(name)
            local n = math.floor(random_game_float() * 1000)
            return { tiled_map = { width = 2, height = 1,
                tilesets = { { firstgid = 1 } },
                layers = { { data = { 3, n } },
                           { named_area = { { name = name, area = { min = { x = 0, y = 0 }, max = { x = 1, y = 1 } } } },
                             group_spawn_area = { { area = { min = { x = 0, y = 0 }, max = { x = 2, y = 1 } },
                                                    spawn_group_id = CPP_tier_1_witch } },
                             wall_area = { { area = { min = { x = 1, y = 0 }, max = { x = 2, y = 1 } } } },
                             entity_spawn = { { pos = { x = 0.5, y = 0.5 }, entity_id = CPP_et_sign,
                                                name = "id_tutorial_sign_1" } } } } } }
        end)");
    const std::shared_ptr<Tiled_Map> map = Load();
    ASSERT_TRUE(map);
    EXPECT_EQ(map->width, 2);
    ASSERT_EQ(map->named_areas.size(), 1u);
    EXPECT_EQ(map->named_areas[0].name, "scripts_maps_fight_camp_lua");  // the map's asset id string
    ASSERT_EQ(map->group_spawns.size(), 1u);
    EXPECT_EQ(map->group_spawns[0].spawn_group_id, Group_Spawn_Config_Id::tier_1_witch);
    ASSERT_EQ(map->wall_areas.size(), 1u);
    EXPECT_EQ(map->wall_areas[0].wall_entity_id, et_NONE);
    ASSERT_EQ(map->entity_spawns.size(), 1u);
    EXPECT_EQ(map->entity_spawns[0].entity_id, et_sign);

    // The same generator state gives the same map; another state another draw.
    const std::shared_ptr<Tiled_Map> again = Load(), other = Load(8);
    // Seed 7 again must repeat the draw in cell 1, while seed 8 must give a different one.
    ASSERT_TRUE(again && other);
    EXPECT_EQ(again->tile_stacks[1].tiles[0], map->tile_stacks[1].tiles[0]);
    EXPECT_NE(other->tile_stacks[1].tiles[0], map->tile_stacks[1].tiles[0]);
}

// Each case breaks one step: the script raising an error, returning nil, nothing or a number, a
// field of the wrong type or key, a refused size, or an out-of-range enum. The rest are a
// generator with no load_tiled_level, a syntax error, common.lua failing as it loads, and a global
// table that errors on the misspelt CPP_et_shopp.
TEST_F(Load_Tiled_Map_Test, Failures_Give_No_Map_And_Say_Why) {
    struct Case {
        const char* generator;
        const char* common;
        const char* line;
    };
    const Case CASES[] = {
        {GENERATOR, "function make() error('no luck') end", "Level generator script error:"},
        {GENERATOR, "function make() return nil end", "Level generator failed: no result from script"},
        {GENERATOR, "function make() end", "Level generator failed: no result from script"},
        {GENERATOR, "function make() return 42 end", "returned a number, not a table"},
        {GENERATOR, "function make() return { tiled_map = { width = 'wide' } } end", "Lua_Pop_Struct:"},
        {GENERATOR, "function make() return { tiled_map = { [1] = 2 } } end", "Lua_Pop_Struct:"},
        {GENERATOR, "function make() return { tiled_map = { width = 0, height = 3 } } end", "is refused"},
        {GENERATOR,
         "function make() return { tiled_map = { width = 1, height = 1, layers = { { entity_spawn = { "
         "{ entity_id = 5000 } } } } } } end",
         "is not a value of 'Entity_Type::Id'"},
        {"x = 1", "function make() end", "load_tiled_level"},
        {"syntax error here", "function make() end", "Lua luaL_loadstring() error, failing."},
        {GENERATOR, "error('common is broken')", "common is broken"},
        {GENERATOR,
         "setmetatable(_G, { __index = function(_, k) error('undefined global ' .. k, 2) end }) "
         "function make() return CPP_et_shopp end",
         "undefined global CPP_et_shopp"},
    };
    for (const Case& c : CASES) {
        SCOPED_TRACE(c.line);
        folder.Write("scripts\\level_generator.lua", c.generator);
        Write_Common(c.common);
        Log_Capture log;
        // A failure at any step gives a null pointer rather than a partly built map, and the
        // reason must appear in the log.
        EXPECT_FALSE(Load());
        EXPECT_TRUE(log.Contains(c.line));
    }
    Log_Capture log;
    Random_Generator random(1u);
    // An asset id of -5 is refused with its own log line.
    EXPECT_FALSE(Load_Tiled_Map(nullptr, -5, random));
    EXPECT_TRUE(log.Contains("is not an asset"));
}

}  // namespace
