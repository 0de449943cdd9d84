// The generated level record: its grids as a generator finds them, and the
// named-area queries the hero, bosses and loot ask.
#include <gtest/gtest.h>

#include "engine/core/hash.h"
#include "game/sim/generated_level.h"
#include "support/log_capture.h"

TEST(Generated_Level, A_New_Level_Is_Flat_Dry_Unpainted_And_Has_A_Scratch) {
    const Generated_Level level(7, 5, 0);
    EXPECT_EQ(level.seed, 0);
    EXPECT_EQ(level.generation_failed, 0);
    ASSERT_TRUE(level.corner_heights.Same_Size(8, 6));
    for (int8_t height : level.corner_heights.cells) EXPECT_EQ(height, 0);
    ASSERT_TRUE(level.terrain_types.Same_Size(7, 5));
    for (uint8_t type : level.terrain_types.cells) EXPECT_EQ(type, 21);
    EXPECT_TRUE(level.ground_tile_stacks.Same_Size(7, 5));
    EXPECT_TRUE(level.tile_stacks.Same_Size(7, 5));
    EXPECT_TRUE(level.terrain_cells.Same_Size(7, 5));
    ASSERT_NE(level.scratch, nullptr);
    EXPECT_TRUE(level.scratch->wall_grid.Same_Size(7, 5));
    EXPECT_EQ(level.named_areas.count, 0);
    EXPECT_TRUE(level.spawns.empty());
}

TEST(Generated_Level, Named_Areas_Answer_In_Stamping_Order) {
    Generated_Level level(32, 32, 3);
    level.Add_Named_Area("Boss Sheep Meteorite", Rect2D{{2, 2}, {4, 6}});
    level.Add_Named_Area("Player Spawn", Rect2D{{10, 10}, {12, 12}});
    level.Add_Named_Area("Boss Sheep Meteorite", Rect2D{{20, 20}, {21, 21}});

    Rect2D area;
    ASSERT_TRUE(level.Get_Named_Area("Boss Sheep Meteorite", &area));
    EXPECT_EQ(area.min, glm::vec2(2, 2));
    glm::vec2 centre;
    ASSERT_TRUE(level.Get_Named_Area_Center("Boss Sheep Meteorite", &centre));
    EXPECT_EQ(centre, glm::vec2(3, 4));

    glm::vec2 points[LEVEL_NAMED_AREA_CENTERS_CAPACITY];
    ASSERT_EQ(level.Get_Named_Area_Centers("Boss Sheep Meteorite", points), 2);
    EXPECT_EQ(points[0], glm::vec2(3, 4));
    EXPECT_EQ(points[1], glm::vec2(20.5f, 20.5f));

    Named_Area_List list;
    EXPECT_EQ(level.Find_Named_Areas("Boss Sheep Meteorite", list), Djb2_Hash("Boss Sheep Meteorite"));
    EXPECT_EQ(list.count, 2);
    EXPECT_EQ(level.Find_Named_Areas("Reward Spot 1", list), Djb2_Hash("Reward Spot 1"));
    EXPECT_EQ(list.count, 0);
}

TEST(Generated_Level, The_Centres_List_Stops_At_Sixteen_And_Names_Stop_At_Sixty_Four) {
    Generated_Level level(64, 64, 3);
    Log_Capture log;
    for (int i = 0; i < 70; ++i) level.Add_Named_Area("Boss Sheep Meteorite", Rect2D{{float(i % 60), 0}, {float(i % 60) + 1, 1}});
    EXPECT_EQ(level.named_areas.count, 64);
    EXPECT_EQ(log.Count("all 64 places are taken"), 6);
    glm::vec2 points[LEVEL_NAMED_AREA_CENTERS_CAPACITY];
    EXPECT_EQ(level.Get_Named_Area_Centers("Boss Sheep Meteorite", points), 16);
    glm::vec2 few[3];
    EXPECT_EQ(level.Get_Named_Area_Centers("Boss Sheep Meteorite", few), 3) << "no more than the caller has room for";
}

TEST(Generated_Level, A_Missing_Name_Answers_The_Level_Centre_Logged_Once) {
    const Generated_Level level(20, 10, 3);
    Log_Capture log;
    glm::vec2 centre(-1.0f);
    EXPECT_FALSE(level.Get_Named_Area_Center("Boss 1 Start Trigger", &centre));
    EXPECT_EQ(centre, glm::vec2(10.5f, 5.5f));
    Rect2D area;
    EXPECT_FALSE(level.Get_Named_Area("Loot Box Spawn", &area));
    EXPECT_EQ(area.min, glm::vec2(10, 5));
    EXPECT_EQ(log.Count("Generated_Level: the level has no area named"), 1);
}
