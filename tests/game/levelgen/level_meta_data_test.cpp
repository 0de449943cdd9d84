// Level queries on the configuration and the template meta data: planned map
// sizes, level titles, the statistics counts, and the meta data rows when a
// template's script gives no map.
#include <gtest/gtest.h>

#include "engine/reflection/engine_data_types.h"
#include "game/levelgen/level_meta_data.h"
#include "game/schema/config_id_tables.h"
#include "game/schema/config_registration.h"
#include "game/schema/config_types_levels.h"
#include "game/schema/enums_assets.h"
#include "game/schema/tweak_db.h"
#include "script_folder.h"
#include "support/log_capture.h"
#include "test_database.h"

#include <set>
#include <string>

namespace {


// Builds a single-map level with one map command naming the template. A null name gives a level
// with no map command at all.
Level_Config Single_Map_Level(const char* template_name) {
    Level_Config level;
    level.method = Level_Generation_Method::gen_single_map;
    if (template_name) {
        level.tiled_maps.Resize(1);
        level.tiled_maps.items[0].map_editor_id = template_name;
    }
    return level;
}

TEST(Level_Map_Size, Each_Generation_Method_Plans_Its_Size) {
    // The single-map cases below read their sizes from the template table, so it is filled first.
    Prepare_All_Level_Meta_Data(nullptr);
    struct Case {
        Level_Generation_Method method;
        glm::ivec2 maze_size, dungeon_size, expected;
    };
    // Mazes plan 12 corners per maze cell, so {3, 4} gives {36, 48}. Each side is held between 1
    // and 5 cells: {0, 4} gives {12, 48}, and {9, -2} gives {60, 12}. Dungeons plan their map size
    // unchanged, and a method with no generator plans 0 x 0.
    const Case CASES[] = {
        {Level_Generation_Method::gen_maze, {3, 4}, {0, 0}, {36, 48}},
        {Level_Generation_Method::gen_maze, {2, 2}, {0, 0}, {24, 24}},
        // The maze generator builds at least one and at most five maze cells a side.
        {Level_Generation_Method::gen_maze, {0, 4}, {0, 0}, {12, 48}},
        {Level_Generation_Method::gen_maze, {9, -2}, {0, 0}, {60, 12}},
        {Level_Generation_Method::gen_dungeon, {0, 0}, {31, 31}, {31, 31}},
        {Level_Generation_Method::gen_dungeon, {0, 0}, {63, 40}, {63, 40}},
        {Level_Generation_Method::gen_COUNT, {3, 3}, {31, 31}, {0, 0}},
    };
    // Each case sets only the method and both size params; the method decides which of the two is
    // read.
    for (const Case& c : CASES) {
        Level_Config level;
        level.method = c.method;
        level.maze_params.maze_size = c.maze_size;
        level.dungeon_params.map_size = c.dungeon_size;
        EXPECT_EQ(Get_Level_Map_Size(level), c.expected) << int(c.method) << " " << c.maze_size.x;
    }
    // Single-map levels take their template's size, for example 9 x 9 for Level Entry.
    EXPECT_EQ(Get_Level_Map_Size(Single_Map_Level("Level Entry")), glm::ivec2(9, 9));
    EXPECT_EQ(Get_Level_Map_Size(Single_Map_Level("Solo: Master Quest - Battlefields 3")), glm::ivec2(64, 64));
    // Log_Capture collects every line from here on, so the two Contains checks cover both the
    // unknown case and the null case.
    Log_Capture log;
    EXPECT_EQ(Get_Level_Map_Size(Single_Map_Level("No Such Template")), glm::ivec2(0, 0));
    EXPECT_TRUE(log.Contains("no map template is named 'No Such Template'"));
    EXPECT_EQ(Get_Level_Map_Size(Single_Map_Level(nullptr)), glm::ivec2(0, 0));
    EXPECT_TRUE(log.Contains("without a map command"));
}

TEST(Level_Display_Name, Sequence_Title_With_Place_Or_The_Levels_Own_Name) {
    // A test database with one sequence of five levels, the fifth of which has its own name.
    const auto db = Load_Test_Database(R"({"Level_Sequence_Config": {
        "quest_easy_skeleton_1": {"display_name": "id_tutorial_sign_1",
            "levels": [{}, {}, {}, {}, {"display_name_override": "id_sign_farm"}]}}})");
    const Level_Sequence_Config_Id sequence = Level_Sequence_Config_Id::quest_easy_skeleton_1;
    // Index 2 shows the sequence title with the suffix index+1 over the level count, giving 3/5.
    Level_Display_Name name = Get_Level_Display_Name(*db, sequence, 2);
    EXPECT_EQ(name.title, L10n::Id::id_tutorial_sign_1);
    EXPECT_STREQ(name.suffix.C_Str(), "3/5");
    // A level with its own name shows that name with no suffix.
    name = Get_Level_Display_Name(*db, sequence, 4);
    EXPECT_EQ(name.title, L10n::Id::id_sign_farm);
    EXPECT_STREQ(name.suffix.C_Str(), "");

    struct Bad {
        int32_t sequence, index;
        const char* line;
    };
    // Indices past either end, a sequence with no level 0 in this database, and ids outside the
    // sequence table all give no title, an empty suffix and a log line.
    const Bad BAD[] = {{int32_t(sequence), 5, "has no level 5"},
                       {int32_t(sequence), -1, "has no level -1"},
                       {int32_t(Level_Sequence_Config_Id::menu), 0, "has no level 0"},
                       {-1, 0, "is not a level sequence"},
                       {1000, 0, "is not a level sequence"}};
    for (const Bad& b : BAD) {
        Log_Capture log;
        name = Get_Level_Display_Name(*db, Level_Sequence_Config_Id(b.sequence), b.index);
        EXPECT_EQ(name.title, L10n::Id::id_NONE) << b.line;
        EXPECT_STREQ(name.suffix.C_Str(), "");
        EXPECT_TRUE(log.Contains(b.line)) << b.line;
    }
}

TEST(Level_Display_Name, A_Suffix_Longer_Than_Seven_Characters_Is_Cut) {
    // 1234 empty levels, so level 999 would read 1000/1234, which is nine characters. The suffix
    // keeps seven of them, 1000/12, and the formatter logs the cut.
    std::string levels = "[";
    for (int i = 0; i < 1234; ++i) levels += i ? ",{}" : "{}";
    levels += "]";
    const auto db = Load_Test_Database(R"({"Level_Sequence_Config": {"debug": {"levels": )" + levels + "}}}");
    Log_Capture log;
    const Level_Display_Name name = Get_Level_Display_Name(*db, Level_Sequence_Config_Id::debug, 999);
    EXPECT_STREQ(name.suffix.C_Str(), "1000/12");
    EXPECT_TRUE(log.Contains("String_Fixed::Format: Truncation!"));
}

// Each count multiplies a map command's list by its map_spawn_count.
TEST(Level_Statistics, Counts_Weigh_Each_Map_By_Its_Spawn_Count) {
    const auto db = Load_Test_Database(R"({
        "Unit_Config": {"unit_skellington_captain_melee": {"is_captain": true}},
        "Group_Spawn_Config": {"tier_1_skellington_captain_melee": {"unit_type": "unit_skellington_captain_melee"},
                               "tier_1_skellington_melee": {"unit_type": "unit_skellington_melee"}}})");
    // The fight command uses Fight: Generic, with three maps, two group ids and one spawner id.
    Level_Config level = Single_Map_Level("Fight: Generic");
    Tiled_Map_Command& fight = level.tiled_maps.items[0];
    fight.map_spawn_count = 3;
    fight.spawn_groups = {Group_Spawn_Config_Id::tier_1_skellington_captain_melee,
                          Group_Spawn_Config_Id::tier_1_skellington_melee};
    fight.spawner_ids = {Spawner_Config_Id::skeleton_crystal};
    level.tiled_maps.Resize(2);
    Tiled_Map_Command& spawners = level.tiled_maps.items[1];
    spawners.map_spawn_count = 2;
    spawners.spawn_groups = {Group_Spawn_Config_Id::tier_1_skellington_melee, Group_Spawn_Config_Id::NONE,
                             Group_Spawn_Config_Id(500)};
    spawners.spawner_ids = {Spawner_Config_Id::spider_nest, Spawner_Config_Id::glowy_spammer};

    // Groups: 2 per map times 3 maps, plus 3 per map times 2 maps, gives 12. Every entry counts,
    // NONE and id 500 included.
    EXPECT_EQ(Count_Level_Enemy_Groups(level), 2 * 3 + 3 * 2);
    // Spawners: 1 times 3 plus 2 times 2 gives 7.
    EXPECT_EQ(Count_Level_Spawners(level), 1 * 3 + 2 * 2);
    // One captain group in the fight command, times its 3 maps.
    EXPECT_EQ(Count_Command_Captain_Groups(*db, fight), 3);
    EXPECT_EQ(Count_Command_Captain_Groups(*db, spawners), 0);  // ids outside the table are no captains
    EXPECT_EQ(Count_Level_Captain_Groups(*db, level), 3);
    // Three: each of the fight command's 3 maps holds a captain, and the second command holds
    // none.
    EXPECT_EQ(Count_Captain_Maps(*db, level), 3);

    Level_Sequence_Config sequence;
    sequence.levels.resize(4);
    sequence.levels[0].prisoner_id = Minion_Id::peasant;
    sequence.levels[2].prisoner_id = Minion_Id::rogue;
    sequence.levels[3].prisoner_id = Minion_Id(9);
    // peasant and rogue count. The level set to Minion_Id(9) does not count, nor does levels[1],
    // which keeps its default.
    EXPECT_EQ(Count_Levels_With_Prisoner(sequence), 2);
}

// A template whose script gives no map still has its row, planned at 0 x 0.
TEST(Level_Meta_Data, A_Template_Without_A_Map_Keeps_An_Empty_Row) {
    {
        // Within this scope the scripts come from the folder. The generator raises an error for
        // any template name containing fight_camp, and gives every other template the same 3 x 2
        // map with two enemy spawn areas and two entity spawns, one of which is a spawner.
        Script_Folder folder;
        folder.Write("scripts\\common.lua", "");
        folder.Write("scripts\\level_generator.lua",
                     "function load_tiled_level(name) if name:find('fight_camp') then error('no camp today') end "
                     "return { tiled_map = { width = 3, height = 2, layers = { { enemy_spawn_generic = { {}, {} },"
                     " entity_spawn = { { entity_id = CPP_et_spawner_generic }, { entity_id = CPP_et_rock } } } } } } end");
        Log_Capture log;
        Prepare_All_Level_Meta_Data(nullptr);
        EXPECT_TRUE(log.Contains("no camp today"));
        EXPECT_EQ(log.Count("gave no map"), 2);  // "Fight: Camp" and "Fight: Camp with towers"
        const Level_Meta_Data_View view = Get_All_Level_Meta_Data();
        // Failed templates keep their rows, so the table still has one row per template.
        ASSERT_EQ(view.count, int32_t(LEVEL_MAP_TEMPLATE_COUNT));
        const Level_Meta_Data* camp = Find_Level_Meta_Data("Fight: Camp");
        ASSERT_NE(camp, nullptr);
        EXPECT_EQ(camp->map_width, 0);
        EXPECT_EQ(camp->map_height, 0);
        const Level_Meta_Data* entry = Find_Level_Meta_Data("Level Entry");
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->map_width, 3);
        EXPECT_EQ(entry->enemy_spawn_area_count, 2);
        EXPECT_EQ(entry->spawner_count, 1);
        EXPECT_EQ(Find_Level_Meta_Data("No Such Template"), nullptr);
        EXPECT_EQ(Find_Level_Meta_Data(nullptr), nullptr);
    }
    Prepare_All_Level_Meta_Data(nullptr);  // the real scripts again, for the tests after this one
}

// A script that every template runs first fails once, not once per template:
// caught in an endless loop it would spend its whole budget again on each.
TEST(Level_Meta_Data, A_Script_Every_Template_Runs_Fails_Once) {
    // Each case breaks a script that every template runs. Prepare must return the asset id of the
    // failing script, and each message must appear once rather than once per template.
    const char* const MAP = "function load_tiled_level(name) return { tiled_map = { width = 3, height = 2 } } end";
    struct Case {
        const char* common;
        const char* generator;
        int32_t failed;
        const char* line;
    };
    const Case CASES[] = {
        // Over its instruction or its time budget, whichever the machine's load
        // lets come first.
        {"while true do pcall(function() while true do end end) end", MAP, Assets::scripts_common_lua,
         "script stopped after "},
        {"", "string.find(string.rep('a', 25), string.rep('a*', 25) .. 'b')", Assets::scripts_level_generator_lua,
         "string.find: pattern"},
        {"error('broken on purpose')", MAP, Assets::scripts_common_lua, "broken on purpose"},
    };
    for (const Case& c : CASES) {
        SCOPED_TRACE(c.line);
        // A fresh folder per case, so one case's broken script does not carry into the next.
        Script_Folder folder;
        folder.Write("scripts\\common.lua", c.common);
        folder.Write("scripts\\level_generator.lua", c.generator);
        Log_Capture log;
        // Prepare returns the asset of the failed script; with nothing failing it returns -1, as
        // the last call shows.
        EXPECT_EQ(Prepare_All_Level_Meta_Data(nullptr), c.failed);
        EXPECT_EQ(log.Count(c.line), 1);
        EXPECT_EQ(log.Count("ERROR: Script error running '"), 1);
        // The run stops at the first template, and the rest are not tried.
        EXPECT_EQ(log.Count("which every template runs, failed; no template can be built, the 91 after 'Fight: "
                            "Generic (small)' are not tried."),
                  1);
        EXPECT_TRUE(log.Contains("Prepare_All_Level_Meta_Data: Done."));
        const Level_Meta_Data_View view = Get_All_Level_Meta_Data();
        ASSERT_EQ(view.count, int32_t(LEVEL_MAP_TEMPLATE_COUNT));
        // Every row stays, each with width 0, and names can still be found.
        for (int32_t i = 0; i < view.count; ++i) EXPECT_EQ(view.rows[i].map_width, 0) << view.rows[i].display_name;
        EXPECT_NE(Find_Level_Meta_Data("Level Entry"), nullptr);
    }
    // The real scripts again, for the tests after this one; they fail nothing.
    EXPECT_EQ(Prepare_All_Level_Meta_Data(nullptr), -1);
}

// Two templates of one name: the later row answers for the name.
TEST(Level_Meta_Data, The_Later_Of_Two_Templates_Of_One_Name_Answers) {
    // Two rows named Twin with different scripts, plus one other row.
    const Level_Map_Template twins[] = {{"Twin", Assets::scripts_maps_level_entry_generic_lua},
                                        {"Twin", Assets::scripts_maps_fight_generic_lua},
                                        {"Other", Assets::scripts_maps_fight_camp_lua}};
    // Builds the table from these three templates alone, so later tests need the full table put
    // back.
    Prepare_Level_Meta_Data(nullptr, twins, 3);
    const Level_Meta_Data_View view = Get_All_Level_Meta_Data();
    ASSERT_EQ(view.count, 3);
    // The lookup returns the later row, whose script plans width 10, while the earlier row keeps
    // width 9.
    EXPECT_EQ(Find_Level_Meta_Data("Twin"), &view.rows[1]);
    EXPECT_EQ(Find_Level_Meta_Data("Twin")->map_width, 10);
    EXPECT_EQ(view.rows[0].map_width, 9);  // the earlier row stays in the table
    // Puts the full table back for later tests.
    Prepare_All_Level_Meta_Data(nullptr);
}

// Each row of the template table names its own script and its own display name, so both sets grow
// to the template count. Rows 29 and 91 are then spot-checked by name, and row 29 by script as
// well.
TEST(Level_Meta_Data, The_Template_Table_Names_Each_Map_Script_Once) {
    std::set<int32_t> scripts;
    std::set<std::string> names;
    for (const Level_Map_Template& row : Level_Map_Template_Table) {
        scripts.insert(row.map_script);
        names.insert(row.display_name);
    }
    EXPECT_EQ(scripts.size(), size_t(LEVEL_MAP_TEMPLATE_COUNT));
    EXPECT_EQ(names.size(), size_t(LEVEL_MAP_TEMPLATE_COUNT));
    EXPECT_STREQ(Level_Map_Template_Table[29].display_name, "Solo: Quest 1-1-1");
    EXPECT_EQ(Level_Map_Template_Table[29].map_script, int32_t(Assets::scripts_maps_solo_tutorial_2_lua));
    EXPECT_STREQ(Level_Map_Template_Table[91].display_name, "Level Entry");
}

}  // namespace
