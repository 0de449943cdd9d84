// The level jump, quest statistics and loot summary tools over the fixture
// database: rows of five level buttons, the default-settings and prisoner
// checks, the loot totals, and the sequences and names that fit no world or
// no record.
#include "level_tools_fixture.h"

#include "engine/reflection/tweaks_engine.h"
#include "game/schema/config_types_levels.h"
#include "game/schema/config_types_shop.h"
#include "support/fresh_process.h"
#include "support/log_capture.h"
#include "tools/level_overview_tools.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

class Level_Overview_Test : public Level_Tools_Test {
protected:
    void SetUp() override {
        Level_Tools_Test::SetUp();
        // Both fixture sequences are put in world_1 and every level is given the default settings.
        // Each test then changes only the fields it checks.
        for (Level_Sequence_Config* sequence : {&Sequence(FIXTURE_SEVEN), &Sequence(FIXTURE_SINGLE)}) {
            sequence->world_config_id = World_Config_Id::world_1;
            for (Level_Config& level : sequence->levels) Make_Default(level);
        }
    }
    // The basic quest settings every level of a plain quest has.
    static void Make_Default(Level_Config& level) {
        level.spawn_healing = Spawn_Probability::default_sp;
        level.spawn_chest = Spawn_Probability::default_sp;
        level.spawn_escaper = true;
        level.level_goal = Level_Goal::kill_captains;
        level.no_minions = false;
        level.prisoner_id = Minion_Id::peasant;
        level.static_seed = -1;
    }
    bool Same_Line(const Screen_Text* a, const Screen_Text* b) const {
        // False when either run is missing. Otherwise the tops must be within 4 px.
        return a && b && std::abs(a->top - b->top) < 4.0f;
    }
};

TEST_F(Level_Overview_Test, Without_A_Database_Each_Tool_Says_So) {
    for (void (*tool)(Tweak_DB*) : {Draw_Level_Jump_Tool, Draw_Stats_Tool, Draw_Loot_Tool}) {
        gui.Frame([tool] { tool(nullptr); });
        EXPECT_TRUE(gui.Shows("Tweak DB not available"));
    }
}

TEST_F(Level_Overview_Test, The_Overview_Groups_Sequences_By_World_And_Keeps_The_Homeless) {
    // World 77 is not in the world table, so this sequence can only go to the extra bucket.
    Sequence(FIXTURE_EMPTY).world_config_id = World_Config_Id(77);  // names no world
    const World_Overview overview = World_Overview::Build(*db);
    const int32_t worlds = int32_t(db->tables[CONFIG_TABLE_World_Config].size());
    // One bucket per world record, plus one last bucket for sequences whose world names no record.
    ASSERT_EQ(overview.world_count, worlds + 1);
    const World_Overview::World& world_1 = overview.worlds[int32_t(World_Config_Id::world_1)];
    EXPECT_STREQ(world_1.name, "world_1");
    ASSERT_EQ(world_1.sequence_count, 2);
    EXPECT_EQ(world_1.sequences[0].id, FIXTURE_SEVEN);  // id order
    EXPECT_EQ(world_1.sequences[1].id, FIXTURE_SINGLE);
    const World_Overview::World& homeless = overview.worlds[worlds];
    EXPECT_STREQ(homeless.name, "(no world)");
    EXPECT_EQ(homeless.config, nullptr);
    int32_t sequences = 0;
    for (int32_t w = 0; w < overview.world_count; ++w) sequences += overview.worlds[w].sequence_count;
    // Summing all buckets checks that each sequence lands in exactly one of them.
    EXPECT_EQ(sequences, int32_t(db->tables[CONFIG_TABLE_Level_Sequence_Config].size())) << "every sequence listed once";
}

TEST_F(Level_Overview_Test, Level_Buttons_Come_In_Rows_Of_Five_And_Jump) {
    auto draw = [this] { Draw_Level_Jump_Tool(db.get()); };
    gui.Frame(draw);
    EXPECT_TRUE(gui.Shows("World: world_1"));
    // Seven levels from one sequence plus the single level of the other in world_1 give 8.
    EXPECT_TRUE(gui.Shows("Total level count: 8"));
    // The seven levels of quest_easy_skeleton_1 come first in world_1.
    const Screen_Text* first = gui.Find("Level0");
    ASSERT_NE(first, nullptr) << gui.Text();
    // Labels are searched with spaces stripped. Levels 0 to 4 share Level0's line, and Level5
    // starts a second row with Level6.
    for (int i = 1; i < 5; ++i) EXPECT_TRUE(Same_Line(first, gui.Find("Level" + std::to_string(i)))) << i;
    const Screen_Text* sixth = gui.Find("Level5");
    EXPECT_FALSE(Same_Line(first, sixth));
    EXPECT_TRUE(Same_Line(sixth, gui.Find("Level6")));

    ASSERT_TRUE(gui.Click("Level6", draw));
    EXPECT_EQ(debug__jump_to_this_level_seq, FIXTURE_SEVEN);
    EXPECT_EQ(debug__jump_to_this_level_idx, 6);
    ASSERT_TRUE(gui.Click("Restart Current Level", draw));
    EXPECT_TRUE(debug__restart_level);
}

TEST_F(Level_Overview_Test, Stats_Check_The_Basic_Settings_And_Count_Prisoners) {
    std::vector<Level_Config>& levels = Sequence(FIXTURE_SEVEN).levels;
    levels[3].static_seed = 5;                 // one fixed seed: not default
    levels[4].prisoner_id = Minion_Id::NONE;   // counts in the level total only
    levels[5].prisoner_id = Minion_Id(9);      // no minion: in no counter
    levels[6].prisoner_id = Minion_Id::rogue;
    auto draw = [this] { Draw_Stats_Tool(db.get()); };
    // The whole database is written to text before drawing, so the comparison after drawing covers
    // every record.
    const std::string before = db->Write_Text();
    gui.Frame(draw);
    EXPECT_EQ(db->Write_Text(), before) << "drawing changes no record";
    const Screen_Text* not_default = gui.Find("NotDefault");
    ASSERT_NE(not_default, nullptr) << gui.Text();
    EXPECT_EQ(not_default->color, Packed_Color(1.0f, 0.1f, 0.1f, 1.0f));
    // Seven levels, less level 4 with no prisoner, give 6/7.
    EXPECT_TRUE(gui.Shows("Prisoners:  6/7")) << gui.Text();
    // Levels 0 to 3 keep the default peasant. Level 5's unknown minion and level 6's rogue are not
    // peasants.
    EXPECT_TRUE(gui.Shows("peasant x 4"));
    EXPECT_TRUE(gui.Shows("rogue x 1"));
    // quest_master_1: one default level with its prisoner.
    const Screen_Text* ok = gui.Find_Run("Default");
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->color, Packed_Color(0.26f, 1.0f, 0.0f, 1.0f));
    EXPECT_TRUE(gui.Shows("Prisoners:  1/1"));
    // The world's total adds the peasant of quest_master_1's single level to the four above.
    EXPECT_TRUE(gui.Shows("peasant x 5")) << "the world's counters";
}

TEST_F(Level_Overview_Test, Loot_Totals_Add_Up_Row_By_Row_And_Closed_Rows_Add_Nothing) {
    Sequence(1).completion_reward = 100;  // quest_easy_skeleton_1, World 1
    Sequence(2).completion_reward = 50;
    Sequence(6).completion_reward = 7;    // quest_world_2_1, World 2
    Shop_Config& shop = *db->Get_Shop_Config(Shop_Config_Id::shop_orbital);
    shop.item_costs = {300, 200};
    auto draw = [this] { Draw_Loot_Tool(db.get()); };
    gui.Frame(draw);
    EXPECT_TRUE(gui.Shows("shop_orbital / 300 / 200  (Total: 500)")) << gui.Text();
    // World 1 is 100 + 50 = 150, and world 2 has the 7 reward plus the 300 + 200 shop. The game
    // line sums both: 157 and 500.
    EXPECT_TRUE(gui.Shows("Total world rewards (NO PICKUPS) 150, total shoppable 0."));
    EXPECT_TRUE(gui.Shows("Total world rewards (NO PICKUPS) 7, total shoppable 500."));
    EXPECT_TRUE(gui.Shows("Total game rewards (NO PICKUPS) 157, total shoppable 500."));

    for (const char* title : {"World 1", "World 2", "World 3", "World 4"}) ASSERT_TRUE(gui.Click_Run(title, draw));
    // Each Click_Run draws several frames, so the count is read from the frame after the last
    // heading was clicked.
    EXPECT_EQ(gui.Count("Total game rewards (NO PICKUPS) 0, total shoppable 0."), 4) << gui.Text();
}

TEST_F(Level_Overview_Test, A_Loot_Name_Without_A_Record_Is_Skipped_And_Told_Once) {
    std::vector<Tweak_DB_Instance>& shops = db->tables[CONFIG_TABLE_Shop_Config];
    const char* name = shops[size_t(Shop_Config_Id::shop_orbital)].name;
    shops[size_t(Shop_Config_Id::shop_orbital)].name = "renamed_shop";
    auto draw = [this] { Draw_Loot_Tool(db.get()); };
    // Told once a process: seen from a new one.
    Expect_Logged_Once_In_Fresh_Process("'shop_orbital' names no record", [&] { gui.Frames(draw, 3); });
    Log_Capture log;
    const std::string before = db->Write_Text();
    // This process may already have logged the message, so at most one line is expected here.
    gui.Frames(draw, 3);
    EXPECT_EQ(db->Write_Text(), before) << "drawing changes no record";
    // The real name is restored only after drawing. The last frame's text was drawn with the
    // renamed record, so the old name does not appear in it.
    shops[size_t(Shop_Config_Id::shop_orbital)].name = name;
    EXPECT_FALSE(gui.Shows("shop_orbital"));
    EXPECT_TRUE(gui.Shows("shop_max_spirit_2"));
    EXPECT_LE(log.Count("'shop_orbital' names no record"), 1);
}

}  // namespace
