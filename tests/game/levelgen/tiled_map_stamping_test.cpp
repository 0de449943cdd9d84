// Stamping a map into a generated level: where it lands in its rectangle, how
// its tiles lie over earlier ones, which army its groups join, how its areas
// become level cells, the payloads its entities carry, what is clipped or
// dropped, and a map script that builds no map.
#include <gtest/gtest.h>

#include "engine/core/hash.h"
#include "engine/core/random.h"
#include "engine/reflection/type_registry.h"
#include "game/levelgen/tiled_map.h"
#include "game/levelgen/tiled_map_stamping.h"
#include "game/schema/enums_assets.h"
#include "game/schema/enums_entity_type.h"
#include "game/schema/tweak_db.h"
#include "level_script_support.h"
#include "support/log_capture.h"

#include <memory>

namespace {

// Builds one Test_Configuration on the first call and shares its registry across later calls.
const Type_Registry& Registry() {
    static const Test_Configuration configuration;
    return *configuration.db->registry;
}

Tiled_Map Map_Of(int32_t width, int32_t height) {
    Tiled_Map map;
    map.width = width;
    map.height = height;
    // Each of the width * height cells starts as an empty stack, with the count computed in
    // size_t.
    map.tile_stacks.assign(size_t(width) * size_t(height), Tile_Stack());
    return map;
}

// A spawn of the given kind at map coordinates; name carries the text that some kinds read into
// their payload.
Tiled_Map::Entity_Spawn Entity(Entity_Type::Id kind, glm::vec2 at, const char* name = "") {
    Tiled_Map::Entity_Spawn spawn;
    spawn.entity_id = kind;
    spawn.pos = at;
    spawn.name = name;
    return spawn;
}

}  // namespace

TEST(Map_Origin, A_Map_Is_Centred_In_Its_Rectangle_Rounding_Toward_Zero) {
    struct Case {
        Map_Cell_Rect rect;
        glm::ivec2 map;
        glm::ivec2 origin;
    };
    // Origin = rect start + (rect size - map size) / 2 in integer division. 16 - 10 = 6 gives 3
    // and 15 - 10 = 5 gives 2, while a 9 x 9 map in the 12 x 12 rectangle at (12, 24) lands at
    // (13, 25).
    const Case CASES[] = {
        {{0, 0, 16, 12}, {10, 10}, {3, 1}},
        {{0, 0, 15, 12}, {10, 10}, {2, 1}},
        {{12, 24, 24, 36}, {9, 9}, {13, 25}},
        {{0, 0, 10, 10}, {13, 10}, {-1, 0}},  // wider than its rectangle: starts left of it
        {{4, 0, 9, 10}, {10, 10}, {2, 0}},    // (5 - 10) / 2 = -2, truncated toward zero
    };
    for (const Case& c : CASES) EXPECT_EQ(Map_Origin_In_Rect(c.rect, c.map), c.origin) << c.rect.x0 << "," << c.rect.x1;
}

TEST(Stamp_Tiled_Map, Tiles_Lie_On_Top_Of_Earlier_Maps_And_Stop_At_Eight) {
    Generated_Level level(6, 6, 1);
    Tiled_Map first = Map_Of(2, 1);
    // Index 0 is the top of a stack. The first map puts five tiles on level cell (1, 1) and one on
    // (2, 1).
    first.tile_stacks[0] = Tile_Stack{{1, 2, 3, 4, 5}, 5};
    first.tile_stacks[1] = Tile_Stack{{9}, 1};
    Stamp_Tiled_Map(Registry(), first, {1, 1}, 0, level);
    Tiled_Map second = Map_Of(1, 1);
    second.tile_stacks[0] = Tile_Stack{{20, 21, 22, 23}, 4};
    Log_Capture log;
    // Stamped later with command index 1 at the same origin, so its four tiles go above the
    // earlier five. Nine tiles do not fit in eight places, so tile 5 at the bottom is dropped and
    // a line is written.
    Stamp_Tiled_Map(Registry(), second, {1, 1}, 1, level);

    const Tile_Stack& both = level.ground_tile_stacks.At(1, 1);
    ASSERT_EQ(both.count, 8);
    const uint16_t expected[8] = {20, 21, 22, 23, 1, 2, 3, 4};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(both.tiles[i], expected[i]) << i;
    EXPECT_EQ(level.ground_tile_stacks.At(2, 1).count, 1);
    EXPECT_EQ(level.ground_tile_stacks.At(0, 0).count, 0);
    EXPECT_TRUE(log.Contains("full places"));
    // Each stamp adds one instance that records its command index.
    ASSERT_EQ(level.map_instances.size(), 2u);
    EXPECT_EQ(level.map_instances[0].command_index, 0);
    EXPECT_EQ(level.map_instances[1].command_index, 1);
}

TEST(Stamp_Tiled_Map, Groups_Join_The_First_Army_Area_They_Touch) {
    Generated_Level level(20, 20, 1);
    Tiled_Map map = Map_Of(10, 10);
    map.army_areas = {Rect2D{{0, 0}, {2, 2}}, Rect2D{{5, 5}, {8, 8}}};
    Tiled_Map::Group_Spawn inside_second{Rect2D{{6, 6}, {7, 7}}, Group_Spawn_Config_Id(3)};
    Tiled_Map::Group_Spawn touching_first{Rect2D{{2, 2}, {3, 3}}, Group_Spawn_Config_Id(4)};
    Tiled_Map::Group_Spawn in_none{Rect2D{{9, 0}, {10, 1}}, Group_Spawn_Config_Id(5)};
    map.group_spawns = {inside_second, touching_first, in_none};
    map.enemy_spawn_areas = {Rect2D{{5, 7}, {6, 9}}, Rect2D{{9, 9}, {10, 10}}};
    Stamp_Tiled_Map(Registry(), map, {4, 2}, 3, level);

    const Level_Map_Instance& instance = level.map_instances.at(0);
    ASSERT_EQ(instance.group_placements.count, 3);
    const struct {
        float x, y;
        int32_t army;
        int32_t group;
    } PLACES[] = {{10.5f, 8.5f, 2, 3}, {6.5f, 4.5f, 1, 4}, {13.5f, 2.5f, 0, 5}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(instance.group_placements[i].x, PLACES[i].x) << i;
        EXPECT_FLOAT_EQ(instance.group_placements[i].y, PLACES[i].y) << i;
        EXPECT_EQ(instance.group_placements[i].army, PLACES[i].army) << i;
        EXPECT_EQ(int32_t(instance.group_placements[i].group), PLACES[i].group) << i;
    }
    // Enemy spawn areas become candidates at their centre, (5.5, 8) + (4, 2) = (9.5, 10). The
    // first joins army 2 because it lies in area 1; the second lies in no army area.
    ASSERT_EQ(instance.group_candidates.count, 2);
    EXPECT_FLOAT_EQ(instance.group_candidates[0].x, 9.5f);
    EXPECT_FLOAT_EQ(instance.group_candidates[0].y, 10.0f);
    EXPECT_EQ(instance.group_candidates[0].army, 2);
    EXPECT_EQ(instance.group_candidates[1].army, 0);
}

TEST(Stamp_Tiled_Map, Army_Numbers_Past_31_Join_No_Army) {
    Generated_Level level(64, 64, 1);
    Tiled_Map map = Map_Of(40, 4);
    // 33 narrow army areas, one per unit of x, would number armies 1 to 33.
    for (int i = 0; i < 33; ++i) map.army_areas.push_back(Rect2D{{float(i), 0.0f}, {float(i) + 0.5f, 1.0f}});
    map.group_spawns = {{Rect2D{{30.1f, 0}, {30.4f, 1}}, Group_Spawn_Config_Id(1)},
                        {Rect2D{{32.1f, 0}, {32.4f, 1}}, Group_Spawn_Config_Id(1)}};
    Log_Capture log;
    Stamp_Tiled_Map(Registry(), map, {0, 0}, 0, level);
    // The first group touches area 30 and gets army 31. The second touches area 32, whose number
    // 33 is past 31, so it gets 0 and a line.
    EXPECT_EQ(level.map_instances[0].group_placements[0].army, 31);
    EXPECT_EQ(level.map_instances[0].group_placements[1].army, 0);
    EXPECT_TRUE(log.Contains("join no army"));
}

TEST(Stamp_Tiled_Map, Areas_Become_Level_Cells_Clipped_To_The_Level) {
    Generated_Level level(24, 30, 1);
    Tiled_Map map = Map_Of(10, 10);
    map.fixed_areas = {Rect2D{{2.7f, 3.2f}, {5.9f, 6.0f}}, Rect2D{{8, 8}, {20, 20}}, Rect2D{{30, 30}, {40, 40}}};
    map.lake_areas = {Rect2D{{0, 0}, {1.5f, 1.5f}}};
    map.wall_areas = {{Rect2D{{1, 1}, {3, 2}}, Entity_Type::et_wall_hedge}};
    map.gate_areas = {{Rect2D{{4, 4}, {5, 5}}, Entity_Type::et_NONE}};
    map.named_areas = {{Rect2D{{1, 1}, {2, 2}}, "Player Spawn"}, {Rect2D{{50, 50}, {51, 51}}, "Far Away"}};
    Stamp_Tiled_Map(Registry(), map, {10, 20}, 2, level);

    const Generator_Scratch& scratch = *level.scratch;
    ASSERT_EQ(scratch.fixed_areas.count, 2);  // the third lies wholly outside
    // Fractions are dropped at both ends: (2.7, 3.2) + (10, 20) gives min (12, 23), and (5.9, 6.0)
    // gives max (15, 26).
    EXPECT_EQ(scratch.fixed_areas[0].min, glm::ivec2(12, 23));
    EXPECT_EQ(scratch.fixed_areas[0].max, glm::ivec2(15, 26));
    // (8, 8)-(20, 20) moves to (18, 28)-(30, 40) and is clipped to the level's (24, 30). (30,
    // 30)-(40, 40) moves wholly outside and is dropped.
    EXPECT_EQ(scratch.fixed_areas[1].min, glm::ivec2(18, 28));
    EXPECT_EQ(scratch.fixed_areas[1].max, glm::ivec2(24, 30));
    ASSERT_EQ(scratch.lake_areas.count, 1);
    // 1.5 + 10 = 11.5 and 1.5 + 20 = 21.5 lose their fractions.
    EXPECT_EQ(scratch.lake_areas[0].max, glm::ivec2(11, 21));
    ASSERT_EQ(scratch.wall_areas.count, 1);
    EXPECT_EQ(scratch.wall_areas[0].wall_entity_id, int32_t(Entity_Type::et_wall_hedge));
    ASSERT_EQ(scratch.gate_areas.count, 1);
    // A gate of et_NONE stores -1 as its entity id.
    EXPECT_EQ(scratch.gate_areas[0].wall_entity_id, -1);
    // Names are places, not cells: moved by the origin, never clipped.
    ASSERT_EQ(level.named_areas.count, 2);
    // Only the Djb2 hash of the name is kept.
    EXPECT_EQ(level.named_areas[0].name_hash, Djb2_Hash("Player Spawn"));
    EXPECT_EQ(level.named_areas[0].area.min, glm::vec2(11, 21));
    // (50, 50) + (10, 20) = (60, 70) lies outside the 24 x 30 level and is still kept.
    EXPECT_EQ(level.named_areas[1].area.min, glm::vec2(60, 70));
}

TEST(Stamp_Tiled_Map, Entities_Carry_The_Payload_Their_Kind_Asks_For) {
    Generated_Level level(16, 16, 1);
    Tiled_Map map = Map_Of(8, 8);
    map.entity_spawns = {
        Entity(Entity_Type::et_wall_castle, {1.5f, 1.5f}),
        Entity(Entity_Type::et_portal_button_1, {2.5f, 1.5f}, "to_hub_2"),
        Entity(Entity_Type::et_portal_quest_marker, {3.5f, 1.5f}, "quest_easy_skeleton_2"),
        Entity(Entity_Type::et_memory_stone, {4.5f, 1.5f}, "memory_2"),
        Entity(Entity_Type::et_completion_marker, {5.5f, 1.5f}, "12abc"),
        Entity(Entity_Type::et_completion_marker, {5.5f, 2.5f}, "none"),
        Entity(Entity_Type::et_shop, {6.5f, 1.5f}, "shop_healing"),
        Entity(Entity_Type::et_rock, {7.5f, 1.5f}, "whatever"),
        Entity(Entity_Type::et_shop, {1.5f, 3.5f}, "no_such_shop"),  // names nothing: left out
        Entity(Entity_Type::et_rock, {9.5f, 3.5f}),                   // outside the level: left out
    };
    Log_Capture log;
    // Origin (8, 0) puts map x 1.5 at 9.5 and map x 9.5 at 17.5, past the 16-wide level.
    Stamp_Tiled_Map(Registry(), map, {8, 0}, 0, level);

    const std::vector<Spawn_Request>& spawns = level.map_instances.at(0).spawns;
    // Ten spawns go in and eight come out: the unknown shop and the rock outside the level are
    // left out.
    ASSERT_EQ(spawns.size(), 8u);
    EXPECT_EQ(spawns[0].position, glm::vec3(9.5f, 1.5f, 0.0f));
    const Wall_Params wall = spawns[0].Get_Wall_Params();
    // The wall payload holds neighbour count -1, vertical 255, and 0 for both corner and
    // partly_under_water.
    EXPECT_EQ(wall.neighbour_count, -1);
    EXPECT_EQ(wall.vertical, 255);
    EXPECT_EQ(wall.corner, 0);
    EXPECT_EQ(wall.partly_under_water, 0);
    const Type_Registry& registry = Registry();
    // Portal buttons, memory stones and shops turn their names into config ids through the
    // registry, and quest markers turn theirs into a level sequence.
    EXPECT_EQ(int32_t(spawns[1].Get_Portal_Button_Params().config),
              Find_Config_Id_By_Name(registry, "Portal_Button_Config_Id", "to_hub_2"));
    EXPECT_EQ(spawns[2].Get_Portal_Quest_Marker_Params().sequence, Level_Sequence_Config_Id::quest_easy_skeleton_2);
    EXPECT_EQ(int32_t(spawns[3].Get_Memory_Stone_Params().config),
              Find_Config_Id_By_Name(registry, "Memory_Stone_Config_Id", "memory_2"));
    // "12abc" gives the number 12 and "none" gives 0.
    EXPECT_EQ(spawns[4].Get_Completion_Marker_Params().number, 12);
    EXPECT_EQ(spawns[5].Get_Completion_Marker_Params().number, 0);
    EXPECT_EQ(int32_t(spawns[6].Get_Shop_Params().config), Find_Config_Id_By_Name(registry, "Shop_Config_Id", "shop_healing"));
    const Spawn_Request plain;
    // A rock carries no payload: its bytes equal a default request's, whatever its name says.
    EXPECT_EQ(memcmp(spawns[7].payload, plain.payload, sizeof(plain.payload)), 0);
    // The unknown shop gets its own line, and the count line reports one entity left out.
    EXPECT_TRUE(log.Contains("'no_such_shop', which is no record of its kind"));
    EXPECT_TRUE(log.Contains("1 entities left out"));
}

TEST(Find_Config_Id_By_Name, Names_Give_Their_Values_And_Anything_Else_The_Not_Found_Value) {
    const Type_Registry& registry = Registry();
    EXPECT_EQ(Find_Config_Id_By_Name(registry, "Level_Sequence_Config_Id", "debug"),
              int32_t(Level_Sequence_Config_Id::debug));
    // 2147483647, the largest int32_t, is returned for an unknown name, an unknown type or a null
    // name.
    EXPECT_EQ(Find_Config_Id_By_Name(registry, "Level_Sequence_Config_Id", "no_such_sequence"), 2147483647);
    EXPECT_EQ(Find_Config_Id_By_Name(registry, "No_Such_Type", "debug"), 2147483647);
    EXPECT_EQ(Find_Config_Id_By_Name(registry, "Level_Sequence_Config_Id", nullptr), 2147483647);
}

TEST(Apply_Tiled_Map, A_Script_That_Builds_No_Map_Marks_The_Level_Failed_And_Stamps_Nothing) {
    Generated_Level level(12, 12, 1);
    Random_Generator stream(5u);
    Log_Capture log;
    // The level script asset is no map script: the map run returns nothing usable.
    EXPECT_FALSE(Apply_Tiled_Map(nullptr, Registry(), Assets::scripts_level_scripts_debug_lua, {0, 0, 12, 12}, 0,
                                 stream, level));
    EXPECT_EQ(level.generation_failed, 1);
    EXPECT_TRUE(level.map_instances.empty());
    EXPECT_TRUE(log.Contains("ERROR: Tiled map failed to generate. Ignoring."));
}
